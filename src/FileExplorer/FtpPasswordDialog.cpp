#include "FtpPasswordDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int DialogWidth = 420;
} // namespace

FtpPasswordDialog::FtpPasswordDialog(const QString &message, bool canKeep, QWidget *parent)
    : QDialog(parent)
    , messageLabel(new QLabel(this))
    , passwordEdit(new QLineEdit(this))
    , keepCheck(new QCheckBox(this))
{
    setObjectName(QStringLiteral("FtpPasswordDialog"));
    setWindowTitle(tr("FTP Login"));
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setWordWrap(true);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    // Kept out of the input method, the clipboard and any completion.
    passwordEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    passwordEdit->setContextMenuPolicy(Qt::NoContextMenu);
    keepCheck->setObjectName(QStringLiteral("keepCheck"));
    keepCheck->setText(canKeep ? tr("Keep the password in the desktop's secret store")
                               : tr("No secret store is running: the password is kept until the program ends"));
    keepCheck->setChecked(canKeep);
    keepCheck->setEnabled(canKeep);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(messageLabel);
    layout->addWidget(passwordEdit);
    layout->addWidget(keepCheck);
    layout->addWidget(buttons);
    setMessage(message);
    setMinimumWidth(DialogWidth);
}

void FtpPasswordDialog::setMessage(const QString &message)
{
    messageLabel->setText(message);
    passwordEdit->clear();
}

QString FtpPasswordDialog::message() const
{
    return messageLabel->text();
}

QString FtpPasswordDialog::password() const
{
    return passwordEdit->text();
}

bool FtpPasswordDialog::keepInSecretStore() const
{
    return keepCheck->isEnabled() && keepCheck->isChecked();
}

void FtpPasswordDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Above the explorer it blocks, with the field ready for typing.
    raise();
    activateWindow();
    passwordEdit->setFocus(Qt::OtherFocusReason);
}
