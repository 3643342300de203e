// Cycle data packets (subtype 20) and cycle status events (status subtype
// 22) through the session's dispatch into the cycle module and its window:
// keys, counts and statuses of any value.
#include "CycleMeasure.h"
#include "CycleMeasureWidget.h"
#include "LaterPacketFeed.h"
#include "T830Object.h"

const LaterPacketFeed::Target &LaterPacketFeed::target()
{
    static const Target cycle{{{CycleMeasure::DataSubType}, {22}}, [](T830Object &session) -> QWidget * {
                                  QObject::connect(&session, &T830Object::updatedCycle, CycleMeasure::instance(),
                                                   &CycleMeasure::onCycleUpdated, Qt::DirectConnection);
                                  return CycleMeasureWidget::create();
                              }};
    return cycle;
}
