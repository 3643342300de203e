#pragma once

// The store's writer over a session with the simulated instrument: the main
// window's part as a host with a per-instance configuration "R9PcConfig_%1"
// and the store position, the range window's part with known ranges, and
// readers of the files the store writes (StoreFiles.h).
#include "ConfigModelHost.h"
#include "ConvertJobConCurrent.h"
#include "GcfgStoreSetting.h"
#include "ElementRangeHost.h"
#include "GPowerAnalyzer.h"
#include "SessionFixture.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "StoreFiles.h"
#include "StoreRecordTypes.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QtEndian>

#include <cstring>
#include <memory>

class StoreHost : public ConfigModelHost
{
public:
    View *getSettingView() override { return nullptr; }
    void showMessage(const QString &title, const QString &text) override { messages << title + '|' + text; }

    explicit StoreHost(int instance)
        : m_configuration(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(Settings::OrganisationName),
                          QStringLiteral("R9PcConfig_%1").arg(instance))
    {
    }

    QSettings *configuration() const override { return &m_configuration; }
    int saveFilePosition() const override { return position; }
    QString fileName() const { return m_configuration.fileName(); }

    int position = SaveToPc;
    QStringList messages;

private:
    mutable QSettings m_configuration;
};

// The process objects a store test needs: the test environment with the live
// analyzer bound, and the main window's part as the current host.
inline void startStoreTestProcess(std::unique_ptr<TestEnvironment> &environment, std::unique_ptr<StoreHost> &host)
{
    SessionFixture::registerTypes();
    environment.reset(new TestEnvironment);
    TestEnvironment::bindLiveAnalyzer();
    host.reset(new StoreHost(1));
    ConfigModelHost::setCurrent(host.get());
}

// Withheld frames leave one block in the data hub, so every record of a run
// holds it and a case can check the records against it.
inline void withholdFrames(SessionFixture &fixture, bool withhold)
{
    SessionSetup setup = fixture.sessionInstrument->setup();
    setup.withholdFrames = withhold;
    fixture.sessionInstrument->setSetup(setup);
}

// Lets the store's converter finish what it was handed and its signals
// reach the module, so the next case starts with no conversion under way.
inline bool waitForConversions()
{
    ConvertJobConCurrent *converter = GcfgStoreSetting::instance()->converter();
    if (!QMetaObject::invokeMethod(converter, [] {}, Qt::BlockingQueuedConnection))
        return false;
    QCoreApplication::sendPostedEvents();
    return true;
}

// Ranges of element e: (e + 1) × 15 V and (e + 1) × 0.5 A.
class KnownRanges : public ElementRangeHost
{
public:
    static float voltage(int element) { return (element + 1) * 15.0f; }
    static float current(int element) { return (element + 1) * 0.5f; }

    bool getRange(int element, float *u, float *i) const override
    {
        *u = voltage(element);
        *i = current(element);
        return true;
    }
    bool getScaledPeakRange(int element, float *u, float *i) const override { return getRange(element, u, i); }
    bool getScalingSwitch(int) const override { return false; }
    float voltageRatio(int) const override { return 1.0f; }
    float currentRatio(int) const override { return 1.0f; }
    float sensorRatio(int) const override { return 1.0f; }
    bool isSensorOn(int) const override { return false; }
};
