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

// The motor measurement's sync source and the source of the frequency that
// gives the synchronous speed; %1 is "U1" … "I8", "EXTernal" or "NONE".
constexpr const char *SyncSource = ":MOTor:SYNChronize %1\n";
constexpr const char *FrequencySource = ":MOTor:SSPeed %1\n";
// The source words the instrument takes for the external clock and for no sync source.
constexpr const char *ExternalSourceWord = "EXTernal";
constexpr const char *NoSourceWord = "NONE";

// The Pm block of motors 1 and 2: scaling ratio, unit (between double quotes,
// a quote inside written twice) and number of poles.
constexpr const char *PmScaling[] = {":MOTor1:PM:SCALing %1\n", ":MOTor2:PM:SCALing %1\n"};
constexpr const char *PmUnit[] = {":MOTor1:PM:UNIT \"%1\"\n", ":MOTor2:PM:UNIT \"%1\"\n"};
constexpr const char *Pole[] = {":MOTor1:POLE %1\n", ":MOTor2:POLE %1\n"};

} // namespace MotorCommands
