// The X-Y settings page and its function panel against the simulated
// instrument over loopback: which element buttons each function offers and
// where they stand, what the order and limit edits hand the manager (and the
// instrument receives) for one Return, what a refresh shows and locks, the
// function grid as the motor board and mode allow it, and the page and panel
// as they are drawn.
#include "ConnectedInstrument.h"
#include "Buttons.h"
#include "FunctionButtonSet.h"
#include "GXYViewDataManager.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgDataSystem.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "ProgramLook.h"
#include "RecordingPaintDevice.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "TestSupport.h"
#include "WinItemSetting.h"
#include "WinXYSetting.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

using Xy = GXYViewDataManager;
using Item = GpckDataBasicItem;
using Ids = QList<int>;
using Lines = QList<QByteArray>;

// Bit n stands for element n + 1. The motor board sits in the eighth slot, so an instrument with
// one has at most elements 1 to 7.
constexpr quint32 AllEight = 0xFF;
constexpr quint32 ElementsOneToSeven = 0x7F;

// Indexed by the manager's item numbers, so the order has to stay that of ItemX, ItemY1 and
// ItemY2.
const char *const Suffixes[] = {"X", "Y1", "Y2"};
// The radio-button indicator's width in the program's look.
constexpr int IndicatorWidth = 27;

// The defaults describe eight elements and no motor board, so `{}` names the plain instrument that
// init() puts back before each test.
struct Instrument
{
    quint32 elementMask = AllEight;
    bool motorBoard = false;
};

// The table is static and reused, so both fields are written on each call. Clearing the motor word
// matters as much as setting it: otherwise a board from one row would still be there in the next.
void applyInstrument(const Instrument &instrument)
{
    static CONFIG_TABLE_TYPE table = {};
    table.header.elementMask = instrument.elementMask;
    table.header.motorWord = instrument.motorBoard ? GlobalData::MotorInSlot8Bit : 0;
    GPowerAnalyzer::instance()->applyConfig(&table);
}

// Composes a control's object name: "funcBtn" with item 1 gives "funcBtnY1".
QString named(const char *prefix, int item)
{
    return QLatin1String(prefix) + QLatin1String(Suffixes[item]);
}

} // namespace

// Lets Instrument be a column of a data table. The macro specialises a Qt template and therefore
// has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(Instrument)

class XySettingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void offeredElementButtons_data();
    void offeredElementButtons();
    void elementButtonsSetTheirChannel_data();
    void elementButtonsSetTheirChannel();
    void entriesReachTheInstrument_data();
    void entriesReachTheInstrument();
    void refreshShowsOrderAndLimits_data();
    void refreshShowsOrderAndLimits();
    void refreshLocksY2AndHeldItems();
    void refreshShowsTheStoredPickPoints();
    void controlsSendTheirCommands_data();
    void controlsSendTheirCommands();
    void pickPointsChangeOnlyTheirButton();
    void functionChoiceReachesTheInstrument_data();
    void functionChoiceReachesTheInstrument();
    void panelGridFollowsTheMotorBoard_data();
    void panelGridFollowsTheMotorBoard();
    void panelChoosesOnlyOnOfferedButtons();
    void panelFollowsUserFunctionNames();
    void renderedPageShowsTheItem();
    void renderedPanelShowsTheCheckedFunction();
    void retranslateKeepsTheItemTexts();

private:
    // Looks a control up by type and object name. The callers use the result at once, so the
    // warning is what tells which name was wrong when a control has been renamed.
    template <typename T>
    T *control(const QString &name) const
    {
        T *found = m_page->findChild<T *>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    // The X-Y commands the instrument received since the last call.
    Lines xyCommands();
    void typeAndReturn(LineEdit *edit, const QString &text);

    std::unique_ptr<TestEnvironment> m_env;
    // Where the manager's commands arrive. They are compared as the bytes received over the
    // connection, not as calls to the manager.
    ConnectedInstrument m_link;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<GcfgDataMeasure> m_measure;
    std::unique_ptr<GcfgDataSystem> m_system;
    std::unique_ptr<Xy> m_xy;
    // Made anew for each test by init() and deleted by cleanup(), while the objects above live for
    // the whole run.
    std::unique_ptr<WinXYSetting> m_page;
};

void XySettingTest::initTestCase()
{
    // A signal spy can record an argument only if its type is known to the meta-object system; the
    // panel's itemChecked signal carries this enum.
    qRegisterMetaType<Item::enum_BasicItem>();
    m_env = std::make_unique<TestEnvironment>();
    TestEnvironment::bindLiveAnalyzer();
    // A failed connection ends the set-up here, and Qt Test then does not run the tests.
    QVERIFY(m_link.connect());
    m_motor = std::make_unique<GcfgDataMotor>();
    m_measure = std::make_unique<GcfgDataMeasure>();
    m_system = std::make_unique<GcfgDataSystem>();
    m_xy = std::make_unique<Xy>();
}

// The page goes before the manager it works on, and the link stops once neither is left to send.
void XySettingTest::cleanupTestCase()
{
    m_page.reset();
    m_xy.reset();
    m_link.stop();
}

// Brings settings, motor mode and items to a known state, then builds the page on top of it. The
// order counts: the page reads the state in refreshSetting(), and the commands that all this
// causes are dropped at the end, so that a test sees only its own.
void XySettingTest::init()
{
    applyInstrument({});
    m_motor->setMotorMode(GcfgDataMotor::SingleMotor);
    Settings *store = Settings::instance();
    // The hold state locks the page's item controls, so it has to be cleared even if the test that
    // set it stopped half way.
    store->setValue(QString(SettingsKeys::SysHoldState), false);
    store->setValue(QString(SettingsKeys::GuiXyViewDecimationPoints), Xy::DefaultPickPoints);
    // Indexed by item: X shows Urms, Y1 Irms and Y2 P, all on channel 0, which the commands write
    // as element 1.
    const int functions[] = {Item::ItemUrms, Item::ItemIrms, Item::ItemP};
    for (quint8 item = 0; item < Xy::ItemCount; ++item) {
        m_xy->setItemFunction(item, functions[item]);
        m_xy->setItemChannel(item, 0);
        m_xy->setItemOrder(item, 0);
        m_xy->setScaleMode(item, Xy::ScaleAuto);
        m_xy->setScaleLimit(item, Xy::DefaultUpperScale, Xy::DefaultLowerScale);
    }
    m_xy->setY2ItemState(true);
    m_page = std::make_unique<WinXYSetting>();
    m_page->refreshSetting();
    // Called for its effect only: what has arrived up to now is consumed and cannot appear in the
    // test's first comparison.
    xyCommands();
}

