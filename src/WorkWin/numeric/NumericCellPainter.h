#pragma once

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <array>

class QFont;
class QPainter;

// How every numeric table paints a cell: its picture stretched over the cell
// as a border picture, then the text over it.
namespace NumericCellPainter {

// Edges of a cell picture that are drawn unstretched.
constexpr int PictureBorder = 5;

// The rectangle left of `cell` after insets given in percent of its width and
// height (integer arithmetic, as the page records hold them).
QRect insetRect(const QRect &cell, int leftPercent, int topPercent, int rightPercent, int bottomPercent);

void paintCell(QPainter *painter, const QRect &rect, const QPixmap &picture, const QFont &font, const QColor &pen,
               int alignment, const QString &text);
// The same with the text placed in its own rectangle (the whole cell, say).
void paintCell(QPainter *painter, const QRect &pictureRect, const QRect &textRect, const QPixmap &picture,
               const QFont &font, const QColor &pen, int alignment, const QString &text);

// The pictures of one list, loaded once each and kept: painting a frame reads
// no file and allocates nothing for them.
template <std::size_t N>
class PictureSet
{
public:
    explicit PictureSet(const std::array<QString, N> &paths) : m_paths(paths) {}
    const QPixmap &picture(int index)
    {
        QPixmap &cached = m_pictures[std::size_t(index)];
        if (cached.isNull())
            cached.load(m_paths[std::size_t(index)]);
        return cached;
    }

private:
    const std::array<QString, N> &m_paths;
    std::array<QPixmap, N> m_pictures;
};

} // namespace NumericCellPainter
