/*
 * Shows a list of push buttons over a stretched background picture. addItem() gives each button
 * its position as the id in the button group, and lookups by index go through that id. A click
 * hides the menu and is reported twice, by index and by text; the index is then remembered, so
 * that the next showing can put the focus on the same item.
 */
#include "CustomMenu.h"

#include "PopupHooks.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QMargins LayoutMargins(15, 15, 15, 24);
constexpr int LayoutSpacing = 5;
const char ObjectName[] = "viewFrame";
// This style highlights the item that has the focus; HoverStyle highlights the one under the
// pointer and also dims disabled items.
const char FocusStyle[] =
    "QPushButton{background-color:#363636;border-image:none; outline:none;color: white;border-radius: 3px}"
    "QPushButton:focus{background-color:#FC7E45;} QPushButton:checked{background-color:#FC7E45;}";
const char HoverStyle[] =
    "QPushButton{background-color:#363636;border-image:none; outline:none;color: white;border-radius: 3px}"
    "QPushButton:hover{background-color:#FC7E45;} QPushButton:checked{background-color:#FC7E45;}"
    "QPushButton:disabled{color: #444444;}";
const char Background[] = ":/FileManager/menu_bg.png";
// The background's border parts, in the picture and on the menu alike.
constexpr int BorderMargin = 15;

// Draws the picture as nine parts: corners kept, edges and centre stretched.
void drawNinePart(QPainter &painter, const QRect &target, const QPixmap &picture, int margin)
{
    if (picture.isNull())
        return;
    // Four cut lines on each axis bound three strips: a picture 100 pixels wide with a margin of
    // 15 is cut at 0, 15, 85 and 100.
    const int sourceX[] = {0, margin, picture.width() - margin, picture.width()};
    const int sourceY[] = {0, margin, picture.height() - margin, picture.height()};
    // QRect::right() is the last pixel inside, so 1 is added to get the edge: a target 200 wide
    // starting at 0 has right() = 199 and cut lines at 0, 15, 185 and 200.
    const int targetX[] = {target.left(), target.left() + margin, target.right() + 1 - margin, target.right() + 1};
    const int targetY[] = {target.top(), target.top() + margin, target.bottom() + 1 - margin, target.bottom() + 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // QRect takes its second corner as included, hence the -1: the first strip runs from 0
            // to 14, which is 15 pixels.
            const QRect from(QPoint(sourceX[column], sourceY[row]), QPoint(sourceX[column + 1] - 1, sourceY[row + 1] - 1));
            const QRect to(QPoint(targetX[column], targetY[row]), QPoint(targetX[column + 1] - 1, targetY[row + 1] - 1));
            // When the picture or the menu measures 30 pixels or less in one direction, the middle
            // strip comes out empty or reversed and is skipped.
            if (from.isValid() && to.isValid())
                painter.drawPixmap(to, picture, from);
        }
    }
}
} // namespace

CustomMenu::CustomMenu(QWidget *parent, bool focusStyle)
    : QFrame(parent)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(LayoutMargins);
    layout->setSpacing(LayoutSpacing);
    buttonGroup = new QButtonGroup(this);
    connect(buttonGroup, &QButtonGroup::idClicked, this, &CustomMenu::onClicked);
    setObjectName(QString::fromLatin1(ObjectName));
    setStyleSheet(QString::fromLatin1(focusStyle ? FocusStyle : HoverStyle));
    setFixedWidth(MenuWidth);
    m_background.load(QString::fromLatin1(Background));
}

void CustomMenu::addItem(const QString &text)
{
    auto *button = new QPushButton(text, this);
    // Polished first, so that the style sheet's own sizing cannot undo the height.
    button->ensurePolished();
    button->setFixedHeight(itemHeight);
    // The id is the number of items already present, so the first gets 0 and the ids stay without
    // gaps as long as items leave only through clear().
    buttonGroup->addButton(button, buttonGroup->buttons().size());
    layout->addWidget(button);
}

void CustomMenu::clear()
{
    // buttons() returns a list of its own, so the loop can take buttons out of the group while it
    // runs.
    const QList<QAbstractButton *> buttons = buttonGroup->buttons();
    for (QAbstractButton *button : buttons) {
        buttonGroup->removeButton(button);
        // Deleting a button also removes it from the layout. m_currentIndex is not reset, so a
        // refilled menu focuses the item at the same position.
        delete button;
    }
}

void CustomMenu::setItemEnabled(int index, bool enabled)
{
    // An unknown index gives null, and the call then does nothing.
    if (QAbstractButton *button = buttonGroup->button(index))
        button->setEnabled(enabled);
}

int CustomMenu::count() const
{
    return buttonGroup->buttons().size();
}

QString CustomMenu::itemText(int index) const
{
    const QAbstractButton *button = buttonGroup->button(index);
    return button ? button->text() : QString();
}

bool CustomMenu::isItemEnabled(int index) const
{
    const QAbstractButton *button = buttonGroup->button(index);
    return button && button->isEnabled();
}

void CustomMenu::onClicked(int index)
{
    // Hidden first, so that the menu is gone before a receiver opens a window of its own.
    hide();
    emit activated(index);
    emit activated(itemText(index));
    // Stored after both signals, so during them m_currentIndex still holds the earlier choice.
    m_currentIndex = index;
}

void CustomMenu::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // If the remembered index matches no item, the focus is left alone.
    if (QAbstractButton *previous = buttonGroup->button(m_currentIndex))
        previous->setFocus(Qt::OtherFocusReason);
    PopupHooks::registerPopup(this);
}

void CustomMenu::paintEvent(QPaintEvent *event)
{
    // QFrame's own painting is not called: the picture makes up the whole background.
    Q_UNUSED(event)
    QPainter painter(this);
    drawNinePart(painter, rect(), m_background, BorderMargin);
}
