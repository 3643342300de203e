#pragma once

#include <QLatin1String>

// Every key of the settings store and of the program's configuration files,
// each named after the key it spells ("SYS/holdState" is SysHoldState); "%1"
// stands for a number: fill it in through QString(key).arg(number), since
// QLatin1String::arg takes only texts.
namespace SettingsKeys {

// Measurement and display of the instrument.
constexpr QLatin1String SysUpdateRate("SYS/UPDATERATE");
constexpr QLatin1String SysUpdateRateAuto("SYS/UPDATERATE_AUTO");
constexpr QLatin1String SysUpdateRateTimeout("SYS/UPDATERATE_TIMEOUT");
constexpr QLatin1String SysHoldState("SYS/holdState");
constexpr QLatin1String SysMeasureMode("SYS/MEASUREMODE");
constexpr QLatin1String SysAvegType("SYS/AVEG/Type");
constexpr QLatin1String SysPResolution("SYS/PRESOLUTION");
constexpr QLatin1String SysPrintAutoStatus("SYS/Print/AutoStatus");

// Store, saved files and screenshots.
constexpr QLatin1String SysStoreSaveLocation("SYS/STORE/SAVE_LOCATION");
constexpr QLatin1String SysStoreStoreMode("SYS/STORE/STORE_MODE");
constexpr QLatin1String SysSaveFilePosition("SYS/SaveFilePosition");
constexpr QLatin1String SysSaveFilePath("SYS/SaveFilePath");
constexpr QLatin1String SysScreenShotPath("SYS/ScreenShotPath");
constexpr QLatin1String SysScreenShotAutoNameSwitch("SYS/ScreenShotAutoNameSwitch");
constexpr QLatin1String SysScreenShotName("SYS/ScreenShotName");
constexpr QLatin1String GuiFileFileName("GUI/File/FileName");
constexpr QLatin1String GuiFileFileComment("GUI/File/FileComment");
constexpr QLatin1String GuiFileFileNameMode("GUI/File/FileNameMode");
constexpr QLatin1String GuiFileStoreTimeGap("GUI/File/StoreTimeGap");

// The address a connection used last.
constexpr QLatin1String SysIpAddress("SYS/ipaddress");
constexpr QLatin1String SysGpibAddress("SYS/gpibaddress");
constexpr QLatin1String SysDeviceId("SYS/deviceid");

// Windows and their settings pages.
constexpr QLatin1String GuiMeasureMode("GUI/MeasureMode");
constexpr QLatin1String GuiWindowsShowMode("GUI/windowsShowMode");
constexpr QLatin1String GuiCurWindow("GUI/CurWindow");
constexpr QLatin1String GuiOthersCombinaion("GUI/Others/Combinaion");
constexpr QLatin1String GuiMeasureSyncMeasureMode("GUI/Measure/SyncMeasureMode");
constexpr QLatin1String GuiMeasureDegree("GUI/Measure/Degree");
constexpr QLatin1String GuiNumericPageMode("GUI/Numeric/PageMode");
constexpr QLatin1String GuiNumericIsFrameOn("GUI/Numeric/IsFrameOn");
constexpr QLatin1String GuiNumericAllOrderIndex("GUI/Numeric/ALL-OrderIndex");
constexpr QLatin1String GuiNumericDoubleFirstChannel("GUI/Numeric/DoubleFirstChannel");
constexpr QLatin1String GuiNumericDoubleFirstFunc("GUI/Numeric/DoubleFirstFunc");
constexpr QLatin1String GuiNumericDoubleSecondChannel("GUI/Numeric/DoubleSecondChannel");
constexpr QLatin1String GuiNumericDoubleSecondFunc("GUI/Numeric/DoubleSecondFunc");
constexpr QLatin1String GuiNumericSigleChannel("GUI/Numeric/SigleChannel");
constexpr QLatin1String GuiNumericSigleFunc("GUI/Numeric/SigleFunc");
// One of the item view's 288 items; "%1" is the item index 0 to 287.
constexpr QLatin1String GuiNumericItem32ChannelFormat("GUI/Numeric/Item32-num%1-channel");
constexpr QLatin1String GuiNumericItem32FuncFormat("GUI/Numeric/Item32-num%1-func");
constexpr QLatin1String GuiNumericItem32OrderFormat("GUI/Numeric/Item32-num%1-order");
constexpr QLatin1String GuiWaveNumOfWavePoint("GUI/Wave/NumOfWavePoint");
constexpr QLatin1String GuiWaveCrestFactor("GUI/Wave/CrestFactor");
constexpr QLatin1String GuiRawDataAllSize("GUI/RawData/allSize");
constexpr QLatin1String GuiRawDataStatus("GUI/RawData/Status");
constexpr QLatin1String GuiPllMinOrder("GUI/PLL/MINORDER");
constexpr QLatin1String GuiIntegIntegIndep("GUI/Integ/IntegIndep");
constexpr QLatin1String GuiFlickerFlickerStatus("GUI/Flicker/FlickerStatus");
constexpr QLatin1String GuiBarStarPointsOrder("GUI/Bar/StarPointsOrder");
constexpr QLatin1String GuiBarEndPointsOrder("GUI/Bar/EndPointsOrder");
// A wave-math formula's constant K%1, kept under the group spelled "Gui".
constexpr QLatin1String GuiWaveOpeConstantFormat("Gui/WaveOpe/m_strK%1");
// Math1 (%1 = 0) and Math2 (%1 = 1) of the wave operation.
constexpr QLatin1String GuiWaveOpeShowMathFormat("Gui/WaveOpe/bShowMath%1");
constexpr QLatin1String GuiWaveOpeExpressionFormat("GUI/WaveOpe/Expression%1");
constexpr QLatin1String GuiWaveOpeScaleValueFormat("Gui/WaveOpe/m_scaleValue%1");
constexpr QLatin1String GuiWaveOpeScaleStatusFormat("Gui/WaveOpe/m_scaleStatus%1");
constexpr QLatin1String GuiWaveOpeUnitFormat("Gui/WaveOpe/m_uint%1");
constexpr QLatin1String GuiWaveOpeLabelFormat("Gui/WaveOpe/m_label%1");

// Elements, motors and the cycle measurement; "%1" is the element or motor number.
constexpr QLatin1String ElementURangeIndexFormat("Element%1/U/RangeIndex");
constexpr QLatin1String ElementUIsAutoRangeFormat("Element%1/U/IsAutoRange");
constexpr QLatin1String ElementUFreqFilterIndexFormat("Element%1/U/FreqFilterIndex");
constexpr QLatin1String ElementIRangeIndexFormat("Element%1/I/RangeIndex");
constexpr QLatin1String ElementIRangeIndexExtFormat("Element%1/I/RangeIndexEXT");
constexpr QLatin1String ElementIIsExtSensorOnFormat("Element%1/I/IsExtSensorOn");
constexpr QLatin1String ElementIIsAutoRangeFormat("Element%1/I/IsAutoRange");
constexpr QLatin1String ElementIFreqFilterValueFormat("Element%1/I/FreqFilterValue");
constexpr QLatin1String ElementLineFilterIndexOnOffFormat("Element%1/LineFilterIndex/OnOff");
constexpr QLatin1String ElementPowerEfficiCompModeFormat("Element%1/POWER/EfficiCompMode");
constexpr QLatin1String ElementPllPllIndexFormat("Element%1/PLL/PLLIndex");
constexpr QLatin1String ElementSyncSyncIndexFormat("Element%1/SYNC/SyncIndex");
// The motor board's sync source: element 7's.
constexpr QLatin1String Element7SyncSyncIndex("Element7/SYNC/SyncIndex");
// A channel's range setting word: enabled-range mask and over-range jump.
constexpr QLatin1String GuiElementRangeSettingVoltageFormat("GUI/Element%1/RangeSetting/Voltage");
constexpr QLatin1String GuiElementRangeSettingCurrentFormat("GUI/Element%1/RangeSetting/Current");
constexpr QLatin1String GuiElementRangeSettingExtFormat("GUI/Element%1/RangeSetting/Ext");
constexpr QLatin1String ElementsUiLineFilter("Elements/UI/LineFilter");
constexpr QLatin1String ElementsUiFreqFilter("Elements/UI/FreqFilter");
constexpr QLatin1String MotorMotorModes("Motor/motormodes");
constexpr QLatin1String MotorSpeedTypeFormat("Motor/SpeedType%1");
constexpr QLatin1String MotorTorqueTypeFormat("Motor/TorqueType%1");
// Sensor types parked while the other motor layout does not use them.
constexpr QLatin1String MotorSpeedTypeTmp("Motor/SpeedTypeTmp");
constexpr QLatin1String MotorTorqueTypeTmp("Motor/TorqueTypeTmp");
constexpr QLatin1String MotorShowModes("Motor/showmodes");
constexpr QLatin1String MotorSpeedPulseUpRangeFormat("Motor/SpeedPulseUpRange%1");
constexpr QLatin1String MotorSpeedPulseLowRangeFormat("Motor/SpeedPulseLowRange%1");
constexpr QLatin1String MotorTorquePulseUpRangeFormat("Motor/TorquePulseUpRange%1");
constexpr QLatin1String MotorTorquePulseLowRangeFormat("Motor/TorquePulseLowRange%1");
constexpr QLatin1String MotorVoltRangeValue("Motor/VoltRangeValue");
constexpr QLatin1String MotorVoltAutorangeStatus("Motor/VoltAutorangeStatus");
constexpr QLatin1String MotorVollineFileterIndex("Motor/VollineFileterIndex");
constexpr QLatin1String MotorCurRangeValueFormat("Motor/CurRangeValue%1");
constexpr QLatin1String MotorSpeedUnitFormat("Motor/Speed/Unit%1");
constexpr QLatin1String MotorTorqueUnitFormat("Motor/Torque/Unit%1");
constexpr QLatin1String MotorPmUnitFormat("Motor/Pm/Unit%1");
constexpr QLatin1String CycleMotorSync("Cycle/MotorSync");
constexpr QLatin1String IecMeasureState("IEC/measureState");

// The connection dialog's address history, one group per transport.
constexpr QLatin1String IpAddressCount("IP/addressCount");
constexpr QLatin1String IpAddressFormat("IP/address%1");
constexpr QLatin1String IpLastIp("IP/lastIp");
constexpr QLatin1String GpibGpibAddressCount("GPIB/gpibAddressCount");
constexpr QLatin1String GpibGpibAddressFormat("GPIB/gpibAddress%1");
constexpr QLatin1String GpibLastAddress("GPIB/lastAddress");
constexpr QLatin1String UsbDeviceIdCount("USB/deviceIDCount");
constexpr QLatin1String UsbDeviceIdFormat("USB/deviceID%1");
constexpr QLatin1String UsbLastDeviceId("USB/lastDeviceID");

// The ports and window ids the launcher and its copies exchange in the shared settings file.
constexpr QLatin1String PortMainProcessPort("Port/mainProcessPort");
constexpr QLatin1String PortChildProcessPortFormat("Port/childProcessPort_%1");
constexpr QLatin1String WindowIdWindowIdFormat("WindowId/windowId_%1");

} // namespace SettingsKeys
