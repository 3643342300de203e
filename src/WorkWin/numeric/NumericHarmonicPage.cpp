#include "NumericHarmonicPage.h"

#include "Com_TabBar.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GdelegateDataNumericHarm.h"
#include "GmodelDataNumericHarm_StdPage.h"
#include "GmodelDataNumericHarm_WiringPage.h"
#include "InstrumentCommands.h"
#include "SettingsAccess.h"
#include "ShownWindowsQuery.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStackedWidget>
#include <QTableView>

namespace {
const QColor PageBackground(0xb9, 0xd4, 0xdf);
const QString PageStyle = QStringLiteral("QTableView{border: 0px; margin: 0px; background: #b9d4df;};background:#b9d4df;");
// The layout's stretch factors are the shares times 100 (bars) or 1000 (lists).
constexpr int BarStretchScale = 100;
constexpr int ListStretchScale = 1000;
constexpr int SideMargin = 2;
// The list's width is shared by 38 units: 5 for each order column, 7 for the others.
constexpr double ListWidthUnits = 38.0;
constexpr double OrderColumnUnits = 5.0;
constexpr double ValueColumnUnits = 7.0;
constexpr int SecondOrderColumn = 3;
constexpr int LeftColumnsShare = 2;

void send(const QString &command)
{
    ConnectManager::instance()->sendCommand(command);
}

int stretchOf(double ratio, int scale)
{
    return int(ratio * scale);
}
} // namespace

NumericHarmonicPage::NumericHarmonicPage(const Variant &variant, QAbstractItemModel *listModel,
                                         QAbstractItemDelegate *(*makeListDelegate)(QObject *parent),
                                         QWidget *parent)
    : QWidget(parent), m_variant(variant), m_listModel(listModel)
{
    m_listModel->setParent(this);
    // The page's look first and every widget made in its final place: a
    // style sheet set later, or a widget moved to another parent, restyles
    // the whole tree under it again.
    setStyleSheet(PageStyle);
    m_layout = new QHBoxLayout(this);
    m_leftStack = new QStackedWidget(this);
    m_rightStack = new QStackedWidget(this);
    for (int element = 0; element < ElementListCount; ++element) {
        auto *model = new GmodelDataNumericHarm_StdPage(element, this);
        m_leftTables << makeTable(m_leftStack, model,
                                  new GdelegateDataNumericHarm_Std(GdelegateDataNumericHarm_Std::ElementMode, this));
    }
    for (int group = 1; group <= WiringListCount; ++group) {
        auto *model = new GmodelDataNumericHarm_WiringPage(group, this);
        m_leftTables << makeTable(m_leftStack, model,
                                  new GdelegateDataNumericHarm_Std(GdelegateDataNumericHarm_Std::WiringMode, this));
    }
    for (QTableView *table : qAsConst(m_leftTables))
        m_leftStack->addWidget(table);
    for (int page = 0; page < variant.listPageCount; ++page) {
        m_rightTables << makeTable(m_rightStack, m_listModel, makeListDelegate(this));
        m_rightStack->addWidget(m_rightTables.last());
    }

    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    makeLeftBar(numeric ? numeric->getHarmListStdPageInfo().pageCount : ElementListCount + WiringListCount);
    m_rightBar = new Com_TabBar(variant.listPageCount, PageBarAlignMode, this, RightBarPageSize);
    m_rightBar->setTabbarIndex(1);

    m_layout->addWidget(m_leftBar, stretchOf(LeftBarRatio, BarStretchScale));
    m_layout->addWidget(m_leftStack, stretchOf(LeftListRatio, ListStretchScale));
    m_layout->addWidget(m_rightStack, stretchOf(RightListRatio, ListStretchScale));
    m_layout->addWidget(m_rightBar, stretchOf(RightBarRatio, BarStretchScale));
    m_layout->setContentsMargins(SideMargin, 0, SideMargin, 0);
    m_layout->setSpacing(0);

    connect(m_rightBar, &Com_TabBar::sigPageIndexChanged, this, &NumericHarmonicPage::slotWinActived);
    if (numeric) {
        connect(numeric, &GcfgDataNumeric::sigHarmListStdPageChanged, this,
                &NumericHarmonicPage::slotHarmStdPageChanged);
        connect(numeric, &GcfgDataNumeric::sigCurTabbarIndexChanged, this,
                &NumericHarmonicPage::slotTabbarIndexChanged);
        connect(numeric, &GcfgDataNumeric::sigCurTabbarIndexChanged, this, qOverload<>(&QWidget::update));
    }
}

