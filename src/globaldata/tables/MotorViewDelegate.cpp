/*
 * Draws the cells of the motor tables as a scaled picture with text on top. paint sets the font
 * and hands over to the subclass's drawCell, which leaves the first and last rows empty and tells
 * labels from values by the column. The shared helpers then ask the subclass for the rectangle,
 * take the picture from a small cache and draw the text. The mode enters twice, in the name of the
 * picture file and in the height of the rectangle.
 */
#include "MotorViewDelegate.h"

#include "GcfgDataMotor.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int BoldWeight = 75;
// Pictures of a few sizes: the label and number pictures of one table size,
// selected and not, in each mode.
constexpr std::size_t KeptPictures = 16;
// Multiplied by the mode: a cell 100 pixels high loses 10 pixels at its bottom in mode 1 and 20 in
// mode 2.
constexpr double ModeBottomShare = -0.1;
constexpr const char *FontFamily = "Arial";
constexpr const char *SingleLabelSelected = ":/motor/single/SLabelSelect%1.png";
constexpr const char *SingleLabelNormal = ":/motor/single/SLabelNormal%1.png";
constexpr const char *SingleNumber = ":/motor/single/SNumber%1.png";
constexpr const char *DoubleLabelSelected = ":/motor/dual/DLabelSelect%1.png";
constexpr const char *DoubleLabelNormal = ":/motor/dual/DLabelNormal%1.png";
constexpr const char *DoubleNumber = ":/motor/dual/DNumber%1.png";
// Label rectangles' margins (left, right) in the single and double tables.
constexpr int SingleLabelLeft = 225;
constexpr int SingleLabelRight = -40;
constexpr int DoubleLabelLeft = 40;
constexpr int DoubleLabelRight = -10;

QString displayText(const QModelIndex &index)
{
    return index.data(Qt::DisplayRole).toString();
}

bool isSelected(const QStyleOptionViewItem &option)
{
    return option.state.testFlag(QStyle::State_Selected);
}

} // namespace

MotorViewDelegate::MotorViewDelegate(QObject *parent)
    : QAbstractItemDelegate(parent)
{
}

void MotorViewDelegate::setMode(int mode)
{
    // No repaint is requested here, so a new mode shows at the next paint. The kept pictures need
    // no clearing, because their file names contain the mode.
    if (mode != m_mode)
        m_mode = mode;
}

void MotorViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant fontData = index.data(Qt::FontRole);
    // Size, weight, family and letter spacing are replaced below; only the other attributes of the
    // model's font, such as italics, survive.
    QFont font = fontData.canConvert<QFont>() ? fontData.value<QFont>() : QFont();
    const int height = option.rect.bottom() - option.rect.top() + 1;
    font.setPixelSize(GcfgDataMotor::getFontPixelSize(height < SmallCellHeight));
    font.setWeight(BoldWeight);
    font.setFamily(QLatin1String(FontFamily));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    painter->setFont(font);
    drawCell(painter, option, index);
}

QSize MotorViewDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The rectangle handed in is returned, so the delegate has no size wish of its own.
    return option.rect.size();
}

int MotorViewDelegate::bottomAdjustment(const QRect &cell) const
{
    // The cast cuts toward zero: mode 1 and a height of 95 give -9.5 and so -9. The result is
    // added to the bottom edge, so being negative makes the rectangle shorter.
    return int(m_mode * ModeBottomShare * cell.height());
}

bool MotorViewDelegate::isBlankRow(const QModelIndex &index)
{
    // In a table of 8 rows, rows 0 and 7 stay empty; a table of one or two rows shows nothing.
    return index.row() == 0 || index.row() + 1 == index.model()->rowCount();
}

// The reference holds only until the next call, which may clear the vector or make it move its
// elements. The helpers below therefore draw the picture at once and don't keep it.
const QPixmap &MotorViewDelegate::cellPicture(const QString &file, const QSize &size) const
{
    for (const CellPicture &kept : m_pictures) {
        if (kept.size == size && kept.file == file)
            return kept.picture;
    }
    // A new size of the table leaves the pictures of the old one behind.
    if (m_pictures.size() >= KeptPictures)
        m_pictures.clear();
    QPixmap picture(size);
    // A new pixmap has undefined contents, which would show through wherever the picture is
    // transparent.
    picture.fill(Qt::transparent);
    // A rectangle can come out empty: the single table's label margins take 225 + 40 = 265 pixels
    // of the width. No painter can work on an empty pixmap, so it is kept undrawn.
    if (!size.isEmpty()) {
        QPainter painter(&picture);
        painter.drawPixmap(QRect(QPoint(0, 0), size), QPixmap(file));
    }
    m_pictures.push_back({file, size, picture});
    return m_pictures.back().picture;
}

void MotorViewDelegate::drawLabelCell(QPainter *painter, const QRect &cell, int row, const QString &pixmapPattern,
                                      const QString &text) const
{
    const QRect r = labelRect(cell, row);
    painter->setPen(Qt::black);
    painter->drawPixmap(r.topLeft(), cellPicture(pixmapPattern.arg(m_mode), r.size()));
    painter->drawText(r, Qt::AlignCenter, text);
}

void MotorViewDelegate::drawNumberCell(QPainter *painter, const QRect &cell, int row, const QString &pixmapPattern,
                                       const QString &text) const
{
    const QRect r = numberRect(cell, row);
    painter->setPen(Qt::white);
    painter->drawPixmap(r.topLeft(), cellPicture(pixmapPattern.arg(m_mode), r.size()));
    m_numberTexts.draw(painter, r.adjusted(NumberTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void SingleMotorViewDelegate::drawCell(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    if (isBlankRow(index))
        return;
    // Column 0 holds the labels and all others hold values; only labels have a separate picture
    // for the selected state.
    if (index.column() == 0)
        drawLabelCell(painter, option.rect, index.row(),
                      QLatin1String(isSelected(option) ? SingleLabelSelected : SingleLabelNormal), displayText(index));
    else
        drawNumberCell(painter, option.rect, index.row(), QLatin1String(SingleNumber), displayText(index));
}

QRect SingleMotorViewDelegate::labelRect(const QRect &cell, int) const
{
    // A cell 600 pixels wide leaves a label of 600 - 225 - 40 = 335 pixels.
    return cell.adjusted(SingleLabelLeft, 0, SingleLabelRight, bottomAdjustment(cell));
}

QRect SingleMotorViewDelegate::numberRect(const QRect &cell, int) const
{
    return cell.adjusted(0, 0, 0, bottomAdjustment(cell));
}

void DoubleMotorViewDelegate::drawCell(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    if (isBlankRow(index))
        return;
    // Labels and values alternate: columns 0 and 2 are labels, 1 and 3 their values.
    if (index.column() % 2 == 0)
        drawLabelCell(painter, option.rect, index.row(),
                      QLatin1String(isSelected(option) ? DoubleLabelSelected : DoubleLabelNormal), displayText(index));
    else
        drawNumberCell(painter, option.rect, index.row(), QLatin1String(DoubleNumber), displayText(index));
}

QRect DoubleMotorViewDelegate::labelRect(const QRect &cell, int) const
{
    // The margins are narrower than in the single table: a cell 300 pixels wide leaves a label of
    // 250.
    return cell.adjusted(DoubleLabelLeft, 0, DoubleLabelRight, bottomAdjustment(cell));
}

QRect DoubleMotorViewDelegate::numberRect(const QRect &cell, int) const
{
    return cell.adjusted(0, 0, 0, bottomAdjustment(cell));
}