// Runs after a failed test as well, so no page is left to react while init() resets the manager.
void XySettingTest::cleanup()
{
    m_page.reset();
}

Lines XySettingTest::xyCommands()
{
    // Everything up to the mark is taken, so a comparison with an empty list means that nothing
    // was sent, not that nothing has arrived yet.
    const QByteArray received = m_link.receivedBytesUpToMark();
    Lines lines;
    for (const QByteArray &line : received.split('\n')) {
        // The manager writes its commands both as ":DISPlay:XYView:" and as ":DISPLAY:XYVIEW:", so
        // the prefix is compared in capitals. The line itself keeps its spelling and gets back the
        // newline that split() removed.
        if (line.toUpper().startsWith(":DISPLAY:XYVIEW:"))
            lines << line + '\n';
    }
    return lines;
}

// The text goes in key by key, so the edit's validator judges each character. setText() would put
// it in unchecked.
void XySettingTest::typeAndReturn(LineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void XySettingTest::offeredElementButtons_data()
{
    // Button ids 0 to 7 are elements 1 to 8, id 8 is the motor and 9 to 11 are the wiring groups
    // ΣA to ΣC. Mask 0x13 has bits 0, 1 and 4 set, which is elements 1, 2 and 5; 0x0F is elements
    // 1 to 4.
    QTest::addColumn<quint32>("elementMask");
    QTest::addColumn<bool>("motorBoard");
    QTest::addColumn<int>("function");
    QTest::addColumn<Ids>("offered");

    QTest::newRow("Urms, eight elements, three groups")
        << AllEight << false << int(Item::ItemUrms) << Ids{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
    QTest::newRow("λ(*) is an element and group function")
        << AllEight << false << int(Item::ItemLambdak) << Ids{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
    // With three elements fitted only one wiring group is offered, so id 9 appears without 10 and
    // 11. Eight elements give three groups, and four give two.
    QTest::newRow("Pc after the element-only run") << 0x13u << false << int(Item::ItemPc) << Ids{0, 1, 4, 9};
    QTest::newRow("Urms, elements 1 2 5 and one group") << 0x13u << false << int(Item::ItemUrms) << Ids{0, 1, 4, 9};
    // Six is the limit of a row: a seventh button would start the second one and double the
    // panel's height.
    QTest::newRow("six buttons still make one row") << 0x0Fu << false << int(Item::ItemUrms) << Ids{0, 1, 2, 3, 9, 10};
    QTest::newRow("FreqU: elements only") << AllEight << false << int(Item::ItemFreqU) << Ids{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("φ(*) to hcf: elements only") << 0x13u << false << int(Item::ItemPhik) << Ids{0, 1, 4};
    QTest::newRow("hcf: elements only") << 0x13u << false << int(Item::ItemHcf) << Ids{0, 1, 4};
    QTest::newRow("PosU: wiring groups only") << AllEight << false << int(Item::ItemPosU) << Ids{9, 10, 11};
    // Even element 1 is not offered, although it is fitted.
    QTest::newRow("ΔU1 with one element: nothing") << 0x01u << false << int(Item::ItemDeltaU1) << Ids{};
    // The motor is the only choice for a motor function; the seven fitted elements are not offered
    // beside it.
    QTest::newRow("Speed1: the motor") << ElementsOneToSeven << true << int(Item::ItemSpeed1) << Ids{8};
    QTest::newRow("Pm2: the motor") << ElementsOneToSeven << true << int(Item::ItemPm2) << Ids{8};
    // This function and the two after it belong to no element, so the row of buttons stays empty.
    QTest::newRow("None") << AllEight << false << int(Item::ItemNone) << Ids{};
    QTest::newRow("η1") << AllEight << false << int(Item::ItemEta1) << Ids{};
    QTest::newRow("F20") << AllEight << false << int(Item::ItemF20) << Ids{};
}

void XySettingTest::offeredElementButtons()
{
    QFETCH(quint32, elementMask);
    QFETCH(bool, motorBoard);
    QFETCH(int, function);
    QFETCH(Ids, offered);
    applyInstrument({elementMask, motorBoard});
    m_xy->setItemFunction(Xy::ItemY1, function);
    // The commands of the preparation are dropped, so that the last comparison speaks of the
    // refresh alone.
    xyCommands();
    m_page->refreshSetting();

    Ids shown;
    for (int id = 0; id < WinXYSetting::ElementButtonCount; ++id) {
        // The page is not shown in this test, so isVisible() would be false for each button.
        // isHidden() tells whether the button itself was withheld.
        auto *button = control<RadioButton>(QStringLiteral("itemElement%1Y1").arg(id));
        if (!button->isHidden())
            shown << id;
    }
    QCOMPARE(shown, offered);
    // The offered buttons close up, six to a row, and a button's place is its index in the list,
    // not its id. With all eleven, ΣA has id 9 but place 8: column 8 % 6 = 2, row 8 / 6 = 1, at
    // (133 + 168, 24) = (301, 24).
    for (int place = 0; place < offered.size(); ++place) {
        auto *button = control<RadioButton>(QStringLiteral("itemElement%1Y1").arg(offered[place]));
        QCOMPARE(button->pos(), QPoint(133 + 84 * (place % 6), 24 * (place / 6)));
        QVERIFY(button->isEnabled());
    }
    QCOMPARE(control<QWidget>("lblElementY1")->pos(), QPoint(0, 0));
    QCOMPARE(control<QWidget>("widgetElementY1")->height(), offered.size() > 6 ? 48 : 24);
    // Laying out the buttons is display only, so a refresh must not send anything.
    QCOMPARE(xyCommands(), Lines{});
}

// Up to id 7 the button id is the channel. Element8 and Motor share channel 7, so the group
// buttons are one ahead of theirs: id 9 sets channel 8 and id 11 sets channel 10.
void XySettingTest::elementButtonsSetTheirChannel_data()
{
    QTest::addColumn<Instrument>("instrument");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("buttonId");
    QTest::addColumn<int>("channel");
    QTest::addColumn<Lines>("commands");

    QTest::newRow("Element8 is the eighth slot") << Instrument{} << int(Item::ItemUrms) << 7 << 7
                                                 << Lines{":DISPlay:XYView:ITEMY1:FUNCtion URMS, 8, 0 \n"};
    // Channel 7 is written as MOTOR here and as 8 in the row above: the command names the channel
    // by what the function can be measured on.
    QTest::newRow("Motor is the eighth slot too") << Instrument{ElementsOneToSeven, true} << int(Item::ItemSpeed1)
                                                  << 8 << 7
                                                  << Lines{":DISPlay:XYView:ITEMY1:FUNCtion Speed1, MOTOR, 0 \n"};
    QTest::newRow("ΣA is channel 8") << Instrument{} << int(Item::ItemUrms) << 9 << 8
                                     << Lines{":DISPlay:XYView:ITEMY1:FUNCtion URMS, SIGMA, 0 \n"};
    QTest::newRow("ΣC is channel 10") << Instrument{} << int(Item::ItemPosU) << 11 << 10
                                      << Lines{":DISPlay:XYView:ITEMY1:FUNCtion PosU, SIGMC, 0 \n"};
}

void XySettingTest::elementButtonsSetTheirChannel()
{
    QFETCH(Instrument, instrument);
    QFETCH(int, function);
    QFETCH(int, buttonId);
    QFETCH(int, channel);
    QFETCH(Lines, commands);
    applyInstrument(instrument);
    m_xy->setItemFunction(Xy::ItemY1, function);
    // Start from another channel, so that the choice is a change.
    m_xy->setItemChannel(Xy::ItemY1, 1);
    // The refresh must follow the function change, since it decides which buttons are offered; a
    // withheld one could not be chosen by a user.
    m_page->refreshSetting();
    xyCommands();

    auto *button = control<RadioButton>(QStringLiteral("itemElement%1Y1").arg(buttonId));
    QVERIFY(!button->isHidden());
    button->click();
    QCOMPARE(m_xy->itemChannel(Xy::ItemY1), channel);
    QCOMPARE(xyCommands(), commands);
    QVERIFY(button->isChecked());
}

void XySettingTest::entriesReachTheInstrument_data()
{
    // Each entry is "edit=text" (typed, then Return), "edit:text" (shown as
    // a refresh shows it, then Return) or "edit~text" (typed, then the edit
    // loses the focus); the edits are order, upper and lower.
    QTest::addColumn<int>("function");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<Lines>("commands");
    QTest::addColumn<QString>("shownUpper");
    QTest::addColumn<QString>("shownLower");

    // Both beginnings end just before the values under test. A limits command carries both limits
    // even if one was edited, so each row spells out the one left alone as well.
    const QByteArray uk = ":DISPlay:XYView:ITEMY1:FUNCtion UK, 1, ";
    const QByteArray limits = ":DISPLAY:XYVIEW:ITEMY1:SCALING:VALUE ";
    // 500 is the highest single order; 501 is kept for Total, so typing a larger number must not
    // select it.
    QTest::newRow("order 700 is 500") << int(Item::ItemUk) << QStringList{"order=700"} << Lines{uk + "500 \n"}
                                      << "10.000" << "5.000";
    // The order starts at 0, and setting it to 0 again would be no change. The 7 before it makes
    // the clamped -3 show up as a command.
    QTest::newRow("order -3 is 0") << int(Item::ItemUk) << QStringList{"order=7", "order=-3"}
                                   << Lines{uk + "7 \n", uk + "0 \n"} << "10.000" << "5.000";
    // Total is what the edit shows for order 501, so a Return on the unchanged display has to read
    // it back as 501 and not as a bad number.
    QTest::newRow("order Total is 501") << int(Item::ItemUk) << QStringList{"order=7", "order:Total"} << Lines{uk + "7 \n", uk + "501 \n"}
                                        << "10.000" << "5.000";
    QTest::newRow("an order the validator refuses sends nothing")
        << int(Item::ItemUk) << QStringList{"order=-"} << Lines{} << "10.000" << "5.000";
    // The first command pairs the new upper limit with the stored lower one, 5; the second carries
    // the upper limit already clamped. 36003599 is 10000:59:59 in seconds. The edits show Time
    // without decimals, but the command keeps three.
    QTest::newRow("Time upper 40000000 is 36003599, lower -5 is 0")
        << int(Item::ItemTime) << QStringList{"upper=40000000", "lower=-5"}
        << Lines{limits + "36003599.000, 5.000 \n", limits + "36003599.000, 0.000 \n"} << "36003599" << "0";
    QTest::newRow("Urms upper 1000000 is 99999.999") << int(Item::ItemUrms) << QStringList{"upper=1000000"}
                                                     << Lines{limits + "99999.999, 5.000 \n"} << "99999.999"
                                                     << "5.000";
    // A Return can make a line edit report both the key and the end of editing; only one command
    // may come of it.
    QTest::newRow("one Return sends once") << int(Item::ItemUrms) << QStringList{"lower=-2.5"}
                                           << Lines{limits + "10.000, -2.500 \n"} << "10.000" << "-2.500";
    // 5.0005 - 5 is 0.0005, less than the least span, so the entry is refused as a whole. The edit
    // must not go on showing it, hence the stored 10.000.
    QTest::newRow("a span below 0.00099 is dropped and the stored limits return")
        << int(Item::ItemUrms) << QStringList{"upper=5.0005"} << Lines{} << "10.000" << "5.000";
    // 11 would lie above the upper limit of 10, a negative span, and is dropped in the same way.
    QTest::newRow("upper below lower is dropped") << int(Item::ItemUrms) << QStringList{"lower=11"} << Lines{}
                                                  << "10.000" << "5.000";
    // The typed 20 stays in the edit without being stored: the manager still holds 10. Only Return
    // hands an entry over.
    QTest::newRow("leaving an edit sends nothing")
        << int(Item::ItemUk) << QStringList{"upper~20", "order~3"} << Lines{} << "20" << "5.000";
}

void XySettingTest::entriesReachTheInstrument()
{
    QFETCH(int, function);
    QFETCH(QStringList, entries);
    QFETCH(Lines, commands);
    QFETCH(QString, shownUpper);
    QFETCH(QString, shownLower);
    m_xy->setItemFunction(Xy::ItemY1, function);
    // Manual mode, because the limit edits are locked and show dashes on the automatic scale.
    m_xy->setScaleMode(Xy::ItemY1, Xy::ScaleManual);
    m_xy->setScaleLimit(Xy::ItemY1, 10.0, 5.0);
    m_page->refreshSetting();
    m_page->show();
    xyCommands();

    for (const QString &entry : entries) {
        // The first marker found parts the edit's name from its text, so "order=-3" gives "order"
        // and "-3". A text that contains a marker itself would be cut short.
        const QStringList parts = entry.split(QRegularExpression(QStringLiteral("[=:~]")));
        // The character right after the name is the marker that picks one of the three ways of
        // entry.
        const QChar how = entry.at(parts[0].size());
        const char *prefix = parts[0] == "order" ? "orderValue" : parts[0] == "upper" ? "itemUpperScale" : "itemLowerScale";
        auto *edit = control<LineEdit>(named(prefix, Xy::ItemY1));
        if (how == QLatin1Char('=')) {
            typeAndReturn(edit, parts[1]);
        } else if (how == QLatin1Char(':')) {
            edit->setText(parts[1]);
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            edit->clear();
            QTest::keyClicks(edit, parts[1]);
            // The event is sent straight to the edit, so the test does not need the window to hold
            // the real focus.
            QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &focusOut);
        }
    }
    // Compared once for all entries together, so the order in which the commands arrive is checked
    // too.
    QCOMPARE(xyCommands(), commands);
    QCOMPARE(control<LineEdit>("itemUpperScaleY1")->text(), shownUpper);
    QCOMPARE(control<LineEdit>("itemLowerScaleY1")->text(), shownLower);
}

void XySettingTest::refreshShowsOrderAndLimits_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shownOrder");
    QTest::addColumn<bool>("orderEnabled");
    QTest::addColumn<QString>("shownUpper");
    QTest::addColumn<QString>("shownLower");

    // Urms has no harmonics, so its order field is locked at 0. On the automatic scale both limits
    // read as dashes, whatever is stored.
    QTest::newRow("non-harmonic: order 0, locked") << int(Item::ItemUrms) << 0 << Xy::ScaleAuto << "0" << false
                                                   << "------" << "------";
    QTest::newRow("harmonic order 501 reads Total") << int(Item::ItemIk) << 501 << Xy::ScaleAuto << "Total" << true
                                                    << "------" << "------";
    QTest::newRow("harmonic order 13") << int(Item::ItemPhdfk) << 13 << Xy::ScaleManual << "13" << true << "400.000"
                                       << "-12.500";
    QTest::newRow("Time limits without decimals") << int(Item::ItemTime) << 0 << Xy::ScaleManual << "0" << false
                                                  << "400" << "0";
}

void XySettingTest::refreshShowsOrderAndLimits()
{
    QFETCH(int, function);
    QFETCH(int, order);
    QFETCH(int, mode);
    QFETCH(QString, shownOrder);
    QFETCH(bool, orderEnabled);
    QFETCH(QString, shownUpper);
    QFETCH(QString, shownLower);
    m_xy->setItemFunction(Xy::ItemX, function);
    m_xy->setItemOrder(Xy::ItemX, unsigned(order));
    m_xy->setScaleMode(Xy::ItemX, mode);
    // Time has no values below zero, so it gets 0 as its lower limit; the other functions get a
    // negative one to show the sign.
    m_xy->setScaleLimit(Xy::ItemX, 400.0, function == Item::ItemTime ? 0.0 : -12.5);
    xyCommands();
    m_page->refreshSetting();

    QCOMPARE(control<LineEdit>("orderValueX")->text(), shownOrder);
    QCOMPARE(control<LineEdit>("orderValueX")->isEnabled(), orderEnabled);
    // The Total button follows the order edit, as both set the same value.
    QCOMPARE(control<Button>("orderBtnX")->isEnabled(), orderEnabled);
    const bool manual = mode == Xy::ScaleManual;
    QCOMPARE(control<RadioButton>("itemManualX")->isChecked(), manual);
    QCOMPARE(control<RadioButton>("itemAutoX")->isChecked(), !manual);
    for (const char *name : {"itemUpperScaleX", "itemLowerScaleX"})
        QCOMPARE(control<LineEdit>(name)->isEnabled(), manual);
    QCOMPARE(control<LineEdit>("itemUpperScaleX")->text(), shownUpper);
    QCOMPARE(control<LineEdit>("itemLowerScaleX")->text(), shownLower);
    QCOMPARE(control<Button>("funcBtnX")->text(), m_xy->itemTitleText(Xy::ItemX));
    // Showing values puts text into edits and checks buttons, and none of that may be taken for an
    // entry by the user.
    QCOMPARE(xyCommands(), Lines{});
}

void XySettingTest::refreshLocksY2AndHeldItems()
{
    // A harmonic function on a manual scale would leave the order and limit edits of Y2 open, so
    // whatever is locked below is locked by the switch alone.
    m_xy->setItemFunction(Xy::ItemY2, Item::ItemUk);
    m_xy->setScaleMode(Xy::ItemY2, Xy::ScaleManual);
    m_xy->setY2ItemState(false);
    xyCommands();
    m_page->refreshSetting();

    // Collects all controls that edit one item: function, order, scale and the twelve element
    // buttons, hidden ones included.
    const auto itemControls = [this](int item) {
        QList<QWidget *> controls{control<QWidget>(named("funcBtn", item)), control<QWidget>(named("orderValue", item)),
                                  control<QWidget>(named("orderBtn", item)), control<QWidget>(named("itemAuto", item)),
                                  control<QWidget>(named("itemManual", item)),
                                  control<QWidget>(named("itemUpperScale", item)),
                                  control<QWidget>(named("itemLowerScale", item))};
        for (int id = 0; id < WinXYSetting::ElementButtonCount; ++id)
            controls << control<QWidget>(QStringLiteral("itemElement%1").arg(id) + QLatin1String(Suffixes[item]));
        return controls;
    };
    auto *y2Switch = control<Switch>("itemSwitchY2");
    QVERIFY(!y2Switch->isChecked());
    // The switch has to stay usable while the item is off, as it is the way back on.
    QVERIFY(y2Switch->isEnabled());
    for (QWidget *widget : itemControls(Xy::ItemY2))
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    QVERIFY(control<QWidget>("funcBtnY1")->isEnabled());

    // Y2 is switched on together with the hold, so the locks that follow come from the hold and
    // cover X and Y1 too.
    Settings::instance()->setValue(QString(SettingsKeys::SysHoldState), true);
    m_xy->setY2ItemState(true);
    xyCommands();
    m_page->refreshSetting();
    QVERIFY(y2Switch->isChecked());
    QVERIFY(y2Switch->isEnabled());
    for (int item = 0; item < Xy::ItemCount; ++item) {
        for (QWidget *widget : itemControls(item))
            QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    }
    // These choose what is shown or how it is drawn and do not change an item, so the hold leaves
    // them open.
    for (const char *name : {"itemViewX", "itemViewY1", "itemViewY2", "itemViewPoints", "itemViewClear",
                             "radioButton_2000", "radioButton_10000"})
        QVERIFY2(control<QWidget>(name)->isEnabled(), name);

    // Released again, the next refresh unlocks them.
    Settings::instance()->setValue(QString(SettingsKeys::SysHoldState), false);
    m_page->refreshSetting();
    for (int item = 0; item < Xy::ItemCount; ++item)
        QVERIFY(control<QWidget>(named("funcBtn", item))->isEnabled());
    // Y2 still has its harmonic function, so the order edit opens again with the rest.
    QVERIFY(control<QWidget>("orderValueY2")->isEnabled());
    QCOMPARE(xyCommands(), Lines{});
}

void XySettingTest::refreshShowsTheStoredPickPoints()
{
    // The button shows the exact stored count, 3000, while the choice falls on 2000. The refresh
    // does not write the chosen value back.
    Settings::instance()->setValue(QString(SettingsKeys::GuiXyViewDecimationPoints), 3000);
    m_page->refreshSetting();
    QVERIFY(control<RadioButton>("radioButton_2000")->isChecked());
    QCOMPARE(control<QPushButton>("itemViewPoints")->text(), QStringLiteral("Pick points\n3000"));

    Settings::instance()->setValue(QString(SettingsKeys::GuiXyViewDecimationPoints), 8000);
    m_page->refreshSetting();
    QVERIFY(control<RadioButton>("radioButton_8000")->isChecked());
    QCOMPARE(control<QPushButton>("itemViewPoints")->text(), QStringLiteral("Pick points\n8000"));
    QCOMPARE(xyCommands(), Lines{});
}

void XySettingTest::controlsSendTheirCommands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Lines>("commands");

    // Going manual sends the mode first and then the limits. These are the defaults that init()
    // stored.
    QTest::newRow("Manual") << "itemManualY1" << Lines{":DISPLAY:XYVIEW:ITEMY1:SCALING:MODE MANUal \n",
                                                       ":DISPLAY:XYVIEW:ITEMY1:SCALING:VALUE 99999.999, 0.000 \n"};
    QTest::newRow("Total") << "orderBtnX" << Lines{":DISPlay:XYView:ITEMX:FUNCtion UK, 1, 501 \n"};
    QTest::newRow("Y2 switch off") << "itemSwitchY2" << Lines{":DISPLAY:XYVIEW:ITEMY2:SELECT 0 \n"};
    QTest::newRow("Clear view") << "itemViewClear" << Lines{":DISPlay:XYView:CLEar \n"};
    // Changing the view concerns the page alone, so the instrument hears nothing.
    QTest::newRow("a view button sends nothing") << "itemViewY2" << Lines{};
}

void XySettingTest::controlsSendTheirCommands()
{
    QFETCH(QString, button);
    QFETCH(Lines, commands);
    // The Total button works only for a harmonic function, and with Urms on X a click on it would
    // do nothing.
    m_xy->setItemFunction(Xy::ItemX, Item::ItemUk);
    m_page->refreshSetting();
    xyCommands();

    // Looked up by the common base class, as the rows name radio buttons, a switch and push
    // buttons alike.
    control<QAbstractButton>(button)->click();
    QCOMPARE(xyCommands(), commands);
    // The page shows what the manager holds afterwards.
    QCOMPARE(control<LineEdit>("orderValueX")->text(),
             m_xy->itemOrder(Xy::ItemX) == Xy::MaxOrder ? QStringLiteral("Total") : QStringLiteral("0"));
    // The expected states are read from the manager, so the same lines hold for every row: after
    // "Manual" the edit is open, otherwise locked.
    QCOMPARE(control<LineEdit>("itemUpperScaleY1")->isEnabled(), m_xy->scaleMode(Xy::ItemY1) == Xy::ScaleManual);
    QCOMPARE(control<QWidget>("funcBtnY2")->isEnabled(), m_xy->y2ItemState());
}

void XySettingTest::pickPointsChangeOnlyTheirButton()
{
    auto *stack = control<QStackedWidget>("itemStackedWidget");
    control<QPushButton>("itemViewPoints")->click();
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_ItemPickPoints"));
    // Behind the page's back: a refresh would show the new function.
    const QString shownTitle = m_xy->itemTitleText(Xy::ItemY1);
    // Changes the function without telling the page, so the old title on the button serves as a
    // sign that no full refresh took place.
    m_xy->setItemFunction(Xy::ItemY1, Item::ItemFreqU);
    // If both titles were equal, the comparison after the click would prove nothing.
    QVERIFY(m_xy->itemTitleText(Xy::ItemY1) != shownTitle);
    xyCommands();

    control<RadioButton>("radioButton_6000")->click();
    QCOMPARE(control<QPushButton>("itemViewPoints")->text(), QStringLiteral("Pick points\n6000"));
    QCOMPARE(xyCommands(), Lines{":DISPlay:XYView:PICKPoints 6000 \n"});
    QCOMPARE(control<Button>("funcBtnY1")->text(), shownTitle);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_ItemPickPoints"));
}

void XySettingTest::functionChoiceReachesTheInstrument_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("function");
    QTest::addColumn<Lines>("commands");

    // Irms can be measured on the same element, so the channel stays and only the function
    // changes.
    QTest::newRow("X to Irms keeps the channel") << 0 << int(Item::ItemIrms)
                                                 << Lines{":DISPlay:XYView:ITEMX:FUNCtion IRMS, 1, 0 \n"};
    // PosU exists for wiring groups only. Element 1 does not suit it, so the channel moves to ΣA
    // within the same command.
    QTest::newRow("Y1 to PosU takes wiring group A") << 1 << int(Item::ItemPosU)
                                                     << Lines{":DISPlay:XYView:ITEMY1:FUNCtion PosU, SIGMA, 0 \n"};
    // Manual limits below zero do not suit Time: they are put back to its full range.
    QTest::newRow("Y2 to Time puts its limits back")
        << 2 << int(Item::ItemTime)
        << Lines{":DISPlay:XYView:ITEMY2:FUNCtion TIME, 1, 0 \n",
                 ":DISPLAY:XYVIEW:ITEMY2:SCALING:VALUE 36003599.000, 0.000 \n"};
    // The panel still reports the choice, but as nothing changes no command follows.
    QTest::newRow("the current function is sent no second time") << 0 << int(Item::ItemUrms) << Lines{};
}

