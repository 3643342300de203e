// The replay window as a user sees it in the program: the main window,
// connected through the launcher to the simulated instrument, has made its
// replay window; a stored file handed over as the file explorer hands it
// plays frame by frame on the table and the plot, and a raw-data file plays
// its time range to the end. The screen's own pixels are read on the tests'
// virtual X server.
#include <QtTest>

#include "BusyDialog.h"
#include "ButtonPicture.h"
#include "ComboBox.h"
#include "FrozenFrameSession.h"
#include "LineEdits.h"
#include "LoadDialog.h"
#include "MessageBoxAnswers.h"
#include "MessageBoxInfo.h"
#include "MainWindowSessionMain.h"
#include "DeviceSessions.h"
#include "MeasureWindows.h"
#include "T830Object.h"
#include "PixelProbe.h"
#include "ReadWorker.h"
#include "Replay.h"
#include "ReplayCatalogue.h"
#include "ReplayFiles.h"
#include "ReplayCellImage.h"
#include "ReplayTable.h"
#include "ReplayTitle.h"
#include "WaveMainPlot.h"
#include "WavePlot.h"
#include "X11TestDisplay.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <cmath>

using namespace FrozenFrame;

namespace {

constexpr int Samples = 200;
constexpr int StoredFrames = 3;
constexpr int RawRecords = 120;
// Ranges of both elements, in the file's thousandths: 300 V and 5 A.
constexpr float VoltageRange = 300000.0f;
constexpr float CurrentRange = 5000.0f;
constexpr double VoltagePeak = 300.0;
constexpr double CurrentPeak = 5.0;
// The plot shows three times a range.
constexpr double VoltageLimit = 900.0;
constexpr double CurrentLimit = 15.0;
constexpr qint32 UpdateIntervalUs = 20000;
// Antialiasing and the line's width may move a drawn pixel by this many rows.
constexpr int RowTolerance = 2;

// The texts of a frame's cells: Urms and Irms of elements 1 and 2.
struct FrameTexts
{
    QString urms1, urms2, irms1, irms2;
};

// Frame f (from 1): U1 = 230.5 + f V, U2 = 120.25 + f V, I1 = 1.5 + f A,
// I2 = 0.75 + f A.
FrameTexts textsOfFrame(int frame)
{
    const auto text = [](double value) { return QString::number(value, 'f', 5); };
    return {text(230.5 + frame), text(120.25 + frame), text(1.5 + frame), text(0.75 + frame)};
}

double voltageAt(int sample)
{
    return VoltagePeak * std::sin(2 * M_PI * sample / Samples);
}

// The current lags a quarter period, so that the two curves part.
double currentAt(int sample)
{
    return CurrentPeak * std::sin(2 * M_PI * sample / Samples - M_PI / 2);
}

// A stored file of two elements with Urms, Irms and both waves, on the 300 V
// and 5 A ranges.
bool writeStoredFile(const QString &path)
{
    ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0x3, 0, 0, DataBuilders::StoreCounts{1, Samples, 0});
    config.updateIntervalUs = UpdateIntervalUs;
    for (int element = 0; element < 2; ++element) {
        config.elements[element].basicMask = 0x3;  // Urms and Irms
        config.elements[element].waveMask = 0x3;
        config.ranges[element] = STORE_RANGE_TYPE{VoltageRange, CurrentRange, 1};
    }
    DataBuilders::MeasurementBlockBuilder builder;
    QList<QByteArray> records;
    for (int frame = 1; frame <= StoredFrames; ++frame) {
        ELEMENT_DATA_TYPE &first = builder.element(0);
        ELEMENT_DATA_TYPE &second = builder.element(1);
        first.basic.urms = float(230.5 + frame);
        second.basic.urms = float(120.25 + frame);
        first.basic.irms = float(1.5 + frame);
        second.basic.irms = float(0.75 + frame);
        for (int i = 0; i < Samples; ++i) {
            const float time = float(i) * UpdateIntervalUs / 1000.0f / Samples;
            first.voltageSamples[i] = {float(voltageAt(i)), time};
            first.currentSamples[i] = {float(currentAt(i)), time};
            second.voltageSamples[i] = {0.0f, time};
            second.currentSamples[i] = {0.0f, time};
        }
        builder.block().dataTimeMs = 1700000000000 + frame * 20;
        records << DataBuilders::storedRecord(builder.block(), config);
    }
    return ReplayFiles::writeRepeatedStore(path, config, records, StoredFrames);
}

