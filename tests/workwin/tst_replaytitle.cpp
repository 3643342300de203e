// The replay transport bar driven by its own buttons and boxes: which
// controls show and take input, and which signals go out in which order.
#include "ButtonPicture.h"
#include "ComboBox.h"
#include "ConfigModelHost.h"
#include "EmissionRecorder.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "MessageBoxAnswers.h"
#include "ReplayTitle.h"
#include "ResourceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Passing this name to onFilePath puts the bar in its file-loaded state. It counts as a file that
// is not raw, so the Raw Data type is refused with it, in contrast to "data.raw".
constexpr const char *StoredFile = "run1.ssf";

// The controls whose state the table of cases names, in this order.
QStringList controlNames()
{
    // This order is also the order of every expected list of visible or enabled controls below, so
    // moving or adding an entry means changing those lists too.
    return {"pushButton_select",  "comboBox_type",        "comboBox_mode",      "pushButton_stepBack",
            "pushButton_stop",    "pushButton_forward",   "comboBox_ratio",     "comboBox_TimeDiv",
            "spinBox_harmonicIndex", "lineEdit_count",    "lineEdit_startTime", "lineEdit_endTime",
            "lineEdit_currentTime", "pushButton_start",   "pushButton_reStart", "pushButton_save"};
}

QString shortName(const QString &objectName)
{
    // Cuts through the first underscore: "comboBox_TimeDiv" becomes "TimeDiv". Without an
    // underscore indexOf gives -1, the cut starts at 0 and the whole name is kept.
    return objectName.mid(objectName.indexOf(QLatin1Char('_')) + 1);
}

QStringList shown(const ReplayTitle &bar)
{
    QStringList names;
    for (const QString &name : controlNames()) {
        // The bar is never shown, so isVisible would be false for every control. isHidden reports
        // just whether the control itself was hidden.
        if (!bar.findChild<QWidget *>(name)->isHidden())
            names << shortName(name);
    }
    return names;
}

// Hidden controls are listed too when enabled, which is why TimeDiv can appear here while shown()
// leaves it out.
QStringList enabled(const ReplayTitle &bar)
{
    QStringList names;
    for (const QString &name : controlNames()) {
        if (bar.findChild<QWidget *>(name)->isEnabled())
            names << shortName(name);
    }
    return names;
}

// Finds a child by type and object name together, so asking for the wrong class fails like a wrong
// name. It hands out a changeable widget even from a const bar.
template <typename Control>
Control *control(const ReplayTitle &bar, const char *name)
{
    auto *widget = bar.findChild<Control *>(QLatin1String(name));
    Q_ASSERT(widget);
    return widget;
}

// Runs a script of user actions and window calls separated by ";".
void run(ReplayTitle &bar, const QString &script)
{
    // Empty parts are skipped, so an empty setup does nothing. A word that matches none of the
    // verbs is taken as the end of a push button's name, and click() on a disabled button has no
    // effect, as for a user.
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words.first();
        // A step without an argument gives an empty word here and so the number 0.
        const int number = words.value(1).toInt();
        // setCurrentIndex signals only when the index really changes: "type 0" on a box already at
        // 0 does nothing, which is why "retype" exists beside it.
        if (verb == QLatin1String("type"))
            control<ComboBox>(bar, "comboBox_type")->setCurrentIndex(number);
        else if (verb == QLatin1String("mode"))
            control<ComboBox>(bar, "comboBox_mode")->setCurrentIndex(number);
        else if (verb == QLatin1String("retype"))
            // The same type chosen again: the box's handler runs for its own index.
            emit control<ComboBox>(bar, "comboBox_type")->currentIndexChanged(number);
        else if (verb == QLatin1String("count"))
            bar.onBoardNum(number);
        else if (verb == QLatin1String("onStop"))
            bar.onStop();
        else
            control<QPushButton>(bar, qPrintable(QStringLiteral("pushButton_") + verb))->click();
    }
}

// Answers the save dialog as a user would and notes where it opened.
class SaveDialogHost : public ConfigModelHost
{
public:
    View *getSettingView() override { return nullptr; }
    void showMessage(const QString &, const QString &) override {}
    // Records each call and returns the prepared answer at once, so no real dialog blocks the
    // test.
    QString chooseFilePath(const QString &, const QString &start, int acceptMode, const QString &) override
    {
        starts << start;
        modes << acceptMode;
        return answer;
    }
    // Left empty, it stands for a cancelled dialog.
    QString answer;
    QStringList starts;
    QList<int> modes;
};

} // namespace

