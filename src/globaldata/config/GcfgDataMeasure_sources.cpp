/*
 * Keeps the PLL and sync source of the elements in step between the settings, the commands and the
 * source page. One set of methods serves both kinds: the type argument picks an entry of
 * SourceKinds with the keys, the command and the list shape. A choice made on the page goes
 * through changeSource, which also carries it to the elements with the same wiring id. The page is
 * filled by initSource, a group takes over its first element's source in copyGroupSource, and
 * reapplySources pushes the stored choices through changeSource again. Sources are stored as an
 * index into the full list, whichever elements are present.
 */
#include "GcfgDataMeasure.h"

#include "MeasureCommands.h"
#include "SettingsAccess.h"

#include <QDebug>

namespace {

const char SourceFrameFormat[] = "sourceFrame_%1";
const char ExternalClockText[] = "EXT CLK";
// The lists show "EXT CLK", but a command takes the shorter word; commandWord swaps them.
const char ExternalClockWord[] = "EXT";
const char NoSourceText[] = "NONE";
// Index of the external clock in the full lists, after U1, I1 ... U8, I8.
constexpr int ExternalClockIndex = 16;
constexpr int VoltageOutput = 1;
constexpr int CurrentOutput = 2;
constexpr int OtherOutput = 0;

// What differs between the PLL source and the sync source.
struct SourceKind
{
    QLatin1String indexKey;
    QLatin1String outputModeKey;
    QLatin1String command;
    // The sync source may also be none.
    bool withNone;
};

// Indexed directly with the source type, so the order has to follow the values of PllSourceType
// and SyncSourceType.
const SourceKind SourceKinds[] = {
    {SettingsKeys::ElementPllPllIndexFormat, SettingsKeys::ElementPllOutputModeFormat, MeasureCommands::PllSource,
     false},
    {SettingsKeys::ElementSyncSyncIndexFormat, SettingsKeys::ElementSyncOutputModeFormat, MeasureCommands::SyncSource,
     true},
};

// The channels of the elements (all of them, or the present ones), then the
// external clock, then none for the sync source.
QStringList sourceList(bool presentOnly, bool withNone)
{
    QStringList list;
    for (int element = 0; element < GcfgDataMeasure::ElementCount; ++element) {
        // In the full list, element n (from 0) has its channels at 2n and 2n + 1, so U3 is index
        // 4. Leaving out an absent element shifts all later entries, so an index into the short
        // list must not be stored.
        if (!presentOnly || GcfgDataMeasure::isElementPresent(element))
            list << QStringLiteral("U%1").arg(element + 1) << QStringLiteral("I%1").arg(element + 1);
    }
    list << QString::fromLatin1(ExternalClockText);
    if (withNone)
        list << QString::fromLatin1(NoSourceText);
    return list;
}

// The index must lie inside fullList, since at() does not accept one outside it.
QString commandWord(const QStringList &fullList, int index)
{
    return index == ExternalClockIndex ? QString::fromLatin1(ExternalClockWord) : fullList.at(index);
}

// Only the first letter counts: "U3" gives 1, "I3" gives 2, "EXT CLK" and "NONE" give 0.
int outputMode(const QString &text)
{
    if (text.startsWith(QLatin1Char('U')))
        return VoltageOutput;
    if (text.startsWith(QLatin1Char('I')))
        return CurrentOutput;
    return OtherOutput;
}

QString elementKey(QLatin1String format, int element)
{
    return QString(format).arg(element);
}

int wiringIdOf(int element)
{
    return SettingsAccess::value(elementKey(SettingsKeys::ElementWiringIdFormat, element), 0).toInt();
}

// The stored source index of an element in the full list; one outside it reads as 0.
int storedSourceIndex(const SourceKind &kind, const QStringList &fullList, int element)
{
    const int index = SettingsAccess::value(elementKey(kind.indexKey, element), 0).toInt();
    // The limit depends on the kind: 17 (NONE) is valid among the 18 sync entries, but reads as 0
    // (U1) among the 17 PLL entries.
    return index >= 0 && index < fullList.size() ? index : 0;
}

} // namespace

void GcfgDataMeasure::ChangePllsourceSettings(int elment, const QVariant &value)
{
    changeSource(PllSourceType, elment, value);
}

void GcfgDataMeasure::ChangeSyncsourceSettings(int elment, const QVariant &value)
{
    changeSource(SyncSourceType, elment, value);
}

