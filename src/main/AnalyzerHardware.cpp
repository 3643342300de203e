#include "AnalyzerHardware.h"

#include "GPowerAnalyzer.h"
#include "GsysElementNormal.h"

namespace AnalyzerHardware {

SystemInfo::Hardware read(GPowerAnalyzerBase *analyzer)
{
    SystemInfo::Hardware hardware;
    hardware.elementMask = analyzer->elementMask();
    hardware.motorCard = analyzer->motorInSlot8();
    // The board configurations change only on the GUI thread, where this runs.
    for (int slot = 0; slot < SystemInfo::SlotCount; ++slot) {
        if (const GsysElementNormal *element = analyzer->elementObject(slot))
            hardware.boardType[size_t(slot)] = qint32(element->boardConfig.boardType);
    }
    // The configuration record carries no calibration time the program
    // decodes: the times stay 0.
    return hardware;
}

void install()
{
    SystemInfo::setHardwareSource([] { return read(GPowerAnalyzer::instance()); });
}

} // namespace AnalyzerHardware
