/*
 * Fills in the queries that take numbers: bar(1, 50) ends in "1,51", and order 65535 gives 65536
 * without wrapping.
 */
#include "InstrumentCommands.h"

QString DisplayQueries::bar(quint16 firstOrder, quint16 lastOrder)
{
    return QStringLiteral(":BASical:DATA?\nSIGMa:BASical:DATA?\n:BAR:DATA? %1,%2\n")
        .arg(firstOrder)
        .arg(int(lastOrder) + 1);
}

QString DisplayQueries::cycle()
{
    return QStringLiteral(":CBCycle:DATA? %1,%2\n").arg(CycleFirstRecord).arg(CycleRecordCount);
}
