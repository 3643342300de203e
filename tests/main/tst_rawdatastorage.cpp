// The raw-data window with the real main window connected to the simulated
// instrument over loopback (elements 1 to 4): when a dump may start, the
// window's preparation, the drive's capacity as reported and drawn, a dump
// from Start to each of its ends with the controls it locks; and the split
// screen's pane frames, drawn on the tests' X server.
#include "Application.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataWave.h"
#include "GcfgStoreSetting.h"
#include "IntegSessionFixture.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "OtherWidget.h"
#include "ProgressInitDialog.h"
#include "RawDataStorage.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "SimulatedRawData.h"
#include "SplitBorderWidget.h"
#include "X11TestDisplay.h"
#include "ui_MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <qdrawutil.h>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int WaitMs = IntegSession::WaitMs;
const QColor Red(0xFF, 0x00, 0x00);
const QColor Blue(0x02, 0x5E, 0xCF);

// The window is asked for each time and no pointer is kept, as cleanupTestCase destroys the
// instance.
RawDataStorage *rawData()
{
    return RawDataStorage::instance();
}

// Finds a control by type and object name. A name or type that does not fit gives null, and the
// callers use the result without a test.
template <typename T>
T *part(const char *name)
{
    return rawData()->findChild<T *>(QLatin1String(name));
}

QString capacityText()
{
    return part<QLabel>("m_capacityUpdateLabel")->text();
}

// A hidden dialog counts as none, so a null result also serves as the sign that the dialog has
// gone when a dump ends.
ProgressInitDialog *progressDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ProgressInitDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The frame's picture as it should be drawn over `size`.
QImage expectedBorder(const char *image, const QSize &size)
{
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    // Starting from transparent leaves the places the picture does not cover below full alpha, and
    // borderMatches skips those.
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    const QPixmap pixmap(QString::fromLatin1(image));
    const QMargins margins(4, 4, 4, 4);
    // The same margins apply to the picture and the target, so the corners keep their 4 pixels and
    // only the edges and the middle are stretched to the size.
    qDrawBorderPixmap(&painter, QRect(QPoint(), size), margins, pixmap, pixmap.rect(), margins,
                      QTileRules(Qt::StretchTile, Qt::StretchTile));
    return expected;
}

// Whether the frame's drawn 4-pixel border matches the picture.
bool borderMatches(SplitBorderWidget *frame, const char *image)
{
    // Both images are brought to one pixel format, as the comparison is between raw pixel values.
    const QImage drawn = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage expected = expectedBorder(image, drawn.size());
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const bool border = x < 4 || y < 4 || x >= drawn.width() - 4 || y >= drawn.height() - 4;
            // The middle belongs to the framed window. Where the picture is not opaque, the
            // background shows through and the two images may differ. For a frame 400 pixels wide,
            // columns 0 to 3 and 396 to 399 are compared.
            if (!border || qAlpha(expected.pixel(x, y)) != 255)
                continue;
            if (drawn.pixel(x, y) != expected.pixel(x, y)) {
                qWarning("border pixel %d,%d is %08x, the picture has %08x", x, y, drawn.pixel(x, y),
                         expected.pixel(x, y));
                return false;
            }
        }
    }
    return true;
}

} // namespace

using Change = std::function<void()>;
// Lets a test table hold functions as column values; QFETCH needs the type to be known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(Change)

class RawDataStorageTest : public QObject
{
    Q_OBJECT

public:
    explicit RawDataStorageTest(QUdpSocket *launcher)
        : m_session(launcher)
    {
    }

private slots:
    void initTestCase()
    {
        // main falls back to the offscreen platform when it has no X display, so the platform's
        // name tells the two cases apart.
        ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
        QVERIFY(m_session.start([](SessionSetup &setup) {
            // Elements are counted from 0 here and from 1 in the window. The four of them give the
            // mask 0x0F that is checked at the end.
            setup.elements = {0, 1, 2, 3};
            setup.fittedElements = {0, 1, 2, 3};
            setup.groups.clear();
        }));
        m_window = m_session.window();
        m_ui = m_window->form();
        // Built on the session's instrument, so it can only come after the session has started.
        m_rawData.reset(new SimulatedRawData(m_session.instrument()));
        QCOMPARE(GPowerAnalyzer::instance()->elementMask(), quint32(0x0F));
    }

