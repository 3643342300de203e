#pragma once

#include <QLatin1String>

// A QLatin1String of a string literal that is a constant expression with every
// compiler: the one-argument constructor measures the text with strlen, which
// only GCC evaluates at compile time.
template <int N>
constexpr QLatin1String latin1Literal(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}
