/*
 * Turns a record's texts into label widgets in the cells of a tabbed stack of tables. labelTable
 * lays out the rows and writes the row names in column 0; updatePage later takes one page's part
 * of tableData and, through placeItems and findRow, puts a value beside the row whose name
 * matches. The row labels therefore act as lookup keys, and a table must be labelled before it can
 * take values. Storing and showing are separate steps: setData changes tableData alone, and
 * setStartUI or setStartUIHarmonic brings it to the screen.
 */
#include "ReplayTable.h"

#include "ReplayCatalogue.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr const char *BackgroundStyle = "background-color: rgb(143, 199, 222)";
// Without a border and minimum height of its own a tab would take the
// program's push-button look (1 px border, 20 px high) and overhang its bar.
constexpr const char *TabStyle =
    "QPushButton#pushButton_%1{border: none; min-height: 0px;}"
    "QPushButton#pushButton_%1:enabled{border-image: url(%2);color:white;}";
constexpr const char *TabPicture = ":/flicker/NumericTabBarBG.png";
constexpr const char *TabPressedPicture = ":/flicker/NumericTabBarPressBG.png";
constexpr int TablesPerPageMax = 3;
// updatePage treats the first entry as the page that wants key 0 and the second as the page that
// takes the first key present, so the order of the two entries matters.
constexpr int TwoTablePages[] = {2, 4};
constexpr int WiringPage = 3;
constexpr int ElementsOnlyPage = 7;
constexpr int DataColumn = 1;
// Column counts, the label column included: eight element or group columns,
// the three groups ΣA to ΣC, or one "Data" column.
constexpr int ElementColumns = ReplayTable::ElementKeyCount + 1;
constexpr int GroupColumns = 4;
constexpr int DataColumns = 2;

// Both styles are made on the first call and kept, so callers may hold the reference and
// setCellLabel can compare it with a label's current sheet.
const QString &labelStyle(bool header)
{
    static const QString Template = QStringLiteral(
        "QLabel { background-color: rgb(%1); border-radius: 5px; padding: 2px; %2 }");
    static const QString Header = Template.arg(QStringLiteral("93, 151, 174"), QStringLiteral("color: white"));
    static const QString Value = Template.arg(QStringLiteral("218, 244, 254"), QStringLiteral("color: black"));
    return header ? Header : Value;
}

// Column headers built once, so that a refresh makes no new texts.
const QString &elementHeader(int key)
{
    // Key 0 gives "Element1" and key 7 "Element8". at() needs a key in that range, which
    // updatePage checks first.
    static const QVector<QString> Headers = [] {
        QVector<QString> texts;
        for (int element = 1; element <= ReplayTable::ElementKeyCount; ++element)
            texts << QStringLiteral("Element%1").arg(element);
        return texts;
    }();
    return Headers.at(key);
}

// Group keys start at 8, so key 8 reads entry 0, "ΣA", and key 10 reads entry 2, "ΣC". The index
// is not checked here; the caller tests the key.
const QString &groupHeader(int key)
{
    static const QString Headers[] = {QStringLiteral("ΣA"), QStringLiteral("ΣB"), QStringLiteral("ΣC")};
    return Headers[key - ReplayTable::FirstGroupKey];
}

const QString &dataHeader()
{
    static const QString Data = QStringLiteral("Data");
    return Data;
}

bool isTwoTablePage(int page)
{
    return page == TwoTablePages[0] || page == TwoTablePages[1];
}

} // namespace

ReplayTable::ReplayTable(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    styleTables();
    initTables();
    QPushButton *const buttons[PageCount] = {ui.pushButton_1, ui.pushButton_2, ui.pushButton_3,
                                             ui.pushButton_4, ui.pushButton_5, ui.pushButton_6,
                                             ui.pushButton_7, ui.pushButton_8, ui.pushButton_9};
    for (QPushButton *button : buttons)
        connect(button, &QPushButton::clicked, this, &ReplayTable::onTab);
    // Raised by hand so that onTab shows page 0 and paints the tabs, since the form starts on
    // another page. The button is still the signal's sender, which onTab needs, and the
    // connections above must exist by now.
    emit ui.pushButton_1->clicked(true);
}

