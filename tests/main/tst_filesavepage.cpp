// The file-save panel and the names of saved files: the element boxes by the
// present elements, the name and folder checks, Browse, Save by the shown
// window, and names that never replace an earlier file.
#include "DataBuilders.h"
#include "FileSaveManager.h"
#include "FileSaveSettingView.h"
#include "FileSaveSettingWidget.h"
#include "GPowerAnalyzer.h"
#include "IBaseFileSave.h"
#include "MeasureWindow.h"
#include "Buttons.h"
#include "RecordingPaintDevice.h"
#include "ResourceFile.h"
#include "SettingsKeys.h"
#include "SystemModelHost.h"
#include "TestSupport.h"
#include "X11TestDisplay.h"

#include <QApplication>
#include <QCheckBox>
#include <QPicture>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Zero-based indices for the configuration table; the panel's box names count from 1, so 0, 1, 2
// show up as element1CheckBox to element3CheckBox.
const QList<int> ThreeElements{0, 1, 2};
// Local time, given to the analyzer as milliseconds. DateName below is the same instant written as
// a file name, so the two must change together.
const QDateTime DataTime(QDate(2024, 1, 2), QTime(3, 4, 5));
const QString DateName = QStringLiteral("2024-01-02-03-04-05");

// Lets a test pick the window that counts as shown by setting a plain field; init() puts it back
// to the IEC window.
class SaveHost : public SystemModelHost
{
public:
    int shownWindowIndex() const override { return shown; }
    int shown = MW_IEC_HARMONIC;
};

// Keeps the names the manager hands over; writes nothing.
class NameRecordingSaver : public IBaseFileSave
{
public:
    void storePacket(PACKET_DATA_S *) override {}
    void loadSaveConfig(const QString &csvFileName) override { names << csvFileName; }
    QStringList names;
};

// A failed QVERIFY marks the test failed but returns only from this helper, not from the calling
// test. The default bytes are what namesNeverReplaceAFile() looks for later, so keep both in step.
void writeFile(const QString &name, const QByteArray &bytes = QByteArray("kept"))
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so compare the result with bytes that are not
// empty: a lost file then fails the check too.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// One view, one host and one analyzer serve all the tests. What differs between tests is the
// configuration and the temporary folder, which init() renews before each data row, so a test must
// set its keys before it calls showPage() or asks for a name.
class FileSavePageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<SaveHost> m_host;
    std::unique_ptr<FileSaveSettingView> m_view;
    std::unique_ptr<QTemporaryDir> m_dir;

    FileSaveSettingWidget *form() const { return m_view->panel(); }
    // Takes the element number counted from 1, as in the object names. findChild() gives null for
    // a name that is not there.
    QCheckBox *box(int element) const
    {
        return form()->findChild<QCheckBox *>(QStringLiteral("element%1CheckBox").arg(element));
    }
    QLineEdit *field(const char *name) const { return form()->findChild<QLineEdit *>(QLatin1String(name)); }
    // Ends in a slash so that a file name can be appended directly. It only builds the text; the
    // folder itself may not exist yet.
    QString iecFolder() const { return m_dir->path() + QStringLiteral("/iec/"); }
    // Reads the configuration behind the panel, so a test can tell what was saved from what the
    // field merely shows.
    QVariant stored(QLatin1String key) const { return m_host->config->value(key); }

