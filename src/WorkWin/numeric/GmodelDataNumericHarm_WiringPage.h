#pragma once

#include <QAbstractTableModel>

// The standard values of one wiring group beside a harmonic list: rms values,
// powers, power factor and the phase differences of its inputs, a label
// column and a value column.
class GmodelDataNumericHarm_WiringPage : public QAbstractTableModel
{
    Q_OBJECT

public:
    // `group` 1 to 3 for ΣA to ΣC.
    explicit GmodelDataNumericHarm_WiringPage(int group, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int group() const { return m_group; }
    QString labelText(int row) const;
    QString valueText(int row) const;

private:
    int m_group;
};
