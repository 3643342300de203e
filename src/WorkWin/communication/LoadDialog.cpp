/*
 * Covers the window with a translucent overlay and turns a spinner on a centred child panel by
 * swapping numbered pictures. Each timeout runs onTimeOut, which moves the frame index and emits
 * angle, and on_angle loads the matching picture. step takes the same path by hand, and finish
 * ends with deleteLater, so the dialog must live on the heap.
 */
#include "LoadDialog.h"

#include <QLabel>
#include <QPainter>

namespace {
const char *const PanelBackground = ":/connectPopup/BG.png";
const char *const SpinnerFrame = ":/connectPopup/icon %1.png";
} // namespace

IconLoadDialog::IconLoadDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(PanelWidth, PanelHeight);

    iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("iconLabel"));
    iconLabel->setGeometry(0, 30, 390, 87);
    iconLabel->setAlignment(Qt::AlignCenter);

    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setGeometry(0, 137, 390, 30);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setStyleSheet(QStringLiteral("color:white;"));
}

void IconLoadDialog::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(QString::fromLatin1(PanelBackground)));
    painter.end();
    QDialog::paintEvent(event);
}

LoadDialog::LoadDialog(int width, int height, QWidget *parent)
    : QDialog(parent)
{
    m_timer.setInterval(FrameIntervalMs);
    m_iconDialog = new IconLoadDialog(this);
    connect(&m_timer, &QTimer::timeout, this, &LoadDialog::onTimeOut);
    connect(this, &LoadDialog::angle, this, &LoadDialog::on_angle);

    setGeometry(0, 0, width, height);
    // Centres the panel: a 1920 by 1080 overlay puts it at (1920 - 390) / 2 = 765 and (1080 - 188)
    // / 2 = 446.
    m_iconDialog->setGeometry((width - IconLoadDialog::PanelWidth) / 2, (height - IconLoadDialog::PanelHeight) / 2,
                              IconLoadDialog::PanelWidth, IconLoadDialog::PanelHeight);
    m_iconDialog->textLabel->setText(tr("Connecting"));

    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer.start();
}

void LoadDialog::onTimeOut()
{
    // The index cycles from 1 to 9, matching the picture names; 0 is seen only before the first
    // step.
    if (m_frameIndex == FrameCount)
        m_frameIndex = 0;
    ++m_frameIndex;
    emit angle(m_frameIndex);
}

void LoadDialog::step()
{
    onTimeOut();
    // repaint draws at once, so the spinner moves even while the caller keeps the event loop
    // waiting.
    repaint();
}

void LoadDialog::on_angle(int ang)
{
    m_iconDialog->iconLabel->setPixmap(QPixmap(QString::fromLatin1(SpinnerFrame).arg(ang)));
}

void LoadDialog::finish()
{
    // hide sends no close event, so sigClosed is not emitted on this path.
    hide();
    m_timer.stop();
    deleteLater();
}

void LoadDialog::closeEvent(QCloseEvent *event)
{
    // The main window sends its button states to the launcher on this.
    emit sigClosed();
    QDialog::closeEvent(event);
}
