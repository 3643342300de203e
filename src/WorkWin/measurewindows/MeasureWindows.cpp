/*
 * Builds the measurement windows, shows the display chosen in the settings and keeps the main
 * window's run controls and indicators in step with the instrument. The session's signals drive
 * it: initializeMeasureWindows creates and configures windows, hands their panes to the split
 * screen, switches to the display and sends its queries. For a split-screen display most windows
 * are left for later and built one per timer shot, or earlier when asked for; m_buildingDeferred
 * permits this. A window may therefore be missing at many points, so the methods test its pointer
 * before use. Connections are unique, which lets the connecting methods run again.
 */
#include "MeasureWindows.h"

#include "SettingsKeys.h"
#include "ConnectManager.h"
#include "FlickerTexts.h"
#include "InstrumentCommands.h"
#include "GPowerAnalyzer.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "MeasureWindowHost.h"
#include "SettingsAccess.h"
#include "T830Object.h"
#include "WinNumeric_itemAll.h"
#include "config/CycleMeasure.h"
#include "config/GcfgDataBar.h"
#include "config/GcfgDataFlicker.h"
#include "config/GcfgDataInteg.h"
#include "config/GcfgDataMeasure.h"
#include "config/GcfgDataSystem.h"
#include "config/GcfgDataWave.h"
#include "config/GcfgStoreSetting.h"
#include "widget/SplitterWidget.h"

#include <QAbstractButton>
#include <QDebug>
#include <QLabel>

#include <array>

