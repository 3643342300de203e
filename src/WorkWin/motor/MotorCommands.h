#pragma once

// The instrument commands of the motor settings, spelled once; %1 is filled
// in order by the sender.
namespace MotorCommands {

// The linear-scale calculation of one analog input: its two points (the
// field's text for %1) and the execute order, which carries a blank before
// the line end. Each table holds the speed input of motor 1, then the torque
// inputs of motors 1 and 2, in the order of the calculator's modes 1 to 3.
constexpr int CalculateModeCount = 3;
constexpr const char *CalculateP1X[CalculateModeCount] = {":MOTor1:SPEed:LSCale:CALCulate:P1X %1\n",
                                                          ":MOTor1:TORQue:LSCale:CALCulate:P1X %1\n",
                                                          ":MOTor2:TORQue:LSCale:CALCulate:P1X %1\n"};
constexpr const char *CalculateP1Y[CalculateModeCount] = {":MOTor1:SPEed:LSCale:CALCulate:P1Y %1\n",
                                                          ":MOTor1:TORQue:LSCale:CALCulate:P1Y %1\n",
                                                          ":MOTor2:TORQue:LSCale:CALCulate:P1Y %1\n"};
constexpr const char *CalculateP2X[CalculateModeCount] = {":MOTor1:SPEed:LSCale:CALCulate:P2X %1\n",
                                                          ":MOTor1:TORQue:LSCale:CALCulate:P2X %1\n",
                                                          ":MOTor2:TORQue:LSCale:CALCulate:P2X %1\n"};
constexpr const char *CalculateP2Y[CalculateModeCount] = {":MOTor1:SPEed:LSCale:CALCulate:P2Y %1\n",
                                                          ":MOTor1:TORQue:LSCale:CALCulate:P2Y %1\n",
                                                          ":MOTor2:TORQue:LSCale:CALCulate:P2Y %1\n"};
constexpr const char *CalculateExecute[CalculateModeCount] = {":MOTor1:SPEed:LSCale:CALCulate:EXECute \n",
                                                              ":MOTor1:TORQue:LSCale:CALCulate:EXECute \n",
                                                              ":MOTor2:TORQue:LSCale:CALCulate:EXECute \n"};

// The argument texts of the analog inputs: the range by its index 0 to 4 and
// the line filter by its index 0 to 2.
constexpr int AnalogRangeCount = 5;
constexpr const char *AnalogRangeTexts[AnalogRangeCount] = {"1V", "2V", "5V", "10V", "20V"};
constexpr int LineFilterCount = 3;
constexpr const char *LineFilterTexts[LineFilterCount] = {"OFF", "100", "1000"};

// The torque inputs. Each table holds motor 1, then motor 2; the others take
// the motor number for %1.
constexpr int TorqueInputCount = 2;
constexpr const char *TorqueTypeAnalog[TorqueInputCount] = {":MOTor1:TORQue:TYPE ANALOG\n",
                                                            ":MOTor2:TORQue:TYPE ANALOG\n"};
constexpr const char *TorqueTypePulse[TorqueInputCount] = {":MOTor1:TORQue:TYPE PULSE\n",
                                                           ":MOTor2:TORQue:TYPE PULSE\n"};
// %1: 1 switches the automatic range on, 0 off.
constexpr const char *TorqueAutoRange[TorqueInputCount] = {":MOTor1:TORQue:AUTO %1\n", ":MOTor2:TORQue:AUTO %1\n"};
// %1: one of AnalogRangeTexts.
constexpr const char *TorqueRange[TorqueInputCount] = {":MOTor1:TORQue:RANGe %1\n", ":MOTor2:TORQue:RANGe %1\n"};
// %1: one of LineFilterTexts.
constexpr const char *TorqueLineFilter[TorqueInputCount] = {":MOTor1:FILTer:LINE:TORQue %1\n",
                                                            ":MOTor2:FILTer:LINE:TORQue %1\n"};
// %1: the unit as string data (see MotorUnitText::command).
constexpr const char *TorqueUnit[TorqueInputCount] = {":MOTor1:TORQue:UNIT \"%1\"\n", ":MOTor2:TORQue:UNIT \"%1\"\n"};
constexpr const char *TorqueScaling = ":MOTor%1:TORQue:SCALing %2\n";
constexpr const char *TorqueLinearScaleA = ":MOTor%1:TORQue:LSCale:AVALue %2\n";
constexpr const char *TorqueLinearScaleB = ":MOTor%1:TORQue:LSCale:BVALue %2\n";
// %2 the upper, %3 the lower value.
constexpr const char *TorquePulseRange = ":MOTor%1:TORQue:PRANge %2,%3\n";
// %2 the rated torque, %3 the rated frequency.
constexpr const char *TorqueRatedUpper = ":MOTor%1:TORQue:RATE:UPPer %2,%3\n";
constexpr const char *TorqueRatedLower = ":MOTor%1:TORQue:RATE:LOWer %2,%3\n";

// The motor measurement's sync source and the source of the frequency that
// gives the synchronous speed; %1 is "U1" … "I8", "EXTernal" or "NONE".
constexpr const char *SyncSource = ":MOTor:SYNChronize %1\n";
constexpr const char *FrequencySource = ":MOTor:SSPeed %1\n";
// The source words the instrument takes for the external clock and for no sync source.
constexpr const char *ExternalSourceWord = "EXTernal";
constexpr const char *NoSourceWord = "NONE";

// The Pm block of motors 1 and 2: scaling ratio, unit (as string data, see
// MotorUnitText::command) and number of poles.
constexpr const char *PmScaling[] = {":MOTor1:PM:SCALing %1\n", ":MOTor2:PM:SCALing %1\n"};
constexpr const char *PmUnit[] = {":MOTor1:PM:UNIT \"%1\"\n", ":MOTor2:PM:UNIT \"%1\"\n"};
constexpr const char *Pole[] = {":MOTor1:POLE %1\n", ":MOTor2:POLE %1\n"};

// The speed inputs: motor 1 analog or pulse, motor 2 pulse only. The unit
// table holds motor 1, then motor 2; the commands with two or more
// placeholders take the motor number for %1.
constexpr int SpeedInputCount = 2;
constexpr const char *SpeedTypeAnalog = ":MOTor1:SPEed:TYPE ANALOG\n";
constexpr const char *SpeedTypePulse = ":MOTor1:SPEed:TYPE PULSE\n";
// %1: 1 switches the automatic range on, 0 off.
constexpr const char *SpeedAutoRange = ":MOTor1:SPEed:AUTO %1\n";
// %1: one of AnalogRangeTexts.
constexpr const char *SpeedRange = ":MOTor1:SPEed:RANGe %1\n";
// %1: one of LineFilterTexts.
constexpr const char *SpeedLineFilter = ":MOTor1:FILTer:LINE:SPEed %1\n";
// %1: the unit as string data (see MotorUnitText::command).
constexpr const char *SpeedUnit[SpeedInputCount] = {":MOTor1:SPEed:UNIT \"%1\"\n", ":MOTor2:SPEed:UNIT \"%1\"\n"};
constexpr const char *SpeedScaling = ":MOTor%1:SPEed:SCALing %2\n";
constexpr const char *SpeedLinearScaleA = ":MOTor1:SPEed:LSCale:AVALue %1\n";
constexpr const char *SpeedLinearScaleB = ":MOTor1:SPEed:LSCale:BVALue %1\n";
// %2 the upper, %3 the lower value.
constexpr const char *SpeedPulseRange = ":MOTor%1:SPEed:PRANge %2, %3\n";
// %2: pulses per revolution.
constexpr const char *SpeedPulseCount = ":MOTor%1:SPEed:PULSe %2\n";

// %1: the motor mode, 0 single or 1 dual.
constexpr const char *MotorMode = ":MOTOr:MODE %1\n";
// %1: the word of the show mode, by its id 0 wave, 1 numeric, 2 both.
constexpr const char *ShowMode = ":MOTOr:SHMOde %1\n";
constexpr int ShowModeCount = 3;
constexpr const char *ShowModeWords[ShowModeCount] = {"WAVE", "NUMERIC", "COMBINATION"};

} // namespace MotorCommands
