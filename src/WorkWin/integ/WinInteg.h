#pragma once

#include "GcfgDataInteg.h"

#include <QWidget>

#include <memory>

class IntegControlsHost;
class IntegNormalSettingView;
class WinIndepIntegSetting;

// The controller behind the main window's integration controls: start, hold
// and continue, reset, the settings button, the normal/independent switch and
// the status texts. It is never shown; the controls belong to the main
// window's form and are reached by name through the host the main window
// gives it. The statuses and the integrating flag live in the integration
// model, through which every command goes out. The window holds the two
// integration settings pages for the life of the program.
class WinInteg : public QWidget
{
    Q_OBJECT

public:
    // The controls the window drives, by their object names in the main window.
    static constexpr const char *StartButton = "btn_IntgStart";
    static constexpr const char *ResetButton = "btn_IntgReset";
    static constexpr const char *SettingButton = "btn_IntgSetting";
    static constexpr const char *IndependentSwitch = "btn_IndepIntegSwitch";
    static constexpr const char *StartCaption = "lab_integStartStopInfo";
    static constexpr const char *ElementLabel = "label_integElement";
    static constexpr const char *StatusLabel = "labIntegStatus";
    static constexpr const char *TimeLabel = "labIntegTime";
    static constexpr const char *EndDateLabel = "labIntegEndDate";
    static constexpr const char *StoreStatusLabel = "labStoreStatus";
    static constexpr const char *FftButton = "btn_FFTUI";
    static constexpr const char *IecButton = "btn_IEC";
    static constexpr const char *FlickerButton = "btn_FlickerUI";
    static constexpr const char *LvrtButton = "lvrtButton";
    static constexpr const char *EndDateFormat = "yyyy/MM/dd hh:mm:ss";
    // The independent panel opens this far right and down of the main
    // window's exact centre, times two.
    static constexpr int PanelShiftX2 = 130;
    static constexpr int PanelShiftY2 = 150;

    explicit WinInteg(QWidget *parent = nullptr);
    ~WinInteg() override;

    // The main window's controls; until it is set the window drives nothing.
    void setControlsHost(IntegControlsHost *host) { m_host = host; }

    // The normal integration settings page, created with the window and kept
    // to its end; the main window's settings tree finds it by name.
    IntegNormalSettingView *normalSettingView() const { return m_normalSettingView.get(); }
    WinIndepIntegSetting *indepSettingPanel() const { return m_indepSetting.get(); }

    void onIntegResetClicked();
    void updateIntegDisplay(int element);
    // The element's state word, untranslated, in the status label.
    void showStatusWord(int element);
    void closeIndepSetting();
    void retranslate();
    // Writes the caption under the start button and the status, element, time
    // and end-date texts again, after the main window's form has put its own
    // texts back in a retranslation.
    void refreshControlTexts();
    // The independent or the normal variant, as the start/pause click takes it.
    bool startInteg();
    void continueInteg();
    void setIntegSettingEnabled(bool enabled);

    // The status word of a status, "" for a value the window has none for.
    static QString statusWord(unsigned status);

public slots:
    void onIntegIndepStateChanged();
    void onIntegStatusChanged(GcfgDataInteg::IntegStatus integStatus);
    // Starts a new connection's integration from reset (the instrument's
    // frames report no state).
    void integStatusInit();
    void onElementStateChanged(int channel);
    void onIntegStartPauseClicked();
    void onIntegSettingClicked();
    void onStoreStatusChanged();

private:
    unsigned effectiveStatus() const;
    bool startNormalInteg();
    bool startIndepInteg();
    void holdInteg();
    void continueNormalInteg();
    void continueIndepInteg();
    // Start or Ready: Ready in a real-time mode before the start of the element's schedule.
    GcfgDataInteg::IntegStatus runningStatus(int element) const;
    bool checkIntegTimeSettings(int element);
    void showWarning(const char *text);
    // The element whose state the main window shows; the model lets 8 through.
    static int shownElement();

    void setControlEnabled(const char *name, bool enabled);
    void setControlChecked(const char *name, bool checked);
    void setControlText(const char *name, const QString &text);
    // "Hold" under the start button while integration runs, else "Start";
    // remembered so that a language switch writes it again in the new language.
    void showStartCaption(bool hold);
    void sendBtnStates();

    std::unique_ptr<WinIndepIntegSetting> m_indepSetting;
    std::unique_ptr<IntegNormalSettingView> m_normalSettingView;
    IntegControlsHost *m_host = nullptr;
    bool m_startCaptionHold = false;
};
