// The X-Y items and scales: their settings, defaults and commands.
#include "GXYViewDataManager.h"

#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataMotor.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "XyViewCommands.h"

#include <QDebug>

#include <cmath>

namespace {

using Item = GpckDataBasicItem;

const char *const ItemLabels[GXYViewDataManager::ItemCount] = {"X", "Y1", "Y2"};
constexpr int ScaleCommandDecimals = 3;
constexpr int ScaleStoreDecimals = 9;

// The functions each motor mode does not offer: the second motor's in the
// one-motor mode, Theta1 in the two-motor mode.
bool offeredByMotorMode(int mode, int function)
{
    // Relies on the second motor's functions standing in one run from ItemSpeed2 to ItemPm2; the
    // values on either side are offered.
    if (mode == GcfgDataMotor::SingleMotor)
        return function < Item::ItemSpeed2 || function > Item::ItemPm2;
    if (mode == GcfgDataMotor::TwoMotors)
        return function != Item::ItemTheta1;
    return true;
}

QString itemKey(QLatin1String format, int item)
{
    return QString(format).arg(item);
}

// A stored int, or the default when the store holds none or something outside first to last.
int storedInt(QLatin1String format, int item, int defaultValue, int first, int last)
{
    bool ok = false;
    const int value = SettingsAccess::value(itemKey(format, item), defaultValue).toInt(&ok);
    // Text that is no number and a number out of range end alike: for an order, limited to 0 to
    // 501, both "abc" and 502 give the default.
    return ok && value >= first && value <= last ? value : defaultValue;
}

double storedLimit(QLatin1String format, int item, double defaultValue)
{
    bool ok = false;
    const double value = SettingsAccess::value(itemKey(format, item), defaultValue).toDouble(&ok);
    return ok && std::isfinite(value) ? value : defaultValue;
}

bool isKnownChannel(int channel)
{
    return channel >= GXYViewDataManager::NoChannel && channel <= GXYViewDataManager::LastChannel;
}

// The channel as the function command spells it.
QString channelCommandText(int channel)
{
    if (channel == GXYViewDataManager::NoChannel)
        return QStringLiteral("NONE");
    if (channel == GXYViewDataManager::MotorChannel) {
        // Channel 7 stands for two things: the eighth element when its bit is set, else the motor
        // input. This has to come before the plain number below, which would give "8" in both
        // cases.
        const bool eighthElement = GPowerAnalyzer::instance()->isElementBitSet(GXYViewDataManager::MotorChannel);
        return eighthElement ? QStringLiteral("8") : QStringLiteral("MOTOR");
    }
    // Counts letters up from A: the first group channel gives SIGMA, the one after it SIGMB.
    if (channel >= GXYViewDataManager::FirstGroupChannel)
        return QStringLiteral("SIGM") + QChar(ushort('A' + channel - GXYViewDataManager::FirstGroupChannel));
    return QString::number(channel + 1);
}

void send(const QString &command)
{
    ConnectManager::instance()->sendBytes(command.toLatin1());
}

} // namespace

// Each test takes a run of function ids by its first and last member, so a function added inside a
// run takes that run's channel.
int defaultItemChannel(int function)
{
    if (function >= Item::ItemUrms && function <= Item::ItemHcf)
        return 0;
    if (function >= Item::ItemDeltaU1 && function <= Item::ItemPosP)
        return GXYViewDataManager::FirstGroupChannel;
    if (function >= Item::ItemSpeed1 && function <= Item::ItemPm2)
        return GXYViewDataManager::MotorChannel;
    return GXYViewDataManager::NoChannel;
}

void retranslateXyWindow()
{
    if (GXYViewDataManager *manager = GXYViewDataManager::instance())
        manager->retranslate();
}

