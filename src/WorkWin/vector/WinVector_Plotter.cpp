/*
 * Draws one vector plot as three layers: a kept picture of background and grid, the vector lines,
 * and the placed texts. New data enters through refresh(), which measures the new lines, lays the
 * texts out again if their inputs changed, and asks for a repaint of the parts that differ;
 * paintEvent() then draws those parts, or the whole plot after an expose or resize. The two share
 * the text table, the inputs it was made from, the line box and the list of changed parts. In
 * both, size and font must be settled before texts are measured, and the held wiring before the
 * text inputs are compared.
 */
#include "WinVector_Plotter.h"

#include "OpaquePainting.h"

#include "GcfgDataVector.h"
#include "GpckDataBasicItem.h"
#include "MeasureWindowHost.h"
#include "NumericValueFormat.h"
#include "ScreenDpiAdapter.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "SplitterWidget.h"
#include "ValueFormat.h"
#include "WinNumeric.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineF>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace {

constexpr int ElementCount = 8;
constexpr int FirstGroupItem = GcfgDataVector::FirstGroupItem;
constexpr int ItemCount = GcfgDataVector::ItemCount;
constexpr int Margin = 2;
constexpr int FrameWidth = 2;
// The circles stand an eighth of the height apart, so the outer one has a radius of 3/8 of the
// height. drawLine() takes the same radius as full scale.
constexpr double GridStepFraction = 0.125;
constexpr int GridCircles = 3;
// The axes are 23/50 of the height long, 120 degrees apart: one straight up
// to 1/25 of the height, two down to 73/100 of it.
constexpr double AxisTopDivisor = 25.0;
constexpr double AxisLength = 23.0 / 50.0;
// Follows from the length and the angle: a lower axis drops by cos 60° * 0.46 = 0.23 of the height
// below the centre at 0.5, which gives 0.73.
constexpr double AxisBottom = 73.0 / 100.0;
constexpr double SixtyDegrees = 1.0471975511966;
constexpr double CoordinateDivisor = double(VectorFullScaleCoordinate);
constexpr double SingleFontDivisor = 45.0;
constexpr double DualFontDivisor = 30.0;
constexpr double TallPageFontDivisor = 23.0;
constexpr int PageBorder = 20;
constexpr double AnchorXDivisor = 25.0;
constexpr double AnchorYDivisor = 15.0;
constexpr double DualLowerAnchor = 39.0 * 0.015625;
constexpr double SingleLowerAnchor = 3.0 * 0.25;
constexpr int ScaleDigits = 4;
constexpr int ScaleDecimals = 3;
constexpr double ScaleNudge = 0.00001;
constexpr double LowFrequencyLimit = 0.000001;
constexpr int AngleDecimals = 2;
constexpr int UnbalanceDecimals = 4;
constexpr int PhaseCount = 3;
// A dotted line shows one pixel in every three along its longer axis.
constexpr int DotPeriod = 3;

// Room for the longest text a plot shows, so that writing one again reuses it.
constexpr int TextCapacity = 64;

const QString Equals = QStringLiteral("  =  ");
const QString Degree = QStringLiteral(" °");
const QString LowFrequencyError = QStringLiteral("error");
const QString ErrorText = QStringLiteral("Error");

// The table is built at the first call and reused. The key is not checked here, so a caller must
// pass one below ColourCount.
const QColor &tableColour(int key)
{
    static const QColor colours[WinVector_Plotter::ColourCount] = {
        QColor(QStringLiteral("#EFEA3A")), QColor(QStringLiteral("#6AB82D")), QColor(QStringLiteral("#AB539B")),
        QColor(QStringLiteral("#71C7D5")), QColor(QStringLiteral("#E71F19")), QColor(QStringLiteral("#EB5F1A")),
        QColor(QStringLiteral("#157339")), QColor(QStringLiteral("#898989")), QColor(QStringLiteral("#1E62AB")),
        QColor(QStringLiteral("#E95786")), QColor(QStringLiteral("#6F4598")), QColor(QStringLiteral("#E7A94D")),
        QColor(QStringLiteral("#00A29A")), QColor(QStringLiteral("#F09495")), QColor(QStringLiteral("#00A0E9")),
        QColor(QStringLiteral("#C9A8CB")), QColor(QStringLiteral("#7681BE")), QColor(QStringLiteral("#E4007F")),
        QColor(Qt::white)};
    return colours[key];
}

// Voltages take the even keys and currents the odd ones: the element with index 2 has 4 for its
// voltage and 5 for its current. The eight elements thus fill keys 0 to 15.
int voltageKey(int element)
{
    return 2 * element;
}

int currentKey(int element)
{
    return 2 * element + 1;
}

bool isElement(int item)
{
    return item >= 0 && item < ElementCount;
}

// Key 0 is the voltage of the first element, so that line is dotted even when it is not flagged.
bool isDottedKey(int key)
{
    return key == 0 || key == WinVector_Plotter::FlaggedKey;
}

bool isGroup(int item)
{
    return item >= FirstGroupItem && item < ItemCount;
}

QString lowerKey(QLatin1String format, int index)
{
    return QString(format).arg(index).toLower();
}

// Without a settings object the caller's default is the answer, so a plot can be drawn before
// there is one.
QVariant setting(const QString &key, const QVariant &defaultValue)
{
    const Settings *settings = Settings::instance();
    return settings ? settings->value(key, defaultValue) : defaultValue;
}

void appendNumber(QString &out, int number)
{
    // A stack buffer spares a temporary string. The longest 32-bit number, -2147483648, takes 11
    // characters and the closing zero.
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", number);
    out.append(QLatin1String(digits, length));
}

void writeScaleValue(QString &out, float value)
{
    // Worked in double, where the small step below survives: 1000 becomes 999.99999, which a float
    // could not tell from 1000. Values below 1 or above 1000 are passed on as they are.
    double x = double(value);
    // Keeps a round full scale in the lower decade, as the instrument shows it.
    if (x >= 1.0 && x <= 1000.0)
        x -= ScaleNudge;
    formatDisplayValue(out, x, ScaleDigits, ScaleDecimals);
}

void writeWithResolution(QString &out, double value)
{
    // One decimal fewer than the digits leaves room for one digit before the point: a resolution
    // of 5 asks for 4 decimals.
    const int digits = displayResolution();
    formatDisplayValue(out, value, digits, digits - 1);
}

void writePowerFactor(QString &out, float lambda)
{
    // A magnitude above 1 is no power factor. NaN fails this comparison and goes on to be
    // formatted, which is why the finished text is compared with "nan" below.
    if (std::fabs(double(lambda)) > 1.0) {
        setText(out, ErrorText);
        return;
    }
    out.resize(0);
    appendFixed(out, double(lambda), displayResolution() - 1);
    if (out == QLatin1String("nan"))
        setText(out, ErrorText);
}

} // namespace

