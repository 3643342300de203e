// The master/slave record and the table model that shows it: bytes in and
// out of shared memory, pages, and records of any content another copy may
// have left there.
#include "GlobalMasterSlaveModel.h"
#include "MasterSlaveRecord.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

namespace {

// A record of a copy with four elements: names and values on pages 0-3 and 8.
MASTER_SLAVE_DATA_S filledRecord()
{
    // Only these five pages get texts and values; record pages 4 to 7 keep what the record's
    // constructor left there.
    MASTER_SLAVE_DATA_S record;
    record.instanceNumber = 2;
    record.pageCount = 5;
    for (int page : {0, 1, 2, 3, MasterSlaveRecord::SummaryPage}) {
        for (int pair = 0; pair < 4; ++pair) {
            for (int row = 0; row < MasterSlaveRecord::RowsPerPage; ++row) {
                const int cell = MasterSlaveRecord::cellIndex(page, pair * 2, row);
                // The cell number is written into the name, the text and the float alike, so a
                // wrong offset or a mixed-up page shows in whichever of them a test reads.
                MasterSlaveRecord::setFieldText(record.nameTexts[cell], QStringLiteral("Urms%1").arg(cell));
                MasterSlaveRecord::setFieldText(record.valueTexts[cell], QStringLiteral("%1.000 V").arg(cell));
                record.values[cell] = float(cell);
            }
        }
    }
    return record;
}

} // namespace

