/*
 * Runs a raw-data dump on the instrument by sending it commands and waiting for its status
 * packets. onStart checks the state, locks the controls, shows a modal progress dialog, starts a
 * timer and last sends the start command. The dump ends by a status packet or by onSaveFinished,
 * and both paths go through closeProgressDialog and releaseControls, which tolerate a second call.
 * Capacity packets feed the bar, the text and the test for free space. reloadSettings must run
 * before the window is shown, as the constructor leaves the set of present elements empty.
 */
#include "RawDataStorage.h"

#include "BoxStacking.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataWave.h"
#include "GcfgStoreSetting.h"
#include "MeasureWindow.h"
#include "MessageBoxInfo.h"
#include "NativeWindow.h"
#include "PacketFormat.h"
#include "RawDataCommands.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ProgressInitDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>

namespace {
// Turns null by itself when the window is deleted, so existing() then returns null and instance()
// makes a new window.
QPointer<RawDataStorage> g_instance;
// Both functions are empty until setServices runs, so each use tests them first. They are read at
// the time of use, so the services may be set before or after the window is made.
RawDataStorage::Services g_services;
int g_saveTimerOverrideMs = 0;

constexpr quint64 BytesPerGigabyte = quint64(1) << 30;
// The instrument keeps this much of its drive for itself.
constexpr quint64 ReservedGigabytes = 32;
constexpr int DefaultSaveTimeMs = 30000;
// Stands for a missing setting. It matches no entry of SaveTimes, so reloadSettings falls back to
// row 0, which is 10 seconds.
constexpr int UnsetSaveTime = 1;
const char ContentStyle[] = "background-color: rgb(185, 212, 223);  border-radius: 4px;";
const char RedBarStyle[] = "QProgressBar::chunk{background-color:#FF0000;} QProgressBar{text-align:center;}";
const char BlueBarStyle[] = "QProgressBar::chunk{background-color:#025ECF;} QProgressBar{text-align:center;}";
// The backgrounds go on the window's style sheet and the chunk colours on the bar's own, so
// changing one leaves the other in force.
const char Background512[] = "QProgressBar#progressBar{border-image:url(:/RawData/GrayCapacity_512G.png)}";
const char Background128[] = "QProgressBar#progressBar{border-image:url(:/RawData/GrayCapacity_128G.png)}";

// A stored value that is not a number gives 0, so callers must test for 0 before they divide by it
// or pick a picture.
quint64 totalGigabytes()
{
    return SettingsAccess::value(QString(SettingsKeys::GuiRawDataAllSize), RawDataStorage::DefaultTotalGigabytes).toULongLong();
}

bool lvrtDisplayOn()
{
    const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    return lvrt && lvrt->lvrtModeOn;
}

void setTriggerControlsEnabled(bool enabled)
{
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->setTriggerControlsEnabled(enabled);
}
} // namespace

void RawDataStorage::setServices(const Services &services)
{
    g_services = services;
}

void RawDataStorage::setSaveTimerIntervalOverride(int milliseconds)
{
    g_saveTimerOverrideMs = milliseconds;
}

// The available capacity starts at 0, so onStart refuses a dump until the first capacity report
// has arrived.
RawDataStorage::RawDataStorage()
    : BaseSettingWidget(nullptr)
{
    setObjectName(QStringLiteral("RawDataStorage"));
    buildForm();
    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);

    // clicked, unlike toggled, is not emitted by setChecked, so loading the boxes from the
    // settings sends no element commands.
    for (QCheckBox *box : m_elementBoxes)
        connect(box, &QCheckBox::clicked, this, &RawDataStorage::setCheckBoxStatus);
    connect(m_startButton, &QPushButton::clicked, this, &RawDataStorage::onStart);
    connect(m_saveTimer, &QTimer::timeout, this, &RawDataStorage::onSaveFinished);
    // activated comes only from the user's choice. reloadSettings therefore calls
    // onSaveTimeChanged itself after it sets the row.
    connect(m_saveTimeBox, QOverload<int>::of(&QComboBox::activated), this, &RawDataStorage::onSaveTimeChanged);
    connect(this, &RawDataStorage::updateAvailableMemSize, this, &RawDataStorage::onUpdateAvailableMemSize);

    refreshCapacityProgressBG();
    retranslate();
}

