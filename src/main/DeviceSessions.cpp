#include "DeviceSessions.h"

#include "Application.h"
#include "ConnectControls.h"
#include "ConnectManager.h"
#include "CycleMeasure.h"
#include "DeviceConnection.h"
#include "FileSaveManager.h"
#include "GXYViewDataManager.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataTrend.h"
#include "GcfgDataWaveOperation.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "GPowerAnalyzer.h"
#include "MainWindow.h"
#include "MeasureWindows.h"
#include "MessageBoxInfo.h"
#include "widget/OnScreenLabelText.h"
#include "OtherWidget.h"
#include "ProcessObjects.h"
#include "RawDataStorage.h"
#include "StorageControls.h"
#include "SessionModelLinks.h"
#include "T830Object.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"

#include <QLabel>

namespace {
// A device button without a connection.
const char AddDeviceStyle[] = "QPushButton:enabled{border-image: url(:/Connect/Add.png);}";
// A device button whose session holds a device: its numbered picture, checked
// or not; the second and third offer to end the connection under the mouse.
const char *const ConnectedDeviceStyles[DeviceSessions::DeviceSlotCount] = {
    "QPushButton:enabled{border-image: url(:/Connect/Add.png);}"
    "QPushButton:checked{border-image: url(:/Connect/connect1.png);}"
    "QPushButton:!checked{border-image: url(:/Connect/connect1.png);}",
    "QPushButton:enabled{border-image: url(:/Connect/Add.png);}"
    "QPushButton:checked{border-image: url(:/Connect/connect2.png);}"
    "QPushButton:!checked{border-image: url(:/Connect/connect2.png);}"
    "QPushButton:hover{border-image: url(:/Connect/stopConnect.png);}",
    "QPushButton:enabled{border-image: url(:/Connect/Add.png);}"
    "QPushButton:checked{border-image: url(:/Connect/connect3.png);}"
    "QPushButton:!checked{border-image: url(:/Connect/connect3.png);}"
    "QPushButton:hover{border-image: url(:/Connect/stopConnect.png);}",
};
// The message box's answer for Ok.
constexpr int Yes = 1;

Ui::OtherWidget *furtherFunctionsPanel()
{
    Application *app = Application::instance();
    return app && app->otherWidget() ? app->otherWidget()->getUI() : nullptr;
}
} // namespace

DeviceSessions::DeviceSessions(MainWindow *window)
    : QObject(window)
    , m_window(window)
{
    DeviceConnection::setStateSource([this] { return m_connected; });
    Ui_MainWindow *ui = window->form();
    ui->Btn_connectDevice1->setDeviceNumber(1);
    ui->Btn_connectDevice2->setDeviceNumber(2);
    ui->Btn_connectDevice3->setDeviceNumber(3);
    // The fourth device button is placed but leads nowhere.
    for (ConnectDeviceButton *button : {ui->Btn_connectDevice1, ui->Btn_connectDevice2, ui->Btn_connectDevice3})
        connect(button, &QPushButton::released, this, &DeviceSessions::connectDevice);

    if (connectwidgetForm *dialog = ProcessObjects::connectionDialog()) {
        connect(dialog, &connectwidgetForm::sigShowLoadDialog, this, &DeviceSessions::showLoadDialog);
        connect(dialog, &connectwidgetForm::sigCloseLoadDialog, this, &DeviceSessions::closeLoadDialog);
        connect(dialog, &connectwidgetForm::sigSetConnected, this, &DeviceSessions::setConnected);
        // The Disconnection buttons: the user is asked first.
        connect(dialog, &connectwidgetForm::sigDisconnect, this, [this] { closeDeviceConnection(false); });
    }
}

DeviceSessions::~DeviceSessions()
{
    DeviceConnection::setStateSource(nullptr);
    // Ended sessions the event loop has not deleted yet, when the window goes first.
    for (const QPointer<T830Object> &ended : qAsConst(m_endedSessions))
        delete ended.data();
    // The sessions still held end with the window; they report nothing back while it goes.
    for (T830Object *&slot : m_sessions) {
        if (slot) {
            disconnect(slot, nullptr, this, nullptr);
            disconnect(slot, nullptr, m_window, nullptr);
        }
        delete slot;
        slot = nullptr;
    }
}

