/*
 * Compares the regions KeptRegion gives for lists of rectangles with those QRegion makes when the
 * same rectangles are clipped and added one at a time. Fixed cases and a seeded random run check
 * the shapes; with the allocation counter built in, two more tests check that sets asked for
 * before cost no allocation, even while copies of their regions are held. The last test covers the
 * rounding of a rectangle to grid cells.
 */
#include "KeptRegion.h"

#if defined(ZENTO_COUNTS_ALLOCATIONS)
#include "AllocationCounter.h"
#endif

#include <QRandomGenerator>
#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(std::vector<QRect>)

namespace {

// Takes in x 0 to 199 and y 0 to 99. The rectangles of the joining tests are clipped to it, on
// both sides of each comparison.
const QRect Bounds(0, 0, 200, 100);

// The region the toolkit makes of the rectangles, joined one by one as its
// repaint requests join them.
QRegion joinedOneByOne(const std::vector<QRect> &rects)
{
    QRegion region;
    // An empty rectangle, or one wholly outside Bounds, intersects to an empty one, and adding
    // that leaves the region as it was.
    for (const QRect &rect : rects)
        region += rect & Bounds;
    return region;
}

// A QRegion lists its rectangles in bands from top to bottom, and from left to right within a
// band, so two lists are equal only if the area is also split up in the same way.
std::vector<QRect> rectsOf(const QRegion &region)
{
    return std::vector<QRect>(region.begin(), region.end());
}

} // namespace

class TestKeptRegion : public QObject
{
    Q_OBJECT

private slots:
    void joinsAsTheToolkitDoes_data()
    {
        QTest::addColumn<std::vector<QRect>>("rects");
        QTest::newRow("none") << std::vector<QRect>{};
        QTest::newRow("one") << std::vector<QRect>{QRect(10, 20, 30, 40)};
        QTest::newRow("empty ones left out") << std::vector<QRect>{QRect(), QRect(5, 5, 0, 9), QRect(1, 2, 3, 4)};
        // Given right to left, while the region lists the one at x 10 first.
        QTest::newRow("apart in one row") << std::vector<QRect>{QRect(60, 10, 20, 10), QRect(10, 10, 20, 10)};
        // The first covers x 10 to 29 and the second starts at 30, so they join into a single
        // rectangle 40 wide.
        QTest::newRow("touching side by side") << std::vector<QRect>{QRect(10, 10, 20, 10), QRect(30, 10, 20, 10)};
        // Becomes three bands: y 10 to 19 with x 10 to 49, y 20 to 39 with x 10 to 69, and y 40 to
        // 49 with x 30 to 69.
        QTest::newRow("overlapping") << std::vector<QRect>{QRect(10, 10, 40, 30), QRect(30, 20, 40, 30)};
        // The lower one comes first; as both span the same columns, they merge into one rectangle
        // 30 high.
        QTest::newRow("one above the other, same width")
            << std::vector<QRect>{QRect(10, 30, 20, 10), QRect(10, 10, 20, 20)};
        QTest::newRow("one above the other, other widths")
            << std::vector<QRect>{QRect(10, 10, 20, 10), QRect(15, 20, 30, 10)};
        // Rows 10 to 19 and 21 to 30 leave row 20 empty, so the two must not merge.
        QTest::newRow("a gap of one row") << std::vector<QRect>{QRect(10, 10, 20, 10), QRect(10, 21, 20, 10)};
        QTest::newRow("one inside another") << std::vector<QRect>{QRect(10, 10, 80, 60), QRect(20, 20, 5, 5)};
        // Clipping leaves 20 by 15 pixels at the top left corner and 10 by 10 at the bottom right.
        QTest::newRow("beyond the bounds") << std::vector<QRect>{QRect(-10, -5, 30, 20), QRect(190, 90, 40, 40)};
        QTest::newRow("outside the bounds") << std::vector<QRect>{QRect(300, 10, 5, 5)};
        // A plot's vectors in the middle and two blocks of texts above.
        QTest::newRow("three parts") << std::vector<QRect>{QRect(90, 50, 40, 30), QRect(5, 2, 60, 20),
                                                           QRect(140, 2, 50, 40)};
    }
    void joinsAsTheToolkitDoes()
    {
        QFETCH(std::vector<QRect>, rects);
        KeptRegion kept;
        const QRegion &region = kept.of(rects.data(), int(rects.size()), Bounds);
        const QRegion expected = joinedOneByOne(rects);
        QCOMPARE(rectsOf(region), rectsOf(expected));
        QCOMPARE(region, expected);
    }

    // Sets of rectangles in turn, each joined afresh: whatever was kept
    // before, the region is that of the rectangles asked for now.
    void followsEachSetOfRectangles()
    {
        // The fixed seed repeats the same sets on every run, so the set number in a failure
        // message can be traced again.
        QRandomGenerator random(74);
        KeptRegion kept;
        std::vector<QRect> rects;
        for (int set = 0; set < 2000; ++set) {
            // One to six rectangles, as the upper limit of bounded is exclusive.
            rects.resize(std::size_t(random.bounded(1, 7)));
            for (QRect &rect : rects) {
                // The ranges reach past Bounds and include zero widths and heights, so clipped,
                // outside and empty rectangles turn up among the others.
                rect = QRect(random.bounded(-20, 210), random.bounded(-10, 105), random.bounded(0, 60),
                             random.bounded(0, 40));
            }
            const QRegion &region = kept.of(rects.data(), int(rects.size()), Bounds);
            const QRegion expected = joinedOneByOne(rects);
            if (rectsOf(region) != rectsOf(expected))
                QFAIL(qPrintable(QStringLiteral("set %1 joined otherwise than the toolkit joins it").arg(set)));
        }
    }

