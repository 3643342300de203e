/*
 * Runs the combination page in two modes, several windows side by side or one alone; which mode
 * holds is read from the settings store, not kept in a member. applyMode switches between the
 * modes, while toggleWindow handles a window button within the current one. On both paths the
 * splitter, the buttons and the shown-window bits in GglobalDataTable are changed first and the
 * instrument is asked afterwards. That order is needed because the combined request is composed
 * from those bits.
 */
#include "WindowCombination.h"

#include "ConnectManager.h"
#include "FunctionButtonGate.h"
#include "GcfgDataBar.h"
#include "GcfgDataNumeric.h"
#include "GcfgDataWave.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "MainWindow.h"
#include "MeasureWindow.h"
#include "MessageBoxInfo.h"
#include "OtherWidget.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "SplitterWidget.h"
#include "WinNumeric.h"
#include "WindowDataRequests.h"
#include "ui_MainWindow.h"

#include <QPushButton>

namespace {
// The five windows in the order of their positions.
struct CombinableWindow
{
    quint32 windowBit;
    QPushButton *Ui_MainWindow::*button;
    const char *displayName;
    bool needsFastLink; // not combined over GPIB or USB
};
// The row number serves as splitter position and as bit number in the remembered combination, so
// the rows must keep the order of the Position enum: Trend is row 4 and bit 0x10.
const CombinableWindow CombinableWindows[WindowCombination::PositionCount] = {
    {MW_NUMERIC, &Ui_MainWindow::btn_NumericUI, "Numeric", false},
    {MW_WAVE, &Ui_MainWindow::btn_WaveUI, "Wave", false},
    {MW_VECTOR, &Ui_MainWindow::btn_VectorUI, "Vector", false},
    {MW_BAR, &Ui_MainWindow::btn_BarUI, "Bar", true},
    {MW_TREND, &Ui_MainWindow::btn_TrendUI, "Trend", true},
};

// What leaves the screen when the mode is turned over. X-Y, cycle and LVRT
// are not among them: their own pages end them.
constexpr quint32 ReplacedWindowBits = MW_BAR | MW_WAVE | MW_VECTOR | MW_NUMERIC | MW_TREND | MW_FLICKER | MW_FFT
                                       | MW_IEC_HARMONIC | MW_MOTOR;


void sendDisplayMode(const char *name)
{
    ConnectManager::instance()->sendBytes(
        QString(InstrumentCommands::DisplayMode).arg(QLatin1String(name)).toLatin1());
}

// The queries come from the current numeric window itself. Without such a window, or when it has
// nothing to ask for, the clearing command still goes out alone.
void sendNumericRequest()
{
    ConnectManager *connection = ConnectManager::instance();
    connection->sendCommand(QString(InstrumentCommands::ClearDataType));
    const WinNumeric *numeric = WinNumeric::current();
    const QString queries = numeric ? numeric->dataRequestCommand() : QString();
    if (!queries.isEmpty())
        connection->sendCommand(queries);
}
} // namespace

WindowCombination::WindowCombination(MainWindow *window, FunctionButtonGate *gate, WindowDataRequests *requests)
    : QObject(window)
    , m_window(window)
    , m_gate(gate)
    , m_requests(requests)
{
}

bool WindowCombination::isModeOn() const
{
    return SettingsAccess::value(SettingsKeys::GuiWindowsShowMode, false).toBool();
}

void WindowCombination::slotChangeMutiWindowsMode()
{
    applyMode(!isModeOn());
}

void WindowCombination::enterMultiWindowMode()
{
    applyMode(true);
}

