/*
 * Gathers the flicker settings, period records and judgements into one FlickerResults value and
 * turns that value into texts. fromModels collects from the data model, the range host, the
 * analyzer, the connection and the result window; the text functions then work on the copy, which
 * lets a save on another thread go on while the models change. A source that is absent leaves its
 * fields at their defaults. Element, item and period indexes are checked before an array is read,
 * and a bad one gives an empty text, a fixed text or a failed judgement.
 */
#include "FlickerTexts.h"

#include "ConnectManager.h"
#include "ElementRangeHost.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "SaveBaseWorker.h"
#include "ValueFormat.h"
#include "WinFlicker.h"

#include <QLocale>
#include <QPointer>

namespace {

const char DateFormat[] = "ddd MMM dd hh:mm:ss yyyy";
const char ModelPrefix[] = "Corlan ";
const char Pass[] = "Pass";
const char Fail[] = "Fail";
constexpr int RangeSignificantDigits = 6;
constexpr double MilliPerUnit = 1000.0;
constexpr double Percent = 100.0;
constexpr double OneVolt = 1.0;
constexpr double TenVolts = 10.0;
constexpr int ExponentDecimals = 5;

// fromModels passes indexes bounded by the FlickerResults counts to the model, so a difference in
// size has to stop the build.
static_assert(FlickerResults::ElementCount == GcfgDataFlicker::ElementCount, "flicker elements");
static_assert(FlickerResults::PeriodCount == GcfgDataFlicker::PeriodCount, "flicker periods");
static_assert(FlickerResults::DmaxCount == GcfgDataFlicker::DmaxPeriodCount, "dmax periods");

std::function<WinFlicker *()> &resultWindowSource()
{
    // A static inside the function is built on first use, so a source can be set at any point of
    // the program's start.
    static std::function<WinFlicker *()> source;
    return source;
}

bool isElement(int element)
{
    return element >= 0 && element < FlickerResults::ElementCount;
}

bool isItem(int item)
{
    return item >= 0 && item < FlickerResults::ItemCount;
}

QString passText(bool pass)
{
    return QLatin1String(pass ? Pass : Fail);
}

QString englishDate(const QDateTime &time)
{
    // The locale is fixed, so day and month names stay English whatever language the system uses.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QLatin1String(DateFormat));
}

QString fixed(double value, int decimals)
{
    // Negative decimals are raised to 0, which covers a resolution of 0, where
    // flickerLimitDecimals gives -1.
    return QString::number(value, 'f', qMax(0, decimals));
}

} // namespace

void FlickerResults::setResultWindow(WinFlicker *window)
{
    // The QPointer turns null when the window is destroyed, so the source then gives null and not
    // a dangling pointer.
    QPointer<WinFlicker> held = window;
    setResultWindowSource([held] { return held.data(); });
}

void FlickerResults::setResultWindowSource(std::function<WinFlicker *()> source)
{
    resultWindowSource() = std::move(source);
}

WinFlicker *FlickerResults::resultWindow()
{
    const std::function<WinFlicker *()> &source = resultWindowSource();
    // With no source set the result is null, and calling an empty std::function would throw.
    return source ? source() : nullptr;
}

