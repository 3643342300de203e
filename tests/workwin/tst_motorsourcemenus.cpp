// The motor card's "Sync Source" and "Freq Source" menus: their lists and
// index maps for the elements the instrument reports, and the user's picks
// against the simulated instrument over loopback through a real session, with
// and without the motor card in slot 8: the bytes each pick sends, the index
// it stores, what the box's line shows and draws after a reopening, and the
// silence of rebuilding and showing.
#include "ComboBox.h"
#include "DeviceConnection.h"
#include "GPowerAnalyzer.h"
#include "HubFixture.h"
#include "Labels.h"
#include "MarkingTranslator.h"
#include "MenuMotorSyncSource.h"
#include "RecordingPaintDevice.h"
#include "SessionFixture.h"
#include "TestSupport.h"

#include <QListWidget>
#include <QPicture>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString SyncKey = QStringLiteral("Element7/SYNC/SyncIndex");
const QString FrequencyKey = QStringLiteral("Element7/PLL/PLLIndex");

// The fixed index table: element n's voltage at 2(n-1), its current next.
QMap<int, QString> fullIndexMap(bool withNone)
{
    QMap<int, QString> map;
    for (int n = 1; n <= 8; ++n) {
        map.insert(2 * (n - 1), QStringLiteral("U%1").arg(n));
        map.insert(2 * (n - 1) + 1, QStringLiteral("I%1").arg(n));
    }
    map.insert(16, QStringLiteral("EXT CLK"));
    if (withNone)
        map.insert(17, QStringLiteral("None"));
    return map;
}

QStringList boxItems(const ComboBox &box)
{
    QStringList items;
    for (int row = 0; row < box.count(); ++row)
        items << box.itemText(row);
    return items;
}

// The motor commands among what the instrument received, byte for byte.
QByteArray motorCommands(const QByteArray &received)
{
    QByteArray kept;
    for (const QByteArray &line : received.split('\n')) {
        if (line.startsWith(":MOTor"))
            kept += line + '\n';
    }
    return kept;
}

// The texts drawn by a widget, as it paints itself.
QStringList drawnTexts(QWidget *widget)
{
    QPicture picture;
    widget->render(&picture);
    return RecordingPaintDevice::play(picture, widget->size())->textList();
}

} // namespace

// The pair of menus bound to their own caption and box, as the panel's
// source block holds them.
struct SourceMenus
{
    QWidget host;
    FirstLabel syncLabel{&host};
    ComboBox syncBox{&host};
    FirstLabel frequencyLabel{&host};
    ComboBox frequencyBox{&host};
    MenuMotorSyncSource sync;
    MenuMotorPLLSource frequency;

    SourceMenus()
    {
        auto *column = new QVBoxLayout(&host);
        for (QWidget *control : {static_cast<QWidget *>(&syncLabel), static_cast<QWidget *>(&syncBox),
                                 static_cast<QWidget *>(&frequencyLabel), static_cast<QWidget *>(&frequencyBox)})
            column->addWidget(control);
        host.resize(240, 160);
        syncLabel.setObjectName(QStringLiteral("syncSrcLabel"));
        syncBox.setObjectName(QStringLiteral("syncSrcComb"));
        frequencyLabel.setObjectName(QStringLiteral("freqSrcLabel"));
        frequencyBox.setObjectName(QStringLiteral("freqSrcComb"));
        sync.setSourceControls(&syncLabel, &syncBox);
        frequency.setSourceControls(&frequencyLabel, &frequencyBox);
        sync.setWidget(nullptr);
        frequency.setWidget(nullptr);
        sync.retranslateUi();
        frequency.retranslateUi();
    }

    // What the panel does each time it is about to be shown.
    void reopen()
    {
        sync.updateSourceIndex();
        frequency.updateSourceIndex();
    }
};

using Pick = std::function<void(SourceMenus &)>;
Q_DECLARE_METATYPE(Pick)

class MotorSourceMenusTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    bool m_sessionRunning = false;
    bool m_sessionMotorCard = false;

    // A session with elements 1 and 2, the motor card in slot 8 or not;
    // reused while the set-up stays.
    bool connectSession(bool motorCard)
    {
        if (m_sessionRunning && m_sessionMotorCard == motorCard)
            return true;
        stopSession();
        SessionSetup setup;
        setup.elements = {0, 1};
        setup.fittedElements = {0, 1};
        setup.groups = {};
        setup.motorInSlot8 = motorCard;
        if (!m_fixture.start(setup) || !m_fixture.connectAndWaitForFirstFrame())
            return false;
        m_sessionRunning = true;
        m_sessionMotorCard = motorCard;
        return GPowerAnalyzer::instance()->elementMask() == 0x3
            && GPowerAnalyzer::instance()->motorInSlot8() == motorCard;
    }

    void stopSession()
    {
        if (!m_sessionRunning)
            return;
        m_fixture.stop();
        m_sessionRunning = false;
    }

    QByteArray sentMotorCommands() { return motorCommands(m_fixture.bytesUpToMarker()); }

    static unsigned stored(const QString &key) { return Settings::instance()->value(key, 0u).toUInt(); }

    // A user's pick from the open list: the item made current with the keys
    // and confirmed with Return, as the box takes it.
    static void pick(ComboBox &box, const QString &text)
    {
        const int row = box.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(row >= 0, qPrintable(text + " is not offered"));
        QListWidget *list = box.listView();
        // A list still closing would swallow the opening.
        QTRY_VERIFY(!list->isVisible());
        box.showPopup();
        QTRY_VERIFY(list->isVisible());
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
    }

    static Pick pickSync(const char *text)
    {
        return [text](SourceMenus &menus) { pick(menus.syncBox, QLatin1String(text)); };
    }
    static Pick pickFrequency(const char *text)
    {
        return [text](SourceMenus &menus) { pick(menus.frequencyBox, QLatin1String(text)); };
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        DeviceConnection::setStateSource([] { return true; });
    }

    void cleanupTestCase()
    {
        stopSession();
        DeviceConnection::setStateSource(nullptr);
    }

    void cleanup() { Settings::instance()->clear(); }

    void listsAndMapsFollowTheElements_data()
    {
        QTest::addColumn<QList<int>>("elements");
        QTest::addColumn<bool>("motorCard");
        QTest::addColumn<QStringList>("syncList");

        QTest::newRow("no element") << QList<int>{} << false << QStringList{"EXT CLK", "None"};
        QTest::newRow("elements 1 and 2")
            << QList<int>{0, 1} << false << QStringList{"U1", "I1", "U2", "I2", "EXT CLK", "None"};
        QTest::newRow("elements 1 and 2, motor card in slot 8")
            << QList<int>{0, 1} << true << QStringList{"U1", "I1", "U2", "I2", "EXT CLK", "None"};
        QTest::newRow("elements 2 and 4") << QList<int>{1, 3} << false
                                          << QStringList{"U2", "I2", "U4", "I4", "EXT CLK", "None"};
        QStringList all;
        for (int n = 1; n <= 8; ++n)
            all << QStringLiteral("U%1").arg(n) << QStringLiteral("I%1").arg(n);
        QTest::newRow("all eight") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << false
                                   << (all + QStringList{"EXT CLK", "None"});
    }

    void listsAndMapsFollowTheElements()
    {
        QFETCH(QList<int>, elements);
        QFETCH(bool, motorCard);
        QFETCH(QStringList, syncList);

        DataBuilders::ConfigTableBuilder config;
        for (int element : elements)
            config.element(element);
        if (motorCard)
            config.motorInSlot8();
        HubFixture::sendConfig(config);

        SourceMenus menus;
        QStringList frequencyList = syncList;
        frequencyList.removeLast();
        QCOMPARE(menus.sync.sourceList(), syncList);
        QCOMPARE(boxItems(menus.syncBox), syncList);
        QCOMPARE(menus.sync.indexMap(), fullIndexMap(true));
        QCOMPARE(menus.frequency.sourceList(), frequencyList);
        QCOMPARE(boxItems(menus.frequencyBox), frequencyList);
        QCOMPARE(menus.frequency.indexMap(), fullIndexMap(false));
        QCOMPARE(menus.syncBox.maxVisibleItems(), 8);
        QCOMPARE(menus.syncLabel.text(), QStringLiteral("Sync Source"));
        QCOMPARE(menus.frequencyLabel.text(), QStringLiteral("Freq Source"));
    }

    // The stored index shows in the line whether or not the list offers it;
    // an index beyond the menu's table shows nothing new.
    void storedSourceShowsInTheLine_data()
    {
        QTest::addColumn<unsigned>("syncIndex");
        QTest::addColumn<unsigned>("frequencyIndex");
        QTest::addColumn<QString>("syncLine");
        QTest::addColumn<QString>("frequencyLine");

        QTest::addColumn<int>("syncSelected");
        QTest::addColumn<int>("frequencySelected");

        // Elements 1 and 2: "U1", "I1", "U2", "I2", "EXT CLK" and "None".
        QTest::newRow("U4 of an absent element") << 6u << 6u << "U4"
                                                 << "U4" << 0 << 0;
        QTest::newRow("I1 and the external clock") << 1u << 16u << "I1"
                                                   << "EXT CLK" << 1 << 4;
        QTest::newRow("None, which the frequency menu lacks") << 17u << 17u << "None"
                                                              << "U1" << 5 << 0;
        QTest::newRow("beyond both tables") << 18u << 40u << "U1"
                                            << "U1" << 0 << 0;
    }

    void storedSourceShowsInTheLine()
    {
        QFETCH(unsigned, syncIndex);
        QFETCH(unsigned, frequencyIndex);
        QFETCH(QString, syncLine);
        QFETCH(QString, frequencyLine);
        QFETCH(int, syncSelected);
        QFETCH(int, frequencySelected);

        QVERIFY(connectSession(false));
        SourceMenus menus;
        Settings::instance()->setValue(SyncKey, syncIndex);
        Settings::instance()->setValue(FrequencyKey, frequencyIndex);
        menus.reopen();
        QCOMPARE(menus.syncBox.currentText(), syncLine);
        QCOMPARE(menus.frequencyBox.currentText(), frequencyLine);
        // An offered source is the selected item too, so that the line and
        // the list agree; showing sends nothing.
        QCOMPARE(menus.syncBox.currentIndex(), syncSelected);
        QCOMPARE(menus.frequencyBox.currentIndex(), frequencySelected);
        QCOMPARE(sentMotorCommands(), QByteArray());
        QCOMPARE(stored(SyncKey), syncIndex);
    }

    void picksAreStoredAndSent_data()
    {
        QTest::addColumn<bool>("motorCard");
        QTest::addColumn<unsigned>("storedSync");
        QTest::addColumn<unsigned>("storedFrequency");
        QTest::addColumn<Pick>("action");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<unsigned>("syncAfter");
        QTest::addColumn<unsigned>("frequencyAfter");

        for (const bool card : {false, true}) {
            const char *suffix = card ? ", motor card in slot 8" : "";
            QTest::addRow("None stores 17 and sends NONE%s", suffix)
                << card << 0u << 0u << pickSync("None") << QByteArray(":MOTor:SYNChronize NONE\n") << 17u << 0u;
            QTest::addRow("EXT CLK in the frequency menu stores 16 and sends EXTernal%s", suffix)
                << card << 0u << 0u << pickFrequency("EXT CLK") << QByteArray(":MOTor:SSPeed EXTernal\n") << 0u
                << 16u;
            QTest::addRow("EXT CLK in the sync menu%s", suffix)
                << card << 17u << 0u << pickSync("EXT CLK") << QByteArray(":MOTor:SYNChronize EXTernal\n") << 16u
                << 0u;
            QTest::addRow("I2 in the frequency menu%s", suffix)
                << card << 0u << 16u << pickFrequency("I2") << QByteArray(":MOTor:SSPeed I2\n") << 0u << 3u;
            QTest::addRow("from an absent U4 to U2%s", suffix)
                << card << 6u << 0u << pickSync("U2") << QByteArray(":MOTor:SYNChronize U2\n") << 2u << 0u;
            // After a rebuild U1 stays the selected item while the line shows
            // a stored source the list lacks: picking U1 is a pick all the same.
            QTest::addRow("the first item after a rebuild%s", suffix)
                << card << 6u << 16u
                << Pick([](SourceMenus &menus) {
                       menus.sync.rebuildSourceListSilently();
                       menus.frequency.rebuildSourceListSilently();
                       menus.reopen();
                       QCOMPARE(menus.syncBox.currentText(), QStringLiteral("U4"));
                       QCOMPARE(menus.syncBox.currentIndex(), 0);
                       pick(menus.syncBox, QStringLiteral("U1"));
                       pick(menus.frequencyBox, QStringLiteral("U1"));
                   })
                << QByteArray(":MOTor:SYNChronize U1\n:MOTor:SSPeed U1\n") << 0u << 0u;
            QTest::addRow("the same item again%s", suffix)
                << card << 0u << 0u << Pick([](SourceMenus &menus) {
                       pick(menus.syncBox, QStringLiteral("I1"));
                       pick(menus.syncBox, QStringLiteral("I1"));
                   })
                << QByteArray(":MOTor:SYNChronize I1\n:MOTor:SYNChronize I1\n") << 1u << 0u;
            QTest::addRow("a rebuild sends nothing%s", suffix)
                << card << 5u << 2u << Pick([](SourceMenus &menus) {
                       menus.sync.rebuildSourceListSilently();
                       menus.frequency.rebuildSourceListSilently();
                   })
                << QByteArray() << 5u << 2u;
        }
    }

    void picksAreStoredAndSent()
    {
        QFETCH(bool, motorCard);
        QFETCH(unsigned, storedSync);
        QFETCH(unsigned, storedFrequency);
        QFETCH(Pick, action);
        QFETCH(QByteArray, bytes);
        QFETCH(unsigned, syncAfter);
        QFETCH(unsigned, frequencyAfter);

        QVERIFY(connectSession(motorCard));
        Settings::instance()->setValue(SyncKey, storedSync);
        Settings::instance()->setValue(FrequencyKey, storedFrequency);
        SourceMenus menus;
        menus.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menus.host));
        menus.reopen();
        QCOMPARE(sentMotorCommands(), QByteArray());

        action(menus);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(sentMotorCommands(), bytes);
        QCOMPARE(stored(SyncKey), syncAfter);
        QCOMPARE(stored(FrequencyKey), frequencyAfter);

        // Reopened, the panel shows what the instrument was sent.
        SourceMenus reopened;
        reopened.reopen();
        QCOMPARE(reopened.syncBox.currentText(), fullIndexMap(true).value(int(syncAfter)));
        QCOMPARE(reopened.frequencyBox.currentText(), fullIndexMap(false).value(int(frequencyAfter)));
    }

    // The analyzer's change signals redraw the stored source in the line.
    void analyzerSignalsShowTheStoredSource()
    {
        SourceMenus menus;
        Settings::instance()->setValue(SyncKey, 16u);
        Settings::instance()->setValue(FrequencyKey, 5u);
        emit GPowerAnalyzer::instance()->sigSyncSrcChanged();
        QCOMPARE(menus.syncBox.currentText(), QStringLiteral("EXT CLK"));
        QCOMPARE(menus.frequencyBox.currentText(), QStringLiteral("U1"));
        emit GPowerAnalyzer::instance()->sigPLLSrcChanged();
        QCOMPARE(menus.frequencyBox.currentText(), QStringLiteral("I3"));
        QCOMPARE(menus.syncBox.currentText(), QStringLiteral("EXT CLK"));
    }

    void captionsFollowTheLanguage()
    {
        SourceMenus menus;
        MarkingTranslator syncTexts("MenuMotorSyncSource");
        MarkingTranslator frequencyTexts("MenuMotorPLLSource");
        QCoreApplication::installTranslator(&syncTexts);
        QCoreApplication::installTranslator(&frequencyTexts);
        menus.sync.retranslateUi();
        menus.frequency.retranslateUi();
        QCoreApplication::removeTranslator(&syncTexts);
        QCoreApplication::removeTranslator(&frequencyTexts);
        QCOMPARE(menus.syncLabel.text(), QStringLiteral("<Sync Source>"));
        QCOMPARE(menus.frequencyLabel.text(), QStringLiteral("<Freq Source>"));
    }

    // What a user sees: the list drawn when the box opens and the stored
    // source drawn in the line, then, after a pick and a reopening, the picked one.
    void boxDrawsTheListAndTheStoredSource_data()
    {
        QTest::addColumn<bool>("motorCard");
        QTest::newRow("elements 1 and 2") << false;
        QTest::newRow("elements 1 and 2, motor card in slot 8") << true;
    }

    void boxDrawsTheListAndTheStoredSource()
    {
        QFETCH(bool, motorCard);
        QVERIFY(connectSession(motorCard));
        Settings::instance()->setValue(SyncKey, 6u);
        SourceMenus menus;
        menus.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menus.host));
        menus.reopen();

        QCOMPARE(drawnTexts(&menus.syncBox), QStringList{"U4"});
        menus.syncBox.showPopup();
        QTRY_VERIFY(menus.syncBox.listView()->isVisible());
        QCOMPARE(drawnTexts(menus.syncBox.listView()),
                 (QStringList{"U1", "I1", "U2", "I2", "EXT CLK", "None"}));
        menus.syncBox.hidePopup();
        QTRY_VERIFY(!menus.syncBox.listView()->isVisible());
        // Opening and closing the list is no pick.
        QCOMPARE(sentMotorCommands(), QByteArray());

        // The configuration keeps no source for the motor card's own slot: the
        // menu logs the refusal and keeps the pick.
        if (motorCard)
            QTest::ignoreMessage(QtDebugMsg, "Set sync index err, old index : 6 , new index : 17");
        pick(menus.syncBox, QStringLiteral("None"));
        QCOMPARE(sentMotorCommands(), QByteArray(":MOTor:SYNChronize NONE\n"));
        menus.sync.rebuildSourceListSilently();
        menus.reopen();
        QCOMPARE(drawnTexts(&menus.syncBox), QStringList{"None"});
    }
};

QTEST_MAIN(MotorSourceMenusTest)
#include "tst_motorsourcemenus.moc"
