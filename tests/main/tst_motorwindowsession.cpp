// The motor window in the main window, its session against the simulated
// instrument over loopback with the motor card in slot 8: the data requests
// by show mode at construction and at every show, the parts laid out by show
// mode, the numeric part's cells as drawn and sized, the waves drawn in the
// combined layout, the current cell, the settings panel on a right click and
// the motor state the cycle window asks for.
#include <QtTest>

#include "DeviceSessions.h"
#include "FrozenFrameSession.h"
#include "GMotorDataModel.h"
#include "GcfgDataMotor.h"
#include "GglobalDataTable.h"
#include "InstrumentCommandLog.h"
#include "InstrumentCommands.h"
#include "MainWindow.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "MenuMotorCalculate.h"
#include "MenuMotorItem.h"
#include "MenuMotorPm.h"
#include "MenuMotorSpeed_Single.h"
#include "MenuMotorTorqueOne.h"
#include "MenuMotorTorqueTwo.h"
#include "MessageBoxInfo.h"
#include "MotorItemCfgWidget.h"
#include "MotorSetting.h"
#include "MotorSpeedWidget.h"
#include "MotorTorqueWidget.h"
#include "MotorValueText.h"
#include "PixelProbe.h"
#include "RecordingPaintDevice.h"
#include "Settings.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "T830Object.h"
#include "WinMotor.h"
#include "WinMotorNumeric.h"
#include "WinMotorWave.h"
#include "WinMotorWave_Plotter.h"
#include "WireLayout.h"

#include "Buttons.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPicture>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

namespace L = WireLayout;
using FrozenFrame::WaitMs;

constexpr int MotorSlot = GlobalData::ElementCount - 1;
// The card's analog range codes: 1 is 1 V, 3 is 5 V (range indexes 0 and 2).
constexpr quint32 Range1VCode = 1;
constexpr quint32 Range5VCode = 3;
constexpr int Range1VIndex = 0;
constexpr int Range5VIndex = 2;
// Torque of motor 1 on the 1 V voltage channel with the board's factors.
constexpr double TorqueScale = 1.0 * double(DataBuilders::KnownMotorScales.a) * double(DataBuilders::KnownMotorScales.b);
// The sent torque wave: flat at half the full scale over this many entries.
constexpr int SentEntries = 300;
constexpr double SentTorque = TorqueScale / 2;

const QColor TorqueColour(QLatin1String(WinMotorWave_Plotter::SecondChannelColour));

// What the window sends for a show mode, byte for byte.
QByteArray requestsOf(int showMode)
{
    QString sent = InstrumentCommands::ClearDataType;
    if (showMode == WinMotor::NumericOnly || showMode == WinMotor::NumericAboveWave)
        sent += DisplayQueries::Basic;
    if (showMode == WinMotor::WaveOnly || showMode == WinMotor::NumericAboveWave)
        sent += DisplayQueries::Wave;
    return sent.toLatin1();
}

// The received bytes less the link's periodic data request and the flicker
// model's repeated IFS query, which run on their own timers and land anywhere.
QByteArray withoutTimedRequests(QByteArray bytes)
{
    bytes.replace(QByteArray(T830Object::DataRequestCommand), QByteArray());
    bytes.replace(QByteArray(FlickerCommands::IfsDataQuery), QByteArray());
    return bytes;
}

void writeFlatTorque(FrameImage &image)
{
    KnownFrame::writeWaveHeader(image.data() + L::motorBlock(L::SubType::WaveHeader), SentEntries, SentEntries);
    const int torque = L::motorBlock(L::SubType::FirstWave);
    for (int i = 0; i < SentEntries; ++i) {
        image.setFloat(torque + i * L::Wave::PointSize, float(SentTorque));
        image.setFloat(torque + i * L::Wave::PointSize + 4, float(SentTorque));
    }
}

