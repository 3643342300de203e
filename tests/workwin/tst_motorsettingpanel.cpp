// The motor settings panel against the simulated instrument over loopback:
// what the Form tab's clicks store and send byte for byte, the motor-mode
// lock while a store runs, the Item tab's blocks by motor mode where they
// are drawn, reopening, the language change and the calculators' closing.
#include "Buttons.h"
#include "ComboBox.h"
#include "ConnectedInstrument.h"
#include "GcfgDataMotor.h"
#include "GcfgStoreSetting.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "MenuMotorCalculate.h"
#include "MenuMotorForm.h"
#include "MenuMotorItem.h"
#include "MenuMotorPm.h"
#include "MenuMotorSpeedTwo.h"
#include "MenuMotorSpeed_Single.h"
#include "MenuMotorSyncSource.h"
#include "MenuMotorTorqueOne.h"
#include "MenuMotorTorqueTwo.h"
#include "MotorConfigWidget.h"
#include "MotorFormCfgWidget.h"
#include "MotorItemCfgWidget.h"
#include "MotorSetting.h"
#include "MotorSpeedWidget.h"
#include "MotorTorqueWidget.h"
#include "RecordingPaintDevice.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QPicture>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// Object names of the Item tab's blocks from top to bottom. itemTabDrawsTheBlocksOfTheMode() walks
// them in this order and expects each shown block to lie below the one before, so a new block has
// to be entered at its place on the page.
const char *const BlockNames[] = {"torque1Widget", "torque2Widget", "speed1Widget", "speed2Widget",
                                  "pm1Widget",     "pm2Widget",     "sourceWidget"};

} // namespace

class MotorSettingPanelTest : public QObject
{
    Q_OBJECT

private:
    // Provides the settings store and is declared first, so it outlives the panel, the model and
    // the link, which are destroyed before it.
    std::unique_ptr<TestEnvironment> m_env;
    // Borrowed from m_env, not owned; null until initTestCase() has run.
    Settings *m_settings = nullptr;
    ConnectedInstrument m_link;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<MotorSetting> m_setting;

    // The panel is asked for anew on each call rather than kept, which lets the reopening test
    // notice if another one had been built. This and the two page accessors need m_setting to
    // exist.
    MotorConfigWidget *panel() const { return m_setting->panel(); }
    MotorItemCfgWidget *itemPage() const { return panel()->itemPage(); }
    MotorFormCfgWidget *formPage() const { return panel()->formPage(); }
    MenuMotorItem *items() const { return MenuMotorItem::instance(); }

