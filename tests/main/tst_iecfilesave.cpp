// The IEC saver over loopback with the simulated instrument: the IEC
// measurements of a run recorded raw into the temporary file, and the IEC CSV
// written from that recording when the user saves, read back as a
// spreadsheet would.
#include "CsvReader.h"
#include "DeviceConnection.h"
#include "FileSaveManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "IECFileSave.h"
#include "IecMeasurementBuilder.h"
#include "MeasureWindow.h"
#include "MessageCapture.h"
#include "RangeWindow.h"
#include "SessionFixture.h"
#include "SettingsKeys.h"
#include "SimulatorPackets.h"
#include "StorageProgress.h"
#include "SystemModelHost.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using DataBuilders::IecMeasurementBuilder;
using Iec = GcfgDataIecHarmonic;
constexpr int WaitMs = SessionFixture::WaitMs;
constexpr int RecordBytes = IecMeasurementBuilder::PayloadBytes;
const QList<int> ThreeElements{0, 1, 2};

// The main window's part: its configuration and the window it shows.
class SaveHost : public SystemModelHost
{
public:
    int shownWindowIndex() const override { return shown; }
    int shown = MW_IEC_HARMONIC;
};

QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two records per element that differ in every value the CSV shows.
QByteArray knownMeasurement(int sequence, qint64 timeMs)
{
    IecMeasurementBuilder measurement;
    for (int e = 0; e < IecMeasurementBuilder::ElementCount; ++e) {
        measurement.testRecord(e, sequence)
            .value(e, IecMeasurementBuilder::UAt, 230.0f + sequence)
            .value(e, IecMeasurementBuilder::UBandAt, 7.0f)
            .timeMs(e, timeMs);
    }
    return measurement.payload();
}

} // namespace

class IecFileSaveTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<SaveHost> m_host;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<Iec> m_iec;
    SessionFixture m_fixture;
    QTemporaryDir m_saveDir;

    IECFileSave *saver() const
    {
        return static_cast<IECFileSave *>(FileSaveManager::instance()->saver(MW_IEC_HARMONIC));
    }

    // Sends one IEC measurement over the link and waits until the session passed it on.
    bool deliver(const QByteArray &payload)
    {
        QSignalSpy passedOn(m_fixture.session.get(), &T830Object::updateIECMeasureData);
        m_fixture.instrument->sendPacket(SimulatorPackets::dataPacket(IecMeasurementBuilder::SubType, 0, payload));
        return passedOn.wait(WaitMs);
    }

    // Records the payloads as one run of the IEC window.
    bool recordRun(const QList<QByteArray> &payloads)
    {
        FileSaveManager::instance()->setSaving(MW_IEC_HARMONIC, false);
        for (const QByteArray &payload : payloads) {
            if (!deliver(payload))
                return false;
        }
        FileSaveManager::instance()->setSaving(MW_IEC_HARMONIC, true);
        return QTest::qWaitFor([this] { return saver()->pendingCount() == 0; }, WaitMs);
    }

    // Saves through the manager and waits until the saver's dialog went away.
    QString save()
    {
        const QString name = FileSaveManager::instance()->makeSaveFileName(MW_IEC_HARMONIC);
        saver()->loadSaveConfig(name);
        StorageProgress *dialog = saver()->progressDialog();
        if (!dialog || !QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, WaitMs))
            return QString();
        return name;
    }

    QList<QStringList> readCsv(const QString &name) const
    {
        return CsvReader(QByteArrayLiteral("GBK")).parse(readFile(name));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        SessionFixture::registerTypes();
        qRegisterMetaType<MEAUSRE_WINDOW>("MEAUSRE_WINDOW");
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new SaveHost);
        ConfigModelHost::setCurrent(m_host.get());
        DeviceConnection::setStateSource([] { return true; });
        m_ranges.reset(new RangeWindow);
        m_iec.reset(new Iec);

        SessionSetup setup;
        setup.elements = ThreeElements;
        QVERIFY(m_fixture.start(setup));
        // As the program links the session: the saver beside the IEC model.
        connect(m_fixture.session.get(), &T830Object::updateIECMeasureData, FileSaveManager::instance(),
                &FileSaveManager::onMeasureData, Qt::DirectConnection);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        QVERIFY(m_saveDir.isValid());
        m_host->config->setValue(SettingsKeys::FileSaveFilePath, m_saveDir.path());
    }

    void cleanupTestCase()
    {
        m_fixture.stop();
        m_iec.reset();
        IECFileSave::setElapsedSecondsSource(nullptr);
        ConfigModelHost::setCurrent(nullptr);
        DeviceConnection::setStateSource(nullptr);
    }

    void init() { m_host->messages.clear(); }

    // A run's recording holds exactly the IEC measurements of 8,384 bytes
    // that came while it lasted, byte for byte; a start truncates it.
    void recordsTheMeasurementsOfARun()
    {
        const QString temp = IECFileSave::tempFileName();
        {
            QFile stale(temp);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write(QByteArray(3 * RecordBytes, 'x'));
        }
        FileSaveManager::instance()->setSaving(MW_IEC_HARMONIC, false);
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(temp).size(), qint64(0), WaitMs);

        QByteArray expected;
        for (int sequence = 0; sequence < 3; ++sequence) {
            const QByteArray payload = knownMeasurement(sequence, 1700000000000 + sequence);
            QVERIFY(deliver(payload));
            expected += payload;
            // A measurement a byte short or long is not one.
            QVERIFY(deliver(payload.left(RecordBytes - 1)));
            QVERIFY(deliver(payload + '\0'));
        }
        QTRY_COMPARE_WITH_TIMEOUT(saver()->pendingCount(), 0, WaitMs);
        // The stop closes the file, and what it buffered reaches the disk.
        FileSaveManager::instance()->setSaving(MW_IEC_HARMONIC, true);
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(temp).size(), qint64(expected.size()), WaitMs);

        // What still comes after the stop is dropped, its copy freed.
        {
            MessageCapture log;
            QVERIFY(deliver(knownMeasurement(9, 1700000000009)));
            QTRY_COMPARE_WITH_TIMEOUT(saver()->pendingCount(), 0, WaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("====onStoreOnePacket error")), WaitMs);
        }
        QCOMPARE(readFile(temp), expected);
    }

    void writesTheIecCsv_data()
    {
        QTest::addColumn<int>("iecMode");
        QTest::addColumn<int>("frequency");
        QTest::newRow("plain, 50 Hz") << 0 << 0;
        QTest::newRow("IEC, 60 Hz") << 1 << 1;
        QTest::newRow("plain, 60 Hz") << 0 << 1;
    }
    void writesTheIecCsv()
    {
        QFETCH(int, iecMode);
        QFETCH(int, frequency);
        m_iec->setIECMode(iecMode);
        m_iec->setIECFrequency(frequency);
        IECFileSave::setElapsedSecondsSource([] { return 12.34f; });
        m_host->config->setValue(SettingsKeys::IecFileSaveElementMask, 0b101);
        const qint64 firstTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 67)).toMSecsSinceEpoch();
        QVERIFY(recordRun({knownMeasurement(0, firstTime), knownMeasurement(1, firstTime + 1000)}));

        const QString name = save();
        QVERIFY(!name.isEmpty());
        QCOMPARE(QFileInfo(name).absolutePath(), m_saveDir.path() + QStringLiteral("/iec"));
        const QList<QStringList> rows = readCsv(name);
        QVERIFY(rows.size() > 20);

        int line = 0;
        if (iecMode == 0) {
            QCOMPARE(rows.at(line++), (QStringList{"Regulation", "None"}));
            QCOMPARE(rows.at(line++), QStringList{QString()});
        } else {
            QCOMPARE(rows.at(line++), (QStringList{"Regulation", "IEC61000-3-2 Ed4.0"}));
            QCOMPARE(rows.at(line++), (QStringList{QString(), "IEC61000-4-7 Ed2.0 A1"}));
            QCOMPARE(rows.at(line++), (QStringList{"Class", "CLASS A"}));
        }
        QCOMPARE(rows.at(line++), (QStringList{"MeasureTime", "12.3sec"}));
        QCOMPARE(rows.at(line++),
                 (QStringList{"Model", QStringLiteral("Corlan ") + ConnectManager::instance()->modelName().trimmed()}));
        QVERIFY(!ConnectManager::instance()->modelName().trimmed().isEmpty());
        QCOMPARE(rows.at(line++), QStringList{QString()});
        // Elements 1 and 3 only, no "," after the last cell.
        QCOMPARE(rows.at(line++), (QStringList{"Element", "1", "3"}));
        QCOMPARE(rows.at(line).size(), 3);
        QCOMPARE(rows.at(line++).first(), QStringLiteral("Range"));
        QCOMPARE(rows.at(line).size(), 3);
        QCOMPARE(rows.at(line++).first(), QStringLiteral("Wiring"));
        QCOMPARE(rows.at(line++), QStringList{QString()});
        QCOMPARE(rows.at(line++).first(), QStringLiteral("MeasureDate"));
        QCOMPARE(rows.at(line++).first(), QStringLiteral("saveDate"));
        QCOMPARE(rows.at(line++), (QStringList{"Data Count", "2"}));

        const QStringList hz = frequency == 0 ? QStringList{"iU%1(0-25Hz)", "HiU%1(2100Hz)"}
                                              : QStringList{"iU%1(0-30Hz)", "HiU%1(2520Hz)"};
        QList<int> sections;
        for (int i = line; i < rows.size(); ++i) {
            if (rows.at(i).size() == 1 && rows.at(i).first().startsWith(QLatin1String("Element")))
                sections << i;
        }
        QCOMPARE(sections.size(), 2);
        for (int s = 0; s < 2; ++s) {
            const int number = s == 0 ? 1 : 3;
            const int at = sections.at(s);
            QCOMPARE(rows.at(at - 1), QStringList{QString()});
            QCOMPARE(rows.at(at).first(), QStringLiteral("Element%1").arg(number));
            const QStringList titles = rows.at(at + 1);
            // Titles and rows end with ",": the reader sees an empty last field.
            QCOMPARE(titles.last(), QString());
            QCOMPARE(titles.mid(0, 5), (QStringList{"Store No.", "Date", "Time", "MilliSecond", "PLL"}));
            QCOMPARE(titles.at(11), QStringLiteral("Lambda"));
            QCOMPARE(titles.at(12), QStringLiteral("Phi(\u00B0)"));
            if (iecMode == 0) {
                QVERIFY(titles.contains(hz.at(0).arg(number)));
                QVERIFY(titles.contains(hz.at(1).arg(number)));
                QCOMPARE(titles.size(), 20 + 4 * 41 + 2 * 45 + 1);
            } else {
                QCOMPARE(titles.at(20), QStringLiteral("I%1(1)").arg(number));
                QCOMPARE(titles.size(), 20 + 40 + 1);
            }
            for (int n = 0; n < 2; ++n) {
                const QStringList row = rows.at(at + 2 + n);
                QCOMPARE(row.size(), titles.size());
                QCOMPARE(row.last(), QString());
                const QDateTime time = QDateTime::fromMSecsSinceEpoch(firstTime + 1000 * n);
                QCOMPARE(row.at(0), QString::number(n));
                QCOMPARE(row.at(1), time.toString(QStringLiteral("yyyy/M/d")));
                QCOMPARE(row.at(2), time.toString(QStringLiteral("hh:mm:ss")));
                QCOMPARE(row.at(3), QStringLiteral("067ms"));
                QCOMPARE(row.at(6), n == 0 ? QStringLiteral("2.30000E+02") : QStringLiteral("2.31000E+02"));
                if (iecMode == 0) {
                    // High-frequency group 1 is the recorded entry 1; 40 to 45 were never sent.
                    const int firstBand = titles.indexOf(QStringLiteral("HiU%1(%2Hz)").arg(number).arg(frequency == 0 ? 2100 : 2520));
                    const int band40 = firstBand + 39;
                    QCOMPARE(titles.at(band40).left(4), QStringLiteral("HiU%1").arg(number));
                    for (int g = band40; g < band40 + 6; ++g)
                        QCOMPARE(row.at(g), QStringLiteral("NAN"));
                }
            }
            QVERIFY(rows.size() <= at + 4 || rows.at(at + 4) == QStringList{QString()});
        }
        QVERIFY(m_host->messages.isEmpty());
    }

    // The texts of the header's ranges and the rows' PLL sources.
    void writesRangesAndSources_data()
    {
        QTest::addColumn<float>("range");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.5") << 500.0f << "500m";
        QTest::newRow("1.5") << 1500.0f << "1.5";
        QTest::newRow("150") << 150000.0f << "150";
        QTest::newRow("15") << 15000.0f << "15";
    }
    void writesRangesAndSources()
    {
        QFETCH(float, range);
        QTEST(IecCsvHeader::rangeValueText(range), "text");
        QCOMPARE(IecCsvHeader::pllSourceText(5), QStringLiteral("I3"));
        QCOMPARE(IecCsvHeader::pllSourceText(4), QStringLiteral("U3"));
        QCOMPARE(IecCsvHeader::pllSourceText(16), QStringLiteral("EXT CLK"));
    }

    // Save acts on the shown window only; a folder that cannot be written
    // and a save without a recording end as the user can tell.
    void saveFollowsTheShownWindow()
    {
        QVERIFY(recordRun({knownMeasurement(0, 1700000000000)}));
        m_host->shown = MW_NUMERIC;
        const QStringList before = QDir(m_saveDir.path() + QStringLiteral("/iec")).entryList(QDir::Files);
        FileSaveManager::instance()->saveCurrentWindow();
        QVERIFY(!saver()->progressDialog() || !saver()->progressDialog()->isVisible());
        m_host->shown = MW_IEC_HARMONIC;
        QCOMPARE(QDir(m_saveDir.path() + QStringLiteral("/iec")).entryList(QDir::Files), before);

        // A "folder" that is a file: nothing can be made below it.
        const QString blocker = m_saveDir.filePath(QStringLiteral("blocker"));
        {
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        m_host->config->setValue(SettingsKeys::FileSaveFilePath, blocker);
        FileSaveManager::instance()->saveCurrentWindow();
        QTRY_COMPARE_WITH_TIMEOUT(m_host->messages,
                                  QStringList{IBaseFileSave::failedTitle() + '|' + IBaseFileSave::failedText()}, WaitMs);
        QTRY_VERIFY(!saver()->progressDialog()->isVisible());
        m_host->config->setValue(SettingsKeys::FileSaveFilePath, m_saveDir.path());
    }

    // A run that recorded nothing saves nothing, quietly.
    void aRunWithoutRecordsSavesNoFile()
    {
        QVERIFY(recordRun({}));
        MessageCapture log(MessageCapture::PassOn);
        const QString name = save();
        QVERIFY(!name.isEmpty());
        QVERIFY(!QFile::exists(name));
        QVERIFY(log.contains(QStringLiteral("convertToCsv err! count===.*")));
        QVERIFY(m_host->messages.isEmpty());
    }
};

QTEST_MAIN(IecFileSaveTest)
#include "tst_iecfilesave.moc"
