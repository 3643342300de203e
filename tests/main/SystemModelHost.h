#pragma once

#include "FixturePages.h"
#include "GcfgDataSystem.h"
#include "Settings.h"
#include "SettingsKeys.h"

#include <QSettings>

#include <memory>

// The main window's part for the system model: the fixture pages, a real
// per-instance configuration file "R9PcConfig_1" where QSettings keeps the
// user's files, the picked folder and the answer to questions.
class SystemModelHost : public PagesHost
{
public:
    SystemModelHost()
        : config(new QSettings(QSettings::IniFormat, QSettings::UserScope,
                               QString::fromLatin1(Settings::OrganisationName), QStringLiteral("R9PcConfig_1")))
    {
    }

    QSettings *configuration() const override { return config.get(); }
    int saveFilePosition() const override
    {
        return config->value(SettingsKeys::SysSaveFilePosition, SaveToInstrument).toInt();
    }
    QString chooseDirectory(const QString &caption, const QString &directory) override
    {
        pickerCalls << caption + '|' + directory;
        return pickedFolder;
    }
    bool confirm(const QString &title, const QString &text) override
    {
        questions << title + '|' + text;
        return answer;
    }

    std::unique_ptr<QSettings> config;
    QString pickedFolder;
    QStringList pickerCalls;
    bool answer = true;
    QStringList questions;
};

// The system pages with the controls the model writes: every one a line
// edit, so that index and checked land as properties a test reads back.
inline void addSystemPages(FixturePages &pages)
{
    pages.add(QString::fromLatin1(GcfgDataSystem::SystemConfigViewName),
              {{},
               {"language", "crestractorSelection", "formatSelection", "reselutionOne", "path", "fileSwitch",
                "filePath", "fileBrowse", "fileName", "brightLineEdit", "yearLineEdit", "monthLineEdit",
                "dayLineEdit", "hourLineEdit", "minuteLineEdit", "secondLineEdit", "dataTimeButton",
                "checkBox_SaveConfig", "checkBox_SaveConfig2", "divLabel_2", "screenShot", "autoName",
                "autoNameSwitch", "imageName", "imageNameSwitch", "screenShotPath", "screenShotEdit",
                "screenShotBrowse"},
               {},
               {}});
    pages.add(QString::fromLatin1(GcfgDataSystem::SystemInfoViewName), {{}, {"macAddress", "deviceID", "hddID"}, {}, {}});
    pages.add(QString::fromLatin1(GcfgDataSystem::SystemInitViewName), {{}, {}, {}, {"initialize"}});
    pages.add(QString::fromLatin1(GcfgDataSystem::SourceViewName), {{}, numberedNames("pllUnit%1", 1, 8), {}, {}});
    pages.add(QString::fromLatin1(GcfgDataSystem::ZeroViewName), {{}, {}, {}, {"zeroButton"}});
}