    void store(const QStringList &stored)
    {
        // Each pair is cut at its first equals sign and the value is stored as text:
        // "Motor/motormodes=1" writes the string "1".
        for (const QString &pair : stored)
            m_settings->setValue(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    }

    // The model in the motor mode, the store holding only the given values
    // ("key=value"), the panel reloaded and shown as the motor window does on
    // a right click, and nothing sent yet.
    bool openPanel(int motorMode, const QStringList &stored)
    {
        // The model comes first because its mode signal is connected to the panel. Clearing the
        // store afterwards removes whatever that could have written, and the row's own values go
        // in last.
        m_motor->setMotorMode(motorMode);
        m_settings->clear();
        store(stored);
        // Reads the store, so it has to follow store(); otherwise the panel would show the values
        // of the row before.
        m_setting->updateSettings();
        // Said to the panel directly as well, so its blocks fit the mode even if the model already
        // had it and reported no change.
        m_setting->setMotorMode(motorMode);
        panel()->show();
        // Returns false instead of using QVERIFY, which would leave only this helper. The callers
        // wrap the call in QVERIFY so that the test itself stops.
        if (!QTest::qWaitForWindowExposed(panel()))
            return false;
        // The result is dropped on purpose: the call uses up what opening has sent, so the next
        // reading holds only the bytes of the test's own actions.
        m_link.receivedBytesUpToMark();
        return true;
    }

    // "single"/"dual" and "wave"/"numeric"/"combine" click the Form tab's
    // buttons, "show:<n>" is MenuMotorForm::setShowMode, "change:<n>" the
    // main window's MotorSetting::changeMotorMode, "store:<key>=<value>"
    // writes the settings store behind the panel's back.
    void act(const QString &action)
    {
        // Everything after the first colon, so "store:Motor/TorqueCoef2=2.5" leaves
        // "Motor/TorqueCoef2=2.5", a pair that store() can take as it is. For the plain click
        // words the argument is empty.
        const QString argument = action.section(QLatin1Char(':'), 1);
        if (action.startsWith(QLatin1String("store:"))) {
            store({argument});
        } else if (action.startsWith(QLatin1String("show:"))) {
            MenuMotorForm::instance()->setShowMode(argument.toInt());
        } else if (action.startsWith(QLatin1String("change:"))) {
            // Modes above 1 have to be refused with a warning. ignoreMessage() also fails the test
            // when the announced warning does not come, so "change:2" checks the message "Motor
            // mode 2 refused" as well. It has to be set up before the call.
            if (argument.toInt() > 1)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Motor mode \\d+ refused$")));
            m_setting->changeMotorMode(argument.toInt());
        } else {
            auto *button = formPage()->findChild<QAbstractButton *>(buttonName(action));
            QVERIFY2(button, qPrintable(action));
            // A real click and not setChecked(), so the button's own rules apply: a radio button
            // that is already checked stays checked.
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    static QString buttonName(const QString &action)
    {
        if (action == QLatin1String("single"))
            return QStringLiteral("singleMotorRadioBtn");
        // findChild() compares the whole name, so the spelling here has to be the one the form
        // uses.
        if (action == QLatin1String("dual"))
            return QStringLiteral("DaulMotorRadioBtn");
        // The display boxes follow one pattern: "wave" becomes "waveCheckBox".
        return action + QStringLiteral("CheckBox");
    }

    // "checked" (the texts of the checked buttons), "model"/"modelShow" (the
    // motor model's modes), "key:<settings key>", "secondMotor" (shown or
    // hidden blocks), and the fields "torque2Ratio", "speed1Ratio",
    // "torque2Point", "speed1Point" (the calculator's first x).
    QString observed(const QString &what) const
    {
        // Joins the two captions with a comma, as in "Dual,Wave". Both groups need a checked
        // button, since the pointer is used without a test.
        if (what == QLatin1String("checked")) {
            return formPage()->motorModeGroup()->checkedButton()->text() + QLatin1Char(',')
                + formPage()->showModeGroup()->checkedButton()->text();
        }
        if (what == QLatin1String("model"))
            return QString::number(m_motor->getMotorMode());
        if (what == QLatin1String("modelShow"))
            return QString::number(m_motor->getShowMode());
        // Drops the four characters of "key:". A key that is not stored reads as empty, so the
        // check "key:Motor/motormodes=" says that nothing was written.
        if (what.startsWith(QLatin1String("key:")))
            return m_settings->value(what.mid(4)).toString();
        if (what == QLatin1String("secondMotor"))
            return secondMotor();
        if (what == QLatin1String("torque2Ratio"))
            return itemPage()->torqueForm(2)->form().ratioLineEdit->text();
        if (what == QLatin1String("speed1Ratio"))
            return itemPage()->speedForm(1)->form().ratioLineEdit->text();
        if (what == QLatin1String("torque2Point"))
            return items()->torqueTwoMenu()->calculator()->form().pointXLineEdit->text();
        if (what == QLatin1String("speed1Point"))
            return items()->speedOneMenu()->calculator()->form().pointXLineEdit->text();
        // A misspelt check gets this text, which matches no expected value, so the row fails
        // instead of passing unnoticed.
        return QStringLiteral("(unknown check)");
    }

    // "shown" or "hidden" when all three blocks of the second motor are, else "mixed".
    QString secondMotor() const
    {
        // isVisibleTo() asks whether a block would show if the page did. That is needed because
        // the Form tab is usually in front here, where isVisible() would be false for every block.
        // Each true adds 1, so 3 means all, 0 none, and 1 or 2 a mixed state.
        int shown = 0;
        for (const char *name : {"torque2Widget", "speed2Widget", "pm2Widget"})
            shown += itemPage()->findChild<QWidget *>(QLatin1String(name))->isVisibleTo(itemPage());
        return shown == 3 ? QStringLiteral("shown") : shown == 0 ? QStringLiteral("hidden") : QStringLiteral("mixed");
    }

    // Where each text is drawn in the grab of the widget, by the block whose
    // rectangle holds it; null when it is not drawn inside that block.
    static const RecordingPaintDevice::DrawnText *drawnIn(const RecordingPaintDevice &drawn, const QString &text,
                                                          const QWidget *block, const QWidget *grabbed)
    {
        // The recorded positions are relative to the grabbed widget, so the block's rectangle is
        // moved into the same coordinates before the comparison.
        const QRect area(block->mapTo(grabbed, QPoint(0, 0)), block->size());
        for (const RecordingPaintDevice::DrawnText &item : drawn.texts()) {
            if (item.text == text && area.contains(item.position.toPoint()))
                return &item;
        }
        return nullptr;
    }

private slots:
    // The environment comes first, since the later objects work on its settings, and the link is
    // up before the model and the panel are built. If the connection fails, m_setting stays null
    // and the test functions do not run.
    void initTestCase()
    {
        // Makes the type known by name, which Qt needs to carry such an argument through a queued
        // connection.
        qRegisterMetaType<F32>("F32");
        m_env.reset(new TestEnvironment);
        m_settings = m_env->settings();
        QVERIFY(m_link.connect());
        m_motor.reset(new GcfgDataMotor);
        m_setting.reset(new MotorSetting);
        // As the motor window does: the Item tab follows the model's mode.
        connect(m_motor.get(), &GcfgDataMotor::sigMotorModeChanged, m_setting.get(), &MotorSetting::setMotorMode);
    }

    // Runs after each row, also after a failed one, so the next openPanel() starts from a closed
    // panel. It is the same panel throughout; only its contents are reloaded.
    void cleanup() { panel()->closeWidget(); }

    // The panel's owner goes while the link is still up; the model and the environment follow with
    // the members.
    void cleanupTestCase()
    {
        m_setting.reset();
        m_link.stop();
    }

    // Checks the wiring the other tests rely on: which page sits in which tab, and which menu
    // drives which block. A menu bound to the other motor's form would otherwise appear later as a
    // wrong value.
    void panelIsBuiltAroundBothPages()
    {
        QCOMPARE(panel()->title(), QStringLiteral("Motor"));
        QCOMPARE(panel()->size(), QSize(900, 540));
        QTabWidget *tabs = panel()->tabWidget();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Form"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Item"));
        QCOMPARE(tabs->widget(0), formPage());
        QCOMPARE(tabs->widget(1), itemPage());
        // Holds because this test runs first; reopeningShowsTheSamePanelReloaded() switches tabs,
        // and the panel keeps its tab when closed.
        QCOMPARE(tabs->currentIndex(), int(MotorConfigWidget::FormTab));
        QCOMPARE(m_setting->boundWidget(), panel());
        QCOMPARE(items()->itemPage(), itemPage());
        QCOMPARE(MenuMotorForm::instance()->formPage(), formPage());
        // Each menu drives the block of its own input.
        QCOMPARE(items()->torqueOneMenu()->form(), itemPage()->torqueForm(1));
        QCOMPARE(items()->torqueTwoMenu()->form(), itemPage()->torqueForm(2));
        QCOMPARE(items()->speedOneMenu()->boundWidget(), itemPage()->speedForm(1));
        QCOMPARE(items()->speedTwoMenu()->boundWidget(), itemPage()->speedForm(2));
        // The Pm menus are widgets themselves, so the check is that each was put inside its own
        // block, not that it was bound to a form.
        QCOMPARE(items()->pmOne()->parentWidget(), itemPage()->pmBlock(1));
        QCOMPARE(items()->pmTwo()->parentWidget(), itemPage()->pmBlock(2));
        QVERIFY(itemPage()->syncSourceBox()->count() > 0);
        QVERIFY(itemPage()->freqSourceBox()->count() > 0);
    }

    // Each check is "what=value", with "what" a word known to observed(). "stored" is in place
    // before the panel opens, while a "store:" action changes the store afterwards, so such a
    // value can reach a field only if the click makes the panel read again.
    void formTabStoresAndSends_data()
    {
        QTest::addColumn<int>("motorMode");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("checks");

        // Single is already the checked button, so the click changes nothing: no command goes out
        // and the mode is not even stored. Without a stored display mode the combined box is
        // checked.
        QTest::newRow("nothing stored shows Single; Single sends nothing")
            << 0 << QStringList() << QStringList{"single"} << QByteArray()
            << QStringList{"checked=Single,Numeric + Wave", "model=0", "key:Motor/motormodes="};
        QTest::newRow("stored modes show")
            << 1 << QStringList{"Motor/motormodes=1", "Motor/showmodes=0"} << QStringList() << QByteArray()
            << QStringList{"checked=Dual,Wave"};
        // The two values are written after opening, so seeing them proves that the switch reloads
        // the second torque block. The ratio is shown with four decimals, 2.5 as 2.5000, while the
        // calculator's point keeps its text 7.5.
        QTest::newRow("Dual reloads torque 2 and its points, then sends 1")
            << 0 << QStringList{"Motor/motormodes=0"}
            << QStringList{"store:Motor/TorqueCoef2=2.5", "store:Motor/CalculateTx1_2=7.5", "dual"}
            << QByteArray(":MOTOr:MODE 1\n")
            << QStringList{"checked=Dual,Numeric + Wave", "model=1", "key:Motor/motormodes=1", "torque2Ratio=2.5000",
                           "torque2Point=7.5", "secondMotor=shown"};
        // The way back, tried on the first speed block. The second motor's blocks have to
        // disappear as well.
        QTest::newRow("back to Single reloads speed 1 and its points, then sends 0")
            << 1 << QStringList{"Motor/motormodes=1"}
            << QStringList{"store:Motor/SpeedCoef1=3.5000", "store:Motor/CalculateSx1=4.5", "single"}
            << QByteArray(":MOTOr:MODE 0\n")
            << QStringList{"checked=Single,Numeric + Wave", "model=0", "key:Motor/motormodes=0", "speed1Ratio=3.5000",
                           "speed1Point=4.5", "secondMotor=hidden"};
        // Only the first click changes the mode, so one command is expected for two clicks.
        QTest::newRow("the checked motor mode again sends nothing")
            << 0 << QStringList() << QStringList{"dual", "dual"} << QByteArray(":MOTOr:MODE 1\n")
            << QStringList{"model=1"};
        QTest::newRow("the main window's change acts as a click")
            << 1 << QStringList{"Motor/motormodes=1"} << QStringList{"change:0"} << QByteArray(":MOTOr:MODE 0\n")
            << QStringList{"checked=Single,Numeric + Wave", "model=0", "secondMotor=hidden"};
        // 2 is the lowest value above the two modes, 0 and 1. The refusal has to leave the
        // buttons, the model and the store as they were.
        QTest::newRow("a motor mode the instrument lacks is refused")
            << 0 << QStringList() << QStringList{"change:2"} << QByteArray()
            << QStringList{"checked=Single,Numeric + Wave", "model=0", "key:Motor/motormodes="};
        QTest::newRow("a display box sends its word")
            << 0 << QStringList() << QStringList{"wave"} << QByteArray(":MOTOr:SHMOde WAVE\n")
            << QStringList{"checked=Single,Wave", "modelShow=0", "key:Motor/showmodes=0"};
        // Display boxes differ from the motor mode here: Numeric is checked from the store before
        // the first click, yet both clicks send the word.
        QTest::newRow("a re-click of the checked box sends its word again")
            << 0 << QStringList{"Motor/showmodes=1"} << QStringList{"numeric", "numeric"}
            << QByteArray(":MOTOr:SHMOde NUMERIC\n:MOTOr:SHMOde NUMERIC\n")
            << QStringList{"checked=Single,Numeric", "modelShow=1", "key:Motor/showmodes=1"};
        QTest::newRow("setShowMode(2) checks and sends COMBINATION")
            << 0 << QStringList{"Motor/showmodes=0"} << QStringList{"show:2"}
            << QByteArray(":MOTOr:SHMOde COMBINATION\n")
            << QStringList{"checked=Single,Numeric + Wave", "modelShow=2", "key:Motor/showmodes=2"};
        // The display modes run from 0 to 2, so 3 selects no box. The stored 0 and its Wave box
        // remain.
        QTest::newRow("a show mode of 3 checks and sends nothing")
            << 0 << QStringList{"Motor/showmodes=0"} << QStringList{"show:3"} << QByteArray()
            << QStringList{"checked=Single,Wave", "key:Motor/showmodes=0"};
    }

    void formTabStoresAndSends()
    {
        QFETCH(int, motorMode);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, actions);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, checks);

