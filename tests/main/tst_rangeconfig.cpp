/*
 * Runs the range-configuration model against a connected instrument fixture and checks what its
 * calls leave in the settings store, on the page's controls and in the instrument's command log.
 * Environment, model, page and session are built once in initTestCase() and shared; init() empties
 * the store and the log, while the board layout and the boxes stay as the last test left them. A
 * test therefore calls configure() first, then seeds words and, where they matter, boxes, and then
 * calls the model. Expected words are built with word(), and rangeCommands() collects what was
 * sent up to a mark.
 */
#include "ConfigModelFixture.h"
#include "GcfgDataMeasure.h"
#include "HubFixture.h"
#include "InstrumentCommandLog.h"
#include "RangeConfigPage.h"
#include "SessionFixture.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Board types by their range counts: voltage, current, external sensor.
constexpr quint32 Board13U7I = 1;  // 13, 7, 9
// The counts include entry 0, which is "All" among the boxes and "OFF" in a jump list. A count of
// 14 therefore means ranges 1 to 13, with the full mask 0x3FFF, bits 0 to 13.
constexpr quint32 Board14U12I = 7; // 14, 12, 9
constexpr quint32 Board9U12I = 4;  // 9, 12, 9

// Indexed by range kind, so the order must match the kinds, which some tests below pass as plain
// 0, 1 and 2. A key has a place for the element number, filled in by rangeKey().
const char *const RangeKeys[RangeKindCount] = {GcfgDataMeasure::VoltageRangeSettingKey,
                                               GcfgDataMeasure::CurrentRangeSettingKey,
                                               GcfgDataMeasure::ExtSensorRangeSettingKey};

QString rangeKey(int type, int element)
{
    return QString::fromLatin1(RangeKeys[type]).arg(element);
}

// Packs a range word as the store holds it: the jump target from RangeJumpShift upwards, the
// enabled entries as bits below. word(3, 0b101100) is a jump to range 3 with ranges 2, 3 and 5 on.
// Jump 0 means no jump, and bit 0 stands for "All".
int word(int jump, int mask)
{
    return (jump << GcfgDataMeasure::RangeJumpShift) | mask;
}

} // namespace

class TestRangeConfig : public QObject
{
    Q_OBJECT

private:
    // Declared ahead of the model because members are destroyed in reverse order; m_settings
    // points into this environment.
    std::unique_ptr<TestEnvironment> m_environment;
    Settings *m_settings = nullptr;
    std::unique_ptr<GcfgDataMeasure> m_model;
    TestHost m_host;
    SessionFixture m_fixture;
    std::unique_ptr<InstrumentCommandLog> m_log;
    RangeConfigView *m_page = nullptr;

    RangeConfigForm form() const { return RangeConfigForm(m_page->form()); }

    // Hands the analyzer a board table and then lets it update its wiring ids. Which controls and
    // ranges the model accepts depends on the fitted boards, so this comes before a test's calls
    // to the model.
    void configure(const DataBuilders::ConfigTableBuilder &builder)
    {
        HubFixture::sendConfig(builder);
        GPowerAnalyzer::instance()->updateElementWiringId();
    }

