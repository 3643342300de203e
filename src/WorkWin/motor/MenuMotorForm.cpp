/*
 * Carries clicks on the form page to the motor model and the instrument, and changes of the model
 * and the data store back to the page. setWidget records the page and the base class then runs
 * init, which connects both directions. A motor-mode click goes through the model, which reports
 * back to onMotorModeChanged, and ends with reloaded menus and a command to the instrument. The
 * update methods do nothing while no page is bound.
 */
#include "MenuMotorForm.h"

#include "GcfgDataMotor.h"
#include "GcfgStoreSetting.h"
#include "MenuMotorCalculate.h"
#include "MenuMotorItem.h"
#include "MenuMotorSpeed_Single.h"
#include "MenuMotorTorqueTwo.h"
#include "MotorCommands.h"
#include "MotorFormCfgWidget.h"

#include <QDebug>

MenuMotorForm::MenuMotorForm(QObject *parent)
    : BaseMotorSetting(parent)
{
}

MenuMotorForm *MenuMotorForm::instance()
{
    static MenuMotorForm form;
    return &form;
}

int MenuMotorForm::init()
{
    // Needs m_formPage, which setWidget has set before the base class calls this.
    m_formPage->retranslateUi();
    initConnections();
    return 0;
}

int MenuMotorForm::setWidget(QWidget *widget)
{
    auto *page = qobject_cast<MotorFormCfgWidget *>(widget);
    if (!page)
        return -1;
    // Connected once: a second binding would report every click twice.
    if (m_formPage)
        return m_formPage == page ? 0 : -1;
    // Set before the base call because init reads it. The pointer turns null when the page is
    // deleted, and another page can then be bound.
    m_formPage = page;
    // Binds and runs init.
    return BaseMotorSetting::setWidget(page);
}

MotorFormCfgWidget *MenuMotorForm::formPage() const
{
    return m_formPage;
}

void MenuMotorForm::initConnections()
{
    connect(m_formPage, &MotorFormCfgWidget::motorModeChanged, this, &MenuMotorForm::onMotorModeBtnClicked);
    connect(m_formPage, &MotorFormCfgWidget::motorShowModeChanged, this, &MenuMotorForm::onMotorShowModeChanged);
    // The model and the store outlive a page: a later page must not connect them twice.
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        connect(model, &GcfgDataMotor::sigMotorModeChanged, this, &MenuMotorForm::onMotorModeChanged,
                Qt::UniqueConnection);
    connect(GcfgStoreSetting::instance(), &GcfgStoreSetting::sig_statusChanged, this,
            &MenuMotorForm::onUpdatedMotorModeEnable, Qt::UniqueConnection);
}

void MenuMotorForm::updateForm()
{
    if (!m_formPage)
        return;
    m_formPage->loadSettings();
    // Called directly because the store's signal reports a change, not the state at the moment the
    // form is opened.
    onUpdatedMotorModeEnable();
}

void MenuMotorForm::setShowMode(int mode)
{
    if (m_formPage)
        m_formPage->setShowMode(mode);
}

void MenuMotorForm::changeMotorMode(int mode)
{
    onMotorModeBtnClicked(mode);
}

void MenuMotorForm::retranslateUi()
{
    if (m_formPage)
        m_formPage->retranslateUi();
}

void MenuMotorForm::onMotorModeChanged(int nMode)
{
    if (m_formPage)
        m_formPage->setMotorMode(unsigned(nMode));
}

void MenuMotorForm::onUpdatedMotorModeEnable()
{
    if (m_formPage)
        m_formPage->setMotorModeEnabled(!GcfgStoreSetting::instance()->isStoreActive());
}

void MenuMotorForm::onMotorModeBtnClicked(int mode)
{
    GcfgDataMotor *model = GcfgDataMotor::instance();
    // A click on the mode already in force ends here: nothing is stored, reloaded or sent.
    if (!model || mode == model->getMotorMode())
        return;
    // The instrument knows single (0) and dual (1) only.
    if (mode != GcfgDataMotor::SingleMotor && mode != GcfgDataMotor::TwoMotors) {
        qWarning() << "Motor mode" << mode << "refused";
        return;
    }
    // The model re-arranges the sensor types and tells the motor window and
    // this form before the menus reload from what it stored.
    model->setMotorMode(mode);
    MenuMotorItem *item = MenuMotorItem::instance();
    MenuMotorCalculate *calculator = nullptr;
    if (mode == GcfgDataMotor::SingleMotor) {
        // Single mode refreshes speed 1 and its calculator; dual mode refreshes torque 2 and its
        // calculator.
        item->speedOneMenu()->loadSettings();
        calculator = item->speedOneMenu()->calculator();
    } else {
        item->torqueTwoMenu()->loadSettings();
        calculator = item->torqueTwoMenu()->calculator();
    }
    // A menu may have no calculator. One that exists would otherwise keep the points it loaded
    // before the mode change.
    if (calculator)
        calculator->loadStoredPoints();
    sendCommand(QString::fromLatin1(MotorCommands::MotorMode).arg(mode));
}

void MenuMotorForm::onMotorShowModeChanged(int id)
{
    // The id indexes ShowModeWords below, so anything outside 0 to ShowModeCount - 1 must stop
    // here.
    if (id < 0 || id >= MotorCommands::ShowModeCount)
        return;
    // Unlike the motor mode, the show mode is sent even when there is no model to take it.
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        model->setShowMode(id);
    sendCommand(QString::fromLatin1(MotorCommands::ShowMode).arg(QLatin1String(MotorCommands::ShowModeWords[id])));
}
