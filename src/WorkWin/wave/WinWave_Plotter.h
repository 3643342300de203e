#pragma once

#include "GlobalDataTypes.h"
#include "KeptDrawingPicture.h"
#include "KeptText.h"
#include "PlotBackdrop.h"
#include "WaveCurveLayer.h"

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QWidget>

#include <array>
#include <initializer_list>
#include <vector>

class GcfgDataWave;

// One screen of the wave window: graticule, the waves of its source mask with
// their scale labels, markers and level marks, the cursors and, on the last
// shown screen, the time labels and the cursor readouts. Everything is read
// from the wave model at paint time. While the window still holds the last
// paint, a paint writes only the pixels whose curves or marks may have
// changed (see WaveCurveLayer::compose); the pixels are those of a whole
// repaint. The screen asks for its own repaint whenever the model announces
// new data or a changed display setting.
class WinWave_Plotter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LeftMargin = 20;
    static constexpr int ChannelColourCount = 20;
    static constexpr double OverflowLabelValue = 9.999e12;
    static constexpr const char *OverflowLabel = "***.***T";

    explicit WinWave_Plotter(QWidget *parent = nullptr);

    void setSourceMask(int mask);
    int sourceMask() const { return m_sourceMask; }
    void setLastScreen(bool last) { m_lastScreen = last; }
    bool isLastScreen() const { return m_lastScreen; }

    // Draws one wave in centred coordinates: at most as many points as the
    // header counts valid and the model copied, spaced by its points per width.
    void drawWave(QPainter *painter, const WAVE_DATA_TYPE *points, int header, double fullScale, double offset);

    // The screen rows (plus `originY`) of `count` points' maxima and minima,
    // two a point in `rows`, of a wave of that full scale times two and
    // offset, as drawWave() reckons each; several points at a time.
    void screenRowsOf(const WAVE_DATA_TYPE *points, int count, double twiceScale, double offset, double originY,
                      double *rows) const;
    // One of them, at the screen's height of the last paint.
    double screenRowOf(float value, float height, double twiceScale, double offset) const;
    // "%1 %2": four significant digits and the SI prefix letter (" " for none).
    static QString formatMathScale(double value);
    static QColor channelColour(int channel);
    // Whether the last paint wrote only what changed since the one before
    // (the window still holding that one's pixels).
    bool lastPaintWroteChangesOnly() const { return m_curves.composedChangesOnly(); }
    // 1 analog, otherwise pulse: the speed input's type in motor mode 0, else
    // the second torque input's.
    static int secondMotorInputType();

