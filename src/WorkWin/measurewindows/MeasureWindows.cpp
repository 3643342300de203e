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
    for (int element = 0; element < MeasureControls::ElementCount; ++element)
        keys[element] = QString(format).arg(element).toLower();
    return keys;
}

// The split screen shows numeric, wave, vector, bar graph and trend.
constexpr int SplitScreenWindowCount = 5;
// The bar-graph window joins the panes after numeric, wave and vector.
constexpr int PanesBeforeBar = 3;

constexpr int DefaultUpdateRateMs = 500;
constexpr int MillisecondsPerSecond = 1000;
// The measure mode of the numeric start display, in the settings and the analyzer.

const QString IndicatorActive = QStringLiteral("border-image:url(:/Others/LabActive.png)");
const QString IndicatorNormal = QStringLiteral("border-image:url(:/Others/LabNormal.png)");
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
    if (widget && widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
// Bits 0-7 of the input word are the voltage inputs, bits 8-15 the currents.
constexpr int CurrentBitOffset = 8;

// Modes shown in full in the central stack rather than in the split screen.
constexpr quint32 FirstStackedMode = 16;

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

bool isIntegrating()
{
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    return integ && integ->isIntegrating();
}

bool isFlickerRunning()
{
    const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
    return flicker && flicker->getMeasureStatus() != GcfgDataFlicker::StateReset;
}

template <class Window>
void repaint(const QPointer<Window> &window)
{
    if (window)
        window->update();
}

} // namespace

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
    g_instance = this;
}

MeasureWindows::~MeasureWindows()
{
    if (g_instance == this)
        g_instance = nullptr;
    // Windows the main window never adopted would otherwise outlive the program's
    // objects.
    const QList<QWidget *> windows{m_numeric, m_wave, m_vector, m_trend,       m_iec,   m_flicker, m_fft,
                                   m_motor,   m_xy,   m_cycle,  m_lvrt, m_masterSlave, m_replay};
    for (QWidget *window : windows) {
        if (window && !window->parent())
            delete window;
    }
}

MeasureWindows *MeasureWindows::instance()
{
    return g_instance;
}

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
}

void MeasureWindows::syncHoldControlsOfSession()
{
    syncHoldControls(m_session ? m_session->frameCount() : 0);
}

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

void MeasureWindows::initializeMeasureWindows()
{
    logStep(QStringLiteral("1"));
    SettingsAccess::setValue(SettingsKeys::SysMeasureMode, MM_NORMAL);
    GPowerAnalyzer::instance()->setMeasureMode(MM_NORMAL);

    QList<QWidget *> panes;
    createSplitScreenWindows(panes);
    if (!panes.isEmpty() && panes.size() != SplitScreenWindowCount) {
        qDebug() << "Error! trend,wave,number,vector,bar create error!";
        return;
    }

    createCentreWindows();
    logStep(QStringLiteral("xyWidget"));
    configureWindows();

    m_host->stepLoadDialog();
    if (SplitterWidget *splitScreen = m_host->splitScreen())
        splitScreen->setWindows(panes);

    connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::updateWidgetsByFlickerStatus, this,
            &MeasureWindows::slotUpdateWidgetsByFlickerStatus, Qt::UniqueConnection);
    // A store run or an integration locks the wave trigger and time controls.
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::updateWidgetsByInetgStoreStatus, wave,
                &GcfgDataWave::slotUpdateWidgetsStatus, Qt::UniqueConnection);
    connectModels();

    const int index = currentDisplayIndex();
    switchWindows();

    m_host->showCentralArea();
    const QList<QWidget *> splitWindows{m_numeric, m_vector, m_wave, m_trend, m_bar};
    for (QWidget *window : splitWindows) {
        if (window)
            window->show();
    }

    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    if (store->isInstrumentConverting())
        store->showProgressDialog();
    store->setWindowsReady(true);

    sendDisplayQueries(index);
}

void MeasureWindows::createSplitScreenWindows(QList<QWidget *> &panes)
{
    const auto create = [this, &panes](auto &window, auto factory, const char *step) {
        if (window)
            return;
        logStep(QString::fromLatin1(step));
        m_host->stepLoadDialog();
        window = factory();
        panes.append(m_host->wrapInPane(window));
    };
    create(m_numeric, [] { return new WinNumeric; }, "2");
    create(m_wave, [] { return new WinWave; }, "3");
    create(m_vector, [this] { return new WinVector(nullptr, m_host); }, "4");
    if (panes.size() == PanesBeforeBar)
        create(m_bar, [] { return WinBar::instance(); }, "5");
    create(m_trend, [] { return new WinTrend; }, "6");
}

