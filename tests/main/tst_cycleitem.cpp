// The cycle configuration's Item page against the simulated instrument (four
// elements, wiring group ΣA and the motor card): the functions and channels
// it offers, what a choice stores and sends, the cursor, the storing
// selection, the lock while a measurement holds data, and the page as drawn.
#include "CyclePageSession.h"
#include "CycleRecordFixture.h"
#include "GcfgDataSystem.h"
#include "RecordingPaintDevice.h"
#include "ui/MenuCycleMeasureItem.h"

#include <QCheckBox>
#include <QPicture>
#include <QRadioButton>

namespace {

using Code = ItemCycleConfigure;
// One bit for each element, from bit 0: the low four bits are elements 1 to 4.
constexpr int PresentElements = 0x0F;
constexpr quint32 MotorInSlot8 = 0x80;
// Bit 0 of the wiring group mask. The last test passes 0x7 for the three groups A, B and C.
constexpr int GroupA = 0x1;
constexpr int StatusStarted = CycleMeasure::Started;

// List items count from 0 in the settings but from 1 on the buttons and in the commands: item 7 on
// the page is itemKey(6).
QString itemKey(int listItem)
{
    return QString(SettingsKeys::GuiCycleTypeElemFuncFormat).arg(listItem);
}

} // namespace

// One session serves all cases, and init() restores the wiring, the default items and a count of
// 100. A case stores a starting point, refreshes the page, clicks or types, and compares the
// setting, the module's item record and the commands sent. Item codes are built by makeCode() from
// a kind (0 element, 1 motor, 2 wiring group), a channel from 0 and a function number. The case
// that replaces the instrument's set-up has to stay last, since init() does not undo it.
class CycleItemTest : public QObject
{
    Q_OBJECT

    CycleMeasure *module() { return CycleMeasure::instance(); }
    MenuCycleMeasureItem *page() { return m_session.window->configPage()->itemMenu(); }
    // Radio buttons are the default type, so control(name) finds one without a template argument;
    // other widgets have to name theirs.
    template <typename T = QRadioButton>
    T *control(const QString &name)
    {
        T *found = page()->findChild<T *>(name);
        if (!found)
            qWarning() << "no control" << name;
        return found;
    }
    QCheckBox *box(const QString &name) { return control<QCheckBox>(QStringLiteral("checkBox_") + name); }
    LineEdit *cursorField() { return control<LineEdit>(QStringLiteral("lineEdit_CursorNo")); }

    QVariant stored(const QString &key) { return m_session.env->settings()->value(key); }
    void store(const QString &key, const QVariant &value) { m_session.env->settings()->setValue(key, value); }

    // Reading takes the lines away: a second call gives what came after the first, and the storing
    // cases rely on that to check one step at a time.
    QList<QByteArray> sentItemCommands() { return m_session.sentLines({":CBCycle:DISPlay:ITEM"}); }
    QList<QByteArray> sentCursorCommands() { return m_session.sentLines({":CBCycle:DISPlay:CURSor"}); }
    QList<QByteArray> sentStoringCommands() { return m_session.sentLines({":FILE:SAVE:NUMeric:CBCycle:"}); }

    // The names after "radioButton_" of the shown buttons of a section, left to right, top to bottom.
    QStringList shownButtons(const char *section)
    {
        QList<QRadioButton *> buttons = control<QWidget>(QLatin1String(section))->findChildren<QRadioButton *>();
        std::sort(buttons.begin(), buttons.end(), [](QRadioButton *a, QRadioButton *b) {
            // The pair puts y first, so buttons are ordered by row and then from left to right
            // within a row. Buttons of one row need the same y for this to work.
            return qMakePair(a->y(), a->x()) < qMakePair(b->y(), b->x());
        });
        QStringList shown;
        for (QRadioButton *button : buttons) {
            // The part after the last underscore is taken, so radioButton_Element1 becomes
            // Element1. Hidden buttons are left out after sorting, wherever they happen to lie.
            if (!button->isHidden())
                shown << button->objectName().section(QLatin1Char('_'), -1);
        }
        return shown;
    }

