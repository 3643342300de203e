/*
 * Tests a folder by creating a temporary file in it, and a name by its length and characters.
 */
#include "FileNameChecks.h"

#include <QTemporaryFile>

#include <algorithm>

namespace {
// QTemporaryFile replaces the XXXXXX to make the name unique.
const char ProbeTemplate[] = "/zento-probe-XXXXXX";
const char ForbiddenCharacters[] = "\\/:*?\"<>|";
} // namespace

bool FileNameChecks::isWritableFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    QTemporaryFile probe(folder + QLatin1String(ProbeTemplate));
    return probe.open();
}

bool FileNameChecks::isValidSaveName(const QString &name)
{
    // size() counts UTF-16 units, so an emoji can use two of the 30.
    if (name.isEmpty() || name.size() > MaxSaveNameLength || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return false;
    const QString forbidden = QString::fromLatin1(ForbiddenCharacters);
    return std::none_of(name.begin(), name.end(), [&forbidden](QChar c) { return forbidden.contains(c); });
}
