#pragma once

#include "NumericAllCellSizes.h"

#include <QFont>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QWidget>

#include <array>
#include <memory>

class Com_TabBar;
class GdelegateDataNumericAll;
class GdelegateDataNumericAllpage35;
class GmodelDataNumericAll_page4Left;
class GmodelDataNumericAll_page4Right;
class GmodelDataNumericAll_page4RightPN;
class QAbstractItemModel;
class QHBoxLayout;
class QTableView;
class QVBoxLayout;

// The numeric window's all-items page: nine sub-pages of tables that show
// every measured item of every element and wiring group, chosen with a bar of
// nine buttons. It sizes the shown tables from the page and tells the
// instrument which sub-page it shows and which data that sub-page needs. Its
// tables and bar are made when first needed (shown, painted or asked for);
// the sub-page turned to before then is the one they show.
class WinNumeric_itemAll : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SubPageCount = 9;
    static constexpr int WiringSubPage = 4;
    static constexpr int LastSubPage = 9;
    static constexpr int PageBarAlignMode = 1;
    static constexpr int PageBarPageSize = 9;

    // The thirteen tables, by the model they show.
    enum Table {
        Page1Table,
        Page2Table,
        Page3LeftTable,
        Page3RightTable,
        Page4LeftTable,
        Page4RightTable,
        Page4RightPNTable,
        Page9LeftTable,
        Page9RightTable,
        Page5Table,
        Page6Table,
        Page7Table,
        Page8Table,
        TableCount
    };

    explicit WinNumeric_itemAll(QWidget *parent = nullptr);
    ~WinNumeric_itemAll() override;

    // The most recently made page that still lives; null when there is none.
    static WinNumeric_itemAll *current();

    // The data queries of the current sub-page; empty for a sub-page outside 1 to 9.
    QString dataRequestCommand() const;
    // The page command, the data-type clear, the sub-page's queries and those
    // of the other shown windows, each as one command.
    void sendPageCommands();

    // Makes the tables, their layout and the bar if they are not made yet;
    // the accessors of the widgets make them too.
    void ensureContents();
    bool hasContents() const { return m_box != nullptr; }
    int currentSubPage() const { return m_currentPage; }
    Com_TabBar *pageBar();
    QTableView *table(Table which);
    QAbstractItemModel *model(Table which) const;
    // The tables of a sub-page, first the one that takes the row; none outside 1 to 9.
    static QList<Table> subPageTables(int subPage);
    // The row height of a page whose tallest shown table has `rows` rows: the
    // rows and two more share the height, each at most 6.6 % of it.
    static double rowHeight(int rows, double pageHeight);
    // The default column width of a sub-page with `columns` columns in all:
    // element tables keep their cells at most 1 / 0.32 times as wide as high
    // and never below 80; the wiring-group and panel sub-pages are not limited.
    static double columnWidth(int subPage, int columns, double pageWidth, double rowHeight);
    // The cell sizes the two-column panels size their fonts from.
    const NumericAllCellSizes &cellSizes() const { return m_cellSizes; }

signals:
    void sigShowSettingWidget(QString windowtitle);

public slots:
    // A sub-page chosen by the user or restored from the settings: sub-page 4
    // without a possible wiring group gives way to its neighbour in the
    // direction of travel; the numeric model keeps the result.
    void slotPageChanged(int index);
    // A sub-page reached by stepping: no skipping, the row on the side the
    // step came from is selected (row 0 for dir ≠ 0, else the last), nothing stored.
    void slotPageChanged(int index, int dir);
    void slotTableViewClicked(const QModelIndex &index);
    void slotInitPage4Wiring();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The page cannot be closed by the user.
    void closeEvent(QCloseEvent *event) override;

private:
    QTableView *createTable();
    void createModels();
    // The current sub-page's tables shown, the bar on it and its first
    // table's first (or last) row selected; only the bar's index is kept
    // while the tables are not made.
    void turnToCurrentPage(bool firstRow);
    void showSubPage();
    void selectFirstTableRow(bool firstRow);
    void layoutTables(double width, double height);
    void setHeaderFont(QTableView *table);
    QList<QTableView *> shownTables() const;

    QHBoxLayout *m_box = nullptr;
    QVBoxLayout *m_tableColumn = nullptr;
    QWidget *m_tableArea = nullptr;
    QHBoxLayout *m_tableRow = nullptr;
    QWidget *m_sideArea = nullptr;
    QVBoxLayout *m_sideColumn = nullptr;
    Com_TabBar *m_pageBar = nullptr;
    std::array<QTableView *, TableCount> m_tables{};
    std::array<std::unique_ptr<QAbstractItemModel>, TableCount> m_models;
    std::unique_ptr<GdelegateDataNumericAll> m_delegate;
    std::unique_ptr<GdelegateDataNumericAllpage35> m_panelDelegate;
    GmodelDataNumericAll_page4Left *m_page4Left = nullptr;
    GmodelDataNumericAll_page4Right *m_page4Right = nullptr;
    GmodelDataNumericAll_page4RightPN *m_page4RightPN = nullptr;
    QMap<int, QString> m_queries;
    QFont m_tableFont;
    NumericAllCellSizes m_cellSizes;
    int m_currentPage = 1;
    int m_shownPage = 0;
    // What turning to a sub-page left for the tables made later: the bar's
    // index and the side of the first table whose row is selected.
    int m_pendingBarIndex = 1;
    bool m_turnedBeforeContents = false;
    bool m_pendingFirstRow = true;
    bool m_needsLayout = true;
};
