/*
 * Shows a flicker measurement and controls its run, with buttons, progress bars and a status text
 * above a stack of three result pages. Button clicks set an operation on the shared model, and the
 * model's signals come back to refresh the bars and, through changeStatus(), the status text and
 * buttons. m_lastStatus keeps an unchanged state from being applied again. m_startFlag and
 * m_initForStart together carry a start asked for in the reset state across the initialization,
 * until the model reports ready. The settings page is told of start, initialize and reset through
 * this window's own signals.
 */
#include "WinFlicker.h"

#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "MessageBoxInfo.h"
#include "WinFlickerCPF.h"
#include "WinFlickerIFS.h"
#include "WinFlickerNumeric.h"
#include "WinFlickerSetting.h"
#include "config/GcfgDataFlicker.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString TextFont = QStringLiteral("font-family:\"Arial Regular\";font-size:14px;");
const QString ValueSheet = QStringLiteral("color: #233542; font-family:\"Arial Regular\";font-size:14px");
const QString ButtonSheet = QStringLiteral(
    "QPushButton{border-image: url(:/flicker/NumericButtonNormal.png);background-color: transparent}"
    "QPushButton:hover{border-image: url(:/flicker/NumericButtonSelected.png);background-color: transparent}"
    "QPushButton:disabled{border-image: url(:/flicker/NumericButtonDisable.png);background-color: transparent}");
const QString CaptionImage = QStringLiteral("border-image: url(:/flicker/NumericTopLabelBG.png)");
const QString CaptionColour = QStringLiteral("color:#ffffff");
const QString BarSheet = QStringLiteral(
    "QProgressBar{border-image: url(:/flicker/NumericTopProcessGray.png);border:2px solid grey;border-radius:5px;}"
    "QProgressBar::chunk{background-color:#359CDD;}");
const QString TopFrameSheet = QStringLiteral("border-image: url(:/flicker/NumericTopBG.png)");
// Dark on the light top bar, where white does not show.
const QString ResetColour = QStringLiteral("color:#4a5a64");
const QString InitializingColour = QStringLiteral("color:#1b99f3");
const QString ReadyColour = QStringLiteral("color:#233542");
const QString RunningColour = QStringLiteral("color:#005acc");
const QString CompletedColour = QStringLiteral("color:#233542");
const QString DmaxResetInterval = QStringLiteral("00/01:00");
const QString InitializingDots[] = {QStringLiteral(" ."), QStringLiteral(" . ."), QStringLiteral(" . . .")};
constexpr int DotSteps = 3;
// The reset question's answer for its OK button.
constexpr int OkAnswer = 1;

const QSize ButtonSize(76, 25);
const QSize LabelSize(130, 25);
const QSize BarMinimum(360, 25);
constexpr int SpacerWidth = 50;
constexpr int SpacerHeight = 20;
constexpr int BoxSpacing = 2;
// Columns of the run-control bar.
enum TopColumn { StartColumn, ResetColumn, InitializeColumn, FirstSpacer, CaptionColumn, BarColumn, ValueColumn,
                 SecondSpacer, StatusColumn };

// Dmax mode: up to 24 runs of one minute each.
constexpr int DmaxRuns = GcfgDataFlicker::DmaxPeriodCount;
// One run's length in seconds, used both as the interval bar's maximum and as the total in the
// interval text.
constexpr int DmaxRunSeconds = 60;
// The instrument counts the elapsed time of a period in steps of 2 s.
constexpr int SecondsPerTimeStep = 2;
constexpr int SecondsPerMinute = 60;
constexpr int TwoDigits = 10;

bool isElement(int element)
{
    return element >= 0 && element < GcfgDataFlicker::ElementCount;
}

// 7 gives "07"; 24 and 120 keep their digits.
QString twoDigit(int number)
{
    return number < TwoDigits ? QLatin1Char('0') + QString::number(number) : QString::number(number);
}

// 75 gives "01:15". Minutes are not turned into hours, so 7200 gives "120:00".
QString minutesAndSeconds(int seconds)
{
    return twoDigit(seconds / SecondsPerMinute) + QLatin1Char(':') + twoDigit(seconds % SecondsPerMinute);
}

