/*
 * Holds the settings of the trend display, keeps its pages in step with them and answers questions
 * about trends and cursors. cfgDataInit drops collected points and loads the settings into
 * members, replacing unusable values; guiInit then pushes them to the pages, so loading has to
 * come first. A trend is one item with a function, a channel and a harmonic order, and the
 * function decides which channels can be chosen. Colours, scales, points and the bits of
 * m_trendSources are all indexed by the same zero-based trend number, shown to the user as T1
 * onwards.
 */
#include "GcfgDataTrend.h"

#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgDataSystem.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "TrendKeys.h"
#include "TrendWindowHost.h"
#include "View.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>

using namespace TrendKeys;

// Seconds per division, the label shown for it, and the same time as hours, minutes and seconds:
// 90 is "0,1,30". The three forms of an entry must agree.
const GcfgDataTrend::TimeAxisChoice GcfgDataTrend::TimeAxisChoices[TimeAxisChoiceCount] = {
    {1, "1s", "0,0,1"},         {3, "3s", "0,0,3"},         {9, "9s", "0,0,9"},
    {18, "18s", "0,0,18"},      {36, "36s", "0,0,36"},      {90, "90s", "0,1,30"},
    {180, "3min", "0,3,0"},     {360, "6min", "0,6,0"},     {900, "15min", "0,15,0"},
    {1800, "30min", "0,30,0"},  {3600, "1h", "1,0,0"},      {10800, "3h", "3,0,0"},
    {21600, "6h", "6,0,0"},     {43200, "12h", "12,0,0"},   {86400, "1day", "24,0,0"},
};

namespace {

// The position is the trend number, so the first colour belongs to T1.
constexpr const char *TrendColorNames[GcfgDataTrend::TrendCount] = {
    "#EFEA3A", "#6AB82D", "#AB5D9B", "#71C7D5", "#E71F19", "#EB5F1A", "#157339", "#898989",
    "#1E62AB", "#E95786", "#6F4598", "#E7A94D", "#00A29A", "#F09495", "#00A0E9", "#C9A8CB"};
const QColor OutOfRangeTrendColor(125, 0, 125, 255);

// The low 25 bits of the element and motor-board masks say whether any board is present.
constexpr quint32 PresentBoardBits = (1u << 25) - 1;
constexpr int UserFunctionCount = 20;

// The order matters: channelListForObject sorts functions by numeric ranges that match the
// positions in this list, counted from 0 for "None". An entry added in the middle would shift the
// ones behind it.
const char *const FunctionNames[] = {
    "None", "Urms", "Irms", "Umn", "Imn", "Udc", "Idc", "Uac", "Iac", "Urmn", "Irmn", "P", "S", "Q", "λ", "φ",
    "FreqU", "FreqI", "U+peak", "I+peak", "U-peak", "I-peak", "P+peak", "P-peak", "CfU", "CfI", "Pc", "Time",
    "WP", "WP+", "WP-", "q", "q+", "q-", "WS", "WQ", "U(*)", "I(*)", "P(*)", "S(*)", "Q(*)", "λ(*)", "φ(*)",
    "φU(*)", "φI(*)", "Z(*)", "Rs(*)", "Xs(*)", "Rp(*)", "Xp(*)", "Uhdf(*)", "Ihdf(*)", "Phdf(*)", "Uthd",
    "Ithd", "Pthd", "K-factor", "Uthf", "Ithf", "Utif", "Itif", "hvf", "hcf", "ΔU1", "ΔU2", "ΔU3", "ΔUΣ", "ΔI",
    "ΔP1", "ΔP2", "ΔP3", "ΔPΣ", "φUi_Uj", "φUi_Uk", "φUi_Ii", "φUi_Ij", "φUi_Ik", "PosU", "NegU", "PosI",
    "NegI", "PosP"};
const char *const BuiltInUserNames[] = {"η1", "η2", "η3", "η4", "η5", "η6", "Udef1", "Udef2"};
const char *const MotorFunctionsOne[] = {"Speed1", "Torque1", "Theta1", "SyncSp1", "Slip1", "Pm1"};
const char *const MotorFunctionsTwo[] = {"Speed1", "Torque1", "SyncSp1", "Slip1", "Pm1",
                                         "Speed2", "Torque2", "SyncSp2", "Slip2", "Pm2"};
const char *const SumChannelNames[] = {"ΣA", "ΣB", "ΣC"};
// Instrument channel codes by channel index + 1.
const char *const ChannelCodes[] = {"NONE", "1", "2", "3", "4", "5", "6", "7", "8", "SIGMA", "SIGMB", "SIGMC"};
constexpr const char *MotorChannelCode = "MOTOR";

template <std::size_t N>
QStringList namesOf(const char *const (&names)[N])
{
    // Several names contain Greek letters, so they must be read as UTF-8 and not as Latin-1.
    QStringList list;
    list.reserve(int(N));
    for (const char *name : names)
        list << QString::fromUtf8(name);
    return list;
}

QString builtInUserFunctionName(int number)
{
    return QStringLiteral("F%1").arg(number);
}

bool isMotorFunction(int id)
{
    return id >= GcfgDataTrend::FirstMotorFunction && id <= GcfgDataTrend::LastMotorFunction;
}

bool isKnownFunction(int id)
{
    return id >= GcfgDataTrend::FunctionNone && id <= GcfgDataTrend::LastFunction;
}

int currentMotorMode()
{
    // The motor module's present mode wins; the stored mode is used only while there is no such
    // module.
    if (GcfgDataMotor *motor = GcfgDataMotor::instance())
        return motor->getMotorMode();
    return SettingsAccess::value(SettingsKeys::MotorMotorModes, 0).toInt();
}

} // namespace

