/*
 * Builds the motor display from a table part, a wave part and a settings object, and tells the
 * instrument which data to send for them. The stored show mode drives both jobs: layOutParts
 * arranges the parts for it, and requestShownData sends the matching commands. A show mode change
 * from the model runs both steps, the second only while the window is visible, and a show event
 * sends the request again. A motor mode change goes to the table and the settings object instead.
 */
#include "WinMotor.h"

#include "ConnectManager.h"
#include "GcfgDataMotor.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "MeasureWindow.h"
#include "MenuMotorForm.h"
#include "MenuMotorItem.h"
#include "MenuMotorSpeed_Single.h"
#include "MenuMotorSyncSource.h"
#include "MenuMotorTorqueOne.h"
#include "MenuMotorTorqueTwo.h"
#include "MotorSetting.h"
#include "WinMotorNumeric.h"
#include "WinMotorWave.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

void send(const QString &command)
{
    ConnectManager::instance()->sendCommand(command);
}

// Falls back to the default show mode while no model exists, so the layout and the data request
// work from the same value.
int storedShowMode()
{
    const GcfgDataMotor *model = GcfgDataMotor::instance();
    return model ? model->getShowMode() : GcfgDataMotor::DefaultShowMode;
}

} // namespace

WinMotor::WinMotor(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Motor"));
    m_partFrame = new QFrame;
    m_windowLayout = new QHBoxLayout;
    m_partLayout = new QVBoxLayout;
    // Children of the frame, so that showing a part now never opens it as a
    // window of its own.
    m_wave = new WinMotorWave(m_partFrame);
    m_numeric = new WinMotorNumeric(m_partFrame);
    m_setting = new MotorSetting;

    m_windowLayout->setContentsMargins(0, 0, 0, 0);
    m_windowLayout->setSpacing(0);
    m_partLayout->setContentsMargins(0, 0, 0, 0);

    // The frame has no layout until this call: layOutParts replaces the empty m_partLayout made
    // above and installs the new one on the frame.
    layOutParts();
    // Built while another display is shown, the window leaves that
    // display's data request alone; its own goes out when it shows.
    if (GglobalDataTable::instance()->shownWindows() & MW_MOTOR)
        requestShownData(storedShowMode());

    m_windowLayout->addWidget(m_partFrame, 0);
    setLayout(m_windowLayout);

    if (GcfgDataMotor *model = GcfgDataMotor::instance()) {
        connect(model, SIGNAL(sigMotorSubWinChanged()), this, SLOT(slotWorkAreakChange()));
        connect(model, &GcfgDataMotor::sigMotorModeChanged, this, &WinMotor::onMotorModeChange);
    }
}

WinMotor::~WinMotor()
{
    // The parts are children of the frame and go before it; a deleted child leaves its parent's
    // list, so it is not deleted twice. m_partLayout needs no line here, because the frame owns it
    // as its layout.
    delete m_numeric;
    delete m_wave;
    delete m_partFrame;
    delete m_windowLayout;
    // The settings object has no parent; its panel goes with it.
    delete m_setting;
}

void WinMotor::requestShownData(int showMode)
{
    // The clear command goes first in each case, ahead of the queries. A mode outside the three
    // sends the clear alone and asks for no data, in step with layOutParts, which then closes both
    // parts.
    switch (showMode) {
    case WaveOnly:
        send(InstrumentCommands::ClearDataType);
        send(DisplayQueries::Wave);
        break;
    case NumericOnly:
        send(InstrumentCommands::ClearDataType);
        send(DisplayQueries::Basic);
        break;
    case NumericAboveWave:
        send(InstrumentCommands::ClearDataType);
        send(DisplayQueries::Basic);
        send(DisplayQueries::Wave);
        break;
    default:
        send(InstrumentCommands::ClearDataType);
        break;
    }
}

void WinMotor::repaintValues()
{
    if (m_numeric && m_numeric->isVisible())
        m_numeric->repaintValues();
}

void WinMotor::slotWorkAreakChange()
{
    layOutParts();
    // Hidden, the window leaves the data requests to the display shown: a new
    // configuration passes the show mode on again at any time.
    if (isVisible())
        requestShownData(storedShowMode());
}

void WinMotor::layOutParts()
{
    // QWidget::setLayout refuses a second layout, so the old one must be deleted before a new one
    // can be set on the frame. Deleting a layout leaves its widgets alive, as they belong to the
    // frame.
    if (m_partLayout) {
        m_partLayout->removeWidget(m_numeric);
        m_partLayout->removeWidget(m_wave);
        delete m_partLayout;
        m_partLayout = new QVBoxLayout;
        m_partLayout->setContentsMargins(0, 0, 0, 0);
    }

    switch (storedShowMode()) {
    case WaveOnly:
        m_partLayout->addWidget(m_wave, 0);
        m_partLayout->setSpacing(0);
        m_numeric->close();
        m_wave->showPart();
        break;
    case NumericOnly:
        m_partLayout->addWidget(m_numeric, 0);
        m_partLayout->setSpacing(0);
        m_numeric->showPart();
        m_wave->close();
        break;
    case NumericAboveWave:
        // Equal stretch factors give both parts the same claim on the height left after the
        // spacing.
        m_partLayout->addWidget(m_numeric, 1);
        m_partLayout->addWidget(m_wave, 1);
        m_partLayout->setSpacing(PartSpacing);
        m_numeric->showPart();
        m_wave->showPart();
        break;
    default:
        m_partLayout->setSpacing(0);
        m_numeric->close();
        m_wave->close();
        break;
    }
    m_partFrame->setLayout(m_partLayout);
}

void WinMotor::onMotorModeChange(int nMode)
{
    m_numeric->setMotorMode(nMode);
    m_setting->setMotorMode(nMode);
}

void WinMotor::initMotorSettings()
{
    MenuMotorItem *item = MenuMotorItem::instance();
    // Both source lists are rebuilt before refreshMotorSettings, so that the settings load into
    // menus that already hold their entries.
    item->syncMenu()->rebuildSourceListSilently();
    item->frequencyMenu()->rebuildSourceListSilently();
    refreshMotorSettings();
}

void WinMotor::refreshMotorSettings()
{
    m_setting->updateSettings();
    const GcfgDataMotor *model = GcfgDataMotor::instance();
    if (!model)
        return;
    MenuMotorItem::instance()->setMotorMode(model->getMotorMode());
    MenuMotorForm::instance()->setShowMode(model->getShowMode());
}

void WinMotor::closeMotorSettings()
{
    QWidget *panel = m_setting->boundWidget();
    if (!panel)
        return;
    panel->close();
    MenuMotorItem::instance()->closeCalculators();
}

void WinMotor::retranslateUi()
{
    setWindowTitle(tr("Motor"));
    m_setting->retranslateUi();
}

void WinMotor::changeMotorMode(int mode)
{
    m_setting->changeMotorMode(mode);
}

void WinMotor::setAutoRangeStatus(int status)
{
    MenuMotorItem *item = MenuMotorItem::instance();
    item->torqueOneMenu()->setAutoRangeStatus(status);
    item->torqueTwoMenu()->setAutoRangeStatus(status);
    item->speedOneMenu()->setAutoRangeStatus(status);
}

void WinMotor::showEvent(QShowEvent *event)
{
    qDebug() << "WinMotor::showEvent start!!!!";
    // Goes out on every show event, because slotWorkAreakChange sends no request while the window
    // is hidden.
    requestShownData(storedShowMode());
    QWidget::showEvent(event);
}

void WinMotor::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
    m_setting->updateSettings();
    if (QWidget *panel = m_setting->boundWidget())
        panel->show();
}
