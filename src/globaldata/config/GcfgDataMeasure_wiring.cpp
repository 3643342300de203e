/*
 * Handles how neighbouring elements are joined into wiring groups such as 3P4W.
 * onWiringModeChanged checks a group, sends it and emits wiringChanged; the report coming back
 * through onWiringChanged copies the first element's sources to the rest. Choices from the pop-up
 * go through changedWiringType, which asks the analyzer, rewrites the stored types and rebuilds
 * elementWiringGroups. A stored type is an index into WiringModes and counts at the first element
 * of its group; loadElementWiring derives the members from it. Element indexes start at 0, numbers
 * in commands and group names at 1.
 */
#include "GcfgDataMeasure.h"

#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "MeasureCommands.h"
#include "SettingsAccess.h"
#include "WiringWayHost.h"

#include <QDebug>

namespace {

constexpr int WiringModeCount = 5;

struct WiringModeInfo
{
    const char *name;
    int elements;
    // Delta calculation a group of this mode gets; 0 for none.
    int deltaType;
};

// By wiring mode, which is also the stored wiring type: 3V3A is 3, 3P4W is 4.
const WiringModeInfo WiringModes[WiringModeCount] = {
    {"1P2W", 1, 0},
    {"1P3W", 2, Delta3P3WTo3V3A},
    {"3P3W", 2, Delta3P3WTo3V3A},
    {"3V3A", 3, Delta3P3W3V3A},
    {"3P4W", 3, Delta3P4W},
};

// Wiring name and number of the first element: "3P4W-4" is the group of elements 4 to 6.
const char GroupKeyFormat[] = "%1-%2";
const char ElementNamePrefix[] = "element";
const char ElementNameFormat[] = "element%1";
const char DifferenceWord[] = "Difference";
// Wiring ids 1 to 3 stand for the groups A to C, so the letter is at id - 1.
const char GroupLetters[] = "ABC";
constexpr int GroupCount = 3;

QString elementKey(QLatin1String format, int element)
{
    return QString(format).arg(element);
}

} // namespace

// Gives -1 for an unknown name, which must be ruled out before the result is used as an index.
int GcfgDataMeasure::wiringModeOf(const QString &name)
{
    for (int mode = 0; mode < WiringModeCount; ++mode) {
        if (name == QLatin1String(WiringModes[mode].name))
            return mode;
    }
    return -1;
}

// An unknown mode counts as a single element.
int GcfgDataMeasure::wiringGroupSize(int wiringMode)
{
    return wiringMode >= 0 && wiringMode < WiringModeCount ? WiringModes[wiringMode].elements : 1;
}

void GcfgDataMeasure::onWiringModeChanged(int elementStart, int wiringMode)
{
    if (elementStart < 0 || elementStart >= ElementCount) {
        qWarning("GcfgDataMeasure::onWiringModeChanged: no element index %d", elementStart);
        return;
    }
    if (!checkWiringGroupLimit(elementStart, wiringMode))
        return;
    // A mode out of range sends nothing and leaves the wiring alone, but the range page and the
    // two-wattmeter state are still refreshed below.
    if (wiringMode >= 0 && wiringMode < WiringModeCount) {
        const WiringModeInfo &mode = WiringModes[wiringMode];
        // Asked before the command goes out, so a refused group leaves instrument and settings
        // unchanged.
        if (!GPowerAnalyzer::instance()->canWireElements(elementStart, mode.elements)) {
            ConfigModelHost::showInformation(
                tr("Error"), tr("Only the elements of same type can be configured into the same wiring system."));
            return;
        }
        sendCommand(QString(MeasureCommands::WiringMode).arg(elementStart + 1).arg(QLatin1String(mode.name)));
        // 1P2W has no delta calculation; the type stored earlier then stays as it is.
        if (mode.deltaType != 0)
            SettingsAccess::setValue(elementKey(SettingsKeys::ElementDeltaCalcTypeFormat, elementStart), mode.deltaType);
        // The system model records the group and the analyzer reports it back
        // to onWiringChanged before this emission returns.
        emit wiringChanged(elementStart, mode.elements, wiringMode);
        emit wiringModeFeedback(true, ZentoDeltaCalculateType(0));
    }
    onResetRangeConfigWidget();
    onTwoWtStateChange();
}

