#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPicture>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QWidget;

// A paint device that draws nothing and records the texts painted on it, each
// with its baseline start in device pixels (the painter's window and
// transform applied), its pen colour, its font's pixel size and the box its
// glyphs take (advance width by ascent plus descent, in device pixels), so
// that a test reads what a display wrote where. A text that the painter split
// into runs of several fonts (a glyph the font lacks) is recorded as the one
// text it was drawn as. A widget is recorded directly, or rendered into a
// QPicture that is then played into the device. With ZENTO_TEXT_BOX_LOG set,
// every recording appends "program|text|x,y,width,height" lines to that file.
class RecordingPaintDevice : public QPaintDevice
{
public:
    struct DrawnText
    {
        QString text;
        QPointF position;
        QColor color;
        int pixelSize;
        QRectF box;
    };

    explicit RecordingPaintDevice(QSize size);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    // Paints the widget alone, as its own paint event does, onto this device.
    void record(QWidget *widget);
    // Plays the picture into a fresh device of the given size.
    static std::unique_ptr<RecordingPaintDevice> play(const QPicture &picture, QSize size);

    const QVector<DrawnText> &texts() const { return m_texts; }
    // The recorded texts alone, in painting order.
    QStringList textList() const;
    // The recorded texts that contain the part, in painting order.
    QVector<DrawnText> textsContaining(const QString &part) const;
    // The first text equal to `text`, also when it arrived as consecutive
    // items on one baseline (a script or font change splits it); null when
    // none was drawn.
    const DrawnText *find(const QString &text) const;

    // Records the widget and names each text drawn beyond its left or right
    // edge ("text: from x to x' in w px"); empty when it drew texts and all fit.
    static QString textsOutsideWidth(QWidget *widget);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;

    QSize m_size;
    std::unique_ptr<Engine> m_engine;
    QVector<DrawnText> m_texts;
};