// Rebuilds the page from nothing for either mode: buttons, shown-window bits and splitter are
// emptied first, then one of the two branches fills them again. Turning the mode on while it is
// already on therefore gives a fresh page, not a second set of windows.
void WindowCombination::applyMode(bool on)
{
    SettingsAccess::setValue(SettingsKeys::GuiWindowsShowMode, on);
    Ui_MainWindow *ui = m_window->form();
    for (const CombinableWindow &window : CombinableWindows)
        (ui->*window.button)->setChecked(false);
    for (QPushButton *button : {ui->btn_FlickerUI, ui->btn_IEC, ui->btn_FFTUI})
        button->setChecked(false);
    if (Ui::OtherWidget *panel = m_window->furtherFunctions()) {
        panel->motorButton->setChecked(false);
        panel->lvrtButton->setChecked(false);
    }
    // sendCombinedDataRequest queries whatever the hub marks as shown, so bits left over from the
    // previous view would ask for data of windows that are gone.
    GglobalDataTable::instance()->removeShownWindows(ReplacedWindowBits);
    m_window->showStackedWidget(MainWindow::MultiWindowsPageIndex);
    m_window->splitterPage()->clear();
    const bool slowLink = FunctionButtonGate::overGpibOrUsb();
    // Over GPIB or USB this locks the bar and trend buttons while the mode is on; the branch that
    // turns the mode off enables them again.
    for (const CombinableWindow &window : CombinableWindows) {
        if (window.needsFastLink && slowLink)
            (ui->*window.button)->setEnabled(false);
    }
    ui->btn_CombineUI->setChecked(on);

    if (on) {
        // The windows must be shown before the request, which takes its letters and queries from
        // the bits set here.
        showRememberedWindows();
        m_requests->sendCombinedDataRequest();
    } else {
        for (const CombinableWindow &window : CombinableWindows)
            (ui->*window.button)->setEnabled(true);
        showNumericAlone();
    }
    m_window->sendBtnStates();
}

// Walks the remembered bits in position order. With 0x0B (numeric, wave, bar) on a USB link,
// numeric and wave are shown and bar is skipped. The stored combination is not changed by the
// skip, so bar comes back when the mode is entered over a faster link.
void WindowCombination::showRememberedWindows()
{
    Ui_MainWindow *ui = m_window->form();
    SplitterWidget *splitter = m_window->splitterPage();
    GglobalDataTable *hub = GglobalDataTable::instance();
    const quint32 combination = WindowDataRequests::combination();
    const bool slowLink = FunctionButtonGate::overGpibOrUsb();
    quint32 shown = 0;
    for (int position = 0; position < PositionCount; ++position) {
        const CombinableWindow &window = CombinableWindows[position];
        if (!(combination & (1u << position)))
            continue;
        QPushButton *button = ui->*window.button;
        if (window.needsFastLink && slowLink) {
            hub->removeShownWindows(window.windowBit);
            button->setChecked(false);
            continue;
        }
        if (position == Numeric)
            restoreNumericPageMode();
        // The mark and the button follow the splitter's answer: a window it does not show is
        // neither counted in "shown" nor checked.
        if (splitter->showWindow(position)) {
            shown |= window.windowBit;
            button->setChecked(true);
        }
        hub->addShownWindows(shown);
    }
    // Judged by what this combination shows: a window of another page may
    // still be marked (X-Y), and would leave the page empty.
    if (!shown)
        showNumericFallback();
}

// Reached for example when the combination is 0x18 (bar and trend) and the link is GPIB, so that
// both are skipped. The remembered combination stays as it was.
void WindowCombination::showNumericFallback()
{
    m_window->splitterPage()->showWindow(Numeric);
    GglobalDataTable::instance()->addShownWindows(MW_NUMERIC);
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance()) {
        // The page mode is set before the page change is announced, so receivers of the signal
        // find the 32-item mode in place.
        numeric->setPageMode(GcfgDataNumeric::Item32);
        emit numeric->sigItemPageChanged(WindowDataRequests::FirstNumericPage);
    }
    // Its first item page, on the model and at the instrument.
    m_requests->prepareCombinedNumeric();
    m_window->form()->btn_NumericUI->setChecked(true);
}

// The end of the mode: one window, its display mode and its queries. The hub's set is replaced
// here, not added to, so a mark that ReplacedWindowBits spares, such as X-Y, does not survive.
void WindowCombination::showNumericAlone()
{
    m_window->form()->btn_NumericUI->setChecked(true);
    SplitterWidget *splitter = m_window->splitterPage();
    splitter->clear();
    splitter->showWindow(Numeric);
    sendDisplayMode(CombinableWindows[Numeric].displayName);
    sendNumericRequest();
    GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
}

