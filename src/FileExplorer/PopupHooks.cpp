/*
 * Holds one set of hooks for the whole process and forwards pop-ups and dialogs to it. A second
 * install replaces the first.
 */
#include "PopupHooks.h"

#include <utility>

namespace {
const QObject *g_owner = nullptr;
PopupHooks::PopupRegistrar g_registrar;
PopupHooks::CloseDialogConnector g_closeConnector;
} // namespace

namespace PopupHooks {

void install(const QObject *owner, PopupRegistrar registrar, CloseDialogConnector closeConnector)
{
    g_owner = owner;
    g_registrar = std::move(registrar);
    g_closeConnector = std::move(closeConnector);
}

void uninstall(const QObject *owner)
{
    // An earlier owner that goes late must not clear its successor's hooks; the pointer is
    // compared, never dereferenced.
    if (owner != g_owner)
        return;
    g_owner = nullptr;
    g_registrar = nullptr;
    g_closeConnector = nullptr;
}

void registerPopup(QWidget *popup)
{
    if (g_registrar)
        g_registrar(popup);
}

void connectCloseDialog(QWidget *dialog)
{
    if (g_closeConnector)
        g_closeConnector(dialog);
}

} // namespace PopupHooks
