// The configuration models' own rules, without a connection: run states,
// availability of the FFT, numeric page modes and present inputs, the IEC
// states, the vector items.
#include <QtTest>

#include "CycleMeasure.h"
#include "DataBuilders.h"
#include "GPowerAnalyzer.h"
#include "GPowerConfigMotor.h"
#include "GcfgDataBar.h"
#include "GcfgDataFFT.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMotor.h"
#include "GcfgDataNumeric.h"
#include "GcfgDataVector.h"
#include "GcfgStoreSetting.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "Settings.h"

#include <functional>
#include <memory>

// One step of the numeric model's rules, answering what a user or page would see.
using NumericScenario = std::function<QString(GcfgDataNumeric &)>;
// Needed for QFETCH to read the scenario back from the data table; it has to stand at global
// scope.
Q_DECLARE_METATYPE(NumericScenario)

namespace {
using Item = GpckDataBasicItem;

// The analyzer's objects, as the program start publishes them.
GsysElementNormal g_elements[GlobalData::ElementCount];
// Bound to the analyzer once in initTestCase(). Scenarios write measured values straight into
// these objects, and the models read them through the analyzer.
GsysWiringGroup g_groups[GlobalData::WiringGroupCount];
// The full-scale test writes its board factors here and puts an empty configuration back at its
// end, since this object outlives the test.
GsysElementMotor g_motor;

// Gives channel/function/order as one text: "8/67/501" is function 67 on channel 8, ΣA. Channels 0
// to 7 are the elements, 8 to 10 the groups ΣA to ΣC, and 501 is the order that the default items
// carry.
QString itemText(const GpckDataBasicItem::E_BasicItemInfo &item)
{
    return QStringLiteral("%1/%2/%3").arg(item.channel).arg(item.item).arg(item.order);
}
} // namespace

// The models under test are partly singletons and partly static state, so a test's changes would
// leak into the next one. init() builds a new store and the two models other code asks about;
// cleanup() returns the shared state to idle and empties the store. QtTest runs both around each
// data row, too.
class ConfigModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void integrationStatusOfAllSelectedElements_data();
    void integrationStatusOfAllSelectedElements();
    void fftAndIecNeedEveryOtherMeasurementIdle_data();
    void fftAndIecNeedEveryOtherMeasurementIdle();
    void numericReloadWithEmptyStoreGivesDefaultItems_data();
    void numericReloadWithEmptyStoreGivesDefaultItems();
    void numericReloadKeepsEditedItemsAndReplacesImpossibleOnes();
    void numericEdgeCases_data();
    void numericEdgeCases();
    void numericListsPresentInputs();
    void storeRunEndsOnWindingUp();
    void vectorItemTakesIndexOfMatchingName();
    void motorReloadFromStore_data();
    void motorReloadFromStore();
    void motorTorquePulseRangeStoredAsText();
    void motorModeSwitchParksAndRestoresSensorTypes();
    void motorFullScaleValuesFollowMode();
    void barModelReadsOrderRangeFromStore_data();
    void barModelReadsOrderRangeFromStore();

private:
    // Puts raw text under the live Settings object, which lets a test store values that the
    // models' setters would refuse.
    void writeSettingsFile(const QByteArray &content);
    static void applyBoards(const DataBuilders::ConfigTableBuilder &boards);

    // The directory for the settings file; it lasts for the whole run and is deleted with this
    // object.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Settings> m_settings;
    // Built after the settings and released before them, because it works on that store.
    std::unique_ptr<GcfgDataInteg> m_integ;
    std::unique_ptr<GcfgDataFlicker> m_flicker;
};

void ConfigModelsTest::initTestCase()
{
    // Test mode and the temporary path keep the run away from the user's own configuration.
    // QSettings::setPath() has no effect on objects that already exist, so it comes before the
    // first Settings object.
    QStandardPaths::setTestModeEnabled(true);
    m_home = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home->path());
    Settings::prepareInstance(1);
    GsysElementNormal *elements[GlobalData::ElementCount];
    GsysWiringGroup *groups[GlobalData::WiringGroupCount];
    for (int i = 0; i < GlobalData::ElementCount; ++i)
        elements[i] = &g_elements[i];
    for (int i = 0; i < GlobalData::WiringGroupCount; ++i)
        groups[i] = &g_groups[i];
    // Binding once is enough for the run; tests then change the boards through applyConfig() or
    // the objects' fields.
    GPowerAnalyzer::instance()->bindObjects(elements, groups, &g_motor);
}

void ConfigModelsTest::writeSettingsFile(const QByteArray &content)
{
    QFile file(m_settings->fileName());
    // The directory may not exist yet, as opening a file for writing does not create its path.
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    // Truncating makes the given text the whole store; empty content therefore means that nothing
    // is stored.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
    // Closing flushes the buffered text; load() opens the file by itself and could otherwise read
    // it half written.
    file.close();
    m_settings->load();
}

// Describes the fitted boards to the analyzer; a builder with nothing added stands for an
// instrument without boards.
void ConfigModelsTest::applyBoards(const DataBuilders::ConfigTableBuilder &boards)
{
    GPowerAnalyzer::instance()->applyConfig(&boards.table());
}

