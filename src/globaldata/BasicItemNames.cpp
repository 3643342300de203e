/*
 * Holds six parallel tables of string literals in which the function code is nothing but the array
 * index: code 11 reads "P" in the five name tables and "W" in the units. No code checks that the
 * tables agree, so an entry is inserted, removed or moved at the same position in all six. Too
 * many entries do not compile, but too few do, and the last codes then hold null pointers. The
 * header must stay included, since a const array is local to its source file unless an extern
 * declaration comes first.
 */
#include "BasicItemNames.h"

// Position alone fixes the code, so a name dropped in the middle shifts all that follow: without
// "q" at 31, code 32 would read "q-" instead of "q+" and code 120 would be null. "Q" is code 13
// and "q" code 31, so a lookup by name has to respect case.
const char *const basicItemDisplayNames[BasicItemCount] = {
    "None", "Urms", "Irms", "Umn", "Imn", "Udc", "Idc", "Uac", "Iac", "Urmn", "Irmn", "P", "S", "Q", "λ", "φ",
    "FreqU", "FreqI", "U+peak", "I+peak", "U-peak", "I-peak", "P+peak", "P-peak", "CfU", "CfI", "Pc", "Time",
    "WP", "WP+", "WP-", "q", "q+", "q-", "WS", "WQ", "U(*)", "I(*)", "P(*)", "S(*)", "Q(*)", "λ(*)", "φ(*)",
    "φU(*)", "φI(*)", "Z(*)", "Rs(*)", "Xs(*)", "Rp(*)", "Xp(*)", "Uhdf(*)", "Ihdf(*)", "Phdf(*)", "Uthd",
    "Ithd", "Pthd", "K-factor", "Uthf", "Ithf", "Utif", "Itif", "hvf", "hcf", "ΔU1", "ΔU2", "ΔU3", "ΔUΣ",
    "ΔI", "ΔP1", "ΔP2", "ΔP3", "ΔPΣ", "φUi_Uj", "φUi_Uk", "φUi_Ii", "φUi_Ij", "φUi_Ik", "PosU", "NegU",
    "PosI", "NegI", "PosP", "Speed1", "Torque1", "Theta1", "SyncSp1", "Slip1", "Pm1", "Speed2", "Torque2",
    "SyncSp2", "Slip2", "Pm2", "η1", "η2", "η3", "η4", "η5", "η6", "Udef1", "Udef2", "F1", "F2", "F3", "F4",
    "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20",
};

// Differs from the display names just where those contain Greek letters, each spelled out with a
// capital: λ at 14 becomes "Lambda", φU(*) at 43 "PhiU(*)" and ΔUΣ at 66 "DeltaUSigma". Every
// entry is therefore plain ASCII.
const char *const basicItemPlainNames[BasicItemCount] = {
    "None", "Urms", "Irms", "Umn", "Imn", "Udc", "Idc", "Uac", "Iac", "Urmn", "Irmn", "P", "S", "Q", "Lambda",
    "Phi", "FreqU", "FreqI", "U+peak", "I+peak", "U-peak", "I-peak", "P+peak", "P-peak", "CfU", "CfI", "Pc",
    "Time", "WP", "WP+", "WP-", "q", "q+", "q-", "WS", "WQ", "U(*)", "I(*)", "P(*)", "S(*)", "Q(*)",
    "Lambda(*)", "Phi(*)", "PhiU(*)", "PhiI(*)", "Z(*)", "Rs(*)", "Xs(*)", "Rp(*)", "Xp(*)", "Uhdf(*)",
    "Ihdf(*)", "Phdf(*)", "Uthd", "Ithd", "Pthd", "K-factor", "Uthf", "Ithf", "Utif", "Itif", "hvf", "hcf",
    "DeltaU1", "DeltaU2", "DeltaU3", "DeltaUSigma", "DeltaI", "DeltaP1", "DeltaP2", "DeltaP3", "DeltaPSigma",
    "PhiUi_Uj", "PhiUi_Uk", "PhiUi_Ii", "PhiUi_Ij", "PhiUi_Ik", "PosU", "NegU", "PosI", "NegI", "PosP",
    "Speed1", "Torque1", "Theta1", "SyncSp1", "Slip1", "Pm1", "Speed2", "Torque2", "SyncSp2", "Slip2", "Pm2",
    "Eta1", "Eta2", "Eta3", "Eta4", "Eta5", "Eta6", "Udef1", "Udef2", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20",
};

