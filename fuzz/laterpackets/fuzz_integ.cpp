// Integration state events (status subtype 26) and the basic records that
// carry the integrated values (data subtype 1, any element or group) through
// the session's dispatch into the integration model and its window.
#include "GcfgDataInteg.h"
#include "GglobalDataTable.h"
#include "LaterPacketFeed.h"
#include "MeasureWindow.h"
#include "T830Object.h"
#include "WinInteg.h"

const LaterPacketFeed::Target &LaterPacketFeed::target()
{
    static const Target integ{{{1}, {26}}, [](T830Object &session) -> QWidget * {
                                  auto *model = new GcfgDataInteg;
                                  model->initModule();
                                  QObject::connect(&session, &T830Object::integStateChanged, model,
                                                   &GcfgDataInteg::onIntegStatechanged, Qt::DirectConnection);
                                  GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
                                  return new WinInteg;
                              }};
    return integ;
}
