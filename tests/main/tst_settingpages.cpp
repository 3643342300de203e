// Every settings page as a user opens it: a right click into its display, in
// a copy of the launcher's cell size on the virtual X server, connected to the
// simulated instrument. Each tab of a page is drawn and read back: its
// captions must be among the texts a user sees (a text hidden under a child
// widget does not count), its option texts must stand out from the page, each
// radio group must show one chosen mark, no control may be cut by its
// container, and the page must lie within the copy's window.
#include <QtTest>

#include "BaseSettingWidget.h"
#include "FrozenFrameSession.h"
#include "AnalyzerHardware.h"
#include "GPowerAnalyzer.h"
#include "MainWindow.h"
#include "SettingView.h"
#include "ui_MainWindow.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "PageReadability.h"
#include "PrintSettingView.h"
#include "RecordingPaintDevice.h"
#include "SettingsKeys.h"
#include "WinBar.h"
#include "WinFFT.h"
#include "WinNumeric.h"
#include "WinTrend.h"
#include "WinVector.h"
#include "WinWave.h"
#include "X11TestDisplay.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QDateTime>

namespace {

using FrozenFrame::WaitMs;

// A copy's window in the launcher's cell at the launcher's first size: as
// high as the cell's smallest frame (750) inside its one-pixel border, as wide
// as the copy's window can be (1280).
constexpr QSize CellSize(1280, 748);

enum Display { Numeric, Wave, Trend, Bar, Fft, Vector };

QWidget *displayWindow(MeasureWindows *windows, Display display)
{
    switch (display) {
    case Numeric: return windows->numeric();
    case Wave: return windows->wave();
    case Trend: return windows->trend();
    case Bar: return windows->bar();
    case Fft: return windows->fft();
    case Vector: return windows->vector();
    }
    return nullptr;
}

// The page's own tab widget: the one no other tab widget holds.
QTabWidget *outerTabs(QWidget *page)
{
    for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
        bool nested = false;
        for (QWidget *up = tabs->parentWidget(); up && up != page; up = up->parentWidget())
            nested |= qobject_cast<QTabWidget *>(up) != nullptr;
        if (!nested)
            return tabs;
    }
    return nullptr;
}

QList<QWidget *> shownWidgets(QWidget *page)
{
    QList<QWidget *> shown;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (widget->isVisible() && !widget->isWindow())
            shown << widget;
    }
    return shown;
}

// The texts a user sees on the page: each widget drawn alone, the pieces of
// one baseline joined, a text under a child widget left out.
QStringList seenTexts(QWidget *page)
{
    QStringList seen;
    for (QWidget *widget : QList<QWidget *>{page} + shownWidgets(page)) {
        RecordingPaintDevice device(widget->size());
        device.record(widget);
        const auto &texts = device.texts();
        for (int first = 0; first < texts.size();) {
            QString line = texts.at(first).text;
            int next = first + 1;
            while (next < texts.size() && texts.at(next).position.y() == texts.at(first).position.y())
                line += texts.at(next++).text;
            if (!PageReadability::coveredByChild(widget, texts.at(first).position.toPoint()))
                seen << line.trimmed();
            first = next;
        }
    }
    return seen;
}

bool isControl(const QWidget *widget)
{
    if (qobject_cast<const QTabBar *>(widget->parentWidget()))
        return false;
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget)
           || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTabBar *>(widget);
}

// Inside a scroll area's viewport a control may lie outside: the area scrolls it in.
bool scrolled(const QWidget *widget, const QWidget *page)
{
    for (const QWidget *up = widget->parentWidget(); up && up != page; up = up->parentWidget()) {
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(up->parentWidget()); area && area->viewport() == up)
            return true;
    }
    return false;
}

// Controls that their container cuts off, or that reach past the page.
QStringList cutControls(QWidget *page)
{
    QStringList cut;
    for (QWidget *widget : shownWidgets(page)) {
        if (!isControl(widget) || scrolled(widget, page))
            continue;
        const QRect inPage(widget->mapTo(page, QPoint(0, 0)), widget->size());
        if (!widget->parentWidget()->rect().contains(widget->geometry()) || !page->rect().contains(inPage)) {
            cut << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                       .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                       .arg(inPage.x())
                       .arg(inPage.y())
                       .arg(inPage.width())
                       .arg(inPage.height());
        }
    }
    return cut;
}

// The indicator of a radio button as it is drawn now.
QImage indicatorOf(QRadioButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    return button->grab(indicator).toImage();
}

