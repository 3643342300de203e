/*
 * Checks that a packet's payload lands at the fixed byte offset its status and subType select, and
 * that the rest of the measurement block keeps its bytes. Before each test, init() fills the block
 * with one byte value and takes a snapshot; the test builds a header and payload, passes them to
 * the placement, and compares the block with the snapshot or with an expected copy. Harmonic and
 * bar tests first set the record count inside the element, because placement reads it from the
 * block. Expected offsets are plain numbers, so a shifted struct layout fails here.
 */
#include "DataPlacement.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Must differ from the payload bytes: changedRange() cannot see a byte overwritten with its old
// value. The payloads use 0x5A, and harmonicRecords() fills with 0x11 to 0x50.
constexpr char Fill = char(0xAB);
constexpr int BlockSize = int(sizeof(G_GLOBAL_DATA_TABLE_TYPE));
// Distance in bytes from one element's area to the next; element 3 starts at 2 * 446320 = 892640.
constexpr int ElementArea = 446320;
constexpr int SummaryCountInElement = 24348;

PACKET_DATA_S header(quint32 status, qint32 subType, quint32 length)
{
    PACKET_DATA_S h;
    std::memset(&h, 0, sizeof h);
    h.magic = PacketFormat::Magic;
    h.type = PacketFormat::DataPacket;
    h.status = status;
    h.subType = subType;
    h.length = length;
    return h;
}

// Each record starts with its little-endian order, and the remaining bytes depend on that order,
// so a record put in another's place shows up. Orders 64 apart share the same fill and differ in
// the order field alone.
QByteArray harmonicRecords(const QList<qint32> &orders)
{
    QByteArray payload;
    for (qint32 order : orders) {
        QByteArray record(DataPlacement::HarmonicRecordSize, char(0x11 + (order & 0x3F)));
        qToLittleEndian(order, record.data());
        payload += record;
    }
    return payload;
}

} // namespace

// Placement of data packets into the measurement block: every byte outside the
// target block must stay as it was.
class TestDataPlacement : public QObject
{
    Q_OBJECT

private:
    DataPlacement m_placement;
    std::unique_ptr<G_GLOBAL_DATA_TABLE_TYPE> m_block{new G_GLOBAL_DATA_TABLE_TYPE};
    // Copy of the block that changes are measured against. Setup that writes to the block has to
    // retake it, or its own bytes count as changes.
    QByteArray m_before;

    char *bytes() { return reinterpret_cast<char *>(m_block.get()); }

    // The element index is zero-based, while the packet status for the same element is one higher.
    void setOrderCount(int element, quint32 count)
    {
        qToLittleEndian(count, bytes() + element * ElementArea + SummaryCountInElement);
        m_before = QByteArray(bytes(), BlockSize);
    }