T830Object *DeviceSessions::session(int deviceNumber) const
{
    if (deviceNumber < 1 || deviceNumber > DeviceSlotCount)
        return nullptr;
    return m_sessions[deviceNumber - 1];
}

void DeviceSessions::connectDevice()
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    if (!dialog) {
        qWarning("No connection dialog");
        return;
    }
    Ui_MainWindow *ui = m_window->form();
    // The other device buttons are hidden: every press stands for the first device.
    const int deviceNumber = ui->Btn_connectDevice1->deviceNumber();
    IODeviceInterface *plugin = ConnectManager::instance()->currentDevice();
    const int transport = plugin ? plugin->type() : IODeviceInterface::TcpType;

    if (ui->Btn_connectDevice1->isConnected()) {
        dialog->setConnectButtonsEnabled(false);
        dialog->setAddressEditsEnabled(false);
        switch (transport) {
        case IODeviceInterface::TcpType:
            dialog->setNetDisconnectEnabled(true);
            dialog->setGPIBDisconnectEnabled(false);
            dialog->setUSBDisconnectEnabled(false);
            dialog->selectedDeviceIndex = deviceNumber - 1;
            break;
        case IODeviceInterface::GpibType:
            dialog->setNetDisconnectEnabled(false);
            dialog->setGPIBDisconnectEnabled(true);
            dialog->setUSBDisconnectEnabled(false);
            break;
        case IODeviceInterface::UsbType:
            dialog->setNetDisconnectEnabled(false);
            dialog->setGPIBDisconnectEnabled(false);
            dialog->setUSBDisconnectEnabled(true);
            break;
        default:
            break;
        }
        updateFilesButton(true);
        // The launcher's Files button follows the window's.
        m_window->sendBtnStates();
        dialog->show();
        return;
    }

    m_currentDevice = deviceNumber;
    createObject(deviceNumber);
    emit dialog->sigSelectedID(deviceNumber - 1);
    dialog->selectedDeviceIndex = deviceNumber - 1;
    dialog->setConnectButtonsEnabled(true);
    dialog->setAddressEditsEnabled(true);
    dialog->setNetDisconnectEnabled(false);
    dialog->setGPIBDisconnectEnabled(false);
    dialog->setUSBDisconnectEnabled(false);
    dialog->show();
    emit connectionEntryOpened();
}

