/*
 * Runs the IEC harmonic window: it arranges the state, list and graph views by standard and
 * display format, and drives a timed measurement from the measure bar. Changes of format or
 * standard arrive as signals of the shared GcfgDataIecHarmonic object and lead through placeViews
 * to placeByFormat. The start button sets the measure state there and starts a tick timer; each
 * tick shows the elapsed time and stops the run once the measure time is reached. New measured
 * values come in through repaintValues, which redraws the graphs only when their data differ.
 */
#include "WinIECHarmonic.h"

#include "FileSaveManager.h"
#include "GcfgDataIecHarmonic.h"
#include "IECFileSave.h"
#include "LineEdits.h"
#include "MeasureWindow.h"
#include "MessageBoxInfo.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "WinIECHarmonic_GraphViewNone.h"
#include "WinIECHarmonic_GraphViewStandard.h"
#include "WinIECHarmonic_ListViewNone.h"
#include "WinIECHarmonic_ListViewStandard.h"
#include "WinIECHarmonic_StateView.h"
#include "WinIECSetting.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegExpValidator>
#include <QVBoxLayout>

#include <cstring>

namespace {

using Iec = GcfgDataIecHarmonic;

// Accepts one digit, or two digits up to 24: "7", "07" and "24" pass, "25" does not. The line edit
// emits returnPressed only for acceptable text, so an empty or unfinished field never reaches
// onMeasureTimeChanged.
const char *const HourPattern = "^[0-9]$|^[0-1][0-9]$|^[2][0-4]$";
const char *const MinutePattern = "^[0-9]$|^[0-5][0-9]$";
// Without a selector the rule also reaches the controls inside the bar, unless their own style
// sheets say otherwise.
const char *const MeasureBarStyle = "background-color: rgb(185, 212, 223);  border-radius: 4px;";
const char *const ViewFrameStyle = "background-color:black";
constexpr int WindowSpacing = 2;
constexpr unsigned SecondsPerHour = 3600;
constexpr unsigned SecondsPerMinute = 60;
// The progress bar counts tenths of a second.
constexpr int TenthsPerSecond = 10;
constexpr qint64 MsPerTenth = 100;
constexpr float MsPerSecond = 1000.0f;

// The module's standards: none, and IEC 61000-3-2.
constexpr unsigned NoStandard = 0;
constexpr unsigned StandardIec = 1;

// Where a view sits in the frame's grid of 6 columns by 2 rows.
struct GridCell
{
    int row;
    int column;
    int rowSpan;
    int columnSpan;
};
// With all views shown, the state view stands above the graph in columns 0 and 1, and the list
// fills columns 2 to 5 over both rows. The single-view formats use WholeFrame and close or hide
// the other views, so overlapping cells do not matter.
constexpr GridCell AllStateCell{0, 0, 1, 2};
constexpr GridCell AllListCell{0, 2, 2, 4};
constexpr GridCell AllGraphCell{1, 0, 1, 2};
constexpr GridCell WholeFrame{0, 0, 2, 6};

bool measuring()
{
    return Iec::getMeasureState() == Iec::IEC_MEASURE_START;
}

// "12.3sec/150sec"
QString elapsedText(float seconds, unsigned measureTime)
{
    return QStringLiteral("%1sec/%2sec").arg(double(seconds), 0, 'f', 1).arg(measureTime);
}

} // namespace

