/*
 * Produces the cells and headers of the lists that set measured harmonic currents against the
 * class limits. The shared base turns row and column into a harmonic order, takes the current from
 * the live values and asks the data model for limit and verdict. The pages supply only their
 * titles and their equipment class. No readings are stored here, so the cells follow whatever the
 * data model loaded last.
 */
#include "GmodelDataIECListvieStandard.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "GsysElementNormal.h"
#include "IecLimits.h"
#include "NumericHarmonicText.h"

#include <QMutexLocker>

#include <cmath>

namespace {
using Iec = GcfgDataIecHarmonic;

// The active power of the element for the power calculation mode in force.
double activePower(int element)
{
    // An element without an object counts as 0 W, which makes the class C2 limit 0, so a positive
    // current then fails. The lock is held until the power has been copied.
    GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(element);
    if (!object)
        return 0.0;
    QMutexLocker lock(object->mutex());
    return double(object->data.basic.power[NumericHarmonicText::powerRecordIndex()].p);
}
} // namespace

IecStandardListModel::IecStandardListModel(QObject *parent) : IecListModel(Rows, Columns, CompactPointSize, parent) {}

QString IecStandardListModel::cellText(int row, int column) const
{
    const Iec *model = iec();
    if (!model || row < 0 || row >= Rows || column < 0 || column >= Columns)
        return QString();
    const bool evenHalf = column >= ColumnsPerOrder;
    // Row 3, column 6 lies in the even half, so the order is 8, and 6 % 4 = 2 selects the limit
    // column.
    const int order = 2 * row + (evenHalf ? 2 : 1);
    switch (column % ColumnsPerOrder) {
    case OrderColumn:
        return numberText(order);
    case ValueColumn: {
        const Iec::LiveValues &live = model->liveValues();
        // The order itself is the index, because entry 0 of the live array is dc.
        return valueText(live.iHarmonics, unsigned(order), live.harmonicCount, IecMeasure::HarmonicEntries);
    }
    case LimitColumn:
        // The row is passed as h: odd order 2h + 1 and even order 2h + 2 match the order worked
        // out above.
        return model->classLimitText(equipmentClass(), row, evenHalf ? Iec::EvenOrderKind : Iec::OddOrderKind);
    default:
        return judgementText(equipmentClass(), order);
    }
}

QString IecStandardListModel::judgementText(unsigned equipmentClass, int order) const
{
    const Iec *model = iec();
    const Iec::LiveValues &live = model->liveValues();
    // The count includes the dc entry, so a count of 41 covers orders up to 40. The model is used
    // untested because cellText has already checked it.
    if (order < 2 || unsigned(order) >= live.harmonicCount || order > IecLimits::Entries)
        return IecListText::NoValue;
    const int element = int(model->getChannelUINumber());
    // Entry 1 is the fundamental. The power is fetched for class C2 alone, as no other class uses
    // it, which spares the others the element's lock.
    const Iec::OrderReading reading{double(live.iHarmonics[order]), double(live.iHarmonics[1]),
                                    std::fabs(double(live.lambda)),
                                    equipmentClass == Iec::ClassC2 ? activePower(element) : 0.0};
    return model->judgeOrder(equipmentClass, element, order, reading);
}

QString IecStandardListModel::headerOf(int column, const QString &order, const QString &value, const QString &limit,
                                       const QString &judgement)
{
    switch (column % ColumnsPerOrder) {
    case OrderColumn:
        return order;
    case ValueColumn: {
        const Iec *model = iec();
        // The value title must contain %1, which receives the element number counted from 1.
        // Without a model it falls back to 1.
        return value.arg(model ? model->getChannelUINumber() + 1 : 1);
    }
    case LimitColumn:
        return limit;
    default:
        return judgement;
    }
}

GmodelDataIECListvieStandard::GmodelDataIECListvieStandard(QObject *parent) : IecStandardListModel(parent) {}

QString GmodelDataIECListvieStandard::headerText(int column) const
{
    return headerOf(column, tr("Order"), tr("Hrm-I%1(A)"), tr("Limit(A)"), tr("Judgement"));
}

unsigned GmodelDataIECListvieStandard::equipmentClass() const
{
    const Iec *model = iec();
    // Any class other than B, and a missing model, is shown with the limits of class A.
    return model && model->getIECClass() == Iec::ClassB ? Iec::ClassB : Iec::ClassA;
}

GmodelDataIECListvieStandard_pageC::GmodelDataIECListvieStandard_pageC(QObject *parent)
    : IecStandardListModel(parent)
{
}

QString GmodelDataIECListvieStandard_pageC::headerText(int column) const
{
    return headerOf(column, tr("Order"), QStringLiteral("Hrm-I%1(A)"), tr("Limit(%)"), tr("Judgement"));
}

unsigned GmodelDataIECListvieStandard_pageC::equipmentClass() const
{
    // Fixed by the page, so limits and verdicts stay those of C1 whatever class is set in the data
    // model.
    return Iec::ClassC1;
}

GmodelDataIECListvieStandard_pageC_2::GmodelDataIECListvieStandard_pageC_2(QObject *parent)
    : IecStandardListModel(parent)
{
}

QString GmodelDataIECListvieStandard_pageC_2::headerText(int column) const
{
    // The limit column shows the factor per watt, while the value column is in amperes, so the two
    // cannot be compared directly.
    return headerOf(column, tr("Order"), QStringLiteral("Hrm-I%1(A)"), tr("Limit(mA/W)"), tr("Judgement"));
}

unsigned GmodelDataIECListvieStandard_pageC_2::equipmentClass() const
{
    return Iec::ClassC2;
}

GmodelDataIECListvieStandard_pageD::GmodelDataIECListvieStandard_pageD(QObject *parent)
    : IecStandardListModel(parent)
{
}

QString GmodelDataIECListvieStandard_pageD::headerText(int column) const
{
    return headerOf(column, tr("Order"), tr("Hrm-I%1(A)"), tr("Limit(A)"), tr("Judgement"));
}

unsigned GmodelDataIECListvieStandard_pageD::equipmentClass() const
{
    return Iec::ClassD;
}