void ConfigModelsTest::init()
{
    // First, because the models made below use the store. The previous object is already gone,
    // released at the end of cleanup().
    m_settings = std::make_unique<Settings>();
    m_integ = std::make_unique<GcfgDataInteg>();
    m_flicker = std::make_unique<GcfgDataFlicker>();
}

void ConfigModelsTest::cleanup()
{
    // Ends a store run and sets its count back to 0; the argument false would keep the count.
    GcfgStoreSetting::instance()->windingUp(true);
    CycleMeasure::instance()->updateStatus(CycleMeasure::Idle);
    // The two models go while the settings they use are still there.
    m_flicker.reset();
    m_integ.reset();
    applyBoards(DataBuilders::ConfigTableBuilder());
    // The lists of present inputs are static, so a temporary model can clear them for the next
    // test. This also sets the page mode back, and so it comes before the store is emptied.
    GcfgDataNumeric().resetConnectionState();
    // Emptied before it is released, so that the next Settings object finds no values from this
    // test.
    m_settings->clear();
    m_settings.reset();
}

// A row applies one of its two status columns: elementStatus when the elements integrate
// independently, commonStatus when they do not. The other column shows what must not matter.
void ConfigModelsTest::integrationStatusOfAllSelectedElements_data()
{
    QTest::addColumn<bool>("independent");
    QTest::addColumn<quint32>("selected");
    QTest::addColumn<QList<int>>("elementStatus");
    QTest::addColumn<int>("commonStatus");
    QTest::addColumn<bool>("allTimeUp");
    const int up = GcfgDataInteg::StatusTimeUp;
    const int reset = GcfgDataInteg::StatusReset;
    QTest::newRow("common time up") << false << 0x3u << QList<int>{reset, reset} << up << true;
    QTest::newRow("common reset") << false << 0x3u << QList<int>{up, up} << reset << false;
    // 0x5 has bits 0 and 2 set, so elements 1 and 3 count and the reset state of element 2 is
    // passed over.
    QTest::newRow("independent, all selected up") << true << 0x5u << QList<int>{up, reset, up} << reset << true;
    // 0x3 selects elements 1 and 2, and element 2 is still at reset.
    QTest::newRow("independent, one selected not up") << true << 0x3u << QList<int>{up, reset} << up << false;
    // No element takes part: none is left that is not up.
    QTest::newRow("independent, none selected") << true << 0x0u << QList<int>{reset} << reset << true;
}

void ConfigModelsTest::integrationStatusOfAllSelectedElements()
{
    QFETCH(bool, independent);
    QFETCH(quint32, selected);
    QFETCH(QList<int>, elementStatus);
    QFETCH(int, commonStatus);
    QFETCH(bool, allTimeUp);
    // Written into the store, not through the model: isIntegIndep() below has to pick it up from
    // there.
    m_settings->setValue(QString::fromLatin1(GcfgDataInteg::IndependentKey), independent ? 1 : 0);
    m_integ->setElementSelect(int(selected));
    if (independent) {
        for (int e = 0; e < elementStatus.size(); ++e)
            m_integ->setIntegStatus(elementStatus.at(e), e);
    } else {
        // In common mode the status at index 0 speaks for the selected elements together, so no
        // other index is set.
        m_integ->setIntegStatus(commonStatus, 0);
    }
    QCOMPARE(m_integ->isIntegIndep(), independent ? 1 : 0);
    QCOMPARE(m_integ->isAllIntegStatus(GcfgDataInteg::StatusTimeUp), allTimeUp);
}

// Each row after the first makes one measurement busy, which alone must block the FFT and both IEC
// checks.
void ConfigModelsTest::fftAndIecNeedEveryOtherMeasurementIdle_data()
{
    QTest::addColumn<QString>("busy");
    QTest::addColumn<bool>("available");
    QTest::newRow("all idle") << QString() << true;
    QTest::newRow("integrating") << "integ" << false;
    QTest::newRow("flicker initializing") << "flicker" << false;
    QTest::newRow("cycle running") << "cycle" << false;
    QTest::newRow("store started") << "store" << false;
    QTest::newRow("sync measurement 1") << "sync" << false;
    QTest::newRow("LVRT data loaded") << "lvrt" << false;
}

void ConfigModelsTest::fftAndIecNeedEveryOtherMeasurementIdle()
{
    QFETCH(QString, busy);
    QFETCH(bool, available);
    // Present in every row, so an LVRT model without loaded data must not block anything.
    GcfgDataLVRT lvrt;
    // The word picks the step. A new row whose word has no branch here would leave everything idle
    // and test nothing new.
    if (busy == QLatin1String("integ"))
        m_integ->setIntegrating(true);
    else if (busy == QLatin1String("flicker"))
        m_flicker->setOperate(GcfgDataFlicker::OperateInitialize);
    else if (busy == QLatin1String("cycle"))
        CycleMeasure::instance()->updateStatus(1);
    else if (busy == QLatin1String("store"))
        GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Started);
    else if (busy == QLatin1String("sync"))
        m_settings->setValue(QString::fromLatin1(GcfgDataFFT::SyncMeasureModeKey), 1);
    else if (busy == QLatin1String("lvrt"))
        lvrt.setStatus(GcfgDataLVRT::LoadedFromFile);
    // The three static checks look at the same conditions and must agree.
    QCOMPARE(GcfgDataFFT::isFFTAvailable(), available);
    QCOMPARE(GcfgDataIecHarmonic::isIecEnabled(), available);
    QCOMPARE(GcfgDataIecHarmonic::isIECAvailable(), available);
}