// The measure form must be set up before its fields get validators and connections. The shared
// data object should exist by now: without it no view is placed and none of its signals is
// connected.
WinIECHarmonic::WinIECHarmonic(QWidget *parent)
    : QWidget(parent)
    , m_setting(new WinIECSetting)
{
    // The IEC file's header shows how long the saved measurement ran.
    IECFileSave::setElapsedSecondsSource([this] { return elapsedSeconds(); });
    m_gridLayout = new QGridLayout;
    m_windowLayout = new QVBoxLayout;
    m_viewFrame = new QFrame;
    m_stateView = new WinIECHarmonic_StateView;
    m_listViewNone = new WinIECHarmonic_ListViewNone;
    m_graphViewNone = new WinIECHarmonic_GraphViewNone;
    m_listViewStandard = new WinIECHarmonic_ListViewStandard;
    m_graphViewStandard = new WinIECHarmonic_GraphViewStandard;
    m_measureBarLayout = new QHBoxLayout;
    // The frame is its parent only at first; installing the window layout below moves the bar to
    // this window, which then deletes it.
    m_measureBar = new QWidget(m_viewFrame);
    m_measureBar->setFixedHeight(Ui::iecMeasureWiget::Height);
    m_measureBar->setStyleSheet(QLatin1String(MeasureBarStyle));
    m_measureForm.setupUi(m_measureBar);
    m_hourValidator = new QRegExpValidator(QRegExp(QLatin1String(HourPattern)), this);
    m_minuteValidator = new QRegExpValidator(QRegExp(QLatin1String(MinutePattern)), this);
    m_measureForm.lineeditHour->setValidator(m_hourValidator);
    m_measureForm.lineeditMin->setValidator(m_minuteValidator);
    m_measureForm.lineeditSec->setValidator(m_minuteValidator);
    m_measureForm.progressMeasuredTime->setValue(0);
    m_measureForm.retranslateUi(this);
    m_setting->retranslate();

    m_windowLayout->setContentsMargins(0, 0, 0, 0);
    m_windowLayout->setSpacing(WindowSpacing);
    m_measureBarLayout->setContentsMargins(0, 0, 0, 0);
    m_measureBarLayout->setSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(0);
    m_viewFrame->setStyleSheet(QLatin1String(ViewFrameStyle));

    // The grid is not yet installed on the frame, so the views have no parent here. Showing one
    // now would open it as a window of its own, hence a first placement that neither shows nor
    // closes anything.
    placeViews(true);
    m_measureBarLayout->addWidget(m_measureBar);
    m_viewFrame->setLayout(m_gridLayout);
    m_windowLayout->addLayout(m_measureBarLayout);
    m_windowLayout->addWidget(m_viewFrame);
    setLayout(m_windowLayout);

    Iec *iec = Iec::instance();
    if (iec) {
        for (auto changed : {&Iec::sigIECDisplayFormatChanged, &Iec::sigIECstandardChanged})
            connect(iec, changed, this, &WinIECHarmonic::slotDisplayFormat);
        for (auto changed : {&Iec::sigIECDisplayFormatChanged, &Iec::sigIECstandardChanged})
            connect(iec, changed, this, &WinIECHarmonic::slotChangForm);
        const auto repaint = [this] { update(); };
        for (auto changed : {&Iec::sigIECPowerSpectrumschanged, &Iec::sigIECHarmGroupchanged,
                             &Iec::sigIECfrequencyChanged, &Iec::sigIECGraticuleChanged,
                             &Iec::sigIECInterpolateStyleChanged})
            connect(iec, changed, this, repaint);
        connect(iec, &Iec::sigIECScaleChanged, this, repaint);
    }
    connect(m_measureForm.btnStartStop, &QPushButton::clicked, this, &WinIECHarmonic::onStartStopClicked);
    // onMeasureTimeChanged finds the edited field through sender(), so the fields must stay
    // connected to it directly and not through a lambda that calls it for them.
    for (LineEdit *edit : {m_measureForm.lineeditHour, m_measureForm.lineeditMin, m_measureForm.lineeditSec})
        connect(edit, &QLineEdit::returnPressed, this, &WinIECHarmonic::onMeasureTimeChanged);
    if (iec)
        connect(iec, &Iec::sigIECstandardChanged, this, &WinIECHarmonic::onStandardChanged);
    connect(&m_measureTimer, &QTimer::timeout, this, &WinIECHarmonic::onStartTimeout);
    if (iec)
        connect(iec, &Iec::sigIECMeasureParamChanged, this, &WinIECHarmonic::resetMeasureTimer);
}

// The elapsed-seconds source captures this window, so it is cleared before anything else goes. The
// views and the grid are deleted before the frame: once placed they are its children, and the
// frame would delete them first and leave these pointers dangling. The setting page has no parent
// and is deleted here as well.
WinIECHarmonic::~WinIECHarmonic()
{
    IECFileSave::setElapsedSecondsSource(nullptr);
    delete m_graphViewStandard;
    delete m_listViewStandard;
    delete m_graphViewNone;
    delete m_listViewNone;
    delete m_stateView;
    delete m_gridLayout;
    delete m_viewFrame;
    delete m_windowLayout;
    delete m_setting;
}

WinIECSetting *WinIECHarmonic::settingPage() const
{
    return m_setting;
}

void WinIECHarmonic::updateStandardView()
{
    slotDisplayFormat();
}

