// The item page of the IEC harmonic window over the simulated instrument's
// frozen frame: its panel and label grid, margins and fonts by display
// format, and the names and values of the sixteen items as painted.
#include "IecViewSession.h"
#include "Labels.h"
#include "PaintCounter.h"
#include "NumericItemText.h"
#include "RecordingPaintDevice.h"
#include "WinIECHarmonic_StateView.h"
#include "WinNumeric.h"
#include "WireLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPicture>
#include <QRegularExpression>

namespace {

using Iec = GcfgDataIecHarmonic;
// Default items: 0 the PLL source, 1 Urms, 8 the frequency.
constexpr int PllItem = 0;
constexpr int UrmsItem = 1;
constexpr int FrequencyItem = 8;
constexpr int UrmsFunction = 1;
constexpr int OverallOrder = 501;

} // namespace

Q_DECLARE_METATYPE(QMargins)

class IecStateViewTest : public QObject
{
    Q_OBJECT

private:
    IecViewSession m_session;
    std::unique_ptr<WinNumeric> m_numeric;
    std::unique_ptr<WinIECHarmonic_StateView> m_view;

    Iec *iec() { return m_session.iec.get(); }

    // The texts the view and its labels paint, as a user sees them.
    QStringList paintedTexts()
    {
        QPicture picture;
        m_view->render(&picture);
        return RecordingPaintDevice::play(picture, m_view->size())->textList();
    }