// Equals the display table except at seven codes: 16 to 21, where "FreqU" becomes "FU", "U+peak"
// "Uppk" and "U-peak" "Umpk", and 56, where "K-factor" loses its hyphen. "P+peak" and "P-peak" at
// 22 and 23 keep their signs.
const char *const basicItemShortNames[BasicItemCount] = {
    "None", "Urms", "Irms", "Umn", "Imn", "Udc", "Idc", "Uac", "Iac", "Urmn", "Irmn", "P", "S", "Q", "λ", "φ",
    "FU", "FI", "Uppk", "Ippk", "Umpk", "Impk", "P+peak", "P-peak", "CfU", "CfI", "Pc", "Time", "WP", "WP+",
    "WP-", "q", "q+", "q-", "WS", "WQ", "U(*)", "I(*)", "P(*)", "S(*)", "Q(*)", "λ(*)", "φ(*)", "φU(*)",
    "φI(*)", "Z(*)", "Rs(*)", "Xs(*)", "Rp(*)", "Xp(*)", "Uhdf(*)", "Ihdf(*)", "Phdf(*)", "Uthd", "Ithd",
    "Pthd", "Kfactor", "Uthf", "Ithf", "Utif", "Itif", "hvf", "hcf", "ΔU1", "ΔU2", "ΔU3", "ΔUΣ", "ΔI", "ΔP1",
    "ΔP2", "ΔP3", "ΔPΣ", "φUi_Uj", "φUi_Uk", "φUi_Ii", "φUi_Ij", "φUi_Ik", "PosU", "NegU", "PosI", "NegI",
    "PosP", "Speed1", "Torque1", "Theta1", "SyncSp1", "Slip1", "Pm1", "Speed2", "Torque2", "SyncSp2", "Slip2",
    "Pm2", "η1", "η2", "η3", "η4", "η5", "η6", "Udef1", "Udef2", "F1", "F2", "F3", "F4", "F5", "F6", "F7",
    "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20",
};

// Follows the short names with the Greek letters spelled out. Code 14 is "lambda" here but
// "Lambda" in the plain table, so the two cannot replace each other under a case-sensitive match.
// Some names contain operator characters, and "WP" (28) begins "WP+" (29), so text starting with
// "WP" is not yet settled as code 28.
const char *const basicItemExpressionNames[BasicItemCount] = {
    "None", "Urms", "Irms", "Umn", "Imn", "Udc", "Idc", "Uac", "Iac", "Urmn", "Irmn", "P", "S", "Q", "lambda",
    "phi", "FU", "FI", "Uppk", "Ippk", "Umpk", "Impk", "P+peak", "P-peak", "CfU", "CfI", "Pc", "Time", "WP",
    "WP+", "WP-", "q", "q+", "q-", "WS", "WQ", "U(*)", "I(*)", "P(*)", "S(*)", "Q(*)", "lambda(*)", "phi(*)",
    "phiU(*)", "phiI(*)", "Z(*)", "Rs(*)", "Xs(*)", "Rp(*)", "Xp(*)", "Uhdf(*)", "Ihdf(*)", "Phdf(*)", "Uthd",
    "Ithd", "Pthd", "Kfactor", "Uthf", "Ithf", "Utif", "Itif", "hvf", "hcf", "DeltaU1", "DeltaU2", "DeltaU3",
    "DeltaUSigma", "DeltaI", "DeltaP1", "DeltaP2", "DeltaP3", "DeltaPSigma", "phiUi_Uj", "phiUi_Uk",
    "phiUi_Ii", "phiUi_Ij", "phiUi_Ik", "PosU", "NegU", "PosI", "NegI", "PosP", "Speed1", "Torque1", "Theta1",
    "SyncSp1", "Slip1", "Pm1", "Speed2", "Torque2", "SyncSp2", "Slip2", "Pm2", "Eta1", "Eta2", "Eta3", "Eta4",
    "Eta5", "Eta6", "Udef1", "Udef2", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11",
    "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20",
};