        QVERIFY(openPanel(motorMode, stored));
        for (const QString &action : actions)
            act(action);
        // Compared as one array, so the order of the commands counts, and so does any extra byte.
        QCOMPARE(m_link.receivedBytesUpToMark(), bytes);
        for (const QString &check : checks)
            QCOMPARE(check.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + observed(check.section('=', 0, 0)),
                     check);
    }

    // Takes the store model through Started, Stopped and Reset. The motor mode must not change
    // while a store runs, and of these states only Reset unlocks the buttons.
    void storeLocksTheMotorModeButtons()
    {
        QVERIFY(openPanel(0, {}));
        GcfgStoreSetting *storeModel = GcfgStoreSetting::instance();
        const QList<QAbstractButton *> modeButtons = formPage()->motorModeGroup()->buttons();
        const QList<QAbstractButton *> showBoxes = formPage()->showModeGroup()->buttons();
        // One character for each button in the group's order, so "00" means that both motor-mode
        // buttons are disabled.
        const auto enabled = [](const QList<QAbstractButton *> &buttons) {
            QString states;
            for (const QAbstractButton *button : buttons)
                states += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return states;
        };
        QCOMPARE(enabled(modeButtons), QStringLiteral("11"));

        storeModel->setState(GcfgStoreSetting::Started);
        QCOMPARE(enabled(modeButtons), QStringLiteral("00"));
        // The lock covers the motor mode alone; the three display boxes stay usable during a
        // store.
        QCOMPARE(enabled(showBoxes), QStringLiteral("111"));
        // A disabled button takes no click, and reopening keeps the lock.
        QTest::mouseClick(formPage()->findChild<QAbstractButton *>(QStringLiteral("DaulMotorRadioBtn")),
                          Qt::LeftButton);
        // Reloading sets the buttons from the settings again and must not enable them on the way.
        m_setting->updateSettings();
        QCOMPARE(enabled(modeButtons), QStringLiteral("00"));
        storeModel->setState(GcfgStoreSetting::Stopped);
        // Stopping is not enough: the buttons wait for the Reset below.
        QCOMPARE(enabled(modeButtons), QStringLiteral("00"));
        // The click on the disabled Dual button reached neither the group nor the model, so the
        // mode is still the 0 it was opened with.
        QCOMPARE(m_motor->getMotorMode(), 0);

        // Reset with the panel open: the buttons come back without reopening.
        storeModel->setState(GcfgStoreSetting::Reset);
        QVERIFY(panel()->isVisible());
        QCOMPARE(enabled(modeButtons), QStringLiteral("11"));
        // Looks for motor commands only, so other traffic would not fail the test.
        QVERIFY(!m_link.receivedBytesUpToMark().contains("MOTOr"));
    }

    void reopeningShowsTheSamePanelReloaded()
    {
        QVERIFY(openPanel(1, {"Motor/motormodes=1"}));
        MotorConfigWidget *first = panel();
        // Leaves the panel on the Item tab, so the check after reopening can tell a kept tab from
        // one put back to the first.
        first->tabWidget()->setCurrentIndex(MotorConfigWidget::ItemTab);
        first->closeWidget();
        // Waits, since the panel does not have to be hidden by the time closeWidget() returns.
        QTRY_VERIFY(!first->isVisible());

        // Written while the panel is closed, so only updateSettings() can bring these values into
        // the fields. 1.5 is given short on purpose and has to appear as 1.5000.
        store({"Motor/PmCoef1=3.2500", "Motor/PmCoef2=6.5000", "Motor/TorqueCoef1=1.5", "Motor/SpeedCoef2=8.0000"});
        m_setting->updateSettings();
        panel()->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel()));
        QCOMPARE(panel(), first);
        QCOMPARE(panel()->tabWidget()->currentIndex(), int(MotorConfigWidget::ItemTab));
        QCOMPARE(items()->pmOne()->form().lineEdit_Ratio->text(), QStringLiteral("3.2500"));
        QCOMPARE(items()->pmTwo()->form().lineEdit_Ratio->text(), QStringLiteral("6.5000"));
        QCOMPARE(itemPage()->torqueForm(1)->form().ratioLineEdit->text(), QStringLiteral("1.5000"));
        QCOMPARE(itemPage()->speedForm(2)->form().ratioLineEdit->text(), QStringLiteral("8.0000"));

        // Switching the mode keeps every menu and form; the hidden ones keep their values.
        const auto menus = [this] {
            // Collects the addresses of the eight menus. Comparing two such lists shows whether a
            // menu was replaced, even by one with the same contents.
            return QList<QObject *>{items()->speedOneMenu(),  items()->speedTwoMenu(), items()->torqueOneMenu(),
                                    items()->torqueTwoMenu(), items()->syncMenu(),     items()->frequencyMenu(),
                                    items()->pmOne(),         items()->pmTwo()};
        };
        const auto formCount = [this] {
            // Two torque forms, two speed forms and two Pm blocks make 6. Hidden ones are found as
            // well, so a form deleted or built again alongside the old one changes the sum.
            return panel()->findChildren<MotorTorqueWidget *>().size()
                + panel()->findChildren<MotorSpeedWidget *>().size() + panel()->findChildren<MenuMotorPm *>().size();
        };
        const QList<QObject *> menusBefore = menus();
        QCOMPARE(formCount(), 6);
        // The clicks need the mode buttons on a visible page, and the panel is still on the Item
        // tab.
        panel()->tabWidget()->setCurrentIndex(MotorConfigWidget::FormTab);
        // The panel was opened in Dual, so "single" first makes both clicks real changes, each
        // with a command of its own.
        for (const char *mode : {"single", "dual"}) {
            act(QLatin1String(mode));
            QCOMPARE(menus(), menusBefore);
            QCOMPARE(formCount(), 6);
            // In Single this block is hidden, so its text shows that hiding neither clears nor
            // resets it.
            QCOMPARE(items()->pmTwo()->form().lineEdit_Ratio->text(), QStringLiteral("6.5000"));
            QCOMPARE(itemPage()->speedForm(2)->form().ratioLineEdit->text(), QStringLiteral("8.0000"));
        }
        // Exactly the two mode commands: storing, reloading and showing the panel again sent
        // nothing.
        QCOMPARE(m_link.receivedBytesUpToMark(), QByteArray(":MOTOr:MODE 0\n:MOTOr:MODE 1\n"));
    }

    // "shownBlocks" keeps the order of BlockNames, because the test compares the two lists as they
    // are. The height is a lower limit, not an exact size.
    void itemTabDrawsTheBlocksOfTheMode_data()
    {
        QTest::addColumn<int>("motorMode");
        QTest::addColumn<QStringList>("shownBlocks");
        QTest::addColumn<int>("contentHeight");
        QTest::newRow("Single") << 0
                                << QStringList{"torque1Widget", "speed1Widget", "pm1Widget", "sourceWidget"} << 600;
        QTest::newRow("Dual") << 1
                              << QStringList{"torque1Widget", "torque2Widget", "speed1Widget", "speed2Widget",
                                             "pm1Widget", "pm2Widget", "sourceWidget"}
                              << 920;
    }

    void itemTabDrawsTheBlocksOfTheMode()
    {
        QFETCH(int, motorMode);
        QFETCH(QStringList, shownBlocks);
        QFETCH(int, contentHeight);

        // Each block's own ratio differs, so its text marks the block in the grab.
        QVERIFY(openPanel(motorMode, {QStringLiteral("Motor/motormodes=%1").arg(motorMode), "Motor/TorqueCoef1=11",
                                      "Motor/TorqueCoef2=12", "Motor/SpeedCoef1=21", "Motor/SpeedCoef2=22",
                                      "Motor/PmCoef1=31", "Motor/PmCoef2=32"}));
        panel()->tabWidget()->setCurrentIndex(MotorConfigWidget::ItemTab);
        QWidget *content = itemPage()->scrollContent();
        // The page may become visible only after the tab switch has been processed, so this waits
        // before anything is measured or drawn.
        QTRY_VERIFY(content->isVisible());
        // The mode's height at least, more where the blocks need it.
        QVERIFY2(content->height() >= contentHeight, qPrintable(QString::number(content->height())));

        QPicture picture;
        content->render(&picture);
        std::unique_ptr<RecordingPaintDevice> drawn = RecordingPaintDevice::play(picture, content->size());
        const QString all = drawn->textList().join(QLatin1Char('|'));
        // The texts that prove a block was painted. Ratios are read from the fields and not
        // written out, since a stored 11 need not be shown with the same digits. The speed blocks
        // have no title here and are known by their ratio alone.
        const QHash<QString, QStringList> marks{
            {"torque1Widget", {"Torque1", itemPage()->torqueForm(1)->form().ratioLineEdit->text()}},
            {"torque2Widget", {"Torque2", itemPage()->torqueForm(2)->form().ratioLineEdit->text()}},
            {"speed1Widget", {itemPage()->speedForm(1)->form().ratioLineEdit->text()}},
            {"speed2Widget", {itemPage()->speedForm(2)->form().ratioLineEdit->text()}},
            {"pm1Widget", {"Pm1", items()->pmOne()->form().lineEdit_Ratio->text()}},
            {"pm2Widget", {"Pm2", items()->pmTwo()->form().lineEdit_Ratio->text()}},
            {"sourceWidget", {"Sync Source", "Freq Source"}}};

        // Starts below zero, so a first block at the very top of the content is accepted.
        int lastTop = -1;
        QStringList shownInOrder;
        for (const char *name : BlockNames) {
            auto *block = itemPage()->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(block, name);
            const bool shown = shownBlocks.contains(QLatin1String(name));
            // Asked relative to the content, so the result tells whether the block itself is
            // hidden, not whether one of its parents is.
            QCOMPARE(block->isVisibleTo(content), shown);
            for (const QString &mark : marks.value(QLatin1String(name))) {
                const RecordingPaintDevice::DrawnText *at = drawnIn(*drawn, mark, block, content);
                if (shown) {
                    // A shown block's mark has to lie inside its own rectangle. A hidden block's
                    // mark must not turn up in the drawing at all, which also catches it being
                    // painted in another block's place.
                    QVERIFY2(at, qPrintable(QStringLiteral("%1 not drawn in %2: %3").arg(mark, name, all)));
                } else {
                    QVERIFY2(!drawn->find(mark), qPrintable(QStringLiteral("%1 drawn: %2").arg(mark, all)));
                }
            }
            if (!shown)
                continue;
            const int top = block->mapTo(content, QPoint(0, 0)).y();
            // Below the block before, not overlapping it, and within the content.
            QVERIFY2(top >= lastTop, name);
            QVERIFY(block->mapTo(content, QPoint(0, block->height())).y() <= content->height());
            // Holds the bottom edge of this block, not its top: a block at 0 with a height of 120
            // requires the next one to begin at 120 or lower down.
            lastTop = top + block->height();
            shownInOrder << QLatin1String(name);
        }
        // Confirms that no expected block was missed, since the loop only walks the names in
        // BlockNames.
        QCOMPARE(shownInOrder, shownBlocks);
    }

    void languageChangeRenamesEveryCaption()
    {
        QVERIFY(openPanel(0, {}));
        // The panel is opened in Single on purpose: the captions below include Torque2 and Pm2, so
        // hidden blocks have to be translated as well.
        QCOMPARE(secondMotor(), QStringLiteral("hidden"));
        // Each translator marks the texts of one context only, so a caption translated under a
        // context not listed here would stay unmarked and fail.
        const char *const contexts[] = {"MotorConfigWidget", "MotorCfgWidget",      "MotorItemWidget",
                                        "motorFormWidget",   "MenuMotorPm",         "MenuMotorSyncSource",
                                        "MenuMotorPLLSource", "TorqueCfgWidget",    "speedWidget"};
        std::vector<std::unique_ptr<MarkingTranslator>> translators;
        for (const char *context : contexts) {
            translators.emplace_back(new MarkingTranslator(context));
            QCoreApplication::installTranslator(translators.back().get());
        }
        // Reads the captions at each call, so the same lambda serves before, during and after the
        // change.
        const auto captions = [this] {
            return QStringList{panel()->title(),
                               panel()->tabWidget()->tabText(0),
                               panel()->tabWidget()->tabText(1),
                               formPage()->findChild<QAbstractButton *>("singleMotorRadioBtn")->text(),
                               formPage()->findChild<QLabel *>("displayModeLabel")->text(),
                               itemPage()->findChild<QLabel *>("torque1Label")->text(),
                               itemPage()->findChild<QLabel *>("torque2Label")->text(),
                               items()->pmOne()->form().label_pm->text(),
                               items()->pmTwo()->form().label_pm->text(),
                               itemPage()->syncSourceLabel()->text(),
                               itemPage()->freqSourceLabel()->text()};
        };
        // In the same order as the lambda's list, since both are compared entry by entry.
        const QStringList english{"Motor", "Form", "Item", "Single", "Display Mode", "Torque1", "Torque2",
                                  "Pm1", "Pm2", "Sync Source", "Freq Source"};
        QCOMPARE(captions(), english);
        m_setting->retranslateUi();
        QStringList marked;
        // The marking translator sets a text in angle brackets, so Motor is expected as <Motor>. A
        // caption that retranslateUi() leaves out stays bare.
        for (const QString &text : english)
            marked << QLatin1Char('<') + text + QLatin1Char('>');
        QCOMPARE(captions(), marked);
        // The panel draws the new title and tab texts.
        QPicture picture;
        panel()->render(&picture);
        std::unique_ptr<RecordingPaintDevice> drawn = RecordingPaintDevice::play(picture, panel()->size());
        for (const char *text : {"<Motor>", "<Form>", "<Item>"})
            QVERIFY2(drawn->find(QLatin1String(text)), qPrintable(drawn->textList().join('|')));

        // Destroying a QTranslator also removes it from the application, so the next
        // retranslateUi() finds the source texts again.
        translators.clear();
        m_setting->retranslateUi();
        QCOMPARE(captions(), english);
        // Filling the captions and lists anew must not count as a choice by the user, which would
        // send a motor command.
        QVERIFY(!m_link.receivedBytesUpToMark().contains(":MOTOr:"));
    }

    // The calculators are windows of their own, so the test closes the panel and then asks the
    // Item menu to close them. The second half tries to bind other widgets and expects the first
    // bindings to stay.
    void calculatorsCloseAndBindingsHold()
    {
        // Dual, so that the second torque input is in use along with the first.
        QVERIFY(openPanel(1, {"Motor/motormodes=1"}));
        const QList<MenuMotorCalculate *> calculators{items()->torqueOneMenu()->calculator(),
                                                      items()->torqueTwoMenu()->calculator(),
                                                      items()->speedOneMenu()->calculator()};
        for (MenuMotorCalculate *calculator : calculators) {
            QVERIFY(calculator);
            calculator->show();
            QVERIFY(QTest::qWaitForWindowExposed(calculator));
        }
        panel()->closeWidget();
        items()->closeCalculators();
        // Waits for each calculator in turn, as closing may finish only in a later pass of the
        // event loop.
        for (MenuMotorCalculate *calculator : calculators)
            QTRY_VERIFY(!calculator->isVisible());

        QWidget stranger;
        // Null and a widget that is not an Item page are both refused with -1, and the page bound
        // before stays in use.
        QCOMPARE(items()->setWidget(nullptr), -1);
        QCOMPARE(items()->setWidget(&stranger), -1);
        QCOMPARE(items()->itemPage(), itemPage());
        QCOMPARE(MenuMotorForm::instance()->setWidget(nullptr), -1);
        QCOMPARE(MenuMotorForm::instance()->formPage(), formPage());
        // Unlike the two menus, this call answers 0 for a foreign widget, but it does not take it
        // over: the bound widget is still the panel.
        QCOMPARE(m_setting->setWidget(&stranger), 0);
        QCOMPARE(m_setting->boundWidget(), panel());
        // The menus still drive the first page.
        QCOMPARE(items()->pmOne()->parentWidget(), itemPage()->pmBlock(1));
    }
};

QTEST_MAIN(MotorSettingPanelTest)
#include "tst_motorsettingpanel.moc"
