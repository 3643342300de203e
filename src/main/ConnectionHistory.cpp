/*
 * Fills each entry number into the transport's key format: a count of 2 reads, for Ip, IP/address1
 * and IP/address2.
 */
#include "ConnectionHistory.h"

#include <QSettings>

namespace ConnectionHistory {

QStringList entries(const QSettings &configuration, const Transport &transport)
{
    QStringList result;
    const int count = configuration.value(QString::fromLatin1(transport.countKey), 0).toInt();
    // A number without a stored value still adds an empty string.
    for (int n = 1; n <= count; ++n)
        result << configuration.value(QString::fromLatin1(transport.entryKeyFormat).arg(n)).toString();
    return result;
}

} // namespace ConnectionHistory
