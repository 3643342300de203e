// The master/slave record of a copy connected to the simulated instrument over
// loopback: three fitted elements and one frozen frame with known readings,
// filled into the record page by page as the live numeric items show them.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "GcfgDataNumeric.h"
#include "GlobalMasterSlaveModel.h"
#include "GpckDataBasicItem.h"
#include "GsysUserDefineCalculate.h"
#include "MainWindowSessionMain.h"
#include "MasterSlave_itemNum.h"

#include <cstring>

using namespace FrozenFrame;

namespace {
constexpr int ElementsFitted = 3;
// Item 10: record page 0, row 2, the second name and value pair.
constexpr int UserFunctionItem = 10;

// Urms1 and Irms1 on items 0 and 1, user function F1 on item 10.
QByteArray itemSettings()
{
    return "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n"
           "Numeric\\Item32-num0-channel=0\nNumeric\\Item32-num0-func=1\n"
           "Numeric\\Item32-num1-channel=0\nNumeric\\Item32-num1-func=2\n"
           "Numeric\\Item32-num10-channel=0\nNumeric\\Item32-num10-func="
        + QByteArray::number(GpckDataBasicItem::ItemF1) + "\n";
}

void frozenReadings(FrameImage &image)
{
    namespace L = WireLayout;
    setRanges300V5A(image);
    image.setFloat(L::elementBasic(0) + L::Basic::Urms, 230.5f);
}

bool slotIsEmpty(const char (&slot)[MASTER_SLAVE_DATA_S::TextSize])
{
    static const char zeros[MASTER_SLAVE_DATA_S::TextSize] = {};
    return std::memcmp(slot, zeros, sizeof(zeros)) == 0;
}
} // namespace

class MasterSlaveSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit MasterSlaveSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase()
    {
        SessionSetup setup;
        setup.settingsFile = itemSettings();
        setup.frozenFrame = frozenReadings;
        setup.elements = {0, 1, 2};
        setup.fittedElements = {0, 1, 2};
        QVERIFY(m_session.start(setup));
    }

    void cleanupTestCase() { QVERIFY2(m_session.close(), "the link's transfer thread did not end"); }

    // Pages 0-2 and the Σ page hold the live cells; pages 3-7 stay zero; a
    // name past its slot is cut to whole UTF-8 characters.
    void recordHoldsTheLiveCellsOfThePresentElements()
    {
        // Ten Σ are 20 bytes: the tenth does not fit a slot.
        const QString longName = QString::fromUtf8("ΣΣΣΣΣΣΣΣΣΣ");
        MasterSlave_itemNum page(1);
        GlobalMasterSlaveModel *live = page.model();
        QTRY_COMPARE_WITH_TIMEOUT(live->cellData(0, 1, 0), QStringLiteral("230.500  V"), WaitMs);
        GsysUserDefineCalculate::instance()->setCalculateName(0, longName, false);
        QCOMPARE(live->cellData(2, 2, 0), longName);

        MASTER_SLAVE_DATA_S record;
        std::memset(static_cast<void *>(&record), 0x5A, sizeof(record));
        page.collectData(&record);
        QCOMPARE(record.instanceNumber, 1);
        QCOMPARE(record.pageCount, ElementsFitted + 1);
        QCOMPARE(MasterSlaveRecord::fieldText(record.nameTexts[0]), QStringLiteral("Urms1"));
        QCOMPARE(MasterSlaveRecord::fieldText(record.valueTexts[0]), QStringLiteral("230.500  V"));
        QCOMPARE(record.values[0], 230.5f);
        QCOMPARE(MasterSlaveRecord::fieldText(record.nameTexts[1]), QStringLiteral("Irms1"));

        // The frame stays frozen, so the live cells read now are the ones filled.
        for (int item = 0; item < MASTER_SLAVE_DATA_S::CellCount; ++item) {
            const int recordPage = item / 32;
            const QByteArray where = "item " + QByteArray::number(item);
            if (recordPage >= ElementsFitted && recordPage != MasterSlaveRecord::SummaryPage) {
                QVERIFY2(slotIsEmpty(record.nameTexts[item]) && slotIsEmpty(record.valueTexts[item])
                             && record.values[item] == 0.0f,
                         where);
                continue;
            }
            const int row = item % 8;
            const int nameColumn = item % 32 / 8 * 2;
            float value = -1.0f;
            const QString valueText = live->cellData(row, nameColumn + 1, recordPage, &value);
            QVERIFY2(MasterSlaveRecord::fieldText(record.valueTexts[item]) == valueText, where);
            QVERIFY2(record.values[item] == value || (qIsNaN(value) && qIsNaN(record.values[item])), where);
            if (item != UserFunctionItem)
                QVERIFY2(MasterSlaveRecord::fieldText(record.nameTexts[item])
                             == live->cellData(row, nameColumn, recordPage),
                         where);
        }

        const char *slot = record.nameTexts[UserFunctionItem];
        const QByteArray stored(slot, int(qstrnlen(slot, MASTER_SLAVE_DATA_S::TextSize)));
        QCOMPARE(stored.size(), 18);
        QCOMPARE(slot[MASTER_SLAVE_DATA_S::TextSize - 1], '\0');
        QCOMPARE(QString::fromUtf8(stored), longName.left(9));
    }

private:
    FrozenFrameSession m_session;
};

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<MasterSlaveSessionTest>(argc, argv);
}

#include "tst_masterslavesession.moc"