// The order matters: the defaults come first because loading falls back on them, the series types
// follow from the loaded functions, and the motor mode is applied last. The mode signal is
// connected only if the motor module exists by now.
GXYViewDataManager::GXYViewDataManager(QObject *parent)
    : IModule(parent)
{
    for (int n = 0; n < SeriesCount; ++n)
        m_receiveSeries[n].setSeries(new F32VariantData(n % ItemCount));
    initDefaultItems();
    loadItemSettings();
    syncSeriesTypes();
    reloadItemFunctions();
    if (GcfgDataMotor *motor = GcfgDataMotor::instance())
        connect(motor, &GcfgDataMotor::sigMotorModeChanged, this, &GXYViewDataManager::onMotorModeChanged);
}

void GXYViewDataManager::retranslate()
{
    emit sigRetranslate();
}

void GXYViewDataManager::cfgDataInit()
{
    qDebug("Begin Xy config load.");
    loadItemSettings();
    syncSeriesTypes();
    reloadItemFunctions();
    qDebug("End Xy config load.");
}

void GXYViewDataManager::initDefaultItems()
{
    defaultItems.clear();
    defaultItems.insert(ItemX, {0, Item::ItemUrms, 0});
    defaultItems.insert(ItemY1, {0, Item::ItemIrms, 0});
    defaultItems.insert(ItemY2, {0, Item::ItemP, 0});
    for (int n = 0; n < SeriesCount; ++n)
        m_displaySeries[n].setSeries(new F32VariantData(n % ItemCount));
}

GpckDataBasicItem::E_BasicItemInfo GXYViewDataManager::defaultItem(int item) const
{
    return defaultItems.value(item, {0, 0, 0});
}

void GXYViewDataManager::loadItemSettings()
{
    // The store may hold what a hand-edited file gave it: whatever the
    // instrument cannot take reads as the default, so no command carries it.
    for (quint8 i = 0; i < ItemCount; ++i) {
        const GpckDataBasicItem::E_BasicItemInfo fallback = defaultItem(i);
        // Mode and limits are assigned directly, so loading them sends nothing, whereas function,
        // channel and order below go through the setters, which store and send a value that
        // differs from the present one.
        scales[i].mode = storedInt(SettingsKeys::GuiXyViewItemScaleModeFormat, i, ScaleAuto, ScaleAuto, ScaleManual);
        scales[i].upper = storedLimit(SettingsKeys::GuiXyViewItemUpperScaleFormat, i, DefaultUpperScale);
        scales[i].lower = storedLimit(SettingsKeys::GuiXyViewItemLowerScaleFormat, i, DefaultLowerScale);
        setItemFunction(i, storedInt(SettingsKeys::GuiXyViewItemIndexFormat, i, fallback.item, 0, MaxFunction));

        bool ok = false;
        int channel = SettingsAccess::value(itemKey(SettingsKeys::GuiXyViewItemChannelIndexFormat, i), fallback.channel)
                          .toInt(&ok);
        // A missing channel has already read as the fallback's, so only an unreadable or unknown
        // one gets here. Its replacement depends on items[i].item, so the function has to be set
        // first; the corrected channel is written back to the store.
        if (!ok || !isKnownChannel(channel)) {
            channel = defaultItemChannel(items[i].item);
            SettingsAccess::setValue(itemKey(SettingsKeys::GuiXyViewItemChannelIndexFormat, i), channel);
        }
        setItemChannel(i, unsigned(channel));
        setItemOrder(i, unsigned(storedInt(SettingsKeys::GuiXyViewItemOrderNumFormat, i, 0, 0, MaxOrder)));
    }
    m_y2ItemState = SettingsAccess::value(SettingsKeys::GuiXyViewSettingY2ItemState, false).toBool();
}

// Time is held as 64-bit integers, the other functions as floats, and both display sets of an item
// need the same type: for Y1 that is series 1 and 4. Needed after a load because setItemFunction
// returns before setting the types when the function is unchanged.
void GXYViewDataManager::syncSeriesTypes()
{
    for (int i = 0; i < ItemCount; ++i) {
        const int type = items[i].item == TimeFunction ? VariantDataBase::U64Series : VariantDataBase::FloatSeries;
        m_displaySeries[i].setType(type, i);
        m_displaySeries[i + ItemCount].setType(type, i);
    }
}

void GXYViewDataManager::onMotorModeChanged()
{
    reloadItemFunctions();
}

