/*
 * Builds the print panel's controls once, in the constructor, and reports what the user enters
 * through signals. The title is checked when its editing ends, the comment at every change of its
 * text. A text holding a CJK ideograph is replaced by the stored one and not reported, while a
 * comment over the limits is cut first and then reported. The form stores nothing itself: it reads
 * the values back through ConfigModelHost, so whoever receives the signals has to store them for a
 * later refusal or showing to find them.
 */
#include "PrintSettingWidget.h"

#include "Buttons.h"
#include "IBasePrintReport.h"
#include "ConfigModelHost.h"
#include "Labels.h"
#include "LineEdits.h"
#include "SettingsKeys.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QRadioButton>
#include <QRegExp>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

const char Context[] = "printSetting";
const char ContentStyle[] = "background-color: rgb(185, 212, 223);  border-radius: 4px;";
// QRegExp reads four hex digits after \x, so the class spans the code points U+4E00 to U+9FA5.
// Kana, Hangul and full-width punctuation lie outside it and pass.
const char CjkPattern[] = "[\\x4e00-\\x9fa5]+";

constexpr int LabelX = 40;
constexpr int FieldX = 200;
constexpr int RowHeight = 32;
constexpr int LabelWidth = 150;
constexpr int FieldWidth = 420;
constexpr int CommentHeight = 130;
constexpr int RadioWidth = 140;

// The lookup happens here at run time; the QT_TRANSLATE_NOOP marks at the callers only let the
// translation tools collect the words. Both have to name the same context, or the text is shown
// untranslated.
QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

void addLabel(QWidget *parent, const char *name, const char *text, int y)
{
    auto *label = new FirstLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setText(translated(text));
    label->setGeometry(LabelX, y, LabelWidth, RowHeight);
}

bool holdsCjk(const QString &text)
{
    return QRegExp(QLatin1String(CjkPattern), Qt::CaseSensitive).indexIn(text) >= 0;
}

} // namespace

PrintSettingWidget::PrintSettingWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    buildForm();
}

void PrintSettingWidget::buildForm()
{
    setWindowTitle(translated("Form"));
    contentWidget->setStyleSheet(QLatin1String(ContentStyle));
    resize(PanelWidth, PanelHeight);
    setTitle(QCoreApplication::translate("PrintSettingWidget", "Print Setting"));

    addLabel(contentWidget, "label_reportTitle", QT_TRANSLATE_NOOP("printSetting", "Report Title"), 30);
    m_title = new StringLineEdit(contentWidget);
    m_title->setObjectName(QStringLiteral("lineEdit_reportTitle"));
    m_title->setGeometry(FieldX, 30, FieldWidth, RowHeight);
    m_title->setMaxLength(MaxTitleLength);
    m_title->setAlignment(Qt::AlignCenter);

    addLabel(contentWidget, "label_reportComment", QT_TRANSLATE_NOOP("printSetting", "Report Comment"), 80);
    m_comment = new QTextEdit(contentWidget);
    m_comment->setObjectName(QStringLiteral("textEdit"));
    m_comment->setGeometry(FieldX, 80, FieldWidth, CommentHeight);
    m_comment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_comment->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_comment->setContextMenuPolicy(Qt::NoContextMenu);
    // Pasted text loses its formatting on the way in, so the box shows nothing that toPlainText
    // would drop.
    m_comment->setAcceptRichText(false);

    const auto addRadio = [this](const char *name, const char *text, int x, int y) {
        auto *radio = new RadioButton(contentWidget);
        radio->setObjectName(QLatin1String(name));
        radio->setText(translated(text));
        radio->setGeometry(x, y, RadioWidth, RowHeight);
        return radio;
    };
    addLabel(contentWidget, "label_color", QT_TRANSLATE_NOOP("printSetting", "Color"), 240);
    // The five radio buttons share one parent and would all exclude each other; the two groups
    // keep the choice of colour apart from the choice of form. The id given with each button is
    // the number the signal later carries, for example 1 for black and white.
    m_colorGroup = new QButtonGroup(this);
    m_colorGroup->addButton(addRadio("radioBtn_Language0", QT_TRANSLATE_NOOP("printSetting", "Color"), FieldX, 240), 0);
    m_colorGroup->addButton(
        addRadio("radioBtn_Language1", QT_TRANSLATE_NOOP("printSetting", "Black and White"), FieldX + RadioWidth, 240), 1);
    addLabel(contentWidget, "label_form", QT_TRANSLATE_NOOP("printSetting", "Form"), 290);
    m_formGroup = new QButtonGroup(this);
    m_formGroup->addButton(addRadio("radioBtn_Form0", QT_TRANSLATE_NOOP("printSetting", "Paper"), FieldX, 290), 0);
    m_formGroup->addButton(addRadio("radioBtn_Form1", QT_TRANSLATE_NOOP("printSetting", "PDF"), FieldX + RadioWidth, 290), 1);
    m_formGroup->addButton(
        addRadio("radioBtn_Form2", QT_TRANSLATE_NOOP("printSetting", "BMP"), FieldX + 2 * RadioWidth, 290), 2);

    auto *run = new PushButton(contentWidget);
    run->setObjectName(QStringLiteral("pushBtn_run"));
    run->setText(translated(QT_TRANSLATE_NOOP("printSetting", "Output Run")));
    run->setGeometry((PanelWidth - 140) / 2, 360, 140, RowHeight);

    connect(m_title, &BaseLineEdit::editingTextFinished, this, &PrintSettingWidget::onReportTitleChanged);
    connect(m_comment, &QTextEdit::textChanged, this, &PrintSettingWidget::onReportCommentChanged);
    // idClicked answers a click, not a setChecked from code, so checking a button through
    // colorGroup() or formGroup() reports nothing.
    connect(m_colorGroup, &QButtonGroup::idClicked, this, &PrintSettingWidget::sigColorChanged);
    connect(m_formGroup, &QButtonGroup::idClicked, this, &PrintSettingWidget::sigFormChanged);
    connect(run, &QPushButton::clicked, this, &PrintSettingWidget::sigOutputClicked);
}

