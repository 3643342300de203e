// The numeric window switched through its four pages by a user, on a real X
// display: in the main window connected to the simulated instrument (one
// frozen frame with known readings and harmonics), a right click on the
// numeric window opens its settings page, and each page button pressed there
// tells the instrument the page, asks for that page's data, and the window
// then shows the frame's values in the page's cells.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataNumeric.h"
#include "InstrumentCommandLog.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "NumericAllCellImage.h"
#include "NumericCellImage.h"
#include "NumericHarmonicPage.h"
#include "NumericSettingView.h"
#include "NumericSettingWidget.h"
#include "WinNumeric.h"
#include "WinNumeric_itemAll.h"
#include "WinNumeric_itemHarmonicDouble.h"
#include "WinNumeric_itemHarmonicSingle.h"
#include "WinNumeric_itemNum.h"
#include "X11TestDisplay.h"

#include <QAbstractButton>
#include <QTableView>

#include <functional>

using namespace FrozenFrame;

namespace {
constexpr quint32 SentRecords = 51;

// The window starts on the double list, so that "Customize" has a page to
// leave; the item view's first two items are Urms1 and Urms2.
const QByteArray SettingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\nNumeric\\PageMode=6\n"
                            "Numeric\\Item32-num0-channel=0\nNumeric\\Item32-num0-func=1\n"
                            "Numeric\\Item32-num1-channel=1\nNumeric\\Item32-num1-func=1\n";

// Element 1 reads 230.5 V with λ 0.5, its order k 100 + k volts with an hdf
// of 2.5 + k percent; element 2 reads 123.4 V.
void frozenFrame(FrameImage &image)
{
    namespace L = WireLayout;
    setRanges300V5A(image);
    image.setFloat(L::elementBasic(0) + L::Basic::Urms, 230.5f);
    setEveryPowerRecord(image, L::elementBasic(0), L::Power::Lambda, 0.5f);
    image.setU32(L::elementSummary(0) + L::Summary::RecordCount, SentRecords);
    for (quint32 order = 0; order < SentRecords; ++order) {
        image.setFloat(L::elementHarmonic(0, int(order)) + L::Harmonic::U, 100.0f + order);
        image.setFloat(L::elementHarmonic(0, int(order)) + L::Harmonic::Uhdf, 2.5f + order);
    }
    image.setFloat(L::elementBasic(1) + L::Basic::Urms, 123.4f);
}

// The frozen frame with element 1's Urms and harmonic voltages moved by `volts`.
std::function<void(FrameImage &)> movedFrame(float volts)
{
    return [volts](FrameImage &image) {
        namespace L = WireLayout;
        frozenFrame(image);
        image.setFloat(L::elementBasic(0) + L::Basic::Urms, 230.5f + volts);
        for (quint32 order = 0; order < SentRecords; ++order)
            image.setFloat(L::elementHarmonic(0, int(order)) + L::Harmonic::U, 100.0f + order + volts);
    };
}

using CellPainter = std::function<QImage(const QSize &, QImage::Format, const QTableView *)>;
using ViewOfWindow = std::function<QTableView *(const WinNumeric *)>;

// A cell of the shown page and what the test paints for it.
struct ExpectedCell
{
    QString name;
    ViewOfWindow view;
    int row = 0;
    int column = 0;
    CellPainter painter;
};

CellPainter itemCell(const QString &picture, const QColor &pen, const QString &text)
{
    return [=](const QSize &size, QImage::Format format, const QTableView *view) {
        return numericCellImage(size, format, NumericCellLook{PageBackground, picture, pen, view->font()}, text);
    };
}

// A cell of the all-items page's row that its sub-page selects.
CellPainter selectedAllCell(const QString &text)
{
    return [=](const QSize &size, QImage::Format format, const QTableView *view) {
        const NumericAllCellLook look{QStringLiteral(":/numeric/double_littleToggleTitle.png"), Qt::white, view->font()};
        return numericAllCellImage(size, format, view->palette().color(QPalette::Highlight), look, text);
    };
}

CellPainter listCell(const QString &picture, const QColor &pen, const QString &text, bool elementList)
{
    return [=](const QSize &size, QImage::Format format, const QTableView *view) {
        return numericListCellImage(size, format, NumericCellLook{PageBackground, picture, pen, view->font()}, text,
                                    elementList);
    };
}

const QString ListValue = QStringLiteral(":/numeric/double_valueTitle.png");

// A point of the window over neither a table nor a button, where a right
// press selects nothing.
bool quietPoint(const QWidget *window, QPoint *point)
{
    constexpr int Step = 7;
    for (int y = Step; y < window->height(); y += Step) {
        for (int x = Step; x < window->width(); x += Step) {
            bool quiet = true;
            for (const QWidget *under = window->childAt(x, y); under && under != window; under = under->parentWidget())
                quiet = quiet && !qobject_cast<const QAbstractScrollArea *>(under)
                        && !qobject_cast<const QAbstractButton *>(under);
            if (quiet) {
                *point = QPoint(x, y);
                return true;
            }
        }
    }
    return false;
}

QTableView *itemTable(const WinNumeric *window)
{
    return window->itemPage()->table();
}
QTableView *allItemsFirstTable(const WinNumeric *window)
{
    return window->allItemsPage()->table(WinNumeric_itemAll::Page1Table);
}
QTableView *singleList(const WinNumeric *window)
{
    return window->singleListPage()->shownRightTable();
}
QTableView *doubleList(const WinNumeric *window)
{
    return window->doubleListPage()->shownRightTable();
}
QTableView *doubleElementList(const WinNumeric *window)
{
    return window->doubleListPage()->shownLeftTable();
}
} // namespace

