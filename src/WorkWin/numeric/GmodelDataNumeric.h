#pragma once

#include "GpckDataBasicItem.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QMap>
#include <QString>

// The item view's table: eight rows of eight cells, each chosen item a name
// in an even column and its value in the odd column beside it. Every text is
// built when the view asks, from the numeric model's items and page and from
// the live analyzer, formatted by the numeric window's range rules.
class GmodelDataNumeric : public QAbstractTableModel
{
    Q_OBJECT

public:
    using BasicItemInfo = GpckDataBasicItem::E_BasicItemInfo;

    // What a value text shows, by the first mark it holds.
    enum ValueState { NormalValue = 0, ErrorValue = 1, NoValue = 2, OverflowValue = 3, OverRangeValue = 4 };

    GmodelDataNumeric(int pageMode, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int pageMode() const { return m_pageMode; }
    QString cellText(int row, int column) const;
    QString itemLabelText(int row, int column) const;
    // The item index (0 to 287) a cell shows on the current page; -1 when the
    // page holds no such item.
    int cellItemIndex(int row, int column) const;

    QString itemValueText(const BasicItemInfo &item) const;
    int itemValueState(const BasicItemInfo &item) const;
    int userFunctionIndex(int function) const { return m_userFunctionIndexMap.value(function, 0); }

    static QString labelText(const BasicItemInfo &item);
    static int valueStateOfText(const QString &text);

private:
    QString elementBasicItemText(const BasicItemInfo &item) const;
    QString sigmaBasicItemText(const BasicItemInfo &item) const;
    QString harmonicItemText(const BasicItemInfo &item) const;
    QString deltaItemText(const BasicItemInfo &item) const;
    QString sequenceItemText(const BasicItemInfo &item) const;
    QString getElementBasicItemData4(const BasicItemInfo &item) const;
    QString userItemText(const BasicItemInfo &item) const;
    void overRangeFlags(int channel, bool *voltageOver, bool *currentOver) const;
    bool readItem(const BasicItemInfo &item, float *value, quint64 *time, bool *isTime) const;
    // Reads a basic item; false with its whole text (dashes, or the time
    // item's elapsed time) when there is no value to format.
    bool readBasicItem(const BasicItemInfo &item, float *value, QString *text) const;

    int m_pageMode;
    QMap<int, int> m_userFunctionIndexMap;
    QFont m_font;
};
