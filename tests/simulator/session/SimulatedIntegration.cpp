/*
 * Keeps a running integration for each of eight elements and writes the totals into the frames.
 * The start, stop and reset methods change the elements' states and return the status packets for
 * it, while advance() adds one frame's readings and must be called once per frame. The form of the
 * last start, with or without element numbers, decides how later stops and resets are reported
 * too. All of this state is guarded by one mutex, which report() expects its caller to hold.
 */
#include "SimulatedIntegration.h"

#include "SimulatorPackets.h"
#include "WireLayout.h"

#include <QMutexLocker>
#include <QRegularExpression>

namespace {

constexpr double MsPerHour = 3600000.0;
constexpr quint32 ElementCodeStep = 10;

} // namespace

// With element codes, index 0 starting gives 2600 + 10 + 1 = 2611 and index 1 held gives 2622. The
// common code ignores the element: 2601 for a start.
QByteArray SimulatedIntegration::report(int element, quint32 state) const
{
    const quint32 code = m_perElement ? StatusBase + ElementCodeStep * quint32(element + 1) + state : StatusBase + state;
    return SimulatorPackets::statusPacket(StatusSubType, {}, 0, code);
}

QList<QByteArray> SimulatedIntegration::applyStart(const QString &arguments)
{
    // "1, 2;" names elements 1 and 2; what follows a start without numbers is another command.
    static const QRegularExpression numbers(QStringLiteral("^\\s*\\d(\\s*,\\s*\\d)*\\s*;?\\s*$"));
    // The list stays empty when the text does not match, which below means all elements. Numbers
    // are single digits; a 0 or 9 matches but fits no element, so alone it starts nothing.
    QList<int> named;
    if (numbers.match(arguments).hasMatch()) {
        for (QString number : arguments.split(QLatin1Char(','))) {
            number.remove(QLatin1Char(';'));
            named << number.trimmed().toInt() - 1;
        }
    }
    QMutexLocker lock(&m_mutex);
    // Set before the loop because report() reads it to choose the code.
    m_perElement = !named.isEmpty();
    QList<QByteArray> reports;
    bool changed = false;
    for (int e = 0; e < ElementCount; ++e) {
        if (!named.isEmpty() && !named.contains(e))
            continue;
        if (m_runs[e].state == Integrating)
            continue;
        // Only the state changes, so a held element goes on from its old time and totals.
        m_runs[e].state = Integrating;
        changed = true;
        if (m_perElement)
            reports << report(e, StartState);
    }
    if (changed && !m_perElement)
        reports << report(0, StartState);
    return reports;
}

QList<QByteArray> SimulatedIntegration::applyStop()
{
    QMutexLocker lock(&m_mutex);
    QList<QByteArray> reports;
    for (int e = 0; e < ElementCount; ++e) {
        if (m_runs[e].state != Integrating)
            continue;
        m_runs[e].state = Held;
        // Common codes need a single report however many elements change, so only the first one
        // adds it.
        if (m_perElement || reports.isEmpty())
            reports << report(e, HoldState);
    }
    return reports;
}

QList<QByteArray> SimulatedIntegration::applyReset()
{
    QMutexLocker lock(&m_mutex);
    QList<QByteArray> reports;
    for (int e = 0; e < ElementCount; ++e) {
        if (m_runs[e].state == Reset)
            continue;
        // A fresh Run clears the totals and the state together.
        m_runs[e] = Run();
        if (m_perElement || reports.isEmpty())
            reports << report(e, ResetState);
    }
    return reports;
}

SimulatedIntegration::State SimulatedIntegration::state(int element) const
{
    QMutexLocker lock(&m_mutex);
    return element >= 0 && element < ElementCount ? m_runs[element].state : Reset;
}

void SimulatedIntegration::advance(FrameImage &image, const QList<int> &elements, int periodMs)
{
    namespace L = WireLayout;
    QMutexLocker lock(&m_mutex);
    // Readings are weighted in hours: P = 3600 over a 100 ms frame adds 0.1 to WP.
    const double hours = periodMs / MsPerHour;
    for (int e = 0; e < ElementCount; ++e) {
        Run &run = m_runs[e];
        // An element the frame does not carry has no readings, so neither its time nor its totals
        // move.
        if (run.state != Integrating || !elements.contains(e))
            continue;
        const int power = L::elementPower(e, 0);
        const double p = image.floatAt(power + L::Power::P);
        const double current = image.floatAt(L::elementBasic(e) + L::Basic::Irms);
        run.timeMs += periodMs;
        // The signed total gets each amount, and one of the two partial sums gets it as well. Zero
        // counts as positive, and the minus sum stays at or below 0.
        run.wp += p * hours;
        (p >= 0.0 ? run.wpPlus : run.wpMinus) += p * hours;
        run.ws += image.floatAt(power + L::Power::S) * hours;
        run.wq += image.floatAt(power + L::Power::Q) * hours;
        run.q += current * hours;
        (current >= 0.0 ? run.qPlus : run.qMinus) += current * hours;
    }
    // Held and reset elements are written too, so the frame shows their kept or zero totals.
    for (int e : elements) {
        if (e < 0 || e >= ElementCount)
            continue;
        const Run &run = m_runs[e];
        const int basic = L::elementBasic(e);
        image.setI64(basic + L::Basic::IntegrationTimeMs, run.timeMs);
        const struct
        {
            int field;
            double value;
        } fields[] = {{L::Basic::Wp, run.wp}, {L::Basic::WpPlus, run.wpPlus}, {L::Basic::WpMinus, run.wpMinus},
                      {L::Basic::Ws, run.ws}, {L::Basic::Wq, run.wq},         {L::Basic::Q, run.q},
                      {L::Basic::QPlus, run.qPlus}, {L::Basic::QMinus, run.qMinus}};
        // Totals are kept as double and narrowed only here, so small amounts added over many
        // frames do not get lost in float rounding.
        for (const auto &field : fields)
            image.setFloat(basic + field.field, float(field.value));
    }
}
