#pragma once

#include "VisaBackend.h"

#include <QMap>
#include <QMutex>

// USB instruments through the Linux USB-TMC driver: every /dev/usbtmc<N> node
// is a resource "USB0::0x<vendor>::0x<product>::<serial>::INSTR", with the
// identifiers read from sysfs. The folders can be pointed elsewhere (tests put
// a stand-in node there).
class UsbTmcVisaBackend : public VisaBackend
{
public:
    static constexpr const char *DefaultDeviceDir = "/dev";
    static constexpr const char *DefaultSysfsDir = "/sys/class/usbmisc";

    explicit UsbTmcVisaBackend(const QString &deviceDir = QString::fromLatin1(DefaultDeviceDir),
                               const QString &sysfsDir = QString::fromLatin1(DefaultSysfsDir));

    QString name() const override { return QStringLiteral("usbtmc"); }
    QStringList resources() const override;
    std::unique_ptr<VisaConnection> open(const QString &resource, VisaStatus *status) override;

private:
    // Resource string to device node, from a fresh scan.
    QMap<QString, QString> scan() const;
    QString resourceFor(const QString &nodeName) const;

    QString m_deviceDir;
    QString m_sysfsDir;
};
