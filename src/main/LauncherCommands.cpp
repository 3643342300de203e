/*
 * Turns JSON commands from the launcher into left clicks on the window's buttons or into signals,
 * and sends button, connection, modal, master/slave and language messages back over the same link.
 * collectButtons() must run after the form's setupUi(), because it fills the two tables the rest
 * reads: a list in fixed order for the state arrays, and a hash from command name to the buttons
 * to click. Both hold guarded pointers, so a button destroyed later reads as null. Incoming
 * messages leave as commandReceived, and the receiver passes them to handleCommand().
 */
#include "LauncherCommands.h"

#include "Application.h"
#include "OtherWidget.h"
#include "ShellCommunication.h"
#include "ui_MainWindow.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>

namespace {
const char CommandKey[] = "command";
const char ParamKey[] = "param";
const char ConnectStateMessage[] = "connectState";
const char ShowCommand[] = "show";
const char ButtonStatesMessage[] = "btnStates";
const char ModalMessage[] = "modal";
const char NoModalMessage[] = "noModal";
const char MasterSlaveStateMessage[] = "masterSlaveState";
const char FocusCommand[] = "focus";
const char LanguageCommand[] = "language";
const char CurrentCopyCommand[] = "curProcessIndex";
const char IndexKey[] = "index";
const char DeviceIndexKey[] = "deviceIndex";
const char EnabledKey[] = "enabled";
const char CheckedKey[] = "checked";

// Looks the panel up afresh at each call and gives null while the application object or its panel
// is missing, so both collecting methods test the result.
Ui::OtherWidget *furtherFunctionsPanel()
{
    Application *app = Application::instance();
    return app && app->otherWidget() ? app->otherWidget()->getUI() : nullptr;
}
} // namespace

LauncherCommands::LauncherCommands(QObject *parent)
    : QObject(parent)
    , m_shell(new ShellCommunication(this))
{
    // Signal to signal: the message is passed on, not carried out here, so the main window can
    // activate itself before it calls handleCommand().
    connect(m_shell, &ShellCommunication::commandReceived, this, &LauncherCommands::commandReceived);
}

void LauncherCommands::collectButtons(Ui_MainWindow *form)
{
    collectLauncherButtons(form);
    collectCommandButtons(form);
}

// A button's place is its only identity in the state arrays, so inserting or swapping an entry
// changes the meaning of the places after it. The form fills places 0 to 24, the panel 25 to 31.
void LauncherCommands::collectLauncherButtons(Ui_MainWindow *ui)
{
    // The order of the launcher's arrays.
    m_launcherButtons = {
        ui->btn_Start,      ui->btn_Single,      ui->btn_IntgStart,       ui->btn_IntgReset,
        ui->btn_IntgSetting, ui->btn_IndepIntegSwitch, ui->btn_StoreStart, ui->btn_StoreReset,
        ui->btn_StoreSetting, ui->btn_NumericUI, ui->btn_WaveUI,          ui->btn_VectorUI,
        ui->btn_BarUI,      ui->btn_TrendUI,     ui->btn_CombineUI,       ui->btn_IEC,
        ui->btn_FFTUI,      ui->btn_FlickerUI,   ui->btn_AllView,         ui->PrintSetting,
        ui->FileSave,       ui->pushButton_measure, ui->pushButton_configure, ui->ScreenShot,
        ui->FileManagerBtn,
    };
    // The panel of further functions exists before the window; without it its places stay empty.
    Ui::OtherWidget *panel = furtherFunctionsPanel();
    const QList<QPushButton *> panelButtons =
        panel ? QList<QPushButton *>{panel->motorButton, panel->rawDataButton, panel->cycleButton, panel->xyButton,
                                     panel->lvrtButton, panel->masterSlaveButton, panel->replayButton}
              : QList<QPushButton *>();
    for (QPushButton *button : panelButtons)
        m_launcherButtons << button;
    // Without the panel the list has 25 entries; seven nulls bring it to 32, so the arrays keep
    // their length and the missing buttons report as disabled and unchecked.
    while (m_launcherButtons.size() < LauncherButtonCount)
        m_launcherButtons << nullptr;
}

