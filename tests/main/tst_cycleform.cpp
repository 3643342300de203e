// The cycle configuration's Form page against the simulated instrument: the
// sources it offers, what a choice or an entry stores and sends, the guard
// while the measurement is not reset, and the page as drawn.
#include "CyclePageSession.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataWave.h"
#include "MessageBoxAnswers.h"
#include "RecordingPaintDevice.h"
#include "ui/MenuCycleMeasureForm.h"

#include <QButtonGroup>
#include <QPicture>
#include <QRadioButton>

namespace {

// The guard case compares the message box with these two strings character for character, so a
// reworded alarm in the page has to be changed here too.
const QString AlarmTitle = QStringLiteral("Alarm");
const QString AlarmText = QStringLiteral("The parameters configured in cycle analysis cannot be changed!");
// The order counts: sourceNames() is compared with this list as it stands. The names follow from
// elements 0 and 2 in initTestCase(), which are elements 1 and 3 on the page, plus the external
// clock.
const QStringList PresentSources{"U1", "I1", "U3", "I3", "EXTCLK"};
// A name's place here equals its source code on the page: I3 stands at 5, I8 at 15 and EXTCLK at
// 16. The helper below uses the list just to tell source buttons from other radio buttons.
const QStringList AllSources{"U1", "I1", "U2", "I2", "U3", "I3", "U4", "I4",    "U5",
                             "I5", "U6", "I6", "U7", "I7", "U8", "I8", "EXTCLK"};

// A page whose module refuses every record it is handed.
class RefusedForm : public MenuCycleMeasureForm
{
protected:
    // The record is dropped here and the refusal comes back at once, so the page's handling of a
    // refusal can be tested while the real module is idle.
    int handOver(FormCycleConfigure *) override { return CycleMeasure::RestartRefused; }
};

// The least page: the base's own operations on a few buttons.
class BarePage : public MenuCycleMeasureBase
{
public:
    // Each button gets a parent widget of its own, so findButtons() has to search below the direct
    // children. There is no I1 button, which gives the search a name it cannot find.
    BarePage()
    {
        for (const char *name : {"radioButton_U1", "radioButton_EXTCLK", "radioButton_U2"}) {
            auto *button = new QRadioButton(new QWidget(this));
            button->setObjectName(QLatin1String(name));
        }
    }
    // The three overrides are empty, so that whatever the test sees comes from the base class's
    // own operations.
    void initUi() override { }
    void initConnections() override { }
    int menuType() const override { return 0; }
};

} // namespace

// One window and one simulated instrument serve the whole class, and init() brings the settings
// and the page back to a known form before each case. A case acts on the page through mouse or key
// events, then looks at three places that have to agree: the stored setting, the module's form
// record and the commands that reached the instrument. A case that changes the module's status
// must return it to Idle, because init() requires that.
class CycleFormTest : public QObject
{
    Q_OBJECT

    CycleMeasure *module() { return CycleMeasure::instance(); }
    // The page is asked for through the window at each call, so this works once initTestCase() has
    // opened the session and until it is closed.
    MenuCycleMeasureForm *page() { return m_session.window->configPage()->formMenu(); }
    template <typename T>
    T *control(const QString &name)
    {
        // A name that is not found yields null, and most callers use the result directly. The
        // warning below therefore leaves the missing name in the output before such a caller
        // fails.
        T *found = page()->findChild<T *>(name);
        if (!found)
            qWarning() << "no control" << name;
        return found;
    }
    QRadioButton *button(const QString &name) { return control<QRadioButton>(name); }
    LineEdit *edit(const QString &name) { return control<LineEdit>(name); }

    Settings *settings() { return m_session.env->settings(); }
    QVariant stored(QLatin1String key) { return settings()->value(QString(key)); }
    void store(QLatin1String key, const QVariant &value) { settings()->setValue(QString(key), value); }