// A raw-data file of 120 records (three seconds) on channel 1.
bool writeRawFile(const QString &folder, const QString &name)
{
    QByteArray data;
    for (int record = 0; record < RawRecords; ++record)
        data += RawDataBuilders::rawRecord(record, 10);
    return ReplayFiles::writeFile(folder + QStringLiteral("/brevik.cfg"),
                                  RawDataBuilders::rawConfig(0x1, RawRecords, {{300, 5, 1, 1}}))
           && ReplayFiles::writeFile(folder + QLatin1Char('/') + name, data);
}

bool connectingShown()
{
    for (const LoadDialog *dialog : ProcessObjects::mainWindow()->findChildren<LoadDialog *>()) {
        if (dialog->isVisible())
            return true;
    }
    return false;
}

template <typename Control>
Control *control(const Replay *replay, const char *name)
{
    return replay->findChild<Control *>(QLatin1String(name));
}

void choose(ComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// One label of the table's first page, by cell, with its text and look.
struct ExpectedLabel
{
    int row;
    int column;
    QString text;
    bool header;
};

const QString NoRecordText = QStringLiteral("The file holds no valid record.");
const QString MismatchText = QStringLiteral("The configuration file does not match its data file.");
constexpr int MismatchFrames = 58;

// A stored file whose records hold the elements of `dataMask` beside a
// configuration of the elements of `configMask`.
bool writeMismatchedStore(const QString &path, quint32 dataMask, quint32 configMask)
{
    const DataBuilders::StoreCounts counts{1, Samples, 0};
    ELEMENT_CONFIG_TYPE data = DataBuilders::storeConfig(dataMask, 0, 0, counts);
    ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(configMask, 0, 0, counts);
    DataBuilders::MeasurementBlockBuilder builder;
    const QByteArray record = DataBuilders::storedRecord(builder.block(), data);
    config.m_onePacketSize = quint64(DataBuilders::storedRecord(builder.block(), config).size());
    return ReplayFiles::writeFile(ReplayFiles::configPathOf(path), DataBuilders::bytesOf(config))
           && ReplayFiles::writeFile(path, record.repeated(MismatchFrames));
}

// The stored file's configuration beside data of the given bytes.
bool writeStoreData(const QString &path, const QByteArray &data)
{
    return writeStoredFile(path) && ReplayFiles::writeFile(path, data);
}

// Resident memory of this process, the loader's thread included, in bytes.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// A sparse file of zeros of `bytes`, made as a user's damaged file would be.
bool truncateTo(const QString &path, qint64 bytes)
{
    return QProcess::execute(QStringLiteral("truncate"), {QStringLiteral("-s"), QString::number(bytes), path}) == 0
           && QFileInfo(path).size() == bytes;
}

constexpr qint64 MiB = 1 << 20;
// What a load may add to the process, whatever the size of the file.
constexpr qint64 LoadMemoryBound = 64 * MiB;

} // namespace

class ReplaySessionTest : public QObject
{
    Q_OBJECT

public:
    explicit ReplaySessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void storedFileStepsFrameByFrame();
    void rawFilePlaysItsTimeRangeToTheEnd();
    void unplayableFileGivesAMessageAndPlaysNothing_data();
    void unplayableFileGivesAMessageAndPlaysNothing();
    void fileOfZerosLoadsInBoundedMemoryAndCanBeCancelled_data();
    void fileOfZerosLoadsInBoundedMemoryAndCanBeCancelled();
    void rawFileCutShortStopsWithAMessage();

private:
    Replay *replay() const
    {
        MeasureWindows *windows = m_session.window()->measureWindows();
        return windows ? windows->replay() : nullptr;
    }
    // Shows the replay window and hands it `path` as the file explorer does
    // for a file on the PC.
    void present(const QString &path);
    // Whether `result` holds with the busy pop-up gone, within the wait.
    bool loadEnded(const std::function<bool()> &result);
    // present(), true once the file has loaded.
    bool handOver(const QString &path, int frames);
    // Whether the screen shows the labels on the table's first page; on a
    // miss the two images of the first wrong label are kept under `stem`.
    bool showsLabels(const QVector<ExpectedLabel> &labels, const QString &stem);
    // What the screen does not show of U1 and I1 of the first stored frame
    // on the plot over the page's background; empty when it shows all.
    QString curvesMissing();
    // Hands over a file that cannot be played; true once the message is up
    // and the pop-up gone. Types are chosen as a user would, before.
    bool handOverUnplayable(const QString &path, const QString &message);
    // Whether the copy still answers: the window and its link to the instrument.
    bool stillAnswering();

