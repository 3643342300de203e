// The storage panel in the main window connected to the simulated instrument:
// its tabs and pages found by name, the Control setting and Save setting pages
// driving the storage module up to the instrument's commands, the module
// filling the pages back, and the copy dialog as the user meets it.
#include <QtTest>

#include "ButtonPicture.h"
#include "FrozenFrameSession.h"
#include "GcfgStoreSetting.h"
#include "InstrumentCommandLog.h"
#include "LineEdits.h"
#include "MainWindowSessionMain.h"
#include "MarkingTranslator.h"
#include "MessageBoxAnswers.h"
#include "NativeWindow.h"
#include "RecordingPaintDevice.h"
#include "StorageSettingView.h"
#include "StoreCopyItem.h"
#include "TabbedSettingPanel.h"
#include "X11TestDisplay.h"
#include "ui_MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <memory>

using Store = GcfgStoreSetting;

namespace {

// findView() looks a page up by this text and gives null for an unknown one. page() dereferences
// the result unchecked, so these must match the views' own names exactly.
const char ControlPage[] = "ControlSetting View";
const char SavePage[] = "Save Setting View";
// Both spellings are needed: the Control setting page's commands go out without the leading colon,
// the Save setting page's with it.
const QList<QByteArray> StoreCommandPrefixes{"STORe:", ":STORe:"};
// Order matters in both lists: index 0 is the enabled look, index 1 the disabled one, and the real
// time test compares by these positions.
const QStringList FieldLooks{":/LineEdit/input_123.png", ":/LineEdit/input_disabled_123.png"};
const QStringList ButtonLooks{":/sys/normalBtn.png", ":/Button/button_disabled.png"};

// One user action on a page.
using Action = std::function<void(QWidget *page)>;

// Replaces the whole text as a user would: select all, delete, type, Return. Without the first two
// keys the new text would be added to what the module had filled in.
void typeAndReturn(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

Action typeInto(const char *name, const QString &text)
{
    // The field is looked up when the action runs, on the page it is given. The name is captured
    // as a bare pointer, so it must be a string literal or something else that outlives the test
    // row; the text is held by value.
    return [name, text](QWidget *page) { typeAndReturn(page->findChild<QLineEdit *>(QLatin1String(name)), text); };
}

Action clickOn(const char *name)
{
    // A missing button fails here, but QVERIFY2 returns only from this lambda, so the calling test
    // goes on to its next statement. click() does nothing on a disabled button, and then the
    // expected command would be missing.
    return [name](QWidget *page) {
        auto *button = page->findChild<QAbstractButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        button->click();
    };
}

Action pickEvent(int index)
{
    // The index counts from 0 while the command counts from 1: index 2 is sent as EVENt<3>.
    // Setting the index the box already has emits no change signal, so a row has to pick a
    // different one.
    return [index](QWidget *page) { page->findChild<QComboBox *>(QStringLiteral("storeEvent"))->setCurrentIndex(index); };
}

// The texts the widget and its children draw.
QStringList drawnTexts(QWidget *widget)
{
    // The device takes the widget's own size, and render() includes the children, so texts of
    // nested labels and buttons are in the list too, in drawing order.
    RecordingPaintDevice device(widget->size());
    widget->render(&device);
    return device.textList();
}

// Which of the pictures the widget's drawing is closer to, its text aside.
QString closerLook(QWidget *widget, const QStringList &pictures)
{
    widget->grab();
    const QImage drawn = widget->grab().toImage();
    // A tie goes to the first picture. The distances are only weighed against each other, with no
    // upper limit, so a drawing that resembles neither picture still yields one of the two.
    return pictureDistance(drawn, pictures[0]) <= pictureDistance(drawn, pictures[1]) ? pictures[0] : pictures[1];
}

} // namespace

// Needed for Action to be a test data column and to be fetched again. The macro has to stand at
// global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Action)

class StoragePanelTest : public QObject
{
    Q_OBJECT

public:
    explicit StoragePanelTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    // Qt Test runs the slots in the order declared here, all on one window and one store module.
    // Settings made by one test or row are still in force in the next, so reordering can change
    // what a step sends.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void containerFindsItsPagesAndRetitlesItsTabs();
    void showingPushesOnlyWhenTheModuleAsks();
    void storageButtonOpensThePanelOnItsTabs();
    void controlPageDrivesTheModule_data();
    void controlPageDrivesTheModule();
    void realTimeModeEnablesTheTimeFieldsAsDrawn();
    void savePageDrivesTheModule_data();
    void savePageDrivesTheModule();
    void confirmedCopyReachesTheMasksAndTheInstrument();

private:
    MainWindow *window() const { return m_session.window(); }
    // Null if the window's store view is of another type. The helpers below use the result without
    // a check.
    StorageSettingView *container() const
    {
        return qobject_cast<StorageSettingView *>(window()->getStoreSettingView());
    }
    QWidget *page(const char *name) const { return container()->findView(QLatin1String(name))->form(); }
    QTabWidget *tabs() const
    {
        return container()->form()->findChild<QTabWidget *>(QStringLiteral("settingTabWidget"));
    }
    StoreCopyItem *copyDialog() const { return window()->storeCopyItem(); }
    // Decides whether checks that need a real display run. On the offscreen platform those tests
    // are skipped, or leave out that part.
    bool onX11() const { return QGuiApplication::platformName() == QLatin1String("xcb"); }
    // The storage button, as a user opens the panel: it opens while no run
    // holds the store settings.
    void openPanel()
    {
        // The wait comes first because click() on a disabled button is silently ignored. A failing
        // QTRY_VERIFY here ends only this helper, not the test that called it.
        QPushButton *button = window()->form()->btn_StoreSetting;
        QTRY_VERIFY(button->isEnabled());
        button->click();
        QTRY_VERIFY(container()->form()->isVisible());
    }
    void openOn(const char *name)
    {
        // The panel has to be open first: a page counts as visible only when its ancestors are
        // visible as well, so selecting the tab alone would not satisfy the wait.
        openPanel();
        tabs()->setCurrentWidget(page(name));
        QTRY_VERIFY(page(name)->isVisible());
    }