// The colour follows the font text directly, so TextFont has to end with a semicolon.
QString statusSheet(const QString &colour)
{
    return QStringLiteral("%1%2").arg(TextFont, colour);
}

// "first/second", each written by `format`, unless the label shows those numbers already.
void showPair(QLabel *label, QPair<int, int> &shown, int first, int second, QString (*format)(int))
{
    // `shown` is the caller's memory of what this label displays. Code that sets the label's text
    // by another way must change it too, or a later call with the same numbers would be skipped.
    const QPair<int, int> numbers(first, second);
    if (numbers == shown)
        return;
    shown = numbers;
    label->setText(format(first) + QLatin1Char('/') + format(second));
}

QLabel *fixedLabel(Qt::Alignment alignment)
{
    auto *label = new QLabel;
    label->setAlignment(alignment);
    label->setFixedSize(LabelSize);
    return label;
}

} // namespace

// The settings page gets no parent, so it opens as a window of its own and has to be deleted by
// the destructor. The steps below depend on their order: the widgets must exist before texts and
// layout use them, and the model's signals are connected after both.
WinFlicker::WinFlicker(QWidget *parent, MeasureWindowHost *host)
    : QWidget(parent, Qt::WindowFlags())
    , m_model(GcfgDataFlicker::instance())
    , m_settingsPage(new WinFlickerSetting)
{
    Q_ASSERT(m_model);
    m_reEnableTimer.setInterval(ReEnableIntervalMs);
    createWidgets(host);
    m_countBar->setTextVisible(false);
    m_intervalBar->setTextVisible(false);
    setTexts();
    layOutWidgets();
    makeConnections();
    // A new window always starts showing "Reset".
    slotUserReset();
}

// The pages, layouts and frame have parents by now, but a deleted child leaves its parent, so the
// base class does not delete it again. Deleting m_topFrame also frees the buttons, labels and bars
// placed in it.
WinFlicker::~WinFlicker()
{
    delete m_numericPage;
    delete m_ifsPage;
    delete m_cpfPage;
    delete m_boxLayout;
    delete m_topLayout;
    delete m_topFrame;
    delete m_settingsPage;
}

void WinFlicker::createWidgets(MeasureWindowHost *host)
{
    m_mainLayout = new QGridLayout(this);
    m_boxLayout = new QVBoxLayout;
    m_topLayout = new QGridLayout;
    m_topFrame = new QFrame;
    m_numericPage = new WinFlickerNumeric(host);
    m_ifsPage = new WinFlickerIFS;
    m_cpfPage = new WinFlickerCPF;
    m_start = new QPushButton;
    m_reset = new QPushButton;
    m_initialize = new QPushButton;
    m_countCaption = new QLabel;
    m_countValue = fixedLabel(Qt::AlignCenter);
    m_countValue->setStyleSheet(ValueSheet);
    m_intervalCaption = new QLabel;
    m_intervalValue = fixedLabel(Qt::AlignCenter);
    m_intervalValue->setStyleSheet(ValueSheet);
    m_countBar = new QProgressBar;
    m_countBar->setValue(0);
    m_intervalBar = new QProgressBar;
    m_intervalBar->setValue(0);
    // The label, buttons and bars have to exist before the status is taken over from the model
    // below.
    m_status = fixedLabel(Qt::AlignLeft | Qt::AlignVCenter);
    // Nobody listens yet: the connections come later.
    changeFlickerStatus();
    m_lastCount = 0;
    // The texts must be ready before setTexts(), whose status update may already look one up.
    m_statusTexts = translatedStatusTexts();
}

void WinFlicker::setTexts()
{
    m_start->setText(tr("Start"));
    m_reset->setText(tr("Reset"));
    m_initialize->setText(tr("Initialize"));
    m_countCaption->setText(tr("Count"));
    m_intervalCaption->setText(tr("Interval"));
    // The order of the pages is their meaning: slotChangeFlickerWin() uses the model's display
    // type as the stack index, so 0 is the numeric page, 1 the IFS page and 2 the CPF page. They
    // are added before that slot is called, since it ignores a type without a page.
    m_pageStack.addWidget(m_numericPage);
    m_pageStack.addWidget(m_ifsPage);
    m_pageStack.addWidget(m_cpfPage);
    slotChangeFlickerWin();
    slotChangeMeasureMode();
    changeStatus();
}