SessionSetup motorSetup(int showMode)
{
    SessionSetup setup;
    setup.elements.removeAll(MotorSlot);
    setup.motorInSlot8 = true;
    setup.motorVoltageRangeCode = Range1VCode;
    setup.motorCurrentRangeCode = Range5VCode;
    setup.settingsFile += QStringLiteral("[Motor]\nshowmodes=%1\nmotormodes=0\n").arg(showMode).toLatin1();
    setup.frozenFrame = writeFlatTorque;
    return setup;
}

GcfgDataMotor *motorModel()
{
    return GcfgDataMotor::instance();
}

// Each row's height and each column's width, in order.
QString cellGeometry(const QTableView *table)
{
    QStringList rows;
    QStringList columns;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        rows << QString::number(table->rowHeight(row));
    for (int column = 0; column < table->model()->columnCount(); ++column)
        columns << QString::number(table->columnWidth(column));
    return rows.join(QLatin1Char(',')) + QLatin1String(" / ") + columns.join(QLatin1Char(','));
}

QString cellText(const QModelIndex &index)
{
    return QStringLiteral("(%1, %2)").arg(index.row()).arg(index.column());
}

} // namespace

class MotorWindowSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit MotorWindowSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void requestsAtConstructionAndEveryShow_data();
    void requestsAtConstructionAndEveryShow();
    void showModeChangesLayTheParts();
    void numericCellsSizedToThePart_data();
    void numericCellsSizedToThePart();
    void numericPartDrawsTheInstrumentsSpeed();
    void combinedLayoutDrawsTheSentTorqueWave();
    void currentCell_data();
    void currentCell();
    void rightClickOpensTheReloadedPanel();
    void newConfigurationRefreshesTheSettings();
    void closeMotorSettingsClosesPanelAndCalculators();
    void cycleWindowAsksForOneMotorWithFixedRanges_data();
    void cycleWindowAsksForOneMotorWithFixedRanges();

private:
    // Opens the session with the show mode stored and has it take its first frame.
    bool startSession(int showMode);
    // The motor display shown in the main window.
    bool motorDisplayShown();
    bool showMotorDisplay();
    WinMotor *motorWindow() const { return m_session.window()->measureWindows()->motor(); }
    // What the window sent while `step` ran, timed requests left out.
    template <typename Step>
    QByteArray sentDuring(Step step)
    {
        InstrumentCommandLog log(m_session.instrument());
        if (!log.clear())
            return "(the instrument stopped answering)";
        step();
        if (!log.mark())
            return "(the instrument stopped answering)";
        return withoutTimedRequests(log.beforeMark());
    }
    void setShowMode(int mode) { motorModel()->setShowMode(mode); }

    FrozenFrameSession m_session;
};

void MotorWindowSessionTest::initTestCase()
{
    QVERIFY(motorModel());
    QVERIFY(startSession(WinMotor::NumericOnly));
    // The session made the window at the first frame, and it asked for the
    // data of the stored show mode then.
    QVERIFY(motorWindow());
    QVERIFY(!motorWindow()->isVisible());
    const QByteArray sinceConnect = withoutTimedRequests(m_session.instrument()->receivedBytes());
    QVERIFY2(sinceConnect.contains(requestsOf(WinMotor::NumericOnly)), sinceConnect.constData());
    setShowMode(WinMotor::NumericAboveWave);
}

void MotorWindowSessionTest::cleanupTestCase()
{
    QVERIFY(m_session.close());
}

void MotorWindowSessionTest::cleanup()
{
    MessageBoxInfo::instance()->hide();
    if (motorWindow()) {
        motorWindow()->closeMotorSettings();
        if (motorModel()->getMotorMode() != GcfgDataMotor::SingleMotor)
            motorModel()->setMotorMode(GcfgDataMotor::SingleMotor);
        if (motorModel()->getShowMode() != WinMotor::NumericAboveWave)
            setShowMode(WinMotor::NumericAboveWave);
    }
}

