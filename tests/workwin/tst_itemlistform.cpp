// The Item List form on its own: the store item vocabulary (group positions,
// box names and texts), the user function names, the column counts from the
// storage module's item state, the quick-selection sums and the unit layout.
#include "Buttons.h"
#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "GcfgStoreSetting.h"
#include "ItemListWidget.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "StoreCopyItem.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Bare host for the form and the copy dialog: it has no setting view, drops messages instead of
// opening a box, and names the instrument as the place where files go.
class InstrumentHost : public ConfigModelHost
{
public:
    View *getSettingView() override { return nullptr; }
    void showMessage(const QString &, const QString &) override {}
    int saveFilePosition() const override { return SaveToInstrument; }
};

// The mask holds one bit per element, so 0x3F leaves units 6 and 7 out. The table is static, which
// keeps the address handed to the analyzer valid after the return, and it is cleared first so that
// no bit of an earlier call carries over.
void applyConfig(quint32 elementMask, quint32 motorWord = 0)
{
    static CONFIG_TABLE_TYPE table;
    table = {};
    table.header.elementMask = elementMask;
    table.header.motorWord = motorWord;
    GPowerAnalyzer::instance()->applyConfig(&table);
}

constexpr quint32 MotorCard = 1u << 7;

// The last count the form reported for the unit.
int reportedCount(const QSignalSpy &counts, int unit)
{
    // Walks backwards because a unit can be reported more than once and the latest report is the
    // one that counts.
    for (int row = counts.size() - 1; row >= 0; --row) {
        if (counts.at(row).at(0).toInt() == unit)
            return counts.at(row).at(1).toInt();
    }
    // 0 is a valid count, for an absent element for instance, so a unit without a report gives -1.
    return -1;
}

} // namespace

// One settings object, host and copy dialog serve the whole run, while each test builds its own
// form. The store setting and the analyzer are singletons whose state outlives a form, so init()
// puts them back before each test and data row, and a test that needs other values sets them after
// that.
class TestItemListForm : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the folder goes last, after the settings object.
    QTemporaryDir m_settingsDir;
    std::unique_ptr<Settings> m_settings;
    InstrumentHost m_host;
    std::unique_ptr<StoreCopyItem> m_copyDialog;

    static QButtonGroup *group(ItemListWidget &form, const char *name)
    {
        return form.findChild<QButtonGroup *>(QLatin1String(name));
    }
    static void clearMasks()
    {
        GcfgStoreItemSetting &items = GcfgStoreSetting::instance()->itemSetting();
        const int all = GcfgStoreItemSetting::WaveMasks | GcfgStoreItemSetting::BasicMasks
                        | GcfgStoreItemSetting::HarmonicMasks;
        // clearAll() works on the unit that page selects, so each unit is visited in turn. The
        // page stays on the last one; a test that selects items has to set it again.
        for (int unit = 0; unit < ItemListWidget::UnitCount; ++unit) {
            items.page = unit;
            items.clearAll(all);
        }
    }
    static void select(int unit, std::initializer_list<int> itemIds)
    {
        GcfgStoreItemSetting &items = GcfgStoreSetting::instance()->itemSetting();
        items.page = unit;
        for (int id : itemIds)
            items.selectItem(id);
    }

