/*
 * Turns an entry confirmed with Return into a signal, or puts the field's last accepted text back
 * when the entry is refused. The numeric fields share one path: a slot names its row in m_fields,
 * then acceptNumericEntry clamps, rounds and compares with the paired field, records the text and
 * raises the row's signal. The unit has a check of its own, and the buttons and boxes report an
 * index or a state. The record in m_acceptedTexts decides what counts as a change, so code that
 * fills the fields has to renew it through showAcceptedText or saveEditTexts.
 */
#include "MotorTorqueWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "LineEdits.h"
#include "MotorCommands.h"
#include "MotorUnitText.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDoubleValidator>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

namespace {

constexpr int RatioDecimals = 4;
constexpr int ScaleDecimals = 3;
constexpr int PulseDecimals = 4;
// The smallest step four decimals can show, so the ratio never becomes 0: a typed "0" turns into
// "0.0001".
constexpr double RatioBottom = 0.0001;
constexpr double RatioTop = 99999.9999;
// Scale A has to stay above zero; scale B runs from -ScaleLimit to ScaleLimit and may be 0.
constexpr double ScaleABottom = 0.001;
constexpr double ScaleLimit = 1000000;
// Holds with either sign, for the pulse range and the rated torque alike.
constexpr double TorqueLimit = 10000;
constexpr double FreqBottom = 1;
constexpr double FreqTop = 100000000;
constexpr int UnitMaxLength = 8;
// The unit's text sits lower in its field than the numbers in theirs.
constexpr int UnitBottomMargin = -5;

// The line filters after "OFF" as their box shows them; the range box shows
// the range commands' own texts.
const char *const FilterItemsAfterOff[] = {"100Hz", "1000Hz"};

// The parent owns the validator. No range is set on it, so one validator can serve several fields;
// the limits are applied in formatted(). Standard notation keeps exponents such as "1e5" from
// being typed.
QDoubleValidator *standardValidator(QObject *parent)
{
    auto *validator = new QDoubleValidator(parent);
    validator->setNotation(QDoubleValidator::StandardNotation);
    return validator;
}

} // namespace

