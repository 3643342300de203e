/*
 * Paints the cells of the harmonic lists: rounded boxes with centred text, for two pages of a list
 * without a standard and for a table with pass and fail verdicts. Each delegate's paint sets font
 * and antialiasing, then drawItem shifts the cell sideways to its panel and draws a header for row
 * 0 or the data of model row - 1. Box pictures and glyphs are kept in function-local statics that
 * all delegates share. IecListLook tells which area a cell really covers, since boxes may lie
 * outside their cells, and paints the panels behind them.
 */
#include "IecListDelegates.h"

#include "GcfgDataIecHarmonic.h"
#include "GlyphText.h"
#include "IecListModel.h"
#include "IecTableView.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <iterator>
#include <vector>

// The cell rectangles of the band list, for tracing its layout; off by default.
Q_LOGGING_CATEGORY(lcIecListCells, "zento.iec.listcells", QtInfoMsg)

namespace {
const QString CellFontFamily = QStringLiteral("Arial Regular");
constexpr int CellFontPointSize = 10;
constexpr int CellFontWeight = 25;
constexpr int CellFontPixelSize = 12;
// The header boxes leave this much of their row free below them.
constexpr int NoneHeaderShortening = 20;
constexpr int StandardHeaderShortening = 10;
// Data boxes leave one pixel between rows.
constexpr int DataShortening = 1;
// The interharmonic titles of page one, on two lines while graph, list and
// state share the window: the title raised, the unit lowered.
constexpr int TwoLineTitleShift3 = 34;
constexpr int TwoLineTitleShift7 = 80;
constexpr int TwoLineTitleRaise = 10;
constexpr int TwoLineUnitLower = 8;
constexpr int FirstInterHarmonicColumn = 3;
constexpr int SecondInterHarmonicColumn = 7;
constexpr int SecondHalfColumn = 4;
constexpr int ValueColumn = 1;
const QString VoltUnit = QStringLiteral("[V]");
const QString AmpereUnit = QStringLiteral("[A]");

// Holds references, not copies, so the colours it is made from have to outlive it.
struct BoxColours
{
    const QColor &fill;
    const QColor &outline;
    const QColor &text;
};

const BoxColours TitleColours{IecListLook::TitleFill, IecListLook::TitleOutline, IecListLook::TitleText};
const BoxColours ValueColours{IecListLook::ValueFill, IecListLook::ValueOutline, IecListLook::ValueText};

QRect headerBox(const QStyleOptionViewItem &option, int offset, int shortening)
{
    // The box moves by the offset but keeps the cell's width, so it can stand partly or wholly
    // outside the cell. A row no higher than the shortening gives an empty box, which drawBox
    // skips.
    QRect box = option.rect.translated(offset, 0);
    box.setHeight(option.rect.height() - shortening);
    return box;
}

QRect dataBox(const QStyleOptionViewItem &option, int offset)
{
    return headerBox(option, offset, DataShortening);
}

// Boxes of one size and look, drawn once on the panel they stand on and
// copied on every repaint: an antialiased outline costs far more than the copy.
class BoxPictures
{
public:
    // The reference is valid only until the next call, which may clear or reallocate the vector.
    // The text colour is not compared, as the pictures hold no text.
    const QPixmap &picture(QSize size, qreal pixelRatio, const BoxColours &colours)
    {
        for (const Entry &entry : m_entries) {
            if (entry.size == size && entry.pixelRatio == pixelRatio && entry.fill == colours.fill.rgb()
                && entry.outline == colours.outline.rgb())
                return entry.picture;
        }
        // Resizing leaves boxes of old sizes behind.
        if (m_entries.size() >= KeptPictures)
            m_entries.clear();
        m_entries.push_back({size, pixelRatio, colours.fill.rgb(), colours.outline.rgb(), paint(size, pixelRatio, colours)});
        return m_entries.back().picture;
    }

private:
    static constexpr std::size_t KeptPictures = 16;

    // The key of a picture and the picture itself. Colours are compared as QRgb without their
    // alpha.
    struct Entry
    {
        QSize size;
        qreal pixelRatio;
        QRgb fill;
        QRgb outline;
        QPixmap picture;
    };