private slots:
    // The order matters: QSettings::setPath() does not affect QSettings objects that already
    // exist, so the folder is redirected before Settings is built. The host is made current before
    // the copy dialog is built.
    void initTestCase()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
        ConfigModelHost::setCurrent(&m_host);
        m_copyDialog.reset(new StoreCopyItem);
    }
    void cleanupTestCase()
    {
        m_copyDialog.reset();
        ConfigModelHost::setCurrent(nullptr);
    }
    // Runs before each data row as well as each test. All eight element bits and the motor card
    // are on, the stored mode is 0 (numeric) and no item is selected.
    void init()
    {
        m_settings->setValue(SettingsKeys::SysStoreStoreMode, 0);
        applyConfig(0xFF, MotorCard);
        clearMasks();
    }

    void vocabularyNamesEveryBoxByItem_data();
    void vocabularyNamesEveryBoxByItem();
    void itemTextTableFollowsTheGroupsButKeepsFunctionNames();
    void columnsAreCountedFromTheModulesItemState_data();
    void columnsAreCountedFromTheModulesItemState();
    void quickSelectionSumsFollowTheStoredMode_data();
    void quickSelectionSumsFollowTheStoredMode();
    void unitButtonsArePlacedInRowsOfSix_data();
    void unitButtonsArePlacedInRowsOfSix();
    void waveModeHidesWiringAndUserUnits();
    void refusedChangesAreUndoneWithoutSignals();
    void firstShowSelectsElementOne();
};

// The position is the button's id in its group, not the item number. The rows pick group ends and
// places where the numbering jumps or the object name departs from the text.
void TestItemListForm::vocabularyNamesEveryBoxByItem_data()
{
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");

    QTest::newRow("first basic") << "storeBaseItem" << 0 << "checkBox_Urms" << "Urms";
    QTest::newRow("lambda") << "storeBaseItem" << 13 << "checkBox_Lambda" << "λ";
    QTest::newRow("peak") << "storeBaseItem" << 17 << "checkBox_UpUpeak" << "U+peak";
    // Item numbers jump here: Urms is item 1 and the 17 harmonic items come before this box, so
    // position 35 is item 35 + 17 + 1 = 53 and not 36.
    QTest::newRow("basic skips harmonics") << "storeBaseItem" << 35 << "checkBox_Uthd" << "Uthd";
    QTest::newRow("K-factor") << "storeBaseItem" << 38 << "checkBox_K_Factor" << "K-factor";
    QTest::newRow("last basic") << "storeBaseItem" << 44 << "checkBox_hcf" << "hcf";
    QTest::newRow("harmonic phi") << "storeHarmonicItem" << 6 << "checkBox_Phi0" << "φ(*)";
    QTest::newRow("wire delta sum") << "storeBaseItemWire" << 38 << "checkBoxWire_DeltaUSigma" << "ΔUΣ";
    QTest::newRow("last wire basic") << "storeBaseItemWire" << 53 << "checkBoxWire_PosP" << "PosP";
    QTest::newRow("last wire harmonic") << "storeHarmonicItemWire" << 5 << "checkBoxWire_Lambda0" << "λ(*)";
    QTest::newRow("motor speed") << "storeMotorItem" << 0 << "checkBox_Speed" << "Speed1";
    QTest::newRow("efficiency") << "storeUserItem" << 0 << "checkBox_Eta1" << "η1";
    // Function n sits at position n + 7 because the efficiencies come first: F3 is at 10 and F5 at
    // 12.
    QTest::newRow("F3 at 3 + 7") << "storeUserItem" << 10 << "checkBox_F3" << "F3";
    QTest::newRow("motor wave") << "storeWaveMotorItem" << 1 << "checkBox_WaveSpeed" << "Speed1";
    QTest::newRow("unit") << "storeUnitElement" << 9 << "radioBtn_SigmaA" << "ΣA";
}

void TestItemListForm::vocabularyNamesEveryBoxByItem()
{
    QFETCH(QString, groupName);
    QFETCH(int, position);
    QFETCH(QString, objectName);
    QFETCH(QString, text);

    // The form is neither shown nor given a unit: the groups have to be complete once the
    // constructor returns.
    ItemListWidget form;
    QAbstractButton *button = group(form, groupName.toLatin1())->button(position);
    QVERIFY(button);
    QCOMPARE(button->objectName(), objectName);
    QCOMPARE(button->text(), text);

    // A box added to or dropped from a group can shift the positions after it, so the sizes are
    // checked along with each row.
    const QList<QPair<const char *, int>> sizes{
        {"storeBaseItem", 45},    {"storeHarmonicItem", 17}, {"storeBaseItemWire", 54}, {"storeHarmonicItemWire", 6},
        {"storeMotorItem", 11},   {"storeUserItem", 28},     {"storeWaveItem", 2},      {"storeWaveMotorItem", 2},
        {"storeUnitElement", 13}, {"storeItemList", 3},      {"storeQuickSelection", 3},
    };
    for (const auto &size : sizes)
        QCOMPARE(group(form, size.first)->buttons().size(), size.second);
}

