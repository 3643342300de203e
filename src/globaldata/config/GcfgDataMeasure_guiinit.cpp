/*
 * Fills the measurement and system pages with the stored settings, using a default where a key has
 * no value. guiInit runs the whole sequence; the smaller init methods each fill one page or pass
 * values on by signal. Data flows one way here, from the settings and the device objects to page
 * properties and signals, and no method in it writes a setting itself. The state it rebuilds
 * directly is twoWattmeterGroup, which is derived from the stored wiring of each group.
 */
#include "GcfgDataMeasure.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataSystem.h"
#include "MeasureModelPages.h"
#include "SettingsAccess.h"
#include "SystemInfo.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace MeasureModelPages;

const char SystemInfoView[] = "SystemInfo View";
const char SystemConfigView[] = "SystemConfig View";
// A card slot without a card names its type so.
const char EmptySlotWord[] = "None";
const char CardOn[] = "ON";
const char CardOff[] = "OFF";

constexpr int DefaultTimeoutMs = 1000;
constexpr int MillisecondsPerSecond = 1000;
constexpr double DefaultPcParameter = 0.5;
constexpr int PcParameterDecimals = 4;
constexpr int HalfTurn = 180;
constexpr int FullTurn = 360;
constexpr int DefaultMaxOrder = 500;
constexpr int DefaultDenominator = 1;
// "THDFormula" 1 divides by the fundamental, stored as denominator 0.
constexpr int FundamentalDenominator = 0;
// A row of members has one operator fewer than it has members, and the keys of all rows run on in
// one flat sequence.
constexpr int SumOperatorCount = GcfgDataMeasure::UserSumCount * (GcfgDataMeasure::UserSumMemberCount - 1);

QVariant stored(QLatin1String key, const QVariant &defaultValue)
{
    return SettingsAccess::value(QString(key), defaultValue);
}

QVariant storedOf(QLatin1String format, int index, const QVariant &defaultValue)
{
    return SettingsAccess::value(QString(format).arg(index), defaultValue);
}

} // namespace

