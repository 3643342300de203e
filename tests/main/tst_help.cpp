// The help window: its form at its fixed size with the program version, the
// language choice that the language switch re-selects without reporting it
// again, and the user manual of the chosen language handed to the desktop.
#include <QtTest>

#include "Help.h"
#include "MainWindowFixture.h"
#include "MessageBoxAnswers.h"
#include "ui_Help.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTemporaryDir>

using namespace MainWindowTesting;

namespace {
// Records the file URLs the desktop is asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Collects URLs in the order they arrive, so a test can compare the whole list and notice a
    // second or unwanted opening.
    QList<QUrl> opened;

public slots:
    // Has to stay a slot with this name: QDesktopServices finds it through the meta-object by the
    // string "open" given to setUrlHandler.
    void open(const QUrl &url) { opened << url; }
};

// Pixels of the drawing that differ from the reference where the reference is opaque.
int differingPixels(const QImage &drawn, const QImage &reference)
{
    int differing = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb want = reference.pixel(x, y);
            // Half-transparent pixels at the edges of the letters are left out, because in the
            // window they are blended with the background and cannot equal the reference. The
            // drawing must be at least as large as the reference.
            if (qAlpha(want) == 255 && drawn.pixel(x, y) != want)
                ++differing;
        }
    }
    return differing;
}
} // namespace

// Runs against the m_window of the fixture, so language, manual folder and URL handler outlast a
// test function unless cleanup() puts them back.
class HelpTest : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void showsTheVersionAtItsFixedSize();
    void languageSwitchReselectsWithoutReportingAgain();
    void languageChoiceIsSwitchedOnlyWhenItChangesTheLanguage_data();
    void languageChoiceIsSwitchedOnlyWhenItChangesTheLanguage();
    void launcherLanguageOutOfRangeTakesTheHelpChoice();
    void opensTheManualOfTheChosenLanguage_data();
    void opensTheManualOfTheChosenLanguage();
    void closesWithALostLink();
    void cleanup();
};

// QtTest calls this after every test function and data row, also after a failed check has left the
// function early, which is why the undoing is done here and not at the end of the tests.
void HelpTest::cleanup()
{
    // The folder source and the URL handler refer to locals of opensTheManualOfTheChosenLanguage()
    // that are gone by now, so both are taken out before anything can call them.
    Help::setManualFolderSource(nullptr);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    if (m_window->languageIndex() != MainWindow::English)
        m_window->changeLanguage(MainWindow::English);
    MainWindowFixture::cleanup();
}

void HelpTest::showsTheVersionAtItsFixedSize()
{
    Help *help = m_window->helpWindow();
    QVERIFY(help);
    QCOMPARE(help->parentWidget(), m_window);
    QCOMPARE(help->objectName(), QStringLiteral("Help_corlan"));
    QTest::mouseClick(ui->help, Qt::LeftButton);
    // The window has to be on screen before its size and drawing are taken.
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->size(), QSize(542, 279));

    // The version as a user sees it: the window's drawing, where the version
    // label sits, matches the label drawn alone with "V4.23".
    const QImage drawn = help->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QLabel reference;
    // Keeps everything but the text transparent, so that differingPixels() skips it and compares
    // the letters alone.
    reference.setAttribute(Qt::WA_TranslucentBackground);
    reference.setStyleSheet(help->form()->label_5->styleSheet());
    reference.setAlignment(Qt::AlignCenter);
    reference.setFont(help->form()->label_5->font());
    reference.setText(QStringLiteral("V4.23"));
    reference.resize(200, 19);
    QImage expected(reference.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill, leftovers could count as opaque text.
    expected.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the label's background out of the
    // reference.
    reference.render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);
    // Cuts out x 174 to 373 and y 100 to 118, the same 200 by 19 pixels as the reference, so both
    // images share their coordinates.
    const QImage versionArea = drawn.copy(QRect(QPoint(174, 100), QSize(200, 19)));
    QCOMPARE(differingPixels(versionArea, expected), 0);
    // And not any text: "0.0.0.0" drawn the same way differs.
    reference.setText(QStringLiteral("0.0.0.0"));
    expected.fill(Qt::transparent);
    reference.render(&expected, QPoint(), QRegion(), QWidget::DrawChildren);
    // Also guards the check above: a reference without opaque pixels would give 0 differences for
    // any drawing, and would give 0 here too.
    QVERIFY(differingPixels(versionArea, expected) > 0);

    // The close button hides it.
    help->form()->pushButton->click();
    QVERIFY(!help->isVisible());
}

