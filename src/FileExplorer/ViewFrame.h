#pragma once

#include <QFrame>

class CustomMenu;

// The frame around the explorer's two views. A right click anywhere in it
// opens the file context menu; just before, menuAboutToShow lets the explorer
// set the items for what lies under the pointer (the menu opens on the press,
// before any release). The chosen item comes out as one signal per action.
class ViewFrame : public QFrame
{
    Q_OBJECT

public:
    enum MenuItem { Open, Rename, Cut, Copy, Paste, Remove, Mkdir, MenuItemCount };

    explicit ViewFrame(QWidget *parent = nullptr);
    ~ViewFrame() override;

    void retranslate();
    // Bit i enables item i; Paste also needs pasteEnabled.
    void setActionMask(int mask) { actionMask = mask; }
    int getActionMask() const { return actionMask; }
    void setPasteEnabled(bool enabled) { pasteEnabled = enabled; }
    bool isPasteEnabled() const { return pasteEnabled; }
    CustomMenu *contextMenu() const { return menu; }

    // Where the menu opens for a cursor position, kept within the usable
    // screen (the desktop less the task bar at its bottom or right edge).
    static QPoint menuPosition(const QPoint &cursor, const QSize &menuSize, const QRect &desktop,
                               const QRect &available);

signals:
    // Connected directly: the mask set by its receivers is the one shown.
    void menuAboutToShow();
    void openTriggered();
    void renameTriggered();
    void cutTriggered();
    void copyTriggered();
    void pasteTriggered();
    void removeTriggered();
    void mkdirTriggered();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void initMenu();
    void addMenuItems();
    void dispatch(int index);

    CustomMenu *menu = nullptr;
    bool pasteEnabled = false;
    int actionMask = 0;
};
