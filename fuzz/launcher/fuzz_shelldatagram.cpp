// Datagrams on the shell's end of the launcher link: each whole JSON document
// is handed to the shell's window as a report of the copy the first byte names.
#include "FuzzSupport.h"
#include "MainWindow.h"
#include "ShellConfig.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdint>

namespace {

MainWindow *shellWindow()
{
    static MainWindow *window = [] {
        ShellConfig config;
        const QString folder = QString::fromLocal8Bit(FuzzSupport::scratchFolder());
        config.childProgram = folder + QStringLiteral("/no-copy");
        config.sharedSettingsPath = folder + QStringLiteral("/ZentoSettings.ini");
        config.shellSettingsPath = folder + QStringLiteral("/shell.ini");
        return new MainWindow(config);
    }();
    return window;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startProgramObjects(argc, argv);
    shellWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The shell's own parse (ShellLink): one whole JSON document.
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data) + 1, int(size - 1)), &error);
    if (error.error == QJsonParseError::NoError)
        shellWindow()->onMessageReceived(data[0] % MainWindow::kCopyCount, document.object());
    return 0;
}