    // The box within its pixels, so neighbouring boxes do not touch.
    static QPixmap paint(QSize size, qreal pixelRatio, const BoxColours &colours)
    {
        // The pixmap is sized in device pixels: a box of 80 x 22 at ratio 1.5 gets 120 x 33. Once
        // the ratio is set, the drawing below works in logical units.
        QPixmap picture(size * pixelRatio);
        picture.setDevicePixelRatio(pixelRatio);
        // Fills the corners outside the rounding with the panel colour, so the copied picture is
        // opaque and still blends into its panel.
        picture.fill(IecListLook::Panel);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(colours.outline);
        painter.setBrush(colours.fill);
        // The outline is centred half a pixel inside the edge, so a line one pixel wide covers
        // exactly the outermost pixels at ratio 1 and is not cut off.
        painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), IecListLook::CornerRadius,
                                IecListLook::CornerRadius);
        return picture;
    }

    std::vector<Entry> m_entries;
};

void drawBox(QPainter *painter, const QRect &box, const BoxColours &colours)
{
    if (box.isEmpty())
        return;
    // One store for all delegates, so boxes of equal size and colours are painted once whichever
    // list shows them.
    static BoxPictures pictures;
    painter->drawPixmap(box.topLeft(), pictures.picture(box.size(), painter->device()->devicePixelRatioF(), colours));
}

// Orders, frequencies and titles repeat from frame to frame, measured values
// change with every frame: all are drawn from the font's glyphs rather than
// through a text layout per cell.
void drawCentredText(QPainter *painter, const QRect &box, const QString &text)
{
    static GlyphText texts;
    texts.draw(painter, box, Qt::AlignCenter, text);
}

void drawCell(QPainter *painter, const QRect &box, const BoxColours &colours, const QColor &textColour,
              const QString &text)
{
    // The box comes first because its opaque picture would cover the text.
    drawBox(painter, box, colours);
    painter->setPen(textColour);
    drawCentredText(painter, box, text);
}

// A data box with the panel's row left free beneath it, so that the cell's
// whole area is painted opaque (the boxes stand well inside their panels).
void drawDataCell(QPainter *painter, const QRect &box, const BoxColours &colours, const QColor &textColour,
                  const QString &text)
{
    drawCell(painter, box, colours, textColour, text);
    // A 30-pixel row starting at 0 has its box in rows 0 to 28, and this fills row 29.
    painter->fillRect(QRect(box.left(), box.bottom() + 1, box.width(), DataShortening), IecListLook::Panel);
}

QString headerText(const QModelIndex &index)
{
    return index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
}

// Table row r shows model row r - 1.
QString dataText(const QModelIndex &index)
{
    // Row 0 is the header and has no model row, so callers deal with it before asking for data.
    return index.model()->index(index.row() - 1, index.column()).data(Qt::DisplayRole).toString();
}

void prepare(QPainter *painter)
{
    // The drawItem functions rely on this state and do not set it; whoever calls one directly has
    // to set the same font and antialiasing first.
    painter->setFont(IecListLook::cellFont());
    painter->setRenderHint(QPainter::Antialiasing, true);
}

// Whether the table repaints any of the box.
bool repainted(const QStyleOptionViewItem &option, const QRect &box)
{
    // In any other widget there is nothing to ask, so the cell is drawn in full.
    const auto *table = qobject_cast<const IecTableView *>(option.widget);
    return !table || table->repaints(box);
}

// Orders and frequencies in the even columns, values in the odd ones.
void drawNoneCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index, int offset)
{
    // Headers skip the repaint test that data cells go through.
    if (index.row() == 0) {
        drawCell(painter, headerBox(option, offset, NoneHeaderShortening), TitleColours, IecListLook::TitleText,
                 headerText(index));
        return;
    }
    // The box with the row beneath it, as the table takes it for opaque.
    if (!repainted(option, option.rect.translated(offset, 0)))
        return;
    const QRect box = dataBox(option, offset);
    const bool value = index.column() % 2 == 1;
    const BoxColours &colours = value ? ValueColours : TitleColours;
    drawDataCell(painter, box, colours, colours.text, dataText(index));
}

