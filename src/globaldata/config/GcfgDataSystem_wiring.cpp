/*
 * Keeps the wiring groups of the eight elements and builds the range lists offered for them. The
 * group id, size and type of an element live in the settings, where id 0 means ungrouped and 1 to
 * 3 name a group. onWiringChanged first brings the members' ranges in line with the first element,
 * then dissolves the old groups it touches, then writes the new one and finally announces the
 * result. The range texts come from rangeGear, whose list positions are the range indexes.
 */
#include "GcfgDataSystem.h"

#include "GPowerAnalyzer.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QRegularExpression>

namespace {

constexpr int ElementCount = 8;
constexpr int LastGroupId = 3;
const char AutoRange[] = "Auto";
constexpr int RangeDecimals = 6;
// Significant digits of a milli value, while RangeDecimals counts places after the point.
constexpr int MilliDigits = 6;
constexpr double MilliPerUnit = 1000.0;

QString elementKey(QLatin1String format, int element)
{
    return QString(format).arg(element);
}

int intOf(QLatin1String format, int element)
{
    return SettingsAccess::value(elementKey(format, element), 0).toInt();
}

bool boolOf(QLatin1String format, int element)
{
    return SettingsAccess::value(elementKey(format, element), false).toBool();
}

bool isPresent(const GPowerAnalyzer *analyzer, int element)
{
    // Bit n stands for the zero-based element n: a mask of binary 101 means elements 0 and 2.
    return (analyzer->elementMask() & (1u << element)) != 0;
}

bool isPresentAndExisting(const GPowerAnalyzer *analyzer, int element)
{
    // Stricter than isPresent: the mask bit must be set and the analyzer must report the channel
    // too.
    return isPresent(analyzer, element) && analyzer->isChannelPresent(element);
}

// "750mV", "1.5V", "25mV": the value without trailing zeros, below one unit in milli.
QString rangeValueText(double value, QChar unit)
{
    // Removes the zeros at the end together with a point left bare: "1.500000" becomes "1.5" and
    // "10.000000" becomes "10". The zero of 10 survives because six decimals always put a point
    // before the end.
    static const QRegularExpression trailingZeros(QStringLiteral("(\\.){0,1}0+$"));
    const QString text = QString::number(value, 'f', RangeDecimals).remove(trailingZeros).trimmed();
    const double shown = text.toDouble();
    // The decision uses the rounded text and not the raw value, so the number shown and its unit
    // fit together: 0.75 gives "750mV", and exactly 1 stays "1V".
    if (shown < 1.0)
        return QStringLiteral("%1m%2").arg(QString::number(shown * MilliPerUnit, 'g', MilliDigits)).arg(unit);
    return text + unit;
}

void clearWiringRecord(int element)
{
    // The three entries form one record and are cleared together, so an ungrouped element keeps no
    // old size or type.
    SettingsAccess::setValue(elementKey(SettingsKeys::ElementWiringIdFormat, element), 0);
    SettingsAccess::setValue(elementKey(SettingsKeys::ElementWiringCountsFormat, element), 0);
    SettingsAccess::setValue(elementKey(SettingsKeys::ElementWiringTypeFormat, element), 0);
}

} // namespace

QList<int> GcfgDataSystem::wiringElements(int group) const
{
    QList<int> elements;
    // Group 0 is accepted and returns the present elements that are in no group. Other ids outside
    // 1 to 3 give an empty list.
    if (group < 0 || group > LastGroupId)
        return elements;
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (int element = 0; element < ElementCount; ++element) {
        if (isPresent(analyzer, element) && intOf(SettingsKeys::ElementWiringIdFormat, element) == group)
            elements << element;
    }
    return elements;
}

QMap<int, QList<int>> GcfgDataSystem::wiringGroups()
{
    // Rebuilt on each call from the settings, so the member always holds the latest answer.
    // Ungrouped elements do not appear, and a group without members has no entry.
    m_wiringGroups.clear();
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (int element = 0; element < ElementCount; ++element) {
        const int id = intOf(SettingsKeys::ElementWiringIdFormat, element);
        if (isPresentAndExisting(analyzer, element) && id >= 1 && id <= LastGroupId)
            m_wiringGroups[id] << element;
    }
    return m_wiringGroups;
}