namespace {
// One source shared by all trend objects. As a local static it is created at first use, so it can
// be set before a GcfgDataTrend exists. It starts empty, which valueStatus allows for.
GcfgDataTrend::ValueStatusSource &valueStatusSource()
{
    static GcfgDataTrend::ValueStatusSource source;
    return source;
}
} // namespace

// Fills only names, colours and reserved memory; the stored trend settings are loaded later by
// cfgDataInit. The signals are connected last, so no slot can run on half-filled members.
GcfgDataTrend::GcfgDataTrend(QObject *parent)
    : IModule(parent)
{
    m_functionNames = namesOf(FunctionNames);
    m_motorFunctionsOne = namesOf(MotorFunctionsOne);
    m_motorFunctionsTwo = namesOf(MotorFunctionsTwo);
    reloadUserFunctionNames();
    for (int i = 0; i < TrendCount; ++i) {
        m_trendColors[i] = QColor(QString::fromLatin1(TrendColorNames[i]));
        // A screen's points from the start: the trends fill it frame by
        // frame without growing their vectors.
        m_trendValues[i].reserve(ScreenPoints);
        m_trendTimes[i].reserve(ScreenPoints);
    }
    connectSources();
}

GcfgDataTrend::~GcfgDataTrend() = default;

void GcfgDataTrend::setValueStatusSource(ValueStatusSource source)
{
    valueStatusSource() = std::move(source);
}

// The analyzer is required, the other modules are optional. A module must exist when the trend
// data is constructed for its signals to be connected here.
void GcfgDataTrend::connectSources()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    connect(analyzer, &GPowerAnalyzer::sigUpdateRateChanged, this, &GcfgDataTrend::slotUpdateRateChanged);
    connect(analyzer, &GPowerAnalyzer::MinHarOrderChanged, this, &GcfgDataTrend::onMinHarOrderChanged);
    connect(analyzer, &GPowerAnalyzer::MaxHarOrderChanged, this, &GcfgDataTrend::onMaxHarOrderChanged);
    if (GcfgDataMotor *motor = GcfgDataMotor::instance())
        connect(motor, &GcfgDataMotor::sigMotorModeChanged, this, &GcfgDataTrend::slotMotorModeChanged);
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        connect(measure, &GcfgDataMeasure::updateFxname, this, &GcfgDataTrend::setFxname);
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        connect(system, &GcfgDataSystem::sigSystemInit, this, &GcfgDataTrend::onsigSystemInit);
}

