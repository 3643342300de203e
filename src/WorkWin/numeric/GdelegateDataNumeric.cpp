/*
 * Fits bold text to a cell, picks a picture by column and selection, and hands both to
 * NumericCellPainter. Each paint takes the current page's margins off the cell, sizes the font to
 * what is left, shrinks it if the text is too wide, then chooses picture and pen. The public
 * constructor supplies the item tables' pictures and choice; a derived class can pass its own
 * pair.
 */
#include "GdelegateDataNumeric.h"

#include "GcfgDataNumeric.h"
#include "NumericTables.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int BoldWeight = 75;
// Wide cells take a third of their height, squarer ones less.
constexpr int WideCellRatio = 3;
constexpr double WideFactor = 1.0 / 3.0;
constexpr double LongCellRatio = 1.5;
constexpr double LongFactor = 1.0 / 4.0;
constexpr double SquareFactor = 2.0 / 9.0;
} // namespace

GdelegateDataNumeric::GdelegateDataNumeric(QObject *parent)
    : GdelegateDataNumeric(NumericTables::numericItemImages, &NumericTables::numericItemImageIndex, parent)
{
}

// The choice is called on every paint without a null check, and its result selects one of the
// three pictures, so it must be a real function.
GdelegateDataNumeric::GdelegateDataNumeric(const std::array<QString, 3> &images, ImageChoice choice, QObject *parent)
    : QAbstractItemDelegate(parent), m_pictures(images), m_choice(choice)
{
}

int GdelegateDataNumeric::textPixelSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 1;
    double factor = SquareFactor;
    // Whole-number division: 119 by 40 gives 2 and falls to the next test, while 120 by 40 gives 3
    // and so a size of 13.
    if (width / height >= WideCellRatio)
        factor = WideFactor;
    else if (double(width) / height > LongCellRatio)
        factor = LongFactor;
    // In a cell taller than wide the width sets the size: 20 by 90 gives 4.
    return std::max(1, int(std::min(width * factor, height * factor)));
}

void GdelegateDataNumeric::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QRect rect = option.rect;
    if (GcfgDataNumeric *model = GcfgDataNumeric::instance()) {
        const NumericPageInfo &page = model->getCurrentPageInfo();
        rect = NumericCellPainter::insetRect(rect, page.marginLeft, page.marginTop, page.marginRight,
                                             page.marginBottom);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    int pixelSize = textPixelSize(rect.width(), rect.height());
    const QFont *font = &m_font.font(option.font, pixelSize, BoldWeight);
    // A text wider than its cell at the cell's size is drawn smaller, so that
    // it never reaches the cell's edges. Widths grow with the pixel size, so
    // the first guess nearly always fits: few sizes, all of them kept.
    qreal textWidth = NumericCellPainter::advanceWidth(*font, text);
    if (textWidth > rect.width()) {
        // Scales in proportion first: a text 150 wide at size 13 in a cell of 100 goes to 8. Glyph
        // widths need not scale exactly, so the loop below steps down until the text fits or the
        // size is 1.
        pixelSize = std::max(1, int(pixelSize * rect.width() / textWidth));
        font = &m_font.font(option.font, pixelSize, BoldWeight);
        while (pixelSize > 1 && NumericCellPainter::advanceWidth(*font, text) > rect.width())
            font = &m_font.font(option.font, --pixelSize, BoldWeight);
    }
    const bool selected = option.state & QStyle::State_Selected;
    const int image = m_choice(index.column(), selected);
    const QPen &pen = image == NumericTables::ItemValueImage ? NumericCellPainter::whiteTextPen()
                                                             : NumericCellPainter::blackTextPen();
    NumericCellPainter::paintCell(painter, rect, m_pictures.picture(image), *font, pen,
                                  index.data(Qt::TextAlignmentRole).toInt(), text);
}

QSize GdelegateDataNumeric::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.rect.size();
}
