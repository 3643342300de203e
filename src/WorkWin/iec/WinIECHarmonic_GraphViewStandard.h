#pragma once

#include "IecGraphScale.h"

#include <QPen>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QPainter;

// The harmonic graph of the IEC harmonic window under IEC 61000-3-2: the
// harmonic voltages or currents of one element for the orders 1 to 40 as bars,
// with the limits of the chosen equipment class as yellow marks beside them.
// Everything comes from the IEC harmonic model at paint time.
class WinIECHarmonic_GraphViewStandard : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *BackgroundImage = ":/iec/IECGroupViewBg.png";
    static constexpr int Orders = 40;
    // Marks and bars are this many pixels wide per pixel of the widget's height.
    static constexpr double MarkWidthDivisor = 507.0;

    explicit WinIECHarmonic_GraphViewStandard(QWidget *parent = nullptr);

    // For tests and the benchmark: the state of the last paint.
    int plotMargin() const { return m_margin; }
    int plotWidth() const { return m_plotWidth; }
    float fullScale() const { return m_fullScale; }
    bool isDataValid() const { return m_dataValid; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawScaleTexts(QPainter &painter);
    void runTitleStep(int n);
    void drawLimitMarks(QPainter &painter);
    void drawBars(QPainter &painter);
    void appendMark(double x, double height);

    float m_fullScale = 0.0f;
    IecGraph::PlotText m_titleText;
    QPen m_textPen;
    // The bar pen with its brush, in the item's colour; the marks' in yellow.
    IecGraph::SolidPaint m_barPaint;
    IecGraph::SolidPaint m_markPaint;
    int m_plotWidth = 0;
    int m_plotHeight = 0;
    bool m_dataValid = false;
    float m_markWidth = 0.0f;
    int m_margin = IecGraph::WideMargin;

    // What the title was built from, so that a repaint of the same values formats nothing.
    struct TitleKey
    {
        int n = 0;
        float fullScale = 0.0f;
        bool logarithmic = false;
        bool operator==(const TitleKey &other) const;
    };
    TitleKey m_titleKey;
    bool m_titleBuilt = false;
    // The order labels 0, 8, … 40.
    std::array<IecGraph::PlotText, 6> m_orderLabels;
    IecGraph::Backdrop m_backdrop;
    std::vector<QRect> m_rects;
};
