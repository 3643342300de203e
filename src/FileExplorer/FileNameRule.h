#pragma once

#include <QString>

// A file name the explorer lets the user type: 1 to 100 characters, none of
// the nine the file systems refuse.
namespace FileNameRule {
constexpr int MaximumLength = 100;
QString pattern();
} // namespace FileNameRule
