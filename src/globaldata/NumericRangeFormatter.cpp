/*
 * Keeps one process-wide formatter pointer, not owned; whoever sets it must reset it before the
 * formatter dies.
 */
#include "NumericRangeFormatter.h"

namespace {
const NumericRangeFormatter *g_rangeFormatter = nullptr;
}

namespace NumericItemText {

void setRangeFormatter(const NumericRangeFormatter *formatter)
{
    g_rangeFormatter = formatter;
}

const NumericRangeFormatter *rangeFormatter()
{
    return g_rangeFormatter;
}

} // namespace NumericItemText
