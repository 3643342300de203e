// Every window, page, panel and dialog of the program read as a user reads
// it: the main window connected through the launcher to the simulated
// instrument (readings moving frame by frame), at the launcher cell's size,
// on the virtual X server with its window manager. Each row opens a window
// the way the program opens it (its button, a right click into a display),
// in the mode the row names, and every tab of it in turn is read: each text
// fits its box or is elided with its whole text in a tool tip, stands out
// from what is drawn behind it, lies where its parents show it or where a
// scroll area can bring it, and names only images the resources hold. Every
// offence is printed as "window / page / object: what".
#include <QtTest>

#include "AnalyzerHardware.h"
#include "FrozenFrameSession.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataInteg.h"
#include "GcfgDataMotor.h"
#include "MainWindow.h"
#include "MainWindowSessionMain.h"
#include "OtherWidget.h"
#include "PageReadability.h"
#include "X11TestDisplay.h"
#include "ui_MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>

#include <functional>

namespace {

using FrozenFrame::WaitMs;

// A copy's window in the launcher's cell at the launcher's first size.
constexpr QSize CellSize(1280, 748);

// What a row does before it opens its window: a mode of a display.
using Preparation = std::function<void(MainWindow *)>;
// Opens the row's window; returns what to read (a display page or a new
// top-level window), or null when nothing showed.
using Opening = std::function<QWidget *(MainWindow *)>;
// What a row does in the opened window before it is read.
using Step = std::function<void(QWidget *)>;

QList<QWidget *> shownTopLevels()
{
    QList<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            shown << widget;
    }
    return shown;
}

// Runs `action` and returns the top-level window it showed, once exposed.
QWidget *windowShownBy(const std::function<void()> &action)
{
    const QList<QWidget *> before = shownTopLevels();
    action();
    QWidget *shown = nullptr;
    // A miss shows as no window.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            for (QWidget *widget : shownTopLevels()) {
                if (!before.contains(widget) && QTest::qWaitForWindowExposed(widget, 0))
                    shown = widget;
            }
            return shown != nullptr;
        },
        WaitMs));
    return shown;
}

QPushButton *mainButton(MainWindow *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

// The page the main window's centre shows.
QWidget *centrePage(MainWindow *window)
{
    return window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget();
}

// Presses a button of the main window and waits until the display it shows
// is the centre's page.
Opening display(const char *button)
{
    return [button](MainWindow *window) -> QWidget * {
        QPushButton *pressed = mainButton(window, button);
        if (!pressed || !QTest::qWaitFor([pressed] { return pressed->isEnabled(); }, WaitMs))
            return nullptr;
        // A checked button's display is shown already; another press would uncheck it.
        QWidget *before = centrePage(window);
        if (!pressed->isChecked())
            pressed->click();
        // The page may have been shown before: then it stays.
        static_cast<void>(
            QTest::qWaitFor([&] { return centrePage(window) != before || pressed->isChecked(); }, WaitMs));
        QWidget *page = centrePage(window);
        return page && QTest::qWaitFor([page] { return page->isVisible(); }, WaitMs) ? page : nullptr;
    };
}

// The display a widget of that class shows on the main window's page, or null.
QWidget *shownDisplay(MainWindow *window, const char *displayClass)
{
    QWidget *page = centrePage(window);
    if (!page)
        return nullptr;
    if (page->inherits(displayClass) && page->isVisible())
        return page;
    for (QWidget *inside : page->findChildren<QWidget *>()) {
        if (inside->isVisible() && inside->inherits(displayClass))
            return inside;
    }
    return nullptr;
}

// The same for an entry of the further-functions panel, which leaves its
// button unchecked: shown once the page holds a display of that class.
Opening furtherDisplay(QPushButton *Ui::OtherWidget::*entry, const char *displayClass)
{
    return [entry, displayClass](MainWindow *window) -> QWidget * {
        Ui::OtherWidget *panel = window->furtherFunctions();
        QPushButton *pressed = panel ? panel->*entry : nullptr;
        if (!pressed || !QTest::qWaitFor([pressed] { return pressed->isEnabled(); }, WaitMs))
            return nullptr;
        if (!shownDisplay(window, displayClass))
            pressed->click();
        if (!QTest::qWaitFor([&] { return shownDisplay(window, displayClass) != nullptr; }, WaitMs))
            return nullptr;
        return centrePage(window);
    };
}

// The display's settings panel, opened by a right click into the display
// found by its class on the page the main window shows.
Opening settingsOf(const Opening &shown, const char *displayClass)
{
    return [shown, displayClass](MainWindow *window) -> QWidget * {
        if (!shown(window))
            return nullptr;
        QWidget *target = shownDisplay(window, displayClass);
        if (!target)
            return nullptr;
        return windowShownBy([target] {
            const QPoint centre = target->rect().center();
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centre, target->mapToGlobal(centre));
            QApplication::sendEvent(target, &rightClick);
        });
    };
}