// Keeps one flag per pair of elements: indexes 0 and 1 belong to flag 0, 6 and 7 to flag 3. Only a
// group starting on an even index in a mode below Wiring3P3W3V3A sets its flag to state; the other
// cases clear the flags of the pairs they touch.
void GcfgDataMeasure::onwiringcountstatus(int elementstart, bool state, int wiringMode)
{
    // An index outside the array is dropped, so the calculations below need no check of their own.
    const auto setFlag = [this](int flag, bool value) {
        if (flag >= 0 && flag < TwoWattmeterGroupCount)
            twoWattmeterGroup[flag] = value;
    };
    if (elementstart < 0 || elementstart >= ElementCount)
        return;
    if (wiringMode < Wiring3P3W3V3A) {
        // Start 4 puts state into flag 2. Start 3 lies across two pairs and clears flags 1 and 2.
        if (elementstart % 2 == 0 && elementstart <= 6) {
            setFlag(elementstart / 2, state);
        } else if (elementstart <= 5) {
            // A group across two pairs of elements.
            setFlag((elementstart - 1) / 2, false);
            setFlag((elementstart + 1) / 2, false);
        }
        return;
    }
    // Three elements reach into two pairs: start 2 covers 2 to 4 and start 3 covers 3 to 5, and
    // both clear flags 1 and 2. The limit is 5 because a later start leaves no room for three.
    if (elementstart <= 5) {
        const int first = elementstart / 2;
        setFlag(first, false);
        setFlag(first + 1, false);
    }
}

void GcfgDataMeasure::onDeltaChanged(int elementStart, const QString &value)
{
    const int group = SettingsAccess::value(elementKey(SettingsKeys::ElementWiringIdFormat, elementStart), 0).toInt();
    // Id 2 gives the letter B. An element outside the groups has no letter, so no command is sent,
    // but the type is still stored below.
    if (group >= 1 && group <= GroupCount)
        sendCommand(QString(MeasureCommands::WiringDelta).arg(QLatin1Char(GroupLetters[group - 1])).arg(value));
    const int delta = value == QLatin1String(DifferenceWord) ? DeltaDifference : Delta3P3WTo3V3A;
    SettingsAccess::setValue(elementKey(SettingsKeys::ElementDeltaCalcTypeFormat, elementStart), delta);
}

void GcfgDataMeasure::onWiringChanged(int wiringNum, int elementStart, int elementCount)
{
    const bool element8 = isElementPresent(ElementCount - 1);
    // The last element can start a group only if it is present; without it the highest start index
    // allowed is 6.
    const int lastStart = element8 ? ElementCount - 1 : ElementCount - 2;
    if (elementStart < 0 || elementStart > lastStart || elementCount < 0 || elementCount > 3)
        return;
    copyGroupSource(PllSourceType, elementStart, elementCount);
    copyGroupSource(SyncSourceType, elementStart, elementCount);
    updateEfficiencyChoices(wiringNum);
}

void GcfgDataMeasure::onWiringChanged(int wiringNum, int elementStart)
{
    onWiringChanged(wiringNum, elementStart, -1);
}

void GcfgDataMeasure::onWiringChanged(int wiringNum)
{
    onWiringChanged(wiringNum, -1, -1);
}

void GcfgDataMeasure::onPllSrcChanged()
{
    reapplySources(PllSourceType);
}

void GcfgDataMeasure::onSyncSrcChanged()
{
    reapplySources(SyncSourceType);
}

void GcfgDataMeasure::onWiringMode(int index)
{
    Q_UNUSED(index)
}

