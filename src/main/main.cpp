#include "AnalyzerHardware.h"
#include "Application.h"
#include "BoxStacking.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GpckDataBasicItem.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "MessageBoxInfo.h"
#include "connectwidgetForm.h"
#include "InstanceCounter.h"
#include "LauncherHandOff.h"
#include "MainWindow.h"
#include "ProcessObjects.h"
#include "ProgramFonts.h"
#include "ResourceFile.h"
#include "Settings.h"
#include "UserIniFolder.h"
#include "View.h"
#include "ZentoPaths.h"
#include "ui_MainWindow.h"

#include <QFileInfo>
#include <QSettings>
#include <QTextCodec>

namespace {
// The resource file lies beside the program, whatever the working directory.
// The application object, which knows the program's folder, does not exist yet.
QString resourceFilePath()
{
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return programFolder + QLatin1Char('/') + QLatin1String(ResourceFile::RelativePath);
}
// The objects every area reaches for the whole run; none is deleted before exit.
void createProcessObjects(int instanceNumber)
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // The settings pages' commands go to the connected instrument.
    View::setCommandSink([](const QString &command) { ConnectManager::instance()->sendCommand(command); });
    ProcessObjects::setMainWindowForm(new Ui_MainWindow());
    GpckDataBasicItem::instance();

    auto *dialog = new connectwidgetForm();
    dialog->setInstanceNumber(instanceNumber);
    ProcessObjects::setConnectionDialog(dialog);

    auto *motor = new GsysElementMotor();
    GsysWiringGroup *groups[GlobalData::WiringGroupCount];
    for (GsysWiringGroup *&group : groups)
        group = new GsysWiringGroup();
    GsysElementNormal *elements[GlobalData::ElementCount];
    for (GsysElementNormal *&element : elements)
        element = new GsysElementNormal();
    analyzer->bindObjects(elements, groups, motor);
    AnalyzerHardware::install();

    // The main window connects to the dialog and fills the form while it is built.
    int number = instanceNumber;
    auto *mainWindow = new MainWindow(number);
    ProcessObjects::setMainWindow(mainWindow);
    MessageBoxInfo::setHostWindow(mainWindow);

    dialog->setParent(mainWindow);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    dialog->setWindowFlags(BoxStacking::ModalBoxFlags);
    dialog->setHostWindow(mainWindow);
    dialog->setConfiguration(mainWindow->configuration());
    dialog->loadHistory();
    dialog->hide();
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
    const QString settingsFolder = UserIniFolder::apply();
    new Settings();

    // Before the application object looks up its first font.
    ProgramFonts::install();
    Application app(argc, argv);
    qInfo().noquote() << "Settings folder:" << settingsFolder;
    ProcessObjects::setInstanceNumber(instanceNumber);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf8"));

    createProcessObjects(instanceNumber);
    MainWindow *mainWindow = ProcessObjects::mainWindow();
    mainWindow->setDeviceIndex(instanceNumber - 1);

    LauncherHandOff::publish(ZentoPaths::sharedSettingsFile(), instanceNumber,
                             static_cast<quint32>(mainWindow->winId()), mainWindow->launcherPort());

    return app.exec();
}
