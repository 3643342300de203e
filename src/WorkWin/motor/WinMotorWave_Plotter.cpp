/*
 * Draws two wave channels, their scale texts, a grid and the record's time range. refresh hashes
 * data the plot depends on and asks for a repaint when the hash changes. paintEvent takes the size
 * and the record length first, draws the kept backdrop, then lets drawCurves stroke both channels
 * through plotChannel and drawEntries. The current channel carries speed 1 or, with two motors,
 * torque 2, in the first colour; the voltage channel carries torque 1 in the second. Pens, fonts
 * and line buffers are members reused between paints, so the drawing helpers set the pen colour
 * before they use it.
 */
#include "WinMotorWave_Plotter.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataMotor.h"
#include "GlyphText.h"
#include "GcfgDataWave.h"
#include "OpaquePainting.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

const QColor GridColour(80, 80, 80, 255);
constexpr int FramePenWidth = 2;
constexpr int TimeFontPixels = 15;
constexpr int TimeFontWeight = 75;
constexpr int TimeTextInset = 10;
const QString TimeFontFamily = QStringLiteral("Arial");
const QString TextFontFamily = QStringLiteral("Arial Regular");
constexpr double TextLetterSpacingPercent = 100.0;
// Sensor types as the settings store them; a type that is neither draws no curve, and its scale
// texts show the name alone.
constexpr int AnalogInput = 1;
constexpr int PulseInput = 2;
constexpr int DefaultResolution = 6;
// Plots lower than this take the small scale texts.
constexpr int SmallTextBelowHeight = 600;
// Entries per buffer: a header never asks for one at or past it.
constexpr qint64 BufferEntries = GlobalData::SampleCount;
// The record length is in points of 10 us; the text is in seconds.
constexpr qint64 MicrosecondsPerPoint = 10;
constexpr double MicrosecondsPerSecond = 1000.0 * 1000.0;
constexpr int TimeDigits = 3;
// One grid row of the eight is a quarter of the full scale R (2R over 8 rows).
constexpr double GridRowOfFullScale = 0.25;
constexpr double GridRowOfPulseSpan = 0.125;

// Settings keys formatted once, in the store's lower case: a paint reads them
// without building a string.
QString storeKey(QLatin1String format, int input)
{
    return QString(format).arg(input).toLower();
}

struct InputKeys
{
    // Slot 0 of each array stays empty, so that input numbers 1 and 2 index directly, without an
    // offset.
    std::array<QString, 3> speedType;
    std::array<QString, 3> torqueType;
    std::array<QString, 3> speedUnit;
    std::array<QString, 3> torqueUnit;
    QString resolution;

    InputKeys()
    {
        for (int input = 1; input <= 2; ++input) {
            speedType[std::size_t(input)] = storeKey(SettingsKeys::MotorSpeedTypeFormat, input);
            torqueType[std::size_t(input)] = storeKey(SettingsKeys::MotorTorqueTypeFormat, input);
            speedUnit[std::size_t(input)] = storeKey(SettingsKeys::MotorSpeedUnitFormat, input);
            torqueUnit[std::size_t(input)] = storeKey(SettingsKeys::MotorTorqueUnitFormat, input);
        }
        resolution = QString(SettingsKeys::SysPResolution).toLower();
    }
};

const InputKeys &keys()
{
    static const InputKeys k;
    return k;
}

int storedType(const QString &key)
{
    return SettingsAccess::value(key, AnalogInput).toInt();
}

QString storedUnit(const QString &key, const QString &fallback)
{
    return SettingsAccess::value(key, fallback).toString();
}

int motorMode(const GcfgDataMotor *motor)
{
    return motor ? motor->getMotorMode() : GcfgDataMotor::SingleMotor;
}

// The two analog full scales: the voltage channel's, then the current channel's.
void fullScales(const GcfgDataMotor *motor, float &voltChannel, float &curChannel)
{
    voltChannel = 0.0f;
    curChannel = 0.0f;
    if (motor)
        motor->calcSpeedTorqueValues(voltChannel, curChannel);
}

// Names of the texts: the speed input of motor 1, or the torque input n.
constexpr int SpeedName = 0;

