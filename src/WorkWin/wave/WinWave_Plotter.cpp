/*
 * Paints one screen of waves: the graticule, the curves, and the marks, scale labels, cursors and
 * readouts over them. A paint takes its settings from the wave model and walks the set of waves
 * twice. The first walk gathers curves and zero marks, the curves are composed over a kept
 * backdrop, and the second walk draws marks and labels on top. The two walks must visit the same
 * waves in the same order, because marks are matched by their count. The areas drawn over the
 * curves are noted, so that the next paint can restore them without composing the whole screen.
 * The cursors follow the waves and store values in the model, which the readouts on the last
 * screen then show.
 */
#include "WinWave_Plotter.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataMotor.h"
#include "GcfgDataWave.h"
#include "PlotGrid.h"
#include "widget/OpaquePainting.h"
#include "RangeWindow.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"
#include "WinWave.h"

#include <QBackingStore>
#include <QDebug>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>

#include <cfloat>
#include <limits>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

using Wave = GcfgDataWave;

// Indexed by source bit: element e has its voltage at 2e and its current at 2e + 1, followed by
// the motor and math waves. The colours carry no alpha and so are opaque, which
// zeroMarkDrawnOverLater() depends on.
constexpr const char *ChannelColours[WinWave_Plotter::ChannelColourCount] = {
    "#EFEA3A", "#6AB82D", "#AB539B", "#71C7D5", "#E71F19", "#EB5F1A", "#157339", "#898989", "#1E62AB", "#E95786",
    "#6F4598", "#E7A94D", "#00A29A", "#F09495", "#00A0E9", "#C9A8CB", "#7681BE", "#E4007F", "#87CEEB", "#FF8C00"};
const QColor GridColour(80, 80, 80, 255);
const QColor FrameColour(128, 128, 128);
constexpr double WavePenWidth = 1.01;
constexpr int FramePenWidth = 2;
constexpr int TickLength = 5;
// The smallest magnitude a full scale may have before a wave is divided by it; usableScale() and
// drawPulseWave() refuse anything nearer to zero.
constexpr double MinFullScale = 1e-7;
// In a window narrower than this the label spacing is reshaped. A width ratio of 0.3 becomes 0.3 /
// 0.8 = 0.375 across and 0.3 * 0.5 = 0.15 down.
constexpr int NarrowWindowWidth = 400;
constexpr double NarrowRatioX = 0.8;
constexpr double NarrowRatioY = 0.5;
constexpr int LabelColumnGap = 12;
constexpr int LabelColumnWidth = 1280 / 8;
// Integer division, so 30. At a vertical ratio of 1 the first label's baseline is at 30; at 0.3 it
// would be 9, and MinLabelY lifts it to 12.
constexpr int LabelLineSpacing = 800 / 26;
constexpr int MinLabelY = 12;
constexpr int LabelBottomReserve = 16;
// Leaves room above the peak of an automatically scaled math wave: a peak of 10 gives a full scale
// of 12, so the wave reaches 10 / 12 of the half height.
constexpr double AutoMathHeadroom = 1.2;
// A manual math scale is a value per division, and this many divisions make the full scale from
// the middle to the edge: 2 per division gives 6 at a zoom of 1.
constexpr double ManualMathDivisions = 3.0;
constexpr int MarkerWideWidth = 640;
// Also the type assumed for an input with no stored setting, see storedType().
constexpr int AnalogInput = 1;
constexpr int PulseInput = 2;
constexpr int CursorMarkSize = 5;
constexpr int CursorPenWidth = 2;
// Lines in each of the two readout columns: Y values on the left, X values on the right.
constexpr int ReadoutLines = 3;
constexpr int ReadoutColumnGap = 20;
constexpr int ReadoutRightReserve = 300;
constexpr int ReadoutBaselineShift = 9;
const QString MarkerFamily = QString();
const QString LabelFamily = QStringLiteral("Arial");

// A text size and its distance in pixels from the plot's corner, used both sideways and upwards.
struct FontStep
{
    int pixels;
    int inset;
};

// Pixel sizes by a ratio to the reference screen: 15 near it, 13 when smaller.
int labelPixels(double ratio)
{
    if (ratio > 0.8 && ratio < 1.2)
        return 15;
    if (ratio > 0.5 && ratio < 0.8)
        return 13;
    return 12;
}

// The ratio is one of areas, so both sides count: a screen 0.7 as wide and 0.9 as high as the
// reference has 0.63 and gets 13 pixels.
FontStep timeLabelFont(double areaRatio)
{
    if (areaRatio > 0.8 && areaRatio < 1.2)
        return {15, 8};
    if (areaRatio > 0.5 && areaRatio < 0.8)
        return {13, 8};
    return {9, 4};
}

// A kept font at a pixel size: set again only when the size changes, as a
// font the painter still shares would be copied.
const QFont &sizedFont(QFont &font, int pixels)
{
    if (font.pixelSize() != pixels)
        font.setPixelSize(pixels);
    return font;
}

bool isFinite(float value)
{
    return std::isfinite(value);
}

// A centred y: NaN to the middle, beyond the screen to one pixel inside its
// edge, rounded half up (the value then lies within the screen, so an integer
// floor is the library's).
inline double screenRow(double value, int height)
{
    // With a height of 100 the half is 50: 70 becomes 49 and -70 becomes -49, while 10.5 rounds to
    // 11 and -10.5 to -10.
    const double half = height * 0.5;
    if (!std::isfinite(value))
        value = half;
    else if (std::fabs(value) > half)
        value = value < 0 ? -(half - 1) : half - 1;
    const double raised = value + 0.5;
    // The conversion cuts towards zero, which for negative values is one above the floor. A value
    // of -10.7 is raised to -10.2 and cut to -10; as that is greater than -10.2, one is taken off
    // and the row is -11.
    const int truncated = int(raised);
    return double(truncated - (double(truncated) > raised ? 1 : 0));
}

#ifdef __SSE2__
// screenRow() of two values at once, with the same sums.
inline __m128d screenRows(__m128d value, double height)
{
    // SSE2 has no blend instruction, so each choice is made with a mask of all ones or all zeros
    // per value: and keeps one side, andnot the other, and or joins them.
    const __m128d half = _mm_set1_pd(height * 0.5);
    const __m128d inside = _mm_set1_pd(height * 0.5 - 1);
    const __m128d zero = _mm_setzero_pd();
    // Only a finite value less itself is zero.
    const __m128d finite = _mm_cmpeq_pd(_mm_sub_pd(value, value), zero);
    value = _mm_or_pd(_mm_and_pd(finite, value), _mm_andnot_pd(finite, half));
    // Minus zero has the sign bit alone set. Clearing that bit gives the absolute value, and
    // flipping it negates, both without a branch.
    const __m128d signBit = _mm_set1_pd(-0.0);
    const __m128d beyond = _mm_cmpgt_pd(_mm_andnot_pd(signBit, value), half);
    const __m128d edge = _mm_or_pd(_mm_and_pd(_mm_cmplt_pd(value, zero), _mm_xor_pd(inside, signBit)),
                                   _mm_andnot_pd(_mm_cmplt_pd(value, zero), inside));
    value = _mm_or_pd(_mm_and_pd(beyond, edge), _mm_andnot_pd(beyond, value));
    const __m128d raised = _mm_add_pd(value, _mm_set1_pd(0.5));
    // The conversion goes through 32-bit integers, so the limits applied above must come first: a
    // value outside the integer range would not survive it.
    const __m128d truncated = _mm_cvtepi32_pd(_mm_cvttpd_epi32(raised));
    // The floor for negative values: the comparison's mask lets 1.0 through just where cutting
    // went up, and zero elsewhere.
    return _mm_sub_pd(truncated, _mm_and_pd(_mm_cmpgt_pd(truncated, raised), _mm_set1_pd(1.0)));
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
// Marks that the AVX2 routine exists in this build. It is compiled for that instruction set by its
// own attribute, so a call must be guarded by a check of the processor, as screenRowsOf() does.
#define WAVE_PLOTTER_AVX2 1
// screenRow() of four values at once, as screenRows() reckons two.
__attribute__((target("avx2"), always_inline)) inline __m256d fourScreenRows(__m256d value, double height)
{
    const __m256d half = _mm256_set1_pd(height * 0.5);
    const __m256d inside = _mm256_set1_pd(height * 0.5 - 1);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d finite = _mm256_cmp_pd(_mm256_sub_pd(value, value), zero, _CMP_EQ_OQ);
    // The blend takes its third argument's sign bit as the choice: where the comparison holds, the
    // second operand is taken, otherwise the first.
    value = _mm256_blendv_pd(half, value, finite);
    const __m256d signBit = _mm256_set1_pd(-0.0);
    const __m256d beyond = _mm256_cmp_pd(_mm256_andnot_pd(signBit, value), half, _CMP_GT_OQ);
    const __m256d edge = _mm256_blendv_pd(inside, _mm256_xor_pd(inside, signBit),
                                          _mm256_cmp_pd(value, zero, _CMP_LT_OQ));
    value = _mm256_blendv_pd(value, edge, beyond);
    const __m256d raised = _mm256_add_pd(value, _mm256_set1_pd(0.5));
    const __m256d truncated = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(raised));
    return _mm256_sub_pd(truncated,
                         _mm256_and_pd(_mm256_cmp_pd(truncated, raised, _CMP_GT_OQ), _mm256_set1_pd(1.0)));
}

// The screen rows of `count` points' maxima and minima four points at a
// time, with the same sums as two at a time; returns how many it did.
__attribute__((target("avx2"))) int screenRowsAvx2(const WAVE_DATA_TYPE *points, int count, float height,
                                                   int screenHeight, double twiceScale, double offset,
                                                   double originY, double *rows)
{
    // The factors are spread over whole registers once, before the loop, as they are the same for
    // every point of a curve.
    const __m256 heights = _mm256_set1_ps(height);
    const __m256d scale = _mm256_set1_pd(twiceScale);
    const __m256d offsets = _mm256_set1_pd(offset);
    const __m256d origin = _mm256_set1_pd(originY);
    const __m256d signBit = _mm256_set1_pd(-0.0);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        // Reads eight floats from four points at once, so it relies on a point being just its
        // maximum and minimum side by side, with nothing between. The product stays in single
        // precision, as in screenRowOf(), to give the same rows.
        const __m256 products = _mm256_mul_ps(_mm256_loadu_ps(&points[i].first), heights);
        const __m256d pairs[2] = {_mm256_cvtps_pd(_mm256_castps256_ps128(products)),
                                  _mm256_cvtps_pd(_mm256_extractf128_ps(products, 1))};
        for (int k = 0; k < 2; ++k) {
            // Flipping the sign bit negates the product: larger values lie higher, and rows grow
            // downwards.
            const __m256d value = _mm256_sub_pd(_mm256_div_pd(_mm256_xor_pd(pairs[k], signBit), scale), offsets);
            // Each half holds two points as maximum, minimum, maximum, minimum. With i = 4 and k =
            // 1 these are points 6 and 7, and they go to rows 12 to 15.
            _mm256_storeu_pd(rows + 2 * i + 4 * k,
                             _mm256_add_pd(fourScreenRows(value, double(screenHeight)), origin));
        }
    }
    // A multiple of four: of 10 points 8 are done, and the caller must reckon the other 2.
    return i;
}
#endif

