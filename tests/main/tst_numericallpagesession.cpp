// The numeric window's all-items page in the program against the simulated
// instrument over loopback: the instrument holds one frozen frame with known
// readings, the motor card in the eighth slot and the user-defined functions'
// results, and each sub-page drawn offscreen shows each reading in its cell.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "GcfgDataNumeric.h"
#include "MainWindowSessionMain.h"
#include "NumericAllCellImage.h"
#include "WinNumeric_itemAll.h"

#include <QTableView>

#include <memory>

Q_DECLARE_METATYPE(WinNumeric_itemAll::Table)

using namespace FrozenFrame;

namespace {
constexpr int MotorSlot = GlobalData::ElementCount - 1;
constexpr int UserFunctionCount = 20;
constexpr int LoadFunction = 2;

// F3 is "Load" in volts.
const QByteArray SettingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n"
                            "UserDef\\F3-Ison=true\nUserDef\\F3-Name=Load\nUserDef\\F3-Unit=V\n";

// Element 2 reads 123.4 V, ΣA's ΔU1 is 2.5 V and its ΔU2 2 V, motor 1 turns
// at 1500.
void frozenReadings(FrameImage &image)
{
    namespace L = WireLayout;
    setRanges300V5A(image, MotorSlot);
    image.setFloat(L::elementBasic(1) + L::Basic::Urms, 123.4f);
    image.setFloat(L::groupDelta(0) + L::Delta::DeltaU1, 2.5f);
    image.setFloat(L::groupDelta(0) + L::Delta::DeltaU2, 2.0f);
    image.setFloat(L::motorRecord(0) + L::Motor::Speed, 1500.0f);
}

const QString TableValue = QStringLiteral(":/numeric/all_valueTitle.png");
const QString SelectedValue = QStringLiteral(":/numeric/double_littleToggleTitle.png");
const QString PanelValue = QStringLiteral(":/numeric/all_page3Value.png");
const QString PanelTitle = QStringLiteral(":/numeric/all_page3Title.png");
} // namespace

class NumericAllPageSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit NumericAllPageSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void subPagesShowTheFrameInTheirCells_data();
    void subPagesShowTheFrameInTheirCells();

private:
    FrozenFrameSession m_session;
    std::unique_ptr<WinNumeric_itemAll> m_page;
};

void NumericAllPageSessionTest::initTestCase()
{
    SessionSetup setup;
    setup.elements.removeAll(MotorSlot);
    setup.motorInSlot8 = true;
    setup.settingsFile = SettingsFile;
    setup.frozenFrame = frozenReadings;
    for (int function = 0; function < UserFunctionCount; ++function)
        setup.userFunctionResults.append({0, function == LoadFunction ? 1.5f : float(function)});
    QVERIFY(m_session.open(setup));
    // Made before the first frame: the wiring-group tables learn the groups when it is in.
    m_page.reset(new WinNumeric_itemAll);
    QVERIFY(m_session.connect());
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
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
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
    CellImages images;
    const QString stem = QStringLiteral("numeric_all_page_%1_%2_%3").arg(subPage).arg(row).arg(column);
    const bool same = waitForFrozenCell(images, stem, [&](CellImages &cell) {
        const QRect rect = view->visualRect(index);
        cell.drawn = grabCell(m_page.get(), view->viewport(), rect);
        const NumericAllCellLook look{picture, pen, view->font()};
        // The view marks a selected row's cells before the delegate draws them.
        const QColor background = selected ? view->palette().color(QPalette::Highlight) : PageBackground;
        cell.expected = numericAllCellImage(rect.size(), cell.drawn.format(), background, look, text);
        return cell.drawn == cell.expected;
    });
    if (!same)
        QFAIL(qPrintable(QStringLiteral("cell shows \"%1\"").arg(view->model()->data(index).toString())));
}

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<NumericAllPageSessionTest>(argc, argv);
}

#include "tst_numericallpagesession.moc"
