/*
 * Shows the motor values in a table that can switch between two pairs of model and delegate, one
 * for a single motor and one for two. setMotorMode swaps the pair, and resizeCells then fits rows
 * and columns to the part, as it does again on each resize. Both pairs live as long as the part,
 * so a switch creates nothing. showPart and the show event read the stored mode, so the table
 * catches up with a change made while it was hidden.
 */
#include "WinMotorNumeric.h"

#include "GMotorDataModel.h"
#include "GcfgDataMotor.h"
#include "MotorViewDelegate.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QPixmap>
#include <QTableView>

namespace {

int storedMotorMode()
{
    const GcfgDataMotor *model = GcfgDataMotor::instance();
    return model ? model->getMotorMode() : GcfgDataMotor::SingleMotor;
}

} // namespace

WinMotorNumeric::WinMotorNumeric(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout)
{
    createTableView();
    m_singleDelegate = new SingleMotorViewDelegate;
    m_dualDelegate = new DoubleMotorViewDelegate;
    m_singleModel = new GMotorDataModel_Single;
    m_dualModel = new GMotorDataModel_Double;
    m_tableView->setModel(m_singleModel);
    m_tableView->setItemDelegate(m_singleDelegate);
    m_changedCells = ChangedTableCells(m_tableView);

    initBackground();

    m_layout->addWidget(m_tableView, 0);
    setLayout(m_layout);
    connect(m_tableView, SIGNAL(pressed(QModelIndex)), this, SLOT(slotTableViewClicked(QModelIndex)));
}

WinMotorNumeric::~WinMotorNumeric()
{
    // The table goes with the part (the layout made it a child); the models
    // and delegates it used are ours.
    delete m_tableView;
    m_tableView = nullptr;
    // Deleted after the view, which would otherwise still refer to them.
    delete m_singleDelegate;
    delete m_dualDelegate;
    delete m_singleModel;
    delete m_dualModel;
}

void WinMotorNumeric::createTableView()
{
    m_tableView = new QTableView;
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setShowGrid(false);
    m_tableView->verticalHeader()->setHidden(true);
    m_tableView->horizontalHeader()->setHidden(true);
    m_tableView->setAttribute(Qt::WA_TranslucentBackground);
    m_tableView->setStyleSheet(
        QStringLiteral("selection-background-color: %1;").arg(QLatin1String(SelectionColour)));
    m_tableView->installEventFilter(this);
}

void WinMotorNumeric::initBackground()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // A texture brush tiles the picture rather than scaling it.
    palette.setBrush(QPalette::All, QPalette::Window,
                     QBrush(QPixmap(QString::fromLatin1(BackgroundPath))));
    setPalette(palette);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void WinMotorNumeric::setMotorMode(int mode)
{
    // The model goes in before the current cell is set: setModel gives the view a new selection
    // model, which would drop an earlier choice. An unknown mode matches neither branch, yet the
    // cells are still sized and the table still takes the focus.
    if (mode == GcfgDataMotor::SingleMotor) {
        m_tableView->setModel(m_singleModel);
        m_singleDelegate->setMode(DelegateMode);
        m_dualDelegate->setMode(DelegateMode);
        m_tableView->setItemDelegate(m_singleDelegate);
        m_tableView->setCurrentIndex(m_singleModel->index(1, 0));
    } else if (mode == GcfgDataMotor::TwoMotors) {
        m_tableView->setModel(m_dualModel);
        m_singleDelegate->setMode(DelegateMode);
        m_dualDelegate->setMode(DelegateMode);
        m_tableView->setItemDelegate(m_dualDelegate);
        m_tableView->setCurrentIndex(m_dualModel->index(0, 0));
    }
    resizeCells();
    m_tableView->setFocus(Qt::OtherFocusReason);
}

void WinMotorNumeric::showPart()
{
    setMotorMode(storedMotorMode());
    show();
}

void WinMotorNumeric::resizeCells()
{
    const QAbstractItemModel *model = m_tableView->model();
    if (!model)
        return;
    const QRect area = rect();
    const int height = area.bottom() - area.top() + 1;
    const int width = area.right() - area.left() + 1;
    // Told from the model in the view, not from the stored mode, so the shares fit what is shown
    // even when the two differ.
    const bool single = model->columnCount() == GMotorDataModel_Single::ColumnCount;
    const int rows = model->rowCount();
    // Dividing before the doubling makes the height even. A part 500 high gives 500 * 10 / 341 =
    // 14, so 28 for the first and last row; a value row is 36 * 2 = 72 for one motor and 43 * 2 =
    // 86 for two.
    const int marginRow = height * MarginRowShare / HeightDivisor * 2;
    const int valueRow = height * (single ? SingleRowShare : DualRowShare) / HeightDivisor * 2;
    for (int row = 0; row < rows; ++row)
        m_tableView->setRowHeight(row, row == 0 || row == rows - 1 ? marginRow : valueRow);
    const int labelWidth = width * (single ? SingleLabelWidthShare : DualLabelWidthShare) / WidthDivisor;
    const int valueWidth = width * (single ? SingleValueWidthShare : DualValueWidthShare) / WidthDivisor;
    for (int column = 0; column < model->columnCount(); ++column)
        m_tableView->setColumnWidth(column, column % 2 == 0 ? labelWidth : valueWidth);
}

void WinMotorNumeric::slotTableViewClicked(const QModelIndex &index)
{
    // A plain call outside a signal has no sender and does nothing. Column 1 moves to 0 and column
    // 3 to 2; a press in an even column is left to the view.
    auto *table = qobject_cast<QTableView *>(sender());
    if (!table)
        return;
    const int column = index.column();
    if (column == 1 || column == 3)
        table->setCurrentIndex(index.sibling(index.row(), column - 1));
}

void WinMotorNumeric::resizeEvent(QResizeEvent *event)
{
    resizeCells();
    QWidget::resizeEvent(event);
}

void WinMotorNumeric::showEvent(QShowEvent *event)
{
    const int mode = storedMotorMode();
    const QAbstractItemModel *shown = m_tableView->model();
    // After showPart the model and the stored mode already agree, so nothing is switched twice;
    // the check serves shows that come another way, such as the whole window being shown again.
    if ((shown == m_singleModel && mode != GcfgDataMotor::SingleMotor)
        || (shown == m_dualModel && mode != GcfgDataMotor::TwoMotors))
        setMotorMode(mode);
    QWidget::showEvent(event);
}
