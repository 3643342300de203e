#pragma once

#include "IBasePrintReport.h"
#include "IecMeasureData.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QVector>

// The IEC 61000-3-2 harmonic current report of the IEC harmonic window: per
// selected element an average and a maximum page with title, dates, comment,
// the summary, the table of orders 1 to 40 with limits and judgements, the
// verdict and the logarithmic bar graph with the class's limit marks.
class ExportIECReport : public IBasePrintReport
{
    Q_OBJECT

public:
    static constexpr int GraphWidth = 640;
    static constexpr int GraphHeight = 480;
    static constexpr int Orders = 40;
    // Fonts by pixel size, so that a page lays out the same at any resolution.
    static constexpr int TitlePixels = 16;
    static constexpr int BodyPixels = 10;

    ExportIECReport();

    int measureWindow() const override;

    // What one page shows, taken on the GUI thread.
    struct Page
    {
        int element = 0;
        bool average = true;
        IEC_ELEMENT_DATA record{};
        QString leftValues[13];
        QString rightValues[13];
        QString harmonics[Orders];
        QString judgements[Orders];
        float peakCurrentRange = 0.0f;
        QColor colour;
    };

    // The top of the graph's logarithmic axis for a peak range; 0 (no
    // scale) for a range of 0, below 0 or not finite.
    static float fullScaleFor(float peakRange);
    // A value's height on the ten decades below fullScale, at most plotHeight − 2.
    static double logHeight(double value, float fullScale, int plotHeight);
    // The summary's value texts of a page that depend on its record; GUI thread.
    void fillSummary(Page &page) const;
    static QString powerFactorText(float powerFactor, bool valid);
    static QString phaseText(float phi, bool valid);
    static QString limitTitle(unsigned cls);
    static QString className(unsigned cls);

    const QVector<Page> &pages() const { return m_pages; }
    // The graph of one page alone, for tests and benchmarks.
    QImage graphImage(const Page &page) const;
    bool graphHasScale(const Page &page) const { return fullScaleFor(page.peakCurrentRange) > 0; }

protected:
    void takeReportSnapshot() override;
    void printReport() override;

private:
    void drawTitle(bool average);
    void drawDates();
    void drawHeader(const Page &page);
    void drawHarmonicTable(const Page &page);
    void drawGraph(const Page &page);
    void drawRightPair(const QString &label, const QString &value);
    void drawJudgement(int x, int y, const QString &text);

    QFont m_titleFont;
    QFont m_bodyFont;
    QVector<Page> m_pages;
    unsigned m_class = 0;
    int m_selected = 0;
    QString m_limitTexts[Orders];
    QString m_measureDate;
    QString m_measureSeconds;
    QString m_className;
    bool m_allPass = true;
    int m_verdictY = 0;
};
