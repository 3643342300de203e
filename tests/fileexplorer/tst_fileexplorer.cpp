// The explorer window against a loopback FTP server and a temporary tree on
// the PC: what the table and the tiles show of "/Save" (rows, shading,
// elided names, details line), the history with back and forward, the drive
// list's click rule, the path field, sorting and filtering; and the small
// widgets beneath it (file-name validator, jump items, path field, context
// menu).
#include <QtTest>

#include "CustomMenu.h"
#include "CustomMenuButton.h"
#include "FileExplorer.h"
#include "FileExplorerForm.h"
#include "FileListDelegate.h"
#include "FileTableDelegate.h"
#include "FileTreeItem.h"
#include "FtpClientFixture.h"
#include "FtpTestServer.h"
#include "LineEditInput.h"
#include "ListView.h"
#include "LocalFileModelAdapter.h"
#include "MessageBoxAnswers.h"
#include "MessageCapture.h"
#include "RecordingPaintDevice.h"
#include "ResourceFile.h"
#include "SpeedTargets.h"
#include "TableView.h"
#include "X11TestDisplay.h"
#include "ViewFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

namespace {
// "/Save" as the server lists it: a folder, a 1.5 KB table, a long name and a
// name holding markup.
const QStringList SaveListing{
    QStringLiteral("drwxr-xr-x 2 o g 4096 Jan 02  2020 data"),
    QStringLiteral("-rw-r--r-- 1 o g 1536 Mar 04 10:05 run1.csv"),
    QStringLiteral("-rw-r--r-- 1 o g 10 Mar 04 10:06 a_very_long_measurement_name_that_needs_more_room.ssf"),
    QStringLiteral("-rw-r--r-- 1 o g 20 Mar 04 10:07 <b>x</b>"),
};

// The details labels hold rich text; this gives what the user reads. simplified() turns line
// breaks and runs of blanks into one blank and trims the ends, so captions and values can be
// compared as one line.
QString plain(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText().simplified();
}

// The names under the view's root, top to bottom.
QStringList shownNames(const QAbstractItemView &view)
{
    // Rows are counted below the view's root index, since a view may show a folder deep inside its
    // model.
    QStringList names;
    const QAbstractItemModel &model = *view.model();
    for (int row = 0; row < model.rowCount(view.rootIndex()); ++row)
        names << model.index(row, 0, view.rootIndex()).data().toString();
    return names;
}

// The explorer in a window of its usual size, drawn on the screen.
bool showOnScreen(FileExplorer &explorer)
{
    // The fixed size matters: the checks on elided names and visible rows depend on how much room
    // the views get.
    explorer.resize(1280, 800);
    explorer.show();
    return QTest::qWaitForWindowExposed(&explorer);
}

// Searches the top level by the text of the first column. A missing name gives -1, from which the
// model makes an invalid index.
int rowOf(const QAbstractItemModel &model, const QString &name)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString() == name)
            return row;
    return -1;
}
} // namespace

// Tests build their explorer and server as locals, the server first, so that the explorer and its
// connection are destroyed before the server. The members hold what outlives a single test, such
// as the PC-side tree, and what init() and cleanup() share with the test between them, such as the
// log and the passwords.
class TestFileExplorer : public QObject
{
    Q_OBJECT

public:
    // Whether the X11 display is in use is found out in main(), before the application exists;
    // tests that need real windows check it first.
    explicit TestFileExplorer(bool onX11) : m_onX11(onX11) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheInstrumentsSaveFolder();
    void detailsLineShowsMarkupAsText();
    void paintsAFolderOfFiveThousandEntriesWithinASecond();
    void historyGoesBackAndForwardAndIsPruned();
    void diskItemAcceptsOneClickPerSecond();
    void pathFieldShowsFoldersOrTellsWhatIsMissing();
    void everySortChoiceFlipsTheOrder();
    void filterShowsFoldersAndMatchingFiles_data();
    void filterShowsFoldersAndMatchingFiles();
    void nameEditorsRefuseForbiddenNames_data();
    void nameEditorsRefuseForbiddenNames();
    void jumpItemsAndPathFieldReport();
    void contextMenuEnablesItemsByMask_data();
    void contextMenuEnablesItemsByMask();
    void contextMenuStaysOnTheUsableScreen_data();
    void contextMenuStaysOnTheUsableScreen();
    void rightClickMenuOffersWhatTheItemUnderThePointerAllows();
    void renameSendsTheNewNameOnEnterAndOnAClickElsewhere();

private:
    // An explorer logged in to the server, showing its "/Save".
    bool showSave(FtpTestServer &server, FileExplorer &explorer, const QStringList &listing = SaveListing);

    // Set between init() and cleanup(), which reads and then releases it.
    std::unique_ptr<MessageCapture> m_log;
    // A test that logs in has to add its password here, or cleanup() does not look for it in the
    // log.
    QStringList m_passwords;
    QWidget m_host;
    // Filled once in initTestCase() and used by several tests, so a test must leave it as it found
    // it.
    QTemporaryDir m_tree;
    bool m_onX11;
};

