#include "MotorUnitText.h"

#include "CommandText.h"

namespace {

const QChar CommandSeparator = QLatin1Char(';');
const QChar Quote = QLatin1Char('"');
const QString DoubledQuote = QStringLiteral("\"\"");

} // namespace

bool MotorUnitText::isAcceptable(const QString &unit)
{
    // The common argument check refuses ";" as a command separator; between
    // the quotes it separates nothing.
    return CommandText::isSafeArgument(QString(unit).remove(CommandSeparator));
}

QString MotorUnitText::command(const char *unitCommand, const QString &unit)
{
    return QString::fromLatin1(unitCommand).arg(QString(unit).replace(Quote, DoubledQuote));
}
