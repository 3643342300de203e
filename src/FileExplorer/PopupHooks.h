#pragma once

#include <functional>

class QObject;
class QWidget;

// What the explorer's pop-ups need of the application and the main window,
// which this library cannot link: the main window installs both hooks at
// start and removes them when it goes.
namespace PopupHooks {

// Registers a shown pop-up as the application's open one, so that a press
// outside it or the application's deactivation hides it.
using PopupRegistrar = std::function<void(QWidget *popup)>;
// Makes the dialog hide when the connected instrument is disconnected.
using CloseDialogConnector = std::function<void(QWidget *dialog)>;

// The owner is the object that installed the hooks; only it removes them.
void install(const QObject *owner, PopupRegistrar registrar, CloseDialogConnector closeConnector);
void uninstall(const QObject *owner);

// Without installed hooks both do nothing.
void registerPopup(QWidget *popup);
void connectCloseDialog(QWidget *dialog);

} // namespace PopupHooks