void TestItemListForm::itemTextTableFollowsTheGroupsButKeepsFunctionNames()
{
    // The name is stored before the form exists, so the form picks it up while it is built.
    m_settings->setValue(QString(SettingsKeys::GuiUserDefFNameFormat).arg(5), QStringLiteral("Loss"));
    ItemListWidget form;
    // The stored name changes under the living form, whose button goes on showing Loss until
    // onsigSystemInit() reads the settings again. It also keeps Loss from later tests, since
    // init() does not reset function names.
    m_settings->setValue(QString(SettingsKeys::GuiUserDefFNameFormat).arg(5), QStringLiteral("F5"));
    const QMap<QString, QStringList> &table = form.itemTexts();
    QCOMPARE(table.value("storeBaseItem").size(), 45);
    QCOMPARE(table.value("storeBaseItem").first(), QStringLiteral("Urms"));
    QCOMPARE(table.value("storeBaseItem").at(35), QStringLiteral("Uthd"));
    QCOMPARE(table.value("storeUnitElement").last(), QStringLiteral("User Func"));
    QVERIFY(!table.contains("storeItemList"));
    QVERIFY(!table.contains("storeQuickSelection"));
    QCOMPARE(form.itemNames().size(), 121);
    QCOMPARE(form.itemNames().value(53), QStringLiteral("Uthd"));

    QButtonGroup *user = group(form, "storeUserItem");
    QCOMPARE(user->button(12)->text(), QStringLiteral("Loss"));
    // The table gives the fixed name F5 while the button shows Loss: a user's name changes the
    // label only.
    QCOMPARE(table.value("storeUserItem").at(12), QStringLiteral("F5"));
    // Functions count from 1, so 3 lands on button 3 + 7 = 10. The neighbours at 9 and 11 would
    // show a shift by one.
    form.setFxname(3, QStringLiteral("Gain"));
    QCOMPARE(user->button(10)->text(), QStringLiteral("Gain"));
    QCOMPARE(user->button(9)->text(), QStringLiteral("F2"));
    QCOMPARE(user->button(11)->text(), QStringLiteral("F4"));
    QCOMPARE(form.itemTexts().value("storeUserItem").at(10), QStringLiteral("F3"));
    // Gain was set on the button only, so reading the settings again brings F3 back, and the F5
    // written above replaces Loss.
    form.onsigSystemInit();
    QCOMPARE(user->button(10)->text(), QStringLiteral("F3"));
    QCOMPARE(user->button(12)->text(), QStringLiteral("F5"));
}

// A basic, motor or user item takes 1 column, a harmonic item 501, the two element waves 4320
// together and the two motor waves 6000. The first row is therefore 1 + 501 + 4320 = 4822, the
// motor row 2 + 6000.
void TestItemListForm::columnsAreCountedFromTheModulesItemState_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QList<int>>("itemIds");
    QTest::addColumn<QString>("modeButton");
    QTest::addColumn<int>("count");

    const QList<int> urmsU0Waves{1, 36, 1000, 1001};
    QTest::newRow("element, both") << 0 << urmsU0Waves << "radioBtn_both" << 4822;
    QTest::newRow("element, waves") << 0 << urmsU0Waves << "radioBtn_wave" << 4320;
    QTest::newRow("element, numeric") << 0 << urmsU0Waves << "radioBtn_num" << 502;
    // Unit 6 has items selected, but its bit is missing from the mask 0x3F that the test applies,
    // so nothing is counted.
    QTest::newRow("absent element") << 6 << urmsU0Waves << "radioBtn_both" << 0;
    QTest::newRow("motor, both") << 8 << QList<int>{82, 92, 1002, 1003} << "radioBtn_both" << 6002;
    // Three basic and two harmonic items: 3 + 2 * 501 = 1005.
    QTest::newRow("wiring, both") << 9 << QList<int>{1, 63, 81, 36, 41} << "radioBtn_both" << 1005;
    // A wiring unit has no waves to store, so wave mode leaves it no column although numeric items
    // are selected.
    QTest::newRow("wiring, waves") << 10 << QList<int>{1, 63, 36} << "radioBtn_wave" << 0;
    QTest::newRow("user functions") << 12 << QList<int>{93, 120} << "radioBtn_num" << 2;
}