void TestFileExplorer::initTestCase()
{
    // No secret service here: passwords live in memory for the run.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zento-no-bus");
    // A failure in initTestCase() keeps all the tests from running, so ZENTO_BIN_DIR has to be set
    // and lead to the resource file.
    QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
    MessageBoxInfo::setHostWindow(&m_host);
    QVERIFY(m_tree.isValid());
    // mkpath() creates missing parents as well, so "filtered/sub" also makes the "filtered" folder
    // that the files below go into.
    for (const char *folder : {"A", "B", "C", "D", "filtered/sub"})
        QVERIFY(QDir(m_tree.path()).mkpath(QString::fromLatin1(folder)));
    // The names mix upper and lower case endings, and each has its own place in the alphabet, for
    // the filter and sort tests.
    for (const char *file : {"filtered/report.CSV", "filtered/table.csv", "filtered/notes.txt", "filtered/run.ssf"}) {
        QFile out(m_tree.filePath(QString::fromLatin1(file)));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("1");
    }
}

void TestFileExplorer::init()
{
    startPasswordLogCheck(m_log, m_passwords);
}

void TestFileExplorer::cleanup()
{
    // The message box is shared by the tests; left open, it could pass for the message that a
    // later test expects.
    MessageBoxInfo::instance()->hide();
    endPasswordLogCheck(m_log, m_passwords);
}

// Fills in the server's "/Save", starts it and points the explorer at it. True means that the
// listing is on display, not merely that the login worked; callers wrap the call in QVERIFY.
bool TestFileExplorer::showSave(FtpTestServer &server, FileExplorer &explorer, const QStringList &listing)
{
    // Noted before the client gets to use it, so that the log check covers a failed login too.
    m_passwords << server.password();
    server.makeFolder(QStringLiteral("Save"));
    server.setListing(QStringLiteral("/Save"), listing);
    if (!server.start()) {
        // The caller sees just false, so the reason goes to the test output here.
        qWarning("%s", qPrintable(server.failureReason()));
        return false;
    }
    explorer.initFtp(server.host(), server.port(), server.user(), server.password());
    // Both conditions are needed: the path alone does not show that the rows have arrived.
    return QTest::qWaitFor([&] { return explorer.currentPath() == QLatin1String("/Save")
                                        && explorer.form()->tableView->model()->rowCount() == listing.size(); },
                           15000);
}

