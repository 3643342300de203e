/*
 * Checks the measure model and the settings container against a real store, with probe subclasses
 * that count page refreshes instead of running them. initTestCase() builds the store first, then
 * the models, and hangs a small page with plain controls into the measure menu; the tests share
 * these objects. Before each test the store is emptied and eight elements are announced. Rules for
 * wiring, ranges and expressions run as tables, page updates are judged by comparing the controls
 * before and after, and sending is judged by the bytes a simulated instrument receives.
 */
#include "ConfigModelFixture.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "HubFixture.h"
#include "MeasureView.h"
#include "SessionFixture.h"
#include "SettingView.h"
#include "SettingWidget.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRegExpValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The measure model with its protected core opened to the test.
class MeasureProbe : public GcfgDataMeasure
{
public:
    using GcfgDataMeasure::updatePage;

    // Replaces the refresh with a count, so a test can tell that it was asked for without pages
    // being written. The optional hook runs inside the call and can look at the state of that
    // moment.
    void guiInit() override
    {
        ++guiInits;
        if (onGuiInit)
            onGuiInit();
    }
    // Bit n sets the flag of group n: 0b0111 marks groups 0, 1 and 2 and clears group 3.
    void setTwoWattmeterGroups(int bits)
    {
        for (int group = 0; group < TwoWattmeterGroupCount; ++group)
            twoWattmeterGroup[group] = bits & (1 << group);
    }
    // Puts a visible dialog where the model keeps its own. The model owns it from here on, and
    // closeUserZeroProgress() has to delete it.
    QProgressDialog *openZeroProgress()
    {
        userZeroProgress = new QProgressDialog;
        userZeroProgress->show();
        return userZeroProgress;
    }
    bool hasZeroProgress() const { return userZeroProgress; }
    // The model's own refresh of the pages, which guiInit() counts instead.
    void refreshPages() { GcfgDataMeasure::guiInit(); }

    int guiInits = 0;
    std::function<void()> onGuiInit;
};

// Counts refreshes in the same way, so that showing the panel can be checked for both models.
class SystemProbe : public GcfgDataSystem
{
public:
    void guiInit() override { ++guiInits; }
    int guiInits = 0;
};

// A page with plain controls, and below it a page that never builds its form.
class FixtureForm : public Widget
{
public:
    // The starting values, an unchecked box and "0.5", are the ones the page update test puts back
    // after each row.
    FixtureForm()
    {
        auto *layout = new QVBoxLayout(this);
        auto *check = new QCheckBox(this);
        check->setObjectName("fixtureSwitch");
        auto *edit = new QLineEdit(QStringLiteral("0.5"), this);
        edit->setObjectName("fixtureEdit");
        layout->addWidget(check);
        layout->addWidget(edit);
        // Two labels share one object name on purpose: an update addressed to "twin" has no single
        // target and must leave both alone.
        for (int twin = 0; twin < 2; ++twin) {
            auto *label = new QLabel(QStringLiteral("twin"), this);
            label->setObjectName("twin");
            layout->addWidget(label);
        }
    }
};

// Leaves widget() as inherited, so the page can be found by name but has no form to write to.
class UnbuiltPage : public View
{
public:
    QString viewName() const override { return QStringLiteral("Unbuilt View"); }
};

class FixturePage : public View
{
public:
    // Builds the form at once, so updates can reach the controls without the page ever having been
    // shown. Inside a constructor the call runs this class's own widget().
    FixturePage()
    {
        setObjectName(viewName());
        widget();
        addChildView(QStringLiteral("Unbuilt View"), new UnbuiltPage);
    }
    QString viewName() const override { return QStringLiteral("Fixture View"); }
    int widget() override
    {
        // The form is created once; later calls keep it together with the state of its controls.
        if (!m_widget)
            m_widget = new FixtureForm;
        return 0;
    }
};

using ControlState = QMap<QString, QString>;

