/*
 * Turns integration settings and actions into the instrument's command text and hands it to
 * sendCommand. Modes, types, timers and date-times are filled into templates from IntegCommands,
 * and element indexes 0 to 7 go out as numbers 1 to 8. Where a command exists both for one element
 * and for all, the independent setting decides which template is used. Only the two scope setters
 * also store their value; the other senders leave the settings as they are.
 */
#include "GcfgDataInteg.h"

#include "CommandText.h"
#include "IntegCommands.h"

#include <QDebug>

namespace {

// Indexed by the IntegMode value, so mode 2, ModeRealTimeNormal, sends "RNORmal". The order here
// and in the enum must change together.
const char *const ModeWords[] = {"NORMal", "CONTinuous", "RNORmal", "RCONTinuous"};
const char *const WpTypeWords[] = {"CHARge", "SOLD"};
const char *const QModeWords[] = {"rms", "mean", "dc", "rmean", "ac"};
constexpr int MsPerSecond = 1000;
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;
// ", " after the last element of the start command gives way to ";".
constexpr int StartSeparatorLength = 2;

int elementNumber(int element)
{
    return element + 1;
}

// Hours, minutes and seconds of a timer; 10000 h and more are written as they are.
QString timerText(QString command, qint64 milliseconds)
{
    // The time must not be negative, since the unsigned conversion would turn it into a huge
    // count. Parts of a second are dropped.
    const quint64 seconds = quint64(milliseconds) / MsPerSecond;
    // For 3661000 ms this gives 3661 s, written as 1, 1 and 1. The longest timer, 36003599 s,
    // gives 10000, 59 and 59, because hours do not roll over into days.
    return command.arg(seconds / SecondsPerHour).arg(seconds % SecondsPerHour / SecondsPerMinute)
        .arg(seconds % SecondsPerMinute);
}

QString dateTimeText(QString command, const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // Each arg call fills the lowest marker still open, so the calls must keep the template's
    // order from year to second.
    return command.arg(date.year()).arg(date.month()).arg(date.day()).arg(time.hour()).arg(time.minute())
        .arg(time.second());
}

} // namespace

void GcfgDataInteg::sendIntegStart()
{
    QString text = IntegCommands::Start;
    if (isIntegIndep()) {
        const QList<int> elements = getSelectedElementList();
        if (elements.isEmpty()) {
            qWarning("GcfgDataInteg: independent integration without a selected element not started");
            return;
        }
        for (int element : elements)
            text += QString(IntegCommands::StartElement).arg(elementNumber(element));
        // Cutting the last separator relies on at least one element having been added; with an
        // empty list it would eat into the start command itself, which the early return prevents.
        text.chop(StartSeparatorLength);
        text += IntegCommands::StartEnd;
    }
    sendCommand(text);
}

void GcfgDataInteg::sendIntegStop()
{
    sendCommand(IntegCommands::Stop);
}

void GcfgDataInteg::sendIntegReset()
{
    sendCommand(IntegCommands::Reset);
}

void GcfgDataInteg::sendIntegMode(int mode)
{
    if (mode < 0 || mode >= int(std::size(ModeWords))) {
        qWarning("GcfgDataInteg: no command word for integration mode %d", mode);
        return;
    }
    // The word is the same in both cases; only the template differs.
    const QLatin1String command = isIntegIndep() == 1 ? IntegCommands::ModeIndependent : IntegCommands::Mode;
    sendCommand(QString(command).arg(QLatin1String(ModeWords[mode])));
}

void GcfgDataInteg::sendIntegIndep(int on)
{
    sendCommand(QString(IntegCommands::Independent).arg(on));
}

void GcfgDataInteg::sendIntegTimerAll(qint64 milliseconds)
{
    sendCommand(timerText(IntegCommands::TimerAll, milliseconds));
}

void GcfgDataInteg::sendIntegTimerElement(qint64 milliseconds, int element)
{
    // The element number has to be filled first: it takes the lowest marker and leaves the next
    // three to the hours, minutes and seconds.
    sendCommand(timerText(QString(IntegCommands::TimerElement).arg(elementNumber(element)), milliseconds));
}

void GcfgDataInteg::sendIntegTimer(qint64 milliseconds, int element)
{
    if (isIntegIndep())
        sendIntegTimerElement(milliseconds, element);
    else
        sendIntegTimerAll(milliseconds);
}

void GcfgDataInteg::sendRealTimeStart(const QDateTime &start, int element)
{
    if (isIntegIndep() == 1)
        sendCommand(dateTimeText(QString(IntegCommands::RealTimeStartElement).arg(elementNumber(element)), start));
    else
        sendCommand(dateTimeText(IntegCommands::RealTimeStartAll, start));
}

void GcfgDataInteg::sendRealTimeEnd(const QDateTime &end, int element)
{
    if (isIntegIndep() == 1)
        sendCommand(dateTimeText(QString(IntegCommands::RealTimeEndElement).arg(elementNumber(element)), end));
    else
        sendCommand(dateTimeText(IntegCommands::RealTimeEndAll, end));
}

void GcfgDataInteg::sendWpTypeElement(unsigned type, int element)
{
    // The value is unsigned, so the upper bound alone protects the table lookup. An unknown type
    // sends nothing.
    if (type >= std::size(WpTypeWords))
        return;
    sendCommand(QString(IntegCommands::WpTypeElement).arg(elementNumber(element)).arg(QLatin1String(WpTypeWords[type])));
}

void GcfgDataInteg::sendqModeElement(unsigned mode, int element)
{
    if (mode >= std::size(QModeWords))
        return;
    sendCommand(QString(IntegCommands::QModeElement).arg(elementNumber(element)).arg(QLatin1String(QModeWords[mode])));
}

void GcfgDataInteg::sendSelectElement(int element, int on)
{
    sendCommand(QString(IntegCommands::SelectElement).arg(elementNumber(element)).arg(on));
}

void GcfgDataInteg::sendElementState(int element)
{
    sendCommand(QString(IntegCommands::ElementState).arg(elementNumber(element)));
}

void GcfgDataInteg::applyWpTypeSet(const QString &scope)
{
    setWpTypeSet(scope);
    wpTypeSetText = scope;
    // The scope is free text and not a word from a table, so it goes through the argument check.
    sendCommandArg(IntegCommands::WpTypeScope, scope);
}

void GcfgDataInteg::applyqModeSet(const QString &scope)
{
    setqModeSet(scope);
    qModeSetText = scope;
    sendCommandArg(IntegCommands::QModeScope, scope);
}

bool GcfgDataInteg::sendCommandArg(const QString &command, const QString &argument)
{
    // The argument is checked before it is filled in, so separators that belong to the template
    // itself are not refused.
    if (!CommandText::isSafeArgument(argument)) {
        qWarning() << "GcfgDataInteg: command argument refused:" << argument;
        return false;
    }
    sendCommand(QString(command).arg(argument));
    return true;
}