void TestItemListForm::columnsAreCountedFromTheModulesItemState()
{
    QFETCH(int, unit);
    QFETCH(QList<int>, itemIds);
    QFETCH(QString, modeButton);
    QFETCH(int, count);

    applyConfig(0x3F, MotorCard);
    GcfgStoreItemSetting &items = GcfgStoreSetting::instance()->itemSetting();
    // selectItem() acts on the page's unit, so the page comes first. No item box of the form is
    // clicked: the counts have to come from the storage module.
    items.page = unit;
    for (int id : itemIds)
        items.selectItem(id);
    ItemListWidget form;
    QSignalSpy counts(&form, &ItemListWidget::sigColChange);
    QSignalSpy projects(&form, &ItemListWidget::storeProjectChanged);
    form.findChild<QRadioButton *>(modeButton)->click();
    QCOMPARE(projects.count(), 1);
    // Every unit was counted, in order, before the mode went to the page.
    QCOMPARE(counts.count(), ItemListWidget::UnitCount);
    QCOMPARE(counts.first().at(0).toInt(), 0);
    QCOMPARE(reportedCount(counts, unit), count);
    // The copy dialog must give the same number for the unit as the form.
    QCOMPARE(m_copyDialog->colCount(1, unit), count);
}

// Stored mode 0 is numeric, 1 waves and 2 both. The sums follow from the group sizes: an element
// has 45 + 17 * 501 = 8562 numeric columns, and 4320 for its waves make 12882 in both mode.
void TestItemListForm::quickSelectionSumsFollowTheStoredMode_data()
{
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("checkedMotorWaves");
    QTest::addColumn<int>("allOn");
    QTest::addColumn<int>("allOff");

    QTest::newRow("element numeric") << 0 << 0 << 0 << 8562 << 0;
    QTest::newRow("element waves") << 1 << 3 << 0 << 4320 << 0;
    QTest::newRow("element both") << 2 << 7 << 0 << 12882 << 0;
    // Checked motor waves count although the stored mode is numeric, so AllOff still gives their
    // 6000.
    QTest::newRow("motor numeric, both waves checked") << 0 << 8 << 2 << 6012 << 6000;
    QTest::newRow("motor both") << 2 << 8 << 0 << 6012 << 0;
    // Wave mode does not change the sum of a wiring unit: 54 basic and 6 harmonic items give 54 +
    // 6 * 501 = 3060.
    QTest::newRow("wiring unit in wave mode") << 1 << 9 << 0 << 3060 << 0;
    QTest::newRow("user functions") << 0 << 12 << 0 << 28 << 0;
}

