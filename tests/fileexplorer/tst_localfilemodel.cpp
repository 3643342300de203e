/*
 * Runs a folder model, directly and through its adapter, against real files in a temporary folder
 * that init() makes anew for each test. Most tests lay out files, call the model and compare the
 * folder's contents afterwards with what should be there. Renames, removals and refusals are
 * judged by the return value or by the disk right after the call. Copies and moves only start in
 * the call: true means accepted, and the outcome comes later as a signal, so those tests wait on a
 * QSignalSpy while the event loop runs.
 */
#include "FileEntryKind.h"
#include "FolderContents.h"
#include "LocalFileModel.h"
#include "LocalFileModelAdapter.h"
#include "MessageCapture.h"
#include "ResourceFile.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The PC's folders as an item model behind the local adapter: folders,
// renames, icons, background copies and moves that report their outcome,
// and removal to the desktop's trash.
class TestLocalFileModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void changesFolder();
    void goesUp_data();
    void goesUp();
    void refusesNamesThroughSetData_data();
    void refusesNamesThroughSetData();
    void renames();
    void showsTheProgramsIcons();
    void copiesAFolderWithEverythingInIt();
    void refusesACopyWhileOneRuns();
    void refusesACopyIntoItself_data();
    void refusesACopyIntoItself();
    void reportsAFailedCopy();
    void moves();
    void removesToTheTrash();
    void opensEntries();

private:
    // True only if the file was opened and every byte written, so callers wrap it in QVERIFY.
    static bool writeFile(const QString &path, const QByteArray &bytes = "x");

    // Owns the test's folder; replacing or resetting it deletes the folder with whatever the test
    // left there.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<MessageCapture> m_log;
};

bool TestLocalFileModel::writeFile(const QString &path, const QByteArray &bytes)
{
    // The result is not looked at: without the parent folder the open below fails and the function
    // returns false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An existing file is cut to nothing first. write() gives -1 on an error, which never equals
    // the size.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void TestLocalFileModel::initTestCase()
{
    // The icons compared in showsTheProgramsIcons() come from this resource file. QtTest runs this
    // once before the tests, and a failure here keeps them from running.
    QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
}

// QtTest calls this before each test function, and before each row of a data-driven one, so no row
// sees the files of another.
void TestLocalFileModel::init()
{
    m_folder.reset(new QTemporaryDir);
    m_log.reset(new MessageCapture);
}

void TestLocalFileModel::cleanup()
{
    // The reverse of the order in init().
    m_log.reset();
    m_folder.reset();
}

void TestLocalFileModel::changesFolder()
{
    const QString root = m_folder->path();
    QVERIFY(writeFile(root + QStringLiteral("/data/a.txt")));
    LocalFileModel model;
    QSignalSpy changed(&model, &LocalFileModel::currentPathChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.setCurrentPath(root + QStringLiteral("/data"));
    // takeFirst() also empties the spy, so the isEmpty() check further down sees only signals sent
    // after this one.
    QCOMPARE(changed.takeFirst().first().toString(), root + QStringLiteral("/data"));
    QCOMPARE(model.currentPath(), root + QStringLiteral("/data"));
    // The root index has to lead back to the same path, as a view is rooted on it.
    QCOMPARE(model.filePath(model.rootIndex()), root + QStringLiteral("/data"));
    QCOMPARE(model.rootPath(), root + QStringLiteral("/data"));

    // A file: the reset, and nothing else.
    reset.clear();
    model.setCurrentPath(root + QStringLiteral("/data/a.txt"));
    QCOMPARE(reset.size(), 1);
    QVERIFY(changed.isEmpty());
    QCOMPARE(model.currentPath(), root + QStringLiteral("/data"));

    // "." reports the folder unchanged, also when it has gone.
    model.refresh();
    QCOMPARE(changed.takeFirst().first().toString(), root + QStringLiteral("/data"));
    // Removing the folder under the model shows that refresh() keeps the path and still reports
    // it, rather than moving elsewhere.
    QVERIFY(QDir(root + QStringLiteral("/data")).removeRecursively());
    reset.clear();
    model.refresh();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(changed.takeFirst().first().toString(), root + QStringLiteral("/data"));

    // The drives: on this platform the file system's root.
    model.setCurrentPath(QString());
    QCOMPARE(model.currentPath(), QString());
}

void TestLocalFileModel::goesUp_data()
{
    // Both columns are relative to the temporary folder; an empty text stands for the drives,
    // which have nothing above them.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("a folder two deep") << "x/y" << "x";
    QTest::newRow("the drives stay") << "" << "";
}

void TestLocalFileModel::goesUp()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("x/y")));
    // Empty stays empty here. Joining it like the others would give the temporary folder with a
    // trailing "/", not the drives.
    const auto absolute = [this](const QString &relative) {
        return relative.isEmpty() ? QString() : m_folder->path() + QLatin1Char('/') + relative;
    };
    LocalFileModel model;
    model.setCurrentPath(absolute(from));
    model.cdUp();
    QCOMPARE(model.currentPath(), absolute(to));

    // From a top-level folder, the part before its only "/" is the drives.
    model.setCurrentPath(QStringLiteral("/tmp"));
    model.cdUp();
    QCOMPARE(model.currentPath(), QString());
}

