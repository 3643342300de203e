#pragma once

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPicture>
#include <QPointF>
#include <QString>

#include <memory>

// A paint device that draws nothing and records the texts drawn on it, each
// with its baseline position in device pixels, pen colour and font pixel
// size. A display renders into a QPicture, the picture is played into this
// device, and the test compares the records with the texts it expects.
class RecordingPaintDevice : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QPointF position;
        QColor colour;
        int pixelSize;
    };

    RecordingPaintDevice(int width, int height);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    const QList<Text> &texts() const { return m_texts; }
    // The recorded texts alone, in drawing order.
    QStringList textList() const;
    // The first text equal to `text`, also when it arrived as consecutive
    // items on one baseline (a script or font change splits it); null when
    // none was drawn.
    const Text *find(const QString &text) const;

    // Plays the picture into a fresh device of the given size.
    static std::unique_ptr<RecordingPaintDevice> play(const QPicture &picture, int width, int height);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;

    int m_width;
    int m_height;
    std::unique_ptr<Engine> m_engine;
    QList<Text> m_texts;
};
