/*
 * Runs the cycle-by-cycle measurement: it sends the commands, takes in the instrument's packets
 * and passes the results to the window. Start and reset only send; the state moves when a status
 * event comes back through onCycleUpdated() to updateStatus(), which drops the old data on
 * entering Idle or Started. Data packets fill the cache that measureData() reads for the table
 * cells, while count and over-range events feed the status strip. The window is looked up at each
 * use and may be absent, so the module keeps its state without relying on it.
 */
#include "CycleMeasure.h"

#include "ConnectManager.h"
#include "CycleCommands.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "InstrumentCommands.h"
#include "PacketFormat.h"
#include "SettingsAccess.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>

namespace {

constexpr int StatusPayloadSize = 4;
constexpr int FlagPayloadSize = 1;
constexpr quint32 ExternalClockSource = FormCycleConfigure::ExternalClockSource;
const QString FirstColumnTitle = QStringLiteral("No.");

// Start attempts refused while measuring, over the whole run.
int s_refusedStarts = 0;

const char *payloadOf(const PACKET_DATA_S *packet)
{
    return reinterpret_cast<const char *>(packet) + PacketFormat::HeaderSize;
}

// Reads four bytes, so the caller must have checked the payload length first, as
// handleStatusPacket() does. The read copes with any alignment and with the host's byte order.
qint32 payloadInt(const PACKET_DATA_S *packet)
{
    return qFromLittleEndian<qint32>(payloadOf(packet));
}

} // namespace

CycleMeasure::CycleMeasure(QObject *parent)
    : IModule(parent), m_dataCache(std::make_unique<CycleMeasureDataCache>())
{
    // The item record has loaded its titles from the store by now, so the columns are complete
    // from the start.
    refreshColumnTitles();
}

CycleMeasure::~CycleMeasure() = default;

// The module is built on the first call and has no parent, so it lives until the program ends. The
// connections are made inside the initializer and therefore only once.
CycleMeasure *CycleMeasure::instance()
{
    static CycleMeasure *module = [] {
        auto *created = new CycleMeasure();
        // Idle has to come first: setCycleConfigs() answers NotReset to a form record in any other
        // state.
        created->updateStatus(Idle);
        created->setCycleConfigs(&created->m_formConfig);
        if (GcfgDataMotor *motor = GcfgDataMotor::instance())
            connect(motor, &GcfgDataMotor::sigMotorUnitChanged, created, &CycleMeasure::onMotorUnitChanged);
        // The cell texts are made as records arrive, in the digits of the time.
        if (GcfgDataSystem *system = GcfgDataSystem::instance())
            connect(system, &GcfgDataSystem::resolutionChanged, created, &CycleMeasure::onResolutionChanged);
        return created;
    }();
    return module;
}

// Translated on each call, so the text follows the current language; a status not listed gives an
// empty string.
QString CycleMeasure::statusText(int status)
{
    switch (status) {
    case Idle: return tr("Reset");
    case Started: return tr("Start");
    case Completed: return tr("Complete");
    case TimedOut: return tr("TimeOut");
    case FrequencyError: return tr("Freq Error");
    default: return QString();
    }
}

void CycleMeasure::guiInit()
{
    if (CycleWindowHost *window = CycleWindowHost::current()) {
        window->onWiringChanged(int(GPowerAnalyzer::instance()->wiringGroupMask()));
        window->refreshFromConfig();
    }
    // Also sets the total to 0, so the next count event is treated as the first of a measurement
    // and scrolls to the stored page.
    clearMeasureData();
    if (CycleWindowHost *window = CycleWindowHost::current())
        window->resetView();
    m_formConfig.readSettings();
    // Unlike the form settings, which are read from the store, the list items return to their
    // defaults here, in the store as well.
    m_itemConfig.setDefault();
    m_dataCache->setConfig(&m_itemConfig);
    refreshColumnTitles();
}

