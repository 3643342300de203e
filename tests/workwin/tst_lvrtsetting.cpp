// The LVRT settings page and its display mapping panel over the LVRT model,
// with the elements, wiring groups and wiring types brought by a session from
// the simulated instrument over loopback: the item buttons and their packed
// places, the wiring and system-initialisation notifications, the mapping
// rows per item, the picks as the model takes them, the time per division
// through a new connection, the lock, and the page as drawn.
#include "Buttons.h"
#include "ComboBox.h"
#include "ComboBoxClicks.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataSystem.h"
#include "Labels.h"
#include "LvrtItemWidget.h"
#include "LvrtSettingView.h"
#include "LvrtSettingWidget.h"
#include "MainConfigurationHost.h"
#include "LvrtStoredDisplayLists.h"
#include "MessageBoxAnswers.h"
#include "RecordingPaintDevice.h"
#include "SessionFixture.h"
#include "SettingsKeys.h"
#include "TestSupport.h"

#include <QFrame>
#include <QPicture>
#include <QScrollArea>
#include <QtTest>

#include <memory>

namespace {

using Lvrt = GcfgDataLVRT;
using Lists = QStringList;
using Places = QMap<QString, QPoint>;

// Item ids run on from the elements: 0 to 7 are elements, 8 to 10 the wiring groups, so a group's
// own index is its id minus 8.
constexpr int GroupA = 8;
constexpr int GroupB = 9;
constexpr int GroupC = 10;
// A mask with bit 0 for ΣA, bit 1 for ΣB and bit 2 for ΣC, as onWiringChanged() takes it. 5 means
// ΣA and ΣC, and 0 means no group at all.
constexpr int AllGroups = 7;

// ΣA: elements 4, 5, 6 wired 3P4W; ΣB: elements 1 and 3 wired 3P3W; ΣC:
// elements 7 and 8 wired 1P3W (element indexes in the section names).
const QByteArray WiredSettings = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n"
                                 "[ELEMENT0]\nWiringID=2\nWiringType=2\n[ELEMENT2]\nWiringID=2\nWiringType=2\n"
                                 "[ELEMENT3]\nWiringID=1\nWiringType=4\n[ELEMENT4]\nWiringID=1\nWiringType=4\n"
                                 "[ELEMENT5]\nWiringID=1\nWiringType=4\n"
                                 "[ELEMENT6]\nWiringID=3\nWiringType=1\n[ELEMENT7]\nWiringID=3\nWiringType=1\n";

// Object names of the item buttons, indexed by item id. The order has to match the ids, since
// button() looks a widget up by the name at that index.
const char *const ButtonNames[] = {"radioBtn_element1", "radioBtn_element2", "radioBtn_element3", "radioBtn_element4",
                                   "radioBtn_element5", "radioBtn_element6", "radioBtn_element7", "radioBtn_element8",
                                   "radioBtn_SigmaA",   "radioBtn_SigmaB",   "radioBtn_SigmaC"};

// The main window's configuration, and its message box for the model's warnings.
class MessagingHost : public MainConfigurationHost
{
public:
    // Puts the model's warning into the shared message box, which is where the tests with
    // MessageBoxAnswers look for it.
    void showMessage(const QString &title, const QString &text) override
    {
        MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Information);
    }
};

} // namespace