bool MotorWindowSessionTest::startSession(int showMode)
{
    Settings::instance()->setValue(SettingsKeys::MotorShowModes, showMode);
    Settings::instance()->setValue(SettingsKeys::MotorMotorModes, GcfgDataMotor::SingleMotor);
    motorModel()->cfgDataInit();
    return m_session.start(motorSetup(showMode));
}

bool MotorWindowSessionTest::showMotorDisplay()
{
    WinMotor *motor = motorWindow();
    return motor && QMetaObject::invokeMethod(m_session.window(), "slotMotorModular_toggled")
           && QTest::qWaitFor([motor] { return motor->isVisible(); }, WaitMs);
}

bool MotorWindowSessionTest::motorDisplayShown()
{
    return m_session.showWindow() && showMotorDisplay();
}

void MotorWindowSessionTest::requestsAtConstructionAndEveryShow_data()
{
    QTest::addColumn<int>("showMode");
    QTest::newRow("numeric") << int(WinMotor::NumericOnly);
    QTest::newRow("numeric above wave") << int(WinMotor::NumericAboveWave);
}

void MotorWindowSessionTest::requestsAtConstructionAndEveryShow()
{
    QFETCH(int, showMode);
    const QByteArray requests = requestsOf(showMode);
    setShowMode(showMode);

    // A window made for the motor display sends exactly the clear command
    // and the requests; made while another display is shown, nothing.
    GglobalDataTable *hub = GglobalDataTable::instance();
    const quint32 shown = hub->shownWindows();
    hub->setShownWindows(MW_MOTOR);
    QCOMPARE(sentDuring([] { WinMotor window; }), requests);
    hub->setShownWindows(MW_NUMERIC);
    QCOMPARE(sentDuring([] { WinMotor window; }), QByteArray());
    hub->setShownWindows(shown);

    // Every show of the window sends them once more, and once only.
    QVERIFY(m_session.showWindow());
    for (int show = 0; show < 2; ++show) {
        const QByteArray sent = sentDuring([this] { QVERIFY(showMotorDisplay()); });
        QVERIFY2(sent.count(requests) == 1, sent.constData());
        if (showMode == WinMotor::NumericOnly)
            QVERIFY2(!sent.contains(requestsOf(WinMotor::NumericAboveWave)), sent.constData());
        QVERIFY(QMetaObject::invokeMethod(m_session.window(), "slotNumericModular_toggled"));
        QTRY_VERIFY_WITH_TIMEOUT(!motorWindow()->isVisible(), WaitMs);
    }
}