void ConfigModelsTest::numericReloadWithEmptyStoreGivesDefaultItems_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("item");
    // The items come in blocks of 32, one channel to a block at the start: 31 / 32 = 0 is still
    // element 1, 32 / 32 = 1 is element 2. Index 256 = 8 * 32 opens the ninth block, back on
    // channel 0 with function 36, and 287 is the last of the 288 items.
    QTest::newRow("first") << 0 << "0/1/501";
    QTest::newRow("end of element 1") << 31 << "0/32/501";
    QTest::newRow("start of element 2") << 32 << "1/1/501";
    QTest::newRow("harmonic page") << 256 << "0/36/501";
    QTest::newRow("last") << 287 << "0/19/501";
}

void ConfigModelsTest::numericReloadWithEmptyStoreGivesDefaultItems()
{
    QFETCH(int, index);
    QFETCH(QString, item);
    GcfgDataNumeric numeric;
    // The defaults are asked for after cfgDataInit(), which reads the store and fills in what it
    // does not hold.
    numeric.cfgDataInit();
    QCOMPARE(itemText(numeric.getItem32(index)), item);
}

void ConfigModelsTest::numericReloadKeepsEditedItemsAndReplacesImpossibleOnes()
{
    // Item 40 sits on limits that are still accepted: channel -1, function 120, order 0. Item 41
    // is one step beyond the upper limits with 11, 121 and 502. Item 42 is below the lower ones
    // and has an order that is no number.
    writeSettingsFile("[GUI]\n"
                      "Numeric\\Item32-num5-channel=9\nNumeric\\Item32-num5-func=72\nNumeric\\Item32-num5-order=7\n"
                      "Numeric\\Item32-num40-channel=-1\nNumeric\\Item32-num40-func=120\nNumeric\\Item32-num40-order=0\n"
                      "Numeric\\Item32-num41-channel=11\nNumeric\\Item32-num41-func=121\nNumeric\\Item32-num41-order=502\n"
                      "Numeric\\Item32-num42-channel=-2\nNumeric\\Item32-num42-func=-1\nNumeric\\Item32-num42-order=x\n"
                      "Numeric\\SigleFunc=49\nNumeric\\SigleChannel=10\n"
                      "Numeric\\DoubleFirstFunc=50\nNumeric\\DoubleFirstChannel=11\n"
                      "Numeric\\DoubleSecondFunc=35\nNumeric\\DoubleSecondChannel=-1\n"
                      "Numeric\\ALL-OrderIndex=13\n");
    GcfgDataNumeric numeric;
    // Has to be announced before the call that logs it; QtTest fails the test if the warning does
    // not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Item32-num41-func"));
    numeric.cfgDataInit();
    QCOMPARE(itemText(numeric.getItem32(5)), QString("9/72/7"));
    QCOMPARE(itemText(numeric.getItem32(40)), QString("-1/120/0"));
    // Replaced by the default of this very item, not by the first item's: 41 is in the second
    // block, hence channel 1. The function is 12 although this is cell 10, so the default
    // functions do not simply count up with the cells.
    QCOMPARE(itemText(numeric.getItem32(41)), QString("1/12/501"));
    QCOMPARE(itemText(numeric.getItem32(42)), QString("1/13/501"));
    QCOMPARE(numeric.getSingleFunction(), 49);
    QCOMPARE(numeric.getSingleChannel(), 10);
    // The lists have narrower limits than the items: function 49 and channel 10 were kept above,
    // while 50 and 11 here, and 35 and channel -1 below, fall back to U(*) or I(*) on channel 0.
    QCOMPARE(numeric.getDoubleFirstFunction(), int(Item::ItemUk));
    QCOMPARE(numeric.getDoubleFirstChannel(), 0);
    QCOMPARE(numeric.getDoubleSecondFunction(), int(Item::ItemIk));
    QCOMPARE(numeric.getDoubleSecondChannel(), 0);
    QCOMPARE(numeric.getAllOrderIndex(), 13);
}