void MeasureWindows::createCentreWindows()
{
    const auto create = [this](auto &window, auto factory, quint32 windowBit) {
        if (window)
            return false;
        m_host->stepLoadDialog();
        window = factory();
        emit centerWidgetAdded(int(windowBit), window);
        return true;
    };
    create(m_iec, [] { return new WinIECHarmonic; }, MW_IEC_HARMONIC);
    if (create(m_flicker, [this] { return new WinFlicker(nullptr, m_host); }, MW_FLICKER)) {
        // The flicker CSV and report show the window's judgements.
        FlickerResults::setResultWindow(m_flicker);
        // The flicker model asks the window to redraw its progress after a count packet.
        if (GcfgDataFlicker *model = GcfgDataFlicker::instance()) {
            QPointer<WinFlicker> window = m_flicker;
            model->setInfoDisplayUpdater([window] {
                if (window)
                    window->slotUpdateInfoDisplay();
            });
        }
    }
    create(m_fft, [] { return new WinFFT; }, MW_FFT);
    create(m_motor, [] { return new WinMotor; }, MW_MOTOR);
    create(m_xy, [] { return new WinXYDataViewWidget; }, MW_XY);
    create(m_cycle, [] { return CycleMeasureWidget::create(); }, MW_CYCLE);
    create(m_lvrt, [this] { return new WinLVRT(nullptr, m_host); }, MW_LVRT);
    create(m_masterSlave, [this] { return new MasterSlave(m_host->instanceNumber()); }, MW_MASTER_SLAVE);
    if (create(m_replay, [] { return new Replay; }, MW_REPLAY))
        m_host->linkReplay(m_replay);
}

void MeasureWindows::configureWindows()
{
    if (m_numeric)
        m_numeric->resetWindow();
    if (m_wave)
        m_wave->updateScreenSplit();
    if (m_vector)
        m_vector->updateScreenSplit();
    if (m_trend)
        m_trend->updateScreenSplit();
    if (m_iec)
        m_iec->updateStandardView();
    if (m_motor)
        m_motor->initMotorSettings();
    if (CycleMeasure *cycle = CycleMeasure::instance())
        cycle->initMeasureWindow();
}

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

    SplitterWidget *splitScreen = m_host->splitScreen();
    if (splitScreen)
        splitScreen->clear();
    if (mode == int(MW_MULTI_WINDOWS))
        return;

    GglobalDataTable::instance()->setShownWindows(display.windowBit);
    if (splitScreen)
        splitScreen->showWindow(display.splitPosition);
    sendCommand(QString::fromLatin1(DisplayModeCommand).arg(QLatin1String(display.displayName)));
}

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
    WinBar::instance()->closeSettingWidget();
    if (CycleMeasure *cycle = CycleMeasure::instance())
        cycle->resetOnClose();
    if (m_lvrt)
        m_lvrt->closePopups();
}

void MeasureWindows::onFirstDataPackageSyncComplete()
{
    if (m_numeric)
        m_numeric->slotNoteFirstDataRecieved();
    // The wiring groups the present elements allow are known from now on.
    if (WinNumeric_itemAll *allItems = WinNumeric_itemAll::current())
        allItems->slotInitPage4Wiring();
}

void MeasureWindows::slotStartPauseStatus()
{
    const MeasureControls controls = m_host->controls();
    if (GglobalDataTable::instance()->shownWindows() == MW_FLICKER) {
        if (controls.startPauseButton)
            controls.startPauseButton->setChecked(true);
        m_host->sendBtnStates();
        return;
    }

    const bool held = isHeld();
    if (controls.startPauseButton)
        controls.startPauseButton->setText(held ? tr("Hold") : tr("Start"));
    if (controls.singleButton)
        controls.singleButton->setEnabled(!held);
    sendCommand(QString::fromLatin1(held ? HoldOffCommand : HoldOnCommand));
    SettingsAccess::setValue(QString::fromLatin1(HoldStateKey), !held);

    enableStoreControls();
    if (m_iec)
        m_iec->setMeasureParamEnabled();
    m_host->sendBtnStates();
}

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
    if (QAbstractButton *button = m_host->controls().startPauseButton)
        button->setChecked(false);
    slotStartPauseStatus();
}

void MeasureWindows::slotSetSingleStatus()
{
    const QAbstractButton *single = m_host->controls().singleButton;
    if (single && single->isEnabled())
        sendCommand(QString::fromLatin1(SingleCommand));
}

