// Datagrams on a copy's end of the launcher link, as any local process can
// send them: each is parsed and the command carried out.
#include "FuzzSupport.h"
#include "LauncherCommands.h"
#include "ShellCommunication.h"

#include <QByteArray>
#include <QJsonObject>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startProgramObjects(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static LauncherCommands *commands = new LauncherCommands;
    QJsonObject message;
    if (ShellCommunication::parseDatagram(QByteArray(reinterpret_cast<const char *>(data), int(size)), &message))
        commands->handleCommand(message);
    return 0;
}