int CycleMeasure::startCycleMeasure()
{
    // The test uses the state the instrument last reported, not m_requestedStatus.
    if (m_cycleStatus == Started) {
        ++s_refusedStarts;
        qDebug() << "startIndex:" << s_refusedStarts << "m_cycleStatus:" << m_cycleStatus;
        return RestartRefused;
    }
    sendCommand(QString(CycleCommands::Start));
    // Only the request is noted. m_cycleStatus changes in updateStatus() once the instrument
    // reports the start, and the old records are cleared then too.
    m_requestedStatus = Started;
    emit CycleMeasureStatusChanged();
    return Applied;
}

// Sent in any state. The data stays until the instrument reports Idle.
int CycleMeasure::resetCycleMeasure()
{
    sendCommand(QString(CycleCommands::Reset));
    return Applied;
}

// A form record is taken only in Idle, and a refusal returns before anything is changed or
// printed. An item record is taken in any state and also rebuilds the column titles. A record of
// neither kind yields WrongRecord, though the cache and the status strip are still refreshed.
int CycleMeasure::setCycleConfigs(CycleConfigure *cfg)
{
    if (!cfg)
        return NoConfig;
    int result = WrongRecord;
    if (cfg->configType() == CycleConfigure::FormConfig) {
        if (auto *form = dynamic_cast<FormCycleConfigure *>(cfg)) {
            if (m_cycleStatus != Idle) {
                qDebug() << "m_cycleStatus=" << m_cycleStatus;
                return NotReset;
            }
            m_formConfig.setBlock(form->block());
            result = Applied;
        }
    } else if (cfg->configType() == CycleConfigure::ItemConfig) {
        if (auto *item = dynamic_cast<ItemCycleConfigure *>(cfg)) {
            m_itemConfig.copyFrom(*item);
            refreshColumnTitles();
            if (CycleWindowHost *window = CycleWindowHost::current()) {
                window->resetView();
                // The cursor row counts from 1 and the table from 0. With 5 cycles, cursor 3 goes
                // to row 2, and cursor 8 lies past the end and goes to row 0. With no cycles the
                // view stays where resetView() left it.
                const int cursor = m_itemConfig.cursorNum();
                if (m_totalCycleCount > 0 && cursor <= m_totalCycleCount)
                    window->goToRow(cursor - 1, QAbstractItemView::EnsureVisible, false);
                else if (m_totalCycleCount != 0 && cursor > m_totalCycleCount)
                    window->goToRow(0, QAbstractItemView::EnsureVisible, false);
            }
            result = Applied;
        }
    }
    // Constructing the record stores back what the store holds, corrected.
    const FormCycleConfigure correctedInStore;
    m_dataCache->setConfig(&m_itemConfig);
    updateStatusDisplay(m_totalCycleCount);
    printConfig(cfg);
    return result;
}

int CycleMeasure::updateStatus(int status)
{
    // Set even when the state is unchanged, so a repeated report still brings the request back in
    // line with the instrument.
    m_requestedStatus = status;
    if (status == m_cycleStatus)
        return Applied;
    m_cycleStatus = CYCLE_MEASURE_STATUS_T(status);
    // Both states begin with an empty table, so the records, the count and the over-range flags
    // go, and the page returns to 1. Completed, TimedOut and FrequencyError keep the data on view.
    if (status == Idle || status == Started) {
        clearMeasureData();
        SettingsAccess::setValue(QString(SettingsKeys::GuiCyclePageNo), 1);
        if (CycleWindowHost *window = CycleWindowHost::current())
            window->resetView();
        // Constructing the record stores back what the store holds, corrected.
        const FormCycleConfigure correctedInStore;
        m_dataCache->setConfig(&m_itemConfig);
    }
    // Unknown is recorded without refreshing the display or telling the listeners.
    if (status == Unknown)
        return Applied;
    qDebug() << "totalCycleCounts=" << m_totalCycleCount;
    updateStatusDisplay(m_totalCycleCount);
    if (CycleWindowHost *window = CycleWindowHost::current())
        window->setTotalCount(m_totalCycleCount);
    emit CycleMeasureStatusChanged();
    return Applied;
}