const GcfgDataIecHarmonic *iec()
{
    return GcfgDataIecHarmonic::instance();
}
} // namespace

QFont IecListLook::cellFont()
{
    // Built on the first call and handed out as a copy, so the settings are resolved once and not
    // per cell.
    static const QFont font = [] {
        QFont cell(CellFontFamily);
        cell.setPointSize(CellFontPointSize);
        cell.setWeight(CellFontWeight);
        // Replaces the point size set above, because a QFont keeps only the size set last.
        cell.setPixelSize(CellFontPixelSize);
        return cell;
    }();
    return font;
}

QRect IecListLook::drawnArea(const QModelIndex &index, const QRect &cell, int offset, int rowWidth)
{
    // The header may draw above its cell and across its neighbours, so it claims the whole row
    // width: a cell from 0 with height 50 gives -10 with height 60, ending at the same bottom
    // edge.
    if (index.row() == 0)
        return QRect(0, cell.top() - TwoLineTitleRaise, rowWidth, cell.height() + TwoLineTitleRaise);
    return cell.translated(offset, 0);
}

QRect IecListLook::opaqueArea(const QModelIndex &index, const QRect &cell, int offset)
{
    // Header boxes are shorter than their row, so row 0 reports no opaque area and what lies
    // behind it still gets painted.
    return index.row() == 0 ? QRect() : cell.translated(offset, 0);
}

bool IecListLook::Panels::Shape::operator==(const Shape &other) const
{
    // Any difference makes Panels::paint draw its picture again, so a new input to that picture
    // also has to become part of Shape and of this comparison.
    return size == other.size && pixelRatio == other.pixelRatio && count == other.count && width == other.width
        && firstX == other.firstX && height == other.height;
}

void IecListLook::Panels::paint(QWidget *page, const QRegion &area, int count, int width, int firstX, int height)
{
    QPainter painter(page);
    // Painter and page share their origin here, hence the zero offset.
    paint(&painter, QPoint(), page, area, count, width, firstX, height);
}

// `area` is in the painter's coordinates, and `at` is what has to be added to get page
// coordinates.
void IecListLook::Panels::paint(QPainter *painter, const QPoint &at, QWidget *page, const QRegion &area, int count,
                                int width, int firstX, int height)
{
    constexpr int PanelGap = 2;
    const Shape shape{page->size(), page->devicePixelRatioF(), count, width, firstX, height};
    // Redrawn only when the shape changes; otherwise the stored picture is copied. The inner
    // painter ends with this block, before the picture is read below.
    if (m_picture.isNull() || !(shape == m_shape)) {
        m_shape = shape;
        m_picture = QPixmap(shape.size * shape.pixelRatio);
        m_picture.setDevicePixelRatio(shape.pixelRatio);
        m_picture.fill(PageBackground);
        QPainter painter(&m_picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Panel);
        // Panels repeat every width + 2 pixels: with firstX 5 and width 100 they start at 5, 107
        // and 209.
        for (int k = 0; k < count; ++k)
            painter.drawRoundedRect(QRectF(firstX + k * (width + PanelGap), 0, width, height), CornerRadius,
                                    CornerRadius);
    }
    // The target is in logical units, but the source rectangle counts the pixmap's own pixels: at
    // ratio 1.5 a part at (10, 20) of 100 x 30 is read from (15, 30) with 150 x 45.
    for (const QRect &part : area)
        painter->drawPixmap(
            QRectF(part), m_picture,
            QRectF(QPointF(part.topLeft() + at) * shape.pixelRatio, QSizeF(part.size()) * shape.pixelRatio));
}

void NoneViewDelegateOne::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    prepare(painter);
    drawItem(painter, option, index);
}