// One session, model and page serve all the tests here. init() brings them back to a known state
// before each test, so a test may leave another item, lock state or element set behind.
class LvrtSettingTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MessagingHost> m_host;
    std::unique_ptr<GcfgDataSystem> m_system;
    std::unique_ptr<Lvrt> m_lvrt;
    SessionFixture m_fixture;
    std::unique_ptr<LvrtSettingView> m_view;
    // The element set of the last session that came up completely. connectWith() compares against
    // it to decide whether the running session can be kept.
    QList<int> m_elements;

    QSettings *config() const { return m_host->config.get(); }
    LvrtSettingWidget *page() const { return m_view->page(); }
    LvrtItemWidget *panel() const { return page()->itemPanel(); }
    QAbstractButton *button(int id) const { return page()->findChild<QAbstractButton *>(ButtonNames[id]); }
    // The stored lists of one item, indexed by display window, with function numbers joined by
    // '|'. {"", "0|3", "6", "", "9"} puts functions 0 and 3 in window 1, function 6 in window 2
    // and function 9 in window 4.
    QStringList lists(int item) const { return LvrtStoredDisplayLists::read(*config(), item); }
    // Writes straight into the configuration, past the model and the panel. The panel's lists stay
    // as they were until refreshForItem() runs or the page is shown again.
    void setLists(int item, const QStringList &texts) { LvrtStoredDisplayLists::write(*config(), item, texts); }
    // Takes the group index 0 to 2, unlike exportMask() below, which takes the item id 8 to 10.
    QVariant recordedType(int group) const
    {
        return config()->value(QString(SettingsKeys::GuiLvrtWireTypeFormat).arg(group));
    }
    // Returned as a QVariant so that a test can tell a mask that was never written (not valid)
    // from one that is 0.
    QVariant exportMask(int item) const
    {
        return config()->value(QString(SettingsKeys::GuiLvrtElementExportItemMaskFormat).arg(item));
    }
    // The item as a user clicks it.
    void choose(int item)
    {
        button(item)->click();
        // A failed comparison leaves this helper and not the test that called it; the failure is
        // recorded and the caller runs on.
        QCOMPARE(m_lvrt->getCurrentElement(), item);
    }
    // The shown item buttons with their places in the form.
    Places shownButtons() const
    {
        Places places;
        for (int id = 0; id <= Lvrt::LastItem; ++id) {
            // isHidden() is true for a button taken off the form, but not for one whose page is
            // merely off screen. isVisible() would be false for both, and most tests run without
            // showing the page.
            if (!button(id)->isHidden())
                places.insert(button(id)->text(), button(id)->pos());
        }
        return places;
    }
    // Brings up a session with exactly these elements, or keeps the running one if it already has
    // them. Returns false as soon as one step fails, so callers wrap it in QVERIFY.
    bool connectWith(const QList<int> &elements)
    {
        if (m_elements == elements && m_fixture.session)
            return true;
        m_fixture.stop();
        SessionSetup setup;
        setup.elements = elements;
        setup.fittedElements = elements;
        setup.settingsFile = WiredSettings;
        if (!m_fixture.start(setup))
            return false;
        // As the program links its models: each configuration read reloads them.
        Lvrt *lvrt = m_lvrt.get();
        // Linked before the connection is made, so that the configuration read during connecting
        // already reloads the model. The link belongs to this session object and has to be made
        // again for every session started.
        connect(m_fixture.session.get(), &T830Object::sigReloadConfigurationModels, lvrt,
                [lvrt](bool) { lvrt->initOnConnect(); });
        if (!m_fixture.connectAndWaitForFirstFrame())
            return false;
        // One bit per element index: {0, 1, 2, 3, 5} gives 47, all eight elements give 255.
        quint32 mask = 0;
        for (int e : elements)
            mask |= 1u << e;
        // The analyzer is a singleton that outlives the sessions, so its mask may still be that of
        // the one before. Waiting for equality covers elements that must disappear as well as
        // those that must arrive.
        if (!QTest::qWaitFor([mask] { return GPowerAnalyzer::instance()->elementMask() == mask; }, SessionFixture::WaitMs))
            return false;
        // Set last, so that a failed attempt is not remembered as the set in use.
        m_elements = elements;
        return true;
    }
    // An entry picked as from the list's pop-up.
    static void pick(ComboBox *list, const QString &text) { list->setCurrentIndex(list->findText(text)); }
    // Reads the texts of hidden labels too, which mappingRowsFollowTheItem() relies on.
    QStringList labelTexts(const QList<int> &indexes) const
    {
        QStringList texts;
        for (int i : indexes)
            texts << panel()->label(i)->text();
        return texts;
    }
    QStringList listTexts() const
    {
        QStringList texts;
        for (int i = 0; i < LvrtItemWidget::FunctionCount; ++i)
            texts << panel()->mapList(i)->currentText();
        return texts;
    }