Q_DECLARE_METATYPE(QList<ExpectedCell>)
Q_DECLARE_METATYPE(ViewOfWindow)

class NumericPageSwitchTest : public QObject
{
    Q_OBJECT

public:
    explicit NumericPageSwitchTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesFirstShownLaterFollowTheFrames_data();
    void pagesFirstShownLaterFollowTheFrames();
    void rightClickOpensTheSettingsPage();
    void pageButtonsShowTheirPages_data();
    void pageButtonsShowTheirPages();

private:
    MainWindow *mainWindow() const { return m_session.window(); }
    WinNumeric *numeric() const { return mainWindow()->measureWindows()->numeric(); }
    NumericSettingWidget *settingsPage() const { return numeric()->settingsView()->form(); }
    // The cell, cut from a picture of the whole numeric window, equals the
    // test's painting once a frame has been drawn.
    bool cellShows(const ExpectedCell &cell);
    QStringList takeCommands() { return takeInstrumentCommands(m_session.instrument(), WaitMs); }

    // The instrument sends the frozen frame moved by `volts` from its next frame on.
    void sendMovedFrames(float volts);

    FrozenFrameSession m_session;
};

void NumericPageSwitchTest::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
    SessionSetup setup;
    setup.settingsFile = SettingsFile;
    setup.frozenFrame = frozenFrame;
    QVERIFY(m_session.start(setup));
    QVERIFY(m_session.showWindow());
    QVERIFY(numeric());
    QTRY_VERIFY_WITH_TIMEOUT(numeric()->isVisible(), WaitMs);
    QCOMPARE(GcfgDataNumeric::instance()->getPageMode(), int(GcfgDataNumeric::Double));
    // After the first frame the flicker model asks a few times for IFS data
    // on a timer of its own; those requests are over before the clicks.
    const QString ifsQuery = QString::fromLatin1(FlickerCommands::IfsDataQuery).trimmed();
    QTRY_COMPARE_WITH_TIMEOUT(m_session.instrument()->commands().count(ifsQuery), GcfgDataFlicker::IfsRequestLimit,
                              WaitMs);
}

void NumericPageSwitchTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void NumericPageSwitchTest::sendMovedFrames(float volts)
{
    SessionSetup moved = m_session.sessionInstrument()->setup();
    moved.frozenFrame = movedFrame(volts);
    m_session.sessionInstrument()->setSetup(moved);
}

void NumericPageSwitchTest::pagesFirstShownLaterFollowTheFrames_data()
{
    QTest::addColumn<int>("pageMode");
    QTest::addColumn<int>("singleListPage");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<ViewOfWindow>("view");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("listCellLook");
    QTest::addColumn<double>("firstVolts");

    const QString clear = QStringLiteral(":ClEar:DATA:TPYE");
    const QString basic = QStringLiteral(":BASical:DATA?");
    const QString sigmaBasic = QStringLiteral("SIGMa:BASical:DATA?");
    const QStringList listTail{":HARMonics:DATA? 0,1", ":HARMonics:DATA? 501,1", ":VECT:DATA?"};
    // Urms of element 1 in the selected first row of the first sub-page.
    QTest::newRow("all items") << int(GcfgDataNumeric::ItemAll) << 1
                               << QStringList{"DISPlay:NUMeric:WINDow ITEMall", clear, basic, sigmaBasic}
                               << ViewOfWindow(allItemsFirstTable) << 0 << 1 << false << 230.5;
    // The list was turned to its second page before it was first shown: U1
    // of order 41 stands where order 1 stands on the first.
    QTest::newRow("single list turned to page 2")
        << int(GcfgDataNumeric::Single) << 2
        << QStringList{"DISPlay:NUMeric:WINDow SINGle", clear, basic, sigmaBasic, ":HARMonics:DATA? 41,40"} + listTail
        << ViewOfWindow(singleList) << 2 << 1 << true << 141.0;
}