void MeasureWindows::syncHoldControls(int frameCount)
{
    const MeasureControls controls = m_host->controls();
    const quint32 mode = quint32(measureMode());
    const bool held = isHeld();
    if (QAbstractButton *button = controls.startPauseButton) {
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
        const int rate = SettingsAccess::value(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toInt();
        if (SettingsAccess::value(SettingsKeys::SysUpdateRateAuto, false).toBool())
            label->setText(QStringLiteral("Auto"));
        else if (rate < MillisecondsPerSecond)
            label->setText(QStringLiteral("%1ms").arg(rate));
        else
            label->setText(QStringLiteral("%1s").arg(double(rate) / MillisecondsPerSecond));
    }
    emit GPowerAnalyzer::instance()->sigUpdateRateChanged();
}

void MeasureWindows::slotUpdateWidgetsByFlickerStatus()
{
    const MeasureControls controls = m_host->controls();
    const bool flickerRunning = isFlickerRunning();
    const bool storeIdle = GcfgStoreSetting::instance()->state() == GcfgStoreSetting::Reset;
    if (controls.startPauseButton)
        controls.startPauseButton->setEnabled(!flickerRunning);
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

void MeasureWindows::refreshWindowsAndIndicators()
{
    const quint32 shown = GglobalDataTable::instance()->shownWindows();
    if (shown & MW_WAVE)
        repaint(m_wave);
    if ((shown & MW_BAR) && m_bar)
        m_bar->repaintPlots();
    if ((shown & MW_VECTOR) && m_vector)
        m_vector->repaintPlots();
    if ((shown & MW_NUMERIC) && m_numeric)
        m_numeric->repaintValues();
    if (shown & MW_IEC_HARMONIC)
        repaint(m_iec);
    if (shown & MW_FLICKER)
        repaint(m_flicker);
    if (shown & MW_FFT)
        repaint(m_fft);
    if (shown & MW_MOTOR)
        repaint(m_motor);

    // Keys made once, already in the settings' lower case, so that the look-ups
    // of every frame allocate nothing.
    static const QString averagingKey = lowerCaseKey(SettingsKeys::SysAvegType);
    static const ElementKeys lineFilterKeys = elementKeys(SettingsKeys::ElementLineFilterIndexOnOffFormat);
    static const ElementKeys voltageFilterKeys = elementKeys(SettingsKeys::ElementUFreqFilterIndexFormat);
    static const ElementKeys currentFilterKeys = elementKeys(SettingsKeys::ElementIFreqFilterValueFormat);
    static const QString lineFilterInUseKey = lowerCaseKey(SettingsKeys::ElementsUiLineFilter);
    static const QString freqFilterInUseKey = lowerCaseKey(SettingsKeys::ElementsUiFreqFilter);

    const MeasureControls controls = m_host->controls();
    const bool averaging = SettingsAccess::value(averagingKey, false).toBool();
    setStyleSheetOnChange(controls.averagingIndicator, averaging ? IndicatorActive : IndicatorNormal);
    bool lineFilter = false;
    bool freqFilter = false;
    for (int element = 0; element < MeasureControls::ElementCount; ++element) {
        if (SettingsAccess::value(lineFilterKeys[element], false).toBool()) {
            SettingsAccess::setValue(lineFilterInUseKey, 1);
            lineFilter = true;
        }
        if (SettingsAccess::value(voltageFilterKeys[element], 0).toInt() != 0
            || SettingsAccess::value(currentFilterKeys[element], 0).toInt() != 0) {
            SettingsAccess::setValue(freqFilterInUseKey, 1);
            freqFilter = true;
        }
    }
    setStyleSheetOnChange(controls.lineFilterIndicator, lineFilter ? IndicatorActive : IndicatorNormal);
    setStyleSheetOnChange(controls.freqFilterIndicator, freqFilter ? IndicatorActive : IndicatorNormal);
}

void MeasureWindows::updateElementIndicators(quint16 word)
{
    static const ElementSheets voltageSheets = elementSheets(VoltageNormal, VoltageActive);
    static const ElementSheets currentSheets = elementSheets(CurrentNormal, CurrentActive);
    const MeasureControls controls = m_host->controls();
    const quint32 present = GPowerAnalyzer::instance()->elementMask();
    for (int element = 1; element <= MeasureControls::ElementCount; ++element) {
        if (!(present & (1u << (element - 1))))
            continue;
        const bool voltageActive = word & (1u << (element - 1));
        setStyleSheetOnChange(controls.voltageIndicators[element - 1], voltageSheets[voltageActive][element - 1]);
        const bool currentActive = word & (1u << (element - 1 + CurrentBitOffset));
        setStyleSheetOnChange(controls.currentIndicators[element - 1], currentSheets[currentActive][element - 1]);
    }
}