void HelpTest::languageSwitchReselectsWithoutReportingAgain()
{
    Help *help = m_window->helpWindow();
    // The spy is set up before the first switch and read after the second, so a report from either
    // one would show.
    QSignalSpy reported(help, &Help::sigLanguage);
    m_window->changeLanguage(MainWindow::Chinese);
    QCOMPARE(help->form()->comboBox_language->count(), 2);
    QCOMPARE(help->languageChoice(), int(MainWindow::Chinese));
    // The expected text goes through the translator in force at this moment; after the switch back
    // to English the plain source text is expected.
    QCOMPARE(help->form()->label_language->text(), QCoreApplication::translate("Help_corlan", "Language"));
    QCOMPARE(help->form()->label_5->text(), QStringLiteral("V4.23"));
    m_window->changeLanguage(MainWindow::English);
    // Still two entries after two switches: filling the box again must not append to the entries
    // already there.
    QCOMPARE(help->form()->comboBox_language->count(), 2);
    QCOMPARE(help->languageChoice(), int(MainWindow::English));
    QCOMPARE(help->form()->label_language->text(), QStringLiteral("Language"));
    QCOMPARE(reported.count(), 0);
}

void HelpTest::languageChoiceIsSwitchedOnlyWhenItChangesTheLanguage_data()
{
    QTest::addColumn<int>("inForce");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("switched");
    // A request is carried out when it equals the choice in the box and differs from the language
    // in force. Here 1 is requested, the box shows 1 and 0 is in force, so it switches.
    QTest::newRow("English to Chinese") << 0 << 1 << 1 << true;
    QTest::newRow("Chinese to English") << 1 << 0 << 0 << true;
    QTest::newRow("differs from the box") << 0 << 0 << 1 << false;
    QTest::newRow("already in force") << 1 << 1 << 1 << false;
    // 5 names no language and the box shows the language already in force, so nothing changes and
    // nothing is sent.
    QTest::newRow("no language") << 0 << 0 << 5 << false;
}

void HelpTest::languageChoiceIsSwitchedOnlyWhenItChangesTheLanguage()
{
    QFETCH(int, inForce);
    QFETCH(int, choice);
    QFETCH(int, requested);
    QFETCH(bool, switched);
    // Comes before the box is set, because switching the language re-selects the box and would
    // overwrite the row's choice.
    m_window->changeLanguage(inForce);
    Help *help = m_window->helpWindow();
    // With its signals on, the box would switch the language at once, and the request under test
    // would find nothing left to change.
    const bool blocked = help->form()->comboBox_language->blockSignals(true);
    help->form()->comboBox_language->setCurrentIndex(choice);
    help->form()->comboBox_language->blockSignals(blocked);
    // The result is dropped on purpose: it takes away what the preparation sent, so the list read
    // below belongs to the request alone.
    launcherMessages();

    m_window->sendLanguageChange(requested);

    const QStringList messages = launcherMessages();
    QCOMPARE(m_window->languageIndex(), switched ? requested : inForce);
    if (switched) {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(parsed(messages.first()),
                 (QJsonObject{{"command", "language"}, {"param", QJsonObject{{"index", requested}}}}));
    } else {
        QVERIFY(messages.isEmpty());
    }
}