// The shown radio buttons by the group that makes them exclusive.
QMap<QObject *, QList<QRadioButton *>> shownRadioGroups(QWidget *page)
{
    QMap<QObject *, QList<QRadioButton *>> groups;
    for (QWidget *widget : shownWidgets(page)) {
        auto *radio = qobject_cast<QRadioButton *>(widget);
        if (!radio)
            continue;
        if (radio->group())
            groups[radio->group()] << radio;
        else if (radio->autoExclusive())
            groups[radio->parentWidget()] << radio;
    }
    return groups;
}

// A group whose choice cannot be seen: none or several chosen, or the chosen
// mark drawn like the others.
QStringList unclearRadioGroups(QWidget *page)
{
    QStringList unclear;
    const auto groups = shownRadioGroups(page);
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        QStringList names;
        QList<QRadioButton *> chosen;
        for (QRadioButton *radio : group.value()) {
            names << radio->text();
            if (radio->isChecked())
                chosen << radio;
        }
        if (chosen.size() != 1) {
            unclear << QStringLiteral("%1 chosen of %2").arg(chosen.size()).arg(names.join(QLatin1Char('/')));
            continue;
        }
        const QImage mark = indicatorOf(chosen.first());
        for (QRadioButton *radio : group.value()) {
            if (radio != chosen.first() && indicatorOf(radio) == mark)
                unclear << QStringLiteral("%1 drawn like the chosen %2").arg(radio->text(), chosen.first()->text());
        }
    }
    return unclear;
}

// Option texts (radio buttons, check boxes) drawn in a colour too close to
// the page behind them, sampled at the button's top right corner, above and
// past its text.
QStringList faintOptionTexts(QWidget *page)
{
    using PageReadability::LeastContrast;
    QStringList faint;
    for (QWidget *widget : shownWidgets(page)) {
        auto *option = qobject_cast<QAbstractButton *>(widget);
        if (!option || option->text().isEmpty()
            || !(qobject_cast<QRadioButton *>(widget) || qobject_cast<QCheckBox *>(widget)))
            continue;
        // Scrolled out of the page's view, it shows nothing to compare.
        if (option->visibleRegion().boundingRect() != option->rect())
            continue;
        RecordingPaintDevice device(option->size());
        device.record(option);
        if (device.texts().isEmpty())
            continue;
        const QImage drawn = page->grab(QRect(option->mapTo(page, QPoint(0, 0)), option->size())).toImage();
        const QColor behind = drawn.pixelColor(drawn.width() - 2, 1);
        const QColor text = device.texts().first().color;
        if (PageReadability::contrast(text, behind) < LeastContrast)
            faint << QStringLiteral("%1 (%2 on %3)").arg(option->text(), text.name(), behind.name());
    }
    return faint;
}

} // namespace

class SettingPagesTest : public QObject
{
    Q_OBJECT

public:
    explicit SettingPagesTest(QUdpSocket *launcher)
        : m_session(launcher)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void pagesShowTheirCaptionsAndChoicesWithinTheWindow_data();
    void pagesShowTheirCaptionsAndChoicesWithinTheWindow();
    void printPanelShowsTheStoredSettings();
    void settingsPanelOpensOnTheSystemInformation();

private:
    MainWindow *window() const { return m_session.window(); }
    // Opens the display's settings page as a right click does; null when none shows.
    BaseSettingWidget *openPage(Display display);

    FrozenFrameSession m_session;
    QPointer<BaseSettingWidget> m_page;
};

void SettingPagesTest::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
    // The installed cards, as program start reads them.
    AnalyzerHardware::install();
    QVERIFY(m_session.start(SessionSetup()));
    window()->move(0, 0);
    window()->resize(CellSize);
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_COMPARE_WITH_TIMEOUT(window()->size(), CellSize, WaitMs);
}

void SettingPagesTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void SettingPagesTest::cleanup()
{
    if (m_page)
        m_page->close();
}