// Returns before it records anything while the window is hidden, so values that changed meanwhile
// still count as changed at the first call after it is shown.
void WinIECHarmonic::repaintValues()
{
    const Iec *iec = Iec::instance();
    if (!iec || !isVisible())
        return;
    const Iec::LiveValues &live = iec->liveValues();
    // The live values are compared byte by byte, which works only while the struct holds plain
    // values: data behind a pointer member could change unnoticed. Differing padding would merely
    // cause one redraw too many. m_graphed is false until the first drawing and forces that one.
    const bool graphsChanged = !m_graphed || std::memcmp(&live, &m_graphedLive, sizeof live) != 0
        || iec->spectrumP() != m_graphedSpectrumP || iec->spectrumQ() != m_graphedSpectrumQ;
    if (graphsChanged) {
        m_graphed = true;
        m_graphedLive = live;
        m_graphedSpectrumP = iec->spectrumP();
        m_graphedSpectrumQ = iec->spectrumQ();
        m_graphViewNone->refreshValues();
        if (m_graphViewStandard->isVisible())
            m_graphViewStandard->update();
    }
    m_listViewNone->refreshValues();
    m_listViewStandard->refreshValues();
    m_stateView->refreshValues();
}

void WinIECHarmonic::slotDisplayFormat()
{
    placeViews(false);
    update();
}

void WinIECHarmonic::slotChangForm()
{
    update();
}

// An unknown standard, like a missing data object, leaves the present arrangement as it is.
void WinIECHarmonic::placeViews(bool firstPlacement)
{
    const Iec *iec = Iec::instance();
    if (!iec)
        return;
    switch (iec->getIECMode()) {
    case NoStandard:
        if (firstPlacement)
            placeByFormat({m_listViewNone, m_graphViewNone}, true, true);
        else
            showNoneViews();
        break;
    case StandardIec:
        if (firstPlacement)
            placeByFormat({m_listViewStandard, m_graphViewStandard}, false, true);
        else
            showStandardViews();
        break;
    default:
        break;
    }
}

// The other standard's views are closed first: they stay in the grid, but a hidden widget takes no
// room there.
void WinIECHarmonic::showNoneViews()
{
    m_graphViewStandard->close();
    m_listViewStandard->close();
    placeByFormat({m_listViewNone, m_graphViewNone}, true, false);
}

void WinIECHarmonic::showStandardViews()
{
    m_graphViewNone->close();
    m_listViewNone->close();
    placeByFormat({m_listViewStandard, m_graphViewStandard}, false, false);
}

// Needs the shared data object, which placeViews has checked. Views are placed again at each
// change of format; the grid takes a widget out of its former cell before adding it, so none is
// held twice.
void WinIECHarmonic::placeByFormat(const StandardViews &views, bool hideGraphInList, bool firstPlacement)
{
    const auto place = [this](QWidget *view, const GridCell &cell) {
        m_gridLayout->addWidget(view, cell.row, cell.column, cell.rowSpan, cell.columnSpan);
    };
    const auto show = [firstPlacement](QWidget *view) {
        if (!firstPlacement)
            view->show();
    };
    const auto close = [firstPlacement](QWidget *view) {
        if (!firstPlacement)
            view->close();
    };
    switch (Iec::instance()->getShowMode()) {
    case Iec::FormatAll:
        m_stateView->initLayout();
        place(m_stateView, AllStateCell);
        place(views.list, AllListCell);
        place(views.graph, AllGraphCell);
        // The cast gives the braced list a single element type, which the loop needs.
        for (QWidget *view : {static_cast<QWidget *>(m_stateView), views.list, views.graph})
            show(view);
        break;
    case Iec::FormatGraph:
        place(views.graph, WholeFrame);
        show(views.graph);
        close(m_stateView);
        close(views.list);
        break;
    case Iec::FormatList:
        place(views.list, WholeFrame);
        show(views.list);
        close(m_stateView);
        // Hiding sends the graph no close event, unlike the close() used for the standard's graph.
        // At the first placement neither happens.
        if (hideGraphInList && !firstPlacement)
            views.graph->hide();
        else
            close(views.graph);
        break;
    case Iec::FormatState:
        m_stateView->initLayout();
        place(m_stateView, WholeFrame);
        show(m_stateView);
        close(views.graph);
        close(views.list);
        break;
    default:
        break;
    }
}

// Goes by the shared measure state and not by the button's checked state, so a click after a run
// that ended by itself starts the next one.
void WinIECHarmonic::onStartStopClicked()
{
    if (measuring())
        stopMeasurement();
    else
        startMeasurement();
}