    // The boxes of a row as the page shows the stored mask.
    void showMask(int element, int type, int mask)
    {
        for (int box = 0; box <= GcfgDataMeasure::LastRangeBox; ++box) {
            QCheckBox *check = form().box(element, type, box);
            // Without the blocker the change would be signalled like a click and could reach the
            // model, which might rewrite the word a test has just stored.
            const QSignalBlocker quiet(check);
            check->setChecked(mask & (1 << box));
        }
    }
    // The reverse of showMask(). Entry 13 has no box, so a stored mask of 0x3FFF reads back as
    // 0x1FFF.
    int shownMask(int element, int type) const
    {
        int mask = 0;
        for (int box = 0; box <= GcfgDataMeasure::LastRangeBox; ++box)
            mask |= form().box(element, type, box)->isChecked() ? 1 << box : 0;
        return mask;
    }
    // Joins the range names in the given order with commas and no blanks, as a CONFig command
    // lists them. The names are asked from the model because they vary with board and crest
    // factor.
    QString texts(int type, int element, QList<int> ranges) const
    {
        QStringList parts;
        for (int range : ranges)
            parts << m_model->rangeText(type, element, range);
        return parts.join(',');
    }
    // Every range word in the store, by key.
    QMap<QString, int> storedWords() const
    {
        QMap<QString, int> words;
        for (int element = 0; element < GcfgDataMeasure::ElementCount; ++element) {
            for (int type = 0; type < RangeKindCount; ++type) {
                const QVariant stored = m_settings->value(rangeKey(type, element));
                // A missing key gives an invalid QVariant and is left out, so a stored 0 and no
                // word at all stay distinct.
                if (stored.isValid())
                    words[rangeKey(type, element)] = stored.toInt();
            }
        }
        return words;
    }
    QList<QByteArray> rangeCommands()
    {
        // Once the mark is in the log, the commands sent before it are too. If it fails to arrive,
        // the returned line matches no expected command; an empty list would pass the tests that
        // expect silence.
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        return m_log->linesStartingWith({":VOLTage", ":CURRent"});
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_environment.reset(new TestEnvironment);
        m_settings = m_environment->settings();
        TestEnvironment::bindLiveAnalyzer();
        m_model.reset(new GcfgDataMeasure);
        ConfigModelHost::setCurrent(&m_host);
        m_page = rangeConfigPage(m_host.getSettingView());
        QVERIFY(m_page);
        QVERIFY(m_fixture.start());
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        // Built after the session is connected, since it is handed a raw pointer to the fixture's
        // instrument.
        m_log.reset(new InstrumentCommandLog(m_fixture.instrument.get()));
    }

    void init()
    {
        // Tests that count the stored words, or expect none, rely on this: storedWords() would
        // also pick up what an earlier row left.
        m_settings->clear();
        QVERIFY(m_log->clear());
    }

    void cleanupTestCase()
    {
        // The log goes before stop(), because it was given a pointer to the instrument that the
        // fixture owns.
        m_log.reset();
        m_fixture.stop();
        ConfigModelHost::setCurrent(nullptr);
        m_host.container.reset();
    }

    void layoutShowsTheRangesOfPresentElements_data()
    {
        QTest::addColumn<quint32>("boardType");
        QTest::addColumn<QList<int>>("shownBoxes");
        QTest::newRow("13 voltage, 7 current ranges") << Board13U7I << QList<int>{13, 7, 9};
        // Entry 13 has no box, so 14 voltage entries show 13 boxes, 0 to 12, as many as the board
        // with 13 entries.
        QTest::newRow("14 voltage ranges: boxes up to 12") << Board14U12I << QList<int>{13, 12, 9};
        QTest::newRow("9 voltage, 12 current ranges") << Board9U12I << QList<int>{9, 12, 9};
    }
    void layoutShowsTheRangesOfPresentElements()
    {
        QFETCH(quint32, boardType);
        QFETCH(QList<int>, shownBoxes);
        // Bits 0, 2 and 5 fit boards to elements 0, 2 and 5. The gaps between them show that the
        // layout goes by slot, not by the number of boards.
        configure(boardsOf(0b00100101, boardType));
        QSignalSpy init(m_model.get(), &GcfgDataMeasure::initRangeConfigWidget);

        m_model->onInitRangeConfigWidget();

        QCOMPARE(init.size(), 1);
        for (int element = 0; element < GcfgDataMeasure::ElementCount; ++element) {
            const bool present = element == 0 || element == 2 || element == 5;
            QCOMPARE(!form().label(element)->isHidden(), present);
            for (int type = 0; type < RangeKindCount; ++type) {
                QCOMPARE(!form().jumpSelector(element, type)->isHidden(), present);
                // With 7 current entries, a present element shows boxes 0 to 6 and hides 7 to 12;
                // an absent element hides the whole row.
                for (int box = 0; box <= GcfgDataMeasure::LastRangeBox; ++box)
                    QCOMPARE(!form().box(element, type, box)->isHidden(), present && box < shownBoxes[type]);
            }
        }
    }