// ---- loading ---------------------------------------------------------------------

void GcfgDataTrend::cfgDataInit()
{
    // Old points go before the settings change, since they were collected for the functions and
    // channels set until now.
    dropCollectedData();
    loadSettings();
}

void GcfgDataTrend::buildDefaultObjects()
{
    m_defaultObjects.clear();
    // Voltages and currents take one trend per element, so at most half of the trends can be used
    // for either.
    const int n = qMin(GPowerAnalyzer::instance()->getElementCount(), TrendCount / 2);
    for (int i = 0; i < n; ++i) {
        // With 3 elements T1 to T3 show Urms and T4 to T6 show Irms; the trends from T7 on get no
        // function.
        m_defaultObjects.insert(i, FunctionUrms);
        m_defaultObjects.insert(n + i, FunctionIrms);
    }
    for (int i = 2 * n; i < TrendCount; ++i)
        m_defaultObjects.insert(i, FunctionNone);
}

void GcfgDataTrend::loadSettings()
{
    // Must come first: the item loop below falls back to these defaults when a stored function is
    // unusable.
    buildDefaultObjects();
    m_pointCapacity = ScreenPoints;

    m_griddingMode = SettingsAccess::value(BackgroundStyle, unsigned(GriddingGrid)).toUInt();
    m_trendStyle = SettingsAccess::value(TrendStyle, true).toBool();
    m_scalingOn = SettingsAccess::value(IsScalingOn, true).toBool();
    m_trendInfoOn = SettingsAccess::value(IsTrendInfoOn, false).toBool();
    m_timePerDiv = SettingsAccess::value(TimePerDiv, 1u).toUInt();
    // A zero would make every time on the axis 0, because timeFromRight multiplies by it.
    if (m_timePerDiv == 0) {
        qDebug() << "stored trend time per division 0 refused";
        m_timePerDiv = 1;
    }
    m_screenNums = uchar(SettingsAccess::value(ScreenNums, 1u).toUInt());
    // Bit n says whether trend n is shown, so a value of 5 shows T1 and T3.
    m_trendSources = quint16(SettingsAccess::value(TrendSource, unsigned(AllSources)).toUInt());
    // Derived from the mask and not stored: a full mask is on, an empty one is off, and anything
    // between counts as some.
    m_itemSelectState = m_trendSources == AllSources ? AllTrendsOn : m_trendSources == 0 ? AllTrendsOff
                                                                                        : SomeTrendsOn;
    slotUpdateRateChanged();

    m_cursorOn = SettingsAccess::value(IsCursorOn, false).toBool();
    // The cursor's trend indexes the items: a damaged value falls back to T1.
    m_cursorOneObject = int(SettingsAccess::value(CursorOneObject, 0u).toUInt());
    m_cursorTwoObject = int(SettingsAccess::value(CursorTwoObject, 0u).toUInt());
    if (!isValidTrend(m_cursorOneObject))
        m_cursorOneObject = 0;
    if (!isValidTrend(m_cursorTwoObject))
        m_cursorTwoObject = 0;
    // Neither cursor has a reading yet; the cursor checks set these once there is a value.
    m_cursorOneValid = m_cursorTwoValid = false;
    // Limited to the screen width, so a stored position from beyond the screen lands on its right
    // edge.
    m_cursorOnePosition = int(qMin(SettingsAccess::value(CursorOnePosition, 0u).toUInt(), unsigned(ScreenPoints)));
    m_cursorTwoPosition = int(qMin(SettingsAccess::value(CursorTwoPosition, 0u).toUInt(), unsigned(ScreenPoints)));
    m_cursorLinkage = SettingsAccess::value(IsCursorConnected, false).toBool();
    // timeFromRight limits positions by this value, so it is set before the cursor times are
    // recalculated.
    m_maxRight = ScreenPoints;
    // Signed: with cursor one at 300 and cursor two at 100 the gap is -200. It is taken after both
    // positions have been limited.
    m_cursorGap = m_cursorTwoPosition - m_cursorOnePosition;
    recomputeCursorTimes();

    for (int i = 0; i < TrendCount; ++i) {
        TrendScale &scale = m_scales[i];
        // Without stored limits a trend is scaled from -1 to 1.
        scale.lowerLimit = SettingsAccess::value(perTrend(DownScale, i), -1.0).toDouble();
        scale.upperLimit = SettingsAccess::value(perTrend(UpperScale, i), 1.0).toDouble();
        scale.scaleMode = SettingsAccess::value(perTrend(ScaleMode, i), 0u).toUInt();
    }
    for (int i = 0; i < TrendCount; ++i) {
        TrendItem &item = m_items[i];
        item.orderNum = int(SettingsAccess::value(perTrend(OrderNum, i), 0u).toUInt());
        const int defaultObject = m_defaultObjects.value(i, FunctionUrms);
        bool ok = false;
        const uint stored = SettingsAccess::value(perTrend(ObjectIndex, i), defaultObject).toUInt(&ok);
        // Two checks: the text must be a number, and the number must be a known function.
        // Otherwise the trend gets its default, Urms for T1 for instance.
        item.objectIndex = ok && isKnownFunction(int(stored)) ? int(stored) : defaultObject;
        // The function decides the channel: motor functions belong to the motor channel, and
        // efficiency and later functions have none. Only for the rest is the stored channel read.
        if (isMotorFunction(item.objectIndex)) {
            item.channelIndex = MotorChannel;
        } else if (item.objectIndex >= FirstEfficiencyFunction) {
            item.channelIndex = NoChannel;
        } else {
            const int channel = SettingsAccess::value(perTrend(ChannelIndex, i), NoChannel).toInt();
            // A channel outside the known range becomes NoChannel, which keeps later lookups by
            // channel within their tables.
            item.channelIndex = channel >= NoChannel && channel <= LastChannel ? channel : NoChannel;
        }
        m_trendSpans[i] = 0.0;
    }
}