// The count, the records and the flags belong to one measurement and are dropped together; a count
// left over would stop the next count event from being treated as the first.
void CycleMeasure::clearMeasureData()
{
    m_totalCycleCount = 0;
    m_dataCache->clear();
    m_overRange.clear();
    if (CycleWindowHost *window = CycleWindowHost::current())
        window->resetTable();
}

void CycleMeasure::onCycleUpdated(PACKET_DATA_S *packet)
{
    if (!packet)
        return;
    // Both data packet types are handled alike, and one with another subtype adds nothing. Status
    // packets emit the enable signal even when their event is ignored, and any packet that is not
    // null asks for a repaint.
    if (packet->type == PacketFormat::DataPacket || packet->type == PacketFormat::DataPacketAlt) {
        if (packet->subType == DataSubType)
            addRecords(packet);
    } else if (packet->type == PacketFormat::StatusPacket) {
        handleStatusPacket(packet);
        emit CycleMeasureEnableStatusChanged();
    }
    if (CycleWindowHost *window = CycleWindowHost::current())
        window->requestRepaint();
}

void CycleMeasure::addRecords(const PACKET_DATA_S *packet)
{
    const char *payload = payloadOf(packet);
    // The length counts payload bytes, and the division drops an incomplete record at the end: two
    // and a half records' worth gives two.
    const quint32 records = packet->length / quint32(CycleMeasureDataCache::RecordSize);
    for (quint32 i = 0; i < records; ++i) {
        const char *bytes = payload + i * quint32(CycleMeasureDataCache::RecordSize);
        CYCLE_DATA_RECORD_S record;
        record.key = qFromLittleEndian<qint32>(bytes + offsetof(CYCLE_DATA_RECORD_S, key));
        // Slots marked with the unused key carry no cycle and must not reach the cache.
        if (record.key == CycleMeasureDataCache::UnusedKey)
            continue;
        record.rangeFlag = qFromLittleEndian<qint32>(bytes + offsetof(CYCLE_DATA_RECORD_S, rangeFlag));
        // The value is fetched as an integer so that the byte order can be corrected, then its
        // bits are copied unchanged; a cast would convert the number instead.
        const quint64 bits = qFromLittleEndian<quint64>(bytes + offsetof(CYCLE_DATA_RECORD_S, value));
        std::memcpy(&record.value, &bits, sizeof record.value);
        m_dataCache->addRecord(record);
    }
}

// The payload size depends on the event: status and count carry four bytes, the over-range events
// one. Other events are dropped without a warning, while a short payload is logged and ignored
// before any of it is read.
void CycleMeasure::handleStatusPacket(const PACKET_DATA_S *packet)
{
    const quint32 event = packet->status;
    const bool wide = event == StatusEvent || event == CycleCountEvent;
    const bool flag = event == SpeedOverRangeEvent || event == TorqueOverRangeEvent;
    if (!wide && !flag)
        return;
    const quint32 needed = wide ? StatusPayloadSize : FlagPayloadSize;
    if (packet->length < needed) {
        qWarning() << "cycle event" << event << "with a payload of" << packet->length << "bytes, needs" << needed;
        return;
    }
    switch (event) {
    case StatusEvent: {
        const qint32 status = payloadInt(packet);
        // updateStatus() casts the number to the enumeration without checking, so this is where
        // the range is enforced.
        if (status < Idle || status >= StatusCount) {
            qWarning() << "cycle status" << status << "is none the program knows; kept" << m_cycleStatus;
            return;
        }
        updateStatus(status);
        break;
    }
    case SpeedOverRangeEvent:
    case TorqueOverRangeEvent:
        // Any nonzero byte sets the flag. It holds until the next event of its kind or until
        // clearMeasureData().
        m_overRange.insert(event == SpeedOverRangeEvent ? SpeedFlag : TorqueFlag, payloadOf(packet)[0] != 0);
        updateStatusDisplay(m_totalCycleCount);
        break;
    case CycleCountEvent: {
        const qint32 count = payloadInt(packet);
        if (count == m_totalCycleCount)
            return;
        const int previous = m_totalCycleCount;
        m_totalCycleCount = count;
        CycleWindowHost *window = CycleWindowHost::current();
        if (window)
            window->setTotalCount(count);
        // Only the first count after a clear moves the view, so later counts do not pull the user
        // away from the rows being read.
        if (previous == 0 && window) {
            const int page = SettingsAccess::value(QString(SettingsKeys::GuiCyclePageNo), 1).toInt();
            // Pages count from 1 and rows from 0: page 1 starts at row 0, page 3 at 2 *
            // RowsPerPage.
            window->goToRow(page * RowsPerPage - RowsPerPage, QAbstractItemView::PositionAtTop, false);
        }
        updateStatusDisplay(count);
        break;
    }
    default: break;
    }
}

