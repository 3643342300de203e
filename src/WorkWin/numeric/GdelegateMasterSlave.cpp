/*
 * Sets up the inherited numeric painting with the master/slave images, picking each by column
 * alone.
 */
#include "GdelegateMasterSlave.h"

#include "NumericTables.h"

GdelegateMasterSlave::GdelegateMasterSlave(QObject *parent)
    : GdelegateDataNumeric(
          NumericTables::masterSlaveItemImages,
          [](int column, bool) { return NumericTables::masterSlaveImageIndex(column); }, parent)
{
}