    void listsFollowTheStoredWordsAndTheCrestFactor_data()
    {
        QTest::addColumn<quint32>("boardType");
        QTest::addColumn<QString>("crestFactor");
        QTest::addColumn<int>("storedJump");
        QTest::addColumn<QString>("label");
        QTest::newRow("13 ranges at 3") << Board13U7I << "3.0" << 4 << "E3\n1000V-50A";
        QTest::newRow("13 ranges at 6") << Board13U7I << "6.0" << 0 << "E3\n1000V-50A";
        QTest::newRow("14 ranges at 3") << Board14U12I << "3.0" << 13 << "E3\n1500V-5A";
    }
    void listsFollowTheStoredWordsAndTheCrestFactor()
    {
        QFETCH(quint32, boardType);
        QFETCH(QString, crestFactor);
        QFETCH(int, storedJump);
        QFETCH(QString, label);
        configure(boardsOf(0b100, boardType));
        m_settings->setValue(GcfgDataMeasure::CrestFactorKey, crestFactor);
        // 0x3FFF sets bit 13 even for the boards with 13 entries; it is the jump part of the word
        // that this test reads back.
        m_settings->setValue(rangeKey(RangeKindVoltage, 2), word(storedJump, 0x3FFF));
        QSignalSpy lists(m_model.get(), &GcfgDataMeasure::updateOverJumpList);
        QSignalSpy indexes(m_model.get(), &GcfgDataMeasure::updateOverJumpIndex);

        m_model->onUpdateRangeConfigList();

        // One element is fitted, so there is one list and one index signal per range kind, voltage
        // first.
        QCOMPARE(lists.size(), RangeKindCount);
        QCOMPARE(indexes.size(), RangeKindCount);
        QCOMPARE(indexes.first(), (QVariantList{int(RangeKindVoltage), 2, storedJump}));
        for (int type = 0; type < RangeKindCount; ++type) {
            // The third argument carries the texts. Entry 0 is "OFF" and entry n names range n, so
            // a row number can serve as a range number.
            const QStringList list = lists.at(type).at(2).toStringList();
            const int count = type == RangeKindExtSensor ? 9 : int(type == RangeKindVoltage
                                                                       ? GPowerAnalyzer::instance()->getVoltageMaxRange(2)
                                                                       : GPowerAnalyzer::instance()->getCurrentMaxRange(2));
            QCOMPARE(list.size(), count);
            QCOMPARE(list.first(), QStringLiteral("OFF"));
            QCOMPARE(form().box(2, type, 0)->text(), QStringLiteral("All"));
            for (int range = 1; range < count; ++range) {
                QCOMPARE(list.at(range), m_model->rangeText(type, 2, range));
                // Range 13 is named in the list but has no box to compare with.
                if (range <= GcfgDataMeasure::LastRangeBox)
                    QCOMPARE(form().box(2, type, range)->text(), list.at(range));
            }
        }
        QCOMPARE(form().label(2)->text(), label);
        // The voltage texts follow the crest factor: 0.75 V at 3 is shown halved at 6.
        QCOMPARE(form().box(2, RangeKindVoltage, 1)->text(),
                 boardType == Board13U7I && crestFactor == "6.0" ? QStringLiteral("750mV") : QStringLiteral("1.5V"));
    }

    void resetEnablesEveryRangeWithoutJumpOrCommand()
    {
        configure(boardsOf(0b1001, Board14U12I));
        for (int type = 0; type < RangeKindCount; ++type) {
            m_settings->setValue(rangeKey(type, 0), word(2, 0x4));
            m_settings->setValue(rangeKey(type, 3), word(1, 0x2));
        }
        QSignalSpy reset(m_model.get(), &GcfgDataMeasure::resetRangeConfigWidget);

        m_model->onResetRangeConfigWidget();

        QCOMPARE(reset.size(), 1);
        // Plain masks with a jump part of 0: 14, 12 and 9 entries fill bits 0 to 13, 0 to 11 and 0
        // to 8. The jumps 2 and 1 seeded above must be gone.
        const int allRanges[RangeKindCount] = {0x3FFF, 0xFFF, 0x1FF};
        for (int element : {0, 3}) {
            for (int type = 0; type < RangeKindCount; ++type)
                QCOMPARE(m_settings->value(rangeKey(type, element)).toInt(), allRanges[type]);
        }
        // Three words for each of the two fitted elements, 6 in total: the reset writes none for
        // absent elements.
        QCOMPARE(storedWords().size(), 2 * RangeKindCount);
        QCOMPARE(rangeCommands(), QList<QByteArray>());
    }

