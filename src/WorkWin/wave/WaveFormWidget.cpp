/*
 * Turns the controls built by Ui::waveForm into the signals that WaveFormView handles. The
 * constructor creates the controls, groups the radio buttons, limits the level edit and fills the
 * screen selectors. Most signals are forwarded directly; the level, mapping mode and mapping rows
 * pass through slots that add the text, the enabling of selectors or the row number.
 */
#include "WaveFormWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "LineEdits.h"
#include "WaveFormParts.h"

namespace {

// The three level limits belong together: 99.9 is three digits with one decimal.
constexpr int LevelDecimals = 1;
constexpr int LevelDigits = 3;
constexpr double LevelLimit = 99.9;
// In button order: rising is index 0, falling 1 and both edges 2.
constexpr const char *const SlopeIcons[] = {":/Button/up.png", ":/Button/down.png", ":/Button/upAdown.png"};

} // namespace

WaveFormWidget::WaveFormWidget(QWidget *parent)
    : Widget(parent, false)
{
    // Has to come first, since everything below uses the controls it creates.
    m_ui.setupUi(this);

    connect(makeGroup("WaveScreen", m_ui.screenSplitRadio), &RadioButtonGroup::indexChanged, this,
            &WaveFormWidget::screenSplitChanged);
    // textActivated reports a pick by the user and not a change made from code, so setting the box
    // from the model does not come back as a new change.
    connect(m_ui.timeDivComboBox, &QComboBox::textActivated, this, &WaveFormWidget::timeDivChanged);
    connect(makeGroup("WaveTriggerMode", m_ui.trigerModeRadio), &RadioButtonGroup::indexChanged, this,
            &WaveFormWidget::triggerModeChanged);
    for (std::size_t i = 0; i < m_ui.trigerSlopRadio.size(); ++i)
        m_ui.trigerSlopRadio[i]->setIconPathRadio(QString::fromLatin1(SlopeIcons[i]));
    connect(makeGroup("WaveTriggerSlope", m_ui.trigerSlopRadio), &RadioButtonGroup::indexChanged, this,
            &WaveFormWidget::triggerSlopeChanged);
    connect(m_ui.trigerSourceComboBox, &QComboBox::textActivated, this, &WaveFormWidget::triggerSourceChanged);
    m_ui.trigerLevelEdit->setDecimals(LevelDecimals);
    m_ui.trigerLevelEdit->setMaxDigits(LevelDigits);
    m_ui.trigerLevelEdit->setRange(-LevelLimit, LevelLimit);
    // Fires when editing ends with Return or loss of focus, so half-typed levels are not reported.
    connect(m_ui.trigerLevelEdit, &QLineEdit::editingFinished, this, &WaveFormWidget::onTriggerLevelChanged);
    // clicked stays silent when code calls setChecked, which keeps a state set by the program from
    // being reported as a user action.
    connect(m_ui.waveLabelSwitch, &QAbstractButton::clicked, this, &WaveFormWidget::showWaveLabel);
    connect(m_ui.scaleValueSwitch, &QAbstractButton::clicked, this, &WaveFormWidget::showScaleValue);
    connect(m_ui.interpolateSwitch, &QAbstractButton::clicked, this, &WaveFormWidget::showInterpolate);
    connect(makeGroup("WaveDisplayGrid", m_ui.graticuleRadio), &RadioButtonGroup::indexChanged, this,
            &WaveFormWidget::graticuleChaneged);
    connect(makeGroup("WaveMapMode", m_ui.mappingModeRadio), &RadioButtonGroup::indexChanged, this,
            &WaveFormWidget::onWaveMappingModeCHanged);

    const QStringList screens{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    for (const Ui::waveForm::MappingRow &row : m_ui.mapping) {
        m_uMappingBoxes << row.uScreen;
        row.uScreen->addItems(screens);
        // All rows share one slot, which tells them apart by the sender's object name.
        connect(row.uScreen, &QComboBox::textActivated, this, &WaveFormWidget::onUWaveMappingChanged);
    }
    for (const Ui::waveForm::MappingRow &row : m_ui.mapping) {
        m_iMappingBoxes << row.iScreen;
        row.iScreen->addItems(screens);
        connect(row.iScreen, &QComboBox::textActivated, this, &WaveFormWidget::onIWaveMappingChanged);
    }
}

// Gives each button its array position as id, so indexChanged carries 0 for the first. The group
// is a child of this widget, which owns it and lets it be found by name. The template can be
// defined here because it is private and used in this file.
template <class Button, std::size_t N>
RadioButtonGroup *WaveFormWidget::makeGroup(const char *name, const std::array<Button *, N> &buttons)
{
    auto *group = new RadioButtonGroup(this);
    group->setObjectName(QString::fromLatin1(name));
    for (std::size_t id = 0; id < N; ++id)
        group->addButton(buttons[id], int(id));
    return group;
}

void WaveFormWidget::onTriggerLevelChanged()
{
    // Reads the edit through sender(), so a direct call, which has no sender, emits nothing.
    if (auto *edit = qobject_cast<QLineEdit *>(sender()))
        emit triggerLevelChanged(edit->text());
}

void WaveFormWidget::onWaveMappingModeCHanged(int index)
{
    // The screen selectors only matter while the user defines the mapping.
    const bool define = index == DefineMapping;
    // qAsConst keeps the range loop from detaching, and thus copying, the list.
    for (ComboBox *box : qAsConst(m_uMappingBoxes))
        box->setEnabled(define);
    for (ComboBox *box : qAsConst(m_iMappingBoxes))
        box->setEnabled(define);
    emit waveMappingModeCHanged(index);
}

// Valid only as a slot, since it uses sender() unchecked. A pick of "4" in uMappingComboBox_3
// emits row 3 with the text "4".
void WaveFormWidget::onUWaveMappingChanged(const QString &text)
{
    emit uWaveMappingChanged(WaveFormParts::rowOfObjectName(sender()->objectName()), text);
}

void WaveFormWidget::onIWaveMappingChanged(const QString &text)
{
    emit iWaveMappingChanged(WaveFormParts::rowOfObjectName(sender()->objectName()), text);
}
