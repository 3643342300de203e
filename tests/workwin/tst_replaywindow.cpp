// The replay window's side of choosing a file: the local path it loads
// from, its messages, the fetch from the instrument in two downloads into
// this copy's own work folder, and the load that follows.
#include "EmissionRecorder.h"
#include "GPowerAnalyzer.h"
#include "LoadFile.h"
#include "ReadWorker.h"
#include "MessageBoxAnswers.h"
#include "Replay.h"
#include "ReplayFiles.h"

#include <QPointer>
#include <QStandardPaths>
#include <QtTest>

using namespace ReplayFiles;

namespace {

// Compared word for word with the text the message box shows, so a change of wording in the window
// has to be made here too.
const QString Mismatch = QStringLiteral("The current file type does not match the playback type.");
const QString NotBinary = QStringLiteral("The text format is incorrect, not a binary file.");

// The data tables can't know the work folder, which is only asked for once a Replay exists, so
// they write {work} in its place. The list is taken by value because replaceInStrings changes it
// in place.
QStringList withFolder(QStringList texts, const QString &folder)
{
    texts.replaceInStrings(QStringLiteral("{work}"), folder);
    return texts;
}

} // namespace

class ReplayWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode sends QStandardPaths to separate test locations, away from the user's real
        // folders, and so has to be on before a path is asked for.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("PowerAnalyzer_1"));
        GPowerAnalyzer::instance();
    }

    // Runs after each data row, also a failed one. The message box is shared by all tests, and one
    // left open would fail the next row that expects none; the application name is put back
    // because the work folder depends on it.
    void cleanup()
    {
        MessageBoxInfo::instance()->hide();
        QCoreApplication::setApplicationName(QStringLiteral("PowerAnalyzer_1"));
    }

    void choosingAFile_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("emitted");

        // The type is checked against the extension: type 3 takes .raw, the others .ssf. A refused
        // file is still announced, with an empty path.
        QTest::newRow("stored file while raw data") << 3 << false << "/d/a.ssf" << "" << Mismatch
                                                   << QStringList{"sigFilePath()"};
        // Refused before any transfer: although the file is remote, no download signal may appear.
        QTest::newRow("raw file while numeric") << 2 << true << "/Save/1.raw" << "" << Mismatch
                                               << QStringList{"sigFilePath()"};
        QTest::newRow("text file") << 0 << false << "/d/a.txt" << "" << NotBinary << QStringList{"sigFilePath()"};
        // Nothing is left once the extension is taken off, so the choice is ignored without a
        // message or a signal, as with an empty path.
        QTest::newRow("name no longer than its extension") << 0 << false << ".ssf" << "" << "" << QStringList();
        QTest::newRow("empty path") << 3 << true << "" << "" << "" << QStringList();
        // The file doesn't exist, yet its path is accepted and announced; choosing checks only the
        // name.
        QTest::newRow("file on the PC") << 0 << false << "/nowhere/a.ssf" << "/nowhere/a.ssf" << ""
                                        << QStringList{"sigFilePath(/nowhere/a.ssf)"};
        // The local path points into the work folder, while the announced path stays that of the
        // instrument.
        QTest::newRow("file on the instrument")
            << 1 << true << "/Save/d1.ssf" << "{work}/d1.ssf" << ""
            << QStringList{"sigFTPDisConnect()", "sigFTPDownloadReplayFile(/Save/d1.ssf,{work})",
                           "sigFilePath(/Save/d1.ssf)"};
        QTest::newRow("raw file on the instrument")
            << 3 << true << "/Save/12.raw" << "{work}/12.raw" << ""
            << QStringList{"sigFTPDisConnect()", "sigFTPDownloadReplayFile(/Save/12.raw,{work})",
                           "sigFilePath(/Save/12.raw)"};
    }

    void choosingAFile()
    {
        QFETCH(int, type);
        QFETCH(bool, remote);
        QFETCH(QString, path);
        QFETCH(QString, local);
        QFETCH(QString, message);
        QFETCH(QStringList, emitted);
        Replay replay;
        replay.onTitleType(type);
        const QString folder = replay.replayFolder();
        QVERIFY(!folder.isEmpty());
        // Attached after the type is set, so that only signals caused by choosing the file are
        // recorded.
        EmissionRecorder emissions(&replay);
        replay.onFilePath(remote, path);
        QCOMPARE(replay.localPath(), withFolder({local}, folder).first());
        QCOMPARE(emissions.take(), withFolder(emitted, folder));
        if (message.isEmpty())
            QVERIFY(!MessageBoxInfo::instance()->isVisible());
        else
            QVERIFY(messageShown(QStringLiteral("Warning"), message));
        // Choosing a local file may have started the loader thread, which must not outlive the
        // Replay at the end of the row.
        replay.loader()->stopLoad();
    }

    // The data file arrives first, then its configuration; the second copy end loads them.
    void fetchFromTheInstrument_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("firstCopyEnd");
        QTest::addColumn<int>("rawNumber");
        QTest::addColumn<QStringList>("secondCopyEnd");
        // The configuration is fetched from the data file's own folder under its name with config_
        // in front. This type announces the path at both copy ends, the wave type at neither.
        QTest::newRow("numeric and wave")
            << 0 << "/Save/run/d1.ssf"
            << QStringList{"sigFTPDownloadReplayFile(/Save/run/config_d1.ssf,{work})", "sigFilePath(/Save/run/d1.ssf)"}
            << -1 << QStringList{"sigFilePath(/Save/run/d1.ssf)"};
        QTest::newRow("wave") << 1 << "/Save/d1.ssf"
                              << QStringList{"sigFTPDownloadReplayFile(/Save/config_d1.ssf,{work})"} << -1
                              << QStringList();
        // Raw files share one configuration name per folder, and the file's number is read from
        // its name: 12.raw gives 12, abc.raw gives 0. Stored files leave it at -1.
        QTest::newRow("raw 12") << 3 << "/Save/12.raw"
                                << QStringList{"sigFTPDownloadReplayFile(/Save/brevik.cfg,{work})"} << 12
                                << QStringList();
        QTest::newRow("raw abc") << 3 << "/Save/abc.raw"
                                 << QStringList{"sigFTPDownloadReplayFile(/Save/brevik.cfg,{work})"} << 0
                                 << QStringList();
    }

    void fetchFromTheInstrument()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(QStringList, firstCopyEnd);
        QFETCH(int, rawNumber);
        QFETCH(QStringList, secondCopyEnd);
        Replay replay;
        replay.onTitleType(type);
        const QString folder = replay.replayFolder();
        replay.onFilePath(true, path);
        // Starting a fetch has to leave no files from earlier ones, or an old copy could be loaded
        // in place of the new one.
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());

        EmissionRecorder emissions(&replay);
        replay.onCacheConfig();
        QCOMPARE(emissions.take(), withFolder(firstCopyEnd, folder));
        QCOMPARE(replay.rawFileNumber(), rawNumber);

        // What the two downloads brought.
        const QString name = QFileInfo(path).fileName();
        // No transfer takes place here, so the test puts the files where the downloads would. This
        // must happen before the second copy end, which starts the load.
        if (type == Replay::RawData) {
            writeFile(folder + "/brevik.cfg", RawDataBuilders::rawConfig(0x1, 1));
            writeFile(folder + "/" + name, RawDataBuilders::rawRecord(0, 10));
        } else {
            writeStore(folder + "/" + name, DataBuilders::storeConfig(0x1, 0, 0, DataBuilders::StoreCounts{}), 2);
        }
        QSignalSpy states(replay.loader(), &loadFile::sigFileReadState);
        replay.onCacheConfig();
        QCOMPARE(emissions.take(), withFolder(secondCopyEnd, folder));
        // The load runs in its own thread. QSignalSpy records directly in the emitting thread, so
        // once the wait is over the state is there without running an event loop.
        QVERIFY(replay.loader()->wait(30000));
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.first().first().toInt(), 1);
        QCOMPARE(replay.loader()->dataPath(), folder + "/" + name);
        QCOMPARE(replay.loader()->isRaw(), type == Replay::RawData);

        // A copy end without a fetch in progress loads nothing more.
        replay.onCacheConfig();
        QCOMPARE(emissions.take(), QStringList());
        QVERIFY(!replay.loader()->isRunning());
    }

    void eachCopyHasItsOwnWorkFolder()
    {
        Replay replay;
        const QString first = replay.replayFolder();
        QVERIFY(writeFile(first + "/kept.ssf", "1"));
        QCoreApplication::setApplicationName(QStringLiteral("PowerAnalyzer_2"));
        // The same Replay gives another folder as soon as the application name changes, so the
        // path is worked out at each call and not kept.
        const QString second = replay.replayFolder();
        QVERIFY(!second.isEmpty());
        QVERIFY(second != first);
        QVERIFY(!second.startsWith(QCoreApplication::applicationDirPath()));
        QVERIFY(writeFile(second + "/gone.ssf", "2"));
        // Clears the folder of the current name only; the file of the other copy has to survive.
        replay.onClearWin();
        QVERIFY(!QFile::exists(second + "/gone.ssf"));
        QVERIFY(QFile::exists(first + "/kept.ssf"));
    }

    // A reset while a loaded file is open closes it and forgets its records.
    void resetForgetsTheLoadedFile()
    {
        Replay replay;
        const QString folder = replay.replayFolder();
        writeStore(folder + "/r.ssf", DataBuilders::storeConfig(0x1, 0, 0, DataBuilders::StoreCounts{}), 3);
        QSignalSpy states(replay.loader(), &loadFile::sigFileReadState);
        replay.onFilePath(false, folder + "/r.ssf");
        QVERIFY(replay.loader()->wait(30000));
        QCOMPARE(states.size(), 1);
        QCOMPARE(replay.loader()->recordList().size(), 3);
        replay.onClearWin();
        QVERIFY(replay.loader()->recordList().isEmpty());
        QVERIFY(!replay.loader()->readFrame(1));
        // The file was opened as a local one, but as it lies in the work folder the reset deletes
        // it as well.
        QVERIFY(!QFile::exists(folder + "/r.ssf"));
    }

    // The playback clock has no parent: the window that made it deletes it.
    void windowTakesItsClockAlong()
    {
        auto *replay = new Replay;
        const QPointer<ReadWorker> clock = replay->worker();
        // Without this check a window that never made a clock would pass the test, since the
        // pointer would be null from the start. QPointer turns null by itself when its object is
        // destroyed.
        QVERIFY(clock);
        delete replay;
        QVERIFY(!clock);
    }
};

QTEST_MAIN(ReplayWindowTest)
#include "tst_replaywindow.moc"
