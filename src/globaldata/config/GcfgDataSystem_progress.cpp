/*
 * Carries out the system initialisation and the language switch, and covers the waiting time with
 * a modal progress dialog. A request sends its commands and starts the dialog together with a
 * timer; the dialog goes away when a close slot is called or the time runs out. After an
 * initialisation, slotCloseInitProgress also sends the setting data command and brings the numeric
 * display back to its first page. m_progressDialog is the shared state: it is null exactly when no
 * dialog is up, and the start and close paths both rely on that.
 */
#include "GcfgDataSystem.h"

#include "BoxStacking.h"
#include "ConfigModelHost.h"
#include "GcfgDataNumeric.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "ProgressInitDialog.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "SystemCommands.h"

#include <QDebug>
#include <QTimer>

namespace {

// The start view after an initialisation: first page and first item.
constexpr int FirstPage = 1;
constexpr int FirstItem = 1;

} // namespace

void GcfgDataSystem::initializeSystemConf(const QVariant &value, int channel)
{
    Q_UNUSED(value)
    Q_UNUSED(channel)
    ConfigModelHost *host = ConfigModelHost::current();
    // Without a host there is nobody to ask, which counts as a refusal: no setting is touched and
    // no command is sent.
    if (!host || !host->confirm(tr("Initialize"), tr("All Settings will be Initialized.Sure to execute?")))
        return;

    // The pages take list indexes while the settings below take the values themselves, so these
    // lines must keep naming the same defaults.
    updatePage(SystemConfigViewName, "crestractorSelection", "index", int(CrestThree));
    updatePage(SystemConfigViewName, "reselutionOne", "index", 1);
    SettingsAccess::setValue(SettingsKeys::GuiWaveCrestFactor, QLatin1String(DefaultCrestFactor));
    SettingsAccess::setValue(SettingsKeys::SysPResolution, DefaultResolution);
    sendCommand(SystemCommands::InitCrestFactor);
    sendCommand(SystemCommands::InitResolution);
    sendCommand(SystemCommands::Initialize);
    // The trend data connects to this signal and puts its built-in user function names back.
    emit sigSystemInit();
    startProgress(tr("System init..."));
}

void GcfgDataSystem::setLanguage(const QVariant &value, int index)
{
    Q_UNUSED(value)
    startProgress(tr("Language switching..."));
    // The setting stores the index, while the command carries the language name in upper case.
    const QString name = m_languageNames.value(index);
    SettingsAccess::setValue(SettingsKeys::SysLanguage, index);
    sendCommand(QString(SystemCommands::MessageLanguage).arg(name.toUpper()));
}

void GcfgDataSystem::startProgress(const QString &label)
{
    // Starting a running timer restarts it, so a second request gets the full time again.
    m_progressTimer->start(m_progressTimeoutMs);
    // A second request while one is shown takes over the shown dialog: a
    // second dialog would leave the first on screen with its grab.
    if (m_progressDialog) {
        m_progressDialog->setLabelText(label);
        return;
    }
    m_progressDialog = new ProgressInitDialog(label, QString(), 0, 0);
    ProgressInitDialog *dialog = m_progressDialog;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setWindowFlags(BoxStacking::ModalBoxFlags);
    dialog->setStyleSheet(QStringLiteral("color:black;"));
    dialog->setMinimumDuration(0);
    ConfigModelHost *host = ConfigModelHost::current();
    const QRect frame = host ? host->windowFrame() : QRect();
    // Centres the dialog on the main window. A frame at x 100 with width 1000 and a dialog 300
    // wide give 100 + 500 - 150 = 450. Without a valid frame the dialog keeps its default place.
    if (frame.isValid())
        dialog->move(frame.x() + frame.width() / 2 - dialog->width() / 2,
                     frame.y() + frame.height() / 2 - dialog->height() / 2);
    dialog->show();
    // The grabs come after show() because only a visible widget can grab the mouse. closeProgress
    // must release both.
    dialog->grabKeyboard();
    dialog->grabMouse();
}

void GcfgDataSystem::closeProgress()
{
    // Can be called at any time and repeatedly: with no dialog up, it only stops the timer.
    if (m_progressTimer)
        m_progressTimer->stop();
    if (!m_progressDialog)
        return;
    ProgressInitDialog *dialog = m_progressDialog;
    // The member is cleared before the dialog is closed, so a call that comes in during closing
    // finds no dialog and cannot delete it twice.
    m_progressDialog = nullptr;
    dialog->setCloseEnabled(true);
    dialog->releaseMouse();
    dialog->releaseKeyboard();
    dialog->close();
    delete dialog;
}

void GcfgDataSystem::slotCloseProgress()
{
    if (m_progressDialog)
        qDebug() << "close progress";
    closeProgress();
}

void GcfgDataSystem::onTimeout()
{
    closeProgress();
}

void GcfgDataSystem::slotDisconnectCloseProgress()
{
    closeProgress();
}

void GcfgDataSystem::slotCloseInitProgress()
{
    // The dialog goes first, so its keyboard and mouse grabs are gone before the windows are
    // rearranged.
    slotCloseProgress();
    slotExecuteInit();
}

void GcfgDataSystem::slotExecuteInit()
{
    sendCommand(SystemCommands::SettingData);
    qDebug() << "Setting Data Scpi";
    ConfigModelHost *host = ConfigModelHost::current();
    if (host)
        host->resetWindowButtons();

    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    GglobalDataTable *hub = GglobalDataTable::instance();
    // The numeric module may be absent; the shown windows and the host are still switched to the
    // numeric display then.
    if (numeric)
        numeric->setPageMode(GcfgDataNumeric::Item32);
    hub->setShownWindows(MW_NUMERIC);
    if (numeric) {
        // The page change and the signals after it all carry page 1, so tab bar, harmonic lists
        // and left page agree on the start page.
        numeric->slotNumItemPageChange(FirstPage);
        emit numeric->sigNumAllPageReset(FirstPage);
        emit numeric->sigCurTabbarIndexChanged(FirstPage);
        emit numeric->sigHarmListDoublePageChanged(FirstPage);
        emit numeric->sigHarmListSinglePageChanged(FirstPage);
        emit numeric->sigInitLeftPage(FirstPage);
        numeric->setSelectItem(FirstItem);
    }
    hub->addShownWindows(MW_NUMERIC);
    if (host)
        host->showNumericAlone();
}
