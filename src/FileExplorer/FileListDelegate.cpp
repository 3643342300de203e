/*
 * Paints icon-view cells and places their rename editor by cutting fixed margins off the cell's
 * rectangle. The view asks sizeHint for the cell size, and paint then layers background, icon and
 * shortened name. The name area and the editor work out to the same top and height, so the two
 * margin sets must change together.
 */
#include "FileListDelegate.h"

#include "FileNameRule.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRegExpValidator>

namespace {
const QMargins TileMargins(7, 8, 7, 8);
// In a 110 by 100 cell the editor starts at y 66 and is 26 high, just like the name area (8 + 58 =
// 66).
const QMargins EditorMargins(7, 66, 7, 8);
constexpr int IconBottomGap = 13;
const QMargins NameMargins(2, 58, 2, 0);

// Decoded on the first paint; the pixmap cache shares it with every list.
QPixmap tileBackground(bool selected)
{
    return QPixmap(selected ? QStringLiteral(":/FileManager/file_bg_selected.png")
                            : QStringLiteral(":/FileManager/file_bg.png"));
}
} // namespace

FileListDelegate::FileListDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , nameRegExp(FileNameRule::pattern())
    , nameValidator(std::make_unique<QRegExpValidator>(nameRegExp))
{
}

// Defined here, where QRegExpValidator is a complete type, as unique_ptr needs to delete it.
FileListDelegate::~FileListDelegate() = default;

QWidget *FileListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return FileNameRule::createNameEditor(parent, nameValidator.get());
}

void FileListDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect.marginsRemoved(EditorMargins));
}

QSize FileListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(TileWidth, TileHeight);
}

QRect FileListDelegate::nameArea(const QRect &itemRect)
{
    return itemRect.marginsRemoved(TileMargins).marginsRemoved(NameMargins);
}

void FileListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect tile = option.rect.marginsRemoved(TileMargins);
    painter->drawPixmap(tile, tileBackground(option.state & QStyle::State_Selected));
    const QIcon icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    // The icon is centred in the tile less its bottom 13 pixels, which shifts it up from the name.
    icon.paint(painter, tile.adjusted(0, 0, 0, -IconBottomGap), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    const QRect textArea = nameArea(option.rect);
    const QFontMetrics metrics(option.widget ? option.widget->font() : option.font);
    const QString text = metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textArea.width());
    painter->drawText(textArea, Qt::AlignHCenter, text);
}