// Answers false for rows beyond the configured number of cycles without asking the cache: with 100
// cycles, rows 0 to 99 are valid. The sign is tested first because a negative row would turn into
// a huge unsigned number.
bool CycleMeasure::measureData(int row, int column, CYCLE_CELL_DATA_TYPE *out) const
{
    // The form block follows the store: every form change reaches the module
    // through setCycleConfigs, and every status and set-up reads it again.
    if (row < 0 || quint32(row) >= m_formConfig.block().cycleCount)
        return false;
    return m_dataCache->getCellData(row, column, out);
}

void CycleMeasure::sendCommand(const QString &text)
{
    ConnectManager::instance()->sendCommand(text);
}

// The source text comes straight from the settings store, whereas the state and the flags are the
// module's own.
CycleStatusStrip CycleMeasure::statusStrip(int count) const
{
    CycleStatusStrip strip;
    strip.status = statusText(m_cycleStatus);
    strip.syncSource = cycleSyncSourceText();
    strip.cycleCount = QString::number(count);
    strip.speedOverRange = isOverRange(SpeedFlag);
    strip.torqueOverRange = isOverRange(TorqueFlag);
    strip.motorShown = GPowerAnalyzer::instance()->motorInSlot8();
    return strip;
}

void CycleMeasure::updateStatusDisplay(int count)
{
    if (CycleWindowHost *window = CycleWindowHost::current())
        window->updateStatusDisplay(statusStrip(count));
}

// Column 0 holds the row number, so list item n stands in column n + 1. This list is a copy and
// has to be rebuilt after every change to the item titles.
void CycleMeasure::refreshColumnTitles()
{
    m_columnTitles = QStringList{FirstColumnTitle} + m_itemConfig.itemTitles();
}

void CycleMeasure::initMeasureWindow()
{
    // The pending flag makes this copy happen once, and it stays set until a motor card is found
    // in the eighth slot.
    if (m_motorSyncPending && GPowerAnalyzer::instance()->motorInSlot8()) {
        m_motorSyncPending = false;
        SettingsAccess::setValue(QString::fromLatin1(MotorSlotSyncKey),
                                 SettingsAccess::value(QString::fromLatin1(MotorSyncKey), 0).toInt());
    }
    // A fresh record reads the store, so this picks up changes made through other records.
    m_itemConfig.copyFrom(ItemCycleConfigure());
    m_formConfig.readSettings();
    refreshColumnTitles();
    if (CycleWindowHost *window = CycleWindowHost::current())
        window->initMenus();
    // The clear goes out before the data request, so that the request is not wiped by it.
    sendCommand(QString(InstrumentCommands::ClearDataType));
    sendCommand(DisplayQueries::cycle());
}

void CycleMeasure::resetOnClose()
{
    // Quietly: the windows are going, nobody is left to be told.
    m_cycleStatus = Idle;
    m_requestedStatus = Idle;
    clearMeasureData();
    if (CycleWindowHost *window = CycleWindowHost::current()) {
        window->setTotalCount(0);
        window->closeConfigPage();
    }
}

