#include "AppHelper.h"
#include "InstanceGuard.h"
#include "MainWindow.h"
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
    QApplication app(argc, argv);
    ShellResources::init();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    const int attempt = RestartPolicy::takeCurrentAttempt();
    AppHelper::loadStyleSheet();

    InstanceGuard guard;
    if (!guard.acquire())
        return kExitFailure;

    QSplashScreen splash(QPixmap(QStringLiteral(":/Images/background.png")));
    splash.show();
    splash.showMessage(QCoreApplication::translate("main", "The program is loading..."),
                       Qt::AlignBottom | Qt::AlignHCenter, Qt::black);
    app.processEvents();

    auto window = std::make_unique<MainWindow>(ShellConfig::forInstalledProgram());
    if (!window->init()) {
        // The copies already started end with this window, before a fresh shell starts its own.
        window.reset();
        guard.release();
        splash.close();
        if (RestartPolicy::mayRestart(attempt)) {
            startFreshInstance(attempt);
        } else {
            QMessageBox::critical(nullptr, QStringLiteral("Zento Viewer"),
                                  QCoreApplication::translate(
                                      "main", "The copies of Zento View could not be started. "
                                              "Check that the program ZentoView lies beside zentoshell."));
        }
        return kExitFailure;
    }

    window->show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window->move((screen.width() - window->width()) / 2, (screen.height() - window->height()) / 2);
    splash.finish(window.get());
    return app.exec();
}