    // The first and one past the last changed byte; (-1, -1) when unchanged.
    QPair<int, int> changedRange() const
    {
        const char *now = reinterpret_cast<const char *>(m_block.get());
        int first = -1;
        int last = -1;
        // Gaps count as part of the range: two separate writes give one span from the start of the
        // first to the end of the second.
        for (int i = 0; i < BlockSize; ++i) {
            if (now[i] != m_before.at(i)) {
                if (first < 0)
                    first = i;
                last = i + 1;
            }
        }
        return {first, last};
    }

private slots:
    void init()
    {
        std::memset(m_block.get(), Fill, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        m_before = QByteArray(bytes(), BlockSize);
    }

    void placesAtTheFixedOffsets_data()
    {
        QTest::addColumn<quint32>("status");
        QTest::addColumn<qint32>("subType");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("offset");
        // Two element areas plus 64: 2 * 446320 + 64 = 892704.
        QTest::newRow("element 3 voltage samples") << 3u << 2 << 12000 << 892704;
        QTest::newRow("element 1 header") << 1u << 1 << 64 << 0;
        // The block ends exactly at the element's boundary, 446064 + 256 = 446320, so one byte too
        // many would reach the next area.
        QTest::newRow("element 8 block 21") << 8u << 21 << 256 << 7 * ElementArea + 446064;
        QTest::newRow("element 2 block 33") << 2u << 33 << 24016 << ElementArea + 134032;
        QTest::newRow("element 5 block 15") << 5u << 15 << 164 << 4 * ElementArea + 109460;
        QTest::newRow("motor record") << 9u << 4 << 96 << 3618676;
        QTest::newRow("motor block 35") << 9u << 35 << 24016 << 3594660;
        // Status 10 selects the group area at index 1 and status 11 the one at index 2, each
        // 354944 bytes long.
        QTest::newRow("group 2 basic") << 10u << 23 << 272 << 3690788 + 354944;
        QTest::newRow("group 3 delta") << 11u << 24 << 48 << 3690788 + 2 * 354944 + 66624;
        QTest::newRow("element 1 voltage range word") << 1u << 26 << 4 << 4755620;
        QTest::newRow("element 8 current range word") << 8u << 25 << 4 << 4755652 + 28;
        // The same place as element 8's current range word, since 4755652 + 28 = 4755680.
        QTest::newRow("motor current range word") << 9u << 25 << 4 << 4755680;
        QTest::newRow("motor voltage range word") << 9u << 26 << 4 << 4755648;
    }
    void placesAtTheFixedOffsets()
    {
        QFETCH(quint32, status);
        QFETCH(qint32, subType);
        QFETCH(int, length);
        QFETCH(int, offset);
        const QByteArray payload(length, char(0x5A));
        DataPlacement::Written written;
        QCOMPARE(m_placement.place(header(status, subType, quint32(length)), payload.constData(), m_block.get(),
                                   &written),
                 DataPlacement::Result::Placed);
        QCOMPARE(changedRange(), qMakePair(offset, offset + length));
        QCOMPARE(qMakePair(written.offset, written.length), qMakePair(qint64(offset), qint64(length)));
    }

    void refusesUnknownPlaces_data()
    {
        QTest::addColumn<quint32>("status");
        QTest::addColumn<qint32>("subType");
        QTest::newRow("status 12") << 12u << 1;
        QTest::newRow("subType 19") << 1u << 19;
        QTest::newRow("negative subType") << 1u << -4;
        // Status 10 is accepted with subType 23 above, so a refusal depends on the pair, not on
        // the status alone.
        QTest::newRow("group has no samples") << 10u << 2;
    }
    void refusesUnknownPlaces()
    {
        QFETCH(quint32, status);
        QFETCH(qint32, subType);
        const QByteArray payload(64, char(0x5A));
        QCOMPARE(m_placement.place(header(status, subType, 64), payload.constData(), m_block.get()),
                 DataPlacement::Result::Refused);
        QCOMPARE(changedRange(), qMakePair(-1, -1));
    }

    void copiesNoMoreThanTheBlockOrThePayload_data()
    {
        QTest::addColumn<qint32>("subType");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("changed");
        QTest::newRow("oversized samples") << 2 << 12100 << 12000;
        QTest::newRow("short basic record") << 4 << 100 << 100;
    }
    void copiesNoMoreThanTheBlockOrThePayload()
    {
        QFETCH(qint32, subType);
        QFETCH(int, length);
        QFETCH(int, changed);
        const QByteArray payload(length, char(0x5A));
        m_placement.place(header(1, subType, quint32(length)), payload.constData(), m_block.get());
        // Offsets inside element 1, whose area starts at 0. A row with a subType other than 2 or 4
        // needs its own offset here.
        const int offset = subType == 2 ? 64 : 24064;
        QCOMPARE(changedRange(), qMakePair(offset, offset + changed));
    }

    void passesOnWhatIsNotKept()
    {
        // With a null payload and length 0, the result has to come from the header alone.
        for (qint32 subType : {9, 20, 27, 30, 31, 36, 41, 48, 4096})
            QCOMPARE(m_placement.place(header(1, subType, 0), nullptr, m_block.get()),
                     DataPlacement::Result::PassedOn);
        QCOMPARE(changedRange(), qMakePair(-1, -1));
    }

    void placesHarmonicRecordsByOrder_data()
    {
        QTest::addColumn<quint32>("orderCount");
        QTest::addColumn<QList<qint32>>("orders");
        QTest::addColumn<QList<qint32>>("placed");
        QTest::newRow("count limits records") << 4u << QList<qint32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}
                                              << QList<qint32>{0, 1, 2, 3};
        // The count limits how many records are taken, not which orders are valid: 501 is placed
        // although the count is 10.
        QTest::newRow("last order") << 10u << QList<qint32>{501} << QList<qint32>{501};
        // A bad order ends the packet instead of being skipped, so the valid 8 after it is not
        // placed while the 7 before it stays.
        QTest::newRow("order above 501 stops") << 10u << QList<qint32>{7, 502, 8} << QList<qint32>{7};
        QTest::newRow("negative order stops") << 10u << QList<qint32>{7, -1, 8} << QList<qint32>{7};
        QTest::newRow("count 0 places nothing") << 0u << QList<qint32>{1} << QList<qint32>{};
        // Here the payload runs out first, after two records.
        QTest::newRow("count larger than the block") << 100000u << QList<qint32>{3, 5} << QList<qint32>{3, 5};
    }
    void placesHarmonicRecordsByOrder()
    {
        QFETCH(quint32, orderCount);
        QFETCH(QList<qint32>, orders);
        QFETCH(QList<qint32>, placed);
        constexpr int element = 2;
        setOrderCount(element, orderCount);
        const QByteArray payload = harmonicRecords(orders);
        DataPlacement::Written written;
        m_placement.place(header(element + 1, DataPlacement::HarmonicSubType, quint32(payload.size())),
                          payload.constData(), m_block.get(), &written);

        const int harmonics = element * ElementArea + 24424;
        // Starts from the snapshot taken after the count was set, so the count is already in it.
        // Comparing whole blocks also catches stray bytes between records, which a changed range
        // would hide.
        QByteArray expected = m_before;
        for (qint32 order : placed) {
            const QByteArray record = harmonicRecords({order});
            expected.replace(harmonics + order * DataPlacement::HarmonicRecordSize, record.size(), record);
        }
        QVERIFY(QByteArray(bytes(), BlockSize) == expected);
        // The span the publish copies: from the lowest to the highest record written.
        const qint64 size = DataPlacement::HarmonicRecordSize;
        // Orders 3 and 5 with 132-byte records give offset 917064 + 3 * 132 = 917460 and length 3
        // * 132 = 396, which includes the unwritten record 4. The empty case comes first because
        // min_element would return end() there, which must not be dereferenced.
        const auto span = placed.isEmpty()
            ? qMakePair(qint64(0), qint64(0))
            : qMakePair(harmonics + *std::min_element(placed.begin(), placed.end()) * size,
                        (*std::max_element(placed.begin(), placed.end())
                         - *std::min_element(placed.begin(), placed.end()) + 1) * size);
        QCOMPARE(qMakePair(written.offset, written.length), span);
    }