ReplayTable::~ReplayTable() = default;

// The first index is the stack page, the second the table's place on it. Unused places are null,
// and so is the result for an index out of range. The array is filled from ui at each call, so
// setupUi must have run.
QTableWidget *ReplayTable::pageTable(int page, int index) const
{
    QTableWidget *const tables[PageCount][TablesPerPageMax] = {
        {ui.tableWidget, nullptr, nullptr},
        {ui.tableWidget_2, nullptr, nullptr},
        {ui.tableWidget_3_1, ui.tableWidget_3_2, nullptr},
        {ui.tableWidget_4_1, ui.tableWidget_4_2, ui.tableWidget_4_3},
        {ui.tableWidget_5_1, ui.tableWidget_5_2, nullptr},
        {ui.tableWidget_6, nullptr, nullptr},
        {ui.tableWidget_7, nullptr, nullptr},
        {ui.tableWidget_8, nullptr, nullptr},
        {ui.tableWidget_9, nullptr, nullptr},
    };
    if (page < 0 || page >= PageCount || index < 0 || index >= TablesPerPageMax)
        return nullptr;
    return tables[page][index];
}

void ReplayTable::styleTables()
{
    ui.widget_2->setStyleSheet(QLatin1String(BackgroundStyle));
    setStyleSheet(QLatin1String(BackgroundStyle));
    for (int page = 0; page < PageCount; ++page) {
        for (int index = 0; index < TablesPerPageMax; ++index) {
            QTableWidget *table = pageTable(page, index);
            if (!table)
                continue;
            table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The visible headings are labels in row 0 and column 0, so Qt's own header sections
            // are hidden.
            table->horizontalHeader()->hide();
            table->verticalHeader()->hide();
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
            table->setSelectionMode(QAbstractItemView::NoSelection);
            table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            QPalette palette = table->palette();
            // An alpha of 0 makes the table's base colour fully transparent, so the blue behind it
            // shows between the labels.
            palette.setBrush(QPalette::All, QPalette::Base, QBrush(QColor(255, 255, 255, 0), Qt::SolidPattern));
            table->setPalette(palette);
            table->setAttribute(Qt::WA_TranslucentBackground);
            table->setFrameShape(QFrame::NoFrame);
            table->setShowGrid(false);
        }
    }
}

// Looks through the container that setCellLabel puts in a cell: the first item of its layout is
// the label. A cell without a widget or layout, or with something other than a label, gives null,
// which makes setCellLabel build a new one.
QLabel *ReplayTable::cellLabel(QTableWidget *table, int row, int column)
{
    QWidget *container = table->cellWidget(row, column);
    if (!container || !container->layout())
        return nullptr;
    QLayoutItem *item = container->layout()->itemAt(0);
    return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
}

QWidget *ReplayTable::setCellLabel(QTableWidget *table, int row, int column, const QString &text, bool header)
{
    if (row < 0 || column < 0)
        return nullptr;
    static const QString Empty = QLatin1String(EmptyText);
    const QString &shown = text.isEmpty() ? Empty : text;
    QLabel *label = cellLabel(table, row, column);
    if (!label) {
        auto *container = new QWidget();
        auto *layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setAlignment(Qt::AlignCenter);
        label = new QLabel(container);
        // At 35 pixels the label fits into a value row of 40 and a header row of 50 with a gap
        // around it.
        label->setFixedHeight(LabelHeight);
        label->setMinimumWidth(LabelMinimumWidth);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        // Replaces and deletes a cell widget of any other make.
        table->setCellWidget(row, column, container);
    }
    label->setText(shown);
    // A style sheet set again re-polishes the label: only a change is applied.
    const QString &style = labelStyle(header);
    if (label->styleSheet() != style)
        label->setStyleSheet(style);
    return table->cellWidget(row, column);
}

