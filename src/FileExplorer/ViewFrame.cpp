/*
 * Builds the file context menu once and reuses it for each right click. A click first lets
 * receivers of menuAboutToShow set the action mask and paste flag, then places the menu, applies
 * both to the items and shows it. A chosen item returns as an index, which dispatch turns into a
 * signal. Item texts, mask bits and dispatch all depend on the order of MenuItem.
 */
#include "ViewFrame.h"

#include "CustomMenu.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The size asked of the menu when it is placed; its fixed width and its
// layout's height override it.
const QSize PlacementRequest(100, 100);

// Must stay in MenuItem order. The macro only marks the texts for translation; addMenuItems looks
// them up, so a language change can fill the menu again.
const char *const ItemTexts[ViewFrame::MenuItemCount] = {
    QT_TRANSLATE_NOOP("ViewFrame", "Open"),  QT_TRANSLATE_NOOP("ViewFrame", "Rename"),
    QT_TRANSLATE_NOOP("ViewFrame", "Cut"),   QT_TRANSLATE_NOOP("ViewFrame", "Copy"),
    QT_TRANSLATE_NOOP("ViewFrame", "Paste"), QT_TRANSLATE_NOOP("ViewFrame", "Remove"),
    QT_TRANSLATE_NOOP("ViewFrame", "Mkdir"),
};
} // namespace

ViewFrame::ViewFrame(QWidget *parent)
    : QFrame(parent)
    , menu(new CustomMenu(nullptr, false))
{
    initMenu();
}

// The menu is a window of its own, not a child.
ViewFrame::~ViewFrame()
{
    delete menu;
}

void ViewFrame::initMenu()
{
    addMenuItems();
    menu->adjustSize();
    connect(menu, QOverload<int>::of(&CustomMenu::activated), this, &ViewFrame::dispatch);
}

void ViewFrame::addMenuItems()
{
    for (const char *text : ItemTexts)
        menu->addItem(QCoreApplication::translate("ViewFrame", text));
}

void ViewFrame::retranslate()
{
    menu->clear();
    addMenuItems();
}

void ViewFrame::dispatch(int index)
{
    switch (index) {
    case Open: emit openTriggered(); break;
    case Rename: emit renameTriggered(); break;
    case Cut: emit cutTriggered(); break;
    case Copy: emit copyTriggered(); break;
    case Paste: emit pasteTriggered(); break;
    case Remove: emit removeTriggered(); break;
    case Mkdir: emit mkdirTriggered(); break;
    default: break;
    }
}

// Too far right, the menu is pushed back to the edge; too low, it opens above the cursor. On a
// 1920x1080 desktop with a 40-pixel bottom bar the limits are 1919 and 1039, so a 120x200 menu at
// (1850, 900) moves to (1799, 700).
QPoint ViewFrame::menuPosition(const QPoint &cursor, const QSize &menuSize, const QRect &desktop,
                               const QRect &available)
{
    int usableWidth = desktop.width() - 1;
    int usableHeight = desktop.height() - 1;
    // Linux has no task-bar query; the available area says where panels sit.
    const int bottomBar = desktop.bottom() - available.bottom();
    const int rightBar = desktop.right() - available.right();
    if (bottomBar > 0)
        usableHeight -= bottomBar;
    if (rightBar > 0)
        usableWidth -= rightBar;
    QPoint position = cursor;
    if (position.x() + menuSize.width() > usableWidth)
        position.setX(usableWidth - menuSize.width());
    if (position.y() + menuSize.height() > usableHeight)
        position.setY(position.y() - menuSize.height());
    return position;
}

void ViewFrame::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // Has to come before the mask and paste flag are read below.
    emit menuAboutToShow();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QPoint position =
        menuPosition(QCursor::pos(), menu->size(), screen->virtualGeometry(), screen->availableGeometry());
    menu->setGeometry(QRect(position, PlacementRequest));
    for (int item = 0; item < MenuItemCount; ++item) {
        // A mask of 17 has bits 0 and 4 set, which enables Open and, if pasteEnabled is also set,
        // Paste.
        bool enabled = actionMask & (1 << item);
        if (item == Paste)
            enabled = enabled && pasteEnabled;
        menu->setItemEnabled(item, enabled);
    }
    menu->show();
}
