#pragma once

#include <QItemSelection>
#include <QListView>

// The explorer's tile view: a press on empty space clears the selection.
class ListView : public QListView
{
    Q_OBJECT

public:
    explicit ListView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

signals:
    void selectedChanged();

public slots:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