const QString &speedUnitDefault()
{
    static const QString unit = QStringLiteral("rpm");
    return unit;
}

const QString &torqueUnitDefault()
{
    static const QString unit = QStringLiteral("Nm");
    return unit;
}

const QColor &firstColour()
{
    static const QColor colour{QLatin1String(WinMotorWave_Plotter::FirstChannelColour)};
    return colour;
}

const QColor &secondColour()
{
    static const QColor colour{QLatin1String(WinMotorWave_Plotter::SecondChannelColour)};
    return colour;
}

} // namespace

// A prepared text keeps its layout between paints; it is placed by its top.
void WinMotorWave_Plotter::drawAtBaseline(QPainter *painter, const QStaticText &text, const QPointF &baseline,
                                          qreal ascent)
{
    // Where the glyphs can be placed alone, no static text is laid out again
    // for a painter whose font it was not prepared in.
    static GlyphText glyphs;
    // Static text is placed by its top left corner, so the baseline is raised by the ascent: a
    // baseline at 390 with an ascent of 14 puts the top at 376.
    const QPointF topLeft(baseline.x(), baseline.y() - ascent);
    if (!glyphs.drawAt(painter, topLeft, text.text()))
        painter->drawStaticText(topLeft, text);
}

WinMotorWave_Plotter::WinMotorWave_Plotter(QWidget *parent)
    : QWidget(parent)
    , m_gridPen(GridColour)
    , m_wavePen(Qt::SolidLine)
    , m_timePen(Qt::white)
    , m_framePen(GridColour, FramePenWidth, Qt::DotLine)
    , m_timeFont(TimeFontFamily)
{
    // It paints its whole area: the part's picture beneath it and the grid
    // are kept in its backdrop, so a frame repaints the plot alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_gridPen.setStyle(Qt::DashLine);
    m_timeFont.setPointSize(TimeFontPixels);
    // A QFont keeps one of the two sizes: the pixel size, set last, replaces the point size and
    // ties the text to pixels, not to the screen's resolution.
    m_timeFont.setPixelSize(TimeFontPixels);
    m_timeFont.setWeight(TimeFontWeight);
    m_textFont.setFamily(TextFontFamily);
    m_textFont.setLetterSpacing(QFont::PercentageSpacing, TextLetterSpacingPercent);
    for (QStaticText *text : {&m_startText, &m_recordLengthText}) {
        text->setTextFormat(Qt::PlainText);
        text->setPerformanceHint(QStaticText::AggressiveCaching);
    }
    m_startText.setText(QStringLiteral("0 s"));
}

void WinMotorWave_Plotter::setWaveColor(PlotterColor tmpcolor)
{
    if (tmpcolor == RedWave)
        m_wavePen.setColor(firstColour());
    else if (tmpcolor == GreenWave)
        m_wavePen.setColor(secondColour());
}

void WinMotorWave_Plotter::refresh()
{
    if (m_shown.changes(shownChecksum()))
        update();
}

uint WinMotorWave_Plotter::shownChecksum() const
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    if (!motor)
        return 0;
    float voltChannel = 0.0f;
    float curChannel = 0.0f;
    fullScales(motor, voltChannel, curChannel);
    // The same choice as in plotMotorSpeed: with two motors the first channel is torque 2, so its
    // type and pulse ranges go into the sum in place of speed 1's.
    const bool twoMotors = motorMode(motor) == GcfgDataMotor::TwoMotors;
    // With every value widened to double the array has no padding bytes, whose contents would make
    // the hash unsteady. A value the plot newly depends on belongs here too; otherwise a change in
    // it alone brings no repaint through refresh.
    const double scales[] = {double(twoMotors), double(voltChannel), double(curChannel),
                             double(storedType(twoMotors ? keys().torqueType[2] : keys().speedType[1])),
                             double(storedType(keys().torqueType[1])),
                             double(twoMotors ? motor->getTorquePulseUpRange(2) : motor->getSpeedPulseUpRange(1)),
                             double(twoMotors ? motor->getTorquePulseLowRange(2) : motor->getSpeedPulseLowRange(1)),
                             double(motor->getTorquePulseUpRange(1)), double(motor->getTorquePulseLowRange(1)),
                             double(waveStyleIsDots())};
    uint checksum = qHashBits(scales, sizeof scales);
    checksum = qHashBits(motor->waveHeader, sizeof motor->waveHeader, checksum);
    // Both buffers are hashed whole, not just the points copied last. Each hash seeds the next, so
    // one number covers the scales, the header and the samples.
    const std::size_t waveBytes = std::size_t(GcfgDataMotor::WaveBufferPoints) * sizeof(SAMPLE_TYPE);
    checksum = qHashBits(motor->curChannelWave, waveBytes, checksum);
    return qHashBits(motor->voltChannelWave, waveBytes, checksum);
}