void WinFlicker::layOutWidgets()
{
    for (QPushButton *button : {m_start, m_reset, m_initialize}) {
        button->setStyleSheet(ButtonSheet);
        button->setFixedSize(ButtonSize);
    }
    const QString captionSheet = QStringLiteral("%1;%2;%3").arg(CaptionImage, TextFont, CaptionColour);
    for (QLabel *caption : {m_countCaption, m_intervalCaption}) {
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(captionSheet);
        caption->setFixedSize(LabelSize);
    }
    for (QProgressBar *bar : {m_countBar, m_intervalBar}) {
        bar->setStyleSheet(BarSheet);
        bar->setMinimumSize(BarMinimum);
    }

    m_topLayout->addWidget(m_start, 0, StartColumn);
    m_topLayout->addWidget(m_reset, 0, ResetColumn);
    m_topLayout->addWidget(m_initialize, 0, InitializeColumn);
    // The layout takes ownership of the spacer items. The second row leaves the button and status
    // columns empty, so that both captions, bars and values line up.
    m_topLayout->addItem(new QSpacerItem(SpacerWidth, SpacerHeight, QSizePolicy::Maximum, QSizePolicy::Minimum), 0,
                         FirstSpacer);
    m_topLayout->addWidget(m_countCaption, 0, CaptionColumn);
    m_topLayout->addWidget(m_countBar, 0, BarColumn);
    m_topLayout->addWidget(m_countValue, 0, ValueColumn);
    m_topLayout->addItem(new QSpacerItem(SpacerWidth, SpacerHeight, QSizePolicy::Maximum, QSizePolicy::Minimum), 0,
                         SecondSpacer);
    m_topLayout->addWidget(m_status, 0, StatusColumn);
    m_topLayout->addWidget(m_intervalCaption, 1, CaptionColumn);
    m_topLayout->addWidget(m_intervalBar, 1, BarColumn);
    m_topLayout->addWidget(m_intervalValue, 1, ValueColumn);

    m_topFrame->setStyleSheet(TopFrameSheet);
    m_topFrame->setLayout(m_topLayout);
    m_boxLayout->setSpacing(BoxSpacing);
    m_boxLayout->addWidget(m_topFrame);
    // The stack is a member object that the layout also makes a child of this window. Members are
    // destroyed before the QWidget base deletes its children, so the stack has left the child list
    // by then.
    m_boxLayout->addWidget(&m_pageStack);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->addLayout(m_boxLayout, 0, 0);
}