// Takes the element number from 1. A text missing from the full list or a number out of range is
// logged and changes nothing.
void GcfgDataMeasure::changeSource(int type, int element, const QVariant &value)
{
    const SourceKind &kind = SourceKinds[type];
    const QStringList list = sourceList(false, kind.withNone);
    const QString text = value.toString();
    const int index = list.indexOf(text);
    if (element < 1 || element > ElementCount || index < 0) {
        qWarning("GcfgDataMeasure: no source \"%s\" for element %d", qPrintable(text), element);
        return;
    }
    // Settings keys and wiring ids count elements from 0, commands and combo box signals from 1:
    // element 3 is stored under index 2.
    const int chosen = element - 1;
    const int group = wiringIdOf(chosen);
    const QString word = commandWord(list, index);
    sendCommand(QString(kind.command).arg(element).arg(word));
    SettingsAccess::setValue(elementKey(kind.indexKey, chosen), index);
    for (int other = 0; other < ElementCount; ++other) {
        // Id 0 means that the element is in no group, so elements with id 0 do not follow each
        // other.
        if (other == chosen || group == 0 || wiringIdOf(other) != group)
            continue;
        emit updateSourceComboBoxText(type, other + 1, text);
        SettingsAccess::setValue(elementKey(kind.indexKey, other), index);
        sendCommand(QString(kind.command).arg(other + 1).arg(word));
        if (type == PllSourceType)
            emit pllSourceChanged(other, word);
        else
            emit syncSourceChanged(other, word);
    }
    SettingsAccess::setValue(elementKey(kind.outputModeKey, chosen), outputMode(text));
}

bool GcfgDataMeasure::initPllsource()
{
    initSource(PllSourceType);
    return true;
}

bool GcfgDataMeasure::initSyncsource()
{
    initSource(SyncSourceType);
    return true;
}

// Only announces what is stored: no command is sent and no setting is written.
void GcfgDataMeasure::initSource(int type)
{
    const SourceKind &kind = SourceKinds[type];
    const QStringList full = sourceList(false, kind.withNone);
    const QStringList page = sourceList(true, kind.withNone);
    for (int element = 0; element < ElementCount; ++element) {
        // The frames are shown or hidden in the PLL pass alone; the sync pass leaves them as they
        // are.
        if (type == PllSourceType) {
            updatePage(QString::fromLatin1(SourceViewName), QString::fromLatin1(SourceFrameFormat).arg(element + 1),
                       QStringLiteral("visible"), isElementPresent(element));
            qDebug() << "pllSourse = " << SettingsAccess::value(elementKey(kind.indexKey, element), 0).toInt();
        }
        // The stored index counts in the full list while the page lists only
        // the present elements' channels: the source is announced by its text.
        const int index = storedSourceIndex(kind, full, element);
        emit updateSourceComboBoxList(type, element + 1, page);
        emit updateSourceComboBoxText(type, element + 1, full.at(index));
    }
}

void GcfgDataMeasure::copyGroupSource(int type, int elementStart, int elementCount)
{
    const SourceKind &kind = SourceKinds[type];
    const QStringList full = sourceList(false, kind.withNone);
    const int index = storedSourceIndex(kind, full, elementStart);
    const QString word = commandWord(full, index);
    // Start 2 with a count of 3 gives last = 4, so elements 3 and 4 take over the source of 2. A
    // count of 0 or 1 leaves the loop empty, and qMin stops a group that would run past the last
    // element.
    const int last = qMin(elementStart + elementCount - 1, int(ElementCount) - 1);
    for (int element = elementStart + 1; element <= last; ++element) {
        emit updateSourceComboBoxText(type, element + 1, full.at(index));
        SettingsAccess::setValue(elementKey(kind.indexKey, element), index);
        if (type == PllSourceType)
            emit pllSourceChanged(element, word);
        else
            emit syncSourceChanged(element, word);
    }
}

void GcfgDataMeasure::reapplySources(int type)
{
    const SourceKind &kind = SourceKinds[type];
    const QStringList full = sourceList(false, kind.withNone);
    for (int element = 0; element < ElementCount; ++element) {
        // Read anew in each pass, because changeSource has by then overwritten the other members
        // of a group: the member with the lowest index decides the source of its whole group.
        const QString text = full.at(storedSourceIndex(kind, full, element));
        emit updateSourceComboBoxText(type, element + 1, text);
        changeSource(type, element + 1, text);
    }
}
