/*
 * Builds the texts, fonts and background of the all-items tables. The NumericAllTable functions
 * turn the state of the analyzer, the range window and the settings into text, with fallbacks
 * where a window or object is absent. NumericAllElementModel lays such texts out in a label
 * column, a column for each present element and, if asked for, sigma columns. Its cell and header
 * texts pass through two caches that call back into cellText and headerText. The column layout
 * rests on m_elementCount, which headerData keeps current.
 */
#include "NumericAllTable.h"

#include "CurrentModelName.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GsysElementNormal.h"
#include "NumericValueFormat.h"
#include "RangeTextFormat.h"
#include "RangeWindow.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"
#include "WinNumeric.h"

#include <QBrush>
#include <QDebug>
#include <QFont>

#include <cmath>

namespace NumericAllTable {

namespace {
const QString FontFamily = QStringLiteral("微软雅黑");
constexpr int LabelFontPixelSize = 15;
constexpr int RangeDigits = 6;
constexpr int PhaseDecimals = 2;
constexpr float LowFrequencyLimit = 0.001f;
const QString ErrorMark = QStringLiteral("Error");
const QString NanText = QStringLiteral("nan");
const QString LowFrequencyIsError = QStringLiteral("error");
const QString NoWiringText = QStringLiteral("None");

const QFont &labelFont()
{
    static const QFont font = [] {
        QFont f(FontFamily);
        f.setPixelSize(LabelFontPixelSize);
        return f;
    }();
    return font;
}

const QFont &valueFont()
{
    static const QFont font(FontFamily);
    return font;
}

QChar groupLetter(int group)
{
    return QChar(ushort('A' + group - 1));
}

bool containsNan(const QString &text)
{
    return text.contains(NanText, Qt::CaseInsensitive);
}
} // namespace

bool isT831Device()
{
    return currentModelName() == T831Device;
}

bool isT832Device()
{
    return currentModelName() == T832Device;
}

QVariant cellRoleData(int column, int role)
{
    switch (role) {
    case Qt::FontRole:
        return column == LabelColumn ? labelFont() : valueFont();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        static const QBrush white(Qt::white);
        return white;
    }
    default:
        return QVariant();
    }
}