namespace {

MeasureWindows *g_instance = nullptr;

// The settings store keys in lower case; a key given that way is looked up
// without a lower-case copy.
QString lowerCaseKey(QLatin1String key)
{
    return QString(key).toLower();
}

using ElementKeys = std::array<QString, MeasureControls::ElementCount>;

// One per-element key ("…%1…") for each element index.
ElementKeys elementKeys(QLatin1String format)
{
    ElementKeys keys;
    // The keys count elements from 0, so element 1 has key number 0, while the indicator pictures
    // below count from 1.
    for (int element = 0; element < MeasureControls::ElementCount; ++element)
        keys[element] = QString(format).arg(element).toLower();
    return keys;
}

// Used when the settings hold no update rate.
constexpr int DefaultUpdateRateMs = 500;
constexpr int MillisecondsPerSecond = 1000;
// The measure mode of the numeric start display, in the settings and the analyzer.

const QString IndicatorActive = QStringLiteral("border-image:url(:/Others/LabActive.png)");
const QString IndicatorNormal = QStringLiteral("border-image:url(:/Others/LabNormal.png)");
// The placeholder takes the element number from 1 to 8: element 3 shows U3.png.
const QString VoltageActive = QStringLiteral("border-image:url(:/Element/Active/U%1.png)");
const QString VoltageNormal = QStringLiteral("border-image:url(:/Element/Normal/U%1.png)");
const QString CurrentActive = QStringLiteral("border-image:url(:/Element/Active/I%1.png)");
const QString CurrentNormal = QStringLiteral("border-image:url(:/Element/Normal/I%1.png)");

// The element indicators' style sheets, made once: [active][element - 1].
using ElementSheets = std::array<std::array<QString, MeasureControls::ElementCount>, 2>;
ElementSheets elementSheets(const QString &normal, const QString &active)
{
    ElementSheets sheets;
    for (int element = 1; element <= MeasureControls::ElementCount; ++element) {
        sheets[0][element - 1] = normal.arg(element);
        sheets[1][element - 1] = active.arg(element);
    }
    return sheets;
}

// Setting a style sheet re-polishes the widget and loads its picture again:
// the per-frame refresh sets one only when it differs.
void setStyleSheetOnChange(QWidget *widget, const QString &sheet)
{
    // A control the main window does not have arrives here as null and is skipped.
    if (widget && widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
// Bits 0-7 of the input word are the voltage inputs, bits 8-15 the currents.
constexpr int CurrentBitOffset = 8;

// Modes shown in full in the central stack rather than in the split screen.
constexpr quint32 FirstStackedMode = 16;
// After the first frame of a split-screen display: time for its values to be
// drawn before the windows it left for later are built, one per idle slice.
constexpr int LeftWindowsDelayMs = 100;

// The multi-window display is not counted here, so starting with it builds the windows before they
// are shown instead of leaving some for later.
bool isSplitScreenDisplay(quint32 windowBit)
{
    return windowBit == MW_NUMERIC || windowBit == MW_WAVE || windowBit == MW_VECTOR || windowBit == MW_TREND
        || windowBit == MW_BAR;
}

void logStep(const QString &step)
{
    qDebug().noquote() << QStringLiteral("Init measure window step %1").arg(step);
}

bool isHeld()
{
    return SettingsAccess::value(QString::fromLatin1(MeasureWindows::HoldStateKey), false).toBool();
}

int measureMode()
{
    return SettingsAccess::value(QString::fromLatin1(MeasureWindows::MeasureModeKey),
                                 MeasureWindows::DefaultMeasureMode)
        .toInt();
}

// Without an integration model nothing counts as integrating.
bool isIntegrating()
{
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    return integ && integ->isIntegrating();
}

// Any status other than StateReset counts as running; without a flicker model the answer is false.
bool isFlickerRunning()
{
    const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
    return flicker && flicker->getMeasureStatus() != GcfgDataFlicker::StateReset;
}

} // namespace

// The display table: window bit, position for the split screen, and the name sent in the display
// mode command. Positions 0 to 4 are the panes in the order of splitWindowAt, which differs from
// the row order: the bar is 3 and the trend 4. The row number is the display index used by
// displayQuery and sendDisplayQueries, and MotorIndex and MultiWindowsIndex are compared with it,
// so moving a row means changing those too. The multi-window row has no name; switchWindows
// returns before it would need one.
const std::array<DisplayMode, MeasureWindows::ModeCount> &MeasureWindows::displayModes()
{
    static const std::array<DisplayMode, ModeCount> modes{{
        {MW_NUMERIC, 0, "Numeric"},
        {MW_WAVE, 1, "Wave"},
        {MW_VECTOR, 2, "Vector"},
        {MW_TREND, 4, "Trend"},
        {MW_BAR, 3, "Bar"},
        {MW_IEC_HARMONIC, 8, "IECHarm"},
        {MW_FFT, 5, "FFT"},
        {MW_FLICKER, 7, "Flicker"},
        {MW_XY, 10, "XY"},
        {MW_CYCLE, 9, "CBCycle"},
        {MW_MOTOR, 6, "Motor"},
        {MW_MULTI_WINDOWS, 0, nullptr},
    }};
    return modes;
}

// Matches the whole value, so a combination of several window bits gives -1, as an unknown bit
// does. The result must be checked before it goes to displayModes().at(), which throws for an
// index out of range.
int MeasureWindows::modeIndex(quint32 windowBit)
{
    const auto &modes = displayModes();
    for (int index = 0; index < ModeCount; ++index) {
        if (modes[index].windowBit == windowBit)
            return index;
    }
    return -1;
}

MeasureWindows::MeasureWindows(MeasureWindowHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
    // The object made last is the one instance() returns.
    g_instance = this;
    // One shot builds one window; createNextLeftWindow starts the timer again itself while there
    // is more to do.
    m_leftWindowsTimer.setSingleShot(true);
    connect(&m_leftWindowsTimer, &QTimer::timeout, this, &MeasureWindows::createNextLeftWindow);
}

MeasureWindows::~MeasureWindows()
{
    // A newer object may have taken over as the instance, and its pointer must then stay.
    if (g_instance == this)
        g_instance = nullptr;
    // Windows the main window never adopted would otherwise outlive the program's
    // objects.
    const QList<QWidget *> windows{m_numeric, m_wave, m_vector, m_trend,       m_iec,   m_flicker, m_fft,
                                   m_motor,   m_xy,   m_cycle,  m_lvrt, m_masterSlave, m_replay};
    // A window with a parent is left to that parent, which deletes it; deleting it here as well
    // would take it from under its owner.
    for (QWidget *window : windows) {
        if (window && !window->parent())
            delete window;
    }
}

MeasureWindows *MeasureWindows::instance()
{
    return g_instance;
}

void MeasureWindows::hideDisplayWindows()
{
    const QList<QWidget *> windows{m_trend, m_vector, m_wave, m_numeric, m_xy};
    for (QWidget *window : windows) {
        if (window)
            window->hide();
    }
}

// Makes the session current and links its signals. Calling it again with the same session adds no
// second connection, so a slot still runs once per signal. The connections end when the session is
// destroyed.
void MeasureWindows::attachSession(T830Object *session)
{
    m_session = session;
    connect(session, &T830Object::sigInitializeMeasureWindows, this, &MeasureWindows::initializeMeasureWindows,
            Qt::UniqueConnection);
    connect(session, &T830Object::sigRefreshWindowsAndIndicators, this,
            &MeasureWindows::refreshWindowsAndIndicators, Qt::UniqueConnection);
    connect(session, &T830Object::sigUpdateRate, this, &MeasureWindows::updateRate, Qt::UniqueConnection);
    connect(session, &T830Object::sigHoldControlsFromSettings, this, &MeasureWindows::syncHoldControlsOfSession,
            Qt::UniqueConnection);
    connect(session, &T830Object::sigElementIndicators, this, &MeasureWindows::updateElementIndicators,
            Qt::UniqueConnection);
    connect(session, &T830Object::firstDataPackageSyncComplete, this,
            &MeasureWindows::onFirstDataPackageSyncComplete, Qt::UniqueConnection);
    connect(this, &MeasureWindows::centerWidgetAdded, session, &T830Object::centerWidgetAdded, Qt::UniqueConnection);
    connect(session, &T830Object::sigReinitialiseAfterParameterInit, this,
            &MeasureWindows::onReinitialiseAfterParameterInit, Qt::UniqueConnection);
    // The session closes every window's pop-ups when it goes.
    connect(session, &QObject::destroyed, this, &MeasureWindows::onCloseCurrentWidget, Qt::UniqueConnection);
    connectModels();
}

void MeasureWindows::onReinitialiseAfterParameterInit()
{
    // The re-read settings may bring another IEC standard or display format.
    if (m_iec)
        m_iec->updateStandardView();
    if (m_motor)
        m_motor->refreshMotorSettings();
}

// Runs both when a session is attached and when the windows are initialised. A model that does not
// exist at the first call is skipped and linked by the later one, and the unique connections keep
// the others from being linked twice.
void MeasureWindows::connectModels()
{
    // The trend's hold request comes through the current session (the main
    // window links it), so it is not connected here.
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        connect(measure, &GcfgDataMeasure::rateChanged, this, &MeasureWindows::updateRate, Qt::UniqueConnection);
    if (GcfgDataInteg *integ = GcfgDataInteg::instance()) {
        connect(integ, &GcfgDataInteg::sigNumericUpdate, this, &MeasureWindows::refreshWindowsAndIndicators,
                Qt::UniqueConnection);
        connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::updateWidgetsByFlickerStatus, integ,
                &GcfgDataInteg::slotUpdateWidgetsByFlickerStatus, Qt::UniqueConnection);
    }
    // The system pages lock their controls while a run is under way.
    if (GcfgDataSystem *system = GcfgDataSystem::instance()) {
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        connect(analyzer, &GPowerAnalyzer::updateWidgetsByInetgStoreStatus, system,
                &GcfgDataSystem::slotUpdateWidgetsStatus, Qt::UniqueConnection);
        connect(analyzer, &GPowerAnalyzer::updateWidgetsByFlickerStatus, system,
                &GcfgDataSystem::slotUpdateWidgetsStatus, Qt::UniqueConnection);
    }
    // The measure and accurate pages lock while a run is under way.
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        measure->followRunStates();
}

void MeasureWindows::syncHoldControlsOfSession()
{
    // With no session the frame count is 0, which leaves the start button unlocked in the LVRT
    // mode.
    syncHoldControls(m_session ? m_session->frameCount() : 0);
}

// Gives the data request of the display at this index, or an empty string when there is none to
// send, as for the motor and multi-window displays. The numeric window composes its own request,
// so before it exists its display has none either.
QString MeasureWindows::displayQuery(int index) const
{
    switch (displayModes().at(index).windowBit) {
    case MW_NUMERIC:
        return m_numeric ? m_numeric->dataRequestCommand() : QString();
    case MW_WAVE:
        return DisplayQueries::Wave;
    case MW_VECTOR:
        return DisplayQueries::Vector;
    case MW_TREND:
        return DisplayQueries::Trend;
    case MW_BAR: {
        const GcfgDataBar *bar = GcfgDataBar::instance();
        return DisplayQueries::bar(quint16(bar->getStartOrder()), quint16(bar->getEndOrder()));
    }
    case MW_IEC_HARMONIC:
        return DisplayQueries::IecHarmonic;
    case MW_FFT:
        return DisplayQueries::Fft;
    case MW_FLICKER:
        return DisplayQueries::Flicker;
    case MW_XY:
        return DisplayQueries::XY;
    case MW_CYCLE:
        return DisplayQueries::cycle();
    default:
        return QString();
    }
}

void MeasureWindows::sendCommand(const QString &command) const
{
    ConnectManager::instance()->sendCommand(command);
}

// The order of the steps matters. Windows must exist before they are configured, their panes must
// reach the split screen before switchWindows shows one of them, and the display's queries follow
// the command that selects the display. The method may run again: the create methods pass over a
// window that already exists, so a later run builds only what is missing and configures and shows
// the rest anew.
void MeasureWindows::initializeMeasureWindows()
{
    logStep(QStringLiteral("1"));
    SettingsAccess::setValue(SettingsKeys::SysMeasureMode, MM_NORMAL);
    GPowerAnalyzer::instance()->setMeasureMode(MM_NORMAL);

    // With a split-screen display shown only it and the numeric window are
    // built before its first values; the other windows follow.
    const DisplayMode &shownDisplay = displayModes().at(currentDisplayIndex());
    const bool deferOthers = isSplitScreenDisplay(shownDisplay.windowBit);
    // From here on a window left for later is built as it is asked for.
    m_buildingDeferred = m_buildingDeferred || deferOthers;
    // With the vector display, position 2, only the numeric and vector windows are built here;
    // wave, bar and trend wait.
    for (int position = 0; position < SplitScreenWindowCount; ++position) {
        if (!deferOthers || position == NumericPosition || position == shownDisplay.splitPosition)
            createSplitWindow(position);
    }
    // The motor window holds the motor settings, which are set up at every
    // first frame: it is built then, asking the instrument for no data.
    if (!deferOthers)
        createCentreWindows();
    else
        createCentreWindow(CentreWindow::Motor);
    logStep(QStringLiteral("xyWidget"));
    configureWindows();

    m_host->stepLoadDialog();
    handPanesToSplitScreen();
    if (SplitterWidget *splitScreen = m_host->splitScreen())
        connect(splitScreen, &SplitterWidget::windowNeeded, this, &MeasureWindows::ensureSplitWindow,
                Qt::UniqueConnection);

    connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::updateWidgetsByFlickerStatus, this,
            &MeasureWindows::slotUpdateWidgetsByFlickerStatus, Qt::UniqueConnection);
    // A store run or an integration locks the wave trigger and time controls.
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::updateWidgetsByInetgStoreStatus, wave,
                &GcfgDataWave::slotUpdateWidgetsStatus, Qt::UniqueConnection);
    connectModels();

    const int index = currentDisplayIndex();
    // The central area's look before the display is shown: set after, it
    // would polish the shown windows a second time.
    m_host->showCentralArea();
    switchWindows();

    // Showing a window inside a pane that is hidden displays nothing yet; it only makes the window
    // appear together with its pane later.
    const QList<QWidget *> splitWindows{m_numeric, m_vector, m_wave, m_trend, m_bar};
    for (QWidget *window : splitWindows) {
        if (window)
            window->show();
    }

    // A conversion already under way gets its progress dialog now, before the store settings are
    // told that the windows are ready.
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    if (store->isInstrumentConverting())
        store->showProgressDialog();
    store->setWindowsReady(true);

    // The index was read before switchWindows, which read the same setting to select the display,
    // so the queries belong to the display just shown.
    sendDisplayQueries(index);
    if (deferOthers)
        m_leftWindowsTimer.start(LeftWindowsDelayMs);
}