void MotorWindowSessionTest::showModeChangesLayTheParts()
{
    QVERIFY(motorDisplayShown());
    WinMotor *motor = motorWindow();
    WinMotorNumeric *numeric = motor->numericPart();
    WinMotorWave *wave = motor->wavePart();
    const auto *frameLayout = qobject_cast<QVBoxLayout *>(motor->partFrame()->layout());
    QVERIFY(frameLayout);

    QCOMPARE(sentDuring([this] { setShowMode(WinMotor::WaveOnly); }), requestsOf(WinMotor::WaveOnly));
    frameLayout = qobject_cast<QVBoxLayout *>(motor->partFrame()->layout());
    QVERIFY(frameLayout);
    QCOMPARE(frameLayout->count(), 1);
    QCOMPARE(frameLayout->itemAt(0)->widget(), static_cast<QWidget *>(wave));
    QVERIFY(!numeric->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(wave->geometry(), motor->partFrame()->rect(), WaitMs);

    QCOMPARE(sentDuring([this] { setShowMode(WinMotor::NumericAboveWave); }),
             requestsOf(WinMotor::NumericAboveWave));
    QVERIFY(numeric->isVisible());
    QVERIFY(wave->isVisible());
    const QRect frame = motor->partFrame()->rect();
    QTRY_COMPARE_WITH_TIMEOUT(wave->geometry().top() - numeric->geometry().bottom() - 1, WinMotor::PartSpacing,
                              WaitMs);
    QCOMPARE(numeric->geometry().top(), frame.top());
    QCOMPARE(numeric->width(), frame.width());
    QCOMPARE(wave->width(), frame.width());
    QCOMPARE(wave->geometry().bottom(), frame.bottom());
    // Equal halves, but for the odd pixel of an odd height.
    QVERIFY2(qAbs(numeric->height() - wave->height()) <= (frame.height() - WinMotor::PartSpacing) % 2,
             qPrintable(QStringLiteral("%1 and %2").arg(numeric->height()).arg(wave->height())));

    // Behind another display the window lays its parts out but leaves the
    // data requests to the display shown.
    QVERIFY(QMetaObject::invokeMethod(m_session.window(), "slotNumericModular_toggled"));
    QTRY_VERIFY_WITH_TIMEOUT(!motor->isVisible(), WaitMs);
    QCOMPARE(sentDuring([this] { setShowMode(WinMotor::NumericOnly); }), QByteArray());
    frameLayout = qobject_cast<QVBoxLayout *>(motor->partFrame()->layout());
    QVERIFY(frameLayout);
    QCOMPARE(frameLayout->count(), 1);
    QCOMPARE(frameLayout->itemAt(0)->widget(), static_cast<QWidget *>(numeric));
}

void MotorWindowSessionTest::numericCellsSizedToThePart_data()
{
    QTest::addColumn<int>("motorMode");
    QTest::addColumn<QString>("geometry");
    QTest::newRow("single") << int(GcfgDataMotor::SingleMotor) << QStringLiteral("40,100,100,100,100,100,100,40 / 575,310");
    QTest::newRow("dual") << int(GcfgDataMotor::TwoMotors) << QStringLiteral("40,120,120,120,120,120,40 / 218,317,218,317");
}

void MotorWindowSessionTest::numericCellsSizedToThePart()
{
    QFETCH(int, motorMode);
    QFETCH(QString, geometry);
    motorModel()->setMotorMode(motorMode);
    WinMotorNumeric numeric;
    numeric.resize(1112, 682);
    numeric.show();
    QVERIFY(QTest::qWaitForWindowExposed(&numeric));
    QCOMPARE(cellGeometry(numeric.tableView()), geometry);
    // A later size sizes the cells again.
    numeric.resize(556, 341);
    QTRY_COMPARE_WITH_TIMEOUT(numeric.tableView()->rowHeight(1), motorMode == GcfgDataMotor::SingleMotor ? 50 : 60,
                              WaitMs);
    QCOMPARE(numeric.tableView()->columnWidth(0), motorMode == GcfgDataMotor::SingleMotor ? 287 : 109);
}

void MotorWindowSessionTest::numericPartDrawsTheInstrumentsSpeed()
{
    QVERIFY(motorDisplayShown());
    WinMotorNumeric numeric;
    numeric.resize(1112, 682);
    numeric.setMotorMode(GcfgDataMotor::SingleMotor);
    QTRY_VERIFY_WITH_TIMEOUT(MotorValueText::valueText(MotorValueText::Speed, 1) != QLatin1String("------"), WaitMs);

    // The speed read and the table drawn in one go, between two frames.
    const QString speed = MotorValueText::valueText(MotorValueText::Speed, 1);
    QPicture picture;
    QPainter painter(&picture);
    numeric.render(&painter);
    painter.end();
    const auto drawn = RecordingPaintDevice::play(picture, numeric.size());

    const QTableView *table = numeric.tableView();
    const auto cellOf = [table, &numeric](int row, int column) {
        const QRect cell = table->visualRect(table->model()->index(row, column));
        return QRect(table->viewport()->mapTo(&numeric, cell.topLeft()), cell.size());
    };
    const RecordingPaintDevice::DrawnText *label = drawn->find(QStringLiteral("Speed1"));
    QVERIFY2(label, qPrintable(drawn->textList().join(QLatin1Char('|'))));
    QVERIFY(cellOf(1, 0).contains(label->box.center().toPoint()));
    const RecordingPaintDevice::DrawnText *value = drawn->find(speed);
    QVERIFY2(value, qPrintable(speed + QLatin1String(" in ") + drawn->textList().join(QLatin1Char('|'))));
    QVERIFY(cellOf(1, 1).contains(value->box.center().toPoint()));
}

void MotorWindowSessionTest::combinedLayoutDrawsTheSentTorqueWave()
{
    QVERIFY(motorDisplayShown());
    WinMotor *motor = motorWindow();
    WinMotorWave *wave = motor->wavePart();
    // The plot sits inside the part's margin.
    const QPoint plotOrigin = wave->mapTo(motor, QPoint(WinMotorWave::PlotMargin, WinMotorWave::PlotMargin));
    const QSize plotSize = wave->size() - QSize(2, 2) * WinMotorWave::PlotMargin;
    QCOMPARE(QRect(wave->plotter()->mapTo(motor, QPoint(0, 0)), wave->plotter()->size()), QRect(plotOrigin, plotSize));
    QVERIFY(wave->geometry().top() > motor->numericPart()->geometry().bottom());

    const int row = plotOrigin.y() + PixelProbe::waveRow(SentTorque, TorqueScale, plotSize.height());
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QImage image = motor->grab().toImage();
            for (int step = 1; step < 5; ++step) {
                if (!PixelProbe::colourNear(image, plotOrigin.x() + plotSize.width() * step / 5, row, TorqueColour))
                    return false;
            }
            return true;
        },
        WaitMs));
    // Nowhere near the middle line, where no torque was sent.
    const QImage image = motor->grab().toImage();
    const int middle = plotOrigin.y() + plotSize.height() / 2;
    QVERIFY(!PixelProbe::colourNear(image, plotOrigin.x() + plotSize.width() / 2, middle, TorqueColour));
}

