/*
 * Runs the numeric window: it puts the page of the model's mode into the layout, requests that
 * page's data and turns readings into text that fits the channel's range. A mode change arrives as
 * a model signal in slotWorkAreaChange, which swaps the pages and then sends the queries.
 * Formatting runs from writeMeasureValue through measureFormat to the element or wiring ranges,
 * with results kept for one cell pass. Element and wiring ranges count as unknown until
 * slotNoteFirstDataRecieved has run, and again after resetWindow.
 */
#include "WinNumeric.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GcfgDataTrend.h"
#include "GsysElementNormal.h"
#include "NumericCellTexts.h"
#include "NumericValueFormat.h"
#include "RangeWindow.h"
#include "SettingsAccess.h"
#include "ValueFormat.h"

#include "ConnectManager.h"
#include "InstrumentCommands.h"
#include "SettingsKeys.h"
#include "ShownWindowsQuery.h"
#include "NumericSettingView.h"
#include "WinNumeric_itemAll.h"
#include "WinNumeric_itemHarmonicDouble.h"
#include "WinNumeric_itemHarmonicSingle.h"
#include "WinNumeric_itemNum.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Handed out by current(); null until the constructor has built the pages, and again once this
// window is destroyed.
WinNumeric *g_window = nullptr;

constexpr double MilliPerUnit = 1000.0;
constexpr int NoPrefixPadding = 3;
// Beside the digits of a reading: its sign, a blank and the prefix letter.
constexpr int MeasureMarkRoom = 3;

// The configured ranges of an element, 0 while no range window exists.
void configuredRange(int element, float *voltage, float *current)
{
    *voltage = 0.0f;
    *current = 0.0f;
    if (const RangeWindow *ranges = RangeWindow::current())
        ranges->getRange(element, voltage, current);
}

const ELEMENT_BOARD_CONFIG_TYPE *liveBoard(int element)
{
    // The result is null when the element has no object or its bit is not set. Callers then leave
    // out the ratios or skip their check, so they must test it before use.
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const GsysElementNormal *object = analyzer->elementObject(element);
    return object && analyzer->isElementBitSet(element) ? &object->boardConfig : nullptr;
}

// The current scale of an element's input: CT, and SF while scaling is on.
float currentScale(const ELEMENT_BOARD_CONFIG_TYPE &board)
{
    // With a CT ratio of 10 and a sensor ratio of 2 the scale is 20 while the sensor is on,
    // otherwise 10.
    return board.extSensorOn ? board.ctRatio * board.extSensorRatio : board.ctRatio;
}

float channelPowerFactor(int channel)
{
    if (NumericFormat::isElementChannel(channel))
        return NumericFormat::elementPowerRangeFactor(channel);
    // The wiring groups count from 0 for this factor, but from 1 for elementList in
    // wiringRangeValues.
    if (NumericFormat::isWiringChannel(channel))
        return wiringPowerRangeFactor(channel - NumericFormat::FirstWiringChannel);
    return 1.0f;
}

double rangeOfKind(int kind, float voltage, float current, float powerFactor)
{
    switch (kind) {
    case NumericFormat::VoltageKind:
        return voltage;
    case NumericFormat::CurrentKind:
        return current;
    case NumericFormat::PowerKind:
        // The voltage is widened first so that the whole product is worked out in double
        // precision.
        return double(voltage) * current * powerFactor / NumericFormat::PowerRangeDivisor;
    default:
        return 0.0;
    }
}
} // namespace