    void unchangedRectanglesMakeNoRegion()
    {
#if defined(ZENTO_COUNTS_ALLOCATIONS)
        if (!allocationCounterSeesMalloc())
            QSKIP("allocations through malloc are not counted in this build");
        const QRect parts[] = {QRect(90, 50, 40, 30), QRect(5, 2, 60, 20), QRect(140, 2, 50, 40)};
        // Differs from parts in the size of its first rectangle only.
        const QRect other[] = {QRect(90, 50, 44, 31), QRect(5, 2, 60, 20), QRect(140, 2, 50, 40)};
        KeptRegion kept;
        KeptRegion single;
        // Their buffers grown once.
        kept.of(other, 3, Bounds);
        kept.of(parts, 3, Bounds);
        single.of(parts[0], Bounds);
        // Shared, as a repaint request holds it until the painting.
        const QRegion held = kept.of(parts, 3, Bounds);
        // Copying a QRegion shares its data, so from here on a write into the kept region would
        // have to detach from the copy and allocate.
        const QRegion heldSingle = single.of(parts[0], Bounds);
        const long before = allocationCount();
        kept.of(parts, 3, Bounds);
        single.of(parts[0], Bounds);
        QCOMPARE(allocationCount() - before, 0L);
        // A new set makes one region: three allocations, however many parts.
        const QRect fresh[] = {QRect(90, 50, 48, 32), QRect(5, 2, 60, 20), QRect(140, 2, 50, 40)};
        const long beforeNew = allocationCount();
        kept.of(fresh, 3, Bounds);
        QCOMPARE(allocationCount() - beforeNew, 3L);
        // The copy taken earlier must still show the old parts after the new set was joined.
        QCOMPARE(held, joinedOneByOne({parts[0], parts[1], parts[2]}));
#else
        QSKIP("allocations are counted in builds with the benchmarks");
#endif
    }

    // Values that move to and fro ask for a few sets of parts in turn: once
    // each was asked for, none makes a region again, and each is the region
    // of its own rectangles.
    void setsAskedForInTurnMakeNoRegion()
    {
#if defined(ZENTO_COUNTS_ALLOCATIONS)
        if (!allocationCounterSeesMalloc())
            QSKIP("allocations through malloc are not counted in this build");
        constexpr int SetCount = 8;
        std::vector<QRect> sets[SetCount];
        // Set 3, for example, is 36 wide at y 43 with a second part 21 high; the first part alone
        // makes every set different.
        for (int set = 0; set < SetCount; ++set)
            sets[set] = {QRect(80, 40 + set, 30 + 2 * set, 30), QRect(5, 2, 60, 20 + set % 2)};
        KeptRegion kept;
        for (const std::vector<QRect> &rects : sets)
            kept.of(rects.data(), int(rects.size()), Bounds);
        // Shared copies, as repaint requests hold them.
        QRegion asked[SetCount];
        const long before = allocationCount();
        for (int round = 0; round < 3; ++round) {
            // Asked in the reverse of the order they were first joined in, three times over, so
            // all eight sets have to stay available together.
            for (int set = SetCount - 1; set >= 0; --set)
                asked[set] = kept.of(sets[set].data(), int(sets[set].size()), Bounds);
        }
        QCOMPARE(allocationCount() - before, 0L);
        // Compared only after the count was read, since joining the expected regions allocates.
        for (int set = 0; set < SetCount; ++set) {
            if (rectsOf(asked[set]) != rectsOf(joinedOneByOne(sets[set])))
                QFAIL(qPrintable(QStringLiteral("set %1 came back as another region").arg(set)));
        }
#else
        QSKIP("allocations are counted in builds with the benchmarks");
#endif
    }

    // Grown outward to whole cells of the grid, on either side of the origin.
    void inCellsCoversTheRectangleWithWholeCells_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("cells");
        constexpr int Cell = KeptRegion::CellSize;
        QTest::newRow("empty") << QRect() << QRect();
        QTest::newRow("one cell") << QRect(0, 0, Cell, Cell) << QRect(0, 0, Cell, Cell);
        // The pixel lies in the last row of the second row of cells, so that one cell is the
        // answer.
        QTest::newRow("one pixel") << QRect(Cell + 3, 2 * Cell - 1, 1, 1) << QRect(Cell, Cell, Cell, Cell);
        // Columns 5 to 2 * Cell + 4 touch three cells, and the two rows lie on either side of a
        // cell border, which gives 3 by 2 cells.
        QTest::newRow("across cells") << QRect(5, Cell - 1, 2 * Cell, 2) << QRect(0, 0, 3 * Cell, 2 * Cell);
        // Coordinates below zero have to round down: x -1 belongs to the cell starting at -Cell
        // and y -Cell - 1 to the one at -2 * Cell. Rounding toward zero would start one cell too
        // late on both axes.
        QTest::newRow("left of and above the origin")
            << QRect(-1, -Cell - 1, 2, 2) << QRect(-Cell, -2 * Cell, 2 * Cell, 2 * Cell);
    }
    void inCellsCoversTheRectangleWithWholeCells()
    {
        QFETCH(QRect, rect);
        QFETCH(QRect, cells);
        QCOMPARE(KeptRegion::inCells(rect), cells);
    }
};

QTEST_APPLESS_MAIN(TestKeptRegion)
#include "tst_keptregion.moc"