// Returns true only when this call built the window, which tells ensureSplitWindow whether there
// is anything left to configure and hand over. An existing window or an unknown position gives
// false and changes nothing. The new window's pane is kept under the same position, the one
// handPanesToSplitScreen relies on.
bool MeasureWindows::createSplitWindow(int position)
{
    // The window parameter is a reference to the member pointer, so one lambda serves the
    // differing window types and stores the new window in the right member.
    const auto create = [this, position](auto &window, auto factory, const char *step) {
        if (window)
            return false;
        logStep(QString::fromLatin1(step));
        m_host->stepLoadDialog();
        window = factory();
        m_panes[position] = m_host->wrapInPane(window);
        return true;
    };
    switch (position) {
    case NumericPosition:
        return create(m_numeric, [] { return new WinNumeric; }, "2");
    case WavePosition:
        return create(m_wave, [] { return new WinWave; }, "3");
    case VectorPosition:
        return create(m_vector, [this] { return new WinVector(nullptr, m_host); }, "4");
    case BarPosition:
        return create(m_bar, [] { return WinBar::instance(); }, "5");
    case TrendPosition:
        return create(m_trend, [] { return new WinTrend; }, "6");
    default:
        return false;
    }
}

// Only the wave, vector and trend windows have a split of their own to set up. A position whose
// window is not built is skipped, so this can be called for any of them.
void MeasureWindows::configureSplitWindow(int position)
{
    if (position == WavePosition && m_wave)
        m_wave->updateScreenSplit();
    else if (position == VectorPosition && m_vector)
        m_vector->updateScreenSplit();
    else if (position == TrendPosition && m_trend)
        m_trend->updateScreenSplit();
}

