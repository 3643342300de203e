#pragma once

#include <QPointer>
#include "PlotLibrary.h"

class WaveAxisRect;
class WavePlotBase;
class WCPItemLine;

// One replayed channel: a graph on the shared time axis with a hidden value
// axis of its own, legend texts for its range and scale, a zero marker at the
// left edge and a label at the right edge that points at the newest sample.
// It can draw its line as a smooth curve through the samples.
class WaveGraph : public QCPGraph
{
    Q_OBJECT

public:
    // Line styles of setInterpolation; any other value draws dots.
    enum Interpolation { Dots = 0, Smooth = 1, Steps = 2, Straight = 3 };

    WaveGraph(QCPAxis *keyAxis, QCPAxis *valueAxis, ushort id);

    // Replaces the data with sorted keys and their values.
    void setWaveData(const QVector<double> &keys, const QVector<double> &values);
    void setExtraText(const QString &text);
    // Points the channel label at the newest sample, held inside the range.
    void updateLabelPosition();
    void setTraceName(const QString &name);
    void setUnit(const QString &unit);
    void setValueRange(double lower, double upper);
    void setShown(bool on);
    void setLabelShown(bool flag);
    void setColor(const QColor &colour);
    void setInterpolation(int type);
    void clearData();

    // x scaled to an SI prefix that suits its size: the scaled value and the
    // prefix ("m" below 1, none from 1 to 1000, "K", "M", ... above).
    static QPair<double, QString> withPrefix(double x);
    // Control points of the cubic Bézier spline through points[0..count-1]:
    // first[i] and second[i] shape the piece from point i to point i + 1.
    static void bezierControlPoints(const QPointF *points, int count, QVector<QPointF> &first,
                                    QVector<QPointF> &second, QVector<double> &scratch);
    // The smooth curve through the points as a fine polyline: each run of
    // valid points becomes its Bézier spline cut into straight pieces that
    // keep within a quarter pixel of it; runs are split where a point is not a number or infinite
    // and separated by a NaN point, where the line breaks off.
    void buildSmoothLine(const QVector<QPointF> &lines, QVector<QPointF> &curve) const;

    bool smooth = false;
    ushort channelId = 0;
    WaveAxisRect *axisRect = nullptr;
    WavePlotBase *parentWavePlot = nullptr;
    QPointer<QCPItemTracer> labelTracer;
    QPointer<WCPItemLine> labelLine;
    QPointer<QCPItemText> labelText;
    QPointer<QCPItemTracer> zeroTracer;
    QPointer<WCPItemLine> zeroLine;
    QPointer<QCPTextElement> upperText;
    QPointer<QCPTextElement> nameText;
    QPointer<QCPTextElement> scaleText;
    QPointer<QCPTextElement> lowerText;
    QPointer<QCPTextElement> extraText;
    QString unit;
    QString upperValueText;
    QString lowerValueText;
    QString divValueText;
    QString extraTextValue;

public slots:
    void valueRangeChangedInit(const QCPRange &range);
    void yValueRangeChanged(const QCPRange &range);

protected:
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override;

private:
    void createMarkers();
    void createLegendTexts();
    QCPTextElement *makeLegendText(const QString &text, const QString &layer);
    bool channelLabelsOn() const;

    // Reused by every smooth redraw so that a steady stream of frames draws
    // without allocating.
    mutable QVector<QPointF> m_smoothLine;
    mutable QVector<QPointF> m_firstControls;
    mutable QVector<QPointF> m_secondControls;
    mutable QVector<double> m_scratch;
};