void GXYViewDataManager::reloadItemFunctions()
{
    const int mode = motorMode();
    if (mode != GcfgDataMotor::SingleMotor && mode != GcfgDataMotor::TwoMotors)
        return;
    for (quint8 i = 0; i < ItemCount; ++i) {
        const GpckDataBasicItem::E_BasicItemInfo fallback = defaultItem(i);
        const int function = storedInt(SettingsKeys::GuiXyViewItemIndexFormat, i, fallback.item, 0, MaxFunction);
        // Assigned directly, so a function that stays sends no command. It also lets
        // setItemFunction below see the function being replaced: in the two-motor mode a stored
        // ItemTheta1 on X goes back to ItemUrms, and that change is stored and sent.
        items[i].item = function;
        itemNames[i] = SettingsAccess::value(itemKey(SettingsKeys::GuiXyViewItemNameFormat, i),
                                             Item::instance()->itemName(function))
                           .toString();
        if (!offeredByMotorMode(mode, function)) {
            setItemFunction(i, fallback.item);
            setItemChannel(i, unsigned(fallback.channel));
        }
    }
}

// The motor module's live mode goes before the stored one, which counts only while that module
// does not exist.
int GXYViewDataManager::motorMode() const
{
    if (const GcfgDataMotor *motor = GcfgDataMotor::instance())
        return motor->getMotorMode();
    return SettingsAccess::value(SettingsKeys::MotorMotorModes, GcfgDataMotor::SingleMotor).toInt();
}

void GXYViewDataManager::setItemFunction(quint8 item, int function)
{
    if (item >= ItemCount || function == items[item].item)
        return;
    // Has to be worked out before the next line overwrites the old function.
    const bool compatible = GPowerAnalyzerBase::itemsAreCompatible(unsigned(items[item].item), unsigned(function));
    items[item].item = function;
    SettingsAccess::setValue(itemKey(SettingsKeys::GuiXyViewItemIndexFormat, item), function);
    const int type = function == TimeFunction ? VariantDataBase::U64Series : VariantDataBase::FloatSeries;
    m_displaySeries[item].setType(type, item);
    m_displaySeries[item + ItemCount].setType(type, item);
    itemNames[item] = Item::instance()->itemName(function);
    SettingsAccess::setValue(itemKey(SettingsKeys::GuiXyViewItemNameFormat, item), itemNames[item]);
    if (!compatible) {
        // Set directly instead of through setItemChannel, so that the new function and its channel
        // leave in the one command sent at the end.
        items[item].channel = defaultItemChannel(function);
        SettingsAccess::setValue(itemKey(SettingsKeys::GuiXyViewItemChannelIndexFormat, item), items[item].channel);
    }
    writeBasicItemInfo(item);
}

void GXYViewDataManager::setItemChannel(quint8 item, unsigned channel)
{
    // NoChannel arrives here as the largest unsigned value and turns back into -1, which
    // isKnownChannel accepts.
    const int value = int(channel);
    if (item >= ItemCount || value == items[item].channel)
        return;
    if (!isKnownChannel(value)) {
        qWarning("X-Y item %u: no channel %d", unsigned(item), value);
        return;
    }
    items[item].channel = value;
    itemNames[item] = Item::instance()->itemName(items[item].item);
    SettingsAccess::setValue(itemKey(SettingsKeys::GuiXyViewItemNameFormat, item), itemNames[item]);
    SettingsAccess::setValue(itemKey(SettingsKeys::GuiXyViewItemChannelIndexFormat, item), value);
    writeBasicItemInfo(item);
}

void GXYViewDataManager::setItemOrder(quint8 item, unsigned order)
{
    if (item >= ItemCount || int(order) == items[item].order)
        return;
    items[item].order = int(order);
    SettingsAccess::setValue(itemKey(SettingsKeys::GuiXyViewItemOrderNumFormat, item), items[item].order);
    writeBasicItemInfo(item);
}

