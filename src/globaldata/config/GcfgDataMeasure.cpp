/*
 * Connects the measurement model to the analyzer and the motor inputs, and supplies values and
 * checks for measurement settings. The constructor makes the connections and fills the choice
 * lists. A channel's range setting is one stored integer holding a range mask and a jump value;
 * readRangeSetting and writeRangeSetting must agree on its layout, while range counts and values
 * come from the analyzer. checkWiringGroupLimit decides whether a wiring change may go ahead and
 * announces accepted ones through wiringcountstatus, which the model also receives itself.
 */
#include "GcfgDataMeasure.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GPowerConfigMotor.h"
#include "GcfgDataMotor.h"
#include "NameTables.h"
#include "RangeTextFormat.h"
#include "SettingsAccess.h"

#include <QProgressDialog>
#include <QRegExpValidator>

#include <cmath>

namespace {

// elementMask() holds one bit per element starting at bit 0, so the eighth element is bit 7.
constexpr quint32 Element8Bit = 1u << 7;
constexpr double CrestFactorThree = 3.0;
constexpr double CrestFactorTolerance = 0.000001;
// Range factor of the analyzer's range values at crest factor 3 and at 6.
constexpr int CrestModeThree = 2;
constexpr int CrestModeSix = 1;
constexpr double MilliPerUnit = 1000.0;
constexpr int TwoWattmeterLimit = 3;
// The limit reports every accepted two-wattmeter group with this wiring mode.
constexpr int TwoWattmeterWiringMode = Wiring3P3W;
// The cap also keeps the shift by the range count in readRangeSetting far below the 32 bits of the
// word.
constexpr int MaxRangeCount = 16;

// The allowed characters of a user-function expression, any number of them.
const char ExpressionCharacters[] = R"re([A-Za-z0-9\s+--*/(\[)|(\])|\(|\){}<>~!@#$%^&\\\|'":\?_=,\.]*)re";
const char LongDigitRun[] = "[0-9]{25,60}";

const char *const UpdateRates[] = {"10", "20", "50", "100", "200", "500", "1000", "2000", "5000", "10000", "20000",
                                   GcfgDataMeasure::AutoRateEntry};
const char *const AutoTimeoutsSeconds[] = {"1", "5", "10", "20"};

// Any type other than voltage or current is treated as an external sensor, as in rangeCountOf and
// rangeText. Callers fill the channel number into the returned key with arg().
const char *rangeSettingKey(int type)
{
    switch (type) {
    case RangeKindVoltage: return GcfgDataMeasure::VoltageRangeSettingKey;
    case RangeKindCurrent: return GcfgDataMeasure::CurrentRangeSettingKey;
    default: return GcfgDataMeasure::ExtSensorRangeSettingKey;
    }
}

} // namespace

GcfgDataMeasure::GcfgDataMeasure(QObject *parent)
    : IModule(parent)
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    connect(analyzer, &GPowerAnalyzer::wiringChanged, this,
            qOverload<int, int, int>(&GcfgDataMeasure::onWiringChanged));
    expressionValidator = new QRegExpValidator(QRegExp(expressionPattern(), Qt::CaseSensitive), this);
    connect(analyzer, &GPowerAnalyzer::sigSyncSrcChanged, this, &GcfgDataMeasure::onSyncSrcChanged);
    connect(analyzer, &GPowerAnalyzer::sigPLLSrcChanged, this, &GcfgDataMeasure::onPllSrcChanged);
    GPowerConfigMotor *motorInputs = GPowerConfigMotor::instance();
    connect(motorInputs, &GPowerConfigMotor::sigSpeedChanged, this, &GcfgDataMeasure::slotSpeedSensorTypeChanged);
    connect(motorInputs, &GPowerConfigMotor::sigTorqueChanged, this, &GcfgDataMeasure::slotTorqueSensorTypeChanged);
    // Without a motor model at this moment the connection is left out, and nothing here makes it
    // later.
    if (GcfgDataMotor *motor = GcfgDataMotor::instance())
        connect(motor, &GcfgDataMotor::sigMotorModeChanged, this, &GcfgDataMeasure::slotMotorModeChanged);
    // The model listens to its own signal: this is how the outcome of checkWiringGroupLimit
    // reaches onwiringcountstatus.
    connect(this, qOverload<int, bool, int>(&GcfgDataMeasure::wiringcountstatus), this,
            &GcfgDataMeasure::onwiringcountstatus);

    for (const char *rate : UpdateRates)
        updateRateList << QString::fromLatin1(rate);
    for (const char *timeout : AutoTimeoutsSeconds)
        autoTimeoutList << QString::fromLatin1(timeout);
}

