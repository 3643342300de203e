/*
 * Sends built configuration and measurement packets through the GglobalDataTable singleton and
 * checks what comes out: signals, store stamps, values copied to the live GPowerAnalyzer, window
 * refreshes and user event states. Both objects outlive the individual tests, so settings, shown
 * windows and events carry over from one test to the next. For that reason init() hides the
 * windows, disables the events, restores the update rate and resends the full configuration before
 * each test and each data row. A typical test then changes one of these, sends a frame and reads
 * the result back from the hub, the analyzer or a signal spy.
 */
#include "GRealTimePowerAnalyzer.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "MessageCapture.h"
#include "TestSupport.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <limits>

using namespace DataBuilders;
using Item = GpckDataBasicItem;

class TestGlobalDataTable : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase(), so settings() can be used only from then on.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MeasurementBlockBuilder> m_frame;
    // Names of the refreshed windows in the order their callbacks ran; tests compare the whole
    // list, so order and repeats both count.
    QStringList m_refreshed;

    GglobalDataTable *hub() { return GglobalDataTable::instance(); }
    GPowerAnalyzer *live() { return GPowerAnalyzer::instance(); }
    Settings *settings() { return m_env->settings(); }

    float liveUrms(int channel)
    {
        quint64 time = 0;
        // Starts at -1, so a read that writes nothing is not mistaken for a voltage.
        float value = -1;
        int isTime = 0;
        live()->getBasicItemData({channel, Item::ItemUrms, 0}, &time, &value, &isTime);
        return value;
    }

    // Sets up a user event that compares one item with one limit. The event belongs to the
    // analyzer and is reused by index, so every property that matters is set here again, whatever
    // an earlier test left in it.
    UserDefEvent *conditionEvent(int index, int channel, int item, int compare, double limit)
    {
        UserDefEvent *event = live()->userEvent(index);
        event->setMode(UserDefEvent::ModeCompare);
        event->setElement(channel);
        event->setItem(item);
        event->setOrder(0);
        event->setCompare(compare, 0);
        event->setLimit(limit, 0);
        // A condition has two terms. Marking the second as unused leaves the result to the first,
        // even if this event had a second limit before.
        event->setCompare(UserDefEvent::CompareNone, 1);
        event->setEnabled(true);
        return event;
    }

    // Clears only the enabled flag. Mode, terms and the last state remain, which is why tests set
    // up an event fully before they rely on it.
    void disableEvents()
    {
        for (int i = 0; i < GPowerAnalyzer::UserEventCount; ++i)
            live()->userEvent(i)->setEnabled(false);
    }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        const struct { quint32 bit; const char *name; } models[] = {
            {MW_WAVE, "wave"}, {MW_BAR, "bar"}, {MW_VECTOR, "vector"},
            {MW_FFT, "fft"}, {MW_MOTOR, "motor"}, {MW_IEC_HARMONIC, "iec"},
        };
        // The callbacks are registered once for the whole run. MW_NUMERIC and MW_FLICKER get none
        // here, so showing those windows adds nothing to m_refreshed.
        for (const auto &model : models) {
            const QString name = QLatin1String(model.name);
            // The name is captured by value because the loop variable is gone by the time a frame
            // triggers the callback.
            hub()->setWindowRefresh(model.bit, [this, name] { m_refreshed.append(name); });
        }
    }

    void init()
    {
        // The windows are hidden before the list is cleared, so a refresh caused by this call
        // cannot leak into the test.
        hub()->setShownWindows(0);
        m_refreshed.clear();
        disableEvents();
        settings()->setValue("SYS/UPDATERATE", 500);
        // Some tests send a configuration with fewer elements; this brings back all eight (mask
        // 0xFF) that the others count on.
        HubFixture::sendConfig(fullConfiguration());
        // A new frame each time, because tests may edit the builder's contents, as the flicker
        // test does with a run state.
        m_frame.reset(new MeasurementBlockBuilder);
        m_frame->fillFrame();
    }

    void frameSignalsInOrder_data()
    {
        QTest::addColumn<int>("packetId");
        QTest::addColumn<bool>("storeMode");
        QTest::addColumn<QStringList>("expected");
        const QStringList plain{"afterConfig", "updated"};
        // Storing needs both store mode and a packet id other than 0. The first row fails on the
        // mode, the second on the id, and the third meets both and adds the store signal after the
        // two others.
        QTest::newRow("live") << 3 << false << plain;
        QTest::newRow("store mode, id 0") << 0 << true << plain;
        QTest::newRow("stored frame") << 1 << true << (plain + QStringList{"store"});
    }
    void frameSignalsInOrder()
    {
        QFETCH(int, packetId);
        QFETCH(bool, storeMode);
        QFETCH(QStringList, expected);
        QStringList seen;
        // All three lambdas write to one list, which is what makes the order between different
        // signals visible; separate spies would give only counts.
        auto connections = {
            connect(hub(), &GglobalDataTable::sigDataUpdateAfterConfig, this, [&] { seen << "afterConfig"; }),
            connect(hub(), &GglobalDataTable::sigDataUpdated, this, [&] { seen << "updated"; }),
            connect(hub(), &GglobalDataTable::storeDataUpdated, this, [&] { seen << "store"; }),
        };
        hub()->resetStoreTime();
        const qint64 before = hub()->storeTime();
        HubFixture::sendFrame(*m_frame, packetId, storeMode);
        // The context object is the test class, which lives on after this function, while the
        // lambdas refer to a local list. Left connected, the next frame would write to a destroyed
        // list.
        for (const auto &c : connections)
            disconnect(c);
        QCOMPARE(seen, expected);
        // The store time may move only when the frame was stored, so the expected signal list also
        // tells whether a change is due.
        QCOMPARE(hub()->storeTime() != before, expected.contains("store"));
    }

    void storedFramesAreStampedAtTheUpdateRate_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<qint64>("step");
        // The step is not always the rate itself: at 500 ms the stamps are 1000 ms apart, while at
        // 2000 ms they follow the rate.
        QTest::newRow("500 ms stores each second") << 500 << qint64(1000);
        QTest::newRow("2000 ms") << 2000 << qint64(2000);
    }
    void storedFramesAreStampedAtTheUpdateRate()
    {
        QFETCH(int, rate);
        QFETCH(qint64, step);
        settings()->setValue("SYS/UPDATERATE", rate);
        // A fixed start makes the first stamp predictable; resetStoreTime() has to come afterwards
        // to take it over.
        live()->setDataTime(1700000000000);
        hub()->resetStoreTime();
        QCOMPARE(qint64(hub()->table()->dataTimeMs), qint64(1700000000000));
        qint64 previous = hub()->storeTime();
        for (int frame = 0; frame < 50; ++frame) {
            HubFixture::sendFrame(*m_frame, 1, true);
            const qint64 stamp = qint64(hub()->table()->dataTimeMs);
            QCOMPARE(stamp, hub()->storeTime());
            // Each gap may be off by 1 ms, so at 500 ms a gap of 999 to 1001 passes. The gap is
            // measured from the previous stamp, not from the start, so the tolerance applies to
            // each frame separately.
            QVERIFY2(qAbs(stamp - previous - step) <= 1, qPrintable(QString::number(stamp - previous)));
            previous = stamp;
        }
    }

    // The hub keeps the auto-range settings between frames: a change made
    // between two frames must reach the analyzer with the next one.
    void autoRangeFollowsItsSettingsFromTheNextFrame_data()
    {
        // QVariant lets a row store either a number or text, as both forms can be found under
        // these settings keys.
        QTest::addColumn<QVariant>("voltage");
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<bool>("voltageAuto");
        QTest::addColumn<bool>("currentAuto");
        QTest::newRow("both on") << QVariant(1) << QVariant(1) << true << true;
        QTest::newRow("both off") << QVariant(0) << QVariant(0) << false << false;
        QTest::newRow("voltage only, as text") << QVariant("1") << QVariant("0") << true << false;
        // A current setting of 2 counts as off, so the value is not treated as a plain true or
        // false.
        QTest::newRow("current needs exactly 1") << QVariant(0) << QVariant(2) << false << false;
    }
    void autoRangeFollowsItsSettingsFromTheNextFrame()
    {
        QFETCH(QVariant, voltage);
        QFETCH(QVariant, current);
        QFETCH(bool, voltageAuto);
        QFETCH(bool, currentAuto);
        const int element = 1;
        // This frame puts the earlier settings to use. With the second frame alone, a changed
        // setting could not be told from one read for the first time.
        HubFixture::sendFrame(*m_frame);
        // The element number goes unchanged into the settings key and into the analyzer query
        // below, with no shift by one between them.
        settings()->setValue(QStringLiteral("Element%1/U/IsAutoRange").arg(element), voltage);
        settings()->setValue(QStringLiteral("Element%1/I/IsAutoRange").arg(element), current);
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(live()->voltageAutoRange(element), voltageAuto);
        QCOMPARE(live()->currentAutoRange(element), currentAuto);
    }

    // An element missing from the configuration mask is skipped when a frame is copied and keeps
    // its last values, whereas wiring groups are copied even if the configuration declares none.
    void clearedElementKeepsItsValuesAndGroupsAlwaysCopy()
    {
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(liveUrms(1), urmsOf(1));

        ConfigTableBuilder config;
        config.element(0);
        HubFixture::sendConfig(config);
        MeasurementBlockBuilder next;
        // The offset 5 makes the new values differ from the first frame's. Element 0 must show
        // them, while element 1, no longer configured, must still show the old one.
        next.fillFrame(5);
        HubFixture::sendFrame(next);
        QCOMPARE(live()->elementObject(0)->data.basic.urms, urmsOf(0, 5));
        QCOMPARE(live()->elementObject(1)->data.basic.urms, urmsOf(1));
        QCOMPARE(live()->wiringGroupObject(2)->data.basic.urms, groupUrmsOf(2));

        // The group value expected above is computed without the offset. A distinct 7 proves that
        // the group is copied from this very frame.
        next.group(2).basic.urms = 7.0f;
        HubFixture::sendFrame(next);
        QCOMPARE(live()->wiringGroupObject(2)->data.basic.urms, 7.0f);
    }

    void configurationPayloadIsCappedAtTheTable()
    {
        QSignalSpy changed(hub(), &GglobalDataTable::sigConfigTableChanged);
        ConfigTableBuilder config = fullConfiguration();
        // The table takes 8220 bytes, so 4096 more give the 12316 named in the warning. The filler
        // goes after a complete table, so the stored copy must equal the original payload exactly.
        QByteArray oversized = config.payload() + QByteArray(4096, '\x5A');
        QByteArray packet = HubFixture::configPacket(oversized);
        // Must be set before the call. It also makes the test fail if the warning never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("payload of 12316 bytes cut to 8220"));
        hub()->slotConfigTableSync(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&hub()->configTable()), int(sizeof(CONFIG_TABLE_TYPE))),
                 config.payload());

        // A short payload replaces only what it carries.
        ConfigTableBuilder headerOnly;
        headerOnly.element(0).element(1);
        HubFixture::sendConfig(headerOnly.payload().left(int(sizeof(CONFIG_HEADER_TYPE))));
        QCOMPARE(hub()->configTable().header.elementMask, 0x3u);
        // Board 2 was filled by the full table sent before and lies beyond the header, so it must
        // survive. The mask, being in the header, drops to bits 0 and 1, which is 0x3.
        QCOMPARE(hub()->configTable().boards[2].boardType, 1u);
        QCOMPARE(live()->elementMask(), 0x3u);
        // A partial payload is announced just like a complete one.
        QCOMPARE(changed.count(), 2);
    }

    void configurationTableReachesTheAnalyzer()
    {
        QSignalSpy marked(live(), &GPowerAnalyzer::sigMarkElementDisplay);
        ConfigTableBuilder config;
        // Elements 0 and 5 give the mask 1 + 32 = 0x21, and group 0 gives 0x1. The gap between the
        // elements shows that board data is filed by element number and not packed together.
        config.element(0, 4).element(5, 8).wiringGroup(0, Wiring1P3W, {0});
        config.board(0).crestFactor = 1.0f;
        HubFixture::sendConfig(config);
        // One mark signal for the whole configuration, not one for each element.
        QCOMPARE(marked.count(), 1);
        QCOMPARE(live()->elementMask(), 0x21u);
        QCOMPARE(live()->wiringGroupMask(), 0x1u);
        QCOMPARE(live()->elementObject(5)->boardConfig.boardType, 8u);
        QCOMPARE(live()->voltageRangeTexts(0).size(), 9);
        QCOMPARE(live()->currentRangeTexts(5).size(), 8);
    }

    void otherConfigSubTypes()
    {
        QSignalSpy changed(hub(), &GglobalDataTable::sigConfigTableChanged);
        // Holds only while no earlier test has created the real-time analyzer. Qt Test runs the
        // slots in declaration order, so a test that creates it must stay below this one.
        QVERIFY(!GRealTimePowerAnalyzer::exists());
        HubFixture::sendConfig(QByteArray(16, '\0'), GglobalDataTable::RealTimeAnalyzerSubType);
        QVERIFY(GRealTimePowerAnalyzer::exists());
        GRealTimePowerAnalyzer *created = GRealTimePowerAnalyzer::instance();
        HubFixture::sendConfig(QByteArray(16, '\0'), GglobalDataTable::RealTimeAnalyzerSubType);
        // The second packet must find the existing instance rather than replace it, since others
        // may hold the pointer.
        QCOMPARE(GRealTimePowerAnalyzer::instance(), created);
        // An unknown subtype must leave the table alone: had these bytes been taken as a
        // configuration, the change signal would have fired.
        HubFixture::sendConfig(QByteArray(16, '\x7F'), 3);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(live()->elementMask(), 0xFFu);
        // A null packet has to be tolerated; the test passes if the call returns.
        hub()->slotConfigTableSync(nullptr);
    }

    void shownModelsRefreshInOrder()
    {
        // The bits are given with IEC first, yet wave is refreshed first: the order is the hub's
        // own and does not depend on the caller.
        hub()->addShownWindows(MW_IEC_HARMONIC | MW_WAVE | MW_NUMERIC);
        QCOMPARE(m_refreshed, (QStringList{"wave", "iec"}));
        m_refreshed.clear();
        hub()->removeShownWindows(MW_WAVE);
        // Hiding a window refreshes nothing, neither the hidden one nor those still shown.
        QVERIFY(m_refreshed.isEmpty());
        // None of these five is shown at this point, so all of them are due for a refresh. The IEC
        // window drops out because this call replaces the set instead of adding to it.
        hub()->setShownWindows(MW_MOTOR | MW_FFT | MW_VECTOR | MW_BAR | MW_WAVE);
        QCOMPARE(m_refreshed, (QStringList{"wave", "bar", "vector", "fft", "motor"}));
        m_refreshed.clear();
        // A frame refreshes the shown windows in the same order as showing them does.
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(m_refreshed, (QStringList{"wave", "bar", "vector", "fft", "motor"}));
        QCOMPARE(hub()->shownWindows(), quint32(MW_MOTOR | MW_FFT | MW_VECTOR | MW_BAR | MW_WAVE));
    }

    void iecClassIsResentOnlyWhenShown()
    {
        int resent = 0;
        hub()->setIecClassResend([&] { ++resent; });
        hub()->resendIecClassIfShown();
        QCOMPARE(resent, 0);
        hub()->addShownWindows(MW_IEC_HARMONIC);
        hub()->resendIecClassIfShown();
        // The count of 1 also shows that making the window visible does not resend by itself; only
        // the explicit call does.
        QCOMPARE(resent, 1);
        // The callback refers to a local counter, so it must be removed before the counter goes
        // out of scope.
        hub()->setIecClassResend(nullptr);
    }

    void flickerStateOfTheDisplayedElement()
    {
        int updates = 0;
        // The second hook tells the hub which element is displayed. It returns 2, so the run state
        // set on element 2 below is the one reported.
        hub()->setFlickerHooks([&] { ++updates; }, [] { return 2; });
        QSignalSpy state(hub(), &GglobalDataTable::flickerStateChanged);
        // With the flicker window hidden, the frame must neither report a state nor call the
        // update hook. That is why three frames end in only two updates.
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(state.count(), 0);
        hub()->addShownWindows(MW_FLICKER);
        m_frame->element(2).flicker.runState = 3;
        {
            // The line of every frame belongs to the flicker frames' category, off unless asked for.
            MessageCapture capture;
            HubFixture::sendFrame(*m_frame);
            QVERIFY(capture.containing(QStringLiteral("update flicker data")).isEmpty());
        }
        QLoggingCategory::setFilterRules(QStringLiteral("zento.flicker.frames.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, "update flicker data");
        HubFixture::sendFrame(*m_frame);
        // Drops the rule again so that later tests do not print a line for each frame.
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(updates, 2);
        QCOMPARE(state.count(), 2);
        // Run state 3 arrives in the signal as 903.
        QCOMPARE(state.at(0).at(0).toInt(), 903);
        hub()->setFlickerHooks(nullptr, nullptr);
    }

    void conditionEvents_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("compare");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QString>("degrees");
        QTest::addColumn<bool>("state");
        // Compare codes are 1 for <, 2 for <=, 3 for >=, 4 for > and 5 for unequal. Urms of
        // channel 0 is 100, so > 99 holds and < 99 does not.
        QTest::newRow("Urms above") << 0 << 1 << 4 << 99.0 << "180" << true;
        QTest::newRow("Urms below") << 0 << 1 << 1 << 99.0 << "180" << false;
        QTest::newRow("equal is not unequal") << 0 << 1 << 5 << 100.0 << "180" << false;
        QTest::newRow("unequal") << 0 << 1 << 5 << 100.5 << "180" << true;
        // The degree setting changes the reading the event sees. With a span of 180 the angle
        // cannot exceed 300; with 360 a negative angle is shifted up by a full turn, so -30 would
        // read as 330 and meet the next row's limit.
        QTest::newRow("phi at 180 span") << 0 << 15 << 4 << 300.0 << "180" << false;
        QTest::newRow("phi wraps at 360 span") << 0 << 15 << 3 << 330.0 << "360" << true;
        QTest::newRow("time item") << 1 << 27 << 3 << 7000.0 << "180" << true;
        // Channels from 8 on are wiring groups. In 1P3W the item is still read and the event
        // evaluated, but the value does not pass 1; this differs from a failed read, which gives
        // no signal at all.
        QTest::newRow("PosU in 3P4W") << 8 << 77 << 4 << 1.0 << "180" << true;
        QTest::newRow("PosU in 1P3W") << 10 << 77 << 4 << 1.0 << "180" << false;
    }
    void conditionEvents()
    {
        QFETCH(int, channel);
        QFETCH(int, item);
        QFETCH(int, compare);
        QFETCH(double, limit);
        QFETCH(QString, degrees);
        QFETCH(bool, state);
        // Every row writes the span itself, because init() does not reset it.
        settings()->setValue("GUI/Measure/Degree", degrees);
        UserDefEvent *event = conditionEvent(0, channel, item, compare, limit);
        QSignalSpy trigger(event, &UserDefEvent::sigUserEventTirgger);
        HubFixture::sendFrame(*m_frame);
        // The signal comes for a false result too, so its count shows that the event was evaluated
        // and its argument shows the outcome.
        QCOMPARE(trigger.count(), 1);
        QCOMPARE(trigger.at(0).at(0).toBool(), state);
        QCOMPARE(event->state(), state);
    }

    // Each term on its own, with the values a frame cannot carry into an event:
    // operator codes outside 0-5 and NaN readings.
    void conditionTerms_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<int>("compare");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("holds");
        // An unused term counts as true, so it cannot spoil a condition whose other term holds.
        QTest::newRow("unused holds for NaN") << 0 << nan << true;
        QTest::newRow("< at the threshold") << 1 << 1.0 << false;
        QTest::newRow("<= at the threshold") << 2 << 1.0 << true;
        QTest::newRow(">= at the threshold") << 3 << 1.0 << true;
        QTest::newRow("> at the threshold") << 4 << 1.0 << false;
        // Every ordered comparison with NaN is false and only unequal is true, so an invalid
        // reading cannot pass a limit in either direction.
        QTest::newRow("NaN fails <") << 1 << nan << false;
        QTest::newRow("NaN fails <=") << 2 << nan << false;
        QTest::newRow("NaN fails >=") << 3 << nan << false;
        QTest::newRow("NaN fails >") << 4 << nan << false;
        QTest::newRow("NaN is unequal") << 5 << nan << true;
        // Unknown codes give false on both sides of the threshold: 5.0 lies above it and the 0.5
        // in the last row below it.
        QTest::newRow("operator 6") << 6 << 5.0 << false;
        QTest::newRow("operator -1") << -1 << 5.0 << false;
        QTest::newRow("operator 9") << 9 << 0.5 << false;
    }
    void conditionTerms()
    {
        QFETCH(int, compare);
        QFETCH(double, value);
        QFETCH(bool, holds);
        QCOMPARE(GglobalDataTable::conditionTermHolds(compare, value, 1.0), holds);
    }

    // An operator outside 0-5 never reaches an event: the earlier one stays in force.
    void refusedOperatorKeepsTheEarlierOne()
    {
        UserDefEvent *event = conditionEvent(0, 0, Item::ItemUrms, UserDefEvent::CompareGreater, 1.0);
        QTest::ignoreMessage(QtWarningMsg, "UserDefEvent::setCompare: compare code 9 out of range");
        QCOMPARE(event->setCompare(9, 0), QString());
        QCOMPARE(event->compare(0), int(UserDefEvent::CompareGreater));
        HubFixture::sendFrame(*m_frame);
        // The reading of 100 is above the limit of 1, so the event is true only if the
        // greater-than operator is still in force; code 9 would have made it false.
        QVERIFY(event->state());
    }

    void failedReadLeavesTheEventAlone()
    {
        UserDefEvent *event = conditionEvent(0, 8, Item::ItemUthd, 4, 0.0);
        // Set to true beforehand, because an event wrongly evaluated to false would otherwise look
        // the same as one left untouched.
        event->setState(true);
        QSignalSpy trigger(event, &UserDefEvent::sigUserEventTirgger);
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(trigger.count(), 0);
        QVERIFY(event->state());
    }

    void combinationEvents_data()
    {
        QTest::addColumn<bool>("aHolds");
        QTest::addColumn<bool>("aEnabled");
        QTest::addColumn<bool>("bHolds");
        QTest::addColumn<bool>("cHolds");
        QTest::addColumn<int>("op1");
        QTest::addColumn<int>("op2");
        QTest::addColumn<bool>("negate");
        QTest::addColumn<bool>("result");
        // Logic codes are 0 for AND, 1 for OR and 2 for no further operand. With 2 as the first
        // code, B and C are ignored, even when the second code is valid as in the next row.
        QTest::newRow("A alone, true") << true << true << false << false << 2 << 0 << false << true;
        QTest::newRow("A alone, false") << false << true << true << true << 2 << 1 << false << false;
        // A disabled operand counts as false though its condition would hold. Here B still makes
        // the OR true.
        QTest::newRow("disabled A counts false") << true << false << true << true << 1 << 2 << false << true;
        QTest::newRow("disabled A alone") << true << false << false << false << 2 << 2 << false << false;
        QTest::newRow("A and B") << true << true << true << false << 0 << 2 << false << true;
        QTest::newRow("A and B and C") << true << true << true << false << 0 << 0 << false << false;
        // Operands combine strictly from left to right. (false AND true) OR true is true, whereas
        // false AND (true OR true) would be false.
        QTest::newRow("(A and B) or C") << false << true << false << true << 0 << 1 << false << true;
        // The counterpart with OR first: (true OR false) AND false is false, although the usual
        // precedence of AND would make it true.
        QTest::newRow("(A or B) and C") << true << true << false << false << 1 << 0 << false << false;
        QTest::newRow("A or B or C") << false << true << false << true << 1 << 1 << false << true;
        QTest::newRow("NOT(A or B)") << false << true << false << true << 1 << 2 << true << true;
        // A first operator outside 0-2 makes the combination false, whatever its operands.
        QTest::newRow("first operator 7") << true << true << true << true << 7 << 0 << false << false;
        QTest::newRow("first operator -1") << true << true << false << false << -1 << 2 << false << false;
        // Negation comes last and also applies to the false result of an invalid first operator,
        // which therefore turns true.
        QTest::newRow("NOT with first operator 3") << true << true << false << false << 3 << 2 << true << true;
        // A second operator outside 0-2 ends the combination after B (an OR would give C).
        QTest::newRow("second operator 7") << false << true << false << true << 1 << 7 << false << false;
    }
    void combinationEvents()
    {
        QFETCH(bool, aHolds);
        QFETCH(bool, aEnabled);
        QFETCH(bool, bHolds);
        QFETCH(bool, cHolds);
        QFETCH(int, op1);
        QFETCH(int, op2);
        QFETCH(bool, negate);
        QFETCH(bool, result);
        // Conditions on Urms of element 1 (100 V): > 50 holds, < 50 does not.
        auto condition = [&](int index, bool holds) {
            return conditionEvent(index, 0, Item::ItemUrms, holds ? 4 : 1, 50.0);
        };
        UserDefEvent *a = condition(1, aHolds);
        UserDefEvent *b = condition(2, bHolds);
        UserDefEvent *c = condition(3, cHolds);
        // Must follow the setup of the condition, which enables the event.
        a->setEnabled(aEnabled);
        // The operands use indexes 1 to 3 and the combination 4. Only one frame is sent, so the
        // operands and the combination built on them must all be settled within that frame.
        UserDefEvent *combination = live()->userEvent(4);
        combination->setMode(UserDefEvent::ModeCombine);
        combination->setOperand(a, 0);
        combination->setOperand(b, 1);
        combination->setOperand(c, 2);
        combination->setLogicOperator(op1, 0);
        combination->setLogicOperator(op2, 1);
        combination->setNegate(negate);
        combination->setEnabled(true);
        QSignalSpy trigger(combination, &UserDefEvent::sigUserEventTirgger);
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(trigger.count(), 1);
        QCOMPARE(combination->state(), result);
        QCOMPARE(trigger.at(0).at(0).toBool(), result);
    }
};

// Runs on a QCoreApplication without a display, so these tests cannot create widgets.
QTEST_GUILESS_MAIN(TestGlobalDataTable)
#include "tst_globaldatatable.moc"
