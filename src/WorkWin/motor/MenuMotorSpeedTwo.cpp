/*
 * Runs the speed menu of the second motor on a form it does not create. setWidget binds the form
 * and leads to init, which sets the title and the layout and connects the form's signals. Each
 * reported entry goes through a slot that adds the motor number and hands the text on to
 * MotorSpeedEntries. init loads nothing, so the caller has to call loadSettings for the stored
 * texts.
 */
#include "MenuMotorSpeedTwo.h"

#include "Labels.h"
#include "MotorSpeedEntries.h"
#include "MotorSpeedWidget.h"

MenuMotorSpeedTwo::MenuMotorSpeedTwo(QObject *parent)
    : BaseMotorSetting(parent)
{
}

int MenuMotorSpeedTwo::setWidget(QWidget *widget)
{
    if (!widget)
        return -1;
    // Set before the base call, because that call runs init, which needs the form. A widget of
    // another type gives a null form, and init then does nothing.
    m_form = qobject_cast<MotorSpeedWidget *>(widget);
    return BaseMotorSetting::setWidget(widget);
}

int MenuMotorSpeedTwo::init()
{
    if (!m_form)
        return 0;
    showTitle();
    m_form->applySensorModeLayout(MotorSpeedWidget::PulseOnlyLayout);
    connectForm();
    return 0;
}

void MenuMotorSpeedTwo::showTitle()
{
    m_form->form().speed1->setText(tr("Speed2"));
}

// Call it once per form: these are plain connections, and a second call would have every entry
// handled twice.
void MenuMotorSpeedTwo::connectForm()
{
    connect(m_form, &MotorSpeedWidget::sigSpeedRatiochanged, this, &MenuMotorSpeedTwo::onRatioChange);
    connect(m_form, &MotorSpeedWidget::sigSpeedUnitChanged, this, &MenuMotorSpeedTwo::onUnitChange);
    connect(m_form, &MotorSpeedWidget::sigRangeUpChanged, this, &MenuMotorSpeedTwo::onPulseUpChange);
    connect(m_form, &MotorSpeedWidget::sigRangeLowerChanged, this, &MenuMotorSpeedTwo::onPulseLowerChange);
    connect(m_form, &MotorSpeedWidget::sigSpeedPulseNChanged, this, &MenuMotorSpeedTwo::onPerCycleChange);
}

void MenuMotorSpeedTwo::loadSettings()
{
    if (!m_form)
        return;
    MotorSpeedEntries::loadCommonTexts(*m_form, Motor);
    m_form->saveEditTexts(false);
}

void MenuMotorSpeedTwo::retranslate()
{
    if (!m_form)
        return;
    m_form->retranslate();
    // Set again after the form's own retranslation, so that the title of motor 2 is what remains.
    showTitle();
}

void MenuMotorSpeedTwo::writeRatio(int n, const QString &text)
{
    MotorSpeedEntries::writeRatio(*this, n, text);
}

void MenuMotorSpeedTwo::writePulseRangeUpper(int n, const QString &text)
{
    // The range is written with the help of the form, hence the check; ratio and pulses per cycle
    // need only the text.
    if (m_form)
        MotorSpeedEntries::writePulseRange(*this, *m_form, n, MotorSpeedEntries::PulseRangeEnd::Upper, text);
}

void MenuMotorSpeedTwo::writePulseRangeLower(int n, const QString &text)
{
    if (m_form)
        MotorSpeedEntries::writePulseRange(*this, *m_form, n, MotorSpeedEntries::PulseRangeEnd::Lower, text);
}

void MenuMotorSpeedTwo::writePulsePerCycle(int n, const QString &text)
{
    MotorSpeedEntries::writePulsePerCycle(*this, n, text);
}

void MenuMotorSpeedTwo::onRatioChange(const QString &text)
{
    writeRatio(Motor, text);
}

void MenuMotorSpeedTwo::onUnitChange(const QString &text)
{
    if (m_form)
        MotorSpeedEntries::writeUnit(*this, *m_form, Motor, text);
}

void MenuMotorSpeedTwo::onPulseUpChange(const QString &text)
{
    writePulseRangeUpper(Motor, text);
}

void MenuMotorSpeedTwo::onPulseLowerChange(const QString &text)
{
    writePulseRangeLower(Motor, text);
}

void MenuMotorSpeedTwo::onPerCycleChange(const QString &text)
{
    writePulsePerCycle(Motor, text);
}
