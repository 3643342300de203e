#pragma once

#include "GPowerAnalyzer.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "NumericCellTexts.h"

#include <QAbstractTableModel>
#include <QMutexLocker>
#include <QString>
#include <QVariant>

// What the all-items tables share: their roles, their headers, the road from
// a measured value to its text and the element and group presence they read.
// Channels are 0 to 7 for the elements, 8 to 10 for the wiring groups ΣA to ΣC.
namespace NumericAllTable {

constexpr int LabelColumn = 0;
constexpr int SigmaColumns = 3;
constexpr int ColumnCount = 1 + 8 + SigmaColumns;
// The statistics table keeps the width of three more columns without Σ headers.
constexpr int ColumnCountWithoutSigma = 11;
// The device models that show their own page variants.
inline const QString T831Device = QStringLiteral("T831Device");
inline const QString T832Device = QStringLiteral("T832Device");

bool isT831Device();
bool isT832Device();

// Font (family "微软雅黑", pixel size 15 in the label column), centred
// alignment and a white background; an invalid value for any other role.
QVariant cellRoleData(int column, int role);
// Font family and centred alignment of a header; invalid for other roles.
QVariant headerRoleData(int role);

// "Element%1\n[%2 %3]" with the element's configured ranges.
QString elementHeaderText(int element);
// "Σ%1:%2\n%3" of an existing group (1 to 3) with its members and wiring,
// else "Σ%1\nNone".
QString sigmaHeaderText(int group);

bool isElementPresent(int element);
// Group 1 to 3.
bool isGroupPresent(int group);
// The power record the element's power-calculation mode chooses; groups take
// element 1's.
int powerRecordIndex(int element);

// formatMeasureValue of the numeric window without prefix blank or unit;
// "------" while there is no numeric window.
QString measureText(double value, bool pad, int channel, int kind);
// |λ| above 1 or not a number: "Error"; else fixed with one decimal less
// than the display resolution.
QString lambdaText(float lambda);
// The angle brought into the display range with two decimals; elements lead
// it with "D" or "G". "Error" when it is not a number.
QString phiText(float phi, bool leadLagPrefix);
// Near-zero frequencies read "Error" while "SYS/LowFrequency" is "error".
QString frequencyText(float frequency);
// The angle rule of the harmonic and wiring-group pages: wrapped, two decimals.
QString angleText(float angle);

// The all-items order (0 DC, 1-500, 501 Total) and its text in row labels:
// "DC", the number or "Total".
int selectedOrder();
QString orderText(int order);
// The harmonic record the order selects among `count` records: the last one
// for the total; -1 when there are none, the order lies outside the measured
// orders or beyond the records sent.
int selectedRecordIndex(quint32 count, int order);

// Over-range flags of an element, or of a group (1 to 3) as the OR of its members'.
void elementOverRange(int element, bool *voltageOver, bool *currentOver);
void groupOverRange(int group, bool *voltageOver, bool *currentOver);

// Runs `read` on the data of element 0-7, or of group 1-3, while its lock is
// held; false, without running it, when there is no such object.
template <typename Read>
bool withElementData(int element, Read read)
{
    GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(element);
    if (!object)
        return false;
    QMutexLocker locker(object->mutex());
    read(object->data);
    return true;
}

template <typename Read>
bool withGroupData(int group, Read read)
{
    GsysWiringGroup *object = GPowerAnalyzer::instance()->wiringGroupObject(group - 1);
    if (!object)
        return false;
    QMutexLocker locker(object->mutex());
    read(object->data);
    return true;
}

} // namespace NumericAllTable

// An all-items table whose columns are the present elements in ascending order
// followed by the wiring groups ΣA to ΣC. The cells are built into one scratch
// text the model keeps, and kept until what they show changes.
class NumericAllElementModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    NumericAllElementModel(int rows, bool withSigmaColumns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The display text of a cell.
    QString cellText(int row, int column) const;

protected:
    virtual QString rowLabel(int row) const = 0;
    // The text of element 0-7 in a row, written into `text`.
    virtual void elementCellText(int row, int element, QString &text) const = 0;
    // The text of present group 1-3 in a row.
    virtual void sigmaCellText(int row, int group, QString &text) const;
    // A device model's own page: true when it wrote the whole cell.
    virtual bool variantCellText(int row, int column, QString &text) const;

private:
    void writeCellText(int row, int column) const;
    // The header text of a section; null for a section without one.
    QString headerText(int section) const;

    int m_rows;
    bool m_withSigmaColumns;
    // The present-element count as the last header request saw it.
    mutable int m_elementCount;
    mutable QString m_cellText;
    mutable NumericCellTexts m_texts;
    mutable NumericCellTexts m_headerTexts;
};
