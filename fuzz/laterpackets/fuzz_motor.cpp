// Motor blocks (the data subtypes the motor area takes, status 9) through
// the session's placement and publish into the motor model and its window:
// speeds, torques, waves and their headers of any value.
#include "GcfgDataMotor.h"
#include "GglobalDataTable.h"
#include "LaterPacketFeed.h"
#include "MeasureWindow.h"
#include "WinMotor.h"

const LaterPacketFeed::Target &LaterPacketFeed::target()
{
    static const Target motor{{{1, 2, 3, 4, 25, 26, 34, 35}, {}}, [](T830Object &) -> QWidget * {
                                  auto *model = new GcfgDataMotor;
                                  model->initModule();
                                  model->cfgDataInit();
                                  // As the program links the motor model to the publish.
                                  GglobalDataTable::instance()->setWindowRefresh(
                                      MW_MOTOR, [model] { model->slotDataUpdate(); });
                                  GglobalDataTable::instance()->setShownWindows(MW_MOTOR);
                                  return new WinMotor;
                              }};
    return motor;
}