// The pages the window did not show at the first frame make their tables
// when first shown, many frames later: they show the frame of that moment
// and follow the frames after it, and the instrument is asked for the data of
// the list page they were turned to meanwhile.
void NumericPageSwitchTest::pagesFirstShownLaterFollowTheFrames()
{
    QFETCH(int, pageMode);
    QFETCH(int, singleListPage);
    QFETCH(QStringList, commands);
    QFETCH(ViewOfWindow, view);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, listCellLook);
    QFETCH(double, firstVolts);

    WinNumeric *window = numeric();
    GcfgDataNumeric *model = GcfgDataNumeric::instance();
    const bool made = pageMode == GcfgDataNumeric::ItemAll ? window->allItemsPage()->hasContents()
                                                           : window->singleListPage()->hasContents();
    QVERIFY2(!made, "the page was made before it was first shown");
    const int framesBefore = m_session.sessionInstrument()->framesSent();
    QTRY_VERIFY_WITH_TIMEOUT(m_session.sessionInstrument()->framesSent() >= framesBefore + 3, WaitMs);

    const auto cellReading = [&](float volts) {
        const QString text = QString::number(firstVolts + volts, 'f', 3) + QLatin1Char(' ');
        const CellPainter painter = listCellLook ? listCell(ListValue, Qt::black, text, false) : selectedAllCell(text);
        return ExpectedCell{text, view, row, column, painter};
    };
    sendMovedFrames(1.25f);
    model->slotHarmList_changeSinglePage(singleListPage);
    takeCommands();
    model->setPageMode(pageMode);
    QCOMPARE(takeCommands().join(QLatin1String(" | ")), commands.join(QLatin1String(" | ")));
    QVERIFY2(cellShows(cellReading(1.25f)), "the page first shown does not show the frame of the moment");
    sendMovedFrames(2.5f);
    QVERIFY2(cellShows(cellReading(2.5f)), "the page does not follow the frames");

    // Back to the window's start for the tests that follow.
    SessionSetup frozen = m_session.sessionInstrument()->setup();
    frozen.frozenFrame = frozenFrame;
    m_session.sessionInstrument()->setSetup(frozen);
    model->slotHarmList_changeSinglePage(1);
    model->setPageMode(GcfgDataNumeric::Double);
    takeCommands();
}

void NumericPageSwitchTest::rightClickOpensTheSettingsPage()
{
    NumericSettingWidget *page = settingsPage();
    QVERIFY(!page->isVisible());
    QPoint at;
    QVERIFY(quietPoint(numeric(), &at));
    const QPoint inWindow = numeric()->mapTo(mainWindow(), at);
    // The connecting overlay over the main window goes with the second frame.
    QTRY_VERIFY_WITH_TIMEOUT(numeric()->isAncestorOf(mainWindow()->childAt(inWindow)), WaitMs);
    QTest::mouseClick(mainWindow()->windowHandle(), Qt::RightButton, {}, inWindow);
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), WaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(page));
    takeCommands();
}

