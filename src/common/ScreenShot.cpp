/*
 * Chooses a free file name for a picture of a window and writes it there as PNG. saveScreenShot()
 * makes the folder, asks nextFilePath() for the name and saves the grabbed window. The name comes
 * from the clock or from a base name with a number found by scanning the folder, and either kind
 * then goes through uniqueFilePath(). No counter is kept between calls, so deleting or adding
 * files changes the next number.
 */
#include "ScreenShot.h"

#include "FileNameChecks.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace {

constexpr int ExtensionLength = 4; // ".png"
// The start of a refused name that the log shows.
constexpr int MaxLoggedNameLength = 60;

QString uniqueFilePath(const QString &folder, const QString &name)
{
    const QString extension = QLatin1Char('.') + QLatin1String(ScreenShot::Extension);
    QString path = folder + name + extension;
    for (int suffix = 1; QFileInfo::exists(path); ++suffix)
        path = folder + name + QLatin1Char('_') + QString::number(suffix) + extension;
    return path;
}

} // namespace

namespace ScreenShot {

QString folder(const QSettings &config)
{
    const QString documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    QString path = config.value(QLatin1String(PathKey), documents + QLatin1String(DefaultFolderSuffix)).toString();
    // Names are appended to the folder as plain text, so without the slash they would run into its
    // last part.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString nextFilePath(const QSettings &config, const QDateTime &dataTime)
{
    const QString directory = folder(config);
    QString name;
    if (config.value(QLatin1String(AutoNameKey), true).toBool()) {
        const QDateTime time = dataTime.isValid() ? dataTime : QDateTime::currentDateTime();
        name = time.toString(QLatin1String(AutoNameFormat));
    } else {
        QString base = config.value(QLatin1String(NameKey), QLatin1String(DefaultBaseName)).toString();
        // The stored name passes the check a typed one does, so the file stays in its folder.
        if (!FileNameChecks::isValidSaveName(base)) {
            qWarning().noquote() << "Stored screenshot name refused, the default is used:" << base.left(MaxLoggedNameLength);
            base = QLatin1String(DefaultBaseName);
        }
        // With Image.png and Image3.png present the highest is 3 and the next name is Image4. With
        // Image.png alone it is 0, giving Image1; -1 leaves the bare base name.
        const int highest = highestScreenShotNumber(base, directory);
        name = highest == -1 ? base : base + QString::number(highest + 1);
    }
    return uniqueFilePath(directory, name);
}

} // namespace ScreenShot

int highestScreenShotNumber(const QString &baseName, const QString &folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Unsorted);
    // The base may stand anywhere in a name here, while numbers are read only from names that
    // start with it: MyImage7.png alone gives 0 for "Image", not -1.
    const bool anyContainsBase = std::any_of(files.cbegin(), files.cend(),
                                             [&](const QString &file) { return file.contains(baseName); });
    if (!anyContainsBase)
        return -1;
    int highest = 0;
    for (const QString &file : files) {
        if (!file.startsWith(baseName))
            continue;
        // What lies between base and extension must be a whole number to count. "Image_2.png"
        // leaves "_2", which toInt() turns into 0, as it does the empty text of "Image.png".
        const QString number = file.mid(baseName.size(), file.size() - baseName.size() - ExtensionLength);
        highest = qMax(highest, number.toInt());
    }
    return highest;
}

QString saveScreenShot(QWidget *window, const QSettings &config, const QDateTime &dataTime)
{
    if (!window)
        return QString();
    const QString directory = ScreenShot::folder(config);
    if (!QDir().mkpath(directory)) {
        qWarning().noquote() << "Screenshot folder cannot be made:" << directory;
        return QString();
    }
    const QString path = ScreenShot::nextFilePath(config, dataTime);
    if (!window->grab().save(path, ScreenShot::Extension)) {
        qWarning().noquote() << "Screenshot cannot be written:" << path;
        return QString();
    }
    return path;
}
