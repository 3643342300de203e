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
    void drawGrid(QPainter &painter, const GcfgDataFlicker &model);
    void drawLegend(QPainter &painter, const GcfgDataFlicker &model);
    void drawCurve(QPainter &painter, const GcfgDataFlicker &model, int element);
    // The scale texts follow the time per division and the maximum; they are
    // rebuilt only when one of them changes.
    void updateScaleTexts(int divTime, int ifsMax);

    double m_plotWidth = 0.0;
    double m_plotHeight = 0.0;
    double m_topMargin = 20.0;
    std::array<QPen, GraphCount> m_pens;
    int m_ifsMax = 0;
    QString m_graphText;
    QFont m_font;
    std::array<QString, GraphCount> m_legendTexts;
    int m_scaleDivTime = -1;
    int m_scaleIfsMax = -1;
    QString m_timeSpanText;
    QString m_maximumText;
    QString m_halfText;
    // The segments of one curve, sized once for the longest sample store.
    std::vector<QLineF> m_segments;
};
