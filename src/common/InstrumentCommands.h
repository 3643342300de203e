#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

// The session's and the windows' commands to the instrument, each line ending
// in "\n"; "%1" stands for the argument, filled in through QString(command).arg(). What a link says on its own lives in
// LinkCommands.h beside the plug-ins.
namespace InstrumentCommands {

// The instrument starts sending its data packets.
constexpr QLatin1String OpenData = latin1Literal("COMM:REM 1\n");
// Resets the connection check for a target (sync measure, auto print, cycle).
constexpr QLatin1String ResetConnect = latin1Literal(":COMMunicate:CONnect:RESet %1\n");
constexpr QLatin1String FlickerReset = latin1Literal("DISPlay:FLICker:OPERate RESet\n");
constexpr QLatin1String HoldOn = latin1Literal("HOld ON\n");
constexpr QLatin1String HoldOff = latin1Literal("HOld OFF\n");
constexpr QLatin1String Single = latin1Literal(":SYSTem:SINGLE\n");
// The display mode: a window's letters, for example "NW" for numeric and wave.
constexpr QLatin1String DisplayMode = latin1Literal("DISPlay:MODE %1\n");
// Spelled as the instrument expects it.
constexpr QLatin1String ClearDataType = latin1Literal(":ClEar:DATA:TPYE\n");
constexpr QLatin1String LvrtModeOn = latin1Literal(":DISPlay:MODE:LVRT 1\n");
constexpr QLatin1String LvrtModeOff = latin1Literal(":DISPlay:MODE:LVRT 0\n");
constexpr QLatin1String UpdateRate = latin1Literal(":RATE %1\n");
constexpr QLatin1String NumericWindow = latin1Literal("DISPlay:NUMeric:WINDow %1\n");
// The item page the instrument shows in its custom numeric display.
constexpr QLatin1String NumericCustomPage = latin1Literal(":DISPlay:NUMeric:CUSTom:PAGE %1\n");
// The sub-page (1 to 9) the instrument shows in its all-items numeric display.
constexpr QLatin1String NumericAllPage = latin1Literal("DISPlay:NUMeric:ALL:PAGE Page%1\n");
// The numeric settings page: the all-items order ("DC", "TOTAL" or a number),
// an item of the item view (cell from 1, function token, channel, order) on an
// element or a wiring group, and the function and input of the harmonic lists
// (double list 1 or 2; the input "ELEM<n>" or "WIR<letter>").
constexpr QLatin1String NumericAllItemsOrder = latin1Literal(";DISP:NUM:ALLI:ORD %1\n");
constexpr QLatin1String NumericItemOnElement = latin1Literal(";DISP:NUM:32IT:ITEM %1,%2,ELEM%3,%4\n");
constexpr QLatin1String NumericItemOnGroup = latin1Literal(";DISP:NUM:32IT:ITEM %1,%2,Wir%3,%4\n");
constexpr QLatin1String NumericDoubleFunction = latin1Literal("DISPlay:NUMeric:DOUBle%1:FUNCtion %2\n");
constexpr QLatin1String NumericSingleFunction = latin1Literal("DISPlay:NUMeric:SINGle:FUNCtion %1\n");
constexpr QLatin1String NumericDoubleElement = latin1Literal("DISPlay:NUMeric:DOUBle%1:ELEMent %2\n");
constexpr QLatin1String NumericSingleElement = latin1Literal("DISPlay:NUMeric:SINGle:ELEMent %1\n");
// The pages the harmonic lists show (page − 1): the standard-value list beside
// them, and the double or single list itself.
constexpr QLatin1String NumericHarmonicLeftPage = latin1Literal(":DISPlay:NUMeric:LEFT:HARMonic %1\n");
constexpr QLatin1String NumericHarmonicDoublePage = latin1Literal(":DISPlay:NUMeric:DOUBle:HARMonic %1\n");
constexpr QLatin1String NumericHarmonicSinglePage = latin1Literal(":DISPlay:NUMeric:SINGle:HARMonic %1\n");
constexpr QLatin1String StoreStart = latin1Literal("STORe:OPERate STARt\n");
constexpr QLatin1String StoreStop = latin1Literal("STORe:OPERate STOP\n");
constexpr QLatin1String StoreReset = latin1Literal("STORe:OPERate RESet\n");
constexpr QLatin1String StoreManualMode = latin1Literal("STORe:CONTrol:MODe MANUal\n");
// Asks the instrument to stop converting a store run.
constexpr QLatin1String StoreCancelConvert = latin1Literal(":STORe:CANCEL:CONVERT\n");
// The data a store run on the computer asks for, and the end of its asking.
constexpr QLatin1String StoreClearDataType = latin1Literal(":STORe:ClEar:DATA:TPYE\n");
constexpr QLatin1String StoreBasicDataQuery = latin1Literal(":STORe:BASical:DATA?\n");
constexpr QLatin1String StoreHarmonicsDataQuery = latin1Literal(":STORe:HARMonics:DATA? 0,500\n");
constexpr QLatin1String StoreWaveDataQuery = latin1Literal(":STORe:WAVE:DATA?\n");
// Before an LVRT capture: the link the instrument sends it over (0 TCP/IP,
// 1 GPIB, 2 USB), its length in packets and the elements it captures.
constexpr QLatin1String StorePcConnectType = latin1Literal("STORe:PC:CONNECT:TYPE %1\n");
constexpr QLatin1String LvrtControlCount = latin1Literal("LVRT:CONTrol:COUNt %1\n");
constexpr QLatin1String LvrtControlElement = latin1Literal("LVRT:CONTrol:ELEMENT %1\n");
// The computer's run state shown on the instrument (2500 storing, 2501
// waiting, 2502 stopped, 2503 reset).
constexpr QLatin1String StoreStatusText = latin1Literal(":STORe:STATus:TEXT %1\n");
// The store controls: mode, count, trigger event, interval and the real-time
// window (year, month, day, hour, minute, second as plain numbers).
constexpr QLatin1String StoreControlMode = latin1Literal("STORe:CONTrol:MODe %1\n");
constexpr QLatin1String StoreControlCount = latin1Literal("STORe:CONTrol:COUNt %1\n");
constexpr QLatin1String StoreControlTriggerEvent = latin1Literal("STORe:CONTrol:TRIGger EVENt<%1>\n");
constexpr QLatin1String StoreControlInterval = latin1Literal("STORe:CONTrol:INTerval %1,%2,%3\n");
constexpr QLatin1String StoreControlRealStart = latin1Literal("STORe:CONTrol:REAL:STARt %1,%2,%3,%4,%5,%6\n");
constexpr QLatin1String StoreControlRealEnd = latin1Literal("STORe:CONTrol:REAL:END %1,%2,%3,%4,%5,%6\n");
// The items an instrument run stores: per element (1-8), wiring unit
// ("WIRA".."WIRC"), motor and user function; "ALL" for a whole unit.
constexpr QLatin1String StoreItemElement = latin1Literal("STORe:ITEM:ELEMent %1,%2,%3\n");
constexpr QLatin1String StoreItemWiring = latin1Literal("STORe:ITEM:WIRing %1,%2,%3\n");
constexpr QLatin1String StoreItemMotor = latin1Literal("STORe:ITEM:MOTor %1,%2\n");
constexpr QLatin1String StoreItemUser = latin1Literal("STORe:ITEM:USER %1,%2\n");
constexpr QLatin1String StoreItemAllWord = latin1Literal("ALL");
constexpr QLatin1String StoreItemProject = latin1Literal(":STORe:ITEM %1\n");
constexpr QLatin1String StoreCopy = latin1Literal(":STORe:COPY %1,%2\n");
// The instrument-side file: automatic conversion, drive, naming, name, note.
constexpr QLatin1String StoreFileConvertAuto = latin1Literal(":STORe:FILE:CONVert:AUTO %1\n");
constexpr QLatin1String StoreFileDrive = latin1Literal(":STORe:FILE:DRIVe %1\n");
constexpr QLatin1String StoreFileNamingType = latin1Literal(":STORe:FILE:ANAMingtype %1\n");
constexpr QLatin1String StoreFileName = latin1Literal(":STORe:FILE:NAME \"%1\"\n");
constexpr QLatin1String StoreFileComment = latin1Literal(":STORe:FILE:COMMent \"%1\"\n");
// The words these commands take, by the pages' index.
constexpr QLatin1String StoreModeWords[] = {latin1Literal("MANUal"), latin1Literal("RTIME"), latin1Literal("INTEGrate"),
                                            latin1Literal("EVENt"), latin1Literal("SINGle")};
constexpr QLatin1String StoreProjectWords[] = {latin1Literal("NUMeric"), latin1Literal("WAVE"), latin1Literal("NWAVe")};
constexpr QLatin1String StoreDumpModeWords[] = {latin1Literal("ON"), latin1Literal("OFF")};
constexpr QLatin1String StoreDriveWords[] = {latin1Literal("LOCAl"), latin1Literal("USB")};
constexpr QLatin1String StoreNamingWords[] = {latin1Literal("DATE"), latin1Literal("NUMBering"), latin1Literal("OFF")};
constexpr QLatin1String StoreWiringWords[] = {latin1Literal("WIRA"), latin1Literal("WIRB"), latin1Literal("WIRC")};
constexpr QLatin1String StoreMotorSpeedItem = latin1Literal("ITEM_SPEED");
constexpr QLatin1String StoreMotorTorqueItem = latin1Literal("ITEM_TORQUE");
// The instrument stores a picture of its own screen.
constexpr QLatin1String ImageSavePress = latin1Literal(":ImageSave:PRESs\n");
// The page of twelve observation periods the flicker numeric table shows.
constexpr QLatin1String FlickerDisplayPage = latin1Literal(":FLICker:DISPlay:PAGE %1\n");

} // namespace InstrumentCommands

