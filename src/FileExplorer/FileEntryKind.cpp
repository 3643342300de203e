/*
 * Sorts a file-explorer entry by its name into a type key, and turns that key into one of five
 * shared icons.
 */
#include "FileEntryKind.h"

namespace FileEntryKind {

QString typeKey(const QString &name, bool isDir)
{
    if (isDir)
        return QStringLiteral("dir");
    if (name.isEmpty())
        return QString();
    // Only the last dot counts and the case is dropped: "A.tar.GZ" gives "gz". ".profile" (dot at
    // 0) and "name." (dot at the end) both fall through to "file".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && dot < name.size() - 1)
        return name.mid(dot + 1).toLower();
    return QStringLiteral("file");
}

QIcon icon(const QString &typeKey)
{
    static const QIcon folder(QStringLiteral(":/FileManager/folderIcon_normal.png"));
    static const QIcon plain(QStringLiteral(":/FileManager/fileIcon_normal.png"));
    static const QIcon picture(QStringLiteral(":/FileManager/fileIcon_jpg.png"));
    static const QIcon table(QStringLiteral(":/FileManager/fileIcon_csv.png"));
    static const QIcon text(QStringLiteral(":/FileManager/fileIcon_txt.png"));
    if (typeKey == QLatin1String("dir"))
        return folder;
    if (typeKey == QLatin1String("jpg"))
        return picture;
    if (typeKey == QLatin1String("csv"))
        return table;
    if (typeKey == QLatin1String("txt"))
        return text;
    return plain;
}

} // namespace FileEntryKind