NumericHarmonicPage::~NumericHarmonicPage() = default;

QTableView *NumericHarmonicPage::makeTable(QStackedWidget *stack, QAbstractItemModel *model,
                                           QAbstractItemDelegate *delegate)
{
    auto *table = new QTableView(stack);
    table->setModel(model);
    table->setItemDelegate(delegate);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setShowGrid(false);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // Rows take their share of the page's height: without this the header
    // keeps them at its style's minimum and the last orders fall off a small pane.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFocusPolicy(Qt::NoFocus);
    connect(table, &QTableView::pressed, this, &NumericHarmonicPage::slotTableViewClicked);
    connect(table, &QTableView::pressed, this, &NumericHarmonicPage::slotWinActived);
    return table;
}

void NumericHarmonicPage::makeLeftBar(int buttons)
{
    m_leftBar = new Com_TabBar(buttons, PageBarAlignMode, this, LeftBarPageSize);
    m_leftBar->setTabbarIndex(1);
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance())
        connect(m_leftBar, &Com_TabBar::sigPageIndexChanged, numeric, &GcfgDataNumeric::slotHarmList_changeStdPage);
    connect(m_leftBar, &Com_TabBar::sigPageIndexChanged, this, &NumericHarmonicPage::slotWinActived);
}

int NumericHarmonicPage::leftPageSetting() const
{
    return SettingsAccess::value(QString(m_variant.leftPageKey), 1).toInt();
}

bool NumericHarmonicPage::showsStackPage(QStackedWidget *stack, int page)
{
    // Pages come from buttons, signals and stored settings: one without a
    // table leaves the stack as it is.
    if (page < 1 || page > stack->count())
        return false;
    stack->setCurrentIndex(page - 1);
    return true;
}

QTableView *NumericHarmonicPage::shownLeftTable() const
{
    return qobject_cast<QTableView *>(m_leftStack->currentWidget());
}

QTableView *NumericHarmonicPage::shownRightTable() const
{
    return qobject_cast<QTableView *>(m_rightStack->currentWidget());
}

QString NumericHarmonicPage::dataRequestCommand() const
{
    const int page = m_variant.currentListPage();
    const int firstOrder = m_variant.ordersPerPage * page - m_variant.ordersPerPage + 1;
    return DisplayQueries::HarmonicList.arg(firstOrder).arg(m_variant.ordersPerPage);
}

void NumericHarmonicPage::sendDataRequest()
{
    send(InstrumentCommands::ClearDataType);
    send(dataRequestCommand());
    const QString others = buildShownWindowsQueryCommand();
    if (!others.isEmpty())
        send(others);
}

bool NumericHarmonicPage::isShownPage() const
{
    const GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    return numeric && numeric->getPageMode() == m_variant.pageMode;
}

void NumericHarmonicPage::showLeftPage(int page)
{
    showsStackPage(m_leftStack, page);
    m_needsLayout = true;
    // Both lists follow the model's page signals, also while the window shows
    // another page (a restore, a reset): only the shown list speaks to the
    // instrument, or its queries would replace those of the shown page.
    if (!isShownPage())
        return;
    send(QString(InstrumentCommands::NumericHarmonicLeftPage).arg(page - 1));
    sendDataRequest();
}

void NumericHarmonicPage::showListPage(int page)
{
    showsStackPage(m_rightStack, page);
    m_needsLayout = true;
    if (!isShownPage())
        return;
    send(QString(m_variant.listPageCommand).arg(page - 1));
    sendDataRequest();
}

