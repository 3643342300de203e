#pragma once

#include "IModule.h"
#include "ProcessWide.h"
#include "SettingsKeys.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

// Configuration and run state of the integration (watt-hour and ampere-hour)
// measurement: settings and states live in the settings store, commands go to
// the instrument, the normal integration page is written by control name. In
// common mode one timer, real-time window and state serve all elements; in
// independent mode every element index 0 to 7 has its own. The sending
// operations live in GcfgDataInteg_commands.cpp.
class GcfgDataInteg : public IModule, public ProcessWide<GcfgDataInteg>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Integ Module";
    static constexpr const char *IndependentKey = SettingsKeys::GuiIntegIntegIndep.latin1();
    static constexpr const char *NormalSettingViewName = "Integ NormalSetting View";
    static constexpr int ElementCount = 8;
    static constexpr const char *ScopeAll = "All";
    static constexpr const char *ScopeIndependent = "Independ";
    // 10000 h.
    static constexpr qint64 DefaultIntegTimeMs = 36000000000LL;
    // 10000 h 59 min 59 s.
    static constexpr qint64 MaxIntegTimeMs = 36003599000LL;
    static constexpr qint64 MinIntegTimeMs = 1000;
    static constexpr int DefaultRealTimeSpanSecs = 30;

    enum IntegStatus {
        StatusReady = 0,
        StatusStart = 1,
        StatusHold = 2,
        StatusReset = 3,
        StatusContinue = 4,
        StatusTimeUp = 5,
    };
    Q_ENUM(IntegStatus)
    enum IntegMode { ModeNormal = 0, ModeContinuous = 1, ModeRealTimeNormal = 2, ModeRealTimeContinuous = 3 };

    // Why a caller wants the link or the program to end.
    enum Exit_Scene {
        SceneDisconnect = 0,
        SceneExit = 1,
        SceneForced = 2,
    };

    explicit GcfgDataInteg(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;
    // After every configuration file: the real-time controls by the mode, the
    // timer and end time announced.
    void initIntegSettings();

    // Reads; "element" is an index 0 to 7.
    int isIntegIndep() const;
    int getIntegMode() const;
    qint64 getCommonIntegTime() const;
    qint64 getIntegTimeElement(int element) const;
    qint64 getIntegTime(int element) const;
    quint64 getIntegTimeHour(int element) const;
    quint64 getIntegTimeMinute(int element) const;
    quint64 getIntegTimeSecond(int element) const;
    bool isIntegTimeAll() const;
    bool isRealTimeAll() const;
    QDateTime getRealTimeStart(int element) const;
    QDateTime getRealTimeEnd(int element) const;
    unsigned getIntegStatus(int element) const;
    bool isAllIntegStatus(int status) const;
    int getElementSelect() const;
    QList<int> getSelectedElementList() const;
    int getElementState() const;
    bool isWpTypeSelectAll() const;
    bool isqModeSelectAll() const;
    unsigned getWpTypeElement(int element) const;
    unsigned getqModeElement(int element) const;
    QList<int> getSameWiringElements(int element) const;
    bool isIntegrating() const { return m_integrating; }

    // Writes that only store.
    void setIntegIndep(int on);
    void setElementSelect(int mask);
    void setIntegTimeAll(bool all);
    void setRealTimeAll(bool all);
    void setWpTypeSet(const QString &scope);
    void setqModeSet(const QString &scope);
    void storeWpTypeElement(int element, unsigned type);
    void storeqModeElement(int element, unsigned mode);
    void storeIntegStatus(int status, int element);
    void setIntegrating(bool integrating) { m_integrating = integrating; }

    // Writes with a signal or a condition.
    void setElementState(int element);
    void setIntegStatus(int status, int element);
    void storeCommonIntegTime(qint64 milliseconds);
    void storeIntegTimeElement(qint64 milliseconds, int element);
    void storeIntegTimer(qint64 milliseconds, int element);
    void storeRealTimeStart(const QDateTime &start, int element);
    void storeRealTimeEnd(const QDateTime &end, int element);
    void storeIntegMode(int mode);
    void setIntegSettingEnabled(bool enabled);
    void setRealTimeControlsEnabled(bool enabled);
    // Lowers a day beyond the month's end and gives the day control its range.
    void updateDayRange(int year, int month, int &day, bool start);

    // Commands (GcfgDataInteg_commands.cpp).
    void sendIntegStart();
    void sendIntegStop();
    void sendIntegReset();
    void sendIntegMode(int mode);
    void sendIntegIndep(int on);
    void sendIntegTimerAll(qint64 milliseconds);
    void sendIntegTimerElement(qint64 milliseconds, int element);
    void sendIntegTimer(qint64 milliseconds, int element);
    void sendRealTimeStart(const QDateTime &start, int element);
    void sendRealTimeEnd(const QDateTime &end, int element);
    void sendWpTypeElement(unsigned type, int element);
    void sendqModeElement(unsigned mode, int element);
    void sendSelectElement(int element, int on);
    void sendElementState(int element);
    void applyWpTypeSet(const QString &scope);
    void applyqModeSet(const QString &scope);
    // The template with "%1" replaced by the argument; an argument that could
    // end or split the command (a control character or ";") is refused.
    bool sendCommandArg(const QString &command, const QString &argument);

public slots:
    void setIntegTime(int timeH, int timeM, int timeS);
    void setIntegMode(const QVariant &value, int channel);
    void setIntegStartTime(int startYear, int startMonth, int startDay, int startHour, int startMinute,
                           int startSecond);
    void setIntegEndTime(int endYear, int endMonth, int endDay, int endHour, int endMinute, int endSecond);
    void setIntegNow(const QVariant &value, int index);
    // True when the caller must keep the connection (or the program running).
    bool slotIntegDealWithDisconnected(int scene);
    void setWpTypeSelectAll(const QVariant &value, int index);
    void setqModeSelectAll(const QVariant &value, int index);
    void setWPTypeSettingElement(int channelId, int index);
    void setqModeSettingElement(int channelId, int index);
    // An integration state code of the instrument, 2600 to 2689.
    void onIntegStatechanged(int stateCode);
    void slotUpdateRateChanged();
    void slotWiringChanged(int wiringNumber, int elementStart);
    void slotUpdateWidgetsByFlickerStatus();

signals:
    void sigIntegStatusChanged(GcfgDataInteg::IntegStatus status);
    void sigConnectIntegStatus(GcfgDataInteg::IntegStatus status);
    void sigIntegTimeSetting(uint hours, uint minutes, uint seconds);
    void sigIntegEndTimeSetting(const QDateTime &end);
    // The integration window asks for the shown measurement windows to be redrawn.
    void sigNumericUpdate();
    void sigElementStateChanged(int element);
    // The instrument reported a new state of the element the window shows.
    void sigShownElementStatusReported(int element);

private:
    static void sendCommand(const QString &command);
    static void updatePage(const QString &objectName, const char *property, const QVariant &value);
    static bool isConnected();
    static bool isRealTimeMode(int mode) { return mode == ModeRealTimeNormal || mode == ModeRealTimeContinuous; }
    static int updateRateMs();
    // Shows the six fields of a date-time in the start or end row.
    static void showDateTime(const QDateTime &value, bool start);
    // Sends and stores a timer as setIntegTime does.
    void applyIntegTime(qint64 milliseconds);
    void setElementSetting(bool wpType, int element, unsigned value);

    QString wpTypeSetText;
    QString qModeSetText;
    bool m_integrating = false;
};
