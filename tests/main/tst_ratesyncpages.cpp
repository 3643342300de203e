// The update rate and sync measure pages in the real settings container: the
// measure model fills them from the store, and a user's click reaches the
// simulated instrument over loopback and comes back on the pages.
#include "Buttons.h"
#include "ButtonPicture.h"
#include "ConfigModelFixture.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "HubFixture.h"
#include "InstrumentCommandLog.h"
#include "MeasurePageSession.h"
#include "MeasureCommands.h"
#include "MeasureView.h"
#include "MeasureWindow.h"
#include "ProgramLook.h"
#include "RecordingPaintDevice.h"
#include "SessionFixture.h"
#include "SyncMeasureView.h"
#include "TestSupport.h"
#include "UpdateRateView.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The container looks views up by these exact strings, so the missing space in the first and the
// space in the second are both part of the name.
const char RateView[] = "UpdateRateView";
const char SyncView[] = "SyncMeasure View";
// The formulas are numbered from 0, so the loop in init writes the keys of formulas 0 to 5.
constexpr int EfficiencyFormulaCount = 6;
// The second prefix has no leading colon because the time-out command goes out as
// "RATE:AUTO:TIMeout 1", which ":RATE" would not match. ":RATE" takes in both the fixed rates and
// ":RATE AUTO".
const QList<QByteArray> PageCommandPrefixes{":RATE", "RATE:AUTO", ":MEASure:SYNChronize"};

// The main window's part, with the display window a test puts on screen.
class WindowHost : public TestHost
{
public:
    // A test chooses the display by writing the field before it opens the panel; init puts it back
    // to 0.
    int shownWindowIndex() const override { return window; }
    int window = 0;
};

QString key(QLatin1String name)
{
    return QString(name);
}

} // namespace

// One session serves all the tests. What carries over between them is held down by init, which
// empties the store and the log, and by cleanup, which closes the panel. The pages themselves live
// on, so a caption or choice changed by hand stays until a fill or the test itself puts it back.
class TestRateSyncPages : public QObject, protected MeasurePageSession<WindowHost>
{
    Q_OBJECT

private:

    SettingView *container() { return m_host.getSettingView(); }
    // An unknown name gives a null view, and the result is used at once, so only exact view names
    // may be passed in.
    QWidget *form(const char *view) { return container()->findView(QLatin1String(view))->form(); }
    // Finds the button by its object name, not its caption, so the lookup still works while the
    // captions are translated or changed.
    QRadioButton *button(const char *view, const char *name)
    {
        return form(view)->findChild<QRadioButton *>(QLatin1String(name));
    }
    RadioButtonGroup *group(const char *view, const char *name)
    {
        return form(view)->findChild<RadioButtonGroup *>(QLatin1String(name));
    }
    QTabWidget *measureTabs() { return form("Measure View")->findChild<QTabWidget *>("measureTabWidget"); }
    // The panel open on the Measure tab at the page, as the user brings it up.
    void openOn(const char *view)
    {
        // Showing the panel fills the pages from the store. Settings therefore have to be stored
        // before openOn, while choices and enabled states set by hand have to come after it, or
        // the fill overwrites them.
        container()->showWidget();
        container()->form()->findChild<QTabWidget *>("settingTabWidget")->setCurrentWidget(form("Measure View"));
        measureTabs()->setCurrentWidget(form(view));
        // The macro returns from the function when the wait fails, so openOn has to stay void.
        QTRY_VERIFY(form(view)->isVisible());
    }
    // Sends a real press and release to the middle of the button, so a disabled button ignores it
    // as it would a user's click.
    void click(QAbstractButton *target) { QTest::mouseClick(target, Qt::LeftButton); }
    // The lines of the two pages' commands the instrument received so far.
    QList<QByteArray> pageCommands()
    {
        // Commands travel over loopback, so the log is read only once a mark has come through
        // behind them. If the mark fails, the one-line answer equals no expected command and is
        // not empty either, so both kinds of check on the result fail.
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        const QList<QByteArray> lines = m_log->linesStartingWith(PageCommandPrefixes);
        // Emptying the log makes each call report only what arrived since the one before; the
        // slave choice test counts on this when it asks several times.
        m_log->clear();
        return lines;
    }
    // A key that was not stored gives an invalid QVariant, which tells "not written" apart from a
    // stored 0 or false.
    QVariant stored(QLatin1String name) const { return m_settings->value(key(name)); }

private slots:
    void initTestCase()
    {
        // When this check fails, Qt Test runs none of the test functions, so they may take a
        // running session for granted.
        Options options;
        options.systemModel = true;
        QVERIFY(startSession(options));
    }

