#pragma once

#include "ConnectManager.h"
#include "GcfgDataFlicker.h"
#include "SimulatedInstrument.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QtTest>

// The settings commands a model sent the simulated instrument, apart from the
// session's own data traffic: everything written before `mark()` returns has
// arrived once the instrument has the mark, since one connection keeps order.
class InstrumentCommandLog
{
public:
    static constexpr int WaitMs = 15000;

    explicit InstrumentCommandLog(SimulatedInstrument *instrument)
        : m_instrument(instrument)
    {
    }

    // Empties the log once everything sent so far has arrived.
    bool clear()
    {
        m_instrument->clearLog();
        const bool arrived = mark();
        m_instrument->clearLog();
        return arrived;
    }

    // Writes a mark after what was sent so far and waits for it; the log must
    // hold no earlier mark.
    bool mark()
    {
        ConnectManager::instance()->sendBytes(Mark);
        return QTest::qWaitFor([this] { return m_instrument->receivedBytes().contains(Mark); }, WaitMs);
    }

    // Everything received before the mark, as it came.
    QByteArray beforeMark() const
    {
        const QByteArray received = m_instrument->receivedBytes();
        return received.left(received.indexOf(Mark));
    }

    // Lines (each with its "\n") received before the mark that begin with one
    // of the prefixes.
    QList<QByteArray> linesStartingWith(const QList<QByteArray> &prefixes) const
    {
        const QByteArray sent = beforeMark();
        QList<QByteArray> lines;
        int start = 0;
        while (start < sent.size()) {
            int end = sent.indexOf('\n', start);
            end = end < 0 ? sent.size() : end + 1;
            const QByteArray line = sent.mid(start, end - start);
            for (const QByteArray &prefix : prefixes) {
                if (line.startsWith(prefix)) {
                    lines << line;
                    break;
                }
            }
            start = end;
        }
        return lines;
    }

private:
    static constexpr const char *Mark = "TEST:MARK\n";
    SimulatedInstrument *m_instrument;
};

// The commands the instrument received since the last call, in order, less
// two that run on their own timers and land wherever they fall, so they are
// no part of what a step sends: the link's periodic data request (every
// second at the default update rate) and the flicker model's IFS data query,
// repeated after each connection while the instrument does not answer it. A
// marker sent after them arrives last.
inline QStringList takeInstrumentCommands(SimulatedInstrument *instrument, int waitMs)
{
    const QString marker = QStringLiteral("*CLS");
    ConnectManager::instance()->sendCommand(marker + QLatin1Char('\n'));
    if (!QTest::qWaitFor([instrument, &marker] { return instrument->commands().contains(marker); }, waitMs))
        return {QStringLiteral("(the instrument stopped answering)")};
    QStringList commands = instrument->commands();
    instrument->clearLog();
    commands = commands.mid(0, commands.indexOf(marker));
    commands.removeAll(QString::fromLatin1(FlickerCommands::IfsDataQuery).trimmed());
    const QStringList periodic{QStringLiteral("SYST:DATA?"), QStringLiteral("STATUS:TPYE?"),
                               QStringLiteral(":PACKet:PUSH")};
    for (int at = 0; at + periodic.size() <= commands.size();) {
        if (commands.mid(at, periodic.size()) == periodic)
            commands.erase(commands.begin() + at, commands.begin() + at + periodic.size());
        else
            ++at;
    }
    return commands;
}