// Hands over the whole list each time, with null for a pane not built yet. Leaving the gaps out
// would shift the later panes: with wave missing, vector would slide from position 2 to 1.
void MeasureWindows::handPanesToSplitScreen()
{
    SplitterWidget *splitScreen = m_host->splitScreen();
    if (!splitScreen)
        return;
    QList<QWidget *> panes;
    for (const QPointer<QWidget> &pane : m_panes)
        panes.append(pane);
    splitScreen->setWindows(panes);
}

// Builds a split-screen window on demand and takes it through the steps that
// initializeMeasureWindows gives the others: configure, hand over the pane, show. It does nothing
// until an initialisation has left windows for later, and nothing for a window that exists, so
// repeated requests are harmless to it.
void MeasureWindows::ensureSplitWindow(int position)
{
    if (!m_buildingDeferred || !createSplitWindow(position))
        return;
    configureSplitWindow(position);
    handPanesToSplitScreen();
    // Shown with its pane, as the first frame shows every split-screen window.
    splitWindowAt(position)->show();
}

// The order must agree with the positions in createSplitWindow and in the display table. Null
// stands both for a position out of range and for a window not built yet.
QWidget *MeasureWindows::splitWindowAt(int position) const
{
    const std::array<QWidget *, SplitScreenWindowCount> windows{m_numeric, m_wave, m_vector, m_bar, m_trend};
    return position >= 0 && position < SplitScreenWindowCount ? windows[position] : nullptr;
}

// Builds a centre window unless it exists and announces it with its window bit, so that a receiver
// can place it in the central stack. The window is made without a parent here; if no one adopts
// it, the destructor deletes it. True means that this call built it.
template <class Window, class Factory>
bool MeasureWindows::addCentreWindow(QPointer<Window> &window, Factory factory, quint32 windowBit)
{
    if (window)
        return false;
    m_host->stepLoadDialog();
    window = factory();
    emit centerWidgetAdded(int(windowBit), window);
    return true;
}