void GcfgDataTrend::dropCollectedData()
{
    // Values, times and span of a trend are dropped together, so no times are left without their
    // values.
    for (int i = 0; i < TrendCount; ++i) {
        m_trendValues[i].clear();
        m_trendTimes[i].clear();
        m_trendSpans[i] = 0.0;
    }
}

void GcfgDataTrend::resetUserFunctionNames()
{
    // Ignores stored names on purpose: built-in names first, then F1 to F20. The order is the same
    // as in reloadUserFunctionNames.
    m_userFunctionNames = namesOf(BuiltInUserNames);
    for (int number = 1; number <= UserFunctionCount; ++number)
        m_userFunctionNames << builtInUserFunctionName(number);
}

void GcfgDataTrend::reloadUserFunctionNames()
{
    m_userFunctionNames = namesOf(BuiltInUserNames);
    // F with the number stands in for a user function that has no stored name.
    for (int number = 1; number <= UserFunctionCount; ++number)
        m_userFunctionNames << SettingsAccess::value(userFunctionKey(number), builtInUserFunctionName(number)).toString();
}

// ---- page synchronisation ------------------------------------------------------------

void GcfgDataTrend::rebuildChannelLists()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    m_elementChannels.clear();
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        // The label counts from 1: a mask of binary 101 gives "Element 1" and "Element 3".
        if (analyzer->elementMask() & (1u << e))
            m_elementChannels << QStringLiteral("Element %1").arg(e + 1);
    }
    m_sumChannels.clear();
    // The group count is limited because it indexes SumChannelNames directly below.
    const int groups = qBound(0, analyzer->possibleWiringGroupCount(), GlobalData::WiringGroupCount);
    for (int g = 0; g < groups; ++g)
        m_sumChannels << QString::fromUtf8(SumChannelNames[g]);
    m_elementAndSumChannels = m_elementChannels + m_sumChannels;
}

