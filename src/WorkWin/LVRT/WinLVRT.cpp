/*
 * Builds the LVRT window and keeps its four plot strips in step. A strip's signal comes to a slot
 * here, which hands the new lines, cursors or axis to the four strips, the sender included, so
 * they share one state. A capture runs from slotStart, with the timer counting seconds, to
 * slotLvrtCalcFinished, which lets the strips draw; slotInit is the way back to idle. A file load
 * is framed by slotLoadingChanged(true) and slotLoadingChanged(false), with slotLoadStarted in
 * between when the loaded header has been applied.
 */
#include "WinLVRT.h"

#include "ConnectManager.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "InstrumentCommands.h"
#include "LvrtExportView.h"
#include "LvrtExportWidget.h"
#include "LvrtResetDialog.h"
#include "LvrtSettingView.h"
#include "LvrtSettingWidget.h"
#include "LvrtFileExport.h"
#include "LvrtFileSaveLoad.h"
#include "SaveLoadProgress.h"
#include "Widget.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char TextButtonSheet[] =
    "QPushButton{border-image: url(:/Lvrt/NumericButtonNormal.png);background-color: transparent}"
    "QPushButton:hover{border-image: url(:/Lvrt/NumericButtonSelected.png);background-color: transparent}"
    "QPushButton:disabled{border-image: url(:/Lvrt/NumericButtonDisable.png);background-color: transparent}";
const char StretchSheet[] = "QPushButton{border-image: url(:/Lvrt/StretchNormal.png);}"
                            "QPushButton:hover{border-image: url(:/Lvrt/StretchClicked.png);}";
const char ShrinkSheet[] = "QPushButton{border-image: url(:/Lvrt/ShrinkNormal.png);}"
                           "QPushButton:hover{border-image: url(:/Lvrt/ShrinkClicked.png);}";
const char CaptionSheet[] =
    "border-image: url(:/Lvrt/NumericTopLabelBG.png);font-family:\"Arial Regular\";font-size:14px;color:#ffffff";
const char BarSheet[] =
    "QProgressBar{border-image: url(:/Lvrt/NumericTopProcessGray.png);border:2px solid grey;border-radius:5px;}"
    "QProgressBar::chunk{background-color:#359CDD;}";
const char TimeSheet[] = "color:#233542;font-family:\"Arial Regular\";font-size:14px";
const char TopFrameSheet[] = "QFrame#lvrtTopFrame{border-image: url(:/Lvrt/NumericTopBG.png)}";

const QSize TextButtonSize(76, 25);
const QSize ZoomButtonSize(24, 24);
const QSize LabelSize(130, 25);
const QSize BarMinimum(360, 25);
constexpr int SpacerWidth = 100;
constexpr int SpacerHeight = 20;
constexpr int StripSpacing = 2;
constexpr int TopBarStretch = 1;
constexpr int StripsStretch = 12;
constexpr int MillisecondsPerSecond = 1000;
constexpr int SecondsPerMinute = 60;
// The elapsed part of the time label before a capture starts.
const char NoTimeElapsed[] = "00:00";

QPushButton *textButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(TextButtonSize);
    button->setStyleSheet(QString::fromLatin1(TextButtonSheet));
    return button;
}

QPushButton *zoomButton(QWidget *parent, const char *sheet)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(ZoomButtonSize);
    button->setStyleSheet(QString::fromLatin1(sheet));
    return button;
}

// The Maximum policy lets a spacer shrink below 100 px but not grow, so spare width goes to the
// progress bar. The layout that takes the item owns it.
QSpacerItem *topBarSpacer()
{
    return new QSpacerItem(SpacerWidth, SpacerHeight, QSizePolicy::Maximum, QSizePolicy::Minimum);
}

} // namespace

