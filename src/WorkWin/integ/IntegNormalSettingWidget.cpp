/*
 * Builds the settings panel from its form, limits the number fields and turns user input into
 * signals. Radio buttons are grouped by initForm: one group for the mode, then a WP-type and a
 * q-mode group for each element. The per-element groups of a kind share one slot, so the element
 * number is kept in the group's object name and channelOf reads it back from sender(). A time slot
 * reads its whole row again, so editing one field sends the complete time. Which element blocks
 * are visible is worked out at each show from the analyzer's element mask.
 */
#include "IntegNormalSettingWidget.h"

#include "Buttons.h"
#include "GPowerAnalyzer.h"
#include "IntegNormalSettingForm.h"
#include "LineEdits.h"

#include <QCoreApplication>

namespace {
constexpr int PanelWidth = 1050;
constexpr int PanelHeight = 600;
constexpr const char *ContentStyle = "background-color: rgb(185, 212, 223);  border-radius: 4px;";

// The ranges of the timer, start and end fields, in that order.
struct FieldRange
{
    int bottom;
    int top;
};
// Indexed like the fields of a row, so entry 1, 1 to 12, limits the month. The start and end rows
// share this table.
constexpr FieldRange TimerRanges[] = {{0, 10000}, {0, 59}, {0, 59}};
constexpr FieldRange DateTimeRanges[] = {{1970, 3000}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 59}};

// Empty or non-numeric text gives 0, which is what QString::toInt returns on failure.
int valueOf(const QLineEdit *edit)
{
    return edit->text().toInt();
}
} // namespace

IntegNormalSettingWidget::IntegNormalSettingWidget(QWidget *parent)
    : BaseSettingWidget(parent)
    , ui(new Ui_integNormallSetting)
{
    initForm();
}

// Defined here because the unique_ptr needs the complete form type to delete it, and the header
// only declares that type.
IntegNormalSettingWidget::~IntegNormalSettingWidget() = default;

void IntegNormalSettingWidget::initForm()
{
    // Has to come first: the ranges, groups and connections below dereference the widgets it
    // creates.
    ui->setupUi(contentWidget);
    contentWidget->setStyleSheet(QLatin1String(ContentStyle));
    setTitle(QCoreApplication::translate("IntegNormalSettingWidget", "Integ Setting"));
    setFixedSize(PanelWidth, PanelHeight);
    initRanges();

    RadioButtonGroup *modes = makeGroup(QStringLiteral("IntegMode"));
    // The button id is the mode index, and idClicked hands it on unchanged as the signal's value.
    for (int mode = 0; mode < Ui_integNormallSetting::ModeCount; ++mode)
        modes->addButton(ui->IntegMode[mode], mode);
    connect(modes, &QButtonGroup::idClicked, this, &IntegNormalSettingWidget::onSetIntegMode);

    for (int element = 0; element < Ui_integNormallSetting::ElementCount; ++element) {
        // Names count from 1 while elements count from 0, so element 0 gets WhIntegChannel1.
        // Renaming the groups so that they no longer end in the number would break channelOf.
        RadioButtonGroup *group = makeGroup(QStringLiteral("WhIntegChannel%1").arg(element + 1));
        for (int choice = 0; choice < Ui_integNormallSetting::WpTypeCount; ++choice)
            group->addButton(ui->elements[element].wpType[choice], choice);
        // idClicked reports user clicks and not setChecked calls, so filling the panel from code
        // does not come back as an entry.
        connect(group, &QButtonGroup::idClicked, this,
                &IntegNormalSettingWidget::onSetWPTypeSettingElement);
    }
    for (int element = 0; element < Ui_integNormallSetting::ElementCount; ++element) {
        RadioButtonGroup *group = makeGroup(QStringLiteral("AhIntegChannel%1").arg(element + 1));
        for (int choice = 0; choice < Ui_integNormallSetting::QModeCount; ++choice)
            group->addButton(ui->elements[element].qMode[choice], choice);
        connect(group, &QButtonGroup::idClicked, this,
                &IntegNormalSettingWidget::onSetqModeSettingElement);
    }

    for (IntLineEdit *edit : {ui->IntegTimeH, ui->IntegTimeM, ui->IntegTimeS})
        connect(edit, &BaseLineEdit::editingTextFinished, this, &IntegNormalSettingWidget::onSetIntegTime);
    for (IntLineEdit *edit : ui->startFields)
        connect(edit, &BaseLineEdit::editingTextFinished, this, &IntegNormalSettingWidget::onSetIntegStartTime);
    for (IntLineEdit *edit : ui->endFields)
        connect(edit, &BaseLineEdit::editingTextFinished, this, &IntegNormalSettingWidget::onSetIntegEndTime);
    connect(ui->IntegCtrNow, &QPushButton::clicked, this, &IntegNormalSettingWidget::sigSetIntegNow);
    // Unlike idClicked, toggled also fires when code changes the switch, so setting its state
    // sends the signal too unless signals are blocked.
    connect(ui->WhIntegMethod, &QPushButton::toggled, this, &IntegNormalSettingWidget::onSetWhMethod);
    connect(ui->AhIntegMethod, &QPushButton::toggled, this, &IntegNormalSettingWidget::onSetAhMethod);
}

