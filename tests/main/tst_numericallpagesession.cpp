// The numeric window's all-items page in the program against the simulated
// instrument over loopback: the instrument holds one frozen frame with known
// readings, the motor card in the eighth slot and the user-defined functions'
// results, and each sub-page drawn offscreen shows each reading in its cell.
#include <QtTest>

#include "GcfgDataNumeric.h"
#include "LauncherConnection.h"
#include "MainWindow.h"
#include "MainWindowSessionMain.h"
#include "NumericAllCellImage.h"
#include "ProcessObjects.h"
#include "SessionInstrument.h"
#include "WinNumeric_itemAll.h"

#include <QDir>
#include <QTableView>
#include <QUdpSocket>

#include <memory>

Q_DECLARE_METATYPE(IODeviceInterface *)
Q_DECLARE_METATYPE(WinNumeric_itemAll::Table)

namespace {
constexpr quint16 CommandPort = 5026;
constexpr quint16 DataPort = 5027;
constexpr int WaitMs = 20000;
// At the boards' crest factor 3 the range lists run doubled: 300 V and 5 A.
constexpr quint32 Volts300 = 10;
constexpr quint32 Amps5 = 3;
constexpr int MotorSlot = GlobalData::ElementCount - 1;
constexpr int UserFunctionCount = 20;
constexpr int LoadFunction = 2;

// F3 is "Load" in volts.
const QByteArray SettingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n"
                            "UserDef\\F3-Ison=true\nUserDef\\F3-Name=Load\nUserDef\\F3-Unit=V\n";

// Element 2 reads 123.4 V, ΣA's ΔU1 is 2.5 V (its ΔU2 the bench's 2 V), motor
// 1 turns at 1500.
void frozenReadings(G_GLOBAL_DATA_TABLE_TYPE &block)
{
    for (int element = 0; element < MotorSlot; ++element) {
        block.voltageRangeStatus[element] = Volts300;
        block.currentRangeStatus[element] = Amps5;
    }
    block.elements[1].basic.urms = 123.4f;
    block.wiringGroups[0].delta.deltaU1 = 2.5f;
    block.motor.motors[0].speed = 1500.0f;
}

const QColor PageBackground(0xb9, 0xd4, 0xdf);
const QString TableValue = QStringLiteral(":/numeric/all_valueTitle.png");
const QString SelectedValue = QStringLiteral(":/numeric/double_littleToggleTitle.png");
const QString PanelValue = QStringLiteral(":/numeric/all_page3Value.png");
const QString PanelTitle = QStringLiteral(":/numeric/all_page3Title.png");
} // namespace

class NumericAllPageSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit NumericAllPageSessionTest(QUdpSocket *launcher) : m_launcher(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void subPagesShowTheFrameInTheirCells_data();
    void subPagesShowTheFrameInTheirCells();

private:
    QUdpSocket *m_launcher;
    std::unique_ptr<SimulatedInstrument> m_instrument;
    std::unique_ptr<SessionInstrument> m_sessionInstrument;
    MainWindow *m_window = nullptr;
    std::unique_ptr<WinNumeric_itemAll> m_page;
};