bool MeasureWindows::createCentreWindow(CentreWindow which)
{
    switch (which) {
    case CentreWindow::Iec:
        return addCentreWindow(m_iec, [] { return new WinIECHarmonic; }, MW_IEC_HARMONIC);
    case CentreWindow::Flicker:
        return addCentreWindow(m_flicker, [this] { return new WinFlicker(nullptr, m_host); }, MW_FLICKER);
    case CentreWindow::Fft:
        return addCentreWindow(m_fft, [] { return new WinFFT; }, MW_FFT);
    case CentreWindow::Motor:
        return addCentreWindow(m_motor, [] { return new WinMotor; }, MW_MOTOR);
    case CentreWindow::Xy:
        return addCentreWindow(m_xy, [] { return new WinXYDataViewWidget; }, MW_XY);
    case CentreWindow::Cycle:
        return addCentreWindow(m_cycle, [] { return CycleMeasureWidget::create(); }, MW_CYCLE);
    case CentreWindow::Lvrt:
        return addCentreWindow(m_lvrt, [this] { return new WinLVRT(nullptr, m_host); }, MW_LVRT);
    case CentreWindow::MasterSlavePage:
        return addCentreWindow(m_masterSlave, [this] { return new MasterSlave(m_host->instanceNumber()); },
                               MW_MASTER_SLAVE);
    case CentreWindow::ReplayPage:
        // The replay window is linked only by the call that built it; linking on every call would
        // repeat the work for a window already linked.
        if (!addCentreWindow(m_replay, [] { return new Replay; }, MW_REPLAY))
            return false;
        m_host->linkReplay(m_replay);
        return true;
    case CentreWindow::Count:
        break;
    }
    return false;
}

void MeasureWindows::createCentreWindows()
{
    // Relies on the enumerators running from 0 without gaps and on Count staying last, since Count
    // is both the limit here and the size of the tables below.
    for (int which = 0; which < int(CentreWindow::Count); ++which)
        createCentreWindow(CentreWindow(which));
}

// Gives a centre window the setup it needs after creation. Only the IEC, motor and cycle windows
// have any; other values, and windows not built, pass through without effect.
void MeasureWindows::configureCentreWindow(CentreWindow which)
{
    if (which == CentreWindow::Iec && m_iec)
        m_iec->updateStandardView();
    else if (which == CentreWindow::Motor && m_motor)
        m_motor->initMotorSettings();
    else if (which == CentreWindow::Cycle && m_cycle)
        m_cycle->initMenus();
}

// The centre counterpart of ensureSplitWindow: it builds only once windows have been left for
// later, and configures only what it has just built, so a window in use does not lose its state to
// a second setup.
void MeasureWindows::ensureCentreWindow(CentreWindow which)
{
    if (!m_buildingDeferred || !createCentreWindow(which))
        return;
    configureCentreWindow(which);
}

// Both callbacks are kept by others and may be called after this object is gone. They hold a
// QPointer, which becomes null then, instead of a plain pointer to it.
void MeasureWindows::linkFlickerResults()
{
    // The flicker CSV and report show the window's judgements, made from the
    // model's data when asked: a window not built yet is built then.
    FlickerResults::setResultWindowSource([windows = QPointer<MeasureWindows>(this)]() -> WinFlicker * {
        return windows ? windows->flicker() : nullptr;
    });
    // The flicker model asks the window, once it exists, to redraw its
    // progress after a count packet.
    if (GcfgDataFlicker *model = GcfgDataFlicker::instance()) {
        // Tests m_flicker instead of calling flicker(), so that a count packet does not build the
        // window just to redraw it.
        model->setInfoDisplayUpdater([windows = QPointer<MeasureWindows>(this)] {
            if (windows && windows->m_flicker)
                windows->m_flicker->slotUpdateInfoDisplay();
        });
    }
}

// Translates a window bit into its centre window and builds that if needed. The bit must match
// exactly; one that belongs to a split-screen window matches no entry and builds nothing.
void MeasureWindows::ensureCentreWindowOf(int windowBit)
{
    static constexpr std::array<std::pair<quint32, CentreWindow>, int(CentreWindow::Count)> bits{{
        {MW_IEC_HARMONIC, CentreWindow::Iec},
        {MW_FLICKER, CentreWindow::Flicker},
        {MW_FFT, CentreWindow::Fft},
        {MW_MOTOR, CentreWindow::Motor},
        {MW_XY, CentreWindow::Xy},
        {MW_CYCLE, CentreWindow::Cycle},
        {MW_LVRT, CentreWindow::Lvrt},
        {MW_MASTER_SLAVE, CentreWindow::MasterSlavePage},
        {MW_REPLAY, CentreWindow::ReplayPage},
    }};
    for (const auto &[bit, which] : bits) {
        if (bit == quint32(windowBit))
            ensureCentreWindow(which);
    }
}

// Builds the first window still missing, then returns to the event loop, so that input and frames
// are handled between two builds. After a start with the wave display the numeric, wave and motor
// windows exist; if none is asked for earlier, eleven shots build the three split-screen and eight
// centre windows left, and a twelfth finds nothing and lets the timer rest.
void MeasureWindows::createNextLeftWindow()
{
    // Built while another display is shown, no window asks the instrument
    // for data of its own.
    static constexpr std::array<CentreWindow, int(CentreWindow::Count)> quiet{
        CentreWindow::Iec,  CentreWindow::Flicker, CentreWindow::Fft,
        CentreWindow::Motor, CentreWindow::Xy,     CentreWindow::Cycle,
        CentreWindow::Lvrt, CentreWindow::MasterSlavePage, CentreWindow::ReplayPage};
    if (!m_buildingDeferred)
        return;
    // The split-screen windows come first; the centre windows start only when no position is
    // empty.
    for (int position = 0; position < SplitScreenWindowCount; ++position) {
        if (!splitWindowAt(position)) {
            ensureSplitWindow(position);
            m_leftWindowsTimer.start(0);
            return;
        }
    }
    for (CentreWindow which : quiet) {
        // False here means that the window exists already, so the loop moves on to the next one.
        if (createCentreWindow(which)) {
            configureCentreWindow(which);
            m_leftWindowsTimer.start(0);
            return;
        }
    }
}