int ReplayTable::findRow(QTableWidget *table, const QString &name)
{
    if (name.isEmpty())
        return -1;
    // Row 0 holds the column headings, so the search starts below it.
    for (int row = 1; row < table->rowCount(); ++row) {
        const QLabel *label = cellLabel(table, row, 0);
        if (!label)
            continue;
        const QString &text = label->text();
        // A label may carry more text after its name: "abc (x)" is found by "abc". Without a blank
        // indexOf gives -1, and leftRef(-1) is the whole text, so a one-word label matches as it
        // stands.
        const int blank = text.indexOf(QLatin1Char(' '));
        if (text.leftRef(blank) == name)
            return row;
    }
    return -1;
}

// Row 0 becomes the header row, so the first entry of rowLabels heads the label column and the
// items start at the second. The value cells are left without widgets until setCellLabel fills
// them.
void ReplayTable::labelTable(QTableWidget *table, const QStringList &rowLabels, int columns)
{
    // Clearing the counts as well removes the cell widgets with the items.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    table->setRowCount(rowLabels.size());
    table->setColumnCount(columns);
    // Row names of these two tables may hold a "%1" for the harmonic order. It is filled in on a
    // copy, so the list keeps its placeholder for the next order.
    const bool harmonicLabels = table == ui.tableWidget_6 || table == ui.tableWidget_7;
    const QString orderText = ReplayCatalogue::harmonicOrderText(harmonicOrder);
    for (int row = 0; row < rowLabels.size(); ++row) {
        const QString &label = rowLabels.at(row);
        setCellLabel(table, row, 0, harmonicLabels ? QString(label).replace(QLatin1String("%1"), orderText) : label,
                     true);
        table->setRowHeight(row, row == 0 ? HeaderRowHeight : RowHeight);
    }
}

void ReplayTable::initTables()
{
    labelTable(ui.tableWidget, basicRowLabels, ElementColumns);
    labelTable(ui.tableWidget_2, peakRowLabels, ElementColumns);
    labelTable(ui.tableWidget_3_1, efficiencyRowLabels, DataColumns);
    labelTable(ui.tableWidget_3_2, motorRowLabels, DataColumns);
    labelTable(ui.tableWidget_4_1, deltaRowLabels, GroupColumns);
    labelTable(ui.tableWidget_4_2, phaseRowLabels, GroupColumns);
    labelTable(ui.tableWidget_4_3, sequenceRowLabels, GroupColumns);
    labelTable(ui.tableWidget_5_1, userDefineRowLabels1, DataColumns);
    labelTable(ui.tableWidget_5_2, userDefineRowLabels2, DataColumns);
    initHarmonicTable();
    labelTable(ui.tableWidget_8, distortionRowLabels, ElementColumns);
    labelTable(ui.tableWidget_9, integrationRowLabels, ElementColumns);
}

// Kept apart from initTables so that a new order relabels these two tables and leaves the values
// of the others in place.
void ReplayTable::initHarmonicTable()
{
    labelTable(ui.tableWidget_6, harmonicRowLabels, ElementColumns);
    labelTable(ui.tableWidget_7, impedanceRowLabels, ElementColumns);
}

void ReplayTable::setData(const ReplayTableData &data)
{
    tableData = data;
}

void ReplayTable::setHarmonicOrder(int order)
{
    // Stored first, because labelTable reads it for the row names. Both tables lose their values
    // here and get them back from setStartUIHarmonic.
    harmonicOrder = order;
    initHarmonicTable();
}

// Refreshes the pages in stack order; the result is that of the last page.
bool ReplayTable::setStartUI()
{
    bool updated = false;
    for (int page = 0; page < ui.stackedWidget->count(); ++page)
        updated = updatePage(page);
    return updated;
}

bool ReplayTable::setStartUIHarmonic()
{
    updatePage(HarmonicPage);
    return updatePage(ImpedancePage);
}

