/*
 * Fills the header cells and switches between the flicker and dmax result tables, all fed from the
 * shared GcfgDataFlicker model. The model's signals call the slots, which read the current state
 * again and write the cells; where a cell keeps a cached m_shown value, it is rewritten only after
 * a change. Both result tables report back through readyShow, which leads to the judgement cells,
 * while the page bar and the flicker table pass page numbers to one another. The header labels
 * must exist before any slot runs, and the translated titles must be set before refreshAll,
 * because the slots write the stored title strings.
 */
#include "WinFlickerNumeric.h"

#include "GPowerAnalyzer.h"
#include "GglobalDataTable.h"
#include "ElementRangeHost.h"
#include "SettingsAccess.h"
#include "WinFlickerNumeric_DmaxMode.h"
#include "WinFlickerNumeric_FlickerMode.h"
#include "config/GcfgDataFlicker.h"
#include "widget/Com_TabBar.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

const QString TitleImage = QStringLiteral("border-image: url(:/flicker/NumericTopLabelBG.png)");
const QString ValueImage = QStringLiteral("border-image: url(:/flicker/NumericInput.png)");
const QString CellFont = QStringLiteral("font-family:\"Arial Regular\";font-size:14px;");
const QString White = QStringLiteral("color:#ffffff");
const QString PassColour = QStringLiteral("color:#00a4ff");
const QString FailColour = QStringLiteral("color:#ff0036");
// The three parts are background image, font and text colour. There is no selector, so the
// declarations apply to the label the sheet is set on.
const QString SheetFormat = QStringLiteral("%1;%2;%3");
const QString NoJudgement = QStringLiteral("------");
const QString NoElement = QStringLiteral("ELM_NULL");
const QString FirstStandard = QStringLiteral("IEC61000-3-3 Ed3.0");
const QString SecondStandard = QStringLiteral("IEC61000-4-15 Ed2.0");
const QSize TitleMinimum(130, 25);
const QSize ValueMinimum(110, 25);
constexpr int SpacerWidth = 100;
constexpr int SpacerHeight = 20;
constexpr int SideMargin = 100;
constexpr int LastColumn = 7;
const QSize TableMinimum(876, 316);
// Spare width is shared nine to one between the result table and the page bar.
constexpr int TableStretch = 9;
constexpr int BarStretch = 1;

struct CellPlace
{
    int row;
    int column;
    // Chooses the title or the value look of a cell: its background image and its minimum size.
    bool title;
};

// Grid places of the header cells, in the order of WinFlickerNumeric::Cell.
const CellPlace Places[WinFlickerNumeric::CellCount] = {
    {0, 1, true}, {0, 2, false}, {0, 3, true}, {0, 4, false}, {0, 5, false},
    {1, 1, true}, {1, 2, false}, {1, 3, true}, {1, 4, false}, {1, 5, true}, {1, 6, false},
    {2, 1, true}, {2, 2, false}, {2, 3, true}, {2, 4, false}, {2, 5, true}, {2, 6, false},
    {3, 1, true}, {3, 2, false},
};

// The pages of twelve periods an observation count fills.
int pageCount(int count)
{
    // Rounds up so that a partly filled page counts: 12 observations give (12 + 11) / 12 = 1 page,
    // 13 give 2. Zero or a negative count gives no page.
    return count > 0 ? (count + WinFlickerNumeric::PeriodsPerPage - 1) / WinFlickerNumeric::PeriodsPerPage : 0;
}

// Must hold before an index is used to fetch a record or a range. The -1 that the slots use when
// there is no model fails here too.
bool isElement(int element)
{
    return element >= 0 && element < GcfgDataFlicker::ElementCount;
}

QString volts(double value)
{
    return QString::number(value, 'f', 2) + QLatin1Char('V');
}

} // namespace