// The automatic setting wins over a stored rate, which is then not read at all. A rate missing
// from updateRateList gives -1, so no entry is selected.
int GcfgDataMeasure::updateRateIndex() const
{
    if (stored(SettingsKeys::SysUpdateRateAuto, false).toBool())
        return updateRateList.indexOf(QLatin1String(AutoRateEntry));
    return updateRateList.indexOf(QString::number(stored(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toInt()));
}

int GcfgDataMeasure::autoTimeoutIndex() const
{
    // The setting is in milliseconds and the list in whole seconds, so the division drops any
    // remainder: 1000 looks up "1", and so does 1500.
    const int seconds = stored(SettingsKeys::SysUpdateRateTimeout, DefaultTimeoutMs).toInt() / MillisecondsPerSecond;
    return autoTimeoutList.indexOf(QString::number(seconds));
}

// Announces the stored minimum through the analyzer's signal and touches no page; initHarmonicPage
// shows the same key on its page.
void GcfgDataMeasure::initMinTime()
{
    emit GPowerAnalyzer::instance()->MinHarOrderChanged(stored(SettingsKeys::GuiPllMinOrder, 0).toInt());
}

void GcfgDataMeasure::initMaxTime()
{
    emit GPowerAnalyzer::instance()->MaxHarOrderChanged(stored(SettingsKeys::GuiPllMaxOrder, DefaultMaxOrder).toInt());
}

// Replays the stored state into the pages and signals. Settings and element indexes count from 0,
// while many control names and some signals count from 1, so check the offset at each call before
// changing a loop.
void GcfgDataMeasure::guiInit()
{
    initSystemInformation();
    page(SystemConfigView, "language", "index", stored(SettingsKeys::SysLanguage, 0).toInt());

    for (int number = 1; number <= UserFunctionCount; ++number) {
        page(UserFunctionView, QStringLiteral("functionSwitch_%1").arg(number), "checked",
             storedOf(SettingsKeys::GuiUserDefFunctionIsOnFormat, number, false).toBool());
        page(UserFunctionView, QStringLiteral("functionUnit_%1").arg(number), "text",
             storedOf(SettingsKeys::GuiUserDefFunctionUnitFormat, number, QString()).toString());
        page(UserFunctionView, QStringLiteral("functionExpression_%1").arg(number), "text",
             storedOf(SettingsKeys::GuiUserDefFunctionExpressionFormat, number, QString()).toString());
        page(UserFunctionView, QStringLiteral("functionName_%1").arg(number), "text",
             storedOf(SettingsKeys::GuiUserDefFNameFormat, number, QStringLiteral("F%1").arg(number)).toString());
    }

    initFormulaPage();
    // Absent elements get no signal. The signal takes the element number from 1, the setting its
    // index from 0.
    for (int element = 0; element < ElementCount; ++element) {
        if (isElementPresent(element))
            emit updateCompIndex(element + 1,
                                 storedOf(SettingsKeys::ElementPowerChannelCompModeFormat, element, 0).toInt());
    }
    page(WiringView, EfficiencyCompensation, "checked", storedEfficiencyCompensation());
    onTwoWtStateChange();

    // The position in the list is the element index, so an absent element must stay in as 0;
    // leaving it out would shift the later ones.
    QList<int> boards;
    for (int element = 0; element < ElementCount; ++element)
        boards << (isElementPresent(element) ? 1 : 0);
    emit currentBoardCount(boards);
    emit initWiringState();
    initWiringGroups();
    updateEfficiencyChoices(int(GPowerAnalyzer::instance()->wiringGroupMask()));

    // Splits the flat key into a row and a column, both counted from 1. Key 0 is row 1, column 1;
    // key UserSumMemberCount - 1 is the first to land in row 2, again at column 1.
    for (int operatorKey = 0; operatorKey < SumOperatorCount; ++operatorKey) {
        const int row = operatorKey / (UserSumMemberCount - 1) + 1;
        const int column = operatorKey % (UserSumMemberCount - 1) + 1;
        page(WiringView, QStringLiteral("Udf%1AddSub%2").arg(row).arg(column), "checked",
             storedOf(SettingsKeys::GuiUserDefSumOperatorFormat, operatorKey, true).toBool());
    }

    // 180 selects index 0 and 360 index 1. With another stored value the selector is left as it
    // is.
    const int degree = stored(SettingsKeys::GuiMeasureDegree, HalfTurn).toInt();
    if (degree == HalfTurn || degree == FullTurn)
        page(DegreeView, "Degree", "index", degree == HalfTurn ? 0 : 1);

    initUpdateRatePage();
    // The page only tells off from on, so every nonzero mode becomes index 1, while the signal
    // carries the mode unchanged.
    const int sync = getSyncMeasure();
    page(SyncMeasureView, "syncMeasure", "index", sync != 0 ? 1 : 0);
    emit syncMeasureChanged(sync);

    loadElementWiring();
    updateRangeConfigChecks();
    onUpdateRangeConfigList();
    initHarmonicPage();
    initLineFilterT835();
    initFreqFilterT835();
    initAverage();
    initNull();
    page(ZeroView, "autoCalSwitch", "checked", stored(SettingsKeys::SysAutoZeroOnOff, false).toBool());
    initSyncsource();
    initPllsource();
    slotUpdateWidgetsStatus();
}

// Labels are numbered from 1 and card slots from 0, hence the separate slot index in the loop.
void GcfgDataMeasure::initSystemInformation()
{
    page(SystemInfoView, "hddTitleLabel", "text",
         tr("HDD(%1GB) ID :").arg(GPowerAnalyzer::instance()->hddSizeGB()));
    const ConnectManager *connection = ConnectManager::instance();
    page(SystemInfoView, "deviceName", "text", connection->modelName().trimmed());
    page(SystemInfoView, "version", "text", connection->version());
    for (int number = 1; number <= SystemInfo::SlotCount; ++number) {
        const int slot = number - 1;
        const QString cardType = SystemInfo::systemInfoCardType(slot);
        page(SystemInfoView, QStringLiteral("typeLabel_%1").arg(number), "text", cardType);
        page(SystemInfoView, QStringLiteral("calibrationDateLabel_%1").arg(number), "text",
             SystemInfo::systemInfoCalibrationTime(slot));
        // The test is for the word anywhere in the type text, case-sensitively, so a card type
        // containing "None" is shown as OFF.
        page(SystemInfoView, QStringLiteral("statuLabel_%1").arg(number), "text",
             QLatin1String(cardType.contains(QLatin1String(EmptySlotWord)) ? CardOff : CardOn));
        page(SystemInfoView, QStringLiteral("rangeLabel_%1").arg(number), "text",
             SystemInfo::systemInfoBoardRating(slot));
    }
}

void GcfgDataMeasure::initFormulaPage()
{
    page(FormulaView, "SFormula", "index", stored(SettingsKeys::PowerPowerSCalcMode, 0).toInt());
    page(FormulaView, "SQFormula", "index", stored(SettingsKeys::PowerPowerPCalcMode, 0).toInt());
    page(FormulaView, "PcFormula", "index", storedPcFormula());
    // The page has one field for each parameter and shows the value of element 0. The fixed format
    // pads the decimals: 0.5 appears as "0.5000".
    page(FormulaView, "P1Edit", "text",
         QString::number(storedOf(SettingsKeys::ElementBasicParam1Format, 0, DefaultPcParameter).toDouble(), 'f',
                         PcParameterDecimals));
    page(FormulaView, "P2Edit", "text",
         QString::number(storedOf(SettingsKeys::ElementBasicParam2Format, 0, DefaultPcParameter).toDouble(), 'f',
                         PcParameterDecimals));
}

void GcfgDataMeasure::initWiringGroups()
{
    GcfgDataSystem *system = GcfgDataSystem::instance();
    // Without a system object the map is empty: the reset below still goes out and all
    // two-wattmeter flags end up false.
    const QMap<int, QList<int>> groups = system ? system->wiringGroups() : QMap<int, QList<int>>();
    emit resetData();
    // Every flag is set from the stored wiring: a flag left from an earlier
    // wiring would refuse a valid group in the three-group check.
    bool twoWattmeter[TwoWattmeterGroupCount] = {};
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        if (group.value().isEmpty())
            continue;
        // The settings of the first element stand for the whole group. Taking first() of an empty
        // list is invalid, hence the check above.
        const int first = group.value().first();
        const int wiringType = storedOf(SettingsKeys::ElementWiringTypeFormat, first, 0).toInt();
        const int delta = storedOf(SettingsKeys::ElementDeltaCalcTypeFormat, first, 0).toInt();
        emit initWiring(first, group.value().size(), wiringType, ZentoDeltaCalculateType(delta));
        // A flag covers the element pair starting at an even index: a group starting at element 2
        // sets flag 1, one starting at element 3 sets none. The upper bound keeps the index inside
        // the array.
        const bool pairWiring = wiringType == Wiring1P3W || wiringType == Wiring3P3W;
        if (pairWiring && first % 2 == 0 && first / 2 < TwoWattmeterGroupCount)
            twoWattmeter[first / 2] = true;
    }
    // The member array changes only after the loop, so a slot run directly by initWiring still
    // sees the previous flags.
    std::copy(std::begin(twoWattmeter), std::end(twoWattmeter), std::begin(twoWattmeterGroup));
}

void GcfgDataMeasure::initUpdateRatePage()
{
    page(UpdateRateView, "UpdateRateGroup", "index", updateRateIndex());
    page(UpdateRateView, "autoTimeoutGroup", "index", autoTimeoutIndex());
    // The timeout can only be chosen while the update rate is automatic.
    page(UpdateRateView, "autoTimeoutGroup", "enabled", stored(SettingsKeys::SysUpdateRateAuto, false).toBool());
}

void GcfgDataMeasure::initHarmonicPage()
{
    page(HarmonicView, "MinimumTimes", "index", stored(SettingsKeys::GuiPllMinOrder, 0).toInt());
    page(HarmonicView, "MaximumTimes", "text",
         QString::number(stored(SettingsKeys::GuiPllMaxOrder, DefaultMaxOrder).toInt()));
    // Element 0 stands for all elements here. Denominator 0 selects index 1, and any other value
    // selects index 0.
    const int denominator = storedOf(SettingsKeys::ElementHarmDenominatorFormat, 0, DefaultDenominator).toInt();
    page(HarmonicView, "THDFormula", "index", denominator == FundamentalDenominator ? 1 : 0);
}
