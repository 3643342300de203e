#pragma once

#include "GlobalDataTypes.h"
#include "PlacedAreas.h"
#include "PacketFormat.h"

#include <QObject>

class QMutex;

#include <functional>

// The data hub: the latest measured data of the instrument in one raw block,
// beside the instrument's configuration table. Every complete frame is pushed
// into the live analyzer, the models of the shown windows are refreshed, the
// user-defined events are evaluated and the program is told by signals.
class GglobalDataTable : public QObject
{
    Q_OBJECT

public:
    // Configuration packet subTypes the hub takes.
    static constexpr qint32 ConfigTableSubType = 1;
    static constexpr qint32 RealTimeAnalyzerSubType = 5;
    static constexpr int FlickerStateCodeBase = 900;

    static GglobalDataTable *instance();

    G_GLOBAL_DATA_TABLE_TYPE *table() { return m_block; }
    // Whoever writes into table() says where, so that the next frame's
    // publish copies only those bytes into the system objects.
    void notePlaced(qint64 offset, qint64 length) { m_placed.add(offset, length); }
    void notePlacedAll() { m_placed.markAll(); }
    const CONFIG_TABLE_TYPE &configTable() const { return *m_config; }

    void setShownWindows(quint32 mask);
    void addShownWindows(quint32 bits);
    void removeShownWindows(quint32 bits);
    quint32 shownWindows() const { return m_shownWindows; }

    void resetStoreTime();
    qint64 storeTime() const { return m_storeTimeMs; }
    void resendIecClassIfShown();

    // The display models register how the hub refreshes them on each frame
    // while their window is shown, so that the hub does not depend on them.
    void setWindowRefresh(quint32 windowBit, std::function<void()> refresh);
    void setFlickerHooks(std::function<void()> dataUpdate, std::function<int()> displayElement);
    void setIecClassResend(std::function<void()> resend) { m_iecClassResend = std::move(resend); }

    // One term of a condition event: compare code 0-5 against a threshold; any
    // other code, and a NaN value under codes 1-4, tests false.
    static bool conditionTermHolds(int compareCode, double value, double threshold);

public slots:
    // The packet header is followed in memory by its payload.
    void slotConfigTableSync(PACKET_DATA_S *packet);
    void slotDataTableSync(int packetId, bool storeMode);

signals:
    void sigDataUpdated();
    void storeDataUpdated();
    void sigDataUpdateAfterConfig();
    void sigConfigTableChanged();
    void flickerStateChanged(int stateCode);

private:
    GglobalDataTable();
    ~GglobalDataTable() override;

    void applyConfigTable();
    void advanceStoreTime();
    void pushElement(int element);
    void pushMotor();
    void refreshShownModels();
    // Copies what was placed in one object's area into the object; all of
    // it when the object is not the one published to last time.
    void publishArea(QMutex *mutex, void *target, const void *&lastTarget, qint64 areaOffset, qint64 areaSize);
    void publishFlickerState();
    void evaluateUserEvents();

    G_GLOBAL_DATA_TABLE_TYPE *m_block;
    CONFIG_TABLE_TYPE *m_config;
    // The settings a frame needs, read again only after the settings changed,
    // so that a frame looks none up.
    void followSettings();
    QString m_voltageAutoRangeKeys[GlobalData::ElementCount];
    QString m_currentAutoRangeKeys[GlobalData::ElementCount];
    quint64 m_settingsRevision = 0;
    bool m_voltageAutoRange[GlobalData::ElementCount] = {};
    bool m_currentAutoRange[GlobalData::ElementCount] = {};
    bool m_fullCirclePhase = false;
    unsigned m_updateRateMs = 0;
    quint32 m_shownWindows = 0;
    PlacedAreas m_placed;
    const void *m_publishedElements[GlobalData::ElementCount] = {};
    const void *m_publishedGroups[GlobalData::WiringGroupCount] = {};
    const void *m_publishedMotor = nullptr;
    qint64 m_storeTimeMs = 0;

    struct WindowRefresh
    {
        quint32 windowBit;
        std::function<void()> refresh;
    };
    static constexpr int RefreshedWindowCount = 6;
    WindowRefresh m_refreshes[RefreshedWindowCount];
    std::function<void()> m_flickerDataUpdate;
    std::function<int()> m_flickerDisplayElement;
    std::function<void()> m_iecClassResend;
};
