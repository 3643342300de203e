#pragma once

#include "GPowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// A settings store in a private folder, and the live analyzer bound to its
// element, wiring-group and motor objects as the program start does it.
class TestEnvironment
{
public:
    TestEnvironment()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
    }

    static void bindLiveAnalyzer()
    {
        static GsysElementNormal *elements[GlobalData::ElementCount];
        static GsysWiringGroup *groups[GlobalData::WiringGroupCount];
        static GsysElementMotor *motor = nullptr;
        if (!motor) {
            for (GsysElementNormal *&element : elements)
                element = new GsysElementNormal;
            for (GsysWiringGroup *&group : groups)
                group = new GsysWiringGroup;
            motor = new GsysElementMotor;
            GPowerAnalyzer::instance()->bindObjects(elements, groups, motor);
        }
    }

    Settings *settings() { return m_settings.get(); }

    // Replaces the settings file with `text` and reads it into the store, as
    // when the instrument hands over its file.
    bool writeSettingsFile(const QByteArray &text)
    {
        QFile file(m_settings->fileName());
        if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const bool written = file.write(text) == text.size();
        file.close();
        m_settings->load();
        return written;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Settings> m_settings;
};
