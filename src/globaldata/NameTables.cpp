/*
 * Defines the shared name tables. Including the header matters: its extern declarations give these
 * const arrays external linkage.
 */
#include "NameTables.h"

// Position is meaning: U3 sits at 4 * 2 = 8. Too few names would leave null pointers at the end.
const char *const channelItemNames[ChannelItemCount] = {
    "U1", "I1", "P1", "Q1", "U2", "I2", "P2", "Q2", "U3", "I3", "P3", "Q3", "U4", "I4", "P4", "Q4",
    "U5", "I5", "P5", "Q5", "U6", "I6", "P6", "Q6", "U7", "I7", "P7", "Q7", "U8", "I8", "P8", "Q8",
    "Torque1", "Speed1", "PEA", "QEA", "PEB", "QEB", "PEC", "QEC",
};

const char *const elementHeaderNames[ElementHeaderCount] = {
    "Element1", "Element2", "Element3", "Element4", "Element5", "Element6", "Element7", "Element8",
    "\u03a3A", "\u03a3B", "\u03a3C",
};

const char *const rangeKindLetters[RangeKindCount] = {"U", "I", "E"};

const char *const rangeCommandPrefixes[RangeKindCount] = {":VOLTage", ":CURRent", ":CURRent:EXTSensor"};