void TestItemListForm::quickSelectionSumsFollowTheStoredMode()
{
    QFETCH(int, storedMode);
    QFETCH(int, unit);
    QFETCH(int, checkedMotorWaves);
    QFETCH(int, allOn);
    QFETCH(int, allOff);

    m_settings->setValue(SettingsKeys::SysStoreStoreMode, storedMode);
    ItemListWidget form;
    // Until a unit is chosen there is nothing to sum, so even AllOn gives 0.
    QCOMPARE(form.quickSelectionSum(ItemListWidget::AllOn), 0);
    form.onElementChanged(unit);
    for (int box = 0; box < checkedMotorWaves; ++box)
        group(form, "storeWaveMotorItem")->button(box)->setChecked(true);
    QCOMPARE(form.quickSelectionSum(ItemListWidget::AllOn), allOn);
    QCOMPARE(form.quickSelectionSum(ItemListWidget::AllOff), allOff);
    // Without a quick selection the sum is 0, also with the motor waves checked.
    QCOMPARE(form.quickSelectionSum(ItemListWidget::NoQuickSelection), 0);
}

// Places step by 100 across from x = 15 and by 29 down from y = 39, so the seventh button on show
// starts the second row at (15, 68). Hidden units leave no gap: with elements 0, 1 and 4, unit 4
// takes the third place.
void TestItemListForm::unitButtonsArePlacedInRowsOfSix_data()
{
    QTest::addColumn<QList<int>>("elements");
    QTest::addColumn<bool>("motor");
    QTest::addColumn<QList<int>>("wiring");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<QPoint>>("places");

    QTest::newRow("elements 1, 2, 5") << QList<int>{0, 1, 4} << false << QList<int>{} << QList<int>{0, 1, 4, 12}
                                      << QList<QPoint>{{15, 39}, {115, 39}, {215, 39}, {315, 39}};
    QTest::newRow("full bench") << QList<int>{0, 1, 2, 3, 4, 5, 6} << true << QList<int>{0, 1, 2}
                                << QList<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12}
                                << QList<QPoint>{{15, 39},  {115, 39}, {215, 39}, {315, 39}, {415, 39}, {515, 39},
                                                 {15, 68},  {115, 68}, {215, 68}, {315, 68}, {415, 68}, {515, 68}};
    // Wiring numbers 0 and 2 are units 9 and 11. With four elements they fill the first row, and
    // unit 12 starts the second.
    QTest::newRow("wiring A and C") << QList<int>{0, 1, 2, 3} << false << QList<int>{0, 2}
                                    << QList<int>{0, 1, 2, 3, 9, 11, 12}
                                    << QList<QPoint>{{15, 39}, {115, 39}, {215, 39}, {315, 39}, {415, 39}, {515, 39},
                                                     {15, 68}};
}

void TestItemListForm::unitButtonsArePlacedInRowsOfSix()
{
    QFETCH(QList<int>, elements);
    QFETCH(bool, motor);
    QFETCH(QList<int>, wiring);
    QFETCH(QList<int>, shown);
    QFETCH(QList<QPoint>, places);

    ItemListWidget form;
    // Key 0 lists the elements, 1 the motor and 2 the wiring units. The motor is given as 7 but
    // appears as unit 8, wiring n appears as unit 9 + n, and unit 12 is on show without being
    // listed.
    form.setUnitLayout({{0, elements}, {1, motor ? QList<int>{7} : QList<int>{}}, {2, wiring}});
    QButtonGroup *units = group(form, "storeUnitElement");
    QList<int> visible;
    QList<QPoint> at;
    for (int unit = 0; unit < ItemListWidget::UnitCount; ++unit) {
        // Asks whether the button would show if the form did. isVisible() would be false for each
        // button, because the form itself is not shown.
        if (units->button(unit)->isVisibleTo(&form)) {
            visible << unit;
            at << units->button(unit)->pos();
        }
    }
    QCOMPARE(visible, shown);
    QCOMPARE(at, places);
}

