#pragma once

#include "WaveOperationState.h"

#include <QMetaType>
#include <QtGlobal>

#include <cstddef>

// Result records the instrument sends in status packets; the session passes
// them by value to the models that asked.
constexpr int SessionResultRecordSize = 72;
constexpr int ExpressionTextSize = 64;

// The instrument's verdict on a user-defined function expression.
struct EXPRESS_STATE
{
    qint32 index;  // function index 0-19
    qint32 result; // 1 accepted; -1 index error, -2 invalid, -3 conversion failed
    char expression[ExpressionTextSize];
};
static_assert(sizeof(EXPRESS_STATE) == SessionResultRecordSize, "expression verdict record");
static_assert(offsetof(EXPRESS_STATE, expression) == 8, "expression text offset");

Q_DECLARE_METATYPE(EXPRESS_STATE)