WinNumeric::WinNumeric(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Numeric"));
    // The item tables format their readings by this window's ranges.
    NumericItemText::setRangeFormatter(this);
    // The revision is advanced with each change made here to what the texts depend on: the
    // formatter, the ranges and the first-data flag.
    NumericTextRevision::advance();
    m_settings = new NumericSettingView(this);
    m_itemPage = new WinNumeric_itemNum(this);
    // Only the shown page stands in the layout. The others follow the
    // model's signals from now on but make their tables only when first
    // shown: the first frame waits for none of them, and each move of the
    // window to another parent (into its pane, into the split screen)
    // restyles every widget under it.
    m_allItemsPage = new WinNumeric_itemAll(this);
    m_allItemsPage->hide();
    m_doubleListPage = new WinNumeric_itemHarmonicDouble(this);
    m_doubleListPage->hide();
    m_singleListPage = new WinNumeric_itemHarmonicSingle(this);
    m_singleListPage->hide();
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_itemPage);
    // Only now the window answers for its pages: a page's first commands ask
    // for the shown windows' queries, which would reach pages not yet built.
    g_window = this;
    if (GcfgDataNumeric *model = GcfgDataNumeric::instance())
        connect(model, &GcfgDataNumeric::sigNumericSubWinChanged, this, &WinNumeric::slotWorkAreaChange);
    if (RangeWindow *ranges = RangeWindow::current())
        connect(ranges, &RangeWindow::rangeChanged, this, &WinNumeric::onRangeChanged);
    // The trend display skips the values this window shows as missing or in error.
    GcfgDataTrend::setValueStatusSource(
        [this](const GpckDataBasicItem::E_BasicItemInfo &item) { return itemValueState(item); });
    m_settings->onShow();
}

WinNumeric::~WinNumeric()
{
    // Only the registered window clears the shared hooks; one that a newer window has replaced
    // must leave the newer one's in place. The status source captures this window's pointer, so it
    // must be removed before the window is gone.
    if (g_window == this) {
        g_window = nullptr;
        NumericItemText::setRangeFormatter(nullptr);
        NumericTextRevision::advance();
        GcfgDataTrend::setValueStatusSource(nullptr);
    }
}

WinNumeric *WinNumeric::current()
{
    return g_window;
}

QWidget *WinNumeric::pageOfMode(int mode) const
{
    // An unknown mode gives null, and slotWorkAreaChange then leaves the present page where it is.
    switch (mode) {
    case GcfgDataNumeric::Item32:
        return m_itemPage;
    case GcfgDataNumeric::ItemAll:
        return m_allItemsPage;
    case GcfgDataNumeric::Single:
        return m_singleListPage;
    case GcfgDataNumeric::Double:
        return m_doubleListPage;
    default:
        return nullptr;
    }
}

void WinNumeric::onRangeChanged(bool isAutoRange)
{
    Q_UNUSED(isAutoRange)
    NumericTextRevision::advance();
    // Comes after the revision is advanced, so the repaint already runs under the new one.
    repaintValues();
}

void WinNumeric::repaintValues()
{
    // The item page repaints its own values; in the other modes, or without a model, the whole
    // window is updated.
    const GcfgDataNumeric *model = GcfgDataNumeric::instance();
    if (model && model->getPageMode() == GcfgDataNumeric::Item32)
        m_itemPage->repaintValues();
    else
        update();
}

QString WinNumeric::dataRequestCommand() const
{
    const GcfgDataNumeric *model = GcfgDataNumeric::instance();
    switch (model ? model->getPageMode() : 0) {
    case GcfgDataNumeric::Item32:
        return m_itemPage->dataRequestCommand();
    case GcfgDataNumeric::ItemAll:
        return m_allItemsPage->dataRequestCommand();
    case GcfgDataNumeric::Single:
        return m_singleListPage->dataRequestCommand();
    case GcfgDataNumeric::Double:
        return m_doubleListPage->dataRequestCommand();
    default:
        return QString();
    }
}