// A scenario gets a freshly loaded model, acts on it and returns what can then be seen as one
// text, signal counts included. That lets one test body serve rules that have little in common.
void ConfigModelsTest::numericEdgeCases_data()
{
    QTest::addColumn<NumericScenario>("scenario");
    QTest::addColumn<QString>("seen");
    // The number is captured by value, because the scenario runs after this function has returned.
    const auto select = [](int n) {
        return NumericScenario([n](GcfgDataNumeric &numeric) {
            QSignalSpy selected(&numeric, &GcfgDataNumeric::sigNumSelectItemChanged);
            numeric.setSelectItem(n);
            return QStringLiteral("cell %1, %2 signals").arg(numeric.getSelectItem()).arg(selected.count());
        });
    };
    // Cells count from 1 to 32. Outside that, the selection stays at cell 1 and no signal is sent.
    QTest::newRow("select cell 0") << select(0) << "cell 1, 0 signals";
    QTest::newRow("select cell 32") << select(32) << "cell 32, 1 signals";
    QTest::newRow("select cell 33") << select(33) << "cell 1, 0 signals";
    // Page and cell count from 1, the item index from 0: (3 - 1) * 32 + 5 - 1 = 68.
    QTest::newRow("page 3 cell 5 is item 68") << NumericScenario([](GcfgDataNumeric &numeric) {
        numeric.slotNumItemPageChange(3);
        numeric.setSelectItem(5);
        return QStringLiteral("item %1: %2/%3/%4")
            .arg(numeric.selectedItemIndex())
            .arg(numeric.getCurItemChannel())
            .arg(numeric.getCurItemFunction())
            .arg(numeric.getCurItemOrder());
    }) << "item 68: 2/5/501";
    // 288 items make nine pages of 32. Next from page 9 gives 1, and previous from 1 gives 9; the
    // spy's first entry is the jump to page 9 itself.
    QTest::newRow("item pages wrap") << NumericScenario([](GcfgDataNumeric &numeric) {
        QSignalSpy pages(&numeric, &GcfgDataNumeric::sigNumItemPageChanged);
        numeric.slotNumItemPageChange(9);
        numeric.slotNumItemPageNext();
        numeric.slotNumItemPagePrev();
        return QStringLiteral("%1 %2 %3").arg(pages.at(1).at(0).toInt()).arg(pages.at(2).at(0).toInt())
            .arg(numeric.getItemPageInfo().currentPage);
    }) << "1 9 9";
    // Previous from page 1 wraps to 11, but so it would read had page 12 been accepted. The signal
    // count tells the two apart: one signal means that 12 was ignored.
    QTest::newRow("standard list page 12 ignored") << NumericScenario([](GcfgDataNumeric &numeric) {
        QSignalSpy pages(&numeric, &GcfgDataNumeric::sigHarmListStdPageChanged);
        numeric.slotHarmList_changeStdPage(12);
        numeric.slotHarmList_changeStdPagePrev();
        return QStringLiteral("page %1, %2 signals").arg(numeric.getHarmListStdPageInfo().currentPage)
            .arg(pages.count());
    }) << "page 11, 1 signals";
    QTest::newRow("single list has 13 pages") << NumericScenario([](GcfgDataNumeric &numeric) {
        QSignalSpy pages(&numeric, &GcfgDataNumeric::sigHarmListSinglePageChanged);
        numeric.slotHarmList_changeSinglePage(13);
        numeric.slotHarmList_changeSinglePage(14);
        return QStringLiteral("page %1, %2 signals").arg(numeric.getHarmListSinglePageInfo().currentPage)
            .arg(pages.count());
    }) << "page 13, 1 signals";
    // Page 2 with cell 1 selected is item 32, on element 2. ΔI belongs to a wiring group, so the
    // channel changes to 8 along with the function, and both are stored. Setting the same function
    // again sends no signal.
    QTest::newRow("ΔI moves the item to ΣA once") << NumericScenario([](GcfgDataNumeric &numeric) {
        numeric.slotNumItemPageChange(2);
        QSignalSpy changed(&numeric, &GcfgDataNumeric::sigCurItemFunctionChanged);
        numeric.setCurItemFunction(Item::ItemDeltaI);
        numeric.setCurItemFunction(Item::ItemDeltaI);
        return QStringLiteral("%1, %2 signals, stored %3/%4").arg(itemText(numeric.getItem32(32)))
            .arg(changed.count())
            .arg(Settings::instance()->value("GUI/Numeric/Item32-num32-channel").toInt())
            .arg(Settings::instance()->value("GUI/Numeric/Item32-num32-func").toInt());
    }) << "8/67/501, 1 signals, stored 8/67";
    // Checks in one go that a mode reaches the model, the store, the window index and the command
    // word, with a single signal.
    const auto pageMode = [](int mode) {
        return NumericScenario([mode](GcfgDataNumeric &numeric) {
            QSignalSpy switched(&numeric, &GcfgDataNumeric::sigNumericSubWinChanged);
            numeric.setPageMode(mode);
            return QStringLiteral("mode %1 saved %2 window %3 %4, %5 signals")
                .arg(numeric.getPageMode())
                .arg(Settings::instance()->value(GcfgDataNumeric::PageModeKey).toInt())
                .arg(numeric.getSubWindowIndex())
                .arg(GcfgDataNumeric::pageModeCommandWord(mode))
                .arg(switched.count());
        });
    };
    QTest::newRow("page mode 4") << pageMode(4) << "mode 4 saved 4 window 1 ITEMall, 1 signals";
    QTest::newRow("page mode 5") << pageMode(5) << "mode 5 saved 5 window 3 SINGle, 1 signals";
    QTest::newRow("page mode 6") << pageMode(6) << "mode 6 saved 6 window 2 DOUBle, 1 signals";
    // Modes 7 and 0 share window 0 and the word ITEM32, while 4, 5 and 6 have a window and a word
    // of their own.
    QTest::newRow("page mode 7") << pageMode(7) << "mode 7 saved 7 window 0 ITEM32, 1 signals";
    QTest::newRow("page mode 0") << pageMode(0) << "mode 0 saved 0 window 0 ITEM32, 1 signals";
    const auto nan = [](int channel, int function) {
        return NumericScenario([channel, function](GcfgDataNumeric &numeric) {
            const GpckDataBasicItem::E_BasicItemInfo item{channel, function, 1};
            return QString::fromLatin1(numeric.isNanForItem32(&item) ? "no value" : "value");
        });
    };
    // The phase of an order has no value for a group, and a ΔU1 none for a single element. The two
    // rows after these show that other functions on ΣA do have one.
    QTest::newRow("φ(*) on ΣA") << nan(8, Item::ItemPhik) << "no value";
    QTest::newRow("ΔU1 on element 4") << nan(3, Item::ItemDeltaU1) << "no value";
    QTest::newRow("U(*) on ΣA") << nan(8, Item::ItemUk) << "value";
    QTest::newRow("PosP on ΣA") << nan(8, Item::ItemPosP) << "value";
    // Three records make the indexes 0 to 2 readable. Index 1 of element 1 gets a voltage and
    // index 1 of ΣA an angle, so a wrong channel or field would give another number.
    const auto harmonic = [](int channel, int index, int function) {
        return NumericScenario([channel, index, function](GcfgDataNumeric &numeric) {
            HARMONIC_DATA_TYPE &element = g_elements[0].data.harmonics;
            g_elements[0].data.harmonicSummary.recordCount = 3;
            element.records[1].u = 5.5f;
            g_groups[0].data.harmonicSummary.recordCount = 3;
            g_groups[0].data.harmonics.records[1].phi = 190.0f;
            return QString::number(numeric.getHarmonicValue(channel, index, function));
        });
    };
    QTest::newRow("U of order 1") << harmonic(0, 1, Item::ItemUk) << "5.5";
    // Angles come back within half a turn: 190 - 360 = -170.
    QTest::newRow("ΣA φ wrapped") << harmonic(8, 1, Item::ItemPhik) << "-170";
    QTest::newRow("channel 11") << harmonic(11, 1, Item::ItemUk) << "0";
    QTest::newRow("index 502") << harmonic(0, 502, Item::ItemUk) << "0";
    QTest::newRow("index -1") << harmonic(0, -1, Item::ItemUk) << "0";
    // The count is 3, so index 3 is the first one past the records. Reads that fail on channel,
    // index or function give 0.
    QTest::newRow("index at the record count") << harmonic(0, 3, Item::ItemUk) << "0";
    QTest::newRow("function 35") << harmonic(0, 1, Item::ItemWQ) << "0";
    QTest::newRow("ΣB gone: element takes Urms, ΔU1 stays") << NumericScenario([](GcfgDataNumeric &numeric) {
        // This static list decides the replacement: its first entry, channel 2, takes over from a
        // group that has gone. cleanup() empties it again.
        GcfgDataNumeric::availableElementVector = {2, 5};
        numeric.setItem32Channel(9, 0);
        numeric.setItem32Channel(9, 1);
        numeric.slotNumItemPageChange(1);
        numeric.setSelectItem(2);
        numeric.setCurItemFunction(Item::ItemDeltaU1);
        // Set to ΣB once more, so that the item stands there whatever channel the change of
        // function chose.
        numeric.setItem32Channel(9, 1);
        numeric.setSingleChannel(9);
        // Mask 0x1 leaves ΣA as the one present group. Item 0 and the single list move from
        // channel 9 to 2, while item 1 keeps ΣB because an element has no ΔU1.
        emit GPowerAnalyzer::instance()->wiringChanged(0x1);
        return QStringLiteral("%1 %2 single %3 wiring %4").arg(itemText(numeric.getItem32(0)))
            .arg(itemText(numeric.getItem32(1))).arg(numeric.getSingleChannel())
            .arg(numeric.getPresentWiringChannels().size());
    }) << "2/1/501 9/63/501 single 2 wiring 1";
    // Puts a motor function into cell 6 of page 1, which is item 5, and then reports a motor mode.
    // A function that the mode lacks is replaced by the item's default, 6.
    const auto motorMode = [](bool card, int mode, int function) {
        return NumericScenario([card, mode, function](GcfgDataNumeric &numeric) {
            DataBuilders::ConfigTableBuilder boards;
            boards.element(0);
            if (card)
                boards.motorInSlot8();
            GPowerAnalyzer::instance()->applyConfig(&boards.table());
            numeric.slotNumItemPageChange(1);
            numeric.setSelectItem(6);
            numeric.setCurItemFunction(function);
            // Made after the set-up, so that entry 0 is the signal from the slot called next.
            QSignalSpy told(&numeric, &GcfgDataNumeric::sigMotorModeChanged);
            numeric.slotMotorModeChanged(mode);
            return QStringLiteral("%1 (%2 %3)").arg(itemText(numeric.getItem32(5)))
                .arg(told.at(0).at(0).toString(), told.at(0).at(1).toString());
        });
    };
    QTest::newRow("two motors drop Theta1") << motorMode(true, 1, Item::ItemTheta1) << "0/6/501 (true false)";
    QTest::newRow("two motors keep Speed2") << motorMode(true, 1, Item::ItemSpeed2) << "0/88/501 (true false)";
    QTest::newRow("one motor drops Pm2") << motorMode(true, 0, Item::ItemPm2) << "0/6/501 (true true)";
    // Without a motor card the item keeps function 84, even though the same mode drops it when a
    // card is fitted.
    QTest::newRow("no card resets nothing") << motorMode(false, 1, Item::ItemTheta1) << "0/84/501 (false false)";
    QTest::newRow("selected item beyond the items") << NumericScenario([](GcfgDataNumeric &numeric) {
        // The page is taken as given, so the selected item becomes (12 - 1) * 32 = 352, past the
        // last one at 287. The setters must then leave the items, the signals and the store alone.
        numeric.slotNumItemPageChange(12);
        QSignalSpy changed(&numeric, &GcfgDataNumeric::sigCurItemChanelChanged);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("selected numeric item 352 out of range"));
        numeric.setCurItemChannel(5);
        numeric.setCurItemOrder(3);
        numeric.setCurItemFunction(Item::ItemDeltaI);
        return QStringLiteral("%1 signals, items %2 %3, stored %4")
            .arg(changed.count()).arg(itemText(numeric.getItem32(0))).arg(itemText(numeric.getItem32(287)))
            .arg(Settings::instance()->value("GUI/Numeric/Item32-num352-channel", "none").toString());
    }) << "0 signals, items 0/1/501 0/19/501, stored none";
    QTest::newRow("item reads outside the items") << NumericScenario([](GcfgDataNumeric &numeric) {
        // Reads past either end give 0 for a function or an order; a whole item read at -1 looks
        // like item 0.
        return QStringLiteral("%1 %2 %3 %4").arg(numeric.getItem32Function(288)).arg(numeric.getItem32Function(-1))
            .arg(numeric.getItem32Order(-5)).arg(itemText(numeric.getItem32(-1)));
    }) << "0 0 0 0/1/501";
}