    void cleanupTestCase()
    {
        // The raw-data window goes while the session is still up; the simulated dump side is let
        // go after the session has stopped.
        RawDataStorage::destroyInstance();
        QVERIFY(m_session.stop());
        m_rawData.reset();
    }

    void init()
    {
        // The capacity test stores other totals, and the texts expected elsewhere say 64GB. The
        // trigger is set to off because an automatic trigger forbids a dump and would keep
        // openWindow from working.
        SettingsAccess::setValue(QString(SettingsKeys::GuiRawDataAllSize), 64);
        if (GcfgDataWave *wave = GcfgDataWave::instance())
            wave->setTriggerMode(GcfgDataWave::TriggerOff);
    }

    void cleanup()
    {
        MessageBoxInfo::instance()->hide();
        rawData()->hide();
        // The override is static, so the short interval of the save timer row would otherwise
        // reach the tests that follow.
        RawDataStorage::setSaveTimerIntervalOverride(0);
    }

    // Each condition broken alone forbids a dump; all holding allow it.
    void saveAllowedOnlyWhenEveryConditionHolds_data()
    {
        QTest::addColumn<Change>("breakIt");
        QTest::addColumn<Change>("mendIt");
        // The functions run later, in the test itself, so the inner lambdas copy their values
        // instead of referring to locals of this table.
        const auto mode = [](int measureMode) {
            return [measureMode] { GPowerAnalyzer::instance()->setMeasureMode(quint32(measureMode)); };
        };
        const auto setting = [](QLatin1String key, const QVariant &value) {
            return [key, value] { SettingsAccess::setValue(QString(key), value); };
        };
        // The control row changes nothing. Without it the test would also pass if a dump were
        // never allowed.
        const Change nothing = [] {};
        QTest::newRow("all holding") << nothing << nothing;
        // Each of these modes is mended by going back to mode 1, in which a dump is allowed.
        for (int measureMode : {5, 6, 7, 14})
            QTest::addRow("measure mode %d", measureMode) << Change(mode(measureMode)) << Change(mode(1));
        QTest::newRow("integration") << Change([] { GcfgDataInteg::instance()->setIntegrating(true); })
                                     << Change([] { GcfgDataInteg::instance()->setIntegrating(false); });
        QTest::newRow("store run") << Change([] { GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Started); })
                                   << Change([] { GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Reset); });
        QTest::newRow("trigger auto")
            << Change([] { GcfgDataWave::instance()->setTriggerMode(GcfgDataWave::TriggerAuto); })
            << Change([] { GcfgDataWave::instance()->setTriggerMode(GcfgDataWave::TriggerOff); });
        QTest::newRow("hold") << Change(setting(SettingsKeys::SysHoldState, true))
                              << Change(setting(SettingsKeys::SysHoldState, false));
        QTest::newRow("auto update rate") << Change(setting(SettingsKeys::SysUpdateRateAuto, true))
                                          << Change(setting(SettingsKeys::SysUpdateRateAuto, false));
        const QLatin1String sync(GcfgDataMeasure::SyncMeasureModeKey);
        QTest::newRow("synchronous measurement") << Change(setting(sync, 1)) << Change(setting(sync, 0));
        // Writes the field directly and does not go through setStatus, which a later test uses for
        // its effect on the raw-data button.
        QTest::newRow("LVRT data") << Change([] { GcfgDataLVRT::instance()->status = 1; })
                                   << Change([] { GcfgDataLVRT::instance()->status = GcfgDataLVRT::NoData; });
    }

    void saveAllowedOnlyWhenEveryConditionHolds()
    {
        QFETCH(Change, breakIt);
        QFETCH(Change, mendIt);
        // A condition that an earlier row failed to mend is caught here and not blamed on this
        // row.
        QVERIFY(RawDataStorage::isSaveAllowed());
        breakIt();
        // The answer is kept and the condition mended before anything is compared, as a failing
        // comparison returns at once and would leave the condition broken for the rows after it.
        const bool allowed = RawDataStorage::isSaveAllowed();
        mendIt();
        QCOMPARE(allowed, QByteArray(QTest::currentDataTag()) == "all holding");
        QVERIFY(RawDataStorage::isSaveAllowed());
    }

    // Opening the window through the "other" menu: the save time chosen and
    // sent, the present elements' boxes, the last checked one locked.
    void openingPreparesTheWindow_data()
    {
        // "elements" is a bit mask with element 1 in the lowest bit: 4 is element 3 alone, 3 is
        // elements 1 and 2. "saveTime" is in seconds.
        QTest::addColumn<QVariant>("saveTime");
        QTest::addColumn<QVariant>("elements");
        QTest::addColumn<QString>("shownTime");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QList<bool>>("checked");
        QTest::newRow("unset") << QVariant() << QVariant() << "10s" << QByteArray(":RAWData:SAVE:TIMe 10\n")
                               << QList<bool>{true, false, false, false};
        QTest::newRow("two minutes, element 3") << QVariant(120) << QVariant(4) << "2min"
                                                << QByteArray(":RAWData:SAVE:TIMe 120\n")
                                                << QList<bool>{false, false, true, false};
        // 45 seconds is not among the choices, so the window falls back to 10 s and sends that
        // value, not the stored one.
        QTest::newRow("not in the table, elements 1 and 2") << QVariant(45) << QVariant(3) << "10s"
                                                             << QByteArray(":RAWData:SAVE:TIMe 10\n")
                                                             << QList<bool>{true, true, false, false};
    }

    void openingPreparesTheWindow()
    {
        QFETCH(QVariant, saveTime);
        QFETCH(QVariant, elements);
        QFETCH(QString, shownTime);
        QFETCH(QByteArray, sent);
        QFETCH(QList<bool>, checked);
        // The unset row comes first: nothing has stored the keys yet.
        if (saveTime.isValid())
            SettingsAccess::setValue(QString::fromLatin1(RawDataStorage::SaveTimeKey), saveTime);
        if (elements.isValid())
            SettingsAccess::setValue(QString::fromLatin1(RawDataStorage::ElementsKey), elements);
        // Cleared just before opening, so the comparison below covers exactly what opening sends:
        // the save time and nothing about the elements.
        QVERIFY(m_session.clearLog());

        openWindow();

        QCOMPARE(part<QComboBox>("saveTimeComboBox")->currentText(), shownTime);
        QCOMPARE(m_session.sentSinceClear(), sent);
        const int checkedCount = int(std::count(checked.begin(), checked.end(), true));
        for (int element = 1; element <= RawDataStorage::ElementCount; ++element) {
            const QCheckBox *box = elementBox(element);
            // There are boxes for elements that are not fitted, and they must stay hidden. The
            // loop then skips them, as the expected list has only four entries.
            QCOMPARE(box->isVisible(), element <= 4);
            if (element > 4)
                continue;
            QCOMPARE(box->isChecked(), checked.at(element - 1));
            // The only checked element cannot be cleared.
            QCOMPARE(box->isEnabled(), !(checkedCount == 1 && box->isChecked()));
        }
    }

    // A box clicked tells the instrument and keeps the choice in memory.
    void aClickedBoxChoosesTheElement()
    {
        // The mask starts at 1, so box 1 is the only one checked and is locked. Clicking box 2
        // makes it 3 and frees box 1; clearing box 1 leaves 2, and now box 2 is locked.
        SettingsAccess::setValue(QString::fromLatin1(RawDataStorage::ElementsKey), 1);
        openWindow();
        QVERIFY(m_session.clearLog());
        elementBox(2)->click();
        QCOMPARE(m_session.sentSinceClear(), QByteArray(":RAWData:ELEMent2 1\n"));
        QCOMPARE(SettingsAccess::value(QString::fromLatin1(RawDataStorage::ElementsKey)).toInt(), 3);
        // Box 1 must be free here, or the click on it below would do nothing.
        QVERIFY(elementBox(1)->isEnabled());

        QVERIFY(m_session.clearLog());
        elementBox(1)->click();
        QCOMPARE(m_session.sentSinceClear(), QByteArray(":RAWData:ELEMent1 0\n"));
        QCOMPARE(SettingsAccess::value(QString::fromLatin1(RawDataStorage::ElementsKey)).toInt(), 2);
        QVERIFY(!elementBox(2)->isEnabled());
    }

    // The instrument's capacity reports, as text and as the drawn bar.
    void capacityIsShownAsReported_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("used");
        QTest::addColumn<bool>("red");
        const quint64 gib = quint64(1) << 30;
        // The expected bar values follow (total - available - 32) x 100 / total in whole numbers.
        // Here 1GB is available, so (64 - 33) x 100 / 64 gives 48. Less than 1 GiB, but not zero,
        // is shown as 1GB.
        QTest::newRow("below 1 GiB") << quint64(500000000) << 64 << "1GB available, 64GB in all" << 48 << false;
        // The bar stands at (64 - 32) x 100 / 64 = 50 with nothing left. Red therefore goes with
        // an empty drive and not with a full bar.
        QTest::newRow("empty") << quint64(0) << 64 << "0GB available, 64GB in all" << 50 << true;
        // The 5 bytes over must not push the text up to 17GB. The bar is at (64 - 48) x 100 / 64 =
        // 25.
        QTest::newRow("16 of 64") << 16 * gib + 5 << 64 << "16GB available, 64GB in all" << 25 << false;
        // (64 - 132) x 100 / 64 is negative: the bar stays as it was.
        QTest::newRow("more than the total") << 100 * gib << 64 << "100GB available, 64GB in all" << -1 << false;
        // (512 - 132) x 100 / 512 is 74, and this total also calls for another background picture.
        QTest::newRow("512 drive") << 100 * gib << 512 << "100GB available, 512GB in all" << 74 << false;
    }

    void capacityIsShownAsReported()
    {
        QFETCH(quint64, bytes);
        QFETCH(int, total);
        QFETCH(QString, text);
        QFETCH(int, used);
        QFETCH(bool, red);
        // The total is stored before the refresh, so the style sheet checked below belongs to this
        // row.
        SettingsAccess::setValue(QString(SettingsKeys::GuiRawDataAllSize), total);
        rawData()->refreshCapacityProgressBG();
        openWindow();
        QProgressBar *bar = part<QProgressBar>("progressBar");
        // The row marked -1 expects no change, so the value before the report is what it is
        // compared with.
        const int before = bar->value();

        m_rawData->sendCapacity(bytes);

        // The report comes over loopback, so the text is waited for; the bar is read once the new
        // text is there.
        QTRY_COMPARE_WITH_TIMEOUT(capacityText(), text, WaitMs);
        QCOMPARE(bar->value(), used < 0 ? before : used);
        QCOMPARE(rawData()->styleSheet().contains(QLatin1String("GrayCapacity_512G.png")), total == 512);
        // Drawn: the used part of the bar in red or blue.
        if (bar->value() > 0) {
            QTRY_VERIFY_WITH_TIMEOUT(rawData()->isVisible(), WaitMs);
            const QImage drawn = bar->grab().toImage();
            // Takes the middle of the filled part: with a bar 200 pixels wide at 50, the fill ends
            // at 100 and the pixel is at 50. A bar at 0 has no filled part, so it is left out.
            const QRgb chunk = drawn.pixel(drawn.width() * bar->value() / 200, drawn.height() / 2);
            QCOMPARE(QColor(chunk), red ? Red : Blue);
        }
    }

    // A capacity report shorter than its 8 bytes is not read beyond its end.
    void aShortCapacityReportIsIgnored()
    {
        openWindow();
        QSignalSpy reports(rawData(), &RawDataStorage::updateAvailableMemSize);
        // The short report goes first and a proper one follows. Once the text of the second is
        // shown, the first has been dealt with as well, and a single signal proves that it was
        // dropped.
        m_rawData->sendStatus(SimulatedRawData::CapacityStatus, QByteArray(4, '\x7f'));
        m_rawData->sendCapacity(quint64(3) << 30);
        QTRY_COMPARE_WITH_TIMEOUT(capacityText(), QStringLiteral("3GB available, 64GB in all"), WaitMs);
        QCOMPARE(reports.count(), 1);
    }

    // Start with the drive full warns and sends nothing.
    void startWithoutRoomOnlyWarns()
    {
        openWindow();
        m_rawData->sendCapacity(0);
        QTRY_COMPARE_WITH_TIMEOUT(capacityText(), QStringLiteral("0GB available, 64GB in all"), WaitMs);
        // Has to exist before the click, since it answers the box that the click brings up.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
        QVERIFY(m_session.clearLog());
        part<QPushButton>("StartButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(answers.text(),
                                  QStringLiteral("Measurement completed; please clear the manager because it fills up."),
                                  WaitMs);
        // Compared with nothing at all, so not even a harmless command may go out with the
        // warning.
        QCOMPARE(m_session.sentSinceClear(), QByteArray());
        QVERIFY(!rawData()->isSaving());
    }

    // A window opened before the display was held: Start sends nothing and
    // no dump begins.
    void startWhileADumpIsForbiddenSendsNothing()
    {
        // The window has to be opened first, as openWindow needs the raw-data button enabled. The
        // hold then comes on while the window is already open, so Start itself must ask again
        // whether a dump is allowed.
        openWindow();
        m_rawData->sendCapacity(quint64(20) << 30);
        QTRY_COMPARE_WITH_TIMEOUT(capacityText(), QStringLiteral("20GB available, 64GB in all"), WaitMs);
        SettingsAccess::setValue(QString(SettingsKeys::SysHoldState), true);
        QVERIFY(m_session.clearLog());
        part<QPushButton>("StartButton")->click();
        // Both results are taken before the hold is released, and the checks come after, so a
        // failure does not leave the display held for later tests.
        const bool saving = rawData()->isSaving();
        const QByteArray sent = m_session.sentSinceClear();
        SettingsAccess::setValue(QString(SettingsKeys::SysHoldState), false);
        QVERIFY(!saving);
        // Only the start command is ruled out; the whole log is printed if it turns up.
        QVERIFY2(!sent.contains(":RAWData:SAVE:STATe START"), sent.constData());
        QVERIFY(part<QPushButton>("StartButton")->isEnabled());
    }

    // The end of an LVRT capture frees the raw-data button only when a dump
    // may start now: not while the display is held.
    void endOfARunFreesTheButtonOnlyWhenADumpMayStart()
    {
        GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
        SettingsAccess::setValue(QString(SettingsKeys::SysHoldState), true);
        // The status is set to what ends a capture, which makes the program judge the button
        // again. It is set a second time below, once the hold is off, and that call must free the
        // button.
        lvrt->setStatus(GcfgDataLVRT::NoData);
        const bool enabledWhileHeld = otherPanel()->rawDataButton->isEnabled();
        SettingsAccess::setValue(QString(SettingsKeys::SysHoldState), false);
        lvrt->setStatus(GcfgDataLVRT::NoData);
        QVERIFY(!enabledWhileHeld);
        QVERIFY(otherPanel()->rawDataButton->isEnabled());
    }

    // A dump from Start to each of its ends: the controls locked while it
    // runs, all of them released however it ends.
    void aDumpLocksUntilItEnds_data()
    {
        // "end" selects how the dump is brought to its end, and an empty message means that the
        // row expects no text in a box.
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("save end") << "2301" << "Save end.\nSave Path : Save/RawDataSave";
        QTest::newRow("storage full") << "2302"
                                      << "Measurement completed; please clear the memory because it fills up.";
        QTest::newRow("save timer") << "timer" << QString();
        QTest::newRow("disconnection") << "disconnect" << QString();
    }

    void aDumpLocksUntilItEnds()
    {
        QFETCH(QString, end);
        QFETCH(QString, message);
        openWindow();
        // Start only warns while the drive has no room, so free space is reported and waited for
        // first.
        m_rawData->sendCapacity(quint64(20) << 30);
        QTRY_COMPARE_WITH_TIMEOUT(capacityText(), QStringLiteral("20GB available, 64GB in all"), WaitMs);
        // The answer is set up before Start is clicked, since the simulated instrument gives it in
        // reply to the start command. The last two rows get no answer, so only the timer or the
        // lost connection can end their dump.
        if (end == QLatin1String("2301"))
            m_rawData->setStartAnswer({{SimulatedRawData::SaveEndStatus, QByteArray()}});
        else if (end == QLatin1String("2302"))
            m_rawData->setStartAnswer({{SimulatedRawData::StorageFullStatus, QByteArray()}});
        else
            m_rawData->setStartAnswer({});
        if (end == QLatin1String("timer"))
            RawDataStorage::setSaveTimerIntervalOverride(300);
        // Made only for rows with a message, and kept to the end of the test because its text is
        // read after the dump is over.
        std::unique_ptr<MessageBoxAnswers> answers;
        if (!message.isEmpty())
            answers.reset(new MessageBoxAnswers(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox));
        QVERIFY(m_session.clearLog());
        QPushButton *start = part<QPushButton>("StartButton");
        start->click();
        // onStart has run to its end: the state right after the command.
        const bool lockedWhileDumping = rawData()->isSaving() && !start->isEnabled() && !elementBox(1)->isEnabled()
                             && !m_ui->btn_FFTUI->isEnabled() && !m_ui->btn_FlickerUI->isEnabled()
                             && !m_ui->btn_IEC->isEnabled() && !m_ui->btn_StoreStart->isEnabled()
                             && !m_ui->btn_IntgStart->isEnabled() && !m_ui->btn_Start->isEnabled()
                             && !otherPanel()->cycleButton->isEnabled() && !otherPanel()->lvrtButton->isEnabled();
        // Read together with the locks, before the waits below let the instrument's answer in and
        // end the dump.
        ProgressInitDialog *dialog = progressDialog();
        // The dialog must block the whole program and offer no way to close it, or the user could
        // reach the controls during a dump.
        const bool modal = dialog && dialog->windowModality() == Qt::ApplicationModal && !dialog->isCloseEnabled();
        QVERIFY(lockedWhileDumping);
        QVERIFY(modal);
        QVERIFY(m_session.sentSinceClear().contains(":RAWData:SAVE:STATe START\n"));

        if (end == QLatin1String("disconnect")) {
            // Answers a box that may come up during the reconnection, so it cannot hold up the
            // test; what it says is not checked.
            MessageBoxAnswers failure(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
            QVERIFY(m_session.reconnect([](SessionSetup &) {}));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!rawData()->isSaving(), WaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!progressDialog(), WaitMs);
        if (answers)
            QTRY_COMPARE_WITH_TIMEOUT(answers->text(), message, WaitMs);
        QVERIFY(start->isEnabled());
        // The only checked element stays locked after a dump as well, by the rule for the last
        // box, so a disabled box passes if it is checked.
        QVERIFY(elementBox(1)->isEnabled() || elementBox(1)->isChecked());
        // After a disconnection these buttons may be disabled for reasons of their own, so that
        // row does not require them to be enabled.
        for (QPushButton *button : {m_ui->btn_FFTUI, m_ui->btn_IEC, m_ui->btn_StoreStart, m_ui->btn_IntgStart,
                                    m_ui->btn_Start, otherPanel()->cycleButton, otherPanel()->lvrtButton})
            QVERIFY2(button->isEnabled() || end == QLatin1String("disconnect"), qPrintable(button->objectName()));
    }

    // The box that tells the end of a dump stands above the raw-data window,
    // also when it was shown once before that window came up.
    void theEndOfADumpIsToldAboveTheWindow()
    {
        MessageBoxInfo *box = MessageBoxInfo::instance();
        // Showing and hiding the box once gives it a place in the window order before the raw-data
        // window comes up, which is the case under test.
        box->showMessage(QStringLiteral("Warning"), QStringLiteral("An earlier message"), MessageBoxInfo::Information);
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), WaitMs);
        box->hide();
        openWindow();
        rawData()->raise();
        m_rawData->sendCapacity(quint64(20) << 30);
        QTRY_COMPARE_WITH_TIMEOUT(capacityText(), QStringLiteral("20GB available, 64GB in all"), WaitMs);
        m_rawData->setStartAnswer({{SimulatedRawData::SaveEndStatus, QByteArray()}});

        part<QPushButton>("StartButton")->click();

        // No automatic answer is set up here: the box has to stay open for its place to be looked
        // at.
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible() && box->findChild<QLabel *>(QStringLiteral("messageLabel"))->text().startsWith(QLatin1String("Save end.")),
                                 WaitMs);
        const qint64 pid = QCoreApplication::applicationPid();
        // The order runs from bottom to top, so a higher index is nearer the user. A window that
        // is not listed gives -1, and either one missing makes the result false.
        const auto stackedAbove = [&] {
            const QList<quint64> order = X11Windows::stackingOrderOf(pid);
            const int window = order.indexOf(quint64(rawData()->winId()));
            return window >= 0 && order.indexOf(quint64(box->winId())) > window;
        };
        // The X server restacks windows in its own time, so the order is asked for again until it
        // fits.
        QTRY_VERIFY_WITH_TIMEOUT(stackedAbove(), WaitMs);
    }

    // The frame shows the selected picture exactly while it holds the focus.
    void splitFrameFollowsItsOwnFocus()
    {
        // The layouts make the frame and both edits children of this local widget, so they are all
        // deleted with it at the end of the test.
        QWidget host;
        auto *layout = new QHBoxLayout(&host);
        auto *frame = new SplitBorderWidget;
        auto *inside = new QLineEdit;
        frame->addWidget(inside);
        auto *other = new QLineEdit;
        layout->addWidget(frame);
        layout->addWidget(other);
        host.resize(400, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // A widget gets the keyboard focus only in the active window, so the focus steps below
        // have to wait for this.
        host.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(host.isActiveWindow(), WaitMs);

        // The window's first focus may land on the frame: start elsewhere.
        other->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(other->hasFocus(), WaitMs);
        QVERIFY(borderMatches(frame, SplitBorderWidget::NormalImage));
        frame->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(frame->hasFocus(), WaitMs);
        QVERIFY(borderMatches(frame, SplitBorderWidget::SelectedImage));
        host.resize(600, 320);
        // The window goes from 200 to 320 high. A frame taller than 250 shows that the layout has
        // passed the new size on, so the next grab tests the picture stretched anew.
        QTRY_COMPARE_WITH_TIMEOUT(frame->height() > 250, true, WaitMs);
        QVERIFY(borderMatches(frame, SplitBorderWidget::SelectedImage));

        other->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(other->hasFocus(), WaitMs);
        QVERIFY(borderMatches(frame, SplitBorderWidget::NormalImage));
        // Focus on the framed window is not the frame's own.
        inside->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(inside->hasFocus(), WaitMs);
        QVERIFY(borderMatches(frame, SplitBorderWidget::NormalImage));
    }

    // The split screen's windows each sit in one frame, the others in none.
    void splitScreenWindowsAreFramed()
    {
        MeasureWindows *windows = m_window->measureWindows();
        const QList<QWidget *> framed = {windows->numeric(), windows->wave(), windows->vector(), windows->bar(),
                                         windows->trend()};
        // The frames are counted over the whole program, so a sixth one around some other window
        // would fail even if the five expected ones are in place.
        int frames = 0;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *frame = qobject_cast<SplitBorderWidget *>(widget)) {
                ++frames;
                // Only direct children count, as each framed window has many widgets of its own
                // inside.
                const QList<QWidget *> held = frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
                QCOMPARE(held.size(), 1);
                QVERIFY(framed.contains(held.first()));
            }
        }
        QCOMPARE(frames, framed.size());
        for (QWidget *window : framed)
            QVERIFY(qobject_cast<SplitBorderWidget *>(window->parentWidget()));
        // The FFT window stands for those that are not part of the split screen.
        QVERIFY(!qobject_cast<SplitBorderWidget *>(windows->fft()->parentWidget()));
    }

