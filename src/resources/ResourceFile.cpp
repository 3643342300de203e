#include "ResourceFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <QSet>

namespace ResourceFile {

QString defaultPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(RelativePath));
}

bool registerFile(const QString &path)
{
    static QSet<QString> registered;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && registered.contains(canonical))
        return true;
    if (canonical.isEmpty() || !QResource::registerResource(canonical)) {
        qWarning().noquote() << "Failed to register the resource file" << path;
        return false;
    }
    registered.insert(canonical);
    return true;
}

} // namespace ResourceFile
