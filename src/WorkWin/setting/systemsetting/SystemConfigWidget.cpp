/*
 * Builds the configuration form and turns changes to its controls into signals. The constructor
 * lays out three framed sections in a scroll area and fills them; connectControls then adds the
 * radio buttons, sets the texts and makes the connections, so it has to run last. Date and time
 * entries are only tidied when editing of a field ends, and leave the form when the Set button
 * combines all six fields into one timestamp. The two storage switches emit no signal of the form:
 * they write their setting and send their command directly.
 */
#include "SystemConfigWidget.h"

#include "Buttons.h"
#include "ConnectManager.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MessageBoxInfo.h"
#include "PlacedControl.h"
#include "ScrollAreas.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "SystemCommands.h"
#include "ValueFormat.h"
#include "WidgetLook.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Has to equal the literal context in the QT_TRANSLATE_NOOP marks below; a text looked up under
// another context is not found and stays in the source language.
constexpr const char *Context = "systemconfigWidget";
constexpr QSize FormSize(702, 585);
// None of \ / : * ? " < > |, up to 30 characters.
constexpr const char *FileNamePattern = "[^\\\\/:*?\"<>|]{0,30}";
// Lowest year kept after editing. The year field itself takes 1 to 2037, so 1999 can be typed and
// onDateChanged then raises it to 2000.
constexpr int FirstYear = 2000;

// One radio button of a group. Its position in the group's list becomes the id that the group's
// signal carries.
struct Choice
{
    const char *objectName;
    // Null for a button whose text is not translated; connectControls then looks the text up by
    // object name.
    const char *text;
    QRect place;
};

// The controls inside are placed by rectangle and not by a layout, so the frame gets no height
// from them and minimumHeight has to cover the lowest one. In the first section that is the
// divider, ending at 280 + 16 = 296, under the 300 given.
QFrame *sectionFrame(QWidget *parent, const char *name, int minimumHeight)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMinimumHeight(minimumHeight);
    return frame;
}

template <class Label>
Label *label(QWidget *frame, const char *name, const QRect &place)
{
    auto *created = placeControl<Label>(frame, QLatin1String(name), place);
    created->setAlignment(WidgetLook::Centred);
    return created;
}

IntLineEdit *intEdit(QWidget *frame, const char *name, const QRect &place, int bottom, int top)
{
    auto *edit = placeControl<IntLineEdit>(frame, QLatin1String(name), place);
    edit->setRange(bottom, top);
    return edit;
}

QLabel *dash(QWidget *frame, const char *name, const QRect &place)
{
    QLabel *mark = label<QLabel>(frame, name, place);
    mark->setFont(WidgetLook::font(WidgetLook::SmallPixelSize, true));
    mark->setText(QStringLiteral("-"));
    return mark;
}

// The length is capped twice, by the pattern's {0,30} and by FileNameLength, so a longer name
// needs both raised.
StringLineEdit *nameEdit(QWidget *frame, const char *name, const QRect &place)
{
    auto *edit = placeControl<StringLineEdit>(frame, QLatin1String(name), place);
    edit->setCharLimit(QLatin1String(FileNamePattern));
    edit->setMaxLength(SystemConfigWidget::FileNameLength);
    return edit;
}

// Read-only stops typing but not setText, so a path put in by code still emits textChanged and
// reaches both the tool tip and the other listeners of that signal.
StringLineEdit *pathEdit(QWidget *frame, const char *name, const QRect &place)
{
    auto *edit = placeControl<StringLineEdit>(frame, QLatin1String(name), place);
    edit->setReadOnly(true);
    // A path is longer than its field: the whole of it shows as the tool tip.
    QObject::connect(edit, &QLineEdit::textChanged, edit, &QWidget::setToolTip);
    return edit;
}

// The stored value is the check state that the change slots write: 2 reads as true, 0 as false,
// and a missing setting counts as 0. The box is set before connectControls connects it, so loading
// the state sends no command.
QCheckBox *storageSwitch(QWidget *frame, const char *name, const QRect &place, QLatin1String key)
{
    auto *box = placeControl<QCheckBox>(frame, QLatin1String(name), place);
    box->setStyleSheet(QString::fromLatin1(WidgetLook::SwitchCheckBoxStyle));
    box->setChecked(SettingsAccess::value(QString(key), 0).toBool());
    return box;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// An empty or non-numeric field gives 0.
int number(const QLineEdit *edit)
{
    return edit->text().toInt();
}

} // namespace

