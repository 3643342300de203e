/*
 * Runs the main window and checks that a folder picked for the system model is stored in the
 * configuration and announced once. Browsing blocks in a modal dialog, so the answer is armed
 * before the browse starts and is given from a timer that fires inside the dialog's own event
 * loop.
 */
#include "GcfgDataSystem.h"
#include "MainWindowFixture.h"
#include "SettingsKeys.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace MainWindowTesting;

// The system model picks its folders through the main window's own picker
// and keeps them in the window's configuration.
class SystemPickerTest : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private:
    // Answers the window's folder picker with `folder` once it is up.
    void pickWhenAsked(const QString &folder)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, this, [timer, folder] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            // Early ticks can find no modal file dialog; the timer then keeps polling at 5 ms
            // until one is up.
            if (!dialog)
                return;
            timer->stop();
            timer->deleteLater();
            dialog->setDirectory(folder);
            dialog->selectFile(folder);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        timer->start();
    }

private slots:
    void writableFolderIsStoredAsPicked()
    {
        GcfgDataSystem *system = GcfgDataSystem::instance();
        QVERIFY(system);
        QTemporaryDir folder;
        QSignalSpy path(system, &GcfgDataSystem::storePathChanged);
        pickWhenAsked(folder.path());

        system->browseFilePath(true, 0);

        QCOMPARE(m_window->configuration()->value(SettingsKeys::SysSaveFilePath).toString(), folder.path());
        QCOMPARE(path.count(), 1);
        // Hidden files are listed too, so anything left behind in the picked folder, even a dot
        // file, fails the test.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

int main(int argc, char *argv[])
{
    return runWithMainWindowProgram(argc, argv, [&](QUdpSocket *launcher) {
        SystemPickerTest test(launcher);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_systempicker.moc"
