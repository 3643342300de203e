#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class GcfgDataFlicker;
class MeasureWindowHost;
class QPainter;

// The dmax-mode result table of the flicker numeric page: the dmax value of
// each of the 24 runs of the displayed element (runs 1-12 on the left, 13-24
// on the right), an arrow at the run in progress, the rows of the largest and
// the smallest value, the dmax limit and, once the 24 runs are done, the
// judgement of the average. The element judgements are taken when the runs
// finish and before any result is read, whatever is painted.
class WinFlickerNumeric_DmaxMode : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;
    static constexpr int RunsPerColumn = 12;
    static constexpr int RunCount = 2 * RunsPerColumn;
    static constexpr double NormalRowHeight = 19;
    static constexpr double NormalColumnUnit = 66;
    static constexpr double NormalTableHeight = 388;
    static constexpr double NormalTableWidth = 826;
    static constexpr int MaximizedHeightReserve = 270;
    static constexpr int MaximizedScaledReserve = 30;
    static constexpr int MaximizedWidthReserve = 400;
    static constexpr double MaximizedRowShare = 0.0625;
    static constexpr int MaximizedColumnUnits = 12;
    static constexpr int ArrowPixelSize = 20;
    static inline const QString ArrowColour = QStringLiteral("#ADFF2F");
    static inline const QString Arrow = QStringLiteral("    \u25B6");

    explicit WinFlickerNumeric_DmaxMode(MeasureWindowHost *host = nullptr, QWidget *parent = nullptr);
    ~WinFlickerNumeric_DmaxMode() override;

    // The dmax-mode judgement of one quantity (0 dc, 1 dmax, 2 d(t), 3 Pst, 4 Plt) of an element.
    bool getItemResult(int elementId, int itemType);
    bool getElementResult();
    // The measured elements' judgements; passed when none is measured.
    bool getTotalResult();

    double rowHeight() const { return m_rowHeight; }
    double columnUnit() const { return m_columnUnit; }
    double tableHeight() const { return m_tableHeight; }
    double tableWidth() const { return m_tableWidth; }

    // Where run l's (1-24) number and value cells are painted.
    QRect runNumberCell(int run) const;
    QRect runValueCell(int run) const;

signals:
    void readyShow();

public slots:
    void slotClearDmaxDisplay();
    void onSizeChanged(bool status);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Judges every present element's average dmax once the 24 runs are done
    // in dmax mode; true when it did.
    bool judge();
    void onRunsFinished();
    QRect cell(double x, double y, double width, double height) const;
    double runColumn(int run, int pair) const;
    double runTop(int run) const;
    void drawTable(QPainter &painter);
    // The cell pictures and fixed texts, which change only with the geometry.
    void drawBackground(QPainter &painter);
    void drawRuns(QPainter &painter);
    QRect resultValueCell() const;

    GcfgDataFlicker *m_model;
    MeasureWindowHost *m_host;
    double m_rowHeight = NormalRowHeight;
    double m_columnUnit = NormalColumnUnit;
    double m_tableHeight = NormalTableHeight;
    double m_tableWidth = NormalTableWidth;
    bool m_elementPassed[ElementCount];
    QString m_dmaxHeader;
    QString m_limitTitle;
    QString m_resultTitle;
    QPixmap m_titleOne;
    QPixmap m_showOne;
    QPixmap m_dmaxTitle;
    QPixmap m_dmaxShow;
    int m_lastPeriodCounter = 0;
    // drawBackground at the present geometry, made at the first paint after a change.
    QPixmap m_background;
};
