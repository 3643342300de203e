/*
 * Turns clicks on the integration controls into statuses in the shared model and commands to the
 * instrument, and turns statuses back into the look of the controls. A click reads the effective
 * status to choose start, hold or continue; that step writes the model, emits
 * sigIntegStatusChanged and then sends the command. The signal returns through
 * onIntegStatusChanged, which reads the model again, so the model must be written before the
 * signal goes out. In independent mode start, hold and continue run over the selected elements;
 * otherwise element 0 stands for the whole instrument.
 */
#include "WinInteg.h"

#include "GPowerAnalyzer.h"
#include "GcfgStoreSetting.h"
#include "IntegControlsHost.h"
#include "IntegNormalSettingView.h"
#include "MeasureWindow.h"
#include "MessageBoxInfo.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "WinIndepIntegSetting.h"

#include <QDebug>

#include <algorithm>

namespace {

using Status = GcfgDataInteg::IntegStatus;

// Used when the settings hold no update rate. It is in milliseconds, like the schedule span it is
// compared with.
constexpr unsigned DefaultUpdateRateMs = 500;
constexpr int ElementCount = GcfgDataInteg::ElementCount;

// The status words of the main window's status label, by status; Reset
// reads "Ready" as the instrument shows it.
const char *const StatusWords[] = {"Ready", "Start", "Hold", "Ready", "Continue", "TimeUp"};
// Taken from the table itself, so a word added there extends the range statusWord accepts.
constexpr unsigned StatusWordCount = sizeof StatusWords / sizeof StatusWords[0];

// Displays that take the instrument over: no integration starts under them.
bool isExclusiveWindow(int windowIndex)
{
    return windowIndex == MW_IEC_HARMONIC || windowIndex == MW_FLICKER || windowIndex == MW_CYCLE
           || windowIndex == MW_FFT;
}

// The modes with a scheduled start and end. In other modes the schedule is neither checked at a
// start nor shown as an end date.
bool isRealTimeMode(int mode)
{
    return mode == GcfgDataInteg::ModeRealTimeNormal || mode == GcfgDataInteg::ModeRealTimeContinuous;
}

GcfgDataInteg *model()
{
    return GcfgDataInteg::instance();
}

// The clock the schedule is judged by. checkIntegTimeSettings and runningStatus both read it, so
// refusing a start and choosing Ready or Start rest on the same time base.
QDateTime dataTime()
{
    return GPowerAnalyzer::instance()->dataDateTime();
}

bool storeIsReset()
{
    return GcfgStoreSetting::instance()->state() == GcfgStoreSetting::Reset;
}

// A missing setting counts as not held.
bool displayHeld()
{
    return SettingsAccess::value(SettingsKeys::SysHoldState, false).toBool();
}

// A store run that integration controls keeps the switch where the store's
// rule put it (onStoreStatusChanged), also when integration is reset.
bool storeRunHoldsSwitch()
{
    const GcfgStoreSetting *store = GcfgStoreSetting::instance();
    return store->storeMode() == GcfgStoreSetting::IntegrationSynchronous && store->state() != GcfgStoreSetting::Reset;
}

// Bit 0 of the mask stands for E1, so a mask of 5 means that E1 and E3 are fitted.
bool isPresent(int element)
{
    return GPowerAnalyzer::instance()->elementMask() & (1u << element);
}

} // namespace

WinInteg::WinInteg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WinInteg"));
    m_indepSetting.reset(new WinIndepIntegSetting);
    if (GcfgDataInteg *integ = model()) {
        connect(integ, &GcfgDataInteg::sigIntegStatusChanged, this, &WinInteg::onIntegStatusChanged);
        // A new connection takes the same path as an ordinary status change, so integStatusInit
        // needs to emit just this signal to bring the controls in line.
        connect(integ, &GcfgDataInteg::sigConnectIntegStatus, this, &WinInteg::onIntegStatusChanged);
        connect(integ, &GcfgDataInteg::sigElementStateChanged, this, &WinInteg::onElementStateChanged);
        connect(integ, &GcfgDataInteg::sigShownElementStatusReported, this, &WinInteg::showStatusWord);
    }
    connect(GcfgStoreSetting::instance(), &GcfgStoreSetting::sig_statusChanged, this,
            &WinInteg::onStoreStatusChanged);
    m_normalSettingView.reset(new IntegNormalSettingView);
    setWindowTitle(tr("Integration"));
}