// The launcher's "language" with an index that names no language takes the
// help window's choice; the user's choice in the box switches at once.
void HelpTest::launcherLanguageOutOfRangeTakesTheHelpChoice()
{
    Help *help = m_window->helpWindow();
    // Signals stay on here, unlike in the other tests, so this acts as the user's choice: the
    // language follows and one message goes out.
    help->form()->comboBox_language->setCurrentIndex(MainWindow::Chinese);
    QCOMPARE(m_window->languageIndex(), int(MainWindow::Chinese));
    const QStringList messages = launcherMessages();
    QCOMPARE(messages.size(), 1);
    // Puts English in force again, after which the box is set to Chinese silently. The two now
    // disagree, and the result shows which of them index 5 falls back to.
    m_window->changeLanguage(MainWindow::English);
    const bool blocked = help->form()->comboBox_language->blockSignals(true);
    help->form()->comboBox_language->setCurrentIndex(MainWindow::Chinese);
    help->form()->comboBox_language->blockSignals(blocked);

    m_window->onCommandReceived(command("language", 5));
    QCOMPARE(m_window->languageIndex(), int(MainWindow::Chinese));
    QCOMPARE(help->languageChoice(), int(MainWindow::Chinese));
}

void HelpTest::opensTheManualOfTheChosenLanguage_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("opened");
    const QString english = QString::fromLatin1(Help::EnglishManual);
    const QString chinese = QString::fromLatin1(Help::ChineseManual);
    QTest::newRow("English") << 0 << QStringList{english, chinese} << english;
    QTest::newRow("Chinese") << 1 << QStringList{english, chinese} << chinese;
    // An empty name stands for "nothing opened": a missing Chinese manual is not replaced by the
    // English one, and a message is expected instead.
    QTest::newRow("Chinese, only the English one there") << 1 << QStringList{english} << QString();
}

void HelpTest::opensTheManualOfTheChosenLanguage()
{
    QFETCH(int, choice);
    QFETCH(QStringList, present);
    QFETCH(QString, opened);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString &name : present) {
        // Opening for writing creates the file and the destructor closes it; an empty file is
        // enough, as its content is not read here.
        QFile manual(folder.filePath(name));
        QVERIFY(manual.open(QIODevice::WriteOnly));
    }
    // Captures the folder by reference, so this source is valid only until the function returns;
    // cleanup() removes it.
    Help::setManualFolderSource([&folder] { return folder.path(); });
    UrlCatcher catcher;
    // Diverts file URLs from the real desktop, so no PDF viewer starts during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    Help *help = m_window->helpWindow();
    const bool blocked = help->form()->comboBox_language->blockSignals(true);
    help->form()->comboBox_language->setCurrentIndex(choice);
    help->form()->comboBox_language->blockSignals(blocked);

    help->form()->seeHelpBtn->click();

    if (opened.isEmpty()) {
        QVERIFY(catcher.opened.isEmpty());
        QVERIFY(messageShown(QString(), QStringLiteral("can not find pdf")));
        // The message box is a single shared instance; left open, it would fail the check for a
        // hidden box in a later row.
        MessageBoxInfo::instance()->hide();
    } else {
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(folder.filePath(opened))});
        QVERIFY(!MessageBoxInfo::instance()->isVisible());
    }
}

void HelpTest::closesWithALostLink()
{
    Help *help = m_window->helpWindow();
    help->show();
    QVERIFY(help->isVisible());
    m_window->setConnected(true);
    // Has to be announced before the call. QtTest also fails the test if the message does not
    // come, so this checks the debug output as well.
    QTest::ignoreMessage(QtDebugMsg, "Object disconnected device index = 1");
    m_window->onObjectDisconnected(1, 1);
    QVERIFY(!help->isVisible());
}

int main(int argc, char *argv[])
{
    return runWithMainWindowProgram(argc, argv, [&](QUdpSocket *launcher) {
        // Built inside the callback because the test needs the launcher socket that is handed over
        // there.
        HelpTest test(launcher);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_help.moc"