void WinFlicker::makeConnections()
{
    connect(m_start, &QPushButton::clicked, this, &WinFlicker::onStartFlicker);
    connect(m_initialize, &QPushButton::clicked, this, &WinFlicker::onInitFlicker);
    connect(m_reset, &QPushButton::clicked, this, &WinFlicker::onResetFlicker);
    connect(&m_reEnableTimer, &QTimer::timeout, this, &WinFlicker::onTimeOut);
    // The window's own signals tell the settings page about a run, whether it came from a button
    // or from a state found in the model.
    connect(this, &WinFlicker::sigInit, m_settingsPage, &WinFlickerSetting::onInit);
    connect(this, &WinFlicker::sigStart, m_settingsPage, &WinFlickerSetting::onStart);
    connect(this, &WinFlicker::sigReset, m_settingsPage, &WinFlickerSetting::onReset);
    GcfgDataFlicker *model = m_model;
    connect(model, &GcfgDataFlicker::sigInitConnect, this, &WinFlicker::changeFlickerStatus);
    connect(model, &GcfgDataFlicker::sigDisplayTypeChanged, this, &WinFlicker::slotChangeFlickerWin);
    connect(model, &GcfgDataFlicker::sigMeasureModeChanged, this, &WinFlicker::slotChangeMeasureMode);
    connect(model, &GcfgDataFlicker::sigIntervalChanged, this, &WinFlicker::slotChangeIntervalF);
    connect(model, &GcfgDataFlicker::sigCountChanged, this, &WinFlicker::slotChangeCountF);
    connect(model, &GcfgDataFlicker::sigPckDataUpdate, this, &WinFlicker::slotUpdateInfoDisplay);
    connect(model, &GcfgDataFlicker::sigUserReset, this, &WinFlicker::slotUserReset);
    connect(model, &GcfgDataFlicker::sigUserInitialize, this, &WinFlicker::slotUserInitialize);
    connect(model, &GcfgDataFlicker::sigUserRun, this, &WinFlicker::slotUserRun);
    // After the refresh above: the automatic start reads the status it left.
    connect(model, &GcfgDataFlicker::sigPckDataUpdate, this, &WinFlicker::onInitStartChanged);
    connect(model, &GcfgDataFlicker::sigReady, this, &WinFlicker::onDmaxReady);
    connect(model, &GcfgDataFlicker::sigPeriodToMoveChanged, this, &WinFlicker::onSetMoveTo);
    connect(model, &GcfgDataFlicker::sigFlickerStateChanged, this, &WinFlicker::onFlickerStateChanged);
    // The model and the settings page both report a changed period to move to, and either one can
    // bring Start back.
    connect(m_settingsPage, &WinFlickerSetting::sigPeriodToMoveChanged, this, &WinFlicker::onSetMoveTo);
}

QStringList WinFlicker::translatedStatusTexts()
{
    // The order is tied to the Status indices by which m_statusTexts is read; an entry moved here
    // alone would put the wrong text on the label.
    return QStringList{tr("Completed"), tr("Reset"), tr("Ready"), tr("Running"), tr("Initializing")};
}

bool WinFlicker::isDmaxMode() const
{
    return m_model->getMeasureMode() == GcfgDataFlicker::DmaxMode;
}

bool WinFlicker::isCompleted() const
{
    return m_model->measureCompleted();
}

// --- Results ------------------------------------------------------------------

bool WinFlicker::getItemResult(int element, int item)
{
    return m_numericPage->getItemResult(element, item);
}

bool WinFlicker::getPeriodItemResult(int element, int item, int periodIndex)
{
    return m_numericPage->getPeriodItemResult(element, item, periodIndex);
}

bool WinFlicker::getTotalResult()
{
    return m_numericPage->getTotalResult();
}

// --- Pages, texts and bars ------------------------------------------------------

void WinFlicker::repaintValues()
{
    if (m_numericPage)
        m_numericPage->repaintValues();
}

void WinFlicker::slotChangeFlickerWin()
{
    const int type = m_model->getDisplayType();
    // A display type without a page leaves the current page in place.
    if (type < 0 || type >= m_pageStack.count())
        return;
    if (m_pageStack.currentIndex() != type)
        m_pageStack.setCurrentIndex(type);
}

void WinFlicker::setCountText(int done, int total)
{
    showPair(m_countValue, m_shownCount, done, total, twoDigit);
}

void WinFlicker::setIntervalText(int elapsedSeconds, int totalSeconds)
{
    showPair(m_intervalValue, m_shownInterval, elapsedSeconds, totalSeconds, minutesAndSeconds);
}

void WinFlicker::setBarRanges(int countMaximum, int intervalMaximum)
{
    m_countBar->setRange(0, countMaximum);
    m_intervalBar->setRange(0, intervalMaximum);
}

