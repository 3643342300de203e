#pragma once

#include <QFont>
#include <QMargins>
#include <QPen>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <array>

class QPainter;

// How every numeric table paints a cell: its picture stretched over the cell
// as a border picture, then the text over it.
namespace NumericCellPainter {

// Edges of a cell picture that are drawn unstretched.
constexpr int PictureBorder = 5;

// The rectangle left of `cell` after insets given in percent of its width and
// height (integer arithmetic, as the page records hold them).
QRect insetRect(const QRect &cell, int leftPercent, int topPercent, int rightPercent, int bottomPercent);

// The cell picture stretched over a cell of `size` as a border picture, made
// once per picture, size and smoothing and kept: a table's cells take a few
// sizes, and stretching the picture for every cell of every repaint was a
// good part of a numeric display's cost.
const QPixmap &stretchedPicture(const QPixmap &picture, const QSize &size, bool smooth);

// Leaves its pen and font on the painter: every cell sets both, and the views
// paint nothing with them after their cells. Saving and restoring the
// painter's state instead would allocate for every cell of every repaint.
void paintCell(QPainter *painter, const QRect &rect, const QPixmap &picture, const QFont &font, const QPen &pen,
               int alignment, const QString &text);
// The same with the text placed in its own rectangle (the whole cell, say).
void paintCell(QPainter *painter, const QRect &pictureRect, const QRect &textRect, const QPixmap &picture,
               const QFont &font, const QPen &pen, int alignment, const QString &text);

// The text's width as the sum of its characters' advances (kerning left out,
// so never less than drawn). It lays out nothing, so a repaint that measures
// its cells allocates nothing.
qreal advanceWidth(const QFont &font, const QString &text);

// The pens of the cell texts, made once: a pen made for a cell allocates.
const QPen &blackTextPen();
const QPen &whiteTextPen();

// A view's font at a cell's pixel size (and weight, and family when given),
// kept for the few sizes a table's columns take while the view's font
// stands: resizing a copy of the font for every cell would allocate on every
// repaint.
class CellFont
{
public:
    explicit CellFont(const QString &family = QString()) : m_family(family) {}
    const QFont &font(const QFont &viewFont, int pixelSize, int weight = -1);

private:
    struct Sized
    {
        int pixelSize = -1;
        int weight = -1;
        QFont font;
    };
    // More sizes than a table's columns take in one repaint.
    static constexpr std::size_t SizeCount = 8;

    QString m_family;
    QFont m_viewFont;
    std::array<Sized, SizeCount> m_sized;
    std::size_t m_next = 0;
};

// The pictures of one list, loaded once each and kept: painting a frame reads
// no file and allocates nothing for them.
template <std::size_t N>
class PictureSet
{
public:
    explicit PictureSet(const std::array<QString, N> &paths) : m_paths(paths) {}
    // Read once, found or not: a picture missing from the resources is not
    // looked for again on every cell of every repaint.
    const QPixmap &picture(int index)
    {
        const std::size_t at = std::size_t(index);
        if (!m_read[at]) {
            m_pictures[at].load(m_paths[at]);
            m_read[at] = true;
        }
        return m_pictures[at];
    }

private:
    const std::array<QString, N> &m_paths;
    std::array<QPixmap, N> m_pictures;
    std::array<bool, N> m_read = {};
};

} // namespace NumericCellPainter
