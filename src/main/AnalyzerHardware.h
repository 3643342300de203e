#pragma once

#include "SystemInfo.h"

class GPowerAnalyzerBase;

// The system-information page reads the cards of the connected instrument
// from the live analyzer model.
namespace AnalyzerHardware {

// The card slots as the analyzer holds them after the configuration table.
SystemInfo::Hardware read(GPowerAnalyzerBase *analyzer);
// Makes the live analyzer the source of the system-information texts.
void install();

} // namespace AnalyzerHardware
