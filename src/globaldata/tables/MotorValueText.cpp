/*
 * Turns one motor quantity into display text. The selected motor's record is copied from the motor
 * element under its mutex, and the checks and formatting then work on the copy with the lock
 * released. Each handled quantity has its own test for a missing reading, which yields the dashes
 * before a number or unit is formed.
 */
#include "MotorValueText.h"

#include "GPowerAnalyzer.h"
#include "GpckDataBasicItem.h"
#include "GsysElementMotor.h"
#include "ValueFormat.h"

#include <QMutexLocker>

#include <cmath>

namespace MotorValueText {

namespace {

using Basic = GpckDataBasicItem;

constexpr const char *Dashes = "------";
constexpr const char *SlipUnit = " % ";
constexpr int MotorCount = 2;

// Unit item codes of motor 1 and motor 2.
struct UnitCodes
{
    int first;
    int second;
};

QString unitOf(int code)
{
    return GpckDataBasicItem::instance()->itemUnit(code);
}

QString number(float value)
{
    return formatValueWithUnit(double(value), QString());
}

bool hasMotorCard(const GPowerAnalyzerBase &analyzer)
{
    return (analyzer.motorWord() & (GlobalData::MotorInSlot8Bit | GlobalData::MotorBoardMarkBit)) != 0;
}

} // namespace

QString valueText(int item, int motor)
{
    const QString dashes = QLatin1String(Dashes);
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    GsysElementMotor *element = analyzer->motorObject();
    // The motor number is checked before it serves as an index below: 0 or 3 gives the dashes.
    if (!hasMotorCard(*analyzer) || !element || motor < 1 || motor > MotorCount)
        return dashes;
    MOTOR_RECORD_TYPE record;
    {
        QMutexLocker locker(element->mutex());
        record = element->data.motors[motor - 1];
    }
    const bool first = motor == 1;
    // A value the number form cannot show reads the mark alone, without a unit.
    const auto joined = [](float value, const QString &unit) {
        const QString text = number(value);
        return text == OverflowMark ? text : QStringLiteral("%1%2").arg(text, unit);
    };
    const auto withUnit = [first, &joined](float value, UnitCodes codes) {
        return joined(value, unitOf(first ? codes.first : codes.second));
    };
    switch (item) {
    case Speed:
    case Torque: {
        const float value = item == Speed ? record.speed : record.torque;
        // NaN has to be caught first, since every comparison with it is false and it would pass
        // the magnitude test.
        if (std::isnan(value))
            return dashes;
        // The magnitude counts, so -1e13 reads the mark as well, while the limit itself is still
        // shown as a number.
        if (std::fabs(value) > OverflowMagnitude)
            return OverflowMark;
        return item == Speed ? withUnit(value, {Basic::ItemSpeed1, Basic::ItemSpeed2})
                             : withUnit(value, {Basic::ItemTorque1, Basic::ItemTorque2});
    }
    case MechanicalPower:
        // Power counts as missing as soon as speed or torque is, whatever record.pm holds.
        if (std::isnan(record.speed) || std::isnan(record.torque))
            return dashes;
        return withUnit(record.pm, {Basic::ItemPm1, Basic::ItemPm2});
    case SyncSpeed:
        if (std::isnan(record.syncSpeed))
            return dashes;
        return withUnit(record.syncSpeed, {Basic::ItemSyncSp1, Basic::ItemSyncSp2});
    case Slip:
        if (std::isnan(record.slip))
            return dashes;
        // The slip unit is a fixed text that brings its own spaces, so no item code is looked up.
        return joined(record.slip, QLatin1String(SlipUnit));
    case Theta: {
        float theta = record.theta;
        // Both limits are still accepted: 360 passes, 360.5 gives the dashes, as does motor 2.
        if (!first || std::isnan(theta) || theta < -ThetaLimit || theta > ThetaLimit)
            return dashes;
        // The range test must see the angle as it was read, so wrapping follows it and works on
        // the local copy.
        wrapPhaseAngle(theta);
        return QStringLiteral("%1 %2").arg(number(theta), unitOf(Basic::ItemPhi));
    }
    default:
        return dashes;
    }
}

} // namespace MotorValueText