void TestFileExplorer::showsTheInstrumentsSaveFolder()
{
    // Drawn in real windows, as the user sees them.
    ZENTO_REQUIRE_X11_DISPLAY(m_onX11);
    FtpTestServer server;
    FileExplorer explorer;
    QVERIFY(showOnScreen(explorer));
    QVERIFY(!explorer.isFtpOpen());
    QVERIFY(showSave(server, explorer));
    QVERIFY(explorer.isFtpOpen());
    const FileExplorerForm &ui = *explorer.form();
    QCOMPARE(explorer.location(), int(FileExplorer::InstrumentFolder));
    QCOMPARE(ui.inputPathLineEdit->text(), QStringLiteral("/Save"));
    // After the first report on the instrument side nothing leads away.
    QVERIFY(!ui.backButton->isEnabled());
    QVERIFY(!ui.forwardButton->isEnabled());
    QVERIFY(!ui.inputPathLineEdit->isEnabled());

    // The table's texts, one row per entry.
    QAbstractItemModel &model = *ui.tableView->model();
    // Found by name, so the check does not depend on how the view sorts.
    const int table = rowOf(model, QStringLiteral("run1.csv"));
    QVERIFY(table >= 0);
    // The listing gives 1536 bytes, and 1536 / 1024 = 1.5.
    QCOMPARE(model.index(table, 1).data().toString(), QStringLiteral("1.5 KB"));
    QVERIFY(!model.index(table, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // Records the texts drawn instead of pixels. It has the viewport's size, so that the table is
    // drawn with the room it has on screen.
    RecordingPaintDevice texts(ui.tableView->viewport()->size());
    texts.record(ui.tableView->viewport());
    for (int row = 0; row < model.rowCount(); ++row) {
        // The long name does not fit its column and is drawn shortened, so it is left out here and
        // checked after the loop.
        if (model.index(row, 0).data().toString().startsWith(QLatin1String("a_very")))
            continue;
        for (int column = 0; column < 4; ++column) {
            const QString text = model.index(row, column).data().toString();
            // An empty cell passes, since there is no text to look for.
            QVERIFY2(text.isEmpty() || texts.find(text), qPrintable(text));
        }
    }
    const QString longName = QStringLiteral("a_very_long_measurement_name_that_needs_more_room.ssf");
    QVERIFY(!texts.find(longName));

    // Row shading at each row's left edge, before the icon.
    ui.tableView->selectRow(2);
    QImage image = ui.tableView->viewport()->grab().toImage();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QRect cell = ui.tableView->visualRect(model.index(row, 0));
        // Selection wins over the alternating shade. With the four entries, rows 0 to 3 are
        // expected as even, selected, odd-coloured only where the row number is odd: even, odd,
        // selected, odd.
        const QColor want = row == 2 ? FileTableDelegate::SelectedRow
                                     : row % 2 == 0 ? FileTableDelegate::EvenRow : FileTableDelegate::OddRow;
        // Three pixels in from the left edge the background shows, free of icon and text.
        QCOMPARE(QColor(image.pixel(cell.left() + 3, cell.center().y())), want);
    }

    // One selected row fills the four details labels.
    QCOMPARE(plain(ui.nameDetails->text()), QStringLiteral("Name ") + model.index(2, 0).data().toString());
    QVERIFY(plain(ui.sizeDetails->text()).startsWith(QLatin1String("Size ")));
    QVERIFY(plain(ui.lastmodifiedDetails->text()).startsWith(QLatin1String("Last Modified ")));
    // The entry has no comment, and the blank after the caption is trimmed by plain().
    QCOMPARE(plain(ui.commentDetails->text()), QStringLiteral("Comment"));
    // Selects rows 0 to 2 across four columns. That is 12 cells but 3 items, so the count must go
    // by rows.
    ui.tableView->selectionModel()->select(
        QItemSelection(model.index(0, 0), model.index(2, 3)), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(plain(ui.nameDetails->text()), QStringLiteral("3 items selected"));
    QVERIFY(ui.sizeDetails->text().isEmpty());
    QVERIFY(ui.commentDetails->text().isEmpty());

    // The tiles: one per entry, the long name elided to the tile.
    ui.viewButton->click();
    QVERIFY(ui.listView->isVisible());
    QVERIFY(!ui.tableView->isVisible());
    QCOMPARE(explorer.activeView(), ui.listView);
    // Switching views must not carry the selection over.
    QVERIFY(ui.listView->selectionModel()->selectedRows().isEmpty());
    // The last tile has a valid rectangle once the view has laid out its items; recording before
    // that would miss tiles.
    QTRY_VERIFY(ui.listView->visualRect(model.index(model.rowCount() - 1, 0)).isValid());
    RecordingPaintDevice tiles(ui.listView->viewport()->size());
    tiles.record(ui.listView->viewport());
    const QVector<RecordingPaintDevice::DrawnText> elided = tiles.textsContaining(QStringLiteral("a_very"));
    QCOMPARE(elided.size(), 1);
    // 0x2026 is the single ellipsis character, not three dots.
    QVERIFY(elided.first().text.endsWith(QChar(0x2026)));
    const QRect nameArea = FileListDelegate::nameArea(ui.listView->visualRect(model.index(rowOf(model, longName), 0)));
    QVERIFY(elided.first().box.width() <= nameArea.width());
    // Each name as the tile's width lets it be drawn with the view's font.
    const QFontMetrics metrics(ui.listView->font());
    // The expected text is shortened with the view's own font metrics, because with a wide font
    // even "run1.csv" may not fit. A name that does fit comes back from elidedText() unchanged.
    for (const char *name : {"data", "run1.csv", "<b>x</b>"}) {
        const QString fitted = metrics.elidedText(QString::fromLatin1(name), Qt::ElideRight, nameArea.width());
        QVERIFY2(tiles.find(fitted), qPrintable(tiles.textList().join(QLatin1Char('|'))));
    }

    // A closed connection keeps the last listing; refresh does nothing.
    explorer.closeFtp();
    QVERIFY(!explorer.isFtpOpen());
    ui.refreshButton->click();
    // The rows stay although nothing can be fetched any more.
    QCOMPARE(model.rowCount(), SaveListing.size());
}

void TestFileExplorer::detailsLineShowsMarkupAsText()
{
    FtpTestServer server;
    FileExplorer explorer;
    QVERIFY(showSave(server, explorer));
    const FileExplorerForm &ui = *explorer.form();
    ui.tableView->selectRow(rowOf(*ui.tableView->model(), QStringLiteral("<b>x</b>")));
    // Were the name taken as markup, the label would read "Name x" in bold, and plain() would
    // return it without the tags.
    QCOMPARE(plain(ui.nameDetails->text()), QStringLiteral("Name <b>x</b>"));
}

void TestFileExplorer::paintsAFolderOfFiveThousandEntriesWithinASecond()
{
    constexpr int Entries = 5000;
    constexpr qint64 TargetMs = 1000;
    FtpTestServer server;
    QStringList listing;
    // Entry 12, for example, becomes "record0012.csv" with 84 bytes. The padding to four digits
    // keeps the 5000 names distinct and of equal length.
    for (int entry = 0; entry < Entries; ++entry)
        listing << QStringLiteral("-rw-r--r-- 1 o g %1 Mar 04 10:05 record%2.csv").arg(entry * 7).arg(entry, 4, 10, QLatin1Char('0'));
    server.setListing(QStringLiteral("/Save/big"), listing);
    QVERIFY(server.makeFolder(QStringLiteral("Save/big")));
    FileExplorer explorer;
    QVERIFY(showOnScreen(explorer));
    // "/Save" itself holds the single folder "big", so its row count of 1 cannot be mistaken for
    // the 5000 rows awaited below.
    QVERIFY(showSave(server, explorer, {QStringLiteral("drwxr-xr-x 2 o g 4096 Jan 02  2020 big")}));

    // From the change of folder to the first paint that shows the new rows.
    QWidget *viewport = explorer.form()->tableView->viewport();
    QAbstractItemModel *model = explorer.form()->tableView->model();
    // Notes the first paint of the viewport that happens with all rows in the model; earlier
    // paints of the old or a half-filled table do not count. It needs no Q_OBJECT, which a local
    // class could not have, since it overrides a virtual method and adds no signals.
    struct PaintWatch : QObject
    {
        QAbstractItemModel *model;
        int entries;
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && model->rowCount() == entries)
                painted = true;
            // Returning false lets the viewport handle the paint event. The filter runs just
            // before the painting, but the waiting code below looks at the flag after the event
            // has been processed, so the clock includes that paint.
            return false;
        }
    } watch;
    watch.model = model;
    watch.entries = Entries;
    viewport->installEventFilter(&watch);
    // The program's own work: the server is a process of its own.
    const ProcessorClock clock(ProcessorClock::ThisProcess);
    explorer.showPath(QStringLiteral("/Save/big"), FileExplorer::InstrumentFolder);
    // A generous limit on real time, apart from the target, which is on processor time.
    QVERIFY(QTest::qWaitFor([&] { return watch.painted; }, 30000));
    const qint64 elapsed = clock.elapsedMs();
    viewport->removeEventFilter(&watch);
    // Printed on each run, so the figure can be followed even where the target is not enforced.
    fprintf(stderr, "A folder of %d entries: from the change of folder to the painted table, %lld ms of processor time\n", Entries,
            static_cast<long long>(elapsed));
    if (CheckSpeedTargets)
        QVERIFY2(elapsed <= TargetMs, qPrintable(QString::number(elapsed)));
}

