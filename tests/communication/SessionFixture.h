#pragma once

#include "ConnectManager.h"
#include "GglobalDataTable.h"
#include "MessageBoxInfo.h"
#include "SessionInstrument.h"
#include "Settings.h"
#include "T830Object.h"

#include <QLabel>
#include <QMutex>
#include <QRegularExpression>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(PACKET_DATA_S *)
Q_DECLARE_METATYPE(IODeviceInterface *)

// A session of slot 1 wired to the process-wide connection manager, and a
// simulated instrument on its own loopback address that answers it.
struct SessionFixture
{
    static constexpr quint16 CommandPort = 5026;
    static constexpr quint16 DataPort = 5027;
    static constexpr int WaitMs = 15000;
    static constexpr int SlotIndex = 1;

    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<SessionInstrument> sessionInstrument;
    std::unique_ptr<T830Object> session;

    static void registerTypes()
    {
        qRegisterMetaType<PACKET_DATA_S *>();
        qRegisterMetaType<IODeviceInterface *>();
        IODeviceInterface::registerMetaTypes();
    }

    bool start(const SessionInstrument::Setup &setup = SessionInstrument::Setup())
    {
        instrument.reset(new SimulatedInstrument);
        if (!instrument->startOnRandomLoopback(CommandPort, DataPort))
            return false;
        sessionInstrument.reset(new SessionInstrument(instrument.get(), setup));
        session.reset(new T830Object(nullptr, SlotIndex));
        QObject::disconnect(ConnectManager::instance(), &ConnectManager::deviceConnected, nullptr, nullptr);
        QObject::connect(ConnectManager::instance(), &ConnectManager::deviceConnected, session.get(),
                         &T830Object::slotConnectFromDeviceIO);
        return true;
    }

    void connectDevice() { ConnectManager::instance()->connectTcp(instrument->address().toString(), CommandPort); }

    // Waits until the instrument has the session's data connection and has
    // been put into remote mode: from then on its packets reach the session.
    bool waitForDataLink()
    {
        return QTest::qWaitFor(
            [this] {
                return instrument->dataConnectionCount() > 0
                    && instrument->commands().contains(QStringLiteral("COMM:REM 1"));
            },
            WaitMs);
    }

    // Connects and waits for the first complete frame.
    bool connectAndWaitForFirstFrame()
    {
        QSignalSpy first(session.get(), &T830Object::firstDataPackageSyncComplete);
        connectDevice();
        return first.wait(WaitMs);
    }

    // The commands the instrument received, in order, that `keep` accepts, up
    // to a marker command sent after them; the instrument's log is cleared.
    QStringList commandsUpToMarker(const std::function<bool(const QString &)> &keep)
    {
        ConnectManager::instance()->sendCommand(QStringLiteral("*CLS\n"));
        SimulatedInstrument *simulated = instrument.get();
        if (!QTest::qWaitFor([simulated] { return simulated->commands().contains(QStringLiteral("*CLS")); },
                             WaitMs))
            return {QStringLiteral("(no marker)")};
        QStringList kept;
        for (const QString &command : simulated->commands()) {
            if (keep(command))
                kept << command;
        }
        simulated->clearLog();
        return kept;
    }

    void stop()
    {
        session.reset();
        // The instrument's thread calls into its session side: stop it first.
        instrument.reset();
        sessionInstrument.reset();
    }
};

// Answers the next box that opens by pressing one of its buttons, and records
// its title and text. `whileOpen` runs once the box is up, before the answer.
class BoxAnswerer : public QObject
{
public:
    QString title;
    QString text;
    std::function<void()> whileOpen;
    // Answers every box that opens, not only the first; `answered` counts them.
    bool everyBox = false;
    int answered = 0;

    void armOk() { arm("okButton"); }
    void armCancel() { arm("cancelButton"); }

private:
    void arm(const char *buttonName)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(10);
        const QString button = QString::fromLatin1(buttonName);
        connect(timer, &QTimer::timeout, this, [this, timer, button] {
            MessageBoxInfo *box = MessageBoxInfo::instance();
            if (!box->isVisible())
                return;
            if (!everyBox)
                timer->stop();
            title = box->findChild<QLabel *>("titleLabel")->text();
            text = box->findChild<QLabel *>("messageLabel")->text();
            if (whileOpen)
                whileOpen();
            ++answered;
            QTest::mousePress(box->findChild<QPushButton *>(button), Qt::LeftButton);
            if (!everyBox)
                timer->deleteLater();
        });
        timer->start();
    }
};

// Keeps the messages of the process while it lives and passes each on, so
// QTest::ignoreMessage still sees them. Messages come from worker threads too.
class MessageLog
{
public:
    MessageLog()
    {
        QMutexLocker lock(&mutex());
        s_current = this;
        s_previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog()
    {
        QMutexLocker lock(&mutex());
        qInstallMessageHandler(s_previous);
        s_current = nullptr;
    }

    QStringList lines() const
    {
        QMutexLocker lock(&mutex());
        return m_lines;
    }
    bool contains(const QString &pattern) const { return lines().indexOf(QRegularExpression(pattern)) >= 0; }

private:
    static QMutex &mutex()
    {
        static QMutex guard;
        return guard;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        QtMessageHandler previous;
        {
            QMutexLocker lock(&mutex());
            if (s_current)
                s_current->m_lines << message;
            previous = s_previous;
        }
        if (previous)
            previous(type, context, message);
    }

    inline static MessageLog *s_current = nullptr;
    inline static QtMessageHandler s_previous = nullptr;
    QStringList m_lines;
};
