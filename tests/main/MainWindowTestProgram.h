#pragma once

#include "GPowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "ResourceFile.h"
#include "ZentoPaths.h"

#include <QFile>
#include <QHostAddress>
#include <QSettings>
#include <QTemporaryDir>
#include <QUdpSocket>

// What a main-window test program prepares before its window, as the program
// start does: a private HOME (settings, log and launcher file stay in it), the
// resource file, and the analyzer's system objects. The windows are drawn
// offscreen unless the test program has chosen the platform itself (the
// virtual X server, see X11TestDisplay.h).
class MainWindowTestProgram
{
public:
    enum class Screen { Offscreen, AsChosen };

    explicit MainWindowTestProgram(Screen screen = Screen::Offscreen)
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/data")));
        if (screen == Screen::Offscreen)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc"));

        GsysElementNormal *elementPointers[GlobalData::ElementCount];
        GsysWiringGroup *groupPointers[GlobalData::WiringGroupCount];
        for (int i = 0; i < GlobalData::ElementCount; ++i)
            elementPointers[i] = &m_elements[i];
        for (int i = 0; i < GlobalData::WiringGroupCount; ++i)
            groupPointers[i] = &m_groups[i];
        GPowerAnalyzer::instance()->bindObjects(elementPointers, groupPointers, &m_motor);
    }

private:
    QTemporaryDir m_home;
    GsysElementNormal m_elements[GlobalData::ElementCount];
    GsysWiringGroup m_groups[GlobalData::WiringGroupCount];
    GsysElementMotor m_motor;
};

// The launcher's end of the link, published in "ZentoSettings.ini" before the
// window binds its own, so the window accepts and answers it.
class LauncherEnd
{
public:
    LauncherEnd()
    {
        m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        QSettings shared(ZentoPaths::sharedSettingsFile(), QSettings::IniFormat);
        shared.setValue(QStringLiteral("Port/mainProcessPort"), m_socket.localPort());
        shared.sync();
    }
    QUdpSocket *socket() { return &m_socket; }

private:
    QUdpSocket m_socket;
};