// How many points from the first have a finite maximum and minimum; two
// points at a time, as a finite value less itself is zero.
int finitePoints(const WAVE_DATA_TYPE *points, int count)
{
    int finite = 0;
#ifdef __SSE2__
    const __m128 zero = _mm_setzero_ps();
    while (finite + 2 <= count) {
        const __m128 values = _mm_loadu_ps(&points[finite].first);
        // All four comparisons must hold for the pair to count. Infinity less itself is not a
        // number, so infinities stop the loop as well as NaN does.
        if (_mm_movemask_ps(_mm_cmpeq_ps(_mm_sub_ps(values, values), zero)) != 0xf)
            break;
        finite += 2;
    }
#endif
    // Settles which point of the refused pair is at fault, and takes an odd last point. If point 5
    // is the first bad one, the pair 4 and 5 stops the loop above at 4; this accepts 4 and returns
    // 5.
    while (finite < count && isFinite(points[finite].first) && isFinite(points[finite].second))
        ++finite;
    return finite;
}

// Asked before a wave is divided by its full scale. It turns away the infinite or undefined result
// of a zero zoom as well as values close to zero; the sign does not matter.
bool usableScale(double scale)
{
    return std::isfinite(scale) && std::fabs(scale) >= MinFullScale;
}

// The format is a settings key with a place for the input's number, counted from 1 by the callers
// here.
QString storedText(QLatin1String format, int index, const char *fallback)
{
    return SettingsAccess::value(QString(format).arg(index), QString::fromLatin1(fallback)).toString();
}

int storedType(QLatin1String format, int index)
{
    return SettingsAccess::value(QString(format).arg(index), AnalogInput).toInt();
}

// Without a motor object the mode counts as 0, in which the second input is speed; otherwise the
// names and units here treat it as a second torque input.
int motorMode()
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    return motor ? motor->getMotorMode() : 0;
}

int torqueInputType()
{
    return storedType(SettingsKeys::MotorTorqueTypeFormat, 1);
}

QString torqueUnit()
{
    return storedText(SettingsKeys::MotorTorqueUnitFormat, 1, "Nm");
}

QString speedSideName()
{
    return motorMode() != 0 ? QStringLiteral("Torque2") : QStringLiteral("Speed1");
}

QString speedSideUnit()
{
    if (motorMode() != 0)
        return storedText(SettingsKeys::MotorTorqueUnitFormat, 2, "Nm");
    return storedText(SettingsKeys::MotorSpeedUnitFormat, 1, "rpm");
}

// The pulse range of the torque input 1, or of the speed side: speed input 1,
// or torque input 2 in the two-motor mode.
void pulseRange(bool speedSide, float &low, float &high)
{
    // Both ends stay zero when there is no motor object. pulseHalf() then gives next to nothing,
    // and drawPulseWave() refuses to draw.
    low = 0.0f;
    high = 0.0f;
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    if (!motor)
        return;
    if (!speedSide) {
        low = motor->getTorquePulseLowRange(1);
        high = motor->getTorquePulseUpRange(1);
    } else if (motorMode() == 1) {
        low = motor->getTorquePulseLowRange(2);
        high = motor->getTorquePulseUpRange(2);
    } else {
        low = motor->getSpeedPulseLowRange(1);
        high = motor->getSpeedPulseUpRange(1);
    }
}

// The distance from the middle of the pulse range to either end: 0 to 1000 gives 500. The tiny
// addend keeps equal ends from giving exactly zero; for drawPulseWave() the result is still below
// MinFullScale.
double pulseHalf(float low, float high)
{
    return (double(high) - double(low)) * 0.5 + double(FLT_MIN);
}

// Bit e of the analyzer's mask stands for element e, counted from 0. The shift needs an element
// from 0 to 31.
bool isElementPresent(int element)
{
    return (GPowerAnalyzer::instance()->elementMask() & (1u << element)) != 0;
}

bool motorInSlot8()
{
    return GPowerAnalyzer::instance()->motorInSlot8();
}

} // namespace

WinWave_Plotter::WinWave_Plotter(QWidget *parent)
    : QWidget(parent)
    , m_curves(WavePenWidth)
    , m_timeFont(LabelFamily)
    , m_scaleFont(LabelFamily)
    , m_readoutFont(LabelFamily)
    , m_markerFont(MarkerFamily)
{
    m_timeStart.setText(QStringLiteral("0 s"));
    // The same family named as the only one to try: a painter taking the
    // font then copies no family list from the one it had.
    for (QFont *font : {&m_timeFont, &m_scaleFont, &m_readoutFont})
        font->setFamilies({LabelFamily});
    // Tells Qt not to clear the background first, so a paint has to cover every pixel itself. This
    // is why paintScreen() fills the area with black even when it has nothing to show.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The level marks, labels, cursor marks and readouts of one paint.
    m_drawnOver.reserve(64);
    m_gridPen.setColor(GridColour);
    GcfgDataWave *model = GcfgDataWave::instance();
    const unsigned mode = model ? model->griddingMode() : unsigned(Wave::GridLines);
    m_gridPen.setStyle(mode == Wave::GridScale ? Qt::SolidLine : mode == Wave::GridLines ? Qt::DashLine : Qt::NoPen);
    m_wavePen.setWidthF(WavePenWidth);
    // Must follow the setting of the wave pen's width, as the channel pens are copies of that pen.
    makeChannelPens();
    // Without a model there are no signals to follow from here; paintScreen() asks for the model
    // again at each paint.
    if (model)
        followModel(model);
}

void WinWave_Plotter::followModel(GcfgDataWave *model)
{
    // update() merely schedules a paint, so several signals in one turn of the event loop end in
    // one repaint. With this screen as the context, the connections end when it is destroyed.
    auto repaint = [this] { update(); };
    connect(model, &Wave::sigWaveDataUpdated, this, repaint);
    connect(model, &Wave::sigWaveDataClear, this, repaint);
    connect(model, &Wave::sigGriddingChanged, this, repaint);
    connect(model, &Wave::sigWaveStyleChanged, this, repaint);
    connect(model, &Wave::sigHorScaleChanged, this, repaint);
    connect(model, &Wave::sigWaveInfoChanged, this, repaint);
    connect(model, &Wave::sigMsecDivChanged, this, repaint);
    connect(model, &Wave::sigTriggerSrc, this, repaint);
    connect(model, &Wave::sigVoltOffsetRateChanged, this, repaint);
    connect(model, &Wave::sigCurOffsetRateChanged, this, repaint);
    connect(model, &Wave::sigVoltScalingChanged, this, repaint);
    connect(model, &Wave::sigCurScalingChanged, this, repaint);
    connect(model, &Wave::sigCursorStateChanged, this, repaint);
    connect(model, &Wave::sigMeasureItemC1Changed, this, repaint);
    connect(model, &Wave::sigMeasureItemC2Changed, this, repaint);
    connect(model, &Wave::sigPositionC1Changed, this, repaint);
    connect(model, &Wave::sigPositionC2Changed, this, repaint);
    connect(model, &Wave::sigWinWaveUpdate, this, repaint);
    connect(model, &Wave::PrecisionChanged, this, repaint);
}

// The bits are the wave sources: 2e and 2e + 1 for an element's voltage and current, then torque,
// speed and the two math waves. The same numbers serve as channels for colours, pens and labels.
void WinWave_Plotter::setSourceMask(int mask)
{
    m_sourceMask = mask;
    update();
}

// A channel outside the table gives an invalid colour rather than a read beyond its end.
QColor WinWave_Plotter::channelColour(int channel)
{
    if (channel < 0 || channel >= ChannelColourCount)
        return QColor();
    return QColor(QLatin1String(ChannelColours[channel]));
}

// Prepares the solid, dotted and wide pens of each channel once. A paint then assigns a ready pen,
// which shares its data, instead of altering one and so copying it.
void WinWave_Plotter::makeChannelPens()
{
    for (int channel = 0; channel < ChannelColourCount; ++channel) {
        ChannelPens &pens = m_channelPens[std::size_t(channel)];
        const QColor colour = channelColour(channel);
        pens.solid = m_wavePen;
        pens.solid.setColor(colour);
        pens.solid.setStyle(Qt::SolidLine);
        pens.dotted = pens.solid;
        pens.dotted.setStyle(Qt::DotLine);
        pens.wide = pens.solid;
        pens.wide.setWidth(2);
    }
}

// Keeps the pen's present style and changes the colour; useWavePen() takes the style from the
// model instead. A channel out of range leaves pen and channel as they were.
void WinWave_Plotter::setWaveColor(int channel)
{
    if (channel < 0 || channel >= ChannelColourCount)
        return;
    m_waveChannel = channel;
    const ChannelPens &pens = m_channelPens[std::size_t(channel)];
    m_wavePen = m_wavePen.style() == Qt::DotLine ? pens.dotted : pens.solid;
}

// Needs m_model, which paintScreen() sets. The channel noted here is the one drawLevelMarks()
// later takes its pens and kept pictures from, so it must be called for a wave before its marks.
void WinWave_Plotter::useWavePen(int channel)
{
    if (channel < 0 || channel >= ChannelColourCount)
        return;
    m_waveChannel = channel;
    const ChannelPens &pens = m_channelPens[std::size_t(channel)];
    m_wavePen = m_model->interpolateState() ? pens.solid : pens.dotted;
}

double WinWave_Plotter::recalculatePointValue(double value)
{
    return screenRow(value, m_height);
}

// The input drawn as the speed side: speed input 1 in motor mode 0, torque input 2 in the other
// modes.
int WinWave_Plotter::secondMotorInputType()
{
    if (motorMode() == 0)
        return storedType(SettingsKeys::MotorSpeedTypeFormat, 1);
    return storedType(SettingsKeys::MotorTorqueTypeFormat, 2);
}

