#pragma once

#include "FlickerPeriodJudgement.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class GcfgDataFlicker;
class MeasureWindowHost;
class QPainter;

// The flicker-mode result table of the flicker numeric page: for the
// displayed element, twelve observation periods to a page with their dc,
// dmax, d(t) and Pst values and judgements, the limits above them and a
// result row with Plt and each quantity's judgement over all periods. The
// judgements are kept for every measured element and period, brought up to
// date on each data update and before any result is read, and painted from
// there. While a measurement runs the table turns to the next page by itself
// once the page's last period has its Pst, and it tells the instrument which
// page the user chose.
class WinFlickerNumeric_FlickerMode : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PeriodsPerPage = 12;
    static constexpr int ColumnCount = 6;
    // Header, limit, twelve period and the result row, the limit row counted as one.
    static constexpr int RowUnits = 17;
    static constexpr int LimitRowHeight = 40;
    static constexpr int LimitLineHeight = 20;
    static constexpr double NormalRowHeight = 19;
    static constexpr double NormalHalfColumnWidth = 65;
    static constexpr double NormalTableHeight = 316;
    static constexpr double NormalTableWidth = 826;
    // Room the page's header, bar and margins take from the central stack when maximised.
    static constexpr int MaximizedHeightReserve = 270;
    static constexpr int MaximizedScaledReserve = 30;
    static constexpr int MaximizedWidthReserve = 200;

    explicit WinFlickerNumeric_FlickerMode(MeasureWindowHost *host = nullptr, QWidget *parent = nullptr);
    ~WinFlickerNumeric_FlickerMode() override;

    // Results; element 0-7, item 0 dc, 1 dmax, 2 d(t), 3 Pst, 4 Plt, period index from 0.
    bool getItemResult(int element, int item);
    bool getPeriodItemResult(int element, int item, int periodIndex);
    bool getElementResult();
    bool getTotalResult();

    // The page shown, without a repaint or a command.
    void setCurPage(int page);
    // The page shown, repainted, and the instrument told.
    void showPage(int page);
    int curPage() const { return m_curPage; }
    bool isTurnAuto() const { return m_bTurnAuto; }

    double rowHeight() const { return m_rowHeight; }
    double halfColumnWidth() const { return m_halfColumnWidth; }
    double tableHeight() const { return m_tableHeight; }
    double tableWidth() const { return m_tableWidth; }

    // Where a period row (1-12, 13 the result row) and column's halves are painted.
    QRect valueHalf(int row, int column) const;
    QRect judgementHalf(int row, int column) const;

signals:
    void sigTurnToNextPage(int page);
    void readyShow();

public slots:
    void slotClearResult();
    void slotTurnPage(int pageIndex);
    void slotResetTable();
    void onSizeChanged(bool status);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onDataUpdated();
    // Turns to the next page once the last period of the page in view has its Pst.
    void turnPageWhenFull();
    QRect cell(double x, double y, double width, double height) const;
    QRect columnCell(int column, double y, double height) const;
    double periodRowTop(int row) const;
    void drawTable(QPainter &painter);
    // The cell pictures, headers and row titles, which change only with the geometry.
    void drawBackground(QPainter &painter);
    void drawPeriods(QPainter &painter);
    void drawJudgement(QPainter &painter, const QRect &rect, bool passed);
    void drawUnjudged(QPainter &painter, const QRect &rect);

    GcfgDataFlicker *m_model;
    MeasureWindowHost *m_host;
    int m_curPage = 1;
    double m_rowHeight = NormalRowHeight;
    double m_halfColumnWidth = NormalHalfColumnWidth;
    double m_tableHeight = NormalTableHeight;
    double m_tableWidth = NormalTableWidth;
    FlickerPeriodJudgement m_judgement;
    bool m_bTurnAuto = true;
    QString m_limitText;
    QString m_resultText;
    QPixmap m_titleOne;
    QPixmap m_titleTwo;
    QPixmap m_showOne;
    QPixmap m_showTwo;
    // drawBackground at the present geometry, made at the first paint after a change.
    QPixmap m_background;
};
