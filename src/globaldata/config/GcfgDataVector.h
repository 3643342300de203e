#pragma once

#include "IModule.h"
#include "ProcessWide.h"

#include <QStringList>
#include <QVariant>

// Configuration of the vector display: the wiring group each vector item shows.
class GcfgDataVector : public IModule, public ProcessWide<GcfgDataVector>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Vector Module";
    static constexpr int ItemCount = 2;

    explicit GcfgDataVector(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override {}

    // Names the item objects are labelled with, one per element and wiring group.
    void setHeaderNames(const QStringList &names) { m_headerNames = names; }
    // Takes the index of the header name equal to the value's text; unknown
    // texts leave the item as it is.
    void setItemWiringType(const QVariant &value, int index);
    int itemWiringType(int index) const;

public slots:
    void retranslate();

signals:
    void sigItemWiringTypeChanged(int index, int type);
    void sigRetranslate();

private:
    QStringList m_headerNames;
    int m_itemTypes[ItemCount] = {0, 0};
};