double WinWave_Plotter::crestFactorOf(int element) const
{
    // Each wave scales by its own element's crest factor; the "6A" setting
    // reports -6, which scales like 6.
    return std::fabs(double(RangeWindow::getElementCrestFactor(element)));
}

// Two limits, one inside the other: the model's count is held to 0 up to the buffer's size, and
// the header's to 0 up to that. A header claiming 5000 points with 1000 copied gives 1000, and a
// negative one gives 0.
int WinWave_Plotter::pointsToDraw(int header) const
{
    // Header words come from the instrument: never past what the model copied.
    const int valid = m_model->waveHeader(header).validPoints;
    return qBound(0, valid, qBound(0, m_model->numberOfWavePoints(), int(Wave::BufferPoints)));
}

bool WinWave_Plotter::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    // After any of these events the window's picture may no longer hold what the last paint left
    // at the screen's place. The flag makes the next composition redo the whole screen instead of
    // just the noted areas.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
    case QEvent::Polish:
    case QEvent::StyleChange:
        // While hidden another page may paint where the screen was; a
        // style may have had Qt fill the screen's background once.
        m_screenLost = true;
        break;
    default:
        break;
    }
    return handled;
}

// Tells whether the window's picture still shows the last paint, so that the composition may put
// right just what changed. It uses up the lost flag and updates the remembered place, so it must
// be asked no more than once per paint.
bool WinWave_Plotter::screenHeld(const QPainter &painter)
{
    const bool lost = m_screenLost;
    m_screenLost = false;
    QWidget *top = window();
    const QPoint place = mapTo(top, QPoint());
    const bool moved = place != m_placeInWindow;
    // Remembered at each call, so a move counts against the first paint after it and not against
    // later ones at the new place.
    m_placeInWindow = place;
    // A rendering into another picture (a grab, a print) holds nothing.
    QBackingStore *store = top->backingStore();
    const QPaintEngine *engine = painter.paintEngine();
    const bool onWindow = store && engine && store->paintDevice() == engine->paintDevice();
    // A widget over the screen paints over it after each of its paints.
    const bool covered = coveredByOthers(place);
    // Sets the flag again for the next paint: when the covering widget has gone, its pixels may
    // still be in the picture, and that paint must be a full one too.
    if (covered)
        m_screenLost = true;
    return !lost && !moved && onWindow && !covered;
}

bool WinWave_Plotter::coveredByOthers(const QPoint &placeInWindow) const
{
    // A visible child widget counts wherever it lies, without comparing areas, as children are
    // painted after their parent.
    for (const QObject *child : children()) {
        if (child->isWidgetType() && static_cast<const QWidget *>(child)->isVisible())
            return true;
    }
    const QWidget *top = window();
    const QRect area(placeInWindow, size());
    // Climbs from the screen to the window. At each level a sibling of the screen, or of the
    // ancestor reached, may lie above it, so looking at the direct siblings alone would not be
    // enough.
    for (const QWidget *widget = this; widget != top && widget->parentWidget(); widget = widget->parentWidget()) {
        const QObjectList &siblings = widget->parentWidget()->children();
        // Later children lie above the earlier ones.
        for (int i = siblings.indexOf(const_cast<QWidget *>(widget)) + 1; i < siblings.size(); ++i) {
            if (!siblings.at(i)->isWidgetType())
                continue;
            const QWidget *sibling = static_cast<const QWidget *>(siblings.at(i));
            // A sibling that is a window has a surface of its own and does not paint into this
            // one. The others are compared in the window's coordinates, as they may have different
            // parents from the screen.
            if (!sibling->isWindow() && sibling->isVisible()
                && QRect(sibling->mapTo(top, QPoint()), sibling->size()).intersects(area))
                return true;
        }
    }
    return false;
}

// Notes a logical area in device pixels, widened for the lines' thickness, for the next
// composition to clear. Call it under the transform the drawing uses. Anything drawn over the
// curves without being noted could stay behind when the next paint keeps the screen.
void WinWave_Plotter::noteArea(const QPainter *painter, const QRect &logical)
{
    m_drawnOver.push_back(
        painter->combinedTransform().mapRect(logical).adjusted(-NotedReach, -NotedReach, NotedReach, NotedReach));
}

// Notes the one rectangle that encloses all the points, so the list must not be empty. Starting
// from a size of one pixel lets horizontal and vertical lines have an area as well.
void WinWave_Plotter::noteLines(const QPainter *painter, std::initializer_list<QPoint> points)
{
    QRect bounds(*points.begin(), QSize(1, 1));
    for (const QPoint &point : points)
        bounds |= QRect(point, QSize(1, 1));
    noteArea(painter, bounds);
}

void WinWave_Plotter::noteText(const QPainter *painter, const QFontMetrics &metrics, const QPointF &at,
                               int characters)
{
    // No glyph is wider than the font's widest; half a line more around
    // them for what reaches beyond its advance, ascent or descent.
    const int margin = metrics.height() / 2 + 2;
    // With ascent 13, descent 3, height 16 and a widest glyph of 20, five characters at (100, 50)
    // have a margin of 10 and note a rectangle from (90, 27), 120 wide and 36 high.
    const QPoint baseline = at.toPoint();
    noteArea(painter, QRect(baseline.x() - margin, baseline.y() - metrics.ascent() - margin,
                            characters * metrics.maxWidth() + 2 * margin,
                            metrics.ascent() + metrics.descent() + 2 * margin));
}

void WinWave_Plotter::paintEvent(QPaintEvent *)
{
    // The painter is a member used again for each paint, so each begin() needs its end() before
    // the next paint can start.
    QPainter &painter = m_painter;
    painter.begin(this);
    paintScreen(painter);
    painter.end();
}

void WinWave_Plotter::paintScreen(QPainter &painter)
{
    m_model = GcfgDataWave::instance();
    // Starts at zero for each paint and grows while labels are drawn; nextLabelPosition() uses it
    // to keep label columns apart.
    m_widestLabel = 0;
    m_leftMargin = LeftMargin;
    m_rightMargin = 0;
    // The plot's width without the margin that holds the level marks. Columns of points are
    // reckoned from this, not from the widget's width.
    m_width = width() - m_leftMargin - m_rightMargin;
    m_height = height();
    // With nothing to draw the area must still be covered. The black is not a composed screen, so
    // the next paint may not build on it.
    if (!m_model || m_width <= 0 || m_height <= 0) {
        painter.fillRect(rect(), Qt::black);
        m_screenLost = true;
        return;
    }
    // Logical coordinates with x = 0 at the plot's left edge, and the margin at negative x. The
    // window is as large as the widget, so a unit remains one pixel.
    const QRect window(QPoint(-m_leftMargin, 0), QPoint(width() - m_leftMargin - 1, height() - 1));
    const unsigned mode = m_model->griddingMode();
    // Curves written straight into the screen's picture take the backdrop
    // with them (each pixel is written once), and with it the time labels,
    // which change with the time per division only and lie beneath the
    // curves.
    const bool backdropWithCurves
        = m_model->interpolateState() && WaveCurveLayer::composesInPlace(&painter, QPoint(0, 0), size());
    const bool timeLabels = m_model->isScalingOn() && m_lastScreen;
    const bool labelsInBackdrop = timeLabels && backdropWithCurves;
    // Names the backdrop's look besides its size: the gridding mode in the low bits, bit 8 for
    // time labels included, and the period length from bit 16 up. Whatever else the drawing below
    // comes to depend on belongs in this value too, or an old picture could be taken for a match.
    const quint64 look
        = quint64(mode) | (labelsInBackdrop ? (quint64(m_model->periodLength()) << 16) | (quint64(1) << 8) : 0);
    const QImage &backdrop = m_backdrop.picture(size(), look, [&](QPainter &backdrop) {
        backdrop.fillRect(rect(), Qt::black);
        backdrop.setWindow(window);
        drawGraticule(&backdrop, mode);
        if (labelsInBackdrop)
            drawTimeLabels(&backdrop);
    });
    if (!backdropWithCurves)
        painter.drawImage(QPoint(0, 0), backdrop);
    // Set after the backdrop is drawn, since that image is placed in the widget's own coordinates,
    // with (0, 0) at its top left corner.
    painter.setWindow(window);
    if (timeLabels && !labelsInBackdrop)
        drawTimeLabels(&painter);
    // The cursor marks take their pen from the painter's first one.
    if (timeLabels)
        painter.setPen(QPen());
    // A null backdrop tells the composition that the painter has already drawn it. screenHeld() is
    // asked just when the curves bring the backdrop with them, as then alone could the old pixels
    // stay.
    drawWaves(&painter, backdropWithCurves ? &backdrop : nullptr,
              backdropWithCurves ? &m_backdrop.alikeRows() : nullptr, backdropWithCurves && screenHeld(painter));
    // After the waves, so that the cursor marks lie on top, and before the readouts, which take
    // from the model the values and units stored here.
    plotCursor(&painter);
    if (m_lastScreen)
        drawCursorReadouts(&painter);
}

void WinWave_Plotter::drawGraticule(QPainter *painter, unsigned mode)
{
    // The style is set at each drawing because the mode may have changed since the constructor
    // chose one.
    m_gridPen.setStyle(mode == Wave::GridScale ? Qt::SolidLine : mode == Wave::GridLines ? Qt::DashLine : Qt::NoPen);
    m_gridPen.setColor(GridColour);
    painter->setPen(m_gridPen);
    const int W = m_width;
    const int H = m_height;
    if (mode == Wave::GridLines) {
        PlotGrid::drawLines(*painter, QRect(0, 0, W, H));
    } else if (mode == Wave::GridScale) {
        painter->drawLine(QPointF(0, H * 0.5), QPointF(W, H * 0.5));
        painter->drawLine(QPointF(W * 0.5, 0), QPointF(W * 0.5, H));
        // Multiplying before dividing keeps the ticks from drifting: each is reckoned from the
        // edge and not from the tick before it.
        for (int i = 1; i < PlotGrid::Rows; ++i)
            painter->drawLine(QPointF(W * 0.5 - TickLength, i * H / PlotGrid::Rows),
                              QPointF(W * 0.5 + TickLength, i * H / PlotGrid::Rows));
        for (int i = 1; i < PlotGrid::Columns; ++i)
            painter->drawLine(QPointF(i * W / PlotGrid::Columns, H * 0.5 - TickLength),
                              QPointF(i * W / PlotGrid::Columns, H * 0.5 + TickLength));
    }
    QPen frame(FrameColour, FramePenWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(frame);
    // Without a brush the rectangle is just an outline; a filled one would cover the grid lines
    // drawn before it.
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(QPoint(0, 0), QPoint(W - 1, H - 1)));
}