    QTemporaryDir m_dir;
    FrozenFrameSession m_session;
};

void ReplaySessionTest::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
    QVERIFY(m_dir.isValid());
    QVERIFY(m_session.start(SessionSetup()));
    QVERIFY(m_session.showWindow());
    // The session makes the measurement windows at its first complete frame
    // and takes its "Connecting" pop-up down at the next, as a user waits for.
    QTRY_VERIFY_WITH_TIMEOUT(replay(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!connectingShown(), WaitMs);
}

void ReplaySessionTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void ReplaySessionTest::present(const QString &path)
{
    MainWindow *window = m_session.window();
    // The explorer's choice shows the replay's page, then hands over the path.
    window->slotShowReplay();
    emit window->sigFilePath(false, path);
}

bool ReplaySessionTest::loadEnded(const std::function<bool()> &result)
{
    const Replay *shown = replay();
    return QTest::qWaitFor([&] { return result() && (!shown->busyPopup() || !shown->busyPopup()->isVisible()); },
                           2 * WaitMs);
}

bool ReplaySessionTest::handOver(const QString &path, int frames)
{
    present(path);
    const Replay *shown = replay();
    return loadEnded([&] { return shown->isVisible() && shown->worker()->totalFrames == frames; });
}

bool ReplaySessionTest::showsLabels(const QVector<ExpectedLabel> &labels, const QString &stem)
{
    Replay *shown = replay();
    QTableWidget *page = shown->table()->pageTable(0);
    QImage drawn;
    QImage expected;
    const bool same = QTest::qWaitFor(
        [&] {
            const QImage screen = onScreen(shown);
            for (const ExpectedLabel &label : labels) {
                const QLabel *cell = ReplayTable::cellLabel(page, label.row, label.column);
                if (!cell || !cell->isVisible())
                    return false;
                const QRect area(cell->mapTo(shown, QPoint(0, 0)), cell->size());
                if (!screen.rect().contains(area))
                    return false;
                drawn = screen.copy(area);
                QFont font = cell->font();
                font.setPixelSize(cell->fontInfo().pixelSize());
                expected = ReplayCellImage::paintedLabel(area.size(), drawn.format(), label.header, font, label.text);
                if (ReplayCellImage::differingPixels(drawn, expected) > 4)
                    return false;
            }
            return true;
        },
        WaitMs);
    if (!same) {
        drawn.save(QDir::temp().filePath(stem + QStringLiteral("_drawn.png")));
        expected.save(QDir::temp().filePath(stem + QStringLiteral("_expected.png")));
    }
    return same;
}

QString ReplaySessionTest::curvesMissing()
{
    WaveMainPlot *plot = replay()->wavePlot()->plot;
    const QColor voltage(traceColorTable.at(0));
    const QColor current(traceColorTable.at(1));
    if (voltage != QColor(0xFF, 0xED, 0x00) || current != QColor(0x00, 0xFF, 0x2F))
        return QStringLiteral("other trace colours");
    // Whether the colour is drawn in the column between the rows of the
    // values of the samples around it.
    const auto drawnAround = [](const QImage &image, const QRect &area, int sample, double (*valueAt)(int),
                                double limit, const QColor &colour, const QColor &background) {
        const auto rowOf = [&](double value) {
            return int(std::lround(area.top() + (limit - value) / (2 * limit) * area.height()));
        };
        const double column = area.left() + double(sample) / Samples * area.width();
        const int first = rowOf(valueAt(sample - 1));
        const int last = rowOf(valueAt(sample + 1));
        for (int row = std::min(first, last) - RowTolerance; row <= std::max(first, last) + RowTolerance; ++row) {
            if (PixelProbe::colourNear(image, column, row, colour, background))
                return true;
        }
        return false;
    };
    QImage image;
    QString missing;
    const bool drawn = QTest::qWaitFor(
        [&] {
            image = onScreen(plot);
            const QRect area = plot->axisRect(0)->rect();
            // The plot's own background shows through, the central area's
            // colour, above its frame as behind the curves: nothing of the
            // page shown before.
            const QColor background = PageBackground;
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, 1) != background.rgb()) {
                    missing = QStringLiteral("the page's background %2 at %1, 1 but %3")
                                  .arg(x)
                                  .arg(background.name(), QColor(image.pixel(x, 1)).name());
                    return false;
                }
            }
            for (int sample = 3; sample < Samples - 3; sample += 5) {
                if (!drawnAround(image, area, sample, voltageAt, VoltageLimit, voltage, background)) {
                    missing = QStringLiteral("U1 at sample %1").arg(sample);
                    return false;
                }
                if (!drawnAround(image, area, sample, currentAt, CurrentLimit, current, background)) {
                    missing = QStringLiteral("I1 at sample %1").arg(sample);
                    return false;
                }
            }
            return true;
        },
        WaitMs);
    if (!drawn)
        image.save(QDir::temp().filePath(QStringLiteral("replay_session_plot.png")));
    return drawn ? QString() : missing;
}