// Sets up the windows that exist at this point. Those left for later are skipped and get their
// setup from ensureSplitWindow, ensureCentreWindow or createNextLeftWindow after they are built.
void MeasureWindows::configureWindows()
{
    if (m_numeric)
        m_numeric->resetWindow();
    configureSplitWindow(WavePosition);
    configureSplitWindow(VectorPosition);
    configureSplitWindow(TrendPosition);
    configureCentreWindow(CentreWindow::Iec);
    configureCentreWindow(CentreWindow::Motor);
    // The flicker results reach the flicker window from every first frame
    // on, whether it is built yet or not.
    linkFlickerResults();
    if (CycleMeasure *cycle = CycleMeasure::instance())
        cycle->initMeasureWindow();
}

// The result is a valid index into the display table in every case. A stored motor mode without a
// motor in slot 8 becomes the numeric display, and so does a value the table does not know. The
// stored setting itself is not changed here.
int MeasureWindows::currentDisplayIndex()
{
    int mode = measureMode();
    if (mode == int(MW_MOTOR) && !GPowerAnalyzer::instance()->motorInSlot8())
        mode = MW_NUMERIC;
    const int index = modeIndex(quint32(mode));
    if (index >= 0)
        return index;
    qWarning() << "Unknown display mode" << mode << ", showing the numeric display";
    return modeIndex(MW_NUMERIC);
}

// Shows the display held in the settings and tells the instrument about it. It sends no data
// queries; those are left to sendDisplayQueries.
void MeasureWindows::switchWindows()
{
    const int index = currentDisplayIndex();
    const DisplayMode &display = displayModes().at(index);
    const int mode = int(display.windowBit);

    if (mode == int(MW_NUMERIC) || mode == int(MW_MULTI_WINDOWS))
        restoreNumericPageMode();
    if (m_numeric)
        m_numeric->restorePageIndexes();

    if (quint32(mode) >= FirstStackedMode)
        m_host->showStackedWidget(mode);

    // Cleared for every mode, so that panes of the display shown before do not stay behind the new
    // one.
    SplitterWidget *splitScreen = m_host->splitScreen();
    if (splitScreen)
        splitScreen->clear();
    // The multi-window mode ends here: its row has no display name for the command below, and the
    // host enters that mode when sendDisplayQueries runs.
    if (mode == int(MW_MULTI_WINDOWS))
        return;

    // Decides which windows refreshWindowsAndIndicators repaints from now on, and whether the
    // start button is treated as in flicker.
    GglobalDataTable::instance()->setShownWindows(display.windowBit);
    if (splitScreen)
        splitScreen->showWindow(display.splitPosition);
    sendCommand(QString::fromLatin1(DisplayModeCommand).arg(QLatin1String(display.displayName)));
}

// Takes the display index, not the window bit. The multi-window mode is handed to the host and the
// motor display sends nothing. For the others the clear command goes first, then the two basic
// queries, then the display's own query if it has one.
void MeasureWindows::sendDisplayQueries(int index)
{
    if (index == MultiWindowsIndex) {
        m_host->enterMultiWindowMode();
        return;
    }
    if (index == MotorIndex)
        return;
    sendCommand(QString::fromLatin1(ClearDataTypeCommand));
    sendCommand(QString::fromLatin1(BasicQuery));
    sendCommand(QString::fromLatin1(SigmaBasicQuery));
    const QString query = displayQuery(index);
    if (!query.isEmpty())
        sendCommand(query);
}

// Also runs when the session is destroyed, at which point windows may be missing or gone, so each
// is tested and the session itself is not touched.
void MeasureWindows::onCloseCurrentWidget()
{
    if (m_numeric)
        m_numeric->closeSettings();
    if (m_iec)
        m_iec->closeSettingWidget();
    if (m_flicker)
        m_flicker->closeSettingWidget();
    if (m_fft)
        m_fft->closeSettingWidget();
    if (m_motor)
        m_motor->closeMotorSettings();
    if (m_wave)
        m_wave->closeWidget();
    if (m_vector)
        m_vector->closeSettingWidget();
    if (m_xy)
        m_xy->closeSetting();
    if (m_trend)
        m_trend->closeSettingWidget();
    if (m_bar)
        m_bar->closeSettingWidget();
    if (CycleMeasure *cycle = CycleMeasure::instance())
        cycle->resetOnClose();
    if (m_lvrt)
        m_lvrt->closePopups();
}

void MeasureWindows::onFirstDataPackageSyncComplete()
{
    // The numeric window is told first, and the wiring page is set up only if an all-items page
    // exists at this time.
    if (m_numeric)
        m_numeric->slotNoteFirstDataRecieved();
    // The wiring groups the present elements allow are known from now on.
    if (WinNumeric_itemAll *allItems = WinNumeric_itemAll::current())
        allItems->slotInitPage4Wiring();
}