// Inside the frame, clear of its lines, so they may follow it.
void WinWave_Plotter::drawTimeLabels(QPainter *painter)
{
    // The product is taken as a double from its first factor on, and compares the whole widget,
    // margin included, with the reference area.
    const double areaRatio = double(width()) * height()
        / (GPowerAnalyzer::referencePlotWidth() * GPowerAnalyzer::referencePlotHeight());
    const FontStep step = timeLabelFont(areaRatio);
    const int W = m_width;
    const int H = m_height;
    painter->setPen(Qt::white);
    painter->setFont(sizedFont(m_timeFont, step.pixels));
    m_timeStart.draw(painter, step.inset, H - step.inset);
    m_timeSpan.setText(m_model->screenSpanText());
    // Ends the text at the same distance from the right edge as the start label has from the left,
    // whatever its length.
    m_timeSpan.draw(painter, W - m_timeSpan.advance(painter) - step.inset, H - step.inset);
}

void WinWave_Plotter::drawWaves(QPainter *painter, const QImage *backdrop, const std::vector<int> *alikeRows,
                                bool screenHeld)
{
    // Both ratios start from the width alone; the height plays no part in the label spacing.
    double sx = width() / GPowerAnalyzer::referencePlotWidth();
    double sy = sx;
    const WinWave *window = WinWave::current();
    if (window && window->width() < NarrowWindowWidth) {
        sx /= NarrowRatioX;
        sy *= NarrowRatioY;
    }
    m_ratioX = sx;
    m_ratioY = sy;
    m_lineHeight = QFontMetrics(sizedFont(m_scaleFont, labelPixels(sx))).height();
    // Interpolated curves go to the curve layer and reach the screen in one
    // composition, beneath every wave's marks and labels; dotted curves are
    // drawn by the painter in their turn.
    m_curvesInLayer = m_model->interpolateState();
    m_curves.begin(size());
    // The first walk. Curves are drawn or gathered, and each zero mark is recorded, so that the
    // second walk can tell which marks will be covered by later ones.
    m_pass = Pass::Curves;
    m_zeroMarkCount = 0;
    drawWaveSet(painter);
    // What the last paint drew over its curves is put right with them: the
    // screen then shows the backdrop and the curves alone, as after a
    // composition of the whole screen, and the marks go over it anew.
    m_curves.compose(painter, QPoint(-m_leftMargin, 0), backdrop, alikeRows, screenHeld ? &m_drawnOver : nullptr);
    // Until here the list holds what the last paint drew, which the composition needed. From here
    // on this paint's own marks, labels and cursors fill it.
    m_drawnOver.clear();
    m_pass = Pass::Marks;
    // Counts the marks of the second walk from the start again, in step with the order in which
    // the first walk recorded them.
    m_zeroMarkAt = 0;
    m_scaleFontSet = false;
    m_labelX = int(sx * 10);
    m_labelY = qMax(MinLabelY, int(LabelLineSpacing * sy));
    drawWaveSet(painter);
}

void WinWave_Plotter::drawWaveSet(QPainter *painter)
{
    // The font the marks pass leaves is not taken back: what follows sets
    // its own.
    PainterState before;
    // Taken before any wave changes the painter and given back at the end, so settings made by
    // curves that skip their own saving do not reach the next walk.
    before.take(painter);
    const int mask = m_sourceMask;
    // Voltages come first, then currents, motor and math. The order decides which curve lies on
    // top and which label comes first, and it has to be the same in both walks.
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        if ((mask & (1 << (2 * e))) && isElementPresent(e))
            drawVoltageWave(painter, e);
    }
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        if ((mask & (1 << (2 * e + 1))) && isElementPresent(e))
            drawCurrentWave(painter, e);
    }
    // The motor waves depend on the motor being in its slot and not on an element being present;
    // the math waves below depend on the mask alone.
    if (motorInSlot8()) {
        if (mask & (1 << Wave::TorqueBit))
            drawTorqueWave(painter);
        if (mask & (1 << Wave::SpeedBit))
            drawSpeedWave(painter);
    }
    if (mask & (1 << Wave::Math1Bit))
        drawMathWave(painter, 0);
    if (mask & (1 << Wave::Math2Bit))
        drawMathWave(painter, 1);
    before.giveBack(painter);
}

void WinWave_Plotter::nextLabelPosition()
{
    if (m_pass != Pass::Marks)
        return;
    // Top labels run down the upper half while their partners mirror them in the lower half, so a
    // column ends before the middle. With height 400, ratio 1 and line height 18, baselines run
    // from 30 to 174; the next, 192, is past 200 - 16 = 184 and starts a new column at 30.
    m_labelY += m_lineHeight;
    if (m_labelY >= m_height / 2 - LabelBottomReserve * m_ratioY) {
        m_labelY = int(qMax(double(MinLabelY), LabelLineSpacing * m_ratioY));
        // The new column lies beyond the widest label drawn so far in this paint plus the gap, or
        // a fixed step if that is larger.
        m_labelX = int(m_labelX + qMax(double(m_widestLabel + LabelColumnGap), LabelColumnWidth * m_ratioX));
    }
}

void WinWave_Plotter::beginWave(QPainter *painter, int channel)
{
    // Done even when the painter is left alone, because curves for the layer take their colour
    // from this pen.
    useWavePen(channel);
    // Curves bound for the layer draw nothing with the painter: its state
    // need not be kept (the wave set's own restore undoes what they set).
    m_waveStateSaved = m_pass == Pass::Marks || !m_curvesInLayer;
    if (!m_waveStateSaved)
        return;
    m_waveState.take(painter);
    // Puts y = 0 at the middle of the screen, where a wave's zero lies without an offset. Rows for
    // curves and marks are reckoned from there, with negative values above.
    painter->setWindow(-m_leftMargin, -(height() / 2), width(), height());
    painter->setPen(m_wavePen);
}

void WinWave_Plotter::endWave(QPainter *painter)
{
    // beginWave() left word whether it saved the state. There is one place to keep it, so a wave
    // must be ended before the next begins.
    if (m_waveStateSaved)
        m_waveState.giveBack(painter);
}

// The full scale is the value that reaches from the middle to the edge: a crest factor of 3, a
// range of 300 and a zoom of 2 give 450. The offset rate is a share of the half height, and a
// positive one moves the wave up.
WinWave_Plotter::WaveScale WinWave_Plotter::elementScale(int element, bool current) const
{
    const Wave::ChannelSetting &setting = m_model->channelSetting(element);
    WaveScale scale;
    const double range = current ? m_model->curRangeValue(element) : m_model->voltRangeValue(element);
    const double zoom = current ? setting.curScale : setting.voltScale;
    scale.fullScale = crestFactorOf(element) * range / zoom;
    scale.offsetRate = double(float(current ? setting.curOffset : setting.voltOffset));
    return scale;
}

// The sign is the caller's choice, and the number is shown by its magnitude. A value beyond the
// limit gives the overflow text alone, without name or unit.
QString WinWave_Plotter::valueLabel(const QString &name, double value, const QString &unit, bool negative) const
{
    if (std::fabs(value) > OverflowLabelValue)
        return QString::fromLatin1(OverflowLabel);
    return name + (negative ? QStringLiteral("  -") : QStringLiteral("  "))
        + m_model->formatWithUnitPrefix(std::fabs(value), 4, 3) + unit;
}

void WinWave_Plotter::drawElementScaleLabels(QPainter *painter, int element, bool current, const WaveScale &scale)
{
    if (!m_model->isScalingOn())
        return;
    const int channel = 2 * element + (current ? 1 : 0);
    // Made again only when the scale changes: a steady frame formats nothing.
    KeptLabels &labels = m_keptLabels[std::size_t(channel)];
    // The values at the screen's edges. With a full scale of 450 and the wave raised by 0.25 of
    // the half height, the top edge is at 337.5 and the bottom edge at 562.5 below zero.
    const double top = (1 - scale.offsetRate) * scale.fullScale;
    const double bottom = (1 + scale.offsetRate) * scale.fullScale;
    // The two texts of the key stay empty because name and unit follow from the channel, and each
    // channel has its own labels.
    if (!labels.holds(top, bottom, QString(), QString())) {
        const QString name = QStringLiteral("%1%2").arg(current ? QLatin1Char('I') : QLatin1Char('U')).arg(element + 1);
        const QString unit = current ? QStringLiteral("A") : QStringLiteral("V");
        labels.set(top, bottom, QString(), QString(), valueLabel(name, top, unit, false),
                   valueLabel(name, bottom, unit, true));
    }
    drawKeptScaleLabels(painter, channel, labels);
}

void WinWave_Plotter::drawVoltageWave(QPainter *painter, int element)
{
    const WaveScale scale = elementScale(element, false);
    // In pixels: at height 400 a rate of 0.25 makes 50, which is subtracted from each row and so
    // lifts the wave.
    const double offset = scale.offsetRate * (m_height / 2);
    beginWave(painter, 2 * element);
    // Both walks come to the same answer here, so the count of zero marks stays in step even when
    // a wave is left out.
    if (usableScale(scale.fullScale)) {
        drawWave(painter, m_model->voltageWave(element), element, scale.fullScale, offset);
        if (m_model->isWaveInfoOn())
            drawWaveMarker(painter, element, 0, offset);
        const double zoom = m_model->channelSetting(element).voltScale;
        drawLevelMarks(painter, m_model->triggerLevel() * (m_height / 2) * zoom, offset,
                       m_model->triggerSource() == 2 * element);
    }
    // Ends the centred coordinates before the labels, whose positions count from the top of the
    // screen.
    endWave(painter);
    if (m_pass != Pass::Marks)
        return;
    drawElementScaleLabels(painter, element, false, scale);
    nextLabelPosition();
}

void WinWave_Plotter::drawCurrentWave(QPainter *painter, int element)
{
    const WaveScale scale = elementScale(element, true);
    const double offset = scale.offsetRate * (m_height / 2);
    beginWave(painter, 2 * element + 1);
    if (usableScale(scale.fullScale)) {
        // Voltage and current of an element share its header words; the arrays, scale, offset and
        // channel number differ.
        drawWave(painter, m_model->currentWave(element), element, scale.fullScale, offset);
        if (m_model->isWaveInfoOn())
            drawWaveMarker(painter, element, 1, offset);
        const double zoom = m_model->channelSetting(element).curScale;
        drawLevelMarks(painter, m_model->triggerLevel() * (m_height / 2) * zoom, offset,
                       m_model->triggerSource() == 2 * element + 1);
    }
    endWave(painter);
    if (m_pass != Pass::Marks)
        return;
    drawElementScaleLabels(painter, element, true, scale);
    nextLabelPosition();
}

