/*
 * Cuts a frame's data packets out of the measurement image. packets() walks the elements, then the
 * groups, then the motor, and asks sends() about each block; harmonic blocks are put together
 * record by record in harmonicPayload(), the others are read whole. The object only refers to the
 * image and the selection, so both must outlive it and stay unchanged while the packets are cut.
 */
#include "FramePacketWriter.h"

#include "SimulatorPackets.h"

namespace L = WireLayout;

bool FramePacketWriter::sends(Area area, int subType) const
{
    using S = DataSelection;
    switch (subType) {
    case L::SubType::Basic:
    case L::SubType::GroupBasic:
    case L::SubType::CurrentRange:
    case L::SubType::VoltageRange:
        return true;
    default:
        break;
    }
    if (m_everyBlock)
        return true;
    // From here on the selected kinds decide. Some kinds also depend on the area: the flicker and
    // IEC blocks go out for elements only.
    switch (subType) {
    case L::SubType::WaveHeader:
    case L::SubType::FirstWave:
    case L::SubType::SecondWave:
        return m_selection.has(S::Wave);
    case L::SubType::HarmonicSummary:
        // The summary holds the record count by which the harmonic records
        // and bar values are placed, and the PLL frequency the vectors show.
        return m_selection.kinds() & (S::HarmonicInfo | S::Harmonics | S::Bar | S::Vector);
    case L::SubType::Harmonics:
        return m_selection.has(S::Harmonics);
    case L::SubType::Flicker:
        return area == Area::Element && m_selection.has(S::Flicker);
    case L::SubType::FlickerIfs:
        // Either flicker query brings this block, while the flicker record itself needs the first
        // of the two.
        return area == Area::Element && (m_selection.kinds() & (S::Flicker | S::FlickerIfs));
    case L::SubType::Sequence:
        return m_selection.has(S::Vector);
    case L::SubType::Delta:
        return m_selection.has(S::SigmaBasic);
    case L::SubType::FftHeader:
    case L::SubType::FftLines:
    case L::SubType::MotorFftHeader:
    case L::SubType::MotorFftLines:
        return m_selection.has(S::Fft);
    default:
        if (subType >= L::SubType::FirstIec && subType <= L::SubType::LastIec)
            return area == Area::Element && m_selection.has(S::IecHarmonic);
        // Blocks no query of this program asks for.
        return false;
    }
}

// The held records of the asked orders, in order; the order 501 names the
// last record held.
QByteArray FramePacketWriter::harmonicPayload(int firstRecord, int heldOrders) const
{
    QByteArray payload;
    for (int order = 0; order < heldOrders; ++order) {
        // With 100 held orders, a query for order 501 yields record 99. If order 99 is asked for
        // as well, the record still goes in once, because both cases share one condition. Other
        // orders beyond the held ones yield nothing.
        const bool asked = m_everyBlock || m_selection.hasOrder(order)
                        || (order == heldOrders - 1 && m_selection.hasOrder(L::Harmonic::LastOrder));
        if (asked)
            payload += m_image.read(firstRecord + order * L::Harmonic::RecordSize, L::Harmonic::RecordSize);
    }
    return payload;
}

QList<QByteArray> FramePacketWriter::packets(const Sources &sources, qint32 id) const
{
    QList<QByteArray> packets;
    const auto append = [&](Area area, quint32 status, int base, const L::Block &block) {
        if (!sends(area, block.subType))
            return;
        const int offset = base + block.offset;
        const QByteArray payload = block.subType == L::SubType::Harmonics ? harmonicPayload(offset, sources.heldOrders)
                                                                          : m_image.read(offset, block.size);
        // A harmonic query whose orders are all beyond the held ones gives an empty payload, and
        // then no packet is sent.
        if (!payload.isEmpty())
            packets << SimulatorPackets::dataPacket(block.subType, status, payload, id);
    };
    for (int e : sources.elements) {
        const quint32 status = quint32(L::elementStatus(e));
        for (const L::Block &block : L::ElementBlocks)
            append(Area::Element, status, L::elementArea(e), block);
        // The range words are addressed from the start of the image, not from the element's area,
        // hence the base of 0.
        append(Area::Element, status, 0, {L::SubType::CurrentRange, 4, L::currentRangeWord(e)});
        append(Area::Element, status, 0, {L::SubType::VoltageRange, 4, L::voltageRangeWord(e)});
    }
    for (int g : sources.groups) {
        for (const L::Block &block : L::GroupBlocks)
            append(Area::Group, quint32(L::groupStatus(g)), L::groupArea(g), block);
    }
    if (sources.motor) {
        // Motor blocks carry offsets from the start of the image too, so their base is 0 as well.
        for (const L::Block &block : L::MotorBlocks)
            append(Area::Motor, L::MotorStatus, 0, block);
    }
    return packets;
}
