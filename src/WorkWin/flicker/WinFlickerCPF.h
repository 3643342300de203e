#pragma once

#include "FlickerGraphColours.h"

#include <QFont>
#include <QLineF>
#include <QPen>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class GcfgDataFlicker;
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
    // A legend line is rebuilt only when its element or period changes.
    struct LegendLine
    {
        int element = -1;
        int period = -1;
        QString text;
    };

    void drawGrid(QPainter &painter);
    void drawLegend(QPainter &painter, const GcfgDataFlicker &model, bool completed, int progress);
    void drawCurves(QPainter &painter, const GcfgDataFlicker &model, bool completed, int displayed, int progress);
    void drawCurve(QPainter &painter, const GcfgDataFlicker &model, int graph, int element, int period);
    const QString &legendText(int graph, int element, int period);

    int m_plotWidth = 0;
    int m_plotHeight = 0;
    int m_topMargin = 20;
    std::array<QPen, GraphCount> m_pens;
    QString m_elementText;
    QString m_graphText;
    QString m_periodText;
    QFont m_font;
    std::array<QString, 11> m_percentLabels;
    std::array<QString, 7> m_levelLabels;
    std::array<LegendLine, GraphCount> m_legend;
    // The segments of one curve, sized once for the longest curve.
    std::vector<QLineF> m_segments;
};