void TestLocalFileModel::refusesNamesThroughSetData_data()
{
    // The last row holds three blanks; a name with no characters at all is tried in renames().
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks around") << " b ";
    QTest::newRow("dot first") << ".b";
    QTest::newRow("dot last") << "b.";
    QTest::newRow("empty") << "   ";
}

void TestLocalFileModel::refusesNamesThroughSetData()
{
    QFETCH(QString, name);
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("a.txt"))));
    LocalFileModel model;
    model.setCurrentPath(m_folder->path());
    const QModelIndex a = model.index(m_folder->filePath(QStringLiteral("a.txt")));
    // No role is given, so this is the edit role, the path a view's inline editor takes.
    QVERIFY(!model.setData(a, name));
    // The return value alone would not show a rename that happened anyway, so the disk is checked
    // too.
    QCOMPARE(folderContents(m_folder->path()).keys(), QStringList{QStringLiteral("a.txt")});
}

// Covers both forms of rename(): an index with a new name, and two full paths. Each returns its
// result at once, unlike copy() and move().
void TestLocalFileModel::renames()
{
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("a.txt")), "a"));
    LocalFileModel model;
    model.setCurrentPath(m_folder->path());
    const QModelIndex a = model.index(m_folder->filePath(QStringLiteral("a.txt")));
    QVERIFY(!model.rename(a, QString()));
    QVERIFY(!model.rename(QModelIndex(), QStringLiteral("z.txt")));
    QVERIFY(model.rename(a, QStringLiteral("b.txt")));
    // Goes by full paths, so it does not depend on the index taken before the first rename.
    QVERIFY(model.rename(m_folder->filePath(QStringLiteral("b.txt")), m_folder->filePath(QStringLiteral("c.txt"))));
    // One entry with its old content: the two renames moved the file on from a.txt to b.txt to
    // c.txt and left no copy behind.
    QCOMPARE(folderContents(m_folder->path()), (QMap<QString, QByteArray>{{"c.txt", "a"}}));
    QVERIFY(!model.rename(m_folder->filePath(QStringLiteral("missing")), m_folder->filePath(QStringLiteral("d"))));
}

