/*
 * Turns mouse drags into selections and draws a rubber band over them. A press fixes two points:
 * the band's origin in view coordinates and the selection's start in viewport coordinates. Moves
 * update both the selection and the band, and the release hides the band. Selection changes are
 * reported through the current selection model, which setModel reconnects each time.
 */
#include "TableView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QRubberBand>

TableView::TableView(QWidget *parent)
    : QTableView(parent)
{
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    setForegroundRole(QPalette::Text);
}

void TableView::setModel(QAbstractItemModel *model)
{
    if (selectionModel())
        disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TableView::onSelectionChanged);
    // QTableView ignores a model it already has; going through null makes even the same model
    // start with a new selection model.
    QTableView::setModel(nullptr);
    QTableView::setModel(model);
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TableView::onSelectionChanged,
                Qt::UniqueConnection);
}

void TableView::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    emit selectedChanged();
}

void TableView::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    setFocus(Qt::OtherFocusReason);
    if (!indexAt(event->pos()).isValid())
        clearSelection();
    // The band lives in the view's coordinates, the press in the viewport's.
    const int headerHeight = horizontalHeader()->height();
    // With a header 30 pixels high, a press at (50, 10) in the viewport gives the origin (50, 40).
    bandOrigin = QPoint(event->pos().x(), event->pos().y() + headerHeight);
    pressPos = event->pos();
    // Made at the first press and reused afterwards; as a child of the view it is deleted with it.
    if (!rubberBand)
        rubberBand = new QRubberBand(QRubberBand::Line, this);
    rubberBand->setGeometry(QRect(bandOrigin, bandOrigin - QPoint(2, 2)));
    rubberBand->show();
}

void TableView::mouseMoveEvent(QMouseEvent *event)
{
    // A drag begun on empty space has no anchor yet: pressPos follows the pointer until it reaches
    // an item, and the selection grows from there. The band keeps its first origin.
    const QModelIndex anchor = indexAt(pressPos);
    if (anchor.isValid())
        setSelection(QRect(pressPos, event->pos()).normalized(), selectionCommand(anchor, event));
    else if (indexAt(event->pos()).isValid())
        pressPos = event->pos();
    if (rubberBand) {
        const QPoint corner(event->pos().x(), event->pos().y() + horizontalHeader()->height());
        rubberBand->setGeometry(QRect(bandOrigin, corner).normalized());
    }
}

void TableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (rubberBand)
        rubberBand->hide();
    QTableView::mouseReleaseEvent(event);
}

void TableView::focusOutEvent(QFocusEvent *event)
{
    emit focusOut();
    QTableView::focusOutEvent(event);
}