// Defined here because the header only forward-declares the two settings pages, and their
// unique_ptr members need the complete types to delete them.
WinInteg::~WinInteg() = default;

// Compared unsigned, so a negative number converted to unsigned is out of range too and gives the
// empty string instead of reading outside the table.
QString WinInteg::statusWord(unsigned status)
{
    return status < StatusWordCount ? QString::fromLatin1(StatusWords[status]) : QString();
}

// Gives an index that can be used on the model: a number outside 0 to ElementCount - 1 becomes
// element 0. The model must exist.
int WinInteg::shownElement()
{
    const int element = model()->getElementState();
    return element >= 0 && element < ElementCount ? element : 0;
}

// ---- start, hold, continue, reset ---------------------------------------------

// The status of the first selected element that runs, is ready or is held;
// without one, that of the first selected element (E1 when nothing is selected).
unsigned WinInteg::effectiveStatus() const
{
    GcfgDataInteg *integ = model();
    if (!integ->isIntegIndep())
        return integ->getIntegStatus(0);
    const QList<int> selected = integ->getSelectedElementList();
    // With E1 at TimeUp and E3 on hold, the loop passes over E1 and returns Hold, so the click
    // continues E3. With E1 at Reset and E3 running it returns Start, and the click holds instead
    // of starting E1.
    for (int element : selected) {
        const unsigned status = integ->getIntegStatus(element);
        if (status != GcfgDataInteg::StatusReset && status != GcfgDataInteg::StatusTimeUp)
            return status;
    }
    return integ->getIntegStatus(selected.isEmpty() ? 0 : selected.first());
}

// One button serves three actions; the status in the model picks the action, not the checked state
// the click has just given the button.
void WinInteg::onIntegStartPauseClicked()
{
    if (!model())
        return;
    switch (effectiveStatus()) {
    case GcfgDataInteg::StatusReset:
        // The click has checked the button; a refused start takes that back.
        if (!startInteg())
            setControlChecked(StartButton, false);
        break;
    case GcfgDataInteg::StatusHold: continueInteg(); break;
    case GcfgDataInteg::StatusReady:
    case GcfgDataInteg::StatusStart: holdInteg(); break;
    // TimeUp ends up here: a finished integration has to be reset before it can be started again.
    default: break;
    }
    sendBtnStates();
}

bool WinInteg::startInteg()
{
    return model()->isIntegIndep() ? startIndepInteg() : startNormalInteg();
}

void WinInteg::continueInteg()
{
    model()->isIntegIndep() ? continueIndepInteg() : continueNormalInteg();
}

// With a schedule starting at 10:00:00, a data time of 09:59:58 gives Ready and 10:00:00 itself
// gives Start. Outside the real-time modes the answer is Start at once.
GcfgDataInteg::IntegStatus WinInteg::runningStatus(int element) const
{
    GcfgDataInteg *integ = model();
    if (isRealTimeMode(integ->getIntegMode()) && dataTime() < integ->getRealTimeStart(element))
        return GcfgDataInteg::StatusReady;
    return GcfgDataInteg::StatusStart;
}

bool WinInteg::startNormalInteg()
{
    GcfgDataInteg *integ = model();
    // Checked before anything is written, so a refused start leaves the model, the settings pages
    // and the instrument as they were.
    if (!checkIntegTimeSettings(0))
        return false;
    // Must precede the signal: onIntegStatusChanged reads this flag to decide whether the flicker
    // and LVRT buttons stay available.
    integ->setIntegrating(true);
    const Status status = runningStatus(0);
    integ->setIntegStatus(status, 0);
    emit integ->sigIntegStatusChanged(status);
    // Locks the settings before the start command goes out; onIntegResetClicked unlocks them.
    setIntegSettingEnabled(false);
    integ->sendIntegStart();
    return true;
}

