#include "FileNameRule.h"

namespace FileNameRule {

QString pattern()
{
    return QStringLiteral("[^\\\\/:*?\"<>|]{1,%1}").arg(MaximumLength);
}

} // namespace FileNameRule