// Takes a snapshot as text, so one comparison of two maps reveals a change to a control that
// should have stayed as it was. Booleans become "true" and "false", the same text QVariant gives
// for an expected value.
ControlState controlState(Widget *form)
{
    ControlState state;
    auto *check = form->findChild<QCheckBox *>("fixtureSwitch");
    auto *edit = form->findChild<QLineEdit *>("fixtureEdit");
    state["fixtureSwitch.checked"] = QVariant(check->isChecked()).toString();
    state["fixtureSwitch.enabled"] = QVariant(check->isEnabled()).toString();
    state["fixtureEdit.text"] = edit->text();
    state["fixtureEdit.enabled"] = QVariant(edit->isEnabled()).toString();
    // The twins are numbered in the order they are found, which keeps their entries apart in spite
    // of the shared name.
    int twin = 0;
    for (QLabel *label : form->findChildren<QLabel *>("twin"))
        state[QStringLiteral("twin%1.text").arg(twin++)] = label->text();
    return state;
}

} // namespace

class TestMeasureModel : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the directory goes last, after the store and the
    // models that use it.
    QTemporaryDir m_home;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<MeasureProbe> m_model;
    std::unique_ptr<SystemProbe> m_system;
    TestHost m_host;
    SessionFixture m_fixture;

    void setting(const char *key, const QVariant &value) { m_settings->setValue(QString::fromLatin1(key), value); }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        QVERIFY(m_home.isValid());
        // Sends user settings into the temporary directory. This has to come before the store is
        // created, because setPath() has no effect on QSettings objects that already exist.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
        TestEnvironment::bindLiveAnalyzer();
        m_model.reset(new MeasureProbe);
        m_system.reset(new SystemProbe);
        ConfigModelHost::setCurrent(&m_host);
        auto *measure = static_cast<MeasureView *>(m_host.getSettingView()->findView(MeasureView::ViewName));
        QVERIFY(measure);
        // Adds the page behind the menu's own ones, which gives the measure menu one tab more than
        // it was built with. The container test relies on both facts.
        measure->addView<FixturePage>("Fixture");
    }

    void init()
    {
        m_settings->clear();
        // 0xFF announces elements 0 to 7. Rows that need a missing element send their own mask
        // afterwards.
        HubFixture::sendConfig(boardsOf(0xFF));
    }

    void cleanup()
    {
        // Runs after each data row too, so a connection or a refusal message from one row cannot
        // reach the next.
        m_fixture.stop();
        m_host.messages.clear();
    }

    void cleanupTestCase()
    {
        // The host is detached before the container is destroyed, so nothing can reach a
        // half-destroyed panel through it.
        ConfigModelHost::setCurrent(nullptr);
        m_host.container.reset();
    }

    void offersItsUpdateRatesAndTimeouts()
    {
        QCOMPARE(m_model->updateRates(), QStringList({"10", "20", "50", "100", "200", "500", "1000", "2000", "5000",
                                                      "10000", "20000", "AUTO"}));
        QCOMPARE(m_model->autoTimeouts(), QStringList({"1", "5", "10", "20"}));
        // With nothing stored the answer is no; it turns to yes once the stored rate is 10.
        QVERIFY(!GcfgDataMeasure::isUpdateRate10ms());
        setting(GcfgDataMeasure::UpdateRateKey, 10);
        QVERIFY(GcfgDataMeasure::isUpdateRate10ms());
    }

    void expressionPatternCatchesLongDigitRuns_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<bool>("matches");
        // The limit lies between these two lengths: a run of 24 digits is not caught, a run of 25
        // is.
        const QString digits24(24, QLatin1Char('7'));
        const QString digits25(25, QLatin1Char('7'));
        QTest::newRow("24 digits") << QStringLiteral("Urms1*") + digits24 << false;
        QTest::newRow("25 digits") << QStringLiteral("Urms1*") + digits25 << true;
        QTest::newRow("25 digits among signs") << QStringLiteral("(P1 + {\"x\"}) / ") + digits25 + " ~!@#$%^&|':?_=,." << true;
        // The 48 digits are split by a point, so neither run reaches 25.
        QTest::newRow("two runs of 24") << digits24 + "." + digits24 << false;
        QTest::newRow("60 digits") << QString(60, QLatin1Char('1')) << true;
        // The long run alone is not enough. The pattern covers the entire text, and a character
        // outside its set prevents the match.
        QTest::newRow("character outside the set") << QStringLiteral("`") + digits25 << false;
    }
    void expressionPatternCatchesLongDigitRuns()
    {
        QFETCH(QString, expression);
        QFETCH(bool, matches);
        // A match means that an overlong number was found, so true marks the expression to be
        // refused, not the good one.
        QCOMPARE(m_model->userExpressionValidator()->regExp().exactMatch(expression), matches);
    }

    void wiringGroupLimit_data()
    {
        QTest::addColumn<quint32>("elementMask");
        QTest::addColumn<int>("twoWattmeterGroups");
        QTest::addColumn<int>("elementStart");
        QTest::addColumn<int>("wiringType");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QVariantList>("reported");
        QTest::addColumn<bool>("refusalShown");
        const QVariantList none;
        // Mask 0x7F ends at element index 6, so a group starting there lacks its second element.
        // The call answers true, but it reports nothing and shows no message.
        QTest::newRow("element 8 absent") << 0x7Fu << 0b0111 << 6 << int(Wiring3P3W) << true << none << false;
        // Start 6 is group 3. Groups 0, 1 and 2 are already marked, so this would be the fourth
        // and is refused.
        QTest::newRow("fourth two-wattmeter group") << 0xFFu << 0b0111 << 6 << int(Wiring3P3W) << false << none << true;
        // 3P4W does not count towards the limit, so it is accepted beside three marked groups and
        // reported with false.
        QTest::newRow("fourth group 3P4W") << 0xFFu << 0b0111 << 6 << int(Wiring3P4W) << true
                                           << QVariantList{6, false, 4} << false;
        // 1P3W counts like 3P3W and is reported with true. Two groups are marked and this is the
        // third, which is still within the limit.
        QTest::newRow("third group 1P3W") << 0xFFu << 0b0011 << 4 << int(Wiring1P3W) << true
                                          << QVariantList{4, true, 2} << false;
        // Group 0 is marked already and is being set again. Without itself only groups 1 and 2
        // count, so it stays allowed.
        QTest::newRow("own group not counted") << 0xFFu << 0b0111 << 0 << int(Wiring3P3W) << true
                                               << QVariantList{0, true, 2} << false;
        // Index 5 is the second element of a pair and starts no group. The choice is reported with
        // false and not counted, even though three groups are marked.
        QTest::newRow("group not starting at 1, 3, 5, 7") << 0xFFu << 0b0111 << 5 << int(Wiring3P3W) << true
                                                         << QVariantList{5, false, 2} << false;
    }
    void wiringGroupLimit()
    {
        QFETCH(quint32, elementMask);
        QFETCH(int, twoWattmeterGroups);
        QFETCH(int, elementStart);
        QFETCH(int, wiringType);
        QFETCH(bool, allowed);
        QFETCH(QVariantList, reported);
        QFETCH(bool, refusalShown);
        HubFixture::sendConfig(boardsOf(elementMask));
        m_model->setTwoWattmeterGroups(twoWattmeterGroups);
        // The signal is overloaded, so the variant with three arguments has to be named.
        QSignalSpy status(m_model.get(), qOverload<int, bool, int>(&GcfgDataMeasure::wiringcountstatus));

        QCOMPARE(m_model->checkWiringGroupLimit(elementStart, wiringType), allowed);

        // An empty list in the row means that no signal may come; otherwise exactly one is
        // expected.
        QCOMPARE(status.size(), reported.isEmpty() ? 0 : 1);
        if (!reported.isEmpty())
            QCOMPARE(status.first(), reported);
        const QStringList shown{QStringLiteral("Error|Only three wiring groups can be set.")};
        QCOMPARE(m_host.messages, refusalShown ? shown : QStringList());
    }

    void readsRangeSettingWithinTheChannelsRanges_data()
    {
        // Board type 1: 13 voltage, 7 current and 9 external-sensor ranges.
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("jump");
        // With nothing stored each range is enabled, one bit apiece: 13 bits give 0x1FFF, 7 give
        // 0x7F and 9 give 0x1FF.
        QTest::newRow("voltage, nothing stored") << 0 << QVariant() << 0x1FFF << 0;
        QTest::newRow("current, nothing stored") << 1 << QVariant() << 0x7F << 0;
        QTest::newRow("sensor, nothing stored") << 2 << QVariant() << 0x1FF << 0;
        // The low 16 bits hold the mask and the bits above them the jump. 12 is the last of the 13
        // voltage ranges and is therefore kept.
        QTest::newRow("voltage, jump kept") << 0 << QVariant((12 << 16) | 0x0F0F) << 0x0F0F << 12;
        // 0xFF81 has bits beyond the 7 current ranges; 0xFF81 & 0x7F leaves 0x01. The jump of 3 is
        // valid and stays.
        QTest::newRow("current, mask bits past the ranges") << 1 << QVariant((3 << 16) | 0xFF81) << 0x01 << 3;
        // Ranges count from 0, so with 7 of them the highest jump is 6. A stored 7 is read as 0.
        QTest::newRow("current, jump to the range count") << 1 << QVariant((7 << 16) | 0x7F) << 0x7F << 0;
        // The upper half is 0xFFFF, far past the 9 sensor ranges, so the jump becomes 0 while the
        // mask 0x03 survives.
        QTest::newRow("sensor, jump past the ranges") << 2 << QVariant(int(0xFFFF0003)) << 0x03 << 0;
        QTest::newRow("voltage, jump 0") << 0 << QVariant(0x0003) << 0x03 << 0;
    }
    void readsRangeSettingWithinTheChannelsRanges()
    {
        QFETCH(int, type);
        QFETCH(QVariant, stored);
        QFETCH(int, mask);
        QFETCH(int, jump);
        const char *keys[] = {GcfgDataMeasure::VoltageRangeSettingKey, GcfgDataMeasure::CurrentRangeSettingKey,
                              GcfgDataMeasure::ExtSensorRangeSettingKey};
        // The key has a place for the channel number. It must be the same 2 that is passed to
        // readRangeSetting() below.
        const QString key = QString::fromLatin1(keys[type]).arg(2);
        if (stored.isValid())
            m_settings->setValue(key, stored);
        // Neither -1 is a possible result, so an output left unwritten fails the comparison.
        int readMask = -1;
        int readJump = -1;
        m_model->readRangeSetting(type, 2, readMask, readJump);
        QCOMPARE(readMask, mask);
        QCOMPARE(readJump, jump);
    }

    void rangeTextFollowsTheCrestFactor_data()
    {
        QTest::addColumn<QString>("crestFactor");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("text");
        // The same range index is read at both crest factors, and at 6 the value is half: 1.5 V
        // becomes 750 mV, with the unit changing too.
        QTest::newRow("voltage at 3") << "3.0" << 0 << 1 << "1.5V";
        QTest::newRow("voltage at 6") << "6.0" << 0 << 1 << "750mV";
        QTest::newRow("current at 3") << "3.0" << 1 << 3 << "5A";
        QTest::newRow("current at 6") << "6.0" << 1 << 3 << "2.5A";
        QTest::newRow("sensor at 3") << "3.0" << 2 << 8 << "10V";
        QTest::newRow("sensor at 6") << "6.0" << 2 << 8 << "5V";
        QTest::newRow("nothing stored") << QString() << 0 << 12 << "1000V";
    }
    void rangeTextFollowsTheCrestFactor()
    {
        QFETCH(QString, crestFactor);
        QFETCH(int, type);
        QFETCH(int, range);
        QFETCH(QString, text);
        // A null text stands for an empty store, so the last row leaves the key unwritten.
        if (!crestFactor.isNull())
            m_settings->setValue(QString::fromLatin1(GcfgDataMeasure::CrestFactorKey), crestFactor);
        QCOMPARE(m_model->rangeText(type, 0, range), text);
    }

    void closesTheZeroProgress()
    {
        // Closing without a dialog must do nothing; the real case follows.
        m_model->closeUserZeroProgress();
        QPointer<QProgressDialog> progress = m_model->openZeroProgress();
        QVERIFY(progress->isVisible());
        m_model->closeUserZeroProgress();
        // The pointer clears itself when the dialog is destroyed. It is checked without returning
        // to the event loop, so the dialog has to be deleted at once, not later.
        QVERIFY(!progress);
        QVERIFY(!m_model->hasZeroProgress());
    }

    void containerHoldsTheThreeMenus()
    {
        SettingView *container = m_host.getSettingView();
        QCOMPARE(container->findView("Setting View"), container);
        // The names come out alphabetically here, whereas the tabs below stand in the order
        // System, Measure, Accurate.
        QCOMPARE(container->childViews().keys(), QStringList({"Accurate View", "Measure View", "System View"}));
        auto *tabs = container->form()->findChild<QTabWidget *>("settingTabWidget");
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("System"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Measure"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Accurate"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->widget(0), container->findView("System View")->form());
        QCOMPARE(tabs->widget(1), container->findView("Measure View")->form());
        QCOMPARE(tabs->widget(2), container->findView("Accurate View")->form());
        auto *measureTabs = container->findView("Measure View")->form()->findChild<QTabWidget *>("measureTabWidget");
        // The page added in initTestCase() is the last tab, so its position is taken from the
        // count.
        const int fixtureTab = measureTabs->count() - 1;
        QCOMPARE(measureTabs->tabText(fixtureTab), QStringLiteral("Fixture"));

        // Retitling by position happens only while a menu holds its own number of tabs.
        container->onShow();
        QCOMPARE(measureTabs->tabText(fixtureTab), QStringLiteral("Fixture"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Measure"));
        QCOMPARE(static_cast<SettingWidget *>(container->form())->title(), QStringLiteral("Setting"));
    }

    void showingThePanelRefreshesTheModelsFirst()
    {
        SettingView *container = m_host.getSettingView();
        // The probes count over the whole run, so the test compares with the counts before the
        // opening.
        const int measureBefore = m_model->guiInits;
        const int systemBefore = m_system->guiInits;
        // Even with no refresh pending, opening the panel has to refresh both models.
        m_model->setRefreshPending(false);
        m_system->setRefreshPending(false);
        // Starts as true, so the check below also fails if the hook is never called.
        bool visibleAtRefresh = true;
        m_model->onGuiInit = [&] { visibleAtRefresh = container->form()->isVisible(); };

        container->showWidget();
        // The hook refers to local variables and must be gone before the function returns.
        m_model->onGuiInit = nullptr;

        QCOMPARE(m_system->guiInits, systemBefore + 1);
        QCOMPARE(m_model->guiInits, measureBefore + 1);
        QVERIFY(!visibleAtRefresh);
        QVERIFY(container->form()->isVisible());
        container->closeWidget();
        QVERIFY(!container->form()->isVisible());
    }

    void refreshingThePagesTwiceLogsEachMissingPageOnce()
    {
        // The model writes its pages control by control; without a settings
        // container none of them is there: one line per page, not per write
        // and refresh.
        MessageCapture log;
        ConfigModelHost::setCurrent(nullptr);
        m_model->refreshPages();
        m_model->refreshPages();
        // The host is put back before the first check, because a failed check leaves the function
        // and the following tests need the container.
        ConfigModelHost::setCurrent(&m_host);
        const QStringList missing = log.lines().filter(QRegularExpression("^No settings (page|container)|^Page .* not built"));
        QVERIFY(!missing.isEmpty());
        // A set drops repeated lines, so equal sizes mean that no line was logged twice.
        QCOMPARE(missing.size(), QSet<QString>(missing.begin(), missing.end()).size());
    }

    void pageUpdateReachesTheNamedControl_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        // Names the one snapshot entry that may change. An empty text means that nothing changes
        // and the refused update is logged instead.
        QTest::addColumn<QString>("changed");
        QTest::newRow("checked") << "Fixture View" << "fixtureSwitch" << "checked" << QVariant(true)
                                 << "fixtureSwitch.checked";
        QTest::newRow("text") << "Fixture View" << "fixtureEdit" << "text" << QVariant("12.5") << "fixtureEdit.text";
        QTest::newRow("enabled") << "Fixture View" << "fixtureEdit" << "enabled" << QVariant(false)
                                 << "fixtureEdit.enabled";
        QTest::newRow("page not built") << "Unbuilt View" << "fixtureSwitch" << "checked" << QVariant(true) << "";
        QTest::newRow("missing control") << "Fixture View" << "noSuchControl" << "text" << QVariant("x") << "";
        QTest::newRow("duplicated control") << "Fixture View" << "twin" << "text" << QVariant("x") << "";
        QTest::newRow("unknown page") << "No Such View" << "fixtureSwitch" << "checked" << QVariant(true) << "";
    }
    void pageUpdateReachesTheNamedControl()
    {
        QFETCH(QString, view);
        QFETCH(QString, object);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QString, changed);
        Widget *form = m_host.getSettingView()->findView("Fixture View")->form();
        // The expectation is the state before the update with at most one entry replaced, so side
        // effects on the other controls are caught as well.
        ControlState expected = controlState(form);
        if (!changed.isEmpty())
            expected[changed] = value.toString();

        MessageCapture log(MessageCapture::PassOn);
        MeasureProbe::updatePage(view, object, property, value);

        QCOMPARE(controlState(form), expected);
        // A refused update must leave exactly one line in the log, and a successful one none.
        QCOMPARE(log.lines().size(), changed.isEmpty() ? 1 : 0);
        // Back to the start for the next row.
        MeasureProbe::updatePage("Fixture View", "fixtureSwitch", "checked", false);
        MeasureProbe::updatePage("Fixture View", "fixtureEdit", "text", "0.5");
        MeasureProbe::updatePage("Fixture View", "fixtureEdit", "enabled", true);
    }

    void withoutDeviceNothingIsSentButTheSettingChanges()
    {
        // The instrument is started but no connection is made, so the setting has to be stored and
        // announced without a byte going out.
        QVERIFY(m_fixture.start());
        QSignalSpy rate(m_model.get(), &GcfgDataMeasure::rateChanged);
        // The second argument is the position in the list of rates, not the rate: "200" stands at
        // position 4.
        m_model->setUpdateRate(QVariant(), m_model->updateRates().indexOf("200"));
        QCOMPARE(m_settings->value(GcfgDataMeasure::UpdateRateKey).toInt(), 200);
        QCOMPARE(rate.size(), 1);
        QVERIFY(m_fixture.instrument->receivedBytes().isEmpty());
    }

    void commandReachesTheInstrumentByteForByte()
    {
        QVERIFY(m_fixture.start());
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        m_model->setUpdateRate(QVariant(), m_model->updateRates().indexOf("2000"));
        // The bytes arrive over a connection, so the check waits for them. It searches among the
        // bytes received, since connecting may have sent others before. The 2000 chosen from the
        // list goes out as "2s".
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.instrument->receivedBytes().contains(":RATE 2s\n"), SessionFixture::WaitMs);
        QCOMPARE(m_settings->value(GcfgDataMeasure::UpdateRateKey).toInt(), 2000);
    }
};

QTEST_MAIN(TestMeasureModel)
#include "tst_measuremodel.moc"
