/*
 * Lays out a fixed-position form from two tables, one of captions and one of radio buttons, and
 * reports user input as signals. The constructor creates the controls, joins the buttons into
 * groups by name, connects groups and text fields, and calls retranslate() last because that
 * writes to the labels and buttons. Button ids go out through idClicked, which setChecked() does
 * not emit, so checking a button from code sends nothing back.
 */
#include "SaveSettingWidget.h"

#include "Buttons.h"
#include "Labels.h"
#include "LineEdits.h"

#include <QCoreApplication>

// Everything between the square brackets is one character class, so the parentheses and bars in it
// are literal characters, not groups or alternatives. The range +-- covers plus, comma and hyphen.
// The upper bound 18 has to agree with NoteMaxLength.
const char SaveSettingWidget::NotePattern[] =
    R"RX([A-Za-z0-9\s+--*/(\[)|(\])|\(|\){}<>~!@#$%^&\\\|'":\?_=,\.]{0,18})RX";

namespace {

constexpr const char *Context = "SaveSetting";
constexpr QSize FormSize(700, 505);
constexpr int ControlLeft = 180;
constexpr int ButtonWidth = 100;
constexpr int RowHeight = 25;

struct Caption
{
    const char *text;
    int top;
};
// The constructor takes the tops of the two text fields from entries 3 and 4, so the order
// matters. The texts are also translation keys: a changed spelling no longer finds its
// translation.
const Caption Captions[] = {
    {"Dump Mode", 20}, {"Storage Loaction", 90}, {"Naming Method", 140}, {"File Name", 190}, {"Notes", 240},
};
constexpr int DividerTop = 65;

struct ButtonSpec
{
    const char *group;
    const char *objectName;
    const char *text;
    int id;
    int top;
};
// Buttons of one group must stand together, as the constructor starts a new group whenever the
// name changes. The ids are what the signals carry.
const ButtonSpec Buttons[] = {
    {"DumpMode", "AutoRadioBtn", "Auto", 0, 20},
    {"DumpMode", "ManualRadioBtn", "Manual", 1, 20},
    {"StorageLoaction", "LocalRadioBtn", "Local", 0, 90},
    {"StorageLoaction", "UsbRadioBtn", "USB", 1, 90},
    {"NamingMethod", "DateRadioBtn", "Date", 0, 140},
    {"NamingMethod", "NumRadioBtn", "Number", 1, 140},
    {"NamingMethod", "CustomRadioBtn", "Custom", 2, 140},
};

QString text(const char *source)
{
    // tr() would search under the class name, but these texts are looked up under Context. A text
    // without a translation comes back unchanged.
    return QCoreApplication::translate(Context, source);
}

StringLineEdit *textField(QWidget *form, const char *name, int top, int maxLength)
{
    auto *field = new StringLineEdit(form);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(ControlLeft, top, 220, RowHeight);
    field->setMaxLength(maxLength);
    return field;
}

} // namespace

SaveSettingWidget::SaveSettingWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SaveSetting"));
    resize(FormSize);
    for (int row = 0; row < CaptionCount; ++row) {
        m_captions[row] = new PureTitleLabel(this);
        m_captions[row]->setGeometry(20, Captions[row].top, 150, RowHeight);
    }
    (new DividingLabel(this))->setGeometry(20, DividerTop, FormSize.width() - 40, 2);

    m_fileName = textField(this, "FileName", Captions[3].top, FileNameMaxLength);
    m_notes = textField(this, "Notes", Captions[4].top, NoteMaxLength);
    m_notes->setCharLimit(QLatin1String(NotePattern));

    RadioButtonGroup *group = nullptr;
    int column = 0;
    for (int index = 0; index < ButtonCount; ++index) {
        const ButtonSpec &spec = Buttons[index];
        if (!group || group->objectName() != QLatin1String(spec.group)) {
            group = new RadioButtonGroup(this);
            group->setObjectName(QLatin1String(spec.group));
            column = 0;
        }
        m_buttons[index] = new RadioButton(this);
        m_buttons[index]->setObjectName(QLatin1String(spec.objectName));
        // The column restarts at 0 with each group: Custom is the third button of its group and
        // gets x = 180 + 2 * 110 = 400.
        m_buttons[index]->setGeometry(ControlLeft + column++ * (ButtonWidth + 10), spec.top, ButtonWidth, RowHeight);
        group->addButton(m_buttons[index], spec.id);
    }
    // A click emits the button's id, also when the button was already checked.
    connect(findChild<QButtonGroup *>(QStringLiteral("DumpMode")), &QButtonGroup::idClicked, this,
            &SaveSettingWidget::transferModeChanged);
    connect(findChild<QButtonGroup *>(QStringLiteral("StorageLoaction")), &QButtonGroup::idClicked, this,
            &SaveSettingWidget::storageLoactionChange);
    connect(findChild<QButtonGroup *>(QStringLiteral("NamingMethod")), &QButtonGroup::idClicked, this,
            &SaveSettingWidget::namingModeChanged);
    connect(m_fileName, &BaseLineEdit::editingTextFinished, this, &SaveSettingWidget::onFileNameChanged);
    connect(m_notes, &BaseLineEdit::editingTextFinished, this, &SaveSettingWidget::onNoteChanged);
    retranslate();
}

void SaveSettingWidget::retranslate()
{
    setWindowTitle(text("Save setting"));
    for (int row = 0; row < CaptionCount; ++row)
        m_captions[row]->setText(text(Captions[row].text));
    for (int index = 0; index < ButtonCount; ++index)
        m_buttons[index]->setText(text(Buttons[index].text));
}

void SaveSettingWidget::onFileNameChanged()
{
    emit fileNameChanged(m_fileName->text());
}

void SaveSettingWidget::onNoteChanged()
{
    emit noteChanged(m_notes->text());
}