    FrozenFrameSession m_session;
    // Built on the session's instrument, so it is created after the session connects and released
    // before the session closes.
    std::unique_ptr<InstrumentCommandLog> m_log;
};

void StoragePanelTest::initTestCase()
{
    SessionSetup setup;
    // Elements 1, 2 and 4 without wiring groups or motor: the copy names are
    // the three elements.
    setup.elements = {0, 1, 3};
    // Indexes count from 0, so 3 is Element 4. The gap at 2 matters to the copy test: the third
    // name offered is Element 4, not Element 3.
    setup.fittedElements = {0, 1, 3};
    setup.groups = {};
    setup.motor = false;
    QVERIFY(m_session.open(setup));
    QVERIFY(m_session.showWindow());
    window()->configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToInstrument);
    QVERIFY(m_session.connect());
    m_log.reset(new InstrumentCommandLog(m_session.instrument()));
}

void StoragePanelTest::cleanupTestCase()
{
    m_log.reset();
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

// Runs after each test and each data row, also after a failed one, so the next openPanel() starts
// from a closed panel with no dialog over it. It does not put the store settings back.
void StoragePanelTest::cleanup()
{
    MessageBoxInfo::instance()->hide();
    copyDialog()->hide();
    container()->closeWidget();
}

void StoragePanelTest::containerFindsItsPagesAndRetitlesItsTabs()
{
    QCOMPARE(container()->findView(QLatin1String(SavePage))->viewName(), QLatin1String(SavePage));
    QCOMPARE(container()->findView(QLatin1String(ControlPage))->viewName(), QLatin1String(ControlPage));
    // An unknown name yields null, not some default page.
    QVERIFY(!container()->findView(QStringLiteral("No Such View")));
    QCOMPARE(tabs()->count(), 3);
    QCOMPARE(tabs()->widget(0), page(ControlPage));
    QCOMPARE(tabs()->widget(2), page(SavePage));

    // The translator wraps texts of this one context in angle brackets, so a title such as
    // "<Store>" proves that changeLanguage() fetched it anew instead of keeping the text set at
    // construction.
    MarkingTranslator marking("StorageSettingWidget");
    QCoreApplication::installTranslator(&marking);
    window()->changeLanguage(MainWindow::English);
    QCoreApplication::removeTranslator(&marking);
    const QStringList marked{"<Control setting>", "<Item List>", "<Save setting>"};
    for (int tab = 0; tab < 3; ++tab)
        QCOMPARE(tabs()->tabText(tab), marked[tab]);
    QCOMPARE(static_cast<BaseSettingWidget *>(container()->form())->title(), QStringLiteral("<Store>"));
    // Tabs keep the text they were last given, so removing the translator is not relied on to
    // restore them. This second language change brings the plain titles back, for this check and
    // for the later tests.
    window()->changeLanguage(MainWindow::English);
    QCOMPARE(tabs()->tabText(1), QStringLiteral("Item List"));
    QCOMPARE(static_cast<BaseSettingWidget *>(container()->form())->title(), QStringLiteral("Store"));
}

void StoragePanelTest::showingPushesOnlyWhenTheModuleAsks()
{
    Store *store = Store::instance();
    store->refreshGui(IModule::ForceRefresh);
    // Whatever the module had marked is pushed now, so it is not dirty below.
    store->refreshGui(0);
    auto *count = page(ControlPage)->findChild<QLineEdit *>(QStringLiteral("storeCount"));
    const QString filled = count->text();
    QVERIFY(!filled.isEmpty());
    // A marker the module does not know about: setText() does not count as the user finishing an
    // edit. If showing the panel pushed the settings, 77 would be overwritten; it has to survive
    // until the forced refresh. The test tells something only while the module's own count is not
    // 77.
    count->setText(QStringLiteral("77"));
    container()->showWidget();
    QVERIFY(container()->form()->isVisible());
    QCOMPARE(count->text(), QStringLiteral("77"));
    store->refreshGui(IModule::ForceRefresh);
    QCOMPARE(count->text(), filled);
}

void StoragePanelTest::storageButtonOpensThePanelOnItsTabs()
{
    ZENTO_REQUIRE_X11_DISPLAY(onX11());
    openPanel();
    QWidget *panel = container()->form();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // The current tab is drawn last.
    QStringList tabTitles = drawnTexts(tabs()->tabBar());
    // The painting order depends on which tab is current, so the titles are compared sorted.
    tabTitles.sort();
    QCOMPARE(tabTitles, (QStringList{"Control setting", "Item List", "Save setting"}));
    QVERIFY(drawnTexts(panel).contains(QStringLiteral("Store")));
}

void StoragePanelTest::controlPageDrivesTheModule_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QList<QByteArray>>("commands");

    // The rows build on each other: this one leaves the manual mode so that the next row, going
    // back to it, is again a change that sends a command.
    QTest::newRow("mode") << clickOn("integSyncRadioBtn")
                          << QList<QByteArray>{"STORe:CONTrol:MODe INTEGrate\n"};
    QTest::newRow("mode again") << clickOn("manualRadioBtn") << QList<QByteArray>{"STORe:CONTrol:MODe MANUal\n"};
    QTest::newRow("count") << typeInto("storeCount", "250") << QList<QByteArray>{"STORe:CONTrol:COUNt 250\n"};
    QTest::newRow("interval") << typeInto("storeInterval3", "5")
                              << QList<QByteArray>{"STORe:CONTrol:INTerval 0,0,5\n"};
    // The third entry of the list, index 2, becomes event 3 in the command.
    QTest::newRow("event") << pickEvent(2) << QList<QByteArray>{"STORe:CONTrol:TRIGger EVENt<3>\n"};
    // Five fields are only filled in; the Return in the sixth is what submits the whole time. Day
    // 31 does not exist in February, and 2031 is no leap year, so 2031,2,31 is sent as 2031,2,28
    // while the time 6,7,8 stays as entered. The real time mode is chosen first because the fields
    // are enabled only in it.
    QTest::newRow("start") << Action([](QWidget *form) {
        clickOn("realTimeRadioBtn")(form);
        for (auto [name, text] : {std::pair{"storeStartTime1", "2031"}, {"storeStartTime2", "2"},
                                  {"storeStartTime3", "31"}, {"storeStartTime4", "6"}, {"storeStartTime5", "7"}})
            form->findChild<BaseLineEdit *>(QLatin1String(name))->setText(QLatin1String(text));
        typeAndReturn(form->findChild<QLineEdit *>(QStringLiteral("storeStartTime6")), QStringLiteral("8"));
    }) << QList<QByteArray>{"STORe:CONTrol:REAL:STARt 2031,2,28,6,7,8\n"};
}

