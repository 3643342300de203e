/*
 * Shows two rows of exclusive choices and turns clicks on them into signals. The button ids are
 * the mode numbers themselves, so the same value serves as group id, stored setting and signal
 * argument. Construction creates the controls first and then groups and connects them. The stored
 * modes are not read there: loadSettings() has to be called for a button to be checked.
 */
#include "MotorFormCfgWidget.h"

#include "Buttons.h"
#include "GcfgDataMotor.h"
#include "Labels.h"
#include "Settings.h"
#include "SettingsKeys.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr const char *FormContext = "motorFormWidget";
const QSize StartSize(800, 500);
constexpr int SettingsAreaHeight = 80;
constexpr int SettingsAreaStretch = 2;
constexpr int SpacerStretch = 11;
const QRect MotorModeLabelPlace(15, 17, 123, 19);
const QRect SingleButtonPlace(148, 17, 80, 24);
const QRect DualButtonPlace(246, 17, 80, 24);
const QRect DisplayModeLabelPlace(15, 51, 123, 19);
const QRect NumericBoxPlace(149, 51, 80, 20);
const QRect WaveBoxPlace(247, 51, 80, 20);
const QRect CombineBoxPlace(331, 51, 151, 20);

// These numbers are also the stored values, so renumbering them would change the meaning of
// existing settings. The show ids do not follow the screen order, where Numeric stands left of
// Wave.
enum MotorModeId { SingleId = 0, DualId = 1 };
enum ShowModeId { WaveId = 0, NumericId = 1, CombineId = 2 };

// Looks texts up under the form's own context name; tr() would search under the class name
// instead.
QString text(const char *source)
{
    return QCoreApplication::translate(FormContext, source);
}

// Creates a control at a fixed place. The parent owns it, and no layout moves it later.
template <class Control>
Control *placed(const char *objectName, const QRect &place, QWidget *parent)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(objectName));
    control->setGeometry(place);
    return control;
}

// The default applies when the key is absent. A stored text that is not a number converts to 0,
// which means Single or Wave.
unsigned storedMode(QLatin1String key, unsigned defaultMode)
{
    return Settings::instance()->value(key, defaultMode).toUInt();
}

} // namespace

MotorFormCfgWidget::MotorFormCfgWidget(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    initWidget();
}