void MotorWindowSessionTest::currentCell_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("motorMode");
    QTest::addColumn<int>("pressedColumn");
    QTest::addColumn<QString>("current");

    QTest::newRow("dual while hidden") << "hidden" << 1 << -1 << "(0, 0)";
    QTest::newRow("single while hidden") << "hidden" << 0 << -1 << "(1, 0)";
    QTest::newRow("dual while the numeric part is closed") << "closed" << 1 << -1 << "(0, 0)";
    QTest::newRow("dual, press on column 0") << "press" << 1 << 0 << "(3, 0)";
    QTest::newRow("dual, press on column 1") << "press" << 1 << 1 << "(3, 0)";
    QTest::newRow("dual, press on column 2") << "press" << 1 << 2 << "(3, 2)";
    QTest::newRow("dual, press on column 3") << "press" << 1 << 3 << "(3, 2)";
    QTest::newRow("single, press on column 1") << "press" << 0 << 1 << "(3, 0)";
}

void MotorWindowSessionTest::currentCell()
{
    QFETCH(QString, step);
    QFETCH(int, motorMode);
    QFETCH(int, pressedColumn);
    QFETCH(QString, current);
    QVERIFY(motorDisplayShown());
    WinMotor *motor = motorWindow();
    WinMotorNumeric *numeric = motor->numericPart();
    QTableView *table = numeric->tableView();
    const QAbstractItemModel *expectedModel = motorMode == GcfgDataMotor::TwoMotors
                                                  ? static_cast<QAbstractItemModel *>(numeric->dualModel())
                                                  : numeric->singleModel();

    if (step == QLatin1String("hidden")) {
        // From the other mode, with the window behind another display.
        motorModel()->setMotorMode(1 - motorMode);
        QVERIFY(QMetaObject::invokeMethod(m_session.window(), "slotNumericModular_toggled"));
        QTRY_VERIFY_WITH_TIMEOUT(!motor->isVisible(), WaitMs);
        motorModel()->setMotorMode(motorMode);
    } else if (step == QLatin1String("closed")) {
        setShowMode(WinMotor::WaveOnly);
        QVERIFY(!numeric->isVisible());
        motorModel()->setMotorMode(motorMode);
        setShowMode(WinMotor::NumericAboveWave);
        QVERIFY(numeric->isVisible());
    } else {
        motorModel()->setMotorMode(motorMode);
        const QRect cell = table->visualRect(table->model()->index(3, pressedColumn));
        QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    QCOMPARE(table->model(), expectedModel);
    QCOMPARE(cellText(table->currentIndex()), current);
}

void MotorWindowSessionTest::rightClickOpensTheReloadedPanel()
{
    QVERIFY(motorDisplayShown());
    WinMotor *motor = motorWindow();
    QWidget *panel = motor->motorSetting()->boundWidget();
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    auto *unit = MenuMotorItem::instance()->pmOne()->findChild<QLineEdit *>(QStringLiteral("lineEdit_Unit"));
    QVERIFY(unit);
    QVERIFY(panel->isAncestorOf(unit));
    const QString unitKey = QString(SettingsKeys::MotorPmUnitFormat).arg(1);

    // On the table and on the plot alike: the window takes the request.
    QWidget *table = motor->numericPart()->tableView()->viewport();
    QWidget *plot = motor->wavePart()->plotter();
    const QStringList units{QStringLiteral("kW"), QStringLiteral("hp")};
    for (int click = 0; click < 2; ++click) {
        Settings::instance()->setValue(unitKey, units.at(click));
        QWidget *target = click == 0 ? table : plot;
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10), target->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(target, &rightClick);
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), WaitMs);
        QCOMPARE(motor->motorSetting()->boundWidget(), panel);
        QCOMPARE(unit->text(), units.at(click));
        panel->close();
    }
}