    void init()
    {
        // The tests that expect a key to be absent, or the defaults of an empty store, depend on
        // this. It has to come before the formulas are written, since it would remove them too.
        m_settings->clear();
        // Efficiency formulas the lists still offer: the model repairs others
        // with commands of its own whenever it fills the wiring page.
        for (int formula = 0; formula < EfficiencyFormulaCount; ++formula) {
            m_settings->setValue(QString(SettingsKeys::GuiUserDefEfficiencyNumeratorFormat).arg(formula), "None");
            m_settings->setValue(QString(SettingsKeys::GuiUserDefEfficiencyDenominatorFormat).arg(formula), "1");
        }
        // The slave choice test leaves another display here.
        m_host.window = 0;
        HubFixture::sendConfig(boardsOf(0x0F));
        // Clearing comes last so that commands set off by the configuration are not counted as the
        // test's own.
        QVERIFY(m_log->clear());
    }

    // Runs after a failed test as well, so the next one starts from a closed panel.
    void cleanup() { container()->closeWidget(); }

    void cleanupTestCase() { stopSession(); }

    void pagesAreFoundByTheirExactViewNames()
    {
        View *measure = container()->findView(QStringLiteral("Measure View"));
        QVERIFY(qobject_cast<MeasureView *>(measure));
        QVERIFY(qobject_cast<UpdateRateView *>(container()->findView(QStringLiteral("UpdateRateView"))));
        QVERIFY(qobject_cast<SyncMeasureView *>(container()->findView(QStringLiteral("SyncMeasure View"))));
        // The names differ from the real ones only in case or in the space, so a lookup that folds
        // case or drops spaces would find one of them.
        for (const char *other : {"updateRateView", "UPDATERATEVIEW", "Syncmeasure View", "SyncMeasureView",
                                  "measure view"})
            QVERIFY2(!container()->findView(QLatin1String(other)), other);

        // Each page is one tab of the menu, in the menu's order, named by its view.
        QTabWidget *tabs = measureTabs();
        // indexOf gives -1 for a widget that is not a tab. The rate page at 0 or above, and the
        // sync page after it, together prove that both are present and in order.
        const int rateTab = tabs->indexOf(form(RateView));
        const int syncTab = tabs->indexOf(form(SyncView));
        QVERIFY(rateTab >= 0);
        QVERIFY(syncTab > rateTab);
        QCOMPARE(tabs->tabText(rateTab), QStringLiteral("Update Rate"));
        QCOMPARE(tabs->tabText(syncTab), QStringLiteral("Sync Measure"));
        QCOMPARE(container()->findView(RateView)->objectName(), QStringLiteral("UpdateRateView"));
        // The menu's own list and the container must lead to the same object, not to two views of
        // one name.
        QCOMPARE(measure->childViews().value(QStringLiteral("SyncMeasure View")), container()->findView(SyncView));
    }

    // A new page before the first fill: the first choices, everything usable.
    void pagesStartWithTheirFirstChoices()
    {
        // These two pages are built outside the container, so no model has filled them and no
        // earlier test has touched them.
        UpdateRateView rate;
        SyncMeasureView sync;
        const auto checked = [](View *view, const char *name) {
            return view->form()->findChild<QRadioButton *>(QLatin1String(name))->isChecked();
        };
        QVERIFY(checked(&rate, "radioButton_10ms"));
        QVERIFY(checked(&rate, "radioButton_autoTimeout_1s"));
        QVERIFY(checked(&sync, "radioBtn_Master"));
        // The master button is checked, yet its group still reports -1: before the first fill the
        // group has no index of its own.
        QCOMPARE(sync.form()->findChild<RadioButtonGroup *>("syncMeasure")->index(), -1);
        for (QRadioButton *button : rate.form()->findChildren<QRadioButton *>() + sync.form()->findChildren<QRadioButton *>())
            QVERIFY(button->isEnabled());
        // The forms belong to no container here, so the test deletes them itself.
        delete rate.form();
        delete sync.form();
    }