// Resets the stored type of all members of each group that touches the numbers first to last, not
// just of those numbers. Example: elements 1 to 3 are "3P4W-1" and element 2 becomes the start of
// a 3P3W. Clearing 2 to 3 also resets element 1; otherwise loadElementWiring would still read a
// 3P4W there and swallow the new group.
void GcfgDataMeasure::clearGroupWiringTypes(int first, int last)
{
    const int prefixLength = int(qstrlen(ElementNamePrefix));
    for (int number = first; number <= last; ++number) {
        const QString name = QString::fromLatin1(ElementNameFormat).arg(number);
        for (auto group = elementWiringGroups.cbegin(); group != elementWiringGroups.cend(); ++group) {
            if (!group.value().contains(name))
                continue;
            for (const QString &member : group.value()) {
                bool isNumber = false;
                // "element5" without its prefix gives 5; a name with no number behind it is
                // skipped.
                const int memberNumber = member.mid(prefixLength).toInt(&isNumber);
                if (isNumber && memberNumber >= 1 && memberNumber <= ElementCount)
                    SettingsAccess::setValue(elementKey(SettingsKeys::ElementWiringTypeFormat, memberNumber - 1), 0);
            }
            // Groups built by loadElementWiring do not overlap, so the first one found is the only
            // one.
            break;
        }
    }
}

void GcfgDataMeasure::setElementWiring(int first, int last, const QString &wiringName)
{
    QStringList members;
    for (int element = first; element <= last; ++element)
        members << QString::fromLatin1(ElementNameFormat).arg(element);
    // The first element in the key keeps groups of the same wiring apart; inserting an existing
    // key replaces its members.
    elementWiringGroups.insert(QString::fromLatin1(GroupKeyFormat).arg(wiringName).arg(first), members);
    for (auto group = elementWiringGroups.cbegin(); group != elementWiringGroups.cend(); ++group)
        qDebug() << "Key:" << group.key() << "Value:" << group.value();
}

void GcfgDataMeasure::loadElementWiring()
{
    // Emptied first, because groups that no longer exist would otherwise stay under their old
    // keys.
    elementWiringGroups.clear();
    for (int element = 0; element < ElementCount;) {
        const int type =
            SettingsAccess::value(elementKey(SettingsKeys::ElementWiringTypeFormat, element), 0).toInt();
        // A stored type outside the table reads as 1P2W.
        const WiringModeInfo &wiring = WiringModes[type >= 0 && type < WiringModeCount ? type : 0];
        // A group never reaches past element 8.
        const int last = qMin(element + wiring.elements, int(ElementCount));
        setElementWiring(element + 1, last, QLatin1String(wiring.name));
        // Steps over the whole group, so types stored for its other members are not looked at.
        // Type 4 at index 0 gives "3P4W-1" with element1 to element3, and the next type read is at
        // index 3.
        element += wiring.elements;
    }
}

// Changes no wiring itself: it only points an existing pop-up at the element, and the choice
// arrives in changedWiringType.
void GcfgDataMeasure::setWiringType(const QVariant &value, int elementIndex)
{
    Q_UNUSED(value)
    if (WiringWayHost *popup = WiringWayHost::current())
        popup->showForElement(elementIndex);
}

void GcfgDataMeasure::changedWiringType(int elementIndex, const QString &groupType, const QString &oldType)
{
    if (groupType == oldType)
        return;
    // The pop-up reports the element number 1 to 8.
    const int number = elementIndex;
    const int mode = wiringModeOf(groupType);
    // Evaluated from left to right, so the analyzer is asked only with a known mode and a valid
    // number. A negative answer is a refusal, and nothing has been stored or sent by then.
    const bool accepted = mode >= 0 && number >= 1 && number <= ElementCount
        && GPowerAnalyzer::instance()->setWiringGroup(GpckDataBasicItem::E_BoardSlot(number - 1),
                                                      ZentoWiringGroupType(mode))
            >= 0;
    if (!accepted) {
        ConfigModelHost::showInformation(QStringLiteral("warning"), QString::fromUtf8("请设置相同类型的接线组"));
        return;
    }
    // The order matters. Clearing needs elementWiringGroups as it was before the change, and it
    // would wipe the new type if that were stored first; the reload then builds the groups from
    // the finished settings.
    clearGroupWiringTypes(number, number + WiringModes[mode].elements - 1);
    SettingsAccess::setValue(elementKey(SettingsKeys::ElementWiringTypeFormat, number - 1), mode);
    loadElementWiring();
    sendCommand(QString(MeasureCommands::WiringElement).arg(number).arg(groupType));
}