// Each test drives a fresh ReplayTitle through its child widgets or its slots, mostly by way of
// run(), then compares the emitted signals and the state lists from shown() and enabled(). The
// message box and the current host are shared by the whole process, so cleanup() resets them after
// each test.
class ReplayTitleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The documents folder of the test's own home.
        qputenv("HOME", m_home.path().toLocal8Bit());
        // The documents folder can be redirected by a user-dirs file in the configuration
        // directory. Pointing that directory into the temporary home as well keeps the real user's
        // settings out of savePath.
        qputenv("XDG_CONFIG_HOME", QDir(m_home.path()).filePath(QStringLiteral(".config")).toLocal8Bit());
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
    }

    // Runs after every test and every data row, also when a check failed and the test returned
    // early.
    void cleanup()
    {
        MessageBoxInfo::instance()->hide();
        // The hosts are locals of the tests and are gone by now, so the current host must not keep
        // pointing at one.
        ConfigModelHost::setCurrent(nullptr);
    }

    void startsIdleForNumericAndWave()
    {
        ReplayTitle bar;
        QCOMPARE(control<ComboBox>(bar, "comboBox_type")->currentText(), QStringLiteral("Numeric + Wave"));
        QCOMPARE(control<ComboBox>(bar, "comboBox_mode")->currentText(), QStringLiteral("Continuous"));
        // With 19 entries the last index is 18, which the next check reads; the 27 time divisions
        // are checked in the same way.
        QCOMPARE(control<ComboBox>(bar, "comboBox_ratio")->count(), 19);
        QCOMPARE(control<ComboBox>(bar, "comboBox_ratio")->itemText(18), QStringLiteral("x1/1000"));
        QCOMPARE(control<ComboBox>(bar, "comboBox_TimeDiv")->count(), 27);
        QCOMPARE(control<ComboBox>(bar, "comboBox_TimeDiv")->itemText(26), QStringLiteral("1 day"));
        QCOMPARE(control<IntLineEdit>(bar, "lineEdit_count")->text(), QStringLiteral("0"));
        // In this view the time division and the three time fields are hidden.
        QCOMPARE(shown(bar), (QStringList{"select", "type", "mode", "stepBack", "stop", "forward", "ratio",
                                          "harmonicIndex", "count", "start", "reStart", "save"}));
        // Without a file nothing can be played, stepped or saved, so start, stop, stepBack,
        // forward and save are off while select is on. The hidden time fields still count as
        // enabled.
        QCOMPARE(enabled(bar), (QStringList{"select", "type", "mode", "ratio", "TimeDiv", "harmonicIndex", "count",
                                            "startTime", "endTime", "currentTime", "reStart"}));
        QCOMPARE(bar.size(), QSize(Ui::ReplayTitle::Width, Ui::ReplayTitle::Height));
        QCOMPARE(bar.minimumSize(), QSize(Ui::ReplayTitle::MinimumWidth, Ui::ReplayTitle::MinimumHeight));
    }

    // In each row, setup brings the bar to a state whose signals are not recorded, and action is
    // the part under test. All rows start with the stored file already given.
    void followsTheStateRules_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("action");
        // The trailing underscore is needed because Qt defines the plain word as a macro.
        QTest::addColumn<QStringList>("signals_");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("enabledControls");

        const QStringList numericShown{"select", "type", "mode", "stepBack", "stop", "forward", "ratio",
                                       "harmonicIndex", "count", "start", "reStart", "save"};
        // Single mode hides the ratio box; nothing else in the list differs.
        QStringList singleNumericShown = numericShown;
        singleNumericShown.removeOne(QStringLiteral("ratio"));
        // Paused in continuous mode, stepBack is available but forward is not: it becomes usable
        // only after stepping back.
        const QStringList pausedContinuous{"type",        "mode",    "stepBack",    "stop",  "ratio",
                                           "TimeDiv",     "harmonicIndex", "count", "startTime", "endTime",
                                           "currentTime", "start",   "reStart"};
        // The state after a file was given but not started. Select is off here, although it is on
        // without a file.
        const QStringList loaded{"type",      "mode",    "ratio",       "TimeDiv", "harmonicIndex", "count",
                                 "startTime", "endTime", "currentTime", "start",   "reStart"};

        // Old data has to be cleared before the start goes out. While running, type, mode and the
        // step buttons are locked.
        QTest::newRow("continuous start runs")
            << "" << "start" << QStringList{"sigClearData()", "sigStart()"} << numericShown
            << QStringList{"stop", "ratio", "TimeDiv", "count", "currentTime", "start", "reStart"};
        QTest::newRow("continuous stop pauses")
            << "start" << "stop" << QStringList{"sigPause()"} << numericShown << pausedContinuous;
        // In single mode start asks for one record with sigForward instead of sigStart, and
        // afterwards both step buttons and save are enabled.
        QTest::newRow("single start steps once without running")
            << "mode 1" << "start" << QStringList{"sigClearData()", "sigForward()"} << singleNumericShown
            << QStringList{"stepBack",  "stop",    "forward",     "ratio", "TimeDiv", "harmonicIndex", "count",
                           "startTime", "endTime", "currentTime", "start", "reStart", "save"};
        // onStop is not a toggle: called while paused, it sends sigPause again and leaves the
        // controls as they were.
        QTest::newRow("onStop pauses again when paused")
            << "start;stop" << "onStop" << QStringList{"sigPause()"} << numericShown << pausedContinuous;
        // The handler runs for the index the box already has. The ratio and the type are sent
        // again, but without sigClearData, so what is on display survives.
        QTest::newRow("the same type again clears nothing")
            << "type 1" << "retype 1" << QStringList{"sigRatio(1)", "sigType(1)"}
            << QStringList{"select", "type", "mode", "stop", "ratio", "TimeDiv", "count", "start", "reStart", "save"}
            << loaded;
        // A refused choice must send nothing at all and leave the controls as they were after
        // loading.
        QTest::newRow("raw data refused while a file is shown")
            << "" << "type 3" << QStringList{} << numericShown << loaded;
        QTest::newRow("single mode hides the ratio")
            << "" << "mode 1" << QStringList{"sigClearData()", "sigMode(1)"} << singleNumericShown << loaded;
        // The order counts: the time division goes out first, then the clearing, then the new
        // type. The ratio box returns although the setup had hidden it through single mode.
        QTest::newRow("a type change in single mode shows it again")
            << "mode 1" << "type 2"
            << QStringList{"sigTimeDiv(1,true)", "sigClearData()", "sigType(2)"} << numericShown << loaded;
        // "count 1" reports record 1 as the current one. The stepBack button is still enabled
        // there, so it is the click itself that sends nothing.
        QTest::newRow("no step back from record 1")
            << "mode 1;start;count 1" << "stepBack" << QStringList{} << singleNumericShown
            << QStringList{"stepBack",  "stop",    "forward",     "ratio", "TimeDiv", "harmonicIndex", "count",
                           "startTime", "endTime", "currentTime", "start", "reStart", "save"};
        // Playback pauses at record 5 and steps back to 4. Both forward clicks send sigForward,
        // and at the end forward is disabled again, as it was when the pause began.
        QTest::newRow("continuous forward stops where it paused")
            << "start;count 5;stop;stepBack;count 4" << "forward;count 5;forward"
            << QStringList{"sigForward()", "sigForward()"} << numericShown << pausedContinuous;
    }

    void followsTheStateRules()
    {
        QFETCH(QString, setup);
        QFETCH(QString, action);
        QFETCH(QStringList, signals_);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, enabledControls);

        ReplayTitle bar;
        bar.onFilePath(QLatin1String(StoredFile));
        run(bar, setup);
        // Created after the setup so that only the signals of the action are compared.
        EmissionRecorder recorder(&bar);
        run(bar, action);
        QCOMPARE(recorder.take(), signals_);
        QCOMPARE(shown(bar), visible);
        QCOMPARE(enabled(bar), enabledControls);
    }

    void refusesRawDataWhileAFileIsShown()
    {
        ReplayTitle bar;
        bar.onFilePath(QLatin1String(StoredFile));
        // Moves away from the default type first, so the check below can tell a return to the
        // previous choice from a fall back to index 0.
        run(bar, QStringLiteral("type 2"));
        run(bar, QStringLiteral("type 3"));
        QCOMPARE(control<ComboBox>(bar, "comboBox_type")->currentIndex(), int(ReplayTitle::Numeric));
        QVERIFY(messageShown(QStringLiteral("Warning"),
                             QStringLiteral("The current file type does not match the playback type.")));

        // Without a file, raw data is taken, and a loaded raw file fixes it.
        bar.onFilePath(QString());
        EmissionRecorder recorder(&bar);
        run(bar, QStringLiteral("type 3"));
        // Only the presence of sigType(3) matters here, as other signals may accompany the change.
        QVERIFY(recorder.take().contains(QStringLiteral("sigType(3)")));
        // Raw data is positioned by time and not by record: the three time fields replace the
        // count, and the step buttons, ratio, harmonic index and save are hidden.
        QCOMPARE(shown(bar), (QStringList{"select", "type", "mode", "stop", "startTime", "endTime", "currentTime",
                                          "start", "reStart"}));
        bar.onFilePath(QStringLiteral("data.raw"));
        QVERIFY(!control<ComboBox>(bar, "comboBox_type")->isEnabled());
    }

    // Lengths are rounded to the nearest second: 1499 ms gives 1 and 1500 ms gives 2. 499 ms would
    // give 0, so the earlier range of 7 seconds is kept.
    void rawTimeRange_data()
    {
        QTest::addColumn<double>("lengthMs");
        QTest::addColumn<int>("seconds");

        QTest::newRow("1000 ms") << 1000.0 << 1;
        QTest::newRow("1499 ms") << 1499.0 << 1;
        QTest::newRow("1500 ms") << 1500.0 << 2;
        QTest::newRow("499 ms keeps the range") << 499.0 << 7;
    }

    void rawTimeRange()
    {
        QFETCH(double, lengthMs);
        QFETCH(int, seconds);

        ReplayTitle bar;
        // Sets the 7 second range that the 499 ms row expects to find unchanged.
        bar.onRawTimeRange(7000);
        // Moves the current time off zero, so the "0 s" checked below proves that the new range
        // reset it.
        bar.onBoardTimeNum(QStringLiteral("1.000 s"));
        bar.onRawTimeRange(lengthMs);
        auto *start = control<QSpinBox>(bar, "lineEdit_startTime");
        auto *end = control<QSpinBox>(bar, "lineEdit_endTime");
        QCOMPARE(control<IntLineEdit>(bar, "lineEdit_currentTime")->text(), QStringLiteral("0 s"));
        QCOMPARE(start->maximum(), seconds);
        QCOMPARE(end->maximum(), seconds);
        QCOMPARE(start->value(), 0);
        QCOMPARE(end->value(), seconds);
        QCOMPARE(bar.startTimeMs(), 0);
        // The boxes count whole seconds while the getters give milliseconds.
        QCOMPARE(bar.endTimeMs(), qint64(seconds) * 1000);
    }

    void startAndEndNeverMeet()
    {
        ReplayTitle bar;
        bar.onRawTimeRange(5000);
        auto *start = control<QSpinBox>(bar, "lineEdit_startTime");
        auto *end = control<QSpinBox>(bar, "lineEdit_endTime");
        QSignalSpy updates(&bar, &ReplayTitle::updateRawTime);
        // The range is 0 to 5 seconds with end at 5, so a start of 5 would meet it and is set back
        // to 4.
        start->setValue(5);
        QCOMPARE(start->value(), 4);
        // The correction must not be announced separately: one change by the user gives one
        // update.
        QCOMPARE(updates.count(), 1);
        // With start at 4 the smallest end is 5, so the 2 is raised to 5, again with a single
        // update.
        end->setValue(2);
        QCOMPARE(end->value(), 5);
        QCOMPARE(updates.count(), 2);
        QCOMPARE(bar.startTimeMs(), 4000);
        QCOMPARE(bar.endTimeMs(), 5000);
    }

    // The length is in milliseconds, while the first argument of sigTimeDiv is in seconds: "1 ms"
    // goes out as 0.001.
    void defaultTimePerDivision_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("lengthMs");
        QTest::addColumn<QString>("timeDiv");
        QTest::addColumn<QStringList>("signals_");

        QTest::newRow("short numeric + wave record unchanged") << 0 << 0.5 << "2 s" << QStringList{};
        // The same 0.5 ms record that leaves Numeric + Wave at "2 s" selects the first entry for
        // the Numeric type.
        QTest::newRow("short numeric record: the first entry")
            << 2 << 0.5 << "1 ms" << QStringList{"sigTimeDiv(0.001,false)"};
        QTest::newRow("a minute: ten seconds per division")
            << 0 << 60000.0 << "10 s" << QStringList{"sigTimeDiv(10,false)"};
    }

    void defaultTimePerDivision()
    {
        QFETCH(int, type);
        QFETCH(double, lengthMs);
        QFETCH(QString, timeDiv);
        QFETCH(QStringList, signals_);

        ReplayTitle bar;
        auto *box = control<ComboBox>(bar, "comboBox_TimeDiv");
        // Starts from a known entry, so a row that expects no change can be told from one that
        // selects an entry.
        box->setCurrentIndex(box->findText(QStringLiteral("2 s")));
        run(bar, QStringLiteral("type %1").arg(type));
        // Comes after the type change, whose own signals are not part of the expectation.
        EmissionRecorder recorder(&bar);
        bar.setTimeDefaultValue(lengthMs);
        QCOMPARE(box->currentText(), timeDiv);
        QCOMPARE(recorder.take(), signals_);
    }

    // A box that shows no entry of the table has no speed and no time span:
    // nothing goes out rather than a zero.
    void noZeroRatioOrTimeSpan()
    {
        ReplayTitle bar;
        auto *ratio = control<ComboBox>(bar, "comboBox_ratio");
        auto *timeDiv = control<ComboBox>(bar, "comboBox_TimeDiv");
        EmissionRecorder recorder(&bar);
        ratio->setCurrentIndex(-1);
        timeDiv->setCurrentIndex(-1);
        // Gives the box a text that is not one of its entries while its index is -1, so neither
        // yields a speed.
        ratio->setEditText(QStringLiteral("x3"));
        // A type change normally sends the ratio along, so this is where a zero ratio would slip
        // out.
        run(bar, QStringLiteral("type 1"));
        QVERIFY(!recorder.take().join(' ').contains(QLatin1String("sigRatio")));
        ratio->setCurrentIndex(ratio->findText(QStringLiteral("x5")));
        timeDiv->setCurrentIndex(timeDiv->findText(QStringLiteral("5 ms")));
        // Valid entries are sent again afterwards: "x5" as 5 and "5 ms" as 0.005 seconds.
        QCOMPARE(recorder.take(), (QStringList{"sigRatio(5)", "sigTimeDiv(0.005,false)"}));
    }

    // A language change while a raw file plays keeps every choice and sends nothing.
    void languageChangeKeepsARunningReplay()
    {
        ReplayTitle bar;
        auto *type = control<ComboBox>(bar, "comboBox_type");
        auto *mode = control<ComboBox>(bar, "comboBox_mode");
        auto *ratio = control<ComboBox>(bar, "comboBox_ratio");
        auto *timeDiv = control<ComboBox>(bar, "comboBox_TimeDiv");
        ratio->setCurrentIndex(ratio->findText(QStringLiteral("x20")));
        timeDiv->setCurrentIndex(timeDiv->findText(QStringLiteral("50 ms")));
        // The type is chosen before the raw file is given, because a loaded raw file disables the
        // type box.
        run(bar, QStringLiteral("type 3"));
        bar.onFilePath(QStringLiteral("data.raw"));
        run(bar, QStringLiteral("start"));
        // Taken while the replay runs, to show later that retranslating did not rebuild the
        // controls into another state.
        const QStringList visibleBefore = shown(bar);
        const QStringList enabledBefore = enabled(bar);

        MarkingTranslator translator("ReplayTitle");
        QCoreApplication::installTranslator(&translator);
        EmissionRecorder recorder(&bar);
        bar.retranslate();
        // Removed ahead of the checks, since a failing QCOMPARE returns at once and would skip
        // this step.
        QCoreApplication::removeTranslator(&translator);

        QCOMPARE(recorder.take(), QStringList());
        QCOMPARE(type->currentIndex(), int(ReplayTitle::RawData));
        QCOMPARE(type->currentText(), QStringLiteral("<Raw Data>"));
        QCOMPARE(mode->currentIndex(), int(ReplayTitle::Continuous));
        QCOMPARE(mode->currentText(), QStringLiteral("<Continuous>"));
        // Text and index differ on purpose in this state: the box reads "x1" while its index is
        // still that of "x20", and the time division likewise reads "1 ms" over "50 ms".
        // Retranslation has to keep both and may not derive one from the other.
        QCOMPARE(ratio->currentText(), QStringLiteral("x1"));
        QCOMPARE(ratio->currentIndex(), ratio->findText(QStringLiteral("x20")));
        QCOMPARE(timeDiv->currentText(), QStringLiteral("1 ms"));
        QCOMPARE(timeDiv->currentIndex(), timeDiv->findText(QStringLiteral("50 ms")));
        QCOMPARE(shown(bar), visibleBefore);
        QCOMPARE(enabled(bar), enabledBefore);
    }

    void savePath_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("path");

        QTest::newRow("no suffix") << "run1" << "run1.csv";
        QTest::newRow("csv suffix") << "run1.csv" << "run1.csv";
        // The suffix check is case-sensitive, so ".CSV" does not count and ".csv" is appended
        // after it.
        QTest::newRow("upper-case suffix is not the suffix") << "run1.CSV" << "run1.CSV.csv";
    }

    void savePath()
    {
        QFETCH(QString, answer);
        QFETCH(QString, path);

        SaveDialogHost host;
        host.answer = answer;
        ConfigModelHost::setCurrent(&host);
        ReplayTitle bar;
        // This record number must come out as the first argument of sigSavePath.
        bar.onBoardNum(7);
        QSignalSpy saved(&bar, &ReplayTitle::sigSavePath);
        bar.onReSave();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toInt(), 7);
        QCOMPARE(saved.at(0).at(1).toString(), path);
        // The dialog opens in the documents folder, which initTestCase moved into the temporary
        // home.
        QCOMPARE(host.starts, QStringList{QDir(m_home.path()).filePath(QStringLiteral("Documents"))});
        QCOMPARE(host.modes, QList<int>{ConfigModelHost::SaveFile});
    }

    void saveCancelledOnlyLogs()
    {
        SaveDialogHost host;
        ConfigModelHost::setCurrent(&host);
        ReplayTitle bar;
        QSignalSpy saved(&bar, &ReplayTitle::sigSavePath);
        // Has to be set before the call and match the text exactly. QtTest fails the test if the
        // announced message never arrives, so this also checks that the cancellation is logged.
        QTest::ignoreMessage(QtDebugMsg, "用户取消了选择");
        bar.onReSave();
        QCOMPARE(saved.count(), 0);
        // The dialog was opened once, so the missing signal comes from the cancellation and not
        // from an early return.
        QCOMPARE(host.starts.size(), 1);
    }

    // The run button shows the running pictures while playback runs and the
    // paused ones while it is paused.
    void runButtonPictures()
    {
        ReplayTitle bar;
        bar.onFilePath(QLatin1String(StoredFile));
        auto *stop = control<QPushButton>(bar, "pushButton_stop");
        // "start" pictures belong to the running state and "stop" pictures to the paused one; the
        // ending 1 is for an enabled button and 0 for a disabled one.
        const QStringList pictures{QStringLiteral(":/Connect/start_1.png"), QStringLiteral(":/Connect/stop_1.png"),
                                   QStringLiteral(":/Connect/start_0.png"), QStringLiteral(":/Connect/stop_0.png")};
        // Reset at construction leaves it paused, disabled until a file is started.
        QCOMPARE(shownPicture(stop, pictures), QStringLiteral(":/Connect/stop_0.png"));
        run(bar, QStringLiteral("start"));
        QCOMPARE(shownPicture(stop, pictures), QStringLiteral(":/Connect/start_1.png"));
        run(bar, QStringLiteral("stop"));
        QCOMPARE(shownPicture(stop, pictures), QStringLiteral(":/Connect/stop_1.png"));
        // After the pause stepBack is enabled and forward is not, the same state as
        // pausedContinuous describes, here read from the pictures.
        QCOMPARE(shownPicture(control<QPushButton>(bar, "pushButton_stepBack"),
                              {QStringLiteral(":/Connect/left_1.png"), QStringLiteral(":/Connect/left_0.png")}),
                 QStringLiteral(":/Connect/left_1.png"));
        QCOMPARE(shownPicture(control<QPushButton>(bar, "pushButton_forward"),
                              {QStringLiteral(":/Connect/right_1.png"), QStringLiteral(":/Connect/right_0.png")}),
                 QStringLiteral(":/Connect/right_0.png"));
    }

private:
    // The directory is deleted together with the test object, so it lasts through all the tests
    // whose environment points into it.
    QTemporaryDir m_home;
};

QTEST_MAIN(ReplayTitleTest)
#include "tst_replaytitle.moc"
