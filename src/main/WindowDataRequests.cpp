/*
 * Composes what the instrument is told about the shown windows and keeps the remembered
 * combination in the settings store. The combined request starts from the shown-window bits in
 * GglobalDataTable, so callers must update those before calling it; letters and queries are then
 * taken from one reading of the bits. Where data is requested, the clearing command goes out ahead
 * of the queries. The combination is reached through one getter and one setter, which keep it
 * within five bits.
 */
#include "WindowDataRequests.h"

#include "ConnectManager.h"
#include "DeviceSessions.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataBar.h"
#include "GcfgDataNumeric.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "MainWindow.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "OtherWidget.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ShownWindowsQuery.h"
#include "T830Object.h"
#include "WinNumeric.h"
#include "ui_MainWindow.h"

namespace {
// Three queries sent as one command, separated by line ends; %1 takes the order index of the
// numeric data.
const char MasterSlaveQueryFormat[] = ":BASical:DATA?\nSIGMa:BASical:DATA?\n:HARMonics:DATA? %1,1\n";
const char FirstCombinedNumericWindow[] = "ITEM32";

// The combined windows in the order of their letters in the display mode.
struct CombinedWindow
{
    quint32 windowBit;
    char letter;
};
// The row order fixes the order of the letters: with numeric, wave and trend shown, the display
// mode becomes "NWT" whatever order they were opened in.
const CombinedWindow CombinedWindows[] = {
    {MW_NUMERIC, 'N'}, {MW_WAVE, 'W'}, {MW_VECTOR, 'V'}, {MW_BAR, 'B'}, {MW_TREND, 'T'},
};
} // namespace

WindowDataRequests::WindowDataRequests(MainWindow *window)
    : QObject(window)
    , m_window(window)
{
}

void WindowDataRequests::sendCombinedDataRequest()
{
    const quint32 shown = GglobalDataTable::instance()->shownWindows();
    QString letters;
    for (const CombinedWindow &window : CombinedWindows) {
        if (shown & window.windowBit)
            letters += QLatin1Char(window.letter);
    }
    // Happens when the hub marks just windows outside the table, such as X-Y; sending on would set
    // a display mode with an empty name.
    if (letters.isEmpty())
        return;
    GcfgDataBar *bar = GcfgDataBar::instance();
    const WinNumeric *numeric = WinNumeric::current();
    const QString numericQuery = numeric ? numeric->dataRequestCommand() : QString();
    const QString queries = composeShownWindowsQuery(shown, numericQuery, quint16(bar->getStartOrder()),
                                                     quint16(bar->getEndOrder()));
    ConnectManager *connection = ConnectManager::instance();
    // The display mode goes first, then the clearing, then the queries, so that the clearing
    // cannot fall on the queries just sent.
    connection->sendBytes(QString(InstrumentCommands::DisplayMode).arg(letters).toLatin1());
    connection->sendCommand(QString(InstrumentCommands::ClearDataType));
    if (!queries.isEmpty())
        connection->sendCommand(queries);
}

void WindowDataRequests::requestMasterSlaveData()
{
    MeasureWindows *windows = m_window->measureWindows();
    if (!windows || !windows->masterSlave())
        return;
    const GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    // Without numeric data the query still goes out, with order 0.
    const int order = numeric ? numeric->getAllOrderIndex() : 0;
    ConnectManager *connection = ConnectManager::instance();
    connection->sendCommand(QString(InstrumentCommands::ClearDataType));
    connection->sendCommand(QString::fromLatin1(MasterSlaveQueryFormat).arg(order));
}

// Sets the page in the program's model first and then at the instrument, both from
// FirstNumericPage; if the two differed, the window would show another page than the one being
// sent.
void WindowDataRequests::prepareCombinedNumeric()
{
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance())
        numeric->slotNumItemPageChange(FirstNumericPage);
    ConnectManager *connection = ConnectManager::instance();
    connection->sendBytes(QString(InstrumentCommands::NumericWindow).arg(QLatin1String(FirstCombinedNumericWindow)).toLatin1());
    connection->sendBytes(QString(InstrumentCommands::NumericCustomPage).arg(FirstNumericPage).toLatin1());
}

quint32 WindowDataRequests::combination()
{
    // The default 1 is bit 0, numeric alone. The mask drops bits above the fifth, so a stored 0x23
    // reads as 0x03, numeric and wave.
    return SettingsAccess::value(SettingsKeys::GuiOthersCombinaion, 1).toUInt() & CombinationBits;
}

void WindowDataRequests::setCombinationFlag(int position, bool on)
{
    if (position < 0 || position >= CombinationPositions)
        return;
    // Reads, changes one bit and writes back: from 0x03, position 3 on gives 0x0B; from there,
    // position 0 off gives 0x0A. The other windows' bits are kept.
    quint32 bits = combination();
    if (on)
        bits |= 1u << position;
    else
        bits &= ~(1u << position);
    SettingsAccess::setValue(SettingsKeys::GuiOthersCombinaion, quint64(bits));
}

void WindowDataRequests::applyMeasureMode(int windowIndex)
{
    const int mode = measureModeOfWindow(quint32(windowIndex));
    // Stored first: the session's seconds display reads it.
    SettingsAccess::setValue(SettingsKeys::SysMeasureMode, mode);
    // Without a session the mode still reaches the store and the analyzer.
    if (T830Object *current = m_window->deviceSessions()->currentSession())
        current->setMeasureMode(mode);
    GPowerAnalyzer::instance()->setMeasureMode(quint32(mode));
    // Worked out anew at each call, so moving on to a window of another mode clears the flag.
    m_iecOrFlicker = mode == MM_IEC_HARMONIC || mode == MM_FLICKER;
}

// An index without a button here, such as the combination page, changes nothing. The last three
// buttons sit on a panel that may not exist, hence the null checks.
void WindowDataRequests::checkWindowButton(int windowIndex)
{
    Ui_MainWindow *ui = m_window->form();
    Ui::OtherWidget *panel = m_window->furtherFunctions();
    QPushButton *button = nullptr;
    switch (windowIndex) {
    case MW_IEC_HARMONIC: button = ui->btn_IEC; break;
    case MW_FFT: button = ui->btn_FFTUI; break;
    case MW_FLICKER: button = ui->btn_FlickerUI; break;
    case MW_MOTOR: button = panel ? panel->motorButton : nullptr; break;
    case MW_CYCLE: button = panel ? panel->cycleButton : nullptr; break;
    case MW_LVRT: button = panel ? panel->lvrtButton : nullptr; break;
    default: break;
    }
    if (button)
        button->setChecked(true);
}
