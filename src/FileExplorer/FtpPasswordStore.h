#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

// The user's FTP passwords, kept in the desktop's secret store (through
// QtKeychain) under this copy of the program and the user name, and for the
// rest of the run in memory. Without a secret service a password lives in
// memory only, until the program ends; it is never written to a file.
// Every request answers with one signal.
class FtpPasswordStore : public QObject
{
    Q_OBJECT

public:
    // The secret store's service under which every copy keeps its entries.
    static constexpr const char *ServiceName = "Zento View FTP";
    enum ServiceState { ServiceUnknown, ServiceAvailable, ServiceUnavailable };

    // copyName tells the four copies of the program apart (each runs under
    // its own application name).
    explicit FtpPasswordStore(QObject *parent = nullptr,
                              const QString &copyName = QCoreApplication::applicationName());

    // This run's password for the user, else the secret store's: passwordRead.
    void read(const QString &user);
    // Keeps the password for this run and, when toSecretStore, in the secret
    // store: written tells whether the secret store took it.
    void write(const QString &user, const QString &password, bool toSecretStore);
    // Whether a secret service answered the last request that reached it.
    ServiceState serviceState() const { return m_serviceState; }
    // The entry's key in the secret store.
    QString key(const QString &user) const;
    // Forgets every password kept in memory (a new run, as tests see it).
    static void forgetRunPasswords();

signals:
    void passwordRead(const QString &user, bool found, const QString &password);
    void written(const QString &user, bool inSecretStore);

private:
    void noteServiceAnswer(int error, const QString &errorText);

    QString m_copyName;
    ServiceState m_serviceState = ServiceUnknown;
};
