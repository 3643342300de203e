#pragma once

#include "NumericCellTexts.h"

#include <QAbstractTableModel>
#include <QFont>

class GcfgDataNumeric;
struct NumericPageInfo;

// A table of the harmonic-list pages: its shape from its page record in the
// numeric model, its texts built again for each change of what they show, a
// font of its own and the lists' alignment and background.
class NumericHarmonicTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using PageInfo = NumericPageInfo &(GcfgDataNumeric::*)();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The display text of a cell, built when asked.
    virtual QString cellText(int row, int column) const = 0;

protected:
    NumericHarmonicTableModel(PageInfo page, const QFont &font, QObject *parent);

private:
    PageInfo m_page;
    QFont m_font;
    mutable NumericCellTexts m_texts;
};

// The standard-value lists beside a harmonic list: a label column and a value
// column on the standard lists' page record.
class NumericHarmonicStdModel : public NumericHarmonicTableModel
{
    Q_OBJECT

public:
    QString cellText(int row, int column) const override;
    virtual QString labelText(int row) const = 0;
    virtual QString valueText(int row) const = 0;

protected:
    NumericHarmonicStdModel(const QFont &font, QObject *parent);
};