WinVector_Plotter::WinVector_Plotter(QWidget *parent, MeasureWindowHost *host)
    : QWidget(parent)
    , m_host(host)
    , m_holdKey(QString(SettingsKeys::SysHoldState).toLower())
    , m_lowFrequencyKey(QString::fromLatin1(LowFrequencyKey).toLower())
    , m_resolutionKey(DisplayResolutionKey.toLower())
{
    setFont(QFont(QStringLiteral("ubuntu")));
    // Tells Qt not to clear the widget before painting, so a paint has to cover the pixels it was
    // asked for itself; the grid picture does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int key = 0; key < ColourCount; ++key)
        m_pens[std::size_t(key)] = QPen(tableColour(key), 1, Qt::SolidLine);
    for (int element = 0; element < ElementCount; ++element) {
        // The settings keys are made once here, so that looking them up in a paint formats
        // nothing.
        m_wiringIdKeys[element] = lowerKey(SettingsKeys::ElementWiringIdFormat, element);
        m_wiringTypeKeys[element] = lowerKey(SettingsKeys::ElementWiringTypeFormat, element);
    }
    for (PlacedText &placed : m_texts) {
        placed.layout.setTextFormat(Qt::PlainText);
        placed.text.reserve(TextCapacity);
    }
    for (ShownText &shown : m_shownTexts)
        shown.text.reserve(TextCapacity);
    for (std::array<QString, BlockTexts> *texts : {&m_blockLabels, &m_blockValues}) {
        for (QString &text : *texts)
            text.reserve(TextCapacity);
    }
    for (QString *text : {&m_valueText, &m_readingText, &m_wiringText})
        text->reserve(TextCapacity);
}

WinVector_Plotter::~WinVector_Plotter() = default;

void WinVector_Plotter::setIndex(int index)
{
    // Another index reads another plot's data from the model, so the placed texts are marked
    // outdated. The next refresh then repaints the whole widget, and the next paint places the
    // texts anew.
    m_index = index;
    m_textsPlaced = false;
}

QColor WinVector_Plotter::colourOf(int key)
{
    return key >= 0 && key < ColourCount ? tableColour(key) : QColor();
}

QString WinVector_Plotter::formatScaleValue(float value)
{
    QString text;
    writeScaleValue(text, value);
    return text;
}

QString WinVector_Plotter::formatPllFrequency(float frequency)
{
    // Both conditions must hold: a frequency within 0.000001 of zero and the setting at "error".
    // With another setting a frequency of 0 is written as a number with its unit.
    if (std::fabs(double(frequency)) <= LowFrequencyLimit
        && setting(QString::fromLatin1(LowFrequencyKey), 0).toString() == LowFrequencyError)
        return ErrorText;
    return formatWithResolution(double(frequency)) + QStringLiteral(" Hz");
}

QString WinVector_Plotter::formatWithResolution(double value)
{
    QString text;
    writeWithResolution(text, value);
    return text;
}

QString WinVector_Plotter::formatPowerFactor(float lambda)
{
    QString text;
    writePowerFactor(text, lambda);
    return text;
}

void WinVector_Plotter::paintEvent(QPaintEvent *event)
{
    const GcfgDataVector *model = GcfgDataVector::instance();
    if (!event || !model)
        return;
    m_painter.begin(this);
    m_width = float(rect().width());
    m_height = float(rect().height());
    const Scales scales = scalesOf(*model);

    updateGrid();
    // Kept before drawing resets the box, so that the end of this method can tell whether the
    // lines still lie where refresh() measured them.
    const QRect refreshedLines = m_lineBox;
    const qreal pointSize = font().pointSizeF();
    updateFont(*model);
    // Fills m_held, which the next call copies into the text inputs; in the other order a change
    // of the held wiring would show one paint late.
    checkHeldWiring(*model, scales.item);
    const bool textsChanged = textInputsChanged(*model, scales.item, scales.uFullScale, scales.iFullScale);
    if (textsChanged)
        placeTexts(*model);
    // A text glyph that crosses the edge of a clip of many rectangles is
    // blended otherwise than one clipped by a single rectangle, as a whole
    // repaint is: the parts a refresh repaints are drawn one rectangle at a
    // time, each with the same steps.
    // The parts a refresh asks for hold every text they reach whole, so
    // that no glyph crosses their edges: they are drawn in one go, with no
    // clip of the painter's own (which would allocate at every part).
    const QRegion &region = event->region();
    // There are three ways to paint. A single rectangle is drawn directly. Several that all come
    // from the last refresh are drawn in one pass without a painter clip. Other regions are drawn
    // whole once per rectangle, each time under a clip.
    if (region.rectCount() <= 1) {
        drawPlot(*model, scales, event->rect());
    } else if (holdsOnlyRefreshedParts(region)) {
        // The grid under the parts alone, the vectors once, and the texts
        // within the parts.
        for (const QRect &part : region)
            drawGrid(part);
        // Switched on after the grid picture has been copied; the lines and texts that follow need
        // it.
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        drawVectors(*model, scales);
        drawTexts(region);
    } else {
        // Drawing leaves the last text's pen and antialiasing behind, so each part starts again
        // from the same pen and hint.
        const QPen startPen = m_painter.pen();
        for (const QRect &part : region) {
            m_painter.setClipRect(part);
            m_painter.setPen(startPen);
            m_painter.setRenderHint(QPainter::Antialiasing, false);
            drawPlot(*model, scales, part);
        }
    }
    m_painter.end();

    // A repaint of the parts a refresh found changed must have drawn what the
    // refresh saw; should the model have moved on in between, all is drawn anew.
    const bool whole = event->rect() == rect();
    if (!whole && (textsChanged || pointSize != font().pointSizeF() || m_lineBox != refreshedLines))
        update();
    // Records what is on the screen now: the next refresh has to repaint this box to wipe the old
    // lines, and compares this size to notice a resize.
    m_paintedLineBox = m_lineBox;
    m_paintedSize = size();
    // The request has been served, so a later expose is not mistaken for parts of the refresh.
    m_refreshedCount = 0;
}

void WinVector_Plotter::drawPlot(const GcfgDataVector &model, const Scales &scales, const QRect &area)
{
    // The whole grid is drawn whatever the area, and the clip trims it. The area just serves to
    // skip texts outside it.
    drawGrid(rect());
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    drawVectors(model, scales);
    drawTexts(area);
}

WinVector_Plotter::Scales WinVector_Plotter::scalesOf(const GcfgDataVector &model) const
{
    Scales scales;
    scales.u = model.voltScale(m_index);
    // With linked scales the current follows the voltage coefficient and its own is ignored.
    scales.i = model.scalesLinked(m_index) ? scales.u : model.currentScale(m_index);
    scales.item = model.itemGroupIndex(m_index);
    float uPeak = 0.0f;
    float iPeak = 0.0f;
    if (isElement(scales.item)) {
        GcfgDataVector::elementRanges(scales.item, &uPeak, &iPeak);
    } else if (isGroup(scales.item)) {
        uPeak = model.groupSnapshot(m_index).voltageRange;
        iPeak = model.groupSnapshot(m_index).currentRange;
    }
    // A full scale is the range peak divided by the coefficient: a peak of 300 with a coefficient
    // of 2 gives 150, while drawLine() makes the line twice as long. A coefficient that is zero,
    // negative or NaN gives 0 instead of a division.
    scales.uFullScale = scales.u > 0.0f ? uPeak / scales.u : 0.0f;
    scales.iFullScale = scales.i > 0.0f ? iPeak / scales.i : 0.0f;
    return scales;
}

