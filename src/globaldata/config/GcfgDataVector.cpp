/*
 * Keeps the settings of two phasor plots and refills what they draw. cfgDataInit reads the
 * settings from the store and guiInit pushes them to the settings page. Edits on the page arrive
 * in the slots, which go through the setters to store and signal a value and, for items, scales
 * and linkage, also send instrument commands. Each refresh clears both plots' snapshots and then
 * fills a group or an element snapshot for each shown plot, depending on its item index. Plots
 * count from 0 inside the model and from 1 in keys, commands and page objects, so plotNumber
 * stands between the two.
 */
#include "GcfgDataVector.h"

#include "ConnectManager.h"
#include "ElementRangeHost.h"
#include "GPowerAnalyzer.h"
#include "GglobalDataTable.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "MeasureWindow.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"
#include "VectorWindowHost.h"
#include "View.h"

#include <QMutexLocker>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

using SettingsAccess::key;

// Item indexes below this are elements (0 to 7); the wiring groups follow directly at 8 to 10, so
// one index names either kind.
constexpr int ElementItemCount = GcfgDataVector::FirstGroupItem;
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
constexpr int ScaleTextDecimals = 1;
constexpr int StoredScaleDecimals = 2;
constexpr int FundamentalOrder = 1;

constexpr const char *VoltScaleObject = "VecUScale%1";
constexpr const char *CurrentScaleObject = "VecIScale%1";
constexpr const char *SyncModeObject = "VecSyncMode%1";
constexpr const char *ScreenObject = "VectorScreen";
constexpr const char *NumericSwitchObject = "VectorNumSwitch";
constexpr const char *IndexProperty = "index";
constexpr const char *CheckedProperty = "checked";
constexpr const char *TextProperty = "text";

// The vector block of a wiring group or an element: an 8-byte head, then
// records of 33 floats, record 0 first; value n of record r lies at byte
// 8 + 132 r + 4 n. A group's block starts with its sequence and phase-angle
// record (values 17 and 18 of record 0 are Unb(-) and Unb(0) at bytes 76 and
// 80, values 27 to 31 the phase angles at 116 to 132) and runs on into the
// area behind it; an element's is the element's block 21. Values are copied
// by position, so every read stays inside the area the block lies in.
class VectorBlock
{
public:
    static constexpr std::size_t HeadBytes = 8;
    static constexpr int ValuesPerRecord = 33;

    VectorBlock(const quint8 *start, std::size_t available)
        : m_start(start)
        , m_available(available)
    {
    }

    float value(int record, int value) const
    {
        float result = 0.0f;
        copy(record, value, &result, 1);
        return result;
    }

    // Values first to first + count - 1 of the record; those beyond the area read 0.
    void copy(int record, int first, float *values, int count) const
    {
        for (int n = 0; n < count; ++n) {
            // Record 1, value 0 lies at 8 + 33 * 4 = byte 140, directly behind value 32 of record
            // 0 at byte 136.
            const std::size_t offset =
                HeadBytes + (std::size_t(record) * ValuesPerRecord + std::size_t(first + n)) * sizeof(float);
            // The zero goes in first, so a value that does not fit is still defined. The check
            // covers all four bytes of the float, and memcpy puts no alignment demand on the
            // source address.
            values[n] = 0.0f;
            if (offset + sizeof(float) <= m_available)
                std::memcpy(&values[n], m_start + offset, sizeof(float));
        }
    }

private:
    const quint8 *m_start;
    std::size_t m_available;
};

constexpr int UnbalanceNegativeValue = 17;
constexpr int UnbalanceZeroValue = 18;
constexpr int FirstAngleValue = 27;

// The area runs from the sequence member to the end of the whole structure, not just to the end of
// that member, because record 1 is read from it as well. Moving members behind sequence therefore
// changes what the group values mean.
VectorBlock groupVectorBlock(const WIRING_GROUP_DATA_TYPE &data)
{
    constexpr std::size_t start = offsetof(WIRING_GROUP_DATA_TYPE, sequence);
    return VectorBlock(reinterpret_cast<const quint8 *>(&data) + start, sizeof(data) - start);
}

VectorBlock elementVectorBlock(const ELEMENT_DATA_TYPE &data)
{
    return VectorBlock(data.block21, sizeof(data.block21));
}

// Plot 0 or 1 as the keys, commands and page objects number it.
int plotNumber(int plot)
{
    return plot + 1;
}

