/*
 * Builds the password prompt and answers for what was entered. The constructor ends in
 * setMessage(), which sets the text, empties the field and refits the window, so one dialog can
 * ask again with a new message. canKeep decides once whether the check box or the line about the
 * missing store is shown. The getters read the widgets directly and keep no copy.
 */
#include "FtpPasswordDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The width the texts wrap at.
constexpr int TextWidth = 420;
} // namespace

FtpPasswordDialog::FtpPasswordDialog(const QString &message, bool canKeep, QWidget *parent)
    : QDialog(parent)
    , messageLabel(new QLabel(this))
    , passwordEdit(new QLineEdit(this))
    , keepCheck(new QCheckBox(this))
    , noStoreLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("FtpPasswordDialog"));
    setWindowTitle(tr("FTP Login"));
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    // The message may carry the server's own words, so markup in it is shown as typed and never
    // interpreted.
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setWordWrap(true);
    messageLabel->setMinimumWidth(TextWidth);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    // Kept out of the input method, the clipboard and any completion.
    passwordEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    passwordEdit->setContextMenuPolicy(Qt::NoContextMenu);
    keepCheck->setObjectName(QStringLiteral("keepCheck"));
    keepCheck->setText(tr("Keep the password in the desktop's secret store"));
    keepCheck->setChecked(canKeep);
    keepCheck->setVisible(canKeep);
    noStoreLabel->setObjectName(QStringLiteral("noStoreLabel"));
    noStoreLabel->setWordWrap(true);
    noStoreLabel->setText(tr("No secret store is running: the password is kept until the program ends."));
    noStoreLabel->setMinimumHeight(noStoreLabel->heightForWidth(TextWidth));
    noStoreLabel->setVisible(!canKeep);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(messageLabel);
    layout->addWidget(passwordEdit);
    layout->addWidget(keepCheck);
    layout->addWidget(noStoreLabel);
    layout->addWidget(buttons);
    // Comes last because setMessage() resizes the dialog, which needs the finished layout.
    setMessage(message);
}

void FtpPasswordDialog::setMessage(const QString &message)
{
    messageLabel->setText(message);
    // A window's layout does not wrap by itself: the lines the text takes are reserved.
    messageLabel->setMinimumHeight(messageLabel->heightForWidth(TextWidth));
    // Each new message starts with an empty field, so a refused password is not sent again by a
    // mere Ok.
    passwordEdit->clear();
    adjustSize();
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
    // isVisibleTo() asks whether the box would show with the dialog. isVisible() would be false
    // once the dialog has closed, and the user's choice would be lost.
    return keepCheck->isVisibleTo(this) && keepCheck->isChecked();
}

void FtpPasswordDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Above the explorer it blocks, with the field ready for typing.
    raise();
    activateWindow();
    passwordEdit->setFocus(Qt::OtherFocusReason);
}
