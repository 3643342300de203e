/*
 * Serves the cells of the harmonic tables to their views. The shape is read from the numeric model
 * at each call, while display text goes through m_texts, which is given cellText as its builder.
 */
#include "NumericHarmonicTableModel.h"

#include "GcfgDataNumeric.h"
#include "NumericHarmonicText.h"

// The lambda calls the pure virtual cellText through this, so no text may be asked for before the
// derived constructor has run.
NumericHarmonicTableModel::NumericHarmonicTableModel(PageInfo page, const QFont &font, QObject *parent)
    : QAbstractTableModel(parent), m_page(page), m_font(font),
      m_texts([this](int row, int column) { return cellText(row, column); })
{
}

int NumericHarmonicTableModel::rowCount(const QModelIndex &parent) const
{
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    // A valid parent gives 0 because the cells of a table have no children.
    return numeric && !parent.isValid() ? (numeric->*m_page)().rowCount : 0;
}

int NumericHarmonicTableModel::columnCount(const QModelIndex &parent) const
{
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    return numeric && !parent.isValid() ? (numeric->*m_page)().columnCount : 0;
}

QVariant NumericHarmonicTableModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole)
        return m_texts.text(index.row(), index.column(), rowCount(), columnCount());
    return NumericHarmonicText::styleRoleData(role, m_font);
}

NumericHarmonicStdModel::NumericHarmonicStdModel(const QFont &font, QObject *parent)
    : NumericHarmonicTableModel(&GcfgDataNumeric::getHarmListStdPageInfo, font, parent)
{
}

QString NumericHarmonicStdModel::cellText(int row, int column) const
{
    return column == 0 ? labelText(row) : valueText(row);
}