// Builds the sign from its code point, so the text does not depend on the encoding of the source;
// group 1 gives "ΣB".
QString groupItemName(int group)
{
    return QString(QChar(0x03A3)) + QChar(QLatin1Char(char('A' + group)));
}

// The page shows one decimal while the store keeps two: 2.37 appears as "2.4" but is saved as
// "2.37".
QString scaleText(float value)
{
    return QString::number(double(value), 'f', ScaleTextDecimals);
}

// A line from the origin for a phasor of the given magnitude, turned by -angle
// degrees, as long against the outer circle as the magnitude is against the
// peak range; without a known range there is no scale to draw it on.
VectorLine phasor(float magnitude, float peakRange, float angle)
{
    VectorLine line;
    // Written as a negated comparison so that a NaN range is caught along with zero and negative
    // ones; the result is then a line of zero length.
    if (!(peakRange > 0.0f) || !std::isfinite(peakRange))
        return line;
    // A magnitude of 5 on a range of 10 gives 3 * 5 / 10 = 1.5. At an angle of 90 degrees the line
    // ends at (0, -1.5), at -90 degrees at (0, 1.5). A magnitude above the range is not clipped
    // and reaches past the outer circle.
    const double length = double(VectorFullScaleCoordinate) * double(magnitude) / double(peakRange);
    const double radians = double(angle) * DegreesToRadians;
    line.x2 = float(length * std::cos(radians));
    line.y2 = float(-length * std::sin(radians));
    return line;
}

} // namespace

GcfgDataVector::GcfgDataVector(QObject *parent)
    : IModule(parent)
{
    // With a direct connection refreshItemLists runs in the thread that emits the change and is
    // finished before the emit returns.
    connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::wiringChanged, this, &GcfgDataVector::refreshItemLists,
            Qt::DirectConnection);
    // The callback holds a bare pointer to this model, which is why the destructor has to take it
    // out again.
    GglobalDataTable::instance()->setWindowRefresh(MW_VECTOR, [this] { slotDataUpdate(); });
}

GcfgDataVector::~GcfgDataVector()
{
    // A later model may have taken the refresh over.
    if (instance() == this)
        GglobalDataTable::instance()->setWindowRefresh(MW_VECTOR, nullptr);
}

// Other code relies on the form of these names: setItemWiringType finds an index by comparing
// texts, and refreshItemLists reads an element's number back from the last character. Names must
// stay distinct, and element numbers must stay a single digit.
QString GcfgDataVector::vectorItemName(int index)
{
    if (index >= 0 && index < ElementItemCount)
        return QStringLiteral("Element%1").arg(index + 1);
    if (isGroupItem(index))
        return groupItemName(index - FirstGroupItem);
    return QString();
}

// Loads the model only: nothing is signalled or written to the page, so guiInit has to follow for
// the page to show the values. The group names are dropped here and come back with the next
// refreshItemLists; the element names stay.
void GcfgDataVector::cfgDataInit()
{
    using SettingsAccess::stored;
    m_groupNames.clear();
    // A damaged store may hold counts and indexes the snapshots and name table cannot take.
    const uchar screens = uchar(stored(VectorKeys::ScreenNums, 1u).toUInt());
    // A stored 0 becomes 1 and a stored 5 becomes 2.
    m_screenCount = uchar(qBound(1, int(screens), PlotCount));
    for (int plot = 0; plot < PlotCount; ++plot) {
        const unsigned index = stored(VectorKeys::GroupIndex, plotNumber(plot), 0u).toUInt();
        // Any index of 11 or more falls back to 0, the first element, so the later array and name
        // lookups stay in range.
        m_plots[plot].itemIndex = index < unsigned(ItemCount) ? int(index) : 0;
    }
    for (int plot = 0; plot < PlotCount; ++plot)
        m_plots[plot].voltScale = stored(VectorKeys::VoltScale, plotNumber(plot), 1.0).toFloat();
    for (int plot = 0; plot < PlotCount; ++plot)
        m_plots[plot].currentScale = stored(VectorKeys::CurrentScale, plotNumber(plot), 1.0).toFloat();
    m_vectorInfoOn = stored(VectorKeys::IsVectorInfoOn, true).toBool();
    for (int plot = 0; plot < PlotCount; ++plot)
        m_plots[plot].scalesLinked = stored(VectorKeys::IsSyncOn, plotNumber(plot), true).toBool();
}