void NoneViewDelegateOne::drawItem(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const int column = index.column();
    // A column without an entry in the offset table is not drawn, which keeps the lookup within
    // the array.
    if (column < 0 || column >= int(std::size(ColumnOffsets)))
        return;
    const GcfgDataIecHarmonic *model = iec();
    // A missing model counts as no two-line title, so the model may be used without a further test
    // after the branch below.
    const bool twoLineTitle = index.row() == 0 && model && model->getIECFlage()
                              && (column == FirstInterHarmonicColumn || column == SecondInterHarmonicColumn);
    if (!twoLineTitle) {
        drawNoneCell(painter, option, index, ColumnOffsets[column]);
        return;
    }
    drawBox(painter, headerBox(option, ColumnOffsets[column], NoneHeaderShortening), TitleColours);
    // Both texts share one box, but their rectangles use a shift of their own instead of the
    // column offset.
    const int shift = column == FirstInterHarmonicColumn ? TwoLineTitleShift3 : TwoLineTitleShift7;
    // For a row from 0 with height 50 the box spans 0 to 29, the title is centred near 5 and the
    // unit near 23.
    QRect title = option.rect.translated(shift, -TwoLineTitleRaise);
    title.setHeight(option.rect.height() - NoneHeaderShortening);
    QRect unit = option.rect.translated(shift, TwoLineUnitLower);
    unit.setHeight(option.rect.height() - NoneHeaderShortening);
    // List objects below ElementCount are voltages, those from ElementCount on are currents.
    const bool voltage = model->getListObjectIndex() < unsigned(GcfgDataIecHarmonic::ElementCount);
    painter->setPen(IecListLook::TitleText);
    painter->drawText(title, Qt::AlignCenter, headerText(index));
    painter->drawText(unit, Qt::AlignCenter, voltage ? VoltUnit : AmpereUnit);
}

void NoneViewDelegateTwo::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    prepare(painter);
    drawItem(painter, option, index);
}

void NoneViewDelegateTwo::drawItem(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const int column = index.column();
    if (column < 0 || column >= int(std::size(ColumnOffsets)))
        return;
    // The values are formatted only while the category's debug output is switched on.
    qCDebug(lcIecListCells) << "iec option"
                            << "x=" << option.rect.x() << "y=" << option.rect.y() << "width=" << option.rect.width()
                            << "height=" << option.rect.height();
    drawNoneCell(painter, option, index, ColumnOffsets[column]);
}

void TableViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    prepare(painter);
    drawItem(painter, option, index);
}

void TableViewDelegate::drawItem(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const GcfgDataIecHarmonic *model = iec();
    // Without a model, or with a class beyond ClassD, the table's cells stay unpainted, headers
    // included.
    if (!model || model->getIECClass() > GcfgDataIecHarmonic::ClassD)
        return;
    if (index.row() == 0)
        drawHeaderCell(painter, option, index);
    else
        drawDataCell(painter, option, index);
}

void TableViewDelegate::drawHeaderCell(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    drawCell(painter, headerBox(option, columnOffset(index.column()), StandardHeaderShortening), TitleColours,
             IecListLook::TitleText, headerText(index));
}

void TableViewDelegate::drawDataCell(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    // The eight columns are two halves of four, so the remainder by 4 gives the role: columns 1
    // and 5 both show values, 3 and 7 the verdict.
    const int column = index.column();
    const QRect box = dataBox(option, columnOffset(column));
    if (!repainted(option, box))
        return;
    const QString text = dataText(index);
    if (column % SecondHalfColumn == 0) {
        drawCell(painter, box, TitleColours, IecListLook::TitleText, text);
        return;
    }
    if (column % SecondHalfColumn == ValueColumn) {
        drawCell(painter, box, ValueColours, IecListLook::ValueText, text);
        return;
    }
    QColor textColour = IecListLook::ValueText;
    // Only an exact match with the Pass or Fail text is coloured; other texts keep the value
    // colour.
    if (column % SecondHalfColumn == SecondHalfColumn - 1) {
        if (text == IecListText::Pass)
            textColour = Qt::green;
        else if (text == IecListText::Fail)
            textColour = Qt::red;
    }
    drawCell(painter, box, ValueColours, textColour, text);
}

int TableViewDelegate::columnOffset(int column) const
{
    // Columns 0 to 3 move by one margin, later ones also past the gap between the halves: with
    // margin 10 and spacing 5 the offsets are 10 and 50.
    return column < SecondHalfColumn ? m_leftMargin : 3 * m_leftMargin + 4 * m_spacing;
}