void ConfigModelsTest::numericEdgeCases()
{
    QFETCH(NumericScenario, scenario);
    QFETCH(QString, seen);
    // A new model on an empty store, so each scenario starts from the default items with page 1
    // and cell 1.
    GcfgDataNumeric numeric;
    numeric.cfgDataInit();
    QCOMPARE(scenario(numeric), seen);
}

void ConfigModelsTest::numericListsPresentInputs()
{
    GcfgDataNumeric numeric;
    // Builder positions count from 0 and the names from 1: positions 0, 2 and 7 become Element1,
    // Element3 and Element8.
    applyBoards(DataBuilders::ConfigTableBuilder().element(0).element(2).element(7));
    numeric.slotGetElementCount();
    numeric.slotGetavailableElement();
    numeric.getPresentElementList();
    // Bits 0 and 2 stand for ΣA and ΣC, which are channels 8 and 10.
    numeric.slotGetPresentWiringList(0x5);
    QCOMPARE(GcfgDataNumeric::presentElementCount, 3);
    QCOMPARE(GcfgDataNumeric::availableElementVector, (QVector<int>{0, 2, 7}));
    QCOMPARE(GcfgDataNumeric::presentElementNames, (QStringList{"Element1", "Element3", "Element8"}));
    QCOMPARE(GcfgDataNumeric::presentWiringNames, (QStringList{QString::fromUtf8("ΣA"), QString::fromUtf8("ΣC")}));
    QCOMPARE(numeric.getPresentWiringChannels(), (QList<int>{8, 10}));
    // Moved off the default mode first, so that the reset below has something to put back.
    numeric.setPageMode(GcfgDataNumeric::Double);
    numeric.resetConnectionState();
    // -1 marks the count as not known, which differs from a known count of 0.
    QCOMPARE(GcfgDataNumeric::presentElementCount, -1);
    QVERIFY(GcfgDataNumeric::availableElementVector.isEmpty());
    QVERIFY(GcfgDataNumeric::presentElementNames.isEmpty());
    QVERIFY(GcfgDataNumeric::presentWiringNames.isEmpty());
    QVERIFY(numeric.getPresentWiringChannels().isEmpty());
    QCOMPARE(numeric.getPageMode(), int(GcfgDataNumeric::Item32));
}

