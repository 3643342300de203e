#pragma once

#include <QObject>

class MainWindow;
class QPushButton;
namespace Ui {
class OtherWidget;
}

// Which of the main window's buttons the user (and the launcher) may press
// while the instrument is busy: the look at start-up and the rules the
// measurement modules trigger when their state changes. Each rule recomputes
// its buttons from the module states, so the last signal wins.
class ControlStates : public QObject
{
    Q_OBJECT

public:
    explicit ControlStates(MainWindow *window);

    // Window indexes whose results can be saved and printed.
    static constexpr int IecHarmonicWindow = 16;
    static constexpr int FlickerWindow = 128;

    void initControlStates();
    // The controls of a copy without a connection, as at start-up: what needs
    // the instrument is disabled and the run button unchecked.
    void showUnconnectedLook();
    // Follows the modules' state signals.
    void connectModules();

    void onCycleStatueChanged();
    void onIECMeasureStateChanged();
    void onLVRTStateChanged();
    void onStoreStartFailed();
    void onFlickerStateChanged();
    void onIECMeasureParamChanged();
    void onSyncMeasureModeChanged(int mode);
    void updateSavePrintButtons(int windowIndex);
    void updateScalingIndicator();
    // The first frame of a connection is in: the display windows and the
    // further functions' panel may be opened unless a cycle, IEC or LVRT
    // measurement holds the instrument.
    void enableDisplayWindows();

private:
    void setSavePrint(bool enabled);
    static void setRawDataEnabled(Ui::OtherWidget *panel, bool free);
    void disableInstrumentControls();

    MainWindow *m_window;
};