// Runs on the model's data updates. Count and elapsed time are read once, the bars and texts are
// set from them, and the status is handled last, because entering the reset or completed state
// sets bars back to zero.
void WinFlicker::slotUpdateInfoDisplay()
{
    const int element = m_model->checkDisplayElement();
    const bool dmax = isDmaxMode();
    const int status = m_model->getMeasureStatus();
    // A state of 7 means 14 s have passed.
    const int elapsed = SecondsPerTimeStep * m_model->getCurrentElementState();
    if (isElement(element)) {
        // In dmax mode the counter is held at 24, so neither the bar nor the text runs past the
        // end.
        int count = m_model->getDmaxCount(element);
        if (dmax)
            count = std::min(count, DmaxRuns);
        // The bars never go back while running.
        if (status != GcfgDataFlicker::StateRunning || count >= m_lastCount) {
            // These values move together. With m_lastCount at 5, a count of 4 during a run leaves
            // both bars and the model's flicker count as they are, while the text below still
            // shows 04.
            m_lastCount = count;
            m_countBar->setValue(count);
            m_model->setFlickerCount(count);
            m_intervalBar->setValue(elapsed);
        }
        setCountText(count, dmax ? DmaxRuns : m_model->getCount());
    }
    // The text shows no elapsed time outside a run, even if the model still holds a step count
    // from the last one.
    const int shownElapsed = status == GcfgDataFlicker::StateRunning ? elapsed : 0;
    setIntervalText(shownElapsed, dmax ? DmaxRunSeconds : m_model->getInterval());
    changeStatus();
}

// Sets texts and bar ranges anew for the mode. The slots ending in D use the fixed 24 runs of 60
// s, those ending in F the count and interval from the model.
void WinFlicker::slotChangeMeasureMode()
{
    if (isDmaxMode()) {
        slotChangeIntervalD();
        slotChangeCountD();
        slotChangeProgressbarRangD();
    } else {
        slotChangeIntervalF();
        slotChangeCountF(m_model->getCount());
    }
}

void WinFlicker::slotChangeIntervalF()
{
    // The bar ranges change just in flicker mode, as dmax mode has fixed ones.
    setIntervalText(0, m_model->getInterval());
    if (!isDmaxMode())
        slotChangeProgressbarRangF();
}

void WinFlicker::slotChangeIntervalD()
{
    // A switch to dmax mode during a run keeps the elapsed time on show; otherwise it starts at
    // zero.
    const int elapsed = m_model->getMeasureStatus() == GcfgDataFlicker::StateRunning
        ? SecondsPerTimeStep * m_model->getCurrentElementState()
        : 0;
    setIntervalText(elapsed, DmaxRunSeconds);
}

void WinFlicker::slotChangeCountF(int count)
{
    if (isDmaxMode())
        return;
    // A new count shows zero periods done, for example "00/12"; the next data update fills in the
    // real number.
    setCountText(0, count);
    slotChangeProgressbarRangF();
}

void WinFlicker::slotChangeCountD()
{
    const int element = m_model->checkDisplayElement();
    if (isElement(element))
        setCountText(m_model->getDmaxCount(element), DmaxRuns);
}

void WinFlicker::slotChangeProgressbarRangF()
{
    if (!isDmaxMode())
        setBarRanges(m_model->getCount(), m_model->getInterval());
}

void WinFlicker::slotChangeProgressbarRangD()
{
    setBarRanges(DmaxRuns, DmaxRunSeconds);
}

void WinFlicker::slotResetCountAndInterval()
{
    // The model's flicker count goes back together with the bar, because the judgement of the
    // displayed element counts its periods by it.
    m_model->setFlickerCount(0);
    m_countBar->setValue(0);
    m_intervalBar->setValue(0);
    switch (m_model->getMeasureMode()) {
    case GcfgDataFlicker::DmaxMode:
        setCountText(0, DmaxRuns);
        // This text is set directly and not by showPair(), so the remembered pair gets numbers
        // that no run has. The next interval text then differs from it and is written.
        m_shownInterval = qMakePair(-1, -1);
        m_intervalValue->setText(DmaxResetInterval);
        break;
    case GcfgDataFlicker::FlickerMode:
        setCountText(0, m_model->getCount());
        setIntervalText(0, m_model->getInterval());
        break;
    default:
        break;
    }
}

// --- Status -------------------------------------------------------------------

void WinFlicker::showStatus(int index, const QString &text, const QString &colour)
{
    // The index is kept so that retranslate() can build the same status in another language.
    m_statusIndex = index;
    // Set again, the same sheet would polish the label anew.
    if (m_status->text() != text)
        m_status->setText(text);
    const QString sheet = statusSheet(colour);
    if (m_status->styleSheet() != sheet)
        m_status->setStyleSheet(sheet);
}

