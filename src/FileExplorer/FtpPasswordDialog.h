#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

// Asks for the FTP password: what happened (no password kept, or the
// server's refusal) above a password field whose text is never shown, and
// the offer to keep it in the desktop's secret store.
class FtpPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    // canKeep: a secret service may take the password; without one the
    // offer gives way to a line that says it is kept until the program ends.
    FtpPasswordDialog(const QString &message, bool canKeep, QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;
    QString password() const;
    bool keepInSecretStore() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *messageLabel;
    QLineEdit *passwordEdit;
    QCheckBox *keepCheck;
    QLabel *noStoreLabel;
};