void WindowCombination::toggleWindow(int position)
{
    // The position indexes CombinableWindows unchecked in the methods called below, so values
    // outside 0 to 4 have to stop here.
    if (position < 0 || position >= PositionCount)
        return;
    m_window->form()->FileSave->setChecked(false);
    if (position == Numeric)
        restoreNumericPageMode();
    m_window->showStackedWidget(MainWindow::MultiWindowsPageIndex);
    if (isModeOn()) {
        // The whole combination is requested again after the change, because display mode and
        // queries describe the set of windows and not the single one that came or went.
        addOrRemoveWindow(position);
        m_requests->sendCombinedDataRequest();
    } else {
        showWindowAlone(position);
        sendDisplayMode(CombinableWindows[position].displayName);
        sendSingleWindowRequest(position);
    }
    m_window->sendBtnStates();
}

// Replaces whatever the splitter holds by one window. The remembered combination is not touched,
// so the next start of the mode still brings back the earlier set.
void WindowCombination::showWindowAlone(int position)
{
    const CombinableWindow &window = CombinableWindows[position];
    SplitterWidget *splitter = m_window->splitterPage();
    splitter->clear();
    // Clearing has to come before checking, or the button of the chosen window would lose its mark
    // again.
    m_gate->clearModuleButtons();
    (m_window->form()->*window.button)->setChecked(true);
    GglobalDataTable::instance()->setShownWindows(window.windowBit);
    if (position == Wave) {
        if (GcfgDataWave *wave = GcfgDataWave::instance())
            wave->slotRangeUpdate();
    }
    splitter->showWindow(position);
}

// Acts on what the splitter really shows, not on the button's check state, which the click itself
// may have changed. That is why the refused cases set the button back explicitly.
void WindowCombination::addOrRemoveWindow(int position)
{
    const CombinableWindow &window = CombinableWindows[position];
    QPushButton *button = m_window->form()->*window.button;
    SplitterWidget *splitter = m_window->splitterPage();
    GglobalDataTable *hub = GglobalDataTable::instance();
    if (splitter->isWindowShown(position)) {
        // The last window stays.
        if (splitter->count() == 1) {
            button->setChecked(true);
            return;
        }
        hub->removeShownWindows(window.windowBit);
        splitter->hideWindow(position);
        button->setChecked(false);
        // Keeps the remembered combination in step, so that the window stays away when the mode is
        // next turned on.
        WindowDataRequests::setCombinationFlag(position, false);
        return;
    }
    // With the limit reached, the window is refused before the hub or the remembered combination
    // is changed; just the button's mark has to be undone.
    if (splitter->count() >= SplitterWidget::MaxShownWindows) {
        button->setChecked(false);
        MessageBoxInfo::instance()->showMessage(tr("Warning"), tr("Maximum allowable combination of 4 forms!"),
                                                MessageBoxInfo::Information, m_window);
        return;
    }
    hub->addShownWindows(window.windowBit);
    button->setChecked(splitter->showWindow(position));
    WindowDataRequests::setCombinationFlag(position, true);
}

// Relies on toggleWindow having checked the position. Wave, vector and trend are cleared and
// queried here, whereas numeric and bar compose their own requests because these depend on the
// state of their window or data object.
void WindowCombination::sendSingleWindowRequest(int position)
{
    ConnectManager *connection = ConnectManager::instance();
    switch (position) {
    case Numeric: sendNumericRequest(); break;
    case Wave:
        connection->sendCommand(QString(InstrumentCommands::ClearDataType));
        connection->sendCommand(DisplayQueries::Wave);
        break;
    case Vector:
        connection->sendCommand(QString(InstrumentCommands::ClearDataType));
        connection->sendCommand(DisplayQueries::Vector);
        break;
    case Bar: GcfgDataBar::instance()->sendDataRequest(); break;
    case Trend:
        connection->sendCommand(QString(InstrumentCommands::ClearDataType));
        connection->sendCommand(DisplayQueries::Trend);
        break;
    default: break;
    }
}