void GXYViewDataManager::writeBasicItemInfo(quint8 item)
{
    if (item >= ItemCount) {
        qDebug() << "item error: " << item;
        return;
    }
    if (!Item::instance()) {
        qDebug("p_pckDataBasicItem is null.");
        return;
    }
    const GpckDataBasicItem::E_BasicItemInfo &info = items[item];
    // The four-argument arg fills in all places in one pass, so a percent sign in an inserted text
    // is not taken for another place marker.
    QString command = QString(XyViewCommands::ItemFunction)
                          .arg(QLatin1String(ItemLabels[item]), Item::itemCommandName(info.item),
                               channelCommandText(info.channel), QString::number(info.order));
    // Runs on the finished command, so a (*) in the inserted function name is replaced too.
    command.replace(QLatin1String("(*)"), QLatin1String("K"), Qt::CaseSensitive);
    send(command);
}

void GXYViewDataManager::setScaleMode(quint8 item, int mode)
{
    if (item >= ItemCount || mode == scales[item].mode)
        return;
    scales[item].mode = mode;
    SettingsAccess::setValue(itemKey(SettingsKeys::GuiXyViewItemScaleModeFormat, item), mode);
    // A mode other than ScaleManual goes out as the automatic command. Only the mode is sent here;
    // the limits go out separately through setScaleLimit.
    const QLatin1String command = mode == ScaleManual ? XyViewCommands::ScalingModeManual : XyViewCommands::ScalingModeAuto;
    send(QString(command).arg(QLatin1String(ItemLabels[item])));
}

// Stores more digits than it sends: 1.23456 is kept as 1.234560000 and sent as 1.235. There is no
// test for unchanged limits, so each call with a valid item stores, sends and requests a plot
// update.
void GXYViewDataManager::setScaleLimit(quint8 item, double upper, double lower)
{
    if (item >= ItemCount) {
        qDebug() << "item error: " << item;
        return;
    }
    scales[item].upper = upper;
    scales[item].lower = lower;
    SettingsAccess::setValue(itemKey(SettingsKeys::GuiXyViewItemUpperScaleFormat, item),
                             QString::number(upper, 'f', ScaleStoreDecimals));
    SettingsAccess::setValue(itemKey(SettingsKeys::GuiXyViewItemLowerScaleFormat, item),
                             QString::number(lower, 'f', ScaleStoreDecimals));
    send(QString(XyViewCommands::ScalingValue)
             .arg(QLatin1String(ItemLabels[item]), QString::number(upper, 'f', ScaleCommandDecimals),
                  QString::number(lower, 'f', ScaleCommandDecimals)));
    requestPlotUpdate();
}

// Works on the limits already held, and only once the mode is manual. One bad limit resets both: 5
// to 5 becomes -99999.999 to 99999.999, and a time scale from 9.5 to 10 becomes 0 to 36003599.
// Limits that pass are sent as well.
void GXYViewDataManager::checkScaleLimit(quint8 item)
{
    if (item >= ItemCount || scales[item].mode != ScaleManual)
        return;
    double upper = scales[item].upper;
    double lower = scales[item].lower;
    if (items[item].item == TimeFunction) {
        if (upper > MaxTimeScale || lower < 0.0 || upper - lower < MinTimeScaleSpan) {
            upper = MaxTimeScale;
            lower = 0.0;
        }
    } else if (upper > MaxScale || lower < -MaxScale || upper - lower < MinScaleSpan) {
        upper = MaxScale;
        lower = -MaxScale;
    }
    setScaleLimit(item, upper, lower);
}

void GXYViewDataManager::setY2ItemState(bool on)
{
    m_y2ItemState = on;
    SettingsAccess::setValue(SettingsKeys::GuiXyViewSettingY2ItemState, on);
    send(QString(XyViewCommands::Y2Select).arg(on ? 1 : 0));
}

// The count is kept only in the store; this class has no member for it.
void GXYViewDataManager::setPickPoints(int points)
{
    SettingsAccess::setValue(SettingsKeys::GuiXyViewDecimationPoints, points);
    send(QString(XyViewCommands::PickPoints).arg(points));
}

// Changes nothing on this side: the series stay as they are and only the command goes out.
void GXYViewDataManager::clearView()
{
    send(QString(XyViewCommands::Clear));
}