void IntegNormalSettingWidget::initRanges()
{
    IntLineEdit *const timer[] = {ui->IntegTimeH, ui->IntegTimeM, ui->IntegTimeS};
    for (int part = 0; part < 3; ++part)
        timer[part]->setRange(TimerRanges[part].bottom, TimerRanges[part].top);
    for (const auto *row : {&ui->startFields, &ui->endFields}) {
        for (int part = 0; part < Ui_integNormallSetting::FieldCount; ++part)
            (*row)[part]->setRange(DateTimeRanges[part].bottom, DateTimeRanges[part].top);
    }
}

RadioButtonGroup *IntegNormalSettingWidget::makeGroup(const QString &name)
{
    auto *group = new RadioButtonGroup(this);
    group->setObjectName(name);
    return group;
}

// AhIntegChannel8 gives 7; a null or unnamed group gives -1. One digit is read, which is enough
// while ElementCount stays below 10.
int IntegNormalSettingWidget::channelOf(const QObject *group)
{
    const QString name = group ? group->objectName() : QString();
    return name.isEmpty() ? -1 : name.right(1).toInt() - 1;
}

void IntegNormalSettingWidget::retranslate()
{
    ui->retranslateUi(contentWidget);
    setTitle(QCoreApplication::translate("IntegNormalSettingWidget", "Integ Setting"));
}

void IntegNormalSettingWidget::updateElementVisibility()
{
    const quint32 mask = GPowerAnalyzer::instance()->elementMask();
    for (int number = 1; number <= Ui_integNormallSetting::ElementCount; ++number) {
        // Bit 0 stands for element 1: a mask of 0x05 shows the blocks of elements 1 and 3 and
        // hides the others.
        const bool fitted = mask & (1u << (number - 1));
        for (const char *prefix : {"wpWidgetElement", "ahWidgetElement"}) {
            if (QWidget *block = findChild<QWidget *>(QLatin1String(prefix) + QString::number(number)))
                block->setVisible(fitted);
        }
    }
}

void IntegNormalSettingWidget::showEvent(QShowEvent *event)
{
    // Runs before the base handler so that the blocks match the fitted elements each time the
    // panel is shown.
    updateElementVisibility();
    BaseSettingWidget::showEvent(event);
}

void IntegNormalSettingWidget::onSetIntegMode(int index)
{
    emit sigSetIntegMode(index);
}

void IntegNormalSettingWidget::onSetIntegTime()
{
    emit sigSetIntegTime(valueOf(ui->IntegTimeH), valueOf(ui->IntegTimeM), valueOf(ui->IntegTimeS));
}

void IntegNormalSettingWidget::onSetIntegStartTime()
{
    const auto &f = ui->startFields;
    emit sigSetIntegStartTime(valueOf(f[0]), valueOf(f[1]), valueOf(f[2]), valueOf(f[3]), valueOf(f[4]),
                              valueOf(f[5]));
}

void IntegNormalSettingWidget::onSetIntegEndTime()
{
    const auto &f = ui->endFields;
    emit sigSetIntegEndTime(valueOf(f[0]), valueOf(f[1]), valueOf(f[2]), valueOf(f[3]), valueOf(f[4]),
                            valueOf(f[5]));
}

void IntegNormalSettingWidget::onSetWhMethod()
{
    emit sigSetWhMethod(ui->WhIntegMethod->isChecked());
}

void IntegNormalSettingWidget::onSetAhMethod()
{
    emit sigSetAhMethod(ui->AhIntegMethod->isChecked());
}

void IntegNormalSettingWidget::onSetWPTypeSettingElement(int index)
{
    // sender() is set only while a signal is being delivered; called directly, this slot would
    // report channel -1.
    emit sigSetWPTypeSettingElement(channelOf(sender()), index);
}

void IntegNormalSettingWidget::onSetqModeSettingElement(int index)
{
    emit sigSetqModeSettingElement(channelOf(sender()), index);
}
