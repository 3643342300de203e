#pragma once

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>

// The cell pictures of the flicker numeric tables, and the texts both tables
// write in their judgement cells.
namespace FlickerTablePictures {
inline const QString TitleOne = QStringLiteral(":/flicker/NumericFlickerTableTitleOne.png");
inline const QString TitleTwo = QStringLiteral(":/flicker/NumericFlickerTableTitleTwo.png");
inline const QString ShowOne = QStringLiteral(":/flicker/NumericFlickerTableShowOne.png");
inline const QString ShowTwo = QStringLiteral(":/flicker/NumericFlickerTableShowTwo.png");
inline const QString DmaxTitle = QStringLiteral(":/flicker/NumericDmaxTableTitle.png");
inline const QString DmaxShow = QStringLiteral(":/flicker/NumericDmaxTableShow.png");
} // namespace FlickerTablePictures

namespace FlickerTableTexts {
inline const QString Pass = QStringLiteral("Pass");
inline const QString Fail = QStringLiteral("Fail");
inline const QString Unjudged = QStringLiteral("---");
// The font the tables paint in: Arial at its default size.
inline const QString FontFamily = QStringLiteral("Arial");
} // namespace FlickerTableTexts

namespace FlickerTablePictures {
// Draws the layer that changes only with the geometry into `cache` when the
// cache is empty or of another size than the widget, then paints the cache.
template <class DrawLayer>
void paintCachedLayer(QPixmap &cache, const QWidget &widget, QPainter &painter, DrawLayer drawLayer)
{
    if (cache.size() != widget.size()) {
        cache = QPixmap(widget.size());
        cache.fill(Qt::transparent);
        QPainter layer(&cache);
        layer.setFont(painter.font());
        drawLayer(layer);
    }
    painter.drawPixmap(0, 0, cache);
}
} // namespace FlickerTablePictures