void TestFileExplorer::historyGoesBackAndForwardAndIsPruned()
{
    FileExplorer explorer;
    const FileExplorerForm &ui = *explorer.form();
    // Opens a folder of the test tree and waits until the explorer reports it, because the history
    // is read right after each visit.
    const auto visit = [&](const QString &folder) {
        explorer.showPath(m_tree.filePath(folder), FileExplorer::LocalFolder);
        return QTest::qWaitFor([&] { return explorer.currentPath() == m_tree.filePath(folder); }, 5000);
    };
    // The last part of each history path, oldest first, so that expectations can be written as
    // folder letters.
    const auto shown = [&] {
        QStringList names;
        for (const FileExplorer::HistoryEntry &entry : explorer.historyEntries())
            names << QFileInfo(entry.path).fileName();
        return names;
    };
    QVERIFY(visit(QStringLiteral("A")));
    QVERIFY(visit(QStringLiteral("B")));
    QVERIFY(visit(QStringLiteral("C")));
    QCOMPARE(shown(), (QStringList{"A", "B", "C"}));
    QVERIFY(ui.backButton->isEnabled());
    QVERIFY(!ui.forwardButton->isEnabled());
    QVERIFY(ui.inputPathLineEdit->isEnabled());

    ui.backButton->click();
    QTRY_COMPARE(explorer.currentPath(), m_tree.filePath(QStringLiteral("B")));
    ui.backButton->click();
    QTRY_COMPARE(explorer.currentPath(), m_tree.filePath(QStringLiteral("A")));
    // Going back moves the position and keeps the entries: A, B, C are all there with the position
    // at 0, so forward has somewhere to go.
    QCOMPARE(shown(), (QStringList{"A", "B", "C"}));
    QCOMPARE(explorer.historyPosition(), 0);
    QVERIFY(!ui.backButton->isEnabled());
    QVERIFY(ui.forwardButton->isEnabled());
    ui.forwardButton->click();
    QTRY_COMPARE(explorer.currentPath(), m_tree.filePath(QStringLiteral("B")));
    ui.backButton->click();
    QTRY_COMPARE(explorer.currentPath(), m_tree.filePath(QStringLiteral("A")));

    QVERIFY(visit(QStringLiteral("D")));
    // A visit from the middle of the history drops what lay ahead. From A, at position 0 of A, B,
    // C, the visit to D removes B and C and leaves D at position 1.
    QCOMPARE(shown(), (QStringList{"A", "D"}));
    QCOMPARE(explorer.historyPosition(), 1);
    // The same folder reported again adds nothing.
    explorer.addHistory({FileExplorer::LocalFolder, m_tree.filePath(QStringLiteral("D"))});
    QCOMPARE(shown(), (QStringList{"A", "D"}));
    ui.backButton->click();
    QTRY_COMPARE(explorer.currentPath(), m_tree.filePath(QStringLiteral("A")));

    // Pruning compares the text and the kind only.
    FileExplorer pruned;
    for (const auto &entry : QList<FileExplorer::HistoryEntry>{
             {FileExplorer::InstrumentFolder, "/Save"}, {FileExplorer::InstrumentFolder, "/Save/data"},
             {FileExplorer::InstrumentFolder, "/Save/data/x"}, {FileExplorer::LocalFolder, "/Save/data"},
             {FileExplorer::InstrumentFolder, "/Save/data2"}, {FileExplorer::InstrumentFolder, "/Save/other"}})
        pruned.addHistory(entry);
    // Removes the instrument's "/Save/data", "/Save/data/x" and also "/Save/data2", whose text
    // starts the same way. "/Save/data" on the PC stays because its kind differs.
    pruned.pruneHistory({FileExplorer::InstrumentFolder, "/Save/data"});
    const QList<FileExplorer::HistoryEntry> kept{{FileExplorer::InstrumentFolder, "/Save"},
                                                 {FileExplorer::LocalFolder, "/Save/data"},
                                                 {FileExplorer::InstrumentFolder, "/Save/other"}};
    QCOMPARE(pruned.historyEntries(), kept);
    // Three of the six entries are left and the position is on the last of them, index 2.
    QCOMPARE(pruned.historyPosition(), 2);
}