void WinNumeric::slotWorkAreaChange()
{
    const GcfgDataNumeric *model = GcfgDataNumeric::instance();
    if (QWidget *page = model ? pageOfMode(model->getPageMode()) : nullptr) {
        // The other pages leave the layout before the new one enters, so two pages never share it.
        // The loop relies on the mode values running upward from Item32 to Double.
        for (int mode = GcfgDataNumeric::Item32; mode <= GcfgDataNumeric::Double; ++mode) {
            QWidget *other = pageOfMode(mode);
            if (other && other != page) {
                m_layout->removeWidget(other);
                other->hide();
            }
        }
        // The tables must exist before the page is shown. The item page has no such step, and the
        // cast below needs both list pages to derive from NumericHarmonicPage.
        if (page == m_allItemsPage)
            m_allItemsPage->ensureContents();
        else if (page == m_doubleListPage || page == m_singleListPage)
            static_cast<NumericHarmonicPage *>(page)->ensureContents();
        // The index is -1 for a page outside the layout. Without the test, a second call for the
        // same mode, as from resetWindow, would add the page again.
        if (m_layout->indexOf(page) < 0)
            m_layout->addWidget(page);
        page->show();
    }
    ConnectManager *link = ConnectManager::instance();
    // Goes out on each call and ahead of the queries, even when the page has none to send.
    link->sendCommand(InstrumentCommands::ClearDataType);
    const QString queries = dataRequestCommand();
    if (!queries.isEmpty())
        link->sendCommand(queries);
    // Empty unless the shown-windows mode is on. The numeric block in it comes from this same
    // window's dataRequestCommand, by way of current().
    const QString shown = buildShownWindowsQueryCommand();
    if (!shown.isEmpty())
        link->sendCommand(shown);
    update();
}

void WinNumeric::resetWindow()
{
    // Cleared before the queries go out, so element and wiring ranges stay unknown until
    // slotNoteFirstDataRecieved is called again.
    firstDataReceived = false;
    NumericTextRevision::advance();
    slotWorkAreaChange();
}

void WinNumeric::restorePageIndexes()
{
    GcfgDataNumeric *model = GcfgDataNumeric::instance();
    if (!model)
        return;
    // A page that was never stored starts at 1.
    const auto page = [](const QLatin1String &key) { return SettingsAccess::value(key, 1).toInt(); };
    emit model->sigItemPageChanged(page(SettingsKeys::GuiNumericItem32Page));
    emit model->sigNumAllPageReset(page(SettingsKeys::GuiNumericAllItemPage));
    // Both pages are read before either is applied, so nothing the calls below do can alter the
    // numbers sent to the tab bar.
    const int doubleLeft = page(SettingsKeys::GuiNumericDoubleHarmLeftPage);
    const int doubleRight = page(SettingsKeys::GuiNumericDoubleHarmRightPage);
    // The left list is changed through the page and the right one through the model's slot; the
    // signal then reports both pages together. The single list below follows the same pattern.
    m_doubleListPage->changeDoubleLeftPage(doubleLeft);
    model->slotHarmList_changeDoublePage(doubleRight);
    emit model->sigDoubleTabbarIndexChange(doubleLeft, doubleRight);
    const int singleLeft = page(SettingsKeys::GuiNumericSingleHarmLeftPage);
    const int singleRight = page(SettingsKeys::GuiNumericSingleHarmRightPage);
    m_singleListPage->changeSingleLeftPage(singleLeft);
    model->slotHarmList_changeSinglePage(singleRight);
    emit model->sigSingleTabbarIndexChange(singleLeft, singleRight);
}

int WinNumeric::itemValueState(const GpckDataBasicItem::E_BasicItemInfo &item) const
{
    return m_itemPage->itemValueState(item);
}

QString WinNumeric::itemValueText(const GpckDataBasicItem::E_BasicItemInfo &item) const
{
    return m_itemPage->itemValueText(item);
}

void WinNumeric::closeEvent(QCloseEvent *event)
{
    // Qt hides a closed widget only if the event is accepted, so ignoring it keeps the window
    // open.
    event->ignore();
}

void WinNumeric::closeSettings()
{
    m_settings->closeWidget();
}


void WinNumeric::contextMenuEvent(QContextMenuEvent *event)
{
    m_settings->showWidget();
    // An accepted event is not passed on to the parent widget.
    event->accept();
}

void WinNumeric::slotNoteFirstDataRecieved()
{
    // From now on elementRangeValues gives out ranges. Texts made earlier were formatted without
    // them, hence the new revision.
    firstDataReceived = true;
    NumericTextRevision::advance();
}