// The strips are members built in place, since a QWidget cannot be copied. They get this window as
// parent through the layout, and being members they are destroyed before the QWidget base deletes
// its children, so they are not deleted twice.
WinLVRT::WinLVRT(QWidget *parent, MeasureWindowHost *host)
    : QWidget(parent)
    , m_host(host)
    , m_plotters{{WinLVRT_Plotter(nullptr, host), WinLVRT_Plotter(nullptr, host), WinLVRT_Plotter(nullptr, host),
                  WinLVRT_Plotter(nullptr, host)}}
    , m_settingView(new LvrtSettingView)
    , m_exportView(new LvrtExportView)
    , m_timer(new QTimer)
{
    // The order matters: the later steps use the widgets made here. createWidgets already runs
    // slotInit, whose strip signals reach nobody because makeConnections comes later.
    createWidgets();
    setTexts();
    applyStyles();
    layOutWidgets();
    makeConnections();
    // The model's signals report later changes only, so the present time per division and function
    // map are fetched once by hand.
    slotUpdateDivTime();
    slotUpdateFuncMap();
    // The export keeps the dialog's own dump text.
    m_exportProgress = new SaveLoadProgress(this, QString());
    m_saveLoadProgress = new SaveLoadProgress(this, tr("Lvrt data save..."));
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance()) {
        m_exportProgress->follow(model->getFileExport());
        m_saveLoadProgress->follow(model->getFileSaveLoad());
        connect(model, &GcfgDataLVRT::sigLoadingChanged, this, &WinLVRT::slotLoadingChanged);
        // Connected after slotLoadStarted, so it runs after it. The flag tells
        // slotLoadingChanged(false) to leave the window as the load has set it.
        connect(model, &GcfgDataLVRT::sigLoadStarted, this, [this] { m_loadApplied = true; });
    }
}

WinLVRT::~WinLVRT()
{
    // The model writes into the views: it must not hold them once they are gone.
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance()) {
        // A pointer that has meanwhile been given another view is left alone.
        if (model->settingView == m_settingView)
            model->settingView = nullptr;
        if (model->exportView == m_exportView)
            model->exportView = nullptr;
    }
    // The views and the timer were made without a parent, so nothing else deletes them.
    delete m_settingView;
    delete m_exportView;
    delete m_timer;
    delete m_resetDialog.data();
}

void WinLVRT::createWidgets()
{
    m_timer->setInterval(TimerIntervalMs);
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_boxLayout = new QVBoxLayout;
    m_topLayout = new QHBoxLayout;
    m_topFrame = new QFrame(this);
    m_topFrame->setObjectName(QStringLiteral("lvrtTopFrame"));
    m_plotLayout = new QVBoxLayout;

    m_startButton = textButton(this);
    m_resetButton = textButton(this);
    m_exportButton = textButton(this);
    m_saveButton = textButton(this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    // There is nothing to save until slotLvrtCalcFinished reports a finished capture.
    m_saveButton->setEnabled(false);
    m_loadButton = textButton(this);
    m_stretchButton = zoomButton(this, StretchSheet);
    m_shrinkButton = zoomButton(this, ShrinkSheet);
    m_progressBar = new QProgressBar(this);
    m_progressLabel = new QLabel(this);
    m_timeLabel = new QLabel(this);

    m_resetDialog = new LvrtResetDialog(Widget::mainWindow());
    m_resetDialog->hide();
    // The index decides a strip's colours and whether it numbers its cursors.
    for (int index = 0; index < StripCount; ++index)
        m_plotters[index].setPlotIndex(index);
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance()) {
        model->settingView = m_settingView;
        model->exportView = m_exportView;
    }
    // Comes last because it touches the buttons, the bar, the labels, the dialog and the strips
    // made above.
    slotInit();
}

void WinLVRT::setTexts()
{
    m_startButton->setText(tr("Start"));
    m_resetButton->setText(tr("Reset"));
    m_exportButton->setText(tr("ExportData"));
    m_progressLabel->setText(tr("Progress"));
    m_saveButton->setText(tr("Save"));
    m_loadButton->setText(tr("Load"));
}

void WinLVRT::applyStyles()
{
    m_progressLabel->setFixedSize(LabelSize);
    m_progressLabel->setAlignment(Qt::AlignCenter);
    m_progressLabel->setStyleSheet(QString::fromLatin1(CaptionSheet));
    m_progressBar->setTextVisible(false);
    m_progressBar->setMinimumSize(BarMinimum);
    m_progressBar->setStyleSheet(QString::fromLatin1(BarSheet));
    m_timeLabel->setFixedSize(LabelSize);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_timeLabel->setStyleSheet(QString::fromLatin1(TimeSheet));
    m_topFrame->setStyleSheet(QString::fromLatin1(TopFrameSheet));
}

