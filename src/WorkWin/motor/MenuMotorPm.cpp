/*
 * Edits, checks, stores and sends the ratio, unit and pole count of one motor. A confirmed field
 * raises returnPressed, whose slot compares the text with the last accepted one, corrects or
 * refuses it, writes it to the settings and sends the command. The base class does all of this,
 * and the two derived classes only fix the motor number and forward the virtual calls. The
 * accepted texts are what stops an unchanged field from being sent again, so they must follow each
 * load and each accepted entry.
 */
#include "MenuMotorPm.h"

#include "ConnectManager.h"
#include "GcfgDataMotor.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MotorCommands.h"
#include "MotorUnitText.h"
#include "Settings.h"
#include "SettingsKeys.h"

#include <cmath>

namespace {

// QT_TRANSLATE_NOOP only marks the texts for translation; tr() looks them up when a title is set.
// The index is the motor number less one.
const char *const Titles[] = {QT_TRANSLATE_NOOP("MenuMotorPm", "Pm1"), QT_TRANSLATE_NOOP("MenuMotorPm", "Pm2")};
// Written with four decimals, the same form applyRatio stores.
const QString DefaultRatio = QStringLiteral("1.0000");
const QString DefaultUnit = QStringLiteral("W");
constexpr unsigned DefaultPoles = 1;
constexpr int FirstMotor = 1;
constexpr int LastMotor = 2;

} // namespace

MenuMotorPm::MenuMotorPm(int motor, QWidget *parent)
    : QWidget(parent), m_motor(motor)
{
    ui.setupUi(this);
    initWidgets();
    initConnections();
    ui.label_pm->setText(tr(Titles[m_motor - 1]));
}

void MenuMotorPm::initWidgets()
{
    // Standard notation keeps out exponents such as 1e5. Neither validator is given a range, so
    // the limits are enforced in applyRatio and onMotorPoleChange.
    m_ratioValidator.setNotation(QDoubleValidator::StandardNotation);
    ui.lineEdit_Ratio->setValidator(&m_ratioValidator);
    ui.lineEdit_MotorPole->setValidator(&m_poleValidator);
}

void MenuMotorPm::initConnections()
{
    // The kit's line edit raises returnPressed for Return, Enter and when it
    // loses the focus, so leaving a field applies it too.
    connect(ui.lineEdit_Ratio, &QLineEdit::returnPressed, this, &MenuMotorPm::onRatioChange);
    // The ratio and unit slots are pure virtual in this class. The call is resolved when the
    // signal arrives, so connecting them in the base constructor still reaches the derived class's
    // version.
    connect(ui.lineEdit_Unit, &QLineEdit::returnPressed, this, &MenuMotorPm::onUnitChange);
    connect(ui.lineEdit_MotorPole, &QLineEdit::returnPressed, this, &MenuMotorPm::onMotorPoleChange);
}

void MenuMotorPm::resetSettings()
{
    // Writes the defaults of both motors whichever block is asked. The fields and accepted texts
    // stay as they are until loadSettings runs, and nothing is sent.
    Settings *settings = Settings::instance();
    for (int motor = FirstMotor; motor <= LastMotor; ++motor) {
        settings->setValue(QString(SettingsKeys::MotorPmUnitFormat).arg(motor), DefaultUnit);
        settings->setValue(QString(SettingsKeys::MotorNumOfPoleFormat).arg(motor), DefaultPoles);
        settings->setValue(QString(SettingsKeys::MotorPmCoefFormat).arg(motor), DefaultRatio);
    }
}

void MenuMotorPm::retranslateUi()
{
    ui.label_Ratio->setText(tr("Ratio"));
    ui.label_Unit->setText(tr("Unit"));
    ui.label_MotorPole->setText(tr("Motor Pole"));
    // The block's own motor decides the title, not the text a translation
    // left in it.
    ui.label_pm->setText(tr(Titles[m_motor - 1]));
}

void MenuMotorPm::loadSettings()
{
    Settings *settings = Settings::instance();
    ui.lineEdit_Ratio->setText(settings->value(motorKey(SettingsKeys::MotorPmCoefFormat), DefaultRatio).toString());
    ui.lineEdit_MotorPole->setText(
        settings->value(motorKey(SettingsKeys::MotorNumOfPoleFormat), DefaultPoles).toString());
    ui.lineEdit_Unit->setText(settings->value(motorKey(SettingsKeys::MotorPmUnitFormat), DefaultUnit).toString());
    // Must follow the three setText calls, so that leaving a field untouched after a load counts
    // as no change.
    saveEditTexts();
}

void MenuMotorPm::saveEditTexts()
{
    m_acceptedTexts.clear();
    for (const QLineEdit *field : {static_cast<QLineEdit *>(ui.lineEdit_Ratio),
                                   static_cast<QLineEdit *>(ui.lineEdit_MotorPole),
                                   static_cast<QLineEdit *>(ui.lineEdit_Unit)})
        m_acceptedTexts.insert(field->objectName(), field->text());
}

bool MenuMotorPm::acceptEditText(QLineEdit *field)
{
    if (field->text().isEmpty()) {
        field->setText(accepted(field));
        return false;
    }
    // The comparison is by text, not by value: with "2.5000" accepted, typing "2.5" counts as a
    // new entry and is sent again.
    return field->text() != accepted(field);
}