void GcfgDataVector::guiInit()
{
    // The page object counts its choices from 0, so one screen is index 0 and two screens are
    // index 1. setVectorScreens does the reverse.
    updatePage(QString::fromLatin1(ScreenObject), IndexProperty, int(m_screenCount) - 1);
    updatePage(QString::fromLatin1(NumericSwitchObject), CheckedProperty, m_vectorInfoOn);
    for (int plot = 0; plot < PlotCount; ++plot) {
        const int number = plotNumber(plot);
        emit updateVectorWiringTypeList(number, m_elementNames + m_groupNames);
        emit updateVectorWiringTypeCurText(number, vectorItemName(m_plots[plot].itemIndex));
        updateScaleText(VoltScaleObject, plot, m_plots[plot].voltScale);
        updateScaleText(CurrentScaleObject, plot, m_plots[plot].currentScale);
        updatePage(key(SyncModeObject, number), CheckedProperty, m_plots[plot].scalesLinked);
    }
}

// The reference points into the model, and refreshSnapshots overwrites the object in place. A
// caller that needs the values beyond the next refresh must copy them. The static empty snapshot
// keeps the reference valid for a plot out of range.
const VectorElementSnapshot &GcfgDataVector::elementSnapshot(int plot) const
{
    static const VectorElementSnapshot none;
    return isPlot(plot) ? m_elements[plot] : none;
}

const VectorGroupSnapshot &GcfgDataVector::groupSnapshot(int plot) const
{
    static const VectorGroupSnapshot none;
    return isPlot(plot) ? m_groups[plot] : none;
}

// The host writes into locals that start at 0, so either pointer may be null and a missing host
// yields 0 for both ranges. phasor turns a range of 0 into a line of zero length.
void GcfgDataVector::elementRanges(int element, float *voltageRange, float *currentRange)
{
    float voltage = 0.0f;
    float current = 0.0f;
    if (const ElementRangeHost *ranges = ElementRangeHost::current())
        ranges->getScaledPeakRange(element, &voltage, &current);
    if (voltageRange)
        *voltageRange = voltage;
    if (currentRange)
        *currentRange = current;
}

// Uses the same folding as the snapshot angles, so an angle from elsewhere can be shown beside
// them in the same convention.
void GcfgDataVector::normalizeAngle(float &angle) const
{
    wrapPhaseAngle(angle);
}

// The limit is applied before the comparison: asking for 5 while 2 screens are set changes
// nothing, stores nothing and signals nothing.
void GcfgDataVector::setScreenCount(uchar count)
{
    count = std::min(count, uchar(PlotCount));
    if (count == m_screenCount)
        return;
    m_screenCount = count;
    SettingsAccess::setValue(key(VectorKeys::ScreenNums), int(count));
    emit sigVectorScreenChanged(count);
}

void GcfgDataVector::setVectorInfoOn(bool on)
{
    if (on == m_vectorInfoOn)
        return;
    m_vectorInfoOn = on;
    SettingsAccess::setValue(key(VectorKeys::IsVectorInfoOn), on);
    emit sigValNumericInfoOn(on);
}

// Stores and signals even when the index is unchanged, but sends no command and leaves the
// snapshots alone; setItemWiringType does both itself. The index is expected to be one that
// vectorItemName knows, 0 to 10. The signal carries the plot counted from 0, while the key uses 1
// or 2.
void GcfgDataVector::setItemGroupIndex(int plot, int index)
{
    if (!isPlot(plot))
        return;
    m_plots[plot].itemIndex = index;
    SettingsAccess::setValue(key(VectorKeys::GroupIndex, plotNumber(plot)), index);
    emit sigElementNumberchanged(plot, index);
}

void GcfgDataVector::setVoltScale(int plot, float value)
{
    if (storeScale(plot, Scale::Voltage, value))
        emit sigUValuechanged(plot, value);
}

void GcfgDataVector::setCurrentScale(int plot, float value)
{
    if (storeScale(plot, Scale::Current, value))
        emit sigIValuechanged(plot, value);
}