    // In a row, "control" is the number in the control's name, 13 being the jump list; "expected"
    // is the whole word afterwards; "jumpShown" is the last jump index signalled, or -1 when there
    // must be no signal.
    void pageChoicesAreStoredShownAndSent_data()
    {
        QTest::addColumn<quint32>("boardType");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("jumpSelector");
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("jumpShown");
        QTest::addColumn<QString>("command");

        const QString noCommand;
        // 0b101100 holds ranges 2, 3 and 5. The highest, 5, stays alone as 0b100000, so the jump
        // to 3 has lost its enabled target and becomes 0.
        QTest::newRow("unchecking All keeps the highest range and drops a jump elsewhere")
            << Board13U7I << 0 << word(3, 0b101100) << false << 0 << 0 << word(0, 0b100000) << 0
            << ":VOLTage:CONFig:ELEMent1 @5\n";
        QTest::newRow("unchecking All keeps the jump on the highest range")
            << Board13U7I << 0 << word(5, 0b101100) << false << 0 << 0 << word(5, 0b100000) << -1
            << ":VOLTage:CONFig:ELEMent1 @5\n";
        // 0x6E is ranges 1, 2, 3, 5 and 6. Range 4 makes it 0x7E, the six ranges of this board,
        // and so bit 0 is added: 0x7F.
        QTest::newRow("checking the last unchecked range checks All")
            << Board13U7I << 1 << word(0, 0x6E) << false << 4 << 1 << word(0, 0x7F) << -1
            << ":CURRent:CONFig:ELEMent1 @1,2,3,4,5,6\n";
        QTest::newRow("checking All enables every sensor range")
            << Board13U7I << 2 << word(0, 0x3) << false << 0 << 1 << word(0, 0x1FF) << -1
            << ":CURRent:EXTSensor:CONFig:ELEMent1 @1,2,3,4,5,6,7,8\n";
        // Clearing bit 2 of 0x7F leaves 0x7B. "All" no longer holds, so bit 0 goes as well: 0x7A.
        QTest::newRow("unchecking the jump target drops the jump")
            << Board13U7I << 1 << word(2, 0x7F) << false << 2 << 0 << word(0, 0x7A) << 0
            << ":CURRent:CONFig:ELEMent1 @1,3,4,5,6\n";
        // A mask without ranges is not accepted: the model checks the box again and sends nothing.
        QTest::newRow("the only enabled range stays checked")
            << Board13U7I << 0 << word(0, 0b1000) << false << 3 << 0 << word(0, 0b1000) << -1 << noCommand;
        // Range 13 is the highest but has no box, so range 12 stays on with it. 0x3000 is bits 12
        // and 13, of which the page can show bit 12.
        QTest::newRow("unchecking All of 14 ranges keeps box 12 and range 13")
            << Board14U12I << 0 << word(0, 0x3FFF) << false << 0 << 0 << word(0, 0x3000) << 0
            << ":VOLTage:CONFig:ELEMent1 @12,13\n";
        // A jump needs an enabled target, so bit 6 joins 0b110. The POJump command goes out alone,
        // without a CONFig command for the changed mask.
        QTest::newRow("jump to a disabled range enables it")
            << Board13U7I << 0 << word(0, 0b110) << true << 13 << 6 << word(6, 0b1000110) << 6
            << ":VOLTage:POJump:ELEMent1 @6\n";
        // 0x1FBE lacks bits 0 and 6; the target supplies bit 6, and with the ranges complete "All"
        // follows.
        QTest::newRow("jump completing the set checks All")
            << Board13U7I << 0 << word(0, 0x1FBE) << true << 13 << 6 << word(6, 0x1FFF) << 6
            << ":VOLTage:POJump:ELEMent1 @6\n";
        QTest::newRow("jump to range 13, which has no box")
            << Board14U12I << 0 << word(0, 0x1FFE) << true << 13 << 13 << word(13, 0x3FFF) << 13
            << ":VOLTage:POJump:ELEMent1 @13\n";
        QTest::newRow("no jump sends OFF")
            << Board13U7I << 0 << word(3, 0x1FFF) << true << 13 << 0 << word(0, 0x1FFF) << 0
            << ":VOLTage:POJump:ELEMent1 OFF\n";
        QTest::newRow("no jump of the sensor sends OFF")
            << Board13U7I << 2 << word(4, 0x1FF) << true << 13 << 0 << word(0, 0x1FF) << 0
            << ":CURRent:EXTSensor:POJump:ELEMent1 OFF\n";
    }
    void pageChoicesAreStoredShownAndSent()
    {
        QFETCH(quint32, boardType);
        QFETCH(int, type);
        QFETCH(int, stored);
        QFETCH(bool, jumpSelector);
        QFETCH(int, control);
        QFETCH(int, value);
        QFETCH(int, expected);
        QFETCH(int, jumpShown);
        QFETCH(QString, command);
        configure(boardsOf(0b1, boardType));
        m_settings->setValue(rangeKey(type, 0), stored);
        // The low bits of the stored word are its mask. Page and store have to agree before the
        // action, as they would for a user.
        showMask(0, type, stored & 0xFFFF);
        QSignalSpy shownJump(m_model.get(), &GcfgDataMeasure::updateOverJumpIndex);
        const QString name = RangeConfigForm::name(0, type, control);

        if (jumpSelector) {
            m_model->setRangeOverJump(name, value);
        } else {
            // The user's click has changed the box before the page calls the model.
            form().box(0, type, control)->setChecked(value);
            m_model->setRangeConfigIndex(name, value);
        }

        QCOMPARE(m_settings->value(rangeKey(type, 0)).toInt(), expected);
        // 0x1FFF covers boxes 0 to 12 and drops bit 13. This also covers a box that the model has
        // to check again after the click.
        QCOMPARE(shownMask(0, type), expected & 0x1FFF);
        // Of several signals the last one counts, as it decides what the list ends up showing.
        QCOMPARE(shownJump.isEmpty() ? -1 : shownJump.last().at(2).toInt(), jumpShown);
        QList<QByteArray> commands;
        if (!command.isEmpty()) {
            // "@" stands for the texts of the ranges listed after it.
            const int at = command.indexOf('@');
            // For "@12,13" the part after the sign gives ranges 12 and 13. A command without the
            // sign is expected word for word and replaces the entry built here.
            const QStringList listed = command.mid(at + 1).trimmed().split(',');
            QList<int> ranges;
            for (const QString &range : listed)
                ranges << range.toInt();
            commands << (command.left(at) + texts(type, 0, ranges) + "\n").toLatin1();
            if (at < 0)
                commands = {command.toLatin1()};
        }
        QCOMPARE(rangeCommands(), commands);
    }

