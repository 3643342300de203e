/*
 * Paints the harmonic lists and the standard-value lists, each cell going through the same steps:
 * skip it if blank, inset the picture by the list's margins, size the font to that picture, then
 * draw through NumericCellPainter. The double and single lists share one paint routine and differ
 * only in the margins getter and blank-row test their constructors pass. Picture sets are shared
 * by all delegates of a kind, while each delegate keeps its own font holder.
 */
#include "GdelegateDataNumericHarm.h"

#include "GcfgDataNumeric.h"
#include "GmodelDataNumericHarm_Single.h"
#include "NumericCellPainter.h"
#include "NumericTables.h"

#include <QPainter>

namespace {
// A picture taller than this share of its width sizes the text by its width.
constexpr double ListShapeRatio = 0.32;
constexpr double ListWidthFactor = 0.8;
constexpr double ListHeightFactor = 0.7;
constexpr double StdShapeRatio = 0.15;
constexpr double StdWidthFactor = 0.8;
constexpr double StdHeightFactor = 0.6;

// Rows of the element list that hold a label and a value: 1, 3 to 9, 11 to 18.
constexpr int ElementSpacerRow = 10;
constexpr int LastElementRow = 18;
constexpr int LastWiringRow = 13;
constexpr int TitleRow = 1;
constexpr int GapRow = 2;

// Up to the shape ratio the height sets the size, beyond it the width alone. With the list
// factors, 200 by 64 is exactly 0.32 and gives 44; 200 by 65 gives 51, and more height adds
// nothing.
int textPixelSize(int width, int height, double shapeRatio, double widthFactor, double heightFactor)
{
    // Margins can use up a small cell, so this also keeps the division below from meeting a zero
    // width.
    if (width <= 0 || height <= 0)
        return 1;
    const int size = double(height) / width > shapeRatio ? int(width * shapeRatio * widthFactor)
                                                         : int(height * heightFactor);
    return qMax(1, size);
}

NumericCellPainter::PictureSet<4> &listPictures()
{
    // Built on the first call rather than at program start, then shared by the double and single
    // lists.
    static NumericCellPainter::PictureSet<4> set(NumericTables::harmonicDoubleTitleImages);
    return set;
}

NumericCellPainter::PictureSet<3> &stdPictures()
{
    static NumericCellPainter::PictureSet<3> set(NumericTables::harmonicStdTitleImages);
    return set;
}

QRect pictureRect(const QRect &cell, const NumericPageInfo *page)
{
    if (!page)
        return cell;
    return NumericCellPainter::insetRect(cell, page->marginLeft, page->marginTop, page->marginRight,
                                         page->marginBottom);
}

} // namespace

namespace NumericHarmonicPaint {
int listTextPixelSize(int width, int height)
{
    return textPixelSize(width, height, ListShapeRatio, ListWidthFactor, ListHeightFactor);
}

int stdTextPixelSize(int width, int height)
{
    // A picture of 90 by 30 is past the 0.15 ratio, so its width decides: 90 * 0.15 * 0.8 gives
    // 10.
    return textPixelSize(width, height, StdShapeRatio, StdWidthFactor, StdHeightFactor);
}
} // namespace NumericHarmonicPaint

// The blank-row test may be null, meaning no row is blank. The page getter may not: paint calls
// through it whenever the numeric model exists.
NumericHarmonicListDelegate::NumericHarmonicListDelegate(PageInfo page, BlankRow blankRow, QObject *parent)
    : QAbstractItemDelegate(parent), m_page(page), m_blankRow(blankRow)
{
}

void NumericHarmonicListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (m_blankRow && m_blankRow(index.row()))
        return;
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    // The getter is called on the live model at each paint, so changed margins take effect at the
    // next one. Without a model the picture fills the cell.
    const QRect picture = pictureRect(option.rect, numeric ? &(numeric->*m_page)() : nullptr);
    const QFont &font =
        m_font.font(option.font, NumericHarmonicPaint::listTextPixelSize(picture.width(), picture.height()));
    const bool selected = option.state & QStyle::State_Selected;
    const int image = NumericTables::harmonicListImageIndex(index.row(), index.column(), selected);
    const QPen &pen = image == NumericTables::HarmonicValueImage ? NumericCellPainter::blackTextPen()
                                                                 : NumericCellPainter::whiteTextPen();
    // Two rectangles go in: the picture's, less the margins, and the full cell for the text, so
    // uneven margins do not push the text off the cell's centre.
    NumericCellPainter::paintCell(painter, picture, option.rect, listPictures().picture(image), font, pen,
                                  Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
}

QSize NumericHarmonicListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.rect.size();
}

GdelegateDataNumericHarm_Double::GdelegateDataNumericHarm_Double(QObject *parent)
    : NumericHarmonicListDelegate(&GcfgDataNumeric::getHarmListDoublePageInfo, nullptr, parent)
{
}

GdelegateDataNumericHarm_Single::GdelegateDataNumericHarm_Single(QObject *parent)
    : NumericHarmonicListDelegate(&GcfgDataNumeric::getHarmListSinglePageInfo,
                                  &GmodelDataNumericHarm_Single::isRowBeyondLastOrder, parent)
{
}

GdelegateDataNumericHarm_Std::GdelegateDataNumericHarm_Std(int mode, QObject *parent)
    : QAbstractItemDelegate(parent), m_mode(mode)
{
}

// Rows 0 and 2 are blank in both modes. Any mode other than ElementMode follows the wiring rule.
bool GdelegateDataNumericHarm_Std::isPaintedCell(int mode, int row, int column)
{
    if (row == 0 || row == GapRow)
        return false;
    if (mode == ElementMode)
        return row != ElementSpacerRow && row <= LastElementRow;
    // Row 1 is painted in column 0 but not in column 1, and rows 3 to 13 in both. Row 10, blank in
    // an element list, is an ordinary row here.
    return row <= LastWiringRow && !(row == TitleRow && column == 1);
}

void GdelegateDataNumericHarm_Std::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    if (!isPaintedCell(m_mode, index.row(), index.column()))
        return;
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    const QRect picture = pictureRect(option.rect, numeric ? &numeric->getHarmListStdPageInfo() : nullptr);
    const QFont &font =
        m_font.font(option.font, NumericHarmonicPaint::stdTextPixelSize(picture.width(), picture.height()));
    const bool selected = option.state & QStyle::State_Selected;
    // The row plays no part in the picture, so blank cells must already have been turned away
    // above.
    const int image = NumericTables::harmonicStdImageIndex(index.column(), selected);
    NumericCellPainter::paintCell(painter, picture, option.rect, stdPictures().picture(image), font,
                                  NumericCellPainter::whiteTextPen(), Qt::AlignCenter,
                                  index.data(Qt::DisplayRole).toString());
}

QSize GdelegateDataNumericHarm_Std::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.rect.size();
}
