// The System tab of the settings panel: its information, configuration and
// initialisation pages in the real settings container, filled by the system
// and measure models from the simulated instrument over loopback, and
// operated as a user would, with the commands checked at the instrument.
#include "AnalyzerHardware.h"
#include "Buttons.h"
#include "GcfgStoreSetting.h"
#include "HubFixture.h"
#include "LineEdits.h"
#include "MeasurePageSession.h"
#include "MessageBoxAnswers.h"
#include "MessageBoxInfo.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "SystemConfigView.h"
#include "SystemInfoView.h"
#include "SystemInitView.h"
#include "SystemView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

const char ConfigPage[] = "SystemConfig View";
const char InfoPage[] = "SystemInfo View";
const char InitPage[] = "SystemInit View";
// ":STORe:CONFIG" also matches ":STORe:CONFIG2", so both save switches are covered. Commands with
// other prefixes that opening the panel may cause are left out of the comparisons.
const QList<QByteArray> SystemCommandPrefixes{";DISP:UTIL", ":STORe:CONFIG", ":STORe:POSItion", ":SYSTem"};

// The main window's part: the per-instance configuration, the answer to the
// initialisation's question and the launcher's button reports.
class SystemHost : public TestHost
{
public:
    // The store is an INI file in the user's scope, under the organisation name that Settings also
    // uses.
    SystemHost()
        : config(new QSettings(QSettings::IniFormat, QSettings::UserScope,
                               QString::fromLatin1(Settings::OrganisationName), QStringLiteral("R9PcConfig_1")))
    {
    }
    // The host keeps ownership; callers get a plain pointer that is valid as long as the host
    // lives.
    QSettings *configuration() const override { return config.get(); }
    // Without a stored key the instrument counts as save location. As init() clears the
    // configuration, each test starts from there unless it stores the PC itself.
    int saveFilePosition() const override
    {
        return config->value(SettingsKeys::SysSaveFilePosition, SaveToInstrument).toInt();
    }
    // Replies at once with the prepared answer instead of opening a dialog, which would wait for a
    // user and stop the test. The question is recorded so that a test can check that it was asked.
    bool confirm(const QString &title, const QString &text) override
    {
        questions << title + '|' + text;
        return answer;
    }
    void sendBtnStates() override { ++buttonReports; }

    std::unique_ptr<QSettings> config;
    bool answer = true;
    QStringList questions;
    int buttonReports = 0;
};

} // namespace

// The session base supplies the host, the settings, the system model and the command log. A test
// stores its settings, opens the panel so that the models fill the pages, and then clicks or types
// into the real controls. What follows from that is read from the controls, from the two settings
// stores and from the log at the instrument. The panel is built once and shared, so the first test
// looks at it before any other has changed it. QObject has to stay the first base class, as moc
// demands.
class TestSystemPages : public QObject, protected MeasurePageSession<SystemHost>
{
    Q_OBJECT

private:
    SettingView *container() { return m_host.getSettingView(); }
    // The name must belong to an existing view, since the result of the search is used directly.
    // The first test checks the names this class relies on.
    QWidget *form(const char *view) { return container()->findView(QLatin1String(view))->form(); }
    // Searches all levels of the page by object name and type. A control of another type than the
    // one asked for gives null, just like an unknown name.
    template <class Control = QWidget>
    Control *control(const char *view, const char *name)
    {
        return form(view)->findChild<Control *>(QLatin1String(name));
    }
    QLineEdit *edit(const char *name) { return control<QLineEdit>(ConfigPage, name); }
    // For labels; the identities on the information page are line edits and are read through
    // control<QLineEdit>().
    QString text(const char *view, const char *name) { return control<QLabel>(view, name)->text(); }
    // Opening the panel fills the pages from the settings, so a test stores its starting values
    // before it calls this. The outer tab is chosen first and then the one inside the System page,
    // because a page becomes visible only when both are in front.
    void openOn(const char *view)
    {
        container()->showWidget();
        container()->form()->findChild<QTabWidget *>("settingTabWidget")->setCurrentWidget(form("System View"));
        form("System View")->findChild<QTabWidget *>("systemTabWidget")->setCurrentWidget(form(view));
        QTRY_VERIFY(form(view)->isVisible());
        // Keyboard focus is given only in an active window, and the typing tests wait for it.
        QApplication::setActiveWindow(form(view)->window());
        QVERIFY(QTest::qWaitForWindowActive(form(view)->window()));
    }
    // Reads the lines up to a mark and then empties the log, so each call returns what was sent
    // since the call before. If the mark fails, the returned text matches no command and the
    // comparison shows why.
    QList<QByteArray> systemCommands()
    {
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        const QList<QByteArray> lines = m_log->linesStartingWith(SystemCommandPrefixes);
        m_log->clear();
        return lines;
    }
    // Types into a field and finishes the edit with Return.
    void type(QLineEdit *field, const QString &typed)
    {
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // Selects the old text so that the typed one replaces it; otherwise "1999" would be added
        // to "2024".
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Radio buttons and check boxes react on their indicator and label, not over their full width.
    // A point 10 pixels from the left edge hits them even when the control is stretched, where the
    // centre might miss.
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2)); }

