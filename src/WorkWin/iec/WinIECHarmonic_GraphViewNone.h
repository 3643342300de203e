#pragma once

#include "IecGraphScale.h"

#include <QPen>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QPainter;

// The power spectrum graph of the IEC harmonic window when no standard is
// chosen: P or Q of one element over a range of spectrum points, as bars over
// a black plot, with the frequency labels, the full scale and the largest
// value written above. Everything comes from the IEC harmonic model at paint
// time; the view keeps only the range and what its last paint computed.
class WinIECHarmonic_GraphViewNone : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *BackgroundImage = ":/iec/IECGroupViewBg.png";
    static constexpr int LabelCount = 6;

    explicit WinIECHarmonic_GraphViewNone(QWidget *parent = nullptr);

    // For tests and the benchmark: the state of the last paint.
    int plotMargin() const { return m_margin; }
    int plotWidth() const { return m_plotWidth; }
    float pFullScale() const { return m_pFullScale; }
    int startPoint() const { return m_startPoint; }
    int endPoint() const { return m_endPoint; }
    QStringList pointLabels() const;

    // A frame's values: repaints the bars it changed and the titles.
    void refreshValues();

public slots:
    // The model's range changed: takes its start and end points and repaints.
    void slotValueChange();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readStoredRange();
    void setRange(const IecGraph::PointRange &range);
    void computeFullScales();
    void drawPointLabels(QPainter &painter) const;
    void drawTitles(QPainter &painter);
    void buildTitleTexts(int n);
    void takePlotArea();
    void layOutBars();

    int m_startPoint = 0;
    int m_endPoint = 10;
    float m_span = 10.0f;
    float m_pFullScale = float(IecGraph::SmallestFullScale);
    float m_qFullScale = float(IecGraph::SmallestFullScale);
    IecGraph::PlotText m_fullScaleText;
    IecGraph::PlotText m_maximumText;
    // The white of the frequency labels; the titles and bars take the item's colour.
    QPen m_pen;
    IecGraph::SolidPaint m_itemPaint;
    IecGraph::SolidPaint m_negativePaint;
    int m_plotWidth = 0;
    int m_plotHeight = 0;
    int m_margin = IecGraph::WideMargin;

    // What the texts were built from, so that a repaint of the same values
    // formats nothing.
    struct TitleKey
    {
        int n = 0;
        float fullScale = 0.0f;
        float maximum = 0.0f;
        unsigned scaleMode = 0;
        int resolution = 0;
        bool operator==(const TitleKey &other) const;
    };
    TitleKey m_titleKey;
    bool m_titleBuilt = false;
    bool m_labelsBuilt = false;
    std::array<IecGraph::PlotText, LabelCount> m_pointLabels;
    IecGraph::Backdrop m_backdrop;
    std::vector<QRect> m_bars;
    std::vector<QRect> m_negativeBars;
    IecGraph::BarOutline m_outline;
    // The bars of the last paint, and the size it painted.
    QRegion m_shownBars;
    QSize m_paintedSize;
    bool m_painted = false;
};
