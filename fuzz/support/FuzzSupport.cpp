/*
 * Prepares the process for a fuzz target: environment, log, application, settings and element
 * objects, with the home and settings paths under one temporary folder that home() makes on first
 * use. The environment is set before QApplication is constructed, which reads the platform from
 * it, and the settings path before Settings is made. The objects made here are not deleted and
 * last as long as the process.
 */
#include "FuzzSupport.h"

#include "GPowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "Settings.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QTemporaryDir *home()
{
    static QTemporaryDir *folder = new QTemporaryDir;
    return folder;
}

// A modal box would wait for a user; it is refused as soon as it shows.
class DialogAnswerer : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // Queued, as the dialog is still being shown at this point; the refusal runs from the
            // event loop, exec()'s own included.
            if (auto *dialog = qobject_cast<QDialog *>(watched))
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

namespace FuzzSupport {

void startProgramObjects(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home()->path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home()->filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", home()->filePath("data").toLocal8Bit());
    QDir().mkpath(QString::fromLocal8Bit(scratchFolder()));
    qInstallMessageHandler(quiet);
    // QApplication keeps a reference to the count, so argc must stay valid as long as the
    // application lives.
    auto *application = new QApplication(*argc, *argv);
    application->installEventFilter(new DialogAnswerer);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home()->filePath("config"));
    Settings::prepareInstance(1);
    new Settings;

    GsysWiringGroup *groups[GlobalData::WiringGroupCount];
    for (GsysWiringGroup *&group : groups)
        group = new GsysWiringGroup;
    GsysElementNormal *elements[GlobalData::ElementCount];
    for (GsysElementNormal *&element : elements)
        element = new GsysElementNormal;
    GPowerAnalyzer::instance()->bindObjects(elements, groups, new GsysElementMotor);
}

const char *scratchFolder()
{
    // Static, so the returned pointer stays valid after the call.
    static const QByteArray path = home()->filePath("scratch").toLocal8Bit();
    return path.constData();
}

} // namespace FuzzSupport
