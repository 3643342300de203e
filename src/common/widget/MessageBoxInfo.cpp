/*
 * Shows messages through one shared modal dialog, created by the first instance() call and reused
 * after that. showMessage() compares the request with what is on screen, fills the labels, places
 * the buttons for the type, and then either shows the box or waits in exec() until it is closed.
 * The box and its host window are kept in two file-level pointers, and each showing centres the
 * box on that host.
 */
#include "MessageBoxInfo.h"
#include "NativeWindow.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

MessageBoxInfo *g_instance = nullptr;
QPointer<QWidget> g_hostWindow;

constexpr QSize BoxSize(500, 180);
constexpr QPoint SingleButtonPos(208, 128);
// With 101-pixel buttons Ok spans x 146 to 247 and Cancel starts at 271, which leaves 24 pixels
// between them.
constexpr QPoint QuestionOkPos(146, 128);
constexpr QPoint CancelPos(271, 128);
constexpr QSize ButtonSize(101, 29);
constexpr int DetailWidth = 400;

const char *const ButtonStyle = "QPushButton{border-image: url(:/messagebox/normal.png);}"
                                "QPushButton:pressed{ border-image: url(:/messagebox/select.png);}";
const char *const BackgroundImage = ":/messagebox/BG.png";

} // namespace

void MessageBoxInfo::setHostWindow(QWidget *host)
{
    g_hostWindow = host;
    // The overload with flags is needed: setParent(host) alone drops the window type and would
    // embed the box in the host. A null host leaves the box with its present parent.
    if (g_instance && host)
        g_instance->setParent(host, g_instance->windowFlags());
}

MessageBoxInfo *MessageBoxInfo::instance()
{
    if (!g_instance)
        g_instance = new MessageBoxInfo(g_hostWindow.data());
    return g_instance;
}

MessageBoxInfo::MessageBoxInfo(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setFixedSize(BoxSize);

    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setGeometry(35, 20, 200, 16);
    titleLabel->setStyleSheet(QStringLiteral("color:#00a4ff;font-family: Arial Regular; font-size: 12px;"));

    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setGeometry(60, 60, DetailWidth, 26);
    messageLabel->setWordWrap(true);
    messageLabel->setStyleSheet(QStringLiteral("font-family: Arial Regular; font-size: 11px; color:#ffffff;"));

    detailLabel = new QLabel(this);
    detailLabel->setObjectName(QStringLiteral("detailLabel"));
    // One line without word wrap; detailWidth() tells callers the 400 pixels a text has to fit.
    detailLabel->setGeometry(60, 86, DetailWidth, 16);
    detailLabel->setStyleSheet(QStringLiteral("font-family: Arial Regular; font-size: 11px; color:#CCCCCC;"));

    okButton = new QPushButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(QRect(SingleButtonPos, ButtonSize));
    okButton->setStyleSheet(QString::fromLatin1(ButtonStyle));

    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(QRect(CancelPos, ButtonSize));
    cancelButton->setStyleSheet(QString::fromLatin1(ButtonStyle));
    cancelButton->hide();

    // The program's dialogs act when the mouse goes down.
    connect(okButton, &QPushButton::pressed, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::pressed, this, &QDialog::reject);
    updateLanguage();
}

MessageBoxInfo::~MessageBoxInfo()
{
    // A box deleted along with its parent clears the shared pointer, so the next instance() call
    // builds a new one.
    if (g_instance == this)
        g_instance = nullptr;
}

int MessageBoxInfo::showMessage(const QString &title, const QString &text, int type, QWidget *, QString detail)
{
    const bool shown = isVisible();
    // A second question is refused even if its text differs, while an information box with a new
    // text replaces the one on screen.
    if (shown && (type == Question || type == Acknowledge) && this->type == type)
        return Refused;
    // Only the message text is compared, so the same text with another title, type or detail is
    // refused too.
    if (shown && messageLabel->text() == text)
        return Refused;
    // Hiding first makes the later show() deliver a new show event, which centres the box again.
    if (shown)
        hide();

    this->type = type;
    titleLabel->setText(title);
    messageLabel->setText(text);
    detailLabel->setText(detail);
    // Shown again, the box would keep its old place in the stacking order
    // (X11 maps a window where it stood) and could open under a window shown
    // since, such as the raw-data window, blocking input unseen.
    raise();

    switch (type) {
    case Information:
        okButton->move(SingleButtonPos);
        okButton->show();
        cancelButton->hide();
        // The caller goes on at once with 0, the same value a rejected question gives, while the
        // modal box still blocks input to the program's other windows.
        show();
        return 0;
    case Question:
        okButton->move(QuestionOkPos);
        okButton->show();
        cancelButton->move(CancelPos);
        cancelButton->show();
        return exec();
    case Acknowledge:
        okButton->move(SingleButtonPos);
        okButton->show();
        cancelButton->hide();
        return exec();
    default:
        return 0;
    }
}

int MessageBoxInfo::detailWidth() const
{
    return detailLabel->width();
}

void MessageBoxInfo::updateLanguage()
{
    // Only the captions change here; title, message and detail stay in the language the caller
    // passed them in.
    okButton->setText(tr("Ok"));
    cancelButton->setText(tr("Cancel"));
}

void MessageBoxInfo::showEvent(QShowEvent *event)
{
    NativeWindow::centreOn(this, g_hostWindow.data());
    QDialog::showEvent(event);
}

void MessageBoxInfo::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(QString::fromLatin1(BackgroundImage)));
    painter.end();
    QDialog::paintEvent(event);
}