void XySettingTest::functionChoiceReachesTheInstrument()
{
    QFETCH(int, item);
    QFETCH(int, function);
    QFETCH(Lines, commands);
    // Set for each row, though only the one that gives Y2 to Time depends on it: the limits -10 to
    // -5 lie wholly below zero.
    m_xy->setScaleMode(Xy::ItemY2, Xy::ScaleManual);
    m_xy->setScaleLimit(Xy::ItemY2, -5.0, -10.0);
    m_page->refreshSetting();
    m_page->show();
    xyCommands();

    WinItemSetting *panel = m_page->itemPanel();
    // Watches the panel's own signal, which sets a missing choice apart from one that the page did
    // not pass on.
    QSignalSpy chosen(panel, &WinItemSetting::itemChecked);
    control<Button>(named("funcBtn", item))->click();
    QTRY_VERIFY(panel->isVisible());
    // The three function buttons share one panel. Its key says for which item it was opened and so
    // where the choice goes.
    QCOMPARE(panel->key(), item);
    QVERIFY(panel->functions()->button(m_xy->itemFunction(quint8(item)))->isChecked());

    // A press is enough, with no release: the panel chooses and closes on the press itself.
    QTest::mousePress(panel->functions()->button(function), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QTRY_VERIFY(!panel->isVisible());
    QCOMPARE(m_xy->itemFunction(quint8(item)), function);
    QCOMPARE(xyCommands(), commands);
    QCOMPARE(control<Button>(named("funcBtn", item))->text(), m_xy->itemTitleText(quint8(item)));
}

void XySettingTest::panelGridFollowsTheMotorBoard_data()
{
    QTest::addColumn<bool>("motorBoard");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("function");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("shownCount");

    // No button can stand at a negative place, so this marks the functions that must be withheld.
    const QPoint absent(-1, -1);
    // Place n stands at (22 + 84 * (n % 8), 22 + 29 * (n / 8)).
    const auto at = [](int place) { return QPoint(22 + 84 * (place % 8), 22 + 29 * (place / 8)); };
    // Without a board the motor mode has no effect: this row has mode 0 and the next mode 1, both
    // with 110 functions.
    QTest::newRow("no board: no Speed1") << false << 0 << int(Item::ItemSpeed1) << absent << 110;
    QTest::newRow("no board: no Pm2") << false << 1 << int(Item::ItemPm2) << absent << 110;
    QTest::newRow("no board: PosP") << false << 0 << int(Item::ItemPosP) << at(81) << 110;
    QTest::newRow("no board: η1 follows PosP") << false << 0 << int(Item::ItemEta1) << at(82) << 110;
    // η1 stands at place 82 without a board and at 88 in mode 0, so the motor functions fill
    // places 82 to 87: 110 + 6 = 116.
    QTest::newRow("mode 0: Theta1") << true << 0 << int(Item::ItemTheta1) << at(84) << 116;
    QTest::newRow("mode 0: no Speed2") << true << 0 << int(Item::ItemSpeed2) << absent << 116;
    QTest::newRow("mode 0: Pm1 ends the eleventh row") << true << 0 << int(Item::ItemPm1) << at(87) << 116;
    QTest::newRow("mode 0: η1 starts row 12") << true << 0 << int(Item::ItemEta1) << at(88) << 116;
    // The last of 116 places: 115 is column 3 of the row with index 14, which lies at (274, 428).
    QTest::newRow("mode 0: F20 in row 15") << true << 0 << int(Item::ItemF20) << at(115) << 116;
    QTest::newRow("mode 1: no Theta1") << true << 1 << int(Item::ItemTheta1) << absent << 120;
    // In this mode SyncSp1 takes place 84, which Theta1 has in mode 0. Ten motor functions fill 82
    // to 91, which makes 120 in all, with Pm2 the last of them.
    QTest::newRow("mode 1: SyncSp1 closes the gap") << true << 1 << int(Item::ItemSyncSp1) << at(84) << 120;
    QTest::newRow("mode 1: Pm2") << true << 1 << int(Item::ItemPm2) << at(91) << 120;
}

void XySettingTest::panelGridFollowsTheMotorBoard()
{
    QFETCH(bool, motorBoard);
    QFETCH(int, mode);
    QFETCH(int, function);
    QFETCH(QPoint, position);
    QFETCH(int, shownCount);
    // The board needs the eighth slot, so the mask drops element 8 whenever there is one.
    applyInstrument({motorBoard ? ElementsOneToSeven : AllEight, motorBoard});
    m_motor->setMotorMode(mode);
    WinItemSetting *panel = m_page->itemPanel();
    // Called after the board and the mode are set, so that the panel opens for the instrument as
    // it now is.
    panel->setCurrentItem(Xy::ItemX, Item::ItemUrms);

    int shown = 0;
    for (int code = 0; code < FunctionButtonSet::FunctionCount; ++code)
        shown += panel->functions()->button(code)->isHidden() ? 0 : 1;
    QCOMPARE(shown, shownCount);
    RadioButton *button = panel->functions()->button(function);
    // A withheld button must be hidden and also not count as offered. Its geometry means nothing,
    // so the row ends here.
    if (position == QPoint(-1, -1)) {
        QVERIFY(button->isHidden());
        QVERIFY(!panel->functions()->isOffered(function));
        return;
    }
    QVERIFY(!button->isHidden());
    // Buttons of 80 x 24 on a grid of 84 x 29 leave gaps of 4 and 5 pixels.
    QCOMPARE(button->geometry(), QRect(position, QSize(80, 24)));
}

void XySettingTest::panelChoosesOnlyOnOfferedButtons()
{
    applyInstrument({});
    WinItemSetting *panel = m_page->itemPanel();
    QSignalSpy chosen(panel, &WinItemSetting::itemChecked);

    // A withheld current function opens with no visible check.
    panel->setCurrentItem(Xy::ItemY2, Item::ItemSpeed1);
    panel->show();
    QTRY_VERIFY(panel->isVisible());
    // Goes through all functions and not just Speed1, since the check might have moved to a
    // visible button instead.
    for (int code = 0; code < FunctionButtonSet::FunctionCount; ++code) {
        RadioButton *button = panel->functions()->button(code);
        QVERIFY2(button->isHidden() || !button->isChecked(), button->objectName().toUtf8());
    }

    // A press between two buttons closes the panel without a choice.
    QWidget *inner = panel->findChild<QWidget *>(QStringLiteral("widget"));
    // The point is (104, 34). The first button ends before x 102 and the second begins at 106, so
    // it lies in the gap, half way down the first row.
    QTest::mousePress(inner, Qt::LeftButton, {}, QPoint(22 + 80 + 2, 22 + 12));
    QTRY_VERIFY(!panel->isVisible());
    QCOMPARE(chosen.count(), 0);

    // Choosing the current function emits it again; the button's own check does not change.
    panel->setCurrentItem(Xy::ItemY1, Item::ItemIrms);
    panel->show();
    QTRY_VERIFY(panel->isVisible());
    QTest::mousePress(panel->functions()->button(Item::ItemIrms), Qt::LeftButton);
    QTRY_VERIFY(!panel->isVisible());
    QCOMPARE(chosen.count(), 1);
    // The first argument is the key the panel was opened with, the second the chosen function.
    QCOMPARE(chosen.at(0).at(0).toInt(), int(Xy::ItemY1));
    QCOMPARE(qvariant_cast<Item::enum_BasicItem>(chosen.at(0).at(1)), Item::ItemIrms);

    panel->setCurrentItem(Xy::ItemY1, Item::ItemIrms);
    panel->show();
    QTRY_VERIFY(panel->isVisible());
    QTest::mousePress(panel->functions()->button(Item::ItemWP), Qt::LeftButton);
    QTRY_VERIFY(!panel->isVisible());
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(qvariant_cast<Item::enum_BasicItem>(chosen.at(1).at(1)), Item::ItemWP);
    // The press reports the choice but leaves the check where setCurrentItem() put it. The check
    // moves when the panel is opened with the new function.
    QVERIFY(panel->functions()->button(Item::ItemIrms)->isChecked());
    QVERIFY(!panel->functions()->button(Item::ItemWP)->isChecked());
    // Only the last press was a change, which the page applied.
    QCOMPARE(xyCommands(), Lines{":DISPlay:XYView:ITEMY1:FUNCtion WP, 1, 0 \n"});
}

void XySettingTest::panelFollowsUserFunctionNames()
{
    WinItemSetting *panel = m_page->itemPanel();
    const auto textOf = [panel](int code) { return panel->functions()->button(code)->text(); };
    // The signal counts the user functions from 1, the codes from ItemF1: index 3 is ItemF1 + 2.
    // The neighbour is checked to catch a shift by one.
    emit m_measure->updateFxname(3, QStringLiteral("Load"));
    QCOMPARE(textOf(Item::ItemF1 + 2), QStringLiteral("Load"));
    QCOMPARE(textOf(Item::ItemF1 + 1), QStringLiteral("F2"));
    panel->setCurrentItem(Xy::ItemX, Item::ItemUrms);
    // The panel is open for the next name, which has to arrive while it is visible as well.
    panel->show();
    emit m_measure->updateFxname(20, QStringLiteral("Loss"));
    QCOMPARE(textOf(Item::ItemF20), QStringLiteral("Loss"));
    // An index past the user functions changes nothing.
    emit m_measure->updateFxname(21, QStringLiteral("None"));
    QCOMPARE(textOf(Item::ItemF20), QStringLiteral("Loss"));
    // A system initialisation puts all twenty names back to F1 to F20, including the two changed
    // above.
    emit m_system->sigSystemInit();
    for (int index = 1; index <= 20; ++index)
        QCOMPARE(textOf(Item::ItemF1 + index - 1), QStringLiteral("F%1").arg(index));
    // A user's name changes the text only. The object name stays, so lookups by name go on
    // working.
    QCOMPARE(panel->functions()->button(Item::ItemF1 + 2)->objectName(), QStringLiteral("F3"));
    panel->hide();

    // A page made later reads the stored names.
    Settings::instance()->setValue(QString(SettingsKeys::GuiUserDefFNameFormat).arg(5), QStringLiteral("Eff"));
    // A second page beside the fixture's, since the stored name has to be read while the page is
    // being built, without a signal.
    WinXYSetting later;
    QCOMPARE(later.itemPanel()->functions()->button(Item::ItemF1 + 4)->text(), QStringLiteral("Eff"));
    // init() does not reset the user names, so the stored one is put back here.
    Settings::instance()->setValue(QString(SettingsKeys::GuiUserDefFNameFormat).arg(5), QStringLiteral("F5"));
}

void XySettingTest::renderedPageShowsTheItem()
{
    applyInstrument({0x13u, false});
    m_xy->setItemFunction(Xy::ItemY1, Item::ItemIrms);
    // Channel 4 is element 5. It is the third button offered, so id and place differ and cannot be
    // mixed up unnoticed.
    m_xy->setItemChannel(Xy::ItemY1, 4);
    m_page->refreshSetting();
    // The items share a stacked widget and only the current page of it is drawn, so Y1 has to be
    // chosen before rendering.
    control<QPushButton>("itemViewY1")->click();
    m_page->show();
    QTRY_VERIFY(m_page->isVisible());
    QCOMPARE(control<QStackedWidget>("itemStackedWidget")->currentWidget()->objectName(),
             QStringLiteral("page_ItemY1"));

    // Rendering into a picture keeps the text calls, which the recording device then plays back as
    // texts with their boxes. Pixels could not tell which text stands where.
    QPicture picture;
    m_page->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    const auto device = RecordingPaintDevice::play(picture, m_page->size());
    const auto mapped = [this](const QString &name) {
        QWidget *widget = control<QWidget>(name);
        return QRectF(widget->mapTo(m_page.get(), QPoint(0, 0)), widget->size());
    };
    const QString title = m_xy->itemTitleText(Xy::ItemY1);
    // An empty title would make the search below meaningless.
    QVERIFY(!title.isEmpty());
    const RecordingPaintDevice::DrawnText *functionText = device->find(title);
    QVERIFY2(functionText, qPrintable(device->textList().join(" | ")));
    QVERIFY(mapped("funcBtnY1").contains(functionText->box.center()));

    // Elements 1, 2 and 5, then ΣA, in one row right of the label.
    const QPoint panel = control<QWidget>("widgetElementY1")->mapTo(m_page.get(), QPoint(0, 0));
    // The number is the place in the row. Element5 has id 4 but place 2, which puts it at 133 +
    // 168 = 301 from the panel's left edge.
    const QList<QPair<QString, int>> buttons{{"Element1", 0}, {"Element2", 1}, {"Element5", 2}, {"ΣA", 3}};
    for (const auto &button : buttons) {
        const RecordingPaintDevice::DrawnText *text = device->find(button.first);
        QVERIFY2(text, qPrintable(button.first));
        const QRectF place(panel + QPoint(133 + 84 * button.second, 0), QSizeF(84, 24));
        QVERIFY2(place.contains(text->box.center()), qPrintable(button.first));
    }
    // Element 3 is not in mask 0x13, and a hidden button must not leave its text on the page.
    QVERIFY(!device->find(QStringLiteral("Element3")));
    QVERIFY(control<RadioButton>("itemElement4Y1")->isChecked());
}

void XySettingTest::renderedPanelShowsTheCheckedFunction()
{
    // Must live until the last picture is taken, since the indicators are drawn by the program's
    // style sheet.
    ProgramLook look;
    QVERIFY(look.isComplete());
    applyInstrument({});
    WinItemSetting *panel = m_page->itemPanel();
    RadioButton *power = panel->functions()->button(Item::ItemP);
    RadioButton *apparent = panel->functions()->button(Item::ItemS);
    // The indicator at the left of a button, where the panel draws it.
    const auto indicator = [panel](const QImage &image, RadioButton *button) {
        // The button's place is mapped to the panel because the buttons lie in inner widgets,
        // while the picture is of the whole panel.
        const QPoint at = button->mapTo(panel, QPoint(0, 0));
        return image.copy(QRect(at, QSize(IndicatorWidth, button->height()))).convertToFormat(QImage::Format_RGB32);
    };
    // Opens the panel with one function checked and takes its picture at once.
    const auto grabWith = [panel](int code) {
        panel->setCurrentItem(Xy::ItemX, code);
        panel->show();
        return panel->grab().toImage();
    };
    const QImage powerChecked = grabWith(Item::ItemP);
    QTRY_VERIFY(panel->isVisible());
    const QImage apparentChecked = grabWith(Item::ItemS);
    panel->hide();

    // Compares the drawn indicators with each other, so no stored reference picture is needed: P
    // checked looks like S checked, and both look alike unchecked.
    QCOMPARE(indicator(powerChecked, power), indicator(apparentChecked, apparent));
    QCOMPARE(indicator(powerChecked, apparent), indicator(apparentChecked, power));
    // Without this the two comparisons above would also pass if no check were drawn at all.
    QVERIFY(indicator(powerChecked, power) != indicator(powerChecked, apparent));
}

void XySettingTest::retranslateKeepsTheItemTexts()
{
    // Differs from the 2000 in the page's own text, so it shows which of the two the button
    // displays.
    Settings::instance()->setValue(QString(SettingsKeys::GuiXyViewDecimationPoints), 6000);
    m_page->refreshSetting();
    const QString title = control<Button>("funcBtnX")->text();

    MarkingTranslator translator("WinXYSetting");
    QCoreApplication::installTranslator(&translator);
    // Called while the translator is installed, as the texts are looked up during the call; they
    // keep their marks after it is removed.
    m_page->retranslate();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(m_page->title(), QStringLiteral("<X-Y View>"));
    QCOMPARE(control<FirstLabel>("lblFunctionY2")->text(), QStringLiteral("<Function>"));
    QCOMPARE(control<FirstLabel>("lblElementX")->text(), QStringLiteral("<Element/Σ>"));
    QCOMPARE(control<RadioButton>("itemElement8Y1")->text(), QStringLiteral("<Motor>"));
    QCOMPARE(control<RadioButton>("itemManualX")->text(), QStringLiteral("<Manual>"));
    QCOMPARE(control<QPushButton>("itemViewClear")->text(), QStringLiteral("<Clear view>"));
    // A retranslation puts in the page's own text with its fixed 2000, although 6000 is stored.
    // The stored count returns with a refresh, so one has to follow wherever the count must be
    // right.
    QCOMPARE(control<QPushButton>("itemViewPoints")->text(), QStringLiteral("<Pick points\n2000>"));
    // The function, Σ and pick-point buttons keep their texts.
    QCOMPARE(control<Button>("funcBtnX")->text(), title);
    QCOMPARE(control<RadioButton>("itemElement9X")->text(), QStringLiteral("ΣA"));
    QCOMPARE(control<RadioButton>("radioButton_4000")->text(), QStringLiteral("4000"));

    // The next refresh puts the stored count back.
    m_page->refreshSetting();
    QCOMPARE(control<QPushButton>("itemViewPoints")->text(), QStringLiteral("Pick points\n6000"));
    m_page->retranslate();
}

QTEST_MAIN(XySettingTest)
#include "tst_xysetting.moc"
