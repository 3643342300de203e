#pragma once

#include "ConfigModelHost.h"
#include "DataBuilders.h"
#include "SettingView.h"

#include <QStringList>

#include <memory>

// The main window's part for the configuration models: a real settings
// container and a record of the messages they show.
class TestHost : public ConfigModelHost
{
public:
    SettingView *getSettingView() override
    {
        if (!container)
            container.reset(new SettingView);
        return container.get();
    }
    void showMessage(const QString &title, const QString &text) override { messages << title + '|' + text; }

    std::unique_ptr<SettingView> container;
    QStringList messages;
};

// Power boards of one type in the slots of the mask.
inline DataBuilders::ConfigTableBuilder boardsOf(quint32 elementMask, quint32 boardType = 1)
{
    DataBuilders::ConfigTableBuilder builder;
    for (int element = 0; element < GlobalData::ElementCount; ++element) {
        if (elementMask & (1u << element))
            builder.element(element, boardType);
    }
    return builder;
}
