#include "GcfgDataMeasure.h"

#include "MeasureModelPages.h"
#include "SettingsAccess.h"

namespace {

constexpr int MillisecondsPerSecond = 1000;

// The rate as the instrument's command names it: "500ms", "2s" or "AUTO".
QString rateText(const QString &entry)
{
    if (entry == QLatin1String(GcfgDataMeasure::AutoRateEntry))
        return entry;
    const int rate = entry.toInt();
    if (rate >= MillisecondsPerSecond)
        return QStringLiteral("%1s").arg(rate / MillisecondsPerSecond);
    return QStringLiteral("%1ms").arg(rate);
}

} // namespace

void GcfgDataMeasure::setUpdateRate(const QVariant &value, int channel)
{
    Q_UNUSED(value)
    if (channel < 0 || channel >= updateRateList.size()) {
        qWarning("GcfgDataMeasure::setUpdateRate: no update rate %d", channel);
        return;
    }
    const QString entry = updateRateList.at(channel);
    const bool automatic = entry == QLatin1String(AutoRateEntry);
    // A fixed rate allows the slave choice only where the sync group itself may be used.
    MeasureModelPages::page(MeasureModelPages::SyncMeasureView, "radioBtn_Slave", "enabled",
                            !automatic && isSyncMeasureUsable());
    sendCommand(QString::fromLatin1(UpdateRateCommand).arg(rateText(entry)));
    SettingsAccess::setValue(QString::fromLatin1(UpdateRateAutoKey), automatic);
    // The automatic entry is stored as rate 0.
    SettingsAccess::setValue(QString::fromLatin1(UpdateRateKey), automatic ? 0 : entry.toInt());
    onTwoWtStateChange();
    emit rateChanged();
    MeasureModelPages::page(MeasureModelPages::UpdateRateView, "autoTimeoutGroup", "enabled", automatic);
}