// Builds in a fixed order: tables and page bar first, as updateCurPage uses both, then the header
// labels, then their texts, then one full refresh. Signals are connected last, so the first fill
// comes from refreshAll alone.
WinFlickerNumeric::WinFlickerNumeric(MeasureWindowHost *host, QWidget *parent)
    : QWidget(parent)
    , m_model(GcfgDataFlicker::instance())
{
    m_outerGrid = new QGridLayout(this);
    m_outerGrid->setContentsMargins(0, 0, 0, 0);
    m_vbox = new QVBoxLayout;
    m_headerGrid = new QGridLayout;
    m_hbox = new QHBoxLayout;
    m_outerFrame = new QFrame(this);
    m_headerFrame = new QFrame(m_outerFrame);
    m_tableFrame = new QFrame(m_outerFrame);
    // Both tables are created without a parent; the stack becomes their parent when they are added
    // to it further down.
    m_flickerTable = new WinFlickerNumeric_FlickerMode(host);
    m_dmaxTable = new WinFlickerNumeric_DmaxMode(host);
    m_curPage = 1;
    m_pageBar = new Com_TabBar(InitialTabs, PageBarPlacement, nullptr, ButtonsShown);
    m_pageBar->setTabSize(PageButtonSize, PageButtonSize);
    updateCurPage();

    buildHeader();
    m_hbox->setSpacing(0);
    m_hbox->setContentsMargins(SideMargin, 0, SideMargin, 0);
    m_hbox->setAlignment(Qt::AlignCenter);
    m_stack.setMinimumSize(TableMinimum);
    // The stack is a member, yet the table frame becomes its parent once the layout is set. That
    // works because members are destroyed before the QWidget base deletes its children, so the
    // stack has already left the frame by then.
    m_hbox->addWidget(&m_stack, TableStretch);
    m_hbox->addWidget(m_pageBar, BarStretch);
    m_headerFrame->setLayout(m_headerGrid);
    m_tableFrame->setLayout(m_hbox);
    m_vbox->addWidget(m_headerFrame);
    m_vbox->addWidget(m_tableFrame);
    // Selected by name: a bare rule would reach the header and table frames inside too.
    m_outerFrame->setObjectName(QStringLiteral("flickerNumericFrame"));
    m_outerFrame->setStyleSheet(QStringLiteral("#flickerNumericFrame{border-image: url(:/flicker/NumericBottomBG.png)}"));
    m_outerFrame->setLayout(m_vbox);
    m_outerGrid->addWidget(m_outerFrame, 0, 0);

    m_cells[ElementJudgement]->setText(NoJudgement);
    m_cells[TotalJudgement]->setText(NoJudgement);
    setTranslatedTexts();
    // The order fixes the stack indexes: 0 is the flicker table and 1 the dmax table, as
    // slotChangeMeasureMode expects.
    m_stack.addWidget(m_flickerTable);
    m_stack.addWidget(m_dmaxTable);
    refreshAll();

    // Without a model the page stays as refreshAll left it; the slots that can still be called
    // check for the null pointer themselves.
    if (m_model) {
        // sigElmDisplayed is connected to three slots, which Qt calls in the order of connection:
        // element cells, then range, then frequency and Un.
        connect(m_model, &GcfgDataFlicker::sigMeasureModeChanged, this, &WinFlickerNumeric::slotChangeMeasureMode);
        connect(m_model, &GcfgDataFlicker::sigElmDisplayed, this, &WinFlickerNumeric::slotChangeElmDisplayed);
        connect(m_model, &GcfgDataFlicker::sigElmMeasured, this, &WinFlickerNumeric::slotChangeElmMeasured);
        connect(m_model, &GcfgDataFlicker::sigUnValueChanged, this, &WinFlickerNumeric::slotChangeUnValue);
        connect(m_model, &GcfgDataFlicker::sigUnModeChanged, this, &WinFlickerNumeric::slotChangeUnValue);
        connect(m_model, &GcfgDataFlicker::sigElmDisplayed, this, &WinFlickerNumeric::slotChangeVoltRang);
        connect(m_model, &GcfgDataFlicker::sigFreqChanged, this, &WinFlickerNumeric::slotChangeVoltRang);
        connect(m_model, &GcfgDataFlicker::sigCountChanged, this, &WinFlickerNumeric::slotChangePageBar);
        connect(m_model, &GcfgDataFlicker::sigElmDisplayed, this, &WinFlickerNumeric::slotUpdateFreqAndUn);
        connect(m_model, &GcfgDataFlicker::sigUpdateFreqAndUn, this, &WinFlickerNumeric::slotUpdateFreqAndUn);
        connect(m_model, &GcfgDataFlicker::sigPckDataUpdate, this, &WinFlickerNumeric::slotUpdateFreqAndUn);
        connect(m_model, &GcfgDataFlicker::sigStatusChanged, this, &WinFlickerNumeric::slotJudgeResult);
        connect(m_model, &GcfgDataFlicker::sigUpdateFlickerPage, this, &WinFlickerNumeric::updateCurPage);
        connect(m_model, &GcfgDataFlicker::sigUserReset, this, &WinFlickerNumeric::slotUserReset);
    }
    // Connected even without a model, since slotChangeVoltRang returns early when there is no
    // displayed element.
    connect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdateAfterConfig, this,
            &WinFlickerNumeric::slotChangeVoltRang);
    connect(m_flickerTable, &WinFlickerNumeric_FlickerMode::readyShow, this, &WinFlickerNumeric::slotJudgeResult);
    connect(m_dmaxTable, &WinFlickerNumeric_DmaxMode::readyShow, this, &WinFlickerNumeric::slotJudgeResult);
    // Pages travel both ways: the table's own page turn moves the bar here, and the bar's index
    // change below goes straight to the table without passing through this class.
    connect(m_flickerTable, &WinFlickerNumeric_FlickerMode::sigTurnToNextPage, this,
            &WinFlickerNumeric::slotTurnToNextPage);
    connect(m_pageBar, &Com_TabBar::sigPageIndexChanged, m_flickerTable, &WinFlickerNumeric_FlickerMode::slotTurnPage);
}