// setupUi has to come first: the button group, the validators and m_fields all hold pointers to
// the controls it creates.
MotorTorqueWidget::MotorTorqueWidget(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);

    m_sensorModeGroup = new QButtonGroup(this);
    m_sensorModeGroup->setExclusive(true);
    // The button ids are the page indexes, which lets onSensorModeChanged hand the id straight to
    // the stacked widget.
    m_sensorModeGroup->addButton(ui.analogRadioBtn, Ui_TorqueCfgWidget::AnalogPage);
    m_sensorModeGroup->addButton(ui.pulseRadioBtn, Ui_TorqueCfgWidget::PulsePage);

    m_ratioValidator = standardValidator(this);
    m_scaleAValidator = standardValidator(this);
    m_scaleBValidator = standardValidator(this);
    m_pulseRangeValidator = standardValidator(this);
    m_ratedValidator = standardValidator(this);
    ui.ratioLineEdit->setValidator(m_ratioValidator);
    ui.scaleALineEdit->setValidator(m_scaleAValidator);
    ui.scaleBLineEdit->setValidator(m_scaleBValidator);
    ui.rangeUpLineEdit->setValidator(m_pulseRangeValidator);
    ui.rangeLowLineEdit->setValidator(m_pulseRangeValidator);
    for (LineEdit *rated : {ui.ratedUpLineEdit, ui.ratedLowLineEdit, ui.freqUpLineEdit, ui.freqLowLineEdit})
        rated->setValidator(m_ratedValidator);
    ui.unitLineEdit->setMaxLength(UnitMaxLength);
    ui.unitLineEdit->setTextMargins(0, 0, 0, UnitBottomMargin);
    // Without an input method the unit is typed directly. Pasted text can still hold other
    // characters, so onTorqueUnitChanged checks the unit as well.
    ui.unitLineEdit->setAttribute(Qt::WA_InputMethodEnabled, false);

    // Each row gives the edit, bottom, top, decimals, lower partner, upper partner and signal. An
    // upper field names its lower partner and the reverse; ratio and scales have neither and skip
    // the comparison.
    m_fields[Ratio] = {ui.ratioLineEdit, RatioBottom, RatioTop, RatioDecimals, nullptr, nullptr,
                       &MotorTorqueWidget::torqueRatiochanged};
    m_fields[ScaleA] = {ui.scaleALineEdit, ScaleABottom, ScaleLimit, ScaleDecimals, nullptr, nullptr,
                        &MotorTorqueWidget::linearScaleAChanged};
    m_fields[ScaleB] = {ui.scaleBLineEdit, -ScaleLimit, ScaleLimit, ScaleDecimals, nullptr, nullptr,
                        &MotorTorqueWidget::linearScaleBChanged};
    m_fields[RangeUpper] = {ui.rangeUpLineEdit, -TorqueLimit, TorqueLimit, PulseDecimals, ui.rangeLowLineEdit,
                            nullptr, &MotorTorqueWidget::pulseRangedUpperChanged};
    m_fields[RangeLower] = {ui.rangeLowLineEdit, -TorqueLimit, TorqueLimit, PulseDecimals, nullptr,
                            ui.rangeUpLineEdit, &MotorTorqueWidget::pulseRangedLowerChanged};
    m_fields[RatedUpper] = {ui.ratedUpLineEdit, -TorqueLimit, TorqueLimit, PulseDecimals, ui.ratedLowLineEdit,
                            nullptr, &MotorTorqueWidget::ratedUpperChanged};
    m_fields[RatedLower] = {ui.ratedLowLineEdit, -TorqueLimit, TorqueLimit, PulseDecimals, nullptr,
                            ui.ratedUpLineEdit, &MotorTorqueWidget::ratedLowerChanged};
    m_fields[FreqUpper] = {ui.freqUpLineEdit, FreqBottom, FreqTop, PulseDecimals, ui.freqLowLineEdit, nullptr,
                           &MotorTorqueWidget::ratedFreqUpperChanged};
    m_fields[FreqLower] = {ui.freqLowLineEdit, FreqBottom, FreqTop, PulseDecimals, nullptr, ui.freqUpLineEdit,
                           &MotorTorqueWidget::ratedFreqLowerChanged};

    fillComboBoxes();

    // Qt::Window is not among the flags, so with a parent the form remains an embedded child; the
    // hints matter only when it stands alone as a window.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                   | Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_TranslucentBackground);

    // Starts with empty accepted texts, so even a preset counts as new: Return on the ratio's
    // "1.000" reports "1.0000".
    saveEditTexts(true);

    // idClicked, clicked, activated and returnPressed follow the user's actions; setChecked,
    // setCurrentIndex and setText do not raise them, which keeps a menu filling the form from
    // triggering reports.
    connect(m_sensorModeGroup, &QButtonGroup::idClicked, this, &MotorTorqueWidget::onSensorModeChanged);
    connect(ui.ratioLineEdit, &QLineEdit::returnPressed, this, &MotorTorqueWidget::onTorqueRatiochanged);
    connect(ui.unitLineEdit, &QLineEdit::returnPressed, this, &MotorTorqueWidget::onTorqueUnitChanged);
    connect(ui.scaleALineEdit, &QLineEdit::returnPressed, this, &MotorTorqueWidget::onLinearScaleAChanged);
    connect(ui.scaleBLineEdit, &QLineEdit::returnPressed, this, &MotorTorqueWidget::onLinearScaleBChanged);
    connect(ui.rangeUpLineEdit, &QLineEdit::returnPressed, this, &MotorTorqueWidget::onPulseRangedUpperChanged);
    connect(ui.rangeLowLineEdit, &QLineEdit::returnPressed, this, &MotorTorqueWidget::onPulseRangedLowerChanged);
    connect(ui.ratedUpLineEdit, &QLineEdit::returnPressed, this, &MotorTorqueWidget::onRatedUpperChanged);
    connect(ui.ratedLowLineEdit, &QLineEdit::returnPressed, this, &MotorTorqueWidget::onRatedLowerChanged);
    connect(ui.freqUpLineEdit, &QLineEdit::returnPressed, this, &MotorTorqueWidget::onRatedFreqUpperChanged);
    connect(ui.freqLowLineEdit, &QLineEdit::returnPressed, this, &MotorTorqueWidget::onRatedFreqLowerChanged);
    connect(ui.autoRangeCheckBox, &QPushButton::clicked, this, &MotorTorqueWidget::analogAutoRangeChanged);
    connect(ui.analogCombBox, QOverload<int>::of(&QComboBox::activated), this,
            &MotorTorqueWidget::analogRangeCombChanged);
    connect(ui.lineFilterCombBox, QOverload<int>::of(&QComboBox::activated), this,
            &MotorTorqueWidget::lineFilterChanged);
    connect(ui.calculateBtn, &QPushButton::clicked, this, &MotorTorqueWidget::calculatedClicked);
}

