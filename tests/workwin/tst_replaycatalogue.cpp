/*
 * Checks the constant tables of the replay pages against fixed values and against each other.
 * Values find their table rows by name, so the row labels, the groups of item codes and the item
 * names have to agree on each page; the central test reduces both sides to lists of names and
 * compares them. The tests share no state and can run in any order.
 */
#include "GpckDataBasicItem.h"
#include "ReplayCatalogue.h"

#include <QtTest>

class ReplayCatalogueTest : public QObject
{
    Q_OBJECT

private:
    // The row-label lists of each replay table page, in page order.
    static QVector<QVector<QStringList>> pageTables()
    {
        // The position in this list is the page number and must match the position in
        // pageItemGroups. A page with several tables, such as page 2, holds several label lists,
        // whose rows are checked together.
        return {
            {basicRowLabels},
            {peakRowLabels},
            {efficiencyRowLabels, motorRowLabels},
            {deltaRowLabels, phaseRowLabels, sequenceRowLabels},
            {userDefineRowLabels1, userDefineRowLabels2},
            {harmonicRowLabels},
            {impedanceRowLabels},
            {distortionRowLabels},
            {integrationRowLabels},
        };
    }

private slots:
    // value() returns 0.0 for a missing key, so a caller can take 0 as "not found". The match is
    // exact: "X1" fails although "x1/1000" and "x1000" are known.
    void lookupsGiveZeroForUnknownTexts_data()
    {
        QTest::addColumn<bool>("zoom");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("x1/3") << true << "x1/3" << 0.0;
        QTest::newRow("upper-case X1") << true << "X1" << 0.0;
        QTest::newRow("empty") << true << "" << 0.0;
        QTest::newRow("x1/1000") << true << "x1/1000" << 0.001;
        QTest::newRow("x1000") << true << "x1000" << 1000.0;
        QTest::newRow("50 s") << false << "50 s" << 0.0;
        QTest::newRow("20 h") << false << "20 h" << 0.0;
        // Time values are in seconds: 24 * 3600 = 86400.
        QTest::newRow("1 day") << false << "1 day" << 86400.0;
        QTest::newRow("30 s") << false << "30 s" << 30.0;
        QTest::newRow("1 ms") << false << "1 ms" << 0.001;
    }
    void lookupsGiveZeroForUnknownTexts()
    {
        QFETCH(bool, zoom);
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE((zoom ? zoomFactorMap : timeDivMap).value(text), value);
    }

    void tablesHaveTheirSizes()
    {
        QCOMPARE(traceColorTable.size(), 64);
        QCOMPARE(zoomFactorMap.size(), 19);
        QCOMPARE(timeDivMap.size(), 27);
        QCOMPARE(traceColorTable.at(0), QRgb(0xFFED00));
        // These two colours differ in the lowest bit of blue alone, so entries can look the same
        // and still be distinct.
        QCOMPARE(traceColorTable.at(26) ^ traceColorTable.at(42), QRgb(1));
        QCOMPARE(traceColorTable.at(63), QRgb(0xBE6C38));
        // The colours carry no alpha. Used directly as ARGB pixels they would be transparent.
        for (QRgb rgb : traceColorTable)
            QCOMPARE(qAlpha(rgb), 0);

        QVector<int> sizes;
        for (const QVector<int> &group : pageItemGroups)
            sizes.append(group.size());
        QCOMPARE(sizes, (QVector<int>{11, 13, 19, 19, 20, 9, 5, 10, 9}));
        QCOMPARE(pageItemGroups.at(7).last(), int(GpckDataBasicItem::ItemKfactor));
        QCOMPARE(distortionRowLabels.last(), QStringLiteral("K-factor"));
    }

    // Values reach their rows by name: every code of a page's group must be the
    // first word of exactly one row of that page, at any harmonic order.
    void everyRowNamesOneItemOfItsPage_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("DC") << 0;
        QTest::newRow("order 3") << 3;
        QTest::newRow("order 501") << 501;
    }
    void everyRowNamesOneItemOfItsPage()
    {
        QFETCH(int, order);
        const GpckDataBasicItem *items = GpckDataBasicItem::instance();
        const QVector<QVector<QStringList>> tables = pageTables();
        QCOMPARE(tables.size(), pageItemGroups.size());
        for (int page = 0; page < tables.size(); ++page) {
            QStringList itemNames;
            for (int code : pageItemGroups.at(page)) {
                const QString name = items->itemName(code);
                QVERIFY2(!name.isEmpty(), qPrintable(QString::number(code)));
                // Item names mark the harmonic order with a star and row labels with %1. Both get
                // the same text here, so at order 3 each side reads U(3).
                itemNames << QString(name).replace(QLatin1Char('*'), ReplayCatalogue::harmonicOrderText(order));
            }
            QStringList rowNames;
            // Entry 0 of a list is skipped, since it stands for no item.
            for (const QStringList &labels : tables.at(page))
                for (int row = 1; row < labels.size(); ++row)
                    rowNames << ReplayCatalogue::rowItemName(labels.at(row), order);
            // Sorting takes the row order out of the comparison but keeps duplicates, so a name
            // that occurs twice, is missing or is extra fails the test.
            itemNames.sort();
            rowNames.sort();
            QCOMPARE(rowNames, itemNames);
        }
    }

    void rowItemNameSubstitutesTheOrder()
    {
        // The unit after the blank is cut off, and order 0 is written as DC.
        QCOMPARE(ReplayCatalogue::rowItemName(QStringLiteral("U(%1) [V]"), 0), QStringLiteral("U(DC)"));
        QCOMPARE(ReplayCatalogue::rowItemName(QStringLiteral("Z(%1) [Ω]"), 3), QStringLiteral("Z(3)"));
        // A label with neither placeholder nor unit comes back unchanged, whatever the order.
        QCOMPARE(ReplayCatalogue::rowItemName(QStringLiteral("K-factor"), 3), QStringLiteral("K-factor"));
        QCOMPARE(ReplayCatalogue::rowItemName(QStringLiteral("Items"), 3), QStringLiteral("Items"));
    }
};

// No widget is used, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(ReplayCatalogueTest)
#include "tst_replaycatalogue.moc"