void DeviceSessions::createObject(int deviceNumber)
{
    if (deviceNumber < 1 || deviceNumber > DeviceSlotCount) {
        qWarning("No session slot for device %d", deviceNumber);
        return;
    }
    T830Object *&slot = m_sessions[deviceNumber - 1];
    if (slot) {
        qDebug().nospace() << "Object exist index = " << deviceNumber;
    } else {
        qDebug().nospace() << "Create object index = " << deviceNumber;
        slot = new T830Object(nullptr, deviceNumber);
        connectwidgetForm *dialog = ProcessObjects::connectionDialog();
        if (dialog)
            connect(dialog, &connectwidgetForm::sigSelectedID, slot, &T830Object::switchCurrentDevice);
        connect(slot, &T830Object::disconnected, this, &DeviceSessions::onObjectDisconnected, Qt::QueuedConnection);
        connect(slot, &T830Object::centerWidgetAdded, m_window, &MainWindow::onCenterWidgetAdded);
        connect(slot, &T830Object::sigCloseLoadDialog, this, &DeviceSessions::closeLoadDialog);
        connect(slot, &T830Object::sigStepLoadDialog, this, &DeviceSessions::stepLoadDialog);
        connect(slot, &T830Object::sigMainWindowConnected, this, &DeviceSessions::setConnected);
        connect(slot, &T830Object::sigConnectedDevice, this, &DeviceSessions::onSessionTookOver);
        const int slotNumber = deviceNumber;
        connect(slot, &T830Object::sigResetMainWindow, this, [this, slotNumber] {
            m_window->showDisconnectedLook();
            showDeviceButtonLook(slotNumber, false);
            m_window->sendBtnStates();
        });
        if (GcfgDataTrend *trend = GcfgDataTrend::instance()) {
            connect(trend, &GcfgDataTrend::sigHoldOn, slot, &T830Object::slotHoldOn);
            // Direct: the packet lives only while the signal is emitted.
            connect(slot, &T830Object::updateTrend, trend, &GcfgDataTrend::onUpdateTrend, Qt::DirectConnection);
        }
        if (GXYViewDataManager *xy = GXYViewDataManager::instance())
            connect(slot, &T830Object::updateXY, xy, &GXYViewDataManager::onUpdateXY, Qt::DirectConnection);
        if (GcfgDataWaveOperation *waveOperation = GcfgDataWaveOperation::instance()) {
            connect(slot, &T830Object::sigWaveOperation1Result, waveOperation,
                    &GcfgDataWaveOperation::resetExpression1);
            connect(slot, &T830Object::sigWaveOperation2Result, waveOperation,
                    &GcfgDataWaveOperation::resetExpression2);
            connect(slot, &T830Object::sigReloadConfigurationModels, waveOperation,
                    &GcfgDataWaveOperation::cfgDataInit);
        }
        slot->setHost(&m_sessionHost);
        connectSession(slot);
    }
    // The next device the connection manager reports belongs to this session.
    ConnectManager *connection = ConnectManager::instance();
    disconnect(connection, &ConnectManager::deviceConnected, nullptr, nullptr);
    connect(connection, &ConnectManager::deviceConnected, slot, &T830Object::slotConnectFromDeviceIO);
}

void DeviceSessions::connectSession(T830Object *session)
{
    // The modules refresh their pages once the first frame after a new
    // configuration is in; marked before anyone else hears of that frame.
    connect(session, &T830Object::firstDataPackageSyncComplete, this, [] {
        if (Application *app = Application::instance())
            app->markModulesForRefresh(true);
    });
    MeasureWindows *windows = m_window->measureWindows();
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    connect(session, &T830Object::sigOpenFileSystem, m_window, &MainWindow::slotConnectFTP);
    connect(session, &T830Object::firstDataPackageSyncComplete, analyzer, &GPowerAnalyzer::updateElementWiringId);
    connect(session, &T830Object::firstDataPackageSyncComplete, analyzer,
            &GPowerAnalyzer::slotSetDateTimeShowConnecting);
    if (GcfgDataFlicker *flicker = GcfgDataFlicker::instance()) {
        connect(session, &T830Object::firstDataPackageSyncComplete, flicker, &GcfgDataFlicker::onStartRequestIFSData);
        // Direct: the packet lives only while the signal is emitted.
        connect(session, &T830Object::updateFlicker, flicker, &GcfgDataFlicker::onRecevicePackets, Qt::DirectConnection);
    }
    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        connect(session, &T830Object::updateIECMeasureData, iec, &GcfgDataIecHarmonic::onUpdateIECMeasureData,
                Qt::DirectConnection);
    // The IEC saver records the same packets while a measurement runs.
    connect(session, &T830Object::updateIECMeasureData, FileSaveManager::instance(), &FileSaveManager::onMeasureData,
            Qt::DirectConnection);
    connect(session, &T830Object::updatedCycle, CycleMeasure::instance(), &CycleMeasure::onCycleUpdated,
            Qt::DirectConnection);
    connect(session, &T830Object::rawDataStateChange, RawDataStorage::instance(),
            &RawDataStorage::onReceivedStatePackage, Qt::DirectConnection);
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    connect(session, &T830Object::storeStateChanged, store, &GcfgStoreSetting::onReceivedStatePackage,
            Qt::DirectConnection);
    connect(session, &T830Object::sigSsfData, store, &GcfgStoreSetting::onSaveSsfData, Qt::DirectConnection);
    connect(session, &T830Object::sigConfigSsfData, store, &GcfgStoreSetting::onSaveSsfData, Qt::DirectConnection);
    connect(session, &T830Object::sigLVRTData, store, &GcfgStoreSetting::onSaveLVRTData, Qt::DirectConnection);
    connect(session, &T830Object::firstDataPackageSyncComplete, m_window, &MainWindow::onReceiveFitsrtPackage);
    connect(session, &T830Object::firstDataPackageSyncComplete, m_window, &MainWindow::onFirstDataSynchronised);
    SessionModelLinks::attach(session);
    windows->attachSession(session);
    // The trend's hold request reaches the run controls through the current
    // session only.
    connect(session, &T830Object::sigHoldOnRequested, this, [this, session, windows] {
        if (session == currentSession())
            windows->slotHoldOn();
    });

    if (!m_frameCount)
        m_frameCount = new OnScreenLabelText(m_window->form()->labUptateCounts);
    connect(session, &T830Object::sigFrameNumber, m_frameCount, &OnScreenLabelText::setNumber);
    connect(session, &T830Object::sigSecondsSinceUpdate, m_window, &MainWindow::onSecondsSinceUpdate);
    connect(session, &T830Object::sigSlotConnectionChanged, this, &DeviceSessions::onSessionSlotConnectionChanged);
    connect(session, &T830Object::sigConnectionMenusEnabled, this, &DeviceSessions::onConnectionMenusEnabled);
}