void RawDataStorage::buildForm()
{
    setFixedSize(1000, 300);
    contentWidget->setStyleSheet(QString::fromLatin1(ContentStyle));
    auto *grid = new QGridLayout(contentWidget);

    m_elementLabel = new QLabel(contentWidget);
    m_elementLabel->setObjectName(QStringLiteral("elementLabel"));
    grid->addWidget(m_elementLabel, 0, 0);
    auto *boxes = new QHBoxLayout;
    for (int index = 0; index < ElementCount; ++index) {
        auto *box = new QCheckBox(contentWidget);
        box->setObjectName(QStringLiteral("element%1CheckBox").arg(index + 1));
        boxes->addWidget(box);
        m_elementBoxes[size_t(index)] = box;
    }
    grid->addLayout(boxes, 0, 1);

    m_saveTimeLabel = new QLabel(contentWidget);
    grid->addWidget(m_saveTimeLabel, 1, 0);
    m_saveTimeBox = new QComboBox(contentWidget);
    m_saveTimeBox->setObjectName(QStringLiteral("saveTimeComboBox"));
    // Empty rows hold the places, one for each entry of SaveTimes; retranslate fills in the texts.
    // The row number serves as the index into SaveTimes from then on.
    for (size_t row = 0; row < SaveTimes.size(); ++row)
        m_saveTimeBox->addItem(QString());
    grid->addWidget(m_saveTimeBox, 1, 1, Qt::AlignLeft);

    m_capacityLabel = new QLabel(contentWidget);
    grid->addWidget(m_capacityLabel, 2, 0);
    m_progressBar = new QProgressBar(contentWidget);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    grid->addWidget(m_progressBar, 2, 1);
    m_capacityUpdateLabel = new QLabel(contentWidget);
    m_capacityUpdateLabel->setObjectName(QStringLiteral("m_capacityUpdateLabel"));
    grid->addWidget(m_capacityUpdateLabel, 3, 1);

    m_startButton = new QPushButton(contentWidget);
    m_startButton->setObjectName(QStringLiteral("StartButton"));
    grid->addWidget(m_startButton, 4, 1, Qt::AlignRight);
}

RawDataStorage *RawDataStorage::instance()
{
    if (!g_instance)
        g_instance = new RawDataStorage;
    return g_instance;
}

RawDataStorage *RawDataStorage::existing()
{
    return g_instance;
}

RawDataStorage::~RawDataStorage()
{
    // A top-level dialog of its own, not a child.
    delete m_progressDialog;
}

void RawDataStorage::destroyInstance()
{
    delete g_instance.data();
}

// A missing object does not mean the same in each test: without an analyzer the mode counts as
// normal, and without integration, store or LVRT data those tests pass, but without the wave
// settings the trigger mode is unknown and the answer is no.
bool RawDataStorage::isSaveAllowed()
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const int mode = analyzer ? int(analyzer->measureMode()) : int(MM_NORMAL);
    if (mode == MM_IEC_HARMONIC || mode == MM_FFT || mode == MM_FLICKER || mode == MM_CYCLE)
        return false;
    if (const GcfgDataInteg *integ = GcfgDataInteg::instance(); integ && integ->isIntegrating())
        return false;
    if (const GcfgStoreSetting *store = GcfgStoreSetting::instance();
        store && store->state() != GcfgStoreSetting::Reset)
        return false;
    const GcfgDataWave *wave = GcfgDataWave::instance();
    if (!wave || wave->triggerMode() != GcfgDataWave::TriggerOff)
        return false;
    if (SettingsAccess::value(QString(SettingsKeys::SysHoldState), false).toBool()
        || SettingsAccess::value(QString(SettingsKeys::SysUpdateRateAuto), false).toBool())
        return false;
    if (GcfgDataMeasure::getSyncMeasure() == 1)
        return false;
    const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    return !lvrt || lvrt->status == GcfgDataLVRT::NoData;
}

// For example, 500 MiB is shown as 1, 2.5 GiB as 2, and only 0 bytes as 0, so a drive with a
// little room left never reads as full.
quint64 RawDataStorage::shownGigabytes(quint64 bytes)
{
    if (bytes == 0)
        return 0;
    return bytes < BytesPerGigabyte ? 1 : bytes / BytesPerGigabyte;
}