bool GcfgDataVector::storeScale(int plot, Scale scale, float value)
{
    // Both sides are widened from float, so the limits 0.1 and 100 themselves are accepted.
    if (!isPlot(plot) || double(value) < double(MinScale) || double(value) > double(MaxScale))
        return false;
    const bool voltage = scale == Scale::Voltage;
    (voltage ? m_plots[plot].voltScale : m_plots[plot].currentScale) = value;
    // The store gets rounded text while the model keeps the full value: 0.126 stays in use until
    // cfgDataInit next reads it back as 0.13.
    SettingsAccess::setValue(key(voltage ? VectorKeys::VoltScale : VectorKeys::CurrentScale, plotNumber(plot)),
                             QString::number(double(value), 'f', StoredScaleDecimals));
    return true;
}

void GcfgDataVector::retranslateSettingsView()
{
    VectorWindowHost *window = VectorWindowHost::current();
    if (View *view = window ? window->settingView() : nullptr)
        view->onShow();
}

void GcfgDataVector::setVectorScreens(const QVariant &value, int channel)
{
    // The choice arrives in the channel, counted from 0: channel 0 means one screen, channel 1
    // two. Bounding comes before the narrowing to uchar, since 256 would otherwise wrap to 0;
    // setScreenCount then applies the real limit of 2.
    Q_UNUSED(value)
    setScreenCount(uchar(qBound(0, channel + 1, int(UCHAR_MAX))));
    // Fills a plot that has just become visible at once, without waiting for the next frame.
    refreshSnapshots();
}

void GcfgDataVector::setValNumSwitch(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    setVectorInfoOn(value.toBool());
}

void GcfgDataVector::setItemWiringType(const QVariant &value, int channel)
{
    // The channel is the plot number 1 or 2 here, used as it is in the command and less one for
    // the model.
    if (channel != 1 && channel != 2)
        return;
    // Only the offered names reach the instrument: the object comes from the
    // name's index, never from the text itself.
    const QString text = value.toString();
    // Ends at ItemCount when no name matches. An empty text matches nothing, because each index
    // below ItemCount has a name.
    int index = 0;
    while (index < ItemCount && vectorItemName(index) != text)
        ++index;
    if (index == ItemCount) {
        qWarning("GcfgDataVector::setItemWiringType: no item named \"%s\"", qPrintable(text));
        return;
    }
    // "ΣB" has index 9 and gives 'A' + 9 - 8, hence "SIGMB"; "Element3" has index 2 and gives "3".
    const QString object = isGroupItem(index)
        ? QStringLiteral("SIGM") + QLatin1Char(char('A' + index - FirstGroupItem))
        : QString::number(index + 1);
    ConnectManager::instance()->sendCommand(QString::fromLatin1(VectorCommands::ItemObject).arg(channel).arg(object));
    setItemGroupIndex(channel - 1, index);
    refreshSnapshots();
}

// This slot and the next three differ only in the plot and scale they fix; the channel plays no
// part, and editScale does the work.
void GcfgDataVector::setItem1UValue(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    editScale(0, Scale::Voltage, value);
}

void GcfgDataVector::setItem2UValue(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    editScale(1, Scale::Voltage, value);
}

void GcfgDataVector::setItem1IValue(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    editScale(0, Scale::Current, value);
}

void GcfgDataVector::setItem2IValue(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    editScale(1, Scale::Current, value);
}

void GcfgDataVector::setItem1ZoomMode(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    setZoomMode(0, value.toBool());
}

void GcfgDataVector::setItem2ZoomMode(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    setZoomMode(1, value.toBool());
}

void GcfgDataVector::editScale(int plot, Scale edited, const QVariant &value)
{
    // Text that is not a number converts to 0, which lies below the smallest scale, so the setters
    // leave the model's scale unchanged.
    const float x = value.toFloat();
    const bool voltage = edited == Scale::Voltage;
    if (voltage)
        setVoltScale(plot, x);
    else
        setCurrentScale(plot, x);
    const char *editedObject = voltage ? VoltScaleObject : CurrentScaleObject;
    if (m_plots[plot].scalesLinked) {
        // The page sends the edited scale itself; the partner is the model's to send.
        if (voltage)
            setCurrentScale(plot, x);
        else
            setVoltScale(plot, x);
        // With plot 0 linked, a voltage scale of 2.5 also becomes its current scale, and the
        // command sent is "DISP:VECT:PLOT1:ISCA 2.5 " with its line feed.
        const char *partnerCommand = voltage ? VectorCommands::CurrentScale : VectorCommands::VoltScale;
        ConnectManager::instance()->sendCommand(
            QString::fromLatin1(partnerCommand).arg(plotNumber(plot)).arg(double(x), 0, 'g', -1));
        // Both texts are written, the edited one too, so that the two fields show the number in
        // the same one-decimal form.
        updateScaleText(CurrentScaleObject, plot, x);
        updateScaleText(VoltScaleObject, plot, x);
    } else {
        updateScaleText(editedObject, plot, x);
    }
}