// An accepted click puts a new adapter behind the drive list, so a changed adapter pointer is the
// sign of acceptance and an unchanged one that the click was ignored.
void TestFileExplorer::diskItemAcceptsOneClickPerSecond()
{
    FileExplorer explorer;
    FileTreeItem *disk = explorer.form()->jumpComputerPathButton;
    const auto click = [disk] {
        QTest::mousePress(disk, Qt::LeftButton);
        QTest::mouseRelease(disk, Qt::LeftButton);
    };
    // The first second after the window's start is within the rule too.
    LocalFileModelAdapter *first = explorer.driveListAdapter();
    QElapsedTimer sinceStart;
    sinceStart.start();
    click();
    // Checked just while the interval is surely running by this clock; on a slow machine the click
    // may come too late for the rule to apply.
    if (sinceStart.elapsed() < FileExplorer::DiskClickIntervalMs)
        QCOMPARE(explorer.driveListAdapter(), first);
    // The comma expression clicks once on every poll and then compares, so the loop ends with the
    // first click that is accepted.
    QTRY_VERIFY_WITH_TIMEOUT((click(), explorer.driveListAdapter() != first), 5000);
    QElapsedTimer sinceAccepted;
    // Starts after the accepted click, so it runs slightly behind the explorer's own measure; once
    // it shows the full interval, that has passed there too.
    sinceAccepted.start();
    LocalFileModelAdapter *second = explorer.driveListAdapter();
    QCOMPARE(explorer.location(), int(FileExplorer::DriveList));
    QTRY_COMPARE(explorer.form()->inputPathLineEdit->text(), QStringLiteral("Computer"));
    // The rule is about time itself.
    QVERIFY(QTest::qWaitFor([&] { return sinceAccepted.elapsed() >= 300; }));
    click();
    if (sinceAccepted.elapsed() < FileExplorer::DiskClickIntervalMs)
        QCOMPARE(explorer.driveListAdapter(), second);
    QVERIFY(QTest::qWaitFor([&] { return sinceAccepted.elapsed() >= FileExplorer::DiskClickIntervalMs; }));
    click();
    QVERIFY(explorer.driveListAdapter() != second);
}

void TestFileExplorer::pathFieldShowsFoldersOrTellsWhatIsMissing()
{
    FileExplorer explorer;
    LineEditInput *field = explorer.form()->inputPathLineEdit;
    // Ignored on the instrument side.
    field->setText(m_tree.filePath(QStringLiteral("A")));
    QTest::keyClick(field, Qt::Key_Return);
    // A new explorer starts on the instrument side, so the typed folder must not switch it to the
    // PC although that folder exists.
    QCOMPARE(explorer.location(), int(FileExplorer::InstrumentFolder));

    explorer.showPath(m_tree.filePath(QStringLiteral("B")), FileExplorer::LocalFolder);
    QTRY_COMPARE(explorer.currentPath(), m_tree.filePath(QStringLiteral("B")));
    field->setText(m_tree.filePath(QStringLiteral("C")));
    // The keypad's Enter is a key code of its own, so both it and Return are tried in this test.
    QTest::keyClick(field, Qt::Key_Enter);
    QTRY_COMPARE(explorer.currentPath(), m_tree.filePath(QStringLiteral("C")));

    const QString missing = m_tree.filePath(QStringLiteral("nowhere"));
    // Taken before the failing path is entered, to show that a folder that cannot be opened adds
    // nothing to the history.
    const int visited = explorer.historyEntries().size();
    field->setText(missing);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(messageShown(QStringLiteral("Error"),
                         QStringLiteral("Could not find \"%1\".Please check the spelling and try again.").arg(missing)));
    QCOMPARE(explorer.currentPath(), m_tree.filePath(QStringLiteral("C")));
    QCOMPARE(explorer.historyEntries().size(), visited);
    // The mistyped text stays in the field, while the view still shows the last good folder.
    QCOMPARE(field->text(), missing);
    MessageBoxInfo::instance()->hide();

    // The word shown for the drive list also works as input. The drive list has no folder path,
    // hence the empty current path.
    field->setText(QStringLiteral("Computer"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(explorer.location(), int(FileExplorer::DriveList));
    QTRY_COMPARE(explorer.currentPath(), QString());
}

void TestFileExplorer::everySortChoiceFlipsTheOrder()
{
    FileExplorer explorer;
    explorer.showPath(m_tree.filePath(QStringLiteral("filtered")), FileExplorer::LocalFolder);
    QTRY_COMPARE(explorer.currentPath(), m_tree.filePath(QStringLiteral("filtered")));
    CustomMenuButton *sort = explorer.form()->sortMenu;
    // Leaves out the folder "sub", so that the comparison is about the order of the files and not
    // about where folders go.
    const auto files = [&] {
        QStringList names;
        for (const QString &name : shownNames(*explorer.form()->tableView))
            if (name != QLatin1String("sub"))
                names << name;
        return names;
    };
    const QStringList ascending{"notes.txt", "report.CSV", "run.ssf", "table.csv"};
    QTRY_COMPARE(files(), ascending);

    // Each choice reverses the order, whichever column is chosen. Starting from ascending, the
    // first choice gives descending, the second, on another column, ascending, and the third, back
    // on the first column, descending again.
    sort->click();
    sort->popupMenu()->findChildren<QPushButton *>().at(0)->click();
    QTRY_COMPARE(files(), (QStringList{"table.csv", "run.ssf", "report.CSV", "notes.txt"}));
    // The button's style names a normal and a selected icon, and both have to follow the order.
    QVERIFY(sort->styleSheet().contains(QLatin1String(":/FileManager/sort_desc.png")));
    QVERIFY(sort->styleSheet().contains(QLatin1String(":/FileManager/sort_desc_selected.png")));
    // Another column, and the order flips back.
    sort->click();
    // The icon is all that is checked for this column; the file order is compared again after the
    // next choice.
    sort->popupMenu()->findChildren<QPushButton *>().at(2)->click();
    QVERIFY(sort->styleSheet().contains(QLatin1String(":/FileManager/sort_asc.png")));
    sort->click();
    sort->popupMenu()->findChildren<QPushButton *>().at(0)->click();
    QTRY_COMPARE(files(), (QStringList{"table.csv", "run.ssf", "report.CSV", "notes.txt"}));
}

void TestFileExplorer::filterShowsFoldersAndMatchingFiles_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("shown");
    // The expected names are in the order of a case-sensitive sort, as the test sorts what it
    // finds. "sub" is in every row because folders pass whatever the filter.
    QTest::newRow("all") << "*.*" << QStringList{"notes.txt", "report.CSV", "run.ssf", "sub", "table.csv"};
    QTest::newRow("csv in any case") << "*.CSV" << QStringList{"report.CSV", "sub", "table.csv"};
    QTest::newRow("ssf") << "*.SSF" << QStringList{"run.ssf", "sub"};
}

void TestFileExplorer::filterShowsFoldersAndMatchingFiles()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, shown);
    FileExplorer explorer;
    explorer.showPath(m_tree.filePath(QStringLiteral("filtered")), FileExplorer::LocalFolder);
    QTRY_COMPARE(explorer.currentPath(), m_tree.filePath(QStringLiteral("filtered")));
    CustomMenuButton *filter = explorer.form()->filterMenu;
    filter->click();
    CustomMenu *menu = filter->popupMenu();
    // The choice is found by its text, not by its place in the menu. A choice that is not offered
    // leaves the pointer null, and QVERIFY stops the test before it is used.
    QPushButton *item = nullptr;
    for (QPushButton *button : menu->findChildren<QPushButton *>())
        if (button->text() == choice)
            item = button;
    QVERIFY(item);
    item->click();
    const auto names = [&] {
        QStringList list = shownNames(*explorer.form()->tableView);
        // Sorted here, so that the comparison does not depend on the view's sort order.
        list.sort();
        return list;
    };
    QTRY_COMPARE(names(), shown);
}