void WinLVRT::layOutWidgets()
{
    m_topLayout->addWidget(m_startButton);
    m_topLayout->addWidget(m_resetButton);
    m_topLayout->addWidget(m_exportButton);
    m_topLayout->addItem(topBarSpacer());
    m_topLayout->addWidget(m_progressLabel);
    m_topLayout->addWidget(m_progressBar);
    m_topLayout->addWidget(m_timeLabel);
    m_topLayout->addItem(topBarSpacer());
    m_topLayout->addWidget(m_saveButton);
    m_topLayout->addWidget(m_loadButton);
    m_topLayout->addWidget(m_stretchButton);
    m_topLayout->addWidget(m_shrinkButton);
    m_topFrame->setLayout(m_topLayout);

    // The strips become children of the window when the grid takes the box layout at the end of
    // this method.
    for (WinLVRT_Plotter &plotter : m_plotters)
        m_plotLayout->addWidget(&plotter);
    m_boxLayout->setSpacing(StripSpacing);
    // The top bar and the strips share the height 1 to 12, as far as their size limits allow.
    m_boxLayout->addWidget(m_topFrame, TopBarStretch);
    m_boxLayout->addLayout(m_plotLayout, StripsStretch);
    m_gridLayout->addLayout(m_boxLayout, 0, 0);
}

void WinLVRT::makeConnections()
{
    // A strip does not move its own lines or change its own axis on a mouse action: it sends a
    // signal, and the slot sets the four strips alike. The setters called from there must not send
    // the same signal again, or the round would not end.
    for (WinLVRT_Plotter &plotter : m_plotters) {
        connect(&plotter, &WinLVRT_Plotter::referenceLinePosChanged, this, &WinLVRT::setReferenceLinePosition);
        connect(&plotter, &WinLVRT_Plotter::resetReferenceLinePos, this, &WinLVRT::resetReferenceLinePosition);
        connect(&plotter, &WinLVRT_Plotter::LvrtPlotterAxisChanged, this, &WinLVRT::setLvrtPlotterAxis);
        connect(&plotter, &WinLVRT_Plotter::sigCursorStatusChanged, this, &WinLVRT::slotSetCursorStatus);
        connect(&plotter, &WinLVRT_Plotter::sigCursorPosChanged, this, &WinLVRT::slotSetCursorPos);
        connect(&plotter, &WinLVRT_Plotter::sigMarkMaxCountChanged, this, &WinLVRT::onMarkMaxCountChanged);
    }
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance()) {
        connect(model, &GcfgDataLVRT::sigMsecDivChanged, this, &WinLVRT::slotUpdateDivTime);
        connect(model, &GcfgDataLVRT::sigFuncMapChanged, this, &WinLVRT::slotUpdateFuncMap);
        connect(model, &GcfgDataLVRT::sigInitConnect, this, &WinLVRT::slotInit);
        connect(model, &GcfgDataLVRT::sigDataAcquFinished, this, &WinLVRT::hideDialog);
        connect(model, &GcfgDataLVRT::sigLvrtCalcFinished, this, &WinLVRT::slotLvrtCalcFinished);
        connect(model, &GcfgDataLVRT::sigLoadStarted, this, &WinLVRT::slotLoadStarted);
    }
    connect(m_startButton, &QPushButton::clicked, this, &WinLVRT::slotStart);
    connect(m_resetButton, &QPushButton::clicked, this, &WinLVRT::slotReset);
    connect(m_resetDialog, &LvrtResetDialog::sigLvrtCancel, this, &WinLVRT::slotStop);
    connect(m_stretchButton, &QPushButton::clicked, this, &WinLVRT::slotStretch);
    connect(m_shrinkButton, &QPushButton::clicked, this, &WinLVRT::slotShrink);
    connect(m_exportButton, &QPushButton::clicked, this, &WinLVRT::slotExport);
    connect(m_saveButton, &QPushButton::clicked, this, &WinLVRT::slotSaveData);
    connect(m_loadButton, &QPushButton::clicked, this, &WinLVRT::slotLoadData);
    connect(m_timer, &QTimer::timeout, this, &WinLVRT::slotTimeOut);
    // The string form picks the update() without parameters and drops the signal's int.
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        connect(system, SIGNAL(resolutionChanged(int)), this, SLOT(update()));
}

LvrtResetDialog *WinLVRT::acquisitionDialog() const
{
    return m_resetDialog.data();
}

QString WinLVRT::timeText(int seconds)
{
    const QLatin1Char zero('0');
    // For 125 seconds this gives 125 / 60 = 2 and 125 % 60 = 5. The width of two is a minimum:
    // 6000 seconds read "100:00".
    return QStringLiteral("%1:%2")
        .arg(seconds / SecondsPerMinute, 2, 10, zero)
        .arg(seconds % SecondsPerMinute, 2, 10, zero);
}

