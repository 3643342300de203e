#pragma once

#include "SettingsKeys.h"
#include "InstrumentCommands.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>

#include "CycleMeasureWidget.h"
#include "MasterSlave.h"
#include "Replay.h"
#include "WinBar.h"
#include "WinFFT.h"
#include "WinFlicker.h"
#include "WinIECHarmonic.h"
#include "WinLVRT.h"
#include "WinMotor.h"
#include "WinNumeric.h"
#include "WinTrend.h"
#include "WinVector.h"
#include "WinWave.h"
#include "WinXYDataViewWidget.h"

class MeasureWindowHost;
class T830Object;

// One display mode of the instrument: the window bit stored in "GUI/MeasureMode",
// the window's position in the split screen and the instrument's display name.
struct DisplayMode
{
    quint32 windowBit;
    int splitPosition;
    const char *displayName;
};

// The program's measurement windows and the display modes. The session creates
// the windows once, at the first complete data frame of the first connection,
// hands them to the main window, switches instrument and main window to the
// stored display mode and sends its data queries. The run controls (hold,
// single measurement, update rate) and the status indicators follow the
// instrument through here too.
class MeasureWindows : public QObject
{
    Q_OBJECT

public:
    static constexpr int ModeCount = 12;
    static constexpr int MultiWindowsIndex = 11;
    static constexpr int MotorIndex = 10;
    // The split-screen windows' positions.
    static constexpr int NumericPosition = 0;
    static constexpr int WavePosition = 1;
    static constexpr int VectorPosition = 2;
    static constexpr int BarPosition = 3;
    static constexpr int TrendPosition = 4;
    static constexpr int SplitScreenWindowCount = 5;
    static const std::array<DisplayMode, ModeCount> &displayModes();
    // The table index of a mode bit, -1 when it names no display.
    static int modeIndex(quint32 windowBit);

    static constexpr const char *MeasureModeKey = SettingsKeys::GuiMeasureMode.latin1();
    static constexpr int DefaultMeasureMode = 1;
    static constexpr const char *HoldStateKey = SettingsKeys::SysHoldState.latin1();
    static constexpr const char *HoldOnCommand = InstrumentCommands::HoldOn.latin1();
    static constexpr const char *HoldOffCommand = InstrumentCommands::HoldOff.latin1();
    static constexpr const char *SingleCommand = InstrumentCommands::Single.latin1();
    static constexpr const char *DisplayModeCommand = InstrumentCommands::DisplayMode.latin1();
    static constexpr const char *ClearDataTypeCommand = InstrumentCommands::ClearDataType.latin1();
    static constexpr const char *BasicQuery = DisplayQueries::Basic.latin1();
    static constexpr const char *SigmaBasicQuery = DisplayQueries::SigmaBasic.latin1();

    explicit MeasureWindows(MeasureWindowHost *host, QObject *parent = nullptr);
    ~MeasureWindows() override;

    // The process-wide windows object, null until the main window created one.
    static MeasureWindows *instance();

    // The display queries of the table index: the numeric window's own
    // queries for numeric, none for the motor and the multi-window displays.
    QString displayQuery(int index) const;

    WinNumeric *numeric() const { return m_numeric; }
    // The split-screen windows. With one of them shown the first frame builds
    // it and the numeric window (whose queries every display sends); the
    // others follow once its values are drawn, or at once when asked for or
    // about to be shown in the split screen.
    WinWave *wave() { return ensureSplitWindow(WavePosition), m_wave; }
    WinVector *vector() { return ensureSplitWindow(VectorPosition), m_vector; }
    WinTrend *trend() { return ensureSplitWindow(TrendPosition), m_trend; }
    WinBar *bar() { return ensureSplitWindow(BarPosition), m_bar; }
    // The centre windows. With a split-screen display shown the first frame
    // builds the motor window (which holds the motor settings) and leaves the
    // others for later, to be built one at a time once its values are drawn;
    // asking for one that is not built yet builds it at once.
    WinIECHarmonic *iecHarmonic() { return ensureCentreWindow(CentreWindow::Iec), m_iec; }
    WinFlicker *flicker() { return ensureCentreWindow(CentreWindow::Flicker), m_flicker; }
    WinFFT *fft() { return ensureCentreWindow(CentreWindow::Fft), m_fft; }
    WinMotor *motor() { return ensureCentreWindow(CentreWindow::Motor), m_motor; }
    WinXYDataViewWidget *xyView() { return ensureCentreWindow(CentreWindow::Xy), m_xy; }
    CycleMeasureWidget *cycle() { return ensureCentreWindow(CentreWindow::Cycle), m_cycle; }
    WinLVRT *lvrt() { return ensureCentreWindow(CentreWindow::Lvrt), m_lvrt; }
    MasterSlave *masterSlave() { return ensureCentreWindow(CentreWindow::MasterSlavePage), m_masterSlave; }
    Replay *replay() { return ensureCentreWindow(CentreWindow::ReplayPage), m_replay; }
    // Builds the centre window of a window bit (MW_IEC_HARMONIC, MW_FLICKER, …)
    // if the first frame left it for later; nothing for other bits.
    void ensureCentreWindowOf(int windowBit);
    // Whether windows the first frame left for later are still being built.
    bool isBuildingLeftWindows() const { return m_leftWindowsTimer.isActive(); }

