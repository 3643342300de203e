/*
 * Answers a Qt view's requests for a read-only table of fixed size: texts come from the subclass
 * through cellText() and headerText(), while fonts, alignment and colours are decided here.
 * Nothing is kept per cell, and the compact flag is read from the IEC harmonic model at each font
 * request, so a repaint follows the current layout. The protected helpers give subclasses the
 * shared model, bounds-checked value texts and the fundamental frequency.
 */
#include "IecListModel.h"

#include "GcfgDataIecHarmonic.h"
#include "ValueFormat.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace {
const QString FontFamily = QStringLiteral("Arial");
constexpr int CenteredAlignment = Qt::AlignCenter;
constexpr int HzAt50 = 50;
constexpr int HzAt60 = 60;
constexpr unsigned SixtyHertzChoice = 1;

// The few fonts the lists use, made once.
const QFont &listFont(int pointSize)
{
    // Function statics are built at the first call, so no font is made during static
    // initialisation.
    static const QFont compact(FontFamily, IecListModel::CompactPointSize, IecListModel::FontWeight);
    static const QFont normal(FontFamily, IecListModel::PointSize, IecListModel::FontWeight);
    static const QFont compactHeader(FontFamily, IecListModel::CompactPointSize - 1, IecListModel::FontWeight);
    if (pointSize == IecListModel::PointSize)
        return normal;
    // A size other than 10 or 8 gets the 7-point compact header font, whatever number was passed.
    return pointSize == IecListModel::CompactPointSize ? compact : compactHeader;
}

bool compactLists()
{
    const GcfgDataIecHarmonic *model = GcfgDataIecHarmonic::instance();
    // Without a model the lists take the normal size.
    return model && model->getIECFlage();
}
} // namespace

IecListModel::IecListModel(int rows, int columns, int compactHeaderPointSize, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows), m_columns(columns), m_compactHeaderPointSize(compactHeaderPointSize)
{
}

int IecListModel::rowCount(const QModelIndex &) const
{
    return m_rows;
}

int IecListModel::columnCount(const QModelIndex &) const
{
    return m_columns;
}

QVariant IecListModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return index.isValid() ? cellText(index.row(), index.column()) : QVariant();
    case Qt::FontRole:
        return listFont(compactLists() ? CompactPointSize : PointSize);
    case Qt::TextAlignmentRole:
        return CenteredAlignment;
    case Qt::BackgroundRole: {
        static const QBrush white(Qt::white);
        return white;
    }
    default:
        return QVariant();
    }
}

QVariant IecListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        // Vertical headers and sections outside the table get no text and never reach the
        // subclass.
        if (orientation == Qt::Horizontal && section >= 0 && section < m_columns)
            return headerText(section);
        return QVariant();
    case Qt::FontRole:
        return listFont(compactLists() ? m_compactHeaderPointSize : PointSize);
    case Qt::TextAlignmentRole:
        return CenteredAlignment;
    case Qt::ForegroundRole:
        return QColor(255, 255, 255, 255);
    default:
        return QVariant();
    }
}

const GcfgDataIecHarmonic *IecListModel::iec()
{
    return GcfgDataIecHarmonic::instance();
}

QString IecListModel::valueText(const float *values, unsigned index, unsigned count, unsigned entries)
{
    // The index must lie below both bounds: with `count` 50 and `entries` 40, index 45 gives
    // dashes before the array is touched.
    if (index >= count || index >= entries)
        return IecListText::NoValue;
    return formatValueWithUnit(double(values[index]), QString());
}

int IecListModel::fundamentalHz()
{
    const GcfgDataIecHarmonic *model = iec();
    // A missing model, or a choice other than 1, counts as 50 Hz.
    return model && model->getIECFrequency() == SixtyHertzChoice ? HzAt60 : HzAt50;
}