// The icon follows the suffix whatever its case, and a folder keeps the folder icon even when its
// name ends like a file's.
void TestLocalFileModel::showsTheProgramsIcons()
{
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("photo.JPG"))));
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("notes.TXT"))));
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("run.ssf"))));
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("data.csv")));
    LocalFileModel model;
    model.setCurrentPath(m_folder->path());
    // Maps each entry to the resource picture it must show. "run.ssf" has no picture of its own
    // and falls to the normal one; "data.csv" is a folder.
    const QMap<QString, QString> expected{{"photo.JPG", "fileIcon_jpg"}, {"notes.TXT", "fileIcon_txt"},
                                          {"run.ssf", "fileIcon_normal"}, {"data.csv", "folderIcon_normal"}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QModelIndex index = model.index(m_folder->filePath(it.key()));
        const QImage shown = index.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        const QImage resource(QStringLiteral(":/FileManager/%1.png").arg(it.value()));
        // Both sides are brought to one pixel format first, since images of different formats can
        // compare unequal with the same picture in them. The sizes must match as well, so the
        // resource has to be 16 by 16.
        QVERIFY2(shown.convertToFormat(QImage::Format_ARGB32) == resource.convertToFormat(QImage::Format_ARGB32),
                 qPrintable(it.key()));
        // Column 1 of the same row, reached through the entry's own parent, must be left aligned
        // and vertically centred.
        QCOMPARE(model.index(index.row(), 1, index.parent()).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    // The type follows the same rule as the icon: "dir" wins over the folder's suffix, and "JPG"
    // comes back in lower case.
    QCOMPARE(model.fileType(model.index(m_folder->filePath(QStringLiteral("data.csv")))), QStringLiteral("dir"));
    QCOMPARE(model.fileType(model.index(m_folder->filePath(QStringLiteral("photo.JPG")))), QStringLiteral("jpg"));
    // An empty folder argument means the current folder, so this call and the next look in the
    // same place. The name's case counts, as the last check shows.
    QVERIFY(model.exists(QStringLiteral("run.ssf"), QString()));
    QVERIFY(model.exists(QStringLiteral("run.ssf"), m_folder->path()));
    QVERIFY(!model.exists(QStringLiteral("run.SSF"), QString()));
}

// The destination names the parent: copying src/run1 to backup fills backup/run1. That folder
// exists already, so the copy has to merge into it and replace the old a.csv.
void TestLocalFileModel::copiesAFolderWithEverythingInIt()
{
    const QString source = m_folder->filePath(QStringLiteral("src/run1"));
    QVERIFY(writeFile(source + QStringLiteral("/a.csv"), "a"));
    // A hidden file, a nested folder and an empty folder are the entries a simple file-by-file
    // copy would miss.
    QVERIFY(writeFile(source + QStringLiteral("/.hidden"), "h"));
    QVERIFY(writeFile(source + QStringLiteral("/deep/er/b.txt"), "b"));
    QVERIFY(QDir(source).mkpath(QStringLiteral("empty")));
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("backup/run1")));
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("backup/run1/a.csv")), "old"));
    LocalFileModelAdapter adapter;
    QSignalSpy copied(&adapter, &FileModelAdapter::copyFinished);
    QVERIFY(adapter.copy(source, m_folder->filePath(QStringLiteral("backup"))));
    QTRY_COMPARE(copied.size(), 1);
    QCOMPARE(copied.first().first().toBool(), true);
    // Compares whole trees, so a.csv must now hold "a" instead of "old", and the empty folder must
    // be there too.
    QCOMPARE(folderContents(m_folder->filePath(QStringLiteral("backup/run1"))), folderContents(source));
    // The start and the end of the copy each leave a line in the log, the second with the exit
    // code.
    QVERIFY(!m_log->containing(QStringLiteral("LocalFileModel::copy(): QProcess start")).isEmpty());
    QVERIFY(!m_log->containing(QStringLiteral("QProcess finished. exitCode:")).isEmpty());

    // A single file, replacing one of its name.
    QVERIFY(adapter.copy(source + QStringLiteral("/deep/er/b.txt"), m_folder->filePath(QStringLiteral("backup"))));
    // The spy still holds the first copy's record, so the second is number 2, at index 1.
    QTRY_COMPARE(copied.size(), 2);
    QVERIFY(copied.at(1).first().toBool());
    // With an empty source or destination the call is refused at once.
    QVERIFY(!adapter.copy(QString(), m_folder->path()));
    QVERIFY(!adapter.copy(source, QString()));
}

void TestLocalFileModel::refusesACopyWhileOneRuns()
{
    // 200 files of 20000 bytes, 4 MB in all, give the first copy some work to do.
    for (int i = 0; i < 200; ++i)
        QVERIFY(writeFile(m_folder->filePath(QStringLiteral("src/f%1.bin").arg(i)), QByteArray(20000, 'x')));
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("one")));
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("two")));
    LocalFileModel model;
    QSignalSpy copied(&model, &LocalFileModel::copyFinished);
    QVERIFY(model.copy(m_folder->filePath(QStringLiteral("src")), m_folder->filePath(QStringLiteral("one"))));
    // The end of the first is reported on this thread, so it is still running here.
    QVERIFY(!model.copy(m_folder->filePath(QStringLiteral("src")), m_folder->filePath(QStringLiteral("two"))));
    // The wait runs the event loop, which lets the first copy's end arrive; after that the model
    // accepts a copy again.
    QTRY_COMPARE(copied.size(), 1);
    QVERIFY(copied.first().first().toBool());
    // The refused call must not have started anything in its destination.
    QVERIFY(folderContents(m_folder->filePath(QStringLiteral("two"))).isEmpty());
    // A move runs beside a copy.
    QVERIFY(model.copy(m_folder->filePath(QStringLiteral("src")), m_folder->filePath(QStringLiteral("two"))));
    QSignalSpy moved(&model, &LocalFileModel::moveFinished);
    // Takes its file from "one", which the running copy from "src" to "two" does not touch.
    QVERIFY(model.move(m_folder->filePath(QStringLiteral("one/src/f0.bin")), m_folder->path()));
    // The two may end in either order, so both counts are awaited together.
    QTRY_VERIFY(copied.size() == 2 && moved.size() == 1);
}