WinFlickerNumeric::~WinFlickerNumeric()
{
    // The tables sit in the stack, a member: they go before it.
    delete m_flickerTable;
    // A deleted child widget removes itself from its parent, so the stack does not delete the
    // tables a second time.
    delete m_dmaxTable;
}

// Creates one label per Cell value and places it by the entry of the same index in Places. A new
// Cell needs its entry at the same position, or the labels after it land in the wrong grid places.
void WinFlickerNumeric::buildHeader()
{
    for (int index = 0; index < CellCount; ++index) {
        const CellPlace &place = Places[index];
        auto *label = new QLabel(m_headerFrame);
        label->setStyleSheet(SheetFormat.arg(place.title ? TitleImage : ValueImage, CellFont, White));
        label->setMinimumSize(place.title ? TitleMinimum : ValueMinimum);
        label->setAlignment(Qt::AlignCenter);
        m_headerGrid->addWidget(label, place.row, place.column);
        m_cells[index] = label;
    }
    // The two spacers take the columns left and right of the cells, 0 and 7, and so hold the
    // cells, in columns 1 to 6, away from the edges.
    m_headerGrid->addItem(new QSpacerItem(SpacerWidth, SpacerHeight, QSizePolicy::Maximum, QSizePolicy::Minimum), 0, 0);
    m_headerGrid->addItem(new QSpacerItem(SpacerWidth, SpacerHeight, QSizePolicy::Maximum, QSizePolicy::Minimum), 0,
                          LastColumn);
}

// Writes only the titles that never depend on the model. The others are kept as strings that the
// slots put into their cells, so a language change shows fully only after refreshAll has run too.
void WinFlickerNumeric::setTranslatedTexts()
{
    m_cells[RangeTitle]->setText(tr("Volt Range"));
    m_cells[FrequencyTitle]->setText(tr("Freq"));
    m_cells[TotalTitle]->setText(tr("Total"));
    m_cells[ElementJudgementTitle]->setText(tr("Judgement"));
    m_cells[TotalJudgementTitle]->setText(tr("Judgement"));
    m_elementTitle = tr("Element");
    m_unSet = tr("Un(Set)");
    m_unAuto = tr("Un(Auto)");
    m_voltNull = QStringLiteral("VOLT_NULL");
    m_freqTitle = tr("Freq(");
}

