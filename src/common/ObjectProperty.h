#pragma once

#include <QString>
#include <QVariant>

class QObject;

// Sets the Qt property of the one descendant of root (any QObject, searched
// recursively) whose object name is objectName; a property the object does not
// declare becomes a dynamic one. When no descendant or several carry the name,
// nothing changes and one debug line says so. Returns whether it set a value.
bool setUniqueDescendantProperty(QObject *root, const QString &objectName, const QString &property,
                                 const QVariant &value);
