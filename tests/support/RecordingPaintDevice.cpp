#include "RecordingPaintDevice.h"

#include <QPainter>
#include <QTextItem>

namespace {
constexpr int ScreenDpi = 96;
} // namespace

class RecordingPaintDevice::Engine : public QPaintEngine
{
public:
    explicit Engine(RecordingPaintDevice *device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawEllipse(const QRectF &) override {}

    void drawTextItem(const QPointF &position, const QTextItem &item) override
    {
        const QPointF mapped = painter()->combinedTransform().map(position);
        m_device->m_texts.append({item.text(), mapped, painter()->pen().color(), item.font().pixelSize()});
    }

private:
    RecordingPaintDevice *m_device;
};

RecordingPaintDevice::RecordingPaintDevice(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_engine(new Engine(this))
{
}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return ScreenDpi;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 1 << 24;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    case PdmWidthMM:
        return m_width * 254 / (10 * ScreenDpi);
    case PdmHeightMM:
        return m_height * 254 / (10 * ScreenDpi);
    }
    return 0;
}

QStringList RecordingPaintDevice::textList() const
{
    QStringList list;
    for (const Text &text : m_texts)
        list << text.text;
    return list;
}

const RecordingPaintDevice::Text *RecordingPaintDevice::find(const QString &text) const
{
    // A text in several scripts or fonts arrives as consecutive items on one baseline.
    for (int first = 0; first < m_texts.size(); ++first) {
        QString joined;
        for (int last = first; last < m_texts.size(); ++last) {
            if (m_texts.at(last).position.y() != m_texts.at(first).position.y())
                break;
            joined += m_texts.at(last).text;
            if (joined == text)
                return &m_texts.at(first);
            if (!text.startsWith(joined))
                break;
        }
    }
    return nullptr;
}

std::unique_ptr<RecordingPaintDevice> RecordingPaintDevice::play(const QPicture &picture, int width, int height)
{
    std::unique_ptr<RecordingPaintDevice> device(new RecordingPaintDevice(width, height));
    QPainter painter(device.get());
    QPicture copy(picture);
    copy.play(&painter);
    painter.end();
    return device;
}
