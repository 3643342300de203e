// The all-items tables against the simulated instrument over loopback: the
// instrument holds one frozen frame of the bench set-up (eight elements, three
// wiring groups) with known readings, and each table, drawn offscreen by its
// delegate, shows each reading formatted by its input's range in its cell.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "GdelegateDataNumericAll.h"
#include "GmodelDataNumericAll_page1.h"
#include "GmodelDataNumericAll_page4.h"
#include "MainWindowSessionMain.h"
#include "NumericAllCellImage.h"

#include <QHeaderView>
#include <QTableView>

#include <memory>

using namespace FrozenFrame;

namespace {
// Every view gets these fixed section sizes, and makeView() also works out the window size from
// them.
constexpr int ColumnWidth = 96;
constexpr int RowHeight = 36;

// The values index m_models and m_views and run from 0 without gaps. Sequence must stay last,
// because the array sizes and the loop in initTestCase() end at it.
enum Table { Basic, Delta, Angles, Sequence };

// Element 3 reads 123.4 V, ΣA 1.5 kW, ΣB's ΔU1 2.5 V; ΣA's angles and
// sequence values are known.
void frozenReadings(FrameImage &image)
{
    namespace L = WireLayout;
    setRanges300V5A(image);
    // Record indices count from zero: element 2 here is element 3 in the table, and group 1 below
    // is ΣB.
    image.setFloat(L::elementBasic(2) + L::Basic::Urms, 123.4f);
    setEveryPowerRecord(image, L::groupBasic(0), L::Power::P, 1500.0f);
    image.setFloat(L::groupDelta(1) + L::Delta::DeltaU1, 2.5f);
    image.setFloat(L::groupSequence(0) + L::Sequence::PhiUiUj, 120.0f);
    // 240 lies past half a turn, so the angle table has to show it as 240 - 360 = -120.
    image.setFloat(L::groupSequence(0) + L::Sequence::PhiUiUk, 240.0f);
    image.setFloat(L::groupSequence(0) + L::Sequence::PosU, 229.5f);
}
} // namespace

// Lets a Table travel through the test data as a QVariant. It has to stand at global scope,
// outside the unnamed namespace, and before addColumn<Table>() uses it.
Q_DECLARE_METATYPE(Table)

class NumericAllSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit NumericAllSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tablesShowTheFrameInTheirCells_data();
    void tablesShowTheFrameInTheirCells();

private:
    // The returned view has no parent, so the caller owns it.
    QTableView *makeView(QAbstractTableModel *model, int columns);

    // Declared first so that it is destroyed last, after the views, models and delegate.
    FrozenFrameSession m_session;
    std::unique_ptr<GdelegateDataNumericAll> m_delegate;
    std::unique_ptr<QAbstractTableModel> m_models[Sequence + 1];
    std::unique_ptr<QTableView> m_views[Sequence + 1];
};

void NumericAllSessionTest::initTestCase()
{
    SessionSetup setup;
    setup.frozenFrame = frozenReadings;
    QVERIFY(m_session.start(setup));

    m_delegate.reset(new GdelegateDataNumericAll);
    m_models[Basic].reset(new GmodelDataNumericAll_page1);
    m_models[Delta].reset(new GmodelDataNumericAll_page4Left);
    m_models[Angles].reset(new GmodelDataNumericAll_page4Right);
    m_models[Sequence].reset(new GmodelDataNumericAll_page4RightPN);
    for (int table = Basic; table <= Sequence; ++table) {
        const int columns = m_models[table]->columnCount();
        m_views[table].reset(makeView(m_models[table].get(), columns));
    }
    // The queries of the all-items page with these tables: its phase angles
    // and sequence values come with the vectors.
    QVERIFY(m_session.askForData(QString(DisplayQueries::Basic) + DisplayQueries::SigmaBasic
                                 + DisplayQueries::VectorData));
}

