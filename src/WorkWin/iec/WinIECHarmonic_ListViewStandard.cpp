/*
 * Shows the table of the model's equipment class under a title, as one of four tables in a stack
 * on two painted panels. A class change updates the title, the stack and the cell sizes, and
 * showing the page picks the table from the model again. The stack index ties this together: the
 * tables must be added in the order that the mapping from class to index expects. The size members
 * written on resize and paint feed the cell geometry.
 */
#include "WinIECHarmonic_ListViewStandard.h"

#include "GcfgDataIecHarmonic.h"
#include "GmodelDataIECListvieStandard.h"
#include "IecListDelegates.h"
#include "IecListModel.h"
#include "IecTableView.h"
#include "OpaquePainting.h"
#include "TabWidgets.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
using Iec = GcfgDataIecHarmonic;

constexpr int Panels = 2;
constexpr int HeaderRowHeight = 42;
// The title above the tables and the stacked widget's padding above them.
constexpr int TitleHeight = 20;
constexpr int TitleWidth = 500;
constexpr int TopPadding = 20;
constexpr int TitleLeftMargin = 20;
constexpr int TitleTopMargin = 10;
constexpr int TitlePointSize = 10;
constexpr int TitleWeight = 25;
constexpr int TitlePixelSize = 14;
// A panel less its margins and the boxes' offsets holds four columns.
constexpr int PanelMargins = 26;
constexpr int ColumnsPerPanel = 4;
// Indexed directly by the class number, so the order has to follow the classes from 0 for A to 4
// for D.
const char *const ClassTitles[] = {"IEC61000-3-2,Class A", "IEC61000-3-2,Class B", "IEC61000-3-2,Class C1",
                                   "IEC61000-3-2,Class C2", "IEC61000-3-2,Class D"};

double panelWidth(double width)
{
    return (width - 2) * 0.5 + 1;
}

// Classes A and B share the first table; C1, C2 and D have one each.
int tableIndexOfClass(unsigned cls)
{
    // Classes 0 and 1 give table 0, and 2, 3 and 4 give 1, 2 and 3. Numbers above class D are not
    // caught here; the callers check first.
    return cls <= Iec::ClassB ? 0 : int(cls) - 1;
}
} // namespace

WinIECHarmonic_ListViewStandard::WinIECHarmonic_ListViewStandard(QWidget *parent)
    : QWidget(parent), m_stackedWidget(new StackedWidget), m_horizontalLayout(new QHBoxLayout),
      m_verticalLayout(new QVBoxLayout), m_modelAB(new GmodelDataIECListvieStandard),
      m_modelC(new GmodelDataIECListvieStandard_pageC), m_modelC2(new GmodelDataIECListvieStandard_pageC_2),
      m_modelD(new GmodelDataIECListvieStandard_pageD), m_delegate(new TableViewDelegate),
      m_labelText(new QLabel)
{
    updateClassTitle();
    QFont titleFont(QStringLiteral("Arial Regular"));
    titleFont.setPointSize(TitlePointSize);
    titleFont.setWeight(TitleWeight);
    // A QFont keeps only the size set last, so the title is 14 pixels high whatever the screen's
    // resolution.
    titleFont.setPixelSize(TitlePixelSize);
    m_labelText->setFont(titleFont);
    m_labelText->setFixedSize(TitleWidth, TitleHeight);
    m_labelText->setObjectName(QStringLiteral("labelText"));
    m_labelText->setStyleSheet(QStringLiteral("QLabel#labelText{color: black; background:transparent;}"));

    m_tableAB = IecTableView::createIecTableView(IecTableView::TranslucentTable);
    m_tableC = IecTableView::createIecTableView(IecTableView::TranslucentTable);
    m_tableC2 = IecTableView::createIecTableView(IecTableView::TranslucentTable);
    m_tableD = IecTableView::createIecTableView(IecTableView::TranslucentTable);
    // The tables do not own the delegate, so one serves all four and is deleted once, in the
    // destructor.
    for (IecTableView *table : {m_tableAB, m_tableC, m_tableC2, m_tableD})
        table->setItemDelegate(m_delegate);
    m_tableAB->setModel(m_modelAB);
    m_tableC->setModel(m_modelC);
    m_tableC2->setModel(m_modelC2);
    m_tableD->setModel(m_modelD);
    for (IecTableView *table : {m_tableAB, m_tableC, m_tableC2, m_tableD}) {
        // This loop must follow the setModel calls because it fetches each model from its table.
        // The cast requires all four models to derive from IecListModel.
        const auto *model = static_cast<const IecListModel *>(table->model());
        const TableViewDelegate *delegate = m_delegate;
        m_changedCells.emplace_back(
            table, [model](int row, int column) { return model->shownText(row, column); },
            [delegate, table](const QModelIndex &index, const QRect &cell) {
                return IecListLook::drawnArea(index, cell, delegate->columnOffset(index.column()),
                                              table->viewport()->width());
            });
    }

    // The 20px of padding has to equal TopPadding, which updateTableGeometry takes off the height
    // shared by the rows.
    setStyleSheet(QStringLiteral("WinIECHarmonic_ListViewStandard QTableView{\tborder:0px;\tbackground:transparent;}"
                                 "WinIECHarmonic_ListViewStandard QStackedWidget{\tborder:0px;\tpadding-top:20px;"
                                 "\tbackground:transparent;}"));
    m_stackedWidget->setAttribute(Qt::WA_TranslucentBackground);
    // Its panels picture covers the page whole: a changed cell repaints the
    // page and its table, not the window and frames beneath them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_labelText->setContentsMargins(TitleLeftMargin, TitleTopMargin, 0, 0);
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_verticalLayout->setSpacing(0);
    m_horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_horizontalLayout->setSpacing(0);

    // This order fixes the stack indices 0 to 3 that tableIndexOfClass and table() count on.
    for (IecTableView *table : {m_tableAB, m_tableC, m_tableC2, m_tableD})
        m_stackedWidget->addWidget(table);
    m_verticalLayout->addWidget(m_labelText);
    m_verticalLayout->addWidget(m_stackedWidget);
    // From here on this widget owns the title, the stack and the vertical layout, so the title and
    // that layout need no delete in the destructor.
    setLayout(m_verticalLayout);

    if (Iec *iec = Iec::instance())
        connect(iec, &Iec::sigIECClassChanged, this, &WinIECHarmonic_ListViewStandard::slotClassModeChange);
}

