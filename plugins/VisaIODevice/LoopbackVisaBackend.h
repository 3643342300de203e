#pragma once

#include "VisaBackend.h"

#include <QMap>

// Reaches instruments over TCP on behalf of VISA resources: the environment
// variable maps resource strings to host:port, for example
//   ZENTO_VISA_LOOPBACK="USB0::0x0B21::0x0039::9R0A00001::INSTR=127.0.0.1:5026;GPIB0::5::INSTR=127.0.0.1:5026"
// An interface resource may map to nothing ("GPIB0::INTFC="): it accepts
// interface clears and counts them. The variable is read on every search.
class LoopbackVisaBackend : public VisaBackend
{
public:
    static constexpr const char *MappingEnv = "ZENTO_VISA_LOOPBACK";

    QString name() const override { return QStringLiteral("loopback"); }
    QStringList resources() const override;
    std::unique_ptr<VisaConnection> open(const QString &resource, VisaStatus *status) override;

    // Resource to "host:port" (empty for a bare interface), from the environment.
    static QMap<QString, QString> mapping();
    // How many interface clears a bare interface resource has received.
    static int interfaceClearCount(const QString &resource);
};
