#include "CustomMenuButton.h"

#include "CustomMenu.h"
#include "NativeWindow.h"

CustomMenuButton::CustomMenuButton(QWidget *parent)
    : QPushButton(parent)
    , menu(new CustomMenu(nullptr, true))
{
    menu->hide();
    connect(menu, QOverload<int>::of(&CustomMenu::activated), this, QOverload<int>::of(&CustomMenuButton::activated));
    connect(menu, QOverload<const QString &>::of(&CustomMenu::activated), this,
            QOverload<const QString &>::of(&CustomMenuButton::activated));
    connect(this, &QPushButton::clicked, this, &CustomMenuButton::onClicked);
}

// The menu is a window of its own, not a child.
CustomMenuButton::~CustomMenuButton()
{
    delete menu;
}

void CustomMenuButton::addItem(const QString &text)
{
    menu->addItem(text);
}

void CustomMenuButton::clear()
{
    menu->clear();
}

void CustomMenuButton::onClicked()
{
    // Qt's own global position goes stale in a copy embedded in the launcher
    // shell; the window system knows where the button is shown.
    const QPoint lowerLeft = NativeWindow::visibleScreenArea(this).topLeft() + QPoint(0, height());
    menu->move(lowerLeft - QPoint(MenuOffsetLeft, MenuOffsetUp));
    menu->show();
}