void WinVector_Plotter::drawVectors(const GcfgDataVector &model, const Scales &scales)
{
    // Starts empty and is widened by each drawLine(), so afterwards it surrounds the lines of this
    // pass alone.
    m_lineBox = QRect();
    // Looked up here too, because refresh() comes this way without an earlier check and then
    // compares the text inputs, which contain the result.
    checkHeldWiring(model, scales.item);
    // Items the settings name outside the tables draw grid and scales only.
    if (isElement(scales.item))
        drawElementVectors(model, scales.item, scales.u, scales.i);
    else if (isGroup(scales.item) && !m_held.differs)
        drawGroupVectors(model, scales.u, scales.i);
}

// Gives the pixels a placed text may touch, rounded outwards and widened on all sides. At 12
// points the extra is 2 + 3 = 5 pixels. Both the search for changed parts and the skipping of
// texts in drawTexts() rely on it, so an area too small would leave remnants of old glyphs.
QRect WinVector_Plotter::textArea(int index) const
{
    const PlacedText &placed = m_texts[std::size_t(index)];
    // Glyphs may reach a little beyond their advances and lines; a glyph
    // text's size is its advance, which its last glyph may pass by a pixel.
    const int overhang = 2 + int(font().pointSizeF() / 4.0);
    // A static text is measured in the font it was last drawn in.
    const QSizeF size = placed.byGlyphs ? placed.size + QSizeF(1.0, 0.0) : placed.layout.size();
    return QRectF(placed.topLeft, size)
        .toAlignedRect()
        .adjusted(-overhang, -overhang, overhang, overhang);
}

void WinVector_Plotter::refresh()
{
    const GcfgDataVector *model = GcfgDataVector::instance();
    m_refreshedCount = 0;
    // Comparing parts makes sense just against a finished earlier paint. With no model, an
    // outdated grid, a new size or no placed texts, the whole plot is requested instead.
    if (!model || m_gridStale || m_paintedSize != size() || !m_textsPlaced) {
        update();
        return;
    }
    // Set here as well as in a paint, because the font, the lines and the texts are computed from
    // them and the widget may not have been painted since.
    m_width = float(rect().width());
    m_height = float(rect().height());
    const Scales scales = scalesOf(*model);
    const qreal pointSize = font().pointSizeF();
    updateFont(*model);
    // Another font size moves and resizes the texts, so comparing them one by one would gain
    // nothing.
    if (pointSize != font().pointSizeF()) {
        update();
        return;
    }
    // What is on the screen now, or waits to be: its texts and vectors.
    const int shownCount = m_textCount;
    // Copied out first, because placeTexts() writes the new texts into the same slots.
    for (int index = 0; index < shownCount; ++index) {
        ShownText &shown = m_shownTexts[std::size_t(index)];
        setText(shown.text, m_texts[std::size_t(index)].text);
        shown.area = textArea(index);
        shown.key = m_texts[std::size_t(index)].key;
    }
    // There is no active painter outside a paint, so in this mode the lines are computed for their
    // box while pens and drawing are skipped.
    m_measuring = true;
    drawVectors(*model, scales);
    m_measuring = false;
    m_changedCount = 0;
    // The old lines must be wiped and the new ones drawn, so their boxes are joined into one part.
    addChanged(m_paintedLineBox | m_lineBox);
    // This call also stores the new inputs. The paint that follows then finds them unchanged,
    // unless the model has moved on, and it uses that to detect a change in between.
    if (textInputsChanged(*model, scales.item, scales.uFullScale, scales.iFullScale)) {
        placeTexts(*model);
        for (int index = 0; index < std::max(shownCount, m_textCount); ++index) {
            const bool wasShown = index < shownCount;
            const bool isShown = index < m_textCount;
            if (wasShown && isShown) {
                const PlacedText &placed = m_texts[std::size_t(index)];
                const ShownText &shown = m_shownTexts[std::size_t(index)];
                const QRect area = textArea(index);
                // Text, place and colour all have to match before a slot is skipped. A value that
                // goes from one width to another needs both its old and its new area repainted.
                if (placed.text == shown.text && area == shown.area && placed.key == shown.key)
                    continue;
                addChanged(area | shown.area);
            } else if (wasShown) {
                addChanged(m_shownTexts[std::size_t(index)].area);
            } else {
                addChanged(textArea(index));
            }
        }
    }
    // Runs after the parts have been collected and before they are requested, as it can still
    // enlarge them.
    takeInWholeTexts();
    // One request for all the parts.
    if (m_changedCount > 0) {
        QRegion parts;
        for (int index = 0; index < m_changedCount; ++index)
            parts += m_changed[std::size_t(index)];
        update(parts & rect());
    }
    m_refreshedCount = m_changedCount;
}

// Each round looks for a text that a part cuts and adds its area. A part covering x 10 to 50 and a
// text covering 40 to 90 on the same row become one part from 10 to 90. The search then starts
// afresh, because the merge may reorder the parts and reach further texts. It ends because parts
// just grow and the number of texts is fixed.
void WinVector_Plotter::takeInWholeTexts()
{
    // A text that a part reaches into, but that it does not hold, joins it
    // (the parts grow, and may merge, until none cuts through a text).
    for (bool grown = true; grown;) {
        grown = false;
        for (int text = 0; text < m_textCount && !grown; ++text) {
            const QRect area = textArea(text);
            for (int index = 0; index < m_changedCount; ++index) {
                const QRect &changed = m_changed[std::size_t(index)];
                if (changed.intersects(area) && !changed.contains(area)) {
                    addChanged(area);
                    grown = true;
                    break;
                }
            }
        }
    }
}

bool WinVector_Plotter::holdsOnlyRefreshedParts(const QRegion &region) const
{
    // Each of the region's rectangles lies in one part the last refresh
    // asked for; anything else (an expose, a parent's repaint) may cut
    // through a text.
    for (const QRect &rect : region) {
        // Two refreshes before one paint give a region made of both requests, while the list holds
        // the parts of the second. A rectangle outside them fails here and sends the paint to the
        // clipped way.
        bool inPart = false;
        for (int index = 0; index < m_refreshedCount && !inPart; ++index)
            inPart = m_changed[std::size_t(index)].contains(rect);
        if (!inPart)
            return false;
    }
    return true;
}

void WinVector_Plotter::addChanged(QRect area)
{
    if (area.isEmpty())
        return;
    // Touching or overlapping parts (the rows of a block's value column) are
    // repainted as one, so that a frame asks for few rectangles.
    for (int index = 0; index < m_changedCount;) {
        const QRect &changed = m_changed[std::size_t(index)];
        // One pixel is added around the part, so that neighbours without overlap also merge: rows
        // covering y 10 to 29 and 30 to 49 become 10 to 49.
        if (changed.adjusted(-1, -1, 1, 1).intersects(area)) {
            area |= changed;
            // The last part fills the gap, after the old one has been taken into the area. The
            // scan restarts at 0, since the larger area may now touch parts it had already passed.
            m_changed[std::size_t(index)] = m_changed[std::size_t(--m_changedCount)];
            index = 0;
        } else {
            ++index;
        }
    }
    if (m_changedCount == int(m_changed.size())) {
        // More parts than kept: one around them all.
        for (int index = 0; index < m_changedCount; ++index)
            area |= m_changed[std::size_t(index)];
        m_changedCount = 0;
    }
    m_changed[std::size_t(m_changedCount++)] = area;
}

