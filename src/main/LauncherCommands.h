#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

#include "IODeviceInterface.h"

class QAbstractButton;
class ShellCommunication;
class Ui_MainWindow;

// The launcher's side of a copy: the link to the launcher, the buttons whose
// states it mirrors, the commands that click them, and the messages the copy
// sends back (button states, connection state, modal dialogs).
class LauncherCommands : public QObject
{
    Q_OBJECT

public:
    // Buttons whose states the launcher mirrors: 25 of the form, 7 of the panel of further functions.
    static constexpr int LauncherButtonCount = 32;

    explicit LauncherCommands(QObject *parent = nullptr);

    // Takes the form's buttons and those of the panel of further functions.
    void collectButtons(Ui_MainWindow *form);

    quint16 launcherPort() const;
    // This copy's place in the launcher, sent with every state message.
    void setDeviceIndex(int index) { m_deviceIndex = index; }
    int deviceIndex() const { return m_deviceIndex; }

    // The buttons whose states the launcher mirrors, in the order of its
    // "btnStates" arrays; a button that does not exist is null.
    QList<QAbstractButton *> launcherButtons() const;
    // The buttons a launcher command clicks, in click order; empty for a
    // command that clicks nothing.
    QList<QAbstractButton *> commandButtons(const QString &command) const;
    // A left click as the user makes it: press and release at the button's
    // centre through the normal event dispatch, so a disabled button and the
    // event filters refuse it as they refuse the mouse.
    static void clickButton(QAbstractButton *button);

    // Carries out one command of the launcher; what the window itself does
    // (show, focus, language) it asks for by signal.
    void handleCommand(const QJsonObject &json);

    void sendBtnStates();
    void sendConnectState(bool connected);
    void sendModalCommand();
    void sendNoModalCommand();
    void sendMasterSlaveState();
    void sendLanguage(int index);
    // Reports the outcome of a connection attempt, not the attempt itself.
    void onConnectStateChanged(IODeviceInterface::Type type, IODeviceInterface::State state);

signals:
    // A command arrived over the link.
    void commandReceived(const QJsonObject &json);
    void showRequested();
    void focusRequested();
    void languageRequested(int index);
    // The launcher asks for the master/slave data.
    void masterSlaveDataRequested();
    // The launcher shows another copy.
    void otherCopyShown();
    // A command was carried out; not after one that names this copy as the one shown.
    void commandHandled();

private:
    void collectLauncherButtons(Ui_MainWindow *form);
    void collectCommandButtons(Ui_MainWindow *form);
    void sendToLauncher(const QJsonObject &message);

    ShellCommunication *m_shell = nullptr;
    QList<QPointer<QAbstractButton>> m_launcherButtons;
    QHash<QString, QList<QPointer<QAbstractButton>>> m_commandButtons;
    int m_deviceIndex = 0;
};
