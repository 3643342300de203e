#pragma once

// The program's main window connected, as a user connects it through the
// launcher, to the simulated instrument over loopback, the instrument sending
// one frozen frame with known readings on every push; and the wait until a
// table cell drawn from that frame looks as the test paints it. The numeric
// window's session tests share these: they differ in the frame, the pages
// they make and the cells they check.
#include "ConnectManager.h"
#include "IODeviceInterface.h"
#include "InstrumentCommands.h"
#include "KnownFrame.h"
#include "LauncherConnection.h"
#include "LinkThreads.h"
#include "MainWindow.h"
#include "ProcessObjects.h"
#include "SessionInstrument.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QUdpSocket>
#include <QWidget>

#include <memory>

Q_DECLARE_METATYPE(IODeviceInterface *)

namespace FrozenFrame {
constexpr int WaitMs = 20000;
// At the boards' crest factor 3 the range lists run doubled: 150 V and 2.5 A
// become 300 V and 5 A.
constexpr quint32 Volts300 = 10;
constexpr quint32 Amps5 = 3;
// The numeric pages' background behind their cells.
inline const QColor PageBackground(0xb9, 0xd4, 0xdf);

// Puts the first `elements` elements of the frame on the 300 V and 5 A ranges.
inline void setRanges300V5A(FrameImage &image, int elements = WireLayout::ElementCount)
{
    for (int element = 0; element < elements; ++element)
        KnownFrame::rangeStatus(image, element, Volts300, Amps5);
}

// Writes `value` into the float field at `field` of power records 1 to 3 that
// start at `firstRecord` (an element's or wiring group's).
inline void setEveryPowerRecord(FrameImage &image, int firstRecord, int field, float value)
{
    for (int record = 0; record < WireLayout::Basic::PowerRecordCount; ++record)
        image.setFloat(firstRecord + WireLayout::Basic::powerRecord(record) + field, value);
}

// A cell as its page draws it and as the test paints it.
struct CellImages
{
    QImage drawn;
    QImage expected;

    // Keeps both in the temporary folder as "<stem>_drawn.png" and
    // "<stem>_expected.png", to look at after a failure.
    void save(const QString &stem) const
    {
        const QString name = QDir::temp().filePath(stem + QStringLiteral("_%1.png"));
        drawn.save(name.arg(QStringLiteral("drawn")));
        expected.save(name.arg(QStringLiteral("expected")));
    }
};

// The rectangle `cell` of a table's `viewport` as `page`, the viewport itself
// or a widget around it, draws it now.
inline QImage grabCell(QWidget *page, const QWidget *viewport, const QRect &cell)
{
    return page->grab(QRect(viewport->mapTo(page, cell.topLeft()), cell.size())).toImage();
}

// Frames keep coming; a cell shows the frozen one once its page has drawn it.
// Calls `take` (which grabs the cell into images.drawn, paints
// images.expected and says whether they match) until it is true or WaitMs
// have passed; on a miss saves both images under `stem`. True on a match.
template <typename Take>
bool waitForFrozenCell(CellImages &images, const QString &stem, Take take)
{
    const bool same = QTest::qWaitFor([&] { return take(images); }, WaitMs);
    if (!same)
        images.save(stem);
    return same;
}
} // namespace FrozenFrame

// The main window in device slot 1 with a session against the simulated
// instrument. Made by a test object with the launcher's socket (see
// runMainWindowSessionTest); its initTestCase calls start() (or open(), makes
// what must exist before the first frame, then connect()) under QVERIFY, and
// its cleanupTestCase deletes its own pages, then verifies close().
class FrozenFrameSession
{
public:
    static constexpr quint16 CommandPort = 5026;
    static constexpr quint16 DataPort = 5027;

    explicit FrozenFrameSession(QUdpSocket *launcher) : m_launcher(launcher) {}
    FrozenFrameSession(const FrozenFrameSession &) = delete;
    FrozenFrameSession &operator=(const FrozenFrameSession &) = delete;
    ~FrozenFrameSession() { close(); }

    // Starts the instrument with `setup` (its frozenFrame fixes the readings)
    // and makes the main window, not yet connected.
    bool open(const SessionSetup &setup)
    {
        qRegisterMetaType<IODeviceInterface *>();
        IODeviceInterface::registerMetaTypes();
        m_instrument.reset(new SimulatedInstrument);
        if (!m_instrument->startOnRandomLoopback(CommandPort, DataPort))
            return false;
        m_sessionInstrument.reset(new SessionInstrument(m_instrument.get(), setup));
        int instance = 1;
        m_window = new MainWindow(instance);
        ProcessObjects::setMainWindow(m_window);
        m_window->setDeviceIndex(0);
        return true;
    }

    // Connects through the launcher; true once the session has taken its first frame.
    bool connect() { return connectThroughLauncher(m_window, m_launcher, *m_instrument, FrozenFrame::WaitMs); }

    bool start(const SessionSetup &setup) { return open(setup) && connect(); }

    // Shows the main window at a size that holds every numeric page.
    bool showWindow()
    {
        m_window->resize(1280, 800);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window);
    }

    // The window goes first, ending its session; the instrument before the
    // session instrument that answers for it, so no answer runs into a
    // deleted one. False when the link's transfer thread, which still logs
    // while it winds down, has not ended in time (see LinkThreads.h).
    bool close()
    {
        ProcessObjects::setMainWindow(nullptr);
        delete m_window;
        m_window = nullptr;
        const bool linkEnded = waitForLinkThreadsToEnd(FrozenFrame::WaitMs);
        m_instrument.reset();
        m_sessionInstrument.reset();
        return linkEnded;
    }

    // Asks for the data of pages the test shows beside the main window, as
    // their window does when it shows them (":ClEar:DATA:TPYE", then
    // `queries`); true once the instrument has taken them.
    bool askForData(const QString &queries)
    {
        const QString last = queries.trimmed().section(QLatin1Char('\n'), -1);
        SimulatedInstrument *instrument = m_instrument.get();
        const int before = instrument->commands().count(last);
        ConnectManager::instance()->sendCommand(QString(InstrumentCommands::ClearDataType) + queries);
        return QTest::qWaitFor([&] { return instrument->commands().count(last) > before; }, FrozenFrame::WaitMs);
    }

    MainWindow *window() const { return m_window; }
    SimulatedInstrument *instrument() const { return m_instrument.get(); }
    // What the instrument sends from its next frame on (a new frozen frame).
    SessionInstrument *sessionInstrument() const { return m_sessionInstrument.get(); }

private:
    QUdpSocket *m_launcher;
    std::unique_ptr<SimulatedInstrument> m_instrument;
    std::unique_ptr<SessionInstrument> m_sessionInstrument;
    MainWindow *m_window = nullptr;
};