// Single steps through a stored file of three frames: the first frame's
// values under "Element1" and "Element2" with its curves, then the second's.
void ReplaySessionTest::storedFileStepsFrameByFrame()
{
    const QString path = m_dir.filePath(QStringLiteral("run.ssf"));
    QVERIFY(writeStoredFile(path));
    QVERIFY(handOver(path, StoredFrames));
    Replay *shown = replay();
    choose(control<ComboBox>(shown, "comboBox_mode"), QStringLiteral("Single"));
    auto *start = control<QPushButton>(shown, "pushButton_start");
    QVERIFY(start->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);

    const FrameTexts first = textsOfFrame(1);
    QVERIFY(showsLabels({{0, 1, QStringLiteral("Element1"), true},
                         {0, 2, QStringLiteral("Element2"), true},
                         {1, 1, first.urms1, false},
                         {1, 2, first.urms2, false},
                         {2, 1, first.irms1, false},
                         {2, 2, first.irms2, false}},
                        QStringLiteral("replay_session_frame1")));
    QCOMPARE(control<IntLineEdit>(shown, "lineEdit_count")->text(), QStringLiteral("1"));
    const QString missing = curvesMissing();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("the plot does not show %1").arg(missing)));

    QTest::mouseClick(control<QPushButton>(shown, "pushButton_forward"), Qt::LeftButton);
    const FrameTexts second = textsOfFrame(2);
    QVERIFY(showsLabels({{1, 1, second.urms1, false},
                         {1, 2, second.urms2, false},
                         {2, 1, second.irms1, false},
                         {2, 2, second.irms2, false}},
                        QStringLiteral("replay_session_frame2")));
    QCOMPARE(control<IntLineEdit>(shown, "lineEdit_count")->text(), QStringLiteral("2"));
}