// Applies a state once, when the model's status differs from m_lastStatus. Setting it on every
// data update would, for example, enable Start again after other code had disabled it.
void WinFlicker::changeStatus()
{
    const int status = m_model->getMeasureStatus();
    if (status == m_lastStatus) {
        // Initializing is the exception: its dots move on with the updates although the status
        // stays the same.
        if (status == GcfgDataFlicker::StateInitializing)
            slotStatusInitialize();
        return;
    }
    m_lastStatus = status;
    switch (status) {
    case GcfgDataFlicker::StateReset:
        slotStatusReset();
        break;
    case GcfgDataFlicker::StateInitializing:
        slotStatusInitialize();
        break;
    case GcfgDataFlicker::StateReady:
        slotStatusReady();
        break;
    case GcfgDataFlicker::StateRunning:
        slotStatusRun();
        break;
    default:
        break;
    }
    // Checked after the state's own slot because it overrides it. A ready state enables Start and
    // shows "Ready", but with the measurement completed both run buttons go off and the label
    // reads "Completed".
    const bool completed = isCompleted();
    qDebug() << "Current Flicker Status:" << status << "isMeasureCompleted :" << completed;
    if (completed) {
        setRunButtonsEnabled(false);
        showStatus(StatusCompleted, m_statusTexts.at(StatusCompleted), CompletedColour);
        m_intervalBar->setValue(0);
    }
}

void WinFlicker::slotStatusReset()
{
    showStatus(StatusReset, m_statusTexts.at(StatusReset), ResetColour);
    m_start->setEnabled(true);
    m_countBar->setValue(0);
    m_intervalBar->setValue(0);
    // Cleared with the bar, so the model and the window agree that no period is done.
    m_model->setFlickerCount(0);
}

void WinFlicker::slotStatusInitialize()
{
    const int updates = m_model->getCurrentElementValue();
    // Before the first update the label stays as it is; going on with 0 would give a dot index of
    // -1.
    if (updates <= 0)
        return;
    // This flag alone starts nothing: after the Initialize button m_initForStart is off, and
    // onInitStartChanged() needs both.
    m_startFlag = true;
    m_start->setEnabled(false);
    // Updates 1, 2 and 3 give one, two and three dots, and update 4 begins again with one. The
    // dots are stored for retranslate().
    m_initializingDots = InitializingDots[(updates - 1) % DotSteps];
    showStatus(StatusInitializing, m_statusTexts.at(StatusInitializing) + m_initializingDots, InitializingColour);
}

void WinFlicker::slotStatusReady()
{
    showStatus(StatusReady, m_statusTexts.at(StatusReady), ReadyColour);
    m_start->setEnabled(true);
    // With the run marked as over, onTimeOut() may enable Start again.
    m_running = false;
}

void WinFlicker::slotStatusRun()
{
    showStatus(StatusRunning, m_statusTexts.at(StatusRunning), RunningColour);
    m_start->setEnabled(false);
    m_running = true;
}

void WinFlicker::slotUserInitialize()
{
    // Dots left from an earlier initialization must not come back when the language changes before
    // the first update.
    m_initializingDots.clear();
    showStatus(StatusInitializing, m_statusTexts.at(StatusInitializing), InitializingColour);
}

void WinFlicker::slotUserRun()
{
    slotStatusRun();
}

void WinFlicker::slotUserReset()
{
    setStartFlag(false);
    // Reset is recorded as already applied, so a following reset status from the model is not
    // handled a second time, while any other status still is.
    m_lastStatus = GcfgDataFlicker::StateReset;
    slotStatusReset();
    slotResetCountAndInterval();
}

void WinFlicker::handleUIStatus(bool status)
{
    setRunButtonsEnabled(status);
}

void WinFlicker::setRunButtonsEnabled(bool enabled)
{
    m_start->setEnabled(enabled);
    m_initialize->setEnabled(enabled);
}

