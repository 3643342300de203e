/*
 * Puts up a frameless box with a prompt and one button over a background picture, and turns a
 * click on the button into a cancel signal. The constructor sets the window attributes, lets the
 * form create its child widgets and only then connects the button, which does not exist before
 * that. Each show event centres the box again.
 */
#include "LvrtResetDialog.h"

#include "NativeWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
// Both the default object name and the translation context, so changing it also changes the key
// under which the texts are looked up.
const char FormName[] = "LvrtReset";
const char Background[] = ":/StorageProgress/BG.png";
const char DialogSheet[] = "QDialog{border-image: url(:/StorageProgress/BG.png);}";
const char PromptSheet[] = "color: #ffffff; font-size: 15px; font-family: \"微软雅黑\";";
const char ButtonSheet[] = "QPushButton{border-image: url(:/StorageProgress/normal.png); color: #ffffff;"
                           " font-size: 9pt; font-family: \"微软雅黑\";}"
                           "QPushButton:pressed{border-image: url(:/StorageProgress/clicked.png);}";
const QRect PromptGeometry(60, 50, 400, 16);
// Centred across the box: 213 px to the left and 101 px of button leave 213 of the 527 px.
const QRect ButtonGeometry(213, 130, 101, 29);
} // namespace

void LvrtResetForm::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QString::fromLatin1(FormName));
    dialog->resize(LvrtResetDialog::Width, LvrtResetDialog::Height);
    dialog->setStyleSheet(QString::fromUtf8(DialogSheet));
    labPrompt = new QLabel(dialog);
    labPrompt->setObjectName(QStringLiteral("labPrompt"));
    labPrompt->setGeometry(PromptGeometry);
    labPrompt->setStyleSheet(QString::fromUtf8(PromptSheet));
    btnConfirm = new QPushButton(dialog);
    btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    btnConfirm->setGeometry(ButtonGeometry);
    btnConfirm->setStyleSheet(QString::fromUtf8(ButtonSheet));
    // Comes after both widgets are created, because retranslateUi dereferences them.
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void LvrtResetForm::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate(FormName, "StorageProgress"));
    labPrompt->setText(QCoreApplication::translate(FormName, "LVRT data acquisition..."));
    btnConfirm->setText(QCoreApplication::translate(FormName, "Stop"));
}

LvrtResetDialog::LvrtResetDialog(QWidget *parent)
    : QDialog(parent)
    , m_form(new LvrtResetForm)
    , m_background(QString::fromLatin1(Background))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    m_form->setupUi(this);
    connect(m_form->btnConfirm, &QPushButton::clicked, this, &LvrtResetDialog::slotCancel);
}

LvrtResetDialog::~LvrtResetDialog()
{
    // The form is a plain struct outside Qt's ownership; the widgets it points to are children of
    // the dialog and go with it.
    delete m_form;
}

void LvrtResetDialog::retranslate()
{
    m_form->retranslateUi(this);
}

QLabel *LvrtResetDialog::prompt() const
{
    return m_form->labPrompt;
}

QPushButton *LvrtResetDialog::stopButton() const
{
    return m_form->btnConfirm;
}

void LvrtResetDialog::slotCancel()
{
    // hide() does not emit rejected(), so listeners learn of the stop through sigLvrtCancel alone.
    hide();
    emit sigLvrtCancel();
}

void LvrtResetDialog::showEvent(QShowEvent *event)
{
    // Over the copy where the screen shows it: inside the launcher shell the
    // main window's own geometry no longer says where that is.
    NativeWindow::centreOn(this, parentWidget());
    QDialog::showEvent(event);
}

void LvrtResetDialog::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
    painter.end();
    QDialog::paintEvent(event);
}

void LvrtResetDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handler would call reject() on Escape; other keys still reach it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
