// LVRT data packets (subtype 48) and the store events that frame an LVRT
// capture (status subtype 25) through the session's dispatch into the store
// module, the LVRT model and its window.
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "LaterPacketFeed.h"
#include "MeasureWindow.h"
#include "T830Object.h"
#include "WinLVRT.h"

const LaterPacketFeed::Target &LaterPacketFeed::target()
{
    static const Target lvrt{{{48}, {25}}, [](T830Object &session) -> QWidget * {
                                 auto *model = new GcfgDataLVRT;
                                 model->initModule();
                                 GcfgStoreSetting *store = GcfgStoreSetting::instance();
                                 QObject::connect(&session, &T830Object::storeStateChanged, store,
                                                  &GcfgStoreSetting::onReceivedStatePackage, Qt::DirectConnection);
                                 QObject::connect(&session, &T830Object::sigLVRTData, store,
                                                  &GcfgStoreSetting::onSaveLVRTData, Qt::DirectConnection);
                                 GglobalDataTable::instance()->setShownWindows(MW_LVRT);
                                 return new WinLVRT;
                             }};
    return lvrt;
}