// The instrument's data queries of each display, each line ending in "\n".
namespace DisplayQueries {

constexpr QLatin1String Basic = latin1Literal(":BASical:DATA?\n");
constexpr QLatin1String SigmaBasic = latin1Literal("SIGMa:BASical:DATA?\n");
// One harmonic order's records; and the distortion and factor values.
constexpr QLatin1String HarmonicOrder = latin1Literal(":HARMonics:DATA? %1,1\n");
constexpr QLatin1String HarmonicInfo = latin1Literal(":HARMonics:INFO?\n");
// The wiring groups' phase angles and sequence values.
constexpr QLatin1String VectorData = latin1Literal(":VECT:DATA?\n");

inline const QString Wave = QStringLiteral(":BASical:DATA?\nSIGMa:BASical:DATA?\n:WAVE:DATA?\n");
inline const QString Vector =
    QStringLiteral(":BASical:DATA?\nSIGMa:BASical:DATA?\n:HARMonics:DATA? 1,1\n:VECT:DATA?\n");
inline const QString Trend =
    QStringLiteral(":BASical:DATA?\nSIGMa:BASical:DATA?\n:TRENd:DATA?\n:HARMonics:INFO?\n");
inline const QString IecHarmonic = QStringLiteral(":BASical:DATA?\n:IECHarmonic:DATA?\n");
inline const QString Fft = QStringLiteral(":BASical:DATA?\n:FFT:DATA?\n");
inline const QString Flicker = QStringLiteral(":BASical:DATA?\n:FLICker:DATA?\n");
inline const QString XY =
    QStringLiteral(":BASical:DATA?\nSIGMa:BASical:DATA?\n:XY:DATA?\n:HARMonics:INFO?\n");

// A harmonic list page: %2 orders from order %1, with DC, Total and the vectors.
inline const QString HarmonicList = QStringLiteral(
    ":BASical:DATA?\nSIGMa:BASical:DATA?\n:HARMonics:DATA? %1,%2\n:HARMonics:DATA? 0,1\n:HARMonics:DATA? "
    "501,1\n:VECT:DATA?\n");

constexpr int CycleFirstRecord = 0;
constexpr int CycleRecordCount = 20;

// The bar graph's query names its first harmonic order and its last order plus one.
QString bar(quint16 firstOrder, quint16 lastOrder);
QString cycle();

} // namespace DisplayQueries
