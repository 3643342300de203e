/*
 * Manages which ranges of an element are enabled and which range its over-range jump selects. A
 * row is one element and one range kind, stored as a bit mask plus a jump range. rangeEditMask and
 * rangeEditJump are shared scratch for one row at a time: methods load a row into them, change it
 * and write it back, so their content is replaced with every row visited. Changes from the page
 * arrive as control names, are parsed and checked, applied across the wiring group, and followed
 * by a command for the named element.
 */
#include "GcfgDataMeasure.h"

#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "NameTables.h"
#include "SettingsAccess.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Elements count from 0 in control and label names, but from 1 in the label text and the commands.
const char RangeControlFormat[] = "E%1_%2%3";
const char ElementLabelFormat[] = "label_ele%1";
// Element number, highest voltage range in V and highest current range in A.
const char ElementLabelTextFormat[] = "E%1\n%2V-%3A";
const char AllRangesText[] = "All";
const char JumpOffText[] = "OFF";
const char ConfigCommandFormat[] = ":CONFig:ELEMent%1 ";
const char JumpCommandFormat[] = ":POJump:ELEMent%1 %2\n";
// Element index, kind letter, then the box or selector number.
const char ControlNamePattern[] = "^E([0-7])_([A-Z])([0-9]{1,2})$";
// The range values of the element label are those at crest factor 3.
constexpr int LabelCrestMode = 2;
constexpr int LabelSignificantDigits = 6;

constexpr quint32 rangeBit(int range) { return 1u << range; }
// Sets the lowest count bits: a count of 5 gives 31. The count must stay below 32, because
// shifting a 32-bit value by 32 is undefined.
constexpr quint32 allRangesMask(int count) { return (1u << count) - 1u; }

// Boxes of a row: the ranges up to box 12; a 14th range has no box.
int boxCount(int rangeCount)
{
    return qMin(rangeCount, GcfgDataMeasure::LastRangeBox + 1);
}

// Counts real ranges only: the All bit and bits beyond the row are masked out first. A full row
// therefore yields one less than its range count, which is what the callers compare with.
int enabledRanges(quint32 mask, int rangeCount)
{
    return qPopulationCount(mask & allRangesMask(rangeCount) & ~rangeBit(GcfgDataMeasure::AllRangesBox));
}

// The type indexes the letter table unchecked, so it must be a valid range kind.
QString controlName(int element, int type, int control)
{
    return QString::fromLatin1(RangeControlFormat)
        .arg(element)
        .arg(QLatin1String(rangeKindLetters[type]))
        .arg(control);
}

void setBoxChecked(int element, int type, int box, bool checked)
{
    ConfigModelHost::updatePage(QString::fromLatin1(GcfgDataMeasure::RangeConfigViewName),
                                controlName(element, type, box), QStringLiteral("checked"), checked);
}

struct RangeControl
{
    int element = 0;
    int type = 0;
    int control = 0;
};

// Reads a control name of the range page. Only names of a present element's
// box (0 to the row's last box) or jump selector are taken; the page passes
// names through, so anything else is logged and refused.
bool parseRangeControl(const QString &name, bool jumpSelector, RangeControl &control)
{
    // Static, so the pattern is compiled once and not for each control name.
    static const QRegularExpression form(QString::fromLatin1(ControlNamePattern));
    const QRegularExpressionMatch match = form.match(name);
    // Stays -1 both when the form does not match and when the kind letter is unknown, so one check
    // refuses both.
    int type = -1;
    if (match.hasMatch()) {
        for (int kind = 0; kind < RangeKindCount; ++kind) {
            if (match.capturedRef(2) == QLatin1String(rangeKindLetters[kind]))
                type = kind;
        }
    }
    if (type < 0) {
        qWarning("GcfgDataMeasure: not a range control: \"%s\"", qPrintable(name));
        return false;
    }
    // The result is filled before the last check, so callers may use it only when the function
    // returns true.
    control.element = match.capturedRef(1).toInt();
    control.type = type;
    control.control = match.capturedRef(3).toInt();
    const int lastBox = boxCount(GcfgDataMeasure::rangeCountOf(type, control.element)) - 1;
    // Boxes and jump selectors share one name form. The flag tells which is expected, so a
    // selector's name is not taken for a box or the other way round.
    const bool known = jumpSelector ? control.control == GcfgDataMeasure::JumpSelectorControl
                                    : control.control <= lastBox;
    if (!known || !GcfgDataMeasure::isElementPresent(control.element)) {
        qWarning("GcfgDataMeasure: no such range control: \"%s\"", qPrintable(name));
        return false;
    }
    return true;
}

