/*
 * Compares PlacedAreas::copyInto with a simple byte-by-byte model. Each row notes ranges of a
 * patterned block or marks the whole block, then asks for one area of it at a chosen target
 * alignment. The object must be cleared first and have its ranges noted before the copy, and range
 * offsets count from the start of the block, not of the area. The target lies inside a larger
 * buffer of fill bytes, so missing, misplaced and surplus bytes all show up.
 */
#include "PlacedAreas.h"

#include <QtTest>

#include <vector>

namespace {

// Half-open range in block coordinates: offset is included, offset + length is not.
struct Span
{
    qint64 offset;
    qint64 length;
};

constexpr qint64 BlockSize = 64 * 1024;
constexpr unsigned char Untouched = 0xEE;

// The pattern repeats only after 251 bytes, which is no multiple of 16 or 64. A copy shifted by a
// whole group therefore delivers wrong values instead of matching by chance.
unsigned char blockByte(qint64 at)
{
    return static_cast<unsigned char>((at * 131 + 7) % 251);
}

} // namespace

// Lets the vector of ranges travel through QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(std::vector<Span>)

// The publish copies the noted ranges of the block into an object's area,
// small ones through the cache and large ones with streaming stores: every
// byte of a range must arrive, and none outside it, whatever the target's
// alignment and however a range ends against a 16- or 64-byte group.
class TestPlacedAreas : public QObject
{
    Q_OBJECT

private slots:
    void copiesExactlyTheNotedBytes_data()
    {
        QTest::addColumn<std::vector<Span>>("ranges");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<qint64>("areaOffset");
        QTest::addColumn<qint64>("areaSize");
        // How far the target lies past a 16-byte boundary.
        QTest::addColumn<int>("misalignment");

        const qint64 area = 40000;
        QTest::newRow("small range") << std::vector<Span>{{1000, 100}} << false << qint64(0) << area << 0;
        QTest::newRow("just below the streamed size") << std::vector<Span>{{1000, 4095}} << false << qint64(0) << area << 3;
        QTest::newRow("streamed size, aligned") << std::vector<Span>{{1024, 4096}} << false << qint64(0) << area << 0;
        // The range starts 333 bytes into the area, so its target addresses lie 14, 4 and 12 bytes
        // past a 16-byte boundary: none of the three starts aligned.
        for (int misalignment : {1, 7, 15})
            QTest::newRow(qPrintable(QStringLiteral("streamed with a ragged head and tail, target +%1").arg(misalignment)))
                << std::vector<Span>{{333, 10037}} << false << qint64(0) << area << misalignment;
        // 4165 bytes are 65 groups of 64 plus 5, and the start is aligned, so the odd bytes are
        // all at the end.
        QTest::newRow("tail shorter than a lane") << std::vector<Span>{{64, 4096 + 64 + 5}} << false << qint64(0) << area << 0;
        QTest::newRow("ranges of every size side by side")
            << std::vector<Span>{{0, 36}, {36, 6088}, {7000, 192}, {8000, 24016}, {32100, 7092}} << false << qint64(0) << area << 9;
        // The area covers block bytes 5000 to 25000. Of the first range 5000 to 9100 remain,
        // landing at the start of the area; of the second 15000 to 25000, landing at offset 10000.
        QTest::newRow("clipped at both ends of the area")
            << std::vector<Span>{{100, 9000}, {15000, 30000}} << false << qint64(5000) << qint64(20000) << 4;
        // One range ends before the area and the other starts behind it, so the target must keep
        // its fill bytes throughout.
        QTest::newRow("outside the area") << std::vector<Span>{{100, 9000}, {50000, 8000}} << false << qint64(20000) << qint64(20000) << 0;
        QTest::newRow("whole area, odd size") << std::vector<Span>{} << true << qint64(3) << qint64(40013) << 11;
    }

    void copiesExactlyTheNotedBytes()
    {
        QFETCH(std::vector<Span>, ranges);
        QFETCH(bool, whole);
        QFETCH(qint64, areaOffset);
        QFETCH(qint64, areaSize);
        QFETCH(int, misalignment);

        std::vector<unsigned char> block(BlockSize);
        for (qint64 at = 0; at < BlockSize; ++at)
            block[size_t(at)] = blockByte(at);

        PlacedAreas placed;
        placed.clear();
        if (whole)
            placed.markAll();
        for (const Span &range : ranges)
            placed.add(range.offset, range.length);

        // Room to place the target at any distance from a 16-byte boundary.
        std::vector<unsigned char> storage(size_t(areaSize) + 64, Untouched);
        // Skips up to 15 bytes to reach a boundary, then adds the misalignment of at most 15. Of
        // the 64 spare bytes at least 34 stay behind the area to catch writes past its end.
        const quintptr base = reinterpret_cast<quintptr>(storage.data());
        unsigned char *target = storage.data() + ((16 - base % 16) % 16) + misalignment;
        placed.copyInto(target, block.data(), areaOffset, areaSize);

        for (qint64 at = 0; at < areaSize; ++at) {
            const qint64 inBlock = areaOffset + at;
            bool noted = whole;
            for (const Span &range : ranges)
                noted = noted || (inBlock >= range.offset && inBlock < range.offset + range.length);
            const unsigned char expected = noted ? blockByte(inBlock) : Untouched;
            if (target[at] != expected)
                QFAIL(qPrintable(QStringLiteral("byte %1 of the area is %2, expected %3")
                                     .arg(at).arg(target[at]).arg(expected)));
        }
        // Nothing written around the area.
        for (unsigned char *at = storage.data(); at < target; ++at)
            QCOMPARE(*at, Untouched);
        for (unsigned char *at = target + areaSize; at < storage.data() + storage.size(); ++at)
            QCOMPARE(*at, Untouched);
    }
};

// Runs without an application object, as nothing here needs one.
QTEST_APPLESS_MAIN(TestPlacedAreas)
#include "tst_placedareas.moc"
