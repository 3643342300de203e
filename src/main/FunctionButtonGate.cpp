/*
 * Decides which function buttons of the main window and its further functions panel are enabled or
 * checked. The states of the measurements and of the store are read at each call and not kept, so
 * enableAnalysisButtons() takes effect for the moment of the call and has to run again after such
 * a state changes. The panel may be absent, so its buttons are touched only after a null check.
 */
#include "FunctionButtonGate.h"

#include "ConnectManager.h"
#include "CycleMeasure.h"
#include "GcfgDataFFT.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgStoreSetting.h"
#include "MainWindow.h"
#include "MessageBoxInfo.h"
#include "OtherWidget.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ui_MainWindow.h"

#include <QMouseEvent>

FunctionButtonGate::FunctionButtonGate(MainWindow *window)
    : QObject(window)
    , m_window(window)
{
}

bool FunctionButtonGate::refusesHoldPress(QObject *watched, QEvent *event)
{
    // The event type has to be tested before the cast, since only a mouse event may be read as
    // QMouseEvent. Other objects and other events return false and go on to their normal handling.
    if (watched != m_window->form()->btn_Start || event->type() != QEvent::MouseButtonPress
        || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    if (GcfgStoreSetting::instance()->state() == GcfgStoreSetting::Reset)
        return false;
    if (m_window->saveFilePosition() != MainWindow::SaveToPc)
        return false;
    MessageBoxInfo::instance()->showMessage(tr("Warning"), tr("Hold function unavailable!"),
                                            MessageBoxInfo::Information, m_window);
    return true;
}

bool FunctionButtonGate::isAnalysisBusy()
{
    // One condition is enough: with the store at Reset, no hold and the cycle measurement idle, a
    // running integration alone gives true. A missing integration object counts as not
    // integrating.
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    return (integ && integ->isIntegrating()) || GcfgStoreSetting::instance()->state() != GcfgStoreSetting::Reset
           || SettingsAccess::value(SettingsKeys::SysHoldState, false).toBool()
           || CycleMeasure::instance()->status() != CycleMeasure::Idle;
}

void FunctionButtonGate::enableAnalysisButtons(bool enable)
{
    Ui_MainWindow *ui = m_window->form();
    Ui::OtherWidget *panel = m_window->furtherFunctions();
    // A busy state overrides the argument: even with enable true, flicker and LVRT end up
    // disabled.
    if (isAnalysisBusy()) {
        ui->btn_FlickerUI->setEnabled(false);
        if (panel)
            panel->lvrtButton->setEnabled(false);
    } else {
        ui->btn_FlickerUI->setEnabled(enable);
        const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
        // LVRT needs flicker at rest as well, and no flicker object counts as at rest. With enable
        // true and flicker measuring, the flicker button is enabled while LVRT is not.
        const bool flickerReset = !flicker || flicker->getMeasureStatus() == GcfgDataFlicker::StateReset;
        if (panel)
            panel->lvrtButton->setEnabled(enable && flickerReset);
    }
    // FFT and IEC do not depend on the busy test above: during an integration they still follow
    // the argument and their own availability.
    ui->btn_FFTUI->setEnabled(enable && GcfgDataFFT::isFFTAvailable());
    ui->btn_IEC->setEnabled(enable && GcfgDataIecHarmonic::isIECAvailable());
}

bool FunctionButtonGate::overGpibOrUsb()
{
    IODeviceInterface *plugin = ConnectManager::instance()->currentDevice();
    // Without a current device the type counts as TCP, so the answer is false and
    // enableSlowLinkWindows() changes nothing.
    const int type = plugin ? plugin->type() : IODeviceInterface::TcpType;
    return type == IODeviceInterface::GpibType || type == IODeviceInterface::UsbType;
}

void FunctionButtonGate::enableSlowLinkWindows()
{
    if (!overGpibOrUsb())
        return;
    m_window->form()->btn_TrendUI->setEnabled(true);
    m_window->form()->btn_BarUI->setEnabled(true);
}

void FunctionButtonGate::clearModuleButtons()
{
    Ui_MainWindow *ui = m_window->form();
    for (QPushButton *button : {ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_BarUI, ui->btn_TrendUI, ui->btn_VectorUI,
                                ui->btn_CombineUI})
        button->setChecked(false);
    enableSlowLinkWindows();
    for (QPushButton *button : {ui->btn_IEC, ui->btn_FlickerUI, ui->btn_FFTUI, ui->btn_AllView})
        button->setChecked(false);
    if (Ui::OtherWidget *panel = m_window->furtherFunctions()) {
        for (QPushButton *button : {panel->motorButton, panel->cycleButton, panel->xyButton, panel->lvrtButton})
            button->setChecked(false);
    }
    // Comes last, after every check mark above has its final value.
    m_window->sendBtnStates();
}

void FunctionButtonGate::applyInitialButtonStates()
{
    Ui_MainWindow *ui = m_window->form();
    ui->btn_NumericUI->setChecked(true);
    for (QPushButton *button : {ui->btn_TrendUI, ui->btn_WaveUI, ui->btn_CombineUI})
        button->setChecked(false);
    enableSlowLinkWindows();
    for (QPushButton *button : {ui->btn_VectorUI, ui->btn_IEC, ui->btn_FlickerUI, ui->btn_BarUI, ui->btn_FFTUI})
        button->setChecked(false);
    // The cycle and XY buttons keep their check marks here, as does btn_AllView, unlike in
    // clearModuleButtons().
    if (Ui::OtherWidget *panel = m_window->furtherFunctions()) {
        panel->motorButton->setChecked(false);
        panel->lvrtButton->setChecked(false);
    }
    m_window->sendBtnStates();
}