QString WinNumeric::formatMeasureValue(double value, bool pad, int channel, int kind, bool prefixSpace,
                                       const QString &unit) const
{
    QString text;
    writeMeasureValue(text, value, pad, channel, kind, prefixSpace, unit);
    return text;
}

void WinNumeric::writeMeasureValue(QString &out, double value, bool pad, int channel, int kind, bool prefixSpace,
                                   QStringView unit) const
{
    // Not-a-number is handled first because it would fail every comparison below. The mark stands
    // without a unit.
    if (std::isnan(value)) {
        setText(out, InvalidValueMark);
        // The only place where pad matters: three blanks follow the mark.
        for (int blank = 0; pad && blank < NoPrefixPadding; ++blank)
            out += QLatin1Char(' ');
        return;
    }
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    // Kinds outside voltage, current and power have no range, so the value itself decides the
    // prefix. They must leave before measureFormat, which uses the kind as an array index.
    if (kind < NumericFormat::VoltageKind || kind > NumericFormat::PowerKind) {
        // The value formatter marks an infinite value itself; the unit must not follow the mark.
        if (std::isinf(magnitude)) {
            setText(out, OverflowMark);
            return;
        }
        // Its text of a finite magnitude holds no "inf": digits and a prefix letter.
        formatValueWithUnit(out, magnitude, QStringView());
        // The formatter was given the magnitude, so the sign is put back here.
        if (negative && magnitude > 0)
            out.prepend(QLatin1Char('-'));
        out.append(unit.data(), int(unit.size()));
        return;
    }
    const MeasureFormat format = measureFormat(channel, kind);
    // measureFormat fills in scale, prefix and decimals only for classes from 1 to MaxDecadeClass;
    // with other classes those fields must not be used.
    if (format.decadeClass < 1 || format.decadeClass > NumericFormat::MaxDecadeClass) {
        setText(out, InvalidValueMark);
        return;
    }
    const double scaled = magnitude * format.scale;
    // Only an infinite number writes "inf": the rest are digits, a blank and a prefix letter.
    if (std::isinf(scaled)) {
        // Tested after scaling, so a finite value that overflows in the multiplication is marked
        // as well.
        setText(out, OverflowMark);
        return;
    }
    // Sign, digits, blank and prefix put together, then written at once.
    char digits[FixedTextCapacity];
    const char *start = nullptr;
    // The digits need not begin at the front of the buffer; start tells where they do.
    const int digitCount = writeFixed(digits, scaled, format.decimals, &start);
    // Left unset: only what is written is read.
    char16_t text[FixedTextCapacity + MeasureMarkRoom];
    // The buffer has room for the digits plus sign, blank and prefix. The unit goes straight to
    // the output, so its length does not count here.
    int length = 0;
    if (negative && magnitude > 0)
        text[length++] = u'-';
    // Whole decimals: the number never ends in its point.
    for (int k = 0; k < digitCount; ++k)
        text[length++] = char16_t(start[k]);
    if (prefixSpace)
        text[length++] = u' ';
    text[length++] = format.prefixLetter;
    setText(out, QStringView(text, length));
    out.append(unit.data(), int(unit.size()));
}

