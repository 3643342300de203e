#pragma once

#include "CycleConfigWidget.h"
#include "CycleMeasure.h"
#include "CycleMeasureWidget.h"
#include "DeviceConnection.h"
#include "InstrumentCommandLog.h"
#include "LineEdits.h"
#include "ResourceFile.h"
#include "SessionFixture.h"
#include "TestSupport.h"

#include <memory>

// The cycle window with its configuration page, set up as at the first frame,
// in a session with a simulated instrument; what the pages send is read from
// the instrument's command log.
struct CyclePageSession
{
    std::unique_ptr<TestEnvironment> env;
    SessionFixture fixture;
    std::unique_ptr<InstrumentCommandLog> log;
    std::unique_ptr<CycleMeasureWidget> window;

    static CycleMeasure *module() { return CycleMeasure::instance(); }

    // The pictures, the settings store and the live analyzer; the models a
    // test needs are made after this and before open().
    bool prepare()
    {
        SessionFixture::registerTypes();
        if (!ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")))
            return false;
        env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        DeviceConnection::setStateSource([] { return true; });
        return true;
    }

    // Connects to an instrument of this set-up and shows the configuration page.
    bool open(const SessionInstrument::Setup &setup)
    {
        if (!fixture.start(setup))
            return false;
        QObject::connect(fixture.session.get(), &T830Object::updatedCycle, module(), &CycleMeasure::onCycleUpdated,
                         Qt::DirectConnection);
        if (!fixture.connectAndWaitForFirstFrame())
            return false;
        log.reset(new InstrumentCommandLog(fixture.instrument.get()));
        window.reset(CycleMeasureWidget::create());
        if (!window)
            return false;
        module()->initMeasureWindow();
        window->configPage()->show();
        return true;
    }

    void close()
    {
        window.reset();
        module()->resetOnClose();
        fixture.stop();
        DeviceConnection::setStateSource(nullptr);
    }

    // The lines with one of the prefixes that reached the instrument since the last look.
    QList<QByteArray> sentLines(const QList<QByteArray> &prefixes)
    {
        if (!log->mark())
            return {"(no mark)"};
        const QList<QByteArray> lines = log->linesStartingWith(prefixes);
        log->clear();
        return lines;
    }

    // The instrument reports a status, and the module has taken it.
    bool reportStatus(int status)
    {
        QSignalSpy changed(module(), &CycleMeasure::CycleMeasureStatusChanged);
        fixture.instrument->sendPacket(SimulatedCycle::statusPacket(status));
        return changed.wait(SessionFixture::WaitMs) && module()->reportedStatus() == status;
    }

    // Types the text and presses Return once.
    static void enter(LineEdit *field, const QString &text)
    {
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
    }
};
