#include "GcfgDataMeasure.h"

#include "ConnectManager.h"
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

GcfgDataMeasure::GcfgDataMeasure(QObject *parent)
    : IModule(parent)
{
}

int GcfgDataMeasure::getSyncMeasure()
{
    return SettingsAccess::value(QString::fromLatin1(SyncMeasureModeKey), 0).toInt();
}

void GcfgDataMeasure::setSyncMeasureMode(int mode)
{
    if (mode == syncMeasureMode())
        return;
    SettingsAccess::setValue(QString::fromLatin1(SyncMeasureModeKey), mode);
    emit syncMeasureChanged(mode);
}

const QStringList &GcfgDataMeasure::updateRateList()
{
    static const QStringList rates{"10",   "20",   "50",    "100",   "200", "500",
                                   "1000", "2000", "5000", "10000", "20000", QString::fromLatin1(AutoRateEntry)};
    return rates;
}

void GcfgDataMeasure::setUpdateRate(const QVariant &value, int channel)
{
    Q_UNUSED(value)
    const QStringList &rates = updateRateList();
    if (channel < 0 || channel >= rates.size()) {
        qWarning("GcfgDataMeasure::setUpdateRate: no update rate %d", channel);
        return;
    }
    const QString entry = rates.at(channel);
    const bool automatic = entry == QLatin1String(AutoRateEntry);
    ConnectManager::instance()->sendCommand(QString::fromLatin1(UpdateRateCommand).arg(rateText(entry)));
    SettingsAccess::setValue(QString::fromLatin1(UpdateRateAutoKey), automatic);
    // The automatic entry is stored as rate 0.
    SettingsAccess::setValue(QString::fromLatin1(UpdateRateKey), automatic ? 0 : entry.toInt());
    emit rateChanged();
}