WinNumeric::MeasureFormat WinNumeric::measureFormat(int channel, int kind) const
{
    // Pass 0 means that no cell pass is running, and the format is then worked out afresh. The
    // channel test also keeps the array index in bounds.
    const quint64 pass = NumericItemText::CellPass::current();
    const bool keepable = pass != 0 && channel >= 0 && channel <= NumericFormat::LastWiringChannel;
    KeptMeasureFormat *kept = keepable ? &m_keptFormats[channel][kind] : nullptr;
    // An entry serves only the pass whose number it carries, so a new number makes it stale
    // without any clearing.
    if (kept && kept->pass == pass)
        return kept->format;
    float voltage = 0.0f;
    float current = 0.0f;
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // A motor in slot 8 takes its ranges from the analyzer, not from the range window, and does
    // not wait for the first data. The factor of 1000 matches elementRangeValues: 2.5 becomes
    // 2500.
    if (channel == NumericFormat::MotorChannel && analyzer->motorInSlot8()) {
        analyzer->scaledRangeValues(NumericFormat::MotorChannel, &voltage, &current);
        voltage = float(voltage * MilliPerUnit);
        current = float(current * MilliPerUnit);
    } else if (NumericFormat::isElementChannel(channel)) {
        elementRangeValues(channel, &voltage, &current);
    } else if (NumericFormat::isWiringChannel(channel)) {
        wiringRangeValues(channel, &voltage, &current);
    }
    MeasureFormat format;
    format.decadeClass = rangeDecadeClass(rangeOfKind(kind, voltage, current, channelPowerFactor(channel)));
    if (format.decadeClass >= 1 && format.decadeClass <= NumericFormat::MaxDecadeClass) {
        // Classes count from 1. Taking one off lets the first ClassesPerPrefix classes share
        // prefix 0 and the next ones prefix 1.
        const int prefix = (format.decadeClass - 1) / NumericFormat::ClassesPerPrefix;
        format.scale = NumericFormat::prefixScale(prefix);
        format.prefixLetter = NumericFormat::prefixText(prefix).at(0).unicode();
        format.decimals = resolutionDecimals(format.decadeClass);
    }
    // A class without a usable format is kept too, so it is not worked out again for each cell of
    // the pass.
    if (kept)
        *kept = {pass, format};
    return format;
}

int WinNumeric::channelRangeDecadeClass(int channel, int kind) const
{
    float voltage = 0.0f;
    float current = 0.0f;
    const GPowerAnalyzer *live = GPowerAnalyzer::instance();
    if (NumericFormat::isElementChannel(channel)) {
        // Unlike measureFormat, this takes the analyzer's scaled ranges for each element channel
        // and keeps nothing between calls.
        live->scaledRangeValues(channel, &voltage, &current);
        const bool motorSlot = channel == NumericFormat::MotorChannel && !live->isElementBitSet(channel);
        const ELEMENT_BOARD_CONFIG_TYPE *board = liveBoard(channel);
        // A crest factor of 0 leaves the range undivided. The absolute value keeps the range
        // positive: 300 with a factor of -3 gives 100.
        if (!motorSlot && board && board->crestFactor != 0.0f) {
            voltage /= std::fabs(board->crestFactor);
            current /= std::fabs(board->crestFactor);
        }
    } else if (NumericFormat::isWiringChannel(channel)) {
        // Wiring ranges are used as they come, with no crest factor taken out.
        wiringRangeValues(channel, &voltage, &current);
    }
    if (kind < NumericFormat::VoltageKind || kind > NumericFormat::PowerKind)
        return 0;
    return rangeDecadeClass(rangeOfKind(kind, voltage, current, channelPowerFactor(channel)));
}

bool WinNumeric::elementRangeValues(int element, float *voltage, float *current) const
{
    // On false the outputs stay untouched, so callers set them to 0 beforehand. The flag is tested
    // ahead of the kept ranges, so a reset counts even within a pass, and the channel test guards
    // the array index.
    if (!firstDataReceived || !NumericFormat::isElementChannel(element))
        return false;
    const quint64 pass = NumericItemText::CellPass::current();
    KeptRanges &kept = m_keptRanges[element];
    if (pass != 0 && kept.pass == pass) {
        if (kept.known) {
            *voltage = kept.voltage;
            *current = kept.current;
        }
        return kept.known;
    }
    float u = 0.0f;
    float i = 0.0f;
    configuredRange(element, &u, &i);
    // Ranges go on in thousandths: 300 becomes 300000, and a VT ratio of 10 then makes it 3000000.
    u = float(u * MilliPerUnit);
    i = float(i * MilliPerUnit);
    // Without a live board the configured range stands as it is, with no ratios.
    if (const ELEMENT_BOARD_CONFIG_TYPE *board = liveBoard(element)) {
        u *= board->vtRatio;
        i *= currentScale(*board);
    }
    // Written for pass 0 as well, but the test above never reads such an entry.
    kept = {pass, true, u, i};
    *voltage = u;
    *current = i;
    return true;
}

