#pragma once

#include "GdelegateDataNumeric.h"

// Paints a master/slave table cell as the item view paints its cells, except
// that a name cell never shows a selection.
class GdelegateMasterSlave : public GdelegateDataNumeric
{
    Q_OBJECT

public:
    explicit GdelegateMasterSlave(QObject *parent = nullptr);
};