// Runs the slots by hand to bring the header, the page bar and the visible table in line with the
// model. The cached cells still skip unchanged values; retranslate clears those caches first.
void WinFlickerNumeric::refreshAll()
{
    slotChangeElmDisplayed();
    slotChangePageBar(m_model ? m_model->getCount() : 0);
    slotChangeElmMeasured();
    slotChangeMeasureMode();
    slotChangeUnValue();
    slotChangeVoltRang();
    slotUpdateFreqAndUn();
}

void WinFlickerNumeric::retranslate()
{
    setTranslatedTexts();
    // Makes slotChangeVoltRang write its cell even if the range is the same as before.
    m_rangeShown = false;
    // The titles are the language's: written again whatever the values.
    m_shownUnMode = -1;
    // The value -2 differs from any element index and also from the -1 used without a model, so
    // the frequency title is built again in either case.
    m_shownFrequencyElement = -2;
    refreshAll();
}

// --- Results ---------------------------------------------------------------------

bool WinFlickerNumeric::getItemResult(int element, int item)
{
    // Modes other than FlickerMode are answered by the dmax table. Without a model the flicker
    // table answers, which matches the table slotChangeMeasureMode then shows.
    if (m_model && m_model->getMeasureMode() != GcfgDataFlicker::FlickerMode)
        return m_dmaxTable->getItemResult(element, item);
    return m_flickerTable->getItemResult(element, item);
}

bool WinFlickerNumeric::getPeriodItemResult(int element, int item, int periodIndex)
{
    // Outside flicker mode there are no results per period to ask for, so false here does not mean
    // that a period was judged and failed.
    if (m_model && m_model->getMeasureMode() != GcfgDataFlicker::FlickerMode)
        return false;
    return m_flickerTable->getPeriodItemResult(element, item, periodIndex);
}

bool WinFlickerNumeric::getTotalResult()
{
    if (m_model && m_model->getMeasureMode() != GcfgDataFlicker::FlickerMode)
        return m_dmaxTable->getTotalResult();
    return m_flickerTable->getTotalResult();
}

// --- Header --------------------------------------------------------------------

QString WinFlickerNumeric::elementText() const
{
    // Elements count from 0 in the model and from 1 on screen: index 0 is shown as "1".
    const int element = m_model ? m_model->checkDisplayElement() : -1;
    return isElement(element) ? QString::number(element + 1) : NoElement;
}

// Also refreshes the measured and displayed element cells, through slotChangeElmMeasured. The page
// bar is hidden with the dmax table because it turns the pages of the flicker table only.
void WinFlickerNumeric::slotChangeMeasureMode()
{
    slotChangeElmMeasured();
    const bool dmax = m_model && m_model->getMeasureMode() != GcfgDataFlicker::FlickerMode;
    m_stack.setCurrentIndex(dmax ? 1 : 0);
    m_pageBar->setVisible(!dmax);
}

void WinFlickerNumeric::slotChangeElmDisplayed()
{
    const QString element = elementText();
    m_cells[ElementTitle]->setText(m_elementTitle);
    m_cells[SecondElementTitle]->setText(m_elementTitle);
    m_cells[ElementValue]->setText(element);
    m_cells[SecondElementValue]->setText(element);
    m_cells[RegulationTitle]->setText(tr("Regulation"));
    m_cells[RegulationValue]->setText(FirstStandard);
    m_cells[StandardValue]->setText(SecondStandard);
}

