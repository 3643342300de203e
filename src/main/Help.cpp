/*
 * Shows the version, a language box and a button that opens the manual. A choice by the user
 * leaves through sigLanguage, while setLanguage() brings a language in from outside and stays
 * silent. The manual is picked by the index of the box at the moment of the click, so the order of
 * the two items matters.
 */
#include "Help.h"

#include "Application.h"
#include "MessageBoxInfo.h"
#include "ui_Help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPainter>
#include <QUrl>

namespace {
const char BackgroundPicture[] = ":/help/BG.png";
// Language choices of the box, by index.
constexpr int EnglishChoice = 0;

std::function<QString()> &manualFolderSource()
{
    // A static inside the function is built on first use, so it is ready whichever code asks for
    // it first.
    static std::function<QString()> source;
    return source;
}
} // namespace

Help::Help(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_Help_corlan)
{
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &QDialog::close);
    initLanguageBox();
}

Help::~Help()
{
    delete ui;
}

void Help::initLanguageBox()
{
    ui->comboBox_language->clear();
    ui->comboBox_language->addItems({tr("English"), tr("Chinese")});
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->label_5->setText(QString::fromLatin1(Application::ProgramVersion));
    // Connected only after the box is filled, because adding the first item moves the index from
    // -1 to 0 and would be reported as a choice.
    connect(ui->comboBox_language, qOverload<int>(&QComboBox::currentIndexChanged), this, &Help::sigLanguage);
}

int Help::languageChoice() const
{
    return ui->comboBox_language->currentIndex();
}

void Help::retranslate()
{
    // The version is not a text of the form.
    const QString version = ui->label_5->text();
    ui->retranslateUi(this);
    ui->label_5->setText(version);
    // Refilling loses the selection, so the caller has to set the index again afterwards.
    ui->comboBox_language->clear();
    ui->comboBox_language->addItems({tr("English"), tr("Chinese")});
}

void Help::setLanguage(int index)
{
    // Without the block, a change to index 1 would emit sigLanguage for -1, 0 and 1 in turn. The
    // earlier blocking state is put back at the end, so a block set by a caller survives.
    const bool blocked = ui->comboBox_language->blockSignals(true);
    retranslate();
    ui->comboBox_language->setCurrentIndex(index);
    ui->comboBox_language->blockSignals(blocked);
}

void Help::setManualFolderSource(std::function<QString()> source)
{
    manualFolderSource() = std::move(source);
}

QString Help::manualFolder()
{
    // An empty function tests as false, so passing nullptr to setManualFolderSource() brings back
    // the program's folder.
    return manualFolderSource() ? manualFolderSource()() : QCoreApplication::applicationDirPath();
}

void Help::on_seeHelpBtn_clicked()
{
    // Every index other than 0, including -1 for no selection, leads to the Chinese manual.
    const QString manual =
        QString::fromLatin1(languageChoice() == EnglishChoice ? EnglishManual : ChineseManual);
    const QString path = manualFolder() + QLatin1Char('/') + manual;
    MessageBoxInfo *box = MessageBoxInfo::instance();
    if (!QFileInfo::exists(path)) {
        // The window's parent is the main window.
        box->showMessage(QString(), tr("can not find pdf"), MessageBoxInfo::Information, parentWidget());
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        box->showMessage(QString(), tr("can not find correct software open this PDF"), MessageBoxInfo::Information, this);
}

void Help::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), QPixmap(QString::fromLatin1(BackgroundPicture)));
    QDialog::paintEvent(event);
}