bool WinVector_Plotter::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Runs after QWidget has dealt with the event, so it has the last word on what a style change
    // left behind.
    OpaquePainting::keepAfterStyle(this, event);
    // The grid picture contains what the parents draw beneath the plot, so a new parent makes it
    // outdated.
    if (event->type() == QEvent::ParentChange)
        m_gridStale = true;
    return handled;
}

bool WinVector_Plotter::eventFilter(QObject *watched, QEvent *event)
{
    // A parent beneath repainted itself (not for the grid): its look may
    // have changed beneath the plot.
    if (event->type() == QEvent::Paint && !m_drawingGrid)
        m_gridStale = true;
    // The event is passed on, so the parent still paints as usual; the filter just takes note.
    return QWidget::eventFilter(watched, event);
}

void WinVector_Plotter::updateGrid()
{
    const qreal ratio = devicePixelRatioF();
    // Counted in device pixels: 200 points at a ratio of 1.5 need 300. At least one pixel each way
    // keeps the image from being null when the widget has no size.
    const QSize pixels = (size() * ratio).expandedTo(QSize(1, 1));
    // The place in the window counts too: a plot that moves has another piece of its parents
    // beneath it, even at the same size.
    const QPoint place = mapTo(window(), QPoint());
    if (!m_gridStale && m_grid.size() == pixels && qFuzzyCompare(m_grid.devicePixelRatioF(), ratio)
        && m_gridPlace == place)
        return;
    m_gridStale = false;
    m_gridPlace = place;
    m_grid = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_grid.setDevicePixelRatio(ratio);
    m_grid.fill(Qt::transparent);
    {
        // The inner block ends this painter before drawGridLines() opens its own, as an image
        // takes one active painter at a time.
        QPainter beneath(&m_grid);
        m_drawingGrid = true;
        OpaquePainting::drawWhatLiesBeneath(this, &beneath);
        m_drawingGrid = false;
    }
    // Watches the parents that can show through. The walk stops at the window or at a parent that
    // paints itself opaque, since nothing above that is visible here.
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget()) {
        parent->removeEventFilter(this);
        parent->installEventFilter(this);
        if (parent->isWindow() || parent->testAttribute(Qt::WA_OpaquePaintEvent))
            break;
    }

    // Works from m_width and m_height, so these must be set before the grid is updated.
    drawGridLines();
    // Put on the screen at every paint: an opaque picture is copied, one with
    // alpha is blended pixel by pixel. The black field is opaque, so it is
    // kept without alpha and copied; only the rim between it and the edge,
    // where the parents may have left something transparent, is blended.
    m_gridField = QRect();
    m_gridFieldImage = QImage();
    const QRect field = rect().adjusted(Margin, Margin, -Margin, -Margin);
    // The test reads the image by widget coordinates, which match its pixels just at a ratio of 1.
    // In other cases the field stays null and drawGrid() uses the full picture.
    if (ratio == 1.0 && !field.isEmpty() && isOpaque(m_grid, field)) {
        m_gridField = field;
        m_gridFieldImage = m_grid.copy(field).convertToFormat(QImage::Format_RGB32);
    }
}