    // The two fills use different values for the sync mode, the time-out and the automatic switch,
    // so a choice left over from the first fill would show in the second. The pointers taken at
    // the start are compared at the end to show that the pages were refilled and not rebuilt.
    void openingThePanelTwiceRefillsTheSamePagesAndSendsNothing()
    {
        m_settings->setValue(key(SettingsKeys::SysUpdateRate), 1000);
        m_settings->setValue(key(SettingsKeys::GuiMeasureSyncMeasureMode), 1);
        View *ratePage = container()->findView(RateView);
        View *syncPage = container()->findView(SyncView);
        QWidget *rateForm = form(RateView);
        const int tabCount = measureTabs()->count();
        QSignalSpy announced(m_model.get(), &GcfgDataMeasure::syncMeasureChanged);

        container()->showWidget();
        // Index 6 of the rate group is the button for 1000 ms.
        QCOMPARE(group(RateView, "UpdateRateGroup")->index(), 6);
        QVERIFY(button(RateView, "radioButton_1s")->isChecked());
        QVERIFY(button(SyncView, "radioBtn_Slave")->isChecked());
        container()->closeWidget();
        QVERIFY(pageCommands().isEmpty());

        // The stored rate stays at 1000, so this also shows that the automatic switch wins over a
        // stored rate.
        m_settings->setValue(key(SettingsKeys::SysUpdateRateAuto), true);
        m_settings->setValue(key(SettingsKeys::SysUpdateRateTimeout), 10000);
        m_settings->setValue(key(SettingsKeys::GuiMeasureSyncMeasureMode), 0);
        container()->showWidget();

        QVERIFY(button(RateView, "radioButton_auto")->isChecked());
        QVERIFY(button(RateView, "radioButton_autoTimeout_10s")->isChecked());
        QVERIFY(button(SyncView, "radioBtn_Master")->isChecked());
        // One announcement for each fill: mode 1 the first time, mode 0 the second.
        QCOMPARE(announced.count(), 2);
        QCOMPARE(container()->findView(RateView), ratePage);
        QCOMPARE(container()->findView(SyncView), syncPage);
        QCOMPARE(form(RateView), rateForm);
        QCOMPARE(measureTabs()->count(), tabCount);
        // A page set up twice in place could keep its form and still gain a second group of this
        // name, which the pointer checks would not notice.
        QCOMPARE(container()->form()->findChildren<QButtonGroup *>("UpdateRateGroup").size(), 1);
        // The first fill may echo the wiring page's switches as it sets them;
        // a second fill finds every page as stored and sends nothing at all.
        QCOMPARE(takeInstrumentCommands(m_fixture.instrument.get(), InstrumentCommandLog::WaitMs), QStringList());
    }