void GcfgDataTrend::guiInit()
{
    TrendWindowHost *window = TrendWindowHost::current();
    if (!window)
        return;
    // Has to precede the item loop, which offers these lists as channel choices.
    rebuildChannelLists();
    window->refresh();

    // The setting counts screens from 1 and the control counts from 0, so 4 screens select index
    // 3.
    updatePage(FormViewName, QStringLiteral("spliterScreen"), "index",
               int(SettingsAccess::value(ScreenNums, 1u).toUInt()) - 1);
    const unsigned storedTimePerDiv = SettingsAccess::value(TimePerDiv, 1u).toUInt();
    for (const TimeAxisChoice &choice : TimeAxisChoices) {
        // A stored time that matches no choice sends no signal and leaves the axis text as it is.
        if (choice.seconds == storedTimePerDiv) {
            emit updateTimeAxisText(QString::fromLatin1(choice.label));
            break;
        }
    }
    updatePage(FormViewName, QStringLiteral("trenInfoSwitch"), "checked",
               SettingsAccess::value(IsTrendInfoOn, false).toBool());
    updatePage(FormViewName, QStringLiteral("scalingSwitch"), "checked",
               SettingsAccess::value(IsScalingOn, true).toBool());
    updatePage(FormViewName, QStringLiteral("trendStyle"), "checked", SettingsAccess::value(TrendStyle, true).toBool());
    updatePage(FormViewName, QStringLiteral("backgroudStyle"), "index",
               int(SettingsAccess::value(BackgroundStyle, unsigned(GriddingGrid)).toUInt()) - 1);

    updatePage(CursorViewName, QStringLiteral("trendCursorSwitch"), "checked",
               SettingsAccess::value(IsCursorOn, false).toBool());
    updatePage(CursorViewName, QStringLiteral("linkMove"), "checked",
               SettingsAccess::value(IsCursorConnected, false).toBool());
    const int storedC1 = int(SettingsAccess::value(CursorOneObject, 0u).toUInt());
    const int storedC2 = int(SettingsAccess::value(CursorTwoObject, 0u).toUInt());
    // Only a valid trend is announced; stored number 0 appears as "T1".
    if (isValidTrend(storedC1))
        emit updateC1ComboBoxText(QStringLiteral("T%1").arg(storedC1 + 1));
    if (isValidTrend(storedC2))
        emit updateC2ComboBoxText(QStringLiteral("T%1").arg(storedC2 + 1));
    updatePage(CursorViewName, QStringLiteral("trend1Possion"), "text",
               SettingsAccess::value(CursorOnePosition, 0).toString());
    updatePage(CursorViewName, QStringLiteral("trend2Possion"), "text",
               SettingsAccess::value(CursorTwoPosition, 0).toString());

    changeItemSelectState(m_itemSelectState);
    // The choices built on the next line contain these names, so they are refreshed beforehand.
    reloadUserFunctionNames();
    const QStringList choices = functionChoices();
    for (int i = 0; i < TrendCount; ++i) {
        // The list goes out before the text, so the selected name meets a list that can contain
        // it.
        emit updateTrendFunctionComboList(i, choices);
        emit updateTrendFunctionComboText(i, functionDisplayName(m_items[i].objectIndex));
        // False keeps the loaded channel; true would replace it with the first one of the list.
        refreshItemChannelList(uchar(i), false);
        refreshOrderText(uchar(i));
        updatePage(ItemViewName, QStringLiteral("T%1scaleMode").arg(i + 1), "index", int(m_scales[i].scaleMode));
        refreshItemRow(uchar(i), (m_trendSources >> i) & 1u);
    }
    // While the display is on hold the items cannot be changed.
    setItemControlsEnabled(!isHoldOn());
}

