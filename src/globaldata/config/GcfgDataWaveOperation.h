#pragma once

#include "ProcessWide.h"

#include <QObject>

// The wave-operation (wave math) model. Not a registered module: the wave
// window reaches it through its process-wide pointer.
class GcfgDataWaveOperation : public QObject, public ProcessWide<GcfgDataWaveOperation>
{
    Q_OBJECT

public:
    static constexpr const char *ObjectName = "objWaveOperation";

    explicit GcfgDataWaveOperation(QObject *parent = nullptr);
};
