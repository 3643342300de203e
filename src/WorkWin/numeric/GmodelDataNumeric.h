#pragma once

#include "GpckDataBasicItem.h"
#include "NumericCellTexts.h"
#include "NumericItemText.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QString>

// The item view's table: eight rows of eight cells, each chosen item a name
// in an even column and its value in the odd column beside it. The texts are
// built from the numeric model's items and page and from the live analyzer,
// by the rules every item table shares (NumericItemText), once for each
// change of what they show (NumericCellTexts).
class GmodelDataNumeric : public QAbstractTableModel
{
    Q_OBJECT

public:
    using BasicItemInfo = GpckDataBasicItem::E_BasicItemInfo;

    // What a value text shows, by the first mark it holds.
    enum ValueState {
        NormalValue = NumericItemText::NormalValue,
        ErrorValue = NumericItemText::ErrorValue,
        NoValue = NumericItemText::NoValue,
        OverflowValue = NumericItemText::OverflowValue,
        OverRangeValue = NumericItemText::OverRangeValue
    };

    GmodelDataNumeric(int pageMode, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int pageMode() const { return m_pageMode; }
    QString cellText(int row, int column) const;
    // Brings the texts up to date and calls `changed` for each cell whose
    // text changed; false when every cell must be drawn again.
    bool refreshTexts(const std::function<void(int row, int column)> &changed) const;
    // The same text written into a string the caller keeps.
    void writeCellText(int row, int column, QString &text) const;
    QString itemLabelText(int row, int column) const;
    // The item index (0 to 287) a cell shows on the current page; -1 when the
    // page holds no such item.
    int cellItemIndex(int row, int column) const;

    QString itemValueText(const BasicItemInfo &item) const;
    int itemValueState(const BasicItemInfo &item) const;
    int userFunctionIndex(int function) const { return NumericItemText::userFunctionIndex(function); }

    static QString labelText(const BasicItemInfo &item);
    static int valueStateOfText(const QString &text);

private:
    int m_pageMode;
    QFont m_font;
    QBrush m_background;
    mutable NumericItemText::NameCache m_names;
    mutable NumericCellTexts m_texts;
    // The value text a state is read from, kept so that its room is made
    // once: the trend screens ask for a state per trend at every painting.
    mutable QString m_stateText;
};