// Expects a 32-bit image with alpha and an area that lies inside it, as neither is checked. The
// first pixel that is not fully opaque settles the answer.
bool WinVector_Plotter::isOpaque(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

void WinVector_Plotter::drawGrid(const QRect &area)
{
    if (m_gridField.isNull()) {
        const QRect part = area & m_grid.rect();
        m_painter.drawImage(part.topLeft(), m_grid, part);
        return;
    }
    const QRect whole = rect();
    // The four strips and the field cover the widget without overlap. For 100 by 80 the field
    // spans x 2 to 97 and y 2 to 77, so the strips are 2 pixels thick and the side ones run
    // between the top and bottom ones. An overlap would blend transparent pixels twice.
    const QRect rims[] = {
        QRect(whole.left(), whole.top(), whole.width(), m_gridField.top()),
        QRect(whole.left(), m_gridField.bottom() + 1, whole.width(), whole.bottom() - m_gridField.bottom()),
        QRect(whole.left(), m_gridField.top(), m_gridField.left(), m_gridField.height()),
        QRect(m_gridField.right() + 1, m_gridField.top(), whole.right() - m_gridField.right(), m_gridField.height()),
    };
    for (const QRect &rim : rims) {
        const QRect part = rim & area;
        if (!part.isEmpty())
            m_painter.drawImage(part.topLeft(), m_grid, part);
    }
    const QRect field = m_gridField & area;
    // The field's picture starts at its own corner, so the source rectangle is shifted back by the
    // field's position.
    if (!field.isEmpty())
        m_painter.drawImage(field.topLeft(), m_gridFieldImage, field.translated(-m_gridField.topLeft()));
}

void WinVector_Plotter::drawGridLines()
{
    QPainter painter(&m_grid);
    painter.fillRect(QRect(Margin, Margin, int(m_width) - 2 * Margin, int(m_height) - 2 * Margin),
                     QBrush(Qt::black, Qt::SolidPattern));
    painter.setPen(QPen(Qt::darkGray, FrameWidth, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(int(m_width) - 1, int(m_height) - 1)));

    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPoint centre(int(m_width * 0.5f), int(m_height * 0.5f));
    // At a height of 400 the step is 50 and the circles have radii of 50, 100 and 150. The cast
    // drops fractions, so a height of 410 gives 51.
    const int step = int(double(m_height) * GridStepFraction);
    for (int circle = 1; circle <= GridCircles; ++circle)
        painter.drawEllipse(centre, circle * step, circle * step);
    const double w = double(m_width);
    const double h = double(m_height);
    const QPointF origin(centre);
    // The sideways reach of the two lower axes. At a height of 400 it is about 159, and the drop
    // is 92, which together make a length of 184, the same as the upright axis from y 200 to 16.
    const double reach = std::sin(SixtyDegrees) * h * AxisLength;
    painter.drawLine(QLineF(origin, QPointF(w * 0.5, h / AxisTopDivisor)));
    painter.drawLine(QLineF(origin, QPointF(w * 0.5 + reach, h * AxisBottom)));
    painter.drawLine(QLineF(origin, QPointF(w * 0.5 - reach, h * AxisBottom)));
}

void WinVector_Plotter::checkHeldWiring(const GcfgDataVector &model, int item)
{
    m_held = HeldWiring();
    // With hold off, or for a single element, the freshly reset record stands and nothing counts
    // as different.
    if (!setting(m_holdKey, false).toBool() || !isGroup(item))
        return;
    // The settings number the groups from 1, so the first group item looks for 1. An element
    // without an entry reads as 0 and matches none.
    const int heldGroup = item - FirstGroupItem + 1;
    for (int element = 0; element < ElementCount; ++element) {
        if (setting(m_wiringIdKeys[element], 0).toInt() != heldGroup)
            continue;
        // Four places are kept. The count may run on past them and is cut back to 4 after the
        // loop, so the later loops stay inside the array.
        if (m_held.count < 4)
            m_held.elements[m_held.count] = element;
        ++m_held.count;
    }
    m_held.count = std::min(m_held.count, 4);
    // The first matching element speaks for the group. With none found the type is 0, and
    // elements[0] is not read as an element.
    m_held.wiringType = m_held.count == 0 ? 0 : setting(m_wiringTypeKeys[m_held.elements[0]], 0).toInt();
    const VectorGroupSnapshot &group = model.groupSnapshot(m_index);
    m_held.differs = m_held.wiringType != group.wiringType;
    // Elements were collected in rising order, so the group's members must have the same order to
    // count as equal. The first difference ends the loop.
    for (int member = 0; member < m_held.count && !m_held.differs; ++member)
        m_held.differs = m_held.elements[member] != group.members[member];
}

void WinVector_Plotter::drawLine(const VectorLine &line, float coefficient, bool dotted)
{
    // Turns a coordinate into a share of full scale: one equal to VectorFullScaleCoordinate gives
    // 1.0 at a coefficient of 1 and 2.0 at a coefficient of 2.
    const auto scaled = [coefficient](float n) { return float(double(n) * double(coefficient) / CoordinateDivisor); };
    // A share of 1.0 lands on the outer circle, 150 pixels from the centre at a height of 400. The
    // y share is subtracted below because screen rows count downwards.
    const double radius = double(m_height) * 3.0 * GridStepFraction;
    const double cx = double(m_width) * 0.5;
    const double cy = double(m_height) * 0.5;
    const float x1 = float(cx + double(scaled(line.x1)) * radius);
    const float y1 = float(cy - double(scaled(line.y1)) * radius);
    const float x2 = float(cx + double(scaled(line.x2)) * radius);
    const float y2 = float(cy - double(scaled(line.y2)) * radius);
    // A coordinate that is no number has no pixel.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    // Antialiased pixels reach beside the line's ends.
    m_lineBox |= QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().toAlignedRect().adjusted(-2, -2, 2, 2)
                     & rect();
    // Comes after the box has been widened, which is all that refresh() wants from this method.
    if (m_measuring)
        return;
    if (!dotted) {
        m_painter.drawLine(QLine(int(x1), int(y1), int(x2), int(y2)));
        return;
    }

    // The toolkit's dashed stroking allocates its pattern at every call, so a
    // dotted vector is drawn as its dots, only those inside the plot.
    const double startX = std::trunc(double(x1));
    const double startY = std::trunc(double(y1));
    const double dx = std::trunc(double(x2)) - startX;
    const double dy = std::trunc(double(y2)) - startY;
    // One step is one pixel along the longer axis, and the shorter one moves by a fraction of a
    // pixel.
    const double steps = std::max(std::fabs(dx), std::fabs(dy));
    double first = 0.0;
    double last = steps;
    // Narrows the range of steps to those inside one axis. With a start of -30, a delta and step
    // count of 120 and a limit of 100, the line enters at step 30 and would leave at 130, so steps
    // 30 to 120 remain. A line parallel to the border and outside it gets an empty range.
    const auto keepWithin = [&first, &last, steps](double start, double delta, double limit) {
        if (delta == 0.0) {
            if (start < 0.0 || start > limit)
                last = -1.0;
            return;
        }
        const double atZero = -start * steps / delta;
        const double atLimit = (limit - start) * steps / delta;
        first = std::max(first, std::min(atZero, atLimit));
        last = std::min(last, std::max(atZero, atLimit));
    };
    keepWithin(startX, dx, double(m_width) - 1.0);
    keepWithin(startY, dy, double(m_height) - 1.0);
    m_dots.clear();
    // Also keeps a line of no length away from the division by steps below.
    if (steps <= 0.0 || last < first)
        return;
    // Begins at a multiple of the period, so the pattern counts from the line's start and not from
    // the border: a range that begins at 31 gets its first dot at 33.
    for (double step = std::ceil(first / DotPeriod) * DotPeriod; step <= last; step += DotPeriod) {
        const QPoint dot(int(std::lround(startX + dx * step / steps)), int(std::lround(startY + dy * step / steps)));
        // Rounding can put a dot on the pixel just past the border, so each one is tested again.
        if (dot.x() >= 0 && dot.y() >= 0 && dot.x() < int(m_width) && dot.y() < int(m_height))
            m_dots.push_back(dot);
    }
    m_painter.drawPoints(m_dots.data(), int(m_dots.size()));
}

void WinVector_Plotter::usePen(int key)
{
    if (!m_measuring)
        m_painter.setPen(m_pens[std::size_t(key)]);
}

void WinVector_Plotter::drawElementVectors(const GcfgDataVector &model, int element, float uCoefficient,
                                           float iCoefficient)
{
    const VectorElementSnapshot &snapshot = model.elementSnapshot(m_index);
    // A flagged line gives up its element's colour for the flagged pen and is dotted. Voltage and
    // current are judged separately.
    const int uKey = snapshot.voltage.flag ? FlaggedKey : voltageKey(element);
    usePen(uKey);
    drawLine(snapshot.voltage, uCoefficient, isDottedKey(uKey));
    const int iKey = snapshot.current.flag ? FlaggedKey : currentKey(element);
    usePen(iKey);
    drawLine(snapshot.current, iCoefficient, isDottedKey(iKey));
}

void WinVector_Plotter::drawGroupVectors(const GcfgDataVector &model, float uCoefficient, float iCoefficient)
{
    const VectorGroupSnapshot &group = model.groupSnapshot(m_index);
    const int layout = group.layout;
    // A layout outside the known range draws no vectors; grid and texts are unaffected.
    if (layout < VectorGroupSnapshot::LayoutAll || layout > VectorGroupSnapshot::LayoutTwoPairs)
        return;
    for (int slot = 0; slot < VectorGroupSnapshot::SlotCount; ++slot) {
        const VectorLine &line = group.lines[slot];
        // The first three slots are voltages and the later ones currents of the same members: slot
        // 4 is the current of member 4 - 3 = 1.
        const bool voltage = slot < PhaseCount;
        const float coefficient = voltage ? uCoefficient : iCoefficient;
        int key = FlaggedKey;
        // A flagged line needs no member for its pen, so it is drawn in the flagged pen even in a
        // slot that the layout leaves out.
        if (!line.flag) {
            // Layout 3 leaves the third phase out; every other layout pens a
            // voltage slot by its own member, so none reads before the members.
            if (layout == VectorGroupSnapshot::LayoutTwoPairs && (slot == 2 || slot == 5))
                continue;
            const int member = group.members[voltage ? slot : slot - PhaseCount];
            key = voltage ? voltageKey(member) : currentKey(member);
        }
        // A member outside the table keeps the pen of the slot before.
        if (key >= 0 && key < ColourCount)
            usePen(key);
        drawLine(line, coefficient, isDottedKey(key));
    }
}

void WinVector_Plotter::updateFont(const GcfgDataVector &model)
{
    const bool dual = model.vectorScreens() == 2;
    const double scaling = double(ScreenDpiAdapter::scalingFactor());
    const double h = double(m_height);
    // Derived from the plot's height: 450 pixels alone or 300 pixels in a dual split both give 10
    // points at a scaling of 1.
    double pointSize = (dual ? h / DualFontDivisor : h / SingleFontDivisor) / scaling;
    if (dual && m_host) {
        if (const QWidget *page = m_host->splitScreen()) {
            // Applies when the plot is lower than half the page less its border. With a page of
            // 700 the half is 340, so a plot of 300 takes 300 / 23, about 13 points, instead of
            // 10.
            if ((page->height() - PageBorder) * 0.5 > h)
                pointSize = h / TallPageFontDivisor / scaling;
        }
    }
    // A plot without height would give size 0, which a font cannot take. An unchanged size returns
    // early, as setting the font makes Qt handle a font change.
    if (pointSize <= 0.0 || pointSize == font().pointSizeF())
        return;
    // The widget holds the font, so that a painter starts with it and a
    // repaint sets none.
    QFont sized = font();
    sized.setPointSizeF(pointSize);
    setFont(sized);
    // A refresh between paintings sets the widget's font only; a painting
    // starts with it.
    if (m_painter.isActive())
        m_painter.setFont(font());
}

// Gathers what the texts are made from and compares it with the last set. A true answer is given
// once per change, since the new set is stored at once, so the caller has to follow it with
// placeTexts(). A new value that influences a text must be added to the inputs, or the plot will
// go on showing the old text.
bool WinVector_Plotter::textInputsChanged(const GcfgDataVector &model, int item, float uFullScale,
                                          float iFullScale)
{
    static_assert(std::is_trivially_copyable<TextInputs>::value, "the text inputs are compared as bytes");
    TextInputs inputs;
    // Padding too must compare equal.
    std::memset(static_cast<void *>(&inputs), 0, sizeof inputs);
    inputs.item = item;
    inputs.screens = model.vectorScreens();
    inputs.infoOn = model.vectorInfoOn();
    inputs.lowFrequencyError = setting(m_lowFrequencyKey, QVariant()).toString() == LowFrequencyError;
    inputs.resolution = setting(m_resolutionKey, DefaultDisplayResolution).toInt();
    inputs.width = m_width;
    inputs.height = m_height;
    inputs.pointSize = font().pointSizeF();
    inputs.uFullScale = uFullScale;
    inputs.iFullScale = iFullScale;
    inputs.held = m_held;
    // Kept apart from the other inputs, because a QString holds a pointer and comparing its bytes
    // would not compare the names.
    QString pllSourceName;
    const int *members = nullptr;
    int count = 0;
    if (isElement(item)) {
        inputs.element = model.elementSnapshot(m_index);
        pllSourceName = model.elementPllSourceName(m_index);
        members = &item;
        count = 1;
    } else if (isGroup(item)) {
        inputs.group = model.groupSnapshot(m_index);
        pllSourceName = model.groupPllSourceName(m_index);
        // With a differing hold the texts describe the held members, so their ranges are the ones
        // to watch. The count is cut to the number of member blocks, which bounds the loop over
        // the ranges.
        members = m_held.differs ? m_held.elements : inputs.group.members;
        count = std::min(m_held.differs ? m_held.count : inputs.group.memberCount, int(MemberBlocks));
    }
    // A range can change while the reading stays the same, so the ranges are part of the
    // comparison.
    if (const WinNumeric *numeric = WinNumeric::current()) {
        for (int member = 0; member < count; ++member) {
            ReadingRange &range = inputs.ranges[member];
            range.known = numeric->elementRangeValues(members[member], &range.voltage, &range.current);
            range.powerFactor = NumericFormat::elementPowerRangeFactor(members[member]);
        }
    }

    const bool nameChanged = pllSourceName != m_pllSourceName;
    // Compared as bytes, a NaN equals the same NaN, so a reading without a value does not cause a
    // new layout at every frame.
    if (m_textsPlaced && !nameChanged && std::memcmp(&inputs, &m_textInputs, sizeof inputs) == 0)
        return false;
    std::memcpy(static_cast<void *>(&m_textInputs), &inputs, sizeof inputs);
    m_pllSourceName = pllSourceName;
    m_textsPlaced = true;
    return true;
}

void WinVector_Plotter::placeTexts(const GcfgDataVector &model)
{
    const TextInputs &inputs = m_textInputs;
    const double h = double(inputs.height);
    const double w = double(inputs.width);
    const bool dual = inputs.screens == 2;
    // At 1000 by 600 the top row is at 40, the left column at 40 and the right one at 750. The
    // lower row is at 450 for a single plot and, at 0.609375 of the height, at 365 for a dual one.
    const int top = int(h / AnchorYDivisor);
    const int lower = int(h * (dual ? DualLowerAnchor : SingleLowerAnchor));
    const int left = int(w / AnchorXDivisor);
    const int right = int(w * 3.0 * 0.25);
    // The order runs clockwise from the top left. The first anchor takes the block of names and
    // values, and a group's member with index m takes anchor m + 1.
    m_anchors = {QPoint(left, top), QPoint(right, top), QPoint(right, lower), QPoint(left, lower)};
    // A laid-out text is placed by its top left; the blocks are placed by baselines.
    const QFontMetricsF metrics(font());
    m_baselineOffset = metrics.ascent() + std::max(0.0, metrics.leading());

    // place() appends from here on. The slots keep their old contents, which lets it reuse a
    // measurement when the same text returns to the same slot.
    m_textCount = 0;
    // Uses the first two block values as scratch, so it has to run before the blocks below fill
    // them.
    placeScaleLabels(inputs.uFullScale, inputs.iFullScale);
    if (inputs.infoOn) {
        if (isElement(inputs.item))
            placeElementBlocks(model, inputs.item);
        else if (isGroup(inputs.item))
            placeGroupBlocks(model, inputs.item);
    }
}

template<typename Area>
void WinVector_Plotter::drawTexts(const Area &area)
{
    for (int index = 0; index < m_textCount; ++index) {
        PlacedText &placed = m_texts[std::size_t(index)];
        // The area is one rectangle or a region, and both can answer this test. A text that merely
        // touches it is drawn whole.
        if (!area.intersects(textArea(index)))
            continue;
        m_painter.setPen(m_pens[std::size_t(placed.key)]);
        if (placed.byGlyphs && m_textGlyphs.drawAt(&m_painter, placed.topLeft, placed.text))
            continue;
        // Painters the glyphs do not draw on (a picture, a scaled screen).
        if (placed.layout.text() != placed.text)
            placed.layout.setText(placed.text);
        m_painter.drawStaticText(placed.topLeft, placed.layout);
    }
}

void WinVector_Plotter::place(const QString &text, QPointF baseline, int key)
{
    // Texts beyond the table are dropped without a sign, so a new row of text may need a larger
    // MaxTexts.
    if (m_textCount >= MaxTexts)
        return;
    PlacedText &placed = m_texts[std::size_t(m_textCount++)];
    const qreal pointSize = font().pointSizeF();
    // Measuring is the costly part and is repeated just for a new text or size. Position and
    // colour are cheap and are written anew below in any case.
    if (placed.text != text || placed.pointSize != pointSize) {
        setText(placed.text, text);
        placed.pointSize = pointSize;
        qreal advance = 0.0;
        placed.byGlyphs = m_measuredGlyphs.advance(font(), this, placed.text, &advance);
        if (placed.byGlyphs) {
            const QFontMetricsF metrics(font());
            placed.size = QSizeF(advance, std::ceil(metrics.ascent() + metrics.descent()
                                                    + std::max<qreal>(0.0, metrics.leading())));
        } else {
            placed.layout.setText(placed.text);
        }
    }
    // The baseline is moved up by the offset that placeTexts() took from the current font, so that
    // method must have set it first.
    placed.topLeft = QPointF(baseline.x(), baseline.y() - m_baselineOffset);
    placed.key = key;
}

int WinVector_Plotter::labelWidth(const QString &label)
{
    // Measuring lays the text out: the widths of the labels are kept for the font.
    if (m_labelWidthsPointSize != font().pointSizeF()) {
        m_labelWidthsPointSize = font().pointSizeF();
        m_labelWidthCount = 0;
    }
    for (int index = 0; index < m_labelWidthCount; ++index) {
        if (m_labelWidths[std::size_t(index)].first == label)
            return m_labelWidths[std::size_t(index)].second;
    }
    const int width = QFontMetrics(font()).boundingRect(label).width();
    if (m_labelWidthCount == int(m_labelWidths.size()))
        m_labelWidthCount = 0;
    // A copy of its own: the label may be a kept text written again later.
    m_labelWidths[std::size_t(m_labelWidthCount++)] = {QString(label.constData(), label.size()), width};
    return width;
}

int WinVector_Plotter::advanceOf(const QString &text)
{
    qreal advance = 0.0;
    // Prefers the glyph measure, as place() does, and falls back to the font metrics when the
    // glyphs cannot measure the text.
    if (m_measuredGlyphs.advance(font(), this, text, &advance))
        return qRound(advance);
    return QFontMetrics(font()).horizontalAdvance(text);
}

template<typename Write>
void WinVector_Plotter::writeValue(QString &out, Write write)
{
    // Written to a string of its own first, because the writers replace their target's content and
    // would wipe the equals sign. The writer itself must therefore not use m_valueText.
    write(m_valueText);
    setText(out, Equals);
    out.append(m_valueText);
}

void WinVector_Plotter::writePllFrequency(QString &out, float frequency) const
{
    // Takes the setting from the stored inputs instead of looking it up, so the text agrees with
    // what the change test compared.
    if (std::fabs(double(frequency)) <= LowFrequencyLimit && m_textInputs.lowFrequencyError) {
        setText(out, ErrorText);
        return;
    }
    writeWithResolution(out, double(frequency));
    out.append(QLatin1String(" Hz"));
}

void WinVector_Plotter::placeScaleLabels(float uFullScale, float iFullScale)
{
    // Two zero full scales mean there is no range or no valid coefficient to show, so both labels
    // are left out. If one is zero, both are still placed.
    if (uFullScale == 0.0f && iFullScale == 0.0f)
        return;
    const QFontMetrics metrics(font());
    QString &voltage = m_blockValues[0];
    QString &current = m_blockValues[1];
    writeScaleValue(voltage, uFullScale);
    voltage.append(QLatin1Char('V'));
    writeScaleValue(current, iFullScale);
    current.append(QLatin1Char('A'));
    // The voltage label is centred and the current label starts at the same x below it: in a width
    // of 600, a voltage label of 100 puts both at 250.
    const int x = int((m_width - float(advanceOf(voltage))) * 0.5f);
    const int y = int(m_height / 15.0f);
    place(voltage, QPointF(x, y), NeutralKey);
    place(current, QPointF(x, y + metrics.height()), NeutralKey);
}

void WinVector_Plotter::writeReadingValue(QString &out, int row, int element, float value) const
{
    static const QString Units[ReadingRows] = {QStringLiteral("V"),   QStringLiteral("A"), QStringLiteral("W"),
                                               QStringLiteral("VA"),  QStringLiteral("var"), QString(),
                                               QStringLiteral(" °")};
    const QString &unit = Units[row];
    switch (row) {
    case 5:
        writePowerFactor(out, value);
        out.append(unit);
        return;
    case 6:
        formatFixedMaxSixDecimals(out, double(value), AngleDecimals);
        out.append(unit);
        return;
    default: {
        // The first two rows keep their own kind, 0 for V and 1 for A, while W, VA and var share
        // kind 2.
        const int kind = std::min(row, 2);
        if (const WinNumeric *numeric = WinNumeric::current())
            numeric->writeMeasureValue(out, double(value), false, element, kind, false, unit);
        else
            setText(out, InvalidValueMark);
        return;
    }
    }
}

void WinVector_Plotter::placeReadings(QPoint anchor, int element, const float *values)
{
    static const char *const Labels[ReadingRows] = {"U%1(1)", "I%1(1)", "P%1(1)", "S%1(1)",
                                                    "Q%1(1)", "λ%1(1)", "φ%1(1)"};
    const QFontMetrics metrics(font());
    // An element's labels are made once.
    std::array<QString, ReadingRows> &labels = m_readingLabels[std::size_t(std::clamp(element, 0, ElementCount - 1))];
    // An empty first label means this element's set has not been made yet. The number shown counts
    // from 1, so index 0 gives "U1(1)".
    if (labels[0].isEmpty()) {
        for (int row = 0; row < ReadingRows; ++row)
            labels[std::size_t(row)] = QString::fromUtf8(Labels[row]).arg(element + 1);
    }
    // The values start behind the widest label, so they line up in a column.
    int widest = 0;
    for (int row = 0; row < ReadingRows; ++row)
        widest = std::max(widest, labelWidth(labels[std::size_t(row)]));
    const auto rowKey = [element](int row) {
        return row == 0 ? voltageKey(element) : row == 1 ? currentKey(element) : NeutralKey;
    };
    const int lineHeight = metrics.height();
    // The labels go first and the values after them. refresh() compares texts slot by slot, so a
    // steady order keeps a text in its slot from one frame to the next.
    for (int row = 0; row < ReadingRows; ++row)
        place(labels[std::size_t(row)], QPointF(anchor.x(), anchor.y() + row * lineHeight), rowKey(row));
    for (int row = 0; row < ReadingRows; ++row) {
        // A null pointer stands for held members whose readings do not apply. The rows stay, with
        // the invalid mark in place of numbers.
        if (values)
            writeValue(m_readingText, [&](QString &out) { writeReadingValue(out, row, element, values[row]); });
        else
            writeValue(m_readingText, [](QString &out) { setText(out, InvalidValueMark); });
        place(m_readingText, QPointF(anchor.x() + widest, anchor.y() + row * lineHeight), rowKey(row));
    }
}

// Places labels and values as two columns and returns the widest label's width. An empty text
// takes no row, so the rows after it move up; a label and its value must therefore be emptied
// together or the columns drift apart. With firstValueRow at 1 the title in row 0 stands without a
// value.
int WinVector_Plotter::placeBlock(QPoint anchor, int labelCount, int valueCount, int firstValueRow)
{
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();
    int widest = 0;
    int row = 0;
    for (int index = 0; index < labelCount; ++index) {
        const QString &label = m_blockLabels[std::size_t(index)];
        if (label.isEmpty())
            continue;
        widest = std::max(widest, labelWidth(label));
        place(label, QPointF(anchor.x(), anchor.y() + row++ * lineHeight), NeutralKey);
    }
    row = firstValueRow;
    for (int index = 0; index < valueCount; ++index) {
        const QString &value = m_blockValues[std::size_t(index)];
        if (value.isEmpty())
            continue;
        place(value, QPointF(anchor.x() + widest, anchor.y() + row++ * lineHeight), NeutralKey);
    }
    return widest;
}

void WinVector_Plotter::placeElementBlocks(const GcfgDataVector &model, int element)
{
    const VectorElementSnapshot &snapshot = model.elementSnapshot(m_index);
    QString &title = m_blockLabels[0];
    setText(title, u"Element");
    appendNumber(title, element + 1);
    QString &pll = m_blockLabels[1];
    setText(pll, u"PLLE");
    appendNumber(pll, element + 1);
    pll.append(QLatin1Char(':')).append(model.elementPllSourceName(m_index));
    QString &phase = m_blockLabels[2];
    setText(phase, u"\u03c6U");
    appendNumber(phase, element + 1);
    phase.append(QLatin1String("-I"));
    appendNumber(phase, element + 1);
    writeValue(m_blockValues[0], [&](QString &out) { writePllFrequency(out, snapshot.pllFrequency); });
    writeValue(m_blockValues[1], [&](QString &out) {
        formatFixedMaxSixDecimals(out, double(snapshot.phaseUI), AngleDecimals);
        out.append(Degree);
    });
    // Three labels in rows 0 to 2 and two values in rows 1 and 2, so the title has none beside it.
    placeBlock(m_anchors[0], 3, 2, 1);
    placeReadings(m_anchors[1], element, snapshot.values);
}

void WinVector_Plotter::placeGroupBlocks(const GcfgDataVector &model, int item)
{
    const VectorGroupSnapshot &group = model.groupSnapshot(m_index);
    const bool held = m_held.differs;
    const int *members = held ? m_held.elements : group.members;
    const int count = std::min(held ? m_held.count : group.memberCount, MemberBlocks);
    // Names below start from members[0], so a group without members stops here.
    if (count <= 0)
        return;

    std::array<QString, BlockTexts> &names = m_blockLabels;
    std::array<QString, BlockTexts> &values = m_blockValues;
    // Builds a name from the first member's voltage and another member's quantity: for members 0
    // and 1 the current name reads φU1-I2. Names are made for three members in any case, and those
    // a wiring has no use for are emptied later.
    const auto phaseName = [members](QString &out, QChar quantity, int member) {
        setText(out, u"\u03c6U");
        appendNumber(out, members[0] + 1);
        out.append(QLatin1Char('-')).append(quantity);
        appendNumber(out, members[member] + 1);
    };
    setText(names[0], u"Wiring    ");
    setText(names[1], u"PLL\u03a3");
    names[1]
        .append(QLatin1Char(char('A' + item - FirstGroupItem)))
        .append(QLatin1Char(':'))
        .append(model.groupPllSourceName(m_index));
    phaseName(names[2], QLatin1Char('I'), 0);
    phaseName(names[3], QLatin1Char('I'), 1);
    phaseName(names[4], QLatin1Char('I'), 2);
    phaseName(names[5], QLatin1Char('U'), 1);
    phaseName(names[6], QLatin1Char('U'), 2);
    setText(names[7], u"Unb(-)");
    setText(names[8], u"Unb(0)");
    constexpr int ValueCount = 8;
    if (held) {
        for (int value = 0; value < ValueCount; ++value)
            writeValue(values[std::size_t(value)], [](QString &out) { setText(out, InvalidValueMark); });
    } else {
        writeValue(values[0], [&](QString &out) { writePllFrequency(out, group.pllFrequency); });
        // The value at position n belongs to the name at n + 1, as the title in names[0] has no
        // value.
        int at = 1;
        // The slots follow the order of the names: currents of members 0 to 2 in slots 3 to 5,
        // then voltages of members 1 and 2. Changing one order without the other would put angles
        // beside the wrong names.
        for (int slot : {3, 4, 5, 1, 2}) {
            writeValue(values[std::size_t(at++)], [&](QString &out) {
                formatFixedMaxSixDecimals(out, double(group.slotAngle(slot)), AngleDecimals);
                out.append(Degree);
            });
        }
        for (float unbalance : {group.unbalanceNegative, group.unbalanceZero}) {
            writeValue(values[std::size_t(at++)], [unbalance](QString &out) {
                out.resize(0);
                appendFixed(out, double(unbalance), UnbalanceDecimals);
                out.append(QLatin1String(" %"));
            });
        }
    }

    // Names 4 and 6 (against the third member) and the unbalances hold only for three phases.
    enum { ThirdCurrentName = 4, ThirdVoltageName = 6, UnbNegativeName = 7, UnbZeroName = 8 };
    // Emptied, not released: the texts keep their capacity.
    const auto clear = [&names, &values](int name) {
        names[std::size_t(name)].resize(0);
        values[std::size_t(name - 1)].resize(0);
    };
    const int wiring = held ? m_held.wiringType : group.wiringType;
    QString &wiringText = m_wiringText;
    wiringText.resize(0);
    switch (wiring) {
    case Wiring1P3W:
    case Wiring3P3W:
        setText(wiringText, Equals);
        wiringText.append(wiring == Wiring1P3W ? QLatin1String("1P3W") : QLatin1String("3P3W"));
        // This leaves names 1, 2, 3 and 5 and values 0, 1, 2 and 4, so both columns close up to
        // rows 1 to 4 and still match.
        for (int name : {ThirdCurrentName, ThirdVoltageName, UnbNegativeName, UnbZeroName})
            clear(name);
        break;
    case Wiring3P3W3V3A:
        setText(wiringText, Equals);
        wiringText.append(QLatin1String("3V3A"));
        clear(UnbZeroName);
        // This wiring keeps the negative unbalance, and a NaN there is shown as the invalid mark
        // instead of a number.
        if (std::isnan(group.unbalanceNegative))
            writeValue(values[UnbNegativeName - 1], [](QString &out) { setText(out, InvalidValueMark); });
        break;
    case Wiring3P4W:
        setText(wiringText, Equals);
        wiringText.append(QLatin1String("3P4W"));
        break;
    // Another wiring keeps the full block but gets no wiring text beside the title.
    default:
        break;
    }

    for (int member = 0; member < count; ++member)
        placeReadings(m_anchors[std::size_t(member + 1)], members[member], held ? nullptr : group.memberValues[member]);
    // Values start in row 1, so the value column is free in row 0. The returned width puts the
    // wiring text there, next to its "Wiring" title.
    const int valueColumn = placeBlock(m_anchors[0], BlockTexts, ValueCount, 1);
    if (!wiringText.isEmpty())
        place(wiringText, QPointF(m_anchors[0].x() + valueColumn, m_anchors[0].y()), NeutralKey);
}