void TestFileExplorer::nameEditorsRefuseForbiddenNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "run 2.ssf" << true;
    // 100 characters is the longest name taken; the next row, one longer, is refused.
    QTest::newRow("100 characters") << QString(100, QLatin1Char('a')) << true;
    QTest::newRow("101 characters") << QString(101, QLatin1Char('a')) << false;
    QTest::newRow("empty") << "" << false;
    // One row per forbidden character, set between two harmless ones: "/" gives the name "a/b".
    for (const char *forbidden : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
        QTest::newRow(forbidden) << QStringLiteral("a%1b").arg(QLatin1String(forbidden)) << false;
}

void TestFileExplorer::nameEditorsRefuseForbiddenNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    FileTableDelegate table;
    FileListDelegate list;
    QWidget parent;
    // The table and the tiles have separate delegates, and both must apply the same rule. The
    // casts give the braced list a single element type, without which it would not compile.
    for (QStyledItemDelegate *delegate : {static_cast<QStyledItemDelegate *>(&table), static_cast<QStyledItemDelegate *>(&list)}) {
        auto *editor = qobject_cast<QLineEdit *>(delegate->createEditor(&parent, QStyleOptionViewItem(), QModelIndex()));
        QVERIFY(editor && editor->validator());
        // validate() takes the text and the position by reference and may change them, so each
        // delegate gets its own copies.
        int position = 0;
        QString text = name;
        // An Intermediate result counts as refused here, since a line edit does not let Enter
        // commit it.
        QCOMPARE(editor->validator()->validate(text, position) == QValidator::Acceptable, accepted);
    }
}

void TestFileExplorer::jumpItemsAndPathFieldReport()
{
    FileTreeItem item(QStringLiteral("Save"), QStringLiteral(":/FileManager/save.png"));
    QSignalSpy clicked(&item, &FileTreeItem::clicked);
    QTest::mouseClick(&item, Qt::RightButton);
    QCOMPARE(clicked.size(), 0);
    QTest::mousePress(&item, Qt::LeftButton);
    // The press alone reports nothing; the click is reported on release, and the right button does
    // not count at all.
    QCOMPARE(clicked.size(), 0);
    QTest::mouseRelease(&item, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(item.text(), QStringLiteral("Save"));

    // Return reports before the line edit's own handling of the key.
    LineEditInput field;
    QStringList order;
    connect(&field, QOverload<>::of(&LineEditInput::editingFinished), this, [&] { order << QStringLiteral("field"); });
    connect(&field, &QLineEdit::returnPressed, this, [&] { order << QStringLiteral("line edit"); });
    QTest::keyClick(&field, Qt::Key_Return);
    QCOMPARE(order, (QStringList{"field", "line edit"}));
    order.clear();
    // An ordinary letter must trigger neither of the two reports.
    QTest::keyClick(&field, Qt::Key_A);
    QVERIFY(order.isEmpty());
}

void TestFileExplorer::contextMenuEnablesItemsByMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("pasteEnabled");
    QTest::addColumn<QStringList>("enabled");
    // Each bit stands for a menu item: 0x01 is Open, 0x10 Paste and 0x40 Mkdir. 0x1F sets the
    // lowest five bits, yet Paste also needs setPasteEnabled(true), so it is missing in this row.
    QTest::newRow("0x1F without paste") << 0x1F << false << QStringList{"Open", "Rename", "Cut", "Copy"};
    QTest::newRow("0x1F with paste") << 0x1F << true << QStringList{"Open", "Rename", "Cut", "Copy", "Paste"};
    // 0x50 is 0x40 + 0x10, so Mkdir and Paste are enabled and the rest are not.
    QTest::newRow("mkdir and paste") << 0x50 << true << QStringList{"Paste", "Mkdir"};
    QTest::newRow("nothing") << 0 << true << QStringList{};
}