void WinFlicker::stopReEnableTimer()
{
    if (m_reEnableTimer.isActive())
        m_reEnableTimer.stop();
}

void WinFlicker::setStartFlag(bool set)
{
    m_startFlag = set;
    qDebug() << "m_startFlag=" << m_startFlag;
}

// --- Run control --------------------------------------------------------------

void WinFlicker::onStartFlicker()
{
    // A tick that came while the start is under way could enable the button again.
    stopReEnableTimer();
    // A completed dmax measurement can be started again only in move mode. If all 24 runs were
    // finished, the completed flags are cleared first and the model is told that this is a
    // restart.
    if (isDmaxMode() && isCompleted()) {
        if (!m_model->isMoveMode())
            return;
        const bool finished = m_model->isDmaxFinished24();
        if (finished)
            m_model->clearCompletedFlags();
        m_model->setDmaxRestarted(finished);
    }
    setRunButtonsEnabled(false);
    emit sigStart();

    // From ready the run starts at once. From reset the instrument must initialize first, so the
    // start is left pending and onInitStartChanged() makes it when ready is reported.
    switch (m_model->getMeasureStatus()) {
    case GcfgDataFlicker::StateReady:
        m_model->setOperate(GcfgDataFlicker::OperateStart);
        break;
    case GcfgDataFlicker::StateReset:
        setStartFlag(true);
        setRunButtonsEnabled(false);
        // The flag stays off during the signal and the operation and goes on after them, so an
        // update handled inside these calls does not start the run too early.
        m_initForStart = false;
        emit sigInit();
        m_model->setOperate(GcfgDataFlicker::OperateInitialize);
        m_initForStart = true;
        break;
    default:
        break;
    }
    m_model->setStartTime(GPowerAnalyzer::instance()->dataDateTime());
    m_model->setUserStarted(true);
}

// Checked on each data update. A pending start goes out when the model is ready, m_startFlag says
// a start is wanted and m_initForStart says the initialization was made for it.
void WinFlicker::onInitStartChanged()
{
    const int status = m_model->getMeasureStatus();
    if (status == GcfgDataFlicker::StateReady && m_startFlag && m_initForStart) {
        // Cleared before the start is sent; otherwise the next update that still reads ready would
        // send it again.
        setStartFlag(false);
        m_model->setOperate(GcfgDataFlicker::OperateStart);
        // The instrument hears the start twice, as it always has.
        ConnectManager::instance()->sendCommand(QString::fromLatin1(FlickerCommands::OperateStart));
    }
    // The status is read anew, since the start above may have changed it. A flicker run that is
    // already going also takes Start away here.
    if (!isDmaxMode() && m_model->getMeasureStatus() == GcfgDataFlicker::StateRunning && m_start->isEnabled()) {
        m_start->setEnabled(false);
        qDebug() << "start button disable";
    }
}

void WinFlicker::onInitFlicker()
{
    setRunButtonsEnabled(false);
    // With this off, the ready state that follows waits for the user to press Start.
    m_initForStart = false;
    emit sigInit();
    m_model->setOperate(GcfgDataFlicker::OperateInitialize);
}

void WinFlicker::onResetFlicker()
{
    const int answer = MessageBoxInfo::instance()->showMessage(
        QString(), tr("Measured data will be initialized.Sure to continue?"), MessageBoxInfo::Question);
    // Any other answer leaves the measurement, the timer and the buttons untouched.
    if (answer != OkAnswer)
        return;
    stopReEnableTimer();
    // A start still pending is dropped before the reset goes out, so it cannot fire after a later
    // initialization.
    setStartFlag(false);
    setRunButtonsEnabled(true);
    emit sigReset();
    m_model->setOperate(GcfgDataFlicker::OperateReset);
}

void WinFlicker::onFlickerStateChanged()
{
    changeStatus();
}