void TestLocalFileModel::refusesACopyIntoItself_data()
{
    // Destinations are relative to the temporary folder. "src/../src/sub/" is src/sub written
    // differently, so comparing the raw texts would not find it below src.
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("move");
    QTest::newRow("copy into itself") << "src" << false;
    QTest::newRow("copy below itself") << "src/sub" << false;
    QTest::newRow("copy below itself, uncleaned path") << "src/../src/sub/" << false;
    QTest::newRow("move below itself") << "src/sub" << true;
}

void TestLocalFileModel::refusesACopyIntoItself()
{
    QFETCH(QString, destination);
    QFETCH(bool, move);
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("src/sub/a.txt"))));
    // Taken before the call, so that even a single folder created on the way to the refusal would
    // show.
    const QMap<QString, QByteArray> before = folderContents(m_folder->path());
    LocalFileModel model;
    QSignalSpy copied(&model, &LocalFileModel::copyFinished);
    QSignalSpy moved(&model, &LocalFileModel::moveFinished);
    const QString source = m_folder->filePath(QStringLiteral("src"));
    const QString target = m_folder->path() + QLatin1Char('/') + destination;
    QVERIFY(!(move ? model.move(source, target) : model.copy(source, target)));
    QCOMPARE(folderContents(m_folder->path()), before);
    // A refusal is told by the return value; no finished signal goes with it.
    QVERIFY(copied.isEmpty() && moved.isEmpty());
}

void TestLocalFileModel::reportsAFailedCopy()
{
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("src/a.txt"))));
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("plain-file"))));
    LocalFileModel model;
    QSignalSpy copied(&model, &LocalFileModel::copyFinished);
    // The destination is a file, so no folder can be made below it. The call is still accepted,
    // and the failure comes with the signal: false, the destination, and a text that says why.
    QVERIFY(model.copy(m_folder->filePath(QStringLiteral("src")), m_folder->filePath(QStringLiteral("plain-file"))));
    QTRY_COMPARE(copied.size(), 1);
    QCOMPARE(copied.first().at(0).toBool(), false);
    QCOMPARE(copied.first().at(1).toString(), m_folder->filePath(QStringLiteral("plain-file")));
    QVERIFY(!copied.first().at(2).toString().isEmpty());

    // A file in the way of a folder is skipped, the rest copied, the end a failure.
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("src/sub/b.txt")), "b"));
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("src/c.txt")), "c"));
    // A file named "sub" sits where the copy needs a folder of that name for b.txt.
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("dest/src/sub")), "in the way"));
    QVERIFY(model.copy(m_folder->filePath(QStringLiteral("src")), m_folder->filePath(QStringLiteral("dest"))));
    QTRY_COMPARE(copied.size(), 2);
    QCOMPARE(copied.at(1).at(0).toBool(), false);
    // c.txt arrived although its neighbour failed, so a failed copy can leave part of its files
    // behind.
    QCOMPARE(folderContents(m_folder->filePath(QStringLiteral("dest/src"))).value(QStringLiteral("c.txt")),
             QByteArray("c"));
}

// Moves a file over one of the same name, then a folder with its content, then something that does
// not exist.
void TestLocalFileModel::moves()
{
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("a/f.txt")), "f"));
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("a/d/g.txt")), "g"));
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("b/f.txt")), "old"));
    LocalFileModelAdapter adapter;
    QSignalSpy moved(&adapter, &FileModelAdapter::moveFinished);
    QVERIFY(adapter.move(m_folder->filePath(QStringLiteral("a/f.txt")), m_folder->filePath(QStringLiteral("b"))));
    QTRY_COMPARE(moved.size(), 1);
    QVERIFY(moved.first().first().toBool());
    QVERIFY(adapter.move(m_folder->filePath(QStringLiteral("a/d")), m_folder->filePath(QStringLiteral("b"))));
    QTRY_COMPARE(moved.size(), 2);
    QVERIFY(moved.at(1).first().toBool());
    // Keys ending in "/" are folders and carry no bytes. "a/" stays as an empty folder, and
    // b/f.txt holds "f" instead of "old".
    QCOMPARE(folderContents(m_folder->path()),
             (QMap<QString, QByteArray>{{"a/", {}}, {"b/", {}}, {"b/f.txt", "f"}, {"b/d/", {}}, {"b/d/g.txt", "g"}}));
    // A missing source is accepted as well and fails through the signal, where rename() would
    // return false at once.
    QVERIFY(adapter.move(m_folder->filePath(QStringLiteral("missing")), m_folder->filePath(QStringLiteral("b"))));
    QTRY_COMPARE(moved.size(), 3);
    QCOMPARE(moved.at(2).first().toBool(), false);
}

