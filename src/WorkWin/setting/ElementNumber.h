#pragma once

#include <QObject>
#include <QString>

// Controls that exist once per element carry the element number at the end of
// their object name; their handlers read it back from the sender.
namespace ElementNumber {

// The number after the last "_" of the object's name ("lineFilterSwitch_8"
// gives 8); 0 when there is none.
inline int afterUnderscore(const QObject *object)
{
    return object ? object->objectName().section(QLatin1Char('_'), -1).toInt() : 0;
}

} // namespace ElementNumber
