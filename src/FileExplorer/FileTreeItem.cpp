/*
 * Builds a fixed-size row of two labels and turns a left press and release into clicked(). Pixel
 * sizes go through one scaling helper, except the gap between the labels. The pressed look is only
 * a style sheet swapped on the text label, so no pressed state is stored.
 */
#include "FileTreeItem.h"

#include "ScreenDpiAdapter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int IconSide = 23;
constexpr int TextWidth = 87;
constexpr int TextHeight = 23;
constexpr int TextIndent = 7;
constexpr int Spacing = 10;
constexpr int RightMargin = 19;
constexpr int ItemWidth = 139;
constexpr int ItemHeight = 30;
const char IconStyle[] = "QLabel{background-color: transparent;}";
const char TextStyle[] = "QLabel{color:white;background-color: transparent;}";
const char PressedStyle[] =
    "QLabel{border-image: url(:/FileManager/selected.png); border-radius: 4px; color:white;background-color: transparent;}";
const char ReleasedStyle[] = "QLabel{ color:white;background-color: transparent;}";

int scaled(int pixels)
{
    // The fraction is cut off: 23 pixels at a factor of 1.25 give 28, not 28.75.
    return int(pixels * ScreenDpiAdapter::scalingFactor());
}
} // namespace

FileTreeItem::FileTreeItem(const QString &text, const QString &iconPath, QWidget *parent)
    : QWidget(parent)
    , iconLabel(new QLabel(this))
    , textLabel(new QLabel(this))
{
    textLabel->setText(text);
    // The size must be fixed before setIcon, which scales the picture to the label's current size.
    iconLabel->setFixedSize(scaled(IconSide), scaled(IconSide));
    setIcon(iconPath);
    textLabel->setFixedSize(scaled(TextWidth), scaled(TextHeight));
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel->setContentsMargins(scaled(TextIndent), 0, 0, 0);
    textLabel->setStyleSheet(QString::fromLatin1(TextStyle));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel);
    layout->setSpacing(Spacing);
    layout->setContentsMargins(0, 0, scaled(RightMargin), 0);
    // At scale 1 the parts fill the width exactly: 23 + 10 + 87 + 19 = 139.
    setFixedSize(scaled(ItemWidth), scaled(ItemHeight));
}

FileTreeItem::FileTreeItem(QWidget *parent)
    : FileTreeItem(QString(), QString(), parent)
{
}

void FileTreeItem::setIcon(const QString &path)
{
    const QPixmap picture(path);
    // A missing or unreadable picture, or the empty path of the default constructor, clears the
    // icon instead of scaling a null pixmap.
    iconLabel->setPixmap(picture.isNull() ? QPixmap()
                                          : picture.scaled(iconLabel->size(), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation));
    iconLabel->setStyleSheet(QString::fromLatin1(IconStyle));
}

void FileTreeItem::setText(const QString &text)
{
    textLabel->setText(text);
}

QString FileTreeItem::text() const
{
    return textLabel->text();
}

void FileTreeItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        textLabel->setStyleSheet(QString::fromLatin1(PressedStyle));
}

void FileTreeItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    textLabel->setStyleSheet(QString::fromLatin1(ReleasedStyle));
    // Sent after the look is reset, so slots see the item released. The pointer's position is not
    // checked: letting go after dragging off the item still counts.
    emit clicked();
}
