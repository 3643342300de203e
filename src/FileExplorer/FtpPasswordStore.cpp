#include "FtpPasswordStore.h"

#include <QHash>
#include <QPointer>
#include <qt5keychain/keychain.h>

namespace {
// This run's passwords by secret-store key: what the user typed or the
// secret store gave, so that a run asks at most once.
QHash<QString, QString> &runPasswords()
{
    static QHash<QString, QString> passwords;
    return passwords;
}
} // namespace

FtpPasswordStore::FtpPasswordStore(QObject *parent, const QString &copyName)
    : QObject(parent)
    , m_copyName(copyName)
{
}

QString FtpPasswordStore::key(const QString &user) const
{
    return m_copyName + QLatin1Char('/') + user;
}

void FtpPasswordStore::forgetRunPasswords()
{
    runPasswords().clear();
}

void FtpPasswordStore::read(const QString &user)
{
    const QString entry = key(user);
    const auto kept = runPasswords().constFind(entry);
    if (kept != runPasswords().cend()) {
        const QString password = kept.value();
        QMetaObject::invokeMethod(this, [this, user, password] { emit passwordRead(user, true, password); },
                                  Qt::QueuedConnection);
        return;
    }
    // The job outlives this store: the secret store's answer reaches the job
    // even after the store is gone, and a job deleted with it would be used
    // after its deletion. It deletes itself once answered.
    auto *job = new QKeychain::ReadPasswordJob(QString::fromLatin1(ServiceName));
    job->setKey(entry);
    connect(job, &QKeychain::Job::finished, this, [this, user, entry](QKeychain::Job *done) {
        noteServiceAnswer(done->error(), done->errorString());
        const QString password = static_cast<QKeychain::ReadPasswordJob *>(done)->textData();
        const bool found = done->error() == QKeychain::NoError;
        if (found)
            runPasswords().insert(entry, password);
        emit passwordRead(user, found, password);
    });
    job->start();
}

void FtpPasswordStore::write(const QString &user, const QString &password, bool toSecretStore)
{
    const QString entry = key(user);
    runPasswords().insert(entry, password);
    if (!toSecretStore || m_serviceState == ServiceUnavailable) {
        QMetaObject::invokeMethod(this, [this, user] { emit written(user, false); }, Qt::QueuedConnection);
        return;
    }
    // Without a parent, as in read().
    auto *job = new QKeychain::WritePasswordJob(QString::fromLatin1(ServiceName));
    job->setKey(entry);
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [this, user](QKeychain::Job *done) {
        noteServiceAnswer(done->error(), done->errorString());
        emit written(user, done->error() == QKeychain::NoError);
    });
    job->start();
}

void FtpPasswordStore::noteServiceAnswer(int error, const QString &errorText)
{
    const bool answered = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    const ServiceState state = answered ? ServiceAvailable : ServiceUnavailable;
    // One line when the store goes away, not one per request.
    if (state == ServiceUnavailable && m_serviceState != ServiceUnavailable)
        qWarning("No secret store for the FTP password (%s): it is kept in memory for this run only",
                 qPrintable(errorText));
    m_serviceState = state;
}
