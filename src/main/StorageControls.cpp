/*
 * Runs the storage row of the main window against the store module. A click on the start button
 * goes through slotStoreStartStop, which checks the settings and asks the module for a new state;
 * the module's signals then come back through slotStatusChanged and slotUpdateStoredCount, which
 * redraw the row. While LVRT mode is on, those two return at once and leave the row alone.
 * slotStoreReset is the path for ending a run, and it asks the user first. connectStore has to run
 * before any of the signals arrive.
 */
#include "StorageControls.h"

#include "ConnectManager.h"
#include "DeviceSessions.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "MessageBoxInfo.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ui_MainWindow.h"

#include <QDebug>
#include <QFontMetrics>
#include <QSettings>
#include <QStandardPaths>

namespace {
// Status texts of the storage row; the instrument's words, not translated.
const char ReadyStatus[] = "Ready";
const char StartStatus[] = "Start";
const char PauseStatus[] = "Pause";
// The PC's store folder when none is configured, below the documents folder.
const char DefaultSaveFolder[] = "/Orbit55/FileSave";
// The automatic update rate and the rates below these count as fast.
constexpr int FastestLvrtUpdateMs = 50;
constexpr int SlowLinkSlowestFastUpdateMs = 1000;
constexpr int DefaultUpdateRateMs = 500;
// The message box's answer for Ok.
constexpr int Yes = 1;

// A missing LVRT model counts as mode off.
bool lvrtModeOn()
{
    const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    return lvrt && lvrt->lvrtModeOn;
}
} // namespace

StorageControls::StorageControls(MainWindow *window, DeviceSessions *devices)
    : QObject(window)
    , m_window(window)
    , m_devices(devices)
{
}

// Call this once, after the window's form is built: the connections are plain ones, so a second
// call would make each slot run twice per signal.
void StorageControls::connectStore()
{
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    connect(store, &GcfgStoreSetting::sig_statusChanged, this, &StorageControls::slotStatusChanged);
    connect(store, &GcfgStoreSetting::sig_updateStoredCount, this, &StorageControls::slotUpdateStoredCount);
    connect(store, &GcfgStoreSetting::sig_setItemEnabled, this, &StorageControls::slotSetItemEnabled);
    connect(store, &GcfgStoreSetting::sig_storageErrOrPrompt, this, &StorageControls::showStorageErrOrPrompt);
    Ui_MainWindow *ui = m_window->form();
    connect(ui->btn_StoreStart, &QPushButton::clicked, this, &StorageControls::slotStoreStartStop);
}

// LVRT mode is decided first, whatever the transport: 20 ms with automatic rate off is fast, 50 ms
// is not. Over GPIB or USB a fixed 500 ms is fast and 1000 ms is not, while the automatic rate
// counts as fast. On other transports a fixed rate is not fast, however short, and the automatic
// rate alone decides.
bool StorageControls::isFastUpdating(int transport, bool lvrtModeOn, int updateRateMs, bool autoUpdate)
{
    if (lvrtModeOn)
        return updateRateMs < FastestLvrtUpdateMs && !autoUpdate;
    if (transport == IODeviceInterface::GpibType || transport == IODeviceInterface::UsbType)
        return autoUpdate || updateRateMs < SlowLinkSlowestFastUpdateMs;
    return autoUpdate;
}

void StorageControls::resetStoreControls()
{
    if (!m_devices->isConnected())
        return;
    Ui_MainWindow *ui = m_window->form();
    // In LVRT mode just the store button is disabled; the Start and Single buttons stay as they
    // are. Otherwise Single is usable only while the stored hold state is on.
    if (lvrtModeOn()) {
        ui->btn_StoreStart->setEnabled(false);
    } else {
        ui->btn_StoreStart->setEnabled(true);
        ui->btn_Start->setEnabled(true);
        ui->btn_Single->setEnabled(SettingsAccess::value(SettingsKeys::SysHoldState, false).toBool());
    }
    // setChecked does not emit clicked, so clearing the button here does not start
    // slotStoreStartStop again.
    ui->btn_StoreStart->setChecked(false);
    ui->lab_storeStartStopInfo->setText(MainWindow::tr("Start"));
    ui->btn_StoreReset->setEnabled(false);
    ui->labStoreStatus->setText(QString::fromLatin1(ReadyStatus));
    m_window->sendBtnStates();
}

