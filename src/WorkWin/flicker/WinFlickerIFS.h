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

// Page 1 of the flicker window: the instantaneous flicker sensation of up to
// eight elements scrolling in from the right, ten time divisions wide and
// eight level divisions high up to the IFS maximum.
class WinFlickerIFS : public QWidget
{
    Q_OBJECT

public:
    static constexpr int GraphCount = 8;

    explicit WinFlickerIFS(QWidget *parent = nullptr);

public slots:
    // Takes the IFS maximum from the model again and repaints.
    void slotChangeIFSMax();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int LabelCount = 5;

    // A legend line is laid out again only when it moves to another line.
    struct LegendLine
    {
        int baseline = -1;
        FlickerPlotText text;
    };

    void drawGrid(QPainter &painter) const;
    void drawLegend(QPainter &painter, const GcfgDataFlicker &model);
    void drawCurve(QPainter &painter, const GcfgDataFlicker &model, int element);
    // The labels follow the size, the time per division and the maximum; they
    // are laid out again only when one of them changes.
    void placeLabels(int divTime, int ifsMax, QPaintDevice *device);

    double m_plotWidth = 0.0;
    double m_plotHeight = 0.0;
    double m_topMargin = 20.0;
    std::array<QPen, GraphCount> m_pens;
    int m_ifsMax = 0;
    QString m_graphText;
    QPen m_labelPen;
    QFont m_font;
    int m_textsDpi = 0;
    QSize m_labelsSize;
    int m_labelsDivTime = -1;
    int m_labelsIfsMax = -1;
    std::array<FlickerPlotText, LabelCount> m_labels;
    // The black ground and the dotted grid, drawn once per size.
    QPixmap m_grid;
    std::array<LegendLine, GraphCount> m_legend;
    // The segments of one curve, sized once for the longest sample store.
    std::vector<QLineF> m_segments;
};