// A raw-data file from 1 s to 2 s in continuous mode: it ends paused on "2.000 s".
void ReplaySessionTest::rawFilePlaysItsTimeRangeToTheEnd()
{
    Replay *shown = replay();
    // The stored file goes first, as a user resets before another type.
    QTest::mouseClick(control<QPushButton>(shown, "pushButton_reStart"), Qt::LeftButton);
    choose(control<ComboBox>(shown, "comboBox_type"), QStringLiteral("Raw Data"));
    QCOMPARE(shown->replayType(), int(Replay::RawData));
    const QString folder = m_dir.filePath(QStringLiteral("raw"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeRawFile(folder, QStringLiteral("5.raw")));
    QVERIFY(handOver(folder + QStringLiteral("/5.raw"), RawRecords));
    choose(control<ComboBox>(shown, "comboBox_mode"), QStringLiteral("Continuous"));
    control<QSpinBox>(shown, "lineEdit_endTime")->setValue(2);
    control<QSpinBox>(shown, "lineEdit_startTime")->setValue(1);

    auto *time = control<IntLineEdit>(shown, "lineEdit_currentTime");
    QSignalSpy times(time, &QLineEdit::textChanged);
    QTest::mouseClick(control<QPushButton>(shown, "pushButton_start"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->worker()->timer->isActive(), WaitMs);
    QCOMPARE(times.first().first().toString(), QStringLiteral("1.000 s"));
    QCOMPARE(time->text(), QStringLiteral("2.000 s"));
    QCOMPARE(shownPicture(control<QPushButton>(shown, "pushButton_stop"),
                          {QStringLiteral(":/Connect/start_1.png"), QStringLiteral(":/Connect/stop_1.png")}),
             QStringLiteral(":/Connect/stop_1.png"));
}

bool ReplaySessionTest::handOverUnplayable(const QString &path, const QString &message)
{
    present(path);
    return loadEnded([&] { return messageShown(QStringLiteral("Warning"), message); });
}

bool ReplaySessionTest::stillAnswering()
{
    // The instrument's frames go on arriving and being taken on the GUI thread.
    const T830Object *session = m_session.window()->deviceSessions()->session(1);
    if (!replay()->isVisible() || !session)
        return false;
    const int frames = session->frameCount();
    return QTest::qWaitFor([session, frames] { return session->frameCount() > frames + 1; }, WaitMs);
}

// Files that hold nothing to play, or records of another size than their
// configuration gives: one message each, and the window plays nothing.
void ReplaySessionTest::unplayableFileGivesAMessageAndPlaysNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero length") << "empty" << NoRecordText;
    QTest::newRow("random bytes") << "random" << NoRecordText;
    QTest::newRow("record size larger than the file") << "short" << NoRecordText;
    QTest::newRow("four elements configured, three stored") << "more" << MismatchText;
    QTest::newRow("one element configured, three stored") << "fewer" << MismatchText;
    QTest::newRow("raw data without a record") << "raw" << NoRecordText;
}
void ReplaySessionTest::unplayableFileGivesAMessageAndPlaysNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Replay *shown = replay();
    QTest::mouseClick(control<QPushButton>(shown, "pushButton_reStart"), Qt::LeftButton);
    const bool raw = kind == QLatin1String("raw");
    choose(control<ComboBox>(shown, "comboBox_type"), raw ? QStringLiteral("Raw Data") : QStringLiteral("Numeric + Wave"));
    const QString folder = m_dir.filePath(kind);
    QVERIFY(QDir().mkpath(folder));
    QString path = folder + QStringLiteral("/run.ssf");
    if (kind == QLatin1String("empty")) {
        QVERIFY(writeStoreData(path, QByteArray()));
    } else if (kind == QLatin1String("random")) {
        QByteArray bytes(256 * 1024, '\0');
        QRandomGenerator generator(168);
        generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / int(sizeof(quint32)));
        QVERIFY(writeStoreData(path, bytes));
    } else if (kind == QLatin1String("short")) {
        QVERIFY(writeStoredFile(path));
        QFile data(path);
        QVERIFY(data.resize(QFileInfo(path).size() / StoredFrames - 1));
    } else if (kind == QLatin1String("more")) {
        QVERIFY(writeMismatchedStore(path, 0x7, 0xF));
    } else if (kind == QLatin1String("fewer")) {
        QVERIFY(writeMismatchedStore(path, 0x7, 0x1));
    } else {
        path = folder + QStringLiteral("/5.raw");
        QVERIFY(ReplayFiles::writeFile(folder + QStringLiteral("/brevik.cfg"),
                                       RawDataBuilders::rawConfig(0x1, RawRecords, {{300, 5, 1, 1}})));
        QVERIFY(ReplayFiles::writeFile(path, QByteArray()));
    }
    QVERIFY(handOverUnplayable(path, message));
    MessageBoxInfo::instance()->hide();
    QVERIFY(!control<QPushButton>(shown, "pushButton_start")->isEnabled());
    QCOMPARE(shown->worker()->totalFrames, 0);
    QVERIFY(shown->wavePlot()->history.empty());
    QVERIFY(stillAnswering());
}

