/*
 * Checks how wiring and source choices travel between the stored settings, the measure model, the
 * system model, the wiring pop-up and the commands an instrument receives. One set of these
 * objects and one live session over loopback serve all the tests, so init() resets what they share
 * before each test. A typical test stores element settings, calls a model or emits a signal, and
 * then compares the commands received, the keys stored and the signals sent. Settings keys count
 * elements from 0, while commands and the texts on the pages count from 1.
 */
#include "ConfigModelFixture.h"
#include "FixturePages.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "GsysElementNormal.h"
#include "HubFixture.h"
#include "InstrumentCommandLog.h"
#include "ResourceFile.h"
#include "SessionFixture.h"
#include "TestSupport.h"
#include "WiringWayHost.h"
#include "winWiring_Way.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Board types: 1 has 13 voltage and 7 current ranges; 2 the same voltages
// but other currents.
constexpr quint32 BoardType1 = 1;
constexpr quint32 BoardType2 = 2;

// The host records a message as its kind, a bar and its text, and the tests compare that whole
// string.
const QString LimitMessage = QStringLiteral("Error|Only three wiring groups can be set.");
const QString SameTypeMessage =
    QStringLiteral("Error|Only the elements of same type can be configured into the same wiring system.");
// The text asks for wiring groups of the same type. It is decoded from UTF-8 explicitly because it
// is not Latin text.
const QString PopupRefusal = QStringLiteral("warning|") + QString::fromUtf8("请设置相同类型的接线组");

// Puts the element's index, counted from 0, into the key format, so that the tests read and write
// the keys the models use.
QString key(QLatin1String format, int element)
{
    return QString(format).arg(element);
}

// The two-wattmeter flags are the model's own; the test reads them.
class WiringProbe : public GcfgDataMeasure
{
public:
    QList<bool> flags() const
    {
        return {twoWattmeterGroup[0], twoWattmeterGroup[1], twoWattmeterGroup[2], twoWattmeterGroup[3]};
    }
    // value() gives false beyond the end of the list, so an empty list clears all the flags.
    void setFlags(const QList<bool> &flags)
    {
        for (int flag = 0; flag < TwoWattmeterGroupCount; ++flag)
            twoWattmeterGroup[flag] = flags.value(flag);
    }
};

// A signal's arguments as "a:b:c" texts, for comparing whole emission lists.
QStringList emissions(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &arguments : spy) {
        QStringList parts;
        for (const QVariant &argument : arguments)
            parts << argument.toString();
        texts << parts.join(':');
    }
    return texts;
}

using IntMap = QMap<int, int>;

} // namespace

// The members are built once in initTestCase() and kept for all the tests; only their contents are
// reset in between.
class TestWiring : public QObject
{
    Q_OBJECT

private:
    // Declared first and therefore destroyed last, after the models and the pop-up that were made
    // while it existed.
    std::unique_ptr<TestEnvironment> m_environment;
    // Not owned; it belongs to the environment above.
    Settings *m_settings = nullptr;
    std::unique_ptr<WiringProbe> m_model;
    // The pop-up as the application makes it: its pick goes to the model.
    std::unique_ptr<winWiring_Way> m_popup;
    std::unique_ptr<GcfgDataSystem> m_system;
    PagesHost m_host;
    SessionFixture m_fixture;
    std::unique_ptr<InstrumentCommandLog> m_log;
    // Not owned; the page belongs to the host's pages.
    ControlsPage *m_sources = nullptr;

    // Returns the wiring and source commands received since the log was last cleared, in the order
    // of their arrival.
    QList<QByteArray> sent()
    {
        // The mark follows the commands through the same log, so once it is there, those sent
        // before it have been received. If it never comes, the text returned matches no expected
        // list, so even a test that expects no command fails.
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        // The live session may send other commands as well; only those with these beginnings are
        // compared.
        return m_log->linesStartingWith({"SOURce:", "MEASure:WIRing", ":MEASure:WIRIng:DELTa", "WIRing"});
    }
    void setting(QLatin1String format, int element, const QVariant &value)
    {
        m_settings->setValue(key(format, element), value);
    }
    QVariant stored(QLatin1String format, int element) const { return m_settings->value(key(format, element)); }
    // Stored integers of a key for elements 0 to 7; absent keys are left out.
    IntMap storedInts(QLatin1String format) const
    {
        // Leaving out absent keys lets a test tell "stored as 0" from "never stored".
        IntMap values;
        for (int element = 0; element < GcfgDataMeasure::ElementCount; ++element) {
            const QVariant value = stored(format, element);
            if (value.isValid())
                values[element] = value.toInt();
        }
        return values;
    }
    // The list starts at element 0; elements beyond its end keep no stored id.
    void setWiringIds(const QList<int> &ids)
    {
        for (int element = 0; element < ids.size(); ++element)
            setting(SettingsKeys::ElementWiringIdFormat, element, ids.at(element));
    }
    // A map, unlike the list of ids, can leave gaps, so a test can store a type at the first
    // element of a group alone.
    void setWiringTypes(const IntMap &types)
    {
        for (auto type = types.cbegin(); type != types.cend(); ++type)
            setting(SettingsKeys::ElementWiringTypeFormat, type.key(), type.value());
    }

private slots:
    // The order matters: the settings come before the objects that read them, the host before its
    // page, and the connected session before the log of its instrument.
    void initTestCase()
    {
        SessionFixture::registerTypes();
        QVERIFY(ResourceFile::registerFile());
        m_environment.reset(new TestEnvironment);
        m_settings = m_environment->settings();
        TestEnvironment::bindLiveAnalyzer();
        m_model.reset(new WiringProbe);
        m_popup.reset(new winWiring_Way);
        // With this connection a pick in the pop-up, or its signal emitted by a test, runs through
        // the model.
        connect(m_popup.get(), &winWiring_Way::sigGroupChanged, m_model.get(), &GcfgDataMeasure::changedWiringType);
        m_system.reset(new GcfgDataSystem);
        ConfigModelHost::setCurrent(&m_host);
        // The eight frames are named sourceFrame_1 to sourceFrame_8, the names under which the
        // page test looks them up.
        m_sources = m_host.pages.add(GcfgDataMeasure::SourceViewName,
                                     {{}, {}, numberedNames("sourceFrame_%1", 1, GcfgDataMeasure::ElementCount), {}});
        QVERIFY(m_fixture.start());
        // Waiting for the first frame keeps its report from arriving in the middle of a test.
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        m_log.reset(new InstrumentCommandLog(m_fixture.instrument.get()));
        // A new table from the instrument would replace the one a test sets
        // at any later moment; only the road test asks for it.
        m_fixture.sessionInstrument->setWiringTableReplies(false);
    }

