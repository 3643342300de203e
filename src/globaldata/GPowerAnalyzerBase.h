#pragma once

#include "GlobalDataTypes.h"
#include "GpckDataBasicItem.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class GsysElementMotor;
class GsysElementNormal;
class GsysWiringGroup;

// The typed face of one analyzer's measured data: configuration header words,
// eight element objects, three wiring-group objects and the motor object, each
// a copy of its area of the measurement block guarded by its own lock. Every
// window, table model and the store read measured values through it.
class GPowerAnalyzerBase : public QObject
{
    Q_OBJECT

public:
    using ItemInfo = GpckDataBasicItem::E_BasicItemInfo;

    explicit GPowerAnalyzerBase(QObject *parent = nullptr);

    virtual void applyConfig(const CONFIG_TABLE_TYPE *table);
    virtual void harmonicOrderRange(int &min, int &max) = 0;

    void setElementData(unsigned element, const ELEMENT_DATA_TYPE *data);
    void setMotorData(const MOTOR_DATA_TYPE *data);
    void setWiringGroupData(int group, const WIRING_GROUP_DATA_TYPE *data);
    void setElementBoardConfig(unsigned element, const ELEMENT_BOARD_CONFIG_TYPE *config);
    void setMotorBoardConfig(const ELEMENT_BOARD_CONFIG_TYPE *config);

    quint32 elementMask() const { return m_header.elementMask; }
    quint32 motorWord() const { return m_header.motorWord; }
    quint32 wiringGroupMask() const { return m_header.wiringGroupMask; }
    const CONFIG_HEADER_TYPE &configHeader() const { return m_header; }
    bool motorInSlot8() const { return (m_header.motorWord & GlobalData::MotorInSlot8Bit) != 0; }
    // Header word 4: the measure mode of the shown display (1 by default); the
    // next configuration table replaces it.
    quint32 measureMode() const;
    void setMeasureMode(quint32 mode);
    bool isElementBitSet(int element) const;

    bool isChannelPresent(int channel) const;
    int getElementCount() const;
    int numberOfElements() const { return getElementCount(); }
    bool canWireElements(int first, int count) const;
    bool isHarmonicOrderInRange(unsigned order);
    void clearData();
    void clearIntegrationData();

    // The longest integration the displays show (10000 hours); a stored time
    // outside 0 … this, as a hostile or broken instrument may send, reads as
    // invalid rather than as a wrapped or overflowed number.
    static constexpr qint64 MaxIntegrationTimeMs = qint64(10000) * 3600 * 1000;
    static constexpr qint64 InvalidElapsedTime = -1;
    static bool isIntegrationTimeInRange(qint64 milliseconds)
    {
        return milliseconds >= 0 && milliseconds <= MaxIntegrationTimeMs;
    }

    // The time item fails (no time) while the integration time is out of range.
    bool getBasicItemData(ItemInfo info, quint64 *time, float *value, int *isTime);
    // InvalidElapsedTime while the integration time is out of range.
    qint64 elapsedTime(int channel);
    float getUserDefData(GpckDataBasicItem::enum_BasicItem item);
    float getUserDefComPenData(int index);
    virtual bool userFunctionEntry(unsigned index, int *status, float *value) const;
    void pllSourceFrequency(int element, quint32 *source, float *frequency);
    static bool itemsAreCompatible(unsigned a, unsigned b);
    // The value of harmonic function 36-52 in one order record; 0 for any other.
    static float harmonicRecordValue(const HARMONIC_RECORD_TYPE &record, int item);

    QDateTime dataDateTime() const;
    qint64 dataTimeMs() const { return m_dataTimeMs; }
    void setDataDateTime(qint64 milliseconds) { m_dataTimeMs = milliseconds; }
    int clockState() const { return m_clockState; }

    int wiringGroupCapacity() const;
    int firstElementOfGroup(int group) const;
    void wiringGroupText(int group, QString &wiring, QString &elements);

    // The objects, for the readers that take their locks themselves; null out of range.
    GsysElementNormal *elementObject(int element) const;
    GsysWiringGroup *wiringGroupObject(int group) const;
    GsysElementMotor *motorObject() const { return m_motor; }

protected:
    // Counts the present elements of a mask and says how many wiring groups they allow.
    static int wiringGroupCapacityOf(quint32 elementMask);
    void setObjects(GsysElementNormal *const elements[GlobalData::ElementCount],
                    GsysWiringGroup *const groups[GlobalData::WiringGroupCount], GsysElementMotor *motor);

    // Of the header only the element mask, motor word and group mask are
    // placed by the instrument's layout; the other words are kept unread.
    CONFIG_HEADER_TYPE m_header = {};
    // The main window's display mode, kept apart from the header: the
    // instrument places no measure mode there.
    quint32 m_measureMode = 0;
    GsysElementNormal *m_elements[GlobalData::ElementCount] = {};
    GsysWiringGroup *m_groups[GlobalData::WiringGroupCount] = {};
    GsysElementMotor *m_motor = nullptr;
    qint64 m_dataTimeMs = 0;
    int m_clockState = 0;

private:
    bool isMotorSlot(int channel) const;
    float elementItemValue(int channel, int item, int order);
    float wiringGroupItemValue(int channel, int item);
    float wiringGroupHarmonicItemValue(int channel, int item, int order);
    float motorItemValue(int item);
    float compensateLosses(int channel, float value);
    float elementLosses(int element);
    bool readTermItem(int code, float *value);
};