GcfgDataMeasure::~GcfgDataMeasure()
{
    // A zero still running when the program ends has no parent.
    delete userZeroProgress;
}

QString GcfgDataMeasure::expressionPattern()
{
    const QString characters = QString::fromLatin1(ExpressionCharacters);
    // Both ends take only the allowed characters and the middle only digits, so the validator
    // rejects text holding any other character.
    return characters + QLatin1String(LongDigitRun) + characters;
}

void GcfgDataMeasure::sendCommand(const QString &command)
{
    // Commands must stay within Latin-1; other characters do not survive the conversion.
    ConnectManager::instance()->sendBytes(command.toLatin1());
}

void GcfgDataMeasure::updatePage(const QString &viewName, const QString &objectName, const QString &property,
                                 const QVariant &value)
{
    ConfigModelHost::updatePage(viewName, objectName, property, value);
}

int GcfgDataMeasure::getSyncMeasure()
{
    return SettingsAccess::value(QString::fromLatin1(SyncMeasureModeKey), 0).toInt();
}

bool GcfgDataMeasure::isUpdateRate10ms()
{
    return SettingsAccess::value(QString::fromLatin1(UpdateRateKey), DefaultUpdateRateMs).toInt()
        == FastestUpdateRateMs;
}

void GcfgDataMeasure::onUserZeroProgress(bool open)
{
    if (open) {
        showUserZeroProgress();
        return;
    }
    // The dialog goes first, so the zero button is not usable again while the old progress is
    // still up.
    closeUserZeroProgress();
    updatePage(QStringLiteral("Zero View"), QStringLiteral("zeroButton"), QStringLiteral("enabled"), true);
}

void GcfgDataMeasure::closeUserZeroProgress()
{
    if (userZeroProgress && userZeroProgress->isVisible()) {
        // A mouse or keyboard grab still held by the dialog would keep input from the other
        // widgets, so both are released before it closes.
        userZeroProgress->releaseMouse();
        userZeroProgress->releaseKeyboard();
        userZeroProgress->close();
    }
    delete userZeroProgress;
    // Cleared so that neither a second call nor the destructor deletes the dialog again; deleting
    // null does nothing, so calling this without a dialog is fine.
    userZeroProgress = nullptr;
}

int GcfgDataMeasure::rangeCountOf(int type, int channel)
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    unsigned count = 0;
    switch (type) {
    case RangeKindVoltage: count = analyzer->getVoltageMaxRange(channel); break;
    case RangeKindCurrent: count = analyzer->getCurrentMaxRange(channel); break;
    default: count = GPowerAnalyzer::getExtSensorMaxRange(); break;
    }
    return int(qMin<unsigned>(count, MaxRangeCount));
}

bool GcfgDataMeasure::isElementPresent(int element)
{
    // The bounds are tested first, so the shift is never made with a negative or too large number.
    return element >= 0 && element < ElementCount && (GPowerAnalyzer::instance()->elementMask() & (1u << element));
}

