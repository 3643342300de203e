#include "Application.h"
#include "InstanceCounter.h"
#include "LauncherHandOff.h"
#include "MainWindow.h"
#include "ProcessObjects.h"
#include "Settings.h"
#include "UserIniFolder.h"
#include "ZentoPaths.h"
#include "ui_MainWindow.h"

#include <QFileInfo>
#include <QResource>
#include <QTextCodec>

namespace {
const char ResourceFile[] = "qrc/remote.rcc";

// The resource file lies beside the program; a copy in the working directory,
// where older installations kept it, is used when present.
QString resourceFilePath()
{
    const QString inWorkingDirectory = QString::fromLatin1(ResourceFile);
    if (QFileInfo::exists(inWorkingDirectory))
        return inWorkingDirectory;
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return programFolder + QLatin1Char('/') + inWorkingDirectory;
}
} // namespace

int main(int argc, char *argv[])
{
    // Without the file the program runs without images, style sheets and translation.
    QResource::registerResource(resourceFilePath());

    // Started without the launcher there is no counter: leave at once, before
    // any window or log file exists.
    const int instanceNumber = InstanceCounter::claimNext();
    if (instanceNumber == InstanceCounter::Unreachable)
        return -1;

    Settings::prepareInstance(instanceNumber);
    UserIniFolder::apply();
    new Settings();

    Application app(argc, argv);
    ProcessObjects::setInstanceNumber(instanceNumber);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf8"));

    ProcessObjects::setMainWindowForm(new Ui_MainWindow());
    int number = instanceNumber;
    auto *mainWindow = new MainWindow(number);
    ProcessObjects::setMainWindow(mainWindow);

    mainWindow->setDeviceIndex(instanceNumber - 1);

    LauncherHandOff::publish(ZentoPaths::sharedSettingsFile(), instanceNumber,
                             static_cast<quint32>(mainWindow->winId()), mainWindow->launcherPort());

    return app.exec();
}