// The signals report positions, not texts: filter index 0 is "OFF", 1 is "100Hz", 2 is "1000Hz",
// and a range index is the position in AnalogRangeTexts. Reordering entries changes what an index
// means to the receiver.
void MotorTorqueWidget::fillComboBoxes()
{
    ui.analogCombBox->clear();
    for (const char *item : MotorCommands::AnalogRangeTexts)
        ui.analogCombBox->addItem(QString::fromLatin1(item));
    ui.lineFilterCombBox->clear();
    ui.lineFilterCombBox->addItem(Ui_TorqueCfgWidget::tr("OFF"));
    for (const char *item : FilterItemsAfterOff)
        ui.lineFilterCombBox->addItem(QString::fromLatin1(item));
}

// Changes only the record, never the fields. The keys are the object names given in setupUi, so
// these must stay distinct.
void MotorTorqueWidget::saveEditTexts(bool blank)
{
    m_acceptedTexts.clear();
    for (LineEdit *edit : {ui.ratioLineEdit, ui.unitLineEdit, ui.scaleALineEdit, ui.scaleBLineEdit,
                           ui.rangeUpLineEdit, ui.rangeLowLineEdit, ui.ratedUpLineEdit, ui.ratedLowLineEdit,
                           ui.freqUpLineEdit, ui.freqLowLineEdit})
        m_acceptedTexts.insert(edit->objectName(), blank ? QString() : edit->text());
}

// Takes the text as it is, without clamping or formatting; a raw value should pass through
// fieldText first.
void MotorTorqueWidget::showAcceptedText(LineEdit *edit, const QString &text)
{
    edit->setText(text);
    m_acceptedTexts.insert(edit->objectName(), text);
}

// The refill is needed because "OFF" is translated. The line edits and their accepted texts are
// left alone, but the caller has to select the box entries again.
void MotorTorqueWidget::retranslate()
{
    ui.retranslateUi(this);
    fillComboBoxes();
}

// Finds the row by pointer. The unit field has no row and gives null, which fieldText turns into
// an empty text.
const MotorTorqueWidget::NumericField *MotorTorqueWidget::numericField(const LineEdit *edit) const
{
    for (const NumericField &field : m_fields) {
        if (field.edit == edit)
            return &field;
    }
    return nullptr;
}

// Clamps first, then rounds. The bounds have no more decimals than their field, so rounding cannot
// leave the range: 123456.78 as a ratio gives "99999.9999".
QString MotorTorqueWidget::formatted(const NumericField &field, double value) const
{
    return QString::number(qBound(field.bottom, value, field.top), 'f', field.decimals);
}

QString MotorTorqueWidget::fieldText(const LineEdit *edit, const QString &text) const
{
    const NumericField *field = numericField(edit);
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    if (!field || !isNumber || !std::isfinite(value))
        return QString();
    return formatted(*field, value);
}