void ConfigModelsTest::storeRunEndsOnWindingUp()
{
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    // Holds because cleanup() winds the singleton up after each test before this one.
    QVERIFY(!store->isStoreActive());
    store->setState(GcfgStoreSetting::Started);
    store->setStoredCount(42);
    store->setStoreConfigured(true);
    QVERIFY(store->isStoreActive());

    // Both calls end the run and drop the configured mark. With false the count stays at 42 to be
    // read afterwards; with true it goes to 0.
    store->windingUp(false);
    QVERIFY(!store->isStoreActive());
    QCOMPARE(store->storedCount(), 42);
    QVERIFY(!store->isStoreConfigured());
    store->windingUp(true);
    QCOMPARE(store->storedCount(), 0);

    // Set through the store, since the gap is read from there.
    m_settings->setValue(QString::fromLatin1(GcfgStoreSetting::StoreTimeGapKey), 250);
    QCOMPARE(store->storeTimeGap(), 250);
}

void ConfigModelsTest::vectorItemTakesIndexOfMatchingName()
{
    GcfgDataVector vector;
    // Item numbers count from 1, the index read back from 0: item 2 is index 1, and the name ΣA
    // gives channel 8.
    vector.setItemWiringType(QString::fromUtf8("ΣA"), 2);
    QCOMPARE(vector.itemGroupIndex(1), 8);
    // No input has this name, so the item keeps its former index of 8.
    vector.setItemWiringType(QStringLiteral("Element9"), 2);
    QCOMPARE(vector.itemGroupIndex(1), 8);
    vector.setItemWiringType(QStringLiteral("Element2"), 1);
    QCOMPARE(vector.itemGroupIndex(0), 1);
    // There is no item 5; the call must not spill over into item 1, which stays on channel 1.
    vector.setItemWiringType(QStringLiteral("Element3"), 5);
    QCOMPARE(vector.itemGroupIndex(0), 1);
}

