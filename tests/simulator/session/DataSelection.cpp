/*
 * Turns query commands into a record of which data an instrument has been asked for. apply()
 * splits a command into header and arguments, looks the header up in two tables and adds the
 * matching kind; harmonic and bar queries must first pass a check of their arguments, so a refused
 * command changes nothing. Kinds and harmonic orders pile up from query to query, while a later
 * bar query replaces the range of the one before.
 */
#include "DataSelection.h"

#include <algorithm>

namespace {

struct Query
{
    const char *header;
    DataSelection::Kind kind;
};

const Query Queries[] = {
    {":BASical:DATA?", DataSelection::Basic},          {"SIGMa:BASical:DATA?", DataSelection::SigmaBasic},
    {":WAVE:DATA?", DataSelection::Wave},              {":HARMonics:DATA?", DataSelection::Harmonics},
    {":HARMonics:INFO?", DataSelection::HarmonicInfo}, {":VECT:DATA?", DataSelection::Vector},
    {":BAR:DATA?", DataSelection::Bar},                {":FFT:DATA?", DataSelection::Fft},
    {":TRENd:DATA?", DataSelection::Trend},            {":FLICker:DATA?", DataSelection::Flicker},
    {":FLIcker:IFS:DATA?", DataSelection::FlickerIfs}, {":CBCycle:DATA?", DataSelection::Cycle},
    {":IECHarmonic:DATA?", DataSelection::IecHarmonic}, {":XY:DATA?", DataSelection::XY},
};

// The store's queries add their kind and the store flag.
const Query StoreQueries[] = {
    {":STORe:BASical:DATA?", DataSelection::Basic},
    {":STORe:HARMonics:DATA?", DataSelection::Harmonics},
    {":STORe:WAVE:DATA?", DataSelection::Wave},
};

// The two integers of "a,b"; false when the text is not such a pair.
bool integerPair(const QString &arguments, int *first, int *second)
{
    const QStringList parts = arguments.split(QLatin1Char(','));
    bool firstOk = false;
    bool secondOk = false;
    if (parts.size() != 2)
        return false;
    *first = parts.at(0).trimmed().toInt(&firstOk);
    *second = parts.at(1).trimmed().toInt(&secondOk);
    // Both outputs are already overwritten here, with 0 for a part that is no number, so callers
    // may use them only after true.
    return firstOk && secondOk;
}

} // namespace

const QString &DataSelection::clearCommand()
{
    static const QString clear = QStringLiteral(":ClEar:DATA:TPYE");
    return clear;
}

const QString &DataSelection::storeClearCommand()
{
    static const QString clear = QStringLiteral(":STORe:ClEar:DATA:TPYE");
    return clear;
}

QStringList DataSelection::commands()
{
    QStringList headers{clearCommand(), storeClearCommand()};
    for (const Query &query : Queries)
        headers << QLatin1String(query.header);
    for (const Query &query : StoreQueries)
        headers << QLatin1String(query.header);
    return headers;
}

bool DataSelection::apply(const QString &command)
{
    const QString trimmed = command.trimmed();
    // Only the first blank splits the command, so ":HARMonics:DATA? 1, 5" keeps "1, 5" whole as
    // its arguments.
    const int blank = trimmed.indexOf(QLatin1Char(' '));
    const QString header = blank < 0 ? trimmed : trimmed.left(blank);
    const QString arguments = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
    // Either clear command empties everything, the store flag and the plain kinds alike.
    if (header.compare(clearCommand(), Qt::CaseInsensitive) == 0
        || header.compare(storeClearCommand(), Qt::CaseInsensitive) == 0) {
        clear();
        return true;
    }
    auto matches = [&header](const Query &q) { return header.compare(QLatin1String(q.header), Qt::CaseInsensitive) == 0; };
    const Query *query = std::find_if(std::begin(Queries), std::end(Queries), matches);
    int storeFlag = 0;
    if (query == std::end(Queries)) {
        query = std::find_if(std::begin(StoreQueries), std::end(StoreQueries), matches);
        if (query == std::end(StoreQueries))
            return false;
        storeFlag = Store;
    }
    // The argument checks come before the kind is added, so a bad pair leaves no kind selected
    // without its orders.
    if (query->kind == Harmonics && !applyHarmonics(arguments))
        return false;
    if (query->kind == Bar && !applyBar(arguments))
        return false;
    m_kinds |= query->kind | storeFlag;
    return true;
}

bool DataSelection::applyHarmonics(const QString &arguments)
{
    int first = 0;
    int count = 0;
    if (!integerPair(arguments, &first, &count) || first < 0 || first > LastHarmonicOrder || count < 1)
        return false;
    // The last order is capped to stay inside the bitset: "1,100" sets 1 to 100, and "501,3" would
    // reach 503 but sets 501 alone. Orders set by earlier queries stay set.
    const int last = std::min(LastHarmonicOrder, first + count - 1);
    for (int order = first; order <= last; ++order)
        m_orders.set(std::size_t(order));
    return true;
}

bool DataSelection::applyBar(const QString &arguments)
{
    int first = 0;
    int end = 0;
    if (!integerPair(arguments, &first, &end) || first < 0 || end <= first)
        return false;
    m_barFirst = first;
    // The end is exclusive, so it may equal the number of orders: "0,600" is held as 0 to 502 and
    // covers the orders 0 to 501.
    m_barEnd = std::min(end, HarmonicOrders);
    return true;
}

void DataSelection::clear()
{
    m_kinds = 0;
    m_orders.reset();
    m_barFirst = m_barEnd = -1;
}
