#pragma once

#include "LoopbackVisaBackend.h"
#include "SimulatedInstrument.h"

#include <QStringList>

#include <memory>
#include <vector>

// Simulated instruments reached through the VISA loopback backend: each one
// listens on free ports of 127.0.0.1 and is mapped to a resource string.
class VisaInstruments
{
public:
    ~VisaInstruments() { qunsetenv(LoopbackVisaBackend::MappingEnv); }

    SimulatedInstrument *add(const QString &resource, const QString &serial = QStringLiteral("9R0A00001"))
    {
        auto instrument = std::make_unique<SimulatedInstrument>();
        SimulatorPackets::Identity identity;
        identity.serial = serial;
        instrument->setIdentity(identity);
        SimulatedInstrument::Options options;
        options.listenOnDataPort = false;
        if (!instrument->start(options))
            return nullptr;
        m_entries.append(QStringLiteral("%1=%2:%3")
                             .arg(resource, instrument->address().toString())
                             .arg(instrument->commandPort()));
        m_instruments.push_back(std::move(instrument));
        publish();
        return m_instruments.back().get();
    }

    // A bus interface with nothing behind it.
    void addInterface(const QString &resource)
    {
        m_entries.append(resource + QLatin1Char('='));
        publish();
    }

private:
    void publish() { qputenv(LoopbackVisaBackend::MappingEnv, m_entries.join(QLatin1Char(';')).toLatin1()); }

    std::vector<std::unique_ptr<SimulatedInstrument>> m_instruments;
    QStringList m_entries;
};