// Maps a command name to the buttons it clicks, in click order. Names match exactly, case
// included, and insert() replaces an earlier entry of the same name.
void LauncherCommands::collectCommandButtons(Ui_MainWindow *ui)
{
    const QList<QPair<const char *, QAbstractButton *>> formCommands = {
        {"connect", ui->Btn_connectDevice1},
        {"printSettings", ui->PrintSetting},
        {"save", ui->FileSave},
        {"measure", ui->pushButton_measure},
        {"configure", ui->pushButton_configure},
        {"screenshot", ui->ScreenShot},
        {"filemanager", ui->FileManagerBtn},
        {"help", ui->help},
        {"start", ui->btn_Start},
        {"single", ui->btn_Single},
        {"integStart", ui->btn_IntgStart},
        {"integStop", ui->btn_IntgReset},
        {"integSet", ui->btn_IntgSetting},
        {"indepIntegSwitch", ui->btn_IndepIntegSwitch},
        {"storeStart", ui->btn_StoreStart},
        {"storeStop", ui->btn_StoreReset},
        {"storeSet", ui->btn_StoreSetting},
        {"numeric", ui->btn_NumericUI},
        {"wave", ui->btn_WaveUI},
        {"vector", ui->btn_VectorUI},
        {"bar", ui->btn_BarUI},
        {"trend", ui->btn_TrendUI},
        {"combine", ui->btn_CombineUI},
        {"iec", ui->btn_IEC},
        {"fft", ui->btn_FFTUI},
        {"flicker", ui->btn_FlickerUI},
    };
    for (const auto &command : formCommands)
        m_commandButtons.insert(QLatin1String(command.first), {command.second});

    Ui::OtherWidget *panel = furtherFunctionsPanel();
    // The panel's commands then stay out of the table: handleCommand() clicks nothing for "motor"
    // or "replay", yet still reports them as handled.
    if (!panel)
        return;
    const QList<QPair<const char *, QAbstractButton *>> panelCommands = {
        {"motor", panel->motorButton}, {"rawData", panel->rawDataButton}, {"cycle", panel->cycleButton},
        {"xy", panel->xyButton},       {"lvrt", panel->lvrtButton},
    };
    for (const auto &command : panelCommands)
        m_commandButtons.insert(QLatin1String(command.first), {command.second});
    // These two windows open from the numeric display.
    m_commandButtons.insert(QStringLiteral("masterSlave"), {ui->btn_NumericUI, panel->masterSlaveButton});
    m_commandButtons.insert(QStringLiteral("replay"), {ui->btn_NumericUI, panel->replayButton});
}

quint16 LauncherCommands::launcherPort() const
{
    return m_shell->localPort();
}

// The plain pointers are for immediate use: unlike the guarded ones in the table, they do not turn
// null when a button is destroyed.
QList<QAbstractButton *> LauncherCommands::launcherButtons() const
{
    QList<QAbstractButton *> buttons;
    for (const QPointer<QAbstractButton> &button : m_launcherButtons)
        buttons << button.data();
    return buttons;
}

QList<QAbstractButton *> LauncherCommands::commandButtons(const QString &command) const
{
    QList<QAbstractButton *> buttons;
    // value() gives an empty list for an unknown command and, unlike operator[], adds no entry to
    // the hash.
    for (const QPointer<QAbstractButton> &button : m_commandButtons.value(command))
        buttons << button.data();
    return buttons;
}

