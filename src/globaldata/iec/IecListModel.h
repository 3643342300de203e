#pragma once

#include <QAbstractTableModel>
#include <QString>

class GcfgDataIecHarmonic;

// Base of the IEC harmonic list models: a fixed table whose every cell text is
// read from the IEC harmonic model when asked, so a repaint shows the values
// of the last refresh. The lists paint the texts through their own delegates;
// the font, alignment and colour roles serve a plain item view.
class IecListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell of model row `row`; "------" where a value is
    // missing, empty where the cell has no meaning on that row.
    virtual QString cellText(int row, int column) const = 0;
    virtual QString headerText(int column) const = 0;
    // What the lists' delegates show in a cell of the table: its row 0 is
    // the header row, its row r model row r - 1.
    QString shownText(int tableRow, int column) const
    {
        return tableRow == 0 ? headerText(column) : cellText(tableRow - 1, column);
    }

    // The lists' font sizes: smaller while graph, list and state share the window.
    static constexpr int CompactPointSize = 8;
    static constexpr int PointSize = 10;
    static constexpr int FontWeight = 50;

protected:
    IecListModel(int rows, int columns, int compactHeaderPointSize, QObject *parent);

    // The running IEC harmonic model; null before the application made it.
    static const GcfgDataIecHarmonic *iec();
    // "%1" of an order or a frequency.
    static QString numberText(int number) { return QString::number(number); }
    // A measured value, or "------" when `index` lies at or past `count`.
    static QString valueText(const float *values, unsigned index, unsigned count, unsigned entries);
    // The fundamental frequency in Hz: 50, or 60 when the model selects it.
    static int fundamentalHz();

private:
    int m_rows;
    int m_columns;
    int m_compactHeaderPointSize;
};

namespace IecListText {
inline const QString NoValue = QStringLiteral("------");
inline const QString Pass = QStringLiteral("Pass");
inline const QString Fail = QStringLiteral("Fail");
} // namespace IecListText