void GcfgDataMeasure::readRangeSetting(int type, int channel, int &mask, int &jump) const
{
    const unsigned count = unsigned(rangeCountOf(type, channel));
    // One bit for each range the channel has: 4 ranges give 15, no ranges give 0. It is also the
    // default for a missing key.
    const quint32 allRanges = (1u << count) - 1u;
    const QString key = QString::fromLatin1(rangeSettingKey(type)).arg(channel);
    const quint32 word = quint32(SettingsAccess::value(key, int(allRanges)).toInt());
    mask = int(word & RangeMaskBits & allRanges);
    const int storedJump = int(word >> RangeJumpShift);
    // With 4 ranges, jumps 1 to 3 are accepted and anything else becomes RangeJumpOff. A value
    // stored for a channel with more ranges is thus corrected on reading.
    jump = storedJump >= 1 && storedJump <= int(count) - 1 ? storedJump : RangeJumpOff;
}

void GcfgDataMeasure::writeRangeSetting(int type, int element, int mask, int jump)
{
    const QString key = QString::fromLatin1(rangeSettingKey(type)).arg(element);
    // Neither value is compared with the channel's range count here; readRangeSetting does that on
    // every read.
    SettingsAccess::setValue(key, int((quint32(jump) << RangeJumpShift) | (quint32(mask) & RangeMaskBits)));
}

QString GcfgDataMeasure::rangeText(int type, int channel, int rangeIndex) const
{
    const double crestFactor =
        SettingsAccess::value(QString::fromLatin1(CrestFactorKey), QString::fromLatin1(DefaultCrestFactor))
            .toString()
            .toDouble();
    const int crestMode = std::fabs(crestFactor - CrestFactorThree) < CrestFactorTolerance ? CrestModeThree
                                                                                           : CrestModeSix;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const unsigned index = unsigned(rangeIndex);
    float value = 0.0f;
    switch (type) {
    case RangeKindVoltage: value = analyzer->voltageRangeValue(channel, index, crestMode); break;
    case RangeKindCurrent: value = analyzer->currentRangeValue(channel, index, crestMode); break;
    default: value = analyzer->extSensorRangeValue(channel, index, crestMode); break;
    }
    QString text;
    // The formatters are given thousandths, so a range value of 0.5 is passed as 500. External
    // sensor ranges share the voltage format.
    if (type == RangeKindCurrent)
        formatCurrentRangeText(float(value * MilliPerUnit), text);
    else
        formatVoltageRangeText(float(value * MilliPerUnit), text);
    return text;
}

bool GcfgDataMeasure::checkWiringGroupLimit(int elementStart, int wiringType)
{
    // The limit applies only when the eighth element is present; otherwise each change is accepted
    // and no signal is sent.
    if (!(GPowerAnalyzer::instance()->elementMask() & Element8Bit))
        return true;
    const bool twoWattmeter = wiringType == Wiring1P3W || wiringType == Wiring3P3W;
    // Groups are pairs starting at an even element index: start 4 belongs to group 2, start 5
    // begins no group.
    const bool groupStart = elementStart >= 0 && elementStart < ElementCount && elementStart % 2 == 0;
    if (!twoWattmeter || !groupStart) {
        emit wiringcountstatus(elementStart, false, wiringType);
        return true;
    }
    const int group = elementStart / 2;
    int others = 0;
    for (int other = 0; other < TwoWattmeterGroupCount; ++other) {
        // The group being changed is left out of the count. With groups 0, 1 and 2 set, setting
        // group 1 again finds two others and passes, while group 3 finds three and is refused.
        if (other != group && twoWattmeterGroup[other])
            ++others;
    }
    if (others >= TwoWattmeterLimit) {
        ConfigModelHost::showInformation(tr("Error"), tr("Only three wiring groups can be set."));
        // A refusal sends no signal, so the caller learns of it only from the return value and
        // must not apply the wiring.
        return false;
    }
    emit wiringcountstatus(elementStart, true, TwoWattmeterWiringMode);
    return true;
}