// A refused title gives way to the stored one, with DefaultTitle passed as the fallback, and the
// early return keeps the refused text out of the signal.
void PrintSettingWidget::onReportTitleChanged()
{
    const QString text = m_title->text();
    if (holdsCjk(text)) {
        m_title->setText(
            ConfigModelHost::configurationValue(SettingsKeys::PrintReportTitle, QLatin1String(IBasePrintReport::DefaultTitle)).toString());
        return;
    }
    emit sigReportTitleChanged(text);
}

void PrintSettingWidget::onReportCommentChanged()
{
    QString text = m_comment->toPlainText();
    if (holdsCjk(text)) {
        // Without the blocker, setPlainText would fire textChanged and enter this slot again from
        // within itself.
        const QSignalBlocker blocker(m_comment);
        m_comment->setPlainText(
            ConfigModelHost::configurationValue(SettingsKeys::PrintReportComment, QLatin1String(IBasePrintReport::DefaultComment))
                .toString());
        return;
    }
    // setPlainText moves the cursor to the start of the text, which would make the next typed
    // character land there. Each cut therefore puts the cursor back, bounded to the shortened
    // text.
    const auto setText = [this](const QString &replacement, int cursorAt) {
        const QSignalBlocker blocker(m_comment);
        m_comment->setPlainText(replacement);
        QTextCursor cursor = m_comment->textCursor();
        cursor.setPosition(qBound(0, cursorAt, replacement.size()));
        m_comment->setTextCursor(cursor);
    };
    // lineCount counts lines as they are laid out, so one paragraph that wraps over three lines
    // counts as three.
    if (m_comment->document()->lineCount() > MaxCommentLines && !text.isEmpty()) {
        const int cursorAt = m_comment->textCursor().position();
        text.chop(1);
        setText(text, cursorAt - 1);
    }
    if (text.size() > MaxCommentLength) {
        const int excess = text.size() - MaxCommentLength;
        const int cursorAt = m_comment->textCursor().position();
        // The surplus is taken from just before the cursor, where typed or pasted text ends. If 30
        // characters pasted at position 50 make 120, the excess is 20 and the cursor stands at 80:
        // characters 60 to 79 go, 100 remain and the cursor moves to 60. With fewer characters
        // before the cursor than the excess, the cut starts at 0.
        const int removeFrom = qMax(0, cursorAt - excess);
        text.remove(removeFrom, excess);
        setText(text, removeFrom);
    }
    emit sigReportCommentChanged(text);
}

// Each showing loads the stored comment again, dropping whatever the box held. The signals are
// blocked so that this loading is not reported as an edit; the title is left as it is.
void PrintSettingWidget::showEvent(QShowEvent *event)
{
    {
        const QSignalBlocker blocker(m_comment);
        m_comment->setPlainText(
            ConfigModelHost::configurationValue(SettingsKeys::PrintReportComment, QLatin1String(IBasePrintReport::DefaultComment))
                .toString());
    }
    BaseSettingWidget::showEvent(event);
}
