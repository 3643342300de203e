/*
 * Paints table cells and places their rename editor. Each cell is filled first, then column 0 gets
 * an icon and an indented name while the other columns get text alone, shortened to the width
 * left. Some offsets follow the screen's scaling factor and others are plain pixels, so a changed
 * constant has to be checked at more than one scale.
 */
#include "FileTableDelegate.h"

#include "FileNameRule.h"
#include "ScreenDpiAdapter.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QRegExpValidator>

namespace {
constexpr int EditorIndent = 18;
constexpr int IconIndent = 18;
constexpr int IconWidth = 24;
constexpr int IconTopGap = 6;
constexpr int IconBottomGap = 3;
constexpr int NameIndent = 52;
constexpr int TextIndent = 20;
} // namespace

const QColor FileTableDelegate::SelectedRow(238, 207, 194);
const QColor FileTableDelegate::EvenRow(255, 255, 255);
const QColor FileTableDelegate::OddRow(245, 245, 245);

// The pattern is declared before the validator, so it is already built when the validator copies
// it.
FileTableDelegate::FileTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , nameRegExp(FileNameRule::pattern())
    , nameValidator(std::make_unique<QRegExpValidator>(nameRegExp))
{
}

FileTableDelegate::~FileTableDelegate() = default;

QWidget *FileTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return FileNameRule::createNameEditor(parent, nameValidator.get());
}

void FileTableDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    editor->setGeometry(option.rect.adjusted(EditorIndent, 0, 0, 0));
}

void FileTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Saving and restoring keeps the NoPen setting away from the text, which would otherwise not
    // be drawn.
    painter->save();
    painter->setPen(Qt::NoPen);
    // Selection wins over the shading; unselected, row 0 is even and white, row 1 grey.
    const QColor fill = option.state & QStyle::State_Selected ? SelectedRow : index.row() % 2 == 0 ? EvenRow : OddRow;
    painter->fillRect(option.rect, fill);
    painter->restore();

    const float scale = ScreenDpiAdapter::scalingFactor();
    QRect textRect = option.rect;
    if (index.column() == 0) {
        QRect iconRect = option.rect;
        iconRect.setLeft(iconRect.left() + IconIndent);
        iconRect.setWidth(IconWidth);
        iconRect.setTop(iconRect.top() + int(IconTopGap * scale));
        // At scale 1 a 30-pixel row leaves the icon 30 - 6 - 3 = 21 pixels of height, before
        // scaleSize is applied.
        iconRect.setBottom(iconRect.bottom() - IconBottomGap);
        iconRect.setSize(ScreenDpiAdapter::scaleSize(iconRect.size(), ScreenDpiAdapter::ScaleBoth));
        const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        icon.paint(painter, iconRect, Qt::AlignLeft | Qt::AlignVCenter, QIcon::Normal, QIcon::Off);
        // Moving the left edge keeps the right one, so the width used for shortening shrinks by
        // the indent.
        textRect.setLeft(textRect.left() + int(NameIndent * scale));
    } else {
        textRect.setLeft(textRect.left() + TextIndent);
    }
    const QFontMetrics metrics(option.widget ? option.widget->font() : option.font);
    const QString text = metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}