void TestLocalFileModel::removesToTheTrash()
{
    const QString dataHome = m_folder->filePath(QStringLiteral("xdg-data"));
    QVERIFY(QDir().mkpath(dataHome));
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    // The desktop's trash lies below this folder, so the test fills one inside the temporary
    // folder and leaves the user's own alone. The variable must be set before anything is removed.
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("shown/one.txt")), "1"));
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("shown/two.txt")), "2"));
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("shown/kept.txt")), "k"));
    LocalFileModelAdapter adapter;
    adapter.setCurrentPath(m_folder->filePath(QStringLiteral("shown")));
    // Indexes belong to the model that made them, so they have to come from the adapter's own
    // model. The cast relies on that being a LocalFileModel.
    auto *model = static_cast<LocalFileModel *>(adapter.model());
    adapter.remove(QModelIndexList{model->index(m_folder->filePath(QStringLiteral("shown/one.txt"))),
                                   model->index(m_folder->filePath(QStringLiteral("shown/two.txt")))});
    // Checked without waiting: the removal is done when remove() returns.
    QCOMPARE(folderContents(m_folder->filePath(QStringLiteral("shown"))).keys(), QStringList{QStringLiteral("kept.txt")});
    // "files" is the part of the trash that holds the removed entries themselves; they keep name
    // and content.
    const QMap<QString, QByteArray> trash = folderContents(dataHome + QStringLiteral("/Trash/files"));
    QCOMPARE(trash, (QMap<QString, QByteArray>{{"one.txt", "1"}, {"two.txt", "2"}}));

    // What cannot go to the trash is logged and stays.
    model->removeRecycle({m_folder->filePath(QStringLiteral("shown/missing.txt"))});
    QVERIFY(!m_log->containing(QStringLiteral("Recycling error:")).isEmpty());
    QVERIFY(QFile::exists(m_folder->filePath(QStringLiteral("shown/kept.txt"))));
    // A null value means the variable was not set before, which differs from set but empty, so it
    // is unset rather than given an empty value.
    if (previous.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
}

void TestLocalFileModel::opensEntries()
{
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("top/run.ssf"))));
    QVERIFY(QDir(m_folder->path()).mkpath(QStringLiteral("top/inner")));
    LocalFileModelAdapter adapter;
    QList<QUrl> opened;
    // Stands in for the desktop: it notes each URL and reports success, so no program is started.
    adapter.setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    adapter.setCurrentPath(m_folder->filePath(QStringLiteral("top")));
    auto *model = static_cast<LocalFileModel *>(adapter.model());
    const QModelIndex file = model->index(m_folder->filePath(QStringLiteral("top/run.ssf")));

    // With true, a file is not opened; its path comes back as the second value for the caller to
    // use. With false, the opener gets it and the path stays empty.
    QCOMPARE(adapter.open(file, true), qMakePair(false, m_folder->filePath(QStringLiteral("top/run.ssf"))));
    QVERIFY(opened.isEmpty());
    QCOMPARE(adapter.open(file, false), qMakePair(false, QString()));
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("top/run.ssf")))});
    QCOMPARE(adapter.open(QModelIndex(), false).second, QString());

    QSignalSpy changed(&adapter, &FileModelAdapter::currentPathChanged);
    // A folder becomes the current one instead of being opened, so the path signal comes once and
    // the opener's list stays at one entry.
    QCOMPARE(adapter.open(model->index(m_folder->filePath(QStringLiteral("top/inner"))), false),
             qMakePair(false, QString()));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(adapter.currentPath(), m_folder->filePath(QStringLiteral("top/inner")));
    QCOMPARE(opened.size(), 1);

    // Takes a bare name and creates it in the current folder, which is top/inner since the step
    // above.
    adapter.mkdir(QStringLiteral("made"));
    QVERIFY(QFileInfo(m_folder->filePath(QStringLiteral("top/inner/made"))).isDir());
}

// Icons and pixmaps need a GUI application object, which this macro creates.
QTEST_MAIN(TestLocalFileModel)
#include "tst_localfilemodel.moc"
