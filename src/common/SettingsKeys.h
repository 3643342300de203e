#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// Every key of the settings store and of the program's configuration files,
// each named after the key it spells ("SYS/holdState" is SysHoldState); "%1"
// stands for a number: fill it in through QString(key).arg(number), since
// QLatin1String::arg takes only texts.
namespace SettingsKeys {

// Measurement and display of the instrument.
constexpr QLatin1String SysUpdateRate = latin1Literal("SYS/UPDATERATE");
constexpr QLatin1String SysUpdateRateAuto = latin1Literal("SYS/UPDATERATE_AUTO");
constexpr QLatin1String SysUpdateRateTimeout = latin1Literal("SYS/UPDATERATE_TIMEOUT");
constexpr QLatin1String SysHoldState = latin1Literal("SYS/holdState");
constexpr QLatin1String SystemFtpUserName = latin1Literal("SYSTEM/FTP_usrname");
constexpr QLatin1String SystemFtpPassword = latin1Literal("SYSTEM/FTP_password");
constexpr QLatin1String SysMeasureMode = latin1Literal("SYS/MEASUREMODE");
constexpr QLatin1String SysAvegType = latin1Literal("SYS/AVEG/Type");
// Averaging: the chosen type (1 linear, 2 exponential), the two counts and the switch.
constexpr QLatin1String SysAvegTypeExpLine = latin1Literal("SYS/AVEG/Type/ExpLine");
constexpr QLatin1String SysAvegLineDepth = latin1Literal("SYS/AVEG/LINE_Depth");
constexpr QLatin1String SysAvegExpDepth = latin1Literal("SYS/AVEG/EXP_Depth");
constexpr QLatin1String SysAvegSwitch = latin1Literal("SYS/AVEG/Switch");
// Formulas: apparent power, S/Q type, Pc mode and parameters; THD
// denominator and current phase per element; maximum harmonic order.
constexpr QLatin1String PowerPowerSCalcMode = latin1Literal("Power/POWER/SCalcMode");
constexpr QLatin1String PowerPowerPCalcMode = latin1Literal("Power/POWER/PCalcMode");
constexpr QLatin1String ElementBasicPcModeFormat = latin1Literal("Element%1/BASIC/PCMODE");
constexpr QLatin1String ElementBasicParam1Format = latin1Literal("Element%1/BASIC/PARAM1");
constexpr QLatin1String ElementBasicParam2Format = latin1Literal("Element%1/BASIC/PARAM2");
constexpr QLatin1String ElementHarmDenominatorFormat = latin1Literal("Element%1/HARM/Denominator");
constexpr QLatin1String ElementICurrentPhaseFormat = latin1Literal("Element%1/I/CurrentPhase");
constexpr QLatin1String GuiPllMaxOrder = latin1Literal("GUI/PLL/MAXORDER");
constexpr QLatin1String SysAutoZeroOnOff = latin1Literal("SYS/AutoZero/ONOFF");
constexpr QLatin1String SysNullOnOff = latin1Literal("SYS/NULL/ONOFF");
constexpr QLatin1String SysPResolution = latin1Literal("SYS/PRESOLUTION");
// "error": a near-zero frequency reads as an error rather than as a value.
constexpr QLatin1String SysLowFrequency = latin1Literal("SYS/LowFrequency");
constexpr QLatin1String SysPrintAutoStatus = latin1Literal("SYS/Print/AutoStatus");

// The system menu and the instrument's identity.
constexpr QLatin1String SysCsvDataFormat = latin1Literal("SYS/CSVDATAFORMAT");
constexpr QLatin1String SysLanguage = latin1Literal("SYS/Language");
constexpr QLatin1String SysBrightness = latin1Literal("SYS/Brightness");
constexpr QLatin1String SysStoreSaveConfigParam = latin1Literal("SYS/STORE/SAVE_CONFIG_PARAM");
constexpr QLatin1String SysStoreAutoSaveWave = latin1Literal("SYS/STORE/AutoSaveWave");
constexpr QLatin1String DeviceInfoMac = latin1Literal("DEVICEINFO/MAC");
constexpr QLatin1String DeviceInfoDiskId = latin1Literal("DEVICEINFO/DISKID");
constexpr QLatin1String DeviceInfoId = latin1Literal("DEVICEINFO/ID");

// Store, saved files and screenshots.
constexpr QLatin1String SysStoreSaveLocation = latin1Literal("SYS/STORE/SAVE_LOCATION");
constexpr QLatin1String SysStoreStoreMode = latin1Literal("SYS/STORE/STORE_MODE");
constexpr QLatin1String SysSaveFilePosition = latin1Literal("SYS/SaveFilePosition");
constexpr QLatin1String SysSaveFilePath = latin1Literal("SYS/SaveFilePath");
constexpr QLatin1String SysScreenShotPath = latin1Literal("SYS/ScreenShotPath");
constexpr QLatin1String SysScreenShotAutoNameSwitch = latin1Literal("SYS/ScreenShotAutoNameSwitch");
constexpr QLatin1String SysScreenShotName = latin1Literal("SYS/ScreenShotName");
constexpr QLatin1String SysSaveFileName = latin1Literal("SYS/SaveFileName");
constexpr QLatin1String SysAutoNameSwitch = latin1Literal("SYS/autoNameSwitch");
constexpr QLatin1String GuiFileFileName = latin1Literal("GUI/File/FileName");
constexpr QLatin1String GuiFileFileComment = latin1Literal("GUI/File/FileComment");
constexpr QLatin1String GuiFileFileNameMode = latin1Literal("GUI/File/FileNameMode");
constexpr QLatin1String GuiFileStoreTimeGap = latin1Literal("GUI/File/StoreTimeGap");
// A store run: its mode (0 manual, 1 real time, 2 integration, 3 event, 4
// single), target count, real-time window, and the instrument-side file name and comment.
constexpr QLatin1String GuiFileStoreMode = latin1Literal("GUI/File/StoreMode");
constexpr QLatin1String GuiFileStoreCount = latin1Literal("GUI/File/StoreCount");
constexpr QLatin1String GuiFileStoreStartTime = latin1Literal("GUI/File/StoreStartTime");
constexpr QLatin1String GuiFileStoreEndTime = latin1Literal("GUI/File/StoreEndTime");
constexpr QLatin1String SysStoreSaveName = latin1Literal("SYS/STORE/SAVE_NAME");
constexpr QLatin1String SysStoreSaveComment = latin1Literal("SYS/STORE/SAVE_COMMENT");
// The items a store run on the computer records ("%1": element 0-7, wiring group 1-3).
constexpr QLatin1String ElementGuiFileWaveMaskFormat = latin1Literal("Element%1/GUI/File/WaveMask");
constexpr QLatin1String ElementGuiFileBasicMaskFormat = latin1Literal("Element%1/GUI/File/BaiscMask");
constexpr QLatin1String ElementGuiFileHarmMaskFormat = latin1Literal("Element%1/GUI/File/HarmMask");
constexpr QLatin1String GuiFileMotorWaveMask = latin1Literal("GUI/File/Motor-WaveMask");
constexpr QLatin1String GuiFileMotorBasicMask = latin1Literal("GUI/File/Motor-BasicMask");
constexpr QLatin1String GuiFileUserFunctionBasicMask = latin1Literal("GUI/File/UserFunction-BasicMask");
constexpr QLatin1String GuiFileGroupBasicMaskFormat = latin1Literal("GUI/File/Group%1-BasicMask");
constexpr QLatin1String GuiFileGroupHarmMaskFormat = latin1Literal("GUI/File/Group%1-HarmMask");

// The address a connection used last.
constexpr QLatin1String SysIpAddress = latin1Literal("SYS/ipaddress");
constexpr QLatin1String SysGpibAddress = latin1Literal("SYS/gpibaddress");
constexpr QLatin1String SysDeviceId = latin1Literal("SYS/deviceid");

// Windows and their settings pages.
constexpr QLatin1String GuiMeasureMode = latin1Literal("GUI/MeasureMode");
constexpr QLatin1String GuiWindowsShowMode = latin1Literal("GUI/windowsShowMode");
constexpr QLatin1String GuiCurWindow = latin1Literal("GUI/CurWindow");
constexpr QLatin1String GuiOthersCombinaion = latin1Literal("GUI/Others/Combinaion");
constexpr QLatin1String GuiMeasureSyncMeasureMode = latin1Literal("GUI/Measure/SyncMeasureMode");
constexpr QLatin1String GuiMeasureDegree = latin1Literal("GUI/Measure/Degree");
constexpr QLatin1String GuiNumericPageMode = latin1Literal("GUI/Numeric/PageMode");
constexpr QLatin1String GuiNumericItem32Page = latin1Literal("GUI/Numeric/Item32Page");
constexpr QLatin1String GuiNumericAllItemPage = latin1Literal("GUI/Numeric/AllItemPage");
constexpr QLatin1String GuiNumericDoubleHarmLeftPage = latin1Literal("GUI/Numeric/DoubleHarmLeftPage");
constexpr QLatin1String GuiNumericDoubleHarmRightPage = latin1Literal("GUI/Numeric/DoubleHarmRightPage");
constexpr QLatin1String GuiNumericSingleHarmLeftPage = latin1Literal("GUI/Numeric/SingleHarmLeftPage");
constexpr QLatin1String GuiNumericSingleHarmRightPage = latin1Literal("GUI/Numeric/SingleHarmRightPage");
// The name a user gave function F%1 (1 to 20).
constexpr QLatin1String GuiUserDefFNameFormat = latin1Literal("GUI/UserDef/F%1-Name");
constexpr QLatin1String GuiNumericIsFrameOn = latin1Literal("GUI/Numeric/IsFrameOn");
constexpr QLatin1String GuiNumericAllOrderIndex = latin1Literal("GUI/Numeric/ALL-OrderIndex");
constexpr QLatin1String GuiNumericDoubleFirstChannel = latin1Literal("GUI/Numeric/DoubleFirstChannel");
constexpr QLatin1String GuiNumericDoubleFirstFunc = latin1Literal("GUI/Numeric/DoubleFirstFunc");
constexpr QLatin1String GuiNumericDoubleSecondChannel = latin1Literal("GUI/Numeric/DoubleSecondChannel");
constexpr QLatin1String GuiNumericDoubleSecondFunc = latin1Literal("GUI/Numeric/DoubleSecondFunc");
constexpr QLatin1String GuiNumericSigleChannel = latin1Literal("GUI/Numeric/SigleChannel");
constexpr QLatin1String GuiNumericSigleFunc = latin1Literal("GUI/Numeric/SigleFunc");
// One of the item view's 288 items; "%1" is the item index 0 to 287.
constexpr QLatin1String GuiNumericItem32ChannelFormat = latin1Literal("GUI/Numeric/Item32-num%1-channel");
constexpr QLatin1String GuiNumericItem32FuncFormat = latin1Literal("GUI/Numeric/Item32-num%1-func");
constexpr QLatin1String GuiNumericItem32OrderFormat = latin1Literal("GUI/Numeric/Item32-num%1-order");
constexpr QLatin1String GuiWaveNumOfWavePoint = latin1Literal("GUI/Wave/NumOfWavePoint");
constexpr QLatin1String GuiWaveBackGrooundStyle = latin1Literal("GUI/Wave/BackGrooundStyle");
constexpr QLatin1String GuiWaveWaveStyle = latin1Literal("GUI/Wave/WaveStyle");
constexpr QLatin1String GuiWaveIsScalingOn = latin1Literal("GUI/Wave/IsScalingOn");
constexpr QLatin1String GuiWaveIsWaveInfoOn = latin1Literal("GUI/Wave/IsWaveInfoOn");
constexpr QLatin1String GuiWavePeriodLength = latin1Literal("GUI/Wave/PeriodLength");
constexpr QLatin1String GuiWaveScreenNums = latin1Literal("GUI/Wave/ScreenNums");
constexpr QLatin1String GuiWaveIsCursorOn = latin1Literal("GUI/Wave/IsCursorOn");
constexpr QLatin1String GuiWaveCursorOneObject = latin1Literal("GUI/Wave/CursorOneObject");
constexpr QLatin1String GuiWaveCursorTwoObject = latin1Literal("GUI/Wave/CursorTwoObject");
constexpr QLatin1String GuiWaveCursorOnePosition = latin1Literal("GUI/Wave/CursorOnePosition");
constexpr QLatin1String GuiWaveCursorTwoPosition = latin1Literal("GUI/Wave/CursorTwoPosition");
// Spelled so in the instrument's settings file; keys match without regard to case.
constexpr QLatin1String GuiWaveIsCursorConnected = latin1Literal("GuI/Wave/IsCursorConnected");
constexpr QLatin1String GuiWaveIsTriggerType = latin1Literal("GUI/Wave/IsTriggerType");
constexpr QLatin1String GuiWaveTriggerSource = latin1Literal("GUI/Wave/TriggerSource");
constexpr QLatin1String GuiWaveTriggerPole = latin1Literal("GUI/Wave/TriggerPole");
constexpr QLatin1String GuiWaveTriggerThreshold = latin1Literal("GUI/Wave/TriggerThreshold");
constexpr QLatin1String GuiWaveWaveAllocMode = latin1Literal("GUI/Wave/WaveAllocMode");
constexpr QLatin1String GuiWaveWaveSource = latin1Literal("GUI/Wave/WaveSource");
constexpr QLatin1String GuiWaveVoltDiffFormat = latin1Literal("GUI/Wave/Wave%1VoltDiff");
constexpr QLatin1String GuiWaveVoltScaleFormat = latin1Literal("GUI/Wave/Wave%1VoltScale");
constexpr QLatin1String GuiWaveCurrentDiffFormat = latin1Literal("GUI/Wave/Wave%1CurrentDiff");
constexpr QLatin1String GuiWaveCurrentScaleFormat = latin1Literal("GUI/Wave/Wave%1CurrentScale");
constexpr QLatin1String GuiWaveVoltScreenNumFormat = latin1Literal("GUI/Wave/Wave%1VoltScreenNum");
constexpr QLatin1String GuiWaveCurScreenNumFormat = latin1Literal("GUI/Wave/Wave%1CurScreenNum");
constexpr QLatin1String GuiWaveMotorCurrentDiffFormat = latin1Literal("GUI/Wave/Wave/Motor%1CurrentDiff");
constexpr QLatin1String GuiWaveMotorCurrentScaleFormat = latin1Literal("GUI/Wave/Wave/Motor%1CurrentScale");
constexpr QLatin1String GuiWaveMotorCurScreenNumFormat = latin1Literal("GUI/Wave/Wave/Motor%1CurScreenNum");
constexpr QLatin1String GuiWaveCrestFactor = latin1Literal("GUI/Wave/CrestFactor");
constexpr QLatin1String GuiRawDataAllSize = latin1Literal("GUI/RawData/allSize");
constexpr QLatin1String GuiRawDataStatus = latin1Literal("GUI/RawData/Status");
constexpr QLatin1String GuiPllMinOrder = latin1Literal("GUI/PLL/MINORDER");
constexpr QLatin1String GuiIntegIntegIndep = latin1Literal("GUI/Integ/IntegIndep");
// Integration; "%1" is the element index 0 to 7.
constexpr QLatin1String GuiIntegIntegMode = latin1Literal("GUI/Integ/IntegMode");
constexpr QLatin1String GuiIntegIntegModeIndep = latin1Literal("GUI/Integ/IntegModeIndep");
constexpr QLatin1String GuiIntegIntegTime = latin1Literal("GUI/Integ/IntegTime");
constexpr QLatin1String GuiIntegIntegTimeElementFormat = latin1Literal("GUI/Integ/IntegTimeElement%1");
constexpr QLatin1String GuiIntegIntegTimeIsAll = latin1Literal("GUI/Integ/IntegTime_IsAll");
constexpr QLatin1String GuiIntegRealTimeStart = latin1Literal("GUI/Integ/RealTimeStart");
constexpr QLatin1String GuiIntegRealTimeStartElementFormat = latin1Literal("GUI/Integ/RealTimeStartElement%1");
constexpr QLatin1String GuiIntegRealTimeEnd = latin1Literal("GUI/Integ/RealTimeEnd");
constexpr QLatin1String GuiIntegRealTimeEndElementFormat = latin1Literal("GUI/Integ/RealTimeEndElement%1");
constexpr QLatin1String GuiIntegRealTimeIsAll = latin1Literal("GUI/Integ/RealTime_IsAll");
constexpr QLatin1String GuiIntegIntegStatus = latin1Literal("GUI/Integ/IntegStatus");
constexpr QLatin1String GuiIntegIntegStatusElementFormat = latin1Literal("GUI/Integ/IntegStatusElement%1");
constexpr QLatin1String GuiIntegElementSelect = latin1Literal("GUI/Integ/ElementSelect");
constexpr QLatin1String GuiIntegElementState = latin1Literal("GUI/Integ/ElementState");
constexpr QLatin1String GuiIntegWpTypeSet = latin1Literal("GUI/Integ/WpTypeSet");
constexpr QLatin1String GuiIntegQModeSet = latin1Literal("GUI/Integ/qModeSet");
constexpr QLatin1String GuiIntegWpTypeElementFormat = latin1Literal("GUI/Integ/WpTypeElement%1");
constexpr QLatin1String GuiIntegQModeElementFormat = latin1Literal("GUI/Integ/qModeElement%1");
constexpr QLatin1String GuiFlickerFlickerStatus = latin1Literal("GUI/Flicker/FlickerStatus");
constexpr QLatin1String GuiBarStarPointsOrder = latin1Literal("GUI/Bar/StarPointsOrder");
constexpr QLatin1String GuiBarEndPointsOrder = latin1Literal("GUI/Bar/EndPointsOrder");
// A wave-math formula's constant K%1, kept under the group spelled "Gui".
constexpr QLatin1String GuiWaveOpeConstantFormat = latin1Literal("Gui/WaveOpe/m_strK%1");
// Math1 (%1 = 0) and Math2 (%1 = 1) of the wave operation.
constexpr QLatin1String GuiWaveOpeShowMathFormat = latin1Literal("Gui/WaveOpe/bShowMath%1");
constexpr QLatin1String GuiWaveOpeExpressionFormat = latin1Literal("GUI/WaveOpe/Expression%1");
constexpr QLatin1String GuiWaveOpeScaleValueFormat = latin1Literal("Gui/WaveOpe/m_scaleValue%1");
constexpr QLatin1String GuiWaveOpeScaleStatusFormat = latin1Literal("Gui/WaveOpe/m_scaleStatus%1");
constexpr QLatin1String GuiWaveOpeUnitFormat = latin1Literal("Gui/WaveOpe/m_uint%1");
constexpr QLatin1String GuiWaveOpeLabelFormat = latin1Literal("Gui/WaveOpe/m_label%1");

// Elements, motors and the cycle measurement; "%1" is the element or motor number.
constexpr QLatin1String ElementURangeIndexFormat = latin1Literal("Element%1/U/RangeIndex");
constexpr QLatin1String ElementUIsAutoRangeFormat = latin1Literal("Element%1/U/IsAutoRange");
constexpr QLatin1String ElementPowerScalingSwitchFormat = latin1Literal("Element%1/POWER/SCalingSwitch");
constexpr QLatin1String ElementUFreqFilterIndexFormat = latin1Literal("Element%1/U/FreqFilterIndex");
constexpr QLatin1String ElementIRangeIndexFormat = latin1Literal("Element%1/I/RangeIndex");
constexpr QLatin1String ElementIRangeIndexExtFormat = latin1Literal("Element%1/I/RangeIndexEXT");
constexpr QLatin1String ElementIIsExtSensorOnFormat = latin1Literal("Element%1/I/IsExtSensorOn");
constexpr QLatin1String ElementIIsAutoRangeFormat = latin1Literal("Element%1/I/IsAutoRange");
constexpr QLatin1String ElementIFreqFilterValueFormat = latin1Literal("Element%1/I/FreqFilterValue");
constexpr QLatin1String ElementLineFilterIndexOnOffFormat = latin1Literal("Element%1/LineFilterIndex/OnOff");
constexpr QLatin1String ElementUFreqFilterValueFormat = latin1Literal("Element%1/U/FreqFilterValue");
constexpr QLatin1String ElementIFreqFilterIndexFormat = latin1Literal("Element%1/I/FreqFilterIndex");
constexpr QLatin1String ElementUIsSwLineFilterOnFormat = latin1Literal("Element%1/U/IsSwLineFilterOn");
constexpr QLatin1String ElementULineFilterValueFormat = latin1Literal("Element%1/U/LineFilterValue");
constexpr QLatin1String ElementUSwLineFilterValueFormat = latin1Literal("Element%1/U/SwLineFilterValue");
constexpr QLatin1String ElementILineFilterValueFormat = latin1Literal("Element%1/I/LineFilterValue");
constexpr QLatin1String ElementISwLineFilterValueFormat = latin1Literal("Element%1/I/SwLineFilterValue");
// NULL of an element's voltage and current, of the speed input and of torque input 0 or 1.
constexpr QLatin1String ElementUIsNullOnFormat = latin1Literal("Element%1/U/IsNullOn");
constexpr QLatin1String ElementIIsNullOnFormat = latin1Literal("Element%1/I/IsNullOn");
constexpr QLatin1String MotorSpeedIsNullOn = latin1Literal("Motor/Speed/IsNullOn");
constexpr QLatin1String MotorTorqueIsNullOnFormat = latin1Literal("Motor/Torque%1/IsNullOn");
constexpr QLatin1String ElementPowerEfficiCompModeFormat = latin1Literal("Element%1/POWER/EfficiCompMode");
constexpr QLatin1String ElementPllPllIndexFormat = latin1Literal("Element%1/PLL/PLLIndex");
constexpr QLatin1String ElementSyncSyncIndexFormat = latin1Literal("Element%1/SYNC/SyncIndex");
// 1 when the PLL or sync source is a voltage channel, 2 a current channel, else 0.
constexpr QLatin1String ElementPllOutputModeFormat = latin1Literal("Element%1/PLL/OutputMode");
constexpr QLatin1String ElementSyncOutputModeFormat = latin1Literal("Element%1/SYNC/OutputMode");
// Delta calculation of the wiring group that starts at the element.
constexpr QLatin1String ElementDeltaCalcTypeFormat = latin1Literal("Element%1/DELTA/DeltaCalcType");
// The motor board's sync source: element 7's.
constexpr QLatin1String Element7SyncSyncIndex = latin1Literal("Element7/SYNC/SyncIndex");
// A channel's range setting word: enabled-range mask and over-range jump.
constexpr QLatin1String GuiElementRangeSettingVoltageFormat = latin1Literal("GUI/Element%1/RangeSetting/Voltage");
constexpr QLatin1String GuiElementRangeSettingCurrentFormat = latin1Literal("GUI/Element%1/RangeSetting/Current");
constexpr QLatin1String GuiElementRangeSettingExtFormat = latin1Literal("GUI/Element%1/RangeSetting/Ext");
// The wiring group an element belongs to (1 to 3, 0 none) and the wiring type
// of the group that starts at it.
constexpr QLatin1String ElementWiringIdFormat = latin1Literal("ELEMENT%1/WiringID");
constexpr QLatin1String ElementWiringTypeFormat = latin1Literal("ELEMENT%1/WiringType");
// Number of elements in the element's wiring group, 0 when none.
constexpr QLatin1String ElementWiringCountsFormat = latin1Literal("ELEMENT%1/WiringCounts");
// The range window's external current sensor ratio, VT, CT and SF of an
// element, and the switch that applies its edits to a whole wiring group.
constexpr QLatin1String ElementIExtSensorRatioFormat = latin1Literal("Element%1/I/ExtSensorRatio");
constexpr QLatin1String ElementPowerVtFormat = latin1Literal("Element%1/POWER/VT");
constexpr QLatin1String ElementPowerCtFormat = latin1Literal("Element%1/POWER/CT");
constexpr QLatin1String ElementPowerSfFormat = latin1Literal("Element%1/POWER/SF");
constexpr QLatin1String GuiPowerMeasureWiringSyncSwitch = latin1Literal("GUI/PowerMeasure/WiringSyncSwitch");
// Compensations: wiring per element, efficiency (one value; the element
// number is left empty), two wattmeters per wiring group.
constexpr QLatin1String ElementPowerChannelCompModeFormat = latin1Literal("Element%1/POWER/ChannelCompMode");
constexpr QLatin1String ElementPowerTwoWattmeterFormat = latin1Literal("Element/POWER/TwoWattmeter%1");
// User-defined functions F1 to F20, sums Udef1 and Udef2 with their signs,
// and efficiency formulas 0 to 5 in display form.
constexpr QLatin1String GuiUserDefFunctionIsOnFormat = latin1Literal("GUI/UserDef/F%1-Ison");
constexpr QLatin1String GuiUserDefFunctionUnitFormat = latin1Literal("GUI/UserDef/F%1-Unit");
constexpr QLatin1String GuiUserDefFunctionExpressionFormat = latin1Literal("GUI/UserDef/F%1-Expression");
constexpr QLatin1String GuiUserDefSumMemberFormat = latin1Literal("GUI/UserDef/Udef%1-member%2");
constexpr QLatin1String GuiUserDefSumOperatorFormat = latin1Literal("GUI/UserDef/Udef-operators%1");
constexpr QLatin1String GuiUserDefEfficiencyNumeratorFormat = latin1Literal("GUI/UserDef/Eff%1-Molecular");
constexpr QLatin1String GuiUserDefEfficiencyDenominatorFormat = latin1Literal("GUI/UserDef/Eff%1-Demominator");
constexpr QLatin1String ElementsUiLineFilter = latin1Literal("Elements/UI/LineFilter");
constexpr QLatin1String ElementsUiFreqFilter = latin1Literal("Elements/UI/FreqFilter");
constexpr QLatin1String MotorMotorModes = latin1Literal("Motor/motormodes");
constexpr QLatin1String MotorSpeedTypeFormat = latin1Literal("Motor/SpeedType%1");
constexpr QLatin1String MotorTorqueTypeFormat = latin1Literal("Motor/TorqueType%1");
// Sensor types parked while the other motor layout does not use them.
constexpr QLatin1String MotorSpeedTypeTmp = latin1Literal("Motor/SpeedTypeTmp");
constexpr QLatin1String MotorTorqueTypeTmp = latin1Literal("Motor/TorqueTypeTmp");
// The two points of the linear-scale calculators: speed of motor 1, and the
// torque of motor %1 - 1 (0 for motor 1, 1 for motor 2).
constexpr QLatin1String MotorCalculateSx1 = latin1Literal("Motor/CalculateSx1");
constexpr QLatin1String MotorCalculateSy1 = latin1Literal("Motor/CalculateSy1");
constexpr QLatin1String MotorCalculateSx2 = latin1Literal("Motor/CalculateSx2");
constexpr QLatin1String MotorCalculateSy2 = latin1Literal("Motor/CalculateSy2");
constexpr QLatin1String MotorCalculateTx1Format = latin1Literal("Motor/CalculateTx1_%1");
constexpr QLatin1String MotorCalculateTy1Format = latin1Literal("Motor/CalculateTy1_%1");
constexpr QLatin1String MotorCalculateTx2Format = latin1Literal("Motor/CalculateTx2_%1");
constexpr QLatin1String MotorCalculateTy2Format = latin1Literal("Motor/CalculateTy2_%1");
constexpr QLatin1String MotorShowModes = latin1Literal("Motor/showmodes");
// The Pm scaling ratio (text with four decimals) and the pole count of motor %1.
constexpr QLatin1String MotorPmCoefFormat = latin1Literal("Motor/PmCoef%1");
constexpr QLatin1String MotorNumOfPoleFormat = latin1Literal("Motor/NumOfPole%1");
constexpr QLatin1String MotorSpeedPulseUpRangeFormat = latin1Literal("Motor/SpeedPulseUpRange%1");
constexpr QLatin1String MotorSpeedPulseLowRangeFormat = latin1Literal("Motor/SpeedPulseLowRange%1");
// The speed inputs: ratio and pulses per revolution of motor %1, the linear
// scale of motor 1's analog input, and the auto-range status that motor 1's
// analog front end takes while its sensor is pulse.
constexpr QLatin1String MotorSpeedCoefFormat = latin1Literal("Motor/SpeedCoef%1");
constexpr QLatin1String MotorPulsePerCycleFormat = latin1Literal("Motor/PulsePerCycle%1");
constexpr QLatin1String MotorSpeedK = latin1Literal("Motor/SpeedK");
constexpr QLatin1String MotorSpeedB = latin1Literal("Motor/SpeedB");
constexpr QLatin1String MotorCurAutorangeStatusPulseFormat = latin1Literal("Motor/CurAutorangeStatusPulse%1");
constexpr QLatin1String MotorTorquePulseUpRangeFormat = latin1Literal("Motor/TorquePulseUpRange%1");
constexpr QLatin1String MotorTorquePulseLowRangeFormat = latin1Literal("Motor/TorquePulseLowRange%1");
constexpr QLatin1String MotorVoltRangeValue = latin1Literal("Motor/VoltRangeValue");
constexpr QLatin1String MotorVoltAutorangeStatus = latin1Literal("Motor/VoltAutorangeStatus");
constexpr QLatin1String MotorVollineFileterIndex = latin1Literal("Motor/VollineFileterIndex");
constexpr QLatin1String MotorCurRangeValueFormat = latin1Literal("Motor/CurRangeValue%1");
constexpr QLatin1String MotorSpeedUnitFormat = latin1Literal("Motor/Speed/Unit%1");
constexpr QLatin1String MotorTorqueUnitFormat = latin1Literal("Motor/Torque/Unit%1");
constexpr QLatin1String MotorPmUnitFormat = latin1Literal("Motor/Pm/Unit%1");
// The current channel's settings of the input it serves: %1 is 1 for the
// speed of motor 1, 2 for the torque of motor 2.
constexpr QLatin1String MotorCurAutorangeStatusFormat = latin1Literal("Motor/CurAutorangeStatus%1");
constexpr QLatin1String MotorCurRangeValuePulseFormat = latin1Literal("Motor/CurRangeValuePulse%1");
constexpr QLatin1String MotorCurlineFileterIndexFormat = latin1Literal("Motor/CurlineFileterIndex%1");
// The torque inputs: the voltage channel's range index kept for the pulse
// type (motor 1), then per motor %1 the ratio, the linear scale and the rated values.
constexpr QLatin1String MotorVoltRangeValuePulse = latin1Literal("Motor/VoltRangeValuePulse");
constexpr QLatin1String MotorTorqueCoefFormat = latin1Literal("Motor/TorqueCoef%1");
constexpr QLatin1String MotorTorqueKFormat = latin1Literal("Motor/TorqueK%1");
constexpr QLatin1String MotorTorqueBFormat = latin1Literal("Motor/TorqueB%1");
constexpr QLatin1String MotorTorqueMaxFormat = latin1Literal("Motor/TorqueMax%1");
constexpr QLatin1String MotorTorqueMinFormat = latin1Literal("Motor/TorqueMin%1");
constexpr QLatin1String MotorTorqueSampleMaxFormat = latin1Literal("Motor/TorqueSampleMax%1");
constexpr QLatin1String MotorTorqueSampleMinFormat = latin1Literal("Motor/TorqueSampleMin%1");
constexpr QLatin1String CycleMotorSync = latin1Literal("Cycle/MotorSync");
// The cycle measurement's form and item records, its cursor row (from 1), the
// list item being edited and the page of its table (from 1); "%1" is the list
// item 0 to 9. The trigger keys are the wave display's, plus GuiWaveIsTriggerOn.
constexpr QLatin1String GuiCycleSyncSrc = latin1Literal("GUI/cyclemeasure/SYNC_SRC");
constexpr QLatin1String GuiCycleSyncSlope = latin1Literal("GUI/cyclemeasure/SYNC_SLOPE");
constexpr QLatin1String GuiCycleTriggerTimeOut = latin1Literal("GUI/cyclemeasure/TRIGGER_TIME_OUT");
constexpr QLatin1String GuiCycleCycleCount = latin1Literal("GUI/cyclemeasure/CYCLE_COUNT");
constexpr QLatin1String GuiCycleTypeElemFuncFormat = latin1Literal("GUI/cyclemeasure/TYPE_ELEM_FUCN_%1");
constexpr QLatin1String GuiCycleListItemNum = latin1Literal("GUI/cyclemeasure/LIST_ITEM_NUM");
constexpr QLatin1String GuiCycleCursorNo = latin1Literal("GUI/cyclemeasure/CURSOR_NO");
constexpr QLatin1String GuiCycleStoringElement = latin1Literal("GUI/cyclemeasure/STORING_ELEMENT");
constexpr QLatin1String GuiCycleStoringFunction = latin1Literal("GUI/cyclemeasure/STORING_FUNCTION");
constexpr QLatin1String GuiCyclePageNo = latin1Literal("GUI/cyclemeasure/PAGE_NO");
constexpr QLatin1String GuiWaveIsTriggerOn = latin1Literal("GUI/Wave/IsTriggerOn");
// The IEC harmonic display. The run keys "IEC/..." and "PRINTREPORT/Color"
// live in the main window's configuration "R9PcConfig_%1"; the "GUI/IEC..."
// keys in the settings store.
constexpr QLatin1String IecMeasureState = latin1Literal("IEC/measureState");
constexpr QLatin1String IecMeasureTime = latin1Literal("IEC/measureTime");
constexpr QLatin1String IecSelectElements = latin1Literal("IEC/selectElements");
constexpr QLatin1String PrintReportColor = latin1Literal("PRINTREPORT/Color");
constexpr QLatin1String GuiIecIecFlage = latin1Literal("GUI/IEC/IECFlage");
constexpr QLatin1String GuiIecIecMode = latin1Literal("GUI/IEC/IECMode");
constexpr QLatin1String GuiIecShowMode = latin1Literal("GUI/IEC/ShowMode");
constexpr QLatin1String GuiIecPowerStarPoint = latin1Literal("GUI/IEC/PowerStarPoint");
constexpr QLatin1String GuiIecPowerEndPoint = latin1Literal("GUI/IEC/PowerEndPoint");
constexpr QLatin1String GuiIecFreq = latin1Literal("GUI/IEC/Freq");
constexpr QLatin1String GuiIecListMode = latin1Literal("GUI/IEC/ListMode");
constexpr QLatin1String GuiIecIsPowerScaleOn = latin1Literal("GUI/IEC/IsPowerScaleOn");
constexpr QLatin1String GuiIecPowerShowMode = latin1Literal("GUI/IEC/PowerShowMode");
constexpr QLatin1String GuiIecPowerBackGroundStyle = latin1Literal("GUI/IEC/PowerBackGroundStyle");
constexpr QLatin1String GuiIecListObjectIndex = latin1Literal("GUI/IEC/ListObjectIndex");
constexpr QLatin1String GuiIecNonePowerObjectIndex = latin1Literal("GUI/IEC-None/PowerObjectIndex");
constexpr QLatin1String GuiIecIecIecType = latin1Literal("GUI/IEC-IEC/IECType");
// The rated frequency in hertz (50.0 or 60.0), beside the choice under "GUI/IEC/Freq".
constexpr QLatin1String GuiIecIecFreq = latin1Literal("GUI/IEC-IEC/Freq");
constexpr QLatin1String GuiIecChannelUiNumber = latin1Literal("GUI/IEC/ChannelUINumber");
constexpr QLatin1String GuiIecChannelPqNumber = latin1Literal("GUI/IEC/ChannelPQNumber");
// Element 1 to 8.
constexpr QLatin1String GuiIecVoltChannelFormat = latin1Literal("GUI/IEC/Volt-Channel%1");
constexpr QLatin1String GuiIecCurrentChannelFormat = latin1Literal("GUI/IEC/Current-Channel%1");
constexpr QLatin1String GuiIecItemNo = latin1Literal("GUI/IEC/ItemNo");
// State-view item 0 to 15.
constexpr QLatin1String GuiIecItemFunctionNoFormat = latin1Literal("GUI/IEC/ItemFunctionNo_%1");

// The connection dialog's address history, one group per transport.
constexpr QLatin1String IpAddressCount = latin1Literal("IP/addressCount");
constexpr QLatin1String IpAddressFormat = latin1Literal("IP/address%1");
constexpr QLatin1String IpLastIp = latin1Literal("IP/lastIp");
constexpr QLatin1String GpibGpibAddressCount = latin1Literal("GPIB/gpibAddressCount");
constexpr QLatin1String GpibGpibAddressFormat = latin1Literal("GPIB/gpibAddress%1");
constexpr QLatin1String GpibLastAddress = latin1Literal("GPIB/lastAddress");
constexpr QLatin1String UsbDeviceIdCount = latin1Literal("USB/deviceIDCount");
constexpr QLatin1String UsbDeviceIdFormat = latin1Literal("USB/deviceID%1");
constexpr QLatin1String UsbLastDeviceId = latin1Literal("USB/lastDeviceID");

// The ports and window ids the launcher and its copies exchange in the shared settings file.
constexpr QLatin1String PortMainProcessPort = latin1Literal("Port/mainProcessPort");
constexpr QLatin1String PortChildProcessPortFormat = latin1Literal("Port/childProcessPort_%1");
constexpr QLatin1String WindowIdWindowIdFormat = latin1Literal("WindowId/windowId_%1");

// The LVRT display, kept in the main window's configuration "R9PcConfig_%1".
constexpr QLatin1String GuiLvrtElement = latin1Literal("GUI/LVRT/ELEMENT");
constexpr QLatin1String GuiLvrtPeriod = latin1Literal("GUI/LVRT/PERIOD");
constexpr QLatin1String GuiLvrtWireTypeFormat = latin1Literal("GUI/LVRT/WIRE%1/WIRE_TYPE");
constexpr QLatin1String GuiLvrtLoadDisplayWindowFormat = latin1Literal("GUI/LVRT/LOAD/DISP_WIN%1");
// "%1" the element, "%2" the window.
constexpr QLatin1String GuiLvrtElementDisplayWindowFormat = latin1Literal("GUI/LVRT/ELEM%1/DISP_WIN%2");
constexpr QLatin1String GuiLvrtWireDisplayWindowFormat = latin1Literal("GUI/LVRT/WIRE%1/DISP_WIN%2");
constexpr QLatin1String GuiLvrtAutoFileSwitch = latin1Literal("GUI/LVRT/AUTOFILESWITCH");
constexpr QLatin1String GuiLvrtFileName = latin1Literal("GUI/LVRT/FILENAME");
constexpr QLatin1String GuiLvrtFilePath = latin1Literal("GUI/LVRT/FILEPATH");
constexpr QLatin1String GuiLvrtSaveFilePath = latin1Literal("GUI/LVRT/SAVE_FILEPATH");
constexpr QLatin1String GuiLvrtElementExportItemMaskFormat = latin1Literal("GUI/LVRT/ELEM%1/EXPORT_ITEMMASK");
// Time between the rows of an LVRT export ("50us" ... "20ms").
constexpr QLatin1String GuiLvrtExportTimePerDiv = latin1Literal("GUI/LVRT/EXPORT/TIME_PER_DIV");

// The X-Y display; "%1" is the item, 0 X, 1 Y1, 2 Y2.
constexpr QLatin1String GuiXyViewItemScaleModeFormat = latin1Literal("GUI/XYView/ITEM%1-ScaleMode");
constexpr QLatin1String GuiXyViewItemUpperScaleFormat = latin1Literal("GUI/XYView/ITEM%1-UpperScale");
constexpr QLatin1String GuiXyViewItemLowerScaleFormat = latin1Literal("GUI/XYView/ITEM%1-LowerScale");
constexpr QLatin1String GuiXyViewItemIndexFormat = latin1Literal("GUI/XYView/ITEM%1-Index");
constexpr QLatin1String GuiXyViewItemChannelIndexFormat = latin1Literal("GUI/XYView/ITEM%1-ChannelIndex");
constexpr QLatin1String GuiXyViewItemOrderNumFormat = latin1Literal("GUI/XYView/ITEM%1-OrderNum");
constexpr QLatin1String GuiXyViewItemNameFormat = latin1Literal("GUI/XYView/ITEM%1-Name");
constexpr QLatin1String GuiXyViewSettingY2ItemState = latin1Literal("GUI/XYView/SettingY2ItemState");
constexpr QLatin1String GuiXyViewDecimationPoints = latin1Literal("GUI/XYView/DecimationPoints");

// The file-save panel of the IEC and flicker results, in the main window's
// configuration "R9PcConfig_%1".
constexpr QLatin1String FileSaveAutoNameSwitch = latin1Literal("FILESAVE/autoNameSwitch");
constexpr QLatin1String FileSaveFileName = latin1Literal("FILESAVE/SaveFileName");
constexpr QLatin1String FileSaveFilePath = latin1Literal("FILESAVE/SaveFilePath");
constexpr QLatin1String IecFileSaveElementMask = latin1Literal("GUI/IEC_FILE_SAVE_ELEMENTMASK");

// The print panel's settings, in the main window's configuration "R9PcConfig_%1"
// ("PRINTREPORT/Color" is above, with the IEC display that reads it too).
constexpr QLatin1String PrintReportTitle = latin1Literal("PRINTREPORT/Title");
constexpr QLatin1String PrintReportComment = latin1Literal("PRINTREPORT/Comment");
constexpr QLatin1String PrintReportForm = latin1Literal("PRINTREPORT/Form");
constexpr QLatin1String PrintReportDir = latin1Literal("PRINTREPORT/Dir");
// The separator of the store's CSV files: "Comma", "Period" or none.
constexpr QLatin1String SysCvsFileFormat = latin1Literal("SYS/CVSFileFormat");

} // namespace SettingsKeys