FlickerResults FlickerResults::fromModels()
{
    FlickerResults r;
    r.resolution = displayResolution();
    if (GcfgDataFlicker *model = GcfgDataFlicker::instance()) {
        r.measureMode = model->getMeasureMode();
        r.interval = model->getInterval();
        r.count = model->getCount();
        r.frequencyChoice = model->getFreq();
        r.unMode = model->getUnMode();
        r.unValue = model->getUnValue();
        r.dcLimit = model->getDcLimit();
        r.dmaxLimit = model->getDmaxLimit();
        r.overflowThreshold = model->getOverflowThreshold();
        r.pstLimit = model->getPstLimit();
        r.pltLimit = model->getPltLimit();
        r.dminThreshold = model->getDminThreshold();
        // Stored already formatted, unlike the other limits; flickerDtLimitText adds the "ms".
        r.dtLimitText = formatValueWithUnit(model->getDtLimit(), QString());
        // The order dc, dmax, dt, pst, plt is that of the item indexes and must match the values
        // array below, because one index serves both.
        const bool judges[ItemCount] = {model->getJudgeDcOn(), model->getJudgeDmaxOn(), model->getJudgeDtOn(),
                                        model->getJudgePstOn(), model->getJudgePltOn()};
        std::copy(std::begin(judges), std::end(judges), std::begin(r.judgeOn));
        r.measuredElements = int(model->getElmMeasured());
        r.measureStart = model->startTime();
        for (int e = 0; e < ElementCount; ++e) {
            // The measured voltage and frequency: those of the latest period
            // recorded, or of the running record before the first.
            const FLICKER_RECORD_TYPE *latest = &model->currentRecord(e);
            for (int p = 0; p < PeriodCount; ++p) {
                const FLICKER_RECORD_TYPE *record = model->periodRecord(e, p);
                // Marks the gaps, so that a missing period reads as an empty text and not as a
                // measured zero.
                r.hasRecord[e][p] = record != nullptr;
                if (!record)
                    continue;
                // Periods are visited in rising order, so the last one found wins: with records at
                // 0, 1 and 3, the voltage and frequency come from 3.
                latest = record;
                const float values[ItemCount] = {record->dc, record->dmax, record->dt, record->pst, record->plt};
                std::copy(std::begin(values), std::end(values), std::begin(r.values[e][p]));
            }
            r.voltage[e] = double(latest->un);
            r.frequency[e] = double(latest->frequency);
        }
    }
    if (ElementRangeHost *ranges = ElementRangeHost::current()) {
        for (int e = 0; e < ElementCount; ++e) {
            // getRange fills in the current range as well, which the results do not keep.
            float current = 0.0f;
            r.rangeKnown[e] = ranges->getRange(e, &r.voltageRange[e], &current);
        }
    }
    if (GPowerAnalyzer *analyzer = GPowerAnalyzer::instance())
        r.dataTime = analyzer->dataDateTime();
    if (ConnectManager *connection = ConnectManager::instance())
        r.modelName = connection->modelName().trimmed();
    for (int e = 0; e < ElementCount; ++e)
        r.wiring[e] = SaveBaseWorker::wiringName(e);
    // Judgements are taken over from the window and not worked out again from the values, so the
    // file agrees with what the window holds.
    if (WinFlicker *window = resultWindow()) {
        r.totalPass = window->getTotalResult();
        for (int e = 0; e < ElementCount; ++e) {
            for (int item = 0; item < ItemCount; ++item) {
                r.itemPass[e][item] = window->getItemResult(e, item);
                for (int p = 0; p < PeriodCount; ++p)
                    r.periodPass[e][item][p] = window->getPeriodItemResult(e, item, p);
            }
        }
    }
    return r;
}

int flickerCount(const FlickerResults &r)
{
    // A nonzero measure mode has its own fixed count, and flickerInterval its own fixed interval;
    // the configured ones apply only in mode 0.
    return r.measureMode != 0 ? FlickerResults::DmaxCount : r.count;
}

int flickerInterval(const FlickerResults &r)
{
    return r.measureMode != 0 ? FlickerResults::DmaxInterval : r.interval;
}

int flickerMeasuredElements(const FlickerResults &r)
{
    return r.measuredElements;
}

QString flickerMeasureDateText(const FlickerResults &r)
{
    return englishDate(r.measureStart);
}

QString flickerSaveDateText(const FlickerResults &r)
{
    return englishDate(r.dataTime);
}

QString flickerModelText(const FlickerResults &r)
{
    return QLatin1String(ModelPrefix) + r.modelName;
}

QString flickerRangeText(const FlickerResults &r, int element)
{
    if (!isElement(element) || !r.rangeKnown[element])
        return QStringLiteral("VOLT_NULL");
    const double volts = double(r.voltageRange[element]);
    // Below one volt the range is given in millivolts: 0.3 becomes "300mV", the six digits hiding
    // float noise. From 1 up to 10 volts there is one decimal, as in "5.0V", and above that none,
    // as in "150V".
    if (volts < OneVolt)
        return QString::number(volts * MilliPerUnit, 'g', RangeSignificantDigits) + QLatin1String("mV");
    return fixed(volts, volts < TenVolts ? 1 : 0) + QLatin1Char('V');
}

QString flickerUnModeText(const FlickerResults &r)
{
    return QLatin1String(r.unMode == 1 ? "Un(Set)" : "Un(Auto)");
}

QString flickerUnValueText(const FlickerResults &r, int element)
{
    // A set voltage is the same for all elements; otherwise each element shows its own measured
    // voltage.
    if (r.unMode == 1)
        return fixed(r.unValue, 2) + QLatin1Char('V');
    return flickerElementVoltageText(r, element);
}