private:
    // Goes through the button as a user would, so the conditions for a dump must hold when it is
    // called. The checks return on failure, which is why it has to be void.
    void openWindow()
    {
        Ui::OtherWidget *panel = otherPanel();
        QVERIFY(panel->rawDataButton->isEnabled());
        panel->rawDataButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(rawData()->isVisible(), WaitMs);
    }

    Ui::OtherWidget *otherPanel() const { return Application::instance()->otherWidget()->getUI(); }

    // The boxes are named from 1, so element 3 is "element3CheckBox"; a number without a box gives
    // null.
    static QCheckBox *elementBox(int element)
    {
        return rawData()->findChild<QCheckBox *>(QStringLiteral("element%1CheckBox").arg(element));
    }

    // Declared before the simulated dump side, so it is destroyed after it; that object works on
    // the session's instrument.
    IntegSession m_session;
    std::unique_ptr<SimulatedRawData> m_rawData;
    // This pointer and the next belong to the session and are null until initTestCase has run.
    MainWindow *m_window = nullptr;
    Ui_MainWindow *m_ui = nullptr;
};

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads QT_QPA_PLATFORM when the application object is made, so the choice above has to
    // come before this call.
    return runMainWindowSessionTest<RawDataStorageTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_rawdatastorage.moc"