bool WinMotorWave_Plotter::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

void WinMotorWave_Plotter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_width = rect().width();
    m_height = rect().height();
    // Must come before the key below is made, because the key holds the text and the flag that
    // this call sets.
    updateRecordLength();
    // Everything the backdrop shows beside its size: the part's picture
    // beneath the plot, where the plot lies on it, and the time texts.
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    const QSize beneath = parentWidget() ? parentWidget()->size() : QSize();
    // The show mode is part of the key because it selects the picture beneath; -1 stands for no
    // model.
    const int look[] = {motor ? motor->getShowMode() : -1, x(), y(), beneath.width(), beneath.height(),
                        int(m_hasRecordLength), int(qHash(m_recordLengthText.text()))};
    // Drawn for another device (a print, a recording of the drawing), the
    // backdrop's parts go there as they are.
    if (painter.paintEngine()->type() == QPaintEngine::Raster) {
        // Both layers go into the kept backdrop; the curves stay out of it because they change
        // with the record.
        m_backdrop.draw(painter, size(), qHashBits(look, sizeof look), [this](QPainter &backdrop) {
            OpaquePainting::drawWhatLiesBeneath(this, &backdrop);
            drawBackground(&backdrop);
        });
    } else {
        drawBackground(&painter);
    }
    drawCurves(&painter);
}

void WinMotorWave_Plotter::drawBackground(QPainter *painter)
{
    const int w = m_width;
    const int h = m_height;
    painter->save();
    m_gridPen.setStyle(Qt::DashLine);
    m_gridPen.setColor(GridColour);
    painter->setPen(m_gridPen);
    // The rows' lines, then the columns', in one call: a dashed pen sets up
    // its pattern once per call.
    QLine *line = m_gridLines.data();
    // Multiplying before dividing keeps rounding from adding up: a height of 100 in eight rows
    // gives 12, 25, 37 and so on to 87, not steps of 12 that end at 84.
    for (int i = 1; i < GridRows; ++i)
        *line++ = QLine(0, i * h / GridRows, w, i * h / GridRows);
    for (int j = 1; j < GridColumns; ++j)
        *line++ = QLine(j * w / GridColumns, 0, j * w / GridColumns, h);
    painter->drawLines(m_gridLines.data(), int(m_gridLines.size()));
    painter->restore();

    painter->save();
    painter->setPen(m_timePen);
    painter->setFont(m_timeFont);
    updateRecordLength();
    if (m_hasRecordLength) {
        const qreal ascent = QFontMetricsF(m_timeFont).ascent();
        drawAtBaseline(painter, m_startText, QPointF(TimeTextInset, h - TimeTextInset), ascent);
        drawAtBaseline(painter, m_recordLengthText, QPointF(w - m_recordLengthWidth - TimeTextInset, h - TimeTextInset),
                       ascent);
    }
    painter->restore();

    painter->save();
    painter->setPen(m_framePen);
    painter->drawRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)));
    painter->restore();
}

