// The numeric window's item view in the program against the simulated
// instrument over loopback: the instrument holds one frozen frame with known
// readings and ranges, and the page drawn offscreen shows each reading,
// formatted by its input's range, in the cell of its item; a page button
// tells the instrument the page and asks for its data.
#include <QtTest>

#include "Com_TabBar.h"
#include "FrozenFrameSession.h"
#include "GcfgDataNumeric.h"
#include "GmodelDataNumeric.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "NumericCellImage.h"
#include "WinNumeric.h"
#include "WinNumeric_itemNum.h"

#include <QPushButton>
#include <QTableView>

#include <limits>

using namespace FrozenFrame;

namespace {

// Items of the first page, top to bottom in its first column.
const QByteArray ItemSettings = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n"
                                "Numeric\\Item32-num0-channel=0\nNumeric\\Item32-num0-func=1\n"
                                "Numeric\\Item32-num1-channel=0\nNumeric\\Item32-num1-func=14\n"
                                "Numeric\\Item32-num2-channel=1\nNumeric\\Item32-num2-func=1\n"
                                "Numeric\\Item32-num3-channel=0\nNumeric\\Item32-num3-func=2\n";

// Element 1 reads 230.5 V with λ 1.2 and no current, element 2 reads 700 V
// on its 300 V range.
void frozenReadings(FrameImage &image)
{
    namespace L = WireLayout;
    setRanges300V5A(image);
    image.setFloat(L::elementBasic(0) + L::Basic::Urms, 230.5f);
    image.setFloat(L::elementBasic(0) + L::Basic::Irms, std::numeric_limits<float>::quiet_NaN());
    setEveryPowerRecord(image, L::elementBasic(0), L::Power::Lambda, 1.2f);
    image.setFloat(L::elementBasic(1) + L::Basic::Urms, 700.0f);
}
} // namespace

class NumericSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit NumericSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void itemPageShowsTheFrameInItsCells_data();
    void itemPageShowsTheFrameInItsCells();
    void pageButtonSendsPageThenItsQueries();

private:
    WinNumeric_itemNum *itemPage() const { return m_session.window()->measureWindows()->numeric()->itemPage(); }

    FrozenFrameSession m_session;
};

void NumericSessionTest::initTestCase()
{
    SessionSetup setup;
    setup.settingsFile = ItemSettings;
    setup.frozenFrame = frozenReadings;
    QVERIFY(m_session.start(setup));
    QVERIFY(m_session.showWindow());
}

void NumericSessionTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void NumericSessionTest::itemPageShowsTheFrameInItsCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QString>("text");

    const QString value = QStringLiteral(":/numeric/itemValue.png");
    QTest::newRow("Urms of element 1") << 0 << 1 << value << QColor(Qt::white) << "230.500  V";
    QTest::newRow("λ above 1") << 1 << 1 << value << QColor(Qt::white) << "Error";
    QTest::newRow("element 2 over its range") << 2 << 1 << value << QColor(Qt::white) << "OL";
    QTest::newRow("no current") << 3 << 1 << value << QColor(Qt::white) << "------";
    QTest::newRow("name of another item") << 2 << 0 << ":/numeric/itemNormal.png" << QColor(Qt::black) << "Urms2";
}

void NumericSessionTest::itemPageShowsTheFrameInItsCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, picture);
    QFETCH(QColor, pen);
    QFETCH(QString, text);

    WinNumeric_itemNum *page = itemPage();
    QVERIFY(page->isVisible());
    QTableView *table = page->table();
    const QModelIndex index = page->model()->index(row, column);
    const NumericCellLook look{PageBackground, picture, pen, table->font()};
    CellImages images;
    const bool same =
        waitForFrozenCell(images, QStringLiteral("numeric_cell_%1_%2").arg(row).arg(column), [&](CellImages &cell) {
            const QRect rect = table->visualRect(index);
            cell.drawn = grabCell(page, table->viewport(), rect);
            cell.expected = numericCellImage(rect.size(), cell.drawn.format(), look, text);
            return differingPixels(cell.drawn, cell.expected) == 0;
        });
    QVERIFY2(same, qPrintable(QStringLiteral("%1 pixels differ").arg(differingPixels(images.drawn, images.expected))));
}

void NumericSessionTest::pageButtonSendsPageThenItsQueries()
{
    WinNumeric_itemNum *page = itemPage();
    Com_TabBar *bar = page->pageBar();
    QCOMPARE(bar->tabCount(), GlobalData::ElementCount + 1);
    m_session.instrument()->clearLog();
    QPushButton *second = nullptr;
    for (QPushButton *button : bar->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("2"))
            second = button;
    }
    QVERIFY(second);
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(page->currentItemPage(), 2);

    QStringList once{QStringLiteral(":DISPlay:NUMeric:CUSTom:PAGE 2"), QStringLiteral(":ClEar:DATA:TPYE")};
    once << page->dataRequestCommand().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(once.size() >= 4);
    // The button's page change reaches the model, whose page signal sends the
    // sequence; then the button sends it itself.
    const QStringList twice = once + once;
    QTRY_VERIFY_WITH_TIMEOUT(m_session.instrument()->commands().size() >= twice.size(), WaitMs);
    const QStringList received = m_session.instrument()->commands();
    const int start = received.indexOf(once.first());
    QVERIFY(start >= 0);
    QCOMPARE(received.mid(start, twice.size()), twice);
    // The page's cells now hold the items from 32 on.
    QCOMPARE(page->model()->cellItemIndex(0, 0), 32);
    QCOMPARE(GcfgDataNumeric::instance()->getItemPageInfo().currentPage, 2);
}

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<NumericSessionTest>(argc, argv);
}

#include "tst_numericsession.moc"
