#pragma once

#include <QObject>

class FunctionButtonGate;
class MainWindow;
class WindowDataRequests;

// The combination of the numeric, wave, vector, bar-graph and trend windows
// on the combination page: the combination button turns the mode on (the
// remembered windows side by side, at most four) and off (numeric alone); in
// the mode the five window buttons add or remove their window, outside it each
// shows its window alone. The main window keeps the named slots as forwarders.
class WindowCombination : public QObject
{
    Q_OBJECT

public:
    // Splitter positions of the five windows, also their bits in the remembered combination.
    enum Position { Numeric = 0, Wave = 1, Vector = 2, Bar = 3, Trend = 4, PositionCount = 5 };

    WindowCombination(MainWindow *window, FunctionButtonGate *gate, WindowDataRequests *requests);

    // The combination button: turns the mode over.
    void slotChangeMutiWindowsMode();
    // The mode on, as the first data frame of a stored combination starts it.
    void enterMultiWindowMode();
    // The button of the window at this position was pressed.
    void toggleWindow(int position);

private:
    bool isModeOn() const;
    void applyMode(bool on);
    void showRememberedWindows();
    // The numeric window on its first 32-item page when no remembered window can be shown.
    void showNumericFallback();
    void showNumericAlone();
    void showWindowAlone(int position);
    void addOrRemoveWindow(int position);
    void sendSingleWindowRequest(int position);

    MainWindow *m_window;
    FunctionButtonGate *m_gate;
    WindowDataRequests *m_requests;
};
