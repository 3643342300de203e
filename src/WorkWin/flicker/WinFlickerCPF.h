#pragma once

#include "FlickerGraphColours.h"
#include "FlickerPlotText.h"

#include <QFont>
#include <QLineF>
#include <QPen>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class GcfgDataFlicker;
class QPaintDevice;
class QPainter;

// Page 2 of the flicker window: the cumulative probability curves of up to
// sixteen graphs (an element and an observation period each) on a percentage
// axis over a logarithmic level axis. Everything it draws comes from the
// flicker model at paint time.
class WinFlickerCPF : public QWidget
{
    Q_OBJECT

public:
    static constexpr int GraphCount = 16;
    // A curve shorter than this is not drawn.
    static constexpr int MinimumPointCount = 100;

    explicit WinFlickerCPF(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int PercentLabelCount = 11;
    static constexpr int LevelLabelCount = 7;

    // A legend line is laid out again only when its element or period changes.
    struct LegendLine
    {
        int element = -1;
        int period = -1;
        int baseline = -1;
        FlickerPlotText text;
    };

    void placeLabels(QPaintDevice *device);
    void drawGrid(QPainter &painter) const;
    void drawLegend(QPainter &painter, const GcfgDataFlicker &model, bool completed, int progress);
    void drawCurves(QPainter &painter, const GcfgDataFlicker &model, bool completed, int displayed, int progress);
    void drawCurve(QPainter &painter, const GcfgDataFlicker &model, int graph, int element, int period);
    LegendLine &legendLine(int graph, int element, int period, int baseline, QPaintDevice *device);

    int m_plotWidth = 0;
    int m_plotHeight = 0;
    int m_topMargin = 20;
    std::array<QPen, GraphCount> m_pens;
    QPen m_labelPen;
    QString m_elementText;
    QString m_graphText;
    QString m_periodText;
    QFont m_font;
    std::array<QString, PercentLabelCount> m_percentTexts;
    std::array<QString, LevelLabelCount> m_levelTexts;
    // The labels as laid out for m_labelsSize, in the font at m_textsDpi.
    int m_textsDpi = 0;
    QSize m_labelsSize;
    std::array<FlickerPlotText, PercentLabelCount + LevelLabelCount> m_labels;
    // The black ground and the dotted grid, drawn once per size.
    QPixmap m_grid;
    std::array<LegendLine, GraphCount> m_legend;
    // The segments of one curve, sized once for the longest curve.
    std::vector<QLineF> m_segments;
};
