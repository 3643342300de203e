// The X-Y packets and the texts read from the published series.
#include "GXYViewDataManager.h"

#include "PacketFormat.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"
#include "XyItemValueFormatter.h"
#include "XyWindowHost.h"

#include <QtEndian>

#include <cstring>

namespace {

const QString NanText = QStringLiteral("nan");
constexpr unsigned HalfTurnDegree = 180;

// Payload bytes follow a header of fixed size. The readers below start from this address and take
// their bounds from packet->length.
const char *payloadOf(const PACKET_DATA_S *packet)
{
    return reinterpret_cast<const char *>(packet) + PacketFormat::HeaderSize;
}

// The bytes pass through an integer and then memcpy, because the payload address need not be
// aligned for Value and a pointer cast would break the aliasing rules. Bits and Value must have
// the same size, since the copy takes sizeof value bytes out of bits.
template <typename Value, typename Bits>
Value readLittleEndian(const char *bytes)
{
    const Bits bits = qFromLittleEndian<Bits>(bytes);
    Value value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float readFloat(const char *bytes)
{
    return readLittleEndian<float, quint32>(bytes);
}

// Phase angles shown from 0 to 360 degrees come from the second set.
bool showsFullTurn(int function)
{
    return GpckDataBasicItem::instance()->isAngleItem(function)
        && SettingsAccess::value(SettingsKeys::GuiMeasureDegree, HalfTurnDegree).toUInt()
        == GXYViewDataManager::FullTurnDegree;
}

} // namespace

// Sorts a packet by subtype; each reader then takes the series or item index from packet->status.
// Unknown subtypes are ignored.
void GXYViewDataManager::onUpdateXY(PACKET_DATA_S *packet)
{
    switch (packet->subType) {
    case SampleArraySubType: getXyData(packet); break;
    case FloatScaleSubType:
    case TimeScaleSubType: getXyScale(packet); break;
    case ScaleLimitsSubType: getScaleLimits(packet); break;
    default: break;
    }
}

void GXYViewDataManager::getXyData(PACKET_DATA_S *packet)
{
    const quint32 index = packet->status;
    if (index >= quint32(SeriesCount))
        return;
    // Integer division drops trailing bytes that do not fill a whole sample.
    const quint32 count = packet->length / SampleSize;
    // Checked before the resize, so an oversized count leaves the earlier samples as they were.
    if (count > quint32(MaxSamples)) {
        qWarning("FATAL ERROR!, points=%u", count);
        return;
    }
    QVector<float> &samples = m_receiveSeries[index].series()->samples();
    samples.resize(int(count));
    // Converts the samples as 32-bit words straight into the float vector, so the bit patterns are
    // kept and no number is converted.
    qFromLittleEndian<quint32>(payloadOf(packet), count, samples.data());
    // The Y2 array of either set triggers publishing, so X and Y1 must arrive before it to appear
    // in the same step.
    if (index == ItemY2 || index == ItemY2 + ItemCount)
        publishSet();
}

// Hands both sets over together. Arrays and scales arrive in the receive series, and the readers
// below look only at the display series, so a half-received set stays out of the plot.
void GXYViewDataManager::publishSet()
{
    for (int n = 0; n < SeriesCount; ++n)
        m_displaySeries[n] = m_receiveSeries[n];
    requestPlotUpdate();
}

void GXYViewDataManager::getXyScale(PACKET_DATA_S *packet)
{
    const quint32 index = packet->status;
    if (index >= quint32(SeriesCount))
        return;
    const bool time = packet->subType == TimeScaleSubType;
    const quint32 recordSize = time ? TimeScaleRecordSize : FloatScaleRecordSize;
    if (packet->length < recordSize) {
        qWarning("X-Y scale record of subtype %d refused: %u bytes", packet->subType, packet->length);
        return;
    }
    // The second set repeats the items after the first: with three items, index 4 is item 1 of the
    // second set.
    const int item = int(index) % ItemCount;
    XYViewDataInfo &series = m_receiveSeries[index];
    // The old contents go first, then the type is set; a record refused above leaves the series
    // untouched.
    series.series()->reset();
    series.setType(time ? VariantDataBase::U64Series : VariantDataBase::FloatSeries, item);
    series.series()->setItemIndex(item);

    const char *payload = payloadOf(packet);
    QVariant values[4];
    // Four fields lie back to back, 8 bytes apart for time and 4 for floats, in the order upper,
    // lower, span, present.
    for (int field = 0; field < 4; ++field) {
        if (time)
            values[field] = QVariant(qFromLittleEndian<quint64>(payload + field * sizeof(quint64)));
        else
            values[field] = QVariant(readFloat(payload + field * sizeof(float)));
    }
    series.setUpperValue(values[0]);
    series.setLowerValue(values[1]);
    series.setSpanValue(values[2]);
    series.setPresentValue(values[3]);
}

void GXYViewDataManager::getScaleLimits(PACKET_DATA_S *packet)
{
    // Bounded by ItemCount, not SeriesCount: the limits belong to an item and are not kept per
    // set.
    const quint32 index = packet->status;
    if (index >= quint32(ItemCount))
        return;
    if (packet->length < ScaleLimitsRecordSize) {
        qWarning("X-Y scale limits refused: %u bytes", packet->length);
        return;
    }
    const char *payload = payloadOf(packet);
    scales[index].upper = readLittleEndian<double, quint64>(payload);
    scales[index].lower = readLittleEndian<double, quint64>(payload + sizeof(double));
}

void GXYViewDataManager::requestPlotUpdate()
{
    if (XyWindowHost *window = XyWindowHost::current())
        window->updatePlot();
}

const XYViewDataInfo &GXYViewDataManager::plotSeries(int axis) const
{
    // The axis is used as an index without a check, so it must lie from 0 to ItemCount - 1.
    return m_displaySeries[showsFullTurn(items[axis].item) ? axis + ItemCount : axis];
}

void GXYViewDataManager::fillPlotSeries(XYViewDataInfo &x, XYViewDataInfo &y1, XYViewDataInfo &y2) const
{
    XYViewDataInfo *targets[ItemCount] = {&x, &y1, &y2};
    // Each axis picks its set by itself, so X may come from the first set while Y1 comes from the
    // second.
    for (int i = 0; i < ItemCount; ++i)
        *targets[i] = m_displaySeries[showsFullTurn(items[i].item) ? i + ItemCount : i];
}

QString GXYViewDataManager::itemValueText(int item)
{
    if (item < 0 || item >= ItemCount)
        return InvalidValueMark;
    const bool secondSet = showsFullTurn(items[item].item);
    XYViewDataInfo &series = m_displaySeries[secondSet ? item + ItemCount : item];
    if (series.isEmpty())
        return InvalidValueMark;
    const QVariant present = series.presentValue();
    QString text = XyItemValueFormatter(items[item], present.toULongLong(), present.toFloat(), series.seriesType(),
                                        true)
                       .valueText();
    // Replaced before the test below, so a "nan" from the first set also counts as a reading that
    // cannot be shown.
    if (!secondSet && text == NanText)
        text = InvalidValueMark;
    // A reading that cannot be shown empties the series, so the plot drops it too.
    if (text.contains(InvalidValueMark) && (secondSet || XyWindowHost::current()))
        series.series()->reset();
    return text;
}

QString GXYViewDataManager::itemLabelText(int item) const
{
    if (item < 0 || item >= ItemCount)
        return QString();
    // Only the label is wanted, so the value is passed as zero; the type comes from the first set
    // in either angle mode.
    return XyItemValueFormatter(items[item], 0, 0.0f, m_displaySeries[item].seriesType(), true).labelText().trimmed();
}

QString GXYViewDataManager::itemTitleText(int item) const
{
    if (item < 0 || item >= ItemCount)
        return QString();
    return XyItemValueFormatter(items[item], 0, 0.0f, m_displaySeries[item].seriesType(), true).titleText().trimmed();
}

QString GXYViewDataManager::axisValueText(int item, int seriesType, const quint64 *intValue,
                                          const float *floatValue) const
{
    if (item < 0 || item >= ItemCount)
        return InvalidValueMark;
    // A null pointer stands for zero, so a caller passes just the value that fits seriesType.
    return XyItemValueFormatter(items[item], intValue ? *intValue : 0, floatValue ? *floatValue : 0.0f, seriesType,
                                false)
        .valueText();
}