QString flickerElementVoltageText(const FlickerResults &r, int element)
{
    return isElement(element) ? fixed(r.voltage[element], 2) + QLatin1Char('V') : QString();
}

QString flickerFrequencyChoiceText(const FlickerResults &r)
{
    return QLatin1String(r.frequencyChoice != 0 ? "60Hz" : "50Hz");
}

QString flickerElementFrequencyText(const FlickerResults &r, int element)
{
    return isElement(element) ? fixed(r.frequency[element], 2) + QLatin1String("Hz") : QString();
}

QString flickerDminText(const FlickerResults &r)
{
    // The threshold is held as a fraction and scaled here: 0.001 gives "0.10%". The dc and dmax
    // limits are printed without scaling.
    return fixed(r.dminThreshold * Percent, 2) + QLatin1Char('%');
}

QString flickerElementResultText(const FlickerResults &r, int element)
{
    // An unknown element counts as failed.
    if (!isElement(element))
        return passText(false);
    // In this mode Dmax alone decides, and the other items' judgements are not looked at.
    if (r.measureMode != 0)
        return passText(r.itemPass[element][FlickerResults::Dmax]);
    // In mode 0 one failed item fails the whole element.
    bool pass = true;
    for (bool item : r.itemPass[element])
        pass = pass && item;
    return passText(pass);
}

QString flickerTotalResultText(const FlickerResults &r)
{
    return passText(r.totalPass);
}

QString flickerItemResultText(const FlickerResults &r, int element, int item)
{
    // The index checks stand first, so the array is read only when both hold.
    return passText(isElement(element) && isItem(item) && r.itemPass[element][item]);
}

bool flickerPeriodItemResult(const FlickerResults &r, int element, int item, int periodIndex)
{
    return isElement(element) && isItem(item) && periodIndex >= 0 && periodIndex < FlickerResults::PeriodCount
           && r.periodPass[element][item][periodIndex];
}

bool flickerJudgeOn(const FlickerResults &r, int item)
{
    return isItem(item) && r.judgeOn[item];
}

int flickerLimitDecimals(const FlickerResults &r)
{
    // With a resolution of 4 the limits get 3 decimals, so a dc limit of 3.3 reads "dc(3.300%)".
    return r.resolution - 1;
}

QString flickerDcLimitText(const FlickerResults &r, int dec)
{
    return QLatin1String("dc(") + fixed(r.dcLimit, dec) + QLatin1String("%)");
}

QString flickerDmaxLimitText(const FlickerResults &r, int dec)
{
    return QLatin1String("dmax(") + fixed(r.dmaxLimit, dec) + QLatin1String("%)");
}

QString flickerDtLimitText(const FlickerResults &r, int dec)
{
    // The full-width comma keeps both limits in one CSV cell. A time text of 500 and a threshold
    // of 3.3 at 3 decimals give 500ms and 3.300% inside the brackets.
    return QLatin1String("d(t)(") + r.dtLimitText + QStringLiteral("ms\uFF0C") + fixed(r.overflowThreshold, dec)
           + QLatin1String("%)");
}

QString flickerPstLimitText(const FlickerResults &r, int dec)
{
    return QLatin1String("Pst(") + fixed(r.pstLimit, dec) + QLatin1String("%)");
}

QString flickerPltLimitText(const FlickerResults &r, int dec)
{
    return QLatin1String("Plt(") + fixed(r.pltLimit, dec) + QStringLiteral("\uFF0CN:") + QString::number(r.count)
           + QLatin1Char(')');
}

QString flickerPeriodValueText(const FlickerResults &r, int element, int item, int period, bool exponent)
{
    // Periods count from 1 and the arrays from 0: period 1 reads index 0, and period 0 becomes -1
    // and gives an empty text.
    const int index = period - 1;
    if (!isElement(element) || index < 0 || index >= FlickerResults::PeriodCount || !r.hasRecord[element][index])
        return QString();
    // Reached only when the period has a record, so a bad item gives "0" there, but an empty text
    // where there is no record.
    if (!isItem(item))
        return QStringLiteral("0");
    const double value = double(r.values[element][index][item]);
    // The exponent form keeps five decimals whatever the display resolution, so 0.25 is written as
    // "2.50000E-01". The other form follows the resolution.
    if (exponent)
        return QString::number(value, 'E', ExponentDecimals);
    return formatDisplayValue(value, r.resolution, r.resolution - 1);
}