void NumericAllPageSessionTest::initTestCase()
{
    qRegisterMetaType<IODeviceInterface *>();
    IODeviceInterface::registerMetaTypes();
    m_instrument.reset(new SimulatedInstrument);
    QVERIFY(m_instrument->startOnRandomLoopback(CommandPort, DataPort));
    SessionSetup setup;
    setup.elements.removeAll(MotorSlot);
    setup.motorInSlot8 = true;
    setup.settingsFile = SettingsFile;
    setup.frozenFrame = frozenReadings;
    for (int function = 0; function < UserFunctionCount; ++function)
        setup.userFunctionResults.append({0, function == LoadFunction ? 1.5f : float(function)});
    m_sessionInstrument.reset(new SessionInstrument(m_instrument.get(), setup));

    int instance = 1;
    m_window = new MainWindow(instance);
    ProcessObjects::setMainWindow(m_window);
    m_window->setDeviceIndex(0);
    // Made before the first frame: the wiring-group tables learn the groups when it is in.
    m_page.reset(new WinNumeric_itemAll);
    QVERIFY(connectThroughLauncher(m_window, m_launcher, *m_instrument, WaitMs));
    // The all-items page is the numeric window's shown page: its sub-pages ask for their data.
    GcfgDataNumeric::instance()->setPageMode(GcfgDataNumeric::ItemAll);
    // The first frame sets up the wiring tables of the window's own page; this one stands alone.
    m_page->slotInitPage4Wiring();
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void NumericAllPageSessionTest::cleanupTestCase()
{
    m_page.reset();
    ProcessObjects::setMainWindow(nullptr);
    delete m_window;
    m_window = nullptr;
    m_instrument.reset();
    m_sessionInstrument.reset();
}

void NumericAllPageSessionTest::subPagesShowTheFrameInTheirCells_data()
{
    QTest::addColumn<int>("subPage");
    QTest::addColumn<WinNumeric_itemAll::Table>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QString>("text");

    // A new sub-page selects the first row of its first table.
    QTest::newRow("Urms of element 2") << 1 << WinNumeric_itemAll::Page1Table << 0 << 2 << SelectedValue
                                       << QColor(Qt::white) << "123.400 ";
    QTest::newRow("Speed1") << 3 << WinNumeric_itemAll::Page3RightTable << 0 << 1 << PanelValue
                            << QColor(Qt::white) << "1.5000 k";
    QTest::newRow("ΔU1 of ΣA") << 4 << WinNumeric_itemAll::Page4LeftTable << 0 << 1 << SelectedValue
                               << QColor(Qt::white) << "2.500 ";
    QTest::newRow("ΔU2 of ΣA") << 4 << WinNumeric_itemAll::Page4LeftTable << 1 << 1 << TableValue
                               << QColor(Qt::black) << "2.000 ";
    QTest::newRow("F3 with its unit") << 5 << WinNumeric_itemAll::Page9LeftTable << 2 << 1 << PanelValue
                                      << QColor(Qt::white) << "1.50000  V";
    QTest::newRow("F3's name") << 5 << WinNumeric_itemAll::Page9LeftTable << 2 << 0 << PanelTitle
                               << QColor(Qt::black) << "Load";
}

void NumericAllPageSessionTest::subPagesShowTheFrameInTheirCells()
{
    QFETCH(int, subPage);
    QFETCH(WinNumeric_itemAll::Table, table);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, picture);
    QFETCH(QColor, pen);
    QFETCH(QString, text);
    const bool selected = picture == SelectedValue;

    m_page->slotPageChanged(subPage);
    QCOMPARE(m_page->currentSubPage(), subPage);
    QTableView *view = m_page->table(table);
    const QModelIndex index = view->model()->index(row, column);
    // Frames keep coming; the cell shows the frozen one once the page has drawn it.
    QImage crop;
    QImage expected;
    const bool same = QTest::qWaitFor(
        [&] {
            const QImage page = m_page->grab().toImage();
            const QRect cell = view->visualRect(index);
            const QPoint origin = view->viewport()->mapTo(m_page.get(), cell.topLeft());
            crop = page.copy(QRect(origin, cell.size()));
            const NumericAllCellLook look{picture, pen, view->font()};
            // The view marks a selected row's cells before the delegate draws them.
            const QColor background = selected ? view->palette().color(QPalette::Highlight) : PageBackground;
            expected = numericAllCellImage(cell.size(), crop.format(), background, look, text);
            return crop == expected;
        },
        WaitMs);
    if (!same) {
        const QString name =
            QDir::temp().filePath(QStringLiteral("numeric_all_page_%1_%2_%3_%4.png").arg(subPage).arg(row).arg(column));
        crop.save(name.arg(QStringLiteral("drawn")));
        expected.save(name.arg(QStringLiteral("expected")));
        QFAIL(qPrintable(QStringLiteral("cell shows \"%1\"").arg(view->model()->data(index).toString())));
    }
}

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<NumericAllPageSessionTest>(argc, argv);
}

#include "tst_numericallpagesession.moc"
