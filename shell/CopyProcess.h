#pragma once

#include <QProcess>

// One started copy of Zento View. On Linux the copy is bound to the shell's
// life: if the shell dies, even by a crash, the kernel ends the copy, so no
// copy of an earlier run can hold the instance counter or the window keys.
class CopyProcess : public QProcess
{
    Q_OBJECT
public:
    explicit CopyProcess(QObject *parent = nullptr);
    ~CopyProcess() override;

    // Ends this process (by its own id) at once and waits until it has gone.
    void end();

protected:
    void setupChildProcess() override;

private:
    qint64 m_shellPid;
};
