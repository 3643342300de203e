// The configuration models' own rules, without a connection: run states,
// availability of the FFT, numeric page modes and present inputs, the IEC
// states, the vector items.
#include <QtTest>

#include "CycleMeasure.h"
#include "GcfgDataBar.h"
#include "GcfgDataFFT.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataMotor.h"
#include "GcfgDataNumeric.h"
#include "GcfgDataVector.h"
#include "GcfgStoreSetting.h"
#include "Settings.h"

#include <memory>

class ConfigModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void integrationStatusOfAllSelectedElements_data();
    void integrationStatusOfAllSelectedElements();
    void fftNeedsEveryOtherMeasurementIdle_data();
    void fftNeedsEveryOtherMeasurementIdle();
    void numericPageModeFallsBackToThirtyTwoItems_data();
    void numericPageModeFallsBackToThirtyTwoItems();
    void numericListsPresentInputs();
    void numericItemSelectionIgnoresOutOfRange();
    void iecStateAllowsSavingAfterStop();
    void storeRunEndsOnWindingUp();
    void vectorItemTakesIndexOfMatchingName();
    void motorModeChangesOnlyOnNewValue();
    void barModelReadsOrderRangeFromStore();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<GcfgDataInteg> m_integ;
    std::unique_ptr<GcfgDataFlicker> m_flicker;
};

void ConfigModelsTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_home = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home->path());
    Settings::prepareInstance(1);
}

void ConfigModelsTest::init()
{
    m_settings = std::make_unique<Settings>();
    m_integ = std::make_unique<GcfgDataInteg>();
    m_flicker = std::make_unique<GcfgDataFlicker>();
}

void ConfigModelsTest::cleanup()
{
    GcfgStoreSetting::instance()->windingUp(true);
    CycleMeasure::instance()->setStatus(CycleMeasure::Idle);
    m_flicker.reset();
    m_integ.reset();
    m_settings.reset();
}

void ConfigModelsTest::integrationStatusOfAllSelectedElements_data()
{
    QTest::addColumn<bool>("independent");
    QTest::addColumn<quint32>("selected");
    QTest::addColumn<QList<int>>("elementStatus");
    QTest::addColumn<int>("commonStatus");
    QTest::addColumn<bool>("allTimeUp");
    const int up = GcfgDataInteg::StatusTimeUp;
    const int reset = GcfgDataInteg::StatusReset;
    QTest::newRow("common time up") << false << 0x3u << QList<int>{reset, reset} << up << true;
    QTest::newRow("common reset") << false << 0x3u << QList<int>{up, up} << reset << false;
    QTest::newRow("independent, all selected up") << true << 0x5u << QList<int>{up, reset, up} << reset << true;
    QTest::newRow("independent, one selected not up") << true << 0x3u << QList<int>{up, reset} << up << false;
    QTest::newRow("independent, none selected") << true << 0x0u << QList<int>{up} << up << false;
}

void ConfigModelsTest::integrationStatusOfAllSelectedElements()
{
    QFETCH(bool, independent);
    QFETCH(quint32, selected);
    QFETCH(QList<int>, elementStatus);
    QFETCH(int, commonStatus);
    QFETCH(bool, allTimeUp);
    m_settings->setValue(QString::fromLatin1(GcfgDataInteg::IndependentKey), independent ? 1 : 0);
    m_integ->setSelectedElements(selected);
    for (int e = 0; e < elementStatus.size(); ++e)
        m_integ->setIntegStatus(elementStatus.at(e), e);
    m_integ->setIntegStatus(commonStatus);
    QCOMPARE(m_integ->isIntegIndep(), independent ? 1 : 0);
    QCOMPARE(m_integ->isAllIntegStatus(GcfgDataInteg::StatusTimeUp), allTimeUp);
}

void ConfigModelsTest::fftNeedsEveryOtherMeasurementIdle_data()
{
    QTest::addColumn<QString>("busy");
    QTest::addColumn<bool>("available");
    QTest::newRow("all idle") << QString() << true;
    QTest::newRow("integrating") << "integ" << false;
    QTest::newRow("flicker initializing") << "flicker" << false;
    QTest::newRow("cycle running") << "cycle" << false;
    QTest::newRow("store started") << "store" << false;
    QTest::newRow("sync measurement 1") << "sync" << false;
}

void ConfigModelsTest::fftNeedsEveryOtherMeasurementIdle()
{
    QFETCH(QString, busy);
    QFETCH(bool, available);
    if (busy == QLatin1String("integ"))
        m_integ->setIntegrating(true);
    else if (busy == QLatin1String("flicker"))
        m_flicker->setOperate(GcfgDataFlicker::OperateInitialize);
    else if (busy == QLatin1String("cycle"))
        CycleMeasure::instance()->setStatus(1);
    else if (busy == QLatin1String("store"))
        GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Started);
    else if (busy == QLatin1String("sync"))
        m_settings->setValue(QString::fromLatin1(GcfgDataFFT::SyncMeasureModeKey), 1);
    QCOMPARE(GcfgDataFFT::isFFTAvailable(), available);
    QCOMPARE(GcfgDataIecHarmonic::isIECAvailable(), available);
}

void ConfigModelsTest::numericPageModeFallsBackToThirtyTwoItems_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("word");
    QTest::newRow("all") << 4 << 4 << "ITEMall";
    QTest::newRow("single") << 5 << 5 << "SINGle";
    QTest::newRow("double") << 6 << 6 << "DOUBle";
    QTest::newRow("32 items") << 3 << 3 << "ITEM32";
    QTest::newRow("below") << 0 << 3 << "ITEM32";
    QTest::newRow("above") << 7 << 3 << "ITEM32";
}

