#pragma once

#include "ConfigModelHost.h"
#include "Settings.h"

#include <QSettings>

#include <memory>

// The main window's configuration "R9PcConfig_1", where the IEC run state and
// the report's elements live, in the folder the test's settings use.
class MainConfigurationHost : public ConfigModelHost
{
public:
    MainConfigurationHost()
        : config(new QSettings(QSettings::IniFormat, QSettings::UserScope,
                               QString::fromLatin1(Settings::OrganisationName), QStringLiteral("R9PcConfig_1")))
    {
    }
    View *getSettingView() override { return nullptr; }
    void showMessage(const QString &, const QString &) override {}
    QSettings *configuration() const override { return config.get(); }

    std::unique_ptr<QSettings> config;
};
