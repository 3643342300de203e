/*
 * Takes the choices made on the formula, harmonic, phase, source and picture controls and turns
 * them into settings, commands, signals or page updates. Which of these a method uses differs: the
 * formula setters store and send, the degree setting stores and signals, and the source setters
 * only emit one text per element. Several slots read their choice from the second argument, an
 * index, and ignore the value. Where a setting is stored and then signalled, the store comes
 * first, so a receiver that reads it back finds the new value.
 */
#include "GcfgDataMeasure.h"

#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataBar.h"
#include "MeasureCommands.h"
#include "SettingsAccess.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

const char FormulaView[] = "FormulaView";
const char SystemConfigView[] = "SystemConfig View";
const char *const ApparentPowerFormulas[] = {"URMS,IRMS", "UDC,IDC", "UMEAN,IRMS", "UMEAN,IMEAN", "URMEAN,IRMEAN"};
// Taken from the table itself, so the range check follows when an entry is added.
constexpr int ApparentPowerFormulaCount = int(sizeof ApparentPowerFormulas / sizeof *ApparentPowerFormulas);
const char *const PcFormulas[] = {"IEEE", "IEC"};
constexpr int PcFormulaCount = int(sizeof PcFormulas / sizeof *PcFormulas);
constexpr int ParameterDecimals = 4;
constexpr int DefaultMaxOrder = 500;
constexpr int HalfTurn = 180;
constexpr int FullTurn = 360;
constexpr int MillisecondsPerSecond = 1000;
constexpr int ShortResolution = 5;
constexpr int LongResolution = 6;
const char ExternalClockWord[] = "EXTCLK";

QString key(QLatin1String format, int element)
{
    return QString(format).arg(element);
}

// "20" of "20s": the entry without its lower-case unit letters.
int numberOf(QString entry)
{
    // Only lower-case letters are removed. If what remains is not a whole number, toInt gives 0.
    entry.remove(QRegularExpression(QStringLiteral("[a-z]")));
    return entry.toInt();
}

} // namespace

void GcfgDataMeasure::setAutoUpdateTimeOut(int index)
{
    if (index < 0 || index >= autoTimeoutList.size()) {
        qWarning("GcfgDataMeasure::setAutoUpdateTimeOut: no time-out %d", index);
        return;
    }
    const QString entry = autoTimeoutList.at(index);
    // The setting holds milliseconds, the command the entry as listed: "20s" is stored as 20000
    // and sent as "20s".
    SettingsAccess::setValue(QString(SettingsKeys::SysUpdateRateTimeout), numberOf(entry) * MillisecondsPerSecond);
    sendCommand(QString(MeasureCommands::AutoTimeout).arg(entry));
}

void GcfgDataMeasure::setSFormula(const QVariant &, int index)
{
    // An index outside the table selects the last formula, so the array access below stays in
    // range.
    const int formula = index >= 0 && index < ApparentPowerFormulaCount ? index : ApparentPowerFormulaCount - 1;
    sendCommand(QString(MeasureCommands::ApparentPowerFormula).arg(QLatin1String(ApparentPowerFormulas[formula])));
    SettingsAccess::setValue(QString(SettingsKeys::PowerPowerSCalcMode), index);
}

void GcfgDataMeasure::setSQFormula(const QVariant &, int index)
{
    SettingsAccess::setValue(QString(SettingsKeys::PowerPowerPCalcMode), index);
    // The settings count the types from 0, the command from 1: index 0 is sent as 1.
    sendCommand(QString(MeasureCommands::PowerCalcType).arg(index + 1));
}

void GcfgDataMeasure::setPcFormula(const QVariant &, int index)
{
    if (index >= 0 && index < PcFormulaCount)
        sendCommand(QString(MeasureCommands::PcFormula).arg(QLatin1String(PcFormulas[index])));
    // The mode is kept under the first element present. If the search finds none, first ends at
    // ElementCount and key 0 is used instead.
    int first = 0;
    while (first < ElementCount && !isElementPresent(first))
        ++first;
    SettingsAccess::setValue(key(SettingsKeys::ElementBasicPcModeFormat, first < ElementCount ? first : 0), index);
}

// Shared by both edit fields; parameter 1 selects the first, and both are kept under element 0.
// The field is rewritten in either case: with the rounded number, or with the stored value if the
// input is no number, in which case nothing is stored or sent.
void GcfgDataMeasure::setPcParameter(int parameter, const QVariant &value)
{
    const bool first = parameter == 1;
    const QLatin1String storeKey = first ? SettingsKeys::ElementBasicParam1Format : SettingsKeys::ElementBasicParam2Format;
    bool isNumber = false;
    const double number = value.toString().trimmed().toDouble(&isNumber);
    // Only a number goes into the command: anything else brings back the stored value.
    const double shown = isNumber ? number : SettingsAccess::value(key(storeKey, 0), 0.5).toDouble();
    updatePage(QString::fromLatin1(FormulaView), QLatin1String(first ? "P1Edit" : "P2Edit"), QStringLiteral("text"),
               QString::number(shown, 'f', ParameterDecimals));
    if (!isNumber) {
        qWarning("GcfgDataMeasure: Pc parameter %d \"%s\" is no number", parameter, qPrintable(value.toString()));
        return;
    }
    // Store and command get up to 15 significant digits, the field only four decimals: 0.123456 is
    // shown as 0.1235 but kept and sent as 0.123456.
    const QString text = QString::number(number, 'g', 15);
    SettingsAccess::setValue(key(storeKey, 0), text);
    sendCommand(QString(MeasureCommands::PcParameter).arg(parameter).arg(text));
}

void GcfgDataMeasure::setP1Edit(const QVariant &value, int)
{
    setPcParameter(1, value);
}

