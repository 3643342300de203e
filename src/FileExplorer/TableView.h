#pragma once

#include <QItemSelection>
#include <QTableView>

class QRubberBand;

// The explorer's table: a press on empty space clears the selection, and a
// drag selects the rows it covers under a rubber band.
class TableView : public QTableView
{
    Q_OBJECT

public:
    explicit TableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

signals:
    void selectedChanged();
    void focusOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

private:
    QRubberBand *rubberBand = nullptr;
    QPoint bandOrigin;
    QPoint pressPos;
};
