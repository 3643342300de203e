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

namespace {

QSet<QString> &registeredFiles()
{
    static QSet<QString> registered;
    return registered;
}

// The toolkit never frees a file's resource tree that is still registered when
// the program ends; the files are let go with the application object.
void unregisterAll()
{
    for (const QString &file : qAsConst(registeredFiles()))
        QResource::unregisterResource(file);
    registeredFiles().clear();
}

} // namespace

bool registerFile(const QString &path)
{
    QSet<QString> &registered = registeredFiles();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && registered.contains(canonical))
        return true;
    if (canonical.isEmpty() || !QResource::registerResource(canonical)) {
        qWarning().noquote() << "Failed to register the resource file" << path;
        return false;
    }
    if (registered.isEmpty())
        qAddPostRoutine(unregisterAll);
    registered.insert(canonical);
    return true;
}

} // namespace ResourceFile
