/*
 * Works out the line Y=AX+B through two points the user enters, for one speed mode and two torque
 * modes. The constructor's mode picks the settings keys, the unit texts and the instrument
 * commands. A point value confirmed with Return is clamped, stored and sent on its own, while the
 * execute button computes slope and offset from the four fields and emits them in a signal. Both
 * buttons emit sigClosed, which the dialog connects to its own closing.
 */
#include "MenuMotorCalculate.h"

#include "ConnectManager.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MessageBoxInfo.h"
#include "MotorCommands.h"
#include "Settings.h"
#include "SettingsKeys.h"

#include <QDebug>
#include <QDoubleValidator>
#include <QLabel>
#include <QPushButton>

namespace {

// Each bound is symmetric around zero and serves both the field's validator and the clamp in
// confirmPoint.
constexpr double PointXBound = 30.0;
constexpr double PointYBound = 10000.0;
constexpr int PointDecimals = 3;
const QString DefaultPoint = QStringLiteral("0.000");

// Closer than this, two points count as equal.
constexpr float PointTolerance = 0.000001f;
// The scale the instrument accepts.
constexpr float SlopeMinimum = 0.001f;
// Field limits alone do not keep a result in range: a dy of 20000 over a dx of 0.001 gives a slope
// of 20 million.
constexpr float SlopeMaximum = 1000000.0f;
constexpr float OffsetBound = 1000000.0f;

// Modes count from 1, so the command tables are indexed with mode - 1 and need the hasKnownMode
// check first.
constexpr int SpeedMode = 1;
constexpr int FirstTorqueMode = 2;
constexpr int LastTorqueMode = 3;

constexpr int FormulaMinimumWidth = 240;
constexpr int FormulaMinimumHeight = 20;
constexpr int AlarmMessageType = 1;

const char *const ButtonStyle = "QPushButton{border-image:url(:/Button//button_normal.png);color:white;"
                                "text-align:center;}"
                                "QPushButton:pressed{border-image:url(:/Button//button_selected.png);}";
const char *const FormulaStyle = "font-family:\"Arial Regular\";font-size:15px;";

} // namespace

MenuMotorCalculate::MenuMotorCalculate(int mode, QWidget *parent)
    : Widget(parent, true)
    , m_mode(mode)
{
    ui.setupUi(this);
    // The table must be complete before applyMode runs, because loading the stored points writes
    // through its edit pointers.
    m_points[PointX] = {ui.pointXLineEdit, PointXBound, SettingsKeys::MotorCalculateSx1,
                        SettingsKeys::MotorCalculateTx1Format, MotorCommands::CalculateP1X};
    m_points[PointY] = {ui.pointYLineEdit, PointYBound, SettingsKeys::MotorCalculateSy1,
                        SettingsKeys::MotorCalculateTy1Format, MotorCommands::CalculateP1Y};
    m_points[Point2X] = {ui.point2XLineEdit, PointXBound, SettingsKeys::MotorCalculateSx2,
                         SettingsKeys::MotorCalculateTx2Format, MotorCommands::CalculateP2X};
    m_points[Point2Y] = {ui.point2YLineEdit, PointYBound, SettingsKeys::MotorCalculateSy2,
                         SettingsKeys::MotorCalculateTy2Format, MotorCommands::CalculateP2Y};
    // Each validator has its edit as parent and is deleted with it.
    for (const PointField &field : m_points)
        field.edit->setValidator(new QDoubleValidator(-field.bound, field.bound, PointDecimals, field.edit));

    setupFramelessDialog();
    setStyleSheet(QString::fromLatin1(ButtonStyle));
    ui.formulaLabel->setStyleSheet(QString::fromLatin1(FormulaStyle));
    ui.formulaLabel->setMinimumSize(FormulaMinimumWidth, FormulaMinimumHeight);

    applyMode();

    connect(ui.pointXLineEdit, &QLineEdit::returnPressed, this, &MenuMotorCalculate::slotInputPointX);
    connect(ui.pointYLineEdit, &QLineEdit::returnPressed, this, &MenuMotorCalculate::slotInputPointY);
    connect(ui.point2XLineEdit, &QLineEdit::returnPressed, this, &MenuMotorCalculate::slotInputPointX2);
    connect(ui.point2YLineEdit, &QLineEdit::returnPressed, this, &MenuMotorCalculate::slotInputPointY2);
    connect(ui.executeButton, &QPushButton::clicked, this, &MenuMotorCalculate::slotExecuteProcess);
    connect(ui.cancelButton, &QPushButton::clicked, this, &MenuMotorCalculate::slotCancleProcess);
    connect(this, &MenuMotorCalculate::sigClosed, this, &MenuMotorCalculate::slotExitProcess);
}

bool MenuMotorCalculate::hasKnownMode() const
{
    return m_mode >= SpeedMode && m_mode <= LastTorqueMode;
}

// Any mode but speed takes the torque format, so callers check hasKnownMode first. Modes 2 and 3
// put 1 and 2 into the key.
QString MenuMotorCalculate::storedKey(const PointField &field) const
{
    if (m_mode == SpeedMode)
        return QString(field.speedKey);
    return QString(field.torqueKeyFormat).arg(m_mode - 1);
}