// The present elements sharing the element's wiring group, in order; the
// element alone when it is in none.
QList<int> groupOfElement(int element)
{
    // Wiring id 0 means no group. The lookup defaults to 0 as well, so an element without a stored
    // id never matches a group.
    const QString key = QString::fromLatin1(GcfgDataMeasure::WiringIdKey);
    const int wiringId = SettingsAccess::value(key.arg(element), 0).toInt();
    if (wiringId == 0)
        return {element};
    QList<int> members;
    for (int other = 0; other < GcfgDataMeasure::ElementCount; ++other) {
        if (GcfgDataMeasure::isElementPresent(other) && SettingsAccess::value(key.arg(other), 0).toInt() == wiringId)
            members << other;
    }
    return members;
}

QString labelNumber(float value)
{
    // Cuts the fraction instead of rounding it, so 1.5 is shown as 1.
    return QString::number(std::trunc(double(value)), 'g', LabelSignificantDigits);
}

} // namespace

// Sets visibility only; texts and checks come from the two update methods. An absent element
// counts as having no ranges, which hides all its boxes. With a count of 8, boxes 0 to 7 are shown
// and the later ones hidden.
void GcfgDataMeasure::onInitRangeConfigWidget()
{
    emit initRangeConfigWidget();
    const QString view = QString::fromLatin1(RangeConfigViewName);
    const QString visible = QStringLiteral("visible");
    for (int element = 0; element < ElementCount; ++element) {
        const bool present = isElementPresent(element);
        updatePage(view, QString::fromLatin1(ElementLabelFormat).arg(element), visible, present);
        for (int type = 0; type < RangeKindCount; ++type) {
            const int count = present ? rangeCountOf(type, element) : 0;
            for (int box = AllRangesBox; box <= LastRangeBox; ++box)
                updatePage(view, controlName(element, type, box), visible, box < count);
            updatePage(view, controlName(element, type, JumpSelectorControl), visible, present);
        }
    }
}

void GcfgDataMeasure::onUpdateRangeConfigList()
{
    const QString view = QString::fromLatin1(RangeConfigViewName);
    const QString text = QStringLiteral("text");
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (int element = 0; element < ElementCount; ++element) {
        if (!isElementPresent(element))
            continue;
        for (int type = 0; type < RangeKindCount; ++type) {
            const int count = rangeCountOf(type, element);
            readRangeSetting(type, element, rangeEditMask, rangeEditJump);
            // Entry n of the jump list must be range n, because the stored jump is used directly
            // as the list index. OFF therefore takes the place that All has among the boxes.
            QStringList jumpList;
            for (int range = 0; range < count; ++range) {
                const bool all = range == AllRangesBox;
                const QString rangeName = all ? QString::fromLatin1(AllRangesText) : rangeText(type, element, range);
                // A range past the last box is left out of the boxes but still offered in the jump
                // list.
                if (range <= LastRangeBox)
                    updatePage(view, controlName(element, type, range), text, rangeName);
                jumpList << (all ? QString::fromLatin1(JumpOffText) : rangeName);
            }
            emit updateOverJumpList(type, element, jumpList);
            emit updateOverJumpIndex(type, element, rangeEditJump);
        }
        // The count includes the All entry, so count - 1 is the index of the highest range.
        const float voltage =
            analyzer->voltageRangeValue(element, unsigned(rangeCountOf(RangeKindVoltage, element) - 1), LabelCrestMode);
        const float current =
            analyzer->currentRangeValue(element, unsigned(rangeCountOf(RangeKindCurrent, element) - 1), LabelCrestMode);
        updatePage(view, QString::fromLatin1(ElementLabelFormat).arg(element), text,
                   QString::fromLatin1(ElementLabelTextFormat)
                       .arg(element + 1)
                       .arg(labelNumber(voltage), labelNumber(current)));
    }
}

// Shows the stored masks without changing or sending them. The All box needs no special case,
// since its state is a bit of the mask like the others.
void GcfgDataMeasure::updateRangeConfigChecks()
{
    for (int element = 0; element < ElementCount; ++element) {
        if (!isElementPresent(element))
            continue;
        for (int type = 0; type < RangeKindCount; ++type) {
            const int boxes = boxCount(rangeCountOf(type, element));
            readRangeSetting(type, element, rangeEditMask, rangeEditJump);
            for (int box = AllRangesBox; box < boxes; ++box)
                setBoxChecked(element, type, box, quint32(rangeEditMask) & rangeBit(box));
        }
    }
}