WinIECHarmonic_ListViewStandard::~WinIECHarmonic_ListViewStandard()
{
    // The tables go before the models and the delegate they use; the empty
    // horizontal layout was never placed.
    delete m_stackedWidget;
    delete m_horizontalLayout;
    delete m_modelAB;
    delete m_modelC;
    delete m_modelC2;
    delete m_modelD;
    delete m_delegate;
}

IecTableView *WinIECHarmonic_ListViewStandard::table(int index) const
{
    return index >= 0 && index < TableCount ? static_cast<IecTableView *>(m_stackedWidget->widget(index)) : nullptr;
}

IecTableView *WinIECHarmonic_ListViewStandard::classTable() const
{
    const Iec *iec = Iec::instance();
    // An unknown class such as 5 would otherwise map to index 4, past the last table.
    if (!iec || iec->getIECClass() > Iec::ClassD)
        return nullptr;
    return table(tableIndexOfClass(iec->getIECClass()));
}

IecTableView *WinIECHarmonic_ListViewStandard::currentTable() const
{
    return static_cast<IecTableView *>(m_stackedWidget->currentWidget());
}

void WinIECHarmonic_ListViewStandard::updateClassTitle()
{
    const Iec *iec = Iec::instance();
    // Without a model or with an unknown class the old title stays. The check also keeps the index
    // within the five titles.
    if (iec && iec->getIECClass() <= Iec::ClassD)
        m_labelText->setText(QLatin1String(ClassTitles[iec->getIECClass()]));
}

void WinIECHarmonic_ListViewStandard::refreshValues()
{
    for (ChangedTableCells &cells : m_changedCells)
        cells.refresh();
}

// A number outside A to D leaves the shown table as it is. Title and cell sizes come from the
// model's class and not from the argument, so the model must hold the new class before this runs.
void WinIECHarmonic_ListViewStandard::slotClassModeChange(int mode)
{
    updateClassTitle();
    if (mode >= int(Iec::ClassA) && mode <= int(Iec::ClassD))
        m_stackedWidget->setCurrentIndex(tableIndexOfClass(unsigned(mode)));
    updateTableGeometry();
}

void WinIECHarmonic_ListViewStandard::updateTableGeometry()
{
    // Only the table of the model's class is sized; the others wait until their class is chosen.
    if (IecTableView *table = classTable()) {
        const int rows = table->model()->rowCount();
        // A page 1002 wide has panels of 501, and (501 - 26) / 4 = 118.75 is cut to 118.
        const int columnWidth = int((panelWidth(double(m_width)) - PanelMargins) / ColumnsPerPanel);
        // Header, title and padding come off first: height 682 with 21 rows gives (682 - 42 - 20 -
        // 20) / 20 = 30. The header is one of the rows, hence rows - 1, and the model needs more
        // than one.
        const int rowHeight = int((double(m_height) - HeaderRowHeight - TitleHeight - TopPadding) / (rows - 1));
        table->setCellGeometry(columnWidth, HeaderRowHeight, rowHeight);
    }
    update();
}

bool WinIECHarmonic_ListViewStandard::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

void WinIECHarmonic_ListViewStandard::paintEvent(QPaintEvent *event)
{
    m_width = float(width());
    m_height = float(height());
    // Uses the same function as the column width, so that the cells keep to the painted panels.
    const int panel = int(panelWidth(double(m_width)));
    m_panels.paint(this, event->region(), Panels, panel, 0, int(m_height));
}

void WinIECHarmonic_ListViewStandard::resizeEvent(QResizeEvent *event)
{
    m_width = float(event->size().width());
    m_height = float(event->size().height());
    updateTableGeometry();
    QWidget::resizeEvent(event);
}

void WinIECHarmonic_ListViewStandard::showEvent(QShowEvent *event)
{
    // For an unknown class this is null, and the stack keeps its current table.
    if (IecTableView *table = classTable())
        m_stackedWidget->setCurrentWidget(table);
    QWidget::showEvent(event);
}