SystemConfigWidget::SystemConfigWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("systemconfigWidget"));
    resize(FormSize);
    setWindowTitle(QStringLiteral("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 15, 0);
    auto *scroll = new ScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setLineWidth(1);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the contents follow the size of the view; the frames' minimum heights, 300 + 157 + 126
    // = 583, decide when vertical scrolling starts.
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // The form's 702 less the right margin of 15 gives the width of 687.
    contents->setGeometry(0, 0, 687, 585);
    auto *sections = new QVBoxLayout(contents);
    sections->setObjectName(QStringLiteral("verticalLayout_2"));
    sections->setSpacing(0);
    sections->setContentsMargins(0, 0, 0, 0);
    // connectControls finds frames by these object names, so they have to match its table.
    QFrame *preferences = sectionFrame(contents, "frame", 300);
    QFrame *saveFile = sectionFrame(contents, "frame_2", 157);
    QFrame *screenshot = sectionFrame(contents, "frame_3", 126);
    for (QFrame *frame : {preferences, saveFile, screenshot})
        sections->addWidget(frame);
    sections->addItem(new QSpacerItem(597, 24, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Gives the parentless contents a parent inside the form. It has to come before
    // connectControls, whose findChild searches only the form's descendants.
    scroll->setWidget(contents);
    layout->addWidget(scroll);

    buildPreferences(preferences);
    buildSaveFile(saveFile);
    buildScreenshot(screenshot);
    connectControls();
}

// Places the labels, number fields and storage switches; the radio buttons of these rows come
// later from connectControls. The spaces leading some source texts are part of the lookup key, so
// changing them loses the translation.
void SystemConfigWidget::buildPreferences(QWidget *frame)
{
    translated(label<FirstLabel>(frame, "preference", {15, 10, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "Preference"));
    translated(label<SecondLabel>(frame, "languageLable", {15, 30, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "    Language"));
    auto *dateLabel = label<SecondLabel>(frame, "dataLabel", {15, 60, 123, 19});
    dateLabel->setMinimumSize(123, 19);
    translated(dateLabel, QT_TRANSLATE_NOOP("systemconfigWidget", "Date"));
    year = intEdit(frame, "yearLineEdit", {148, 60, 56, 19}, 1, 2037);
    dash(frame, "label_21", {210, 60, 10, 19});
    month = intEdit(frame, "monthLineEdit", {225, 60, 56, 19}, 1, 12);
    month->setMaximumWidth(56);
    dash(frame, "label_23", {290, 60, 10, 19});
    // No range yet: eventFilter sets it from the year and month shown at the time of a click.
    day = placeControl<IntLineEdit>(frame, QStringLiteral("dayLineEdit"), {305, 60, 56, 19});
    day->installEventFilter(this);
    dateTimeButton = placeControl<PushButton>(frame, QStringLiteral("dataTimeButton"), {370, 70, 60, 23});
    translated(dateTimeButton, QT_TRANSLATE_NOOP("systemconfigWidget", "Set"));
    auto *timeLabel = label<SecondLabel>(frame, "timeLabel", {15, 90, 123, 19});
    timeLabel->setMinimumSize(123, 19);
    translated(timeLabel, QT_TRANSLATE_NOOP("systemconfigWidget", "Time"));
    hour = intEdit(frame, "hourLineEdit", {148, 90, 56, 19}, 0, 23);
    dash(frame, "label_22", {210, 90, 10, 19});
    minute = intEdit(frame, "minuteLineEdit", {225, 90, 56, 19}, 0, 59);
    dash(frame, "label_20", {290, 90, 10, 19});
    second = intEdit(frame, "secondLineEdit", {305, 90, 56, 19}, 0, 59);
    translated(label<SecondLabel>(frame, "brightLabel", {15, 120, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "Bright"));
    bright = intEdit(frame, "brightLineEdit", {148, 120, 113, 20}, 1, 100);
    translated(label<SecondLabel>(frame, "reselution", {15, 140, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "   Resolution"));
    translated(label<SecondLabel>(frame, "crestractor", {15, 170, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "    Crest Factor"));
    translated(label<SecondLabel>(frame, "dataformat", {15, 200, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "Data Storage Format"));
    translated(label<FirstLabel>(frame, "SaveConfiglable", {15, 230, 160, 23}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "Save Config Param"));
    saveConfig = storageSwitch(frame, "checkBox_SaveConfig", {210, 232, 109, 23}, SettingsKeys::SysStoreSaveConfigParam);
    translated(label<FirstLabel>(frame, "SaveConfiglable2", {15, 255, 160, 23}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "300% OL Auto Save"));
    saveConfig2 = storageSwitch(frame, "checkBox_SaveConfig2", {210, 257, 109, 23}, SettingsKeys::SysStoreAutoSaveWave);
    label<DividingLabel>(frame, "divLabel_1", {15, 280, 700, 16});
}

void SystemConfigWidget::buildSaveFile(QWidget *frame)
{
    translated(label<FirstLabel>(frame, "saveFile", {15, 5, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "Save File"));
    // This row gets only its label here; its two radio buttons belong to the path group in
    // connectControls.
    translated(label<SecondLabel>(frame, "savefilePath", {15, 34, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "   Save Path"));
    translated(label<SecondLabel>(frame, "fileAutoName", {15, 63, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "  Auto Name"));
    fileSwitch = placeControl<CheckBoxOnOff>(frame, QStringLiteral("fileSwitch"), {148, 63, 71, 16});
    translated(label<SecondLabel>(frame, "fileNameLabel", {15, 92, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "   File Name"));
    fileName = nameEdit(frame, "fileName", {148, 92, 170, 19});
    translated(label<SecondLabel>(frame, "filePathLabel", {15, 121, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "   Path"));
    filePath = pathEdit(frame, "filePath", {148, 121, 170, 19});
    fileBrowse = placeControl<PushButton>(frame, QStringLiteral("fileBrowse"), {328, 116, 132, 30});
    translated(fileBrowse, QT_TRANSLATE_NOOP("systemconfigWidget", "Browse"));
    label<DividingLabel>(frame, "divLabel_2", {15, 150, 700, 2});
}

// Object names and members differ here: the object named imageName is the label, while the member
// imageName points to the field named imageNameSwitch. Code that finds the field by name needs the
// latter.
void SystemConfigWidget::buildScreenshot(QWidget *frame)
{
    translated(label<FirstLabel>(frame, "screenShot", {15, 5, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "Screenshot"));
    translated(label<SecondLabel>(frame, "autoName", {15, 34, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "   Auto Name"));
    autoNameSwitch = placeControl<CheckBoxOnOff>(frame, QStringLiteral("autoNameSwitch"), {148, 34, 71, 16});
    translated(label<SecondLabel>(frame, "imageName", {15, 63, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "   Image Name"));
    imageName = nameEdit(frame, "imageNameSwitch", {148, 63, 170, 19});
    translated(label<SecondLabel>(frame, "screenShotPath", {15, 92, 123, 19}),
                                                  QT_TRANSLATE_NOOP("systemconfigWidget", "   Path"));
    screenShotEdit = pathEdit(frame, "screenShotEdit", {148, 92, 170, 19});
    screenShotBrowse = placeControl<PushButton>(frame, QStringLiteral("screenShotBrowse"), {328, 87, 132, 30});
    translated(screenShotBrowse, QT_TRANSLATE_NOOP("systemconfigWidget", "Browse"));
}

// Works in a fixed order: the radio buttons are created and registered first, retranslate() then
// gives the registered controls their texts, and the other controls are connected last. That way
// the initial states set while building are not reported as user changes.
void SystemConfigWidget::connectControls()
{
    struct GroupSpec
    {
        const char *frame;
        const char *name;
        QList<Choice> choices;
        // Id of the button checked at the start, or -1 to leave the group with none checked.
        int checked;
        void (SystemConfigWidget::*signal)(int);
    };
    // Ids follow list order, not screen order: English is listed first and is id 0, although
    // Chinese, id 1, stands to its left at x 148 against 247. Reordering the entries changes the
    // index that receivers get.
    const QList<GroupSpec> groups{
        {"frame", "language",
         {{"lanRadioBtn", QT_TRANSLATE_NOOP("systemconfigWidget", "English"), {247, 30, 89, 24}},
          {"lanChRadioBtn", QT_TRANSLATE_NOOP("systemconfigWidget", "Chinese"), {148, 30, 89, 24}}},
         -1, &SystemConfigWidget::setLanguage},
        {"frame", "reselutionOne", {{"r5RadioBtn", nullptr, {148, 140, 89, 24}}, {"r6RadioBtn", nullptr, {247, 140, 89, 24}}}, 0,
         &SystemConfigWidget::setResolution},
        {"frame", "crestractorSelection",
         {{"f3RadioBtn", nullptr, {148, 170, 89, 24}},
          {"f6RadioBtn", nullptr, {247, 170, 89, 24}},
          {"f6ARadioBtn", nullptr, {346, 170, 89, 24}}},
         0, &SystemConfigWidget::setCreastfactor},
        {"frame", "formatSelection",
         {{"RadioBtn_standard", QT_TRANSLATE_NOOP("systemconfigWidget", "Standard"), {148, 200, 89, 24}},
          {"RadioBtn_science", QT_TRANSLATE_NOOP("systemconfigWidget", "Science"), {247, 200, 89, 24}}},
         0, &SystemConfigWidget::setStoreDataFormat},
        {"frame_2", "path",
         {{"pcRadioBtn", QT_TRANSLATE_NOOP("systemconfigWidget", "PC"), {148, 34, 89, 24}},
          {"instruRadioBtn", QT_TRANSLATE_NOOP("systemconfigWidget", "Instrument"), {247, 34, 94, 24}}},
         0, &SystemConfigWidget::storePositionChanged},
    };
    // The fixed texts of the resolution and crest factor buttons.
    const QMap<QString, QString> fixedTexts{{"r5RadioBtn", "5"}, {"r6RadioBtn", "6"}, {"f3RadioBtn", "3"},
                                            {"f6RadioBtn", "6"}, {"f6ARadioBtn", "6 A"}};
    for (const GroupSpec &spec : groups) {
        auto *group = new RadioButtonGroup(this);
        group->setObjectName(QLatin1String(spec.name));
        group->setExclusive(true);
        auto *frame = findChild<QWidget *>(QLatin1String(spec.frame));
        for (int id = 0; id < spec.choices.size(); ++id) {
            const Choice &choice = spec.choices.at(id);
            auto *button = placeControl<RadioButton>(frame, QLatin1String(choice.objectName), choice.place);
            if (choice.text)
                translated(button, choice.text);
            else
                button->setText(fixedTexts.value(QLatin1String(choice.objectName)));
            // The explicit id matters: without it the group would number its buttons itself with
            // negative ids.
            group->addButton(button, id);
        }
        // button(-1) would return null, so the language group skips this and shows no choice until
        // one is set.
        if (spec.checked >= 0)
            group->button(spec.checked)->setChecked(true);
        // idClicked comes from clicks and not from setChecked, so code can check a button to show
        // a stored choice without the form reporting it back.
        connect(group, &QButtonGroup::idClicked, this, spec.signal);
    }
    retranslate();

    connect(fileSwitch, &QCheckBox::stateChanged, this, &SystemConfigWidget::saveFileCustomNameChanged);
    // Names are reported once editing ends, paths on each text change, because a path field cannot
    // be typed in and its text arrives whole.
    connect(fileName, &BaseLineEdit::editingTextFinished, this, &SystemConfigWidget::onFileNameEditingTextFinished);
    connect(filePath, &QLineEdit::textChanged, this, &SystemConfigWidget::saveFileDirChanged);
    connect(fileBrowse, &QPushButton::clicked, this, &SystemConfigWidget::browseFilePath);
    connect(autoNameSwitch, &QCheckBox::stateChanged, this, &SystemConfigWidget::screenShotAutoName);
    connect(imageName, &BaseLineEdit::editingTextFinished, this, &SystemConfigWidget::onImageNameEditingTextFinished);
    connect(screenShotEdit, &QLineEdit::textChanged, this, &SystemConfigWidget::screenShotDirChanged);
    connect(screenShotBrowse, &QPushButton::clicked, this, &SystemConfigWidget::screenShotBrowerClicked);
    connect(bright, &BaseLineEdit::editingTextFinished, this, &SystemConfigWidget::brightEditChanged);
    // One slot serves all three fields, since a change of year or month can make the day too
    // large.
    for (IntLineEdit *edit : {year, month, day})
        connect(edit, &BaseLineEdit::editingTextFinished, this, &SystemConfigWidget::onDateChanged);
    for (IntLineEdit *edit : {hour, minute, second})
        connect(edit, &BaseLineEdit::editingTextFinished, this, &SystemConfigWidget::onTimeChanged);
    connect(dateTimeButton, &QPushButton::clicked, this, &SystemConfigWidget::onTimeFinished);
    connect(saveConfig, &QCheckBox::stateChanged, this, &SystemConfigWidget::onCheckStateChanged);
    connect(saveConfig2, &QCheckBox::stateChanged, this, &SystemConfigWidget::onCheckStateChanged2);
}

// Keeps the two pointers and copies nothing, so text has to be a string literal and the control
// has to live as long as the form.
void SystemConfigWidget::translated(QObject *control, const char *text)
{
    m_texts << qMakePair(control, text);
}

// Can be run repeatedly, because m_texts holds the source texts and not the shown ones. An object
// that is neither a button nor a label is skipped.
void SystemConfigWidget::retranslate()
{
    for (const auto &entry : qAsConst(m_texts)) {
        const QString text = QCoreApplication::translate(Context, entry.second);
        // A title label shows its text through its own setText (a sliced
        // title in its inner label), which QLabel's does not reach.
        if (auto *button = qobject_cast<QAbstractButton *>(entry.first))
            button->setText(text);
        else if (auto *title = qobject_cast<Label *>(entry.first))
            title->setText(text);
        else if (auto *caption = qobject_cast<QLabel *>(entry.first))
            caption->setText(text);
    }
}

// Sets the range before the field handles the click, for instance 1 to 29 for February of a leap
// year. A field entered by keyboard gets no new range here, so onDateChanged limits the day again.
bool SystemConfigWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the day field first narrows it to the month shown.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("dayLineEdit")
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        day->setRange(1, daysInMonth(number(year), number(month)));
    return Widget::eventFilter(watched, event);
}

// Usable only as a slot of a line edit's signal: sender() is null when the method is called
// directly.
void SystemConfigWidget::onFileNameEditingTextFinished()
{
    emit fileNameChanged(static_cast<QLineEdit *>(sender())->text());
}

void SystemConfigWidget::onImageNameEditingTextFinished()
{
    emit screenShotNameChanged(static_cast<QLineEdit *>(sender())->text());
}

void SystemConfigWidget::brightEditChanged()
{
    emit sigSetBright(bright->text());
}

// Tidies the whole date whichever field was edited, and sends nothing. For month 2 of a common
// year with day 31, the month becomes 02 and the day min(28, 31) = 28.
void SystemConfigWidget::onDateChanged()
{
    const int shownYear = number(year);
    const int shownMonth = number(month);
    const int shownDay = qMin(daysInMonth(shownYear, shownMonth), number(day));
    if (shownYear < FirstYear)
        year->setText(QString::number(FirstYear));
    month->setText(twoDigits(shownMonth));
    day->setText(twoDigits(shownDay));
}

// Only pads: 7 becomes 07 and an empty field becomes 00. The limits come from the fields' ranges.
void SystemConfigWidget::onTimeChanged()
{
    for (IntLineEdit *edit : {hour, minute, second})
        edit->setText(twoDigits(number(edit)));
}

// Reads the fields as the computer's local time and emits milliseconds since the epoch in UTC, so
// midnight entered at UTC+8 goes out as 16:00 UTC of the day before.
void SystemConfigWidget::onTimeFinished()
{
    const QDateTime chosen(QDate(number(year), number(month), number(day)),
                           QTime(number(hour), number(minute), number(second), 0));
    emit dataTimeChanged(chosen.toMSecsSinceEpoch());
    // No title; an empty source text would translate to the translation file's header.
    MessageBoxInfo::instance()->showMessage(QString(),
                                            QCoreApplication::translate(Context, "Set successfully!"),
                                            MessageBoxInfo::Information);
}

// The raw check state, 0 or 2, goes both into the command and to the setting, where storageSwitch
// reads it back when the form is next built.
void SystemConfigWidget::onCheckStateChanged(int state)
{
    SettingsAccess::setValue(QString(SettingsKeys::SysStoreSaveConfigParam), state);
    ConnectManager::instance()->sendBytes(QString(SystemCommands::StoreConfig).arg(state).toLatin1());
}

void SystemConfigWidget::onCheckStateChanged2(int state)
{
    SettingsAccess::setValue(QString(SettingsKeys::SysStoreAutoSaveWave), state);
    ConnectManager::instance()->sendBytes(QString(SystemCommands::StoreConfig2).arg(state).toLatin1());
}