// The click has already toggled the button by the time its slot runs, so a refusal has to uncheck
// it again.
void StorageControls::refuseStart(const QString &text)
{
    MessageBoxInfo::instance()->showMessage(MainWindow::tr("Warning"), text, MessageBoxInfo::Information, m_window);
    m_window->form()->btn_StoreStart->setChecked(false);
    m_window->sendBtnStates();
}

void StorageControls::slotStoreStartStop()
{
    emit m_window->sigResetReplay();
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    const int updateRate = SettingsAccess::value(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toInt();
    const bool autoUpdate = SettingsAccess::value(SettingsKeys::SysUpdateRateAuto, false).toBool();
    IODeviceInterface *plugin = ConnectManager::instance()->currentDevice();
    // With no current device the transport is taken as TCP, where only the automatic rate, or LVRT
    // mode, can count as fast.
    const int transport = plugin ? plugin->type() : IODeviceInterface::TcpType;

    // Refused when all three conditions meet: target on the PC, a storage interval of 0 and a fast
    // rate. With the default 500 ms over USB an interval of 0 is refused, while an interval of 1
    // passes.
    if (m_window->saveFilePosition() == MainWindow::SaveToPc && store->storeTimeGap() == 0
        && isFastUpdating(transport, lvrtModeOn(), updateRate, autoUpdate)) {
        refuseStart(MainWindow::tr("The Storage interval cannot be less than 1 second!"));
        return;
    }
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    if (integ && integ->isIntegIndep() == 1 && store->storeMode() == GcfgStoreSetting::IntegrationSynchronous) {
        refuseStart(MainWindow::tr("Integration sync cannot be set after independent integration starts."));
        return;
    }

    Ui_MainWindow *ui = m_window->form();
    const GcfgStoreSetting::State before = store->state();
    // Ready counts as running, as a click in that state asks for Stopped just as it does in
    // Started.
    const bool running = before == GcfgStoreSetting::Started || before == GcfgStoreSetting::Ready;
    store->setState(running ? GcfgStoreSetting::Stopped : GcfgStoreSetting::Started);
    // setState reports nothing here, so an unchanged state is the sign of a refusal. The click has
    // toggled the button, and setting it to the old running value undoes that.
    if (store->state() == before) {
        // The store module refused and has told the user why: the row keeps its look.
        ui->btn_StoreStart->setChecked(running);
        m_window->sendBtnStates();
        return;
    }
    ui->btn_StoreReset->setEnabled(true);
    // The label names what the next click will do, not the present state: after a stop it reads
    // Start, after a start Pause.
    ui->lab_storeStartStopInfo->setText(running ? MainWindow::tr("Start") : MainWindow::tr("Pause"));
    if (store->isStoreActive())
        m_window->enableAnalysisButtons(false);
    m_window->sendBtnStates();
}

void StorageControls::slotStatusChanged()
{
    if (lvrtModeOn())
        return;
    // Assume a run is under way; only the Reset branch sets this back to true. A paused run is
    // therefore not idle and keeps the analysis buttons disabled.
    m_storeIdle = false;
    Ui_MainWindow *ui = m_window->form();
    const GcfgStoreSetting::State state = GcfgStoreSetting::instance()->state();
    if (state == GcfgStoreSetting::Reset) {
        resetStoreControls();
        // resetStoreControls returns early while disconnected, so the label is set here as well to
        // be right in both cases.
        ui->lab_storeStartStopInfo->setText(MainWindow::tr("Start"));
        m_storeIdle = true;
    } else {
        // States other than Stopped and Started show the Ready text.
        const char *status = state == GcfgStoreSetting::Stopped   ? PauseStatus
                             : state == GcfgStoreSetting::Started ? StartStatus
                                                                  : ReadyStatus;
        ui->labStoreStatus->setText(QString::fromLatin1(status));
        ui->btn_StoreStart->setEnabled(true);
        ui->btn_StoreReset->setEnabled(true);
        ui->lab_storeStartStopInfo->setText(state == GcfgStoreSetting::Stopped ? MainWindow::tr("Start")
                                                                               : MainWindow::tr("Pause"));
    }
    // The analysis buttons need both an idle store and no running integration. A missing
    // integration model counts as not integrating.
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    const bool integrating = integ && integ->isIntegrating();
    m_window->enableAnalysisButtons(!integrating && m_storeIdle);
    m_window->sendBtnStates();
}

void StorageControls::slotUpdateStoredCount(qint64 count)
{
    if (lvrtModeOn())
        return;
    // Before the first data package the label is left alone, but the count is still kept, so
    // showStoredCount can show it later. In LVRT mode the count is not even kept.
    if (m_devices->isFirstPackageReceived())
        m_window->form()->labStoreCounts->setText(QString::number(count));
    m_storedCount = count;
}

void StorageControls::showStoredCount()
{
    if (!lvrtModeOn())
        m_window->form()->labStoreCounts->setText(QString::number(m_storedCount));
}

void StorageControls::slotSetItemEnabled(bool enable)
{
    m_window->form()->btn_StoreStart->setEnabled(enable);
}

void StorageControls::showStorageErrOrPrompt(const QString &strTitle, const QString &strPrompt)
{
    // The row is reset before the message is shown, so it already looks stopped behind the box.
    // While disconnected the reset does nothing, but the message still appears.
    resetStoreControls();
    MessageBoxInfo::instance()->showMessage(strTitle, strPrompt, MessageBoxInfo::Information, m_window);
}

// Returns NoPopWindow when there was nothing to ask, so a caller can tell that from a question the
// user cancelled or confirmed. The store is touched only after a confirmation.
MainWindow::PopWindowProcess StorageControls::slotStoreReset(MainWindow::ResetStoreMethod resetMethod)
{
    if (!m_devices->isConnected()) {
        qDebug("m_deviceConnectStatus = false!");
        return MainWindow::NoPopWindow;
    }
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    // A paused run is in Stopped, not Reset, so it still leads to the question.
    if (store->state() == GcfgStoreSetting::Reset)
        return MainWindow::NoPopWindow;

    QString title;
    QString text;
    switch (resetMethod) {
    case MainWindow::StopStore:
        title = MainWindow::tr("Stop Store");
        text = MainWindow::tr("Storage will be stopped and reset, Do you want to execute?");
        break;
    case MainWindow::DisconnectDevice:
        title = MainWindow::tr("Disconnect device");
        text = MainWindow::tr("Storage is in progress now. Do you want to disconnect?");
        break;
    case MainWindow::ExitProgram:
        title = MainWindow::tr("Warning");
        text = MainWindow::tr("Storage is in progress now. Do you want to exit?");
        break;
    default:
        qWarning("Unknown store reset method %d", int(resetMethod));
        return MainWindow::NoPopWindow;
    }

    MessageBoxInfo *box = MessageBoxInfo::instance();
    QString detail;
    // Uses the module's own count, because m_storedCount is not updated in LVRT mode. With nothing
    // stored the box names no path; a long path is cut at its right end to fit the detail width.
    if (store->storedCount() != 0)
        detail = box->fontMetrics().elidedText(MainWindow::tr("SavePath: ") + storePath(), Qt::ElideRight,
                                               box->detailWidth());
    // Any answer other than Ok counts as a cancel.
    if (box->showMessage(title, text, MessageBoxInfo::Question, m_window, detail) != Yes)
        return MainWindow::PopWindowCancelled;

    // Marked before the store changes state, so that whatever the change sets off already finds
    // the mark.
    m_devices->markResetConfirmed();
    // No default is needed: an unknown method has returned in the first switch. A new reset method
    // must be added to both.
    switch (resetMethod) {
    case MainWindow::StopStore: store->setState(GcfgStoreSetting::Reset); break;
    case MainWindow::DisconnectDevice: store->windingUp(false); break;
    case MainWindow::ExitProgram: store->windingUp(true); break;
    }
    return MainWindow::PopWindowConfirmed;
}

QString StorageControls::storePath() const
{
    if (m_window->saveFilePosition() != MainWindow::SaveToPc)
        return m_window->getInstrumentStorePath();
    // The documents folder serves only as the fallback when no path is configured.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return m_window->configuration()
        ->value(SettingsKeys::SysSaveFilePath, documents + QLatin1String(DefaultSaveFolder))
        .toString();
}