// Empties the store and the screen together, whereas onReSet empties the store and leaves the
// shown texts standing.
void ReplayTable::clearData()
{
    tableData.clear();
    initTables();
}

void ReplayTable::onReSet()
{
    tableData.clear();
}

// Names without a row in this table are passed over, so one map can be offered to several tables.
// Rows whose name is missing from the map keep their present text.
void ReplayTable::placeItems(QTableWidget *table, int column, const QMap<QString, QString> &items)
{
    for (auto item = items.cbegin(); item != items.cend(); ++item) {
        const int row = findRow(table, item.key());
        if (row > 0)
            setCellLabel(table, row, column, item.value(), false);
    }
}

bool ReplayTable::updatePage(int page)
{
    QMap<int, QMap<QString, QString>> pageData;
    {
        // The lock covers just the copy; the widget work below runs on the local map without
        // holding it.
        QReadLocker locker(&dataLock);
        pageData = tableData.value(page);
    }
    QTableWidget *table = pageTable(page);
    // position counts the keys in ascending order, while key tells what a column is. With keys 0,
    // 2 and 8 on page 0, columns 1, 2 and 3 are headed "Element1", "Element3" and "ΣA". A key
    // whose column would lie past the table's last one is dropped.
    int position = -1;
    for (auto column = pageData.cbegin(); column != pageData.cend(); ++column) {
        ++position;
        const int key = column.key();
        const QMap<QString, QString> &items = column.value();
        if (key >= 0 && key < ElementKeyCount) {
            if (isTwoTablePage(page)) {
                // A single value column has room for one key, so the later ones are passed over.
                if (position != 0)
                    continue;
                // The efficiency and motor page takes what is filed under
                // element 1; the user-defined page what comes first.
                const QMap<QString, QString> dataItems = page == TwoTablePages[0] ? pageData.value(0) : items;
                for (int index = 0; index < 2; ++index) {
                    QTableWidget *half = pageTable(page, index);
                    setCellLabel(half, 0, DataColumn, dataHeader(), true);
                    placeItems(half, DataColumn, dataItems);
                }
            } else if (page != WiringPage && position + 1 < table->columnCount()) {
                setCellLabel(table, 0, position + 1, elementHeader(key), true);
                placeItems(table, position + 1, items);
            }
        } else if (key >= FirstGroupKey && key <= LastGroupKey) {
            if (page == WiringPage) {
                // A group has a fixed column here, whatever else is present: key 9 goes to column
                // 2 even when key 8 is missing.
                const int groupColumn = key - FirstGroupKey + 1;
                for (int index = 0; index < TablesPerPageMax; ++index) {
                    QTableWidget *part = pageTable(page, index);
                    setCellLabel(part, 0, groupColumn, groupHeader(key), true);
                    placeItems(part, groupColumn, items);
                }
            } else if (!isTwoTablePage(page) && page != ElementsOnlyPage && position + 1 < table->columnCount()) {
                setCellLabel(table, 0, position + 1, groupHeader(key), true);
                placeItems(table, position + 1, items);
            }
        }
    }
    return true;
}

void ReplayTable::onTab(bool checked)
{
    Q_UNUSED(checked)
    const auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    const QString name = button->objectName();
    bool isNumber = false;
    // The page number comes from the object name: "pushButton_3" gives 3 and stack index 2. A name
    // without an underscore is parsed whole and fails the number test.
    const int number = name.mid(name.indexOf(QLatin1Char('_')) + 1).toInt(&isNumber);
    if (!isNumber || number < 1 || number > PageCount)
        return;
    // All tabs are restyled, so the one pressed before gets its normal picture back.
    for (int index = 1; index <= PageCount; ++index) {
        auto *tab = findChild<QPushButton *>(QStringLiteral("pushButton_%1").arg(index));
        if (tab)
            tab->setStyleSheet(QString::fromLatin1(TabStyle)
                                   .arg(index)
                                   .arg(QLatin1String(index == number ? TabPressedPicture : TabPicture)));
    }
    ui.stackedWidget->setCurrentIndex(number - 1);
}