public slots:
    void setWaveColor(int channel);
    // A centred y: NaN to the middle, beyond the screen to one pixel inside
    // its edge, rounded half up.
    double recalculatePointValue(double value);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The screen's paint, with the painter of every paint.
    void paintScreen(QPainter &painter);
    void followModel(GcfgDataWave *model);

    struct WaveScale
    {
        double fullScale = 0.0;
        double offsetRate = 0.0;
    };

    void drawGraticule(QPainter *painter, unsigned mode);
    // On the last screen with the scaling on, in the backdrop when it goes
    // with the curves.
    void drawTimeLabels(QPainter *painter);
    // The curves, over `backdrop` if given (else already on the screen), then
    // every wave's marks and labels.
    void drawWaves(QPainter *painter, const QImage *backdrop, const std::vector<int> *alikeRows, bool screenHeld);
    // Whether the window's picture still holds this screen's last paint, the
    // screen where it was and nothing painted over it since.
    bool screenHeld(const QPainter &painter);
    bool coveredByOthers(const QPoint &placeInWindow) const;
    // What the painter drew over the curves, in the screen's pixels: the
    // next paint puts the picture beneath there again before its curves.
    // Text at a baseline point (logical), as wide as its characters at most.
    void noteText(const QPainter *painter, const QFontMetrics &metrics, const QPointF &at, int characters);
    void noteLines(const QPainter *painter, std::initializer_list<QPoint> points);
    // How far a noted area reaches beyond its lines: pens up to two pixels
    // wide, antialiased.
    static constexpr int NotedReach = 3;
    void noteArea(const QPainter *painter, const QRect &logical);
    void drawWaveSet(QPainter *painter);
    // From the wave's centred coordinates to the screen's pixels.
    void addCurveLine(const QPointF &from, const QPointF &to)
    {
        m_curves.addLine(from + m_curveOrigin, to + m_curveOrigin);
    }
    void drawVoltageWave(QPainter *painter, int element);
    void drawCurrentWave(QPainter *painter, int element);
    void drawTorqueWave(QPainter *painter);
    void drawSpeedWave(QPainter *painter);
    void drawMathWave(QPainter *painter, int math);
    bool drawPulseWave(QPainter *painter, const WAVE_DATA_TYPE *points, bool speedSide, double offset);
    void drawWaveMarker(QPainter *painter, int channel, int side, double offset);
    // `overdrawable`: the wave left the painter's render hints as they were
    // (a pulse wave turns antialiasing on).
    void drawLevelMarks(QPainter *painter, double triggerPixels, double offset, bool triggerSource,
                        bool overdrawable = true);
    // A wave's zero mark: its rows (logical) and whether a later one of the
    // same rows may stand in for it.
    struct ZeroMark
    {
        int top = 0;
        int zero = 0;
        int bottom = 0;
        bool overdrawable = false;
        bool operator==(const ZeroMark &other) const;
    };
    // Whether a later wave of this paint draws the same zero mark over this
    // one's pixels, so that this one need not be drawn (waves at the same
    // offset all draw theirs in one place).
    bool zeroMarkDrawnOverLater(const QPainter *painter, int index, const ZeroMark &mark) const;
    // A wave's two scale labels, kept with the values, name and unit they
    // were made of.
    struct KeptLabels
    {
        bool holds(double first, double second, const QString &name, const QString &unit) const
        {
            return valid && first == madeOf[0] && second == madeOf[1] && name == madeName && unit == madeUnit;
        }
        void set(double first, double second, const QString &name, const QString &unit, const QString &topText,
                 const QString &bottomText)
        {
            valid = true;
            madeOf[0] = first;
            madeOf[1] = second;
            madeName = name;
            madeUnit = unit;
            top.setText(topText);
            bottom.setText(bottomText);
        }
        bool valid = false;
        double madeOf[2] = {0.0, 0.0};
        QString madeName;
        QString madeUnit;
        KeptText top;
        KeptText bottom;
    };
    void drawScaleLabels(QPainter *painter, int channel, const QString &top, const QString &bottom);
    void drawKeptScaleLabels(QPainter *painter, int channel, KeptLabels &labels);
    // An element's voltage or current scale labels.
    void drawElementScaleLabels(QPainter *painter, int element, bool current, const WaveScale &scale);
    void nextLabelPosition();
    void prepareLabelPen(QPainter *painter, int channel);
    // The painter state a wave or the wave set changes (window, pen, brush,
    // render hints; fonts are set anew by whoever draws text), taken back
    // without the painter's save and restore, each of which allocates.
    struct PainterState
    {
        void take(const QPainter *painter)
        {
            window = painter->window();
            pen = painter->pen();
            brush = painter->brush();
            hints = painter->renderHints();
        }
        void giveBack(QPainter *painter) const
        {
            painter->setWindow(window);
            painter->setPen(pen);
            painter->setBrush(brush);
            painter->setRenderHints(painter->renderHints() & ~hints, false);
            painter->setRenderHints(hints, true);
        }
        QRect window;
        QPen pen;
        QBrush brush;
        QPainter::RenderHints hints;
    };
    // A wave's painter state, kept from its beginning to its end; its marks
    // and labels change the state without keeping it, as the wave's or the
    // wave set's giving back follows them.
    void beginWave(QPainter *painter, int channel);
    // The channel's pen, solid or dotted as the curves are interpolated.
    void useWavePen(int channel);
    void makeChannelPens();
    void endWave(QPainter *painter);
    double mathFullScale(int math, const WAVE_DATA_TYPE *points, double zoom, double &offsetRate);
    WaveScale elementScale(int element, bool current) const;
    int pointsToDraw(int header) const;
    double crestFactorOf(int element) const;
    QString valueLabel(const QString &name, double value, const QString &unit, bool negative) const;

    void plotCursor(QPainter *painter);
    void drawCursorMark(QPainter *painter, const WAVE_DATA_TYPE *points, double fullScale, double offset, int header,
                        int cursor, int object);
    double pulseCursorPoint(const WAVE_DATA_TYPE *points, int index, double fullScale, double offset,
                            int object) const;
    void drawCursorReadouts(QPainter *painter);

    // A paint walks the waves twice: their curves first, then their marks
    // and labels over all the curves.
    enum class Pass { Curves, Marks };

    GcfgDataWave *m_model = nullptr;
    // Black area, graticule and frame, kept per size and grid mode.
    PlotBackdrop m_backdrop;
    WaveCurveLayer m_curves;
    // Where this paint (or the last, until the curves are composed) drew
    // over the curves.
    std::vector<QRect> m_drawnOver;
    // Set when the screen was shown, hidden, moved or resized, or something
    // else may have painted over it.
    bool m_screenLost = true;
    QPoint m_placeInWindow;
    // The screen's pixel of the centred coordinates' origin, set at each curve.
    QPointF m_curveOrigin;
    // A curve's rows, each point's maximum then its minimum; kept between paints.
    std::vector<double> m_curveRows;
    // The whole screen, as its repaints are asked for, and the painter of
    // every paint: kept, so that neither is made anew at each frame.
    QPainter m_painter;
    Pass m_pass = Pass::Marks;
    bool m_curvesInLayer = true;
    bool m_waveStateSaved = false;
    PainterState m_waveState;
    // Whether the marks pass set the scale labels' font on the painter.
    bool m_scaleFontSet = false;
    // Each channel's pens, made once: a pen changed after the painter took
    // it would be copied at every wave.
    struct ChannelPens
    {
        QPen solid;
        QPen dotted;
        QPen wide;
    };
    std::array<ChannelPens, ChannelColourCount> m_channelPens;
    int m_waveChannel = 0;
    // The zero marks of this paint's waves in their order, from the curves
    // pass; the next one the marks pass draws.
    std::array<ZeroMark, ChannelColourCount> m_zeroMarks;
    // Each channel's trigger and zero marks, drawn through kept pictures.
    std::array<KeptDrawingPicture, ChannelColourCount> m_triggerMarkPictures;
    std::array<KeptDrawingPicture, ChannelColourCount> m_zeroMarkPictures;
    int m_zeroMarkCount = 0;
    int m_zeroMarkAt = 0;
    std::array<KeptLabels, ChannelColourCount> m_keptLabels;
    KeptText m_timeStart;
    KeptText m_timeSpan;
    QPen m_gridPen;
    QPen m_wavePen;
    // One per use, each kept at its size, so a paint makes no font.
    QFont m_timeFont;
    QFont m_scaleFont;
    QFont m_readoutFont;
    QFont m_markerFont;
    int m_sourceMask = 0;
    int m_leftMargin = LeftMargin;
    int m_rightMargin = 0;
    int m_width = 0;
    int m_height = 0;
    QString m_cursorUnits[2];
    double m_autoMathScale = 0.0;
    bool m_lastScreen = false;
    int m_widestLabel = 0;
    // Label position and line height of the current paint.
    double m_ratioX = 1.0;
    double m_ratioY = 1.0;
    int m_labelX = 0;
    int m_labelY = 0;
    int m_lineHeight = 0;
};