void TestFileExplorer::contextMenuEnablesItemsByMask()
{
    QFETCH(int, mask);
    QFETCH(bool, pasteEnabled);
    QFETCH(QStringList, enabled);
    ViewFrame frame;
    frame.resize(300, 200);
    frame.setActionMask(mask);
    frame.setPasteEnabled(pasteEnabled);
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(10, 10));
    // sendEvent() delivers at once, so the menu can be checked without waiting.
    QCoreApplication::sendEvent(&frame, &request);
    CustomMenu *menu = frame.contextMenu();
    QVERIFY(menu->isVisible());
    QStringList shown;
    for (int item = 0; item < menu->count(); ++item)
        if (menu->isItemEnabled(item))
            shown << menu->itemText(item);
    QCOMPARE(shown, enabled);

    QSignalSpy opened(&frame, &ViewFrame::openTriggered);
    QSignalSpy mkdir(&frame, &ViewFrame::mkdirTriggered);
    // click() on a disabled button does nothing, so a signal is expected exactly where the mask
    // has the item's bit.
    menu->findChildren<QPushButton *>().at(ViewFrame::Open)->click();
    // Shown again in case the first choice closed the menu.
    menu->show();
    menu->findChildren<QPushButton *>().at(ViewFrame::Mkdir)->click();
    QCOMPARE(opened.size(), mask & 1 ? 1 : 0);
    QCOMPARE(mkdir.size(), mask & 0x40 ? 1 : 0);
    menu->hide();
}

void TestFileExplorer::contextMenuStaysOnTheUsableScreen_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");
    const QRect desktop(0, 0, 1920, 1080);
    // A task bar of 40 px at the bottom, then at the right.
    const QRect bottomBar(0, 0, 1920, 1040);
    const QRect rightBar(0, 0, 1880, 1080);
    QTest::newRow("room below and right") << QPoint(100, 100) << bottomBar << QPoint(100, 100);
    // Below the cursor the menu would reach 1000 + 190 = 1190, past the bottom at 1039, so it
    // opens upwards with its top at 810.
    QTest::newRow("near the bottom: above the cursor") << QPoint(100, 1000) << bottomBar << QPoint(100, 1000 - 190);
    // From 1900 the menu would reach 2034, so it moves left until it ends at the edge, x = 1919 -
    // 134 = 1785. The height fits, so y stays.
    QTest::newRow("near the right edge") << QPoint(1900, 100) << bottomBar << QPoint(1919 - 134, 100);
    QTest::newRow("right bar") << QPoint(1850, 100) << rightBar << QPoint(1879 - 134, 100);
    // Both rules apply together: x becomes 1785 and y becomes 1030 - 190 = 840.
    QTest::newRow("lower right corner") << QPoint(1910, 1030) << bottomBar << QPoint(1919 - 134, 1030 - 190);
}

void TestFileExplorer::contextMenuStaysOnTheUsableScreen()
{
    QFETCH(QPoint, cursor);
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    // The size and both rectangles are passed in, so the result does not depend on the screen the
    // test runs on.
    QCOMPARE(ViewFrame::menuPosition(cursor, QSize(134, 190), QRect(0, 0, 1920, 1080), available), position);
}

// The texts of the enabled items of the menu a right click on the named row opens.
static QStringList rightClickMenu(FileExplorer &explorer, const QString &name)
{
    TableView *table = explorer.form()->tableView;
    const QAbstractItemModel &model = *table->model();
    const QRect cell = table->visualRect(model.index(rowOf(model, name), 0));
    // Problems come back as a one-item list, so the caller's QCOMPARE fails and prints what went
    // wrong.
    if (!cell.isValid())
        return {QStringLiteral("no row ") + name};
    // Sent to the window and not to the widget, so that Qt finds the widget under the pointer and
    // creates the context menu event as for a real click. The position is therefore mapped to the
    // window's coordinates.
    QTest::mouseClick(explorer.windowHandle(), Qt::RightButton, Qt::NoModifier,
                      table->viewport()->mapTo(&explorer, cell.center()));
    CustomMenu *menu = explorer.form()->viewFrame->contextMenu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
        return {QStringLiteral("no menu")};
    QStringList enabled;
    for (int item = 0; item < menu->count(); ++item)
        if (menu->isItemEnabled(item))
            enabled << menu->itemText(item);
    // Hidden again, so that the wait in the next call is not satisfied by this menu.
    menu->hide();
    return enabled;
}

