// A stand-in for one copy of Zento View, speaking the launcher link through the
// real ShellCommunication: it takes an instance number from the shared counter,
// publishes its window id and link port, shows itself on "show", answers
// "btnStates" and records every command it receives.
//
// Its button states are a pattern of its own copy index, so a test can tell
// whose report the shell's bar shows: position p is enabled when p % 4 equals
// the index and checked when p equals 9 + the index (numeric, wave, vector or
// bar, all checkable).
//
// With "--hold-shared-memory" it only creates the shared block, prints "ready"
// and waits until its standard input closes, standing in for a shell that is
// about to crash or for a program of another session.
#include "LauncherHandOff.h"
#include "ShellCommunication.h"
#include "ZentoPaths.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSharedMemory>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
const int kButtonCount = 32;
const int kFirstDisplayButton = 9;
const int kCopyCount = 4;
const QColor kCopyColours[kCopyCount] = {QColor(200, 60, 60), QColor(60, 160, 70), QColor(50, 90, 200),
                                         QColor(210, 160, 40)};

int takeInstanceNumber()
{
    // The shell's block is under the first key with a block this user may open.
    QSharedMemory block;
    const QStringList keys = ZentoPaths::instanceBlockKeys();
    if (std::none_of(keys.begin(), keys.end(), [&block](const QString &key) {
            block.setKey(key);
            return block.attach();
        }))
        return -1;
    block.lock();
    qint32 counter = 0;
    std::memcpy(&counter, block.data(), sizeof counter);
    ++counter;
    std::memcpy(block.data(), &counter, sizeof counter);
    block.unlock();
    block.detach();
    return counter;
}

QByteArray buttonStates(int copyIndex)
{
    QJsonArray enabled;
    QJsonArray checked;
    for (int p = 0; p < kButtonCount; ++p) {
        enabled.append(p % kCopyCount == copyIndex);
        checked.append(p == kFirstDisplayButton + copyIndex);
    }
    const QJsonObject param{{"deviceIndex", copyIndex}, {"enabled", enabled}, {"checked", checked}};
    return QJsonDocument(QJsonObject{{"command", "btnStates"}, {"param", param}}).toJson(QJsonDocument::Compact);
}

// Holds the block until its standard input closes (or it is killed, as a crash).
int holdSharedMemory()
{
    QSharedMemory block(ZentoPaths::instanceBlockKey());
    if (!block.create(4)) {
        // A block some killed holder left under the same system key has nobody
        // attached: attaching and detaching removes it.
        QSharedMemory stale(ZentoPaths::instanceBlockKey());
        if (stale.attach())
            stale.detach();
        if (!block.create(4)) {
            std::fprintf(stderr, "cannot create the block: %s\n", qPrintable(block.errorString()));
            return 1;
        }
    }
    std::puts("ready");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
}

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--hold-shared-memory") == 0) {
        QCoreApplication app(argc, argv);
        return holdSharedMemory();
    }

    const int instance = takeInstanceNumber();
    if (instance < 1)
        return -1;
    const int copyIndex = instance - 1;

    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("copyWindow"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kCopyColours[copyIndex % kCopyCount]);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(&window);
    auto *title = new QLabel(QStringLiteral("Copy %1").arg(instance), &window);
    QFont font = title->font();
    font.setPixelSize(48);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    auto *lastCommand = new QLabel(&window);
    lastCommand->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(lastCommand);
    window.resize(600, 360);

    ShellCommunication link(&window);

    QFile log(qEnvironmentVariable("ZENTO_TEST_COPY_LOG") + QStringLiteral("/copy%1.log").arg(instance));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return 2;
    log.write(QByteArray("pid ") + QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    log.flush();

    QObject::connect(&link, &ShellCommunication::commandReceived, &window, [&](const QJsonObject &message) {
        const QByteArray line = QJsonDocument(message).toJson(QJsonDocument::Compact);
        log.write(line + '\n');
        log.flush();
        lastCommand->setText(QString::fromUtf8(line));
        const QString command = message.value("command").toString();
        if (command == QLatin1String("show")) {
            window.show();
        } else if (command == QLatin1String("btnStates")) {
            link.sendData(buttonStates(copyIndex));
        } else if (command == QLatin1String("curProcessIndex")) {
            // A report the shell must ignore, since this copy is not the current one.
            if (message.value("param").toObject().value("index").toInt() != copyIndex)
                link.sendData(buttonStates(copyIndex));
        } else if (command == QLatin1String("help")) {
            link.sendData(R"({"command":"modal"})");
        }
    });

    // As the program's copies do, so that four stand-ins started at once
    // publish into the one file as four copies of the program would.
    if (!LauncherHandOff::publish(ZentoPaths::sharedSettingsFile(), instance, quint32(window.winId()),
                                  link.localPort()))
        return 3;
    return app.exec();
}