// After mode, show mode and wave points, the text gives for motor 1 and then motor 2 the speed
// range and the torque range, low..up.
void ConfigModelsTest::motorReloadFromStore_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("seen");
    QTest::newRow("nothing stored") << QByteArray()
                                    << "mode 0 show 2 points 1080 | 0..10000 -50..50 | 0..10000 -50..50";
    // 2000 points are too many and give the default 1080, while the stored 0 in the next row is
    // kept.
    QTest::newRow("too many wave points") << QByteArray("[GUI]\nWave\\NumOfWavePoint=2000\n")
                                          << "mode 0 show 2 points 1080 | 0..10000 -50..50 | 0..10000 -50..50";
    // The same -5 is refused as a lower speed limit, which stays 0, but taken as a lower torque
    // limit, as torque may be negative.
    QTest::newRow("stored settings") << QByteArray("[GUI]\nWave\\NumOfWavePoint=0\n[Motor]\nmotormodes=1\n"
                                                   "showmodes=0\nSpeedPulseLowRange1=-5\nTorquePulseLowRange1=-5\n"
                                                   "SpeedPulseUpRange2=3000.5\nTorquePulseUpRange2=20.0000\n")
                                     << "mode 1 show 0 points 0 | 0..10000 -5..50 | 0..3000.5 -50..20";
}

void ConfigModelsTest::motorReloadFromStore()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, seen);
    // Written before the model is loaded; the row without content checks the defaults against an
    // empty file.
    writeSettingsFile(stored);
    GcfgDataMotor motor;
    motor.cfgDataInit();
    const auto ranges = [&motor](int m) {
        return QStringLiteral("%1..%2 %3..%4")
            .arg(double(motor.getSpeedPulseLowRange(m))).arg(double(motor.getSpeedPulseUpRange(m)))
            .arg(double(motor.getTorquePulseLowRange(m))).arg(double(motor.getTorquePulseUpRange(m)));
    };
    QCOMPARE(QStringLiteral("mode %1 show %2 points %3 | %4 | %5")
                 .arg(motor.getMotorMode()).arg(motor.getShowMode()).arg(motor.wavePointCount)
                 .arg(ranges(1), ranges(2)),
             seen);
}

void ConfigModelsTest::motorTorquePulseRangeStoredAsText()
{
    GcfgDataMotor motor;
    motor.setTorquePulseLowRange(12.5, 2);
    motor.setSpeedPulseUpRange(QStringLiteral("800"), 1);
    // Torque limits are stored as text with four decimals, under the motor's own number, so motor
    // 1's key stays unset.
    QCOMPARE(m_settings->value("Motor/TorquePulseLowRange2").toString(), QString("12.5000"));
    QVERIFY(!m_settings->value("Motor/TorquePulseLowRange1").isValid());
    // The speed limit set above lives in the model alone: it reads back as 800 but has no stored
    // value. The current range is treated the same way.
    QVERIFY(!m_settings->value("Motor/SpeedPulseUpRange1").isValid());
    QCOMPARE(motor.getTorquePulseLowRange(2), 12.5f);
    QCOMPARE(motor.getSpeedPulseUpRange(1), 800.0f);
    motor.setCurRangeValue(3);
    QVERIFY(!m_settings->value("Motor/CurRangeValue1").isValid());
}

