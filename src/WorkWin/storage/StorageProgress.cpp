/*
 * Shows a modal, frameless dialog with a prompt, a bar and one button whose meaning depends on the
 * last reported progress. The constructor builds the controls and reset() puts them in the running
 * state; onProgressChanged() then moves the bar, switches the texts at 100, or resets and hides on
 * a negative value. A click compares m_progress with Finished to choose between cancelling and
 * closing. Each show brings the button back, so hideButton() and setDumpMode(false) have to be
 * called after show() to keep it hidden.
 */
#include "StorageProgress.h"

#include "ConnectManager.h"
#include "InstrumentCommands.h"
#include "MessageBoxInfo.h"
#include "NativeWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace {

const char FontFamily[] = "微软雅黑";
const char Background[] = ":/StorageProgress/BG.png";
constexpr QSize FormSize(527, 202);
constexpr QRect PromptGeometry(60, 50, 400, 16);
constexpr QRect ButtonGeometry(213, 130, 101, 29);
constexpr QRect BarGeometry(60, 90, 400, 16);
constexpr int PromptPixelSize = 15;
constexpr int ButtonPointSize = 9;
// The designer's value; reset() puts the bar to 0 before anyone sees it.
constexpr int InitialBarValue = 24;

const char DialogStyle[] = "QDialog{border-image: url(:/StorageProgress/BG.png);}";
const char ButtonStyle[] = "QPushButton{border-image: url(:/StorageProgress/normal.png); color: white;}"
                           "QPushButton:pressed{border-image: url(:/StorageProgress/clicked.png);}";
const char BarStyle[] = "QProgressBar{border-image: url(:/StorageProgress/progress_base.png); border-radius: 5px;"
                        " text-align: center; color: white;}"
                        "QProgressBar::chunk{background-color: rgb(0, 129, 236); border-radius: 5px; margin: 1.5px;}";

} // namespace

StorageProgress::StorageProgress(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // On Windows a translucent top-level window needs the frameless flag set above.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    buildForm();
    // Writes to the controls, so buildForm() has to come first. It also turns the button's first
    // text, Confirm, into Cancel.
    reset();
}

StorageProgress::~StorageProgress() = default;

void StorageProgress::buildForm()
{
    setObjectName(QStringLiteral("StorageProgress"));
    resize(FormSize);
    setStyleSheet(QString::fromLatin1(DialogStyle));

    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("labPrompt"));
    m_prompt->setGeometry(PromptGeometry);
    QFont promptFont(QString::fromUtf8(FontFamily));
    promptFont.setPixelSize(PromptPixelSize);
    m_prompt->setFont(promptFont);
    m_prompt->setStyleSheet(QStringLiteral("color: white;"));

    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("btnConfirm"));
    m_button->setGeometry(ButtonGeometry);
    QFont buttonFont(QString::fromUtf8(FontFamily));
    buttonFont.setPointSize(ButtonPointSize);
    m_button->setFont(buttonFont);
    m_button->setStyleSheet(QString::fromLatin1(ButtonStyle));

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("storeProgressBar"));
    m_bar->setGeometry(BarGeometry);
    m_bar->setFont(QFont(QString::fromUtf8(FontFamily)));
    m_bar->setStyleSheet(QString::fromLatin1(BarStyle));
    m_bar->setValue(InitialBarValue);

    setWindowTitle(QStringLiteral("StorageProgress"));
    m_prompt->setText(tr("In the middle of a dump..."));
    m_button->setText(tr("Confirm"));
    // Connects the clicked signal of btnConfirm to on_btnConfirm_clicked() by name. The button
    // must exist and carry its object name by now, or the slot stays unconnected.
    QMetaObject::connectSlotsByName(this);
}

void StorageProgress::reset()
{
    m_button->setText(tr("Cancel"));
    m_prompt->setText(tr("In the middle of a dump..."));
    m_bar->setValue(0);
    m_progress = 0;
}

void StorageProgress::setDumpMode(bool dump)
{
    if (dump) {
        m_prompt->setText(tr("In the middle of a dump..."));
        m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_bar->show();
        m_bar->setValue(0);
        m_progress = 0;
    } else {
        // A later setDumpMode(true) restores the prompt and the bar but not the button; the next
        // showEvent() does that.
        m_button->hide();
        m_prompt->setText(tr("Download binary file..."));
        m_prompt->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        m_bar->hide();
    }
}

void StorageProgress::hideButton()
{
    m_button->hide();
}

void StorageProgress::setText(const QString &text)
{
    m_prompt->setText(text);
}

void StorageProgress::onProgressChanged(int progress)
{
    // Resetting before hiding leaves the dialog at 0 with a Cancel button for the next job.
    if (progress < 0) {
        reset();
        hide();
        return;
    }
    m_progress = progress;
    // QProgressBar ignores values outside its range, so above 100 the bar stays.
    m_bar->setValue(progress);
    if (progress == Finished) {
        m_button->setText(tr("Confirm"));
        m_prompt->setText(tr("Converted successfully!"));
    }
}

void StorageProgress::on_btnConfirm_clicked()
{
    // At 100 or more the click closes the dialog and sends nothing. Below that, say at 40, it only
    // sends the cancel command and the dialog stays open until a negative progress or the owner
    // hides it.
    if (m_progress >= Finished) {
        reset();
        hide();
        return;
    }
    ConnectManager::instance()->sendCommand(QString(InstrumentCommands::StoreCancelConvert));
}

void StorageProgress::showEvent(QShowEvent *event)
{
    MessageBoxInfo *box = MessageBoxInfo::instance();
    if (box->isVisible())
        box->close();
    // An embedded copy lives in another program's window: only the window
    // system knows where the copy can be seen.
    NativeWindow::centreOn(this, parentWidget() ? parentWidget()->window() : nullptr);
    m_button->show();
    QDialog::showEvent(event);
}

void StorageProgress::hideEvent(QHideEvent *event)
{
    emit sigHide();
    QDialog::hideEvent(event);
}

void StorageProgress::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(QString::fromLatin1(Background)));
    // Only one painter may be active on a widget at a time, so this one ends before the base class
    // handles the event.
    painter.end();
    QDialog::paintEvent(event);
}

void StorageProgress::keyPressEvent(QKeyEvent *event)
{
    // QDialog would call reject() on Escape and hide the dialog while the job is still running.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StorageProgress::closeEvent(QCloseEvent *event)
{
    // The window system's close request; the owner hides the dialog itself.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    // A close() called by the program is not spontaneous and still goes through.
    QDialog::closeEvent(event);
}