// Applies a new wiring that starts at a zero-based element. More than one element forms a group,
// exactly one dissolves the group it was in, and other input changes no record. A start of 6 with
// 3 elements is cut to elements 6 and 7.
void GcfgDataSystem::onWiringChanged(int elementStart, int elementCount, int wiringMode)
{
    // Groups never reach past the eighth element.
    const int last = qMin(elementStart + elementCount - 1, ElementCount - 1);
    const bool validStart = elementStart >= 0 && elementStart < ElementCount;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    if (validStart && elementCount > 1) {
        // The first element is the model for the rest, so its sensor, range and automatic settings
        // are read once before the others are overwritten.
        const bool extSensor = boolOf(SettingsKeys::ElementIIsExtSensorOnFormat, elementStart);
        const int voltageIndex = analyzer->voltageRangeIndex(elementStart);
        const int currentIndex = analyzer->currentRangeIndex(elementStart);
        const bool voltageAuto = boolOf(SettingsKeys::ElementUIsAutoRangeFormat, elementStart);
        const bool currentAuto = boolOf(SettingsKeys::ElementIIsAutoRangeFormat, elementStart);
        for (int element = elementStart + 1; element <= last; ++element) {
            SettingsAccess::setValue(elementKey(SettingsKeys::ElementIIsExtSensorOnFormat, element), extSensor);
            SettingsAccess::setValue(elementKey(SettingsKeys::ElementURangeIndexFormat, element), voltageIndex);
            SettingsAccess::setValue(elementKey(SettingsKeys::ElementUIsAutoRangeFormat, element), voltageAuto);
            SettingsAccess::setValue(elementKey(SettingsKeys::ElementIIsAutoRangeFormat, element), currentAuto);
            // Both current indexes follow the first element: the one in use
            // directly, the other through the element before.
            const QLatin1String used =
                extSensor ? SettingsKeys::ElementIRangeIndexExtFormat : SettingsKeys::ElementIRangeIndexFormat;
            const QLatin1String other =
                extSensor ? SettingsKeys::ElementIRangeIndexFormat : SettingsKeys::ElementIRangeIndexExtFormat;
            SettingsAccess::setValue(elementKey(used, element), currentIndex);
            // The loop must run upwards: each element copies from the one before, which by then
            // already holds the first element's value.
            SettingsAccess::setValue(elementKey(other, element),
                                     SettingsAccess::value(elementKey(other, element - 1)));
        }
        // Comes after the loop, so the texts are made from the ranges just stored.
        analyzer->updateRangeTexts();

        for (int element = elementStart; element <= last; ++element) {
            const int oldGroup = intOf(SettingsKeys::ElementWiringIdFormat, element);
            // This skip is essential: for id 0 wiringElements would return the ungrouped elements.
            // It also passes over members that an earlier round has already cleared.
            if (oldGroup == 0)
                continue;
            // The whole old group goes, not just the part that overlaps. If elements 0 to 2 were a
            // group and 2 and 3 are joined now, 0 and 1 become ungrouped. The list is a copy, so
            // clearing records does not disturb the loop.
            for (int member : wiringElements(oldGroup))
                clearWiringRecord(member);
        }

        // One digit per usable element, read after the old groups are cleared, so that their ids
        // are free again.
        QString ids;
        for (int element = 0; element < ElementCount; ++element) {
            if (isPresentAndExisting(analyzer, element))
                ids += QString::number(intOf(SettingsKeys::ElementWiringIdFormat, element));
        }
        // Takes the lowest of 1 and 2 that is not in use, otherwise 3. With ids "00110000" group 1
        // is taken and the new group becomes 2.
        const int newGroup = !ids.contains(QLatin1Char('1')) ? 1 : !ids.contains(QLatin1Char('2')) ? 2 : 3;
        for (int element = elementStart; element <= last; ++element) {
            SettingsAccess::setValue(elementKey(SettingsKeys::ElementWiringIdFormat, element), newGroup);
            SettingsAccess::setValue(elementKey(SettingsKeys::ElementWiringCountsFormat, element), elementCount);
            SettingsAccess::setValue(elementKey(SettingsKeys::ElementWiringTypeFormat, element), wiringMode);
        }
    } else if (validStart && elementCount == 1) {
        // A single element cannot be a group, so its former partners are released with it.
        for (int member : wiringElements(intOf(SettingsKeys::ElementWiringIdFormat, elementStart)))
            clearWiringRecord(member);
    }
    // Sent last, because the mask in the signal is calculated from the records written above.
    setWiringChangedProc(elementStart, elementCount);
}