// The print panel opened with the main window's Print button draws the stored
// title and comment, and "Color" and "Paper" as the chosen buttons.
void SettingPagesTest::printPanelShowsTheStoredSettings()
{
    QSettings *config = window()->configuration();
    QVERIFY(config);
    config->setValue(SettingsKeys::PrintReportTitle, QStringLiteral("Lab report"));
    config->setValue(SettingsKeys::PrintReportComment, QStringLiteral("Bench 3"));
    config->remove(SettingsKeys::PrintReportColor);
    config->remove(SettingsKeys::PrintReportForm);
    window()->form()->PrintSetting->setEnabled(true);
    window()->form()->PrintSetting->click();
    auto *panel = static_cast<BaseSettingWidget *>(window()->printSettingView()->form());
    m_page = panel;
    QVERIFY(QTest::qWaitForWindowExposed(panel));

    QPicture picture;
    panel->render(&picture);
    const auto drawn = RecordingPaintDevice::play(picture, panel->size());
    for (const char *text : {"Lab report", "Bench 3", "Color", "Black and White", "Paper", "PDF", "BMP"})
        QVERIFY2(drawn->find(QLatin1String(text)), qPrintable(drawn->textList().join('|')));
    // A chosen button looks like a checked button of its own kind, the others not.
    const auto drawnChecked = [panel](const char *name) {
        auto *button = panel->findChild<QRadioButton *>(QLatin1String(name));
        const QImage shown = button->grab().toImage();
        const bool wasChecked = button->isChecked();
        button->setAutoExclusive(false);
        button->setChecked(true);
        const bool asChecked = button->grab().toImage() == shown;
        button->setChecked(wasChecked);
        button->setAutoExclusive(true);
        return asChecked;
    };
    QVERIFY(drawnChecked("radioBtn_Language0"));
    QVERIFY(drawnChecked("radioBtn_Form0"));
    QVERIFY(!drawnChecked("radioBtn_Language1"));
    QVERIFY(!drawnChecked("radioBtn_Form1"));
}

BaseSettingWidget *SettingPagesTest::openPage(Display display)
{
    QWidget *shownDisplay = displayWindow(window()->measureWindows(), display);
    if (!shownDisplay)
        return nullptr;
    const QPoint centre = shownDisplay->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, centre, shownDisplay->mapToGlobal(centre));
    QApplication::sendEvent(shownDisplay, &rightClick);
    BaseSettingWidget *shown = nullptr;
    const bool exposed = QTest::qWaitFor(
        [&] {
            for (BaseSettingWidget *page : window()->findChildren<BaseSettingWidget *>()) {
                if (page->isVisible())
                    shown = page;
            }
            return shown && QTest::qWaitForWindowExposed(shown, 0);
        },
        WaitMs);
    return exposed ? shown : nullptr;
}

void SettingPagesTest::pagesShowTheirCaptionsAndChoicesWithinTheWindow_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("captions");
    constexpr int NoTabs = -1;
    QTest::newRow("numeric") << int(Numeric) << NoTabs
                             << QStringList{"Display", "Customize", "All Items", "Single Hrm", "Double Hrm"};
    QTest::newRow("wave form") << int(
        Wave) << 0 << QStringList{"Screen Split",   "Time/Div",  "Trigger",         "Mode",       "Slope",
                                  "Trigger Source", "Level",     "Display Setting", "Wave Label", "Scale Value",
                                  "Interpolate",    "Graticule", "Wave Mapping"};
    QTest::newRow("wave item") << int(Wave) << 1
                               << QStringList{"Display",    "Zoom",    "Position",  "Waveform operation",
                                              "Expression", "Range",   "Range/Div", "Unit",
                                              "Label",      "Constant"};
    QTest::newRow("trend item") << int(Trend) << 1 << QStringList{"ALL ON", "ALL OFF"};
    QTest::newRow("wave cursor") << int(Wave) << 2 << QStringList{"Cursor",  "C1+Wave",     "C1+Position",
                                                                  "C2xWave", "C2xPosition", "Linkage"};
    QTest::newRow("trend form") << int(Trend) << 0
                                << QStringList{"Screen Split", "Time/Div",    "Clear Trend",   "Display setting",
                                               "Wave label",   "Scale value", "Interpolation", "Graticule"};
    QTest::newRow("trend cursor") << int(Trend) << 2 << QStringList{"Cursor", "Linkage"};
    QTest::newRow("bar form") << int(Bar) << 0 << QStringList{"Screen Split", "Start Order", "End Order"};
    QTest::newRow("bar item") << int(Bar) << 1 << QStringList{"Element", "Function", "Sort", "Scale Mode"};
    QTest::newRow("bar cursor") << int(Bar) << 2 << QStringList{"Switch", "C1 + Order", "C2 x Order", "Linkage"};
    QTest::newRow("FFT form") << int(Fft) << 0 << QStringList{"Screen Split", "Ponit",    "Sampling Ratio", "Graticule",
                                                              "Scale Value",  "FFT Type", "Window",         "Scope",
                                                              "Start Pos",    "End Pos",  "Vertical Scale"};
    QTest::newRow("FFT item") << int(Fft) << 1
                              << QStringList{"Display", "Location", "Source", "Label", "FFT Zoom", "X Position"};
    QTest::newRow("FFT cursor") << int(Fft) << 2 << QStringList{"Cursor",  "C1+ FFT",      "C1+ Position",
                                                                "C2x FFT", "C2x Position", "Linkage"};
    QTest::newRow("vector") << int(Vector) << NoTabs
                            << QStringList{"Screen Split", "Numeric Display", "Item 1",        "Item 2",
                                           "Item Number",  "U Coefficient",   "I Coefficient", "Sync Mode"};
}