QTableView *NumericAllSessionTest::makeView(QAbstractTableModel *model, int columns)
{
    auto *view = new QTableView;
    view->setModel(model);
    // The view takes ownership of neither model nor delegate. All four views share this one
    // delegate, so it must be created before the first call and outlive them.
    view->setItemDelegate(m_delegate.get());
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(RowHeight);
    view->verticalHeader()->hide();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed size includes the frame and the horizontal header, so the extra pixels keep the
    // last column and row from being cut off. Four columns give 4 * 96 + 4 = 388 pixels.
    view->setFixedSize(columns * ColumnWidth + 4, 60 + model->rowCount() * RowHeight);
    view->show();
    return view;
}

void NumericAllSessionTest::cleanupTestCase()
{
    // Views go first, since they hold plain pointers to the models and the delegate. The session
    // closes last because a failed QVERIFY2 returns at once.
    for (auto &view : m_views)
        view.reset();
    for (auto &model : m_models)
        model.reset();
    m_delegate.reset();
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void NumericAllSessionTest::tablesShowTheFrameInTheirCells_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QString>("text");

    const QString value = QStringLiteral(":/numeric/all_valueTitle.png");
    const QString label = QStringLiteral(":/numeric/all_littleTitle.png");
    // Column 0 holds the row labels, so element 3 is in column 3. The trailing blank stands where
    // a prefix such as k would be.
    QTest::newRow("Urms of element 3") << Basic << 0 << 3 << value << QColor(Qt::black) << "123.400 ";
    // The group columns follow the eight elements, which puts ΣA in column 9. 1500 W reads as 1.5
    // k.
    QTest::newRow("P of ΣA") << Basic << 2 << 9 << value << QColor(Qt::black) << "1.50000k";
    QTest::newRow("row label") << Basic << 4 << 0 << label << QColor(Qt::white) << "S [VA]";
    QTest::newRow("ΔU1 of ΣB") << Delta << 0 << 2 << value << QColor(Qt::black) << "2.500 ";
    QTest::newRow("φUi_Uk of ΣA, wrapped") << Angles << 1 << 1 << value << QColor(Qt::black) << "-120.00";
    QTest::newRow("PosU of ΣA") << Sequence << 0 << 1 << value << QColor(Qt::black) << "229.500 ";
    QTest::newRow("no sequence in 1P3W ΣC") << Sequence << 0 << 3 << value << QColor(Qt::black) << "------";
}

void NumericAllSessionTest::tablesShowTheFrameInTheirCells()
{
    QFETCH(Table, table);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, picture);
    QFETCH(QColor, pen);
    QFETCH(QString, text);

    QTableView *view = m_views[table].get();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QModelIndex index = view->model()->index(row, column);
    const NumericAllCellLook look{picture, pen, view->font()};
    CellImages images;
    // Table, row and column make the stem distinct: Urms of element 3 gives numeric_all_0_0_3.
    const QString stem = QStringLiteral("numeric_all_%1_%2_%3").arg(table).arg(row).arg(column);
    const bool same = waitForFrozenCell(images, stem, [&](CellImages &cell) {
        view->viewport()->update();
        const QRect rect = view->visualRect(index);
        // The grab comes before the expected image, which takes its size from the same rectangle
        // and its format and background colour from the grabbed picture.
        cell.drawn = grabCell(view->viewport(), view->viewport(), rect);
        // The delegate leaves the cell's outer pixel to the view's own background.
        cell.expected =
            numericAllCellImage(rect.size(), cell.drawn.format(), cell.drawn.pixelColor(0, 0), look, text);
        // QImage compares by content, so a single differing pixel makes the cell count as not yet
        // right.
        return cell.drawn == cell.expected;
    });
    // The message gives the model's own text, which helps tell a wrong reading from a wrong
    // drawing.
    if (!same)
        QFAIL(qPrintable(QStringLiteral("cell shows %1").arg(view->model()->data(index).toString())));
}

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<NumericAllSessionTest>(argc, argv);
}

#include "tst_numericallsession.moc"