void StoragePanelTest::controlPageDrivesTheModule()
{
    QFETCH(Action, action);
    QFETCH(QList<QByteArray>, commands);
    openOn(ControlPage);
    // Cleared after the page is open, so that commands sent while opening it are not taken for
    // results of the action.
    QVERIFY(m_log->clear());
    action(page(ControlPage));
    QVERIFY(m_log->mark());
    const QList<QByteArray> sent = m_log->linesStartingWith(StoreCommandPrefixes);
    // Only asks that the expected commands are among those sent. An action may cause others too:
    // the start row also switches the mode before it enters a time.
    for (const QByteArray &command : commands)
        QVERIFY2(sent.contains(command), sent.join().constData());
}

void StoragePanelTest::realTimeModeEnablesTheTimeFieldsAsDrawn()
{
    ZENTO_REQUIRE_X11_DISPLAY(onX11());
    openOn(ControlPage);
    QVERIFY(QTest::qWaitForWindowExposed(container()->form()));
    QWidget *form = page(ControlPage);
    // Twelve fields and the button shrink to two entries when all the fields share one look. A
    // single field drawn differently adds a third entry and fails the comparison, though without
    // naming the field.
    const auto drawnLooks = [form] {
        QStringList looks;
        for (const char *prefix : {"storeStartTime", "storeFinishTime"}) {
            for (int field = 1; field <= 6; ++field)
                looks << closerLook(form->findChild<QLineEdit *>(prefix + QString::number(field)), FieldLooks);
        }
        looks << closerLook(form->findChild<QPushButton *>(QStringLiteral("storeTimeNow")), ButtonLooks);
        looks.removeDuplicates();
        return looks;
    };
    clickOn("realTimeRadioBtn")(form);
    QCOMPARE(drawnLooks(), (QStringList{FieldLooks[0], ButtonLooks[0]}));
    // Going back to manual shows that the fields are disabled again, not merely enabled once.
    clickOn("manualRadioBtn")(form);
    QCOMPARE(drawnLooks(), (QStringList{FieldLooks[1], ButtonLooks[1]}));
}

