/*
 * Answers look-ups of names, units and command texts by measurement-function code. The constructor
 * fills the maps from the name tables; afterwards only the current names and the units change,
 * through the two user-function setters. Those two maps are therefore read and written under the
 * read-write lock, while the others are read without it.
 */
#include "GpckDataBasicItem.h"

#include "BasicItemNames.h"
#include "SettingsKeys.h"
#include "Settings.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace {

using Item = GpckDataBasicItem;

struct UnitSetting
{
    int item;
    const char *keyFormat;
    int motor;
};

// Both motors share one key format per quantity and differ in the number put into it: items 82 and
// 88 both use the speed unit format, with 1 and 2.
const UnitSetting UnitSettingKeys[] = {
    {82, SettingsKeys::MotorSpeedUnitFormat.latin1(), 1}, {88, SettingsKeys::MotorSpeedUnitFormat.latin1(), 2},
    {83, SettingsKeys::MotorTorqueUnitFormat.latin1(), 1}, {89, SettingsKeys::MotorTorqueUnitFormat.latin1(), 2},
    {87, SettingsKeys::MotorPmUnitFormat.latin1(), 1}, {92, SettingsKeys::MotorPmUnitFormat.latin1(), 2},
};

bool isKnownItem(int item)
{
    return item >= 0 && item < Item::ItemCount;
}

} // namespace

GpckDataBasicItem *GpckDataBasicItem::instance()
{
    static GpckDataBasicItem *object = new GpckDataBasicItem;
    return object;
}

GpckDataBasicItem::GpckDataBasicItem()
{
    static_assert(ItemCount == BasicItemCount, "one name per measurement-function code");
    const QString degree = QStringLiteral("\u00b0");
    for (int item = 0; item < ItemCount; ++item) {
        const QString display = QString::fromUtf8(basicItemDisplayNames[item]);
        const QString unit = QString::fromUtf8(basicItemUnits[item]);
        m_displayNames.insert(item, display);
        // If two items had the same display name, the look-up would give the higher code, because
        // the later insert wins.
        m_idByDisplayName.insert(display, item);
        m_plainNames.insert(item, QString::fromUtf8(basicItemPlainNames[item]));
        m_shortNames.insert(item, QString::fromUtf8(basicItemShortNames[item]));
        m_expressionNames.insert(item, QString::fromUtf8(basicItemExpressionNames[item]));
        m_units.insert(item, unit);
        // Angle items are settled here from the built-in units; giving a user function a degree
        // unit later does not add it.
        if (unit == degree)
            m_angleItems.append(item);
    }
    // User functions are renamed in this copy only, so itemName and itemIdByName keep working with
    // the built-in names.
    m_currentNames = m_displayNames;
    for (const UnitSetting &s : UnitSettingKeys)
        m_unitSettingKeys.insert(s.item, QString::fromLatin1(s.keyFormat).arg(s.motor));
}

int GpckDataBasicItem::itemIdByName(const QString &displayName) const
{
    return m_idByDisplayName.value(displayName, -1);
}

QString GpckDataBasicItem::itemName(int item) const
{
    return m_displayNames.value(item);
}

QString GpckDataBasicItem::itemDisplayName(int item) const
{
    QReadLocker locker(&m_userLock);
    const QString name = m_currentNames.value(item);
    // A user function with an empty name falls back to its number, counted from 1: the item two
    // after ItemF1 reads as F3.
    if (name.isEmpty() && isUserFunctionItem(item))
        return QStringLiteral("F%1").arg(item - ItemF1 + 1);
    return name;
}

QString GpckDataBasicItem::itemPlainName(int item) const
{
    return m_plainNames.value(item);
}

QString GpckDataBasicItem::itemShortName(int item) const
{
    return m_shortNames.value(item);
}

QString GpckDataBasicItem::itemExpressionName(int item) const
{
    return m_expressionNames.value(item);
}

QString GpckDataBasicItem::itemUnit(int item) const
{
    QString unit;
    {
        QReadLocker locker(&m_userLock);
        unit = m_units.value(item);
    }
    // Motor units can be overridden by a setting, with the unit from the map as the default. The
    // lock is already released here, so it is not held during the settings look-up.
    const auto key = m_unitSettingKeys.constFind(item);
    if (key != m_unitSettingKeys.constEnd() && Settings::instance())
        return Settings::instance()->value(*key, unit).toString();
    return unit;
}

bool GpckDataBasicItem::isAngleItem(int item) const
{
    return m_angleItems.contains(item);
}

QString GpckDataBasicItem::itemCommandName(int item)
{
    // This reads a plain array, so the code must be checked first; the map look-ups return an
    // empty text for an unknown code by themselves.
    if (!isKnownItem(item))
        return QString();
    return QString::fromLatin1(basicItemCommandNames[item]);
}

void GpckDataBasicItem::setUserFunctionName(int item, const QString &name)
{
    // Other codes are ignored silently, which keeps the built-in items' names fixed.
    if (!isUserFunctionItem(item))
        return;
    QWriteLocker locker(&m_userLock);
    m_currentNames.insert(item, name);
}

void GpckDataBasicItem::setUserFunctionUnit(int item, const QString &unit)
{
    if (!isUserFunctionItem(item))
        return;
    QWriteLocker locker(&m_userLock);
    m_units.insert(item, unit);
}
