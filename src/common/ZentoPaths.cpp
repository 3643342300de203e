#include "ZentoPaths.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace {
const char kOrganisationFolder[] = "TessivonInfo";
const char kSharedSettingsFileName[] = "ZentoSettings.ini";
const char kInstanceBlockName[] = "zento";
const char kMasterSlaveSegmentName[] = "Device%1";
// Leftovers of killed processes gather under the keys of the inodes the
// temporary folder reuses most; more in a row than this would mean the folder
// is unusable anyway.
constexpr int kInstanceBlockKeyCount = 8;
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

static QString userKey(const QString &name)
{
    return name + QLatin1Char('_') + QString::number(::getuid());
}

QString instanceBlockKey()
{
    return userKey(QLatin1String(kInstanceBlockName));
}

QString masterSlaveSegmentKey(int instanceNumber)
{
    return userKey(QString::fromLatin1(kMasterSlaveSegmentName).arg(instanceNumber));
}

QStringList instanceBlockKeys(const QString &firstKey)
{
    QStringList keys{firstKey};
    for (int alternative = 2; alternative <= kInstanceBlockKeyCount; ++alternative)
        keys << firstKey + QLatin1Char('_') + QString::number(alternative);
    return keys;
}

} // namespace ZentoPaths