void StoragePanelTest::savePageDrivesTheModule_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<bool>("fileNameEnabled");

    // Must come first: the file name field is enabled only under custom naming, and the next row
    // types into it. It stays enabled until the numbering row, after which the remaining rows
    // expect it disabled.
    QTest::newRow("custom name") << clickOn("CustomRadioBtn")
                                 << QList<QByteArray>{":STORe:FILE:ANAMingtype OFF\n"} << true;
    QTest::newRow("file name") << typeInto("FileName", "Bench_7")
                               << QList<QByteArray>{":STORe:FILE:NAME \"Bench_7\"\n"} << true;
    QTest::newRow("numbering") << clickOn("NumRadioBtn") << QList<QByteArray>{":STORe:FILE:ANAMingtype NUMBering\n"}
                               << false;
    // Quotes inside the text are doubled within the quoted argument: run "A" is sent as "run
    // ""A""".
    QTest::newRow("note") << typeInto("Notes", "run \"A\"") << QList<QByteArray>{":STORe:FILE:COMMent \"run \"\"A\"\"\"\n"}
                          << false;
    QTest::newRow("manual dump") << clickOn("ManualRadioBtn")
                                 << QList<QByteArray>{":STORe:FILE:CONVert:AUTO OFF\n"} << false;
    QTest::newRow("local drive") << clickOn("LocalRadioBtn") << QList<QByteArray>{":STORe:FILE:DRIVe LOCAl\n"}
                                 << false;
    QTest::newRow("date") << clickOn("DateRadioBtn") << QList<QByteArray>{":STORe:FILE:ANAMingtype DATE\n"} << false;
}