    void harmonicCountIsBoundedByTheBlock()
    {
        setOrderCount(0, 100000);
        QList<qint32> orders;
        // Orders run from 0 to 501 and then repeat from 0 to 97. Laid end to end, 600 records
        // would take 79200 bytes, more than the 66264 of the 502 places.
        for (int i = 0; i < 600; ++i)
            orders << (i % 502);
        const QByteArray payload = harmonicRecords(orders);
        m_placement.place(header(1, DataPlacement::HarmonicSubType, quint32(payload.size())), payload.constData(),
                          m_block.get());
        const QPair<int, int> range = changedRange();
        QVERIFY(range.first >= 24424);
        QVERIFY(range.second <= 24424 + 66264);
    }

    void barValuesGoToTheRecordOfTheirOrder()
    {
        // A local placement, because the writer captures local variables by reference and
        // m_placement outlives this function.
        DataPlacement placement;
        QList<QPair<qint32, quint32>> written;
        placement.setBarValueWriter([&](HARMONIC_RECORD_TYPE &record, quint32 function, float value) {
            written << qMakePair(record.order, function);
            record.u = value;
        });
        std::memset(m_block.get(), 0, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        // Gives each record its own order, so the writer can report which record it was handed.
        for (int order = 0; order < GlobalData::HarmonicRecordCount; ++order)
            m_block->elements[1].harmonics.records[order].order = order;
        m_block->elements[1].harmonicSummary.recordCount = 2;

        QByteArray payload;
        // An entry holds the order at byte 0, the function at 4 and the float value at 8. The
        // third entry exceeds the record count of 2, so it is left out, yet the call still returns
        // true.
        for (const auto &entry : {qMakePair(3, 1.5f), qMakePair(9, 2.5f), qMakePair(11, 3.5f)}) {
            QByteArray bytes(DataPlacement::BarEntrySize, '\0');
            qToLittleEndian<qint32>(entry.first, bytes.data());
            qToLittleEndian<quint32>(4, bytes.data() + 4);
            std::memcpy(bytes.data() + 8, &entry.second, sizeof(float));
            payload += bytes;
        }
        QVERIFY(placement.placeBarData(header(2, DataPlacement::BarGraphSubType, quint32(payload.size())),
                                       payload.constData(), m_block.get()));
        QCOMPARE(written, (QList<QPair<qint32, quint32>>{{3, 4}, {9, 4}}));
        QCOMPARE(m_block->elements[1].harmonics.records[9].u, 2.5f);
    }

    // A bar entry whose order has no record stops the packet there: entries
    // before it are written, nothing after it, and no byte outside them.
    void barOrdersOutsideTheRecords_data()
    {
        QTest::addColumn<qint32>("order");
        QTest::newRow("-1") << -1;
        QTest::newRow("502") << 502;
        QTest::newRow("most negative") << std::numeric_limits<qint32>::min();
        QTest::newRow("largest") << std::numeric_limits<qint32>::max();
    }
    void barOrdersOutsideTheRecords()
    {
        QFETCH(qint32, order);
        DataPlacement placement;
        QList<qint32> written;
        placement.setBarValueWriter([&](HARMONIC_RECORD_TYPE &record, quint32, float value) {
            // Finds the record from its address, because the order fields still hold the fill
            // pattern in this test.
            written << qint32((reinterpret_cast<char *>(&record) - bytes() - 24424) / DataPlacement::HarmonicRecordSize);
            record.u = value;
        });
        // A count of 3 covers all the entries, so the bad order is what stops the packet, not the
        // count.
        setOrderCount(0, 3);

        QByteArray payload;
        for (qint32 entryOrder : {501, order, 5}) {
            QByteArray entry(DataPlacement::BarEntrySize, '\0');
            qToLittleEndian<qint32>(entryOrder, entry.data());
            const float value = 4.5f;
            std::memcpy(entry.data() + 8, &value, sizeof value);
            payload += entry;
        }
        // Has to come before the call. The text must match exactly, including the two spaces after
        // the equals sign, and the test fails if the message never arrives.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Order error, Order =  %1").arg(order)));
        QVERIFY(!placement.placeBarData(header(1, DataPlacement::BarGraphSubType, quint32(payload.size())),
                                        payload.constData(), m_block.get()));
        QCOMPARE(written, QList<qint32>{501});
        const int record501 = 24424 + 501 * DataPlacement::HarmonicRecordSize;
        const QPair<int, int> range = changedRange();
        // Bounds rather than an exact range, since the writer changes just one field of the
        // record. Record 501 spans 90556 to 90688, the last place in the block.
        QVERIFY(range.first >= record501);
        QVERIFY(range.second <= record501 + DataPlacement::HarmonicRecordSize);
        QCOMPARE(m_block->elements[0].harmonics.records[501].u, 4.5f);
    }
};

// Runs without a GUI application. The .moc include after it is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TestDataPlacement)
#include "tst_dataplacement.moc"