void SettingPagesTest::pagesShowTheirCaptionsAndChoicesWithinTheWindow()
{
    QFETCH(int, display);
    QFETCH(int, tab);
    QFETCH(QStringList, captions);
    m_page = openPage(Display(display));
    QVERIFY(m_page);
    if (tab >= 0) {
        QTabWidget *tabs = outerTabs(m_page);
        QVERIFY(tabs);
        tabs->setCurrentIndex(tab);
        QTRY_VERIFY_WITH_TIMEOUT(tabs->currentWidget()->isVisible(), WaitMs);
    }

    const QStringList seen = seenTexts(m_page);
    for (const QString &caption : qAsConst(captions))
        QVERIFY2(seen.contains(caption), qPrintable(caption + QLatin1String(" not seen among: ") + seen.join('|')));
    const QStringList faint = faintOptionTexts(m_page);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1String("; "))));
    const QStringList unclear = unclearRadioGroups(m_page);
    QVERIFY2(unclear.isEmpty(), qPrintable(unclear.join(QLatin1String("; "))));
    const QStringList cut = cutControls(m_page);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    const QRect copy = window()->frameGeometry();
    QVERIFY2(copy.contains(m_page->frameGeometry()), qPrintable(QStringLiteral("page %1,%2 %3x%4 in a window of %5x%6")
                                                                    .arg(m_page->frameGeometry().x() - copy.x())
                                                                    .arg(m_page->frameGeometry().y() - copy.y())
                                                                    .arg(m_page->width())
                                                                    .arg(m_page->height())
                                                                    .arg(copy.width())
                                                                    .arg(copy.height())));
}

// The settings panel from the main window's button after the connection:
// the System tab on "System Info" with the instrument's cards, and the System
// Config page with the screenshot frame drawn empty and the date and time
// fields on the instrument's data time, as the window's clock shows it.
void SettingPagesTest::settingsPanelOpensOnTheSystemInformation()
{
    GPowerAnalyzer::instance()->slotSetDateTimeShowConnecting();
    QPushButton *configure = window()->form()->pushButton_configure;
    QTRY_VERIFY_WITH_TIMEOUT(configure->isEnabled(), WaitMs);
    // The instrument's time moves on frame by frame: the fill takes it in between.
    const QDateTime before = GPowerAnalyzer::instance()->dataDateTime();
    QTest::mouseClick(configure, Qt::LeftButton);
    const QDateTime after = GPowerAnalyzer::instance()->dataDateTime();
    SettingView *container = window()->getSettingView();
    QWidget *panel = container->form();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    const auto page = [container](const char *view) { return container->findView(QLatin1String(view))->form(); };

    QCOMPARE(panel->findChild<QTabWidget *>("settingTabWidget")->currentWidget(), page("System View"));
    QVERIFY(page("SystemInfo View")->isVisible());
    RecordingPaintDevice cardType(QSize(62, 30));
    cardType.record(page("SystemInfo View")->findChild<QLabel *>("typeLabel_1"));
    QCOMPARE(cardType.textList(), QStringList{"PowerCard"});

    page("System View")->findChild<QTabWidget *>("systemTabWidget")->setCurrentWidget(page("SystemConfig View"));
    QTRY_VERIFY(page("SystemConfig View")->isVisible());
    auto *screenshot = page("SystemConfig View")->findChild<QWidget *>("frame_3");
    QVERIFY(screenshot->isVisible());
    // The frame grabbed with its children looks as the frame drawn alone.
    const QImage drawn = screenshot->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QImage bare(drawn.size(), QImage::Format_ARGB32);
    bare.fill(Qt::transparent);
    screenshot->render(&bare, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QCOMPARE(drawn, bare);
    QStringList fields;
    for (const char *name : {"yearLineEdit", "monthLineEdit", "dayLineEdit", "hourLineEdit", "minuteLineEdit",
                             "secondLineEdit"}) {
        auto *field = page("SystemConfig View")->findChild<QLineEdit *>(name);
        RecordingPaintDevice device(field->size());
        device.record(field);
        fields << device.textList().join(QString()).trimmed();
    }
    const QDateTime shown = QDateTime::fromString(fields.join('-'), QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    QVERIFY2(shown.isValid(), qPrintable(fields.join('-')));
    QVERIFY2(shown >= before.addMSecs(-before.time().msec()) && shown <= after,
             qPrintable(QStringLiteral("%1 not within %2 and %3")
                            .arg(shown.toString(Qt::ISODate), before.toString(Qt::ISODate), after.toString(Qt::ISODate))));
    container->closeWidget();
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<SettingPagesTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_settingpages.moc"