void GcfgDataMeasure::setP2Edit(const QVariant &value, int)
{
    setPcParameter(2, value);
}

// The order arrives in channel, not in value as in setMaxTimes. An unchanged order ends early,
// without signal or command.
void GcfgDataMeasure::setMinTimes(const QVariant &, int channel)
{
    const QString minKey = QString(SettingsKeys::GuiPllMinOrder);
    if (SettingsAccess::value(minKey, 0).toInt() == channel)
        return;
    SettingsAccess::setValue(minKey, channel);
    emit GPowerAnalyzer::instance()->MinHarOrderChanged(channel);
    // The bar may not exist; the order is already stored and is still sent in that case.
    if (GcfgDataBar *bar = GcfgDataBar::instance())
        bar->setMinOrder(quint16(channel));
    sendCommand(QString(MeasureCommands::HarmonicSetting).arg(QStringLiteral("MIN")).arg(channel));
}

void GcfgDataMeasure::setMaxTimes(const QVariant &value, int)
{
    const QString maxKey = QString(SettingsKeys::GuiPllMaxOrder);
    const int order = value.toInt();
    // With nothing stored the maximum counts as 500, so choosing 500 then has no effect.
    if (SettingsAccess::value(maxKey, DefaultMaxOrder).toInt() == order)
        return;
    SettingsAccess::setValue(maxKey, order);
    emit GPowerAnalyzer::instance()->MaxHarOrderChanged(order);
    sendCommand(QString(MeasureCommands::HarmonicSetting).arg(QStringLiteral("MAX")).arg(order));
}

void GcfgDataMeasure::setTHD(const QVariant &, int channel)
{
    // The choice is reversed: channel 0 gives denominator 1, channel 1 gives 0. It is stored for
    // each element, but a single command covers them all.
    const int denominator = 1 - channel;
    for (int element = 0; element < ElementCount; ++element)
        SettingsAccess::setValue(key(SettingsKeys::ElementHarmDenominatorFormat, element), denominator);
    sendCommand(QString(MeasureCommands::HarmonicSetting).arg(QStringLiteral("THD")).arg(denominator));
}

// Channel 0 gives 180 and channel 1 gives 360. Stored current phases are moved into the new range
// by a full turn, which leaves the angle itself the same.
void GcfgDataMeasure::setDegree(const QVariant &, int channel)
{
    const int degree = channel * HalfTurn + HalfTurn;
    SettingsAccess::setValue(QString(SettingsKeys::GuiMeasureDegree), degree);
    for (int element = 0; element < ElementCount; ++element) {
        const QString phaseKey = key(SettingsKeys::ElementICurrentPhaseFormat, element);
        const double phase = SettingsAccess::value(phaseKey, 0.0).toDouble();
        // In the 180 degree range 270 becomes -90, while exactly 180 stays. In the 360 degree
        // range -90 becomes 270, while 0 stays.
        if (degree == HalfTurn && phase > HalfTurn)
            SettingsAccess::setValue(phaseKey, phase - FullTurn);
        else if (degree == FullTurn && phase < 0)
            SettingsAccess::setValue(phaseKey, phase + FullTurn);
    }
    // Sent only after all phases are converted, so a receiver does not meet a mix of old and new
    // ranges.
    emit measureDegreeChanged(degree);
}

void GcfgDataMeasure::setSyncMeasure(const QVariant &value)
{
    SettingsAccess::setValue(QString::fromLatin1(SyncMeasureModeKey), value);
    emit syncMeasureChanged(value.toInt());
}

void GcfgDataMeasure::setResolution(const QVariant &, int index)
{
    // Index 0 stores 5, any other index 6; no command is sent.
    SettingsAccess::setValue(QString(SettingsKeys::SysPResolution), index == 0 ? ShortResolution : LongResolution);
}

// Spreads one choice over all elements. Words without an element number, "EXTCLK" for the PLL and
// "NONE" or "EXT" for synchronisation, go out unchanged. From other texts only the first letter is
// kept and each element adds its own number: "U1" becomes U1, U2, U3 and so on.
void GcfgDataMeasure::announceAllSources(int type, const QString &text)
{
    const bool whole = type == PllSourceType ? text == QLatin1String(ExternalClockWord)
                                             : text == QLatin1String("NONE") || text == QLatin1String("EXT");
    // Cutting to one letter is what lets the size test below tell the two cases apart, so a whole
    // word must be longer than one character.
    const QString source = whole ? text : text.left(1);
    for (int number = 1; number <= ElementCount; ++number)
        emit updateSourceComboBoxText(type, number, source.size() > 1 ? source : source + QString::number(number));
}

void GcfgDataMeasure::setPllsource(const QVariant &value, int)
{
    announceAllSources(PllSourceType, value.toString());
}

void GcfgDataMeasure::setSyncsource(const QVariant &value, int)
{
    announceAllSources(SyncSourceType, value.toString());
}

void GcfgDataMeasure::setPicAbsolutePath(const QVariant &, int)
{
    ConfigModelHost *host = ConfigModelHost::current();
    if (!host)
        return;
    const QString folder = host->chooseDirectory(tr("Please select the path to save the picture."), QStringLiteral("./"));
    // An empty folder means no choice was made, so the path shown on the page stays.
    if (folder.isEmpty())
        return;
    qDebug() << "picture folder" << folder;
    updatePage(QString::fromLatin1(SystemConfigView), QStringLiteral("filePath"), QStringLiteral("text"), folder);
}

void GcfgDataMeasure::setPicFileName(const QVariant &, int)
{
    // The system model keeps the screenshot names.
}

void GcfgDataMeasure::setPicAutoRenameSwitch(const QVariant &, int)
{
    // The system model keeps the screenshot naming switch.
}
