/*
 * Checks an argument text character by character and refuses it at the first character that is not
 * allowed; an empty text passes.
 */
#include "CommandText.h"

namespace {

constexpr ushort LastLatin1Character = 0xFF;
const QChar CommandSeparator = QLatin1Char(';');

} // namespace

bool CommandText::isSafeArgument(const QString &text, const QString &alsoRefused)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.unicode() > LastLatin1Character || c == CommandSeparator
            || alsoRefused.contains(c))
            return false;
    }
    return true;
}