    void groupMembersChangeTogether()
    {
        configure(DataBuilders::fullConfiguration());
        const QString wiringId = QString::fromLatin1(GcfgDataMeasure::WiringIdKey);
        for (int element = 0; element < GcfgDataMeasure::ElementCount; ++element) {
            // Elements 2 to 4 share wiring id 1 and the others have id 2, so a change to element 2
            // must stop at the borders of its group.
            m_settings->setValue(wiringId.arg(element), element >= 2 && element <= 4 ? 1 : 2);
            m_settings->setValue(rangeKey(RangeKindCurrent, element), word(0, 0x1E));
        }

        m_model->setRangeConfigIndex(QStringLiteral("E2_I5"), true);

        for (int element = 0; element < GcfgDataMeasure::ElementCount; ++element) {
            // 0x1E is ranges 1 to 4; bit 5 makes it 0x3E.
            const int expected = element >= 2 && element <= 4 ? 0x3E : 0x1E;
            QCOMPARE(m_settings->value(rangeKey(RangeKindCurrent, element)).toInt(), expected);
        }
        QCOMPARE(form().box(3, RangeKindCurrent, 5)->isChecked(), true);
        // One command serves the whole group and is addressed to the element named in the call:
        // ELEMent3 is element 2 counted from 1.
        QCOMPARE(rangeCommands(),
                 QList<QByteArray>{(":CURRent:CONFig:ELEMent3 " + texts(1, 2, {1, 2, 3, 4, 5}) + "\n").toLatin1()});
    }