void RawDataStorage::reloadSettings()
{
    m_progressBar->setTextVisible(false);
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const quint32 present = analyzer ? analyzer->elementMask() : 0;
    m_presentBoxes.clear();
    // Bit 0 stands for element 1: a mask of 5 makes the boxes of elements 1 and 3 present.
    for (int index = 0; index < ElementCount; ++index) {
        if (present & (1u << index))
            m_presentBoxes.insert(index, m_elementBoxes[size_t(index)]);
    }

    // Element 1 alone is the default. The stored mask may still hold bits of absent elements;
    // their boxes are checked but hidden, and the bits stay until the next click on a box drops
    // them.
    m_elementMask = SettingsAccess::value(QString::fromLatin1(ElementsKey), 1).toInt();
    for (int index = 0; index < ElementCount; ++index) {
        QCheckBox *box = m_elementBoxes[size_t(index)];
        box->setVisible(m_presentBoxes.contains(index));
        box->setChecked(m_elementMask & (1 << index));
    }
    updateCheckBoxEnabling();

    const int seconds = SettingsAccess::value(QString::fromLatin1(SaveTimeKey), UnsetSaveTime).toInt();
    const auto found = std::find(SaveTimes.begin(), SaveTimes.end(), seconds);
    const int row = found == SaveTimes.end() ? 0 : int(found - SaveTimes.begin());
    m_saveTimeBox->setCurrentIndex(row);
    onSaveTimeChanged(row);
}

// Counts present boxes only, since a hidden checked box would let the user clear the last visible
// one. With elements 1 and 3 checked, both stay enabled; once 3 is cleared, box 1 is disabled
// until another is checked. onlyChecked has a meaning only when the count is exactly 1.
void RawDataStorage::updateCheckBoxEnabling()
{
    int checked = 0;
    QCheckBox *onlyChecked = nullptr;
    for (QCheckBox *box : qAsConst(m_presentBoxes)) {
        if (box->isChecked()) {
            ++checked;
            onlyChecked = box;
        }
    }
    // At least one element stays dumped: the last checked box cannot be cleared.
    for (QCheckBox *box : m_elementBoxes)
        box->setEnabled(checked != 1 || box != onlyChecked);
}

void RawDataStorage::setElementBoxesEnabled(bool enabled)
{
    for (QCheckBox *box : qAsConst(m_presentBoxes))
        box->setEnabled(enabled);
}

// Finds the element through sender(), so it has to be reached by a box's signal; a direct call
// only refreshes the enabling. Checking element 3 with a mask of 1 stores 1 | 4 = 5 and sends
// element number 3 with state 1.
void RawDataStorage::setCheckBoxStatus(bool state)
{
    updateCheckBoxEnabling();
    const auto found = std::find(m_elementBoxes.begin(), m_elementBoxes.end(), sender());
    if (found == m_elementBoxes.end())
        return;
    const int index = int(found - m_elementBoxes.begin());
    if (state)
        m_elementMask |= 1 << index;
    else
        m_elementMask &= ~(1 << index);
    // Absent elements are dropped before the mask is stored, because their hidden boxes give the
    // user no way to clear them.
    int presentMask = 0;
    for (int present : m_presentBoxes.keys())
        presentMask |= 1 << present;
    m_elementMask &= presentMask;
    SettingsAccess::setValue(QString::fromLatin1(ElementsKey), m_elementMask);
    ConnectManager::instance()->sendCommand(QString(RawDataCommands::Element).arg(index + 1).arg(state ? 1 : 0));
}

void RawDataStorage::onSaveTimeChanged(int index)
{
    // A combo box without a selection has index -1, which must not reach the array.
    if (index < 0 || index >= int(SaveTimes.size()))
        return;
    ConnectManager::instance()->sendCommand(QString(RawDataCommands::SaveTime).arg(SaveTimes[size_t(index)]));
}