void GcfgDataTrend::onsigSystemInit()
{
    // Only the names and choice lists are renewed here; the functions chosen for the trends stay.
    resetUserFunctionNames();
    const QStringList choices = functionChoices();
    for (int i = 0; i < TrendCount; ++i)
        emit updateTrendFunctionComboList(i, choices);
}

QStringList GcfgDataTrend::functionChoices() const
{
    QStringList choices = m_functionNames;
    // Motor functions are offered only when the motor bit is set, and mode 1 selects the list for
    // two motors. They stand before the user functions, so a user function's place in the list
    // moves by 6 or 10 with the motor and must not be taken for its id.
    if (GPowerAnalyzer::instance()->motorWord() & GlobalData::MotorInSlot8Bit)
        choices += currentMotorMode() == 1 ? m_motorFunctionsTwo : m_motorFunctionsOne;
    choices += m_userFunctionNames;
    return choices;
}

QString GcfgDataTrend::functionDisplayName(int id) const
{
    if (id < FirstUserFunction)
        return GpckDataBasicItem::instance()->itemName(id);
    // The settings number user functions from 1, so the first one reads key 1 and falls back to
    // "F1".
    const int number = id - FirstUserFunction + 1;
    return SettingsAccess::value(userFunctionKey(number), builtInUserFunctionName(number)).toString();
}

QString GcfgDataTrend::channelText(int channel) const
{
    if (channel < 0 || channel > LastChannel)
        return QString::fromLatin1(NoValueText);
    // Sum channels have names of their own, found by their distance from the first sum channel.
    if (channel >= FirstSumChannel)
        return QString::fromUtf8(SumChannelNames[channel - FirstSumChannel]);
    const bool motorBoard = (GPowerAnalyzer::instance()->motorWord() & PresentBoardBits) != 0;
    // The motor channel shares its number with an element: it reads "Motor" only while a motor
    // board is present, otherwise "Element" with the number.
    if (motorBoard && channel == MotorChannel)
        return QStringLiteral("Motor");
    return QStringLiteral("Element %1").arg(channel + 1);
}

// Returns the channel names that fit the trend's function and also sets m_channelListOffset, the
// channel number of the first name. Position plus offset therefore gives the channel, and a caller
// must use the offset before the next call changes it. An invalid trend is treated as having no
// function.
QStringList GcfgDataTrend::channelListForObject(int trend)
{
    const int id = isValidTrend(trend) ? m_items[trend].objectIndex : FunctionNone;
    // By position in FunctionNames these are FreqU to CfI and the harmonic phase angle to hcf.
    // They are offered for single elements only, without the sums.
    if ((id >= 16 && id <= 25) || (id >= 42 && id <= 62)) {
        m_channelListOffset = 0;
        return m_elementChannels;
    }
    if (id >= FirstSumFunction && id <= LastSumFunction) {
        m_channelListOffset = FirstSumChannel;
        return m_sumChannels;
    }
    // These functions are offered for elements and for sum groups; the sums follow the elements in
    // the list.
    if ((id >= 1 && id <= 15) || (id >= 26 && id <= 41)) {
        m_channelListOffset = 0;
        return m_elementAndSumChannels;
    }
    if (isMotorFunction(id)) {
        m_channelListOffset = MotorChannel;
        return {QStringLiteral("Motor")};
    }
    m_channelListOffset = NoChannel;
    return {QString::fromLatin1(NoValueText)};
}

