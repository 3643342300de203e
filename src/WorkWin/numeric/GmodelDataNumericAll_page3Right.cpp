/*
 * Shows the motor values by turning a row into an item code and that code into a label or value.
 * rowFunction picks the code from one of two row lists by the current motor mode, read anew for
 * each cell, so no code is kept when the mode changes. Values come from the analyzer's motor
 * object, copied under its lock.
 */
#include "GmodelDataNumericAll_page3Right.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataMotor.h"
#include "GsysElementMotor.h"
#include "MotorRecordValue.h"
#include "NumericAllCellSizes.h"
#include "ValueFormat.h"

#include <array>
#include <cmath>

namespace {

using Item = GpckDataBasicItem;

// Rows 0 to 4 are motor 1's in both modes; row 5 on depends on the mode.
constexpr std::array<int, 6> OneMotorRows{
    {Item::ItemSpeed1, Item::ItemTorque1, Item::ItemSyncSp1, Item::ItemSlip1, Item::ItemPm1, Item::ItemTheta1}};
constexpr std::array<int, 10> TwoMotorRows{{Item::ItemSpeed1, Item::ItemTorque1, Item::ItemSyncSp1, Item::ItemSlip1,
                                            Item::ItemPm1, Item::ItemSpeed2, Item::ItemTorque2, Item::ItemSyncSp2,
                                            Item::ItemSlip2, Item::ItemPm2}};

constexpr float ThetaLimit = 360.0f;
constexpr int MaxFontPixelSize = 16;

int motorMode()
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    return motor ? motor->getMotorMode() : GcfgDataMotor::SingleMotor;
}

} // namespace

const QString GmodelDataNumericAll_page3Right::NoMotorCardText = QStringLiteral("-----");

GmodelDataNumericAll_page3Right::GmodelDataNumericAll_page3Right(const NumericAllCellSizes *sizes, QObject *parent)
    : NumericAllPanelModel(RowCount, QStringLiteral("** Motor **"), sizes, parent)
{
}

int GmodelDataNumericAll_page3Right::rowFunction(int row)
{
    if (row < 0)
        return Item::ItemNone;
    // Rows past the chosen list have no item: with one motor, rows 6 to 9 stay blank.
    if (motorMode() == GcfgDataMotor::SingleMotor)
        return row < int(OneMotorRows.size()) ? OneMotorRows[std::size_t(row)] : int(Item::ItemNone);
    return row < int(TwoMotorRows.size()) ? TwoMotorRows[std::size_t(row)] : int(Item::ItemNone);
}

QString GmodelDataNumericAll_page3Right::cellText(int row, int column) const
{
    const int function = rowFunction(row);
    if (function == Item::ItemNone)
        return QString();
    return column == 0 ? labelText(function) : valueText(function);
}

QString GmodelDataNumericAll_page3Right::labelText(int function)
{
    // Slip takes a fixed percent sign instead of the unit the item table gives.
    if (function == Item::ItemSlip1 || function == Item::ItemSlip2)
        return QStringLiteral("    %1 [%]").arg(Item::instance()->itemName(function));
    return QStringLiteral("    %1 [%2]").arg(Item::instance()->itemName(function), Item::instance()->itemUnit(function));
}

QString GmodelDataNumericAll_page3Right::valueText(int function)
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    GsysElementMotor *motor = analyzer->motorObject();
    if (analyzer->motorWord() == 0 || !motor)
        return NoMotorCardText;
    // The lock covers only the copy of one value; checking and formatting work on that copy.
    motor->lock();
    float value = motorRecordValue(motor->data, function);
    motor->unlock();
    if (function == Item::ItemTheta1) {
        // NaN needs its own test because it compares false with both limits. The range is checked
        // before wrapping: 400 gives the invalid mark, while 270 is passed on.
        if (std::isnan(value) || value < -ThetaLimit || value > ThetaLimit)
            return InvalidValueMark;
        wrapPhaseAngle(value);
    }
    return formatDisplayValueReduced(double(value));
}

QFont GmodelDataNumericAll_page3Right::cellFont(int row, int column) const
{
    // Five sixths of the cell's size in whole pixels, at most 16: a size of 12 gives 10, a size of
    // 24 gives 20 and is cut to 16.
    return sizedFont(std::min(MaxFontPixelSize, cellSizes().sizeFor(row, column) * 5 / 6));
}
