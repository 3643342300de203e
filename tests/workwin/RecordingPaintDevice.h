/*
 * Lets a test read the texts a widget paints without looking at pixels. record() empties the list
 * and has the widget render itself onto the device, whose nested engine then receives the
 * painter's calls. The engine keeps the latest transform and pen colour from state updates and
 * stores them with the next text in the device's list. texts() and textsContaining() therefore
 * describe the last record() call alone.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QVector>
#include <QWidget>

// A paint device that records the texts painted on it with their baseline
// start in device pixels (the painter's window and transform applied) and
// their pen colour, so a test reads what a widget wrote where.
class RecordingPaintDevice : public QPaintDevice
{
public:
    struct DrawnText
    {
        QString text;
        QPointF position;
        QColor color;
    };

    explicit RecordingPaintDevice(QSize size)
        : m_size(size)
        , m_engine(this)
    {
    }

    // Qt asks for a mutable engine through a const method, hence the cast; the engine is a member
    // and stays owned by the device.
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }

    // Paints the widget alone, as its own paint event does, onto this device.
    void record(QWidget *widget)
    {
        m_texts.clear();
        widget->render(this, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }

    // The reference shows the live list, so the next record() changes what it holds; copy it to
    // compare two paintings.
    const QVector<DrawnText> &texts() const { return m_texts; }

    // The recorded texts that contain the part, in painting order.
    QVector<DrawnText> textsContaining(const QString &part) const
    {
        QVector<DrawnText> found;
        for (const DrawnText &drawn : m_texts) {
            if (drawn.text.contains(part))
                found << drawn;
        }
        return found;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        // Fixed figures make the painting independent of the screen: at 96 dots per inch a 9 point
        // font is 12 pixels high.
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio multiplied by its fixed scale, so returning the scale itself
            // means a ratio of exactly 1.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // With all features claimed, QPainter leaves transforms to the engine instead of emulating
        // them, so updateState() must track them for drawTextItem().
        explicit Engine(RecordingPaintDevice *device)
            : QPaintEngine(QPaintEngine::AllFeatures)
            , m_device(device)
        {
        }

        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        void updateState(const QPaintEngineState &state) override
        {
            // Only what changed is flagged, so the previous transform and colour must be kept for
            // the texts that follow.
            if (state.state() & QPaintEngine::DirtyTransform)
                m_transform = state.transform();
            if (state.state() & QPaintEngine::DirtyPen)
                m_color = state.pen().color();
        }
        // Only texts are recorded; every other primitive is taken and dropped.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawPoints(const QPoint *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawTextItem(const QPointF &position, const QTextItem &item) override
        {
            m_device->m_texts.append({item.text(), m_transform.map(position), m_color});
        }

    private:
        RecordingPaintDevice *m_device;
        QTransform m_transform;
        QColor m_color;
    };

    QSize m_size;
    Engine m_engine;
    QVector<DrawnText> m_texts;
};
