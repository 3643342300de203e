#pragma once

#include "GcfgDataLVRT.h"
#include "SettingsKeys.h"

#include <QSettings>
#include <QStringList>

// The LVRT model's stored display lists 0 to 4 of an item (an element or a
// wiring group), as the texts the main window's configuration holds.
namespace LvrtStoredDisplayLists {

inline QString key(int item, int window)
{
    if (item >= GcfgDataLVRT::FirstWiringItem)
        return QString(SettingsKeys::GuiLvrtWireDisplayWindowFormat).arg(item - GcfgDataLVRT::FirstWiringItem).arg(window);
    return QString(SettingsKeys::GuiLvrtElementDisplayWindowFormat).arg(item).arg(window);
}

inline QStringList read(const QSettings &config, int item)
{
    QStringList texts;
    for (int window = 0; window < GcfgDataLVRT::DisplayListCount; ++window)
        texts << config.value(key(item, window)).toString();
    return texts;
}

inline void write(QSettings &config, int item, const QStringList &texts)
{
    for (int window = 0; window < texts.size(); ++window)
        config.setValue(key(item, window), texts.at(window));
}

} // namespace LvrtStoredDisplayLists