// Takes over the state the model is in, for instance when a connection is made: it sets the
// buttons and start flags and passes the state to the settings page. The label and the bars are
// left to other slots.
void WinFlicker::changeFlickerStatus()
{
    const int status = m_model->getMeasureStatus();
    m_lastStatus = status;
    switch (status) {
    case GcfgDataFlicker::StateReset:
        setRunButtonsEnabled(true);
        m_initForStart = false;
        emit sigReset();
        break;
    case GcfgDataFlicker::StateInitializing:
        setRunButtonsEnabled(false);
        m_initForStart = false;
        emit sigInit();
        break;
    case GcfgDataFlicker::StateReady:
        m_start->setEnabled(true);
        // A ready instrument is already initialized, so just Start is offered.
        m_initialize->setEnabled(false);
        m_initForStart = true;
        // In flicker mode a start flag that is still set lets the next update begin the run. In
        // dmax mode it is dropped, so a ready state found here waits for the button.
        if (isDmaxMode())
            m_startFlag = false;
        break;
    case GcfgDataFlicker::StateRunning:
        setRunButtonsEnabled(false);
        m_startFlag = true;
        m_initForStart = false;
        emit sigStart();
        break;
    default:
        emit sigReset();
        break;
    }
    qDebug() << "m_startFlag=" << m_startFlag;
}

// Decides in the ready state whether Start comes back. Flicker mode enables it at once unless the
// measurement is completed; dmax mode leaves it to the timer between runs.
void WinFlicker::onDmaxReady()
{
    const int status = m_model->getMeasureStatus();
    if (status != GcfgDataFlicker::StateReady)
        return;
    if (!isDmaxMode()) {
        if (!isCompleted()) {
            m_start->setEnabled(true);
            qDebug() << "start button enable";
        }
        return;
    }
    const bool finished = m_model->isDmaxFinished24();
    const bool moveTo = m_model->isMoveMode();
    // All 24 runs are done and none is to be repeated, so the timer must stop before Start is
    // disabled, or its next tick might come in between runs of this check.
    if (finished && !moveTo) {
        if (m_reEnableTimer.isActive()) {
            m_reEnableTimer.stop();
            qDebug() << "stop timer";
        }
        m_start->setEnabled(false);
        qDebug() << "start button disable";
        return;
    }
    qDebug() << "dmaxFinished24=" << finished;
    qDebug() << "isMoveTo=" << moveTo;
    // No timer is needed while a start is pending, since that start would disable the button
    // again.
    if (!m_startFlag)
        m_reEnableTimer.start();
}

void WinFlicker::onTimeOut()
{
    // Start stays off during a run and after the 24th one; in the latter case onSetMoveTo() can
    // enable it.
    if (!m_start->isEnabled() && !m_running && !m_model->isDmaxFinished24()) {
        m_start->setEnabled(true);
        qDebug() << "start button enable";
    }
}

// After 24 runs the timer no longer enables Start, so a changed period to move to does it here.
// With 23 runs counted nothing happens.
void WinFlicker::onSetMoveTo()
{
    if (isDmaxMode() && m_model->getCurrentDmaxCount() == DmaxRuns)
        m_start->setEnabled(true);
}

// --- Settings page and language -------------------------------------------------

void WinFlicker::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // The page lives on while hidden, so it takes the model's present values before it is shown.
    m_settingsPage->refreshFromModel();
    m_settingsPage->show();
}

WinFlickerSetting *WinFlicker::settingsPage() const
{
    return m_settingsPage;
}

void WinFlicker::closeSettingWidget()
{
    if (m_settingsPage)
        m_settingsPage->close();
    m_model->setUserStarted(false);
}

void WinFlicker::retranslate()
{
    m_start->setText(tr("Start"));
    m_reset->setText(tr("Reset"));
    m_initialize->setText(tr("Initialize"));
    m_countCaption->setText(tr("Count"));
    m_intervalCaption->setText(tr("Interval"));
    // The list is rebuilt first, because the status label below takes its text from it.
    m_statusTexts = translatedStatusTexts();
    // An initializing status keeps its dots.
    const QString &dots = m_statusIndex == StatusInitializing ? m_initializingDots : QString();
    m_status->setText(m_statusTexts.at(m_statusIndex) + dots);
    m_numericPage->retranslate();
    m_settingsPage->retranslate();
}