// Enables every range of every present element and turns its jump off, in the settings only. The
// signal follows once all rows are stored, so a listener reading them finds the new values.
void GcfgDataMeasure::onResetRangeConfigWidget()
{
    for (int element = 0; element < ElementCount; ++element) {
        if (!isElementPresent(element))
            continue;
        for (int type = 0; type < RangeKindCount; ++type) {
            rangeEditMask = int(allRangesMask(rangeCountOf(type, element)));
            rangeEditJump = RangeJumpOff;
            writeRangeSetting(type, element, rangeEditMask, rangeEditJump);
        }
    }
    emit resetRangeConfigWidget();
}

void GcfgDataMeasure::setAllRanges(int type, int element, bool checked)
{
    readRangeSetting(type, element, rangeEditMask, rangeEditJump);
    const int count = rangeCountOf(type, element);
    const int boxes = boxCount(count);
    if (checked) {
        for (int box = AllRangesBox; box < boxes; ++box)
            setBoxChecked(element, type, box, true);
        // Built from the range count and not the box count, so a range without a box is enabled
        // too.
        rangeEditMask = int(allRangesMask(count));
    } else {
        // The highest enabled box stays: a row always keeps one range.
        bool kept = false;
        // Goes from the top down, so the first enabled box met is the highest. With five entries,
        // mask 31 and jump 2, box 4 is kept and the jump turned off, then boxes 3 to 0 are
        // cleared, leaving mask 16.
        for (int box = boxes - 1; box >= AllRangesBox; --box) {
            if (!kept && box != AllRangesBox && (rangeEditMask & rangeBit(box))) {
                kept = true;
                // A jump may only point to an enabled range. Among the boxes only the kept one
                // stays enabled, so a jump to another range is dropped.
                if (box != rangeEditJump) {
                    emit resetOverJumpState(type, element, rangeEditJump);
                    rangeEditJump = RangeJumpOff;
                    emit updateOverJumpIndex(type, element, RangeJumpOff);
                }
                continue;
            }
            rangeEditMask &= ~int(rangeBit(box));
            setBoxChecked(element, type, box, false);
        }
    }
    writeRangeSetting(type, element, rangeEditMask, rangeEditJump);
}

// Changes one range and keeps the All bit and the jump consistent with it. The All box itself is
// refused here, as setAllRanges handles it.
void GcfgDataMeasure::setOneRange(int type, int element, int range, bool checked)
{
    readRangeSetting(type, element, rangeEditMask, rangeEditJump);
    const int count = rangeCountOf(type, element);
    // Group members may have different range counts, so a range valid for the clicked element can
    // be missing on this one. That row is then left unchanged.
    if (range <= AllRangesBox || range >= count) {
        qWarning("GcfgDataMeasure::setOneRange: element %d has no range %d", element, range);
        return;
    }
    const bool hasBox = range <= LastRangeBox;
    if (checked) {
        rangeEditMask |= int(rangeBit(range));
        if (hasBox)
            setBoxChecked(element, type, range, true);
        // All is on exactly when every real range is. With a count of 5 and mask 14, adding range
        // 4 gives 30; its four enabled ranges equal 5 - 1, so the All bit makes it 31.
        if (enabledRanges(quint32(rangeEditMask), count) == count - 1) {
            rangeEditMask |= int(rangeBit(AllRangesBox));
            setBoxChecked(element, type, AllRangesBox, true);
        }
    } else {
        // One missing range is enough to make All untrue, so both bits go together: clearing range
        // 2 in mask 31 leaves 26.
        rangeEditMask &= ~int(rangeBit(AllRangesBox) | rangeBit(range));
        setBoxChecked(element, type, AllRangesBox, false);
        if (hasBox)
            setBoxChecked(element, type, range, false);
        // The jump must not point to a range that has just been disabled.
        if (range == rangeEditJump) {
            emit resetOverJumpState(type, element, range);
            rangeEditJump = RangeJumpOff;
            emit updateOverJumpIndex(type, element, RangeJumpOff);
        }
    }
    writeRangeSetting(type, element, rangeEditMask, rangeEditJump);
}

