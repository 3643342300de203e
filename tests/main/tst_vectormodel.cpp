// The vector model: its settings loaded from damaged stores, angle folding,
// item lists that follow the wiring groups, and the snapshots it copies from
// frames fed through the data hub as the session feeds them.
#include "GcfgDataVector.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "RangeWindow.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using namespace DataBuilders;
using Vector = GcfgDataVector;

// The setters count plots from 0 but the keys count them from 1, so plot 1 here reads what
// setVoltScale(0, ...) wrote. A key that was never written comes back as an empty string, which
// lets a test tell "not stored" from a stored value.
QString stored(const char *format, int plot)
{
    return Settings::instance()->value(SettingsAccess::key(format, plot)).toString();
}

} // namespace

// Runs each test on a new model with an empty settings file and a freshly filled frame. A test
// changes the frame builder or the settings, sends the frame through the hub and then reads the
// model's snapshots, so a change made after sendFrame() has no effect until the next send.
class VectorModelTest : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the environment with its settings file outlives
    // the model and the range window declared after it.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MeasurementBlockBuilder> m_frame;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<Vector> m_vector;

    // Elements 1-6 with ΣA of 1-3 (3P4W); more members by wiring id when asked.
    void sendConfiguration(const QList<int> &extraMembers = {})
    {
        ConfigTableBuilder config;
        for (int e = 0; e < 6; ++e) {
            config.element(e).trackRanges(e);
            config.board(e).voltageRangeCode = KnownVoltageRangeIndex;
            config.board(e).currentRangeCode = KnownCurrentRangeIndex;
        }
        // Group 0 is ΣA and holds elements 1 to 3 as indices 0 to 2. On the boards the same group
        // has wiring id 1, which is why the loop below writes 1 and not 0 for an extra member.
        config.wiringGroup(0, Wiring3P4W, {0, 1, 2}, Delta3P4W);
        for (int e : extraMembers)
            config.board(e).wiringGroup = 1;
        // The range tables follow the connected device.
        emit GPowerAnalyzer::instance()->sigDeviceConnected(QStringLiteral("R9-08"));
        HubFixture::sendConfig(config);
    }

    // The builder keeps its contents after a send. A test can therefore change one field and send
    // again, and whatever differs in the second snapshot comes from that field.
    void sendFrame() { HubFixture::sendFrame(*m_frame); }

    // Writes value n of record r of a vector block at byte 8 + 132 r + 4 n, as the instrument lays it out.
    static void putVectorValue(quint8 *block, int record, int value, float number)
    {
        // A record is 132 bytes, or 33 floats, so values run from 0 to 32. Value 32 of record 0
        // lands at byte 136 and value 0 of record 1 directly behind it at byte 140. Nothing checks
        // the bounds, so the caller must stay inside the memory behind the block. Copying bytes
        // avoids any alignment demand on the pointer.
        std::memcpy(block + 8 + record * 132 + value * 4, &number, sizeof number);
    }

    // The absolute part matters when b is 0, where a purely relative tolerance would demand an
    // exact match. For b = 3 the allowed difference is about 0.0003.
    static bool near(float a, double b) { return std::fabs(double(a) - b) < 1e-6 + 1e-4 * std::fabs(b); }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_frame.reset(new MeasurementBlockBuilder);
        m_ranges.reset(new RangeWindow);
    }

    // Qt Test calls this before each test row, and a failed check here keeps that row from
    // running.
    void init()
    {
        QVERIFY(m_env->writeSettingsFile(QByteArray()));
        m_vector.reset(new Vector);
        m_vector->cfgDataInit();
        // Cleared before it is filled, because tests also write raw bytes such as block21 straight
        // into the block. Without this, such bytes could carry over into the next test wherever
        // fillFrame() writes nothing.
        std::memset(&m_frame->block(), 0, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        m_frame->fillFrame();
        for (int e = 0; e < 6; ++e)
            m_frame->rangeStatus(e, KnownVoltageRangeIndex, KnownCurrentRangeIndex);
        sendConfiguration();
        // Comes last, so the model is loaded and the configuration sent before the vector window
        // counts as shown.
        GglobalDataTable::instance()->setShownWindows(MW_VECTOR);
    }

    void cleanup()
    {
        // The window mask is cleared while the model still exists, and the model is deleted after
        // that.
        GglobalDataTable::instance()->setShownWindows(0);
        m_vector.reset();
    }

    // --- Settings -----------------------------------------------------------

    void loadingRepairsDamagedValues_data()
    {
        // The second column is one line of text for the whole loaded state. The four scales are
        // voltage and current of plot 1, then voltage and current of plot 2, and the two sync
        // flags are plot 1 and plot 2.
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("empty store: defaults") << QByteArray() << "screens 1 items 0 0 scales 1 1 1 1 info 1 sync 1 1";
        QTest::newRow("no screens") << QByteArray("[GUI]\nVector\\ScreenNums=0\n")
                                    << "screens 1 items 0 0 scales 1 1 1 1 info 1 sync 1 1";
        // Too many screens become 2, while the row above turns 0 into 1, so a damaged count moves
        // to the nearer end of the range 1 to 2.
        QTest::newRow("five screens") << QByteArray("[GUI]\nVector\\ScreenNums=5\n")
                                      << "screens 2 items 0 0 scales 1 1 1 1 info 1 sync 1 1";
        // Item 12 falls back to 0, the first element, while item 10 is accepted. One bad value
        // leaves the other plot's item alone.
        QTest::newRow("item 12") << QByteArray("[GUI]\nVector\\V1-GroupIndex=12\nVector\\V2-GroupIndex=10\n")
                                 << "screens 1 items 0 10 scales 1 1 1 1 info 1 sync 1 1";
        // Keys that are absent here keep their defaults beside the stored ones: the current scale
        // of plot 1 stays 1 although its voltage scale is 2.5.
        QTest::newRow("stored values")
            << QByteArray("[GUI]\nVector\\ScreenNums=2\nVector\\V1-VoltScale=2.50\nVector\\V2-CurrentScale=0.25\n"
                          "Vector\\IsVectorInfoOn=false\nVector\\V2-IsSyncOn=false\n")
            << "screens 2 items 0 0 scales 2.5 1 1 0.25 info 0 sync 1 0";
    }
    void loadingRepairsDamagedValues()
    {
        QFETCH(QByteArray, store);
        QFETCH(QString, loaded);
        QVERIFY(m_env->writeSettingsFile(store));
        // The model was already loaded once in init(), so this second load has to replace what the
        // first one left behind.
        m_vector->cfgDataInit();
        const Vector &v = *m_vector;
        QCOMPARE(QStringLiteral("screens %1 items %2 %3 scales %4 %5 %6 %7 info %8 sync %9 %10")
                     .arg(v.vectorScreens())
                     .arg(v.itemGroupIndex(0))
                     .arg(v.itemGroupIndex(1))
                     .arg(double(v.voltScale(0)))
                     .arg(double(v.currentScale(0)))
                     .arg(double(v.voltScale(1)))
                     .arg(double(v.currentScale(1)))
                     .arg(int(v.vectorInfoOn()))
                     .arg(int(v.scalesLinked(0)))
                     .arg(int(v.scalesLinked(1))),
                 loaded);
    }

    void scalesAreStoredWithTwoDecimals()
    {
        // Three cases in one store: 2.5 gains a trailing zero, 12.125 is rounded to 12.13, and 150
        // is refused. The refused value leaves no key behind, so the reloaded model falls back to
        // 1 for that scale.
        m_vector->setVoltScale(0, 2.5f);
        m_vector->setCurrentScale(1, 12.125f);
        m_vector->setCurrentScale(0, 150.0f);
        QCOMPARE(stored(VectorKeys::VoltScale, 1), QStringLiteral("2.50"));
        QCOMPARE(stored(VectorKeys::CurrentScale, 2), QStringLiteral("12.13"));
        QCOMPARE(stored(VectorKeys::CurrentScale, 1), QString());
        // A second model on the same store shows what survives a restart. The current scale of
        // plot 2 comes back as 12.13 and not as the 12.125 that was set, because the rounding
        // happens when it is stored.
        Vector reloaded;
        reloaded.cfgDataInit();
        QCOMPARE(reloaded.voltScale(0), 2.5f);
        QCOMPARE(reloaded.currentScale(1), 12.13f);
        QCOMPARE(reloaded.currentScale(0), 1.0f);
    }

    void anglesFoldByTheDegreeSetting_data()
    {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<float>("angle");
        QTest::addColumn<float>("folded");
        const QByteArray half = "[GUI]\nMeasure\\Degree=180\n";
        const QByteArray full = "[GUI]\nMeasure\\Degree=360\n";
        // With 180 degrees set, one turn is added or subtracted: 190 - 360 = -170 and -200 + 360 =
        // 160. The limit itself belongs to the range, so 180 is not turned into -180.
        QTest::newRow("180: 190") << half << 190.0f << -170.0f;
        QTest::newRow("180: -200") << half << -200.0f << 160.0f;
        QTest::newRow("180: 180 stays") << half << 180.0f << 180.0f;
        QTest::newRow("default is 180") << QByteArray() << 190.0f << -170.0f;
        // With 360 degrees set, a negative angle gains one turn, -30 + 360 = 330, but 400 is above
        // the range and is left as it is.
        QTest::newRow("360: -30") << full << -30.0f << 330.0f;
        QTest::newRow("360: 400 stays") << full << 400.0f << 400.0f;
    }
    void anglesFoldByTheDegreeSetting()
    {
        QFETCH(QByteArray, store);
        QFETCH(float, angle);
        QFETCH(float, folded);
        QVERIFY(m_env->writeSettingsFile(store));
        // The angle is folded in place, so the same variable is compared afterwards. The model is
        // not reloaded between writing the store and this call: the degree setting has to count
        // without a new cfgDataInit().
        m_vector->normalizeAngle(angle);
        QCOMPARE(angle, folded);
    }

    // --- Item lists ---------------------------------------------------------

    void itemListsFollowTheWiringGroups()
    {
        // Item 9 is ΣB. It is chosen before the spies are made, so they record just the signals
        // caused by the wiring change.
        m_vector->setItemGroupIndex(1, 9);
        QSignalSpy lists(m_vector.get(), &Vector::updateVectorWiringTypeList);
        QSignalSpy texts(m_vector.get(), &Vector::updateVectorWiringTypeCurText);
        emit GPowerAnalyzer::instance()->wiringChanged(5);

        const QStringList expected = {"Element1", "Element2", "Element3", "Element4", "Element5", "Element6",
                                      QString::fromUtf8("ΣA"), QString::fromUtf8("ΣC")};
        // One list per plot, with the plot numbered from 1 in the signal. Both plots get the same
        // list, whatever item each of them shows.
        QCOMPARE(lists.count(), 2);
        QCOMPARE(lists.at(0), QVariantList({1, expected}));
        QCOMPARE(lists.at(1), QVariantList({2, expected}));
        // ΣB is gone: plot 2 moves to the lowest element and stores it.
        QCOMPARE(m_vector->itemGroupIndex(1), 0);
        QCOMPARE(stored(VectorKeys::GroupIndex, 2), QStringLiteral("0"));
        QCOMPARE(texts.count(), 2);
        QCOMPARE(texts.at(1), QVariantList({2, QStringLiteral("Element1")}));
    }

    // --- Snapshots ----------------------------------------------------------

    void elementSnapshotHoldsTheFundamental()
    {
        // Items 0 to 5 are the elements, so item 2 is Element3 and matches index 2 in the frame
        // builder.
        m_vector->setItemGroupIndex(0, 2);
        m_frame->fundamental(2, 2.0f, 0.5f, 190.0f);
        m_frame->element(2).harmonics.records[1].s = 7.0f;
        // The two five-value series: the first ten values of the element's vector block.
        for (int value = 0; value < 10; ++value)
            putVectorValue(m_frame->element(2).block21, 0, value, float(10 * (value / 5 + 1) + value % 5));
        sendFrame();

        const VectorElementSnapshot &snapshot = m_vector->elementSnapshot(0);
        const HARMONIC_RECORD_TYPE &record = m_frame->element(2).harmonics.records[1];
        const float expected[] = {2.0f, 0.5f, record.p, 7.0f, record.q, record.lambda, -170.0f, 0.0f};
        for (int value = 0; value < VectorValueCount; ++value)
            QCOMPARE(snapshot.values[value], expected[value]);
        QCOMPARE(snapshot.phaseUI, -170.0f);
        // The ten values were written in a row, five per series. Value 7, for example, was written
        // as 10 * (7 / 5 + 1) + 7 % 5 = 22 and must turn up as series[1][2].
        for (int series = 0; series < VectorElementSnapshot::SeriesCount; ++series) {
            for (int n = 0; n < VectorElementSnapshot::SeriesLength; ++n)
                QCOMPARE(snapshot.series[series][n], float(10 * (series + 1) + n));
        }
        // Element 1's voltage is the default PLL source.
        QCOMPARE(snapshot.pllFrequency, m_frame->element(0).basic.freqU);
        QCOMPARE(m_vector->elementPllSourceName(0), QStringLiteral("U1"));
        // U along the reference axis, I at -phi, each as long against the outer
        // circle (3) as its magnitude is against the element's peak range.
        float voltage = 0.0f;
        float current = 0.0f;
        Vector::elementRanges(2, &voltage, &current);
        QVERIFY(voltage > 0.0f && current > 0.0f);
        const double uLength = 3.0 * 2.0 / double(voltage);
        const double iLength = 3.0 * 0.5 / double(current);
        QVERIFY(near(snapshot.voltage.x2, uLength) && near(snapshot.voltage.y2, 0.0));
        // With phi at -170 the current points to +170 degrees, so x2 is about -0.98 and y2 about
        // +0.17 of its length. The minus sign in the y2 check belongs to drawing the current at
        // -phi.
        QVERIFY(near(snapshot.current.x2, iLength * std::cos(-170.0 * M_PI / 180.0)));
        QVERIFY(near(snapshot.current.y2, -iLength * std::sin(-170.0 * M_PI / 180.0)));

        // No harmonic records: zeros.
        m_frame->element(2).harmonicSummary.recordCount = 0;
        sendFrame();
        // The frame still carries the 2 V written above; just the record count changed. A zero
        // here means the model trusts the count and also clears what the previous frame had left
        // in the snapshot.
        QCOMPARE(m_vector->elementSnapshot(0).values[VecU], 0.0f);
        QCOMPARE(m_vector->elementSnapshot(0).current.x2, 0.0f);
        QCOMPARE(m_vector->elementSnapshot(0).series[1][4], 0.0f);
    }

    void groupSnapshotHoldsMembersAnglesAndRanges()
    {
        // Item 8 is ΣA. Its members get 1, 2 and 3 V, so a value taken from the wrong member shows
        // up at once.
        m_vector->setItemGroupIndex(0, 8);
        for (int e = 0; e < 3; ++e)
            m_frame->fundamental(e, 1.0f + e, 0.5f, 30.0f);
        m_frame->groupPhaseAngles(0, {120.0f, 240.0f, 30.0f, 150.0f, 270.0f}, 0.25f, 0.125f);
        m_frame->group(0).harmonicSummary.recordCount = 3;
        // Value 32 of record 0 and the 30 values of record 1; the last of them
        // lies behind the sequence record, in the rest of the group's area.
        auto *block = reinterpret_cast<quint8 *>(&m_frame->group(0).sequence);
        // The sixth angle, at byte 136. The five angles passed to groupPhaseAngles() fill values
        // 27 to 31.
        putVectorValue(block, 0, 32, 200.0f);
        for (int value = 0; value < VectorGroupSnapshot::GroupValueCount; ++value)
            putVectorValue(block, 1, value, 0.5f * float(value));
        sendFrame();

        const VectorGroupSnapshot &group = m_vector->groupSnapshot(0);
        QCOMPARE(m_vector->groupNumber(), 1);
        QCOMPARE(group.blockCount, 3);
        QCOMPARE(group.wiringType, int(Wiring3P4W));
        QCOMPARE(group.layout, int(VectorGroupSnapshot::LayoutAll));
        QCOMPARE(group.memberCount, 3);
        // The fourth place is unused but holds 0, which is also the index of element 1. Code that
        // walks the members has to stop at memberCount.
        QCOMPARE(QList<int>({group.members[0], group.members[1], group.members[2], group.members[3]}),
                 QList<int>({0, 1, 2, 0}));
        // Values 27 to 32 of record 0, each folded into -180 to 180.
        const float angles[] = {120.0f, -120.0f, 30.0f, 150.0f, -90.0f, -160.0f};
        for (int n = 0; n < VectorGroupSnapshot::SlotCount; ++n)
            QCOMPARE(group.angles[n], angles[n]);
        // The drawn slots: U1 on the axis, then U2, U3, I1, I2, I3.
        const float slotAngles[] = {0.0f, 120.0f, -120.0f, 30.0f, 150.0f, -90.0f};
        // Slot 0 is the reference and has angle 0; slot n takes angles[n - 1]. The sixth angle,
        // -160, therefore belongs to no drawn slot.
        for (int slot = 0; slot < VectorGroupSnapshot::SlotCount; ++slot)
            QCOMPARE(group.slotAngle(slot), slotAngles[slot]);
        for (int value = 0; value < VectorGroupSnapshot::GroupValueCount; ++value)
            QCOMPARE(group.groupValues[value], 0.5f * float(value));
        QCOMPARE(group.unbalanceNegative, 0.25f);
        QCOMPARE(group.unbalanceZero, 0.125f);
        QCOMPARE(group.memberValues[1][VecU], 2.0f);
        QCOMPARE(group.memberValues[2][VecPhi], 30.0f);
        float voltage = 0.0f;
        float current = 0.0f;
        // The elements share the same range codes, so the range of element 1 is also the largest
        // in the group.
        Vector::elementRanges(0, &voltage, &current);
        QVERIFY(voltage > 0.0f && current > 0.0f);
        QCOMPARE(group.voltageRange, voltage);
        QCOMPARE(group.currentRange, current);
        // U2 lags U1 by 120 degrees; I1 30 degrees behind U1; lengths against
        // the group's largest ranges.
        const double perVolt = 3.0 / double(voltage);
        const double perAmpere = 3.0 / double(current);
        QVERIFY(near(group.lines[0].x2, perVolt) && near(group.lines[0].y2, 0.0));
        // U2 is 2 V at -120 degrees, so x2 is 2 * -0.5 = -1 and y2 is 2 * -0.866 = -1.73, both
        // times perVolt.
        QVERIFY(near(group.lines[1].x2, 2.0 * perVolt * std::cos(-120.0 * M_PI / 180.0)));
        QVERIFY(near(group.lines[1].y2, -2.0 * perVolt * std::sin(120.0 * M_PI / 180.0)));
        QVERIFY(near(group.lines[3].x2, 0.5 * perAmpere * std::cos(M_PI / 6))
                && near(group.lines[3].y2, -0.25 * perAmpere));
        QCOMPARE(m_vector->groupPllSourceName(0), QStringLiteral("U1"));
    }

    void groupWithoutPllFrequencyKeepsOnlyItsRanges()
    {
        m_vector->setItemGroupIndex(0, 8);
        m_frame->fundamental(0, 1.0f, 1.0f, 30.0f);
        m_frame->groupPhaseAngles(0, {120.0f, 240.0f, 30.0f, 150.0f, 270.0f}, 0.25f, 0.125f);
        // Element 1's voltage is the default PLL source, so a zero frequency here leaves the group
        // without one although its angles and values are in the frame.
        m_frame->element(0).basic.freqU = 0.0f;
        sendFrame();

        const VectorGroupSnapshot &group = m_vector->groupSnapshot(0);
        QCOMPARE(group.pllFrequency, 0.0f);
        for (float angle : group.angles)
            QCOMPARE(angle, 0.0f);
        QCOMPARE(group.unbalanceNegative, 0.0f);
        for (float value : group.groupValues)
            QCOMPARE(value, 0.0f);
        QCOMPARE(group.memberValues[0][VecU], 0.0f);
        QCOMPARE(group.lines[0].x2, 0.0f);
        QVERIFY(group.voltageRange > 0.0f);
        QVERIFY(group.currentRange > 0.0f);
        // Ranges and members are kept without a PLL frequency, while measured values, angles and
        // lines are zero.
        QCOMPARE(group.members[2], 2);
    }

    void fifthMemberIsLeftOut()
    {
        // Elements 4 and 5 claim ΣA as well: five members by wiring id.
        sendConfiguration({3, 4});
        m_vector->setItemGroupIndex(1, 8);
        // With one screen the model would not refresh plot 2, and its group snapshot would stay
        // empty.
        m_vector->setScreenCount(2);
        for (int e = 0; e < 5; ++e)
            m_frame->fundamental(e, 10.0f + e, 1.0f, 0.0f);
        sendFrame();

        const VectorGroupSnapshot &group = m_vector->groupSnapshot(1);
        QCOMPARE(QList<int>({group.members[0], group.members[1], group.members[2], group.members[3]}),
                 QList<int>({0, 1, 2, 3}));
        // Voltages run from 10 V for element 1 to 14 V for element 5, so 13 V proves that the
        // fourth place belongs to element 4.
        QCOMPARE(group.memberValues[3][VecU], 13.0f);
        // Plot 1 shows an element: its group snapshot stays empty.
        QCOMPARE(m_vector->groupSnapshot(0).memberCount, 0);
    }

    void onlyShownPlotsAreRefreshed()
    {
        m_vector->setItemGroupIndex(1, 1);
        m_frame->fundamental(1, 5.0f, 1.0f, 0.0f);
        sendFrame();
        QCOMPARE(m_vector->elementSnapshot(1).values[VecU], 0.0f);
        // The second argument counts from 0, so 1 asks for two screens. No frame is sent after it:
        // the 5 V must come from the frame that arrived while plot 2 was hidden. The 5 further
        // down is refused and leaves two screens.
        m_vector->setVectorScreens(QVariant(), 1);
        QCOMPARE(m_vector->vectorScreens(), uchar(2));
        QCOMPARE(m_vector->elementSnapshot(1).values[VecU], 5.0f);
        m_vector->setVectorScreens(QVariant(), 5);
        QCOMPARE(m_vector->vectorScreens(), uchar(2));
    }
};

// Supplies main() with an application object. The include below brings in the meta-object code of
// the class, which is defined in this .cpp file and would not link without it.
QTEST_MAIN(VectorModelTest)
#include "tst_vectormodel.moc"