// After the session has applied a new configuration the menus hold the
// store's values, and the Form tab passes the stored show mode on again: the
// window lays its parts out anew and the instrument hears the show mode.
void MotorWindowSessionTest::newConfigurationRefreshesTheSettings()
{
    QVERIFY(motorDisplayShown());
    auto *unit = MenuMotorItem::instance()->pmOne()->findChild<QLineEdit *>(QStringLiteral("lineEdit_Unit"));
    QVERIFY(unit);
    Settings::instance()->setValue(QString(SettingsKeys::MotorPmUnitFormat).arg(1), QStringLiteral("MW"));
    T830Object *session = m_session.window()->deviceSessions()->session(1);
    QVERIFY(session);
    const QByteArray sent = sentDuring([session] { emit session->sigReinitialiseAfterParameterInit(); });
    QCOMPARE(unit->text(), QStringLiteral("MW"));
    QVERIFY2(sent.contains(requestsOf(WinMotor::NumericAboveWave) + ":MOTOr:SHMOde COMBINATION\n"),
             sent.constData());
}

void MotorWindowSessionTest::closeMotorSettingsClosesPanelAndCalculators()
{
    QVERIFY(motorDisplayShown());
    WinMotor *motor = motorWindow();
    QWidget *panel = motor->motorSetting()->boundWidget();
    MenuMotorItem *item = MenuMotorItem::instance();
    const QList<QWidget *> calculators{item->torqueOneMenu()->calculator(), item->torqueTwoMenu()->calculator(),
                                       item->speedOneMenu()->calculator()};
    // Shown one after another and closed together, the calculators confirm
    // no point: nothing goes to the instrument.
    const QByteArray sent = sentDuring([&] {
        panel->show();
        for (QWidget *calculator : calculators) {
            QVERIFY(calculator);
            calculator->show();
            QVERIFY(QTest::qWaitForWindowExposed(calculator));
        }
        QVERIFY(panel->isVisible());
        // As the session does when the display closes.
        m_session.window()->measureWindows()->onCloseCurrentWidget();
    });
    // Closing the windows also empties the cycle table, whose first row the
    // cycle item page tells the instrument; the motor side sends nothing.
    QByteArray motorSide = sent;
    motorSide.replace(QByteArrayLiteral(":CBCycle:DISPlay:CURSor 1\n"), QByteArray());
    QCOMPARE(motorSide, QByteArray());
    QVERIFY(!panel->isVisible());
    for (QWidget *calculator : calculators)
        QVERIFY(!calculator->isVisible());
}