// Builds the list from rangeEditMask as it stands at the call, not from the settings.
void GcfgDataMeasure::sendRangeConfig(int type, int element)
{
    QString command = QLatin1String(rangeCommandPrefixes[type])
        + QString::fromLatin1(ConfigCommandFormat).arg(element + 1);
    const int count = rangeCountOf(type, element);
    // Starts after the All entry, which is never sent itself; the ranges are listed one by one.
    // Mask 26 sends the texts of ranges 1, 3 and 4.
    for (int range = AllRangesBox + 1; range < count; ++range) {
        if (rangeEditMask & rangeBit(range))
            command += rangeText(type, element, range) + QLatin1Char(',');
    }
    // Drops the last comma, or the blank when no range is enabled.
    command.chop(1);
    command += QLatin1Char('\n');
    sendCommand(command);
}

// Takes the jump from rangeEditJump, so the element's row must be loaded before the call.
void GcfgDataMeasure::sendOverJump(int type, int element)
{
    const QString target = rangeEditJump == RangeJumpOff ? QString::fromLatin1(JumpOffText)
                                                         : rangeText(type, element, rangeEditJump);
    sendCommand(QLatin1String(rangeCommandPrefixes[type])
                + QString::fromLatin1(JumpCommandFormat).arg(element + 1).arg(target));
}

void GcfgDataMeasure::setRangeConfigIndex(const QString &value, bool state)
{
    RangeControl box;
    if (!parseRangeControl(value, false, box))
        return;
    readRangeSetting(box.type, box.element, rangeEditMask, rangeEditJump);
    // Clearing the only bit left would leave the row without a range. The box is set checked
    // again, to undo the click on the page, and nothing is stored or sent.
    if (!state && qPopulationCount(quint32(rangeEditMask)) == 1) {
        setBoxChecked(box.element, box.type, box.control, true);
        return;
    }
    // Each call loads and stores the member's own row, so the ranges not touched by this change
    // may differ between members.
    for (int member : groupOfElement(box.element)) {
        if (box.control == AllRangesBox)
            setAllRanges(box.type, member, state);
        else
            setOneRange(box.type, member, box.control, state);
    }
    sendRangeConfig(box.type, box.element);
}

void GcfgDataMeasure::setRangeOverJump(const QString &value, int index)
{
    RangeControl selector;
    if (!parseRangeControl(value, true, selector))
        return;
    // Also refuses an index below the OFF entry, such as the -1 a selector reports when nothing is
    // selected.
    if (index < RangeJumpOff || index >= rangeCountOf(selector.type, selector.element)) {
        qWarning("GcfgDataMeasure::setRangeOverJump: \"%s\" has no range %d", qPrintable(value), index);
        return;
    }
    const QString key = QString::fromLatin1(WiringIdKey).arg(selector.element);
    const int wiringId = SettingsAccess::value(key, 0).toInt();
    QList<int> members = wiringId == 0 ? QList<int>() : GPowerAnalyzer::instance()->elementList(wiringId);
    // The analyzer's group may be empty or lack this element. The change then applies to the
    // element alone, so its own selector always takes effect.
    if (!members.contains(selector.element))
        members = {selector.element};
    for (int member : qAsConst(members)) {
        const int count = rangeCountOf(selector.type, member);
        // A member with fewer ranges cannot take this jump and keeps its stored one.
        if (index >= count)
            continue;
        readRangeSetting(selector.type, member, rangeEditMask, rangeEditJump);
        // Must come before the assignment below, since it reports the old jump range that is being
        // left.
        emit resetOverJumpState(selector.type, member, rangeEditJump);
        rangeEditJump = index;
        emit updateOverJumpIndex(selector.type, member, index);
        if (index != RangeJumpOff) {
            // A jump needs an enabled target, so choosing one also enables that range, and the All
            // bit follows if the row is now full. Turning the jump off leaves the mask alone.
            rangeEditMask |= int(rangeBit(index));
            if (index <= LastRangeBox)
                setBoxChecked(member, selector.type, index, true);
            if (enabledRanges(quint32(rangeEditMask), count) == count - 1) {
                rangeEditMask |= int(rangeBit(AllRangesBox));
                setBoxChecked(member, selector.type, AllRangesBox, true);
            }
        }
        writeRangeSetting(selector.type, member, rangeEditMask, rangeEditJump);
    }
    // The command carries the element's own stored jump.
    readRangeSetting(selector.type, selector.element, rangeEditMask, rangeEditJump);
    sendOverJump(selector.type, selector.element);
}
