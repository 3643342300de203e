// The motor window's value tables: texts of the present motor values fed
// through the data hub (missing card, overflow, missing inputs, slip, phase
// wrap), the roles of both tables, and the delegates painting into images.
#include "GMotorDataModel.h"
#include "GpckDataBasicItem.h"
#include "HubFixture.h"
#include "MotorViewDelegate.h"
#include "ResourceFile.h"
#include "TestSupport.h"
#include "RecordingPaintDevice.h"
#include "ValueFormat.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace DataBuilders;
using MotorSetUp = std::function<void(MOTOR_DATA_TYPE &)>;

// Stands for a missing input in the motor record; the rows that use it expect the text "------".
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// Colour the images are filled with before painting. A pixel that still has it counts as not
// painted, so this works only while the delegates do not draw in magenta themselves.
const QColor Marker(Qt::magenta);

// Builds the expected number with the application's own formatter and an empty unit. The rows
// append the unit themselves, because the spacing differs: none after the speed, " % " for the
// slip, one space before the phase unit.
QString number(double value)
{
    return formatValueWithUnit(value, QString());
}

// Takes the unit from the shared item table, so the expected text follows that table instead of a
// copied literal.
QString unitOf(int code)
{
    return GpckDataBasicItem::instance()->itemUnit(code);
}

// Records the font each cell is drawn with.
class FontProbe : public SingleMotorViewDelegate
{
public:
    // Mutable because drawCell() is const. It stays 0 if paint() does not reach drawCell(), which
    // fails the comparison in fontFollowsTheCellHeight().
    mutable int pixelSize = 0;
    void drawCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Read before the base call, so the probe sees the font paint() has handed over and not
        // one the base class may set while drawing.
        pixelSize = painter->font().pixelSize();
        SingleMotorViewDelegate::drawCell(painter, option, index);
    }
};

// Paints one cell into an image of exactly the cell's size, so image rows equal cell rows and the
// callers can test them by their y value.
QImage paintedCell(const MotorViewDelegate &delegate, const QModelIndex &index, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without the fill rowIsMarker() would compare against
    // garbage.
    image.fill(Marker);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    delegate.paint(&painter, option, index);
    return image;
}

// True only if the full width of row y still has the fill colour; one painted pixel is enough for
// false.
bool rowIsMarker(const QImage &image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != Marker)
            return false;
    }
    return true;
}

} // namespace

// QTest::addColumn and QFETCH carry values in a QVariant, which needs the function type declared
// as a metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(MotorSetUp)

class MotorTablesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    // One block shared by all rows; sendMotor() clears it each time, so a changed value does not
    // leak into the next row.
    std::unique_ptr<MeasurementBlockBuilder> m_frame;

    // Sends a configuration and then one frame through the hub. Both motors start from the same
    // valid record, and the callback then changes single values, so a row states only what
    // differs.
    void sendMotor(bool card, const MotorSetUp &values)
    {
        ConfigTableBuilder config;
        for (int element = 0; element < 4; ++element)
            config.element(element);
        // Without the card the frame still holds motor values; the row "no motor card" relies on
        // that to show that the configuration decides.
        if (card)
            config.motorBoard();
        HubFixture::sendConfig(config);
        // The clearing has to come before fillFrame(), which would otherwise lose what it has
        // written.
        std::memset(&m_frame->block(), 0, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        m_frame->fillFrame();
        MOTOR_RECORD_TYPE &first = m_frame->motor().motors[0];
        first.speed = 1500.0f;
        first.torque = 20.0f;
        first.pm = 3141.5f;
        first.syncSpeed = 1510.0f;
        first.slip = 0.7f;
        first.theta = 30.0f;
        // Copies the finished record, so a new default value belongs above this line or motor 2
        // will not get it.
        m_frame->motor().motors[1] = first;
        // Runs last before sending, so its changes win over the defaults above.
        values(m_frame->motor());
        HubFixture::sendFrame(*m_frame);
    }

private slots:
    void initTestCase()
    {
        // The environment comes first: the analyzer binding and the settings used by the rows
        // build on it.
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_frame.reset(new MeasurementBlockBuilder);
        // A failure here makes Qt Test skip all test functions, so a missing resource file shows
        // up once and not as many odd failures.
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
    }

    // The row number is the same in both tables; the motor number picks the value column. Rows
    // with the callback "none" use the default record of sendMotor().
    void valueTexts_data()
    {
        QTest::addColumn<bool>("card");
        QTest::addColumn<MotorSetUp>("values");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("text");
        const MotorSetUp none = [](MOTOR_DATA_TYPE &) {};
        QTest::newRow("no motor card") << false << none << 1 << 1 << "------";
        QTest::newRow("speed with its unit") << true << none << 1 << 1
                                             << number(1500.0) + unitOf(GpckDataBasicItem::ItemSpeed1);
        QTest::newRow("Speed1 1.5e13: OF") << true << MotorSetUp([](MOTOR_DATA_TYPE &m) { m.motors[0].speed = 1.5e13f; })
                                           << 1 << 1 << "OF";
        // The overflow goes by magnitude: a large negative torque shows "OF" as well.
        QTest::newRow("Torque2 -2e13: OF") << true << MotorSetUp([](MOTOR_DATA_TYPE &m) { m.motors[1].torque = -2e13f; })
                                           << 2 << 2 << "OF";
        QTest::newRow("Speed1 NaN") << true << MotorSetUp([](MOTOR_DATA_TYPE &m) { m.motors[0].speed = NaN; }) << 1
                                    << 1 << "------";
        // The record still holds a valid pm of 3141.5, yet the cell shows dashes: the power is not
        // shown while its torque input is missing.
        QTest::newRow("Pm1 with Torque1 NaN") << true
                                              << MotorSetUp([](MOTOR_DATA_TYPE &m) { m.motors[0].torque = NaN; })
                                              << 3 << 1 << "------";
        QTest::newRow("Pm2") << true << none << 3 << 2 << number(double(3141.5f)) + unitOf(GpckDataBasicItem::ItemPm2);
        QTest::newRow("SyncSp1 NaN") << true << MotorSetUp([](MOTOR_DATA_TYPE &m) { m.motors[0].syncSpeed = NaN; })
                                     << 4 << 1 << "------";
        QTest::newRow("Slip1 2.5") << true << MotorSetUp([](MOTOR_DATA_TYPE &m) { m.motors[0].slip = 2.5f; }) << 5 << 1
                                   << number(2.5) + " % ";
        // 400 degrees is not wrapped to 40 but shown as missing, unlike the -190 of the next row.
        QTest::newRow("Theta1 400") << true << MotorSetUp([](MOTOR_DATA_TYPE &m) { m.motors[0].theta = 400.0f; }) << 6
                                    << 1 << "------";
        // -190 + 360 = 170, the same angle within the range from -180 to 180.
        QTest::newRow("Theta1 -190 wraps to 170")
            << true << MotorSetUp([](MOTOR_DATA_TYPE &m) { m.motors[0].theta = -190.0f; }) << 6 << 1
            << number(170.0) + " " + unitOf(GpckDataBasicItem::ItemPhi);
        QTest::newRow("row 7: nothing") << true << none << 7 << 1 << "------";
    }
    void valueTexts()
    {
        QFETCH(bool, card);
        QFETCH(MotorSetUp, values);
        QFETCH(int, row);
        QFETCH(int, motor);
        QFETCH(QString, text);
        // Stored before any cell is read, so the expected phase of 170 does not depend on a
        // default or on an earlier test.
        m_env->settings()->setValue(QStringLiteral("GUI/Measure/Degree"), 180);
        sendMotor(card, values);
        GMotorDataModel_Single single;
        GMotorDataModel_Double dual;
        if (motor == 1)
            QCOMPARE(single.index(row, 1).data().toString(), text);
        // The double table has no phase row and its last row, 6, is blank, so rows 6 and 7 are
        // checked in the single table only. Motor 1 has its values in column 1, motor 2 in column
        // 3: "Torque2" is read at row 2, column 3.
        if (row < GMotorDataModel_Double::RowCount - 1 && row != 6)
            QCOMPARE(dual.index(row, motor == 1 ? 1 : 3).data().toString(), text);
        // Labels stay whatever the values.
        QCOMPARE(single.index(1, 0).data().toString(), QStringLiteral("Speed1"));
        QCOMPARE(dual.index(5, 2).data().toString(), QStringLiteral("Slip2"));
    }

    // 0x84 is Qt::AlignVCenter with Qt::AlignHCenter, used for labels; 0x80 is Qt::AlignVCenter
    // alone, used for values.
    void rolesOfBothTables_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("alignment");
        QTest::newRow("single label") << false << 0 << 0x84;
        QTest::newRow("single value") << false << 1 << 0x80;
        QTest::newRow("double column 2") << true << 2 << 0x84;
        QTest::newRow("double column 3") << true << 3 << 0x80;
    }
    void rolesOfBothTables()
    {
        QFETCH(bool, dual);
        QFETCH(int, column);
        QFETCH(int, alignment);
        GMotorDataModel_Single single;
        GMotorDataModel_Double twin;
        const QAbstractItemModel &model = dual ? static_cast<QAbstractItemModel &>(twin) : single;
        const QModelIndex index = model.index(2, column);
        QCOMPARE(index.data(Qt::TextAlignmentRole).toInt(), alignment);
        QCOMPARE(index.data(Qt::FontRole).value<QFont>().weight(), 75);
        QCOMPARE(index.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(QStringLiteral("#b9d4df")));
        QVERIFY(!index.data(Qt::ToolTipRole).isValid());
        // The counts include a blank row at the top and at the bottom: 1 + 6 + 1 = 8 for the
        // single table, 1 + 5 + 1 = 7 for the double one.
        QCOMPARE(model.rowCount(), dual ? 7 : 8);
        QCOMPARE(model.columnCount(), dual ? 4 : 2);
        // Column 4 is one past the last column, so index() yields an invalid index and its data is
        // an invalid variant.
        QVERIFY(!twin.index(1, 4).data().isValid());
    }

    // The blank rows are the first and the last of each table, so a changed row count needs new
    // numbers here.
    void blankRowsStayBlank_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<int>("row");
        QTest::newRow("single row 0") << false << 0;
        QTest::newRow("single row 7") << false << 7;
        QTest::newRow("double row 0") << true << 0;
        QTest::newRow("double row 6") << true << 6;
    }
    void blankRowsStayBlank()
    {
        QFETCH(bool, dual);
        QFETCH(int, row);
        GMotorDataModel_Single single;
        GMotorDataModel_Double twin;
        SingleMotorViewDelegate singleDelegate;
        DoubleMotorViewDelegate doubleDelegate;
        const MotorViewDelegate &delegate = dual ? static_cast<const MotorViewDelegate &>(doubleDelegate)
                                                 : singleDelegate;
        const QAbstractItemModel &model = dual ? static_cast<QAbstractItemModel &>(twin) : single;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QImage image = paintedCell(delegate, model.index(row, column), QSize(300, 80));
            for (int y = 0; y < image.height(); ++y)
                QVERIFY(rowIsMarker(image, y));
        }
        // A row in between is painted.
        QVERIFY(!rowIsMarker(paintedCell(delegate, model.index(1, 1), QSize(300, 80)), 10));
    }

    // The font size jumps at a cell height of 100 pixels; the two rows sit on either side of that
    // step.
    void fontFollowsTheCellHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixels");
        QTest::newRow("99 px") << 99 << 22;
        QTest::newRow("100 px") << 100 << 31;
    }
    void fontFollowsTheCellHeight()
    {
        QFETCH(int, height);
        QFETCH(int, pixels);
        GMotorDataModel_Single model;
        FontProbe probe;
        // The image is dropped; the call only has to bring the probe to drawCell().
        paintedCell(probe, model.index(1, 1), QSize(300, height));
        QCOMPARE(probe.pixelSize, pixels);
    }

    // Mode 2 keeps the bottom fifth free: 12 of 61 pixels.
    void modeTwoLeavesTheBottomFree_data()
    {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<int>("column");
        QTest::newRow("single number") << false << 1;
        QTest::newRow("double label") << true << 2;
        QTest::newRow("double number") << true << 3;
    }
    void modeTwoLeavesTheBottomFree()
    {
        QFETCH(bool, dual);
        QFETCH(int, column);
        GMotorDataModel_Single single;
        GMotorDataModel_Double twin;
        SingleMotorViewDelegate singleDelegate;
        DoubleMotorViewDelegate doubleDelegate;
        singleDelegate.setMode(2);
        doubleDelegate.setMode(2);
        const MotorViewDelegate &delegate = dual ? static_cast<const MotorViewDelegate &>(doubleDelegate)
                                                 : singleDelegate;
        const QAbstractItemModel &model = dual ? static_cast<QAbstractItemModel &>(twin) : single;
        // 61 / 5 gives 12 in whole numbers, so rows 0 to 48 are the cell's and rows 49 to 60 stay
        // free.
        const QImage image = paintedCell(delegate, model.index(1, column), QSize(400, 61));
        for (int y = 49; y < 61; ++y)
            QVERIFY2(rowIsMarker(image, y), qPrintable(QString::number(y)));
        // Row 48 is the last one that may be painted; this check catches a free strip that is one
        // pixel too high.
        QVERIFY(!rowIsMarker(image, 48));
        QCOMPARE(delegate.numberRect(QRect(0, 0, 400, 61), 1), QRect(0, 0, 400, 49));
    }

    void numberTextStartsFortyPixelsIn()
    {
        sendMotor(true, [](MOTOR_DATA_TYPE &) {});
        GMotorDataModel_Single model;
        SingleMotorViewDelegate delegate;
        RecordingPaintDevice recorder(QSize(400, 200));
        QPainter painter(&recorder);
        QStyleOptionViewItem option;
        // The rectangle starts at x = 10, so the expected 50 proves the 40 pixels are counted from
        // the cell's left edge and not from the device's.
        option.rect = QRect(10, 0, 390, 100);
        delegate.paint(&painter, option, model.index(1, 1));
        // Starts at x = 0 and is 400 wide, which gives the label rectangle from 225 to 360 used in
        // the check below.
        option.rect = QRect(0, 100, 400, 100);
        delegate.paint(&painter, option, model.index(2, 0));
        painter.end();
        const QVector<RecordingPaintDevice::DrawnText> texts = recorder.texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0).text, model.index(1, 1).data().toString());
        QCOMPARE(texts.at(0).position.x(), 50.0);
        QCOMPARE(texts.at(0).color, QColor(Qt::white));
        QCOMPARE(texts.at(1).text, QStringLiteral("Torque1"));
        QCOMPARE(texts.at(1).color, QColor(Qt::black));
        // The label stands centred in its rectangle, 225 px in and 40 px short of the right edge.
        QFont font(QStringLiteral("Arial"));
        font.setWeight(75);
        // The cell is 100 pixels high, which is the height from which the 31 pixel font is used;
        // another size would give a wrong text width.
        font.setPixelSize(31);
        const double width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Torque1"));
        // The centre of the label rectangle is 225 + 135 / 2 = 292.5, where 135 = 400 - 40 - 225.
        // The text's centre is its start plus half its width; one pixel is allowed for rounding.
        QVERIFY2(std::fabs(texts.at(1).position.x() + width / 2 - (225.0 + 135.0 / 2)) < 1.0,
                 qPrintable(QString::number(texts.at(1).position.x())));
    }
};

QTEST_MAIN(MotorTablesTest)
#include "tst_motortables.moc"
