#pragma once

#include <QObject>

class MainWindow;
class QEvent;

// The main window's rules for buttons whose functions exclude each other: the
// hold button refused during a store run to the PC, the analysis buttons
// enabled only while nothing conflicting runs, and the two resets of the
// window and function buttons. Every reset ends with the launcher's report.
class FunctionButtonGate : public QObject
{
    Q_OBJECT

public:
    explicit FunctionButtonGate(MainWindow *window);

    // True when a left press on the hold button must be consumed: a store run
    // to the PC is under way (the user is told why).
    bool refusesHoldPress(QObject *watched, QEvent *event);
    void enableAnalysisButtons(bool enable);
    void clearModuleButtons();
    void applyInitialButtonStates();

    // Bar graph and trend are offered again over the slow links.
    void enableSlowLinkWindows();
    static bool overGpibOrUsb();
    // Integration, a store run, hold or a cycle measurement keep flicker and LVRT out.
    static bool isAnalysisBusy();

private:
    MainWindow *m_window;
};
