#include "Application.h"
#include "InstanceCounter.h"
#include "LauncherHandOff.h"
#include "MainWindow.h"
#include "ProcessObjects.h"
#include "ResourceFile.h"
#include "Settings.h"
#include "UserIniFolder.h"
#include "ZentoPaths.h"
#include "ui_MainWindow.h"

#include <QFileInfo>
#include <QTextCodec>

namespace {
// The resource file lies beside the program, whatever the working directory.
// The application object, which knows the program's folder, does not exist yet.
QString resourceFilePath()
{
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return programFolder + QLatin1Char('/') + QLatin1String(ResourceFile::RelativePath);
}
} // namespace

int main(int argc, char *argv[])
{
    // Without the file the program runs without images, style sheets and translation.
    ResourceFile::registerFile(resourceFilePath());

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