void MenuMotorCalculate::loadStoredPoints()
{
    if (!hasKnownMode())
        return;
    for (int index = 0; index < PointCount; ++index) {
        const PointField &field = m_points[index];
        field.edit->setText(Settings::instance()->value(storedKey(field), DefaultPoint).toString());
        // Remembering the loaded text lets confirmPoint recognise a Return on an unchanged value.
        m_acceptedTexts[index] = field.edit->text();
    }
}

void MenuMotorCalculate::applyMode()
{
    loadStoredPoints();
    applyModeTexts();
}

// Sets only the texts that depend on the mode; an unknown mode keeps those of the form.
void MenuMotorCalculate::applyModeTexts()
{
    if (m_mode == SpeedMode) {
        ui.formulaLabel->setText(tr("Y=AX+B(rpm/V)"));
        ui.pointYLabel->setText(QStringLiteral("PointY[rpm]"));
        ui.point2YLabel->setText(QStringLiteral("Point2Y[rpm]"));
    } else if (m_mode >= FirstTorqueMode && m_mode <= LastTorqueMode) {
        ui.formulaLabel->setText(tr("Y=AX+B(Nm/V)"));
        ui.pointYLabel->setText(QStringLiteral("PointY[Nm]"));
        ui.point2YLabel->setText(QStringLiteral("Point2Y[Nm]"));
    }
}

void MenuMotorCalculate::retranslate()
{
    ui.retranslateUi(this);
    // Has to follow retranslateUi, which sets the form's own label texts again.
    applyModeTexts();
}

// Brings the text into one form with three decimals: 1.5 becomes 1.500, 45 in an X field becomes
// 30.000, and text that is no number becomes 0.000.
void MenuMotorCalculate::clampPointEdit(const PointField &field)
{
    const double value = qBound(-field.bound, field.edit->text().toDouble(), field.bound);
    field.edit->setText(QString::number(value, 'f', PointDecimals));
}

// Clamps first, so that the comparison, the stored value and the command all use the same
// normalised text. With 1.500 accepted, entering 1.5 again stores and sends nothing. An unknown
// mode gets only the clamping, as it has neither key nor command.
void MenuMotorCalculate::confirmPoint(PointIndex index)
{
    const PointField &field = m_points[index];
    clampPointEdit(field);
    if (!hasKnownMode())
        return;
    const QString text = field.edit->text();
    if (text == m_acceptedTexts[index])
        return;
    m_acceptedTexts[index] = text;
    Settings::instance()->setValue(storedKey(field), text);
    ConnectManager::instance()->sendCommand(QString::fromLatin1(field.commands[m_mode - 1]).arg(text));
}

void MenuMotorCalculate::slotInputPointX()
{
    confirmPoint(PointX);
}

void MenuMotorCalculate::slotInputPointY()
{
    confirmPoint(PointY);
}

void MenuMotorCalculate::slotInputPointX2()
{
    confirmPoint(Point2X);
}

void MenuMotorCalculate::slotInputPointY2()
{
    confirmPoint(Point2Y);
}

// Puts the last stored points back into the fields, dropping entries not confirmed with Return,
// and then shows the alarm.
void MenuMotorCalculate::refuse()
{
    loadStoredPoints();
    MessageBoxInfo::instance()->showMessage(
        tr("Alarm"), tr("The calculation formula is incorrect.Please re-enter it."), AlarmMessageType);
}

void MenuMotorCalculate::slotExecuteProcess()
{
    // The dialog's own slot closes it during this emit, so an alarm raised below appears after the
    // closing.
    emit sigClosed();
    const float x1 = ui.pointXLineEdit->text().toFloat();
    const float x2 = ui.point2XLineEdit->text().toFloat();
    const float y1 = ui.pointYLineEdit->text().toFloat();
    const float y2 = ui.point2YLineEdit->text().toFloat();
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // The dx test comes first and keeps the divisions from a zero divisor. Equal Y values and
    // falling lines are refused too, leaving only positive slopes.
    if (qAbs(dx) <= PointTolerance || qAbs(dy) <= PointTolerance || dy / dx < 0) {
        refuse();
        return;
    }
    const float slope = dy / dx;
    // Intercept from both points: for (1, 30) and (3, 70) dx is 2 and dy is 40, so the slope is 20
    // and the offset (30*3 - 70*1) / 2 = 10.
    const float offset = (y1 * x2 - y2 * x1) / dx;
    // The instrument would apply a scale it cannot hold while the owner keeps
    // the old one, so such a result goes nowhere.
    if (slope < SlopeMinimum || slope > SlopeMaximum || offset < -OffsetBound || offset > OffsetBound) {
        qDebug() << "motor calculate value error!";
        refuse();
        return;
    }
    emit sigUpdateLineA_lineB(slope, offset);
    // The signal goes out in any mode, but the command table has an entry to pick only for a known
    // one. Slope and offset are not put into the command.
    if (hasKnownMode())
        ConnectManager::instance()->sendCommand(QString::fromLatin1(MotorCommands::CalculateExecute[m_mode - 1]));
}

// Takes nothing back: points confirmed with Return have already been stored and sent.
void MenuMotorCalculate::slotCancleProcess()
{
    emit sigClosed();
}

void MenuMotorCalculate::slotExitProcess()
{
    close();
}

// Positions the dialog at every show, once the base class has handled the event.
void MenuMotorCalculate::showEvent(QShowEvent *event)
{
    Widget::showEvent(event);
    moveToMainWindowArea();
}
