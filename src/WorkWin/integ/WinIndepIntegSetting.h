#pragma once

#include "BaseSettingWidget.h"

#include <QButtonGroup>
#include <QDateTime>

#include <array>
#include <memory>

class LineEdit;
class QLineEdit;
class ReturnKeyGate;
class Ui_WinIndepIntegSetting;

// The independent integration panel: per element E1 to E8 the selection, the
// timer, the real-time start and end, the WP type and the q mode, with the
// reported element, the mode and four linkage switches. The panel keeps no
// values of its own: every show fills it from the integration model, and every
// change goes to the model, which stores it and sends the command.
class WinIndepIntegSetting : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;
    static constexpr int ContentWidth = 1249;

    explicit WinIndepIntegSetting(QWidget *parent = nullptr);
    ~WinIndepIntegSetting() override;

    // Locks or unlocks the settings while integration or flicker runs; the
    // element-state buttons stay enabled.
    void setSettingEnabled(bool on);
    void retranslate();

    // The content height for a number of present elements.
    static int contentHeightFor(int presentElements);
    // Days of the month the two fields show: February and unreadable months by the year.
    static int shownMonthDays(const QLineEdit *monthField, const QLineEdit *yearField);
    static QString dayPattern(int days);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onIntegModeChanged(int id);
    void onSelectElementChanged(bool checked);
    void onElementStateChanged(int id);
    void onIntegTimeLinkageChanged();
    void onRealTimeLinkageChanged();
    void onIntegTimeTextEdited();
    void onStartTimeTextEdited();
    void onEndTimeTextEdited();
    void onNowClicked();
    void onWpTypeLinkageChanged();
    void onWpTypeClickChanged();
    void onQmodeLinkageChanged();
    void onQmodeClickChanged();
    void onUpdateRateChanged();
    void onSetWring(int wiringIndex, int channel);

private:
    void setupButtonGroups();
    void initValidators();
    void initConnections();
    void loadSettings();
    void updateElementVisibility();

    bool isPresent(int element) const;
    int elementOfSender() const;
    // True once per Return or Enter press, and only when the field's validator takes the whole text.
    bool acceptsReturn() const;

    void setTimerEditsEnabled(int mask, bool on);
    void setRealTimeEditsEnabled(int mask, bool on);
    void setSelectBoxesEnabled(bool on);
    void setWpTypeButtonsEnabled(bool on);
    void setQModeButtonsEnabled(bool on);
    void enableByMask(int mask, void (WinIndepIntegSetting::*setter)(int, bool));

    bool applyElementSelection(int element, bool checked);
    bool canDeselect(int element) const;
    int selectedElementMask() const;
    void checkChoice(QButtonGroup *group, int id, const char *what);
    void applyChoiceClick(bool wpType);
    // The linkage command with "All" or "Independ", sent as it stands, without a line end.
    static void sendLinkage(const char *command, bool checked);
    static QString linkageWord(bool checked);
    static QString storedLinkageWord(QLatin1String key);

    void showIntegTime(int element, qint64 milliseconds);
    void showStartTime(int element, const QDateTime &dateTime);
    void showEndTime(int element, const QDateTime &dateTime);
    void showDateTime(int element, bool start, const QDateTime &dateTime);
    QDateTime shownDateTime(int element, bool start) const;
    void updateStartDayValidator(int element);
    void updateEndDayValidator(int element);
    void updateDayValidator(int element, bool start);
    void clampStartDay(int element);
    void clampEndDay(int element);
    void clampDay(int element, bool start);
    bool isRealTimeInputValid(int element) const;
    void checkIntegTime(int element, bool fromModel);
    // The end of the element's row, moved to the latest of end, start and the data time.
    void commitEnd(int element);
    void spreadIntegTime(int element, qint64 milliseconds);
    void spreadRealTime(int element, const QDateTime &start, const QDateTime &end);
    void spreadStartTime(int element, const QDateTime &start);
    QList<int> followersOf(int element, bool linked, bool presentOnly) const;

    std::unique_ptr<Ui_WinIndepIntegSetting> ui;
    QButtonGroup m_modeGroup;
    QButtonGroup m_elementStateGroup;
    std::array<QButtonGroup, ElementCount> m_wpTypeGroups;
    std::array<QButtonGroup, ElementCount> m_qModeGroups;
};