private slots:
    // The system model has to be asked for in the options. The long progress timeout keeps the
    // progress from ending on its own during a test; cleanup() closes it instead.
    void initTestCase()
    {
        Options options;
        options.systemModel = true;
        QVERIFY(startSession(options));
        // The cards the system information shows, from the configuration table.
        AnalyzerHardware::install();
        m_system->setProgressTimeout(60000);
    }

    void init()
    {
        // Leaving a field can finish an edit, which may store a value or send a command. It
        // therefore happens before settings and log are cleared, not in the middle of the next
        // test.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        m_settings->clear();
        m_host.config->clear();
        m_host.answer = true;
        m_host.questions.clear();
        if (GcfgStoreSetting::instance()->state() != GcfgStoreSetting::Reset)
            GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Reset);
        // One bit stands for one slot, so 0x0F fills the first four. A test that needs another set
        // of cards sends its own configuration afterwards.
        HubFixture::sendConfig(boardsOf(0x0F));
        // Stays last, so that whatever the steps above made the model send is gone before the test
        // begins.
        QVERIFY(m_log->clear());
    }

    // Closes the panel after each test, so the next one goes through a full opening and its pages
    // are filled anew. Each closing also adds to the host's button reports.
    void cleanup()
    {
        m_system->slotCloseProgress();
        container()->closeWidget();
    }

    void cleanupTestCase() { stopSession(); }

    // Runs first, on the containers as they were built.
    void containersHoldTheirPagesByName()
    {
        QTabWidget *tabs = container()->form()->findChild<QTabWidget *>("settingTabWidget");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->widget(0), form("System View"));
        auto *systemTabs = form("System View")->findChild<QTabWidget *>("systemTabWidget");
        QStringList titles;
        for (int tab = 0; tab < systemTabs->count(); ++tab)
            titles << systemTabs->tabText(tab);
        QCOMPARE(titles, (QStringList{"System Info", "System Config", "Initialize"}));
        QCOMPARE(systemTabs->currentWidget(), form(InfoPage));
        QVERIFY(qobject_cast<SystemInfoView *>(container()->findView(InfoPage)));
        QVERIFY(qobject_cast<SystemConfigView *>(container()->findView(ConfigPage)));
        QVERIFY(qobject_cast<SystemInitView *>(container()->findView(InitPage)));
        // The container can be found under its own name too, so the search does not cover just the
        // pages inside it.
        QCOMPARE(container()->findView(QStringLiteral("Setting View")), container());
        for (const char *name : {"System View", "Measure View", "Accurate View", "Userdefinefunctionview",
                                 "FormulaView", "Wiring View", "Degree View", "UpdateRateView", "HarmonicSettingView",
                                 "RangeConfig View", "SyncMeasure View", "Line Filter View", "Frequency Filter View",
                                 "Averaging View", "Zero View", "Source View", "Null View"}) {
            View *view = container()->findView(QLatin1String(name));
            QVERIFY2(view && view->objectName() == QLatin1String(name), name);
        }
        // Names must match in upper and lower case.
        QVERIFY(!container()->findView(QStringLiteral("systemconfig view")));
    }

    // Both values are changed between the two openings, so the second one must fill the pages
    // again. View and form must be the same objects as before, which lets other code keep pointers
    // to them.
    void panelOpenedTwiceRefillsTheSamePagesFromBothModels()
    {
        View *config = container()->findView(ConfigPage);
        QWidget *configForm = form(ConfigPage);
        m_settings->setValue(QString(SettingsKeys::DeviceInfoMac), QStringLiteral("00:11"));
        m_settings->setValue(QString(SettingsKeys::GuiRawDataAllSize), 256);
        container()->showWidget();
        QCOMPARE(control<QLineEdit>(InfoPage, "macAddress")->text(), QStringLiteral("00:11"));
        QCOMPARE(text(InfoPage, "hddTitleLabel"), QStringLiteral("HDD(256GB) ID :"));
        container()->closeWidget();

        m_settings->setValue(QString(SettingsKeys::DeviceInfoMac), QStringLiteral("00:22"));
        m_settings->setValue(QString(SettingsKeys::GuiRawDataAllSize), 512);
        container()->showWidget();

        QCOMPARE(control<QLineEdit>(InfoPage, "macAddress")->text(), QStringLiteral("00:22"));
        QCOMPARE(text(InfoPage, "hddTitleLabel"), QStringLiteral("HDD(512GB) ID :"));
        QCOMPARE(container()->findView(ConfigPage), config);
        QCOMPARE(form(ConfigPage), configForm);
        // A second group of this name would mean that the opening built the resolution choice
        // again instead of reusing it.
        QCOMPARE(container()->form()->findChildren<QButtonGroup *>("reselutionOne").size(), 1);
    }

    void closingReportsTheButtonStates()
    {
        // Counted from here, as the cleanup of earlier tests has already closed the panel several
        // times.
        const int before = m_host.buttonReports;
        container()->closeWidget();
        container()->closeWidget();
        // The second call finds the panel closed already and still reports, hence two more.
        QCOMPARE(m_host.buttonReports, before + 2);
    }

    // Stored values are Qt check states, 2 for checked and 0 for unchecked, and the same numbers
    // go out in the commands. For the resolution the number in the command is one below the digits
    // on the button: five digits send Res4 and six send Res5. These two rows have no key, so only
    // their command is checked.
    void configChoicesReachTheInstrument_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("checkedBefore");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("resolution 5") << "r5RadioBtn" << false << QList<QByteArray>{";DISP:UTIL:RESO Res4\n"}
                                      << QString() << QVariant();
        QTest::newRow("resolution 6") << "r6RadioBtn" << false << QList<QByteArray>{";DISP:UTIL:RESO Res5\n"}
                                      << QString() << QVariant();
        QTest::newRow("Save Config on") << "checkBox_SaveConfig" << false << QList<QByteArray>{":STORe:CONFIG 2\n"}
                                        << "SYS/STORE/SAVE_CONFIG_PARAM" << QVariant(2);
        QTest::newRow("Save Config off") << "checkBox_SaveConfig" << true << QList<QByteArray>{":STORe:CONFIG 0\n"}
                                         << "SYS/STORE/SAVE_CONFIG_PARAM" << QVariant(0);
        QTest::newRow("300% OL Auto Save on") << "checkBox_SaveConfig2" << false
                                              << QList<QByteArray>{":STORe:CONFIG2 2\n"} << "SYS/STORE/AutoSaveWave"
                                              << QVariant(2);
        QTest::newRow("300% OL Auto Save off") << "checkBox_SaveConfig2" << true
                                               << QList<QByteArray>{":STORe:CONFIG2 0\n"} << "SYS/STORE/AutoSaveWave"
                                               << QVariant(0);
    }
    void configChoicesReachTheInstrument()
    {
        QFETCH(QString, button);
        QFETCH(bool, checkedBefore);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        // Gives both boxes their state before the opening, so that the one click switches the box
        // the way the row says: 0 becomes 2, or 2 becomes 0.
        m_settings->setValue(QStringLiteral("SYS/STORE/SAVE_CONFIG_PARAM"), checkedBefore ? 2 : 0);
        m_settings->setValue(QStringLiteral("SYS/STORE/AutoSaveWave"), checkedBefore ? 2 : 0);
        openOn(ConfigPage);
        // Opening can send commands of its own when a box changes, as the next test shows, and
        // those must not be counted as results of the click.
        QVERIFY(m_log->clear());

        click(control<QAbstractButton>(ConfigPage, button.toLatin1().constData()));

        // The whole list is compared, so a second command caused by the same click would fail the
        // row.
        QCOMPARE(systemCommands(), commands);
        if (stored.isValid())
            QCOMPARE(m_settings->value(key).toInt(), stored.toInt());
    }

    // An opening pushes the stored check state, which a changed box sends as a click would.
    void openingSendsAChangedStorageSwitch()
    {
        auto *box = control<QCheckBox>(ConfigPage, "checkBox_SaveConfig");
        {
            // Unchecks the box without sending anything. The block ends before the panel opens,
            // since the change made by the opening has to get through.
            const QSignalBlocker quiet(box);
            box->setChecked(false);
        }
        m_settings->setValue(QStringLiteral("SYS/STORE/SAVE_CONFIG_PARAM"), 2);
        container()->showWidget();
        const QList<QByteArray> sent = systemCommands();
        // Asks whether the command is among those sent, because an opening may send others as
        // well.
        QVERIFY2(sent.contains(":STORe:CONFIG 2\n"), sent.join().constData());
        QVERIFY(control<QCheckBox>(ConfigPage, "checkBox_SaveConfig")->isChecked());
    }

    // The starting day is the 31st, so every shorter month has to pull it down: February gives 29
    // in 2024 and 28 in 2023, April gives 30. A year before 2000 becomes 2000, a single digit gets
    // a leading zero, and minute 75 falls back to the "05" from before. The last column holds just
    // the group that was edited, either date or time.
    void dateAndTimeEntriesAreNormalised_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        const QStringList shown{"2024", "01", "31", "08", "05", "09"};
        QTest::newRow("year 1999") << shown << "yearLineEdit" << "1999" << QStringList{"2000", "01", "31"};
        QTest::newRow("month 2 in 2024") << shown << "monthLineEdit" << "2" << QStringList{"2024", "02", "29"};
        QTest::newRow("month 2 in 2023") << QStringList{"2023", "01", "31", "08", "05", "09"} << "monthLineEdit"
                                         << "2" << QStringList{"2023", "02", "28"};
        QTest::newRow("month 4") << shown << "monthLineEdit" << "4" << QStringList{"2024", "04", "30"};
        QTest::newRow("hour 7") << shown << "hourLineEdit" << "7" << QStringList{"07", "05", "09"};
        QTest::newRow("minute out of range keeps the last") << shown << "minuteLineEdit" << "75"
                                                            << QStringList{"08", "05", "09"};
    }
    void dateAndTimeEntriesAreNormalised()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        openOn(ConfigPage);
        const char *const dateNames[] = {"yearLineEdit", "monthLineEdit", "dayLineEdit"};
        const char *const timeNames[] = {"hourLineEdit", "minuteLineEdit", "secondLineEdit"};
        // The list has the date in its first three places and the time in the last three, so part
        // 0 sets the year and, from place 3, the hour.
        for (int part = 0; part < 3; ++part) {
            // setText() is not virtual in QLineEdit, so the type of the pointer decides which one
            // is called.
            static_cast<BaseLineEdit *>(edit(dateNames[part]))->setText(before.at(part));
            static_cast<BaseLineEdit *>(edit(timeNames[part]))->setText(before.at(part + 3));
        }

        type(edit(field.toLatin1().constData()), typed);

        // Decides which three fields are read back; a date entry is compared with year, month and
        // day.
        const bool isTime = field.startsWith("hour") || field.startsWith("minute") || field.startsWith("second");
        QStringList shown;
        for (const char *name : isTime ? timeNames : dateNames)
            shown << edit(name)->text();
        QCOMPARE(shown, after);
    }

    // The allowed range of the day depends on the year and month in the other fields and is worked
    // out when the day is clicked. For February 2023 the upper limit becomes 28, so an entry of 30
    // is refused and the 10 returns.
    void clickOnTheDayNarrowsItsRange()
    {
        openOn(ConfigPage);
        static_cast<BaseLineEdit *>(edit("yearLineEdit"))->setText("2023");
        static_cast<BaseLineEdit *>(edit("monthLineEdit"))->setText("02");
        static_cast<BaseLineEdit *>(edit("dayLineEdit"))->setText("10");

        QTest::mouseClick(edit("dayLineEdit"), Qt::LeftButton);

        QCOMPARE(edit("dayLineEdit")->property("max").toInt(), 28);
        type(edit("dayLineEdit"), "30");
        QCOMPARE(edit("dayLineEdit")->text(), QStringLiteral("10"));
    }

    void fileNamesRefuseForbiddenCharactersAndLength()
    {
        openOn(ConfigPage);
        QLineEdit *name = edit("fileName");
        // With the cleared configuration the instrument is the save location, which locks this
        // field, so the test unlocks it by hand.
        name->setEnabled(true);
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        name->selectAll();
        // Nine forbidden characters stand between ten letters. Each is dropped as it is typed, and
        // the letters after it are still accepted.
        QTest::keyClicks(name, QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"));
        QCOMPARE(name->text(), QStringLiteral("abcdefghij"));
        name->selectAll();
        // One more than the limit: of 31 characters the first 30 stay.
        QTest::keyClicks(name, QString(31, QLatin1Char('x')));
        QCOMPARE(name->text(), QString(30, QLatin1Char('x')));
    }

    // The second click on the same button changes nothing on the page but still sends, so clicks
    // are forwarded and not changes of state. updateData() takes the way a model uses to fill the
    // page, and that must not come back as a command.
    void languageClicksAreForwardedAndPushesAreNot()
    {
        openOn(ConfigPage);
        QVERIFY(m_log->clear());
        QAbstractButton *chinese = control<QAbstractButton>(ConfigPage, "lanChRadioBtn");

        click(chinese);
        click(chinese);
        container()->findView(ConfigPage)->updateData("language", "index", 0);

        QCOMPARE(systemCommands(), (QList<QByteArray>{":SYSTem:LANGuage:MESSage CHINESE\n",
                                                      ":SYSTem:LANGuage:MESSage CHINESE\n"}));
        // The push moved the button to index 0, yet the stored language is still the 1 from the
        // clicks.
        QCOMPARE(m_settings->value(QString(SettingsKeys::SysLanguage)).toInt(), 1);
        QVERIFY(control<QRadioButton>(ConfigPage, "lanRadioBtn")->isChecked());
    }

    void setSendsTheEnteredDateAndTime()
    {
        openOn(ConfigPage);
        const QStringList entered{"2024", "02", "29", "13", "05", "09"};
        const char *const names[] = {"yearLineEdit",  "monthLineEdit",  "dayLineEdit",
                                     "hourLineEdit", "minuteLineEdit", "secondLineEdit"};
        for (int part = 0; part < 6; ++part)
            static_cast<BaseLineEdit *>(edit(names[part]))->setText(entered.at(part));
        QVERIFY(m_log->clear());
        // Has to exist before the click, because the click brings up a message box that needs an
        // answer.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);

        click(control<QAbstractButton>(ConfigPage, "dataTimeButton"));

        QTRY_COMPARE(answers.texts, QStringList{"Set successfully!"});
        // The command carries the date and time from the six fields, with the year cut to two
        // digits: 2024 becomes 24.
        QCOMPARE(systemCommands(), QList<QByteArray>{":SYSTem:DATETime \"24/02/29 13:05:09\"\n"});
    }

    void instrumentPositionLocksTheFileControls()
    {
        // Starts with the PC as location and checks that the folder edit is open, so that the lock
        // found after the click can only come from the click.
        m_host.config->setValue(SettingsKeys::SysSaveFilePosition, 0);
        openOn(ConfigPage);
        QVERIFY(control(ConfigPage, "filePath")->isEnabled());

        click(control<QAbstractButton>(ConfigPage, "instruRadioBtn"));

        for (const char *name : {"fileSwitch", "filePath", "fileBrowse", "fileName"})
            QVERIFY2(!control(ConfigPage, name)->isEnabled(), name);
        QCOMPARE(m_host.config->value(SettingsKeys::SysSaveFilePosition).toInt(), 1);
        QVERIFY(systemCommands().first().startsWith(":STORe:POSItion"));
    }

    void storeRunLocksTheInstrumentMenu()
    {
        // The run is started before the panel opens, so this covers the lock that is applied while
        // the pages are filled.
        GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Started);
        container()->showWidget();
        for (const char *name : {"f3RadioBtn", "f6ARadioBtn", "yearLineEdit", "dayLineEdit", "secondLineEdit",
                                 "dataTimeButton", "pcRadioBtn"})
            QVERIFY2(!control(ConfigPage, name)->isEnabled(), name);
        QVERIFY(!control(InitPage, "initialize")->isEnabled());
        // The run does not lock the whole page: the resolution can still be changed.
        QVERIFY(control(ConfigPage, "r5RadioBtn")->isEnabled());
    }

    // Cards in slots 1 and 3, slot 2 empty.
    void informationShowsTheCardsAndIdentities()
    {
        // 0x05 has bits 0 and 2 set, which are slots 1 and 3.
        HubFixture::sendConfig(boardsOf(0x05));
        m_settings->setValue(QString(SettingsKeys::DeviceInfoDiskId), QStringLiteral("ABCDEFGHIJKL"));
        m_settings->setValue(QString(SettingsKeys::DeviceInfoId), QStringLiteral("ID-7"));

        container()->showWidget();

        // Collects type and state for each of the first three elements, so the six texts read slot
        // by slot: type, ON or OFF, next slot.
        QStringList cells;
        for (int element = 1; element <= 3; ++element) {
            for (const char *kind : {"typeLabel_%1", "statuLabel_%1"})
                cells << text(InfoPage, qPrintable(QString::fromLatin1(kind).arg(element)));
        }
        QCOMPARE(cells, (QStringList{"PowerCard", "ON", "None", "OFF", "PowerCard", "ON"}));
        QCOMPARE(text(InfoPage, "rangeLabel_2"), QStringLiteral("None"));
        QVERIFY(text(InfoPage, "rangeLabel_1") != QLatin1String("None"));
        QVERIFY(text(InfoPage, "calibrationDateLabel_1").contains('\n'));
        QCOMPARE(control<QLineEdit>(InfoPage, "deviceID")->text(), QStringLiteral("ABCDEFGHI"));
        QCOMPARE(control<QLineEdit>(InfoPage, "hddID")->text(), QStringLiteral("ID-7"));
        // No disk size is stored after init(), and the title then says 128GB.
        QCOMPARE(text(InfoPage, "hddTitleLabel"), QStringLiteral("HDD(128GB) ID :"));

        // onShow() alone empties the card fields and sets the title back to its plain form, but
        // leaves the device number. The cards return when the panel is closed and opened again
        // with showWidget().
        container()->onShow();

        QCOMPARE(text(InfoPage, "typeLabel_1"), QStringLiteral("None"));
        QCOMPARE(text(InfoPage, "hddTitleLabel"), QStringLiteral("HDD ID"));
        QCOMPARE(control<QLineEdit>(InfoPage, "deviceID")->text(), QStringLiteral("ABCDEFGHI"));
        container()->closeWidget();
        container()->showWidget();
        QCOMPARE(text(InfoPage, "typeLabel_1"), QStringLiteral("PowerCard"));
    }

    void initializeAsksTheModel_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::newRow("Cancel") << false << QList<QByteArray>();
        // After OK the crest factor and the resolution go back to 3 and six digits, each with its
        // own command, and the initialisation command comes last. The order and the two blanks in
        // that last command are part of the comparison.
        QTest::newRow("OK") << true
                            << QList<QByteArray>{";DISP:UTIL:CRES Fact3\n", ";DISP:UTIL:RESO Res5\n",
                                                 ";DISP:UTIL:INIT  INIT\n"};
    }
    void initializeAsksTheModel()
    {
        QFETCH(bool, answer);
        QFETCH(QList<QByteArray>, commands);
        m_host.answer = answer;
        openOn(InitPage);
        QVERIFY(m_log->clear());
        // Stored after the opening, so that the reset shows: OK turns it into 6, Cancel leaves the
        // 5.
        m_settings->setValue(QString(SettingsKeys::SysPResolution), 5);
        // Announces the log line that the click writes. Qt Test fails the test if the line does
        // not appear.
        QTest::ignoreMessage(QtDebugMsg, "initialize system!");

        click(control<QAbstractButton>(InitPage, "initialize"));

        // The question is asked once in both rows; the answer decides only what follows it.
        QCOMPARE(m_host.questions.size(), 1);
        QCOMPARE(systemCommands(), commands);
        QCOMPARE(m_settings->value(QString(SettingsKeys::SysPResolution)).toInt(), answer ? 6 : 5);
        // The reset also reaches the configuration page, although the initialisation page is the
        // one in front.
        if (answer)
            QVERIFY(control<QRadioButton>(ConfigPage, "r6RadioBtn")->isChecked());
    }

    // Without the system model a click only writes the log line.
    void initializeWithoutTheModelOnlyLogs()
    {
        openOn(InitPage);
        QVERIFY(m_log->clear());
        // Deletes the model while the panel is open, so the click finds the page without anyone to
        // act on it.
        m_system.reset();
        QTest::ignoreMessage(QtDebugMsg, "initialize system!");

        click(control<QAbstractButton>(InitPage, "initialize"));

        // Put back before the checks, because a failing check leaves the function and cleanup()
        // then calls the model.
        m_system.reset(new GcfgDataSystem);
        QVERIFY(m_host.questions.isEmpty());
        QCOMPARE(systemCommands(), QList<QByteArray>());
    }
};

QTEST_MAIN(TestSystemPages)
#include "tst_systempages.moc"