void StoragePanelTest::savePageDrivesTheModule()
{
    QFETCH(Action, action);
    QFETCH(QList<QByteArray>, commands);
    QFETCH(bool, fileNameEnabled);
    openOn(SavePage);
    QVERIFY(m_log->clear());
    action(page(SavePage));
    QVERIFY(m_log->mark());
    // Stricter than on the control page: the whole list is compared, so an additional or repeated
    // store command fails the row.
    QCOMPARE(m_log->linesStartingWith(StoreCommandPrefixes), commands);
    QCOMPARE(page(SavePage)->findChild<QLineEdit *>(QStringLiteral("FileName"))->isEnabled(), fileNameEnabled);
}

void StoragePanelTest::confirmedCopyReachesTheMasksAndTheInstrument()
{
    Store *store = Store::instance();
    // A reference to the module's own settings, so the masks read after the dialog is confirmed
    // show what the copy did.
    GcfgStoreItemSetting &items = store->itemSetting();
    // The page chooses which element selectAll() and clearAll() act on. Element 1 gets its basic
    // items, Element 4, three pages on, loses its basic and harmonic ones.
    items.page = GcfgStoreItemSetting::FirstElementPage;
    items.selectAll(GcfgStoreItemSetting::BasicMasks);
    items.page = GcfgStoreItemSetting::FirstElementPage + 3;
    items.clearAll(GcfgStoreItemSetting::BasicMasks | GcfgStoreItemSetting::HarmonicMasks);
    // Guards the final comparison: were the masks equal already, finding them equal after the copy
    // would prove nothing.
    QVERIFY(items.m_element_basic_mask[3] != items.m_element_basic_mask[0]);

    store->storeCopyItem();
    StoreCopyItem *dialog = copyDialog();
    QTRY_VERIFY(dialog->isVisible());
    auto *source = dialog->findChild<QComboBox *>(QStringLiteral("comboBox"));
    QCOMPARE(source->currentText(), QStringLiteral("Element 1"));
    // With Element 2 as the source, only Elements 1 and 4 may be offered: an element is no target
    // for itself, and Element 3 is not in the setup.
    source->setCurrentText(QStringLiteral("Element 2"));
    QStringList offered;
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
        // Boxes that are not offered exist but stay hidden, so hidden ones must not be counted.
        if (box->isVisible())
            offered << box->text();
    }
    QCOMPARE(offered, (QStringList{"Element 1", "Element 4"}));
    if (onX11()) {
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QRect area = NativeWindow::visibleScreenArea(window());
        const auto where = [dialog, &area] {
            const QRect frame = dialog->frameGeometry();
            return QStringLiteral("dialog %1,%2 %3x%4, area %5,%6 %7x%8")
                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
        };
        // Waits because a window manager may place the dialog after it is shown. Up to 2 pixels of
        // horizontal and vertical offset together are accepted, which leaves room for rounding of
        // the two centres.
        QTRY_VERIFY2((dialog->frameGeometry().center() - area.center()).manhattanLength() <= 2, qPrintable(where()));
        const QStringList drawn = drawnTexts(dialog->findChild<QCheckBox *>(QStringLiteral("element_2")));
        QCOMPARE(drawn, QStringList{"Element 4"});
    }

    source->setCurrentText(QStringLiteral("Element 1"));
    // The box's number is a position in the list of names, not an element number: element_2 is the
    // third entry, Element 4, as the next line confirms.
    dialog->findChild<QCheckBox *>(QStringLiteral("element_2"))->setChecked(true);
    QCOMPARE(dialog->findChild<QCheckBox *>(QStringLiteral("element_2"))->text(), QStringLiteral("Element 4"));
    QVERIFY(m_log->clear());
    // The click is handled before this returns, so the dialog must be closed and the mask copied
    // at once, with no waiting.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Confirm")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(items.m_element_basic_mask[3], items.m_element_basic_mask[0]);
    QVERIFY(m_log->mark());
    // One source and one ticked target give exactly one copy command; a second one would fail the
    // comparison.
    QCOMPARE(m_log->linesStartingWith({":STORe:COPY"}), QList<QByteArray>{":STORe:COPY 1,8\n"});
}

int main(int argc, char *argv[])
{
    // Has to come before the application object exists, since Qt reads the platform variable when
    // that is constructed. Without a test display the run falls back to offscreen and the X11
    // checks do not take part.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<StoragePanelTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_storagepanel.moc"
