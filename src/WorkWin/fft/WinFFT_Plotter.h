#pragma once

#include "GcfgDataFFT.h"
#include "KeptText.h"
#include "PlotBackdrop.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <QWidget>

class QPainter;

// One graph of the FFT display: the spectra of the FFT windows whose graph
// position is this plotter's number, as lines or bars over a grid or axes,
// with frequency labels, the two cursor marks and two information lines per
// trace. It reads the FFT model at every painting and writes back the cursor
// frequencies and the per-trace flag that a negative value was drawn.
class WinFFT_Plotter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PlotterCount = 4;
    // Six decades below the full scale in the logarithmic ordinate.
    static constexpr double LogDecades = 6.0;
    // Height given to a value that must not rise above the baseline.
    static constexpr double FloorHeight = 0.0001;
    static constexpr double ZeroAmplitude = 1e-12;
    static constexpr int LabelBaseline = 13;
    static constexpr int InfoLineSpacing = 16;
    static constexpr int InfoLeft = 21;
    static constexpr int InfoBottomGap = 10;
    static constexpr int MarkHalfSize = 5;
    static constexpr int MarkPenWidth = 3;
    static constexpr int InfoFontPointSize = 12;

    explicit WinFFT_Plotter(QWidget *parent = nullptr);

    // A new frame: repaints the part of the plot the spectra changed, when
    // nothing else it draws follows the frame; else, or when the spectra
    // changed nothing, the whole plot.
    void refresh();

    void setIndex(int n) { index = n & (PlotterCount - 1); }
    int plotterIndex() const { return index; }

    // Height above the baseline of amplitude v for a plot of the given height
    // and full scale, in the model's ordinate style (the trace is not used).
    double mapAmplitude(int trace, double value, double height, double fullScale) const;
    static double mapAmplitudeInStyle(int yStyle, double value, double height, double fullScale);
    // The x of a point: its frequency placed within the scope over width w,
    // in single precision as the instrument's own display computes it.
    static float pointX(quint32 pointIndex, float step, float start, unsigned first, unsigned last, int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum ShowType { ShowLine = 0, ShowBar = 1 };
    enum BackgroundType { BackgroundGrid = 0, BackgroundNone = 1, BackgroundAxis = 2 };

    // Texts of one trace's information lines, made again only when what they
    // show changes, so a steady frame formats nothing.
    struct TraceInfoTexts
    {
        int objectIndex = -1;
        float fullScale = -1.0f;
        int yStyle = -1;
        bool bottom = false;
        bool negative = false;
        int resolution = -1;
        int motorMode = -1;
        QString tabInfo;
        QString unit;
        KeptText top;
        KeptText low;
    };

    // A cursor mark to draw on a trace: plus or cross, at its point.
    struct CursorMark
    {
        bool plus;
        float x;
        float y;
    };
    // What the plot draws besides the spectra's lines and bars, as of a
    // painting: a frame that changes none of it repaints the lines alone.
    struct Look
    {
        QSize size;
        GcfgDataFFT::FFTDisplaySetting display;
        int yStyle = -1;
        unsigned scopeFirst = 0;
        unsigned scopeLast = 0;
        int resolution = -1;
        bool cursorOn = false;
        quint32 shownTraces = 0;

        bool operator==(const Look &other) const;
    };

    void followModel(GcfgDataFFT *model);
    Look currentLook(const GcfgDataFFT &model) const;
    // Trace t's lines as point pairs, or its bars and the lines of its bars
    // of no width, as drawSpectrum() draws them, and its cursor marks; false
    // when the trace draws nothing here. Notes in the model whether a
    // negative value lies within the scope, and the cursors' frequencies.
    bool gatherSpectrum(int t, bool bars, QVector<QPointF> *points, QVector<QRectF> *rects, CursorMark *marks,
                        int *markCount);
    // Gathers every trace anew and adds to `changed` the area where it
    // differs from the kept one; false when a trace gained or lost lines or
    // bars.
    bool changedArea(bool bars, QRect *changed);
    // Adds where the scratch lists differ from trace t's kept ones; false
    // when their sizes differ.
    bool addChange(int t, QRect *changed) const;
    // Black area and frame, with the grid lines when `gridLines`.
    void drawBackground(QPainter &painter, bool gridLines);
    void drawGrid(QPainter &painter);
    void drawAxes(QPainter &painter);
    void drawFrequencyLabels(QPainter &painter, int baseline);
    // Each adds to `stray` where the spectra differ from those painted before.
    void drawLine(QPainter &painter, QRect *stray);
    void drawBar(QPainter &painter, QRect *stray);
    void drawSpectrum(QPainter &painter, bool bars, QRect *stray);
    // A plot its parents show only in part is repainted whole: a part
    // repainted for a frame's spectra may lie outside what they show.
    bool isWhollyInsideParents() const;
    // Whether this painting repaints any of `area`.
    bool reaches(const QRect &area) const;
    void drawCursorMark(QPainter &painter, bool plus, float x, float y);
    void drawTraceInfo(QPainter &painter);
    void refreshFrequencyLabels(unsigned first, unsigned last);
    // True when the texts changed.
    bool refreshTraceInfo(int trace, const GcfgDataFFT &model);

    PlotBackdrop backdrop;
    QPen tracePen;
    // Made once: a pen changed after the painter took it would be copied.
    QPen tracePens[GcfgDataFFT::WindowCount];
    QPen gridPen;
    QPen cursorPen;
    // Made once: a font made at each painting would allocate.
    QFont labelFont;
    QFont infoFont;
    // The widget's font as last checked, and whether it is the traces' font
    // (a style sheet may set another).
    QFont checkedWidgetFont;
    bool widgetFontIsInfoFont = false;
    int leftMargin = 0;
    int rightMargin = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    int index = 0;

    // Kept from painting to painting so a steady frame allocates nothing:
    // each trace's lines and bars as last painted, and room to gather a
    // trace anew.
    QVector<QPointF> linePoints[GcfgDataFFT::WindowCount];
    QVector<QRectF> barRects[GcfgDataFFT::WindowCount];
    QVector<QPointF> scratchPoints;
    QVector<QRectF> scratchRects;
    Look paintedLook;
    bool lookPainted = false;
    // A refresh asked for a painting that has not come yet, and the model's
    // count of data updates it saw.
    bool refreshPending = false;
    quint64 refreshedUpdates = 0;
    // The area a painting repaints, and where the frequency labels and the
    // information lines were last drawn whole (with a margin for their
    // glyphs): a painting of an area they do not reach leaves them out.
    QRect paintArea;
    // A frame's request, and the painter of every painting: kept, so that
    // neither is made anew at each frame.
    QPainter framePainter;
    QRect frequencyLabelsArea;
    QRect traceInfoArea;
    unsigned labelFirst = 1;
    unsigned labelLast = 0;
    int labelResolution = -1;
    static constexpr int FrequencyLabelCount = 6;
    KeptText frequencyLabels[FrequencyLabelCount];
    int frequencyLabelWidths[FrequencyLabelCount] = {};
    TraceInfoTexts traceInfo[PlotterCount];
};