    // Leaves each test with empty settings, eight elements of one board type, cleared flags and an
    // empty log.
    void init()
    {
        m_settings->clear();
        // The mask has one bit per element, so 0xFF makes all eight present.
        HubFixture::sendConfig(boardsOf(0xFF));
        m_model->setFlags({});
        // A pop-up of a test's own takes the place while it exists.
        WiringWayHost::setCurrent(m_popup.get());
        m_host.messages.clear();
        // Last, so that nothing sent during the preparation is counted as a test's command.
        QVERIFY(m_log->clear());
    }

    // The log goes first because it was built on the session's instrument. The host is withdrawn
    // as it is about to be destroyed with this object.
    void cleanupTestCase()
    {
        m_log.reset();
        m_fixture.stop();
        ConfigModelHost::setCurrent(nullptr);
    }

    // The stored types are 0 for 1P2W, 1 for 1P3W, 2 for 3P3W, 3 for 3V3A and 4 for 3P4W. Type 0
    // takes one element, 1 and 2 take two, 3 and 4 take three.
    void groupMapFollowsStoredTypes_data()
    {
        QTest::addColumn<IntMap>("types");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("nothing stored: eight single elements")
            << IntMap{} << QStringList{"1P2W-1:element1", "1P2W-2:element2", "1P2W-3:element3", "1P2W-4:element4",
                                       "1P2W-5:element5", "1P2W-6:element6", "1P2W-7:element7", "1P2W-8:element8"};
        // Index 0 with type 4 takes elements 1 to 3 and index 3 with type 1 takes 4 and 5, which
        // leaves 6 to 8 single.
        QTest::newRow("3P4W at 1, 1P3W at 4")
            << IntMap{{0, 4}, {3, 1}}
            << QStringList{"1P2W-6:element6", "1P2W-7:element7", "1P2W-8:element8", "1P3W-4:element4,element5",
                           "3P4W-1:element1,element2,element3"};
        // Three elements from element 7 would need a ninth, so the group is cut to two.
        QTest::newRow("3V3A at 7 ends at element 8")
            << IntMap{{6, 3}}
            << QStringList{"1P2W-1:element1", "1P2W-2:element2", "1P2W-3:element3", "1P2W-4:element4",
                           "1P2W-5:element5", "1P2W-6:element6", "3V3A-7:element7,element8"};
        // Types 9 and -2 fall back to single elements, while the valid type 2 at index 2 still
        // joins elements 3 and 4.
        QTest::newRow("unknown types are single elements")
            << IntMap{{0, 9}, {1, -2}, {2, 2}}
            << QStringList{"1P2W-1:element1", "1P2W-2:element2", "1P2W-5:element5", "1P2W-6:element6",
                           "1P2W-7:element7", "1P2W-8:element8", "3P3W-3:element3,element4"};
    }
    void groupMapFollowsStoredTypes()
    {
        QFETCH(IntMap, types);
        QFETCH(QStringList, groups);
        setWiringTypes(types);

        m_model->loadElementWiring();

        QStringList shown;
        // A QMap runs in the order of its keys, so the groups come sorted by system name and not
        // by element.
        const QMap<QString, QStringList> &map = m_model->wiringGroupMap();
        for (auto group = map.cbegin(); group != map.cend(); ++group)
            shown << group.key() + ':' + group.value().join(',');
        QCOMPARE(shown, groups);
    }

    // The stored index is 2 * (n - 1) for Un and one more for In, so I2 is 3 and U5 is 8. The
    // external clock is 16 and none is 17. The output mode is 1 for a voltage, 2 for a current and
    // 0 for the other two; -1 means that nothing may be stored.
    void sourceChoiceSpreadsOverTheGroup_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("wiringIds");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<IntMap>("indexes");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<int>("outputMode");