// Switches between running and held, starting from the stored hold state. If the display is held,
// the release command goes out, the button offers "Hold", the single button is disabled and false
// is stored; if it is running, all of this is reversed.
void MeasureWindows::slotStartPauseStatus()
{
    const MeasureControls controls = m_host->controls();
    // Flicker cannot be held: the button is put back to checked, its running look, and no command
    // is sent or setting changed.
    if (GglobalDataTable::instance()->shownWindows() == MW_FLICKER) {
        if (controls.startPauseButton)
            controls.startPauseButton->setChecked(true);
        m_host->sendBtnStates();
        return;
    }

    // This is the state before the switch, and it keeps that meaning to the end of the method even
    // after the setting has been rewritten.
    const bool held = isHeld();
    if (controls.startPauseButton)
        controls.startPauseButton->setText(held ? tr("Hold") : tr("Start"));
    if (controls.singleButton)
        controls.singleButton->setEnabled(!held);
    sendCommand(QString::fromLatin1(held ? HoldOffCommand : HoldOnCommand));
    SettingsAccess::setValue(QString::fromLatin1(HoldStateKey), !held);

    // Has to come after the new hold state is stored, because it reads that state from the
    // settings again.
    enableStoreControls();
    if (m_iec)
        m_iec->setMeasureParamEnabled();
    m_host->sendBtnStates();
}

// The store controls are usable only when no integration runs, the store is in its reset state,
// the display is not held and synchronous measuring is not on. One condition failing is enough to
// disable them all.
void MeasureWindows::enableStoreControls()
{
    const bool enabled = !isIntegrating() && GcfgStoreSetting::instance()->state() == GcfgStoreSetting::Reset
        && !isHeld() && GcfgDataMeasure::getSyncMeasure() != GcfgDataMeasure::SyncMeasureOn;
    for (QWidget *control : m_host->controls().storeControls) {
        if (control)
            control->setEnabled(enabled);
    }
}

void MeasureWindows::slotHoldOn()
{
    // Unchecked is the look of a held display, as syncHoldControls sets it.
    if (QAbstractButton *button = m_host->controls().startPauseButton)
        button->setChecked(false);
    slotStartPauseStatus();
}

void MeasureWindows::slotSetSingleStatus()
{
    // The button's enabled state is the condition for a single measurement. Without the button no
    // command is sent.
    const QAbstractButton *single = m_host->controls().singleButton;
    if (single && single->isEnabled())
        sendCommand(QString::fromLatin1(SingleCommand));
}

// Brings the hold controls in line with the stored state without sending anything to the
// instrument. Here the state is the current one, so held gives "Start"; slotStartPauseStatus uses
// the state before its switch, which is why its texts are the other way round.
void MeasureWindows::syncHoldControls(int frameCount)
{
    const MeasureControls controls = m_host->controls();
    const quint32 mode = quint32(measureMode());
    const bool held = isHeld();
    if (QAbstractButton *button = controls.startPauseButton) {
        // Flicker locks the button at once, LVRT only from the second frame: a count of 1 leaves
        // it enabled, 2 disables it.
        const bool locked = (mode & MW_FLICKER) || ((mode & MW_LVRT) && frameCount > 1);
        button->setEnabled(!locked);
        button->setText(held ? tr("Start") : tr("Hold"));
        button->setChecked(!held);
    }
    if (controls.singleButton)
        controls.singleButton->setEnabled(held);
}