void ConfigModelsTest::numericPageModeFallsBackToThirtyTwoItems()
{
    QFETCH(int, requested);
    QFETCH(int, mode);
    QFETCH(QString, word);
    GcfgDataNumeric numeric;
    QSignalSpy switched(&numeric, &GcfgDataNumeric::sigNumericSubWinChanged);
    numeric.setPageMode(requested);
    QCOMPARE(numeric.getPageMode(), mode);
    QCOMPARE(m_settings->value(QString::fromLatin1(GcfgDataNumeric::PageModeKey)).toInt(), mode);
    QCOMPARE(GcfgDataNumeric::pageModeCommandWord(requested), word);
    QCOMPARE(switched.count(), 1);
    QCOMPARE(switched.first().first().toInt(), mode);
}

void ConfigModelsTest::numericListsPresentInputs()
{
    GcfgDataNumeric numeric;
    numeric.updatePresentInputs(0x85, 0x5);
    QCOMPARE(numeric.presentElementIndexes, (QList<int>{0, 2, 7}));
    QCOMPARE(numeric.presentElementNames, (QStringList{"Element1", "Element3", "Element8"}));
    QCOMPARE(numeric.presentWiringNames, (QStringList{QString::fromUtf8("ΣA"), QString::fromUtf8("ΣC")}));
    numeric.resetPresentInputs();
    QVERIFY(numeric.presentElementIndexes.isEmpty());
    QVERIFY(numeric.presentElementNames.isEmpty());
    QVERIFY(numeric.presentWiringNames.isEmpty());
}

void ConfigModelsTest::numericItemSelectionIgnoresOutOfRange()
{
    GcfgDataNumeric numeric;
    QSignalSpy selected(&numeric, &GcfgDataNumeric::sigNumSelectItemChanged);
    numeric.setSelectItem(0);
    numeric.setSelectItem(GcfgDataNumeric::ItemCount + 1);
    QCOMPARE(selected.count(), 0);
    numeric.setSelectItem(GcfgDataNumeric::ItemCount);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(numeric.selectedItem(), GcfgDataNumeric::ItemCount);
}

void ConfigModelsTest::iecStateAllowsSavingAfterStop()
{
    GcfgDataIecHarmonic iec;
    QCOMPARE(GcfgDataIecHarmonic::getMeasureState(), int(GcfgDataIecHarmonic::Stopped));
    QVERIFY(!iec.canSaveResults());
    iec.setMeasureState(GcfgDataIecHarmonic::Measuring);
    QCOMPARE(GcfgDataIecHarmonic::getMeasureState(), int(GcfgDataIecHarmonic::Measuring));
    QVERIFY(!iec.canSaveResults());
    iec.setMeasureState(GcfgDataIecHarmonic::Stopped);
    QVERIFY(iec.canSaveResults());
    iec.storeResult(QByteArray(16, '\0'));
    iec.resetOnDisconnect();
    QVERIFY(!iec.canSaveResults());
    QCOMPARE(iec.resultCount(), 0);
}

void ConfigModelsTest::storeRunEndsOnWindingUp()
{
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    QCOMPARE(store, GcfgStoreSetting::instance());
    QVERIFY(!store->isStoreActive());
    store->setState(GcfgStoreSetting::Started);
    store->setStoredCount(42);
    store->setStoreConfigured(true);
    store->setFirstStorePacketSeen(true);
    QVERIFY(store->isStoreActive());

    store->windingUp(false);
    QVERIFY(!store->isStoreActive());
    QCOMPARE(store->storedCount(), 42);
    QVERIFY(!store->isStoreConfigured());
    QVERIFY(!store->isFirstStorePacketSeen());
    store->windingUp(true);
    QCOMPARE(store->storedCount(), 0);

    m_settings->setValue(QString::fromLatin1(GcfgStoreSetting::StoreTimeGapKey), 250);
    QCOMPARE(store->storeTimeGap(), 250);
}

void ConfigModelsTest::vectorItemTakesIndexOfMatchingName()
{
    GcfgDataVector vector;
    vector.setHeaderNames({"Element1", "Element2", QString::fromUtf8("ΣA")});
    vector.setItemWiringType(QString::fromUtf8("ΣA"), 1);
    QCOMPARE(vector.itemWiringType(1), 2);
    vector.setItemWiringType(QStringLiteral("Element9"), 1);
    QCOMPARE(vector.itemWiringType(1), 2);
    vector.setItemWiringType(QStringLiteral("Element2"), 5);
    QCOMPARE(vector.itemWiringType(0), 0);
}

void ConfigModelsTest::motorModeChangesOnlyOnNewValue()
{
    GcfgDataMotor motor;
    QCOMPARE(GcfgDataMotor::instance(), &motor);
    QCOMPARE(motor.getMotorMode(), 0);
    QSignalSpy changed(&motor, &GcfgDataMotor::sigMotorModeChanged);
    motor.setMotorMode(0);
    motor.setMotorMode(1);
    motor.setMotorMode(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_settings->value(QString::fromLatin1(GcfgDataMotor::MotorModeKey)).toInt(), 1);
}

void ConfigModelsTest::barModelReadsOrderRangeFromStore()
{
    GcfgDataBar *bar = GcfgDataBar::instance();
    QCOMPARE(bar->getStartOrder(), GcfgDataBar::DefaultStartOrder);
    QCOMPARE(bar->getEndOrder(), GcfgDataBar::DefaultEndOrder);
    bar->setMinOrder(1);
    QCOMPARE(bar->minOrder(), 1);
}

QTEST_MAIN(ConfigModelsTest)
#include "tst_configmodels.moc"
