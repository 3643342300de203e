// The instrument's reply to "*IDN?": any bytes either name a model of the
// family, with its version, or are refused.
#include "ConnectManager.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray reply(reinterpret_cast<const char *>(data), int(size));
    QString model;
    QString version;
    if (!ConnectManager::parseIdentity(reply, &model, &version))
        return 0;
    bool known = false;
    for (const QString &family : ConnectManager::acceptedModels())
        known = known || model.contains(family);
    if (!known)
        std::abort();
    return 0;
}
