/*
 * Shows a waiting pop-up whose picture is advanced by a timer. The timer runs between showEvent()
 * and hideEvent(), and the frame position is kept from one showing to the next. Close requests and
 * Escape are swallowed, and the Cancel button only emits a signal: it neither hides the dialog nor
 * stops the work, so the owner has to do both.
 */
#include "BusyDialog.h"

#include "PopupHooks.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {
const char FormName[] = "BusyDialog";
const QSize FormSize(527, 202);
const QRect ProgressLabelGeometry(210, 60, 91, 91);
const QRect LoadContextGeometry(60, 30, 100, 20);
const char LoadContextStyle[] = "color: rgb(255, 255, 255);";
const QRect CancelButtonGeometry(407, 160, 100, 28);
const char WindowIcon[] = ":/logo/logo_corlan.ico";
const char Background[] = ":/FileManager/explorer_BG.png";
const char FrameImage[] = ":/connectPopup/icon %1.png";
} // namespace

BusyDialog::BusyDialog(QWidget *parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(FormName));
    resize(FormSize);
    setModal(true);
    progressLabel = new QLabel(this);
    progressLabel->setObjectName(QStringLiteral("progressLabel"));
    progressLabel->setGeometry(ProgressLabelGeometry);
    progressLabel->setStyleSheet(QString());
    loadContext = new QLabel(this);
    loadContext->setObjectName(QStringLiteral("loadContext"));
    loadContext->setGeometry(LoadContextGeometry);
    loadContext->setStyleSheet(QString::fromLatin1(LoadContextStyle));
    loadContext->setText(QCoreApplication::translate("BusyDialog", "Copying..."));
    cancelButton = new QPushButton(QCoreApplication::translate("BusyDialog", "Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("pushButton_cancel"));
    cancelButton->setGeometry(CancelButtonGeometry);
    // Hidden explicitly, so that showing the dialog does not bring the button up with it;
    // setCancellable(true) reverses this.
    cancelButton->hide();
    connect(cancelButton, &QPushButton::clicked, this, &BusyDialog::cancelRequested);
    setWindowTitle(QString());

    setWindowIcon(QIcon(QString::fromLatin1(WindowIcon)));
    setWindowFlag(Qt::FramelessWindowHint);
    // The window system gets no opaque background from this window, so paintEvent() has to draw
    // the picture behind the widgets.
    setAttribute(Qt::WA_TranslucentBackground);

    background.load(QString::fromLatin1(Background));
    // Loads the first picture now, or the label would stay empty until the first timer step.
    showFrame();
    PopupHooks::connectCloseDialog(this);
    animationTimer.setInterval(FrameIntervalMs);
    connect(&animationTimer, &QTimer::timeout, this, &BusyDialog::showNextFrame);
}

void BusyDialog::setText(const QString &text)
{
    loadContext->setText(text);
}

QString BusyDialog::text() const
{
    return loadContext->text();
}

void BusyDialog::setCancellable(bool cancellable)
{
    cancelButton->setVisible(cancellable);
}

bool BusyDialog::isCancellable() const
{
    // isHidden() reports the button's own setting, whereas isVisible() would also be false
    // whenever the dialog itself is not on screen.
    return !cancelButton->isHidden();
}

void BusyDialog::showNextFrame()
{
    // Wraps from index 9 to 0, that is from picture 10 back to picture 1.
    frameIndex = frameIndex == FrameCount - 1 ? 0 : frameIndex + 1;
    showFrame();
}

void BusyDialog::showFrame()
{
    // The files are numbered from 1, so index 0 loads "icon 1.png".
    progressLabel->setPixmap(QPixmap(QString::fromLatin1(FrameImage).arg(frameIndex + 1)));
}

void BusyDialog::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), background);
    // A widget should have one active painter at a time, so this one ends before the base class
    // gets its turn.
    painter.end();
    QDialog::paintEvent(event);
}

void BusyDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Starts a full interval, so the first step comes about 100 ms after showing.
    animationTimer.start(FrameIntervalMs);
}

void BusyDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    animationTimer.stop();
}

void BusyDialog::closeEvent(QCloseEvent *event)
{
    // An ignored close event leaves the dialog open. hide() does not pass through here, so the
    // owner can still end the wait.
    event->ignore();
}

void BusyDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape would reject the dialog, which hides it while its work runs.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
