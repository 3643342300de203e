#include "GcfgDataVector.h"

GcfgDataVector::GcfgDataVector(QObject *parent)
    : IModule(parent)
{
}

void GcfgDataVector::setItemWiringType(const QVariant &value, int index)
{
    if (index < 0 || index >= ItemCount) {
        qWarning("GcfgDataVector::setItemWiringType: item %d out of range", index);
        return;
    }
    const int type = m_headerNames.indexOf(value.toString());
    if (type < 0)
        return;
    m_itemTypes[index] = type;
    emit sigItemWiringTypeChanged(index, type);
}

int GcfgDataVector::itemWiringType(int index) const
{
    return index >= 0 && index < ItemCount ? m_itemTypes[index] : 0;
}

void GcfgDataVector::retranslate()
{
    emit sigRetranslate();
}
