// The trend points the instrument pushes, its automatic limits and time per
// division, and the clearing of the collected points.
#include "GcfgDataTrend.h"

#include "GPowerAnalyzer.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "TrendWindowHost.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Every packet logs a line; kept below the default level so that the
// per-update path formats nothing.
Q_LOGGING_CATEGORY(lcTrendPackets, "zento.trend.packets", QtInfoMsg)

const char *payloadOf(const PACKET_DATA_S *packet)
{
    return reinterpret_cast<const char *>(packet) + PacketFormat::HeaderSize;
}

template <typename T>
T readValue(const char *bytes)
{
    return qFromLittleEndian<T>(bytes);
}

template <>
double readValue<double>(const char *bytes)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

constexpr qint32 StatusPacketType = PacketFormat::StatusPacket;
constexpr qint32 DataPacketType = PacketFormat::DataPacket;

} // namespace

void GcfgDataTrend::onUpdateTrend(PACKET_DATA_S *packet)
{
    if (!packet)
        return;
    // The points of a frame come in many packets, spread over as many reads
    // as the link needs: the trend window repaints with the other shown
    // windows once the frame is whole, not at every packet, so that a screen
    // paints each frame once and never half of one. What a status packet
    // changes shows at once.
    bool shown = false;
    if (packet->type == DataPacketType) {
        updateTrendData(packet);
    } else if (packet->type == StatusPacketType) {
        switch (packet->status) {
        case UpperLimitCode:
        case LowerLimitCode: shown = onMinMaxUpdate(packet); break;
        case ClearCode:
            slotClearTrend(QVariant(), 0);
            shown = true;
            break;
        case TimePerDivCode:
            onSecDivUpdate(packet);
            shown = true;
            break;
        default: break;
        }
    }
    if (!shown)
        return;
    if (TrendWindowHost *window = TrendWindowHost::current())
        window->requestRepaint();
}

void GcfgDataTrend::updateTrendData(PACKET_DATA_S *packet)
{
    if (!packet) {
        qDebug() << "fatal error!";
        return;
    }
    qCDebug(lcTrendPackets) << "trendData comming,channelId=" << packet->status << "packetSubType="
                            << packet->subType;
    switch (packet->subType) {
    case ValuesSubType: updateTrendData(m_trendValues, packet); break;
    case TimesSubType: updateTrendData(m_trendTimes, packet); break;
    case SpansSubType:
    case BaseTimesSubType: {
        if (packet->length != SpansPayloadSize) {
            qDebug() << "fatal error!, packetLength=" << packet->length;
            return;
        }
        const char *payload = payloadOf(packet);
        for (int i = 0; i < TrendCount; ++i) {
            if (packet->subType == SpansSubType)
                m_trendSpans[i] = readValue<double>(payload + i * sizeof(double));
            else
                m_trendBaseTimes[i] = readValue<qint64>(payload + i * sizeof(qint64));
        }
        break;
    }
    default: break;
    }
}

template <typename T>
void GcfgDataTrend::updateTrendData(QVector<T> *queues, PACKET_DATA_S *packet)
{
    const quint32 trend = packet->status;
    if (trend >= quint32(TrendCount)) {
        qDebug() << "fatal error!, channelID=" << trend;
        return;
    }
    const int count = int(packet->length / sizeof(T));
    QVector<T> &queue = queues[trend];
    // Emptied first: a vector that is not shared keeps its capacity.
    queue.clear();
    queue.resize(count);
    const char *payload = payloadOf(packet);
    T *values = queue.data();
    for (int j = 0; j < count; ++j)
        values[j] = readValue<T>(payload + std::size_t(j) * sizeof(T));
}

bool GcfgDataTrend::onMinMaxUpdate(PACKET_DATA_S *packet)
{
    if (packet->length != LimitPayloadSize || packet->id < 0 || packet->id >= TrendCount) {
        qDebug() << "fatal error!, count=" << packet->length << "packetId=" << packet->id;
        return false;
    }
    const uchar trend = uchar(packet->id);
    const double value = readValue<double>(payloadOf(packet));
    // A trend in manual mode keeps the limits the user gave it; these came
    // from the instrument, so nothing is sent back.
    if (m_scales[trend].scaleMode != ScaleAuto)
        return false;
    // The instrument repeats its automatic limits with every frame; only a
    // new one is stored and shown.
    const TrendScale &scale = m_scales[trend];
    if ((packet->status == UpperLimitCode ? scale.upperLimit : scale.lowerLimit) == value)
        return false;
    if (packet->status == UpperLimitCode)
        changeUpperLimit(trend, value, false);
    else
        changeLowerLimit(trend, value, false);
    return true;
}

void GcfgDataTrend::onSecDivUpdate(PACKET_DATA_S *packet)
{
    if (packet->length != TimePerDivPayloadSize) {
        qDebug() << "fatal error!, count=" << packet->length;
        return;
    }
    changeTimePerDiv(int(readValue<quint32>(payloadOf(packet))));
}

void GcfgDataTrend::slotClearTrend()
{
    // While hold is on the shown points stay frozen.
    if (isHoldOn())
        return;
    dropCollectedData();
    m_cursorOneValid = m_cursorTwoValid = false;
    slotUpdateRateChanged();
    emit sigClearTrend();
}

void GcfgDataTrend::slotClearTrend(QVariant value)
{
    Q_UNUSED(value)
    slotClearTrend();
}

void GcfgDataTrend::slotClearTrend(QVariant value, int channel)
{
    Q_UNUSED(value)
    Q_UNUSED(channel)
    slotClearTrend();
}

void GcfgDataTrend::slotUpdateRateChanged()
{
    const unsigned interval = GPowerAnalyzer::instance()->updateInterval();
    // Without an interval there is no point density to compute; the last
    // figures stay.
    if (interval == 0 || m_timePerDiv == 0)
        return;
    m_updateRate = interval;
    const double screen = double(m_timePerDiv) * 1000.0 * DivisionsPerScreen;
    const double updatesPerScreen = screen / m_updateRate;
    if (m_pointCapacity >= updatesPerScreen) {
        m_decimating = false;
        m_decimationRatio = 0;
        m_pointFraction = m_updateRate / screen;
        m_pointsPerScreen = updatesPerScreen < 1.0 ? 1 : int(std::ceil(updatesPerScreen));
    } else {
        m_decimating = true;
        m_pointsPerScreen = m_pointCapacity;
        m_pointFraction = -1.0;
        m_decimationRatio = int(qint64(updatesPerScreen) / m_pointCapacity);
    }
}

void GcfgDataTrend::onMaxHarOrderChanged(int orderMax)
{
    for (const TrendItem &item : m_items) {
        if (unsigned(item.orderNum) > unsigned(orderMax)) {
            slotClearTrend();
            return;
        }
    }
}

void GcfgDataTrend::onMinHarOrderChanged(int orderMin)
{
    for (const TrendItem &item : m_items) {
        if (unsigned(item.orderNum) < unsigned(orderMin)) {
            slotClearTrend();
            return;
        }
    }
}