QVariant headerRoleData(int role)
{
    switch (role) {
    case Qt::FontRole:
        return valueFont();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

// Without a range window both ranges stay 0. formatRangePair edits the two texts in place, and the
// two-argument arg inserts them together, so a marker inside one is not replaced by the other.
QString elementHeaderText(int element)
{
    float voltage = 0.0f;
    float current = 0.0f;
    if (const RangeWindow *ranges = RangeWindow::current())
        ranges->getRange(element, &voltage, &current);
    QString voltageText = QString::number(double(voltage), 'g', RangeDigits);
    QString currentText = QString::number(double(current), 'g', RangeDigits);
    const GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(element);
    // An external sensor hands the current input a voltage.
    const bool voltageOutputSensor = object && object->boardConfig.extSensorOn != 0;
    formatRangePair(voltageText, currentText, voltageOutputSensor);
    return QStringLiteral("Element%1\n[%2 %3]").arg(element + 1).arg(voltageText, currentText);
}

QString sigmaHeaderText(int group)
{
    if (isGroupPresent(group)) {
        QString wiring;
        QString members;
        GPowerAnalyzer::instance()->wiringGroupText(group - 1, wiring, members);
        if (!wiring.isEmpty())
            return QStringLiteral("Σ%1:%2\n%3").arg(groupLetter(group)).arg(members, wiring);
    }
    return QStringLiteral("Σ%1\n%2").arg(groupLetter(group)).arg(NoWiringText);
}

bool isElementPresent(int element)
{
    // The channel test must come first, since shifting by a negative or too large element number
    // is undefined. Element 3 is bit 3, mask value 8.
    return NumericFormat::isElementChannel(element) && (GPowerAnalyzer::instance()->elementMask() & (1u << element));
}

bool isGroupPresent(int group)
{
    // Groups count from 1 and mask bits from 0, so group 3 tests mask value 4.
    return group >= 1 && group <= GlobalData::WiringGroupCount
           && (GPowerAnalyzer::instance()->wiringGroupMask() & (1u << (group - 1)));
}

int powerRecordIndex(int element)
{
    const GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(element);
    if (!object)
        return 0;
    // A bad index from the instrument falls back to the first record.
    const quint32 index = object->boardConfig.powerRecordIndex;
    return index < quint32(GlobalData::PowerRecordCount) ? int(index) : 0;
}

QString measureText(double value, bool pad, int channel, int kind)
{
    const WinNumeric *window = WinNumeric::current();
    return window ? window->formatMeasureValue(value, pad, channel, kind, false, QString()) : InvalidValueMark;
}

QString lambdaText(float lambda)
{
    if (std::fabs(lambda) > 1.0f)
        return ErrorMark;
    const QString text = QString::number(double(lambda), 'f', displayResolution() - 1);
    return containsNan(text) ? ErrorMark : text;
}

// The prefix must be taken after the wrap, so that it agrees with the angle shown; without
// leadLagPrefix the digits stand alone.
QString phiText(float phi, bool leadLagPrefix)
{
    wrapPhaseAngle(phi);
    QString text;
    if (leadLagPrefix)
        text = phaseLeadLagPrefix(phi);
    text += QString::number(double(phi), 'f', PhaseDecimals);
    return containsNan(text) ? ErrorMark : text;
}

// The setting decides whether a frequency within 0.001 of zero reads as the error mark or as a
// formatted zero. A NaN fails both comparisons and goes on to the normal formatting.
QString frequencyText(float frequency)
{
    if (frequency >= -LowFrequencyLimit && frequency <= LowFrequencyLimit) {
        const QString setting = SettingsAccess::value(SettingsKeys::SysLowFrequency, 0).toString();
        return setting == LowFrequencyIsError ? ErrorMark : formatValueWithUnit(0.0, QString());
    }
    return formatValueWithUnit(frequency, QString());
}

QString angleText(float angle)
{
    wrapPhaseAngle(angle);
    return formatFixedMaxSixDecimals(angle, PhaseDecimals);
}

int selectedOrder()
{
    const GcfgDataNumeric *model = GcfgDataNumeric::instance();
    return model ? model->getAllOrderIndex() : 0;
}

QString orderText(int order)
{
    if (order == 0)
        return QStringLiteral("DC");
    if (order > GlobalData::MaxHarmonicOrder)
        return QStringLiteral("Total");
    return QString::number(order);
}

// Gives the position of an order's record, or -1 if there is none, which callers must test before
// indexing. Negative orders are turned away before the cast to unsigned. With 10 records and
// orders in range, order 3 gives 3 and order 10 gives -1, while LastHarmonicOrder and above take
// the last record, here 9.
int selectedRecordIndex(quint32 count, int order)
{
    if (count == 0 || order < 0 || !GPowerAnalyzer::instance()->isHarmonicOrderInRange(unsigned(order)))
        return -1;
    const int records = int(qMin<quint32>(count, GlobalData::HarmonicRecordCount));
    const int index = order >= GlobalData::LastHarmonicOrder ? records - 1 : order;
    return index < records ? index : -1;
}

void elementOverRange(int element, bool *voltageOver, bool *currentOver)
{
    *voltageOver = false;
    *currentOver = false;
    if (const WinNumeric *window = WinNumeric::current())
        window->checkElementOverRange(element, voltageOver, currentOver);
}

void groupOverRange(int group, bool *voltageOver, bool *currentOver)
{
    *voltageOver = false;
    *currentOver = false;
    // A const list: iterating the returned copy must not detach it.
    const QList<int> members = GPowerAnalyzer::instance()->elementList(group);
    // The flags add up over the members: a single element over range marks the group, and an empty
    // group leaves both flags false.
    for (int element : members) {
        bool voltage = false;
        bool current = false;
        elementOverRange(element, &voltage, &current);
        *voltageOver = *voltageOver || voltage;
        *currentOver = *currentOver || current;
    }
}

} // namespace NumericAllTable

// The cache callbacks hold this model and call its virtual methods when a text is asked for, not
// during construction, so they reach the subclass.
NumericAllElementModel::NumericAllElementModel(int rows, bool withSigmaColumns, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows), m_withSigmaColumns(withSigmaColumns),
      m_elementCount(GcfgDataNumeric::presentElementCount),
      m_texts([this](int row, int column) { return cellText(row, column); }),
      m_headerTexts([this](int, int section) { return headerText(section); })
{
}

int NumericAllElementModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int NumericAllElementModel::columnCount(const QModelIndex &) const
{
    return m_withSigmaColumns ? NumericAllTable::ColumnCount : NumericAllTable::ColumnCountWithoutSigma;
}

QVariant NumericAllElementModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return NumericAllTable::cellRoleData(index.column(), role);
    return m_texts.text(index.row(), index.column(), rowCount(), columnCount());
}