void DeviceSessions::onSessionSlotConnectionChanged(int deviceNumber, bool connected)
{
    deviceButton(deviceNumber)->setConnected(connected);
    showDeviceButtonLook(deviceNumber, connected);
}

void DeviceSessions::showDeviceButtonLook(int deviceNumber, bool connected)
{
    // Any number but 1 and 2 stands for the third slot, as in deviceButton.
    const int slot = deviceNumber == 1 || deviceNumber == 2 ? deviceNumber : DeviceSlotCount;
    deviceButton(deviceNumber)
        ->setStyleSheet(QString::fromLatin1(connected ? ConnectedDeviceStyles[slot - 1] : AddDeviceStyle));
}

ConnectDeviceButton *DeviceSessions::deviceButton(int deviceNumber) const
{
    Ui_MainWindow *ui = m_window->form();
    return deviceNumber == 1   ? ui->Btn_connectDevice1
           : deviceNumber == 2 ? ui->Btn_connectDevice2
                               : ui->Btn_connectDevice3;
}

void DeviceSessions::onSessionTookOver()
{
    // A store reset confirmed during an earlier connection says nothing about this one.
    m_resetConfirmed = false;
    m_window->clearStatusTexts();
    // Results of an IEC measurement stopped on the earlier device are not this device's to save.
    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        iec->forgetStoppedMeasurement();
    updateFilesButton(true);
    m_window->sendBtnStates();
}

void DeviceSessions::updateFilesButton(bool connectionUp)
{
    // The instrument's files are reached over FTP, which only a TCP/IP link carries.
    IODeviceInterface *plugin = ConnectManager::instance()->currentDevice();
    const int transport = plugin ? plugin->type() : IODeviceInterface::TcpType;
    m_window->form()->FileManagerBtn->setEnabled(connectionUp && transport == IODeviceInterface::TcpType);
}

void DeviceSessions::onConnectionMenusEnabled(bool enabled)
{
    Ui_MainWindow *ui = m_window->form();
    for (QPushButton *button : {ui->pushButton_measure, ui->pushButton_configure, ui->btn_IEC, ui->btn_FlickerUI})
        button->setEnabled(enabled);
    if (Ui::OtherWidget *panel = furtherFunctionsPanel()) {
        panel->motorButton->setEnabled(enabled);
        panel->xyButton->setEnabled(enabled);
    }
    updateFilesButton(enabled);
    m_window->sendBtnStates();
}

