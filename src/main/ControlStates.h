#pragma once

#include <QObject>

class MainWindow;
class QPushButton;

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
    // The first frame of a connection is in: the display windows may be
    // opened unless a cycle, IEC or LVRT measurement holds the instrument.
    void enableDisplayWindows();

private:
    void setSavePrint(bool enabled);

    MainWindow *m_window;
};