void MeasureWindows::updateRate()
{
    if (QLabel *label = m_host->controls().updateRateLabel) {
        // A rate below one second is shown in milliseconds and the rest in seconds, divided as a
        // double so that fractions survive: 500 gives "500ms", 1000 gives "1s" and 2500 gives
        // "2.5s". The automatic setting takes precedence over the number.
        const int rate = SettingsAccess::value(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toInt();
        if (SettingsAccess::value(SettingsKeys::SysUpdateRateAuto, false).toBool())
            label->setText(QStringLiteral("Auto"));
        else if (rate < MillisecondsPerSecond)
            label->setText(QStringLiteral("%1ms").arg(rate));
        else
            label->setText(QStringLiteral("%1s").arg(double(rate) / MillisecondsPerSecond));
    }
    // Sent even when the main window has no rate label, since the listeners do not depend on it.
    emit GPowerAnalyzer::instance()->sigUpdateRateChanged();
}

// Locks the run controls while flicker is running and frees them after its reset. The integration
// control depends on flicker alone, while the store controls also wait for the integration and for
// an idle store.
void MeasureWindows::slotUpdateWidgetsByFlickerStatus()
{
    const MeasureControls controls = m_host->controls();
    const bool flickerRunning = isFlickerRunning();
    const bool storeIdle = GcfgStoreSetting::instance()->state() == GcfgStoreSetting::Reset;
    if (controls.startPauseButton)
        controls.startPauseButton->setEnabled(!flickerRunning);
    // The end of a flicker run alone does not free this button; the display must be held as well,
    // as in syncHoldControls.
    if (controls.singleButton)
        controls.singleButton->setEnabled(!flickerRunning && isHeld());
    if (controls.integrationControl)
        controls.integrationControl->setEnabled(!flickerRunning);
    for (QWidget *control : controls.storeControls) {
        if (control)
            control->setEnabled(!flickerRunning && !isIntegrating() && storeIdle);
    }
    m_host->sendBtnStates();
}

// Repaints the windows that are both shown and built, then the averaging and filter indicators.
// The shown windows are a set of bits, tested one by one, because several can be visible at the
// same time.
void MeasureWindows::refreshWindowsAndIndicators()
{
    // The wave screens repaint themselves when the wave model takes new data;
    // updating their window as well would only repaint the backgrounds in the
    // gaps between them, which a frame never changes.
    const quint32 shown = GglobalDataTable::instance()->shownWindows();
    if ((shown & MW_BAR) && m_bar)
        m_bar->repaintPlots();
    if ((shown & MW_VECTOR) && m_vector)
        m_vector->repaintPlots();
    if ((shown & MW_TREND) && m_trend)
        m_trend->requestRepaint();
    if ((shown & MW_NUMERIC) && m_numeric)
        m_numeric->repaintValues();
    if ((shown & MW_IEC_HARMONIC) && m_iec)
        m_iec->repaintValues();
    if ((shown & MW_FLICKER) && m_flicker)
        m_flicker->repaintValues();
    if ((shown & MW_FFT) && m_fft)
        m_fft->repaintPlots();
    if ((shown & MW_MOTOR) && m_motor)
        m_motor->repaintValues();

    const MeasureControls controls = m_host->controls();
    const FilterStates states = filterStates();
    setStyleSheetOnChange(controls.averagingIndicator, states.averaging ? IndicatorActive : IndicatorNormal);
    setStyleSheetOnChange(controls.lineFilterIndicator, states.lineFilter ? IndicatorActive : IndicatorNormal);
    setStyleSheetOnChange(controls.freqFilterIndicator, states.freqFilter ? IndicatorActive : IndicatorNormal);
}

// What the averaging and filter indicators show, as the settings hold it:
// read again only after the settings changed, not on every frame.
MeasureWindows::FilterStates MeasureWindows::filterStates()
{
    // The settings' revision stands for their whole content here: while it is unchanged the cached
    // states are returned and no key is looked up.
    const quint64 revision = Settings::revision();
    if (revision == m_filterStatesRevision)
        return m_filterStates;
    // Keys made once, already in the settings' lower case, so that the look-ups
    // allocate nothing.
    static const QString averagingKey = lowerCaseKey(SettingsKeys::SysAvegType);
    static const ElementKeys lineFilterKeys = elementKeys(SettingsKeys::ElementLineFilterIndexOnOffFormat);
    static const ElementKeys voltageFilterKeys = elementKeys(SettingsKeys::ElementUFreqFilterIndexFormat);
    static const ElementKeys currentFilterKeys = elementKeys(SettingsKeys::ElementIFreqFilterValueFormat);
    static const QString lineFilterInUseKey = lowerCaseKey(SettingsKeys::ElementsUiLineFilter);
    static const QString freqFilterInUseKey = lowerCaseKey(SettingsKeys::ElementsUiFreqFilter);

    FilterStates states;
    states.averaging = SettingsAccess::value(averagingKey, false).toBool();
    // Goes through all the elements; one with its filter on is enough to light the shared
    // indicator.
    for (int element = 0; element < MeasureControls::ElementCount; ++element) {
        if (SettingsAccess::value(lineFilterKeys[element], false).toBool()) {
            // Marks the filter as in use and is not undone here: when no element has the filter
            // on, the stored mark keeps its value and only the indicator goes out.
            SettingsAccess::setValue(lineFilterInUseKey, 1);
            states.lineFilter = true;
        }
        // A filter index of 0 means off. Voltage and current have separate filters, and either one
        // counts.
        if (SettingsAccess::value(voltageFilterKeys[element], 0).toInt() != 0
            || SettingsAccess::value(currentFilterKeys[element], 0).toInt() != 0) {
            SettingsAccess::setValue(freqFilterInUseKey, 1);
            states.freqFilter = true;
        }
    }
    // Taken after the writes above: a value they changed moved the revision on.
    m_filterStatesRevision = Settings::revision();
    m_filterStates = states;
    return states;
}

// Lights the voltage and current indicators of the elements present from one word. With 0x0201,
// bit 0 lights the voltage of element 1 and bit 9 the current of element 2, while the other
// present inputs get their normal picture.
void MeasureWindows::updateElementIndicators(quint16 word)
{
    static const ElementSheets voltageSheets = elementSheets(VoltageNormal, VoltageActive);
    static const ElementSheets currentSheets = elementSheets(CurrentNormal, CurrentActive);
    const MeasureControls controls = m_host->controls();
    const quint32 present = GPowerAnalyzer::instance()->elementMask();
    for (int element = 1; element <= MeasureControls::ElementCount; ++element) {
        // Bit 0 of the mask is element 1. The indicators of an absent element are left as they
        // are.
        if (!(present & (1u << (element - 1))))
            continue;
        const bool voltageActive = word & (1u << (element - 1));
        setStyleSheetOnChange(controls.voltageIndicators[element - 1], voltageSheets[voltageActive][element - 1]);
        // For element 2 this tests bit 2 - 1 + 8 = 9.
        const bool currentActive = word & (1u << (element - 1 + CurrentBitOffset));
        setStyleSheetOnChange(controls.currentIndicators[element - 1], currentSheets[currentActive][element - 1]);
    }
}
