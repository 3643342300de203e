// The Item List tab of the storage panel in the main window connected to the
// simulated instrument, storing on the instrument: the column limit the page
// keeps per store position, the module's commands for each accepted change,
// and the tab as drawn on the tests' X server.
#include <QtTest>

#include "ButtonPicture.h"
#include "FrozenFrameSession.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "GpckDataBasicItem.h"
#include "InstrumentCommandLog.h"
#include "ItemListView.h"
#include "ItemListWidget.h"
#include "MainWindowSessionMain.h"
#include "MessageBoxAnswers.h"
#include "StorageSettingView.h"
#include "StoreCopyItem.h"
#include "X11TestDisplay.h"
#include "ui_MainWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <limits>
#include <memory>

using Store = GcfgStoreSetting;

namespace {

const char LimitTitle[] = "Error";
const char LimitText[] = "The items has reached its upper limit.";
const char ModeLimitText[] =
    "The items has reached its upper limit.Please uncheck some items in numerical values and waveforms.";
// A prefix, so it also catches the longer forms such as STORe:ITEM:ELEMent.
const QList<QByteArray> ItemCommands{"STORe:ITEM"};
// The indicator picture the box draws, of the candidates: the indicator sits
// at the left of the box, centred in its height.
QString drawnIndicator(QAbstractButton *box, const QStringList &pictures)
{
    // The size of the first picture is used for the cut, so the list must not be empty and the
    // pictures must share one size.
    const QSize picture = QPixmap(pictures.first()).size();
    const QImage whole = box->grab().toImage();
    // The cut starts at the left edge and is centred vertically: in a box 30 pixels high, a
    // picture 20 high is cut from row 5.
    const QImage drawn = whole.copy(QRect(QPoint(0, (whole.height() - picture.height()) / 2), picture));
    QString closest;
    // Starting from the largest double lets the first real distance win; on a tie the earlier
    // picture in the list is kept.
    double best = std::numeric_limits<double>::max();
    for (const QString &candidate : pictures) {
        const double distance = pictureDistance(drawn, candidate);
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

constexpr int AllKinds = GcfgStoreItemSetting::WaveMasks | GcfgStoreItemSetting::BasicMasks
                         | GcfgStoreItemSetting::HarmonicMasks;

} // namespace

// One session and one window serve all the tests, so init() has to put back the store position,
// the selections, the mode and the unit shown. Filling the table is done by calling onColChange()
// for unit 11, which gives a test any remaining room it wants without selecting real items.
class ItemListPageTest : public QObject
{
    Q_OBJECT

public:
    explicit ItemListPageTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void oneColumnBeyondTheLimitIsRefused();
    void sevenElementWavesFitTheEighthIsRefused();
    void quickSelectionWithinTheLimit();
    void storeModeBeyondTheLimitIsRefused();
    void storePositionsKeepTheirOwnCounts();
    void copyReachesTheModuleAndTheTables();
    void itemListTabIsDrawnWithItsUnits();
    void functionNamesFollowTheModels();

private:
    MainWindow *window() const { return m_session.window(); }
    StorageSettingView *container() const
    {
        return qobject_cast<StorageSettingView *>(window()->getStoreSettingView());
    }
    ItemListView *page() const
    {
        // The cast is unchecked, so the view registered under ViewName has to be an ItemListView.
        return static_cast<ItemListView *>(container()->findView(QLatin1String(ItemListView::ViewName)));
    }
    ItemListWidget *form() const { return page()->itemForm(); }
    QAbstractButton *button(const char *group, int id) const
    {
        // Found by the object name of the group in the form; a wrong name gives a null group and
        // the call on it crashes.
        return form()->findChild<QButtonGroup *>(QLatin1String(group))->button(id);
    }
    // The row under which the page keeps its counts for the current store position. The checks ask
    // for it anew instead of keeping it, because the position is a setting that can change.
    int position() const { return StoreCopyItem::currentRow(); }
    // Writes the mode straight to the settings, makes the form read it and then recounts. The
    // recount is needed because the same selection weighs differently per mode: waves count
    // nothing in numeric mode. The refusal of a mode is tested by clicking the mode button
    // instead.
    void setStoredMode(int mode)
    {
        Settings::instance()->setValue(SettingsKeys::SysStoreStoreMode, mode);
        form()->restoreStoreMode();
        form()->countAllColumns();
    }
    void showUnit(int unit) { button("storeUnitElement", unit)->click(); }
    // Title and text must both match, so the column refusal and the mode refusal are told apart by
    // the text passed in.
    bool limitShown(const char *text = LimitText) const
    {
        return messageShown(QLatin1String(LimitTitle), QLatin1String(text));
    }

    FrozenFrameSession m_session;
    std::unique_ptr<InstrumentCommandLog> m_log;
};

void ItemListPageTest::initTestCase()
{
    SessionSetup setup;
    setup.elements = {0, 1, 2, 3};
    setup.fittedElements = {0, 1, 2, 3};
    setup.groups = {0};
    setup.motor = true;
    // The motor card in the eighth slot, as the unit layout looks for it.
    setup.motorInSlot8 = true;
    QVERIFY(m_session.open(setup));
    QVERIFY(m_session.showWindow());
    window()->configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToInstrument);
    QVERIFY(m_session.connect());
    m_log.reset(new InstrumentCommandLog(m_session.instrument()));
    // The button becomes enabled some time after connecting, and a click on a disabled button
    // would do nothing.
    QTRY_VERIFY(window()->form()->btn_StoreSetting->isEnabled());
    window()->form()->btn_StoreSetting->click();
    container()->form()->findChild<QTabWidget *>(QStringLiteral("settingTabWidget"))->setCurrentWidget(form());
    QTRY_VERIFY(form()->isVisible());
}

void ItemListPageTest::cleanupTestCase()
{
    container()->closeWidget();
    // The log was built on the session's instrument, so it goes before the session is closed.
    m_log.reset();
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void ItemListPageTest::init()
{
    // Needed again for each test, since storePositionsKeepTheirOwnCounts leaves the position on
    // the PC.
    window()->configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToInstrument);
    GcfgStoreItemSetting &items = Store::instance()->itemSetting();
    for (int unit = 0; unit < ItemListWidget::UnitCount; ++unit) {
        // clearAll() works on the unit selected by page, hence the loop over all units.
        items.page = unit;
        items.clearAll(AllKinds);
    }
    for (QCheckBox *box : form()->findChildren<QCheckBox *>())
        box->setChecked(false);
    // Comes after the selections are cleared, so that its recount finds nothing selected.
    setStoredMode(ItemListWidget::BothMode);
    showUnit(0);
    // If counts are left over, the check fails here and Qt Test does not run the test function,
    // instead of letting it start with less room than it assumes.
    QCOMPARE(page()->columnSum(position()), 0);
}

void ItemListPageTest::cleanup()
{
    // The message box is shared; left open, it would make limitShown() true in the next test.
    MessageBoxInfo::instance()->hide();
}

void ItemListPageTest::oneColumnBeyondTheLimitIsRefused()
{
    // Another unit fills all but one column.
    page()->onColChange(11, ItemListView::UpperLimit - 1);
    QVERIFY(m_log->clear());
    QAbstractButton *urms = button("storeBaseItem", 0);
    // Urms takes one column, which brings the sum exactly to UpperLimit. Reaching the limit is
    // still allowed.
    urms->click();
    QCOMPARE(page()->columnSum(position()), ItemListView::UpperLimit);
    QVERIFY(!limitShown());
    QAbstractButton *irms = button("storeBaseItem", 1);
    // Irms would make it UpperLimit + 1, so its box has to go back to unchecked and the sum has to
    // stay.
    irms->click();
    QVERIFY(limitShown());
    QVERIFY(!irms->isChecked());
    QVERIFY(urms->isChecked());
    QCOMPARE(page()->columnSum(position()), ItemListView::UpperLimit);
    QVERIFY(m_log->mark());
    const QByteArray urmsCommand =
        GpckDataBasicItem::itemCommandName(GpckDataBasicItem::instance()->itemIdByName(QStringLiteral("Urms"))).toLatin1();
    // Comparing the full list shows both that Urms was sent for element 1, which is unit 0, and
    // that nothing was sent for the refused Irms.
    QCOMPARE(m_log->linesStartingWith(ItemCommands), QList<QByteArray>{"STORe:ITEM:ELEMent 1," + urmsCommand + ",1\n"});
    page()->onColChange(11, 0);
}

void ItemListPageTest::sevenElementWavesFitTheEighthIsRefused()
{
    setStoredMode(ItemListWidget::WaveMode);
    int accepted = 0;
    for (int unit = 0; unit < 4; ++unit) {
        showUnit(unit);
        for (int wave = 0; wave < 2; ++wave) {
            button("storeWaveItem", wave)->click();
            // A refused click leaves the box unchecked, so the state after the click tells whether
            // the wave was accepted.
            if (button("storeWaveItem", wave)->isChecked())
                ++accepted;
        }
    }
    // Four elements with two waves each make eight clicks. All waves weigh the same, so the one
    // refused is the last, the second wave of element 4.
    QCOMPARE(accepted, 7);
    QVERIFY(limitShown());
    QCOMPARE(page()->columnSum(position()), 7 * ItemListWidget::ElementWaveWeight);
}

void ItemListPageTest::quickSelectionWithinTheLimit()
{
    QVERIFY(m_log->clear());
    // All ON on an empty unit beyond the limit: All OFF stays checked.
    page()->onColChange(11, ItemListView::UpperLimit - 100);
    // The room left is 100 columns and all items of one element need more, so the choice falls
    // back to what describes the empty unit.
    button("storeQuickSelection", ItemListWidget::AllOn)->click();
    QVERIFY(limitShown());
    QVERIFY(button("storeQuickSelection", ItemListWidget::AllOff)->isChecked());
    MessageBoxInfo::instance()->hide();
    // On a unit with columns, the hidden none choice.
    page()->onColChange(11, 0);
    // Selected while there is room. With one item on, neither All ON nor All OFF describes the
    // unit, which is why the refusal below ends on the hidden choice.
    button("storeBaseItem", 0)->click();
    page()->onColChange(11, ItemListView::UpperLimit - 100);
    button("storeQuickSelection", ItemListWidget::AllOn)->click();
    QVERIFY(limitShown());
    QVERIFY(button("storeQuickSelection", ItemListWidget::NoQuickSelection)->isChecked());
    QVERIFY(!button("storeQuickSelection", ItemListWidget::AllOn)->isChecked());
    MessageBoxInfo::instance()->hide();
    // All OFF is never refused.
    button("storeQuickSelection", ItemListWidget::AllOff)->click();
    QVERIFY(!limitShown());
    // The module's push while the form switches units goes through unchecked:
    // element 2, all selected behind the page's back, is shown All ON.
    GcfgStoreItemSetting &items = Store::instance()->itemSetting();
    // Changes the module directly, without a click in the form. Unit 11 still holds all but 100
    // columns, so a limit check during the switch to this unit would refuse it.
    items.page = 1;
    items.selectAll(AllKinds);
    showUnit(1);
    QVERIFY(!limitShown());
    QVERIFY(m_log->mark());
    // The refused All ON clicks left no line for element 1; its only line is the All OFF. The
    // longer prefixes keep the Urms command out of the comparison.
    QCOMPARE(m_log->linesStartingWith({"STORe:ITEM:ELEMent 1,ALL", "STORe:ITEM:ELEMent 2,ALL"}),
             (QList<QByteArray>{"STORe:ITEM:ELEMent 1,ALL,0\n", "STORe:ITEM:ELEMent 2,ALL,1\n"}));
    page()->onColChange(11, 0);
}

void ItemListPageTest::storeModeBeyondTheLimitIsRefused()
{
    // In numeric mode the eight waves weigh nothing, so all of them can be selected without a
    // refusal.
    setStoredMode(ItemListWidget::NumericMode);
    for (int unit = 0; unit < 4; ++unit) {
        showUnit(unit);
        button("storeWaveItem", 0)->click();
        button("storeWaveItem", 1)->click();
    }
    QVERIFY(!limitShown());
    // Cleared after the selections, so their commands do not mix with those of the mode change.
    QVERIFY(m_log->clear());
    // Wave mode would count all eight waves, one more than fits, as
    // sevenElementWavesFitTheEighthIsRefused shows.
    button("storeItemList", ItemListWidget::WaveMode)->click();
    QVERIFY(limitShown(ModeLimitText));
    QVERIFY(button("storeItemList", ItemListWidget::NumericMode)->isChecked());
    // Recounted at once for the mode shown: the waves count nothing.
    QCOMPARE(page()->columnSum(position()), 0);
    QVERIFY(m_log->mark());
    // The space at the end of the prefix limits the match to the command itself and leaves out
    // STORe:ITEM:ELEMent lines. None may appear, since the mode did not change.
    QVERIFY(m_log->linesStartingWith({"STORe:ITEM "}).isEmpty());
}

void ItemListPageTest::storePositionsKeepTheirOwnCounts()
{
    button("storeHarmonicItem", 0)->click();
    // Storing on the instrument counts in row 1 and storing on the PC in row 0.
    QCOMPARE(page()->columnSum(1), ItemListWidget::HarmonicWeight);
    QCOMPARE(page()->columnSum(0), 0);
    window()->configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToPc);
    // The same call now books its 7 columns in row 0, because the position was switched just
    // before; row 1 has to keep its harmonic item.
    page()->onColChange(0, 7);
    QCOMPARE(page()->columnSum(0), 7);
    QCOMPARE(page()->columnSum(1), ItemListWidget::HarmonicWeight);
}

