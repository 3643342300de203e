#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <cstddef>

// The instrument's verdict on a math (wave operation) expression, as its
// status packet carries it; the session passes it by value to the model.
struct WAVEOPERATION_STATE
{
    static constexpr int RecordSize = 72;

    qint32 mathIndex; // 0 Math1, other Math2
    quint8 accepted;  // non-zero when the instrument accepted the expression
    quint8 rest[RecordSize - 5];
};
static_assert(sizeof(WAVEOPERATION_STATE) == WAVEOPERATION_STATE::RecordSize, "wave operation verdict record");
static_assert(offsetof(WAVEOPERATION_STATE, accepted) == 4, "accepted flag offset");

Q_DECLARE_METATYPE(WAVEOPERATION_STATE)