void WinMotorWave_Plotter::updateRecordLength()
{
    const GcfgDataWave *wave = GcfgDataWave::instance();
    m_hasRecordLength = wave != nullptr;
    // The test for an empty text makes the first call fill it even if the period length equals the
    // member's starting value. After that the text is remade only for a new length.
    if (!wave || (!m_recordLengthText.text().isEmpty() && m_recordLengthPoints == wave->periodLength()))
        return;
    m_recordLengthPoints = wave->periodLength();
    // 1000 points make 10000 us, so 0.01 s. The product is taken in 64 bits so that a long record
    // does not overflow 32.
    const double seconds = double(qint64(m_recordLengthPoints) * MicrosecondsPerPoint) / MicrosecondsPerSecond;
    const QString text = wave->formatWithUnitPrefix(seconds, TimeDigits, 0) + QLatin1Char('s');
    m_recordLengthText.setText(text);
    m_recordLengthWidth = QFontMetrics(m_timeFont).horizontalAdvance(text);
}

void WinMotorWave_Plotter::initFont()
{
    const int pixels = GcfgDataMotor::getFontPixelSize(m_height < SmallTextBelowHeight);
    if (m_textFont.pixelSize() != pixels)
        m_textFont.setPixelSize(pixels);
}

void WinMotorWave_Plotter::drawCurves(QPainter *painter)
{
    initFont();
    const int h = QFontMetrics(m_textFont).height();
    painter->save();
    plotMotorSpeed(painter);
    // Moves the first channel's texts one line inward, so that they do not cover those of torque
    // 1: at a height of 400 and a line of 18 they sit at 68 and 332, torque 1's at 50 and 350.
    const int yTop = h + m_height / GridRows;
    const int yBottom = (GridRows - 1) * m_height / GridRows - h;
    if (motorMode(GcfgDataMotor::instance()) == GcfgDataMotor::SingleMotor)
        plotMotorSpeedInfo(painter, TextLeft, yTop, yBottom);
    else
        plotMotorTorqueInfo(painter, TextLeft, yTop, yBottom, 2);
    plotMotorTorque(painter);
    plotMotorTorqueInfo(painter, TextLeft, m_height / GridRows, (GridRows - 1) * m_height / GridRows, 1);
    painter->restore();
}

double WinMotorWave_Plotter::limitY(double y) const
{
    // y runs from -half at the top to +half at the bottom. A value beyond that is pulled one unit
    // inside the edge: at a height of 400, 250 becomes 199 and -250 becomes -199. NaN and infinity
    // go to the bottom edge.
    const double half = m_height * 0.5;
    if (!std::isfinite(y))
        return half;
    const double s = y < 0 ? -1.0 : 1.0;
    if (std::fabs(y) > half)
        return s * half - s;
    return y;
}

bool WinMotorWave_Plotter::isInvalidPair(float a, float b)
{
    return !std::isfinite(a) || !std::isfinite(b);
}

void WinMotorWave_Plotter::plotMotorSpeed(QPainter *painter)
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    if (!motor)
        return;
    const bool twoMotors = motorMode(motor) == GcfgDataMotor::TwoMotors;
    float voltChannel = 0.0f;
    float curChannel = 0.0f;
    fullScales(motor, voltChannel, curChannel);
    Channel channel;
    channel.buffer = motor->curChannelWave;
    channel.colour = &firstColour();
    channel.sensorType = storedType(twoMotors ? keys().torqueType[2] : keys().speedType[1]);
    channel.fullScale = double(curChannel);
    channel.pulseUp = twoMotors ? motor->getTorquePulseUpRange(2) : motor->getSpeedPulseUpRange(1);
    channel.pulseLow = twoMotors ? motor->getTorquePulseLowRange(2) : motor->getSpeedPulseLowRange(1);
    // The signed span puts the lower range at the bottom and the upper range at the top, even when
    // the upper one is the smaller number.
    channel.magnitudeDivisor = false;
    plotChannel(painter, *motor, channel);
}

void WinMotorWave_Plotter::plotMotorTorque(QPainter *painter)
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    if (!motor)
        return;
    float voltChannel = 0.0f;
    float curChannel = 0.0f;
    fullScales(motor, voltChannel, curChannel);
    Channel channel;
    channel.buffer = motor->voltChannelWave;
    channel.colour = &secondColour();
    channel.sensorType = storedType(keys().torqueType[1]);
    channel.fullScale = double(voltChannel);
    channel.pulseUp = motor->getTorquePulseUpRange(1);
    channel.pulseLow = motor->getTorquePulseLowRange(1);
    // An upper range below the lower one still scales by the span's size.
    channel.magnitudeDivisor = true;
    plotChannel(painter, *motor, channel);
}