void DeviceSessions::onObjectDisconnected(int deviceNumber, int code)
{
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    emit store->sig_updateStorageProgress(StorageProgressClosed);
    qDebug().nospace() << "Object disconnected device index = " << deviceNumber;

    if (m_connected) {
        closeLoadDialog();
        m_window->closeConnectionDialogs(deviceNumber);
        m_connected = false;
        closeDeviceConnection(true);
    } else if (T830Object *slot = session(deviceNumber); slot && slot->isConnected()) {
        // The window had let the connection go already, the session not: its
        // link must not outlive the report.
        slot->handleDisconnection();
    }
    m_window->storageControls()->showStoredCount();
    // A dump cannot end on an instrument that is gone; its dialog and grab
    // go before any message, which they would hide.
    if (RawDataStorage *rawData = RawDataStorage::existing())
        rawData->onSaveFinished();

    if (code != NormalDisconnect && !m_resetConfirmed) {
        MessageBoxInfo::instance()->showMessage(MainWindow::tr("Error"), MainWindow::tr("Connection failed"),
                                                MessageBoxInfo::Information, m_window);
    }
    m_resetConfirmed = false;
}

void DeviceSessions::closeDeviceConnection(bool forced)
{
    const int deviceNumber = m_currentDevice;
    GcfgDataInteg *integ = GcfgDataInteg::instance();
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    if (forced) {
        // The link is gone: nothing to ask, a running integration or store ends.
        if (integ)
            integ->slotIntegDealWithDisconnected(GcfgDataInteg::SceneForced);
        store->windingUp(true);
        m_window->resetStoreControls();
        if (GcfgDataSystem *system = GcfgDataSystem::instance())
            system->slotDisconnectCloseProgress();
    } else {
        if (integ && integ->slotIntegDealWithDisconnected(GcfgDataInteg::SceneDisconnect))
            return;
        const MainWindow::PopWindowProcess storeAnswer = m_window->slotStoreReset(MainWindow::DisconnectDevice);
        if (storeAnswer == MainWindow::PopWindowCancelled)
            return;
        if (storeAnswer == MainWindow::NoPopWindow
            && MessageBoxInfo::instance()->showMessage(MainWindow::tr("Disconnect device"),
                                                       MainWindow::tr("Are you sure to disconnecting the remote device?"),
                                                       MessageBoxInfo::Question, m_window)
                   != Yes)
            return;
    }

    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        iec->onsigSystemInit();
    m_connected = false;
    if (connectwidgetForm *dialog = ProcessObjects::connectionDialog())
        dialog->setDeviceConnected(deviceNumber - 1, false);

    // The session ends with its connection: the next press of the device
    // button creates a new one. It is deleted once it has finished reporting;
    // what it reports as it goes reaches no one, so a later connection's
    // window and models keep their state.
    // Every window's pop-ups go with the connection: the session's own
    // signals, its destruction included, reach no one from here on.
    if (MeasureWindows *windows = m_window->measureWindows())
        windows->onCloseCurrentWidget();
    if (T830Object *slot = session(deviceNumber)) {
        slot->handleDisconnection();
        showDeviceButtonLook(deviceNumber, false);
        qDebug().nospace() << "Delete object, device number = " << deviceNumber;
        m_sessions[deviceNumber - 1] = nullptr;
        disconnect(slot, nullptr, nullptr, nullptr);
        slot->setHost(nullptr);
        m_endedSessions.removeAll(nullptr);
        m_endedSessions << slot;
        slot->deleteLater();
    }
    m_window->form()->Btn_connectDevice1->setConnected(false);
    store->setInstrumentConverting(false);
    store->setWindowsReady(false);
}

void DeviceSessions::showLoadDialog()
{
    if (!m_loadDialog)
        m_loadDialog = new LoadDialog(m_window->width(), m_window->height(), m_window);
    m_loadDialog->show();
    m_firstPackageReceived = false;
}

void DeviceSessions::closeLoadDialog()
{
    if (!m_loadDialog)
        return;
    m_loadDialog->finish();
    m_loadDialog = nullptr;
    m_firstPackageReceived = true;
    m_window->storageControls()->showStoredCount();
}

void DeviceSessions::stepLoadDialog()
{
    if (m_loadDialog)
        m_loadDialog->step();
}