// Qt Test runs each slot once per row that its namesake ending in _data adds. The shared memory
// itself is not opened here: a QByteArray stands for the segment, so layout and decoding are
// checked without a second process.
class TestMasterSlaveModel : public QObject
{
    Q_OBJECT

private slots:
    // A cell is page * 32 + column / 2 * 8 + row. A name and its value sit in neighbouring columns
    // and share one cell, so columns 0 and 1 both give 0, while page 8, column 7, row 7 gives 256
    // + 24 + 7 = 287.
    void cellIndexFollowsPageColumnAndRow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cell");
        QTest::newRow("first name") << 0 << 0 << 0 << 0;
        QTest::newRow("its value") << 0 << 1 << 0 << 0;
        QTest::newRow("second pair") << 0 << 2 << 3 << 11;
        QTest::newRow("page 1") << 1 << 0 << 0 << 32;
        QTest::newRow("last cell") << 8 << 7 << 7 << 287;
    }
    void cellIndexFollowsPageColumnAndRow()
    {
        QFETCH(int, page);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, cell);
        QCOMPARE(MasterSlaveRecord::cellIndex(page, column, row), cell);
    }

    void recordSurvivesTheTripThroughSharedMemory()
    {
        const QByteArray bytes = MasterSlaveRecord::toBytes(filledRecord());
        // Two 4-byte integers, 288 floats and twice 288 texts of 20 bytes: 8 + 1152 + 5760 + 5760
        // = 12680. Processes exchange these bytes, so a changed size or field order would break
        // reading between them.
        QCOMPARE(bytes.size(), 12680);
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 4), 5);
        // The value texts start after the integers and floats, at 8 + 1152 = 1160, and the names
        // 5760 bytes later, at 6920. Slot 9 lies 180 bytes into each block.
        QCOMPARE(bytes.mid(1160 + 20 * 9, 8), QByteArray("9.000 V\0", 8));
        QCOMPARE(bytes.mid(6920 + 20 * 9, 7), QByteArray("Urms9\0\0", 7));

        MASTER_SLAVE_DATA_S copy;
        QVERIFY(MasterSlaveRecord::fromBytes(bytes, &copy));
        // Too few bytes are refused. The call gets the copy already filled, and the checks below
        // still read its values, so a refusal that wiped the target would fail them.
        QVERIFY(!MasterSlaveRecord::fromBytes(bytes.left(100), &copy));
        GlobalMasterSlaveModel model(3);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setRecord(copy);
        // One signal covers the whole record, not one for each cell.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.record().values[40], 40.0f);

        // Page 1 of the window is record page 0, page 4 record page 3, page 5 (the count) record page 8.
        model.setPage(1);
        // Row 1, column 2 is the second pair: 8 + 1 = 9. Column 3 below is the value of the same
        // cell.
        QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("Urms9"));
        QCOMPARE(model.data(model.index(1, 3)).toString(), QStringLiteral("9.000 V"));
        model.setPage(4);
        QCOMPARE(model.recordText(0, 0), QStringLiteral("Urms96"));
        // Page 5 means the summary page only because the record set above counts 5 pages; the
        // record has to be in the model before a page is chosen.
        model.setPage(5);
        QCOMPARE(model.currentPage(), MasterSlaveRecord::SummaryPage);
        QCOMPARE(model.recordText(7, 7), QStringLiteral("287.000 V"));
        QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().pixelSize(), 40);
        QCOMPARE(model.data(model.index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    }

    // A page at or above the usable count shows the summary page, so with a count of 200 or -1
    // even page 0 ends at 8. With a count of 5, pages below 1 fall back to record page 0, and page
    // 3 is record page 2.
    void hostileRecordsStayInsideTheirFields_data()
    {
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("chosenPage");
        QTest::addColumn<int>("shownPage");
        QTest::newRow("page count 200, page 12") << 200 << 12 << 8;
        QTest::newRow("page count -1, page 0") << -1 << 0 << 8;
        QTest::newRow("page count 5, page 0") << 5 << 0 << 0;
        QTest::newRow("page count 5, page -7") << 5 << -7 << 0;
        QTest::newRow("page count 5, page 3") << 5 << 3 << 2;
    }
    void hostileRecordsStayInsideTheirFields()
    {
        QFETCH(int, pageCount);
        QFETCH(int, chosenPage);
        QFETCH(int, shownPage);
        QByteArray bytes(int(sizeof(MASTER_SLAVE_DATA_S)), 'A');
        qToLittleEndian<qint32>(pageCount, bytes.data() + 4);
        MASTER_SLAVE_DATA_S record;
        // fromBytes accepts any content of sufficient length; the page count is brought into 0-9
        // only by setRecord.
        QVERIFY(MasterSlaveRecord::fromBytes(bytes, &record));
        GlobalMasterSlaveModel model;
        model.setRecord(record);
        QVERIFY(model.record().pageCount >= 0 && model.record().pageCount <= 9);
        model.setPage(chosenPage);
        QCOMPARE(model.currentPage(), shownPage);
        // No NUL anywhere: each text ends with its field.
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column)
                QCOMPARE(model.recordText(row, column), QString(20, QLatin1Char('A')));
        }
        // Row 8 would compute to the first cell of the next pair, which is also full of A's, so an
        // empty text shows that the row itself is checked.
        QVERIFY(model.recordText(8, 0).isEmpty());
        QVERIFY(model.recordText(0, -1).isEmpty());
    }

    void longTextsAreCutAtACharacterBoundary_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        // 25 bytes with the two-byte Σ across the 19-byte limit.
        QTest::newRow("Σ across the cut") << QString::fromUtf8("abcdefghijklmnopqrΣ rest")
                                          << QString::fromUtf8("abcdefghijklmnopqr");
        // 17 letters and the two-byte Δ make exactly 19 bytes, leaving the twentieth for the
        // terminating zero.
        QTest::newRow("Δ ends at the cut") << QString::fromUtf8("abcdefghijklmnopqΔΣΣ") << QString::fromUtf8("abcdefghijklmnopqΔ");
        QTest::newRow("19 bytes fit") << QString(19, QLatin1Char('x')) << QString(19, QLatin1Char('x'));
        QTest::newRow("20 bytes lose one") << QString(20, QLatin1Char('x')) << QString(19, QLatin1Char('x'));
        QTest::newRow("empty") << QString() << QString();
    }
    void longTextsAreCutAtACharacterBoundary()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        char field[MASTER_SLAVE_DATA_S::TextSize];
        // The fill makes a byte that setFieldText leaves untouched visible. The last byte must be
        // zero even for the short and empty texts, and the strlen below relies on it.
        std::memset(field, 'Z', sizeof(field));
        MasterSlaveRecord::setFieldText(field, text);
        QCOMPARE(field[MASTER_SLAVE_DATA_S::TextSize - 1], '\0');
        const QByteArray stored(field, int(std::strlen(field)));
        QVERIFY(stored.size() <= 19);
        // Half a character would decode to a replacement character and encode back to different
        // bytes.
        QCOMPARE(QString::fromUtf8(stored).toUtf8(), stored);
        QCOMPARE(MasterSlaveRecord::fieldText(field), kept);
    }

    // The reader that decodes into a caller's buffer: what the string reader
    // gives for UTF-8, a replacement character per stray byte, never a byte
    // past the field.
    void bufferedReaderDecodesTheFieldOnly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString replacement(QChar::ReplacementCharacter);
        QTest::newRow("ASCII") << QByteArray("Urms1") << QStringLiteral("Urms1");
        QTest::newRow("Greek") << QString::fromUtf8("Urms-ΣA").toUtf8() << QString::fromUtf8("Urms-ΣA");
        QTest::newRow("20 bytes, no zero") << QByteArray(20, 'A') << QString(20, QLatin1Char('A'));
        QTest::newRow("ten Σ fill the field") << QString::fromUtf8("ΣΣΣΣΣΣΣΣΣΣ").toUtf8() << QString::fromUtf8("ΣΣΣΣΣΣΣΣΣΣ");
        // Four UTF-8 bytes become a surrogate pair, two QChars, so this text of six bytes takes
        // four.
        QTest::newRow("outside the BMP") << QString::fromUtf8("x\U0001D6C8y").toUtf8() << QString::fromUtf8("x\U0001D6C8y");
        QTest::newRow("empty") << QByteArray() << QString();
        // The literal is split because the hex escape would otherwise take the b as a further
        // digit.
        QTest::newRow("stray continuation") << QByteArray("a\x80" "b") << (QLatin1String("a") + replacement + QLatin1String("b"));
        QTest::newRow("no UTF-8 lead") << QByteArray("\xFFz") << (replacement + QLatin1String("z"));
        // These two bytes would spell "/" in a longer form than UTF-8 allows; each one is replaced
        // by itself. The surrogate below likewise gives three replacements for three bytes.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << (replacement + replacement);
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QString(3, QChar::ReplacementCharacter);
        // A two-byte Σ whose second byte would lie past the field.
        QTest::newRow("cut by the field end") << (QByteArray(19, 'a') + "\xCE")
                                              << (QString(19, QLatin1Char('a')) + replacement);
    }
    void bufferedReaderDecodesTheFieldOnly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // The next bytes of the record: continuations that would complete a cut Σ.
        struct
        {
            char field[MASTER_SLAVE_DATA_S::TextSize];
            // Char arrays need no padding, so these bytes directly follow the field. A reader that
            // ran one byte too far would join 0xCE and 0xA3 into a valid Σ instead of giving a
            // replacement.
            char next[4];
        } memory;
        // The zeros end every text shorter than the field, since memcpy below adds none.
        std::memset(&memory, 0, sizeof(memory));
        std::memset(memory.next, '\xA3', sizeof(memory.next));
        QVERIFY(bytes.size() <= MASTER_SLAVE_DATA_S::TextSize);
        std::memcpy(memory.field, bytes.constData(), size_t(bytes.size()));
        // One QChar per byte is enough: no UTF-8 sequence decodes to more UTF-16 units than it has
        // bytes.
        QChar buffer[MASTER_SLAVE_DATA_S::TextSize];
        QCOMPARE(MasterSlaveRecord::fieldText(memory.field, buffer).toString(), text);
        // The two readers are compared only on valid UTF-8; for malformed bytes just the buffered
        // reader's result is fixed here.
        if (!text.contains(QChar::ReplacementCharacter))
            QCOMPARE(MasterSlaveRecord::fieldText(memory.field), text);
    }
};

// The class is declared in this source file, so its generated moc code has to be included after
// it.
QTEST_MAIN(TestMasterSlaveModel)
#include "tst_masterslavemodel.moc"
