#pragma once

#include <QObject>

class FunctionButtonGate;
class MainWindow;
class WindowDataRequests;

// Switches the main window's central area between its pages (measurement
// windows, the combination page, file explorers, master/slave, replay) and
// puts the instrument into the matching display mode. The module buttons
// reach it through the main window's slots of the same names.
class WindowSwitcher : public QObject
{
    Q_OBJECT

public:
    WindowSwitcher(MainWindow *window, FunctionButtonGate *gate, WindowDataRequests *requests);

    void showStackedWidget(int windowIndex);

    void slotFFTModular_toggled();
    void slotFlickerModular_toggled();
    void slotIECModular_toggled();
    void slotMotorModular_toggled();
    void slotCycleModular_toggled();
    void slotXyModular_toggled();
    void slotLVRTModular_toggled();
    void slotMSModular_toggled();
    void slotReplayModular_toggled();
    void slotShowReplay();
    void slotFileManager_clicked();
    void slotOpenFileSystem();
    void slotReReady();
    void slotConnectIntegStartInvoke();

    // Set while the flicker window holds the start button locked.
    bool isFlickerStartLocked() const { return m_flickerStartLock; }

private:
    bool isCurrent(int windowIndex) const;
    // The steps every window shown alone shares: the page, an empty split
    // screen, the data hub's shown window and the window's split position.
    void showAlone(int windowIndex, int splitPosition);
    void updateControlsFor(int windowIndex);
    void switchAutoRangeOff();
    void uncheckFileSave();
    void showFileExplorer();

    MainWindow *m_window;
    FunctionButtonGate *m_gate;
    WindowDataRequests *m_requests;
    bool m_flickerStartLock = false;
};