void WinFlickerNumeric::slotChangeElmMeasured()
{
    // One bit per element, used when no mask is stored: with 4 elements, (1 << 4) - 1 = 15 selects
    // them all.
    const quint32 everyElement = (1u << GPowerAnalyzer::instance()->getElementCount()) - 1;
    const quint32 mask =
        SettingsAccess::value(QString::fromLatin1(FlickerKeys::ElementsMeasured), everyElement).toUInt();
    QStringList numbers;
    for (int element = 0; element < GcfgDataFlicker::ElementCount; ++element) {
        // Bit 0 stands for element 1, so a mask of 5 (binary 101) gives the text "(1 3)", and an
        // empty mask gives "()".
        if (mask & (1u << element))
            numbers << QString::number(element + 1);
    }
    m_measuredText = QLatin1Char('(') + numbers.join(QLatin1Char(' ')) + QLatin1Char(')');
    m_cells[MeasuredValue]->setText(m_measuredText);
    slotChangeElmDisplayed();
}

// In mode 1 the Un cell shows the value set by the user; in other modes it is read from the
// displayed element's records. With no valid element, or after a reset, it stays at 0 and shows
// "0.00V".
void WinFlickerNumeric::slotChangeUnValue()
{
    if (!m_model)
        return;
    const int mode = m_model->getUnMode();
    double un = 0;
    if (mode == 1) {
        un = double(m_model->getUnValue());
    } else {
        const int element = m_model->checkDisplayElement();
        if (isElement(element)) {
            const int status = m_model->getMeasureStatus();
            if (status == GcfgDataFlicker::StateRunning) {
                // While running, move mode picks the period the user moved to; otherwise the
                // element's own count picks it. If that period has no record, the current record
                // is used.
                const int period = m_model->isMoveMode() ? m_model->getMoveIndex() : m_model->getDmaxCount(element);
                const FLICKER_RECORD_TYPE *record = m_model->periodRecord(element, period);
                un = double(record ? record->un : m_model->currentRecord(element).un);
            } else if (status != GcfgDataFlicker::StateReset) {
                un = double(m_model->currentRecord(element).un);
            }
        }
    }
    // Both must match, as the mode decides the title and the same voltage can occur in either
    // mode.
    if (mode == m_shownUnMode && un == m_shownUn)
        return;
    m_shownUnMode = mode;
    m_shownUn = un;
    setCellText(UnTitle, mode == 1 ? m_unSet : m_unAuto);
    setCellText(UnValue, volts(un));
}

void WinFlickerNumeric::slotChangeVoltRang()
{
    const int element = m_model ? m_model->checkDisplayElement() : -1;
    // The range cell keeps its last text while no valid element is displayed.
    if (!isElement(element))
        return;
    ShownRange shown;
    shown.element = element;
    shown.sixtyHertz = m_model->getFreq() != 0;
    const ElementRangeHost *ranges = ElementRangeHost::current();
    if (ranges) {
        ranges->getRange(element, &shown.voltage, nullptr);
        // Stays false when there is no range host, and the cell then shows the placeholder in
        // place of a voltage.
        shown.known = true;
    } else {
        qDebug() << "elm_id=" << element << "Warning, getVoltRange ERROR!!!!";
    }
    // m_rangeShown covers the first call, when m_shownRange holds defaults that have never been
    // written to the cell.
    if (m_rangeShown && shown == m_shownRange)
        return;
    m_shownRange = shown;
    m_rangeShown = true;
    const QString range = shown.known ? rangeText(shown.voltage) : m_voltNull;
    const QString line = shown.sixtyHertz ? QStringLiteral("60Hz") : QStringLiteral("50Hz");
    // A 300 V range with the frequency setting at 0 reads "300V/50Hz".
    m_cells[RangeValue]->setText(range + QLatin1Char('/') + line);
}

void WinFlickerNumeric::slotChangePageBar(int count)
{
    const int pages = pageCount(count);
    // Read before the count is changed, so the comparison below uses the page selected until now.
    const int current = m_pageBar->tabbarIndex();
    m_pageBar->setTabbarCount(pages);
    // With 30 observations there are 3 pages, so a bar on page 5 returns to page 1 and the table
    // is moved along with it. A count of 0 has the same effect.
    if (pages < current) {
        m_pageBar->setTabbarIndex(1);
        m_flickerTable->setCurPage(1);
    }
}

