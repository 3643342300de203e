// IEC measurement packets (subtype 41) and the live blocks the IEC window
// reads (subtypes 10 to 18, placed into the measurement block) through the
// session's dispatch into the IEC model and its window.
#include "GcfgDataIecHarmonic.h"
#include "GglobalDataTable.h"
#include "LaterPacketFeed.h"
#include "MeasureWindow.h"
#include "T830Object.h"
#include "WinIECHarmonic.h"

const LaterPacketFeed::Target &LaterPacketFeed::target()
{
    static const Target iec{{{41, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {}}, [](T830Object &session) -> QWidget * {
                                auto *model = new GcfgDataIecHarmonic;
                                model->initModule();
                                model->cfgDataInit();
                                QObject::connect(&session, &T830Object::updateIECMeasureData, model,
                                                 &GcfgDataIecHarmonic::onUpdateIECMeasureData, Qt::DirectConnection);
                                GglobalDataTable::instance()->setShownWindows(MW_IEC_HARMONIC);
                                return new WinIECHarmonic;
                            }};
    return iec;
}