void LauncherCommands::clickButton(QAbstractButton *button)
{
    // Keeps watch on the button across both events, and makes a null argument do nothing.
    QPointer<QAbstractButton> target(button);
    if (!target)
        return;
    const QPoint centre = target->rect().center();
    const QPoint globalCentre = target->mapToGlobal(centre);
    // The second button argument is the state after the event: left is down after the press,
    // nothing is down after the release.
    QMouseEvent press(QEvent::MouseButtonPress, centre, globalCentre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once, so the button's reactions to the press are finished when it
    // returns.
    QCoreApplication::sendEvent(target, &press);
    // The press may have closed the page that holds the button.
    if (!target)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, centre, globalCentre, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

void LauncherCommands::handleCommand(const QJsonObject &json)
{
    // Missing fields or fields of the wrong type give an empty command and index 0, the defaults
    // of the JSON conversions.
    const QString command = json.value(QLatin1String(CommandKey)).toString();
    const int index = json.value(QLatin1String(ParamKey)).toObject().value(QLatin1String(IndexKey)).toInt();
    if (command == QLatin1String(ShowCommand)) {
        emit showRequested();
    } else if (command == QLatin1String(ButtonStatesMessage)) {
        sendBtnStates();
    } else if (m_commandButtons.contains(command)) {
        // As the user's click: the button's own rules decide what happens.
        for (const QPointer<QAbstractButton> &button : m_commandButtons.value(command))
            clickButton(button);
    } else if (command == QLatin1String(FocusCommand)) {
        emit focusRequested();
    } else if (command == QLatin1String(LanguageCommand)) {
        emit languageRequested(index);
    } else if (command == QLatin1String(MasterSlaveStateMessage)) {
        emit masterSlaveDataRequested();
    } else if (command == QLatin1String(CurrentCopyCommand)) {
        // The launcher shows this copy: nothing of its own to let go.
        if (index == m_deviceIndex)
            return;
        // Example: with own index 0, a message naming index 2 gets here, while one naming index 0
        // has already returned and skips commandHandled too.
        emit otherCopyShown();
    }
    // Reached by unknown commands as well, so a listener cannot take this signal as proof that
    // something was clicked.
    emit commandHandled();
}

// Builds the same shape that handleCommand() reads, with the index inside "param", so a language
// message looks alike in both directions.
void LauncherCommands::sendLanguage(int index)
{
    const QJsonObject param{{QLatin1String(IndexKey), index}};
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(LanguageCommand)}, {QLatin1String(ParamKey), param}});
}

// Fills two parallel arrays: entry 9 of each describes the numeric button, as in
// m_launcherButtons. A button inside a disabled parent counts as disabled too.
void LauncherCommands::sendBtnStates()
{
    QJsonArray enabled;
    QJsonArray checked;
    for (const QPointer<QAbstractButton> &button : qAsConst(m_launcherButtons)) {
        enabled.append(button && button->isEnabled());
        checked.append(button && button->isChecked());
    }
    const QJsonObject param{{QLatin1String(CheckedKey), checked},
                            {QLatin1String(DeviceIndexKey), m_deviceIndex},
                            {QLatin1String(EnabledKey), enabled}};
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(ButtonStatesMessage)}, {QLatin1String(ParamKey), param}});
}

void LauncherCommands::sendConnectState(bool connected)
{
    const QJsonObject param{{QStringLiteral("connected"), connected}, {QLatin1String(DeviceIndexKey), m_deviceIndex}};
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(ConnectStateMessage)}, {QLatin1String(ParamKey), param}});
}

void LauncherCommands::onConnectStateChanged(IODeviceInterface::Type type, IODeviceInterface::State state)
{
    // States other than connected and unconnected match neither test below and send nothing, so
    // the launcher keeps the last state it was told.
    Q_UNUSED(type)
    if (state == IODeviceInterface::Connected)
        sendConnectState(true);
    else if (state == IODeviceInterface::Unconnected)
        sendConnectState(false);
}

void LauncherCommands::sendModalCommand()
{
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(ModalMessage)}});
}

void LauncherCommands::sendNoModalCommand()
{
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(NoModalMessage)}});
}

void LauncherCommands::sendMasterSlaveState()
{
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(MasterSlaveStateMessage)}});
}

// Every outgoing message passes through here and leaves as compact JSON, which contains no line
// breaks.
void LauncherCommands::sendToLauncher(const QJsonObject &message)
{
    m_shell->sendData(QJsonDocument(message).toJson(QJsonDocument::Compact));
}