void TestFileExplorer::rightClickMenuOffersWhatTheItemUnderThePointerAllows()
{
    ZENTO_REQUIRE_X11_DISPLAY(m_onX11);
    FtpTestServer server;
    FileExplorer explorer;
    QVERIFY(showOnScreen(explorer));
    QVERIFY(showSave(server, explorer));
    // The first menu already, then each item in turn: never the one clicked before.
    const QStringList file{"Rename", "Copy", "Remove"};
    // A folder differs from a file by "Open", which is how the test notices a menu built for the
    // wrong item.
    const QStringList folder{"Open", "Rename", "Copy", "Remove"};
    QCOMPARE(rightClickMenu(explorer, QStringLiteral("run1.csv")), file);
    QCOMPARE(rightClickMenu(explorer, QStringLiteral("data")), folder);
    QCOMPARE(rightClickMenu(explorer, QStringLiteral("run1.csv")), file);
    // A right click selects the row under the pointer and drops the earlier selection.
    QCOMPARE(explorer.selectedRows().size(), 1);
}

void TestFileExplorer::renameSendsTheNewNameOnEnterAndOnAClickElsewhere()
{
    ZENTO_REQUIRE_X11_DISPLAY(m_onX11);
    FtpTestServer server;
    m_passwords << server.password();
    // Real files instead of a fixed listing, so that the server's answers follow the renames.
    for (const char *name : {"Save/a.csv", "Save/b.csv", "Save/c.csv"})
        QVERIFY(server.writeFile(QString::fromLatin1(name), "1"));
    QVERIFY2(server.start(), qPrintable(server.failureReason()));
    FileExplorer explorer;
    QVERIFY(showOnScreen(explorer));
    // Keys sent to the window reach the focused widget just when the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&explorer));
    explorer.initFtp(server.host(), server.port(), server.user(), server.password());
    TableView *table = explorer.form()->tableView;
    QTRY_COMPARE_WITH_TIMEOUT(shownNames(*table), (QStringList{"a.csv", "b.csv", "c.csv"}), 15000);
    QWindow *window = explorer.windowHandle();
    // Looks the row up anew on each call, because rows change places after a rename.
    const auto rowCentre = [&](const QString &name) {
        const QRect cell = table->visualRect(table->model()->index(rowOf(*table->model(), name), 0));
        return table->viewport()->mapTo(&explorer, cell.center());
    };
    // Selects the row, opens the editor with F2 and types. The typed text takes the place of the
    // old name, as the exact RNTO commands below show.
    const auto startRename = [&](const QString &name, const QString &typed) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, rowCentre(name));
        QTest::keyClick(window, Qt::Key_F2);
        for (const QChar c : typed)
            QTest::keyClick(window, c.toLatin1());
    };

    // Enter commits.
    startRename(QStringLiteral("a.csv"), QStringLiteral("first.csv"));
    QTest::keyClick(window, Qt::Key_Return);
    // RNFR comes before RNTO in a rename, so once RNTO is logged the other can be checked without
    // waiting.
    QTRY_VERIFY_WITH_TIMEOUT(server.commandLog().contains(QStringLiteral("RNTO /Save/first.csv")), 15000);
    QVERIFY(server.commandLog().contains(QStringLiteral("RNFR /Save/a.csv")));
    QTRY_COMPARE_WITH_TIMEOUT(shownNames(*table), (QStringList{"b.csv", "c.csv", "first.csv"}), 15000);
    // No line edit may be left in the table once the rename is done.
    QVERIFY(!table->findChild<QLineEdit *>());

    // A click on another item commits too.
    startRename(QStringLiteral("b.csv"), QStringLiteral("second.csv"));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, rowCentre(QStringLiteral("c.csv")));
    QTRY_VERIFY_WITH_TIMEOUT(server.commandLog().contains(QStringLiteral("RNTO /Save/second.csv")), 15000);
    QVERIFY(server.commandLog().contains(QStringLiteral("RNFR /Save/b.csv")));
    QTRY_COMPARE_WITH_TIMEOUT(shownNames(*table), (QStringList{"c.csv", "first.csv", "second.csv"}), 15000);

    // Escape keeps the name.
    startRename(QStringLiteral("c.csv"), QStringLiteral("kept.csv"));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!table->findChild<QLineEdit *>());
    explorer.form()->refreshButton->click();
    // The count allows for the first listing, a new one after each of the two renames and this
    // refresh. Waiting for the refresh to reach the server gives a rename wrongly sent on Escape
    // time to show in the log.
    QTRY_VERIFY_WITH_TIMEOUT(server.commandsStartingWith(QStringLiteral("LIST")).size() >= 4, 15000);
    // The prefix "RN" catches both halves of a rename, so the list shows that exactly two renames
    // were sent and that "kept.csv" was not among them.
    QCOMPARE(server.commandsStartingWith(QStringLiteral("RN")),
             (QStringList{"RNFR /Save/a.csv", "RNTO /Save/first.csv", "RNFR /Save/b.csv", "RNTO /Save/second.csv"}));
    QCOMPARE(shownNames(*table), (QStringList{"c.csv", "first.csv", "second.csv"}));
}

int main(int argc, char *argv[])
{
    // The display has to be settled before QApplication is created, which picks its platform at
    // that point. A main of its own is needed because the test object takes the result as an
    // argument.
    const bool onX11 = useX11TestDisplay();
    QApplication app(argc, argv);
    // Created after the application, since it has a QWidget among its members.
    TestFileExplorer test(onX11);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_fileexplorer.moc"