void WinFlickerNumeric::slotUpdateFreqAndUn()
{
    slotChangeUnValue();
    const int element = m_model ? m_model->checkDisplayElement() : -1;
    double frequency = 0;
    if (isElement(element)) {
        const int status = m_model->getMeasureStatus();
        if (status == GcfgDataFlicker::StateRunning) {
            const FLICKER_RECORD_TYPE *record = m_model->periodRecord(element, m_model->getDmaxCount(element));
            frequency = double(record ? record->frequency : m_model->currentRecord(element).frequency);
        } else if (status != GcfgDataFlicker::StateReset) {
            frequency = double(m_model->currentRecord(element).frequency);
        }
    }
    // The title carries the element number, for example "Freq(1):  ", so it is rebuilt only when
    // the displayed element changes.
    if (element != m_shownFrequencyElement) {
        m_shownFrequencyElement = element;
        setCellText(FrequencyTitle, m_freqTitle + elementText() + QStringLiteral("):  "));
    }
    // Negative, infinite and NaN readings fail these comparisons, and the cell then keeps the last
    // good frequency. NaN needs no test of its own, as it compares false with everything.
    if (frequency >= 0 && frequency <= std::numeric_limits<double>::max() && frequency != m_shownFrequency) {
        m_shownFrequency = frequency;
        setCellText(FrequencyValue, frequencyText(frequency));
    }
}

void WinFlickerNumeric::repaintValues()
{
    // Leaves before the checksum is computed, so a hidden page costs nothing per frame and
    // m_shownTables is not touched.
    if (!isVisible())
        return;
    if (m_shownTables.changes(shownTablesChecksum()))
        m_stack.currentWidget()->update();
}

uint WinFlickerNumeric::shownTablesChecksum() const
{
    if (!m_model)
        return 0;
    const int element = m_model->checkDisplayElement();
    // Held as plain ints so that the array has no padding bytes, which could otherwise alter the
    // hash without a change in state.
    const int state[] = {m_model->getMeasureMode(), m_model->getMeasureStatus(), element, m_model->getCount(),
                         isElement(element) ? m_model->getDmaxCount(element) : -1,
                         isElement(element) && m_model->isCompleted(element), m_model->isMoveMode(),
                         m_model->getMoveIndex(), m_model->isDmaxFinished24()};
    uint checksum = qHashBits(state, sizeof state);
    if (!isElement(element))
        return checksum;
    // Each record is hashed with the previous result as seed, so both content and order count. All
    // periods are included, not just those on the visible page, so a change on another page also
    // causes a repaint.
    for (int period = 0; period < GcfgDataFlicker::PeriodCount; ++period) {
        if (const FLICKER_RECORD_TYPE *record = m_model->periodRecord(element, period))
            checksum = qHashBits(record, sizeof *record, checksum);
    }
    return checksum;
}

QString WinFlickerNumeric::rangeText(float range)
{
    const double value = double(range);
    // Six significant digits hide the rounding of the float: 0.3 arrives as about 0.30000001 and
    // still reads "300mV".
    if (value < 1)
        return QStringLiteral("%1%2").arg(QString::number(value * 1000, 'g', 6), QStringLiteral("mV"));
    if (value < 10)
        return QStringLiteral("%1%2").arg(QString::number(value, 'f', 1), QStringLiteral("V"));
    return QStringLiteral("%1%2").arg(QString::number(value, 'f', 0), QStringLiteral("V"));
}