void WinMotorWave_Plotter::plotChannel(QPainter *painter, const GcfgDataMotor &motor, const Channel &channel)
{
    // Every way out, early ones included, leaves the painter as it was.
    painter->save();
    // Puts y = 0 at mid-height with y still growing downwards, which is why the formulas below
    // negate or subtract the value.
    painter->setWindow(0, -(m_height / 2), m_width, m_height);
    m_wavePen.setColor(*channel.colour);
    m_wavePen.setStyle(Qt::SolidLine);
    painter->setPen(m_wavePen);
    // Antialiased lines stroke faster than aliased ones here, and match the
    // other plots.
    painter->setRenderHint(QPainter::Antialiasing, true);
    const double h = m_height;
    if (channel.sensorType == AnalogInput) {
        const double r = channel.fullScale;
        // A NaN or infinite full scale draws nothing. A full scale of 0 passes, and limitY turns
        // its division into a line along the bottom edge.
        if (std::isfinite(r)) {
            const bool dots = waveStyleIsDots();
            // At h = 400 and r = 10, a value of 5 lands at -100, halfway from the centre to the
            // top, and 10 reaches the top edge at -200.
            drawEntries(painter, motor, channel.buffer, dots ? Shape::Dots : Shape::Lines,
                        [this, h, r](float v) { return limitY(-(h * double(v)) / (2 * r)); });
        }
    } else if (channel.sensorType == PulseInput) {
        const double up = double(channel.pulseUp);
        const double low = double(channel.pulseLow);
        // FLT_MIN keeps equal ranges from dividing by zero and is lost in rounding for ordinary
        // spans.
        const double half = (up - low) * 0.5 + double(FLT_MIN);
        if (std::isfinite(half)) {
            const double divisor = channel.magnitudeDivisor ? std::fabs(half) : half;
            const double halfHeight = m_height / 2;
            // At a height of 400 with a range of 0 to 1000, half is 500: 250 lands at (1 - 0.5) *
            // 200 = 100, below the centre, and 1000 at -200, the top edge. Pulse inputs are joined
            // by lines whatever the wave style.
            drawEntries(painter, motor, channel.buffer, Shape::PulseLines, [this, low, divisor, halfHeight](float v) {
                return limitY((1 - (double(v) - low) / divisor) * halfHeight);
            });
        }
    }
    painter->restore();
}

bool WinMotorWave_Plotter::waveStyleIsDots()
{
    const GcfgDataWave *wave = GcfgDataWave::instance();
    return wave && wave->waveStyle() == 0;
}

