#pragma once

#include "NumericCellTexts.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QString>

// The tables of sub-page 4 of the all-items view, whose columns are the wiring
// groups ΣA to ΣC: their delta values (left), the phase angles between their
// voltages and currents (right, top) and their sequence values (right,
// bottom). A table whose column map holds no ΣA shows nothing at all.
class NumericAllWiringModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 4;

    NumericAllWiringModel(int rows, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Maps columns 1, 2, 3 to ΣA, ΣB, ΣC (channels 8 to 10) as far as the
    // present elements allow wiring groups.
    void initWiring();
    bool isActive() const;
    const QMap<int, int> &columnMap() const { return m_columnMap; }

    QString cellText(int row, int column) const;

protected:
    virtual QString rowLabel(int row) const = 0;
    // The text of present group 1-3 (the column number) in a row.
    virtual QString groupCellText(int row, int group) const = 0;
    // The Σ header of a mapped section.
    virtual QString sigmaHeaderText(int section, int channel) const;
    // The text of a column beyond ΣC.
    virtual QString beyondColumnText() const { return QString(); }

private:
    int m_rows;
    QMap<int, int> m_columnMap;
    mutable NumericCellTexts m_texts;
};

class GmodelDataNumericAll_page4Left : public NumericAllWiringModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 9;

    explicit GmodelDataNumericAll_page4Left(QObject *parent = nullptr);

protected:
    QString rowLabel(int row) const override;
    QString groupCellText(int row, int group) const override;
    QString sigmaHeaderText(int section, int channel) const override;
};

class GmodelDataNumericAll_page4Right : public NumericAllWiringModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 5;

    explicit GmodelDataNumericAll_page4Right(QObject *parent = nullptr);

protected:
    QString rowLabel(int row) const override;
    QString groupCellText(int row, int group) const override;
    QString beyondColumnText() const override;
};

class GmodelDataNumericAll_page4RightPN : public NumericAllWiringModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 5;

    explicit GmodelDataNumericAll_page4RightPN(QObject *parent = nullptr);

protected:
    QString rowLabel(int row) const override;
    QString groupCellText(int row, int group) const override;
};