QString WinFlickerNumeric::frequencyText(double hertz)
{
    const struct
    {
        double above;
        const char *unit;
    } steps[] = {{1e9, "GHz"}, {1e6, "MHz"}, {1e3, "kHz"}};
    for (const auto &step : steps) {
        // Tested from the largest unit down, as a value above 1e6 is also above 1e3. The
        // comparison is strict: exactly 1000 stays "1000.00Hz", while 1500 becomes "1.50kHz".
        if (hertz > step.above)
            return QString::number(hertz / step.above, 'f', 2) + QLatin1String(step.unit);
    }
    return QString::number(hertz, 'f', 2) + QStringLiteral("Hz");
}

// --- Judgements and pages ------------------------------------------------------------

void WinFlickerNumeric::setCellText(Cell cell, const QString &text)
{
    if (m_cells[cell]->text() != text)
        m_cells[cell]->setText(text);
}

void WinFlickerNumeric::setCellSheet(Cell cell, const QString &colour)
{
    const QString sheet = SheetFormat.arg(ValueImage, CellFont, colour);
    // A new style sheet re-polishes the label: only when it changes.
    if (m_cells[cell]->styleSheet() != sheet)
        m_cells[cell]->setStyleSheet(sheet);
}

void WinFlickerNumeric::showJudgement(Cell cell, bool passed)
{
    m_cells[cell]->setText(passed ? QStringLiteral("Pass") : QStringLiteral("Fail"));
    setCellSheet(cell, passed ? PassColour : FailColour);
}

// Runs on a status change and whenever a table reports readyShow. It judges only when the
// displayed element is complete in flicker mode, or the whole dmax measurement is finished in dmax
// mode.
void WinFlickerNumeric::slotJudgeResult()
{
    if (!m_model)
        return;
    bool elementPassed = false;
    bool totalPassed = false;
    const int mode = m_model->getMeasureMode();
    if (mode == GcfgDataFlicker::FlickerMode && m_model->isCompleted(m_model->checkDisplayElement())) {
        elementPassed = m_flickerTable->getElementResult();
        totalPassed = m_flickerTable->getTotalResult();
    } else if (mode == GcfgDataFlicker::DmaxMode && m_model->isDmaxFinished24()) {
        elementPassed = m_dmaxTable->getElementResult();
        totalPassed = m_dmaxTable->getTotalResult();
    } else {
        // An unfinished measurement leaves the cells alone, so an earlier judgement stays visible
        // until slotUserReset clears it.
        return;
    }
    // With judging switched off, finished results are shown as dashes in place of Pass or Fail.
    if (!m_model->isJudgeAllOn()) {
        m_cells[ElementJudgement]->setText(NoJudgement);
        m_cells[TotalJudgement]->setText(NoJudgement);
        return;
    }
    showJudgement(ElementJudgement, elementPassed);
    showJudgement(TotalJudgement, totalPassed);
}

void WinFlickerNumeric::slotTurnToNextPage(int pageIndex)
{
    m_pageBar->setTabbarIndex(pageIndex);
}

void WinFlickerNumeric::updateCurPage()
{
    // A stored page outside the observation count's pages (1 when there are none) is taken as page 1.
    const int pages = m_model ? pageCount(m_model->getCount()) : 0;
    const int page = SettingsAccess::value(QString::fromLatin1(FlickerKeys::PageIndex), 1).toInt();
    // The lower bound of 1 keeps page 1 valid when there are no observations. With 25 observations
    // there are 3 pages, so a stored page 4 becomes 1.
    m_curPage = page >= 1 && page <= std::max(pages, 1) ? page : 1;
    m_pageBar->setTabbarIndex(m_curPage);
    m_flickerTable->showPage(m_curPage);
}

void WinFlickerNumeric::slotUserReset()
{
    for (Cell cell : {ElementJudgement, TotalJudgement}) {
        setCellSheet(cell, White);
        m_cells[cell]->setText(NoJudgement);
    }
    // The cache must follow the text written below. If it kept an old 50, the next reading of
    // exactly 50 would count as already shown and the cell would stay at "0.00Hz".
    m_shownFrequency = 0;
    setCellText(FrequencyValue, QStringLiteral("0.00Hz"));
    m_pageBar->setTabbarIndex(1);
}