    // The groups in use as the system model announces them, from the elements' wiring ids.
    void announceWiring(const QList<int> &groupIds)
    {
        // Elements with the same id form one group, and 0 stands for none. With {1, 1, 1, 0},
        // elements 1 to 3 are group A and element 4 is on its own. value() returns 0 for a list
        // that is too short.
        for (int element = 0; element < 4; ++element)
            store(QString(SettingsKeys::ElementWiringIdFormat).arg(element), groupIds.value(element));
        // The ids have to be stored before this call, because the system model works out the
        // groups from the settings.
        m_system->wiringChangedProc();
    }

    bool reportStatus(int status) { return m_session.reportStatus(status); }
    static void enter(LineEdit *field, const QString &text) { CyclePageSession::enter(field, text); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_session.prepare());
        // Must exist before announceWiring() is called below, which goes through this pointer.
        m_system.reset(new GcfgDataSystem);
        SessionInstrument::Setup setup;
        setup.elements = {0, 1, 2, 3};
        setup.fittedElements = {0, 1, 2, 3};
        setup.motorInSlot8 = true;
        QVERIFY(m_session.open(setup));
        // Checks that the simulated set-up has arrived in the analyzer model. If it had not, the
        // later cases would fail on missing buttons with no hint at the cause.
        QCOMPARE(GPowerAnalyzer::instance()->elementMask() & 0xFF, quint32(PresentElements));
        QVERIFY(GPowerAnalyzer::instance()->motorInSlot8());
        announceWiring({1, 1, 1, 0});
        QCOMPARE(cycleWiringGroupMask(), quint32(GroupA));
        // The Item page lies on a tab, and a page behind another tab is not visible. The drawing
        // case waits for it to be visible and would time out.
        m_session.window->configPage()->findChild<QTabWidget *>()->setCurrentWidget(page());
    }

    void init()
    {
        QCOMPARE(module()->status(), int(CycleMeasure::Idle));
        // Some cases end with other groups, so the wiring is announced again and not taken over
        // from the case before.
        announceWiring({1, 1, 1, 0});
        // Cases count on these defaults: item 1 is Urms of element 1, item 2 shows Irms, the
        // cursor is 1 and no element is selected for storing.
        ItemCycleConfigure().setDefault();
        // The cycle count is the cursor's upper limit, so the cursor cases depend on this 100.
        store(QString(SettingsKeys::GuiCycleCycleCount), 100);
        page()->refreshFromConfig();
        QVERIFY(m_session.log->clear());
    }

    void cleanupTestCase() { m_session.close(); }

    // Each row gives the item edited, its code before the click, the wiring, the button clicked
    // and what must follow. makeCode(0, 2, 1), for example, is Urms of element 3: kind element,
    // channel 2, function 1.
    void choicesAreStoredAndSent_data()
    {
        QTest::addColumn<int>("listNumber");
        QTest::addColumn<int>("storedCode");
        QTest::addColumn<QList<int>>("wiringIds");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("checkedChannel");
        QTest::addColumn<QByteArray>("command");
        const QList<int> groupA{1, 1, 1, 0};
        const QList<int> groupsAB{1, 1, 2, 2};
        // Freq offers no channels, yet its code keeps channel 2 and the command still names
        // element 3.
        QTest::newRow("Freq keeps the channel of Urms3")
            << 4 << Code::makeCode(0, 2, 1) << groupA << "Freq" << Code::makeCode(0, 2, 0) << "Element3"
            << QByteArray(":CBCycle:DISPlay:ITEM4 Freq, 3\n");
        // A motor function has a single channel, coded as kind 1, channel 7, so the element chosen
        // before is replaced. The button and the command say Speed, although the page draws the
        // label Speed1.
        QTest::newRow("Speed1 over element 3 takes the motor")
            << 1 << Code::makeCode(0, 2, 1) << groupA << "Speed" << Code::makeCode(1, 7, 24) << "Motor"
            << QByteArray(":CBCycle:DISPlay:ITEM1 Speed, Motor\n");
        // Peaks exist for elements and not for wiring groups, so the group channel cannot be kept
        // and the choice falls back to element 1.
        QTest::newRow("U+Peak over sigma B goes to element 1")
            << 1 << Code::makeCode(2, 1, 17) << groupsAB << "UPPeak" << Code::makeCode(0, 0, 6) << "Element1"
            << QByteArray(":CBCycle:DISPlay:ITEM1 UPPeak, 1\n");
        QTest::newRow("Urms after a motor function goes to element 1")
            << 10 << Code::makeCode(1, 7, 25) << groupA << "Urms" << Code::makeCode(0, 0, 1) << "Element1"
            << QByteArray(":CBCycle:DISPlay:ITEM10 Urms, 1\n");
        // The channel that Freq keeps is not taken up again: the code held channel 3, but P starts
        // at channel 0 and not at element 4.
        QTest::newRow("P after Freq starts at element 1")
            << 2 << Code::makeCode(0, 3, 0) << groupA << "P" << Code::makeCode(0, 0, 17) << "Element1"
            << QByteArray(":CBCycle:DISPlay:ITEM2 P, 1\n");
        // The ids {1, 1, 2, 2} make elements 3 and 4 group B, which is kind 2, channel 1. The
        // function stays P, number 17.
        QTest::newRow("sigma B for P") << 1 << Code::makeCode(0, 0, 17) << groupsAB << "SigmB"
                                       << Code::makeCode(2, 1, 17) << "SigmB"
                                       << QByteArray(":CBCycle:DISPlay:ITEM1 P, SigmB\n");
        QTest::newRow("element 2 for U+Peak")
            << 3 << Code::makeCode(0, 0, 6) << groupA << "Element2" << Code::makeCode(0, 1, 6) << "Element2"
            << QByteArray(":CBCycle:DISPlay:ITEM3 UPPeak, 2\n");
        // The motor is checked already. The click changes no code but still sends the command
        // once.
        QTest::newRow("the motor for Speed")
            << 10 << Code::makeCode(1, 7, 24) << groupA << "Motor" << Code::makeCode(1, 7, 24) << "Motor"
            << QByteArray(":CBCycle:DISPlay:ITEM10 Speed, Motor\n");
    }
    void choicesAreStoredAndSent()
    {
        QFETCH(int, listNumber);
        QFETCH(int, storedCode);
        QFETCH(QList<int>, wiringIds);
        QFETCH(QString, clicked);
        QFETCH(int, code);
        QFETCH(QString, checkedChannel);
        QFETCH(QByteArray, command);
        // The wiring comes first, so that a stored group channel such as sigma B is on offer when
        // the page is refreshed.
        announceWiring(wiringIds);
        store(itemKey(listNumber - 1), storedCode);
        store(QString(SettingsKeys::GuiCycleListItemNum), listNumber - 1);
        page()->refreshFromConfig();
        // Drops whatever the set-up of the row sent, so the single expected command belongs to the
        // click.
        QVERIFY(m_session.log->clear());

        QTest::mouseClick(control(QStringLiteral("radioButton_") + clicked), Qt::LeftButton);

        QCOMPARE(stored(itemKey(listNumber - 1)).toInt(), code);
        QCOMPARE(module()->itemConfig().itemFuncType(listNumber - 1), code);
        QVERIFY(control(QStringLiteral("radioButton_") + checkedChannel)->isChecked());
        // One command has to carry both function and channel, even when the click on a function
        // also moved the channel.
        QCOMPARE(sentItemCommands(), QList<QByteArray>{command});
    }

    // The expected lists are in the order of the places on the page. Sigma A appears for Urms
    // because init() wires elements 1 to 3 as a group; B and C are not wired and must stay away.
    void channelsFollowTheFunction_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QStringList>("channels");
        const QStringList elements{"Element1", "Element2", "Element3", "Element4"};
        QTest::newRow("Urms: elements and sigma A") << "Urms" << elements + QStringList{"SigmA"};
        QTest::newRow("a peak: elements only") << "IMPeak" << elements;
        QTest::newRow("a crest factor: elements only") << "Cfu" << elements;
        QTest::newRow("a motor function: the motor") << "Torque" << QStringList{"Motor"};
        QTest::newRow("the frequency: none") << "Freq" << QStringList{};
    }
    void channelsFollowTheFunction()
    {
        QFETCH(QString, function);
        QFETCH(QStringList, channels);
        QTest::mouseClick(control(QStringLiteral("radioButton_") + function), Qt::LeftButton);
        // The shown channels close up without gaps, so the n-th one lies at x = 148 + 85 * n: the
        // motor alone is at 148, and sigma A as the fifth channel is at 488. For Freq the list is
        // empty and the loop does not run.
        QCOMPARE(shownButtons("widget_element"), channels);
        // The first row of channels starts at (148, 7), 85 px apart.
        for (int n = 0; n < channels.size(); ++n)
            QCOMPARE(control(QStringLiteral("radioButton_") + channels.at(n))->pos(), QPoint(148 + 85 * n, 7));
    }

    void listNumberSelectsTheItemEdited()
    {
        // Written past the page, so the click below has to read item 7 from the settings. Code (1,
        // 7, 26) is the motor's Pm.
        store(itemKey(6), Code::makeCode(1, 7, 26));
        QTest::mouseClick(control(QStringLiteral("radioBtn_listNo_7")), Qt::LeftButton);
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleListItemNum)).toInt(), 6);
        QVERIFY(control(QStringLiteral("radioButton_Pm"))->isChecked());
        QVERIFY(control(QStringLiteral("radioButton_Motor"))->isChecked());
        QCOMPARE(shownButtons("widget_element"), QStringList{"Motor"});
        // Choosing a list number changes which item is edited and not the item itself, so the
        // instrument is told nothing.
        QCOMPARE(sentItemCommands(), QList<QByteArray>{});
    }

    // The cursor stands at 7 before each entry and the count is 100, so the valid range is 1 to
    // 100. Zero goes to 1, 500 goes to 100, and an empty field goes back to 7.
    void cursorEntriesAreClampedAndSentOnce_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("storedCursor");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::newRow("0") << "0"
                           << "1" << 1 << QList<QByteArray>{":CBCycle:DISPlay:CURSor 1\n"};
        QTest::newRow("beyond the count") << "500"
                                          << "100" << 100 << QList<QByteArray>{":CBCycle:DISPlay:CURSor 100\n"};
        QTest::newRow("inside") << "42"
                                << "42" << 42 << QList<QByteArray>{":CBCycle:DISPlay:CURSor 42\n"};
        QTest::newRow("empty") << ""
                               << "7" << 7 << QList<QByteArray>{};
        QTest::newRow("unchanged") << "7"
                                   << "7" << 7 << QList<QByteArray>{};
    }
    void cursorEntriesAreClampedAndSentOnce()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, storedCursor);
        QFETCH(QList<QByteArray>, commands);
        // A start value other than the default 1 shows whether an empty entry brings back the
        // stored cursor or just the lower limit.
        store(QString(SettingsKeys::GuiCycleCursorNo), 7);
        page()->refreshFromConfig();
        enter(cursorField(), typed);
        QCOMPARE(cursorField()->text(), shown);
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleCursorNo)).toInt(), storedCursor);
        // Without a command nothing was handed over by the entry, so the module's record is
        // compared just for the rows that send one.
        if (!commands.isEmpty())
            QCOMPARE(module()->itemConfig().cursorNum(), storedCursor);
        QCOMPARE(sentCursorCommands(), commands);
    }

    void cursorLeftWithoutReturnIsNotTaken()
    {
        cursorField()->setText(QStringLiteral("9"));
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(cursorField(), &leave);
        // The setting is still the default 1, so leaving the field did not take the 9.
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleCursorNo)).toInt(), 1);
        QCOMPARE(sentCursorCommands(), QList<QByteArray>{});
    }

    // The two values lie just outside the range of 1 to 100, one on each side.
    void storedCursorOutsideTheCountBecomesTheCount_data()
    {
        QTest::addColumn<int>("storedCursor");
        QTest::newRow("0") << 0;
        QTest::newRow("above the count") << 101;
    }
    void storedCursorOutsideTheCountBecomesTheCount()
    {
        QFETCH(int, storedCursor);
        store(QString(SettingsKeys::GuiCycleCursorNo), storedCursor);
        page()->refreshFromConfig();
        // A stored value is treated differently from a typed one: both 0 and 101 become the count,
        // whereas a typed 0 becomes 1.
        QCOMPARE(cursorField()->text(), QStringLiteral("100"));
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleCursorNo)).toInt(), 100);
        QCOMPARE(module()->itemConfig().cursorNum(), 100);
        // The corrected cursor goes to the setting and the module's record but not to the
        // instrument.
        QCOMPARE(sentCursorCommands(), QList<QByteArray>{});
    }

    void cursorFromTheWindowIsStoredAndSent()
    {
        // Text from the window is not clamped. "0" and "x" are ignored, so the field and the
        // setting keep the 5 and one command is sent in total.
        emit m_session.window->changeCursorNo(QStringLiteral("5"));
        emit m_session.window->changeCursorNo(QStringLiteral("0"));
        emit m_session.window->changeCursorNo(QStringLiteral("x"));
        QCOMPARE(cursorField()->text(), QStringLiteral("5"));
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleCursorNo)).toInt(), 5);
        QCOMPARE(sentCursorCommands(), QList<QByteArray>{":CBCycle:DISPlay:CURSor 5\n"});
    }

    void storingAllOnSelectsThePresentChannels()
    {
        // Sigma B, absent, was stored once: its box stays as it is.
        store(QString(SettingsKeys::GuiCycleStoringElement), 1 << 9);
        page()->refreshFromConfig();
        // The box is checked although group B is absent, because the page takes the state from the
        // stored bit.
        QVERIFY(box(QStringLiteral("SigmB"))->isChecked());
        QTest::mouseClick(control(QStringLiteral("radioButton_elementOn")), Qt::LeftButton);
        // Bits 0 to 3 are the elements and bit 8 is sigma A, which makes 0x00F + 0x100 = 0x10F.
        // The old bit 9 of sigma B is gone from the setting, even though its hidden box stays
        // checked.
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleStoringElement)).toInt(), 0x10F);
        for (const char *present : {"Element1", "Element2", "Element3", "Element4", "SigmA"})
            QVERIFY2(box(QLatin1String(present))->isChecked(), present);
        for (const char *absent : {"Element5", "Element6", "SigmB", "SigmC"})
            QVERIFY2(box(QLatin1String(absent))->isHidden(), absent);
        QVERIFY(box(QStringLiteral("SigmB"))->isChecked());
        QVERIFY(!box(QStringLiteral("Element6"))->isChecked());
        QVERIFY(control(QStringLiteral("radioButton_elementOn"))->isChecked());
        QVERIFY(!control(QStringLiteral("radioButton_elementOff"))->isChecked());
        // One ALL command stands for the whole selection; the boxes that it checks send nothing of
        // their own.
        QCOMPARE(sentStoringCommands(), QList<QByteArray>{":FILE:SAVE:NUMeric:CBCycle:ELEMent:ALL 1\n"});

        // One box off leaves neither ALL button; on again checks ALL ON, with no ALL command.
        QTest::mouseClick(box(QStringLiteral("Element2")), Qt::LeftButton);
        // Element 2 is bit 1, so 0x10F - 0x002 = 0x10D.
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleStoringElement)).toInt(), 0x10D);
        QVERIFY(!control(QStringLiteral("radioButton_elementOn"))->isChecked());
        QVERIFY(!control(QStringLiteral("radioButton_elementOff"))->isChecked());
        QTest::mouseClick(box(QStringLiteral("Element2")), Qt::LeftButton);
        // The ALL ON button follows from the boxes of the present channels. The hidden, unchecked
        // boxes of elements 5 and 6 do not keep it from being checked.
        QVERIFY(control(QStringLiteral("radioButton_elementOn"))->isChecked());
        QCOMPARE(sentStoringCommands(), (QList<QByteArray>{":FILE:SAVE:NUMeric:CBCycle:Element2 0\n",
                                                           ":FILE:SAVE:NUMeric:CBCycle:Element2 1\n"}));
    }

    void storingTheLastBoxOffChecksAllOff()
    {
        // P is the seventeenth function in the order drawn, so its bit is 16. With this single bit
        // set, one click empties the selection.
        store(QString(SettingsKeys::GuiCycleStoringFunction), 1 << 16);
        page()->refreshFromConfig();
        QVERIFY(!control(QStringLiteral("radioButton_funcOff"))->isChecked());
        QTest::mouseClick(box(QStringLiteral("P")), Qt::LeftButton);
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleStoringFunction)).toInt(), 0);
        QVERIFY(control(QStringLiteral("radioButton_funcOff"))->isChecked());
        QVERIFY(!control(QStringLiteral("radioButton_funcOn"))->isChecked());

        QTest::mouseClick(control(QStringLiteral("radioButton_funcOn")), Qt::LeftButton);
        // The 26 functions take the bits 0 to 25, so the full mask is 2^26 - 1 = 67108863.
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleStoringFunction)).toInt(), (1 << 26) - 1);
        QTest::mouseClick(control(QStringLiteral("radioButton_funcOff")), Qt::LeftButton);
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleStoringFunction)).toInt(), 0);
        // Clearing the last box checks ALL OFF but sends the command for P alone. The two ALL
        // commands come from the clicks on the ALL buttons.
        QCOMPARE(sentStoringCommands(),
                 (QList<QByteArray>{":FILE:SAVE:NUMeric:CBCycle:P 0\n", ":FILE:SAVE:NUMeric:CBCycle:FUNCtion:ALL 1\n",
                                    ":FILE:SAVE:NUMeric:CBCycle:FUNCtion:ALL 0\n"}));
    }

    void aWiringGroupThatGoesIsNoLongerStored()
    {
        // The third group is made of elements 3 and 4 while the second id is unused, so sigma C
        // appears without sigma B.
        announceWiring({1, 1, 3, 3});
        QVERIFY(!box(QStringLiteral("SigmC"))->isHidden());
        QTest::mouseClick(box(QStringLiteral("SigmC")), Qt::LeftButton);
        // No other element bit is set after init(), so the setting is exactly bit 10, or 1024.
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleStoringElement)).toInt(), 1 << 10);
        QVERIFY(m_session.log->clear());

        // Elements 3 and 4 leave their group. The page has to react to the announcement alone,
        // with no click or refresh.
        announceWiring({1, 1, 0, 0});
        QVERIFY(!box(QStringLiteral("SigmC"))->isChecked());
        QVERIFY(box(QStringLiteral("SigmC"))->isHidden());
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleStoringElement)).toInt(), 0);
        // The instrument still had sigma C selected from the click, so dropping the group has to
        // be sent as an explicit 0.
        QCOMPARE(sentStoringCommands(), QList<QByteArray>{":FILE:SAVE:NUMeric:CBCycle:SigmC 0\n"});
    }

    // While a measurement holds data the item choices are locked; the list
    // number and the cursor, which only point, stay free.
    void choicesWaitForReset()
    {
        // Started is a status in which the choices are locked. The packet below then fills the
        // cache, so that a wrongly accepted choice could be noticed by lost records.
        QVERIFY(reportStatus(StatusStarted));
        m_session.fixture.instrument->sendPacket(CycleRecordFixture::dataPacket(
            {{CycleMeasureDataCache::keyOf(0, 0), 0, 230.0}, {CycleMeasureDataCache::keyOf(0, 1), 0, 5.0}}));
        // The packet travels through the simulated instrument and arrives later, hence the retry.
        // The two values have different keys and count as two records.
        QTRY_COMPARE_WITH_TIMEOUT(module()->dataCache().recordCount(), 2, SessionFixture::WaitMs);
        for (const char *section : {"widget_func", "widget_element", "widget_storeElement", "widget_storeFunc"})
            QVERIFY2(!control<QWidget>(QLatin1String(section))->isEnabled(), section);
        QVERIFY(control<QWidget>(QStringLiteral("widget_listnum"))->isEnabled());
        QVERIFY(cursorField()->isEnabled());

        // Choices that arrive anyway change nothing.
        control<QWidget>(QStringLiteral("widget_func"))->setEnabled(true);
        // Disabled widgets receive no mouse clicks, so both sections are enabled by hand to let
        // the clicks reach the page's own guard.
        control<QWidget>(QStringLiteral("widget_element"))->setEnabled(true);
        QTest::mouseClick(control(QStringLiteral("radioButton_P")), Qt::LeftButton);
        QTest::mouseClick(control(QStringLiteral("radioButton_SigmA")), Qt::LeftButton);
        QCOMPARE(stored(itemKey(0)).toInt(), Code::makeCode(0, 0, 1));
        QCOMPARE(module()->itemConfig().itemFuncType(0), Code::makeCode(0, 0, 1));
        // The clicks had moved the check marks to P and sigma A, so the page has to put them back
        // to the stored function and channel.
        QVERIFY(control(QStringLiteral("radioButton_Urms"))->isChecked());
        QVERIFY(control(QStringLiteral("radioButton_Element1"))->isChecked());
        // The refused choices must not empty the cache: the measured values would be lost for a
        // change that did not take place.
        QCOMPARE(module()->dataCache().recordCount(), 2);
        QCOMPARE(sentItemCommands(), QList<QByteArray>{});

        QTest::mouseClick(control(QStringLiteral("radioBtn_listNo_2")), Qt::LeftButton);
        QCOMPARE(stored(QString(SettingsKeys::GuiCycleListItemNum)).toInt(), 1);
        // Changing the list number still loads the other item while the choices are locked; item 2
        // is Irms by default.
        QVERIFY(control(QStringLiteral("radioButton_Irms"))->isChecked());
        enter(cursorField(), QStringLiteral("3"));
        QCOMPARE(sentCursorCommands(), QList<QByteArray>{":CBCycle:DISPlay:CURSor 3\n"});
        QCOMPARE(module()->dataCache().recordCount(), 2);

        // Unlocks the sections again and leaves the module idle, as init() requires for the next
        // case.
        QVERIFY(reportStatus(CycleMeasure::Idle));
        for (const char *section : {"widget_func", "widget_element", "widget_storeElement", "widget_storeFunc"})
            QVERIFY2(control<QWidget>(QLatin1String(section))->isEnabled(), section);
    }

    // The page as the user sees it: the offered functions and channels at
    // their places, the storing rows drawn disabled while measuring.
    void renderedPageShowsTheOfferedChoices()
    {
        // Waits for the tab to be shown, because the positions below are valid once the page is
        // laid out.
        QTRY_VERIFY(page()->isVisible());
        QWidget *functions = control<QWidget>(QStringLiteral("widget_func"));
        QPicture picture;
        functions->render(&picture);
        std::unique_ptr<RecordingPaintDevice> drawn = RecordingPaintDevice::play(picture, functions->size());
        const QStringList texts{"Urms", "Irms",   "Urmn",   "Irmn",   "Umn",    "Imn",     "Udc", "Idc", "Uac",
                                "Iac",  "U+Peak", "I+Peak", "U-Peak", "I-Peak", "Cfu",     "Cfi", "P",   "Q",
                                "S",    "Phi",    "λ",      "Pc",     "Speed1", "Torque1", "Pm1", "Freq"};
        // The first text drawn is left out, as it is not one of the choices. The rest has to match
        // in order as well as in number.
        QCOMPARE(drawn->textList().mid(1), texts);
        for (int n = 0; n < texts.size(); ++n) {
            // Seven functions fit in a row, 85 px apart, with rows 35 px apart. P has n = 16,
            // which is row 2, column 2, so its place starts at (148 + 170, 7 + 70) = (318, 77).
            const QRect place(QPoint(148 + 85 * (n % 7), 7 + 35 * (n / 7)), QSize(73, 25));
            QVERIFY2(place.contains(drawn->find(texts.at(n))->box.center().toPoint()), qPrintable(texts.at(n)));
        }
        QWidget *channels = control<QWidget>(QStringLiteral("widget_element"));
        QPicture channelPicture;
        channels->render(&channelPicture);
        drawn = RecordingPaintDevice::play(channelPicture, channels->size());
        QCOMPARE(drawn->textList().mid(1), (QStringList{"Element1", "Element2", "Element3", "Element4", "ΣA"}));
        // Four elements fill the places up to x = 488, so the group label has to lie to the right
        // of that.
        QCOMPARE(drawn->find(QStringLiteral("ΣA"))->box.center().x() > 148 + 4 * 85, true);

        QVERIFY(reportStatus(StatusStarted));
        QCheckBox *element1 = box(QStringLiteral("Element1"));
        // The box is checked by hand, and so is the reference, so the two indicators differ by
        // nothing but their enabled state.
        element1->setChecked(true);
        const QImage image = page()->grab().toImage();
        const QPoint indicator = element1->mapTo(page(), QPoint(8, element1->height() / 2));
        QCheckBox reference;
        // A bare check box would be drawn in the default style. With the sheet copied, its pixels
        // can be compared with those of the page.
        reference.setStyleSheet(element1->styleSheet());
        reference.resize(element1->size());
        reference.setChecked(true);
        const QColor enabled = reference.grab().toImage().pixelColor(8, element1->height() / 2);
        reference.setEnabled(false);
        const QColor disabled = reference.grab().toImage().pixelColor(8, element1->height() / 2);
        // The last comparison means something just when the two states have different colours at
        // this pixel.
        QVERIFY(enabled != disabled);
        QCOMPARE(image.pixelColor(indicator), disabled);
        QVERIFY(reportStatus(CycleMeasure::Idle));
    }

    // Last: the instrument's set-up is replaced by bare headers.
    void offeredChoicesFollowTheInstrument_data()
    {
        // The rows set elements, motor card and wiring groups directly. An empty function list
        // means that the row checks the height alone.
        QTest::addColumn<quint32>("elementMask");
        QTest::addColumn<quint32>("motorWord");
        QTest::addColumn<int>("wiringMask");
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<int>("channelHeight");
        QTest::newRow("no elements, the motor card")
            << 0u << MotorInSlot8 << 0 << QStringList{"Speed", "Torque", "Pm", "Freq"} << 34;
        QTest::newRow("no elements, no motor card") << 0u << 0u << 0 << QStringList{"Freq"} << 34;
        // Four elements, three groups and the motor make eight channels, which fit in one row of
        // height 34.
        QTest::newRow("eight channels: one row") << 0x0Fu << MotorInSlot8 << 0x7 << QStringList() << 34;
        // A fifth element makes it nine, so a second row is needed and the height grows by 36 to
        // 70.
        QTest::newRow("nine channels: two rows") << 0x1Fu << MotorInSlot8 << 0x7 << QStringList() << 70;
    }
    void offeredChoicesFollowTheInstrument()
    {
        QFETCH(quint32, elementMask);
        QFETCH(quint32, motorWord);
        QFETCH(int, wiringMask);
        QFETCH(QStringList, functions);
        QFETCH(int, channelHeight);
        // The header has to be applied first, since initItem() builds the choices from the
        // elements and the motor card, and the wiring has to be known by then too.
        CycleRecordFixture::applyConfigHeader(elementMask, motorWord);
        page()->onWiringChanged(wiringMask);
        page()->initItem();
        if (!functions.isEmpty()) {
            QCOMPARE(shownButtons("widget_func"), functions);
            QStringList boxes;
            for (QCheckBox *storing :
                 control<QWidget>(QStringLiteral("widget_storeFunc"))->findChildren<QCheckBox *>()) {
                if (!storing->isHidden())
                    boxes << storing->objectName().section(QLatin1Char('_'), -1);
            }
            // The storing boxes come in the order of the object tree, so both lists are sorted.
            // The order on the page was checked above, before this changes the fetched list.
            std::sort(boxes.begin(), boxes.end());
            std::sort(functions.begin(), functions.end());
            QCOMPARE(boxes, functions);
        }
        // The minimum height is compared, as it is what reserves the rows, whether or not the page
        // has been laid out again.
        QCOMPARE(control<QWidget>(QStringLiteral("widget_element"))->minimumHeight(), channelHeight);
    }

private:
    CyclePageSession m_session;
    // Declared after the session and therefore destroyed before it; the window has been closed by
    // then in cleanupTestCase().
    std::unique_ptr<GcfgDataSystem> m_system;
};

// As the test class is declared in this source file, its moc output is included after it.
QTEST_MAIN(CycleItemTest)
#include "tst_cycleitem.moc"