// The plot is not checked here, so callers must pass 0 or 1, as both zoom slots do. Unlinking
// leaves the two scales as they are.
void GcfgDataVector::setZoomMode(int plot, bool on)
{
    m_plots[plot].scalesLinked = on;
    SettingsAccess::setValue(key(VectorKeys::IsSyncOn, plotNumber(plot)), on);
    emit sigZoomChang(plot, on);
    ConnectManager::instance()->sendCommand(
        QString::fromLatin1(VectorCommands::Link).arg(plotNumber(plot)).arg(on ? 1 : 0));
    if (on) {
        const float scale = m_plots[plot].currentScale;
        setVoltScale(plot, scale);
        updateScaleText(VoltScaleObject, plot, scale);
    }
}

// The window, its view or the page may be absent, and the update is then dropped. The model still
// holds the value, and guiInit writes the whole state to the page again.
void GcfgDataVector::updatePage(const QString &objectName, const char *property, const QVariant &value)
{
    VectorWindowHost *window = VectorWindowHost::current();
    View *root = window ? window->settingView() : nullptr;
    if (!root)
        return;
    if (View *page = root->findView(QString::fromLatin1(PageViewName)))
        page->updateData(objectName, QString::fromLatin1(property), value);
}

void GcfgDataVector::updateScaleText(const char *objectFormat, int plot, float value)
{
    updatePage(key(objectFormat, plotNumber(plot)), TextProperty, scaleText(value));
}

// Rebuilds the choices from scratch. Elements come from the analyzer's element bits, groups from
// the mask: 5 has bits 0 and 2 set and offers "ΣA" and "ΣC". Plots that show a group no longer in
// the mask are moved to an element.
void GcfgDataVector::refreshItemLists(int wiringNumber)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    m_elementNames.clear();
    m_groupNames.clear();
    for (int element = 0; element < ElementItemCount; ++element) {
        if (analyzer->isElementBitSet(element))
            m_elementNames << vectorItemName(element);
    }
    for (int group = 0; group < GlobalData::WiringGroupCount; ++group) {
        if (wiringNumber & (1 << group))
            m_groupNames << groupItemName(group);
    }
    const QStringList names = m_elementNames + m_groupNames;
    emit updateVectorWiringTypeList(1, names);
    emit updateVectorWiringTypeList(2, names);
    for (int plot = 0; plot < PlotCount; ++plot) {
        const int index = m_plots[plot].itemIndex;
        // Only group items are tested; a plot showing an element keeps its index. With mask 5,
        // index 9 looks at bit 1, which is clear, so that group is gone.
        const bool groupGone = index >= FirstGroupItem && !(wiringNumber & (1 << (index - FirstGroupItem)));
        if (groupGone && !m_elementNames.isEmpty()) {
            // Names were added in ascending order, so the first is the lowest element: "Element3"
            // gives 3 and the plot moves to index 2. Without any element left the plot keeps its
            // old index.
            const int lowest = m_elementNames.first().right(1).toInt();
            setItemGroupIndex(plot, lowest - 1);
        }
    }
    // Sent after the lists and after the fallback above, so the text names the item now selected
    // and the choices are already in place.
    emit updateVectorWiringTypeCurText(1, vectorItemName(m_plots[0].itemIndex));
    emit updateVectorWiringTypeCurText(2, vectorItemName(m_plots[1].itemIndex));
}

void GcfgDataVector::slotDataUpdate()
{
    refreshSnapshots();
}

// Clearing both plots first means that a hidden plot, or one whose item cannot be read, shows an
// empty snapshot and not the previous frame. Each plot then fills at most one kind: the group pass
// skips elements and the element pass skips groups.
void GcfgDataVector::refreshSnapshots()
{
    for (int plot = 0; plot < PlotCount; ++plot) {
        m_groups[plot] = VectorGroupSnapshot();
        m_elements[plot] = VectorElementSnapshot();
    }
    const int shown = std::min(int(m_screenCount), PlotCount);
    // m_groupNumber is overwritten for each plot, so the last shown one decides: a group on plot 0
    // and an element on plot 1 leave it at 0.
    for (int plot = 0; plot < shown; ++plot)
        updateWiringGroupVectors(plot);
    for (int plot = 0; plot < shown; ++plot)
        updateElementVectors(plot);
}