void RawDataStorage::onStart()
{
    // The window may have been open since before a run or mode that forbids a dump began.
    if (!isSaveAllowed()) {
        qWarning("RawDataStorage: no dump while the instrument's state forbids one");
        return;
    }
    // Both refusals come before anything is locked, so returning here needs no release.
    if (m_availableCapacity == 0) {
        MessageBoxInfo::instance()->showMessage(
            tr("Warning"), tr("Measurement completed; please clear the manager because it fills up."),
            MessageBoxInfo::Information);
        return;
    }
    m_startButton->setEnabled(false);
    setElementBoxesEnabled(false);
    m_saving = true;
    // Kept for the whole dump, so the release passes the same value as the lock even if the LVRT
    // display is switched meanwhile.
    m_runControlsLocked = !lvrtDisplayOn();
    if (g_services.setConflictingControlsEnabled)
        g_services.setConflictingControlsEnabled(false, m_runControlsLocked);
    setTriggerControlsEnabled(false);

    // Made by the first dump: other windows look for progress dialogs among
    // the top-level windows.
    if (!m_progressDialog)
        m_progressDialog = new ProgressInitDialog(QString(), QString(), 0, 100);
    ProgressInitDialog *dialog = m_progressDialog;
    dialog->setLabelText(tr("The Raw Data is Saveing..."));
    dialog->setWindowModality(Qt::ApplicationModal);
    // Setting window flags hides a widget, so this has to come before show(). The grabs come after
    // it, because only a visible widget can grab the mouse.
    dialog->setWindowFlags(BoxStacking::ModalBoxFlags);
    dialog->setStyleSheet(QStringLiteral("color:black;"));
    dialog->setMinimumDuration(0);
    NativeWindow::centreOn(dialog, g_services.hostWindow ? g_services.hostWindow() : nullptr);
    dialog->setValue(0);
    dialog->show();
    dialog->grabKeyboard();
    dialog->grabMouse();
    // Doubles as the mark of an open dump dialog: closeProgressDialog does nothing while closing
    // is enabled.
    dialog->setCloseEnabled(false);

    const int row = m_saveTimeBox->currentIndex();
    const int saveMs = row >= 0 && row < int(SaveTimes.size()) ? SaveTimes[size_t(row)] * 1000 : DefaultSaveTimeMs;
    // The 30 s row gives 30 * 1000 + 10000 = 40000 ms. Starting a timer that still runs restarts
    // it, so a timeout left from an earlier dump cannot cut this one short.
    m_saveTimer->start(g_saveTimerOverrideMs > 0 ? g_saveTimerOverrideMs : saveMs + SaveTimerMarginMs);

    // Sent last, so the locks, the dialog and the timer are in place before the instrument can
    // answer.
    ConnectManager::instance()->sendCommand(QString(RawDataCommands::Start));
}

void RawDataStorage::onReceivedStatePackage(PACKET_DATA_S *packetData)
{
    if (!packetData) {
        qWarning() << "packetData is NULL!";
        return;
    }
    qDebug() << "received status = " << packetData->status;
    switch (packetData->status) {
    case CapacityStatus: {
        // The eight bytes of the capacity are read straight from behind the header, so a shorter
        // packet must be turned away first.
        if (packetData->length < sizeof(quint64)) {
            qWarning() << "A capacity report of" << packetData->length << "bytes is too short; ignored";
            return;
        }
        const auto *payload = reinterpret_cast<const uchar *>(packetData) + PacketFormat::HeaderSize;
        // The signal runs onUpdateAvailableMemSize directly in the same thread, so the new
        // capacity is in force when emit returns.
        emit updateAvailableMemSize(qFromLittleEndian<quint64>(payload));
        break;
    }
    case SaveEndStatus:
        endDump(tr("Save end.") + QLatin1Char('\n') + tr("Save Path : ") + displayedSavePath());
        break;
    case StorageFullStatus:
        endDump(tr("Measurement completed; please clear the memory because it fills up."));
        break;
    default: break;
    }
}

// Makes a text for display, not a path to open. With "/" as separator, a stored "/home/root/Data"
// becomes "Data", then "Data/RawDataSave/", and the chop removes the last separator.
QString RawDataStorage::displayedSavePath()
{
    const QString separator = QDir::separator();
    const QString defaultFolder = separator + QStringLiteral("home") + separator + QStringLiteral("root")
                                  + separator + QStringLiteral("Save");
    QString path = SettingsAccess::value(QString::fromLatin1(SaveFolderKey), defaultFolder).toString();
    path.remove(QStringLiteral("/home/root/"), Qt::CaseSensitive);
    path += QStringLiteral("/RawDataSave") + separator;
    path.chop(1);
    return path;
}

