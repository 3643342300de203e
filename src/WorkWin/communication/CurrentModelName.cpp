/*
 * Holds one program-wide name, created on the first call and changed through the returned
 * reference.
 */
#include "CurrentModelName.h"

QString &currentModelName()
{
    static QString name = QString::fromLatin1(DefaultModelName);
    return name;
}