void GcfgDataVector::namePllSource(QString &name, quint32 &namedSource, quint32 source)
{
    if (source == namedSource)
        return;
    namedSource = source;
    // Even sources are voltages and odd ones currents, two per element: 0 is "U1", 1 is "I1", 5 is
    // "I3" (5 / 2 + 1 = 3). The remembered source starts at ~0u, which is none of these, so the
    // first refresh writes a name.
    if (source == ExternalClockPll)
        name = QStringLiteral("EXT CLK");
    else
        name = QLatin1Char(source % 2 ? 'I' : 'U') + QString::number(source / 2 + 1);
}

// The target needs room for VectorValueCount floats, one more than the readings copied, and the
// last stays 0. Both callers hold the element's mutex, since the record is read in place.
void GcfgDataVector::copyFundamental(const ELEMENT_DATA_TYPE &data, float *values)
{
    std::fill(values, values + VectorValueCount, 0.0f);
    if (data.harmonicSummary.recordCount == 0)
        return;
    // Records are indexed by harmonic order, so the fundamental is record 1, not record 0.
    const HARMONIC_RECORD_TYPE &record = data.harmonics.records[FundamentalOrder];
    values[VecU] = record.u;
    values[VecI] = record.i;
    values[VecP] = record.p;
    values[VecS] = record.s;
    values[VecQ] = record.q;
    values[VecLambda] = record.lambda;
    values[VecPhi] = record.phi;
    wrapPhaseAngle(values[VecPhi]);
}

// Works in two passes: the first finds the members with their ranges and wiring type, the second
// copies angles and readings. The early returns leave whatever is already filled and keep the rest
// empty.
void GcfgDataVector::updateWiringGroupVectors(int plot)
{
    const int index = m_plots[plot].itemIndex;
    if (!isGroupItem(index)) {
        m_groupNumber = 0;
        return;
    }
    // Index 9 is group 2. elementList and the board configuration use this number counted from 1,
    // while wiringGroupObject counts from 0.
    const int groupNumber = index - FirstGroupItem + 1;
    m_groupNumber = groupNumber;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    GsysWiringGroup *group = analyzer->wiringGroupObject(groupNumber - 1);
    if (!group)
        return;
    VectorGroupSnapshot &snapshot = m_groups[plot];
    // Held to the end of the method, with the element mutexes taken one at a time inside it. Code
    // that needs both must take the group's first, or the two can deadlock.
    QMutexLocker groupLock(group->mutex());
    snapshot.blockCount = int(group->data.harmonicSummary.recordCount);
    const QList<int> kept = analyzer->elementList(groupNumber);
    if (kept.isEmpty())
        return;
    quint32 source = 0;
    // The group's PLL source and frequency are those of the last element in its list.
    analyzer->pllSourceFrequency(kept.last(), &source, &snapshot.pllFrequency);
    namePllSource(m_groupPllNames[plot], m_groupPllSources[plot], source);

    // The wiring ids come from the instrument: more members than the snapshot
    // holds are left out.
    int members = 0;
    float largestVoltage = 0.0f;
    float largestCurrent = 0.0f;
    const int slotCount = analyzer->numberOfElements();
    for (int slot = 0; slot < slotCount && members < VectorGroupSnapshot::MaxMembers; ++slot) {
        GsysElementNormal *element = analyzer->elementObject(slot);
        if (!element || !analyzer->isElementBitSet(slot))
            continue;
        {
            QMutexLocker elementLock(element->mutex());
            if (element->boardConfig.wiringGroup != quint32(groupNumber))
                continue;
            snapshot.members[members] = slot;
            // Count and wiring type are taken from each member in turn, so the last one found
            // stands. This count is the configured one and may differ from the members found here,
            // which is why buildGroupLines is given the local counter.
            snapshot.memberCount = int(element->boardConfig.groupElementCount);
            snapshot.wiringType = int(element->boardConfig.wiringType);
        }
        float voltage = 0.0f;
        float current = 0.0f;
        elementRanges(slot, &voltage, &current);
        // All members are drawn against the largest range so that their lengths can be compared:
        // with ranges of 300 and 600, a reading of 300 reaches 1.5, half the outer radius, for
        // either member.
        largestVoltage = std::max(largestVoltage, voltage);
        largestCurrent = std::max(largestCurrent, current);
        ++members;
    }
    snapshot.voltageRange = largestVoltage;
    snapshot.currentRange = largestCurrent;
    switch (snapshot.wiringType) {
    case 3:
        snapshot.layout = VectorGroupSnapshot::LayoutTwoVoltagesFirst;
        break;
    case 1:
    case 2:
        snapshot.layout = VectorGroupSnapshot::LayoutTwoPairs;
        break;
    default:
        snapshot.layout = VectorGroupSnapshot::LayoutAll;
        break;
    }
    // At a PLL frequency of 0 the ranges, members and layout are kept, but angles, readings and
    // lines stay zero.
    if (snapshot.pllFrequency == 0.0f)
        return;

    const VectorBlock block = groupVectorBlock(group->data);
    // Six values from 27 on end at value 32, the last of record 0, so the copy does not run into
    // record 1.
    block.copy(0, FirstAngleValue, snapshot.angles, VectorGroupSnapshot::SlotCount);
    for (float &angle : snapshot.angles)
        wrapPhaseAngle(angle);
    snapshot.unbalanceNegative = block.value(0, UnbalanceNegativeValue);
    snapshot.unbalanceZero = block.value(0, UnbalanceZeroValue);
    block.copy(1, 0, snapshot.groupValues, VectorGroupSnapshot::GroupValueCount);
    for (int member = 0; member < members; ++member) {
        GsysElementNormal *element = analyzer->elementObject(snapshot.members[member]);
        QMutexLocker elementLock(element->mutex());
        copyFundamental(element->data, snapshot.memberValues[member]);
    }
    // Has to come last, since the lines are made from the ranges, angles and member readings
    // filled above.
    buildGroupLines(snapshot, members);
}