void MotorTorqueWidget::onSensorModeChanged(int index)
{
    // Only a click gets here. Code that checks a radio button itself must also turn the page.
    ui.stackedWidget->setCurrentIndex(index);
    emit sensorModeChanged(index);
}

bool MotorTorqueWidget::acceptEditText(LineEdit *edit)
{
    const QString accepted = m_acceptedTexts.value(edit->objectName());
    const QString text = edit->text();
    if (text.isEmpty()) {
        edit->setText(accepted);
        return false;
    }
    // Compares texts, not values: with "1.0000" accepted, a typed "1" passes and is reported again
    // as "1.0000".
    return text != accepted;
}

void MotorTorqueWidget::acceptNumericEntry(FieldIndex index)
{
    const NumericField &field = m_fields[index];
    if (!acceptEditText(field.edit))
        return;
    // Text that is no number counts as 0; a value beyond the range becomes
    // the nearer bound.
    const QString text = formatted(field, field.edit->text().toDouble());
    // Read back from the rounded text, so the comparison sees the same digits as the receiver.
    const double value = text.toDouble();
    // The pair is compared as it would be shown and sent, a clamped value
    // included, so that the upper value never falls below the lower one.
    const double lower = field.lowerPartner ? field.lowerPartner->text().toDouble() : value;
    const double upper = field.upperPartner ? field.upperPartner->text().toDouble() : value;
    // Equal values pass. With "5.0000" in the lower field, an upper entry of "3" becomes 3.0000,
    // is below 5 and is dropped for the old text. Without a partner, lower and upper equal the
    // value and the test never refuses.
    if (lower > value || value > upper) {
        field.edit->setText(m_acceptedTexts.value(field.edit->objectName()));
        return;
    }
    // Field and record are settled before the signal, so a receiver that puts another text back
    // with showAcceptedText is not overwritten afterwards.
    showAcceptedText(field.edit, text);
    emit(this->*field.changed)(text);
}

// Does not use acceptEditText, because an empty unit is not simply reverted but goes to
// isAcceptable like other texts.
void MotorTorqueWidget::onTorqueUnitChanged()
{
    LineEdit *edit = ui.unitLineEdit;
    const QString accepted = m_acceptedTexts.value(edit->objectName());
    const QString text = edit->text();
    if (text == accepted)
        return;
    if (!MotorUnitText::isAcceptable(text)) {
        qWarning() << "torque unit refused, it cannot travel in a command:" << text;
        edit->setText(accepted);
        return;
    }
    m_acceptedTexts.insert(edit->objectName(), text);
    emit torqueUnitChanged(text);
}

// returnPressed carries no argument, so each numeric field needs a slot of its own that names its
// row.
void MotorTorqueWidget::onTorqueRatiochanged()
{
    acceptNumericEntry(Ratio);
}

void MotorTorqueWidget::onLinearScaleAChanged()
{
    acceptNumericEntry(ScaleA);
}

void MotorTorqueWidget::onLinearScaleBChanged()
{
    acceptNumericEntry(ScaleB);
}

void MotorTorqueWidget::onPulseRangedUpperChanged()
{
    acceptNumericEntry(RangeUpper);
}

void MotorTorqueWidget::onPulseRangedLowerChanged()
{
    acceptNumericEntry(RangeLower);
}

void MotorTorqueWidget::onRatedUpperChanged()
{
    acceptNumericEntry(RatedUpper);
}

void MotorTorqueWidget::onRatedLowerChanged()
{
    acceptNumericEntry(RatedLower);
}

void MotorTorqueWidget::onRatedFreqUpperChanged()
{
    acceptNumericEntry(FreqUpper);
}

// A typed "0.5" is raised to "1.0000" and passes while the upper frequency is at least 1.
void MotorTorqueWidget::onRatedFreqLowerChanged()
{
    acceptNumericEntry(FreqLower);
}