void ConfigModelsTest::motorModeSwitchParksAndRestoresSensorTypes()
{
    GcfgDataMotor motor;
    m_settings->setValue("Motor/SpeedType1", 3);
    m_settings->setValue("Motor/TorqueType2", 4);
    QSignalSpy changed(&motor, &GcfgDataMotor::sigMotorModeChanged);
    // Lists five stored values in the order of the keys, with "-" for a key that is not set.
    const auto types = [this] {
        QStringList seen;
        for (const char *key : {"Motor/SpeedType1", "Motor/SpeedType2", "Motor/TorqueType2", "Motor/SpeedTypeTmp",
                                "Motor/TorqueTypeTmp"})
            seen << m_settings->value(QString::fromLatin1(key), "-").toString();
        return seen.join(' ');
    };

    // The switch parks motor 1's speed type 3 in the temporary key and sets both speed types to 2.
    // The torque type 4 of motor 2 becomes 1 without being parked.
    motor.setMotorMode(GcfgDataMotor::TwoMotors);
    QCOMPARE(types(), QString("2 2 1 3 -"));
    // Switching back fetches the 3 for motor 1 and sets the types of motor 2 to 0, after its
    // torque type 1 has gone into the temporary key.
    motor.setMotorMode(GcfgDataMotor::SingleMotor);
    QCOMPARE(types(), QString("3 0 0 3 1"));
    // Repeating the current mode still sends a signal, which makes three in all.
    motor.setMotorMode(GcfgDataMotor::SingleMotor);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().at(0).toInt(), GcfgDataMotor::SingleMotor);
    QCOMPARE(m_settings->value(GcfgDataMotor::MotorModeKey).toInt(), GcfgDataMotor::SingleMotor);
    QCOMPARE(GcfgDataMotor::getFontPixelSize(true), 22);
    QCOMPARE(GcfgDataMotor::getFontPixelSize(false), 31);
}

void ConfigModelsTest::motorFullScaleValuesFollowMode()
{
    GcfgDataMotor motor;
    // A reference to the bound object, so the model sees the factors. They differ from each other,
    // so that a wrong pair would give another product.
    ELEMENT_BOARD_CONFIG_TYPE &board = g_motor.boardConfig;
    board.motorScaleA = 2.0f;
    board.motorScaleB = 3.0f;
    board.motorScaleD = 4.0f;
    board.motorScaleE = 5.0f;
    board.motorScaleD2 = 6.0f;
    board.motorScaleE2 = 7.0f;
    motor.voltChannelRange = 1000.0f;
    motor.curChannelRange = 2000.0f;
    float torque = 0.0f;
    float speed = 0.0f;
    motor.calcSpeedTorqueValues(torque, speed);
    // The results agree with 2 * 3 * 1000 / 1000 = 6 for the torque and 4 * 5 * 2000 / 1000 = 40
    // for the speed.
    QCOMPARE(torque, 6.0f);
    QCOMPARE(speed, 40.0f);
    motor.setMotorMode(GcfgDataMotor::TwoMotors);
    motor.calcSpeedTorqueValues(torque, speed);
    // With two motors the second pair of factors counts for the speed: 6 * 7 * 2 = 84.
    QCOMPARE(speed, 84.0f);
    // The object is shared by the whole run, so the factors are taken out again.
    board = ELEMENT_BOARD_CONFIG_TYPE();
}

void ConfigModelsTest::barModelReadsOrderRangeFromStore_data()
{
    // An invalid QVariant means that the key is not written at all, which differs from a stored 0.
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("end");
    QTest::addColumn<QVariant>("lowest");
    QTest::addColumn<int>("startOrder");
    QTest::addColumn<int>("endOrder");
    QTest::addColumn<int>("minOrder");
    QTest::newRow("nothing stored") << QVariant() << QVariant() << QVariant() << GcfgDataBar::DefaultStartOrder
                                    << GcfgDataBar::DefaultEndOrder << 0;
    QTest::newRow("stored range") << QVariant(3) << QVariant(41) << QVariant(2) << 3 << 41 << 2;
    // Orders outside the setters' limits fall back to the defaults.
    QTest::newRow("beyond the highest orders") << QVariant(500) << QVariant(501) << QVariant(1) << 0 << 10 << 1;
    // The lowest order falls back to 0 by itself; in the rows around this one it is kept while
    // start and end are replaced.
    QTest::newRow("negative") << QVariant(-1) << QVariant(-2) << QVariant(-3) << 0 << 10 << 0;
    // 0x10005 cut to 16 bits would be 5, a valid start. The limits therefore have to be checked
    // before the value is narrowed.
    QTest::newRow("above 16 bits") << QVariant(0x10005) << QVariant(70000) << QVariant(9) << 0 << 10 << 9;
}

void ConfigModelsTest::barModelReadsOrderRangeFromStore()
{
    QFETCH(QVariant, start);
    QFETCH(QVariant, end);
    QFETCH(QVariant, lowest);
    QFETCH(int, startOrder);
    QFETCH(int, endOrder);
    QFETCH(int, minOrder);
    const QPair<const char *, QVariant> stored[] = {{GcfgDataBar::StartOrderKey, start},
                                                     {GcfgDataBar::EndOrderKey, end},
                                                     {GcfgDataBar::MinOrderKey, lowest}};
    // Cleared here because a row may leave keys unset, and those have to be missing from the
    // store.
    Settings::instance()->clear();
    for (const auto &entry : stored) {
        if (entry.second.isValid())
            Settings::instance()->setValue(QString::fromLatin1(entry.first), entry.second);
    }
    GcfgDataBar *bar = GcfgDataBar::instance();
    // The bar model is a singleton that still holds the last row's values, so loading must set the
    // defaults actively where the store has nothing usable.
    bar->cfgDataInit();
    QCOMPARE(int(bar->getStartOrder()), startOrder);
    QCOMPARE(int(bar->getEndOrder()), endOrder);
    QCOMPARE(int(bar->getMinOrder()), minOrder);
}

QTEST_MAIN(ConfigModelsTest)
#include "tst_configmodels.moc"