bool WinInteg::startIndepInteg()
{
    GcfgDataInteg *integ = model();
    const QList<int> selected = integ->getSelectedElementList();
    // Without a fitted element selected the instrument would get no start.
    if (std::none_of(selected.cbegin(), selected.cend(), isPresent)) {
        showWarning(QT_TR_NOOP("No element is selected."));
        return false;
    }
    // The whole selection is checked before the first status changes, so one bad schedule refuses
    // the start for the others as well and none is left half started.
    for (int element : selected) {
        if (!checkIntegTimeSettings(element))
            return false;
    }
    integ->setIntegrating(true);
    for (int element : selected) {
        // Elements that are at TimeUp keep their status here; a selection with one running or on
        // hold leads the click to hold or continue instead.
        if (integ->getIntegStatus(element) == GcfgDataInteg::StatusReset)
            integ->setIntegStatus(runningStatus(element), element);
    }
    setIntegSettingEnabled(false);
    // Sent as Start even when elements wait at Ready, because the buttons look the same for both.
    // The status text comes from the model and can still read "Ready".
    emit integ->sigIntegStatusChanged(GcfgDataInteg::StatusStart);
    integ->sendIntegStart();
    return true;
}

// Puts waiting and running integration on hold. The integrating flag stays set, so the windows
// that depend on it remain closed until a reset.
void WinInteg::holdInteg()
{
    GcfgDataInteg *integ = model();
    if (integ->isIntegIndep()) {
        for (int element : integ->getSelectedElementList()) {
            const unsigned status = integ->getIntegStatus(element);
            // Elements at Reset or TimeUp are left alone; marking them as held would let a later
            // continue start them.
            if (status == GcfgDataInteg::StatusReady || status == GcfgDataInteg::StatusStart)
                integ->setIntegStatus(GcfgDataInteg::StatusHold, element);
        }
    } else {
        integ->setIntegStatus(GcfgDataInteg::StatusHold, 0);
    }
    emit integ->sigIntegStatusChanged(GcfgDataInteg::StatusHold);
    onIntegStatusChanged(GcfgDataInteg::StatusHold);
    integ->sendIntegStop();
}

// Does not check the schedule again, but asks runningStatus anew: a hold released before the
// scheduled start goes back to Ready.
void WinInteg::continueNormalInteg()
{
    GcfgDataInteg *integ = model();
    integ->setIntegStatus(runningStatus(0), 0);
    emit integ->sigIntegStatusChanged(GcfgDataInteg::StatusStart);
    onIntegStatusChanged(GcfgDataInteg::StatusStart);
    integ->sendIntegStart();
}

void WinInteg::continueIndepInteg()
{
    GcfgDataInteg *integ = model();
    for (int element : integ->getSelectedElementList()) {
        // Resumes the held elements of the selection and leaves the rest as they are, so an
        // element at Reset is not started along the way.
        if (integ->getIntegStatus(element) == GcfgDataInteg::StatusHold)
            integ->setIntegStatus(runningStatus(element), element);
    }
    emit integ->sigIntegStatusChanged(GcfgDataInteg::StatusStart);
    onIntegStatusChanged(GcfgDataInteg::StatusStart);
    integ->sendIntegStart();
}

void WinInteg::onIntegResetClicked()
{
    GcfgDataInteg *integ = model();
    if (!integ)
        return;
    // Cleared before the controls are updated, since onIntegStatusChanged frees the flicker and
    // LVRT buttons only while this flag is off.
    integ->setIntegrating(false);
    if (integ->isIntegIndep()) {
        // Every fitted element, selected or not.
        for (int element = 0; element < ElementCount; ++element) {
            if (isPresent(element))
                integ->setIntegStatus(GcfgDataInteg::StatusReset, element);
        }
    } else {
        integ->setIntegStatus(GcfgDataInteg::StatusReset, 0);
        emit integ->sigIntegStatusChanged(GcfgDataInteg::StatusReset);
    }
    setIntegSettingEnabled(true);
    // The independent branch above emits no status signal, so this call is what updates the
    // controls there.
    onIntegStatusChanged(GcfgDataInteg::StatusReset);
    integ->sendIntegReset();
    GPowerAnalyzer::instance()->clearIntegrationData();
    // While the display is held no redraw is requested, although the integration data has been
    // cleared.
    if (!displayHeld())
        emit integ->sigNumericUpdate();
    sendBtnStates();
}