void WinWave_Plotter::drawTorqueWave(QPainter *painter)
{
    const int channel = Wave::MotorChannel;
    const Wave::ChannelSetting &setting = m_model->channelSetting(channel);
    // Unlike an element's scale this has no crest factor. The torque wave uses the voltage half of
    // the motor channel's settings, the speed wave the current half.
    const double fullScale = m_model->voltRangeValue(channel) / setting.voltScale;
    const double offsetRate = setting.voltOffset;
    const double offset = offsetRate * (m_height / 2);
    const bool analog = torqueInputType() == AnalogInput;
    beginWave(painter, Wave::TorqueBit);
    bool marks = true;
    if (analog) {
        if (usableScale(fullScale))
            drawWave(painter, m_model->torqueWave(), channel, fullScale, offset);
    } else {
        // A pulse input is scaled by its pulse range instead of the measuring range. If that range
        // is unusable or a point is not finite, the marker and the level marks are left out.
        marks = drawPulseWave(painter, m_model->torqueWave(), false, offset);
    }
    if (marks) {
        if (m_model->isWaveInfoOn())
            drawWaveMarker(painter, channel, 0, offset);
        // No trigger mark is asked for a motor wave. The zero mark of a pulse input may not be
        // skipped in favour of a later one; that is left to analog inputs.
        drawLevelMarks(painter, m_model->triggerLevel() * (m_height / 2) * setting.voltScale, offset, false, analog);
    }
    endWave(painter);
    if (m_pass != Pass::Marks)
        return;
    const QString name = QStringLiteral("Torque1");
    if (analog) {
        drawScaleLabels(painter, Wave::TorqueBit, valueLabel(name, (1 - offsetRate) * fullScale, torqueUnit(), false),
                        valueLabel(name, (1 + offsetRate) * fullScale, torqueUnit(), true));
    } else {
        float low = 0.0f;
        float high = 0.0f;
        pulseRange(false, low, high);
        // Moves both edge values by the offset's share of the range. For pulses from 0 to 1000 and
        // a rate of 0.25 the shift is 125, so the labels read 875 at the top and -125 at the
        // bottom.
        const double shift = offsetRate * (double(high) - low) * 0.5;
        drawScaleLabels(painter, Wave::TorqueBit,
                        name + QStringLiteral("  ") + m_model->formatWithUnitPrefix(high - shift, 4, 3) + torqueUnit(),
                        name + QStringLiteral("  ") + m_model->formatWithUnitPrefix(low - shift, 4, 3) + torqueUnit());
    }
    nextLabelPosition();
}

void WinWave_Plotter::drawSpeedWave(QPainter *painter)
{
    const int channel = Wave::MotorChannel;
    const Wave::ChannelSetting &setting = m_model->channelSetting(channel);
    // The speed side reads the current half of the motor channel's settings, also when a second
    // torque input takes its place.
    const double fullScale = m_model->curRangeValue(channel) / setting.curScale;
    const double offsetRate = setting.curOffset;
    const double offset = offsetRate * (m_height / 2);
    const bool analog = secondMotorInputType() == AnalogInput;
    beginWave(painter, Wave::SpeedBit);
    bool marks = true;
    if (analog) {
        if (usableScale(fullScale))
            drawWave(painter, m_model->speedWave(), channel, fullScale, offset);
    } else {
        marks = drawPulseWave(painter, m_model->speedWave(), true, offset);
    }
    if (marks) {
        if (m_model->isWaveInfoOn())
            drawWaveMarker(painter, channel, 1, offset);
        drawLevelMarks(painter, m_model->triggerLevel() * (m_height / 2) * setting.curScale, offset, false, analog);
    }
    endWave(painter);
    if (m_pass != Pass::Marks)
        return;
    const QString name = speedSideName();
    const QString unit = speedSideUnit();
    if (analog) {
        drawScaleLabels(painter, Wave::SpeedBit, valueLabel(name, (1 - offsetRate) * fullScale, unit, false),
                        valueLabel(name, (1 + offsetRate) * fullScale, unit, true));
    } else {
        float low = 0.0f;
        float high = 0.0f;
        pulseRange(true, low, high);
        const double shift = offsetRate * (double(high) - low) * 0.5;
        drawScaleLabels(painter, Wave::SpeedBit,
                        name + QStringLiteral("  ") + m_model->formatWithUnitPrefix(high - shift, 4, 3) + unit,
                        name + QStringLiteral("  ") + m_model->formatWithUnitPrefix(low - shift, 4, 3) + unit);
    }
    nextLabelPosition();
}

// Gives a math wave's full scale. In manual mode the offset rate passed in is kept; otherwise the
// scale follows the largest magnitude of the points, the zoom is not used and the offset rate is
// set to zero for the caller.
double WinWave_Plotter::mathFullScale(int math, const WAVE_DATA_TYPE *points, double zoom, double &offsetRate)
{
    const bool second = math == 1;
    if (m_model->waveMathScaleStatus(second) == 1)
        return m_model->waveMathScaleValue(second) * ManualMathDivisions / zoom;
    double scale = 0.0;
    const int count = pointsToDraw(Wave::Math1Header + math);
    // A null array leaves the scale at zero, and an infinite point makes it infinite;
    // usableScale() refuses both in drawMathWave().
    for (int i = 0; points && i < count; ++i) {
        const double magnitude = qMax(std::fabs(double(points[i].first)), std::fabs(double(points[i].second)));
        scale = qMax(scale, AutoMathHeadroom * magnitude);
    }
    // Kept for the labels. Both math waves share this one field, so it must be read before the
    // other wave's scale is reckoned.
    m_autoMathScale = scale;
    offsetRate = 0.0;
    return scale;
}

void WinWave_Plotter::drawMathWave(QPainter *painter, int math)
{
    const bool second = math == 1;
    // A negative scale value drops the wave altogether: no curve, no marks and no place taken in
    // the label column, in both walks.
    if (m_model->waveMathScaleValue(second) < 0)
        return;
    const Wave::ChannelSetting &setting = m_model->channelSetting(Wave::MathChannel);
    const double zoom = second ? setting.curScale : setting.voltScale;
    double offsetRate = second ? setting.curOffset : setting.voltOffset;
    const WAVE_DATA_TYPE *points = m_model->mathWave(math);
    const double fullScale = mathFullScale(math, points, zoom, offsetRate);
    const double offset = offsetRate * (m_height / 2);
    beginWave(painter, Wave::Math1Bit + math);
    if (usableScale(fullScale))
        drawWave(painter, points, Wave::Math1Header + math, fullScale, offset);
    if (m_model->isWaveInfoOn())
        drawWaveMarker(painter, Wave::MathChannel, math, offset);
    drawLevelMarks(painter, m_model->triggerLevel() * (m_height / 2) * zoom, offset, false);
    endWave(painter);
    if (m_pass != Pass::Marks)
        return;

    const bool manual = m_model->waveMathScaleStatus(second) == 1;
    // In automatic mode the label takes the scale mathFullScale() has just stored, and no offset,
    // as that call cleared it.
    const double labelScale = manual ? fullScale : m_autoMathScale;
    const double q = manual ? offsetRate : 0.0;
    const QString label = m_model->waveMathLabel(second);
    const QString unit = m_model->waveMathUnit(second);
    if (m_model->isScalingOn()) {
        KeptLabels &labels = m_keptLabels[std::size_t(Wave::Math1Bit + math)];
        if (!labels.holds(labelScale, q, label, unit)) {
            QString top = QString::fromLatin1(OverflowLabel);
            QString bottom = top;
            // Written so that a scale that is not a number fails the test as well and keeps the
            // overflow text.
            if (labelScale <= OverflowLabelValue) {
                top = label + QStringLiteral("  ") + formatMathScale(std::fabs((1 - q) * labelScale)) + unit;
                bottom = label + QStringLiteral("  -") + formatMathScale(std::fabs((1 + q) * labelScale)) + unit;
            }
            labels.set(labelScale, q, label, unit, top, bottom);
        }
        drawKeptScaleLabels(painter, Wave::Math1Bit + math, labels);
    }
    nextLabelPosition();
}

void WinWave_Plotter::drawWave(QPainter *painter, const WAVE_DATA_TYPE *points, int header, double fullScale,
                               double offset)
{
    if (!painter || !points) {
        qWarning() << "QPainter *p or WAVE_DATA *p_points is null!";
        return;
    }
    // In the marks pass the curve is already on the screen, so there is nothing left to do.
    if (m_pass != Pass::Curves)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const int perWidth = m_model->waveHeader(header).pointsPerWidth;
    const int count = pointsToDraw(header);
    if (perWidth <= 0 || !usableScale(fullScale))
        return;
    const float height = float(m_height);
    // A row is -height * value / (2 * fullScale) - offset: at height 400 and full scale 100, a
    // value of 50 lies 20000 / 200 = 100 pixels above the middle.
    const double twiceScale = 2 * fullScale;
    auto rowOf = [&](float value) { return screenRowOf(value, height, twiceScale, offset); };
    // Each point adds its upright and the line on to the next point's
    // maximum; dotted curves are batched through the model's scratch array.
    // Each point's maximum row is the end of the line before it: reckoned once.
    double topRow = count > 0 ? rowOf(points[0].first) : 0.0;
    if (m_curvesInLayer) {
        m_curves.beginCurve(m_wavePen.color());
        // The layer counts from the widget's corner and not from the plot's middle, so the margin
        // and half the height are added to what the rows give.
        m_curveOrigin = QPointF(m_leftMargin, QWidget::height() / 2);
        // The points' columns are those of every curve of this spacing.
        m_curves.setSteps(m_width, perWidth, m_curveOrigin.x(), count - 1);
        const double originY = m_curveOrigin.y();
        // The curve ends before its first point that is not a number.
        const int finite = finitePoints(points, count);
        // Each point's rows first, two at a time, then its lines.
        if (m_curveRows.size() < 2 * std::size_t(finite))
            m_curveRows.resize(2 * std::size_t(finite));
        double *rows = m_curveRows.data();
        screenRowsOf(points, finite, twiceScale, offset, originY, rows);
        m_curves.addSteps(rows, finite);
        m_curves.endCurve();
        return;
    }
    // The model's array serves as a buffer for one batch of dots at a time; nothing in it needs to
    // last beyond the drawing below.
    QPointF *scratch = m_model->pointArray();
    int used = 0;
    double x = 0.0;
    for (int i = 0; i + 1 < count; ++i) {
        const WAVE_DATA_TYPE &point = points[i];
        const WAVE_DATA_TYPE &next = points[i + 1];
        // Ends the curve at the first point that is not finite instead of bridging the gap. The
        // next point is tested as well, because its maximum row is reckoned in this step.
        if (!isFinite(point.first) || !isFinite(point.second) || !isFinite(next.first) || !isFinite(next.second))
            break;
        // Reckoned from the index each time, so rounding does not add up along the curve. With 800
        // pixels and 1600 points per width, point 3 lies at 1.5.
        const double nextX = double(m_width) * (i + 1) / perWidth;
        const QPointF top(x, topRow);
        const QPointF bottom(x, rowOf(point.second));
        topRow = rowOf(next.first);
        x = nextX;
        scratch[used++] = top;
        scratch[used++] = bottom;
        // Each step adds two dots, so the batch is sent as soon as another pair would not fit.
        if (used + 2 > Wave::PointArraySize) {
            painter->drawPoints(scratch, used);
            used = 0;
        }
    }
    // Sends the last batch, which is rarely full, also after the loop broke off early.
    if (used > 0)
        painter->drawPoints(scratch, used);
}