// Spelled entry by entry, with no rule that would derive it from another table: "U+peak" and
// "U-peak" are "UPPEAK" and "UNPEAK", yet "q+" and "q-" are "Ahp" and "Ahm". Upper case is not
// general either, as "Lambda" at 14 and "Uthd" at 53 show.
const char *const basicItemCommandNames[BasicItemCount] = {
    "NONE", "URMS", "IRMS", "UMN", "IMN", "UDC", "IDC", "UAC", "IAC", "URMN", "IRMN", "P", "S", "Q", "Lambda",
    "PHI", "FREQU", "FREQI", "UPPEAK", "IPPEAK", "UNPEAK", "INPEAK", "PPPEAK", "PNPEAK", "CFU", "CFI", "PC",
    "TIME", "WP", "WPP", "WPN", "Ah", "Ahp", "Ahm", "WS", "WQ", "U(*)", "I(*)", "P(*)", "S(*)", "Q(*)",
    "Lambda(*)", "PHI(*)", "PHIU(*)", "PHII(*)", "Z(*)", "Rs(*)", "Xs(*)", "Rp(*)", "Xp(*)", "Uhdf(*)",
    "Ihdf(*)", "Phdf(*)", "Uthd", "Ithd", "Pthd", "K-factor", "Uthf", "Ithf", "Utif", "Itif", "hvf", "hcf",
    "DeltaU1", "DeltaU2", "DeltaU3", "DeltaUSigma", "DeltaI", "DeltaP1", "DeltaP2", "DeltaP3", "DeltaPSigma",
    "PHIUi_Uj", "PHIUi_Uk", "PHIUi_Ii", "PHIUi_Ij", "PHIUi_Ik", "PosU", "NegU", "PosI", "NegI", "PosP",
    "Speed1", "Torque1", "Theta1", "SyncSp1", "Slip1", "Pm1", "Speed2", "Torque2", "SyncSp2", "Slip2", "Pm2",
    "Eta1", "Eta2", "Eta3", "Eta4", "Eta5", "Eta6", "Udef1", "Udef2", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20",
};

// A function without a unit has an empty string rather than a null pointer, so a caller can append
// the unit untested. Codes 99 to 120, that is Udef1, Udef2 and F1 to F20, are all empty.
const char *const basicItemUnits[BasicItemCount] = {
    "", "V", "A", "V", "A", "V", "A", "V", "A", "V", "A", "W", "VA", "var", "", "°", "Hz", "Hz", "V", "A",
    "V", "A", "W", "W", "", "", "W", "sec", "Wh", "Wh", "Wh", "Ah", "Ah", "Ah", "VAh", "varh", "V", "A", "W",
    "VA", "var", "", "°", "°", "°", "Ω", "Ω", "Ω", "Ω", "Ω", "%", "%", "%", "%", "%", "%", "", "%", "%", "",
    "", "%", "%", "V", "V", "V", "V", "A", "W", "W", "W", "W", "°", "°", "°", "°", "°", "V", "V", "A", "A",
    "W", "rpm", "Nm", "°", "rpm", "%", "W", "rpm", "Nm", "rpm", "%", "W", "%", "%", "%", "%", "%", "%", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
};