void WinIECHarmonic::startMeasurement()
{
    // Without data the run is refused before any timer, state or control has changed.
    Iec *iec = Iec::instance();
    if (!iec || !iec->hasIECData()) {
        MessageBoxInfo::instance()->showMessage(tr("Warning"), tr("No IEC Data,can not start measure."),
                                                MessageBoxInfo::Information);
        return;
    }
    m_measureTimer.start(TickMs);
    // One step of the bar is a tenth of a second: a measure time of 150 s gives the range 0 to
    // 1500.
    m_measureForm.progressMeasuredTime->setRange(0, int(TenthsPerSecond * Iec::getMeasureTime()));
    // Elapsed time is read from this clock and not counted in ticks, so late ticks add no error.
    m_elapsedTimer.start();
    m_measureForm.btnStartStop->setText(tr("Stop"));
    iec->setIECDisplay(true);
    FileSaveManager::instance()->setSaving(MW_IEC_HARMONIC, false);
    // The state is set before the signal goes out, so that receivers asking for it already see the
    // new one.
    iec->setMeasureState(Iec::IEC_MEASURE_START);
    emit iec->sigIECMeasureStateChanged(Iec::IEC_MEASURE_START);
    setTimeControlsEnabled(false);
}

// Serves both the button and the tick that reaches the measure time. The controls are released
// even without the data object. m_elapsedSeconds is kept, so the final time can still be shown.
void WinIECHarmonic::stopMeasurement()
{
    Iec *iec = Iec::instance();
    if (m_measureTimer.isActive())
        m_measureTimer.stop();
    if (m_elapsedTimer.isValid())
        m_elapsedTimer.invalidate();
    m_measureForm.btnStartStop->setText(tr("Start"));
    if (iec) {
        iec->setIECDisplay(false);
        iec->setMeasureState(Iec::IEC_MEASURE_STOP);
        emit iec->sigIECMeasureStateChanged(Iec::IEC_MEASURE_STOP);
    }
    FileSaveManager::instance()->setSaving(MW_IEC_HARMONIC, true);
    setTimeControlsEnabled(true);
    // A button disabled during the run (window shown again, hold toggled) is
    // the only way to a next run: it follows the hold state again.
    m_measureForm.btnStartStop->setEnabled(!SettingsAccess::value(SettingsKeys::SysHoldState).toBool());
}

// A tick at 12340 ms sets the bar to 123 and the label to 12.3 seconds.
void WinIECHarmonic::onStartTimeout()
{
    const qint64 elapsedMs = m_elapsedTimer.isValid() ? m_elapsedTimer.elapsed() : 0;
    m_elapsedSeconds = float(elapsedMs) / MsPerSecond;
    m_measureForm.progressMeasuredTime->setValue(int(elapsedMs / MsPerTenth));
    const unsigned measureTime = Iec::getMeasureTime();
    if (m_elapsedSeconds >= float(measureTime)) {
        // The last tick usually comes a little late; at 150040 ms of a 150 s run the label would
        // otherwise pass the measure time. The label is written after the stop, from this limited
        // value.
        m_elapsedSeconds = float(measureTime);
        stopMeasurement();
    }
    showElapsed(measureTime);
}

// Starts from the stored time and replaces just the part whose field sent the signal; text typed
// but not confirmed in the other fields is ignored. With 3723 s stored (1:02:03), entering 5
// minutes gives 3600 + 300 + 3 = 3903 s. Called without one of the fields as sender, it changes
// nothing.
void WinIECHarmonic::onMeasureTimeChanged()
{
    const unsigned current = Iec::getMeasureTime();
    unsigned hours = current / SecondsPerHour;
    unsigned minutes = current % SecondsPerHour / SecondsPerMinute;
    unsigned seconds = current % SecondsPerMinute;
    const QObject *edit = sender();
    const auto entered = [](const LineEdit *field) { return field->text().toUInt(); };
    if (edit == m_measureForm.lineeditHour)
        hours = entered(m_measureForm.lineeditHour);
    else if (edit == m_measureForm.lineeditMin)
        minutes = entered(m_measureForm.lineeditMin);
    else if (edit == m_measureForm.lineeditSec)
        seconds = entered(m_measureForm.lineeditSec);

    unsigned total = hours * SecondsPerHour + minutes * SecondsPerMinute + seconds;
    if (total == current)
        return;
    // Zero becomes one second. Above the maximum, an hour entry is cut to the full hours of the
    // maximum with no minutes or seconds, while a minute or second entry keeps its value and the
    // hours give way. With a maximum of 86400 s, for example, entering 24 hours at 0:30:00 gives
    // 24:00:00, and entering 30 minutes at 24:00:00 gives 23:30:00.
    if (total > MaxMeasureSeconds || total == 0) {
        if (total == 0) {
            seconds = 1;
        } else if (edit == m_measureForm.lineeditHour) {
            hours = MaxMeasureSeconds / SecondsPerHour;
            minutes = 0;
            seconds = 0;
        } else {
            hours = MaxMeasureSeconds / SecondsPerHour - 1;
        }
        // The fields are rewritten only here, where the entry was corrected; otherwise they
        // already show what was entered.
        m_measureForm.lineeditHour->setText(QString::number(hours));
        m_measureForm.lineeditMin->setText(QString::number(minutes));
        m_measureForm.lineeditSec->setText(QString::number(seconds));
        total = hours * SecondsPerHour + minutes * SecondsPerMinute + seconds;
    }
    if (Iec *iec = Iec::instance())
        iec->setMeasureTime(total);
    m_measureForm.labelMeasuredTime->setText(elapsedText(0.0f, total));
}