// A window shown by a button of the main window.
Opening windowOfButton(const char *button)
{
    return [button](MainWindow *window) -> QWidget * {
        QPushButton *pressed = mainButton(window, button);
        if (!pressed || !QTest::qWaitFor([pressed] { return pressed->isEnabled(); }, WaitMs))
            return nullptr;
        return windowShownBy([pressed] { pressed->click(); });
    };
}

// The button enabled as the program enables it once its condition holds
// (the Files button after the device dialog, the save and print buttons
// after a finished measurement), then pressed through `opening`.
Opening enabledFirst(const char *button, const Opening &opening)
{
    return [button, opening](MainWindow *window) -> QWidget * {
        if (QPushButton *pressed = mainButton(window, button))
            pressed->setEnabled(true);
        return opening(window);
    };
}

Preparation nothing()
{
    return [](MainWindow *) {};
}

Preparation motorMode(int mode)
{
    return [mode](MainWindow *) { GcfgDataMotor::instance()->setMotorMode(mode); };
}

Preparation flickerDisplayType(int type)
{
    return [type](MainWindow *) { GcfgDataFlicker::instance()->setDisplayType(type); };
}

Preparation independentIntegration(bool on)
{
    return [on](MainWindow *) { GcfgDataInteg::instance()->setIntegIndep(on ? 1 : 0); };
}

// The first shown tab widget under the root whose tabs are not yet being walked.
QTabWidget *nextTabs(QWidget *root, const QSet<QTabWidget *> &walked)
{
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        if (tabs->isVisible() && tabs->window() == root->window() && !walked.contains(tabs))
            return tabs;
    }
    return nullptr;
}

// Reads the root with every combination of its tabs shown.
void readEveryTab(QWidget *root, const QString &window, const QString &page, QSet<QTabWidget *> &walked,
                  QStringList &found)
{
    QTabWidget *tabs = nextTabs(root, walked);
    if (!tabs) {
        // ZENTO_SWEEP_PICTURES names a folder that keeps what each page looked like.
        const QString pictures = qEnvironmentVariable("ZENTO_SWEEP_PICTURES");
        if (!pictures.isEmpty()) {
            QString file = window + QLatin1Char('_') + page;
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
            root->grab().save(pictures + QLatin1Char('/') + file + QLatin1String(".png"));
        }
        for (const QString &offence : PageReadability::offences(root, window, page.isEmpty() ? "-" : page)) {
            if (!found.contains(offence))
                found << offence;
        }
        return;
    }
    walked.insert(tabs);
    const int shown = tabs->currentIndex();
    for (int index = 0; index < tabs->count(); ++index) {
        if (!tabs->isTabEnabled(index))
            continue;
        tabs->setCurrentIndex(index);
        if (!QTest::qWaitFor([tabs] { return tabs->currentWidget()->isVisible(); }, WaitMs))
            found << QStringLiteral("%1 / %2: tab %3 did not show").arg(window, page, tabs->tabText(index));
        // What the page does once shown (its scroll bars' decision among it) runs before it is read.
        QCoreApplication::processEvents();
        const QString name = tabs->tabText(index).remove(QLatin1Char('&'));
        readEveryTab(root, window, page.isEmpty() ? name : page + QLatin1String(" > ") + name, walked, found);
    }
    tabs->setCurrentIndex(shown);
    walked.remove(tabs);
}

} // namespace