    // Hides the numeric, wave, vector, trend and X-Y windows that are built,
    // building none.
    void hideDisplayWindows();

    // Follows a session: its first frame creates the windows, its frames and
    // status packets refresh them, and the windows it creates are announced
    // through its centerWidgetAdded.
    void attachSession(T830Object *session);

public slots:
    // Creates the windows that do not exist yet, switches the display mode and
    // sends its queries; run at the first complete frame of every connection.
    void initializeMeasureWindows();
    // Applies "GUI/MeasureMode" to the instrument and the main window.
    void switchWindows();
    // Closes the settings panels and pop-ups of every window and resets the
    // cycle measurement.
    void onCloseCurrentWidget();
    void onFirstDataPackageSyncComplete();
    // The session has read all settings again: the IEC views follow them.
    void onReinitialiseAfterParameterInit();

    void slotStartPauseStatus();
    void slotHoldOn();
    void slotSetSingleStatus();
    void syncHoldControls(int frameCount);
    // The hold controls for the frame count of the attached session.
    void syncHoldControlsOfSession();
    void updateRate();
    void slotUpdateWidgetsByFlickerStatus();

    void refreshWindowsAndIndicators();
    void updateElementIndicators(quint16 word);

signals:
    void centerWidgetAdded(int widowIndex, QWidget *centerWidget);

private:
    // The centre windows in the order they are built.
    enum class CentreWindow { Iec, Flicker, Fft, Motor, Xy, Cycle, Lvrt, MasterSlavePage, ReplayPage, Count };
    struct FilterStates
    {
        bool averaging = false;
        bool lineFilter = false;
        bool freqFilter = false;
    };

    FilterStates filterStates();

    // The table index of the stored display mode: numeric for a motor display
    // without motor board and for a mode that names no display.
    int currentDisplayIndex();
    // Follows the configuration models that exist: the trend model's hold, the
    // measure model's update rate and the integration window's redraw request.
    void connectModels();
    // Builds the split-screen window of a position and its pane if it does
    // not exist; true when it was built now.
    bool createSplitWindow(int position);
    // The window's set-up after its building, and the split screen given its pane.
    void configureSplitWindow(int position);
    void handPanesToSplitScreen();
    // Builds a split-screen window the first frame left for later.
    void ensureSplitWindow(int position);
    // The split-screen window of a position, null while it is not built.
    QWidget *splitWindowAt(int position) const;
    void createCentreWindows();
    // Builds one centre window if it does not exist; true when it was built now.
    bool createCentreWindow(CentreWindow which);
    template <class Window, class Factory>
    bool addCentreWindow(QPointer<Window> &window, Factory factory, quint32 windowBit);
    // The window's first set-up with the session's settings after its building.
    void configureCentreWindow(CentreWindow which);
    // Builds a window the first frame left for later, as it is asked for.
    void ensureCentreWindow(CentreWindow which);
    // Lets the flicker CSV, report and count packets reach the flicker
    // window whether it is built yet or not.
    void linkFlickerResults();
    // One idle slice: builds the next split-screen window or quiet centre
    // window still missing.
    void createNextLeftWindow();
    void configureWindows();
    void sendDisplayQueries(int index);
    void enableStoreControls();
    void sendCommand(const QString &command) const;

    MeasureWindowHost *m_host;
    FilterStates m_filterStates;
    quint64 m_filterStatesRevision = 0;
    // Set once a first frame left windows to be built.
    bool m_buildingDeferred = false;
    // Paces the building of the windows left for later in idle slices.
    QTimer m_leftWindowsTimer;
    // The split-screen windows' panes by position, null for a window not built.
    std::array<QPointer<QWidget>, SplitScreenWindowCount> m_panes;
    QPointer<WinNumeric> m_numeric;
    QPointer<WinWave> m_wave;
    QPointer<WinVector> m_vector;
    QPointer<WinTrend> m_trend;
    QPointer<WinBar> m_bar;
    QPointer<WinIECHarmonic> m_iec;
    QPointer<WinFlicker> m_flicker;
    QPointer<WinFFT> m_fft;
    QPointer<WinMotor> m_motor;
    QPointer<WinXYDataViewWidget> m_xy;
    QPointer<CycleMeasureWidget> m_cycle;
    QPointer<WinLVRT> m_lvrt;
    QPointer<MasterSlave> m_masterSlave;
    QPointer<Replay> m_replay;
    QPointer<T830Object> m_session;
};