void GcfgDataTrend::refreshItemChannelList(uchar trend, bool reselect)
{
    if (!isValidTrend(trend))
        return;
    const QString control = QStringLiteral("T%1Unit").arg(trend + 1);
    // Must run before the reselection, because it sets the offset used there.
    const QStringList choices = channelListForObject(trend);
    // The offset is the first channel of the new list, so a changed function starts on a channel
    // it can use.
    if (reselect)
        changeChannelIndex(trend, m_channelListOffset, false);
    emit updateTrendUnitComboList(trend, choices);

    const TrendItem &item = m_items[trend];
    // One reason is enough to lock the control: no function, no channel, a user function, or a
    // list that offers only the placeholder.
    const bool disabled = item.objectIndex == FunctionNone || item.channelIndex == NoChannel
        || item.objectIndex >= FirstUserFunction || choices.contains(QString::fromLatin1(NoValueText));
    if (disabled) {
        emit updateTrendUnitComboText(trend, QString::fromLatin1(NoValueText));
        updatePage(ItemViewName, control, "enabled", false);
    } else {
        emit updateTrendUnitComboText(trend, channelText(item.channelIndex));
        updatePage(ItemViewName, control, "enabled", true);
    }
}

void GcfgDataTrend::refreshOrderText(uchar trend)
{
    if (!isValidTrend(trend))
        return;
    // Harmonic functions are recognised by the mark "(*)" at the end of their name.
    static const QRegularExpression harmonicMark(QStringLiteral("\\(\\*\\)$"));
    const TrendItem &item = m_items[trend];
    // A function without the mark has no order and shows 0, whatever order is stored for it.
    QString text = QStringLiteral("0");
    if (GpckDataBasicItem::instance()->itemName(item.objectIndex).contains(harmonicMark))
        text = item.orderNum == TotalOrder ? QStringLiteral("Total") : QString::number(item.orderNum);
    updatePage(ItemViewName, QStringLiteral("T%1orderValue").arg(trend + 1), "text", text);
}

void GcfgDataTrend::sendItemFunction(uchar trend)
{
    if (!isValidTrend(trend))
        return;
    const TrendItem &item = m_items[trend];
    const bool elementsPresent = (GPowerAnalyzer::instance()->elementMask() & PresentBoardBits) != 0;
    // Shifted by one so that place 0 can stand for no channel: channel 0 sends "1", and channel 8
    // sends "SIGMA".
    const int code = item.channelIndex + 1;
    QString channelCode = QString::fromLatin1(ChannelCodes[0]);
    // A code outside the table keeps "NONE". The motor channel is sent as "MOTOR" only when no
    // element board is present; otherwise its number goes out.
    if (code > 0 && code <= ChannelCount)
        channelCode = !elementsPresent && item.channelIndex == MotorChannel ? QString::fromLatin1(MotorChannelCode)
                                                                            : QString::fromLatin1(ChannelCodes[code]);
    QString command = QString(TrendCommands::ItemFunction)
                          .arg(trend + 1)
                          .arg(GpckDataBasicItem::itemCommandName(item.objectIndex), channelCode)
                          .arg(unsigned(item.orderNum));
    // The instrument writes harmonics with K, so "U(*)" is sent as "UK". Replacing it in the
    // finished command needs no knowledge of where the name stands.
    command.replace(QStringLiteral("(*)"), QStringLiteral("K"));
    sendCommand(command);
}

// ---- accessors --------------------------------------------------------------------

uchar GcfgDataTrend::trendScreens()
{
    // Repairs the member itself and not just the answer: a loaded 0 or 5 becomes 1 and stays 1.
    if (m_screenNums < 1 || m_screenNums > 4)
        m_screenNums = 1;
    return m_screenNums;
}

QColor GcfgDataTrend::trendColor(int trend) const
{
    return trend >= 0 && trend < TrendCount ? m_trendColors[trend] : OutOfRangeTrendColor;
}

double GcfgDataTrend::cursorDeltaTimeAbs() const
{
    return std::fabs(m_cursorDeltaTime);
}

double GcfgDataTrend::timeFromRight(int position) const
{
    // A position at or beyond the right limit is taken as the last point before it.
    const int p = position < m_maxRight ? position : m_maxRight - 1;
    // Milliseconds between a point and the right edge. Position 0 gives the time of a full screen
    // and the middle gives half of it. Starting with a double keeps the product and the division
    // in floating point.
    return double(m_timePerDiv) * MillisecondsPerSecond * DivisionsPerScreen * (ScreenPoints - p) / ScreenPoints;
}

