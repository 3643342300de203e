/*
 * Collects all descendants that carry the name before writing anything, so that a missing or
 * repeated name is told apart from a single match and leaves every object untouched; root must not
 * be null.
 */
#include "ObjectProperty.h"

#include <QDebug>
#include <QObject>

bool setUniqueDescendantProperty(QObject *root, const QString &objectName, const QString &property,
                                 const QVariant &value)
{
    const QList<QObject *> found = root->findChildren<QObject *>(objectName);
    if (found.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Err, object is empty, object name = %1").arg(objectName);
        return false;
    }
    if (found.size() > 1) {
        qDebug().noquote() << QStringLiteral("Err, object name repeat, object size =  %1").arg(found.size());
        return false;
    }
    found.first()->setProperty(property.toUtf8().constData(), value);
    return true;
}