void WinNumeric::wiringRangeValues(int channel, float *voltage, float *current) const
{
    if (!firstDataReceived || !NumericFormat::isWiringChannel(channel))
        return;
    // Group numbers start at 1, so the first wiring channel asks for group 1.
    const int group = channel - NumericFormat::FirstWiringChannel + 1;
    float largestVoltage = 0.0f;
    float largestCurrent = 0.0f;
    // A const list: iterating the returned copy must not detach it.
    const QList<int> members = GPowerAnalyzer::instance()->elementList(group);
    // Voltage and current are maximized separately and may come from different elements: 300 with
    // 5 and 150 with 20 give 300 and 20. An empty group gives 0 for both.
    for (int element : members) {
        float u = 0.0f;
        float i = 0.0f;
        if (elementRangeValues(element, &u, &i)) {
            largestVoltage = std::max(largestVoltage, u);
            largestCurrent = std::max(largestCurrent, i);
        }
    }
    *voltage = largestVoltage;
    *current = largestCurrent;
}

void WinNumeric::checkElementOverRange(int element, bool *voltageOver, bool *currentOver) const
{
    *voltageOver = false;
    *currentOver = false;
    const ELEMENT_BOARD_CONFIG_TYPE *board = liveBoard(element);
    // Both flags are already false here, so an element without data or a live board is reported as
    // not over.
    if (!firstDataReceived || !board)
        return;
    float voltageRange = 0.0f;
    float currentRange = 0.0f;
    // The plain ranges are used here, without the factor of 1000 that elementRangeValues applies.
    configuredRange(element, &voltageRange, &currentRange);
    float voltageRms = 0.0f;
    float currentRms = 0.0f;
    float voltagePeak = 0.0f;
    float currentPeak = 0.0f;
    overRangeRmsLimits(element, voltageRange, currentRange, &voltageRms, &currentRms);
    overRangePeakLimits(element, voltageRange, currentRange, &voltagePeak, &currentPeak);
    // The limits come from ranges without ratios, so the ratios are applied to the limits: 330
    // with a VT ratio of 10 becomes 3300.
    const float voltageScale = board->vtRatio;
    const float scale = currentScale(*board);
    voltageRms *= voltageScale;
    voltagePeak *= voltageScale;
    currentRms *= scale;
    currentPeak *= scale;

    // The element object cannot be null here, since liveBoard found its board. Negative peaks are
    // compared by magnitude with the same limit as positive ones.
    const BASIC_RECORD_TYPE &basic = GPowerAnalyzer::instance()->elementObject(element)->data.basic;
    // A value that is not a number compares false: never over.
    *voltageOver = basic.urms > voltageRms || basic.uPeakPlus > voltagePeak
                   || std::fabs(basic.uPeakMinus) > voltagePeak;
    *currentOver = basic.irms > currentRms || basic.iPeakPlus > currentPeak
                   || std::fabs(basic.iPeakMinus) > currentPeak;
}

int restoreNumericPageMode()
{
    const QString key = QString::fromLatin1(GcfgDataNumeric::PageModeKey);
    int mode = SettingsAccess::value(key, GcfgDataNumeric::Item32).toInt();
    // A stored number outside the known modes falls back to the item view.
    if (mode < GcfgDataNumeric::ItemAll || mode > GcfgDataNumeric::Double)
        mode = GcfgDataNumeric::Item32;
    // With a model the mode is set through it; without one the checked mode is written straight to
    // the settings, so a bad stored number is replaced.
    if (GcfgDataNumeric *model = GcfgDataNumeric::instance())
        model->setPageMode(mode);
    else
        SettingsAccess::setValue(key, mode);
    return mode;
}

void WinNumeric::retranslateSettings()
{
    // The constructor sets a fixed English title, so the translated one appears only once this has
    // run.
    setWindowTitle(tr("Numeric"));
    m_settings->onShow();
}
