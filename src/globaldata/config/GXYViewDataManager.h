#pragma once

#include "IModule.h"
#include "ProcessWide.h"

// The X-Y view's data manager: which items the two axes show.
class GXYViewDataManager : public IModule, public ProcessWide<GXYViewDataManager>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "XYView Module";

    explicit GXYViewDataManager(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override {}

public slots:
    void retranslate();

signals:
    void sigRetranslate();
};