// Walks the record for either sensor type; row turns a sample value into its y. The header is
// checked first, then the points are gathered, then drawn.
template <typename Row>
void WinMotorWave_Plotter::drawEntries(QPainter *painter, const GcfgDataMotor &motor, const SAMPLE_TYPE *buffer,
                                       Shape shape, Row row)
{
    // The header's words come from the instrument as they are: every index is
    // worked out in 64 bits and checked before an entry is read.
    WAVE_HEADER_TYPE header;
    std::memcpy(&header, motor.waveHeader, sizeof header);
    const qint64 entryCount = header.pointsPerWidth;
    const qint64 pointsCount = header.validPoints;
    const qint64 firstEntry = header.firstPoint;
    const qint64 entryStep = header.pointStep;
    if (pointsCount > entryCount) {
        qDebug() << HeaderOrderMessage;
        return;
    }
    // Equal counts mean that entries are read in sequence, each as a pair; fewer points than
    // entries mean that they are picked from firstPoint on, pointStep apart, by their first value.
    const bool decimated = pointsCount < entryCount;
    // No record has more points than the buffer has entries, whatever the
    // step: a step of 0 would otherwise repeat one entry for every point named.
    const bool decimationFits =
        firstEntry >= 0 && entryStep >= 0 && pointsCount * entryStep + firstEntry < BufferEntries;
    // The decimation test is one step stricter than the reads need: with 500 points, a step of 4
    // and a first entry of 10 it checks 2010, while the last entry read is 2006. When nothing is
    // skipped, the first entry and the step are not used, so they are not tested.
    const bool fits = pointsCount < BufferEntries && (!decimated || decimationFits);
    if (pointsCount < 0 || !fits) {
        qDebug() << HeaderCountMessage << pointsCount;
        return;
    }
    // Entries at or past what the model copied are zeros or an older record.
    const qint64 copied = qBound(0, motor.wavePointCount, GcfgDataMotor::WaveBufferPoints);
    const double w = m_width;
    const double points = double(pointsCount);
    // The segments and dots of the channel in one call each: a call per
    // segment sets up the antialiased stroke every time.
    m_segments.clear();
    m_dots.clear();
    // Each pass joins point i to its successor, so the loop ends one short of the count, and 0 or
    // 1 points draw nothing.
    for (qint64 i = 0; i + 1 < pointsCount; ++i) {
        const qint64 at = decimated ? firstEntry + i * entryStep : i;
        const qint64 next = decimated ? firstEntry + (i + 1) * entryStep : i + 1;
        if (at >= copied || next >= copied)
            break;
        const SAMPLE_TYPE &a = buffer[at];
        const SAMPLE_TYPE &b = buffer[next];
        // An invalid sample ends the curve here; what was gathered so far is still drawn below.
        if (isInvalidPair(a.first, a.second) || isInvalidPair(b.first, b.second))
            break;
        // The spacing is the width over the point count: 400 points on 800 pixels stand 2 apart,
        // and the last one is at 798.
        const double x = w * double(i) / points;
        const QPointF q(w * double(i + 1) / points, row(b.first));
        const QPointF p(x, row(a.first));
        if (shape == Shape::PulseLines || (decimated && shape == Shape::Lines)) {
            m_segments.push_back(QLineF(p, q));
        } else if (decimated) {
            m_dots.push_back(p);
        } else {
            // The pair's second value shares the x of the first, so lines go upright from p to
            // span and then on to the next entry's first value.
            const QPointF span(x, row(a.second));
            if (shape == Shape::Dots) {
                m_dots.push_back(p);
                m_dots.push_back(span);
            } else {
                m_segments.push_back(QLineF(p, span));
                m_segments.push_back(QLineF(span, q));
            }
        }
    }
    if (!m_segments.empty())
        painter->drawLines(m_segments.data(), int(m_segments.size()));
    if (!m_dots.empty())
        painter->drawPoints(m_dots.data(), int(m_dots.size()));
}

void WinMotorWave_Plotter::plotMotorSpeedInfo(QPainter *painter, int x, int yTop, int yBottom)
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    float voltChannel = 0.0f;
    float curChannel = 0.0f;
    fullScales(motor, voltChannel, curChannel);
    const int type = storedType(keys().speedType[1]);
    float fullScale = curChannel;
    // A NaN would reach the text as it is, so 0 is shown instead; a pulse input does not show the
    // full scale, hence the type test.
    if (type == AnalogInput && std::isnan(fullScale)) {
        qDebug() << "Speed rpm is nan";
        fullScale = 0.0f;
    }
    const float up = motor ? motor->getSpeedPulseUpRange(1) : 0.0f;
    const float low = motor ? motor->getSpeedPulseLowRange(1) : 0.0f;
    drawScaleTexts(painter, m_firstTexts, firstColour(), SpeedName, x, yTop, yBottom, type,
                   storedUnit(keys().speedUnit[1], speedUnitDefault()), fullScale, up, low);
}