void MotorFormCfgWidget::setupUi()
{
    // The style sheet in initWidget() selects the form by this name, so the two have to change
    // together.
    if (objectName().isEmpty())
        setObjectName(QLatin1String(FormContext));
    resize(StartSize);
    auto *page = new QVBoxLayout(this);
    page->setObjectName(QStringLiteral("verticalLayout"));
    page->setSpacing(0);
    page->setContentsMargins(0, 0, 0, 0);

    m_configWidget = new QWidget(this);
    m_configWidget->setObjectName(QStringLiteral("configWidget"));
    // The controls inside are placed by hand, so no layout reports a height for them. The lowest
    // ends at 51 + 20 = 71, which fits into the 80 held here.
    m_configWidget->setMinimumHeight(SettingsAreaHeight);
    m_motorModeLabel = placed<FirstLabel>("motorModeLabel", MotorModeLabelPlace, m_configWidget);
    m_motorModeLabel->setAlignment(Qt::AlignCenter);
    m_singleMotorRadioBtn = placed<RadioButton>("singleMotorRadioBtn", SingleButtonPlace, m_configWidget);
    m_dualMotorRadioBtn = placed<RadioButton>("DaulMotorRadioBtn", DualButtonPlace, m_configWidget);
    m_displayModeLabel = placed<FirstLabel>("displayModeLabel", DisplayModeLabelPlace, m_configWidget);
    m_displayModeLabel->setAlignment(Qt::AlignCenter);
    m_numericCheckBox = placed<CheckBox>("numericCheckBox", NumericBoxPlace, m_configWidget);
    m_waveCheckBox = placed<CheckBox>("waveCheckBox", WaveBoxPlace, m_configWidget);
    m_combineCheckBox = placed<CheckBox>("combineCheckBox", CombineBoxPlace, m_configWidget);
    page->addWidget(m_configWidget);
    page->addItem(new QSpacerItem(20, 390, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Index 0 is the settings area and 1 the spacer, in the order they were added. At a page
    // height of 520 the shares 2 and 11 give the area 520 * 2 / 13 = 80.
    page->setStretch(0, SettingsAreaStretch);
    page->setStretch(1, SpacerStretch);
    retranslateUi();
}

void MotorFormCfgWidget::initWidget()
{
    setStyleSheet(QStringLiteral("QWidget#motorFormWidget{background-color: rgb(185,212,223);}"));
    initButtonGroups();
    // idClicked also comes when the button already checked is clicked, so receivers may get the
    // same mode twice in a row.
    connect(m_motorModeGroup, &QButtonGroup::idClicked, this,
            &MotorFormCfgWidget::motorModeChanged);
    connect(m_showModeGroup, &QButtonGroup::idClicked, this,
            &MotorFormCfgWidget::onMotorShowModeChanged);
    for (CheckBox *box : {m_numericCheckBox, m_waveCheckBox, m_combineCheckBox})
        box->setFont(m_singleMotorRadioBtn->font());
}

void MotorFormCfgWidget::initButtonGroups()
{
    // The checks for existing groups let this run again without adding a second set.
    if (!m_motorModeGroup) {
        m_motorModeGroup = new QButtonGroup(this);
        m_motorModeGroup->setExclusive(true);
        m_motorModeGroup->addButton(m_singleMotorRadioBtn, SingleId);
        m_motorModeGroup->addButton(m_dualMotorRadioBtn, DualId);
    }
    if (!m_showModeGroup) {
        // The three boxes act as radio buttons: exactly one is checked.
        m_showModeGroup = new QButtonGroup(this);
        m_showModeGroup->setExclusive(true);
        m_showModeGroup->addButton(m_numericCheckBox, NumericId);
        m_showModeGroup->addButton(m_waveCheckBox, WaveId);
        m_showModeGroup->addButton(m_combineCheckBox, CombineId);
    }
}

void MotorFormCfgWidget::loadSettings()
{
    // Checking from code emits no click, so nothing is reported.
    const unsigned motorMode = storedMode(SettingsKeys::MotorMotorModes, SingleId);
    // Any stored value other than 0 counts as Dual, so a 5 selects Dual here, while
    // setMotorMode(5) does nothing.
    m_motorModeGroup->button(motorMode != 0 ? DualId : SingleId)->setChecked(true);
    const unsigned showMode = storedMode(SettingsKeys::MotorShowModes, GcfgDataMotor::DefaultShowMode);
    // A stored mode above 2 leaves the boxes as they are. The range is tested while the value is
    // still unsigned, before the conversion to int.
    if (QAbstractButton *box = showMode <= CombineId ? m_showModeGroup->button(int(showMode)) : nullptr)
        box->setChecked(true);
}

void MotorFormCfgWidget::setMotorMode(unsigned mode)
{
    if (QAbstractButton *button = mode <= DualId ? m_motorModeGroup->button(int(mode)) : nullptr)
        button->setChecked(true);
}

void MotorFormCfgWidget::setMotorModeEnabled(bool on)
{
    m_singleMotorRadioBtn->setEnabled(on);
    m_dualMotorRadioBtn->setEnabled(on);
}

void MotorFormCfgWidget::setShowMode(int mode)
{
    QAbstractButton *box = m_showModeGroup->button(mode);
    if (!box)
        return;
    // Checking from code raises no idClicked, so the signal is emitted by hand. It is sent even if
    // the box was checked before.
    box->setChecked(true);
    emit motorShowModeChanged(mode);
}

void MotorFormCfgWidget::onMotorShowModeChanged(int id)
{
    // Calling this slot directly reports the id without checking a box; setShowMode() does both.
    emit motorShowModeChanged(id);
}

void MotorFormCfgWidget::retranslateUi()
{
    setWindowTitle(text("MotorForm"));
    m_motorModeLabel->setText(text("Motor Mode"));
    m_singleMotorRadioBtn->setText(text("Single"));
    m_dualMotorRadioBtn->setText(text("Dual"));
    m_displayModeLabel->setText(text("Display Mode"));
    m_numericCheckBox->setText(text("Numeric"));
    m_waveCheckBox->setText(text("Wave"));
    m_combineCheckBox->setText(text("Numeric + Wave"));
}
