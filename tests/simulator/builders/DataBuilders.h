#pragma once

#include "GlobalDataTypes.h"
#include "GpckDataBasicItem.h"
#include "StoreRecordTypes.h"
#include "KnownFrame.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>

// Builders of the instrument's configuration table, measurement block and
// stored records, shared by the simulated instrument and the tests so that
// both lay the records out the same way.
namespace DataBuilders {

template <typename T>
QByteArray bytesOf(const T &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(T)));
}

// The motor board's scaling factors: an analog channel's full scale is its
// range value / 1000 times two of them. The voltage channel (torque of motor
// 1) takes A and B; the current channel D and E (speed of motor 1), or D2 and
// E2 (torque of motor 2).
struct MotorScales
{
    float a;
    float b;
    float d;
    float e;
    float d2;
    float e2;
};
constexpr MotorScales KnownMotorScales{2.0f, 5.0f, 100.0f, 3.0f, 4.0f, 2.5f};

class ConfigTableBuilder
{
public:
    ConfigTableBuilder();

    // A power board in slot `element` (0-7).
    ConfigTableBuilder &element(int element, quint32 boardType = 1, quint32 ratingWord = 1);
    // Power boards only in these slots (0-7): the others are emptied.
    ConfigTableBuilder &onlyElements(const QList<int> &elements);
    // The motor board in slot 8.
    // Its scaling factors are the known ones (KnownMotorScales).
    ConfigTableBuilder &motorInSlot8(float crestFactor = 0.0f);
    // A motor board beside eight power boards (motor word bit 8).
    ConfigTableBuilder &motorBoard();
    // Wiring group `group` (0-2) of the given elements.
    ConfigTableBuilder &wiringGroup(int group, ZentoWiringGroupType wiring, const QList<int> &elements,
                                    ZentoDeltaCalculateType delta = DeltaDifference);
    // No element in any wiring group.
    ConfigTableBuilder &clearWiringGroups();
    ConfigTableBuilder &harmonicOrders(int min, int max);
    ConfigTableBuilder &crestFactor(float crest);
    // Range code and value kept up to date by the hub.
    ConfigTableBuilder &trackRanges(int element);
    ConfigTableBuilder &extSensor(int element, float ratio);
    // One element's board as the instrument reports it.
    ConfigTableBuilder &boardType(int element, quint32 boardType);
    ConfigTableBuilder &elementCrestFactor(int element, float crest);
    ConfigTableBuilder &scaling(int element, float vt, float ct);
    // The range codes the table reports and whether the instrument picks the
    // range itself (auto range: the hub then follows the frames' range words).
    ConfigTableBuilder &voltageRange(int element, quint32 code, bool autoRange);
    ConfigTableBuilder &currentRange(int element, quint32 code, bool autoRange);

    ELEMENT_BOARD_CONFIG_TYPE &board(int element) { return m_table.boards[element]; }
    const CONFIG_TABLE_TYPE &table() const { return m_table; }
    QByteArray payload() const { return bytesOf(m_table); }

private:
    CONFIG_TABLE_TYPE m_table;
};

// The usual bench set-up: eight power boards in three wiring groups (3P4W of
// elements 1-3, 3P3W(3V3A) of 4-6, 1P3W of 7-8) and a motor board.
ConfigTableBuilder fullConfiguration();

// Writes a spectrum into an FFT header block and its line block.
void writeFftBlocks(quint8 *headerBlock, quint8 *lineBlock, const FftSpectrum &spectrum);

// The harmonics the simulated instrument reports in its bar data, by channel
// (0-7 elements, 8-10 wiring groups), bar function (0-13) and order: U(1) =
// 230 V and U(k) = 230/k at odd orders, near 0 at even ones; I alike from 5 A;
// P = U × I, negative at order 5. Channel c scales every value by 1 + c/10.
float knownBarValue(int channel, int function, int order);
constexpr int KnownBarNegativeOrder = 5;
// Bar data entries as the instrument sends them: u32 order, u32 function,
// float value, little-endian, for the orders first to last.
QByteArray barEntries(int channel, int function, int first, int last, int nanOrder = -1);

