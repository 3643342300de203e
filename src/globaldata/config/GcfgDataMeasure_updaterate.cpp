#include "GcfgDataMeasure.h"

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
    updatePage(QStringLiteral("SyncMeasure View"), QStringLiteral("radioBtn_Slave"), QStringLiteral("enabled"),
               !automatic);
    sendCommand(QString::fromLatin1(UpdateRateCommand).arg(rateText(entry)));
    SettingsAccess::setValue(QString::fromLatin1(UpdateRateAutoKey), automatic);
    // The automatic entry is stored as rate 0.
    SettingsAccess::setValue(QString::fromLatin1(UpdateRateKey), automatic ? 0 : entry.toInt());
    onTwoWtStateChange();
    emit rateChanged();
    updatePage(QStringLiteral("UpdateRateView"), QStringLiteral("autoTimeoutGroup"), QStringLiteral("enabled"),
               automatic);
}
