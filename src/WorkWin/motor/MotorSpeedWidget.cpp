/*
 * Runs the form of one speed input. Return in a line edit calls a slot that compares the text with
 * the last accepted one, brings a number into its rule's range and decimals, and reports the
 * result as a signal. The accepted texts, kept by object name, are the state these slots share:
 * they decide whether an entry is new and what a refused one falls back to. Choosing a sensor mode
 * rearranges the form and the Item tab's height before it is reported.
 */
#include "MotorSpeedWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "LineEdits.h"
#include "MenuMotorItem.h"
#include "MotorCommands.h"
#include "MotorItemCfgWidget.h"

#include <QButtonGroup>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

namespace {

const QSize SensorTitleMinimumSize(240, 20);

QDoubleValidator *standardValidator(QObject *parent)
{
    auto *validator = new QDoubleValidator(parent);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    return validator;
}

} // namespace

double MotorSpeedWidget::numberOrZero(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

MotorSpeedWidget::MotorSpeedWidget(QWidget *parent)
    : QWidget(parent)
    , m_sensorModeGroup(new QButtonGroup(this))
    , m_ratioValidator(standardValidator(this))
    , m_scaleAValidator(standardValidator(this))
    , m_scaleBValidator(standardValidator(this))
    , m_pulseRangeValidator(standardValidator(this))
    , m_pulseCountValidator(new QIntValidator(this))
{
    ui.setupUi(this);
    // The pointers exist only after setupUi(), so this list cannot be filled in the initializer
    // list.
    m_recordedEdits = {ui.ratioLineEdit,   ui.unitLineEdit,     ui.scaleALineEdit, ui.scaleBLineEdit,
                       ui.rangeUpLineEdit, ui.rangeLowLineEdit, ui.pluseNLineEidt};

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The button's own style sheet wins over this one.
    setStyleSheet(QStringLiteral("#calculateBtn{border-image:url(:/Button//button_normal.png);}"
                                 "#calculateBtn:pressed{border-image:url(:/Button//button_selected.png);}"));

    m_sensorModeGroup->setExclusive(true);
    // The button ids double as layout codes and as page indexes of the stacked widget, which is
    // why onSensorModeChanged() can use the clicked id for both. All three numberings must change
    // together.
    m_sensorModeGroup->addButton(ui.analogRadioBtn, AnalogLayout);
    m_sensorModeGroup->addButton(ui.pulseRadioBtn, PulseLayout);

    // Filled before the connections below: the first entry added to an empty box moves its index
    // from -1 to 0, which would otherwise be reported as a choice.
    fillComboBoxes();

    m_pulseCountValidator->setLocale(QLocale::c());
    ui.ratioLineEdit->setValidator(m_ratioValidator);
    ui.scaleALineEdit->setValidator(m_scaleAValidator);
    ui.scaleBLineEdit->setValidator(m_scaleBValidator);
    ui.rangeUpLineEdit->setValidator(m_pulseRangeValidator);
    ui.rangeLowLineEdit->setValidator(m_pulseRangeValidator);
    ui.pluseNLineEidt->setValidator(m_pulseCountValidator);

    // Blank records keep the initial texts of the form from counting as accepted, so a first entry
    // equal to one of them is still reported.
    saveEditTexts(true);

    connect(m_sensorModeGroup, &QButtonGroup::idClicked, this, &MotorSpeedWidget::onSensorModeChanged);
    // Entries are taken on Return only; leaving a field with an unconfirmed text reports nothing.
    connect(ui.ratioLineEdit, &QLineEdit::returnPressed, this, &MotorSpeedWidget::onSpeedRatiochanged);
    connect(ui.unitLineEdit, &QLineEdit::returnPressed, this, &MotorSpeedWidget::onSpeedUnitChanged);
    connect(ui.scaleALineEdit, &QLineEdit::returnPressed, this, &MotorSpeedWidget::onScaleAChanged);
    connect(ui.scaleBLineEdit, &QLineEdit::returnPressed, this, &MotorSpeedWidget::onScaleBChanged);
    connect(ui.rangeUpLineEdit, &QLineEdit::returnPressed, this, &MotorSpeedWidget::onRangeUpChanged);
    connect(ui.rangeLowLineEdit, &QLineEdit::returnPressed, this, &MotorSpeedWidget::onRangeLowerChanged);
    connect(ui.pluseNLineEidt, &QLineEdit::returnPressed, this, &MotorSpeedWidget::onSpeedPulseNChanged);
    connect(ui.autoRangeCheckBox, &QPushButton::clicked, this, &MotorSpeedWidget::sigAutoRangeStateChanged);
    connect(ui.analogComb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MotorSpeedWidget::onRangeChanged);
    connect(ui.calculateBtn, &QPushButton::clicked, this, &MotorSpeedWidget::sigCalculateClicked);
    connect(ui.lineFilterComb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MotorSpeedWidget::sigLineFilterChanged);
}

void MotorSpeedWidget::fillComboBoxes()
{
    for (const char *range : MotorCommands::AnalogRangeTexts)
        ui.analogComb->addItem(QString::fromLatin1(range));
    ui.lineFilterComb->insertItems(0, {tr("OFF"), QStringLiteral("100Hz"), QStringLiteral("1000Hz")});
}

void MotorSpeedWidget::saveEditTexts(bool blank)
{
    m_acceptedTexts.clear();
    for (LineEdit *edit : m_recordedEdits)
        m_acceptedTexts.insert(edit->objectName(), blank ? QString() : edit->text());
}

// The form heights are sums of the rows, with the top row at its least height of 20: analog 20 +
// 30 + 30 + 110 = 190, pulse 20 + 30 + 30 + 60 = 140, and pulse-only, without the mode row, 20 +
// 30 + 60 = 110. A changed row height has to be carried into these constants. Any code other than
// the analog and pulse-only ones is laid out as pulse.
void MotorSpeedWidget::applySensorModeLayout(int layout)
{
    ui.sensorTitleLabel->setStyleSheet(QStringLiteral("font-family:\"Arial Regular\";font-size:14px;"));
    ui.sensorTitleLabel->setMinimumSize(SensorTitleMinimumSize);

    int contentHeight = 0;
    if (layout == PulseOnlyLayout) {
        ui.stackedWidget->setCurrentIndex(Ui_speedWidget::PulsePage);
        ui.stackedWidget->setFixedHeight(PulseStackHeight);
        ui.pulsePage->setFixedHeight(PulseStackHeight);
        setMinimumHeight(PulseOnlyFormHeight);
        // The fixed title takes the place of the mode buttons. The early return leaves the Item
        // tab's content height as it is.
        ui.sensorTitleLabel->show();
        ui.widget_senor->hide();
        return;
    }
    if (layout == AnalogLayout) {
        ui.stackedWidget->setCurrentIndex(Ui_speedWidget::AnalogPage);
        ui.stackedWidget->setFixedHeight(AnalogStackHeight);
        setMinimumHeight(AnalogFormHeight);
        contentHeight = AnalogContentHeight;
    } else {
        ui.stackedWidget->setCurrentIndex(Ui_speedWidget::PulsePage);
        ui.stackedWidget->setFixedHeight(PulseStackHeight);
        setMinimumHeight(PulseFormHeight);
        contentHeight = PulseContentHeight;
    }
    if (MotorItemCfgWidget *itemPage = MenuMotorItem::instance()->itemPage())
        itemPage->setContentHeight(contentHeight);
    ui.sensorTitleLabel->hide();
    ui.widget_senor->show();
}

void MotorSpeedWidget::retranslate()
{
    ui.retranslateUi(this);
    // This blocks the signals of the form, not those of the boxes: their index changes still
    // arrive here, but the form's own signals for them are dropped. The former state is put back
    // so that a caller's own blocking outlasts this call.
    const bool wasBlocked = blockSignals(true);
    ui.analogComb->clear();
    ui.lineFilterComb->clear();
    fillComboBoxes();
    blockSignals(wasBlocked);
}

bool MotorSpeedWidget::acceptEditText(LineEdit *edit, const QString &text)
{
    const QString accepted = m_acceptedTexts.value(edit->objectName());
    if (text.isEmpty()) {
        edit->setText(accepted);
        return false;
    }
    return text != accepted;
}

void MotorSpeedWidget::accept(LineEdit *edit, const QString &text, TextSignal signal)
{
    // Field and record are updated before the signal, so a directly connected slot that puts
    // another text in the field has the last word on what is shown.
    edit->setText(text);
    m_acceptedTexts.insert(edit->objectName(), text);
    emit(this->*signal)(text);
}

bool MotorSpeedWidget::clampToRange(LineEdit *edit, double value, const NumberRule &rule, TextSignal signal)
{
    if (value >= rule.minimum && value <= rule.maximum)
        return false;
    // The limits themselves are in range. A ratio of 0 lies below 0.0001 and becomes "0.0001"; a
    // scale A of 2000000 becomes "1000000.000".
    const double bound = value < rule.minimum ? rule.minimum : rule.maximum;
    accept(edit, QString::number(bound, 'f', rule.decimals), signal);
    return true;
}

bool MotorSpeedWidget::clampToIntRange(LineEdit *edit, int value)
{
    if (value >= PulseCountMinimum && value <= PulseCountMaximum)
        return false;
    accept(edit, QString::number(value < PulseCountMinimum ? PulseCountMinimum : PulseCountMaximum),
           &MotorSpeedWidget::sigSpeedPulseNChanged);
    return true;
}

void MotorSpeedWidget::enterNumber(LineEdit *edit, const NumberRule &rule, Pairing pairing, TextSignal signal)
{
    // An entry passes three gates in turn: it must be new, then within the rule, then on the right
    // side of its partner. What passes is rewritten with the rule's decimals, so "12.5" as a ratio
    // is shown, recorded and reported as "12.5000".
    const QString text = edit->text();
    if (!acceptEditText(edit, text))
        return;
    const double value = numberOrZero(text);
    // A clamped value is reported without looking at its partner.
    if (clampToRange(edit, value, rule, signal))
        return;
    if (pairing != Pairing::None) {
        LineEdit *partner = pairing == Pairing::NotBelowPartner ? ui.rangeLowLineEdit : ui.rangeUpLineEdit;
        const double partnerValue = numberOrZero(partner->text());
        // Equal values are allowed. With the lower field at 100, an upper entry of 50 gets the
        // accepted text back and no signal is sent, while 100 is taken.
        const bool lowerAboveUpper = pairing == Pairing::NotBelowPartner ? value < partnerValue : value > partnerValue;
        if (lowerAboveUpper) {
            edit->setText(m_acceptedTexts.value(edit->objectName()));
            return;
        }
    }
    accept(edit, QString::number(value, 'f', rule.decimals), signal);
}

void MotorSpeedWidget::onSpeedRatiochanged()
{
    enterNumber(ui.ratioLineEdit, RatioRule, Pairing::None, &MotorSpeedWidget::sigSpeedRatiochanged);
}

void MotorSpeedWidget::onScaleAChanged()
{
    enterNumber(ui.scaleALineEdit, ScaleARule, Pairing::None, &MotorSpeedWidget::sigScaleAChanged);
}

void MotorSpeedWidget::onScaleBChanged()
{
    enterNumber(ui.scaleBLineEdit, ScaleBRule, Pairing::None, &MotorSpeedWidget::sigScaleBChanged);
}

void MotorSpeedWidget::onRangeUpChanged()
{
    enterNumber(ui.rangeUpLineEdit, PulseRangeRule, Pairing::NotBelowPartner, &MotorSpeedWidget::sigRangeUpChanged);
}

void MotorSpeedWidget::onRangeLowerChanged()
{
    enterNumber(ui.rangeLowLineEdit, PulseRangeRule, Pairing::NotAbovePartner, &MotorSpeedWidget::sigRangeLowerChanged);
}

void MotorSpeedWidget::onSpeedPulseNChanged()
{
    LineEdit *edit = ui.pluseNLineEidt;
    bool ok = false;
    int count = edit->text().toInt(&ok, 10);
    // A text that is no int counts as 0, which the clamp then raises to 1. The rewritten text is
    // never empty, so acceptEditText() only filters out an unchanged count here: "007" becomes
    // "7", and 12000 becomes 9999.
    if (!ok)
        count = 0;
    const QString rewritten = QString::number(count);
    edit->setText(rewritten);
    if (!acceptEditText(edit, rewritten) || clampToIntRange(edit, count))
        return;
    m_acceptedTexts.insert(edit->objectName(), rewritten);
    emit sigSpeedPulseNChanged(rewritten);
}

void MotorSpeedWidget::onSpeedUnitChanged()
{
    // Unlike the numeric fields, an emptied unit counts as an entry and is reported.
    const QString text = ui.unitLineEdit->text();
    if (text == m_acceptedTexts.value(ui.unitLineEdit->objectName()))
        return;
    m_acceptedTexts.insert(ui.unitLineEdit->objectName(), text);
    emit sigSpeedUnitChanged(text);
}

void MotorSpeedWidget::onSensorModeChanged(int index)
{
    ui.stackedWidget->setCurrentIndex(index);
    // The layout comes before the signal, so a directly connected slot finds the page and the
    // heights already in place.
    applySensorModeLayout(index);
    emit sigSensorModeChanged(index);
}

void MotorSpeedWidget::onRangeChanged(int index)
{
    emit sigRangeChanged(index);
}