// The results of the user-defined functions F1, F2, ... as the instrument
// sends them in one packet: per function a little-endian i32 state (0 a value,
// 1 none, 2 overflow) and its float value.
struct UserFunctionResult
{
    qint32 status = 0;
    float value = 0.0f;
};
QByteArray userFunctionResults(const QVector<UserFunctionResult> &results);

// The known waves (KnownFrame) in the program's records.
void writeWaveHeader(quint8 *header, qint32 pointsPerWidth, qint32 validPoints, qint32 firstPoint = 0,
                     qint32 pointStep = 1);
SAMPLE_TYPE knownWavePoint(double peak, int point, double phase = 0.0);
void writeKnownWave(SAMPLE_TYPE *samples, double peak, double phase = 0.0);

class MeasurementBlockBuilder
{
public:
    MeasurementBlockBuilder();

    G_GLOBAL_DATA_TABLE_TYPE &block() { return *m_block; }
    ELEMENT_DATA_TYPE &element(int element) { return m_block->elements[element]; }
    WIRING_GROUP_DATA_TYPE &group(int group) { return m_block->wiringGroups[group]; }
    MOTOR_DATA_TYPE &motor() { return m_block->motor; }
    // The block seen as the instrument's image, to write at the layout's offsets.
    FrameImage &image() { return *m_image; }

    // The known readings (KnownFrame::fill) laid into the block.
    MeasurementBlockBuilder &fillFrame(int frame = 0);
    MeasurementBlockBuilder &harmonics(int element, quint32 recordCount);
    MeasurementBlockBuilder &groupHarmonics(int group, quint32 recordCount);
    MeasurementBlockBuilder &rangeStatus(int element, quint32 voltage, quint32 current);
    // The element's order-1 record: U, I and phi (degrees), with P, S, Q and
    // lambda that follow from them; at least two harmonic records counted.
    MeasurementBlockBuilder &fundamental(int element, float u, float i, float phi);
    // The wiring group's phase angles phiU1-U2, phiU1-U3, phiU1-I1, phiU1-I2,
    // phiU1-I3 (degrees) and its unbalances Unb(-) and Unb(0) (percent).
    MeasurementBlockBuilder &groupPhaseAngles(int group, const std::array<float, 5> &angles,
                                              float unbalanceNegative = 0.0f, float unbalanceZero = 0.0f);
    MeasurementBlockBuilder &elementSpectrum(int element, const FftSpectrum &spectrum);
    MeasurementBlockBuilder &motorSpectrum(const FftSpectrum &spectrum);

private:
    std::unique_ptr<G_GLOBAL_DATA_TABLE_TYPE> m_block;
    // The block seen as the instrument's image, for the known readings.
    std::unique_ptr<FrameImage> m_image;
};

// A store configuration with the given masks and counts.
struct StoreCounts
{
    quint32 basic = 1;
    quint32 samples = 0;
    quint32 harmonics = 0;
};
ELEMENT_CONFIG_TYPE storeConfig(quint32 elementMask, quint32 groupMask, quint32 motorWord, const StoreCounts &element,
                                const StoreCounts &group = StoreCounts(), quint32 motorRecords = 2,
                                quint32 motorSamples = 0);

// Current: this program's store. First: 92-byte summaries and a 4-byte word
// before a wiring group's harmonics. FirstWithoutGroupWord: the first layout
// without that word.
enum class RecordLayout { Current, First, FirstWithoutGroupWord };

// One stored record of the block, laid out as the store writes it.
QByteArray storedRecord(const G_GLOBAL_DATA_TABLE_TYPE &block, const ELEMENT_CONFIG_TYPE &config,
                        const QStringList &itemTexts = QStringList(), RecordLayout layout = RecordLayout::Current);

// Record `index` of an LVRT capture of elements 1 to 3 laid out by `config`:
// `samples` points each of three-phase sines, 216 points a cycle and 100 V at
// the peak, every current in phase at a fiftieth of its voltage, the sines
// running on from record to record; behind it `trailerBytes` of zeros where
// the instrument puts its statistics.
QByteArray lvrtCaptureRecord(const ELEMENT_CONFIG_TYPE &config, int index, quint32 samples, int trailerBytes);

} // namespace DataBuilders