QString NumericAllElementModel::cellText(int row, int column) const
{
    writeCellText(row, column);
    return m_cellText;
}

// m_cellText is one buffer for all cells, so each path has to fill or clear it, or the previous
// cell's text would show. A variant cell wins over the normal layout. With 4 elements, column 0 is
// the label, columns 1 to 4 are elements and column 6 is group 2.
void NumericAllElementModel::writeCellText(int row, int column) const
{
    if (variantCellText(row, column, m_cellText))
        return;
    if (column == NumericAllTable::LabelColumn) {
        m_cellText = rowLabel(row);
        return;
    }
    const int elements = m_elementCount;
    if (column <= elements) {
        const QVector<int> &present = GcfgDataNumeric::availableElementVector;
        if (present.size() < column) {
            qDebug() << "error! availableElementVector.size is wrong! " << present.size();
            // No element stands behind the column: nothing of another cell may show here.
            m_cellText.clear();
            return;
        }
        // Columns follow the present elements, not their numbers: if the vector holds 0 and 2,
        // column 2 shows element 2, the one headed Element3.
        elementCellText(row, present.at(column - 1), m_cellText);
        return;
    }
    const int group = column - elements;
    if (!m_withSigmaColumns || group < 1 || group > NumericAllTable::SigmaColumns
        || !NumericAllTable::isGroupPresent(group)) {
        m_cellText.clear();
        return;
    }
    sigmaCellText(row, group, m_cellText);
}

void NumericAllElementModel::sigmaCellText(int, int, QString &text) const
{
    text.clear();
}

// An override that returns true must have written the cell's text itself; false leaves the cell to
// the normal layout.
bool NumericAllElementModel::variantCellText(int, int, QString &) const
{
    return false;
}

QVariant NumericAllElementModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A new element count changes what the columns stand for, so both caches are dropped. data()
    // does not compare the count itself but works with the one stored here or by the constructor.
    if (m_elementCount != GcfgDataNumeric::presentElementCount) {
        m_elementCount = GcfgDataNumeric::presentElementCount;
        m_texts.invalidate();
        m_headerTexts.invalidate();
    }
    if (role != Qt::DisplayRole)
        return NumericAllTable::headerRoleData(role);
    if (orientation != Qt::Horizontal)
        return QVariant();
    // The ranges and wirings in the headers change with the frames, as the cells do.
    const QString &text = m_headerTexts.text(0, section, 1, columnCount());
    // A null text from headerText means the section has no header and becomes an empty variant.
    return text.isNull() ? QVariant() : QVariant(text);
}

QString NumericAllElementModel::headerText(int section) const
{
    if (section == NumericAllTable::LabelColumn)
        return QStringLiteral("Items");
    const int elements = m_elementCount;
    if (section >= 1 && section <= elements) {
        const QVector<int> &present = GcfgDataNumeric::availableElementVector;
        if (present.size() < section) {
            qDebug() << "error! availableElementVector.size is wrong! " << present.size();
            return QString();
        }
        return NumericAllTable::elementHeaderText(present.at(section - 1));
    }
    if (!m_withSigmaColumns || section <= elements)
        return QString();
    // With 4 elements and a capacity of 3, sections 5 to 7 go on as groups 1 to 3 and section 8
    // stays blank.
    if (section >= elements + 1 + GPowerAnalyzer::instance()->wiringGroupCapacity())
        return QString();
    return NumericAllTable::sigmaHeaderText(section - elements);
}