void WinWave_Plotter::screenRowsOf(const WAVE_DATA_TYPE *points, int count, double twiceScale, double offset,
                                   double originY, double *rows) const
{
    const float height = float(m_height);
    // The index carries on through up to three stages. With AVX2, 11 points are done as 8 by
    // fours, 2 as a pair and 1 alone; all stages must give equal rows, so a change to one sum
    // belongs in all of them.
    int i = 0;
#ifdef WAVE_PLOTTER_AVX2
    // Asked once for the whole run of the program. Without this check the AVX2 routine would stop
    // a processor that lacks those instructions.
    static const bool avx2 = WaveCurveLayer::processorHasAvx2();
    if (avx2)
        i = screenRowsAvx2(points, count, height, m_height, twiceScale, offset, originY, rows);
#endif
#ifdef __SSE2__
    const __m128 heights = _mm_set1_ps(height);
    const __m128d scale = _mm_set1_pd(twiceScale);
    const __m128d offsets = _mm_set1_pd(offset);
    const __m128d origin = _mm_set1_pd(originY);
    const __m128d signBit = _mm_set1_pd(-0.0);
    for (; i + 2 <= count; i += 2) {
        // Two points' maxima and minima: the float product, then the
        // double sums of screenRowOf().
        const __m128 products = _mm_mul_ps(_mm_loadu_ps(&points[i].first), heights);
        // The conversion to double takes the lower two floats of a register, so the upper two are
        // first moved down for the second point.
        const __m128d pairs[2] = {_mm_cvtps_pd(products), _mm_cvtps_pd(_mm_movehl_ps(products, products))};
        for (int k = 0; k < 2; ++k) {
            const __m128d value = _mm_sub_pd(_mm_div_pd(_mm_xor_pd(pairs[k], signBit), scale), offsets);
            _mm_storeu_pd(rows + 2 * (i + k), _mm_add_pd(screenRows(value, double(m_height)), origin));
        }
    }
#endif
    // Takes the odd last point, or all of them where the vector stages are not compiled in.
    for (; i < count; ++i) {
        rows[2 * i] = screenRowOf(points[i].first, height, twiceScale, offset) + originY;
        rows[2 * i + 1] = screenRowOf(points[i].second, height, twiceScale, offset) + originY;
    }
}

double WinWave_Plotter::screenRowOf(float value, float height, double twiceScale, double offset) const
{
    // The product is taken in single precision and widened afterwards, just as in the vector
    // stages. Widening first could round some rows differently.
    return screenRow(-double(height * value) / twiceScale - offset, m_height);
}

// Draws a pulse input by its maxima, joined by lines. The answer tells the caller whether to draw
// the marks: false for an unusable range or a point that is not finite, true also when there is
// simply nothing to draw.
bool WinWave_Plotter::drawPulseWave(QPainter *painter, const WAVE_DATA_TYPE *points, bool speedSide, double offset)
{
    float low = 0.0f;
    float high = 0.0f;
    pulseRange(speedSide, low, high);
    const double half = pulseHalf(low, high);
    if (!std::isfinite(half) || std::fabs(half) < MinFullScale)
        return false;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const WAVE_HEADER_TYPE &header = m_model->waveHeader(Wave::MotorChannel);
    const int perWidth = header.pointsPerWidth;
    const int count = pointsToDraw(Wave::MotorChannel);
    const int copied = qBound(0, m_model->numberOfWavePoints(), int(Wave::BufferPoints));
    auto rowOf = [&](float value) {
        // The low end of the range maps to the bottom edge and the high end to the top. For 0 to
        // 1000 at height 400, a value of 750 gives (1 - 1.5) * 200 = -100, above the middle.
        return recalculatePointValue((1 - (double(value) - low) / half) * (m_height / 2) - offset);
    };
    if (count > perWidth || count <= 0)
        return true;
    // With fewer points than the width holds, the header tells where to start and how far to step:
    // a first point of 10 and a step of 4 join 10 to 14, then 14 to 18. With exactly a width's
    // worth, the points are read one after another.
    const bool stepped = count < perWidth;
    if (m_pass == Pass::Curves && m_curvesInLayer) {
        m_curves.beginCurve(m_wavePen.color());
        m_curveOrigin = QPointF(m_leftMargin, QWidget::height() / 2);
    }
    for (int i = 0; i + 1 < count; ++i) {
        // Reckoned in 64 bits, as the header words could overflow a 32-bit product before the
        // limits below are checked.
        const qint64 first = stepped ? qint64(header.firstPoint) + qint64(i) * header.pointStep : i;
        const qint64 second = stepped ? qint64(header.firstPoint) + qint64(i + 1) * header.pointStep : i + 1;
        // Only points inside the copied buffer are read.
        if (first < 0 || second < 0 || first >= copied || second >= copied)
            break;
        const float a = points[first].first;
        const float b = points[second].first;
        if (!isFinite(a) || !isFinite(b))
            return false;
        // The points are spread over the whole plot by their own count, not by the points per
        // width as in drawWave().
        const QPointF from(double(m_width) * i / count, rowOf(a));
        const QPointF to(double(m_width) * (i + 1) / count, rowOf(b));
        // The marks pass still goes through the points, drawing nothing, so that it returns the
        // same answer as the curves pass. Leaving early here would put the marks out of step.
        if (m_pass != Pass::Curves)
            continue;
        if (m_curvesInLayer)
            addCurveLine(from, to);
        else
            painter->drawLine(from, to);
    }
    return true;
}

void WinWave_Plotter::drawWaveMarker(QPainter *painter, int channel, int side, double offset)
{
    if (m_pass != Pass::Marks)
        return;
    QString text;
    // An element present in the motor's channel takes precedence, so the motor names are used just
    // when no element is there.
    if (channel < Wave::MotorChannel + 1 && isElementPresent(channel))
        text = QStringLiteral("%1%2  ").arg(side == 0 ? QLatin1Char('U') : QLatin1Char('I')).arg(channel + 1);
    else if (channel == Wave::MotorChannel && motorInSlot8())
        text = side == 0 ? QStringLiteral("Torque1") : speedSideName();
    else if (channel == Wave::MathChannel)
        text = m_model->waveMathLabel(side == 1);
    const QFont &font = sizedFont(m_markerFont, m_width > MarkerWideWidth ? 15 : 12);
    painter->setFont(font);
    // The wave's end does not take the font back: the next labels set theirs.
    m_scaleFontSet = false;
    const QFontMetrics metrics(font);
    const int fontHeight = metrics.height();
    const int tenth = m_width / 10;
    // Spreads the names across the plot by channel. At a width of 1000, channel 2 starts at 80 * 2
    // + 200 = 360, and its current 33 pixels further on, so that the two do not share a column.
    int x = int(0.8 * tenth) * channel + 2 * tenth;
    if (side == 1)
        x += tenth / 3;
    if (channel == Wave::MathChannel)
        x += tenth / 3;
    // Voltage names lie below the wave's zero line and current names above it. At height 600 with
    // a font height of 18 and no offset that is 18 + 20 = 38 and about -83.
    double y = side == 0 ? fontHeight + (m_height / 6) / 5 - offset : -((m_height / 6) / 1.2) - offset;
    const double limit = 5.0 * m_height / 12;
    // Keeps the name on the screen when a large offset takes the wave away. The upper limit has
    // the font's height added, because the position is the text's baseline and the letters rise
    // above it.
    if (std::fabs(y) > limit)
        y = y > 0 ? limit : fontHeight - limit;
    painter->drawText(QPointF(x, y), text);
    noteText(painter, metrics, QPointF(x, y), text.size());
}

bool WinWave_Plotter::ZeroMark::operator==(const ZeroMark &other) const
{
    return top == other.top && zero == other.zero && bottom == other.bottom && overdrawable == other.overdrawable;
}

bool WinWave_Plotter::zeroMarkDrawnOverLater(const QPainter *painter, int index, const ZeroMark &mark) const
{
    // Aliased and opaque (every channel colour is), a later zero mark of the
    // same rows sets each of this one's pixels anew, whatever was drawn in
    // between; a recording keeps every mark.
    const QPaintEngine *engine = painter->paintEngine();
    // Each condition guards the claim that the later mark hides this one. Antialiased edges would
    // blend with what lies beneath, and a mark beyond the recorded ones, or not equal to its
    // record, cannot be judged, so it is drawn.
    if (!mark.overdrawable || painter->testRenderHint(QPainter::Antialiasing) || !engine
        || engine->type() != QPaintEngine::Raster || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || index >= m_zeroMarkCount || !(m_zeroMarks[std::size_t(index)] == mark))
        return false;
    // Colours are not compared: the later mark has the same shape and rows, so it covers this one
    // in whatever colour it has.
    for (int later = index + 1; later < m_zeroMarkCount; ++later) {
        if (m_zeroMarks[std::size_t(later)] == mark)
            return true;
    }
    return false;
}

