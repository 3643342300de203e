/*
 * Turns the numeric model's current page of items into a table of names and values. A display
 * request goes to the text cache, which builds a text by calling back into writeCellText; that
 * finds the item through cellItemIndex and takes its name from the name cache or its value from
 * NumericItemText. Page and size are read from the GcfgDataNumeric singleton at each call, so no
 * copy of the page is kept here.
 */
#include "GmodelDataNumeric.h"

#include "GcfgDataNumeric.h"
#include "ValueFormat.h"

namespace {
constexpr int RowsPerItemColumn = 8;
constexpr int ItemLabelFontPixelSize = 40;
constexpr int BoldWeight = 75;
} // namespace

GmodelDataNumeric::GmodelDataNumeric(int pageMode, QObject *parent)
    : QAbstractTableModel(parent), m_pageMode(pageMode), m_font(QStringLiteral("Arial")),
      m_names(GcfgDataNumeric::Item32Count),
      m_texts(NumericCellTexts::Write([this](int row, int column, QString &text) { writeCellText(row, column, text); }))
{
    m_font.setPixelSize(ItemLabelFontPixelSize);
    m_font.setWeight(BoldWeight);
    // A colour without a pattern, as the table has always answered.
    m_background.setColor(Qt::white);
}

int GmodelDataNumeric::rowCount(const QModelIndex &) const
{
    // Without a numeric model the table has no rows, so views ask for no cells.
    GcfgDataNumeric *model = GcfgDataNumeric::instance();
    return model ? model->getItemPageInfo().rowCount : 0;
}

int GmodelDataNumeric::columnCount(const QModelIndex &) const
{
    GcfgDataNumeric *model = GcfgDataNumeric::instance();
    return model ? model->getItemPageInfo().columnCount : 0;
}

QVariant GmodelDataNumeric::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return m_texts.text(index.row(), index.column(), rowCount(), columnCount());
    case Qt::FontRole:
        return m_font;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return m_background;
    default:
        return QVariant();
    }
}

bool GmodelDataNumeric::refreshTexts(const std::function<void(int row, int column)> &changed) const
{
    return m_texts.refresh(rowCount(), columnCount(), changed);
}

int GmodelDataNumeric::cellItemIndex(int row, int column) const
{
    GcfgDataNumeric *model = GcfgDataNumeric::instance();
    if (!model)
        return -1;
    const NumericPageInfo &page = model->getItemPageInfo();
    // Two columns make one item column of eight items, counted downwards. With currentPage 2,
    // cellsPerPage 32, row 3 and column 5 this is 32 + 2 * 8 + 3 = 51; column 4 gives the same
    // item, whose name it shows.
    const int index = (page.currentPage - 1) * page.cellsPerPage + (column / 2) * RowsPerItemColumn + row;
    // A page restored from elsewhere may lie beyond the items: such cells show nothing.
    return index >= 0 && index < GcfgDataNumeric::Item32Count ? index : -1;
}

QString GmodelDataNumeric::cellText(int row, int column) const
{
    QString text;
    writeCellText(row, column, text);
    return text;
}

void GmodelDataNumeric::writeCellText(int row, int column, QString &text) const
{
    const int index = cellItemIndex(row, column);
    if (column % 2 == 0) {
        // The index is negative when there is no numeric model, so testing it first also guards
        // the use of instance().
        setText(text, index < 0 ? QString() : m_names.name(index, GcfgDataNumeric::instance()->getItem32(index)));
        return;
    }
    if (index < 0) {
        setText(text, InvalidValueMark);
        return;
    }
    NumericItemText::writeValueText(text, GcfgDataNumeric::instance()->getItem32(index));
}

QString GmodelDataNumeric::itemLabelText(int row, int column) const
{
    const int index = cellItemIndex(row, column);
    return index < 0 ? QString() : labelText(GcfgDataNumeric::instance()->getItem32(index));
}

QString GmodelDataNumeric::labelText(const BasicItemInfo &item)
{
    return NumericItemText::nameText(item);
}

QString GmodelDataNumeric::itemValueText(const BasicItemInfo &item) const
{
    return NumericItemText::valueText(item);
}

int GmodelDataNumeric::valueStateOfText(const QString &text)
{
    return NumericItemText::valueStateOfText(text);
}

int GmodelDataNumeric::itemValueState(const BasicItemInfo &item) const
{
    // The buffer is a mutable member that each call overwrites, so this const method must not run
    // in two threads at once.
    NumericItemText::writeValueText(m_stateText, item);
    return valueStateOfText(m_stateText);
}