// A large file of zeros under a stored file's name: the load keeps no more
// memory than a bound that does not grow with the file, ends with the
// message of a file without records, and the pop-up's Cancel stops it.
void ReplaySessionTest::fileOfZerosLoadsInBoundedMemoryAndCanBeCancelled_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("300 MB, to its end") << 300 * MiB << false;
    QTest::newRow("600 MB, to its end") << 600 * MiB << false;
    QTest::newRow("8 GB, cancelled") << 8192 * MiB << true;
}
void ReplaySessionTest::fileOfZerosLoadsInBoundedMemoryAndCanBeCancelled()
{
    QFETCH(qint64, bytes);
    QFETCH(bool, cancel);
    Replay *shown = replay();
    QTest::mouseClick(control<QPushButton>(shown, "pushButton_reStart"), Qt::LeftButton);
    choose(control<ComboBox>(shown, "comboBox_type"), QStringLiteral("Numeric + Wave"));
    const QString path = m_dir.filePath(QStringLiteral("zeros.ssf"));
    QVERIFY(writeStoreData(path, QByteArray()));
    QVERIFY(truncateTo(path, bytes));

    const qint64 before = residentBytes();
    QVERIFY(before > 0);
    qint64 peak = before;
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, [&peak] { peak = std::max(peak, residentBytes()); });
    sampler.start(20);
    present(path);
    if (cancel) {
        QTRY_VERIFY_WITH_TIMEOUT(shown->busyPopup() && shown->busyPopup()->isVisible(), WaitMs);
        auto *button = shown->busyPopup()->findChild<QPushButton *>(QStringLiteral("pushButton_cancel"));
        QVERIFY(button);
        QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), WaitMs);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!shown->busyPopup()->isVisible(), WaitMs);
        QVERIFY(!shown->loader()->isRunning());
        QVERIFY(!MessageBoxInfo::instance()->isVisible());
    } else {
        QVERIFY(loadEnded([] { return messageShown(QStringLiteral("Warning"), NoRecordText); }));
        MessageBoxInfo::instance()->hide();
    }
    sampler.stop();
    peak = std::max(peak, residentBytes());
    QVERIFY2(peak - before < LoadMemoryBound,
             qPrintable(QStringLiteral("the load took %1 MiB more").arg((peak - before) / MiB)));
    QVERIFY(!control<QPushButton>(shown, "pushButton_start")->isEnabled());
    QCOMPARE(shown->worker()->totalFrames, 0);
    QVERIFY(stillAnswering());
    QFile::remove(path);
}

// A raw-data file shorter than its configuration says: playback stops at
// the first missing record with a message, and no curve of an earlier
// record stays on the plot.
void ReplaySessionTest::rawFileCutShortStopsWithAMessage()
{
    Replay *shown = replay();
    QTest::mouseClick(control<QPushButton>(shown, "pushButton_reStart"), Qt::LeftButton);
    choose(control<ComboBox>(shown, "comboBox_type"), QStringLiteral("Raw Data"));
    const QString folder = m_dir.filePath(QStringLiteral("cut"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeRawFile(folder, QStringLiteral("5.raw")));
    const QString path = folder + QStringLiteral("/5.raw");
    constexpr int KeptRecords = RawRecords / 2;
    const QByteArray whole = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(!whole.isEmpty());
    QVERIFY(ReplayFiles::writeFile(path, whole.left(whole.size() / RawRecords * KeptRecords + 7)));
    QVERIFY(handOver(path, RawRecords));
    choose(control<ComboBox>(shown, "comboBox_mode"), QStringLiteral("Continuous"));
    control<QSpinBox>(shown, "lineEdit_endTime")->setValue(3);
    control<QSpinBox>(shown, "lineEdit_startTime")->setValue(0);
    QTest::mouseClick(control<QPushButton>(shown, "pushButton_start"), Qt::LeftButton);
    // Continuous playback may skip records; it stops at the first missing one it comes to.
    const QRegularExpression message(QStringLiteral("^The raw-data file ends before record (\\d+)\\.$"));
    const auto stoppedAt = [&message] {
        const QString text = MessageBoxInfo::instance()->findChild<QLabel *>(QStringLiteral("messageLabel"))->text();
        const QRegularExpressionMatch match = message.match(text);
        return MessageBoxInfo::instance()->isVisible() && match.hasMatch() ? match.captured(1).toInt() : 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(stoppedAt() > KeptRecords, WaitMs);
    MessageBoxInfo::instance()->hide();
    QVERIFY(!shown->worker()->timer->isActive());
    QVERIFY(shown->wavePlot()->history.empty());
    QVERIFY(shown->wavePlot()->newCurves.isEmpty());
    QVERIFY(stillAnswering());
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<ReplaySessionTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_replaysession.moc"