int GcfgDataSystem::wiringGroupMask() const
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    int mask = 0;
    for (int element = 0; element < ElementCount; ++element) {
        const int id = intOf(SettingsKeys::ElementWiringIdFormat, element);
        // Group n sets bit n - 1, so groups 1 and 3 give 1 + 4 = 5. Further members of the same
        // group leave the mask unchanged.
        if (isPresentAndExisting(analyzer, element) && id >= 1 && id <= LastGroupId)
            mask |= 1 << (id - 1);
    }
    return mask;
}

void GcfgDataSystem::setWiringChangedProc(int elementStart, int elementCount)
{
    emit GPowerAnalyzer::instance()->wiringChanged(wiringGroupMask(), elementStart, elementCount);
}

void GcfgDataSystem::wiringChangedProc()
{
    // With -1 for both start and count the signal names no element; only the group mask is of use
    // to the receiver.
    setWiringChangedProc(-1, -1);
}

void GcfgDataSystem::onCurrentExtChanged()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (int element = 0; element < ElementCount; ++element) {
        // Sends the stored sensor state once for each usable element, so receivers can refresh
        // without a real change.
        if (isPresentAndExisting(analyzer, element))
            emit analyzer->currentExtChanged(element, boolOf(SettingsKeys::ElementIIsExtSensorOnFormat, element));
    }
}

// Builds the voltage and current choices of a zero-based channel. Position 0 is "Auto", which
// makes every later position equal to its range index.
QPair<QStringList, QStringList> GcfgDataSystem::rangeGear(int channel)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const bool extSensor = boolOf(SettingsKeys::ElementIIsExtSensorOnFormat, channel);
    const int factor = analyzer->crestFactorMultiplier();
    QStringList voltages{QLatin1String(AutoRange)};
    // The upper bound is not included: a maximum of 4 gives "Auto" and the ranges 1 to 3. The
    // crest factor enters through the multiplier.
    for (unsigned n = 1; n < analyzer->getVoltageMaxRange(channel); ++n)
        voltages << rangeValueText(analyzer->voltageRangeValue(channel, n, factor), QLatin1Char('V'));
    QStringList currents{QLatin1String(AutoRange)};
    if (extSensor) {
        // The sensor delivers a voltage.
        for (unsigned n = 1; n < GPowerAnalyzer::getExtSensorMaxRange(); ++n)
            currents << rangeValueText(analyzer->extSensorRangeValue(channel, n, factor), QLatin1Char('V'));
    } else {
        for (unsigned n = 1; n < analyzer->getCurrentMaxRange(channel); ++n)
            currents << rangeValueText(analyzer->currentRangeValue(channel, n, factor), QLatin1Char('A'));
    }
    return qMakePair(voltages, currents);
}

QString GcfgDataSystem::converVoltageValue(int voltageIndex, int element)
{
    // An index outside the list gives an empty text. The lists are built anew, so the text follows
    // the present crest factor and sensor setting.
    return rangeGear(element).first.value(voltageIndex);
}

QString GcfgDataSystem::converCurrentValue(int currentIndex, int element)
{
    // With an external sensor the current list holds voltages, so the text may end in V.
    return rangeGear(element).second.value(currentIndex);
}