void NumericPageSwitchTest::pageButtonsShowTheirPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("pageMode");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QList<ExpectedCell>>("cells");

    const QString clear = QStringLiteral(":ClEar:DATA:TPYE");
    const QString basic = QStringLiteral(":BASical:DATA?");
    const QString sigmaBasic = QStringLiteral("SIGMa:BASical:DATA?");
    const QStringList listTail{":HARMonics:DATA? 0,1", ":HARMonics:DATA? 501,1", ":VECT:DATA?"};
    const QString itemValue = QStringLiteral(":/numeric/itemValue.png");

    // Pressed in this order, each from the page the one before left shown.
    // The item view tells its item page and asks for its data itself, before
    // the window asks once more.
    const QStringList itemQueries{clear, basic, sigmaBasic};
    QTest::newRow("Customize") << "Customize" << int(GcfgDataNumeric::Item32)
                               << QStringList{"DISPlay:NUMeric:WINDow ITEM32", ":DISPlay:NUMeric:CUSTom:PAGE 1"}
                                      + itemQueries + itemQueries
                               << QList<ExpectedCell>{
                                      {"Urms1", itemTable, 0, 1, itemCell(itemValue, Qt::white, "230.500  V")},
                                      {"Urms2", itemTable, 1, 1, itemCell(itemValue, Qt::white, "123.400  V")}};
    QTest::newRow("All Items") << "All Items" << int(GcfgDataNumeric::ItemAll)
                               << QStringList{"DISPlay:NUMeric:WINDow ITEMall", clear, basic, sigmaBasic}
                               << QList<ExpectedCell>{
                                      {"Urms of element 1", allItemsFirstTable, 0, 1, selectedAllCell("230.500 ")},
                                      {"Urms of element 2", allItemsFirstTable, 0, 2, selectedAllCell("123.400 ")}};
    QTest::newRow("Single Hrm") << "Single Hrm" << int(GcfgDataNumeric::Single)
                                << QStringList{"DISPlay:NUMeric:WINDow SINGle", clear, basic, sigmaBasic,
                                               ":HARMonics:DATA? 1,40"} + listTail
                                << QList<ExpectedCell>{
                                       {"U1 of order 1", singleList, 2, 1, listCell(ListValue, Qt::black, "101.000 ", false)},
                                       {"hdf of order 2", singleList, 2, 5, listCell(ListValue, Qt::black, "4.50000", false)}};
    QTest::newRow("Double Hrm") << "Double Hrm" << int(GcfgDataNumeric::Double)
                                << QStringList{"DISPlay:NUMeric:WINDow DOUBle", clear, basic, sigmaBasic,
                                               ":HARMonics:DATA? 1,20"} + listTail
                                << QList<ExpectedCell>{
                                       {"U1 of order 1", doubleList, 3, 1, listCell(ListValue, Qt::black, "101.000 ", false)},
                                       {"hdf of order 20", doubleList, 22, 2, listCell(ListValue, Qt::black, "22.5000", false)},
                                       {"Urms1 in the element list", doubleElementList, 3, 1,
                                        listCell(":/numeric/std_value.png", Qt::white, "230.500 ", true)}};
}

void NumericPageSwitchTest::pageButtonsShowTheirPages()
{
    QFETCH(QString, button);
    QFETCH(int, pageMode);
    QFETCH(QStringList, commands);
    QFETCH(QList<ExpectedCell>, cells);

    NumericSettingWidget *page = settingsPage();
    QVERIFY2(page->isVisible(), "the right click opened no settings page");
    QAbstractButton *pageButton = nullptr;
    for (QAbstractButton *candidate : page->findChildren<QAbstractButton *>()) {
        if (candidate->text() == button && candidate->isVisible())
            pageButton = candidate;
    }
    QVERIFY(pageButton);
    takeCommands();
    QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {},
                      pageButton->mapTo(page, pageButton->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(GcfgDataNumeric::instance()->getPageMode(), pageMode, WaitMs);
    // Joined, so that a difference shows both lists.
    QCOMPARE(takeCommands().join(QLatin1String(" | ")),
             commands.join(QLatin1String(" | ")));

    for (const ExpectedCell &cell : cells)
        QVERIFY2(cellShows(cell), qPrintable(cell.name));
}

bool NumericPageSwitchTest::cellShows(const ExpectedCell &cell)
{
    WinNumeric *window = numeric();
    QTableView *view = cell.view(window);
    if (!view || !view->isVisible())
        return false;
    const QModelIndex index = view->model()->index(cell.row, cell.column);
    CellImages images;
    const QString stem = QStringLiteral("numeric_switch_%1_%2_%3")
                             .arg(GcfgDataNumeric::instance()->getPageMode())
                             .arg(cell.row)
                             .arg(cell.column);
    const bool same = waitForFrozenCell(images, stem, [&](CellImages &taken) {
        const QRect rect = view->visualRect(index);
        taken.drawn = grabCell(window, view->viewport(), rect);
        taken.expected = cell.painter(rect.size(), taken.drawn.format(), view);
        return taken.drawn == taken.expected;
    });
    if (!same)
        qWarning("%s: the cell reads \"%s\"", qPrintable(cell.name), qPrintable(index.data().toString()));
    return same;
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<NumericPageSwitchTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_numericpageswitch.moc"
