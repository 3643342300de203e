// X-Y data packets (subtypes 37 to 40: samples, scale records and limits)
// through the session's dispatch into the X-Y model and its window: series
// indices, counts and values of any kind.
#include "GXYViewDataManager.h"
#include "GglobalDataTable.h"
#include "LaterPacketFeed.h"
#include "MeasureWindow.h"
#include "T830Object.h"
#include "WinXYDataViewWidget.h"

const LaterPacketFeed::Target &LaterPacketFeed::target()
{
    static const Target xy{{{37, 38, 39, 40}, {}}, [](T830Object &session) -> QWidget * {
                               auto *model = new GXYViewDataManager;
                               model->initModule();
                               model->cfgDataInit();
                               QObject::connect(&session, &T830Object::updateXY, model,
                                                &GXYViewDataManager::onUpdateXY, Qt::DirectConnection);
                               GglobalDataTable::instance()->setShownWindows(MW_XY);
                               return new WinXYDataViewWidget;
                           }};
    return xy;
}