// The two modes keep their settings in different places: the independent page is locked directly,
// the normal settings through the model.
void WinInteg::setIntegSettingEnabled(bool enabled)
{
    if (model()->isIntegIndep())
        m_indepSetting->setSettingEnabled(enabled);
    else
        model()->setIntegSettingEnabled(enabled);
}

// ---- the schedule ------------------------------------------------------------------

bool WinInteg::checkIntegTimeSettings(int element)
{
    GcfgDataInteg *integ = model();
    const int mode = integ->getIntegMode();
    // Without a schedule there is nothing to check, so manual and plain timed starts pass.
    if (!isRealTimeMode(mode))
        return true;
    const qint64 start = integ->getRealTimeStart(element).toMSecsSinceEpoch();
    const qint64 end = integ->getRealTimeEnd(element).toMSecsSinceEpoch();
    const qint64 now = dataTime().toMSecsSinceEpoch();
    // An end one second before the start gives -1000, which becomes a number near 2^64. It passes
    // the comparison with the integration time and is then caught by end <= start.
    const quint64 span = quint64(end - start);
    const quint64 updateRate = SettingsAccess::value(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toUInt();
    // The span compared unsigned: a negative one counts as long here and
    // fails the order check below.
    if (mode == GcfgDataInteg::ModeRealTimeContinuous && span < quint64(integ->getIntegTime(element))) {
        showWarning(QT_TR_NOOP("Control Time should be greater than Integ Time!"));
        return false;
    }
    // A window already under way is accepted: with a schedule from 10:00 to 11:00, a start at
    // 10:30 passes and one at 11:01 is refused.
    if (end <= start || now > end) {
        showWarning(QT_TR_NOOP("Scheduled time setting error!"));
        return false;
    }
    // The schedule must last at least one update: at a rate of 500 ms a span of 400 ms is refused
    // and one of 500 ms passes.
    if (span < updateRate) {
        showWarning(QT_TR_NOOP("Control Time should be greater than UpdateTime!"));
        return false;
    }
    return true;
}

// Callers pass literals marked with QT_TR_NOOP, which puts them in the translation files; the
// lookup happens here, in the language in force when the message appears.
void WinInteg::showWarning(const char *text)
{
    MessageBoxInfo::instance()->showMessage(tr("Warning"), tr(text), MessageBoxInfo::Information);
}

// ---- the controls ------------------------------------------------------------------

void WinInteg::onIntegStatusChanged(GcfgDataInteg::IntegStatus integStatus)
{
    GcfgDataInteg *integ = model();
    if (!integ)
        return;
    // Sets the buttons from the status passed in, while the texts further down are read from the
    // model. In independent mode the two can differ, as the shown element need not be the one that
    // changed.
    switch (integStatus) {
    case GcfgDataInteg::StatusReady:
    case GcfgDataInteg::StatusStart:
        setControlEnabled(StartButton, true);
        setControlChecked(StartButton, true);
        setControlEnabled(ResetButton, false);
        setControlEnabled(SettingButton, true);
        // Switching between normal and independent mode is barred while integration waits, runs or
        // is held, because the two modes keep their statuses under different elements.
        setControlEnabled(IndependentSwitch, false);
        showStartCaption(true);
        break;
    case GcfgDataInteg::StatusHold:
        setControlEnabled(StartButton, true);
        setControlChecked(StartButton, false);
        setControlEnabled(ResetButton, true);
        setControlEnabled(SettingButton, true);
        setControlEnabled(IndependentSwitch, false);
        showStartCaption(false);
        break;
    case GcfgDataInteg::StatusReset:
        setControlChecked(StartButton, false);
        setControlEnabled(StartButton, !(m_host && isExclusiveWindow(m_host->getCurrentWindowIndex())));
        setControlEnabled(ResetButton, false);
        setControlEnabled(SettingButton, true);
        setControlEnabled(IndependentSwitch, !storeRunHoldsSwitch());
        showStartCaption(false);
        break;
    case GcfgDataInteg::StatusTimeUp:
        // Start is barred until a reset. The mode switch is not touched, so it keeps the state the
        // earlier status gave it.
        setControlEnabled(StartButton, false);
        setControlEnabled(ResetButton, true);
        setControlEnabled(SettingButton, true);
        showStartCaption(false);
        break;
    default:
        // What the buttons offer while the instrument reports Continue is not settled: they stay.
        break;
    }
    updateIntegDisplay(shownElement());
    const bool storeReset = storeIsReset();
    if (storeReset)
        setControlText(StoreStatusLabel, QStringLiteral("Ready"));
    // Held or timed-up integration still has the integrating flag set, so these two buttons come
    // back after a reset, provided the store is reset and the display is not held.
    const bool windowsFree = !integ->isIntegrating() && storeReset && !displayHeld();
    setControlEnabled(FlickerButton, windowsFree);
    setControlEnabled(LvrtButton, windowsFree);
    // Depends on the status passed in instead of the integrating flag, and a held display does not
    // bar these two.
    const bool analysesFree = integStatus == GcfgDataInteg::StatusReset && storeReset;
    setControlEnabled(IecButton, analysesFree);
    setControlEnabled(FftButton, analysesFree);
    sendBtnStates();
}

void WinInteg::updateIntegDisplay(int element)
{
    GcfgDataInteg *integ = model();
    if (!integ)
        return;
    if (element < 0 || element >= ElementCount)
        element = 0;
    setControlText(ElementLabel, integ->isIntegIndep() ? QStringLiteral("E%1").arg(element + 1) : QString());
    showStatusWord(element);
    // The numbers are not padded: one hour, five minutes and no seconds read "1:5:0".
    setControlText(TimeLabel, QStringLiteral("%1:%2:%3")
                                  .arg(integ->getIntegTimeHour(element))
                                  .arg(integ->getIntegTimeMinute(element))
                                  .arg(integ->getIntegTimeSecond(element)));
    setControlText(EndDateLabel, isRealTimeMode(integ->getIntegMode())
                                     ? integ->getRealTimeEnd(element).toString(QLatin1String(EndDateFormat))
                                     : QString());
}

void WinInteg::showStatusWord(int element)
{
    // A status without a word leaves the label as it was instead of blanking it.
    const QString word = statusWord(model()->getIntegStatus(element));
    if (!word.isEmpty())
        setControlText(StatusLabel, word);
}

void WinInteg::integStatusInit()
{
    GcfgDataInteg *integ = model();
    if (!integ)
        return;
    const bool independent = integ->isIntegIndep();
    // The instrument's frames carry no integration state (its layouts place
    // none), so a new connection starts from reset; the states that follow
    // come from its status reports and from the user's own start, hold,
    // continue and reset.
    const int mask = independent ? integ->getElementSelect() : 1;
    // In independent mode a selection mask of 5 resets E1 and E3. In normal mode the mask is 1,
    // because the common status is kept under element 0.
    for (int element = 0; element < ElementCount; ++element) {
        if (mask & (1 << element))
            integ->setIntegStatus(int(GcfgDataInteg::StatusReset), element);
    }
    if (independent) {
        const int element = shownElement();
        setControlText(ElementLabel, QStringLiteral("(E%1)").arg(element + 1));
        // Outside the real-time modes there is no end time, and the start of the epoch is sent in
        // its place.
        emit integ->sigIntegEndTimeSetting(isRealTimeMode(integ->getIntegMode())
                                               ? integ->getRealTimeEnd(element)
                                               : QDateTime::fromMSecsSinceEpoch(0));
    } else {
        setControlText(ElementLabel, QString());
    }

    // Cleared before the signal below, whose handler reads it when it sets the buttons.
    integ->setIntegrating(false);
    setControlEnabled(IndependentSwitch, !storeRunHoldsSwitch());
    setControlChecked(IndependentSwitch, !independent);
    emit integ->sigConnectIntegStatus(GcfgDataInteg::StatusReset);
}

// Matters in independent mode alone; in normal mode the display follows element 0 whichever
// element is chosen.
void WinInteg::onElementStateChanged(int channel)
{
    if (model() && model()->isIntegIndep() == 1)
        updateIntegDisplay(channel);
}

void WinInteg::onIntegIndepStateChanged()
{
    GcfgDataInteg *integ = model();
    if (!integ)
        return;
    const bool independent = integ->isIntegIndep() == 1;
    integ->setIntegIndep(!independent);
    integ->sendIntegIndep(!independent);
    // Checked while integration is not independent.
    setControlChecked(IndependentSwitch, independent);
    updateIntegDisplay(shownElement());
    sendBtnStates();
}

void WinInteg::onStoreStatusChanged()
{
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    if (store->storeMode() != GcfgStoreSetting::IntegrationSynchronous || !model())
        return;
    // Both conditions are needed: a store run that ends while integration goes on must not free
    // the switch, and neither must a reset of integration during a store run.
    setControlEnabled(IndependentSwitch, store->state() == GcfgStoreSetting::Reset && !model()->isIntegrating());
}

// ---- the settings pages ------------------------------------------------------------

void WinInteg::onIntegSettingClicked()
{
    GcfgDataInteg *integ = model();
    if (!integ)
        return;
    if (integ->isIntegIndep() == 0) {
        m_normalSettingView->showWidget();
        return;
    }
    // A panel 600 wide in a window 1280 wide at left 0 lands at (1280 - 600 + 130) / 2 = 405,
    // which is 65 right of the centred 340.
    WinIndepIntegSetting *panel = m_indepSetting.get();
    const int width = panel->width();
    const int height = panel->height();
    const QRect window = m_host ? m_host->windowGeometry() : QRect();
    panel->retranslate();
    panel->show();
    // Integer division truncates toward zero, as the placement asks.
    panel->move(window.left() + (window.width() - width + PanelShiftX2) / 2,
                window.top() + (window.height() - height + PanelShiftY2) / 2);
}

void WinInteg::closeIndepSetting()
{
    if (m_indepSetting)
        m_indepSetting->close();
}

void WinInteg::retranslate()
{
    setWindowTitle(tr("Integration"));
    // Writes the start caption and the model's values again, since the status word and dates are
    // not part of a form's own translation.
    refreshControlTexts();
    m_indepSetting->retranslate();
    m_normalSettingView->onShow();
}

// ---- the host ------------------------------------------------------------------------

void WinInteg::setControlEnabled(const char *name, bool enabled)
{
    if (m_host)
        m_host->setIntegControlEnabled(QLatin1String(name), enabled);
}

// Uncheck calls matter as much as check calls: a click toggles the button before the controller
// knows whether the action is accepted.
void WinInteg::setControlChecked(const char *name, bool checked)
{
    if (m_host)
        m_host->setIntegControlChecked(QLatin1String(name), checked);
}

void WinInteg::setControlText(const char *name, const QString &text)
{
    if (m_host)
        m_host->setIntegControlText(QLatin1String(name), text);
}

void WinInteg::refreshControlTexts()
{
    showStartCaption(m_startCaptionHold);
    updateIntegDisplay(shownElement());
}

// Stores the choice before writing the text, so refreshControlTexts can repeat it even if no host
// was set at the time.
void WinInteg::showStartCaption(bool hold)
{
    m_startCaptionHold = hold;
    setControlText(StartCaption, hold ? tr("Hold") : tr("Start"));
}

void WinInteg::sendBtnStates()
{
    if (m_host)
        m_host->sendBtnStates();
}