void RawDataStorage::closeProgressDialog()
{
    if (!m_progressDialog || m_progressDialog->isCloseEnabled())
        return;
    // Both grabs are given back before the dialog is hidden, so that keyboard and mouse reach the
    // other windows again.
    m_progressDialog->releaseKeyboard();
    m_progressDialog->releaseMouse();
    m_progressDialog->reset();
    m_progressDialog->hide();
    m_progressDialog->setCloseEnabled(true);
}

// Leaves the save timer running; its later timeout finds the dialog closed and m_saving false, so
// saveFinished is not emitted again. The queued call copies the message, and Qt drops it if this
// window is deleted first.
void RawDataStorage::endDump(const QString &message)
{
    closeProgressDialog();
    releaseControls();
    // The status came in the middle of the session's packet parsing: the
    // modal message runs once that is done, not inside it.
    QMetaObject::invokeMethod(
        this, [message] { MessageBoxInfo::instance()->showMessage(tr("Warning"), message, MessageBoxInfo::Information); },
        Qt::QueuedConnection);
}

void RawDataStorage::releaseControls()
{
    m_startButton->setEnabled(true);
    // This enables the last checked box as well, so updateCheckBoxEnabling has to follow and lock
    // it again.
    setElementBoxesEnabled(true);
    updateCheckBoxEnabling();
    if (!m_saving)
        return;
    // The controls are released once, by whichever end comes first.
    m_saving = false;
    if (g_services.setConflictingControlsEnabled)
        g_services.setConflictingControlsEnabled(true, m_runControlsLocked);
    setTriggerControlsEnabled(true);
    emit saveFinished();
}

// Gives no message, unlike endDump, since no status from the instrument tells how the dump went.
void RawDataStorage::onSaveFinished()
{
    closeProgressDialog();
    releaseControls();
}

void RawDataStorage::onUpdateAvailableMemSize(qulonglong size)
{
    m_availableCapacity = size;
    m_totalCapacity = totalGigabytes();
    if (m_totalCapacity != 0) {
        const qint64 total = qint64(m_totalCapacity);
        // Signed arithmetic lets the result fall below zero instead of wrapping. With a total of
        // 128 and 64 GiB free, (128 - 96) * 100 / 128 gives 25; with a total of 64 and 40 GiB free
        // it gives -12, and the bar keeps its value.
        const qint64 used = (total - qint64(shownGigabytes(size) + ReservedGigabytes)) * 100 / total;
        // A drive larger than the stated total leaves the bar as it was.
        if (used >= 0 && used <= 100) {
            m_usedPercentage = int(used);
            m_progressBar->setValue(m_usedPercentage);
        }
    }
    updateCapacityText();
    changeProgressBarColor();
    qDebug() << "availableSpace: " << size;
}

void RawDataStorage::updateCapacityText()
{
    m_capacityUpdateLabel->setText(tr("%1GB available").arg(shownGigabytes(m_availableCapacity))
                                   + QStringLiteral(", ") + tr("%1GB in all").arg(m_totalCapacity));
}

void RawDataStorage::changeProgressBarColor()
{
    // Red means exactly 0 bytes, the same test by which onStart refuses a dump.
    m_progressBar->setStyleSheet(QString::fromLatin1(m_availableCapacity == 0 ? RedBarStyle : BlueBarStyle));
}

void RawDataStorage::refreshCapacityProgressBG()
{
    const quint64 total = totalGigabytes();
    if (total == 0)
        return;
    // Any total other than 512 gets the 128 picture. The selector relies on the bar's object name,
    // progressBar.
    setStyleSheet(QString::fromLatin1(total == 512 ? Background512 : Background128));
}

void RawDataStorage::retranslate()
{
    setTitle(tr("Save Raw Data"));
    m_elementLabel->setText(tr("Element"));
    for (int index = 0; index < ElementCount; ++index)
        m_elementBoxes[size_t(index)]->setText(tr("Element%1").arg(index + 1));
    m_saveTimeLabel->setText(tr("Save Time "));
    // The texts must keep the order and number of SaveTimes, because the row picks the seconds.
    // Only the texts are replaced, so the selected row survives a change of language.
    const QStringList times = {tr("10s"), tr("30s"), tr("1min"), tr("2min"), tr("5min"), tr("10 min")};
    for (int row = 0; row < times.size(); ++row)
        m_saveTimeBox->setItemText(row, times.at(row));
    m_capacityLabel->setText(tr("Capacity"));
    m_startButton->setText(tr("Start"));
    updateCapacityText();
}