    QStringList names()
    {
        m_view->grab();
        QStringList list;
        for (int item = 0; item < WinIECHarmonic_StateView::ItemCount; ++item)
            list << m_view->nameLabel(item)->text();
        return list;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_session.start());
        // The numeric window formats the readings by range, as in the program.
        m_numeric.reset(new WinNumeric);
        m_numeric->slotNoteFirstDataRecieved();
        Iec::setNumericRules(
            [](int element, int function, int order) {
                return NumericItemText::valueText(GpckDataBasicItem::E_BasicItemInfo{element, function, order});
            },
            &NumericItemText::overRangeFlags);
        m_view.reset(new WinIECHarmonic_StateView);
        m_view->resize(800, 500);
    }

    void cleanupTestCase()
    {
        m_view.reset();
        Iec::setNumericRules(nullptr, nullptr);
        m_numeric.reset();
        m_session.stop();
    }

    void init()
    {
        iec()->setIECMode(1);
        iec()->setShowMode(Iec::FormatAll);
        iec()->setChannelUINumber(0);
        m_view->initLayout();
    }

    void cleanup() { m_view->hide(); }

    // Row r holds items r and r + 8, each a name beside a value two columns wide.
    void labelsInTheirCells()
    {
        // Placed twice, as the window does before each placement.
        m_view->initLayout();
        const QGridLayout *grid = m_view->labelGrid();
        QCOMPARE(grid->count(), 32);
        QCOMPARE(m_view->panel()->layout(), grid);
        QCOMPARE(m_view->outerLayout()->indexOf(const_cast<QFrame *>(m_view->panel())), 0);
        QCOMPARE(m_view->layout(), m_view->outerLayout());
        QCOMPARE(m_view->panel()->styleSheet(), QStringLiteral("border-radius: 4px; background-color:#b9d4df;"));
        const QString nameSheet = QStringLiteral(
            "#Label{border-image: url(:/iec/IECNoneLabel.9.png);color:black;background:argb(0, 0, 0, 0%)}");
        const QString valueSheet = QStringLiteral(
            "#Label{border-image: url(:/iec/IECNoneLabelText.9.png);color:white;background:argb(0, 0, 0, 0%)}");
        for (int item = 0; item < WinIECHarmonic_StateView::ItemCount; ++item) {
            const int row = item % 8;
            const int column = item < 8 ? 0 : 3;
            const QWidget *labels[] = {m_view->nameLabel(item), m_view->valueLabel(item)};
            for (int k = 0; k < 2; ++k) {
                int r = -1, c = -1, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(grid->indexOf(const_cast<QWidget *>(labels[k])), &r, &c, &rowSpan, &columnSpan);
                QCOMPARE(QList<int>({r, c, rowSpan, columnSpan}), QList<int>({row, column + k, 1, k + 1}));
                QCOMPARE(labels[k]->objectName(), QStringLiteral("Label"));
                QCOMPARE(labels[k]->styleSheet(), k ? valueSheet : nameSheet);
                QCOMPARE(labels[k]->parentWidget(), m_view->panel());
            }
        }
    }

    void marginsAndFontsByDisplayFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QMargins>("outerMargins");
        QTest::addColumn<int>("gridMargin");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("ALL") << int(Iec::FormatAll) << QMargins(0, 0, 2, 0) << 10 << 12;
        QTest::newRow("STAT") << int(Iec::FormatState) << QMargins(0, 0, 0, 0) << 40 << 18;
        QTest::newRow("ALL again") << int(Iec::FormatAll) << QMargins(0, 0, 2, 0) << 10 << 12;
    }
    void marginsAndFontsByDisplayFormat()
    {
        QFETCH(int, format);
        QFETCH(int, gridMargin);
        QFETCH(int, pixelSize);
        iec()->setShowMode(unsigned(format));
        m_view->initLayout();
        m_view->grab();
        QTEST(m_view->outerLayout()->contentsMargins(), "outerMargins");
        QCOMPARE(m_view->labelGrid()->contentsMargins(), QMargins(gridMargin, gridMargin, gridMargin, gridMargin));
        for (int item = 0; item < WinIECHarmonic_StateView::ItemCount; ++item) {
            for (const QWidget *label : {static_cast<const QWidget *>(m_view->nameLabel(item)),
                                         static_cast<const QWidget *>(m_view->valueLabel(item))}) {
                QCOMPARE(label->font().pixelSize(), pixelSize);
                QCOMPARE(label->font().weight(), 75);
                QCOMPARE(label->font().family(), QStringLiteral("Arial"));
            }
            QCOMPARE(m_view->nameLabel(item)->minimumWidth(), 70);
            QCOMPARE(m_view->valueLabel(item)->minimumWidth(), 95);
        }
    }

    void repaintsWhenTheDisplayFormatChanges()
    {
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        PaintCounter paints({m_view.get()});
        paints.settle();
        iec()->setShowMode(Iec::FormatState);
        QTRY_VERIFY(paints.allPainted());
        // The next placement takes the new margins; the labels took their new font at that paint.
        QCOMPARE(m_view->nameLabel(0)->font().pixelSize(), 18);
    }

    // Names and units from the item table, the element number between them;
    // no brackets for an item without unit.
    void defaultItemNames()
    {
        const QStringList list = names();
        QCOMPARE(list.at(PllItem), QStringLiteral("PLL1"));
        QCOMPARE(list.at(UrmsItem), QStringLiteral("Urms1(V)"));
        QCOMPARE(list.at(FrequencyItem), QStringLiteral("Freq1(Hz)"));
        QVERIFY(paintedTexts().contains(QStringLiteral("Urms1(V)")));
    }

    void namesFollowTheElementAtTheNextPaint()
    {
        names();
        iec()->setChannelUINumber(2);
        const QStringList list = names();
        QCOMPARE(list.at(PllItem), QStringLiteral("PLL3"));
        QCOMPARE(list.at(UrmsItem), QStringLiteral("Urms3(V)"));
        QCOMPARE(list.at(FrequencyItem), QStringLiteral("Freq3(Hz)"));
        // Every name carries the new number, before its unit or at its end.
        const QRegularExpression numbered(QStringLiteral("[^0-9]3(\\(.+\\))?$"));
        for (const QString &name : list)
            QVERIFY2(numbered.match(name).hasMatch(), qPrintable(name));
    }

    // Urms of element 1 as the numeric display writes it, without its unit
    // and blanks, painted in its value label, from frame to frame.
    void valueAsTheNumericDisplayWritesIt_data()
    {
        QTest::addColumn<float>("urms");
        QTest::newRow("known frame") << 0.0f;
        QTest::newRow("123.456 V") << 123.456f;
        QTest::newRow("0.5 V") << 0.5f;
    }
    void valueAsTheNumericDisplayWritesIt()
    {
        QFETCH(float, urms);
        if (urms > 0) {
            SessionSetup setup = m_session.fixture.sessionInstrument->setup();
            setup.frozenFrame = [urms](FrameImage &image) {
                image.setFloat(WireLayout::elementBasic(0) + WireLayout::Basic::Urms, urms);
            };
            m_session.fixture.sessionInstrument->setSetup(setup);
            QVERIFY(m_session.waitForFrames(2));
        }
        float datum = 0.0f;
        const QString numeric = NumericItemText::valueText({0, UrmsFunction, OverallOrder}, &datum);
        QVERIFY2(numeric.endsWith(QLatin1Char('V')), qPrintable(numeric));
        if (urms > 0)
            QCOMPARE(datum, urms);
        QVERIFY(datum > 0);
        QString expected = numeric;
        expected.chop(1);
        expected.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(expected.contains(QRegularExpression(QStringLiteral("^[0-9.]+[mk]?$"))), qPrintable(numeric));

        QVERIFY2(paintedTexts().contains(expected), qPrintable(paintedTexts().join('|')));
        QCOMPARE(m_view->valueLabel(UrmsItem)->text(), expected);
    }
};

QTEST_MAIN(IecStateViewTest)
#include "tst_iecstateview.moc"
