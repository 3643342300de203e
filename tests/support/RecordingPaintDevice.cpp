/*
 * Turns the painting of a widget or picture into a list of texts by giving QPainter an engine that
 * discards shapes and keeps what drawTextItem() receives. The engine writes straight into the
 * device's m_texts, which the query methods then only read. record() empties that list before it
 * paints, while play() starts from a new device. Both append the result to the optional log once
 * painting is over.
 */
#include "RecordingPaintDevice.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QTextItem>
#include <QWidget>

#include <climits>

namespace {
constexpr int ScreenDpi = 96;
// Names a file that every recording appends its texts and boxes to, so that
// two runs (machines with other fonts installed) can be compared line by line.
constexpr const char *TextBoxLogVariable = "ZENTO_TEXT_BOX_LOG";

// Does nothing when the variable is unset or empty, or when the file cannot be opened, so logging
// never changes what a recording returns.
void appendToTextBoxLog(const QVector<RecordingPaintDevice::DrawnText> &texts)
{
    const QString path = qEnvironmentVariable(TextBoxLogVariable);
    if (path.isEmpty())
        return;
    QFile log(path);
    if (!log.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString program = QCoreApplication::applicationName();
    for (const RecordingPaintDevice::DrawnText &drawn : texts) {
        log.write(QStringLiteral("%1|%2|%3,%4,%5,%6\n")
                      .arg(program, drawn.text)
                      .arg(drawn.box.x(), 0, 'f', 2)
                      .arg(drawn.box.y(), 0, 'f', 2)
                      .arg(drawn.box.width(), 0, 'f', 2)
                      .arg(drawn.box.height(), 0, 'f', 2)
                      .toUtf8());
    }
}
} // namespace

// Declaring AllFeatures makes the painter pass coordinates untransformed instead of emulating, so
// drawTextItem() has to apply the transform itself.
class RecordingPaintDevice::Engine : public QPaintEngine
{
public:
    explicit Engine(QVector<DrawnText> *texts)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_texts(texts)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        // The state is valid only for the parts flagged dirty, so transform and pen colour are
        // kept here until the next change.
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
        // The position lies on the baseline, so the top is y minus ascent. At (10, 50) with width
        // 40, ascent 12 and descent 3 the box is (10, 38, 40, 15); a scale of 2 makes it (20, 76,
        // 80, 30).
        const QRectF box = m_transform.mapRect(
            QRectF(position.x(), position.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        const QPointF start = m_transform.map(position);
        if (continuesLastText(start))
            appendToLastText(item.text(), box);
        else
            m_texts->append({item.text(), start, m_color, item.font().pixelSize(), box});
        // Set after both branches, so that a third run is compared with the end of the second, not
        // of the first.
        m_lastEnd = m_transform.map(position + QPointF(item.width(), 0));
    }

private:
    // The painter hands over one run per font; a run that starts where the
    // previous one ended, on its baseline and in its colour, goes on its text.
    bool continuesLastText(const QPointF &start) const
    {
        // The empty check guards constLast() and also keeps an m_lastEnd left from an earlier
        // recording from joining anything after record() has cleared the list.
        if (m_texts->isEmpty() || m_texts->constLast().color != m_color)
            return false;
        const QPointF gap = start - m_lastEnd;
        return qAbs(gap.x()) < RunJoinTolerance && qAbs(gap.y()) < RunJoinTolerance;
    }
    void appendToLastText(const QString &text, const QRectF &box)
    {
        // Position and pixel size stay those of the first run; only the text and the box grow.
        DrawnText &last = m_texts->last();
        last.text += text;
        last.box = last.box.united(box);
    }

    static constexpr qreal RunJoinTolerance = 0.5;
    // Not owned: this is the vector of the device that owns the engine.
    QVector<DrawnText> *m_texts;
    QTransform m_transform;
    QColor m_color;
    QPointF m_lastEnd;
};

// m_engine is declared before m_texts, so the vector is not yet constructed here; the Engine
// constructor may store the address but not use it.
RecordingPaintDevice::RecordingPaintDevice(QSize size)
    : m_size(size)
    , m_engine(new Engine(&m_texts))
{
}

// Defined here because the unique_ptr needs the complete Engine type to delete it.
RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

void RecordingPaintDevice::record(QWidget *widget)
{
    m_texts.clear();
    // Without DrawChildren in the flags, texts of child widgets stay out of the list.
    widget->render(this, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    appendToTextBoxLog(m_texts);
}

std::unique_ptr<RecordingPaintDevice> RecordingPaintDevice::play(const QPicture &picture, QSize size)
{
    std::unique_ptr<RecordingPaintDevice> device(new RecordingPaintDevice(size));
    // QPicture::play() is not const, hence the copy.
    QPicture copy(picture);
    QPainter painter(device.get());
    copy.play(&painter);
    // Ends painting before the device goes to the caller, so that no painter is still active on
    // it.
    painter.end();
    appendToTextBoxLog(device->texts());
    return device;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return ScreenDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // This metric is a fixed-point number, so the bare scale factor stands for a ratio of 1.
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

QStringList RecordingPaintDevice::textList() const
{
    QStringList list;
    for (const DrawnText &drawn : m_texts)
        list << drawn.text;
    return list;
}

QVector<RecordingPaintDevice::DrawnText> RecordingPaintDevice::textsContaining(const QString &part) const
{
    QVector<DrawnText> found;
    for (const DrawnText &drawn : m_texts) {
        if (drawn.text.contains(part))
            found << drawn;
    }
    return found;
}

// Tries each recorded text as a start and joins its successors while they share its exact y and
// still form a prefix of `text`. With "Temp" and "era" on one baseline, "Tempera" returns the
// entry of "Temp", whose box and text cover that piece alone. The pointer refers into m_texts, so
// the next record() invalidates it.
const RecordingPaintDevice::DrawnText *RecordingPaintDevice::find(const QString &text) const
{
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

QString RecordingPaintDevice::textsOutsideWidth(QWidget *widget)
{
    RecordingPaintDevice device(widget->size());
    device.record(widget);
    // A widget that drew nothing is reported, since an empty result would read as if its texts
    // fitted.
    if (device.texts().isEmpty())
        return widget->objectName() + QStringLiteral(": no text drawn");
    QString outside;
    for (const DrawnText &drawn : device.texts()) {
        // Touching an edge still fits: in a 100 px widget a box from 60 to 100 passes, one ending
        // at 100.5 is named. Height is not checked.
        if (drawn.box.left() >= 0 && drawn.box.right() <= widget->width())
            continue;
        outside += QStringLiteral("%1 \"%2\": from %3 to %4 in %5 px; ")
                       .arg(widget->objectName(), drawn.text)
                       .arg(drawn.box.left())
                       .arg(drawn.box.right())
                       .arg(widget->width());
    }
    return outside;
}
