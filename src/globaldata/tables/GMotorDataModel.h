#pragma once

#include <QAbstractTableModel>
#include <QMap>

// The present values of one motor: rows 1-6 speed, torque, mechanical power,
// synchronous speed, slip and phase angle, a label column and a value column;
// rows 0 and 7 stay empty. Values are read anew on every request.
class GMotorDataModel_Single : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 8;
    static constexpr int ColumnCount = 2;

    explicit GMotorDataModel_Single(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QMap<int, QString> m_labels;
};

// Two motors side by side: label and value of motor 1 in columns 0 and 1, of
// motor 2 in columns 2 and 3; rows 1-5 as the single table, rows 0 and 6 empty.
class GMotorDataModel_Double : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 7;
    static constexpr int ColumnCount = 4;
    // Motor 2's labels sit under the row number plus this.
    static constexpr int SecondMotorKeyOffset = 7;

    explicit GMotorDataModel_Double(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QMap<int, QString> m_labels;
};

namespace MotorTable {
// Fonts, alignments and background shared by both tables; invalid for other roles.
QVariant styleData(int column, int role);
} // namespace MotorTable