// The bar's maximum is where the length of a capture is kept; slotUpdateDivTime sets it.
int WinLVRT::captureSeconds() const
{
    return m_progressBar->maximum();
}

void WinLVRT::showElapsed()
{
    m_timeLabel->setText(timeText(m_elapsedSeconds) + QLatin1Char('/') + timeText(captureSeconds()));
}

void WinLVRT::closePopups()
{
    if (m_timer->isActive())
        m_timer->stop();
    m_settingView->closeWidget();
    m_exportView->closeWidget();
    m_resetDialog->close();
    // slotLvrtCalcFinished takes this count for the strips. They hold their own copy until then,
    // so what they show does not change here.
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->packetCnt = 0;
}

void WinLVRT::retranslate()
{
    m_settingView->onShow();
    m_exportView->onShow();
    setTexts();
    m_resetDialog->retranslate();
}

void WinLVRT::contextMenuEvent(QContextMenuEvent *event)
{
    // A right click opens the settings page in place of a menu; accepting the event keeps it from
    // going on to the parent widget.
    m_settingView->showWidget();
    event->accept();
}

void WinLVRT::setReferenceLinePosition(int index, double pos)
{
    for (WinLVRT_Plotter &plotter : m_plotters)
        plotter.setReferenceLinePos(index, pos);
}

// Takes two calls per strip: the first moves the drawn lines to just inside the edges, the second
// makes them count as the edges themselves. The first also signals the cursors back to one and two
// thirds of the width, which arrives at slotSetCursorPos.
void WinLVRT::resetReferenceLinePosition()
{
    for (WinLVRT_Plotter &plotter : m_plotters) {
        plotter.resetReferenceLines();
        plotter.resetReferenceLinePositions();
    }
}

// Adds a zoom step with each call. Code that goes back or starts afresh has to take entries out of
// the history first, as slotShrink and slotInit do.
void WinLVRT::setLvrtPlotterAxis(Axis axis)
{
    m_axisHistory.append(axis);
    for (WinLVRT_Plotter &plotter : m_plotters)
        plotter.setAxis(axis);
}

void WinLVRT::slotUpdateDivTime()
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    // 500 ms per division give 500 * 10 / 1000 = 5 s. A part of a second is dropped: 250 ms give 2
    // s. Without a model the length is 0.
    const int seconds = model ? model->getMsecDiv() * DivisionsPerCapture / MillisecondsPerSecond : 0;
    m_progressBar->setRange(0, seconds);
    m_timeLabel->setText(QLatin1String(NoTimeElapsed) + QLatin1Char('/') + timeText(seconds));
    for (WinLVRT_Plotter &plotter : m_plotters)
        plotter.setTotalSeconds(seconds);
    update();
}

void WinLVRT::slotUpdateFuncMap()
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    if (!model)
        return;
    // The model counts its windows from 1, the strips are counted from 0.
    for (int window = 1; window <= StripCount; ++window) {
        WinLVRT_Plotter &plotter = m_plotters[window - 1];
        plotter.setDisplayFunctions(model->getDisplayFuncIndexes(window));
        plotter.setDisplayNames(model->getDisplayFuncNames(window));
    }
    update();
}

void WinLVRT::slotStart()
{
    GcfgDataLVRT *model = GcfgDataLVRT::instance();
    // The wiring check comes last, so it is not run while a file is loading.
    if (!model || model->isLoading() || !model->checkWiringType())
        return;
    m_startButton->setEnabled(false);
    m_loadButton->setEnabled(false);
    m_settingView->setControlsEnabled(false);
    // Read before it is overwritten below, so that abandonStart can put it back.
    const bool lvrtModeBefore = model->lvrtModeOn;
    model->setStatus(GcfgDataLVRT::Capturing);
    model->lvrtModeOn = true;
    ConnectManager::instance()->sendBytes(QByteArray(InstrumentCommands::LvrtModeOn.latin1()));
    m_timer->start(TimerIntervalMs);
    // Cancelling in this dialog sends sigLvrtCancel, which leads to slotStop.
    m_resetDialog->show();
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    store->setState(GcfgStoreSetting::Started);
    // A refused start (the hold state, say) has told the user why; the
    // window must not go on counting a capture that never began.
    if (store->state() != GcfgStoreSetting::Started)
        abandonStart(lvrtModeBefore);
}