private slots:
    // The order matters: the host is made current before the models are built, and the LVRT model
    // exists before connectWith(), which links it to the session. The page comes last and so is
    // built with the instrument's elements already known.
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new MessagingHost);
        ConfigModelHost::setCurrent(m_host.get());
        m_system.reset(new GcfgDataSystem);
        m_lvrt.reset(new Lvrt);
        QVERIFY(connectWith({0, 1, 2, 3, 4, 5, 6, 7}));
        // wiringElements() takes the WiringID of the settings, counted from 1, and gives element
        // indexes counted from 0. WiringID 1 stands in sections ELEMENT3 to ELEMENT5, hence {3, 4,
        // 5}, which the page calls elements 4 to 6.
        QCOMPARE(m_system->wiringElements(1), (QList<int>{3, 4, 5}));
        QCOMPARE(m_system->wiringElements(2), (QList<int>{0, 2}));
        m_view.reset(new LvrtSettingView);
        m_lvrt->settingView = m_view.get();
    }

    void cleanupTestCase()
    {
        // The model holds a plain pointer to the view, so it is cleared before the view is
        // destroyed. The session stops while the model it reloads still exists, and the host is
        // withdrawn after both models are gone.
        m_lvrt->settingView = nullptr;
        m_view.reset();
        m_fixture.stop();
        m_lvrt.reset();
        m_system.reset();
        ConfigModelHost::setCurrent(nullptr);
    }

    void init()
    {
        // Some tests connect with fewer elements; this returns to all eight and costs nothing when
        // they are still there.
        QVERIFY(connectWith({0, 1, 2, 3, 4, 5, 6, 7}));
        // Cleared before initOnConnect(), so that the model reloads from an empty configuration
        // and not from what the last test stored.
        config()->clear();
        m_lvrt->setStatus(Lvrt::NoData);
        m_lvrt->initOnConnect();
        m_lvrt->setCurrentElement(0);
        // Every group's present type recorded: no notification sees a change.
        for (int group = 0; group < Lvrt::WiringGroupCount; ++group)
            m_lvrt->storeWiringType(group);
        // Has to follow the recording of the types above. With a recorded type that differs from
        // the instrument's, this call could reset a group's maps before the test begins.
        m_view->onWiringChanged(AllGroups);
        m_view->setControlsEnabled(true);
    }

    // Setting the same names a second time is not filtered out: two calls give two signals.
    void modelTakesFunctionNamesEveryTime()
    {
        QSignalSpy changed(m_lvrt.get(), &Lvrt::sigFuncMapChanged);
        const QStringList names{"a", "b"};
        m_lvrt->setFuncNames(names);
        m_lvrt->setFuncNames(names);
        QCOMPARE(m_lvrt->funcNames, names);
        QCOMPARE(changed.size(), 2);
    }

    // A new page shows "Element 1" and "200ms" until the model pushes its
    // values, while its mapping panel already follows the model's item.
    void newPageWaitsForTheModelsValues()
    {
        // The model moves to element 5 before the page exists, so the page's starting choice and
        // the model's item differ on purpose.
        m_lvrt->setCurrentElement(4);
        LvrtSettingView fresh;
        LvrtSettingWidget *newPage = fresh.page();
        QVERIFY(newPage->findChild<QAbstractButton *>(ButtonNames[0])->isChecked());
        // Element 1 looks checked, yet the button group reports no choice until the model supplies
        // one.
        QCOMPARE(newPage->itemGroup()->index(), int(RadioButtonGroup::NoChoice));
        QCOMPARE(newPage->timeDivList()->currentText(), QStringLiteral("200ms"));
        QCOMPARE(newPage->itemPanel()->label(0)->text(), QStringLiteral("Urms5"));
        QVERIFY(newPage->itemPanel()->mapList(1)->isHidden());
        // Building the page must not write its own "200ms" into the model, which keeps the 6000 it
        // has after init() cleared the configuration.
        QCOMPARE(m_lvrt->getTimePerDiv(), 6000);
    }

    // A click on the checked button stores nothing new; the panel refreshes once more.
    void clickOnTheCheckedItemRefreshesThePanel()
    {
        choose(GroupB);
        // With the key removed, a second store would bring it back, so its absence afterwards
        // proves that nothing was written.
        config()->remove(QString(SettingsKeys::GuiLvrtElement));
        QSignalSpy refreshed(m_lvrt.get(), &Lvrt::sigFuncMapChanged);
        choose(GroupB);
        QVERIFY(!config()->contains(QString(SettingsKeys::GuiLvrtElement)));
        QCOMPARE(refreshed.size(), 1);
    }

    void itemButtonsArePackedInIdOrder_data()
    {
        QTest::addColumn<QList<int>>("elements");
        QTest::addColumn<int>("wiring");
        QTest::addColumn<Places>("shown");
        // The full form has six places per row, 100 apart from x = 15, with rows 29 apart from y =
        // 40. ΣC, id 10, gets column 10 % 6 = 4 and row 10 / 6 = 1, so it sits at (415, 69).
        Places all;
        for (int id = 0; id <= Lvrt::LastItem; ++id)
            all.insert(id < 8 ? QStringLiteral("Element %1").arg(id + 1) : QString::fromUtf8("\u03A3") + QChar('A' + id - 8),
                       QPoint(15 + (id % 6) * 100, 40 + (id / 6) * 29));
        QTest::newRow("all eleven: the form's two rows") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << AllGroups << all;
        // Element 5 and ΣB are missing and the later buttons close up: Element 6 takes the fifth
        // place, ΣA the sixth, and ΣC, now seventh, starts the second row at (15, 69).
        QTest::newRow("elements 1-4 and 6, groups A and C")
            << QList<int>{0, 1, 2, 3, 5} << 5
            << Places{{"Element 1", {15, 40}}, {"Element 2", {115, 40}}, {"Element 3", {215, 40}},
                      {"Element 4", {315, 40}}, {"Element 6", {415, 40}}, {QString::fromUtf8("ΣA"), {515, 40}},
                      {QString::fromUtf8("ΣC"), {15, 69}}};
        QTest::newRow("no group") << QList<int>{0, 1, 2, 3, 5} << 0
                                  << Places{{"Element 1", {15, 40}}, {"Element 2", {115, 40}}, {"Element 3", {215, 40}},
                                            {"Element 4", {315, 40}}, {"Element 6", {415, 40}}};
    }
    void itemButtonsArePackedInIdOrder()
    {
        QFETCH(QList<int>, elements);
        QFETCH(int, wiring);
        QFETCH(Places, shown);
        QVERIFY(connectWith(elements));
        // The mask handed over decides which groups are shown, so a row can leave out a group that
        // the instrument does have wired.
        m_view->onWiringChanged(wiring);
        QCOMPARE(shownButtons(), shown);
        // The ids stay where they were, hidden or not.
        for (int id = 0; id <= Lvrt::LastItem; ++id)
            QCOMPARE(page()->itemGroup()->button(id), button(id));
    }

    void shownGroupGoneFallsBackToElement1()
    {
        choose(GroupB);
        QSignalSpy index(page()->itemGroup(), &RadioButtonGroup::indexChanged);
        // Mask 1 leaves ΣA alone, so the button of the chosen ΣB goes away. The page must then
        // choose item 0 in a single step, and the model, the configuration and the panel must all
        // follow.
        m_view->onWiringChanged(1);
        QVERIFY(button(0)->isChecked());
        QCOMPARE(index.size(), 1);
        QCOMPARE(m_lvrt->getCurrentElement(), 0);
        QCOMPARE(config()->value(QString(SettingsKeys::GuiLvrtElement)).toInt(), 0);
        QCOMPARE(panel()->label(0)->text(), QStringLiteral("Urms1"));
        QVERIFY(panel()->mapList(1)->isHidden());
        QVERIFY(button(GroupB)->isHidden());
    }

    // A group whose recorded type differs from the instrument's loses its display maps. The chosen
    // group is reset through the page's signals, another one directly in the configuration.
    void changedWiringTypesResetTheGroupsMaps()
    {
        choose(GroupA);
        setLists(GroupA, {"", "0|3", "6", "", "9"});
        setLists(GroupC, {"", "1", "2|5", "", ""});
        // Both recorded as 1P2W; the instrument has 3P4W and 1P3W.
        config()->setValue(QString(SettingsKeys::GuiLvrtWireTypeFormat).arg(0), 0);
        config()->setValue(QString(SettingsKeys::GuiLvrtWireTypeFormat).arg(2), 0);
        // Takes the recorded types just written into the model; the notification below then finds
        // them different from the instrument's.
        m_lvrt->loadWiringTypes();
        QSignalSpy maps(m_lvrt.get(), &Lvrt::sigFuncMapChanged);
        QSignalSpy picks(page(), &LvrtSettingWidget::sigFuncMapChanged);

        m_view->onWiringChanged(AllGroups);

        // The shown group through the model, function by function, to window 0.
        QCOMPARE(picks.size(), LvrtItemWidget::FunctionCount);
        // Each signal carries a function number and its window. Window 0 means shown nowhere, the
        // "None" of the lists.
        for (int i = 0; i < picks.size(); ++i)
            QCOMPARE(picks.at(i), (QVariantList{i, 0}));
        QCOMPARE(maps.size(), LvrtItemWidget::FunctionCount);
        // mid(1) skips the entry of window 0 and compares the four real windows.
        QCOMPARE(lists(GroupA).mid(1), (Lists{"", "", "", ""}));
        // The other one emptied without a word.
        QCOMPARE(lists(GroupC), (Lists{"", "", "", "", ""}));
        QCOMPARE(recordedType(0).toInt(), Lvrt::Wiring3P4W);
        QCOMPARE(recordedType(2).toInt(), 1);
        QCOMPARE(exportMask(GroupA).toInt(), m_lvrt->allItemsMask(0));
        QCOMPARE(exportMask(GroupC).toInt(), m_lvrt->allItemsMask(2));
        // ΣB did not change.
        QVERIFY(!exportMask(GroupB).isValid());
        QCOMPARE(m_lvrt->getCurrentElement(), GroupA);
    }

    // The same mismatch for ΣA as in the test before, but with element 4 chosen. Neither the maps
    // nor the recorded type are touched, so the record still says 0 afterwards.
    void elementChosenResetsNothing()
    {
        choose(3);
        setLists(GroupA, {"", "0|3", "6", "", ""});
        config()->setValue(QString(SettingsKeys::GuiLvrtWireTypeFormat).arg(0), 0);
        m_lvrt->loadWiringTypes();
        QSignalSpy picks(page(), &LvrtSettingWidget::sigFuncMapChanged);
        m_view->onWiringChanged(AllGroups);
        QCOMPARE(picks.size(), 0);
        QCOMPARE(lists(GroupA), (Lists{"", "0|3", "6", "", ""}));
        QCOMPARE(recordedType(0).toInt(), 0);
        QVERIFY(!exportMask(GroupA).isValid());
        QCOMPARE(m_lvrt->getCurrentElement(), 3);
    }

    void systemInitialisationHidesTheGroups()
    {
        choose(GroupA);
        // Takes the groups off the page and falls back to Element 1, but the recorded wiring type
        // stays as init() stored it.
        m_lvrt->slotSysInit();
        for (int id = GroupA; id <= GroupC; ++id)
            QVERIFY(button(id)->isHidden());
        QVERIFY(button(0)->isChecked());
        QCOMPARE(m_lvrt->getCurrentElement(), 0);
        QCOMPARE(recordedType(0).toInt(), Lvrt::Wiring3P4W);
    }

    // The number of columns follows the elements in the item: one for an element, two for ΣB and
    // ΣC, three for ΣA. The third column and the extra frames appear for ΣA alone.
    void mappingRowsFollowTheItem_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("column3");
        QTest::addColumn<bool>("extras");
        QTest::newRow("element 5") << 4 << QStringList{"Urms5"} << false << false;
        QTest::newRow("ΣB: elements 1 and 3, 3P3W") << GroupB << QStringList{"Urms1", "Urms3"} << false << false;
        QTest::newRow("ΣA: elements 4 to 6, 3P4W") << GroupA << QStringList{"Urms4", "Urms5", "Urms6"} << true << true;
        QTest::newRow("ΣC: elements 7 and 8, 1P3W") << GroupC << QStringList{"Urms7", "Urms8"} << false << false;
    }
    void mappingRowsFollowTheItem()
    {
        QFETCH(int, item);
        QFETCH(QStringList, columns);
        QFETCH(bool, column3);
        QFETCH(bool, extras);
        // Hidden labels keep the texts they had: those of the previous item.
        choose(GroupA);
        // Labels 1 and 2 are the second and third columns of the first quantity, 4 and 5 those of
        // the next. An element uses neither column.
        const QStringList before = labelTexts({1, 2, 4, 5});
        choose(item);
        QCOMPARE(labelTexts({0, 1, 2}).mid(0, columns.size()), columns);
        QCOMPARE(!panel()->label(1)->isHidden(), columns.size() > 1);
        QCOMPARE(!panel()->mapList(2)->isHidden(), column3);
        for (const char *frame : {"frame_vpos", "frame_APos", "frame_lvrt", "frame_wire"})
            QCOMPARE(!panel()->findChild<QFrame *>(frame)->isHidden(), extras);
        // The element number from the first column: "Urms5" gives "5".
        const QString n = columns.first().mid(4);
        if (item < Lvrt::FirstWiringItem) {
            // Function numbers advance by three per quantity, one for each column, so 3 * q is the
            // first column: 0 is Urms, 3 is Irms and 18 is I.
            for (int q = 0; q < LvrtItemWidget::QuantityCount; ++q) {
                const char *names[] = {"Urms", "Irms", "P", "Q", "S", "U", "I"};
                QCOMPARE(m_lvrt->funcNames.at(3 * q), QLatin1String(names[q]) + n);
            }
            // The model gets the names of the unused columns as well, and these are still the ones
            // ΣA left in the hidden labels.
            QCOMPARE((QStringList{m_lvrt->funcNames.at(1), m_lvrt->funcNames.at(2), m_lvrt->funcNames.at(4),
                                  m_lvrt->funcNames.at(5)}),
                     before);
        } else {
            // For a group the last quantity's second column is checked; for ΣB that is "I3".
            QCOMPARE(m_lvrt->funcNames.at(LvrtItemWidget::functionIndex(6, 2)), QStringLiteral("I") + columns.at(1).mid(4));
        }
        QCOMPARE(m_lvrt->funcNames.size(), LvrtItemWidget::FunctionCount);
        QCOMPARE(m_lvrt->funcNames.at(29), QString::fromUtf8("ΣP"));
        QCOMPARE(m_lvrt->funcNames.at(31), QString::fromUtf8("ΣQ"));
    }

    void aPickIntoAFullWindowIsRefused_data()
    {
        QTest::addColumn<Lists>("stored");
        QTest::addColumn<QString>("back");
        // Function 12 is S in the first column (12 = 3 * 4). Window 2 already holds four
        // functions, so there is no room for a fifth.
        QTest::newRow("from window 1") << Lists{"", "12", "0|3|6|9", "", ""} << "1";
        QTest::newRow("from no window") << Lists{"", "", "0|3|6|9", "", ""} << "None";
    }
    void aPickIntoAFullWindowIsRefused()
    {
        QFETCH(Lists, stored);
        QFETCH(QString, back);
        choose(4);
        setLists(4, stored);
        // The lists were stored past the panel, so it has to reread them before the pick.
        panel()->refreshForItem();
        QCOMPARE(panel()->mapList(12)->currentText(), back);
        // Created before the pick, so that it is ready when the warning comes up.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);
        pick(panel()->mapList(12), QStringLiteral("2"));
        QTRY_COMPARE(answers.answered(), 1);
        QCOMPARE(answers.title(), QStringLiteral("Warning"));
        QCOMPARE(answers.text(), QStringLiteral("The window can display up to 4 items!"));
        // The refused pick is undone in the list as well, so panel, stored lists and model still
        // agree on the old window.
        QCOMPARE(panel()->mapList(12)->currentText(), back);
        QCOMPARE(lists(4).at(2), QStringLiteral("0|3|6|9"));
        QCOMPARE(m_lvrt->getDisplayWindowOfFunc(12), back == QLatin1String("None") ? 0 : 1);
    }

    void pickingNoneLeavesTheWindow()
    {
        choose(4);
        setLists(4, {"", "12|15", "", "", ""});
        panel()->refreshForItem();
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);
        // Window 0 has no limit to run into: function 12 leaves "12|15", "15" remains, and no
        // warning may appear.
        pick(panel()->mapList(12), QStringLiteral("None"));
        QCOMPARE(lists(4).at(1), QStringLiteral("15"));
        QCOMPARE(m_lvrt->getDisplayWindowOfFunc(12), 0);
        // The model shows its warning at once, while it takes the pick.
        QVERIFY(!MessageBoxInfo::instance()->isVisible());
        QCOMPARE(answers.answered(), 0);
    }

    void resetSendsWindow0ForEveryFunction()
    {
        choose(4);
        setLists(4, {"", "12", "0", "3", "6"});
        panel()->refreshForItem();
        const QStringList shown = listTexts();
        QSignalSpy maps(m_lvrt.get(), &Lvrt::sigFuncMapChanged);
        // Sends a signal for every function, including those that had no window. The panel's lists
        // keep their old texts until refreshForItem() rereads the stored maps.
        page()->resetDisplayMap();
        QCOMPARE(maps.size(), LvrtItemWidget::FunctionCount);
        QCOMPARE(lists(4).mid(1), (Lists{"", "", "", ""}));
        QCOMPARE(listTexts(), shown);
        panel()->refreshForItem();
        QCOMPARE(panel()->mapList(12)->currentText(), QStringLiteral("None"));
    }

    void showingThePanelFollowsASilentChange()
    {
        choose(4);
        page()->show();
        QVERIFY(QTest::qWaitForWindowExposed(page()));
        // Empty maps and a refresh put every list at "None", so that the later count of changes
        // starts from a known state.
        setLists(4, {"", "", "", "", ""});
        panel()->refreshForItem();
        page()->hide();
        setLists(4, {"", "3", "", "", "6|9"});
        QSignalSpy picks(panel(), &LvrtItemWidget::sigFuncMapChanged);
        page()->show();
        // Showing the panel rereads the stored maps. Functions 3, 6 and 9 move away from "None",
        // which makes three signals; the others do not change.
        QCOMPARE(picks.size(), 3);
        QCOMPARE(panel()->mapList(3)->currentText(), QStringLiteral("1"));
        QCOMPARE(panel()->mapList(9)->currentText(), QStringLiteral("4"));
        // The signals of the refresh reach the model like picks, and must neither repeat nor
        // reorder what was already stored.
        QCOMPARE(lists(4).at(4), QStringLiteral("6|9"));
        page()->hide();
    }

    // A page first made after the connection offers the items that exist:
    // the elements and groups, not every button of the form.
    void pageMadeAfterTheConnectionShowsThePresentItems()
    {
        QVERIFY(connectWith({0, 1, 2, 3}));
        // Uses the groups the instrument reports for these four elements, not a mask chosen by the
        // test.
        m_view->onWiringChanged(m_system->wiringGroupMask());
        const Places expected = shownButtons();
        // Whatever is not called "Element" is a group button, and there must be as many of them as
        // bits in the mask.
        QCOMPARE(expected.size() - expected.keys().filter(QStringLiteral("Element")).size(),
                 qPopulationCount(quint32(m_system->wiringGroupMask())));
        QCOMPARE(expected.keys().filter(QStringLiteral("Element")),
                 (QStringList{"Element 1", "Element 2", "Element 3", "Element 4"}));

        // This page gets no onWiringChanged() call; it has to find the present items by itself
        // while it is built.
        LvrtSettingView fresh;
        Places shown;
        for (int id = 0; id <= Lvrt::LastItem; ++id) {
            const auto *item = fresh.page()->findChild<QAbstractButton *>(ButtonNames[id]);
            if (!item->isHidden())
                shown.insert(item->text(), item->pos());
        }
        QCOMPARE(shown, expected);
    }

    // The time per division list opens from a click on its text, and the
    // pick reaches the model.
    void timePerDivisionOpensFromAClickOnItsText()
    {
        m_view->showWidget();
        ComboBox *list = page()->timeDivList();
        // The clicks go to a real window, so it has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(page()));
        QVERIFY(pickByClicks(list, QStringLiteral("12s")));
        QCOMPARE(list->currentText(), QStringLiteral("12s"));
        // The list shows seconds, the model keeps milliseconds: "12s" becomes 12000.
        QCOMPARE(m_lvrt->getTimePerDiv(), 12000);
        page()->hide();
    }

    void timePerDivisionSurvivesANewConnection()
    {
        pick(page()->timeDivList(), QStringLiteral("30s"));
        QCOMPARE(m_lvrt->getTimePerDiv(), 30000);
        // A new connection: the configuration read reloads the model, which
        // then writes the page's list (here showing something else).
        m_fixture.stop();
        // Forgets the old set, so that connectWith() cannot take the session for one still
        // running.
        m_elements.clear();
        {
            // With its signals blocked the list shows "1s" without the model hearing of it.
            // Otherwise 1000 would replace the stored 30000 and the test would prove nothing.
            const QSignalBlocker quiet(page()->timeDivList());
            pick(page()->timeDivList(), QStringLiteral("1s"));
        }
        // Set up before connecting, since the reload may come while connectWith() is still
        // waiting.
        QSignalSpy reload(m_lvrt.get(), &Lvrt::sigInitConnect);
        QVERIFY(connectWith({0, 1, 2, 3, 4, 5, 6, 7}));
        QTRY_VERIFY(reload.size() > 0);
        QCOMPARE(m_lvrt->getTimePerDiv(), 30000);
        // Pushes the model's values to the page, which replaces the "1s" left in the list.
        m_lvrt->guiInit();
        QCOMPARE(page()->timeDivList()->currentText(), QStringLiteral("30s"));

        // A text that is not one of the seven: no entry, the model keeps its value.
        m_view->updateData(QStringLiteral("timePerDiv"), QStringLiteral("currItem"), QStringLiteral("2s"));
        QCOMPARE(page()->timeDivList()->currentIndex(), -1);
        QCOMPARE(m_lvrt->getTimePerDiv(), 30000);
    }

    void lockingLeavesTheMappingListsUsable()
    {
        // Hides the groups first, to show that locking and unlocking reach hidden buttons too.
        m_view->onWiringChanged(0);
        m_view->setControlsEnabled(false);
        for (int id = 0; id <= Lvrt::LastItem; ++id)
            QVERIFY2(!button(id)->isEnabled(), ButtonNames[id]);
        QVERIFY(!page()->timeDivList()->isEnabled());
        // isEnabled() is false as soon as a parent widget is disabled, so the lock has to work on
        // single controls. Disabling the whole page would take the mapping lists with it.
        for (int i = 0; i < LvrtItemWidget::FunctionCount; ++i)
            QVERIFY(panel()->mapList(i)->isEnabled());
        m_view->setControlsEnabled(true);
        QVERIFY(button(GroupC)->isEnabled());
        QVERIFY(page()->timeDivList()->isEnabled());
    }

    // The page as drawn for ΣA (elements 4 to 6, 3P4W): the item buttons at
    // their packed places and the three labelled columns with the Σ row.
    void pageDrawsGroupColumnsAndPackedButtons()
    {
        // Six elements fill the first row, so ΣA is the seventh button and starts the second row
        // at (15, 69).
        QVERIFY(connectWith({0, 1, 2, 3, 4, 5}));
        m_view->onWiringChanged(1);
        choose(GroupA);
        m_view->showWidget();
        QVERIFY(QTest::qWaitForWindowExposed(page()));
        // Renders the page into a picture and replays it on a device that records the texts, so
        // the test checks what is painted and not only what the widgets hold.
        auto drawn = [this] {
            QPicture picture;
            page()->render(&picture);
            return RecordingPaintDevice::play(picture, page()->size());
        };
        // True if the text was drawn with the centre of its box inside the widget's area, in page
        // coordinates. Using the centre tolerates a box that reaches slightly over the widget's
        // edge.
        auto drawnInside = [this](const RecordingPaintDevice &device, const QString &text, QWidget *widget) {
            const RecordingPaintDevice::DrawnText *found = device.find(text);
            if (!found)
                return false;
            const QRect area(widget->mapTo(page(), QPoint(0, 0)), widget->size());
            return area.contains(found->box.center().toPoint());
        };
        const auto top = drawn();
        for (int id : {0, 1, 2, 3, 4, 5, GroupA})
            QVERIFY2(drawnInside(*top, button(id)->text(), button(id)), ButtonNames[id]);
        QCOMPARE(button(GroupA)->pos(), QPoint(15, 69));
        for (const char *absent : {"Element 7", "Element 8"})
            QVERIFY2(!top->find(QLatin1String(absent)), absent);
        for (int column = 1; column <= 3; ++column) {
            // Columns count from 1 here, and ΣA starts at element 4, so column 1 must read "Urms4"
            // and column 3 "Urms6".
            FourthLabel *label = panel()->label(LvrtItemWidget::functionIndex(0, column));
            QVERIFY2(drawnInside(*top, QStringLiteral("Urms%1").arg(column + 3), label), qPrintable(label->text()));
        }

        auto *scroll = page()->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        auto *sumRow = panel()->findChild<QFrame *>(QStringLiteral("frame_wire"));
        // The Σ row may lie outside the visible part of the scroll area, where it would not be
        // drawn. After scrolling the page has to be recorded again; the first recording does not
        // change.
        scroll->ensureWidgetVisible(sumRow);
        const auto bottom = drawn();
        for (int i : {29, 30, 31})
            QVERIFY2(drawnInside(*bottom, panel()->label(i)->text(), panel()->label(i)), qPrintable(panel()->label(i)->text()));
        QVERIFY(bottom->find(QStringLiteral("Pos U")));
        m_view->closeWidget();
    }
};

// Runs the private slots in their order of declaration, inside a GUI application. The class has
// Q_OBJECT in a .cpp file, so the moc file has to be included here as well.
QTEST_MAIN(LvrtSettingTest)
#include "tst_lvrtsetting.moc"