quint64 GcfgDataTrend::trendTimeValue(int trend, int j) const
{
    // 0 is the answer for a bad trend or position, so callers need no range check of their own.
    if (!isValidTrend(trend) || j < 0 || j >= m_trendTimes[trend].size())
        return 0;
    return m_trendTimes[trend].at(j);
}

int GcfgDataTrend::valueStatus(int trend) const
{
    const ValueStatusSource &source = valueStatusSource();
    // Without a status source nothing speaks against a value, so it counts as normal.
    if (!source || !isValidTrend(trend))
        return ValueNormal;
    const TrendItem &item = m_items[trend];
    return source({item.channelIndex, item.objectIndex, item.orderNum});
}

bool GcfgDataTrend::isItemValueValid(int trend) const
{
    const int status = valueStatus(trend);
    // An overflow still passes here, whereas the cursor check treats it as unreadable for user
    // functions.
    return status != ValueError && status != ValueMissing;
}

// Decides whether a cursor can show a value and keeps the result in the flag passed in. The trend
// number is used as an index without a check, so it must be valid, as loadSettings ensures for
// stored cursors.
bool GcfgDataTrend::checkCursorValid(int object, double value, bool *valid) const
{
    const TrendItem &item = m_items[object];
    // A hidden trend, no function or no finite value: nothing to read, whatever
    // the numeric display says of a user function.
    if (!((m_trendSources >> object) & 1u) || item.objectIndex == FunctionNone || !std::isfinite(value)) {
        *valid = false;
        return false;
    }
    // Only user functions ask for a status. For other functions the flag keeps what it held, so a
    // finite value alone does not turn a false flag into true.
    if (item.objectIndex >= FirstUserFunction && item.objectIndex <= LastFunction) {
        const int status = valueStatus(object);
        *valid = status != ValueOverflow && status != ValueMissing;
    }
    return *valid;
}

bool GcfgDataTrend::checkCursorOneValid()
{
    // Passes the address of the member, so the check also updates the cursor's stored state.
    return checkCursorValid(m_cursorOneObject, m_cursorOneValue, &m_cursorOneValid);
}

bool GcfgDataTrend::checkCursorTwoValid()
{
    return checkCursorValid(m_cursorTwoObject, m_cursorTwoValue, &m_cursorTwoValid);
}

// ---- helpers ------------------------------------------------------------------------

bool GcfgDataTrend::isHoldOn()
{
    // Read from the settings at each call, so a change of the hold state takes effect at once.
    return SettingsAccess::value(SettingsKeys::SysHoldState, false).toBool();
}

void GcfgDataTrend::sendCommand(const QString &command)
{
    ConnectManager::instance()->sendCommand(command);
}

void GcfgDataTrend::updatePage(const char *viewName, const QString &objectName, const char *property,
                               const QVariant &value)
{
    TrendWindowHost *window = TrendWindowHost::current();
    View *root = window ? window->settingView() : nullptr;
    // With no window, view or page the update is dropped without a message. guiInit later sends
    // the stored values again.
    if (!root)
        return;
    if (View *page = root->findView(QString::fromLatin1(viewName)))
        page->updateData(objectName, QString::fromLatin1(property), value);
}

int GcfgDataTrend::cursorTargetIndex(const QString &text)
{
    for (int i = 0; i < TrendCount; ++i) {
        // Compares the whole text: "T1" gives 0 and "T10" gives 9, so one is not mistaken for the
        // other. "T0" or any other text gives -1.
        if (text == QLatin1Char('T') + QString::number(i + 1))
            return i;
    }
    return -1;
}

void refreshTrendSettingsView()
{
    TrendWindowHost *window = TrendWindowHost::current();
    // Does nothing without a window or settings view; otherwise the view runs its own onShow
    // handling again.
    if (View *view = window ? window->settingView() : nullptr)
        view->onShow();
}