void CycleMeasure::retranslateUi()
{
    if (CycleWindowHost *window = CycleWindowHost::current())
        window->retranslate();
    // The strip holds finished text, so it has to be built again to appear in the new language.
    updateStatusDisplay(m_totalCycleCount);
}

void CycleMeasure::attachWindow()
{
    CycleWindowHost *window = CycleWindowHost::current();
    if (!window)
        return;
    window->initMenuConnections();
    window->setTotalCount(m_totalCycleCount);
    updateStatusDisplay(m_totalCycleCount);
}

void CycleMeasure::onResolutionChanged()
{
    m_dataCache->refreshTexts();
    if (CycleWindowHost *window = CycleWindowHost::current())
        window->requestRepaint();
}

void CycleMeasure::onMotorUnitChanged()
{
    // The titles contain the unit, so they are rebuilt before the column list is copied from them.
    m_itemConfig.updataMotorUnit();
    refreshColumnTitles();
}

void CycleMeasure::printConfig(CycleConfigure *cfg) const
{
    if (!cfg)
        return;
    qDebug() << "config type = " << cfg->configType();
    if (const auto *item = dynamic_cast<const ItemCycleConfigure *>(cfg)) {
        // A list item number outside 0 to 9 gives -1, which prints as function 255, type 3 and
        // channel 63.
        const int code = item->itemFuncType(item->listItemNum());
        qDebug() << "listItemNum" << item->listItemNum() << "cursorNum" << item->cursorNum();
        qDebug() << "config" << code << "Functype = " << ItemCycleConfigure::functionOf(code)
                 << "dataType = " << ItemCycleConfigure::typeOf(code)
                 << "elementId = " << ItemCycleConfigure::channelOf(code);
    } else if (const auto *form = dynamic_cast<const FormCycleConfigure *>(cfg)) {
        const CYCLE_FORM_CONFIG_TYPE &block = form->block();
        qDebug() << "cycleCount = " << block.cycleCount << "syncSrc = " << block.syncSrc
                 << "trigerSrc = " << block.trigerSrc << "trigerPole = " << block.trigerPole
                 << "trigerType = " << block.trigerType << "trigerThresHold = " << block.trigerThresHold
                 << "trigerPosition = " << block.trigerPosition << "trigerTimeOut = " << block.trigerTimeOut
                 << "syncSlope = " << block.syncSlope;
    }
}

// True only when nothing else occupies the instrument: no hold, integration, synchronous
// measurement, storing, flicker, LVRT or harmonic measurement. For integration, flicker and LVRT,
// a missing instance counts as not running.
bool isCycleAvailable()
{
    if (SettingsAccess::value(QString(SettingsKeys::SysHoldState), false).toBool())
        return false;
    if (const GcfgDataInteg *integ = GcfgDataInteg::instance(); integ && integ->isIntegrating())
        return false;
    if (GcfgDataMeasure::getSyncMeasure() == GcfgDataMeasure::SyncMeasureOn)
        return false;
    if (GcfgStoreSetting::instance()->state() != GcfgStoreSetting::Reset)
        return false;
    if (const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
        flicker && flicker->getMeasureStatus() != GcfgDataFlicker::StateReset)
        return false;
    if (const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance(); lvrt && lvrt->status != GcfgDataLVRT::NoData)
        return false;
    return GcfgDataIecHarmonic::getMeasureState() != GcfgDataIecHarmonic::IEC_MEASURE_START;
}

QString cycleSyncSourceText()
{
    const quint32 source = SettingsAccess::value(QString(SettingsKeys::GuiCycleSyncSrc), 0).toUInt();
    // Even numbers are voltages and odd ones currents, two per element: 0 gives U1, 5 gives I3, 15
    // gives I8. 16 is the external clock and anything higher reads NONE.
    if (source < ExternalClockSource)
        return QStringLiteral("%1%2").arg(source % 2 == 0 ? QLatin1Char('U') : QLatin1Char('I')).arg(source / 2 + 1);
    if (source == ExternalClockSource)
        return QStringLiteral("EXTCLK");
    return QStringLiteral("NONE");
}