Q_DECLARE_METATYPE(Preparation)
Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(Step)

class PageSweepTest : public QObject
{
    Q_OBJECT

public:
    explicit PageSweepTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyPageReadsAndReaches_data();
    void everyPageReadsAndReaches();

private:
    MainWindow *window() const { return m_session.window(); }

    FrozenFrameSession m_session;
};

void PageSweepTest::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
    AnalyzerHardware::install();
    // The pointer away from the window: no control shows its hover look.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    // The motor card in the eighth slot, where the motor window looks for it.
    SessionSetup setup;
    setup.elements.removeAll(GlobalData::ElementCount - 1);
    setup.motorInSlot8 = true;
    QVERIFY(m_session.start(setup));
    window()->move(0, 0);
    window()->resize(CellSize);
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_COMPARE_WITH_TIMEOUT(window()->size(), CellSize, WaitMs);
}

void PageSweepTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

// Every window the row left open goes, the row's own and any a display
// opened with it, so that the next row finds the window it opens.
void PageSweepTest::cleanup()
{
    for (QWidget *shown : shownTopLevels()) {
        if (shown != window())
            shown->close();
    }
}

void PageSweepTest::everyPageReadsAndReaches_data()
{
    QTest::addColumn<Preparation>("preparation");
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<Step>("step");

    const auto add = [](const char *name, const Preparation &preparation, const Opening &opening,
                        const Step &step = Step([](QWidget *) {})) { QTest::newRow(name) << preparation << opening << step; };
    // Clicks the named button of the opened window.
    const auto click = [](const char *button) {
        return Step([button](QWidget *root) {
            if (auto *pressed = root->findChild<QAbstractButton *>(QLatin1String(button)))
                pressed->click();
        });
    };
    add("Main window", nothing(), [](MainWindow *window) -> QWidget * { return display("btn_NumericUI")(window) ? window : nullptr; });
    add("Numeric", nothing(), display("btn_NumericUI"));
    add("Numeric settings", nothing(), settingsOf(display("btn_NumericUI"), "WinNumeric"));
    add("Wave", nothing(), display("btn_WaveUI"));
    add("Wave settings", nothing(), settingsOf(display("btn_WaveUI"), "WinWave"));
    add("Trend", nothing(), display("btn_TrendUI"));
    add("Trend settings", nothing(), settingsOf(display("btn_TrendUI"), "WinTrend"));
    add("Bar", nothing(), display("btn_BarUI"));
    add("Bar settings", nothing(), settingsOf(display("btn_BarUI"), "WinBar"));
    add("FFT", nothing(), display("btn_FFTUI"));
    add("FFT settings", nothing(), settingsOf(display("btn_FFTUI"), "WinFFT"));
    add("Vector", nothing(), display("btn_VectorUI"));
    add("Vector settings", nothing(), settingsOf(display("btn_VectorUI"), "WinVector"));
    add("IEC", nothing(), display("btn_IEC"));
    add("IEC settings", nothing(), settingsOf(display("btn_IEC"), "WinIECHarmonic"));
    for (int type = 0; type < 3; ++type) {
        const QByteArray name = "Flicker type " + QByteArray::number(type);
        add(name.constData(), flickerDisplayType(type), display("btn_FlickerUI"));
        add((name + " settings").constData(), flickerDisplayType(type), settingsOf(display("btn_FlickerUI"), "WinFlicker"));
    }
    add("Motor single", motorMode(GcfgDataMotor::SingleMotor), furtherDisplay(&Ui::OtherWidget::motorButton, "WinMotor"));
    add("Motor single settings", motorMode(GcfgDataMotor::SingleMotor),
        settingsOf(furtherDisplay(&Ui::OtherWidget::motorButton, "WinMotor"), "WinMotor"));
    add("Motor dual", motorMode(GcfgDataMotor::TwoMotors), furtherDisplay(&Ui::OtherWidget::motorButton, "WinMotor"));
    add("Motor dual settings", motorMode(GcfgDataMotor::TwoMotors),
        settingsOf(furtherDisplay(&Ui::OtherWidget::motorButton, "WinMotor"), "WinMotor"));
    add("X-Y", nothing(), furtherDisplay(&Ui::OtherWidget::xyButton, "WinXYDataViewWidget"));
    add("X-Y settings", nothing(), settingsOf(furtherDisplay(&Ui::OtherWidget::xyButton, "WinXYDataViewWidget"), "WinXYDataViewWidget"));
    add("Cycle", nothing(), furtherDisplay(&Ui::OtherWidget::cycleButton, "CycleMeasureWidget"));
    add("Cycle settings", nothing(), settingsOf(furtherDisplay(&Ui::OtherWidget::cycleButton, "CycleMeasureWidget"), "CycleMeasureWidget"));
    add("LVRT", nothing(), furtherDisplay(&Ui::OtherWidget::lvrtButton, "WinLVRT"));
    add("LVRT settings", nothing(), settingsOf(furtherDisplay(&Ui::OtherWidget::lvrtButton, "WinLVRT"), "WinLVRT"));
    // A wiring group maps the functions of each of its elements: three columns.
    add("LVRT settings of a wiring group", nothing(), settingsOf(furtherDisplay(&Ui::OtherWidget::lvrtButton, "WinLVRT"), "WinLVRT"),
        click("radioBtn_SigmaA"));
    add("Master/slave", nothing(), furtherDisplay(&Ui::OtherWidget::masterSlaveButton, "MasterSlave"));
    add("Master/slave settings", nothing(), settingsOf(furtherDisplay(&Ui::OtherWidget::masterSlaveButton, "MasterSlave"), "MasterSlave"));
    add("Replay", nothing(), furtherDisplay(&Ui::OtherWidget::replayButton, "Replay"));
    add("File explorer", nothing(), enabledFirst("FileManagerBtn", display("FileManagerBtn")));
    add("Further functions", nothing(), windowOfButton("btn_AllView"));
    add("Integration normal settings", independentIntegration(false), windowOfButton("btn_IntgSetting"));
    add("Integration independent settings", independentIntegration(true), windowOfButton("btn_IntgSetting"));
    add("Range", nothing(), windowOfButton("pushButton_measure"));
    add("Settings", nothing(), windowOfButton("pushButton_configure"));
    add("Storage settings", nothing(), windowOfButton("btn_StoreSetting"));
    // Saving and printing go with the window shown: the IEC window's and the flicker window's.
    for (const char *shown : {"btn_IEC", "btn_FlickerUI"}) {
        const QByteArray over = QByteArray(" over ") + (shown == QLatin1String("btn_IEC") ? "IEC" : "flicker");
        for (const char *button : {"FileSave", "PrintSetting"}) {
            const QByteArray name = (button == QLatin1String("FileSave") ? "File save settings" : "Print panel") + over;
            add(name.constData(), nothing(), [shown, button](MainWindow *window) -> QWidget * {
                if (!display(shown)(window))
                    return nullptr;
                return enabledFirst(button, windowOfButton(button))(window);
            });
        }
    }
}

void PageSweepTest::everyPageReadsAndReaches()
{
    QFETCH(Preparation, preparation);
    QFETCH(Opening, opening);
    QFETCH(Step, step);
    preparation(window());
    QWidget *root = opening(window());
    QVERIFY2(root, "the window did not show");
    step(root);
    QCoreApplication::processEvents();
    QSet<QTabWidget *> walked;
    QStringList found;
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    readEveryTab(root, name, QString(), walked, found);
    // The program's own style sheets name images for every window.
    for (const QString &image : PageReadability::missingImages(qApp->styleSheet()))
        found << QStringLiteral("%1 / application style sheet / -: names image %2, which the resources lack").arg(name, image);
    for (const QString &offence : qAsConst(found))
        qInfo().noquote() << offence;
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 offences").arg(found.size())));
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<PageSweepTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_pagesweep.moc"