    void jumpFollowsTheAnalyzersGroup()
    {
        // Elements 1-3 form the analyzer's first group.
        configure(DataBuilders::fullConfiguration());
        const QString wiringId = QString::fromLatin1(GcfgDataMeasure::WiringIdKey);
        m_settings->setValue(wiringId.arg(1), 1);
        QSignalSpy reset(m_model.get(), &GcfgDataMeasure::resetOverJumpState);

        m_model->setRangeOverJump(QStringLiteral("E1_U13"), 4);

        // No range words were stored, yet the group's members come out with the full mask 0x1FFF:
        // a missing word does not count as an empty mask. For the other elements a missing word
        // reads as 0 here.
        for (int element = 0; element < GcfgDataMeasure::ElementCount; ++element)
            QCOMPARE(m_settings->value(rangeKey(RangeKindVoltage, element)).toInt(),
                     element <= 2 ? word(4, 0x1FFF) : 0);
        // One signal per member of the group, although a single command is sent.
        QCOMPARE(reset.size(), 3);
        QCOMPARE(rangeCommands(),
                 QList<QByteArray>{(":VOLTage:POJump:ELEMent2 " + m_model->rangeText(0, 1, 4) + "\n").toLatin1()});
    }

    void malformedControlNamesChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("jumpSelector");
        QTest::addColumn<int>("value");
        QTest::newRow("element 9") << "E9_U1" << false << 1;
        QTest::newRow("absent element") << "E5_U1" << false << 1;
        QTest::newRow("unknown kind") << "E0_X1" << false << 1;
        QTest::newRow("lower-case kind") << "E0_u1" << false << 1;
        QTest::newRow("jump selector as a box") << "E0_U13" << false << 1;
        QTest::newRow("box past the current ranges") << "E0_I7" << false << 1;
        QTest::newRow("no range") << "E0_U" << false << 1;
        QTest::newRow("empty") << "" << false << 1;
        QTest::newRow("trailing characters") << "E0_U1x" << false << 1;
        QTest::newRow("leading blank") << " E0_U1" << false << 1;
        QTest::newRow("three-digit range") << "E0_U100" << false << 1;
        // setRangeOverJump() takes control 13, the jump list, and setRangeConfigIndex() the boxes;
        // a name of the other sort is refused.
        QTest::newRow("box as a jump selector") << "E0_U12" << true << 2;
        QTest::newRow("jump selector without number") << "E0_U" << true << 2;
        QTest::newRow("jump past the voltage ranges") << "E0_U13" << true << 13;
        QTest::newRow("jump past the current ranges") << "E0_I13" << true << 7;
        QTest::newRow("negative jump") << "E0_I13" << true << -1;
        QTest::newRow("jump of an absent element") << "E4_E13" << true << 2;
    }
    void malformedControlNamesChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, jumpSelector);
        QFETCH(int, value);
        // With elements 0 and 1 fitted, E4 and E5 are absent. 13 voltage and 7 current entries put
        // jump 13, jump 7 and box I7 one past the end.
        configure(boardsOf(0b11, Board13U7I));
        // Boxes keep their state between rows, so they are cleared to give the comparison below a
        // known start.
        for (int element : {0, 1})
            showMask(element, RangeKindVoltage, 0);
        QSignalSpy jumps(m_model.get(), &GcfgDataMeasure::updateOverJumpIndex);
        MessageCapture log(MessageCapture::PassOn);

        if (jumpSelector)
            m_model->setRangeOverJump(name, value);
        else
            m_model->setRangeConfigIndex(name, value);

        QCOMPARE(storedWords(), (QMap<QString, int>()));
        QCOMPARE(shownMask(0, RangeKindVoltage), 0);
        QVERIFY(jumps.isEmpty());
        // A refused call has to leave exactly one message that names GcfgDataMeasure.
        QCOMPARE(log.lines().filter("GcfgDataMeasure").size(), 1);
        QCOMPARE(rangeCommands(), QList<QByteArray>());
    }
};

QTEST_MAIN(TestRangeConfig)
#include "tst_rangeconfig.moc"
