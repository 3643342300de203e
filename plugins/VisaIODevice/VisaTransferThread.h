#pragma once

#include "LinkCommands.h"
#include "DataTransferThread.h"
#include "Visa.h"

// The worker of a VISA device: finds the instrument among the resources that
// match its search expression, opens and identifies it, and reads only right
// after a request was written or when asked to, never by polling.
class VisaTransferThread : public DataTransferThread
{
    Q_OBJECT

public:
    static constexpr quint32 ReadBufferSize = 0x500000;
    static constexpr int OpenTimeoutMs = 2000;
    static constexpr int WriteAttempts = 10;
    static constexpr int WriteRetryPauseMs = 100;
    // Resends asked for one request whose answer could not be read.
    static constexpr int MaxResendsPerRequest = 3;
    static constexpr const char *LeaveRemoteCommand = LinkCommands::LeaveRemote.latin1();
    static constexpr const char *ResendCommand = LinkCommands::Resend.latin1();
    static constexpr const char *IdentityQuery = LinkCommands::IdentityQuery.latin1();

    explicit VisaTransferThread(const QString &resourceExpr, QObject *parent = nullptr);
    // Closes the sessions (and leaves remote mode) like a disconnect.
    ~VisaTransferThread() override;

public slots:
    void onConnectDevice(CONNECT_PARM_S para) override;
    void onDisconnectDevice() override;
    void onSendData(const QByteArray &byteArray, bool isRequest = false) override;
    void onReadData(QByteArray *byteArray) override;

    virtual bool isMatchedDevice();
    // Brings the device to a known state before its identity is asked; false
    // when that failed and the device must not be used.
    virtual bool clear();
    virtual void receiveData();
    virtual void setConnectParm(CONNECT_PARM_S para);

protected:
    bool findAndOpenDevice();
    bool findNext(VisaSession findList, quint32 &count, char *description);
    // Writes the whole data, retrying as a failing write allows; false once
    // the write is given up (or refused because the device is disconnected).
    bool writeWithRetries(const QByteArray &byteArray);

    VisaSession m_defaultRM = Visa::NoSession;
    VisaSession m_instr = Visa::NoSession;
    bool m_connected = false;
    QString m_resourceExpr;
    QByteArray m_readBuffer;
    // Bytes one answer read may take; an answer that fills them is incomplete.
    // Tests shrink it to play an instrument that overfills the buffer.
    quint32 m_readBufferSize = ReadBufferSize;
};