void ItemListPageTest::copyReachesTheModuleAndTheTables()
{
    button("storeBaseItem", 0)->click();
    button("storeHarmonicItem", 0)->click();
    QVERIFY(m_log->clear());
    form()->findChild<QPushButton *>(QStringLiteral("storeCopyItem"))->click();
    StoreCopyItem *dialog = window()->storeCopyItem();
    QTRY_VERIFY(dialog->isVisible());
    dialog->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentText(QStringLiteral("Element 1"));
    // Sets every box, not just the target, so that a box ticked beforehand cannot add a second
    // target.
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
        box->setChecked(box->text() == QLatin1String("Element 3"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Confirm")), Qt::LeftButton);
    QVERIFY(m_log->mark());
    QCOMPARE(m_log->linesStartingWith({":STORe:COPY"}), QList<QByteArray>{":STORe:COPY 1,4\n"});
    // Unit 2 is element 3. Its own count is checked first, then the sum, which doubles because
    // source and target now hold the same items.
    QCOMPARE(page()->columnCount(position(), 2), 1 + ItemListWidget::HarmonicWeight);
    QCOMPARE(page()->columnSum(position()), 2 * (1 + ItemListWidget::HarmonicWeight));
}

void ItemListPageTest::itemListTabIsDrawnWithItsUnits()
{
    // Exact positions and pictures are compared, so the test needs the xcb platform and not the
    // offscreen one.
    ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
    QVERIFY(QTest::qWaitForWindowExposed(container()->form()));
    // Wiring group A, as the system model reports a wiring change.
    emit GPowerAnalyzer::instance()->wiringChanged(0b001, 0, 4);
    QButtonGroup *units = form()->findChild<QButtonGroup *>(QStringLiteral("storeUnitElement"));
    QList<int> shown;
    for (int unit = 0; unit < ItemListWidget::UnitCount; ++unit) {
        if (units->button(unit)->isVisible())
            shown << unit;
    }
    // isVisible() also needs the parents to be shown, hence the wait for the window above. Buttons
    // 4 to 7, 10 and 11 must stay hidden with this setup.
    QCOMPARE(shown, (QList<int>{0, 1, 2, 3, 8, 9, 12}));
    QCOMPARE(units->button(9)->pos(), QPoint(515, 39));
    QCOMPARE(units->button(12)->pos(), QPoint(15, 68));
    // The order matters: index 0 is the checked picture and index 1 the unchecked one.
    const QStringList boxes{":/CheckBox/checkbox_selected.png", ":/CheckBox/checkbox_normal.png"};
    QAbstractButton *urms = button("storeBaseItem", 0);
    urms->click();
    QVERIFY(urms->isChecked());
    QCOMPARE(drawnIndicator(urms, boxes), boxes[0]);
    page()->onColChange(11, ItemListView::UpperLimit);
    QAbstractButton *irms = button("storeBaseItem", 1);
    irms->click();
    QVERIFY(limitShown());
    // Looks at the pixels as well as the state, so a refused box that is still drawn as checked is
    // noticed.
    QCOMPARE(drawnIndicator(irms, boxes), boxes[1]);
    page()->onColChange(11, 0);
}

void ItemListPageTest::functionNamesFollowTheModels()
{
    QAbstractButton *f3 = button("storeUserItem", 10);
    emit GcfgDataMeasure::instance()->updateFxname(3, QStringLiteral("Gain"));
    QCOMPARE(f3->text(), QStringLiteral("Gain"));
    // Only the label follows the new name. The name map keeps F3, and the system's init signal
    // brings the label back to it.
    QCOMPARE(Store::instance()->itemNameMap().value(QStringLiteral("storeUserItem")).at(10), QStringLiteral("F3"));
    emit GcfgDataSystem::instance()->sigSystemInit();
    QCOMPARE(f3->text(), QStringLiteral("F3"));
}

int main(int argc, char *argv[])
{
    // Qt reads this variable when the application object is created, so it has to be set before
    // the test program starts one.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<ItemListPageTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_itemlistpage.moc"