void NumericHarmonicPage::slotHarmStdPageChanged(int page)
{
    if (isShownPage())
        showLeftPage(page);
}

void NumericHarmonicPage::slotTabbarIndexChanged(int index)
{
    m_leftBar->setTabbarIndex(index);
    m_rightBar->setTabbarIndex(index);
    showListPage(index);
    if (isShownPage())
        showLeftPage(index);
}

void NumericHarmonicPage::selectTabbarIndexes(int leftIndex, int rightIndex)
{
    m_leftBar->setTabbarIndex(leftIndex);
    m_rightBar->setTabbarIndex(rightIndex);
}

void NumericHarmonicPage::changeLeftPage(int page)
{
    showsStackPage(m_leftStack, page);
}

void NumericHarmonicPage::slotTableViewClicked(const QModelIndex &index)
{
    if (QTableView *left = shownLeftTable())
        left->clearSelection();
    if (QTableView *right = shownRightTable())
        right->clearSelection();
    auto *table = qobject_cast<QTableView *>(sender());
    if (!table)
        return;
    if (m_variant.focusPressedTable)
        table->setFocus();
    table->setCurrentIndex(table->model()->index(index.row(), index.column()));
}

void NumericHarmonicPage::updateLeftPages()
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const int elements = qBound(0, analyzer->getElementCount(), ElementListCount);
    if (elements == m_lastElementCount)
        return;
    m_lastElementCount = elements;
    const int groups = qBound(0, analyzer->wiringGroupCapacity(), WiringListCount);
    const int page = leftPageSetting();

    delete m_leftBar;
    makeLeftBar(elements + groups);
    m_leftBar->setTabbarIndex(page);
    while (m_leftStack->count() > 0) {
        QWidget *table = m_leftStack->widget(0);
        m_leftStack->removeWidget(table);
        table->hide();
    }
    for (int element = 0; element < elements; ++element)
        m_leftStack->addWidget(m_leftTables[element]);
    for (int group = 0; group < groups; ++group)
        m_leftStack->addWidget(m_leftTables[ElementListCount + group]);
    showsStackPage(m_leftStack, page);
    m_layout->insertWidget(0, m_leftBar, stretchOf(LeftBarRatio, BarStretchScale));
}

void NumericHarmonicPage::resizeTables(int width, int height)
{
    if (QTableView *left = shownLeftTable()) {
        const int columnWidth = int((LeftListRatio - LeftInsetRatio) * width / LeftColumnsShare);
        for (int column = 0; column < left->model()->columnCount(); ++column)
            left->setColumnWidth(column, columnWidth);
        const int rows = left->model()->rowCount();
        if (rows > 0)
            left->verticalHeader()->setDefaultSectionSize(height / rows);
    }
    if (QTableView *right = shownRightTable()) {
        const double unit = (RightListRatio - RightInsetRatio) * width / ListWidthUnits;
        for (int column = 0; column < right->model()->columnCount(); ++column) {
            const bool order = column == 0 || column == SecondOrderColumn;
            right->setColumnWidth(column, int((order ? OrderColumnUnits : ValueColumnUnits) * unit));
        }
        const int rows = right->model()->rowCount();
        if (rows > 0)
            right->verticalHeader()->setDefaultSectionSize(height / rows);
    }
}

void NumericHarmonicPage::paintEvent(QPaintEvent *event)
{
    updateLeftPages();
    QPainter painter(this);
    painter.fillRect(rect(), PageBackground);
    if (m_variant.layoutOnEveryPaint) {
        resizeTables(width(), height());
    } else if (m_needsLayout) {
        resizeTables(width(), height());
        update();
        m_needsLayout = false;
    }
    QWidget::paintEvent(event);
}

void NumericHarmonicPage::resizeEvent(QResizeEvent *event)
{
    if (!m_variant.layoutOnEveryPaint)
        m_needsLayout = true;
    QWidget::resizeEvent(event);
}