void WinMotorWave_Plotter::plotMotorTorqueInfo(QPainter *painter, int x, int yTop, int yBottom, int n)
{
    // n indexes the key arrays, where slot 0 is empty and 3 is past the end.
    if (n != 1 && n != 2)
        return;
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    float voltChannel = 0.0f;
    float curChannel = 0.0f;
    fullScales(motor, voltChannel, curChannel);
    const int type = storedType(keys().torqueType[std::size_t(n)]);
    // Follows the curves: torque 1 reads the voltage channel's scale, while torque 2 takes the
    // current channel's, with the first colour and the text slot that Speed1 uses for a single
    // motor.
    float fullScale = n == 1 ? voltChannel : curChannel;
    if (type == AnalogInput && std::isnan(fullScale)) {
        qDebug() << "TorqueNm is nan!";
        fullScale = 0.0f;
    }
    const float up = motor ? motor->getTorquePulseUpRange(n) : 0.0f;
    const float low = motor ? motor->getTorquePulseLowRange(n) : 0.0f;
    drawScaleTexts(painter, n == 1 ? m_secondTexts : m_firstTexts, n == 1 ? secondColour() : firstColour(), n, x, yTop,
                   yBottom, type, storedUnit(keys().torqueUnit[std::size_t(n)], torqueUnitDefault()), fullScale, up,
                   low);
}

void WinMotorWave_Plotter::drawScaleTexts(QPainter *painter, ScaleTexts &texts, const QColor &colour, int name,
                                          int x, int yTop, int yBottom, int sensorType, const QString &unit,
                                          float fullScale, float up, float low)
{
    // Without the motor card no analog range is known.
    if (!GPowerAnalyzer::instance()->motorInSlot8())
        fullScale = 0.0f;
    const bool analog = sensorType == AnalogInput;
    const bool pulse = sensorType == PulseInput;
    // Only the numbers that the sensor type shows enter the comparison, so a change in an unused
    // range rebuilds nothing.
    const float first = analog ? fullScale : pulse ? up : 0.0f;
    const float second = pulse ? low : 0.0f;
    const int resolution = SettingsAccess::value(keys().resolution, DefaultResolution).toInt();
    // The name is compared because Speed1 and Torque2 share one slot. The floats are compared by
    // bytes: a NaN then equals itself, where == would rebuild the texts at every paint. The
    // resolution is not passed to the formatter below, but a change in it alone still remakes the
    // texts.
    const bool same = texts.name == name && texts.sensorType == sensorType && texts.resolution == resolution
                      && texts.unit == unit && std::memcmp(&texts.first, &first, sizeof first) == 0
                      && std::memcmp(&texts.second, &second, sizeof second) == 0;
    if (!same) {
        texts.name = name;
        texts.sensorType = sensorType;
        texts.resolution = resolution;
        texts.unit = unit;
        texts.first = first;
        texts.second = second;
        const QString nameText = name == SpeedName ? QStringLiteral("Speed1") : QStringLiteral("Torque%1").arg(name);
        QString top = nameText;
        QString bottom = nameText;
        const QString none;
        if (analog) {
            // A full scale of 100 gives 100 at the top with 25 in brackets, the worth of one grid
            // row, and -100 at the bottom. The minus is added by hand because the number is
            // formatted without its sign; at 0 there is none.
            const double f = double(fullScale);
            const QString a = formatValueWithUnit(std::fabs(f), none);
            const QString b = formatValueWithUnit(std::fabs(f * GridRowOfFullScale), none);
            top = nameText + QStringLiteral("  ") + a + unit + QStringLiteral(" (") + b + unit
                        + QLatin1Char(')');
            bottom = nameText + (f > 0 ? QStringLiteral("  -") : QStringLiteral(" ")) + a + unit;
        } else if (pulse) {
            const QString u = formatValueWithUnit(double(up), none);
            const QString l = formatValueWithUnit(double(low), none);
            // Ranges of 1000 and 200 span 800, so one grid row is worth 100.
            const QString d = formatValueWithUnit((double(up) - double(low)) * GridRowOfPulseSpan, none);
            top = nameText + QStringLiteral("  ") + u + unit + QStringLiteral(" (") + d + unit
                        + QLatin1Char(')');
            bottom = nameText + QStringLiteral("  ") + l + unit;
        }
        texts.top.setText(top);
        texts.bottom.setText(bottom);
    }
    painter->save();
    m_wavePen.setColor(colour);
    m_wavePen.setStyle(Qt::SolidLine);
    painter->setPen(m_wavePen);
    painter->setFont(m_textFont);
    texts.top.draw(painter, x, yTop);
    texts.bottom.draw(painter, x, yBottom);
    painter->restore();
}