    // The cycle commands that reached the instrument since the last look.
    QList<QByteArray> sentCycleCommands() { return m_session.sentLines({":CBCycle:"}); }
    static void enter(LineEdit *field, const QString &text) { CyclePageSession::enter(field, text); }
    bool reportStatus(int status) { return m_session.reportStatus(status); }

    // Collects the source names behind one prefix. "radioButton_" does not match
    // "radioButtonT_U1", so the sync and trigger buttons stay apart, and the check against
    // AllSources leaves out others with the same prefix, such as radioButton_OFF. isHidden() is
    // asked instead of isVisible(), so a hidden parent does not count against a button.
    QStringList visibleSourceButtons(const QString &prefix)
    {
        QStringList shown;
        for (QRadioButton *source : page()->findChildren<QRadioButton *>()) {
            const QString name = source->objectName();
            if (name.startsWith(prefix) && AllSources.contains(name.mid(prefix.size())) && !source->isHidden())
                shown << name.mid(prefix.size());
        }
        // findChildren() follows the object tree and not the source order, so the result is sorted
        // and callers compare it with a sorted list.
        shown.sort();
        return shown;
    }

private slots:
    // The two data models are created before the window opens and live until the class is
    // destroyed. Cases use them to emit signals or to listen for what the page passes on.
    void initTestCase()
    {
        QVERIFY(m_session.prepare());
        m_measure.reset(new GcfgDataMeasure);
        m_wave.reset(new GcfgDataWave);
        SessionInstrument::Setup setup;
        // Elements count from 0 here, so {0, 2} leaves gaps at elements 2 and 4 to 8. With gaps, a
        // page that numbered the sources by their place among the present ones would fail the id
        // checks.
        setup.elements = {0, 2};
        setup.fittedElements = {0, 2};
        setup.motor = false;
        QVERIFY(m_session.open(setup));
    }

    void init()
    {
        // A case that left the module in another status would lock the page for the following
        // ones. Checking here names the trouble at its start instead of in a later comparison.
        QCOMPARE(module()->status(), int(CycleMeasure::Idle));
        // Every case starts from the same stored form: U1, rising, trigger auto on U1 at 0 %.
        store(SettingsKeys::GuiCycleSyncSrc, 0);
        store(SettingsKeys::GuiCycleSyncSlope, 0);
        store(SettingsKeys::GuiWaveIsTriggerType, 0);
        store(SettingsKeys::GuiWaveTriggerPole, 0);
        store(SettingsKeys::GuiWaveTriggerSource, 0);
        store(SettingsKeys::GuiWaveTriggerThreshold, 0);
        store(SettingsKeys::GuiCycleCycleCount, 100);
        store(SettingsKeys::GuiCycleTriggerTimeOut, 10);
        // The automatic update rate disables the trigger section, so it has to be off for the
        // trigger cases to click there.
        store(SettingsKeys::SysUpdateRateAuto, false);
        // The settings above are written past the page, so its widgets show them after this
        // refresh. The log is cleared afterwards, which makes the case begin with an empty one
        // whatever the set-up caused.
        page()->refreshFromConfig();
        QVERIFY(m_session.log->clear());
    }

    void cleanupTestCase() { m_session.close(); }

