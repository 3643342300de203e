#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The two configuration records of the cycle-by-cycle measurement, both kept
// in the settings store: every write goes to the store at once, so a record
// constructed later sees every change.
class CycleConfigure
{
public:
    // What configType() answers.
    static constexpr int ItemConfig = 1;
    static constexpr int FormConfig = 2;

    virtual ~CycleConfigure() = default;
    virtual int configType() const = 0;
};

// How the instrument delimits, triggers and counts the cycles. The trigger
// fields share their keys with the wave display's trigger.
struct CYCLE_FORM_CONFIG_TYPE
{
    quint32 syncSrc;
    quint32 trigerSrc;
    qint32 trigerPole;
    quint32 trigerType;
    float trigerThresHold;
    qint32 trigerPosition;
    quint32 trigerTimeOut;
    qint32 syncSlope;
    quint32 cycleCount;
};

class FormCycleConfigure : public CycleConfigure
{
public:
    // Sources 0 to 15 are U (even) or I (odd) of element n / 2 + 1.
    static constexpr quint32 ExternalClockSource = 16;
    static constexpr quint32 TriggerOff = 2;
    static constexpr quint32 DefaultTriggerType = TriggerOff;
    static constexpr quint32 DefaultTimeOut = 10;
    static constexpr quint32 DefaultCycleCount = 100;

    // Reads the store and writes it back, so that a corrected value is stored.
    FormCycleConfigure();

    int configType() const override { return FormConfig; }

    void readSettings();
    void writeSettings() const;
    // The block as the store holds it now (read again on every call).
    const CYCLE_FORM_CONFIG_TYPE &config();
    void setConfig(quint32 syncSrc, quint32 trigerSrc, qint32 trigerPole, quint32 trigerType, float trigerThresHold,
                   qint32 trigerPosition, quint32 trigerTimeOut, qint32 syncSlope, quint32 cycleCount);
    // The block as last read or assigned, without reading the store.
    const CYCLE_FORM_CONFIG_TYPE &block() const { return m_block; }
    void setBlock(const CYCLE_FORM_CONFIG_TYPE &block) { m_block = block; }

private:
    CYCLE_FORM_CONFIG_TYPE m_block;
};

// Which quantity each of the ten list items (table columns) shows, their
// titles, the cursor row, the list item being edited and the storing selection.
//
// An item code: bits 0-7 the function code, bits 8-13 the channel (element 0
// to 7, wiring group 0 to 2, or the motor channel), bits 14-15 the item type.
class ItemCycleConfigure : public CycleConfigure
{
public:
    static constexpr int ListItemCount = 10;
    enum ItemType { ElementItem = 0, MotorItem = 1, WiringGroupItem = 2, UnusedItemType = 3 };
    // Function codes with a meaning of their own here.
    static constexpr int PhiFunction = 20;
    static constexpr int SpeedFunction = 24;
    static constexpr int TorqueFunction = 25;
    static constexpr int PmFunction = 26;
    static constexpr int FunctionCount = 27;

    static int functionOf(int code) { return code & 0xFF; }
    static int channelOf(int code) { return (code >> 8) & 0x3F; }
    static int typeOf(int code) { return (code >> 14) & 0x3; }
    static int makeCode(int type, int channel, int function)
    {
        return (type & 0x3) << 14 | (channel & 0x3F) << 8 | (function & 0xFF);
    }

    ItemCycleConfigure();

    int configType() const override { return ItemConfig; }

    // -1 for an index outside 0 to 9; 0 when the map holds no entry.
    int itemFuncType(int item) const;
    void setItemFuncType(int item, int code);
    int loadItemFuncType(int item);
    void updateItemTitle(int item, int code);
    void updataMotorUnit();

    int listItemNum() const { return m_listItemNum; }
    void setListItemNum(int item);
    int cursorNum() const { return m_cursorNum; }
    void setCursorNum(int row);
    quint32 storingElement() const { return m_storingElement; }
    quint32 storingFunction() const { return m_storingFunction; }
    void setStoring(int elementMask, int functionMask);

    const QStringList &itemTitles() const { return m_itemTitles; }
    const QMap<int, int> &itemCodes() const { return m_itemCodes; }
    void setDefault();
    // Everything but the unit table.
    void copyFrom(const ItemCycleConfigure &other);

private:
    void fillNameAndUnitTables();
    void fillMotorUnits();
    void setDefaultItems();

    QMap<int, int> m_itemCodes;
    qint32 m_listItemNum = 0;
    QStringList m_itemTitles;
    QMap<int, QString> m_names;
    QMap<int, QString> m_units;
    qint32 m_cursorNum = 1;
    quint32 m_storingElement = 0;
    quint32 m_storingFunction = 0;
};

// The channels the cycle menus and records offer: the installed elements
// (0 to 7), the motor channel 7 when the eighth slot holds the motor card, and
// the wiring groups (0 to 2) of the cycle wiring-group mask.
QList<int> cycleElementList();
QList<int> cycleMotorList();
QList<int> cycleWiringGroupList();
int cycleChannelCount();
// Bit g set when wiring group g is offered; set by the item menu when the
// wiring changes.
quint32 cycleWiringGroupMask();
void setCycleWiringGroupMask(quint32 mask);