// Undoes slotStart: the status falls back to NoData, the mode flag to its value before, and
// slotInit stops the timer, hides the dialog and gives the controls back. Strips that were showing
// data go blank too, since slotInit ends their drawing.
void WinLVRT::abandonStart(bool lvrtModeBefore)
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance()) {
        model->setStatus(GcfgDataLVRT::NoData);
        model->lvrtModeOn = lvrtModeBefore;
    }
    slotInit();
}

void WinLVRT::slotReset()
{
    GcfgDataLVRT *model = GcfgDataLVRT::instance();
    if (!model || model->status == GcfgDataLVRT::NoData)
        return;
    m_saveButton->setEnabled(false);
    // Read before the status is overwritten: the model's configuration is recovered only when the
    // data came from a file.
    const int before = model->status;
    model->setStatus(GcfgDataLVRT::NoData);
    if (before == GcfgDataLVRT::LoadedFromFile)
        model->recoveryConfig();
    slotInit();
    // slotInit has had the strips remove and report their marks. Count and limit are set outright
    // as well, so that neither rests on those reports.
    m_markCount = 0;
    for (WinLVRT_Plotter &plotter : m_plotters)
        plotter.setMarkLimitReached(false);
}

// Stops the count of seconds and tells the store module. The buttons and the dialog are not
// touched here.
void WinLVRT::slotStop()
{
    m_timer->stop();
    GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Reset);
}

void WinLVRT::slotStretch()
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    if (!model || model->status == GcfgDataLVRT::NoData || m_axisHistory.isEmpty())
        return;
    // This refers into the history, which may move its entries when setLvrtPlotterAxis appends.
    // The candidate is therefore worked out first, and shown is not used after the call. From 0 to
    // 1 the candidate is 0.25 to 0.75 with span 0.5, the next one 0.375 to 0.625.
    const Axis &shown = m_axisHistory.last();
    const Axis candidate{shown.begin + shown.span * StretchMargin, shown.end - shown.span * StretchMargin,
                         shown.span * (1.0 - 2 * StretchMargin)};
    // Asking one strip is enough: they have the same total seconds.
    if (!m_plotters[0].canZoom(candidate.begin, candidate.end))
        return;
    setLvrtPlotterAxis(candidate);
    // The lines are kept in pixels, which stand for other times after a zoom.
    resetReferenceLinePosition();
    update();
}

void WinLVRT::slotShrink()
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    if (!model || model->status == GcfgDataLVRT::NoData || m_axisHistory.isEmpty())
        return;
    // With the steps A, B and C, C is removed, then B is taken out and appended again by
    // setLvrtPlotterAxis, which leaves A and B. With A alone, A itself goes back in.
    const Axis removed = m_axisHistory.takeLast();
    // The first entry, the whole capture, is never lost.
    setLvrtPlotterAxis(m_axisHistory.isEmpty() ? removed : m_axisHistory.takeLast());
    resetReferenceLinePosition();
    update();
}

// Brings the controls, the count, the strips and the zoom back to idle. The model's status and the
// save button are left to the callers, which need different values there.
void WinLVRT::slotInit()
{
    if (m_timer->isActive())
        m_timer->stop();
    m_elapsedSeconds = 0;
    // A new connection ends a capture the dialog would otherwise wait for forever.
    m_resetDialog->hide();
    m_startButton->setEnabled(true);
    m_loadButton->setEnabled(true);
    m_progressBar->setValue(0);
    m_timeLabel->setText(QLatin1String(NoTimeElapsed) + QLatin1Char('/') + timeText(captureSeconds()));
    m_settingView->setControlsEnabled(true);
    for (WinLVRT_Plotter &plotter : m_plotters)
        plotter.setLvrtCalcState(false);
    // Emptied first, so that the whole capture set next becomes the first entry, on which
    // slotShrink comes to rest.
    m_axisHistory.clear();
    setLvrtPlotterAxis(Axis{0.0, 1.0, 1.0});
    resetReferenceLinePosition();
    update();
}

void WinLVRT::hideDialog()
{
    m_resetDialog->hide();
}

void WinLVRT::slotExport()
{
    // The page shows the model's file name, folder and naming switch as they are now.
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->refreshGui(1);
    m_exportView->showWidget();
}

void WinLVRT::slotSaveData()
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->saveDataFile();
}

void WinLVRT::slotLoadData()
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->loadDataFile();
}

