#include "ZentoPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace {
const char kOrganisationFolder[] = "TessivonInfo";
const char kSharedSettingsFileName[] = "ZentoSettings.ini";
}

namespace ZentoPaths {

QString userSettingsDir()
{
    // The same folder QSettings uses for organisation "TessivonInfo" in INI format.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                        + QLatin1Char('/') + QLatin1String(kOrganisationFolder);
    QDir().mkpath(dir);
    return dir;
}

QString sharedSettingsFile()
{
    return userSettingsDir() + QLatin1Char('/') + QLatin1String(kSharedSettingsFileName);
}

} // namespace ZentoPaths