void GcfgDataVector::buildGroupLines(VectorGroupSnapshot &group, int foundMembers)
{
    constexpr int PhaseCount = 3;
    const int members = std::min(foundMembers, PhaseCount);
    for (int phase = 0; phase < PhaseCount; ++phase) {
        if (phase >= members)
            break;
        const float *values = group.memberValues[phase];
        // U1 lies on the reference axis; the others by their angles to it.
        group.lines[phase] = phasor(values[VecU], group.voltageRange, group.slotAngle(phase));
        // The currents follow the three voltages: phase 1 uses slot 4, whose angle is angles[3],
        // U1-I2.
        group.lines[PhaseCount + phase] =
            phasor(values[VecI], group.currentRange, group.slotAngle(PhaseCount + phase));
    }
}

void GcfgDataVector::updateElementVectors(int plot)
{
    const int index = m_plots[plot].itemIndex;
    // A group plot draws from the group snapshot.
    if (index < 0 || index >= ElementItemCount)
        return;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    VectorElementSnapshot &snapshot = m_elements[plot];
    quint32 source = 0;
    analyzer->pllSourceFrequency(index, &source, &snapshot.pllFrequency);
    namePllSource(m_elementPllNames[plot], m_elementPllSources[plot], source);
    GsysElementNormal *element = analyzer->elementObject(index);
    if (!element)
        return;
    {
        // One lock spans both copies, so readings and series belong to the same state of the
        // element; it is released before the range lookup below.
        QMutexLocker elementLock(element->mutex());
        copyFundamental(element->data, snapshot.values);
        if (element->data.harmonicSummary.recordCount != 0) {
            const VectorBlock block = elementVectorBlock(element->data);
            // Series 0 takes values 0 to 4 of record 0 and series 1 takes values 5 to 9.
            for (int series = 0; series < VectorElementSnapshot::SeriesCount; ++series)
                block.copy(0, series * VectorElementSnapshot::SeriesLength, snapshot.series[series],
                           VectorElementSnapshot::SeriesLength);
        }
    }
    snapshot.phaseUI = snapshot.values[VecPhi];
    float voltageRange = 0.0f;
    float currentRange = 0.0f;
    elementRanges(index, &voltageRange, &currentRange);
    snapshot.voltage = phasor(snapshot.values[VecU], voltageRange, 0.0f);
    // The voltage lies on the reference axis and the current is turned from it by phi: at 30
    // degrees and full range it ends near (2.6, -1.5), so a positive phi points to negative y.
    snapshot.current = phasor(snapshot.values[VecI], currentRange, snapshot.values[VecPhi]);
}
