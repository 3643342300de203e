#pragma once

#include "ReplayTableForm.h"
#include "ReplayTypes.h"

#include <QMap>
#include <QReadWriteLock>
#include <QString>
#include <QWidget>

class QLabel;
class QTableWidget;

// The numeric half of the replay window: nine pages of read-only tables that
// place a record's finished value texts by item name and column key. It does
// no arithmetic and no formatting.
class ReplayTable : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PageCount = Ui::ReplayTable::PageCount;
    static constexpr int ElementKeyCount = 8;
    static constexpr int FirstGroupKey = 8;
    static constexpr int LastGroupKey = 10;
    static constexpr int HarmonicPage = 5;
    static constexpr int ImpedancePage = 6;
    static constexpr int LabelHeight = 35;
    static constexpr int LabelMinimumWidth = 120;
    static constexpr int HeaderRowHeight = 50;
    static constexpr int RowHeight = 40;
    static constexpr const char *EmptyText = "- - - - - -";

    explicit ReplayTable(QWidget *parent = nullptr);
    ~ReplayTable() override;

    // Takes a copy of a record's texts; the cells change at the next refresh.
    void setData(const ReplayTableData &data);
    // Relabels the harmonic and impedance pages for a harmonic order.
    void setHarmonicOrder(int order);

    // Shows `text` (or the empty-cell text) in a cell, in header or value
    // style, reusing the cell's label; null for a negative row or column.
    static QWidget *setCellLabel(QTableWidget *table, int row, int column, const QString &text, bool header);
    // The first row from 1 whose label's first word is `name`, or -1.
    static int findRow(QTableWidget *table, const QString &name);
    // The label a cell shows, or null.
    static QLabel *cellLabel(QTableWidget *table, int row, int column);

    QTableWidget *pageTable(int page, int index = 0) const;

signals:
    // Declared for the replay window's wiring; the table itself never raises it.
    void sigStop();

public slots:
    bool setStartUI();
    bool setStartUIHarmonic();
    void clearData();
    void onReSet();

private slots:
    void onTab(bool checked);
    void initHarmonicTable();

private:
    void styleTables();
    void initTables();
    void labelTable(QTableWidget *table, const QStringList &rowLabels, int columns);
    bool updatePage(int page);
    void placeItems(QTableWidget *table, int column, const QMap<QString, QString> &items);

    Ui::ReplayTable ui;
    QReadWriteLock dataLock;
    ReplayTableData tableData;
    int harmonicOrder = 0;
};
