/*
 * Runs the shell from start to end: fonts, application object and resources, then the instance
 * guard, the splash screen and the main window, whose init() may fail. After a failure the window
 * and the guard are given up first; then a fresh process is started if RestartPolicy allows it,
 * and otherwise the reason is shown. After a success the event loop takes over.
 */
#include "AppHelper.h"
#include "InstanceGuard.h"
#include "MainWindow.h"
#include "ProgramFonts.h"
#include "RestartPolicy.h"
#include "ShellResources.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSplashScreen>

#include <memory>

namespace {
const int kExitFailure = -1;

// Starts the same executable as a detached process that outlives this one. The attempt travels in
// its environment, where takeCurrentAttempt() can pick it up.
void startFreshInstance(int attempt)
{
    QProcess fresh;
    fresh.setProgram(QCoreApplication::applicationFilePath());
    fresh.setProcessEnvironment(RestartPolicy::environmentForNextAttempt(attempt));
    if (!fresh.startDetached())
        qDebug() << "cannot restart the shell:" << fresh.errorString();
}
}

int main(int argc, char *argv[])
{
    // Before the application object looks up its first font.
    ProgramFonts::install();
    QApplication app(argc, argv);
    ProgramFonts::reportMissing();
    ShellResources::init();
    // From here on relative paths resolve against the program's folder, wherever the shell was
    // started from.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    const int attempt = RestartPolicy::takeCurrentAttempt();
    AppHelper::loadStyleSheet();

    // A second shell of this user ends silently; any other failure is told.
    InstanceGuard guard;
    switch (guard.tryAcquire()) {
    case InstanceGuard::Outcome::Acquired:
        break;
    case InstanceGuard::Outcome::ShellRunning:
        return kExitFailure;
    case InstanceGuard::Outcome::Failed:
        QMessageBox::critical(nullptr, QStringLiteral("Zento Viewer"),
                              QCoreApplication::translate("main", "Zento Viewer cannot start: %1")
                                  .arg(guard.errorString()));
        return kExitFailure;
    }

    QSplashScreen splash(QPixmap(QStringLiteral(":/Images/background.png")));
    splash.show();
    splash.showMessage(QCoreApplication::translate("main", "The program is loading..."),
                       Qt::AlignBottom | Qt::AlignHCenter, Qt::black);
    // The event loop is not running yet, so without this call the splash might stay unpainted
    // while init() works.
    app.processEvents();

    auto window = std::make_unique<MainWindow>(ShellConfig::forInstalledProgram());
    if (!window->init()) {
        // Copied now, because the window that holds the text is destroyed before the message is
        // shown.
        const QString failure = window->startFailure();
        // The copies already started end with this window, before a fresh shell starts its own.
        window.reset();
        // Must come before the restart, or the new process could find this shell still running and
        // end silently.
        guard.release();
        splash.close();
        if (RestartPolicy::mayRestart(attempt)) {
            startFreshInstance(attempt);
        } else {
            QMessageBox::critical(nullptr, QStringLiteral("Zento Viewer"), failure);
        }
        return kExitFailure;
    }

    window->show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centres the window: 1200 pixels wide on a 1920-pixel screen, it starts at x = 360.
    window->move((screen.width() - window->width()) / 2, (screen.height() - window->height()) / 2);
    splash.finish(window.get());
    // The window is declared after the application object and so destroyed before it, as widgets
    // require.
    return app.exec();
}