void WinWave_Plotter::drawLevelMarks(QPainter *painter, double triggerPixels, double offset, bool triggerSource,
                                     bool overdrawable)
{
    // The rows of the zero line and of the triangle below it. Without an offset they are 10, 0 and
    // 15.
    const ZeroMark mark{int(10 - offset), int(-offset), int(15 - offset), overdrawable};
    if (m_pass != Pass::Marks) {
        // The curves walk the waves first: the marks pass knows which zero
        // marks come again.
        if (m_zeroMarkCount < int(m_zeroMarks.size()))
            m_zeroMarks[std::size_t(m_zeroMarkCount++)] = mark;
        return;
    }
    // Counted at each call of the marks pass, before anything can return, to match the place
    // recorded in the curves pass.
    const int index = m_zeroMarkAt++;
    const std::size_t channel = std::size_t(m_waveChannel);
    const QPen &pen = m_channelPens[channel].solid;
    const QPen &wide = m_channelPens[channel].wide;
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const int L = m_leftMargin / 2;
    // A mark's shape, its pens' widths and its rows from its origin, names
    // its kept picture; the bounds are those its lines are noted with.
    auto shapeKey = [&pen, &wide, L](int first, int second) {
        // Sixteen bits each for the margin and two rows, eight for each pen width. The casts wrap
        // negative rows into their own field, so they cannot spill into the neighbouring ones.
        return quint64(quint16(L)) | quint64(quint16(first)) << 16 | quint64(quint16(second)) << 32
               | quint64(quint8(pen.width())) << 48 | quint64(quint8(wide.width())) << 56;
    };
    auto boundsOf = [](std::initializer_list<QPoint> points) {
        QRect bounds(*points.begin(), QSize(1, 1));
        for (const QPoint &point : points)
            bounds |= QRect(point, QSize(1, 1));
        return bounds.adjusted(-NotedReach, -NotedReach, NotedReach, NotedReach);
    };
    const QRgb colour = pen.color().rgba();
    if (triggerSource && m_model->triggerMode() != Wave::TriggerOff) {
        // A level above zero lies above the wave's zero line: a level of 0.5 at height 400 and
        // zoom 1 is 100 pixels up, and the offset moves it along with the wave.
        const int yt = int(-triggerPixels - offset);
        const int y7 = int(-triggerPixels - 7 - offset);
        noteLines(painter, {{L - 21, y7}, {L - 21, yt}, {0, yt}, {L - 10, yt}});
        const int rise = y7 - yt;
        m_triggerMarkPictures[channel].draw(
            painter, QPoint(0, yt), shapeKey(rise, 0), colour, boundsOf({{L - 21, rise}, {0, 0}, {L - 10, 0}}),
            [&pen, &wide, L, rise](QPainter *onto, const QPoint &at) {
                onto->setPen(pen);
                onto->drawLine(at + QPoint(L - 21, rise), at + QPoint(L - 21, 0));
                onto->drawLine(at + QPoint(L - 21, 0), at);
                onto->setPen(wide);
                const QPoint triangle[] = {at + QPoint(L - 10, 0), at + QPoint(L - 20, 0), at + QPoint(L - 20, rise)};
                onto->drawPolygon(triangle, 3);
            });
        painter->setPen(pen);
    }
    // Noted before the mark may be skipped; the later mark that replaces it fills the same area.
    noteLines(painter, {{5 - L, mark.zero}, {0, mark.zero}, {-L, mark.top}, {10 - L, mark.top}, {5 - L, mark.bottom}});
    if (zeroMarkDrawnOverLater(painter, index, mark)) {
        // Leaves the pen that drawing the mark would have left.
        painter->setPen(wide);
        return;
    }
    // Relative to the zero row, so one picture serves at any height. The rows are cut to integers
    // separately, so the distance can vary: an offset of 3.5 gives 6 and -3, which is 9 instead of
    // 10. This is why the distances are part of the key.
    const int top = mark.top - mark.zero;
    const int bottom = mark.bottom - mark.zero;
    m_zeroMarkPictures[channel].draw(
        painter, QPoint(0, mark.zero), shapeKey(top, bottom), colour,
        boundsOf({{5 - L, 0}, {0, 0}, {-L, top}, {10 - L, top}, {5 - L, bottom}}),
        [&pen, &wide, L, top, bottom](QPainter *onto, const QPoint &at) {
            onto->setPen(pen);
            onto->drawLine(at + QPoint(5 - L, top), at + QPoint(5 - L, 0));
            onto->drawLine(at + QPoint(5 - L, 0), at);
            onto->setPen(wide);
            const QPoint zero[] = {at + QPoint(-L, top), at + QPoint(10 - L, top), at + QPoint(5 - L, bottom)};
            onto->drawPolygon(zero, 3);
        });
    painter->setPen(wide);
}

void WinWave_Plotter::prepareLabelPen(QPainter *painter, int channel)
{
    // Chosen again for each wave, because the label has the wave's colour and the wave's own
    // restore has taken its pen back.
    useWavePen(channel);
    painter->setPen(m_wavePen);
    // Setting a font makes the painter resolve it anew (a few allocations):
    // once per paint. Labels follow their wave's restore, which takes back
    // any font the wave's marks set, so the scale font stays.
    if (!m_scaleFontSet) {
        painter->setFont(sizedFont(m_scaleFont, labelPixels(width() / GPowerAnalyzer::referencePlotWidth())));
        m_scaleFontSet = true;
    }
}

void WinWave_Plotter::drawScaleLabels(QPainter *painter, int channel, const QString &top, const QString &bottom)
{
    if (m_pass != Pass::Marks || !m_model->isScalingOn())
        return;
    KeptLabels &labels = m_keptLabels[std::size_t(channel)];
    // The motor waves come this way with texts made at each paint, while element and math labels
    // are made again just when their key changes.
    labels.top.setText(top);
    labels.bottom.setText(bottom);
    drawKeptScaleLabels(painter, channel, labels);
}

void WinWave_Plotter::drawKeptScaleLabels(QPainter *painter, int channel, KeptLabels &labels)
{
    prepareLabelPen(painter, channel);
    labels.top.draw(painter, m_labelX, m_labelY);
    // Mirrors the top label from the lower edge: at height 400, a label at 30 has its partner at
    // 370.
    labels.bottom.draw(painter, m_labelX, m_height - m_labelY);
    m_drawnOver.push_back(labels.top.area(painter, m_labelX, m_labelY));
    m_drawnOver.push_back(labels.bottom.area(painter, m_labelX, m_height - m_labelY));
    // Both labels share a column, so the wider one decides how far away the next column must
    // start.
    m_widestLabel = qMax(m_widestLabel, qMax(labels.top.advance(painter), labels.bottom.advance(painter)));
}

QString WinWave_Plotter::formatMathScale(double value)
{
    // Steps of a thousand around the blank entry at index 8. The micro sign is not Latin-1 text
    // here, so the entry is read as UTF-8 below.
    static const char *const Prefixes[] = {"y", "z", "a", "f", "p", "n", "\u03BC", "m", " ",
                                           "k", "M", "G", "T", "P", "E", "Z", "Y"};
    constexpr int NoPrefix = 8;
    constexpr int LastPrefix = 16;
    // Zero never grows by multiplying and would run down to the smallest prefix, so it is answered
    // first.
    if (value == 0.0)
        return QStringLiteral("0.000 ");
    int index = NoPrefix;
    if (value > 1) {
        // The comparison is strict: 1500 becomes 1.5 with k, while exactly 1000 keeps no prefix.
        while (value / 1000 > 1 && index < LastPrefix) {
            value /= 1000;
            ++index;
        }
    } else {
        // Raises small values to at least 1: 0.005 becomes 5 with m. The value must not be
        // negative, or the loop would run to the smallest prefix; the callers pass magnitudes.
        while (value * 1000 < 1000 && index > 0) {
            value *= 1000;
            --index;
        }
    }
    return QStringLiteral("%1 %2").arg(formatSignificantDigits(value, 4), QString::fromUtf8(Prefixes[index]));
}

// Cursors

void WinWave_Plotter::plotCursor(QPainter *painter)
{
    if (!m_model->isCursorOn())
        return;
    const int objects[2] = {m_model->cursorOneObject(), m_model->cursorTwoObject()};
    for (int k = 0; k < 2; ++k) {
        const int v = objects[k];
        // A cursor is drawn on the screens that show its object's wave; elsewhere nothing is drawn
        // and nothing is stored in the model.
        if (v < 0 || v >= Wave::Math2Bit + 1 || !(m_sourceMask & (1 << v)))
            continue;
        const WAVE_DATA_TYPE *data = nullptr;
        double fullScale = 0.0;
        double offset = 0.0;
        int header = 0;
        QString unit;
        // As with the wave names, an element present in a slot takes precedence over the motor
        // waves that use the same numbers.
        if (v < Wave::TorqueBit + 2 && isElementPresent(v / 2)) {
            const int c = v / 2;
            const bool current = v % 2 == 1;
            const WaveScale scale = elementScale(c, current);
            header = c;
            unit = current ? QStringLiteral("A") : QStringLiteral("V");
            data = current ? m_model->currentWave(c) : m_model->voltageWave(c);
            fullScale = scale.fullScale;
            offset = (current ? m_model->curOffsetRate(quint8(c)) : m_model->voltOffsetRate(quint8(c))) * (m_height / 2);
        } else if (v == Wave::TorqueBit) {
            const Wave::ChannelSetting &setting = m_model->channelSetting(Wave::MotorChannel);
            header = Wave::MotorChannel;
            unit = torqueUnit();
            data = m_model->torqueWave();
            if (torqueInputType() == AnalogInput) {
                fullScale = m_model->voltRangeValue(Wave::MotorChannel) / setting.voltScale;
            } else {
                float low = 0.0f;
                float high = 0.0f;
                pulseRange(false, low, high);
                fullScale = pulseHalf(low, high);
            }
            offset = m_model->voltOffsetRate(Wave::MotorChannel) * (m_height / 2);
        } else if (v == Wave::SpeedBit) {
            const Wave::ChannelSetting &setting = m_model->channelSetting(Wave::MotorChannel);
            header = Wave::MotorChannel;
            unit = speedSideUnit();
            data = m_model->speedWave();
            if (secondMotorInputType() == AnalogInput) {
                fullScale = m_model->curRangeValue(Wave::MotorChannel) / setting.curScale;
            } else {
                float low = 0.0f;
                float high = 0.0f;
                pulseRange(true, low, high);
                fullScale = pulseHalf(low, high);
            }
            offset = m_model->curOffsetRate(Wave::MotorChannel) * (m_height / 2);
        } else if (v == Wave::Math1Bit || v == Wave::Math2Bit) {
            const int math = v - Wave::Math1Bit;
            const Wave::ChannelSetting &setting = m_model->channelSetting(Wave::MathChannel);
            header = Wave::Math1Header + math;
            unit = m_model->waveMathUnit(math == 1);
            data = m_model->mathWave(math);
            double offsetRate = math == 0 ? setting.voltOffset : setting.curOffset;
            // The offset rate starts as the setting and is cleared by the call in automatic mode,
            // so it must be used afterwards. The call may overwrite the shared automatic scale,
            // which no longer matters, as the labels are already drawn.
            fullScale = mathFullScale(math, data, math == 0 ? setting.voltScale : setting.curScale, offsetRate);
            offset = offsetRate * (m_height / 2);
        }
        // Also covers an object for which no branch applied, such as an element that is not
        // present.
        if (!data)
            continue;
        m_cursorUnits[k] = unit;
        if (k == 0)
            m_model->setCursorOneUnit(unit);
        else
            m_model->setCursorTwoUnit(unit);
        drawCursorMark(painter, data, fullScale, offset, header, k, v);
    }
}

