#pragma once

#include "FlickerTexts.h"
#include "IBasePrintReport.h"

#include <QColor>
#include <QFont>

// The flicker report of the flicker window: title, dates and comment, the
// test conditions with the total judgement, and per measured element its
// conditions, limits and judgements over the table of its observation
// periods and the long-term Plt. Each element after the first starts a new
// page; rows that come too near the bottom of a page continue on the next.
class FlickerPrint : public IBasePrintReport
{
    Q_OBJECT

public:
    // Fonts by pixel size (the point sizes at 96 dpi), so that a page lays
    // out the same on every device.
    static constexpr int BmpTitlePixels = 20;
    static constexpr int BmpBodyPixels = 19;
    static constexpr int PaperTitlePixels = 16;
    static constexpr int PaperBodyPixels = 11;
    static constexpr int RowGap = 5;
    static constexpr int BottomMargin = 50;
    static constexpr int SectionGap = 20;

    FlickerPrint();

    int measureWindow() const override;
    const FlickerResults &results() const { return m_results; }
    // The pen colour of a judgement text: blue "Pass", red "Fail", else black;
    // black for all in black-and-white.
    QColor judgementColor(const QString &value) const;
    // Where the table's column of an item (0 dc to 3 Pst, and the Plt line
    // under Pst) starts: the columns stand as far apart as the widest text of
    // the last drawn table needs.
    int valueColumnX(int item) const;
    static constexpr int NumberColumnX = 100;

protected:
    void takeReportSnapshot() override;
    void printReport() override;

private:
    void chooseFonts();
    void moveCursorToNextRow();
    void drawTitle();
    void drawDates();
    void drawHeader();
    void drawElement(int element);
    void chooseColumnStep(int element);
    void drawTableHeader();
    void drawTable(int element);
    void drawLeftPair(const QString &label, const QString &value);
    void drawRightPair(const QString &label, const QString &value);
    void setPassColor(bool pass);

    FlickerResults m_results;
    QFont m_titleFont;
    QFont m_bodyFont;
    int m_rightColonX = 0;
    int m_rightValueX = 0;
    int m_columnStep = 0;
};