// The argument is not used: the hold state and the data object decide. Hold disables the controls
// in any case; without the data object it decides alone.
void WinIECHarmonic::onStandardChanged(int mode)
{
    Q_UNUSED(mode)
    const Iec *iec = Iec::instance();
    const bool enabled = !SettingsAccess::value(SettingsKeys::SysHoldState).toBool()
                         && (!iec || iec->isMeasureParamEditable());
    m_measureForm.btnStartStop->setEnabled(enabled);
    setTimeControlsEnabled(enabled);
}

// Applies the same rule when no signal has come, as at each show of the window.
void WinIECHarmonic::setMeasureParamEnabled()
{
    const Iec *iec = Iec::instance();
    onStandardChanged(iec ? int(iec->getIECMode()) : 0);
}

void WinIECHarmonic::closeSettingWidget()
{
    if (m_setting)
        m_setting->close();
}

void WinIECHarmonic::retranslate()
{
    m_measureForm.retranslateUi(this);
    if (m_setting)
        m_setting->retranslate();
}

void WinIECHarmonic::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
    if (m_setting)
        m_setting->setVisible(true);
}

// Brings the bar up to date with what changed while the window was hidden: the button's text, the
// time fields, the elapsed time and which controls are enabled.
void WinIECHarmonic::showEvent(QShowEvent *event)
{
    Q_UNUSED(event)
    m_measureForm.btnStartStop->setText(measuring() ? tr("Stop") : tr("Start"));
    const unsigned measureTime = Iec::getMeasureTime();
    showMeasureTime(measureTime);
    showElapsed(measureTime);
    m_measureForm.progressMeasuredTime->setValue(int(m_elapsedSeconds * TenthsPerSecond));
    setMeasureParamEnabled();
}

// Only the ticking and the stored seconds are reset here; the label and the progress bar take the
// zero when they are next written.
void WinIECHarmonic::resetMeasureTimer()
{
    if (m_measureTimer.isActive())
        m_measureTimer.stop();
    m_elapsedSeconds = 0.0f;
}

// The progress bar is enabled and disabled along with the fields, but the start button is not,
// since it must stay usable to stop a run.
void WinIECHarmonic::setTimeControlsEnabled(bool enabled)
{
    for (QWidget *control : {static_cast<QWidget *>(m_measureForm.lineeditHour),
                             static_cast<QWidget *>(m_measureForm.lineeditMin),
                             static_cast<QWidget *>(m_measureForm.lineeditSec),
                             static_cast<QWidget *>(m_measureForm.progressMeasuredTime)})
        control->setEnabled(enabled);
}

// Splits the seconds as onMeasureTimeChanged does: 5400 gives 1, 30 and 0. Setting the text emits
// no returnPressed, so filling the fields does not set the measure time again.
void WinIECHarmonic::showMeasureTime(unsigned seconds)
{
    m_measureForm.lineeditHour->setText(QString::number(seconds / SecondsPerHour));
    m_measureForm.lineeditMin->setText(QString::number(seconds % SecondsPerHour / SecondsPerMinute));
    m_measureForm.lineeditSec->setText(QString::number(seconds % SecondsPerMinute));
}

void WinIECHarmonic::showElapsed(unsigned measureTime)
{
    m_measureForm.labelMeasuredTime->setText(elapsedText(m_elapsedSeconds, measureTime));
}
