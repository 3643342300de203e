#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>

// The range window's data: the per-element input settings it edits, the item
// texts and values of its range boxes (from the analyzer's range lists), the
// ranges the instrument picks itself on auto, and the wiring commands. It owns
// no widgets; the range window makes exactly one, without a parent.
class RangeWindowData : public QObject
{
    Q_OBJECT

public:
    enum AutoRangeType {
        AutoRangeVoltage = 1,
        AutoRangeCurrent = 2,
    };
    Q_ENUM(AutoRangeType)
    static constexpr int ElementCount = 8;

    explicit RangeWindowData(QObject *parent = nullptr);
    ~RangeWindowData() override;

    // Settings readers; element indexes outside 0 to 7 give 0 or false. In
    // isAutoRange every type other than AutoRangeVoltage means current.
    static bool isAutoRange(int type, int element);
    static bool isExtSensorOn(int element);
    static double extSensorRatio(int element);
    static double currentPhase(int element);
    static bool scalingSwitch(int element);
    static double vtRatio(int element);
    static double ctRatio(int element);
    static double sfRatio(int element);
    static int syncIndex(int element);
    static int wiringId(int element);
    static unsigned wiringType(int element);
    static bool wiringSyncSwitch();
    static void setWiringSyncSwitch(bool on);
    static int phaseDegree();
    // Writes through the settings store; nothing without one.
    static void saveSetting(const QString &key, const QVariant &value);

    // The elements on auto, per type. add is true when the pair is new,
    // remove when it was there.
    bool addAutoRange(int type, int element);
    bool removeAutoRange(int type, int element);
    void clearAutoRanges();
    // For each installed element, voltage then current: the range the
    // instrument reports for every range on auto.
    void emitAutoRangeValues();

    // The value of entry `index` of the element's settings-driven list (-1:
    // the stored range index). Index 0 is "Auto" and gives 0, with a log line.
    float voltageValue(int element, int index = -1) const;
    float currentValue(int element, int index = -1) const;
    // Volts (and amperes, or volts of sensor output with an external sensor)
    // of the present range of element 0 to 7; 0 for an absent element or an
    // index outside the list.
    float configVoltageRange(int element) const;
    float configCurrentRange(int element) const;
    // The range boxes' items: "Auto", then "50mV", "15V", "500mA", "25mV(Ext)"...
    QStringList voltageRangeTexts(int element) const;
    QStringList currentRangeTexts(int element) const;
    void updateRangeTexts();

    // Eight entries, 1 where the element is installed.
    QList<int> elementPresence() const;
    QList<int> presentElements() const;
    // Board types shared by two or more installed elements, ascending, each
    // with its elements in ascending order.
    QMap<int, QList<int>> boardGroups() const;
    // The element's rating text ("1000V-50A"); empty for an unknown board.
    QString boardName(int element) const;
    // The installed elements in the element's wiring group.
    QList<int> wiringGroupElements(int element) const;
    bool canWireElements(int firstElement, int count) const;
    // Hands the new group to the system model, which stores its keys.
    void applyWiring(int startElement, int count, int wiringIndex);
    // Resets the range-configuration masks, then sends the wiring command of
    // mode 0 to 4 for the element's group.
    void sendWiringCommand(int element, int wiringIndex);
    void sendCommand(const QByteArray &command);

signals:
    void autoRangeValueChanged(RangeWindowData::AutoRangeType type, int element, double value);
    // Once after the first data update that follows new configuration tables.
    void sigSyncCfgTable();

public slots:
    void onDataUpdated();
    void onConfigTableChanged();

private:
    enum CfgSyncState {
        CfgSyncIdle = 1,
        CfgSyncDue = 2,
    };

    QMultiMap<AutoRangeType, int> m_autoRanges;
    int m_cfgSyncState = CfgSyncIdle;
};