void WinLVRT::slotTimeOut()
{
    // With a capture of 5 s the fifth tick fills the bar, shows "00:05/00:05" and stops the timer.
    ++m_elapsedSeconds;
    m_progressBar->setValue(m_elapsedSeconds);
    showElapsed();
    // The capture ends when the store module says so, not with the bar.
    if (m_elapsedSeconds >= m_progressBar->maximum())
        m_timer->stop();
}

void WinLVRT::slotLvrtCalcFinished()
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    if (!model)
        return;
    // Loaded data are a file already.
    if (model->status != GcfgDataLVRT::LoadedFromFile)
        m_saveButton->setEnabled(true);
    m_loadButton->setEnabled(true);
    // The count is read as 32 unsigned bits and handed on as int; setPacketCount brings a value
    // outside the record back into range.
    const int packets = int(quint32(model->packetCnt));
    for (WinLVRT_Plotter &plotter : m_plotters) {
        // The count goes first: it bounds the samples a strip reads once drawing is on.
        plotter.setPacketCount(packets);
        plotter.setLvrtCalcState(true);
    }
    update();
}

void WinLVRT::slotLoadStarted()
{
    // Comes first because it enables the start button and the settings, which are disabled again
    // below, and clears the strips of the data shown before.
    slotInit();
    m_startButton->setEnabled(false);
    m_settingView->setControlsEnabled(false);
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance()) {
        model->setStatus(GcfgDataLVRT::LoadedFromFile);
        model->lvrtModeOn = true;
    }
}

void WinLVRT::slotSetCursorStatus(bool state)
{
    for (WinLVRT_Plotter &plotter : m_plotters)
        plotter.setCursorsOn(state);
}

// The lines are vertical, so just the x of the point counts.
void WinLVRT::slotSetCursorPos(QPointF point, int index)
{
    for (WinLVRT_Plotter &plotter : m_plotters)
        plotter.setCursorPos(point.x(), index);
}

void WinLVRT::onMarkMaxCountChanged(int n)
{
    // n is a change, not a total: 1 for a new mark, minus the number for removed ones. The total
    // stays between 0 and MarkLimit; with the limit reached, removing one mark lets the strips
    // take marks again.
    m_markCount = std::max(0, m_markCount + n);
    const bool reached = m_markCount >= WinLVRT_Plotter::MarkLimit;
    if (reached)
        m_markCount = WinLVRT_Plotter::MarkLimit;
    for (WinLVRT_Plotter &plotter : m_plotters)
        plotter.setMarkLimitReached(reached);
}

void WinLVRT::slotLoadingChanged(bool loading)
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    if (loading) {
        // The values follow the order of the fields in BeforeLoad. They must be read before the
        // buttons are disabled and the strips stopped below.
        m_beforeLoad = BeforeLoad{m_startButton->isEnabled(), m_saveButton->isEnabled(), m_loadButton->isEnabled(),
                                  m_exportButton->isEnabled(), m_plotters[0].getLvrtCalcState(),
                                  model ? model->status : int(GcfgDataLVRT::NoData)};
        // Cleared for this load; set again if sigLoadStarted arrives before the load ends.
        m_loadApplied = false;
        for (QPushButton *button : {m_startButton, m_saveButton, m_loadButton, m_exportButton})
            button->setEnabled(false);
        // This also removes the strips' marks, which do not come back when the load fails.
        for (WinLVRT_Plotter &plotter : m_plotters)
            plotter.setLvrtCalcState(false);
        update();
        return;
    }
    // The export button is put back however the load ended. The other controls depend on the
    // outcome.
    m_exportButton->setEnabled(m_beforeLoad.exportData);
    if (m_loadApplied)
        return;
    // The load failed after it had overwritten part of the record: nothing to show.
    if (m_beforeLoad.status != GcfgDataLVRT::NoData && model && model->status == GcfgDataLVRT::NoData) {
        slotInit();
        m_saveButton->setEnabled(false);
        return;
    }
    m_startButton->setEnabled(m_beforeLoad.start);
    m_saveButton->setEnabled(m_beforeLoad.save);
    m_loadButton->setEnabled(m_beforeLoad.load);
    // Drawing again also switches the cursors on and puts them at one and two thirds of the width,
    // through the strips' signals.
    for (WinLVRT_Plotter &plotter : m_plotters)
        plotter.setLvrtCalcState(m_beforeLoad.stripsDrawn);
    update();
}