private slots:
    void initTestCase()
    {
        // The resources are registered before the view is built. A failure here stops the whole
        // run, because Qt Test runs no test after a failed initTestCase().
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new SaveHost);
        ConfigModelHost::setCurrent(m_host.get());
        DataBuilders::ConfigTableBuilder present;
        for (int element : ThreeElements)
            present.element(element);
        // Only elements 1 to 3 are entered in the table, which is what makes boxes 4 and 5 the
        // absent ones in the tests below.
        GPowerAnalyzer::instance()->applyConfig(&present.table());
        // The fixed data time makes the automatic names predictable: they can be compared with
        // DateName whatever the clock says.
        GPowerAnalyzer::instance()->setDataDateTime(DataTime.toMSecsSinceEpoch());
        m_view.reset(new FileSaveSettingView);
    }

    void init()
    {
        // The new folder is created before reset() deletes the old one, so two tests in a row
        // never get the same path. The old folder goes with its contents.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        // Clearing drops what the last test stored, such as a name or an element mask. The path
        // must be set after it, or saves would not land in the temporary folder.
        m_host->config->clear();
        m_host->config->setValue(SettingsKeys::FileSaveFilePath, m_dir->path());
        m_host->messages.clear();
        m_host->shown = MW_IEC_HARMONIC;
    }

    // Runs after failed tests as well, and after those that never opened the page, so closePage()
    // has to accept a page that is not shown.
    void cleanup() { m_view->closePage(); }

    void cleanupTestCase()
    {
        // The view goes first, while the host is still current. The host is then unset before
        // m_host, which owns it, is destroyed with the test object.
        m_view.reset();
        ConfigModelHost::setCurrent(nullptr);
    }

    void elementBoxesFollowThePresentElementsAndTheMask()
    {
        // Element 5 is not present: its bit goes at the next click.
        m_host->config->setValue(SettingsKeys::IecFileSaveElementMask, 0b10001);
        m_view->showPage();
        QVERIFY(box(1)->isVisible() && box(2)->isVisible() && box(3)->isVisible());
        QVERIFY(!box(4)->isVisible() && !box(5)->isVisible());
        // The one checked element cannot be unchecked.
        QVERIFY(box(1)->isChecked() && !box(1)->isEnabled());
        QVERIFY(!box(2)->isChecked() && box(2)->isEnabled());

        // Checking box 2 adds bit 1 and drops bit 4 of the absent element: 0b10001 becomes
        // 0b00011. With two boxes checked, neither is locked any more.
        box(2)->click();
        QVERIFY(box(1)->isEnabled() && box(2)->isEnabled());
        QCOMPARE(stored(SettingsKeys::IecFileSaveElementMask).toInt(), 0b011);
        // With box 1 off, 0b011 becomes 0b010 and the lock moves to box 2, now the last one
        // checked.
        box(1)->click();
        QVERIFY(!box(2)->isEnabled());
        QCOMPARE(stored(SettingsKeys::IecFileSaveElementMask).toInt(), 0b010);
    }

    // The columns shown, stored and emitted are the field text, the configuration value and the
    // number of change signals after one edit.
    void fixedNamesAreCheckedAndStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("emitted");
        QTest::newRow("a name") << " Run 1 " << "Run 1" << "Run 1" << 1;
        // Blanks count as an edit that yields the default name, so it is stored and announced. The
        // CJK row also shows the default, but stores nothing and sends no signal.
        QTest::newRow("blanks") << "   " << "File" << "File" << 1;
        QTest::newRow("CJK") << QStringLiteral("Run\u6D4B") << "File" << "" << 0;
    }
    void fixedNamesAreCheckedAndStored()
    {
        // Only the input is fetched. QTEST looks up the expected value itself by column name.
        QFETCH(QString, typed);
        m_view->showPage();
        QSignalSpy emitted(form(), &FileSaveSettingWidget::sigFileNameChanged);
        field("lineEdit_fileName")->setText(typed);
        // setText() does not amount to a user finishing an edit, so the handler is called
        // directly.
        form()->onFileNameChanged();
        QTEST(field("lineEdit_fileName")->text(), "shown");
        QTEST(stored(SettingsKeys::FileSaveFileName).toString(), "stored");
        QTEST(emitted.count(), "emitted");
        // The validator refuses what a file name cannot hold.
        QVERIFY(!field("lineEdit_fileName")->hasAcceptableInput() || !typed.contains(QLatin1Char('/')));
        // setText() does not apply the validator, so the slash gets into the field and
        // hasAcceptableInput() can report it.
        field("lineEdit_fileName")->setText(QStringLiteral("a/b"));
        QVERIFY(!field("lineEdit_fileName")->hasAcceptableInput());
    }

    void browseProbesWithoutTouchingFiles()
    {
        const QString chosen = m_dir->filePath(QStringLiteral("chosen"));
        QVERIFY(QDir().mkpath(chosen));
        // Files a clock-named probe could have hit, and any other.
        const QString stamped = chosen + QLatin1Char('/')
                                + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) + "R9.csv";
        writeFile(stamped, "user data");
        writeFile(chosen + QStringLiteral("/notes.csv"), "more");
        // Listed after both files are written, so an equal list after Browse means that no probe
        // file stayed behind and none of these was removed.
        const QStringList before = QDir(chosen).entryList(QDir::Files);
        m_view->showPage();

        // The folder the host hands to Browse in place of a user's choice.
        m_host->pickedFolder = chosen;
        m_view->onBrowseClicked();
        QCOMPARE(field("lineEdit_savePath")->text(), chosen);
        QCOMPARE(stored(SettingsKeys::FileSaveFilePath).toString(), chosen);
        QCOMPARE(QDir(chosen).entryList(QDir::Files), before);
        QCOMPARE(readFile(stamped), QByteArray("user data"));
        QVERIFY(m_host->messages.isEmpty());

        // A "folder" that is a file cannot be written: the old path stays.
        const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
        writeFile(blocker);
        m_host->pickedFolder = blocker;
        m_view->onBrowseClicked();
        // Exactly one message is expected: init() emptied the list and the first Browse added
        // nothing.
        QCOMPARE(m_host->messages,
                 QStringList{QStringLiteral("|This path does not have permission to write data. Please select again")});
        QCOMPARE(field("lineEdit_savePath")->text(), chosen);
        QCOMPARE(stored(SettingsKeys::FileSaveFilePath).toString(), chosen);
    }

    void saveActsOnTheShownWindow()
    {
        auto *recorder = new NameRecordingSaver;
        FileSaveManager::instance()->registerSaver(MW_IEC_HARMONIC, recorder);
        m_view->showPage();
        QPushButton *save = form()->findChild<QPushButton *>(QStringLiteral("button_save"));
        // Same click, other window: the saver registered for the IEC window must not be asked.
        m_host->shown = MW_NUMERIC;
        save->click();
        QCOMPARE(recorder->names, QStringList());
        m_host->shown = MW_IEC_HARMONIC;
        save->click();
        // With the configuration cleared the name is automatic, so the saver receives the full
        // path with DateName.
        QCOMPARE(recorder->names, QStringList{iecFolder() + DateName + ".csv"});
        // Takes the recorder out again so that later tests do not save through it.
        FileSaveManager::instance()->registerSaver(MW_IEC_HARMONIC, nullptr);
    }

    // As the user sees it on the tests' X server: element 1 alone chosen is
    // drawn checked and greyed, elements 2 and 3 as free, unchecked boxes.
    void drawnWithTheChosenElements()
    {
        ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
        QWidget window;
        window.setGeometry(100, 80, 1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        m_host->config->setValue(SettingsKeys::IecFileSaveElementMask, 1);
        m_view->showPage();
        QVERIFY(QTest::qWaitForWindowExposed(form()));

        // The panel is painted into a picture and replayed on a recording device, which lets the
        // test search for the texts really drawn instead of asking the widgets.
        QPicture picture;
        form()->render(&picture);
        const auto drawn = RecordingPaintDevice::play(picture, form()->size());
        for (const char *text : {"Element1", "Element2", "Element3", "File Save", "Save", "Browse"})
            QVERIFY2(drawn->find(QLatin1String(text)), qPrintable(drawn->textList().join('|')));
        QVERIFY(!drawn->find(QStringLiteral("Element4")));

        // Each box drawn as a box of its own state would be, on the same panel.
        const auto drawnAs = [this](int element, bool checked, bool enabled) {
            // Same parent, text and size as the real box, moved 200 pixels down, so that the two
            // images can differ only by the state given. It is deleted at once to leave the panel
            // as it was.
            auto *reference = new CheckBoxNormal(box(element)->parentWidget());
            reference->setText(box(element)->text());
            reference->setGeometry(box(element)->geometry().translated(0, 200));
            reference->setChecked(checked);
            reference->setEnabled(enabled);
            reference->show();
            const bool same = reference->grab().toImage() == box(element)->grab().toImage();
            delete reference;
            return same;
        };
        QVERIFY(drawnAs(1, true, false));
        // The opposite checks show that the comparison can fail: here for enabled against greyed,
        // and further down for checked against unchecked.
        QVERIFY(!drawnAs(1, true, true));
        QVERIFY(drawnAs(2, false, true));
        QVERIFY(drawnAs(3, false, true));
        QVERIFY(!drawnAs(3, true, true));
    }

    // The column existing lists the files made beforehand; names lists the results expected from
    // successive calls.
    void namesNeverReplaceAFile_data()
    {
        QTest::addColumn<bool>("autoName");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("automatic, twice in a second")
            << true << QStringList() << QStringList{DateName + ".csv", DateName + "_1.csv"};
        QTest::newRow("automatic, _1 taken")
            << true << QStringList{DateName + ".csv", DateName + "_1.csv"} << QStringList{DateName + "_2.csv"};
        QTest::newRow("fixed, none") << false << QStringList() << QStringList{"File.csv", "File1.csv"};
        QTest::newRow("fixed, File.csv") << false << QStringList{"File.csv"} << QStringList{"File1.csv"};
        // The next number follows File3, not File07, which would have led to File8. Once File4 is
        // written, the second call gives File5.
        QTest::newRow("fixed, File3 and File07")
            << false << QStringList{"File3.csv", "File07.csv"} << QStringList{"File4.csv", "File5.csv"};
    }
    void namesNeverReplaceAFile()
    {
        QFETCH(bool, autoName);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, names);
        m_host->config->setValue(SettingsKeys::FileSaveAutoNameSwitch, autoName);
        QVERIFY(QDir().mkpath(iecFolder()));
        for (const QString &name : existing)
            writeFile(iecFolder() + name);
        QString first;
        for (const QString &expected : names) {
            const QString name = FileSaveManager::instance()->makeSaveFileName(MW_IEC_HARMONIC);
            QCOMPARE(name, iecFolder() + expected);
            // Only the first name is turned into a file. The next call must then step past it, as
            // a second save within the same second would.
            if (first.isEmpty()) {
                first = name;
                writeFile(first, "first save");
            }
        }
        QCOMPARE(readFile(first), QByteArray("first save"));
        for (const QString &name : existing)
            QCOMPARE(readFile(iecFolder() + name), QByteArray("kept"));
    }

    void theFolderIsMadeBelowTheSetting()
    {
        // No "/" at the end, and folders that do not exist yet.
        const QString setting = m_dir->path() + QStringLiteral("/a/b");
        m_host->config->setValue(SettingsKeys::FileSaveFilePath, setting);
        const QString name = FileSaveManager::instance()->makeSaveFileName(MW_IEC_HARMONIC);
        QCOMPARE(name, setting + QStringLiteral("/iec/") + DateName + ".csv");
        // Nothing has been saved at this point, so asking for the name is what created the
        // folders, missing parents included.
        QVERIFY(QFileInfo(setting + QStringLiteral("/iec")).isDir());
        // Each window has its own subfolder, so the same date needs no suffix here.
        QCOMPARE(FileSaveManager::instance()->makeSaveFileName(MW_FLICKER),
                 setting + QStringLiteral("/flicker/") + DateName + ".csv");
    }
};

// Written out instead of using QTEST_MAIN because the platform has to be settled before the
// application object exists; Qt reads the variable when that is constructed.
int main(int argc, char *argv[])
{
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FileSavePageTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filesavepage.moc"
