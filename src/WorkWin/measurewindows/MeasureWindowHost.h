#pragma once

#include <QList>
#include <QSize>
#include <QVarLengthArray>

#include <functional>

class QAbstractButton;
class QLabel;
class QObject;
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
// launcher's button-state notice, and the central stack's size.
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
    // The size of the central stack the centre windows are shown in.
    virtual QSize centralStackSize() = 0;
    // Calls `onChange` in the receiver's thread after the main window was
    // maximised (true) or brought back to its normal size (false), for as
    // long as the receiver lives.
    virtual void followSizeChanges(QObject *receiver, std::function<void(bool maximized)> onChange) = 0;
    // This copy's instance number, 1 to 4 under the launcher.
    virtual int instanceNumber() const = 0;
};