void WinWave_Plotter::drawCursorMark(QPainter *painter, const WAVE_DATA_TYPE *points, double fullScale,
                                     double offset, int header, int cursor, int object)
{
    const WAVE_HEADER_TYPE &words = m_model->waveHeader(header);
    const int perWidth = words.pointsPerWidth;
    const int valid = words.validPoints;
    // The point read stays within the points the model copied.
    const int count = pointsToDraw(header);
    // With no points there is nothing to read: the mark is left out and the model keeps the value
    // it had.
    if (count == 0)
        return;
    painter->save();
    painter->setWindow(-m_leftMargin, -(height() / 2), width(), height());
    QPen pen = painter->pen();
    pen.setWidth(CursorPenWidth);
    pen.setColor(Qt::white);
    painter->setPen(pen);
    // At least 1, as the position is divided by it below.
    const int right = qMax(1, m_model->maxRight());
    const int position = qBound(0, cursor == 0 ? m_model->cursorOnePosition() : m_model->cursorTwoPosition(), right);
    const double x = double(m_width) * position / right;
    // Spreads the valid points over the plot's width. With 801 valid points, width 800 and the
    // cursor a quarter of the way across, x is 200 and the index 800 * 200 / 800 = 200.
    const int index = int((double(valid) - 1) * x / m_width);
    // The header's count may exceed what was copied, so the index is held to both. When the test
    // fails, the first point is read instead, which exists because the count is not zero.
    const bool onPoint = valid <= perWidth && index >= 0 && index <= valid - 1 && index < count;
    const bool odd = position % 2 == 1;
    const bool pulse = (object == Wave::SpeedBit && secondMotorInputType() == PulseInput)
        || (object == Wave::TorqueBit && torqueInputType() == PulseInput);
    double value = 0.0;
    double y = 0.0;
    if (pulse) {
        const int read = onPoint ? index : 0;
        value = points[read].first;
        y = recalculatePointValue(pulseCursorPoint(points, read, fullScale, offset, object));
    } else {
        const WAVE_DATA_TYPE &point = onPoint ? points[index] : points[0];
        // An odd cursor position reads the point's maximum, an even one its minimum.
        value = odd ? point.first : point.second;
        // The same sums as screenRowOf(), with the product in single precision, so that the mark
        // sits on the curve.
        y = recalculatePointValue(-double(float(m_height) * float(value)) / (2 * fullScale) - offset);
    }
    // Infinity stands for a value without a reading: drawCursorReadouts() tests for it and leaves
    // the dashes.
    if (std::fabs(value) > OverflowLabelValue)
        value = std::numeric_limits<double>::infinity();
    if (cursor == 0)
        m_model->setCursorOneValue(value);
    else
        m_model->setCursorTwoValue(value);
    // Two opposite corners are enough, as both mark shapes fit in the square between them.
    noteLines(painter, {QPoint(int(x - CursorMarkSize), int(y - CursorMarkSize)),
                        QPoint(int(x + CursorMarkSize), int(y + CursorMarkSize))});
    // A plus for the first cursor and a diagonal cross for the second, matching the + and x in the
    // readouts.
    if (cursor == 0) {
        painter->drawLine(int(x - CursorMarkSize), int(y), int(x + CursorMarkSize), int(y));
        painter->drawLine(int(x), int(y - CursorMarkSize), int(x), int(y + CursorMarkSize));
    } else {
        painter->drawLine(int(x - CursorMarkSize), int(y - CursorMarkSize), int(x + CursorMarkSize),
                          int(y + CursorMarkSize));
        painter->drawLine(int(x - CursorMarkSize), int(y + CursorMarkSize), int(x + CursorMarkSize),
                          int(y - CursorMarkSize));
    }
    painter->restore();
}

double WinWave_Plotter::pulseCursorPoint(const WAVE_DATA_TYPE *points, int index, double fullScale, double offset,
                                         int object) const
{
    const WAVE_HEADER_TYPE &header = m_model->waveHeader(Wave::MotorChannel);
    const int perWidth = header.pointsPerWidth;
    const int count = pointsToDraw(Wave::MotorChannel);
    const bool last = count == index + 1;
    const double value = points[index].first;
    if (object == Wave::SpeedBit) {
        float low = 0.0f;
        float high = 0.0f;
        pulseRange(true, low, high);
        const double half = pulseHalf(low, high);
        // The same mapping as in drawPulseWave(), so the mark lies on the drawn line.
        if ((count < perWidth && !last) || count == perWidth || last)
            return (1 - (value - low) / half) * (m_height / 2) - offset;
        return points[0].first / half * m_height * 0.5 - offset;
    }
    if (object == Wave::TorqueBit) {
        float low = 0.0f;
        float high = 0.0f;
        pulseRange(false, low, high);
        // Here the full scale passed in is half the pulse range, so this equals the mapping of the
        // drawn line: 750 in 0 to 1000 at height 400 gives (1.5 - 1) * 400 * -0.5 = -100.
        if (count < perWidth && !last)
            return ((value - low) / fullScale - 1) * m_height * -0.5 - offset;
        if (count == perWidth || last)
            return m_height / 2 - (value - low) * m_height / std::fabs(double(high) - low) - offset;
        return points[0].first / fullScale * m_height * 0.5 - offset;
    }
    return 0.0;
}

void WinWave_Plotter::drawCursorReadouts(QPainter *painter)
{
    if (!m_model->isCursorOn())
        return;
    const int objects[2] = {m_model->cursorOneObject(), m_model->cursorTwoObject()};
    const WinWave *window = WinWave::current();
    // Asked of the window and not of this screen, because a cursor's wave may be drawn on another
    // screen while the readouts appear on the last one.
    const bool shown[2] = {window && window->isCursorWaveShown(objects[0]),
                           window && window->isCursorWaveShown(objects[1])};
    const quint32 mask = m_model->waveSourceMask();
    const int digits = m_model->precision();
    const double values[2] = {m_model->cursorOneValue(), m_model->cursorTwoValue()};
    const QString units[2] = {m_model->cursorOneUnit(), m_model->cursorTwoUnit()};
    bool measured[2];
    // The range is checked before the shift, as an object below 0 or above 31 would make the shift
    // undefined.
    for (int k = 0; k < 2; ++k)
        measured[k] = objects[k] >= 0 && objects[k] < 32 && (mask & (1u << objects[k])) && shown[k];

    // Three Y texts, then three X texts. Each starts as dashes and is replaced just when its
    // cursor has a reading, so the layout keeps all its lines.
    QString texts[2 * ReadoutLines] = {QStringLiteral("Y+:  ------"), QStringLiteral("Yx:  ------"),
                                       QStringLiteral("\u0394Y:  ------"), QStringLiteral("X+:  ------"),
                                       QStringLiteral("Xx:  ------"), QStringLiteral("\u0394X:  ------")};
    const QString labels[2] = {QStringLiteral("Y+:  %1"), QStringLiteral("Yx:  %1")};
    for (int k = 0; k < 2; ++k) {
        if (!measured[k] || std::isinf(values[k]))
            continue;
        const QString number = m_model->formatWithUnitPrefix(values[k], digits, digits - 1);
        texts[k] = labels[k].arg(number);
        // A number that carries the invalid mark gets no unit.
        if (!number.contains(InvalidValueMark))
            texts[k] += units[k];
    }
    if (measured[0] && measured[1] && !std::isinf(values[0]) && !std::isinf(values[1])) {
        texts[2] = QStringLiteral("\u0394Y:  %1")
                       .arg(m_model->formatWithUnitPrefix(std::fabs(values[1] - values[0]), digits, digits - 1));
        // A difference between unlike quantities, such as volts and amperes, is shown without a
        // unit.
        if (units[0] == units[1])
            texts[2] += units[0];
    }
    // The X texts need a shown wave but no finite value, as a cursor's position is known even
    // where its reading is not.
    if (measured[0])
        texts[3] = QStringLiteral("X+:  ") + m_model->cursorOneXText();
    if (measured[1])
        texts[4] = QStringLiteral("Xx:  ") + m_model->cursorTwoXText();
    if (measured[0] && measured[1])
        texts[5] = QStringLiteral("\u0394X:  ") + m_model->cursorDeltaXText();

    const double sx = width() / GPowerAnalyzer::referencePlotWidth();
    const double sy = height() / GPowerAnalyzer::referencePlotHeight();
    int pixels = 11;
    if (sx > 0.8 && sx < 1.2 && sy > 0.13)
        pixels = 15;
    else if (sx > 0.5 && sx < 0.8 && sy > 0.07 && sy < 0.13)
        pixels = 13;
    painter->save();
    painter->setFont(sizedFont(m_readoutFont, pixels));
    painter->setPen(Qt::white);
    const QFontMetrics metrics = painter->fontMetrics();
    int widest = 0;
    // Measured over all six texts, so the left column leaves room for the longest of them and the
    // columns do not run into each other.
    for (const QString &text : texts)
        widest = qMax(widest, metrics.horizontalAdvance(text));
    const int lineHeight = metrics.height();
    const int x0 = int(width() - ReadoutRightReserve * sx);
    // Places the first baseline three lines above the bottom, lowered by the shift. At height 200
    // and line height 18 it is 199 - 54 + 9 = 154, and the others follow at 172 and 190.
    const int y0 = (height() - 1) - (2 * ReadoutLines * lineHeight) / 2 + ReadoutBaselineShift;
    for (int j = 0; j < ReadoutLines; ++j) {
        painter->drawText(x0 - widest - ReadoutColumnGap, y0 + j * lineHeight, texts[j]);
        painter->drawText(x0, y0 + j * lineHeight, texts[ReadoutLines + j]);
        // The readouts change from paint to paint, so their areas are noted for the next
        // composition to clear; otherwise old digits could show through new ones.
        noteText(painter, metrics, QPointF(x0 - widest - ReadoutColumnGap, y0 + j * lineHeight), texts[j].size());
        noteText(painter, metrics, QPointF(x0, y0 + j * lineHeight), texts[ReadoutLines + j].size());
    }
    painter->restore();
}