void TestItemListForm::waveModeHidesWiringAndUserUnits()
{
    ItemListWidget form;
    // Wiring number 1, unit 10, is left out; the check after the return to BothMode relies on
    // that.
    form.setUnitLayout({{0, {0, 1}}, {1, {7}}, {2, {0, 2}}});
    QButtonGroup *units = group(form, "storeUnitElement");
    form.showStoreMode(ItemListWidget::WaveMode);
    for (int unit : {9, 11, 12})
        QVERIFY(!units->button(unit)->isVisibleTo(&form));
    QVERIFY(units->button(8)->isVisibleTo(&form));
    // The areas sit on the element page, which the stack may not show yet.
    QVERIFY(form.findChild<QWidget *>("widget_basic")->isHidden());
    QVERIFY(!form.findChild<QWidget *>("widget_basicWave")->isHidden());
    form.showStoreMode(ItemListWidget::BothMode);
    for (int unit : {9, 11, 12})
        QVERIFY(units->button(unit)->isVisibleTo(&form));
    // Leaving wave mode brings back the units of the layout, not each wiring unit there is.
    QVERIFY(!units->button(10)->isVisibleTo(&form));

    // The stored mode comes back on the radios without a signal.
    m_settings->setValue(SettingsKeys::SysStoreStoreMode, 1);
    QSignalSpy projects(&form, &ItemListWidget::storeProjectChanged);
    form.restoreStoreMode();
    QVERIFY(form.findChild<QRadioButton *>("radioBtn_wave")->isChecked());
    // Restoring the mode also applies its layout: the user function unit is hidden again.
    QVERIFY(!units->button(12)->isVisibleTo(&form));
    QCOMPARE(projects.count(), 0);
}

// onOutOfCol() takes back a change that the form has already signalled. The undo must stay silent,
// or listeners would take it for another change by the user. The first argument picks the group,
// the second the position in it.
void TestItemListForm::refusedChangesAreUndoneWithoutSignals()
{
    ItemListWidget form;
    form.onElementChanged(0);
    QSignalSpy items(&form, &ItemListWidget::harmonicStoreItemChanged);
    QSignalSpy quick(&form, &ItemListWidget::quickSelectStateChanged);
    QAbstractButton *harmonic = group(form, "storeHarmonicItem")->button(4);
    harmonic->click();
    QCOMPARE(items.count(), 1);
    // Position 4 in the harmonic group, and 1 for a box that is now on.
    QCOMPARE(items.at(0), (QList<QVariant>{4, 1}));
    form.onOutOfCol(2, 4, true);
    QVERIFY(!harmonic->isChecked());
    // Number 9 addresses the quick selection, where true moves to allOff and false to none.
    form.onOutOfCol(9, 0, true);
    QVERIFY(form.findChild<QRadioButton *>("radioBtn_allOff")->isChecked());
    form.onOutOfCol(9, 0, false);
    QVERIFY(form.findChild<QRadioButton *>("radioBtn_none")->isChecked());
    QVERIFY(!form.findChild<QRadioButton *>("radioBtn_allOn")->isChecked());
    // An unknown group number has to pass without effect.
    form.onOutOfCol(42, 0, true);
    // The one item signal is the click's own; the undos added none.
    QCOMPARE(items.count(), 1);
    QCOMPARE(quick.count(), 0);
}

// The stack starts on page 3, and the first show selects unit 0, which turns to page 0 and reports
// a count for each unit. show() delivers the show event before it returns, so the spies can be
// read at once.
void TestItemListForm::firstShowSelectsElementOne()
{
    ItemListWidget form;
    QCOMPARE(form.findChild<QStackedWidget *>("itemStackedWidget")->currentIndex(), 3);
    QSignalSpy units(&form, &ItemListWidget::unitElementchanged);
    QSignalSpy counts(&form, &ItemListWidget::sigColChange);
    form.show();
    QCOMPARE(units.count(), 1);
    QCOMPARE(units.at(0).at(0).toInt(), 0);
    QCOMPARE(form.currentUnit(), 0);
    QCOMPARE(form.findChild<QStackedWidget *>("itemStackedWidget")->currentIndex(), 0);
    QCOMPARE(counts.count(), ItemListWidget::UnitCount);
    // A second show must not select again, or it would replace the unit the user had chosen.
    form.hide();
    form.show();
    QCOMPARE(units.count(), 1);
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestItemListForm)
#include "tst_itemlistform.moc"
