#pragma once

#include <QList>
#include <QVarLengthArray>

class QAbstractButton;
class QLabel;
class QWidget;
class Replay;
class SplitterWidget;

// The main window's controls that follow the instrument's run state. Any
// control the main window does not have stays null and is skipped.
struct MeasureControls
{
    static constexpr int ElementCount = 8;

    QAbstractButton *startPauseButton = nullptr;
    QAbstractButton *singleButton = nullptr;
    QLabel *updateRateLabel = nullptr;
    // Held inline: the controls are asked for at every frame.
    QVarLengthArray<QWidget *, 2> storeControls;
    QWidget *integrationControl = nullptr;
    QLabel *averagingIndicator = nullptr;
    QLabel *lineFilterIndicator = nullptr;
    QLabel *freqFilterIndicator = nullptr;
    QLabel *voltageIndicators[ElementCount] = {};
    QLabel *currentIndicators[ElementCount] = {};
};

// What the measurement windows need of the main window, so that they do not
// depend on it: the connecting animation, the framed panes and split screen of
// the multi-window display, the central stack, the run controls and the
// launcher's button-state notice.
class MeasureWindowHost
{
public:
    virtual ~MeasureWindowHost() = default;

    // Advances the connecting animation one frame.
    virtual void stepLoadDialog() = 0;
    // Wraps a window in a new framed pane of the split screen.
    virtual QWidget *wrapInPane(QWidget *window) = 0;
    virtual SplitterWidget *splitScreen() = 0;
    // Shows the window registered under the window bit in the central stack.
    virtual void showStackedWidget(int windowBit) = 0;
    // Switches to the multi-window mode and checks its button.
    virtual void enterMultiWindowMode() = 0;
    // Shows the central area and stack and updates the layout.
    virtual void showCentralArea() = 0;
    // Links the replay window with the file system and FTP signals.
    virtual void linkReplay(Replay *replay) = 0;
    virtual void sendBtnStates() = 0;
    virtual MeasureControls controls() = 0;
};