    // The range is 10 to 3000 and the last accepted text is "100". "accepted" is the return value
    // of checkIntInput(): true when a new value was taken, even a clamped one, and false when the
    // old one stands.
    void integerEntriesAreClampedOrRestored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("below the range") << "5" << true << "10";
        QTest::newRow("above the range") << "99999" << true << "3000";
        // Text that is no number ends at the lower limit 10 and counts as a new entry, whereas an
        // empty field goes back to "100".
        QTest::newRow("no number") << "abc" << true << "10";
        QTest::newRow("the accepted text again") << "100" << false << "100";
        QTest::newRow("empty") << "" << false << "100";
    }
    void integerEntriesAreClampedOrRestored()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        // A free-standing field is enough, because checkIntInput() works on the field it is given.
        // The object name matters: it is the key under which lastInputTexts keeps the last
        // accepted text.
        QLineEdit field;
        field.setObjectName(QStringLiteral("count"));
        page()->lastInputTexts.insert(field.objectName(), QStringLiteral("100"));
        field.setText(typed);
        QCOMPARE(page()->checkIntInput(10, 3000, &field), accepted);
        QCOMPARE(field.text(), shown);
        // The remembered text must move with the field. After "5" it is "10", so typing "10" next
        // would count as no change; after an empty entry it is still "100".
        QCOMPARE(page()->lastInputTexts.value(field.objectName()), shown);
    }

    // The remembered text is a column here, since two rows depend on how the typed value compares
    // with it. The range is -99.9 to 99.9 with one decimal, so 12.34 becomes 12.3.
    void realEntriesAreClampedToOneDecimal_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above the range") << "0.0"
                                         << "150" << true << "99.9";
        QTest::newRow("rounded") << "0.0"
                                 << "12.34" << true << "12.3";
        QTest::newRow("below the range") << "0.0"
                                         << "-100" << true << "-99.9";
        // The values differ by about 1e-14, which counts as equal. The entry is therefore not
        // taken, and the field keeps the long text instead of being rewritten to 12.3.
        QTest::newRow("no real change keeps the typing") << "12.3"
                                                         << "12.30000000000001" << false << "12.30000000000001";
        QTest::newRow("empty") << "12.3"
                               << "" << false << "12.3";
    }
    void realEntriesAreClampedToOneDecimal()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        QLineEdit field;
        field.setObjectName(QStringLiteral("level"));
        page()->lastInputTexts.insert(field.objectName(), remembered);
        field.setText(typed);
        QCOMPARE(page()->checkDoubleInput(-99.9, 99.9, &field, 1), accepted);
        QCOMPARE(field.text(), shown);
        // An entry that is not taken leaves the memory alone. In the row with 12.30000000000001
        // the field and the memory differ: the field shows the long text and the memory holds
        // 12.3.
        QCOMPARE(page()->lastInputTexts.value(field.objectName()), accepted ? shown : remembered);
    }

    void onlyThePresentSourcesAreOffered()
    {
        QCOMPARE(page()->sourceNames(), PresentSources);
        // The helper returns its names sorted, so the expected list is sorted in a copy and
        // PresentSources keeps its own order for the check above.
        QStringList expected = PresentSources;
        expected.sort();
        QCOMPARE(visibleSourceButtons(QStringLiteral("radioButton_")), expected);
        QCOMPARE(visibleSourceButtons(QStringLiteral("radioButtonT_")), expected);
        // Hidden buttons keep their place: a button's id is its source code.
        auto *group = page()->findChild<QButtonGroup *>(QStringLiteral("SyncSrcBtnGroup"));
        // The group holds a button for each source code, hidden ones included. With the present
        // ones alone it would have five, and I3 would get id 3.
        QCOMPARE(group->buttons().size(), MenuCycleMeasureForm::SourceCount);
        // Voltage and current alternate from 0, so current n has the code 2 * (n - 1) + 1: 5 for
        // I3 and 15 for I8. The external clock follows at 16.
        QCOMPARE(group->id(button(QStringLiteral("radioButton_I3"))), 5);
        QCOMPARE(group->id(button(QStringLiteral("radioButton_I8"))), 15);
        QCOMPARE(group->id(button(QStringLiteral("radioButton_EXTCLK"))), 16);
    }

    // Each row names a button, the setting it writes, the code stored there and the full line the
    // instrument receives, with its line end. All rows differ from the form set by init(), so a
    // click that did nothing would fail.
    void choicesAreStoredAndSent_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("sync source I3") << "radioButton_I3" << QString(SettingsKeys::GuiCycleSyncSrc) << 5
                                        << QByteArray(":CBCycle:SYNChronize:SOURce I3\n");
        // The stored code and the sent word come from different lists: EXTCLK is stored as 16 but
        // goes out as EXTernal.
        QTest::newRow("sync source EXTCLK") << "radioButton_EXTCLK" << QString(SettingsKeys::GuiCycleSyncSrc) << 16
                                            << QByteArray(":CBCycle:SYNChronize:SOURce EXTernal\n");
        QTest::newRow("sync slope falling") << "radioButton_FallingEdge" << QString(SettingsKeys::GuiCycleSyncSlope)
                                            << 1 << QByteArray(":CBCycle:SYNChronize:SLOPe FALL\n");
        // The trigger modes are stored as 0 for auto, 1 for normal and 2 for off.
        QTest::newRow("trigger normal") << "radioButton_Normal" << QString(SettingsKeys::GuiWaveIsTriggerType) << 1
                                        << QByteArray(":CBCycle:TRIGger:MODE NORMAL\n");
        QTest::newRow("trigger slope both") << "radioButton_SlopeBoth" << QString(SettingsKeys::GuiWaveTriggerPole) << 2
                                            << QByteArray(":CBCycle:TRIGger:SLOPe BOTH\n");
        QTest::newRow("trigger source I3") << "radioButtonT_I3" << QString(SettingsKeys::GuiWaveTriggerSource) << 5
                                           << QByteArray(":CBCycle:TRIGger:SOURce I3\n");
    }
    void choicesAreStoredAndSent()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(QByteArray, command);
        QTest::mouseClick(button(clicked), Qt::LeftButton);
        QCOMPARE(settings()->value(key).toInt(), value);
        // In the rows that do not touch the sync source this still compares 0 with 0, which shows
        // that handing over another choice did not disturb the source in the module's record.
        QCOMPARE(int(module()->formConfig().block().syncSrc), stored(SettingsKeys::GuiCycleSyncSrc).toInt());
        // The whole list is compared, so a click that also sent unchanged parameters would fail.
        QCOMPARE(sentCycleCommands(), QList<QByteArray>{command});
    }

    // A checked radio button stays checked when clicked, so no toggle takes place. The page has to
    // react to the click itself for the second command to go out.
    void checkedChoiceClickedAgainIsSentAgain()
    {
        QVERIFY(button(QStringLiteral("radioButton_U1"))->isChecked());
        QTest::mouseClick(button(QStringLiteral("radioButton_U1")), Qt::LeftButton);
        QTest::mouseClick(button(QStringLiteral("radioButton_U1")), Qt::LeftButton);
        const QByteArray command(":CBCycle:SYNChronize:SOURce U1\n");
        QCOMPARE(sentCycleCommands(), (QList<QByteArray>{command, command}));
    }

    void triggerOffDisablesItsDetailsAndTheWaveFollows()
    {
        // Notes the wave model's signals in the order they arrive. The lambdas hold a reference to
        // this local list while their context object is the test itself, so the connections must
        // be cut before the function returns.
        QStringList told;
        GcfgDataWave *wave = m_wave.get();
        QList<QMetaObject::Connection> links{connect(wave, &GcfgDataWave::sigTriggerModeChanged, this,
                                                     [&told](int v) { told << QString("mode %1").arg(v); }),
                                             connect(wave, &GcfgDataWave::sigTriggerSlopeChanged, this,
                                                     [&told](int v) { told << QString("slope %1").arg(v); }),
                                             connect(wave, &GcfgDataWave::sigTriggerSourceChanged, this,
                                                     [&told](int v) { told << QString("source %1").arg(v); }),
                                             connect(wave, &GcfgDataWave::sigTriggerLevelChanged, this,
                                                     [&told](double v) { told << QString("level %1").arg(v); })};
        // Values other than those of init() are stored, so that the signals below show the stored
        // source and level and not just zeros.
        store(SettingsKeys::GuiWaveTriggerSource, 5);
        store(SettingsKeys::GuiWaveTriggerThreshold, 0.25);
        page()->refreshFromConfig();
        // I3 with trigger auto allows a level. Without this check the disabled field below could
        // have been disabled before the click.
        QVERIFY(edit(QStringLiteral("lineEdit_Level"))->isEnabled());

        QTest::mouseClick(button(QStringLiteral("radioButton_OFF")), Qt::LeftButton);

        QCOMPARE(stored(SettingsKeys::GuiWaveIsTriggerType).toInt(), 2);
        QCOMPARE(sentCycleCommands(), QList<QByteArray>{":CBCycle:TRIGger:MODE OFF\n"});
        for (const char *name :
             {"radioButton_SlopeRise", "radioButton_SlopeBoth", "radioButtonT_U1", "radioButtonT_EXTCLK"})
            QVERIFY2(!button(QLatin1String(name))->isEnabled(), name);
        QVERIFY(!edit(QStringLiteral("lineEdit_Level"))->isEnabled());
        // Switching the mode announces all four trigger values to the wave, mode first, although
        // the instrument gets the mode command alone. Source and level keep their stored values
        // while the trigger is off.
        QCOMPARE(told, (QStringList{"mode 2", "slope 0", "source 5", "level 0.25"}));
        QCOMPARE(wave->triggerMode(), 2);
        // Later cases change the trigger as well. A connection left over would then append to a
        // list that no longer exists.
        for (const QMetaObject::Connection &link : links)
            disconnect(link);

        // Leaving the off state has to enable the details again without a refresh from the
        // settings.
        QTest::mouseClick(button(QStringLiteral("radioButton_Auto")), Qt::LeftButton);
        QVERIFY(button(QStringLiteral("radioButtonT_U1"))->isEnabled());
        QVERIFY(edit(QStringLiteral("lineEdit_Level"))->isEnabled());
    }

    // The level is tied to the trigger source: the external clock disables the field and U1
    // enables it again. The two source commands are all that is sent, so disabling the field sends
    // no level.
    void externalClockTriggerHasNoLevel()
    {
        LineEdit *level = edit(QStringLiteral("lineEdit_Level"));
        QTest::mouseClick(button(QStringLiteral("radioButtonT_EXTCLK")), Qt::LeftButton);
        QCOMPARE(stored(SettingsKeys::GuiWaveTriggerSource).toInt(), 16);
        QVERIFY(!level->isEnabled());
        QTest::mouseClick(button(QStringLiteral("radioButtonT_U1")), Qt::LeftButton);
        QVERIFY(level->isEnabled());
        QCOMPARE(sentCycleCommands(),
                 (QList<QByteArray>{":CBCycle:TRIGger:SOURce EXTernal\n", ":CBCycle:TRIGger:SOURce U1\n"}));
    }

    // "shown" is the clamped text left in the field and "storedValue" is the setting read as a
    // string. For count and time-out they are equal; the level is shown and sent in percent but
    // stored as a fraction, so 12.3 is stored as 0.123.
    void entriesAreClampedStoredAndSentOnce_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("storedValue");
        QTest::addColumn<QByteArray>("command");
        const QString count(SettingsKeys::GuiCycleCycleCount);
        const QString timeOut(SettingsKeys::GuiCycleTriggerTimeOut);
        const QString level(SettingsKeys::GuiWaveTriggerThreshold);
        QTest::newRow("count 5") << "lineEdit_CycleCount"
                                 << "5"
                                 << "10" << count << "10" << QByteArray(":CBCycle:COUNt 10\n");
        QTest::newRow("count 3001") << "lineEdit_CycleCount"
                                    << "3001"
                                    << "3000" << count << "3000" << QByteArray(":CBCycle:COUNt 3000\n");
        // Zero is the lower limit of the time-out and not an empty value, so it is stored and sent
        // like any other. It differs from the 10 set by init() and thus counts as a change.
        QTest::newRow("time-out 0") << "lineEdit_TimeOut"
                                    << "0"
                                    << "0" << timeOut << "0" << QByteArray(":CBCycle:TIMEout 0\n");
        QTest::newRow("time-out 4000") << "lineEdit_TimeOut"
                                       << "4000"
                                       << "3600" << timeOut << "3600" << QByteArray(":CBCycle:TIMEout 3600\n");
        QTest::newRow("level 12.34") << "lineEdit_Level"
                                     << "12.34"
                                     << "12.3" << level << "0.123" << QByteArray(":CBCycle:TRIGger:LEVel 12.3\n");
        // The value is clamped before it is divided: 150 becomes 99.9 and then 0.999.
        QTest::newRow("level 150") << "lineEdit_Level"
                                   << "150"
                                   << "99.9" << level << "0.999" << QByteArray(":CBCycle:TRIGger:LEVel 99.9\n");
        QTest::newRow("level -12.5") << "lineEdit_Level"
                                     << "-12.5"
                                     << "-12.5" << level << "-0.125" << QByteArray(":CBCycle:TRIGger:LEVel -12.5\n");
    }
    void entriesAreClampedStoredAndSentOnce()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, key);
        QFETCH(QString, storedValue);
        QFETCH(QByteArray, command);
        enter(edit(field), typed);
        QCOMPARE(edit(field)->text(), shown);
        // Comparing as strings also catches a fraction stored with rounding noise, which a
        // tolerant comparison of doubles would let pass.
        QCOMPARE(settings()->value(key).toString(), storedValue);
        QCOMPARE(sentCycleCommands(), QList<QByteArray>{command});
        // For time-out and level rows the count is the untouched 100, so this checks that their
        // hand-over leaves the count in the module's record alone.
        QCOMPARE(module()->formConfig().block().cycleCount, stored(SettingsKeys::GuiCycleCycleCount).toUInt());
    }

    void onlyAReturnOnAChangedFieldIsSent()
    {
        LineEdit *count = edit(QStringLiteral("lineEdit_CycleCount"));
        // The field still holds the text from the refresh, so Return finds no change and sends
        // nothing.
        QTest::keyClick(count, Qt::Key_Return);
        QCOMPARE(sentCycleCommands(), QList<QByteArray>{});

        // Leaving a changed field takes nothing; its Return later does, once.
        count->setText(QStringLiteral("50"));
        // The event is sent by hand, so the case does not depend on the test window having the
        // keyboard focus.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(count, &leave);
        QCOMPARE(stored(SettingsKeys::GuiCycleCycleCount).toInt(), 100);
        QCOMPARE(sentCycleCommands(), QList<QByteArray>{});
        QTest::keyClick(count, Qt::Key_Return);
        // Leaving the field after its Return must not take the entry a second time. The list below
        // would then hold two count commands.
        QApplication::sendEvent(count, &leave);
        QCOMPARE(stored(SettingsKeys::GuiCycleCycleCount).toInt(), 50);
        QCOMPARE(sentCycleCommands(), QList<QByteArray>{":CBCycle:COUNt 50\n"});
    }

    void nothingChangesUnlessReset()
    {
        QVERIFY(reportStatus(CycleMeasure::Completed));
        // The page may react to the status later than the call returns, so the check is retried
        // until it holds or times out.
        QTRY_VERIFY(!page()->isEnabled());

        // A change that reaches the page anyway: the alarm, the old value, nothing stored or sent.
        page()->setEnabled(true);
        // Must exist before the click, because it answers the alarm that the click brings up. It
        // counts its answers, which is how the two alarms of this case are told apart.
        MessageBoxAnswers ok(MessageBoxAnswers::Ok);
        QTest::mouseClick(button(QStringLiteral("radioButton_I3")), Qt::LeftButton);
        QTRY_COMPARE(ok.answered(), 1);
        QCOMPARE(ok.title(), AlarmTitle);
        QCOMPARE(ok.text(), AlarmText);
        // The click had already moved the check mark to I3, so the page has to set it back to the
        // stored source.
        QVERIFY(button(QStringLiteral("radioButton_U1"))->isChecked());
        QCOMPARE(stored(SettingsKeys::GuiCycleSyncSrc).toInt(), 0);

        enter(edit(QStringLiteral("lineEdit_CycleCount")), QStringLiteral("50"));
        QTRY_COMPARE(ok.answered(), 2);
        // The refused entry is replaced by the stored count, unlike an entry out of range, which
        // would be clamped.
        QCOMPARE(edit(QStringLiteral("lineEdit_CycleCount"))->text(), QStringLiteral("100"));
        QCOMPARE(stored(SettingsKeys::GuiCycleCycleCount).toInt(), 100);
        QCOMPARE(sentCycleCommands(), QList<QByteArray>{});

        // Back to Idle, which unlocks the page and meets the condition that init() checks before
        // the next case.
        QVERIFY(reportStatus(CycleMeasure::Idle));
        QVERIFY(page()->isEnabled());
    }

    void aRefusedRecordIsPutBack()
    {
        // This page is not part of the window, so the case has to build it, connect it and load
        // the settings itself, in that order. The widgets are looked up on it directly, since
        // button() and edit() search the window's page.
        RefusedForm refused;
        refused.initForm();
        refused.initConnections();
        refused.refreshFromConfig();
        QTest::mouseClick(refused.findChild<QRadioButton *>(QStringLiteral("radioButton_I3")), Qt::LeftButton);
        QVERIFY(refused.findChild<QRadioButton *>(QStringLiteral("radioButton_U1"))->isChecked());
        // The module is idle, so no alarm guards this click. The source stays at 0 because of the
        // refusal alone.
        QCOMPARE(stored(SettingsKeys::GuiCycleSyncSrc).toInt(), 0);

        auto *count = refused.findChild<LineEdit *>(QStringLiteral("lineEdit_CycleCount"));
        // The entry is clamped before the record is handed over, hence 3000 in the field, while
        // the setting keeps 100 because the hand-over is refused.
        enter(count, QStringLiteral("3001"));
        QCOMPARE(count->text(), QStringLiteral("3000"));
        QCOMPARE(stored(SettingsKeys::GuiCycleCycleCount).toInt(), 100);
        QCOMPARE(sentCycleCommands(), QList<QByteArray>{});
    }

    void automaticUpdateRateLocksTheTrigger()
    {
        // The lock acts on the section widget that encloses the trigger controls. Qt reports a
        // child as disabled while its parent is, so the buttons say something about the trigger
        // mode only once the section is enabled.
        auto *trigger = control<QWidget>(QStringLiteral("widget_trigger"));
        store(SettingsKeys::SysUpdateRateAuto, true);
        page()->refreshFromConfig();
        QVERIFY(!trigger->isEnabled());

        // The trigger is switched off while the section is locked. Unlocking must then enable the
        // section but not its details, which is what the slope button shows.
        store(SettingsKeys::GuiWaveIsTriggerType, 2);
        page()->refreshFromConfig();
        store(SettingsKeys::SysUpdateRateAuto, false);
        // The signal alone has to make the page read the setting again; there is no refresh after
        // the store.
        emit m_measure->rateChanged();
        QVERIFY(trigger->isEnabled());
        QVERIFY(!button(QStringLiteral("radioButton_SlopeFall"))->isEnabled());

        // Now the other way round: with the trigger on, a lock and an unlock must bring the slope
        // buttons and the level back.
        QTest::mouseClick(button(QStringLiteral("radioButton_Normal")), Qt::LeftButton);
        store(SettingsKeys::SysUpdateRateAuto, true);
        emit m_measure->rateChanged();
        QVERIFY(!trigger->isEnabled());
        store(SettingsKeys::SysUpdateRateAuto, false);
        emit m_measure->rateChanged();
        QVERIFY(button(QStringLiteral("radioButton_SlopeFall"))->isEnabled());
        QVERIFY(edit(QStringLiteral("lineEdit_Level"))->isEnabled());
    }

    void buttonsAreFoundAndGroupedByName()
    {
        BarePage bare;
        QVector<QRadioButton *> found;
        // The result follows the order of the given names, and I1, which has no button, is skipped
        // without leaving a null entry. Two buttons are therefore found for three names.
        bare.findButtons(found, QStringLiteral("radioButton_"), {"U1", "I1", "EXTCLK"});
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0)->objectName(), QStringLiteral("radioButton_U1"));
        QCOMPARE(found.at(1)->objectName(), QStringLiteral("radioButton_EXTCLK"));
        QVERIFY(found.at(0)->isHidden() && found.at(1)->isHidden());

        QButtonGroup group;
        MenuCycleMeasureBase::setButtonGroup(&group, found);
        QVector<QRadioButton *> second;
        // The second list overlaps the first in U1 but puts it second, so its id has to move from
        // 0 to 1.
        bare.findButtons(second, QStringLiteral("radioButton_"), {"U2", "U1"});
        MenuCycleMeasureBase::setButtonGroup(&group, second);
        QCOMPARE(group.buttons().size(), 2);
        QCOMPARE(group.id(second.at(0)), 0);
        QCOMPARE(group.id(second.at(1)), 1);
        // QButtonGroup gives -1 for a button it does not hold. EXTCLK was in the first list alone,
        // so filling the group again has to remove the old buttons first.
        QCOMPARE(group.id(found.at(1)), -1);
    }

    // The page as the user sees it: the present sources only, and the level
    // field drawn disabled while the trigger is off.
    void renderedPageShowsThePresentSources()
    {
        store(SettingsKeys::GuiWaveIsTriggerType, 2);
        page()->refreshFromConfig();
        // Positions and sizes are compared below, so the page has to be on screen and laid out
        // first.
        QTRY_VERIFY(page()->isVisible());
        QWidget *syncSection = control<QWidget>(QStringLiteral("widget_syncsrc"));
        QPicture picture;
        // A picture keeps the paint commands instead of pixels. Played back on the recording
        // device they give the drawn texts and their boxes, so the labels can be checked without
        // reading an image.
        syncSection->render(&picture);
        const std::unique_ptr<RecordingPaintDevice> drawn = RecordingPaintDevice::play(picture, syncSection->size());
        // Row by row: the voltages, the currents, the external clock.
        QCOMPARE(drawn->textList(), (QStringList{"Sync Source", "U1", "U3", "I1", "I3", "EXTCLK"}));
        for (const QString &source : PresentSources) {
            // geometry() is relative to the button's parent, and the picture is relative to the
            // section. The comparison holds as long as the buttons are direct children of the
            // section.
            const QRect place = button(QStringLiteral("radioButton_") + source)->geometry();
            QVERIFY2(place.contains(drawn->find(source)->box.center().toPoint()), qPrintable(source));
        }

        LineEdit *level = edit(QStringLiteral("lineEdit_Level"));
        const QImage image = page()->grab().toImage();
        // Four pixels from the left edge at half height, taken to page coordinates. The same spot
        // is read from the reference field below.
        const QPoint inside = level->mapTo(page(), QPoint(4, level->height() / 2));
        // A second field of the same size supplies the colours of both states, so none is written
        // into the test and a change of style does not break it.
        LineEdit reference;
        reference.resize(level->size());
        reference.setEnabled(false);
        const QColor disabled = reference.grab().toImage().pixelColor(4, level->height() / 2);
        reference.setEnabled(true);
        const QColor enabled = reference.grab().toImage().pixelColor(4, level->height() / 2);
        // If both states looked alike, the last comparison would hold for an enabled field too and
        // prove nothing.
        QVERIFY(disabled != enabled);
        QCOMPARE(image.pixelColor(inside), disabled);
    }

private:
    // Members are destroyed in reverse order, so the two models go before the session. The window
    // is closed earlier, in cleanupTestCase().
    CyclePageSession m_session;
    std::unique_ptr<GcfgDataMeasure> m_measure;
    std::unique_ptr<GcfgDataWave> m_wave;
};

// The class has Q_OBJECT in a source file, so its moc output has to be included below it.
QTEST_MAIN(CycleFormTest)
#include "tst_cycleform.moc"