void MenuMotorPm::setAccepted(QLineEdit *field, const QString &text)
{
    m_acceptedTexts.insert(field->objectName(), text);
}

QString MenuMotorPm::accepted(const QLineEdit *field) const
{
    // A field with no accepted text yet yields an empty string, so whatever it holds then counts
    // as new.
    return m_acceptedTexts.value(field->objectName());
}

QString MenuMotorPm::motorKey(QLatin1String format) const
{
    return QString(format).arg(m_motor);
}

const char *MenuMotorPm::motorCommand(const char *const commands[]) const
{
    // The command tables start with motor 1 at index 0.
    return commands[m_motor - 1];
}

void MenuMotorPm::applyRatio()
{
    LineEdit *field = ui.lineEdit_Ratio;
    if (!acceptEditText(field))
        return;
    bool isNumber = false;
    double ratio = field->text().toDouble(&isNumber);
    // Text that is no number, and NaN, which would fail the comparisons in qBound, count as 0 and
    // so end at MinRatio.
    if (!isNumber || std::isnan(ratio))
        ratio = 0.0;
    // A ratio brought to its bound is stored as well: the next opening shows
    // what the instrument was sent.
    ratio = qBound(MinRatio, ratio, MaxRatio);
    // The field, the settings and the command all take this one text. An entry of "2.5" becomes
    // "2.5000", and "0" is raised to "0.0001".
    const QString text = QString::number(ratio, 'f', RatioDecimals);
    field->setText(text);
    setAccepted(field, text);
    Settings::instance()->setValue(motorKey(SettingsKeys::MotorPmCoefFormat), text);
    ConnectManager::instance()->sendCommand(QString::fromLatin1(motorCommand(MotorCommands::PmScaling)).arg(text));
}

void MenuMotorPm::applyUnit()
{
    LineEdit *field = ui.lineEdit_Unit;
    const QString unit = field->text();
    // acceptEditText is not used here, so an empty unit is not replaced at once but has to pass
    // isAcceptable like any other text.
    if (unit == accepted(field))
        return;
    if (!MotorUnitText::isAcceptable(unit)) {
        qWarning("Pm%d unit refused: it cannot travel in the unit command", m_motor);
        field->setText(accepted(field));
        return;
    }
    // Stored before the signal goes out, so a listener that reads the settings finds the new unit.
    // Without a motor model the unit is still stored and sent.
    Settings::instance()->setValue(motorKey(SettingsKeys::MotorPmUnitFormat), unit);
    setAccepted(field, unit);
    if (GcfgDataMotor *motorModel = GcfgDataMotor::instance())
        emit motorModel->sigMotorUnitChanged();
    ConnectManager::instance()->sendCommand(MotorUnitText::command(motorCommand(MotorCommands::PmUnit), unit));
}

void MenuMotorPm::onMotorPoleChange()
{
    LineEdit *field = ui.lineEdit_MotorPole;
    // Brings the text to plain digits before the comparison: "007" becomes "7" and sends nothing
    // if 7 is already accepted. Text that is no integer becomes "0".
    field->setText(QString::number(field->text().toInt()));
    if (!acceptEditText(field))
        return;
    bool isCount = false;
    unsigned poles = field->text().toUInt(&isCount);
    // toUInt fails on a negative number, so "-3" ends at 1 just as "0" does, while 150 is cut to
    // 99.
    if (!isCount || poles < MinPoles) {
        poles = MinPoles;
        field->setText(QString::number(poles));
    } else if (poles > MaxPoles) {
        poles = MaxPoles;
        field->setText(QString::number(poles));
    }
    // The field must already show the corrected count, because storeAndSendPoles builds the
    // command from the field's text.
    writeMotorPole(poles);
    setAccepted(field, QString::number(poles));
}

void MenuMotorPm::storeAndSendPoles(unsigned poles)
{
    // The settings get the number passed in and the command gets the field's text, so a caller has
    // to make the two agree first.
    Settings::instance()->setValue(motorKey(SettingsKeys::MotorNumOfPoleFormat), poles);
    ConnectManager::instance()->sendCommand(
        QString::fromLatin1(motorCommand(MotorCommands::Pole)).arg(ui.lineEdit_MotorPole->text()));
}

// The 1 selects the settings keys, the commands and the title of the first motor.
MenuMotorPmOne::MenuMotorPmOne(QWidget *parent)
    : MenuMotorPm(1, parent)
{
}

void MenuMotorPmOne::writeMotorPole(unsigned poles)
{
    storeAndSendPoles(poles);
}

void MenuMotorPmOne::updateSettings()
{
    loadSettings();
}

void MenuMotorPmOne::onRatioChange()
{
    applyRatio();
}

void MenuMotorPmOne::onUnitChange()
{
    applyUnit();
}

// Differs from the first motor's class only in this number: 2 leads to the second motor's keys and
// to index 1 of the command and title tables.
MenuMotorPmTwo::MenuMotorPmTwo(QWidget *parent)
    : MenuMotorPm(2, parent)
{
}

void MenuMotorPmTwo::writeMotorPole(unsigned poles)
{
    storeAndSendPoles(poles);
}

void MenuMotorPmTwo::updateSettings()
{
    loadSettings();
}

void MenuMotorPmTwo::onRatioChange()
{
    applyRatio();
}

void MenuMotorPmTwo::onUnitChange()
{
    applyUnit();
}
