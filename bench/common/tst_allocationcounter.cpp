/*
 * Checks that one heap allocation raises the process-wide count by exactly one, whichever
 * allocator it goes through. Each data row holds a small allocating lambda, and the test runs it
 * between two reads of the counter. Rows that rely on the malloc replacement are skipped where it
 * is not built in.
 */
#include "AllocationCounter.h"

#include <QByteArray>
#include <QVector>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// Keeps the compiler from dropping an allocation whose result is unused.
void *volatile g_sink;

} // namespace

class TestAllocationCounter : public QObject
{
    Q_OBJECT

private slots:
    void countsEveryAllocator_data()
    {
        QTest::addColumn<std::function<void()>>("allocate");
        // False for operator new, which counts by itself and so is tested under the address
        // sanitizer too.
        QTest::addColumn<bool>("throughMalloc");

        QTest::newRow("operator new") << std::function<void()>([] {
            std::unique_ptr<int> value(new int(1));
            g_sink = value.get();
        }) << false;
        QTest::newRow("malloc") << std::function<void()>([] {
            g_sink = std::malloc(64);
            std::free(g_sink);
        }) << true;
        QTest::newRow("calloc") << std::function<void()>([] {
            g_sink = std::calloc(4, 16);
            std::free(g_sink);
        }) << true;
        QTest::newRow("realloc") << std::function<void()>([] {
            // A null pointer makes realloc allocate afresh; the size must not be zero, as such
            // calls are not counted.
            g_sink = std::realloc(nullptr, 64);
            std::free(g_sink);
        }) << true;
        // Qt's containers allocate with malloc inside the Qt library.
        QTest::newRow("QByteArray") << std::function<void()>([] {
            QByteArray bytes(1000, 'x');
            g_sink = bytes.data();
        }) << true;
        QTest::newRow("QVector") << std::function<void()>([] {
            QVector<int> values(100);
            g_sink = values.data();
        }) << true;
    }

    void countsEveryAllocator()
    {
        QFETCH(std::function<void()>, allocate);
        QFETCH(bool, throughMalloc);
        if (throughMalloc && !allocationCounterSeesMalloc())
            QSKIP("the address sanitizer owns malloc in this build");
        // Read after QFETCH, whose own copies may allocate.
        const long before = allocationCount();
        allocate();
        // Frees don't count; 2 would mean one request was counted at two layers.
        QCOMPARE(allocationCount() - before, 1L);
    }
};

QTEST_GUILESS_MAIN(TestAllocationCounter)
#include "tst_allocationcounter.moc"
