// The IEC settings page as a user sees it, with the IEC module filled through
// a session from the simulated instrument over loopback (elements 1 to 3,
// the spectrum range from the instrument's settings file) while a
// measurement runs, and again after it stopped.
#include "DeviceConnection.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "MainConfigurationHost.h"
#include "RecordingPaintDevice.h"
#include "ResourceFile.h"
#include "SessionFixture.h"
#include "TestSupport.h"
#include "WinIECSetting.h"
#include "WinIECSettingForm.h"

#include "TabWidgets.h"

#include <QPicture>
#include <QtTest>

#include <memory>

namespace {

using Iec = GcfgDataIecHarmonic;
// One bit per element, lowest first: 0x07 sets bits 0 to 2, which is the mask expected for the
// setup's elements {0, 1, 2}.
constexpr quint32 ThreeElements = 0x07;
// Both numbers are written into the instrument's settings file, then expected back from the model
// and again as painted text, so one definition serves all three places.
constexpr int StartPoint = 120;
constexpr int EndPoint = 505;

} // namespace

// The tests share one session, one model and one page, all built in initTestCase. The model's
// measure state and standard outlive a test, so a test that depends on them has to set them
// itself.
class IecSettingViewTest : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order. The environment and the host, which cleanupTestCase
    // does not reset, therefore go last, after everything built on top of them.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MainConfigurationHost> m_host;
    std::unique_ptr<Iec> m_iec;
    SessionFixture m_fixture;
    std::unique_ptr<WinIECSetting> m_page;

    // Shows the page again on a tab, as the window does on a right click.
    void showPage(int tab)
    {
        // show() on a visible widget does nothing, so the page is hidden first to get a real show
        // event each time.
        m_page->hide();
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_page->form().tabWidget->setCurrentIndex(tab);
    }

    // The texts painted on the shown page.
    QStringList drawnTexts() const
    {
        QPicture picture;
        // Rendering into a picture records the paint commands of the page and its children;
        // replaying them on a recording device of the same size yields the texts as drawn, not as
        // stored in the widgets.
        m_page->render(&picture);
        return RecordingPaintDevice::play(picture, m_page->size())->textList();
    }

    // The named controls as painted on the shown page.
    QMap<QString, QImage> crops(const QStringList &names) const
    {
        // One grab serves all names, so the crops of a call come from the same paint.
        const QImage page = m_page->grab().toImage();
        QMap<QString, QImage> images;
        for (const QString &name : names) {
            // Each name must exist below the page, since the pointer is used at once. mapTo
            // carries the control's origin through its nested parents into page coordinates.
            auto *control = m_page->findChild<QWidget *>(name);
            const QRect area(control->mapTo(m_page.get(), QPoint(0, 0)), control->size());
            images.insert(name, page.copy(area));
        }
        return images;
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // ZENTO_BIN_DIR must name the directory that holds qrc/remote.rcc. A failure here, as
        // anywhere in initTestCase, keeps QtTest from running the tests.
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        m_host.reset(new MainConfigurationHost);
        ConfigModelHost::setCurrent(m_host.get());
        DeviceConnection::setStateSource([] { return true; });
        m_iec.reset(new Iec);

        SessionSetup setup;
        // Elements count from 0 here but from 1 on the page: {0, 1, 2} appears as Element1 to
        // Element3.
        setup.elements = {0, 1, 2};
        setup.groups = {0};
        setup.fittedElements = setup.elements;
        setup.settingsFile = QByteArray("[SYS]\nUPDATERATE=100\n[GUI]\nIEC\\PowerStarPoint=")
            + QByteArray::number(StartPoint) + "\nIEC\\PowerEndPoint=" + QByteArray::number(EndPoint) + "\n";
        QVERIFY(m_fixture.start(setup));
        // As the program links its models: each configuration read reloads them.
        Iec *iec = m_iec.get();
        // Connected before the client connects, so the first configuration read already reaches
        // the model. Passing the model as context drops the connection when the model is
        // destroyed.
        connect(m_fixture.session.get(), &T830Object::sigReloadConfigurationModels, iec,
                [iec](bool) { iec->cfgDataInit(); });
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        // The mask and the range arrive through the event loop, hence the retrying compares. Once
        // the end point is there, the start point is expected from the same reload and is compared
        // without waiting.
        QTRY_COMPARE(GPowerAnalyzer::instance()->elementMask(), ThreeElements);
        QTRY_COMPARE(m_iec->getPowerEndPoint(), EndPoint);
        QCOMPARE(m_iec->getPowerStarPoint(), StartPoint);

        m_iec->setMeasureState(Iec::IEC_MEASURE_START);
        QCOMPARE(Iec::getMeasureState(), int(Iec::IEC_MEASURE_START));
        m_page.reset(new WinIECSetting);
    }

    void cleanupTestCase()
    {
        // The page goes before the model it shows, and the session stops before the model its
        // reload signal is connected to is deleted.
        m_page.reset();
        m_fixture.sendMarkerAndWait();
        m_fixture.stop();
        m_iec.reset();
        ConfigModelHost::setCurrent(nullptr);
        DeviceConnection::setStateSource(nullptr);
    }

    void pageDrawsTheModulesRangeAndThePresentElements()
    {
        showPage(0);
        // contains() on a string list matches whole entries, so 120 has to be painted as a text of
        // its own and not as part of a longer number.
        const QStringList form = drawnTexts();
        QVERIFY2(form.contains(QString::number(StartPoint)) && form.contains(QString::number(EndPoint)),
                 qPrintable(form.join('|')));

        showPage(1);
        const QStringList item = drawnTexts();
        for (const char *shown : {"U1", "U3", "I1", "I3", "P2", "P3", "Q3", "Element1", "Element3"})
            QVERIFY2(item.contains(QLatin1String(shown)), qPrintable(QLatin1String(shown) + " missing in " + item.join('|')));
        // The names just past the last present element (4) and at the far end (8) must both be
        // missing.
        for (const char *absent : {"U4", "I4", "P4", "Q4", "U8", "Q8", "Element4", "Element8"})
            QVERIFY2(!item.contains(QLatin1String(absent)), qPrintable(QLatin1String(absent) + " drawn in " + item.join('|')));
    }

    // Standard, fundamental and class are drawn disabled while the
    // measurement runs and enabled after Stop; the display format is not locked.
    void lockedChoicesAreDrawnDisabledUntilStop_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<QStringList>("locked");
        QTest::addColumn<QStringList>("free");
        // Each standard has its own set of buttons on the page, so each row names the controls
        // that belong to the mode it passes to setIECMode.
        QTest::newRow("none") << 0 << QStringList{"btn_StandardNone", "btn_StandardIEC", "btn_50Hz", "btn_60Hz"}
                              << QStringList{"btn_AllView", "btn_InterHarState"};
        QTest::newRow("IEC61000-3-2") << 1
                                      << QStringList{"btn_IECStandardNone", "btn_IECStandardIEC", "btn_IEC50Hz",
                                                     "btn_IEC60Hz", "btn_ClassA", "btn_ClassB", "btn_ClassD"}
                                      << QStringList{"btn_IECAllView", "btn_IECGraphView"};
    }
    void lockedChoicesAreDrawnDisabledUntilStop()
    {
        QFETCH(int, standard);
        QFETCH(QStringList, locked);
        QFETCH(QStringList, free);
        // The previous row leaves the state at stop, so each row starts the measurement again
        // before its first picture.
        m_iec->setMeasureState(Iec::IEC_MEASURE_START);
        m_iec->setIECMode(standard);
        showPage(0);
        const QMap<QString, QImage> running = crops(locked + free);
        m_iec->setMeasureState(Iec::IEC_MEASURE_STOP);
        showPage(0);
        const QMap<QString, QImage> stopped = crops(locked + free);
        // Images are compared pixel by pixel, so this tests the visible look. Only the measure
        // state changes between the two grabs, so a difference comes from the lock.
        for (const QString &name : locked)
            QVERIFY2(running.value(name) != stopped.value(name), qPrintable(name + " drawn the same"));
        for (const QString &name : free)
            QVERIFY2(running.value(name) == stopped.value(name), qPrintable(name + " changed"));
    }
};

QTEST_MAIN(IecSettingViewTest)
#include "tst_iecsettingview.moc"