        const int pll = GcfgDataMeasure::PllSourceType;
        const int sync = GcfgDataMeasure::SyncSourceType;
        QTest::newRow("external clock, alone") << pll << QList<int>{} << 1 << "EXT CLK"
                                               << QList<QByteArray>{"SOURce:PLL ELEM1, EXT\n"} << IntMap{{0, 16}}
                                               << QStringList{} << 0;
        // Elements 1 to 3 share id 1 and all get the source. Only elements 2 and 3 are announced,
        // as indexes 1 and 2, since element 1 is the one where the choice was made.
        QTest::newRow("I2 over group 1 of elements 1 to 3")
            << pll << QList<int>{1, 1, 1, 2, 2} << 1 << "I2"
            << QList<QByteArray>{"SOURce:PLL ELEM1, I2\n", "SOURce:PLL ELEM2, I2\n", "SOURce:PLL ELEM3, I2\n"}
            << IntMap{{0, 3}, {1, 3}, {2, 3}} << QStringList{"1:I2", "2:I2"} << 2;
        // Id 0 means "in no group", so two elements that both have it are not partners.
        QTest::newRow("wiring id 0 never shares")
            << pll << QList<int>{0, 0} << 2 << "U5" << QList<QByteArray>{"SOURce:PLL ELEM2, U5\n"} << IntMap{{1, 8}}
            << QStringList{} << 1;
        // The chosen element's command goes first and its partner's follows, even though element 7
        // has the lower number.
        QTest::newRow("sync none, group of 7 and 8")
            << sync << QList<int>{0, 0, 0, 0, 0, 0, 3, 3} << 8 << "NONE"
            << QList<QByteArray>{"SOURce:SYNC ELEM8, NONE\n", "SOURce:SYNC ELEM7, NONE\n"} << IntMap{{6, 17}, {7, 17}}
            << QStringList{"6:NONE"} << 0;
        // The page says "EXT CLK", but the command carries only "EXT".
        QTest::newRow("sync external clock word") << sync << QList<int>{} << 3 << "EXT CLK"
                                                  << QList<QByteArray>{"SOURce:SYNC ELEM3, EXT\n"} << IntMap{{2, 16}}
                                                  << QStringList{} << 0;
        // Only the sync source may be none; for the PLL the choice is refused and nothing is
        // stored.
        QTest::newRow("PLL offers no none") << pll << QList<int>{} << 1 << "NONE" << QList<QByteArray>{} << IntMap{}
                                            << QStringList{} << -1;
        QTest::newRow("channel beyond element 8") << pll << QList<int>{} << 1 << "U9" << QList<QByteArray>{}
                                                  << IntMap{} << QStringList{} << -1;
        // A line break ends a command, so such a text has to be refused whole, even though it
        // starts with a valid source.
        QTest::newRow("text with a second command") << sync << QList<int>{} << 1 << "U1\nZERO"
                                                    << QList<QByteArray>{} << IntMap{} << QStringList{} << -1;
        // This method takes element numbers from 1 to 8; this row and the next lie just outside.
        QTest::newRow("element number 0") << pll << QList<int>{} << 0 << "U1" << QList<QByteArray>{} << IntMap{}
                                          << QStringList{} << -1;
        QTest::newRow("element number 9") << pll << QList<int>{} << 9 << "U1" << QList<QByteArray>{} << IntMap{}
                                          << QStringList{} << -1;
    }
    void sourceChoiceSpreadsOverTheGroup()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, wiringIds);
        QFETCH(int, element);
        QFETCH(QString, text);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(IntMap, indexes);
        QFETCH(QStringList, announced);
        QFETCH(int, outputMode);
        setWiringIds(wiringIds);
        const bool pll = type == GcfgDataMeasure::PllSourceType;
        // PLL and sync follow the same rules, so one body serves both, with the signal and the
        // keys chosen by type.
        QSignalSpy changed(m_model.get(), pll ? &GcfgDataMeasure::pllSourceChanged : &GcfgDataMeasure::syncSourceChanged);
        QSignalSpy shown(m_model.get(), &GcfgDataMeasure::updateSourceComboBoxText);
        // A refusal must be logged: the test also fails if the announced warning does not come.
        if (commands.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no source"));

        if (pll)
            m_model->ChangePllsourceSettings(element, text);
        else
            m_model->ChangeSyncsourceSettings(element, text);

        QCOMPARE(sent(), commands);
        const QLatin1String indexKey =
            pll ? SettingsKeys::ElementPllPllIndexFormat : SettingsKeys::ElementSyncSyncIndexFormat;
        QCOMPARE(storedInts(indexKey), indexes);
        QCOMPARE(emissions(changed), announced);
        QStringList expectedShown;
        // The change signal carries the index from 0 and the text signal the number from 1, so
        // "2:I2" is expected on the page as element 3 with I2.
        for (const QString &entry : announced)
            expectedShown << QStringLiteral("%1:%2:%3").arg(type).arg(entry.section(':', 0, 0).toInt() + 1).arg(text);
        QCOMPARE(emissions(shown), expectedShown);
        const QLatin1String modeKey =
            pll ? SettingsKeys::ElementPllOutputModeFormat : SettingsKeys::ElementSyncOutputModeFormat;
        // The output mode is stored for the chosen element alone, not for its partners.
        const IntMap expectedModes = outputMode < 0 ? IntMap{} : IntMap{{element - 1, outputMode}};
        QCOMPARE(storedInts(modeKey), expectedModes);
    }

    void pagesShowTheStoredSources_data()
    {
        QTest::addColumn<quint32>("elementMask");
        QTest::addColumn<IntMap>("pllIndexes");
        QTest::addColumn<IntMap>("syncIndexes");
        QTest::addColumn<QStringList>("pllList");
        QTest::addColumn<QStringList>("pllTexts");
        QTest::addColumn<QStringList>("syncTexts");
        const QStringList firstFour{"U1", "I1", "U2", "I2", "U3", "I3", "U4", "I4", "EXT CLK"};
        QTest::newRow("elements 1 to 4, external clock")
            << 0x0Fu << IntMap{{0, 16}, {3, 7}} << IntMap{{1, 17}, {2, 16}} << firstFour
            << QStringList{"EXT CLK", "U1", "U1", "I4", "U1", "U1", "U1", "U1"}
            << QStringList{"U1", "NONE", "EXT CLK", "U1", "U1", "U1", "U1", "U1"};
        // With a gap the page list is shorter than the stored index: the
        // stored source is shown by its own text.
        QTest::newRow("elements 1 and 3, gap")
            << 0x05u << IntMap{{2, 5}, {0, 40}} << IntMap{{0, -3}, {2, 4}}
            << QStringList{"U1", "I1", "U3", "I3", "EXT CLK"}
            << QStringList{"U1", "U1", "I3", "U1", "U1", "U1", "U1", "U1"}
            << QStringList{"U1", "U1", "U3", "U1", "U1", "U1", "U1", "U1"};
    }
    void pagesShowTheStoredSources()
    {
        QFETCH(quint32, elementMask);
        QFETCH(IntMap, pllIndexes);
        QFETCH(IntMap, syncIndexes);
        QFETCH(QStringList, pllList);
        QFETCH(QStringList, pllTexts);
        QFETCH(QStringList, syncTexts);
        // The lists are built from the elements present, so the configuration is sent before the
        // model is asked.
        HubFixture::sendConfig(boardsOf(elementMask));
        for (auto index = pllIndexes.cbegin(); index != pllIndexes.cend(); ++index)
            setting(SettingsKeys::ElementPllPllIndexFormat, index.key(), index.value());
        for (auto index = syncIndexes.cbegin(); index != syncIndexes.cend(); ++index)
            setting(SettingsKeys::ElementSyncSyncIndexFormat, index.key(), index.value());
        QSignalSpy lists(m_model.get(), &GcfgDataMeasure::updateSourceComboBoxList);
        QSignalSpy texts(m_model.get(), &GcfgDataMeasure::updateSourceComboBoxText);

        // The order matters for the checks below: the first eight emissions belong to the PLL and
        // the next eight to sync.
        QVERIFY(m_model->initPllsource());
        QVERIFY(m_model->initSyncsource());

        QCOMPARE(lists.count(), 2 * GcfgDataMeasure::ElementCount);
        QStringList shownPll, shownSync;
        for (int i = 0; i < GcfgDataMeasure::ElementCount; ++i) {
            QCOMPARE(lists.at(i).at(2).toStringList(), pllList);
            // The sync list is the PLL list with "NONE" at its end.
            QCOMPARE(lists.at(i + 8).at(2).toStringList(), QStringList(pllList) << "NONE");
            QCOMPARE(texts.at(i).at(1).toInt(), i + 1);
            shownPll << texts.at(i).at(2).toString();
            shownSync << texts.at(i + 8).at(2).toString();
            const bool present = elementMask & (1u << i);
            // The page itself may not be on the screen, so isHidden() is asked, which tells
            // whether the frame was hidden on its own account.
            QCOMPARE(!m_sources->page()->control(QStringLiteral("sourceFrame_%1").arg(i + 1))->isHidden(), present);
        }
        QCOMPARE(shownPll, pllTexts);
        QCOMPARE(shownSync, syncTexts);
    }

    // Start is an index from 0, and the modes are numbered like the stored types. A change is
    // reported as start, number of elements and mode, so "0:3:4" is 3P4W over elements 1 to 3.
    void wiringModeIsSentAndRecorded_data()
    {
        QTest::addColumn<quint32>("otherBoardMask");
        QTest::addColumn<QList<int>>("earlier");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<IntMap>("deltas");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("messages");

        // The command counts elements from 1, so start 0 is sent as element 1. The calculation
        // type is stored for the first element only.
        QTest::newRow("3P4W at element 1") << 0u << QList<int>{} << 0 << 4
                                           << QList<QByteArray>{"MEASure:WIRing 1, 3P4W\n"} << IntMap{{0, 4}}
                                           << QStringList{"0:3:4"} << QStringList{};
        QTest::newRow("3V3A at element 4") << 0u << QList<int>{} << 3 << 3
                                           << QList<QByteArray>{"MEASure:WIRing 4, 3V3A\n"} << IntMap{{3, 3}}
                                           << QStringList{"3:3:3"} << QStringList{};
        // Here mode and stored calculation type differ: 1P3W is mode 1 but is recorded as 2.
        QTest::newRow("1P3W at element 2") << 0u << QList<int>{} << 1 << 1
                                           << QList<QByteArray>{"MEASure:WIRing 2, 1P3W\n"} << IntMap{{1, 2}}
                                           << QStringList{"1:2:1"} << QStringList{};
        QTest::newRow("1P2W leaves the delta alone") << 0u << QList<int>{} << 2 << 0
                                                     << QList<QByteArray>{"MEASure:WIRing 3, 1P2W\n"} << IntMap{}
                                                     << QStringList{"2:1:0"} << QStringList{};
        // Earlier: 1P3W at elements 1, 3 and 5 (pairs of start, mode).
        QTest::newRow("a fourth two-wattmeter group") << 0u << QList<int>{0, 1, 2, 1, 4, 1} << 6 << 2
                                                      << QList<QByteArray>{} << IntMap{} << QStringList{}
                                                      << QStringList{LimitMessage};
        // A single element needs no two-wattmeter group, so the limit of three does not stop it.
        QTest::newRow("1P2W beside three groups") << 0u << QList<int>{0, 1, 2, 1, 4, 1} << 6 << 0
                                                  << QList<QByteArray>{"MEASure:WIRing 7, 1P2W\n"} << IntMap{}
                                                  << QStringList{"6:1:0"} << QStringList{};
        // Start 6 and three elements would reach index 8, one past the last.
        QTest::newRow("3P4W at element 7 lacks a ninth") << 0u << QList<int>{} << 6 << 4 << QList<QByteArray>{}
                                                         << IntMap{} << QStringList{} << QStringList{SameTypeMessage};
        // Mask 0x02 gives element 2 the other board type, and 1P3W from element 1 would join the
        // two.
        QTest::newRow("elements of two board types") << 0x02u << QList<int>{} << 0 << 1 << QList<QByteArray>{}
                                                     << IntMap{} << QStringList{} << QStringList{SameTypeMessage};
        // An unknown mode sends, stores and reports nothing, and no message appears either. The
        // ranges are still reset.
        QTest::newRow("unknown mode") << 0u << QList<int>{} << 0 << 7 << QList<QByteArray>{} << IntMap{}
                                      << QStringList{} << QStringList{};
    }
    void wiringModeIsSentAndRecorded()
    {
        QFETCH(quint32, otherBoardMask);
        QFETCH(QList<int>, earlier);
        QFETCH(int, start);
        QFETCH(int, mode);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(IntMap, deltas);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, messages);
        DataBuilders::ConfigTableBuilder boards = boardsOf(0xFF);
        // Starts from eight boards of the same type and replaces those whose bit is set in the
        // mask.
        for (int element = 0; element < GcfgDataMeasure::ElementCount; ++element) {
            if (otherBoardMask & (1u << element))
                boards.element(element, BoardType2);
        }
        HubFixture::sendConfig(boards);
        // The earlier groups are made through the model itself, so its own record of them is
        // filled as in real use.
        for (int i = 0; i + 1 < earlier.size(); i += 2)
            m_model->onWiringModeChanged(earlier.at(i), earlier.at(i + 1));
        // Drops the commands of the earlier groups, so that sent() returns those of the tested
        // change alone.
        QVERIFY(m_log->clear());
        const IntMap deltasBefore = storedInts(SettingsKeys::ElementDeltaCalcTypeFormat);
        QSignalSpy changed(m_model.get(), &GcfgDataMeasure::wiringChanged);
        QSignalSpy reset(m_model.get(), &GcfgDataMeasure::resetRangeConfigWidget);

        m_model->onWiringModeChanged(start, mode);

        QCOMPARE(sent(), commands);
        IntMap deltasWritten = storedInts(SettingsKeys::ElementDeltaCalcTypeFormat);
        // The earlier groups have stored types of their own. Their keys are taken out, which
        // leaves those the tested change has added.
        for (auto before = deltasBefore.cbegin(); before != deltasBefore.cend(); ++before)
            deltasWritten.remove(before.key());
        QCOMPARE(deltasWritten, deltas);
        QCOMPARE(emissions(changed), changes);
        QCOMPARE(m_host.messages, messages);
        // Refusals stop before the range reset; everything else ends with it.
        QCOMPARE(reset.count(), messages.isEmpty() ? 1 : 0);
    }

    // The flags touched are those of the elements covered, found by halving the index: start 2
    // with two elements covers indexes 2 and 3, which is flag 1.
    void twoWattmeterFlagsFollowTheGroups_data()
    {
        QTest::addColumn<QList<bool>>("before");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("state");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<bool>>("after");
        const QList<bool> none{false, false, false, false};
        const QList<bool> all{true, true, true, true};
        QTest::newRow("pair at element 3") << none << 2 << true << 2 << QList<bool>{false, true, false, false};
        QTest::newRow("single at element 7") << all << 6 << false << 0 << QList<bool>{true, true, true, false};
        // Indexes 3 and 4 belong to flags 1 and 2, so a pair on this boundary changes two flags.
        QTest::newRow("pair across 4 and 5") << all << 3 << false << 1 << QList<bool>{true, false, false, true};
        // Index 7 and a partner would go past the last element, so the call is ignored as a whole.
        QTest::newRow("pair at element 8 changes nothing") << all << 7 << false << 1 << all;
        // Three elements from index 1 cover 1 to 3, which lie in flags 0 and 1.
        QTest::newRow("three at element 2") << all << 1 << false << 4 << QList<bool>{false, false, true, true};
        // Indexes 4 to 6 lie in flags 2 and 3; flag 3 changes although element 8 is not in the
        // group.
        QTest::newRow("three at element 5") << all << 4 << false << 3 << QList<bool>{true, true, false, false};
        QTest::newRow("three at element 7 changes nothing") << all << 6 << false << 4 << all;
        QTest::newRow("negative start") << all << -1 << false << 0 << all;
    }
    void twoWattmeterFlagsFollowTheGroups()
    {
        QFETCH(QList<bool>, before);
        QFETCH(int, start);
        QFETCH(bool, state);
        QFETCH(int, mode);
        QFETCH(QList<bool>, after);
        m_model->setFlags(before);

        m_model->onwiringcountstatus(start, state, mode);

        QCOMPARE(m_model->flags(), after);
    }

    // The command names the group by letter, A for id 1, B for 2 and C for 3.
    void deltaChoiceIsSentForTheGroup_data()
    {
        QTest::addColumn<int>("wiringId");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<int>("delta");
        QTest::newRow("group B, 3P3W->3V3A") << 2 << "P3W3_V3A3"
                                             << QList<QByteArray>{":MEASure:WIRIng:DELTa WirB, P3W3_V3A3\n"} << 2;
        QTest::newRow("group A, difference") << 1 << "Difference"
                                             << QList<QByteArray>{":MEASure:WIRIng:DELTa WirA, Difference\n"} << 1;
        // The text is matched with its case: "difference" is sent as given but stored as 2, where
        // "Difference" is stored as 1.
        QTest::newRow("group C, lower case") << 3 << "difference"
                                             << QList<QByteArray>{":MEASure:WIRIng:DELTa WirC, difference\n"} << 2;
        QTest::newRow("no group: stored only") << 0 << "Difference" << QList<QByteArray>{} << 1;
    }
    void deltaChoiceIsSentForTheGroup()
    {
        QFETCH(int, wiringId);
        QFETCH(QString, value);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(int, delta);
        // Index 4 is element 5; the letter in the command comes from this stored id.
        setting(SettingsKeys::ElementWiringIdFormat, 4, wiringId);

        m_model->onDeltaChanged(4, value);

        QCOMPARE(sent(), commands);
        QCOMPARE(storedInts(SettingsKeys::ElementDeltaCalcTypeFormat), (IntMap{{4, delta}}));
    }

    // The arguments are those of the analyzer's signal: the mask of groups in use, the first
    // element's index and the number of elements.
    void reportedGroupTakesTheFirstSources_data()
    {
        QTest::addColumn<quint32>("elementMask");
        QTest::addColumn<int>("pllIndex");
        QTest::addColumn<QList<int>>("arguments");
        QTest::addColumn<IntMap>("pllIndexes");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<int>("choiceLists");
        QTest::newRow("three from element 1, external clock")
            << 0xFFu << 16 << QList<int>{1, 0, 3} << IntMap{{0, 16}, {1, 16}, {2, 16}}
            << QStringList{"1:EXT", "2:EXT"} << 1;
        // The bad index 40 stays with the first element. Its partner gets index 0, which is U1.
        QTest::newRow("index beyond the list copies U1")
            << 0xFFu << 40 << QList<int>{1, 2, 2} << IntMap{{2, 40}, {3, 0}} << QStringList{"3:U1"} << 1;
        // There is nobody to copy to, yet the list of choices is still renewed.
        QTest::newRow("one element: choices only") << 0xFFu << 3 << QList<int>{1, 0, 1} << IntMap{{0, 3}}
                                                   << QStringList{} << 1;
        // Two of the three elements would lie beyond element 8, so nothing is copied.
        QTest::newRow("element 8 present: copies stop at element 8")
            << 0xFFu << 5 << QList<int>{4, 7, 3} << IntMap{{7, 5}} << QStringList{} << 1;
        // Mask 0x7F leaves element 8 out, so a report that starts there does not even renew the
        // choices.
        QTest::newRow("start 7 without element 8") << 0x7Fu << 5 << QList<int>{4, 7, 1} << IntMap{{7, 5}}
                                                   << QStringList{} << 0;
        QTest::newRow("first frame's report") << 0xFFu << 3 << QList<int>{1, -1, -1} << IntMap{} << QStringList{}
                                              << 0;
        // No wiring system has four elements, so the report is ignored.
        QTest::newRow("four elements") << 0xFFu << 3 << QList<int>{1, 0, 4} << IntMap{{0, 3}} << QStringList{} << 0;
    }
    void reportedGroupTakesTheFirstSources()
    {
        QFETCH(quint32, elementMask);
        QFETCH(int, pllIndex);
        QFETCH(QList<int>, arguments);
        QFETCH(IntMap, pllIndexes);
        QFETCH(QStringList, announced);
        QFETCH(int, choiceLists);
        HubFixture::sendConfig(boardsOf(elementMask));
        const int start = arguments.at(1);
        // The report with start -1 names no element, so there is no key to fill.
        if (start >= 0)
            setting(SettingsKeys::ElementPllPllIndexFormat, start, pllIndex);
        QSignalSpy pll(m_model.get(), &GcfgDataMeasure::pllSourceChanged);
        QSignalSpy sync(m_model.get(), &GcfgDataMeasure::syncSourceChanged);
        QSignalSpy choices(m_model.get(), &GcfgDataMeasure::efficiencyFormulaNumeratorComboboxList);

        // The model hears the analyzer without a connection made in this test, so emitting its
        // signal is enough.
        emit GPowerAnalyzer::instance()->wiringChanged(arguments.at(0), arguments.at(1), arguments.at(2));

        QCOMPARE(storedInts(SettingsKeys::ElementPllPllIndexFormat), pllIndexes);
        QCOMPARE(emissions(pll), announced);
        // No sync source stored: the group takes U1.
        QCOMPARE(sync.count(), announced.count());
        QCOMPARE(choices.count(), choiceLists);
        // Copies that follow a report are stored and announced but not sent to the instrument.
        QCOMPARE(sent(), QList<QByteArray>{});
    }

    // Each signal makes the model go through the eight elements and apply their stored sources as
    // if they had just been chosen.
    void storedSourcesAreAppliedAgain()
    {
        setWiringIds({1, 1});
        setting(SettingsKeys::ElementPllPllIndexFormat, 0, 40);
        setting(SettingsKeys::ElementPllPllIndexFormat, 1, 5);
        setting(SettingsKeys::ElementSyncSyncIndexFormat, 7, 17);
        QSignalSpy shown(m_model.get(), &GcfgDataMeasure::updateSourceComboBoxText);

        emit GPowerAnalyzer::instance()->sigPLLSrcChanged();
        emit GPowerAnalyzer::instance()->sigSyncSrcChanged();

        const QList<QByteArray> commands = sent();
        // Two signals with eight elements each give 16 commands. Elements 1 and 2 share a group
        // and each passes its source to the other, which adds two per signal, 20 in all.
        QCOMPARE(commands.count(), 2 * 8 + 2 * 2);
        // Element 1's index beyond the list is applied as U1 over its group,
        // which element 2 then reads back.
        QCOMPARE(commands.mid(0, 4), (QList<QByteArray>{"SOURce:PLL ELEM1, U1\n", "SOURce:PLL ELEM2, U1\n",
                                                         "SOURce:PLL ELEM2, U1\n", "SOURce:PLL ELEM1, U1\n"}));
        // The sync signal comes second and element 8 is its last, with the stored index 17 for
        // none.
        QCOMPARE(commands.last(), QByteArray("SOURce:SYNC ELEM8, NONE\n"));
        QCOMPARE(emissions(shown).first(), QStringLiteral("0:1:U1"));
        // Element 2 had index 5, but element 1's fallback to U1 overwrote it before its own turn.
        QCOMPARE(storedInts(SettingsKeys::ElementPllPllIndexFormat).value(1), 0);
    }

    void popupMarksAndReportsTheElement()
    {
        // A pop-up of its own, not connected to the model, so the pick is seen as a signal and
        // stores nothing.
        winWiring_Way popup;
        setting(SettingsKeys::ElementWiringTypeFormat, 2, 4);
        QSignalSpy picked(&popup, &winWiring_Way::sigGroupChanged);
        auto *list = popup.findChild<QListWidget *>(QLatin1String(winWiring_Way::ListName));
        QVERIFY(list);
        QCOMPARE(list->count(), winWiring_Way::SystemCount);

        // The element is set by its index, but the signal reports its number: index 2 comes out as
        // 3.
        popup.setElement(2);
        popup.show();
        QCOMPARE(list->currentItem()->text(), QStringLiteral("3P4W"));
        // Emitting the list's signal stands for a click on the row. Row 1 is 1P3W, and the report
        // holds the number, the new system and the one shown before.
        list->itemClicked(list->item(1));

        QCOMPARE(emissions(picked), QStringList{"3:1P3W:3P4W"});
        QVERIFY(popup.isHidden());
        // An index outside 0 to 7 must not be kept from the call before; the pop-up goes back to
        // 1.
        for (int index : {-1, 8, 12}) {
            popup.setElement(index);
            QCOMPARE(popup.element(), 1);
        }
        for (int row = 0; row < list->count(); ++row)
            QVERIFY(!list->item(row)->icon().pixmap(64).isNull());
    }

    // The three values of the signal are the element's number, the picked system and the system
    // shown before.
    void pickedWiringIsStoredForTheChosenElement_data()
    {
        QTest::addColumn<IntMap>("types");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<IntMap>("storedTypes");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QStringList>("messages");
        // The old 3P4W group held elements 3 to 5. Element 3 gets the new type, and the other two
        // are set back to single, also element 5, which the new pair does not need.
        QTest::newRow("1P3W for element 3") << IntMap{{2, 4}} << 3 << "1P3W" << "3P4W" << IntMap{{2, 1}, {3, 0}, {4, 0}}
                                            << QList<QByteArray>{"WIRing Element3,1P3W\n"} << QStringList{};
        // Picked and shown are equal, so nothing is stored or sent.
        QTest::newRow("the shown system changes nothing")
            << IntMap{{2, 4}} << 3 << "3P4W" << "3P4W" << IntMap{{2, 4}} << QList<QByteArray>{} << QStringList{};
        QTest::newRow("3V3A stores 3") << IntMap{} << 1 << "3V3A" << "1P2W" << IntMap{{0, 3}, {1, 0}, {2, 0}}
                                       << QList<QByteArray>{"WIRing Element1,3V3A\n"} << QStringList{};
        // Elements 3 and 4 join: the groups holding them (1 to 3, and 4) are
        // reset, the group of elements 5 and 6 beyond them is kept.
        QTest::newRow("3P3W for element 3 keeps the next group")
            << IntMap{{0, 4}, {3, 0}, {4, 1}} << 3 << "3P3W" << "3P4W" << IntMap{{0, 0}, {1, 0}, {2, 2}, {3, 0}, {4, 1}}
            << QList<QByteArray>{"WIRing Element3,3P3W\n"} << QStringList{};
        // No elements follow element 8, so its type is stored alone.
        QTest::newRow("3P4W for element 8") << IntMap{} << 8 << "3P4W" << "1P2W" << IntMap{{7, 4}}
                                            << QList<QByteArray>{"WIRing Element8,3P4W\n"} << QStringList{};
        // System names are matched with their case; a refusal stores nothing and warns the user.
        QTest::newRow("lower case name") << IntMap{} << 2 << "1p2w" << "1P3W" << IntMap{} << QList<QByteArray>{}
                                         << QStringList{PopupRefusal};
        QTest::newRow("element number 0") << IntMap{} << 0 << "1P3W" << "1P2W" << IntMap{} << QList<QByteArray>{}
                                          << QStringList{PopupRefusal};
    }
    void pickedWiringIsStoredForTheChosenElement()
    {
        QFETCH(IntMap, types);
        QFETCH(int, number);
        QFETCH(QString, picked);
        QFETCH(QString, shown);
        QFETCH(IntMap, storedTypes);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QStringList, messages);
        setWiringTypes(types);
        // The groups to be reset are taken from the model's map, so it has to be rebuilt after the
        // types are stored.
        m_model->loadElementWiring();

        // Emitted on the shared pop-up, so the pick takes the connection made in initTestCase().
        emit m_popup->sigGroupChanged(number, picked, shown);

        QCOMPARE(storedInts(SettingsKeys::ElementWiringTypeFormat), storedTypes);
        QCOMPARE(sent(), commands);
        QCOMPARE(m_host.messages, messages);
    }

    void popupOfTheModelOffersTheElement()
    {
        setting(SettingsKeys::ElementWiringTypeFormat, 1, 2);
        // init() made this pop-up the current one, so it is the one the model opens.
        winWiring_Way *popup = m_popup.get();
        auto *list = popup->findChild<QListWidget *>(QLatin1String(winWiring_Way::ListName));

        m_model->setWiringType(QVariant(), 1);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->shownType(), QStringLiteral("3P3W"));
        // The rows stand in the order of the stored types: row 4 is 3P4W and is stored as 4.
        list->itemClicked(list->item(4));

        QVERIFY(!popup->isVisible());
        QCOMPARE(stored(SettingsKeys::ElementWiringTypeFormat, 1), QVariant(4));
        QCOMPARE(sent(), QList<QByteArray>{"WIRing Element2,3P4W\n"});
    }

    // A change is start, number of elements and type. The mask has bit id - 1 set for each id in
    // use, so ids 1 and 2 give 1 + 2 = 3.
    void groupAlignsRangesAndRecords_data()
    {
        QTest::addColumn<IntMap>("ids");
        QTest::addColumn<QList<int>>("change");
        QTest::addColumn<IntMap>("newIds");
        QTest::addColumn<IntMap>("counts");
        QTest::addColumn<IntMap>("types");
        QTest::addColumn<int>("mask");
        QTest::newRow("elements 1 to 3") << IntMap{} << QList<int>{0, 3, 4} << IntMap{{0, 1}, {1, 1}, {2, 1}}
                                         << IntMap{{0, 3}, {1, 3}, {2, 3}} << IntMap{{0, 4}, {1, 4}, {2, 4}} << 1;
        // A new group takes the lowest free id, here 2.
        QTest::newRow("beside group 1 takes id 2")
            << IntMap{{0, 1}, {1, 1}} << QList<int>{3, 2, 1} << IntMap{{0, 1}, {1, 1}, {3, 2}, {4, 2}}
            << IntMap{{3, 2}, {4, 2}} << IntMap{{3, 1}, {4, 1}} << 3;
        // The old group is dissolved before the new id is chosen, so id 1 is free again. Element 1
        // is left behind with id, count and type all 0.
        QTest::newRow("regrouping clears the old group")
            << IntMap{{0, 1}, {1, 1}, {2, 1}} << QList<int>{1, 2, 2} << IntMap{{0, 0}, {1, 1}, {2, 1}}
            << IntMap{{0, 0}, {1, 2}, {2, 2}} << IntMap{{0, 0}, {1, 2}, {2, 2}} << 1;
        // A change to one element dissolves its whole group. Element 6 is in another group and
        // keeps id 3, hence the mask 4.
        QTest::newRow("an element leaves its group")
            << IntMap{{0, 1}, {1, 1}, {2, 1}, {5, 3}} << QList<int>{1, 1, 0} << IntMap{{0, 0}, {1, 0}, {2, 0}, {5, 3}}
            << IntMap{{0, 0}, {1, 0}, {2, 0}} << IntMap{{0, 0}, {1, 0}, {2, 0}} << 4;
        // Only element 8 is written, but it records the full count of 3.
        QTest::newRow("group at element 8 stops there")
            << IntMap{} << QList<int>{7, 3, 4} << IntMap{{7, 1}} << IntMap{{7, 3}} << IntMap{{7, 4}} << 1;
        // Nothing is stored, but the groups are announced all the same: id 2 alone gives the mask
        // 2.
        QTest::newRow("no elements") << IntMap{{0, 2}} << QList<int>{0, 0, 0} << IntMap{{0, 2}} << IntMap{}
                                     << IntMap{} << 2;
    }
    void groupAlignsRangesAndRecords()
    {
        QFETCH(IntMap, ids);
        QFETCH(QList<int>, change);
        QFETCH(IntMap, newIds);
        QFETCH(IntMap, counts);
        QFETCH(IntMap, types);
        QFETCH(int, mask);
        for (auto id = ids.cbegin(); id != ids.cend(); ++id)
            setting(SettingsKeys::ElementWiringIdFormat, id.key(), id.value());
        QSignalSpy announced(GPowerAnalyzer::instance(), &GPowerAnalyzer::wiringChanged);

        m_system->onWiringChanged(change.at(0), change.at(1), change.at(2));

        QCOMPARE(storedInts(SettingsKeys::ElementWiringIdFormat), newIds);
        QCOMPARE(storedInts(SettingsKeys::ElementWiringCountsFormat), counts);
        QCOMPARE(storedInts(SettingsKeys::ElementWiringTypeFormat), types);
        QCOMPARE(emissions(announced), QStringList{QStringLiteral("%1:%2:%3").arg(mask).arg(change.at(0)).arg(change.at(1))});
    }

    // Both rows expect the same copying, so the external sensor's switch must not decide which
    // ranges are passed on.
    void groupTakesTheFirstElementsRanges_data()
    {
        QTest::addColumn<bool>("extSensor");
        QTest::newRow("direct input") << false;
        QTest::newRow("external sensor") << true;
    }
    void groupTakesTheFirstElementsRanges()
    {
        QFETCH(bool, extSensor);
        setting(SettingsKeys::ElementURangeIndexFormat, 0, 5);
        setting(SettingsKeys::ElementIRangeIndexFormat, 0, 3);
        setting(SettingsKeys::ElementIRangeIndexExtFormat, 0, 2);
        setting(SettingsKeys::ElementUIsAutoRangeFormat, 0, false);
        setting(SettingsKeys::ElementIIsAutoRangeFormat, 0, true);
        setting(SettingsKeys::ElementIIsExtSensorOnFormat, 0, extSensor);
        // A range of element 2's own, which the group must overwrite.
        setting(SettingsKeys::ElementIRangeIndexFormat, 1, 6);
        // Element 4 is outside the group of 1 to 3, so its range has to survive.
        setting(SettingsKeys::ElementURangeIndexFormat, 3, 9);

        m_system->onWiringChanged(0, 3, 4);

        QCOMPARE(storedInts(SettingsKeys::ElementURangeIndexFormat), (IntMap{{0, 5}, {1, 5}, {2, 5}, {3, 9}}));
        QCOMPARE(storedInts(SettingsKeys::ElementIRangeIndexFormat), (IntMap{{0, 3}, {1, 3}, {2, 3}}));
        // The external range is kept under a key of its own and copied along with the direct one,
        // also while the sensor is off.
        QCOMPARE(storedInts(SettingsKeys::ElementIRangeIndexExtFormat), (IntMap{{0, 2}, {1, 2}, {2, 2}}));
        QCOMPARE(storedInts(SettingsKeys::ElementIIsAutoRangeFormat), (IntMap{{0, 1}, {1, 1}, {2, 1}}));
        QCOMPARE(storedInts(SettingsKeys::ElementUIsAutoRangeFormat), (IntMap{{0, 0}, {1, 0}, {2, 0}}));
        QCOMPARE(storedInts(SettingsKeys::ElementIIsExtSensorOnFormat),
                 (IntMap{{0, extSensor}, {1, extSensor}, {2, extSensor}}));
    }

    // Mask 0xEF leaves out element 5, which has id 3 stored; it must not appear in any result.
    void wiringElementsAndGroupsOfPresentElements()
    {
        HubFixture::sendConfig(boardsOf(0xEF));
        setWiringIds({1, 1, 0, 3, 3, 0, 2});

        QCOMPARE(m_system->wiringElements(1), (QList<int>{0, 1}));
        // Element 8 has no stored id and counts as 0, together with elements 3 and 6.
        QCOMPARE(m_system->wiringElements(0), (QList<int>{2, 5, 7}));
        QCOMPARE(m_system->wiringElements(3), QList<int>{3});
        QCOMPARE(m_system->wiringElements(4), QList<int>{});
        QCOMPARE(m_system->wiringElements(-1), QList<int>{});
        // Id 0 is not a group and is left out of the map.
        const QMap<int, QList<int>> groups{{1, {0, 1}}, {2, {6}}, {3, {3}}};
        QCOMPARE(m_system->wiringGroups(), groups);

        QSignalSpy announced(GPowerAnalyzer::instance(), &GPowerAnalyzer::wiringChanged);
        m_system->wiringChangedProc();
        // Ids 1, 2 and 3 give 1 + 2 + 4 = 7; the two -1 say that no particular group has changed.
        QCOMPARE(emissions(announced), QStringList{"7:-1:-1"});
        setWiringIds({1, 1, 0, 3, 3, 0, 0});
        m_system->setWiringChangedProc(2, 1);
        // Without id 2 the mask is 1 + 4 = 5. The start and count given are passed on as they are.
        QCOMPARE(emissions(announced).last(), QStringLiteral("5:2:1"));
    }

    void externalSensorSwitchesAreAnnounced()
    {
        // Mask 0x0B stands for elements 1, 2 and 4. The absent element 3 is not announced, and a
        // switch that was never stored counts as off.
        HubFixture::sendConfig(boardsOf(0x0B));
        setting(SettingsKeys::ElementIIsExtSensorOnFormat, 1, true);
        QSignalSpy announced(GPowerAnalyzer::instance(), &GPowerAnalyzer::currentExtChanged);

        m_system->onCurrentExtChanged();

        QCOMPARE(emissions(announced), (QStringList{"0:false", "1:true", "3:false"}));
    }

    // A crest factor of 6 gives the basic ranges and 3 doubles the voltage and sensor ranges, so
    // 750mV becomes 1.5V and 25mV becomes 50mV.
    void rangeListsFollowTheCrestFactor_data()
    {
        QTest::addColumn<float>("crestFactor");
        QTest::addColumn<bool>("extSensor");
        QTest::addColumn<QStringList>("voltages");
        QTest::addColumn<QStringList>("currents");
        const QStringList voltages1{"Auto", "750mV", "1.5V", "3V", "5V", "7.5V", "15V",
                                    "30V",  "50V",   "75V",  "150V", "300V", "500V"};
        const QStringList voltages2{"Auto", "1.5V", "3V",   "6V",   "10V", "15V", "30V",
                                    "60V",  "100V", "150V", "300V", "600V", "1000V"};
        QTest::newRow("factor 1, direct") << 6.0f << false << voltages1
                                          << QStringList{"Auto", "500mA", "1A", "2.5A", "5A", "10A", "25A"};
        QTest::newRow("factor 1, sensor") << 6.0f << true << voltages1
                                          << QStringList{"Auto", "25mV", "50mV", "100mV", "250mV", "500mV", "1V",
                                                         "2.5V", "5V"};
        QTest::newRow("factor 2, sensor") << 3.0f << true << voltages2
                                          << QStringList{"Auto", "50mV", "100mV", "200mV", "500mV", "1V", "2V",
                                                         "5V", "10V"};
    }
    void rangeListsFollowTheCrestFactor()
    {
        QFETCH(float, crestFactor);
        QFETCH(bool, extSensor);
        QFETCH(QStringList, voltages);
        QFETCH(QStringList, currents);
        HubFixture::sendConfig(boardsOf(0xFF, BoardType1).crestFactor(crestFactor));
        // The sensor's switch decides whether the current list holds currents or the sensor's
        // voltages.
        setting(SettingsKeys::ElementIIsExtSensorOnFormat, 2, extSensor);

        const QPair<QStringList, QStringList> gear = m_system->rangeGear(2);

        QCOMPARE(gear.first, voltages);
        QCOMPARE(gear.second, currents);
        // Index 0 is "Auto", so 1 is the smallest range. An index before or past the list gives an
        // empty text.
        QCOMPARE(m_system->converVoltageValue(1, 2), voltages.at(1));
        QCOMPARE(m_system->converCurrentValue(0, 2), QStringLiteral("Auto"));
        QCOMPARE(m_system->converCurrentValue(currents.size(), 2), QString());
        QCOMPARE(m_system->converVoltageValue(-1, 2), QString());
    }

    // One wiring change through the three objects, and the instrument's new
    // configuration back over loopback.
    void wiringRunsThroughToTheInstrument()
    {
        // Element 4 gets sources and a range that differ from the defaults, so that copies on
        // element 5 can be recognised: index 6 is U4, 16 the external clock.
        setting(SettingsKeys::ElementPllPllIndexFormat, 3, 6);
        setting(SettingsKeys::ElementSyncSyncIndexFormat, 3, 16);
        setting(SettingsKeys::ElementURangeIndexFormat, 3, 7);
        // initTestCase() had turned these replies off; this test needs the instrument's new table.
        m_fixture.sessionInstrument->setWiringTableReplies(true);
        QSignalSpy announced(GPowerAnalyzer::instance(), &GPowerAnalyzer::wiringChanged);
        QSignalSpy pll(m_model.get(), &GcfgDataMeasure::pllSourceChanged);
        QSignalSpy sync(m_model.get(), &GcfgDataMeasure::syncSourceChanged);
        // The feedback comes after the analyzer's report.
        int feedback = 0;
        const QMetaObject::Connection feedbackCounter = connect(
            m_model.get(), qOverload<bool, ZentoDeltaCalculateType>(&GcfgDataMeasure::wiringModeFeedback), this,
            [&feedback, &announced](bool result) { feedback += result && announced.count() == 1 ? 1 : 100; });

        // 1P3W from index 3 joins elements 4 and 5. Storing, announcing and copying all happen
        // within this call, so the checks that follow need no wait.
        m_model->onWiringModeChanged(3, 1);

        QCOMPARE(emissions(announced), QStringList{"1:3:2"});
        QCOMPARE(emissions(pll), QStringList{"4:U4"});
        QCOMPARE(emissions(sync), QStringList{"4:EXT"});
        // The lambda refers to local variables, and a later feedback from the instrument's table
        // must not be counted.
        disconnect(feedbackCounter);
        QCOMPARE(feedback, 1);
        QCOMPARE(storedInts(SettingsKeys::ElementWiringIdFormat), (IntMap{{3, 1}, {4, 1}}));
        // Element 5 had no range of its own; the 7 comes from element 4.
        QCOMPARE(stored(SettingsKeys::ElementURangeIndexFormat, 4), QVariant(7));
        QCOMPARE(m_model->flags(), (QList<bool>{false, false, false, false}));
        QCOMPARE(sent(), QList<QByteArray>{"MEASure:WIRing 4, 1P3W\n"});

        // The instrument takes elements 4 and 5 out of the 3V3A group of 4 to 6.
        const GsysElementNormal *element5 = GPowerAnalyzer::instance()->elementObject(4);
        // The new table comes back over loopback, so this first value is awaited, and the others
        // from the same table can then be compared at once.
        QTRY_COMPARE_WITH_TIMEOUT(element5->boardConfig.wiringType, quint32(Wiring1P3W), SessionFixture::WaitMs);
        QCOMPARE(element5->boardConfig.groupElementCount, 2u);
        // Element 6 belonged to the instrument's old group and must now be in none.
        QCOMPARE(GPowerAnalyzer::instance()->elementObject(5)->boardConfig.wiringGroup, 0u);
        QCOMPARE(m_fixture.sessionInstrument->wiringGroups().last().elements, (QList<int>{3, 4}));
    }
};

// The pop-up is a widget, so the tests need the application object that this macro creates.
QTEST_MAIN(TestWiring)
#include "tst_wiring.moc"