    // "shown" is the index of the rate group before the click: 0 is 10 ms, 5 is 500 ms and 11 is
    // Auto. "rate" is the stored value in milliseconds.
    void rateClickReachesTheInstrumentAndThePages_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("automatic");
        QTest::newRow("10ms") << 5 << "radioButton_10ms" << QByteArray(":RATE 10ms\n") << 10 << false;
        QTest::newRow("500ms") << 0 << "radioButton_500ms" << QByteArray(":RATE 500ms\n") << 500 << false;
        // From one second up the command is written in seconds, while the store keeps
        // milliseconds: 1000 is sent as "1s" and 20000 as "20s".
        QTest::newRow("1s in seconds") << 5 << "radioButton_1s" << QByteArray(":RATE 1s\n") << 1000 << false;
        QTest::newRow("20s") << 5 << "radioButton_20s" << QByteArray(":RATE 20s\n") << 20000 << false;
        // The store is empty when the test starts, and toInt gives 0 for an absent key, so 0 here
        // means that Auto stores no fixed rate.
        QTest::newRow("Auto") << 5 << "radioButton_auto" << QByteArray(":RATE AUTO\n") << 0 << true;
        // A click on the choice already shown must still send its command and store its value,
        // although the checked button does not change.
        QTest::newRow("500ms already checked") << 5 << "radioButton_500ms" << QByteArray(":RATE 500ms\n") << 500
                                               << false;
        QTest::newRow("Auto already checked") << 11 << "radioButton_auto" << QByteArray(":RATE AUTO\n") << 0 << true;
    }
    void rateClickReachesTheInstrumentAndThePages()
    {
        QFETCH(int, shown);
        QFETCH(QString, buttonName);
        QFETCH(QByteArray, command);
        QFETCH(int, rate);
        QFETCH(bool, automatic);
        // Opening comes first: the fill from an empty store chooses 500 ms and would replace the
        // index set on the next line.
        openOn(RateView);
        group(RateView, "UpdateRateGroup")->setIndex(shown);
        // The enabled states the click must turn round.
        group(RateView, "autoTimeoutGroup")->setGroupEnabled(!automatic);
        // The slave choice goes the opposite way to the time-outs. For a fixed rate the test
        // starts with the time-outs usable and the slave off, and the click must leave the
        // time-outs off and the slave usable.
        button(SyncView, "radioBtn_Slave")->setEnabled(automatic);
        QVERIFY(m_log->clear());
        QSignalSpy rateChanged(m_model.get(), &GcfgDataMeasure::rateChanged);

        click(button(RateView, buttonName.toLatin1().constData()));

        // The whole list is compared, so a missing command fails and so does a second one. Waiting
        // for the log's mark also gives the click time to take effect before the store is read.
        QCOMPARE(pageCommands(), QList<QByteArray>{command});
        QCOMPARE(stored(SettingsKeys::SysUpdateRate).toInt(), rate);
        QCOMPARE(stored(SettingsKeys::SysUpdateRateAuto).toBool(), automatic);
        QCOMPARE(rateChanged.count(), 1);
        QVERIFY(button(RateView, buttonName.toLatin1().constData())->isChecked());
        QCOMPARE(group(RateView, "autoTimeoutGroup")->isGroupEnabled(), automatic);
        // Looks at one button as well as the group's flag, since the flag alone would not show
        // that the change reached the buttons.
        QCOMPARE(button(RateView, "radioButton_autoTimeout_5s")->isEnabled(), automatic);
        QCOMPARE(button(SyncView, "radioBtn_Slave")->isEnabled(), !automatic);
    }

    // The command carries whole seconds and the store milliseconds: the 10 s button sends 10 and
    // stores 10000.
    void timeoutClickReachesTheInstrument_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("timeout");
        QTest::newRow("1s") << "radioButton_autoTimeout_1s" << QByteArray("RATE:AUTO:TIMeout 1\n") << 1000;
        QTest::newRow("10s") << "radioButton_autoTimeout_10s" << QByteArray("RATE:AUTO:TIMeout 10\n") << 10000;
        QTest::newRow("20s") << "radioButton_autoTimeout_20s" << QByteArray("RATE:AUTO:TIMeout 20\n") << 20000;
    }
    void timeoutClickReachesTheInstrument()
    {
        QFETCH(QString, buttonName);
        QFETCH(QByteArray, command);
        QFETCH(int, timeout);
        // The time-outs are usable only under the automatic rate. Without this setting the fill
        // would disable the button and the click would do nothing.
        m_settings->setValue(key(SettingsKeys::SysUpdateRateAuto), true);
        openOn(RateView);
        QVERIFY(m_log->clear());

        click(button(RateView, buttonName.toLatin1().constData()));

        QCOMPARE(pageCommands(), QList<QByteArray>{command});
        QCOMPARE(stored(SettingsKeys::SysUpdateRateTimeout).toInt(), timeout);
        QVERIFY(button(RateView, buttonName.toLatin1().constData())->isChecked());
        // The rate stays as it was.
        QVERIFY(!m_settings->value(key(SettingsKeys::SysUpdateRate)).isValid());
    }

    // An invalid QVariant stands for a key that is left out of the store.
    void fillShowsTheStoredChoices_data()
    {
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QVariant>("automatic");
        QTest::addColumn<QVariant>("timeout");
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<QString>("rateButton");
        QTest::addColumn<QString>("timeoutButton");
        QTest::addColumn<QString>("syncButton");
        QTest::addColumn<bool>("slaveUsable");
        // Unoffered values leave the choice shown before the fill: "100ms" and "5s".
        QTest::newRow("empty store") << QVariant() << QVariant() << QVariant() << QVariant() << "radioButton_500ms"
                                     << "radioButton_autoTimeout_1s" << "radioBtn_Master" << true;
        // The slave choice is shown as checked although it cannot be used: the mode shown comes
        // from the store, the usable state from the automatic rate.
        QTest::newRow("auto whatever the rate")
            << QVariant(2000) << QVariant(true) << QVariant(20000) << QVariant(1) << "radioButton_auto"
            << "radioButton_autoTimeout_20s" << "radioBtn_Slave" << false;
        QTest::newRow("unoffered rate and time-out")
            << QVariant(300) << QVariant(false) << QVariant(7000) << QVariant(0) << "radioButton_100ms"
            << "radioButton_autoTimeout_5s" << "radioBtn_Master" << true;
        // Mode 2 checks the slave button, but the announcement must still carry the 2 as it was
        // stored.
        QTest::newRow("mode 2 is slave") << QVariant(20) << QVariant(false) << QVariant(5000) << QVariant(2)
                                         << "radioButton_20ms" << "radioButton_autoTimeout_5s" << "radioBtn_Slave"
                                         << true;
    }
    void fillShowsTheStoredChoices()
    {
        QFETCH(QVariant, rate);
        QFETCH(QVariant, automatic);
        QFETCH(QVariant, timeout);
        QFETCH(QVariant, mode);
        QFETCH(QString, rateButton);
        QFETCH(QString, timeoutButton);
        QFETCH(QString, syncButton);
        QFETCH(bool, slaveUsable);
        const QList<QPair<QLatin1String, QVariant>> keys{{SettingsKeys::SysUpdateRate, rate},
                                                         {SettingsKeys::SysUpdateRateAuto, automatic},
                                                         {SettingsKeys::SysUpdateRateTimeout, timeout},
                                                         {SettingsKeys::GuiMeasureSyncMeasureMode, mode}};
        for (const auto &entry : keys) {
            // Unset values are skipped, so the empty row tests absent keys and not stored empty
            // values.
            if (entry.second.isValid())
                m_settings->setValue(key(entry.first), entry.second);
        }
        // Gives both groups a known choice that the fill either replaces or leaves. Index 3 is 100
        // ms and index 1 is 5 s: the unoffered 300 and 7000 leave them standing, while absent keys
        // move them to 500 ms and 1 s.
        group(RateView, "UpdateRateGroup")->setIndex(3);
        group(RateView, "autoTimeoutGroup")->setIndex(1);
        QSignalSpy announced(m_model.get(), &GcfgDataMeasure::syncMeasureChanged);

        container()->showWidget();

        QVERIFY(button(RateView, rateButton.toLatin1().constData())->isChecked());
        QVERIFY(button(RateView, timeoutButton.toLatin1().constData())->isChecked());
        QVERIFY(button(SyncView, syncButton.toLatin1().constData())->isChecked());
        QCOMPARE(announced.count(), 1);
        // For the row without a mode both sides come to 0, so an absent mode is announced as
        // master.
        QCOMPARE(announced.first().first().toInt(), mode.toInt());
        const bool automaticMode = automatic.toBool();
        QVERIFY(button(RateView, "radioButton_10ms")->isEnabled());
        QCOMPARE(button(RateView, "radioButton_autoTimeout_1s")->isEnabled(), automaticMode);
        QVERIFY(button(SyncView, "radioBtn_Master")->isEnabled());
        QCOMPARE(button(SyncView, "radioBtn_Slave")->isEnabled(), slaveUsable);
        QVERIFY(pageCommands().isEmpty());
    }

    // "shown" is the mode in the store before the click, 0 for master and 1 for slave, the same
    // numbers as the group's indexes.
    void syncClickIsStoredThenSent_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("Slave") << 0 << "radioBtn_Slave" << 1 << QByteArray(":MEASure:SYNChronize SLAVe\n");
        QTest::newRow("Master") << 1 << "radioBtn_Master" << 0 << QByteArray(":MEASure:SYNChronize MASTer\n");
        QTest::newRow("Master already checked") << 0 << "radioBtn_Master" << 0
                                                << QByteArray(":MEASure:SYNChronize MASTer\n");
    }
    void syncClickIsStoredThenSent()
    {
        QFETCH(int, shown);
        QFETCH(QString, buttonName);
        QFETCH(int, mode);
        QFETCH(QByteArray, command);
        // Unlike the rate test, the starting choice goes through the store, so the fill sets it up
        // when the panel opens.
        m_settings->setValue(key(SettingsKeys::GuiMeasureSyncMeasureMode), shown);
        openOn(SyncView);
        QVERIFY(m_log->clear());
        // What the store and the announcement held when the command went out.
        QStringList atSend;
        QList<int> announced;
        // The lambda writes to a local list, so the connection must be cut before the function
        // returns. That is why no check stands between here and the disconnect: a failing one
        // would return early and leave the connection behind.
        connect(m_model.get(), &GcfgDataMeasure::syncMeasureChanged, this,
                [&announced](int sync) { announced << sync; });
        // The sink takes the place of the usual one, notes the stored mode and the number of
        // announcements at the moment of sending, and then passes the command on so that it still
        // reaches the instrument.
        View::setCommandSink([&](const QString &text) {
            atSend << QStringLiteral("%1 after %2 stored, %3 announced")
                          .arg(text.trimmed())
                          .arg(stored(SettingsKeys::GuiMeasureSyncMeasureMode).toInt())
                          .arg(announced.size());
            ConnectManager::instance()->sendCommand(text);
        });

        click(button(SyncView, buttonName.toLatin1().constData()));
        // The sink is shared by all views and the recording one refers to locals, so a plain
        // forwarding sink is put in before any check can end the test.
        View::setCommandSink([](const QString &text) { ConnectManager::instance()->sendCommand(text); });
        disconnect(m_model.get(), &GcfgDataMeasure::syncMeasureChanged, this, nullptr);

        QCOMPARE(pageCommands(), QList<QByteArray>{command});
        // A click on Slave must give ":MEASure:SYNChronize SLAVe after 1 stored, 1 announced".
        // Sending before storing would show the old mode 0, and sending before announcing would
        // show "0 announced".
        QCOMPARE(atSend, QStringList{QStringLiteral("%1 after %2 stored, 1 announced")
                                         .arg(QString::fromLatin1(command).trimmed())
                                         .arg(mode)});
        QCOMPARE(announced, QList<int>{mode});
        QCOMPARE(group(SyncView, "syncMeasure")->index(), mode);
        QVERIFY(button(SyncView, buttonName.toLatin1().constData())->isChecked());
    }

    // A fixed rate frees the slave choice only where the group itself is
    // usable: a disturbed display or a math wave keeps it off.
    void fixedRateEnablesSlaveOnlyWhereTheGroupIsUsable_data()
    {
        // An empty setting name means that nothing more is stored; the window alone then decides
        // the row.
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("usable");
        QTest::newRow("idle") << 0x1 << "" << true;
        QTest::newRow("FFT display") << int(MW_FFT) << "" << false;
        QTest::newRow("IEC harmonic display") << int(MW_IEC_HARMONIC) << "" << false;
        QTest::newRow("math wave shown") << 0x1 << "Gui/WaveOpe/bShowMath0" << false;
    }
    void fixedRateEnablesSlaveOnlyWhereTheGroupIsUsable()
    {
        QFETCH(int, window);
        QFETCH(QString, setting);
        QFETCH(bool, usable);
        // Starting from the automatic rate keeps the slave off in each row, so if it is usable
        // later, the click on 1 s has made it so.
        m_settings->setValue(key(SettingsKeys::SysUpdateRateAuto), true);
        if (!setting.isEmpty())
            m_settings->setValue(setting, true);
        m_host.window = window;
        openOn(RateView);
        QVERIFY(button(RateView, "radioButton_1s")->isEnabled());
        QVERIFY(!button(SyncView, "radioBtn_Slave")->isEnabled());

        click(button(RateView, "radioButton_1s"));

        // The rate itself is accepted and sent in each row; only the sync choice depends on the
        // display and the math wave.
        QCOMPARE(pageCommands(), QList<QByteArray>{":RATE 1s\n"});
        QCOMPARE(button(SyncView, "radioBtn_Master")->isEnabled(), usable);
        QCOMPARE(button(SyncView, "radioBtn_Slave")->isEnabled(), usable);
        if (!usable) {
            // The disabled choice cannot be made.
            click(button(SyncView, "radioBtn_Slave"));
            QVERIFY(pageCommands().isEmpty());
            QCOMPARE(stored(SettingsKeys::GuiMeasureSyncMeasureMode), QVariant());
        }
        // In the idle row the slave was usable a moment ago, so this shows that going back to Auto
        // takes it away again.
        click(button(RateView, "radioButton_auto"));
        QVERIFY(!button(SyncView, "radioBtn_Slave")->isEnabled());
    }

    void retranslationKeepsChoicesAndStates()
    {
        // A fixed rate gives the test a checked button and disabled time-outs, two states that
        // setting the texts anew must not touch.
        m_settings->setValue(key(SettingsKeys::SysUpdateRate), 2000);
        container()->showWidget();
        // One caption that is translated and one that is not are both spoilt. Afterwards "Auto"
        // must be back, while the 2 s caption must still read "changed".
        button(RateView, "radioButton_auto")->setText(QStringLiteral("changed"));
        button(RateView, "radioButton_2s")->setText(QStringLiteral("changed"));

        container()->onShow();

        QCOMPARE(button(RateView, "radioButton_auto")->text(), QStringLiteral("Auto"));
        QCOMPARE(button(RateView, "radioButton_2s")->text(), QStringLiteral("changed"));
        QCOMPARE(form(RateView)->findChild<QLabel *>("radioButton_UpdateRate_Label")->text(),
                 QStringLiteral("Update rate"));
        QVERIFY(button(RateView, "radioButton_2s")->isChecked());
        QVERIFY(!button(RateView, "radioButton_autoTimeout_5s")->isEnabled());
        QCOMPARE(measureTabs()->tabText(measureTabs()->indexOf(form(SyncView))), QStringLiteral("Sync Measure"));
        // Nothing else restores this caption, and the later tests use the same page.
        button(RateView, "radioButton_2s")->setText(QStringLiteral("2s"));
    }

    void chineseTranslationCoversTheMenuAndBothPages()
    {
        ProgramLook look;
        QTranslator chinese;
        QVERIFY(chinese.load(QStringLiteral(":/qm/remotesoftware_zh.qm")));
        QCoreApplication::installTranslator(&chinese);
        container()->onShow();
        // The texts are copied now and compared only after the translator is gone, so a failing
        // check cannot leave the pages in Chinese for the tests that follow.
        const QString autoText = button(RateView, "radioButton_auto")->text();
        const QString slaveText = button(SyncView, "radioBtn_Slave")->text();
        const QString label = form(RateView)->findChild<QLabel *>("radioButton_autoTimeout_Label")->text();
        QStringList untranslatedTitles;
        // The menu titles its tabs through "View" when it adds them and
        // through its own context when the language changes.
        for (const char *title : {"User-Defined Function", "Formula", "Wiring", "Degrees", "Update Rate",
                                  "Harmonic Setting", "Range Config", "Sync Measure"}) {
            for (const char *context : {"View", "MeasureWidget"}) {
                // translate gives the source text back when it has no entry, so equal texts mean a
                // missing one. The gaps are collected in a list, and one failure names all of
                // them.
                if (QCoreApplication::translate(context, title) == QLatin1String(title))
                    untranslatedTitles << QLatin1String(context) + ':' + title;
            }
        }
        QCoreApplication::removeTranslator(&chinese);
        container()->onShow();

        QCOMPARE(untranslatedTitles, QStringList());
        QCOMPARE(autoText, QStringLiteral("自动"));
        QCOMPARE(slaveText, QStringLiteral("从机"));
        QCOMPARE(label, QStringLiteral("超时"));
        QCOMPARE(button(RateView, "radioButton_auto")->text(), QStringLiteral("Auto"));
    }

    // What a user sees: the Measure tab drawn after a fill from an empty store.
    void measureTabIsDrawnWithTheFilledChoices()
    {
        ProgramLook look;
        QVERIFY(look.isComplete());
        // The file names without path and ending are the words the expected lists below use for a
        // button's state.
        const QStringList pictures{":/RadioButton/RadioOn.png", ":/RadioButton/RadioOff.png",
                                   ":/RadioButton/RadioOnDisabled.png", ":/RadioButton/RadioDisabled.png"};
        QWidget *tab = form("Measure View");
        // The picture each radio button's indicator shows in a grab of the tab.
        const auto indicators = [&](const char *view, const QStringList &names) {
            // Only the current tab is drawn, so the page has to be brought up before the grab.
            openOn(view);
            const QImage drawn = tab->grab().toImage();
            QStringList shown;
            for (const QString &name : names) {
                QRadioButton *radio = button(view, name.toLatin1().constData());
                QStyleOptionButton option;
                option.initFrom(radio);
                // The style gives the indicator's place in the button's own coordinates. The grab
                // covers the whole tab, so the corner is mapped to the tab before the piece is cut
                // out.
                const QRect area = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
                const QImage indicator = drawn.copy(QRect(radio->mapTo(tab, area.topLeft()), area.size()));
                // The nearest of the four pictures is taken instead of an exact match, so small
                // drawing differences do not matter.
                double best = std::numeric_limits<double>::max();
                QString closest;
                for (const QString &picture : pictures) {
                    const double distance = pictureDistance(indicator, picture);
                    if (distance < best) {
                        best = distance;
                        // ":/RadioButton/RadioOn.png" becomes "RadioOn.png" at the last slash and
                        // "RadioOn" at the first dot.
                        closest = picture.section('/', -1).section('.', 0, 0);
                    }
                }
                shown << name + ':' + closest;
            }
            return shown;
        };
        // Collects the text as it is painted, so a caption that is set but not drawn would be
        // missed out and fail the check.
        const auto drawnText = [](QWidget *widget) {
            RecordingPaintDevice device(widget->size());
            device.record(widget);
            return device.textList().join(QString());
        };

        // An empty store gives 500 ms and a 1 s time-out. With a fixed rate the time-outs are
        // disabled, so the chosen one has the "on" picture in its disabled form.
        QCOMPARE(indicators(RateView, {"radioButton_200ms", "radioButton_500ms", "radioButton_1s",
                                       "radioButton_autoTimeout_1s", "radioButton_autoTimeout_5s"}),
                 (QStringList{"radioButton_200ms:RadioOff", "radioButton_500ms:RadioOn", "radioButton_1s:RadioOff",
                              "radioButton_autoTimeout_1s:RadioOnDisabled",
                              "radioButton_autoTimeout_5s:RadioDisabled"}));
        QCOMPARE(drawnText(button(RateView, "radioButton_500ms")), QStringLiteral("500ms"));
        QCOMPARE(drawnText(button(RateView, "radioButton_autoTimeout_1s")), QStringLiteral("1s"));

        // The click makes the time-outs usable without changing the choice: 1 s goes from
        // RadioOnDisabled to RadioOn.
        click(button(RateView, "radioButton_auto"));

        QCOMPARE(indicators(RateView, {"radioButton_500ms", "radioButton_auto", "radioButton_autoTimeout_1s",
                                       "radioButton_autoTimeout_20s"}),
                 (QStringList{"radioButton_500ms:RadioOff", "radioButton_auto:RadioOn",
                              "radioButton_autoTimeout_1s:RadioOn", "radioButton_autoTimeout_20s:RadioOff"}));
        // The automatic rate disables only the slave; the master stays checked and usable.
        QCOMPARE(indicators(SyncView, {"radioBtn_Master", "radioBtn_Slave"}),
                 (QStringList{"radioBtn_Master:RadioOn", "radioBtn_Slave:RadioDisabled"}));
        QCOMPARE(drawnText(button(SyncView, "radioBtn_Slave")), QStringLiteral("Slave"));
    }
};

QTEST_MAIN(TestRateSyncPages)
#include "tst_ratesyncpages.moc"