void MotorWindowSessionTest::cycleWindowAsksForOneMotorWithFixedRanges_data()
{
    QTest::addColumn<bool>("multiWindow");
    QTest::newRow("alone") << false;
    QTest::newRow("in multi-window mode: the motor is left as it is") << true;
}

void MotorWindowSessionTest::cycleWindowAsksForOneMotorWithFixedRanges()
{
    QFETCH(bool, multiWindow);
    QVERIFY(motorDisplayShown());
    motorModel()->setMotorMode(GcfgDataMotor::TwoMotors);
    // A consistent store: the ranges the card reports, automatic range on
    // (speed 1 keeps a second range and status for its pulse input, which it
    // is while there are two motors), and the menus holding what is stored.
    Settings *store = Settings::instance();
    store->setValue(SettingsKeys::MotorVoltRangeValue, Range1VIndex);
    store->setValue(QString(SettingsKeys::MotorCurRangeValueFormat).arg(1), Range5VIndex);
    store->setValue(QString(SettingsKeys::MotorCurRangeValuePulseFormat).arg(1), Range5VIndex);
    store->setValue(QString(SettingsKeys::MotorCurAutorangeStatusPulseFormat).arg(1), WinMotor::AutoRangeOn);
    const QStringList statusKeys{QString(SettingsKeys::MotorVoltAutorangeStatus),
                                 QString(SettingsKeys::MotorCurAutorangeStatusFormat).arg(2),
                                 QString(SettingsKeys::MotorCurAutorangeStatusFormat).arg(1)};
    for (const QString &key : statusKeys)
        store->setValue(key, WinMotor::AutoRangeOn);
    motorWindow()->refreshMotorSettings();
    MotorItemCfgWidget *page = MenuMotorItem::instance()->itemPage();
    QVERIFY(page);
    const QList<Switch *> switches{page->torqueForm(1)->form().autoRangeCheckBox,
                                   page->torqueForm(2)->form().autoRangeCheckBox,
                                   page->speedForm(1)->form().autoRangeCheckBox};
    // Each input's stored status.
    const auto storedStatuses = [&] {
        QList<int> statuses;
        for (const QString &key : statusKeys)
            statuses << store->value(key).toInt();
        return statuses;
    };
    const QList<int> before = storedStatuses();
    SettingsAccess::setValue(SettingsKeys::GuiWindowsShowMode, multiWindow);

    const QByteArray sent = sentDuring([this] {
        QVERIFY(QMetaObject::invokeMethod(m_session.window(), "slotCycleModular_toggled"));
    });
    QList<QByteArray> motorCommands;
    for (const QByteArray &line : sent.split('\n')) {
        if (line.toUpper().startsWith(":MOTO"))
            motorCommands << line + '\n';
    }
    if (multiWindow) {
        QVERIFY2(motorCommands.isEmpty(), sent.constData());
        QCOMPARE(motorModel()->getMotorMode(), int(GcfgDataMotor::TwoMotors));
        QCOMPARE(storedStatuses(), before);
    } else {
        QVERIFY2(motorCommands == QList<QByteArray>{QByteArray(":MOTOr:MODE 0\n")}, sent.constData());
        QCOMPARE(motorModel()->getMotorMode(), int(GcfgDataMotor::SingleMotor));
        QCOMPARE(storedStatuses(), (QList<int>{WinMotor::AutoRangeOff, WinMotor::AutoRangeOff, WinMotor::AutoRangeOff}));
        for (const Switch *autoRange : switches)
            QVERIFY(!autoRange->isChecked());
    }
}

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<MotorWindowSessionTest>(argc, argv);
}

#include "tst_motorwindowsession.moc"
