#pragma once

#include "ZentoPaths.h"

#include <QString>
#include <QtGlobal>

// The launcher's instance counter: a shared-memory block holding one 32-bit
// signed integer in the machine's byte order. The launcher creates it and
// writes 0; each copy of the program adds one at start and takes the result
// as its instance number. Nothing ever counts down.
namespace InstanceCounter {

constexpr int CounterSize = sizeof(qint32);
constexpr int Unreachable = -1;

// Attaches to the block (under the first of ZentoPaths::instanceBlockKeys(key)
// that has one this user may open), increments the counter under the block's
// lock and detaches again. Returns the new value, or Unreachable when there is
// no such block or it is too small to hold the counter.
int claimNext(const QString &key = ZentoPaths::instanceBlockKey());

} // namespace InstanceCounter
