#pragma once

#include <QLatin1String>
#include <QModelIndex>
#include <QVector>
#include <QWidget>

class Com_TabBar;
class GcfgDataNumeric;
class QAbstractItemDelegate;
class QAbstractItemModel;
class QHBoxLayout;
class QStackedWidget;
class QTableView;

// What the single and double harmonic-list pages share: the standard-value
// lists of the elements and wiring groups on the left, one table per list
// page on the right, a bar of page buttons on each side, the page commands
// and the data queries of the shown list page. The numeric model holds every
// page number; the page only follows its signals. Its tables and bars are
// made when first needed (shown, laid out or asked for): until then the page
// keeps what the signals turned and its widgets take it when made.
class NumericHarmonicPage : public QWidget
{
    Q_OBJECT

public:
    // Layout shares of the page's width.
    static constexpr double LeftBarRatio = 0.045;
    static constexpr double LeftListRatio = 0.28;
    static constexpr double RightListRatio = 0.635;
    static constexpr double RightBarRatio = 0.06;
    static constexpr double LeftInsetRatio = 0.02;
    static constexpr double RightInsetRatio = 0.02;
    // Buttons a bar shows between its arrows.
    static constexpr int LeftBarPageSize = 8;
    static constexpr int RightBarPageSize = 10;
    static constexpr int PageBarAlignMode = 1;
    // Element lists first, then ΣA to ΣC.
    static constexpr int ElementListCount = 8;
    static constexpr int WiringListCount = 3;

    // What tells the two harmonic-list pages apart.
    struct Variant
    {
        int pageMode;
        int listPageCount;
        int ordersPerPage;
        // The numeric model's page record of the list.
        int (*currentListPage)();
        QLatin1String listPageCommand;
        QLatin1String leftPageKey;
        // The single page re-lays its tables on every paint and gives a
        // pressed table the focus.
        bool layoutOnEveryPaint;
        bool focusPressedTable;
        // The model's slot that a right page button turns.
        void (GcfgDataNumeric::*changeListPage)(int page);
    };

    ~NumericHarmonicPage() override;

    // The shown list page's queries: its orders, DC, Total and the vectors.
    QString dataRequestCommand() const;
    // Data-type clear, the page's queries, then those of the other shown windows.
    void sendDataRequest();
    // Rebuilds the left side when the present-element count changed since
    // the last rebuild: one button and table per present element, then one
    // per possible wiring group.
    void updateLeftPages();
    void resizeTables(int width, int height);

    // Makes the tables and bars if they are not made yet; the accessors of
    // the widgets below make them too.
    void ensureContents();
    bool hasContents() const { return m_layout != nullptr; }
    QStackedWidget *leftStack();
    QStackedWidget *rightStack();
    Com_TabBar *leftBar();
    Com_TabBar *rightBar();
    QTableView *shownLeftTable();
    QTableView *shownRightTable();
    // All 11 left tables, elements 1 to 8 then ΣA to ΣC, whether shown or not.
    const QVector<QTableView *> &leftTables();
    QAbstractItemModel *listModel() const { return m_listModel; }

public slots:
    // A left page chosen on either harmonic page: only the shown one follows.
    void slotHarmStdPageChanged(int page);
    // Both bars select the index, the list turns to that page and, while
    // this page is shown, the left side too.
    void slotTabbarIndexChanged(int index);
    // Clears the selection of both shown tables and makes the pressed cell
    // the pressing table's current cell.
    void slotTableViewClicked(const QModelIndex &index);
    void slotWinActived() {}

protected:

    NumericHarmonicPage(const Variant &variant, QAbstractItemModel *listModel,
                        QAbstractItemDelegate *(*makeListDelegate)(QObject *parent), QWidget *parent);

    // Whether the numeric window's page mode is this page's.
    bool isShownPage() const;
    // The left stack shows the list of a page (1 from the top of the bar);
    // while this page is the shown one, the instrument is told and asked for
    // the data. A page without a table leaves the stack as it is.
    void showLeftPage(int page);
    void showListPage(int page);
    void selectTabbarIndexes(int leftIndex, int rightIndex);
    // Shows a left page without a command, as when the page is restored.
    void changeLeftPage(int page);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A table of the model made in its stack.
    QTableView *makeTable(QStackedWidget *stack, QAbstractItemModel *model, QAbstractItemDelegate *delegate);
    void makeLeftBar(int buttons);
    int leftPageSetting() const;
    static bool showsStackPage(QStackedWidget *stack, int page);
    // A stack turned, or bars selected, with or without the widgets made.
    void turnLeftStack(int page);
    void turnRightStack(int page);
    void selectBarIndexes(int leftIndex, int rightIndex);

    // What the signals turned before the widgets were made (pages and
    // indexes from 1), as the made widgets would hold it: a page without a
    // table or an index without a button leaves the value as it is.
    struct PendingState
    {
        int leftBarTabs = ElementListCount + WiringListCount;
        int leftPage = 1;
        int rightPage = 1;
        int leftBarIndex = 1;
        int rightBarIndex = 1;
    };

    Variant m_variant;
    QAbstractItemDelegate *(*m_makeListDelegate)(QObject *parent) = nullptr;
    PendingState m_pending;
    QHBoxLayout *m_layout = nullptr;
    QAbstractItemModel *m_listModel = nullptr;
    QStackedWidget *m_leftStack = nullptr;
    QStackedWidget *m_rightStack = nullptr;
    QVector<QTableView *> m_leftTables;
    QVector<QTableView *> m_rightTables;
    Com_TabBar *m_leftBar = nullptr;
    Com_TabBar *m_rightBar = nullptr;
    bool m_needsLayout = true;
    int m_lastElementCount = -1;
};
