/*
 * Writes a filler byte over the places in a frame image or configuration table that hold no value,
 * leaving the placed fields as they are. For a frame, each record's start comes from WireLayout
 * and its open ranges from the header; the configuration boards work the other way round, their
 * open bytes being the gaps between the listed fields.
 */
#include "OpenBytes.h"

#include "FrameImage.h"
#include "WireLayout.h"

namespace OpenBytes {

namespace L = WireLayout;

namespace {

void fillBasic(FrameImage &image, int basic, quint8 filler)
{
    fill(image.data() + basic, BasicRecord, filler);
    for (int k = 0; k < L::Basic::PowerRecordCount; ++k)
        fill(image.data() + basic + L::Basic::powerRecord(k), PowerRecord, filler);
}

// heldOrders may be at most 502, the records a 66,264-byte block holds at 132 bytes each; 0 leaves
// the order records alone.
void fillHarmonics(FrameImage &image, int summary, int firstRecord, int heldOrders, quint8 filler)
{
    fill(image.data() + summary, HarmonicSummary, filler);
    for (int order = 0; order < heldOrders; ++order)
        fill(image.data() + firstRecord + order * L::Harmonic::RecordSize, HarmonicRecord, filler);
}

} // namespace

void fillFrame(FrameImage &image, const Sources &sources, quint8 filler)
{
    for (int e : sources.elements) {
        fillBasic(image, L::elementBasic(e), filler);
        fillHarmonics(image, L::elementSummary(e), L::elementHarmonic(e, 0), sources.heldOrders, filler);
        fill(image.data() + L::elementBlock(e, L::SubType::Flicker), FlickerRecord, filler);
        fill(image.data() + L::elementBlock(e, L::SubType::WaveHeader), WaveHeader, filler);
        fill(image.data() + L::elementBlock(e, L::SubType::FftHeader), FftHeader, filler);
        char *iec = image.data() + L::elementBlock(e, L::SubType::FirstIec);
        fill(iec, IecLiveBlock, filler);
        // The last entry starts at 1208 + 1500 * 16 = 25208, so its closing four bytes are the
        // first word of the FFT header, which is open too and takes the same filler.
        for (int entry = 0; entry < IecSpectrumEntries; ++entry)
            fill(iec + IecSpectrumEntriesAt + entry * IecSpectrumEntryBytes, IecSpectrumEntry, filler);
    }
    for (int g : sources.groups) {
        fillBasic(image, L::groupBasic(g), filler);
        fillHarmonics(image, L::groupSummary(g), L::groupHarmonic(g, 0), sources.heldOrders, filler);
        fill(image.data() + L::groupDelta(g), DeltaRecord, filler);
        fill(image.data() + L::groupSequence(g), SequenceRecord, filler);
    }
    if (sources.motor) {
        for (int m = 0; m < L::Motor::Inputs; ++m)
            fill(image.data() + L::motorRecord(m), MotorRecord, filler);
        fill(image.data() + L::motorBlock(L::SubType::WaveHeader), WaveHeader, filler);
        fill(image.data() + L::motorBlock(L::SubType::MotorFftHeader), FftHeader, filler);
    }
}

void fillConfiguration(QByteArray &table, quint8 filler)
{
    constexpr int BoardCount = 8;
    // 28 + 8 * 1024 = 8220 bytes are needed; a shorter table stays untouched.
    if (table.size() < ConfigBoardsAt + BoardCount * BoardSize)
        return;
    std::memset(table.data() + ConfigHeaderKept.offset, filler, std::size_t(ConfigHeaderKept.size));
    for (int board = 0; board < BoardCount; ++board) {
        char *start = table.data() + ConfigBoardsAt + board * BoardSize;
        // Where the next gap starts: {20, 4} fills 0 to 19 and moves it to 24, then {60, 8} fills
        // 24 to 59. BoardPlaced must stay ascending and free of overlaps, or a gap's size turns
        // negative and converts to a huge count.
        int open = 0;
        for (const Range &placed : BoardPlaced) {
            std::memset(start + open, filler, std::size_t(placed.offset - open));
            open = placed.offset + placed.size;
        }
        std::memset(start + open, filler, std::size_t(BoardSize - open));
    }
}

} // namespace OpenBytes
