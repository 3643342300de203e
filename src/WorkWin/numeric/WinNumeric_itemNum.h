#pragma once

#include "GpckDataBasicItem.h"
#include "NumericItemTable.h"

#include <QModelIndex>
#include <QSize>
#include <QWidget>

class Com_TabBar;
class GdelegateDataNumeric;
class GmodelDataNumeric;
class QHBoxLayout;
class QTableView;

// The item view of the numeric window: 32 chosen items per page in a table,
// and a bar of page buttons, one per present element and one for the last
// page. It keeps the table's current cell and the numeric model's selected
// item in step and tells the instrument which page it shows.
class WinNumeric_itemNum : public QWidget
{
    Q_OBJECT

public:
    using BasicItemInfo = GpckDataBasicItem::E_BasicItemInfo;

    // The last item page, reached by the last button whatever the elements.
    static constexpr int LastItemPage = 9;
    static constexpr int ItemsPerColumn = 8;
    static constexpr int PageBarAlignMode = 1;
    static constexpr int PageBarPageSize = 13;

    explicit WinNumeric_itemNum(QWidget *parent = nullptr);
    ~WinNumeric_itemNum() override;

    // The data queries of the items of the current item page.
    QString dataRequestCommand() const;
    // Page command, data-type clear, then the page's queries with those of
    // the other shown windows as one command.
    void sendPageCommands(int page);
    // Stores 32·n + 16 as the item count and returns the n + 1 buttons, with
    // n the present elements (none without elements).
    int itemPageCount();

    int itemValueState(const BasicItemInfo &item) const;
    QString itemValueText(const BasicItemInfo &item) const;

    int currentItemPage() const { return m_currentPage; }
    QTableView *table() const { return m_table; }
    // A new frame: only the cells are drawn again.
    void repaintValues();
    Com_TabBar *pageBar() const { return m_pageBar; }
    GmodelDataNumeric *model() const { return m_model; }

    // Buttons 1 to n stand for item pages 1 to n, button n + 1 for page 9.
    static int itemPageOfButton(int button, int presentElements);
    static int buttonOfItemPage(int page, int presentElements);
    // Whether a button shows the page; other pages are shown as page 1.
    static bool hasButton(int page, int presentElements);
    // The item table's look: single items selected, no scroll bars, grid,
    // headers or focus. The master/slave device pages share it.
    static void setUpItemTable(QTableView *table);
    // Rows share the page's height less the bar's arrows, columns its width
    // less the bar: eight of each.
    static void fitItemCells(QTableView *table, int columnCount, const QSize &pageSize);

signals:
    void sigPageChanged(int index);
    void sigShowSettingWidget(QString windowtitle);

public slots:
    void slotPageChanged(int index);
    void itemPageChanged(int index);
    void slotSetCurrentPage(int index);
    void slotPageItemSelected(int index);
    void slotSelectedItemChanged(const QModelIndex &index);
    void slotPageModeChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void makePageBar(int buttons);
    void requestLayout();
    static int presentElementCount();

    QHBoxLayout *m_box = nullptr;
    NumericItemTable *m_table = nullptr;
    GmodelDataNumeric *m_model = nullptr;
    GdelegateDataNumeric *m_delegate = nullptr;
    Com_TabBar *m_pageBar = nullptr;
    bool m_needsLayout = true;
    int m_currentPage = 1;
};
