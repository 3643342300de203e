/*
 * Checks the texts that describe the instrument's slots, the scaling of sizes by screen
 * resolution, and the naming and saving of screenshots. The hardware source and the scaling factor
 * are static and outlive a test, so cleanup() puts both back after each run. The screenshot tests
 * keep settings and pictures in a temporary folder of their own, then compare the returned path
 * and, where it matters, what is on disk. File names come from the data time, the clock or a
 * running number, depending on the settings and on whether a time is passed.
 */
#include "ScreenDpiAdapter.h"
#include "ScreenShot.h"
#include "SystemInfo.h"

#include <QImageReader>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <QDirIterator>
#include <QtTest>

namespace {

// Bit n of the mask marks slot n as fitted. Slot 2 is fitted with type 13, one past the twelve
// types that have a rating, and gets no calibration time, so it serves as the unknown board. Slot
// 7 has a time of its own as well as the motor time, which lets a test tell the two apart.
SystemInfo::Hardware sampleHardware()
{
    SystemInfo::Hardware hardware;
    hardware.elementMask = 0b10000101; // slots 0, 2 and 7
    hardware.boardType = {1, 0, 13, 0, 0, 0, 0, 12};
    hardware.calibrationTime[0] = 1700000000;
    hardware.calibrationTime[7] = 1600000000;
    hardware.motorCalibrationTime = 1500000000;
    return hardware;
}

// Formats in local time, so the expected text is computed on the machine running the test; a fixed
// string would hold in one time zone only.
QString calibrationText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString("yyyy-MM-dd\nhh:mm");
}

// Creates an empty file, or empties an existing one. A failing QVERIFY here records the failure
// but returns only from this helper, so the calling test carries on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class ScreenInfoTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and every data row, also after a failed one. A
    // factor of 1.0 leaves sizes unscaled for the next test.
    void cleanup()
    {
        SystemInfo::setHardwareSource(nullptr);
        ScreenDpiAdapter::overrideScalingFactor(1.0f);
    }

    void emptyConfigurationShowsNone()
    {
        // The bound is inclusive on purpose: the last pass asks for the number just beyond the
        // slots, which must read "None" like an empty slot.
        for (int slot = 0; slot <= SystemInfo::SlotCount; ++slot) {
            QCOMPARE(SystemInfo::systemInfoCardType(slot), QString("None"));
            QCOMPARE(SystemInfo::systemInfoBoardRating(slot), QString("None"));
            QCOMPARE(SystemInfo::systemInfoCalibrationTime(slot), QString("None"));
        }
        QCOMPARE(softwareVersionText(), QString("V4.23"));
    }

    void slotTexts_data()
    {
        QTest::addColumn<bool>("motorCard");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("calibration");
        QTest::newRow("power card") << false << 0 << "PowerCard" << "1000V-50A" << calibrationText(1700000000);
        QTest::newRow("empty slot") << false << 1 << "None" << "None" << "None";
        // The mask alone decides whether a card is present. An unknown type still reads
        // "PowerCard", with an empty rating, and its unset time shows as second 0 of the epoch.
        QTest::newRow("unknown board type") << false << 2 << "PowerCard" << "" << calibrationText(0);
        QTest::newRow("eighth power card") << false << 7 << "PowerCard" << "1500V-2A" << calibrationText(1600000000);
        // The motor flag changes the card name of slot 7 and switches to the motor calibration
        // time, but the rating still comes from board type 12.
        QTest::newRow("motor card") << true << 7 << "MotorCard" << "1500V-2A" << calibrationText(1500000000);
        QTest::newRow("beyond the slots") << false << 8 << "None" << "None" << "None";
    }

    void slotTexts()
    {
        QFETCH(bool, motorCard);
        QFETCH(int, slot);
        QFETCH(QString, type);
        QFETCH(QString, rating);
        QFETCH(QString, calibration);
        // The flag is captured by value because the source stays installed until cleanup(), when
        // this function's locals are gone.
        SystemInfo::setHardwareSource([motorCard] {
            SystemInfo::Hardware hardware = sampleHardware();
            hardware.motorCard = motorCard;
            return hardware;
        });
        QCOMPARE(SystemInfo::systemInfoCardType(slot), type);
        QCOMPARE(SystemInfo::systemInfoBoardRating(slot), rating);
        QCOMPARE(SystemInfo::systemInfoCalibrationTime(slot), calibration);
    }

    // Types count from 1 and the list from 0, so type 12 is compared with entry 11, "1500V-2A".
    // The hardware is passed directly, without installing a source.
    void everyBoardTypeHasItsRating()
    {
        const QStringList expected{"1000V-50A", "1000V-5A", "1000V-50A", "1000V-5A", "1500V-50A", "1500V-5A",
                                   "1500V-50A", "1500V-5A", "1000V-40A", "1500V-5A", "1500V-40A", "1500V-2A"};
        SystemInfo::Hardware hardware;
        hardware.elementMask = 1;
        for (int type = 1; type <= 12; ++type) {
            hardware.boardType[0] = type;
            QCOMPARE(SystemInfo::boardRating(hardware, 0), expected.at(type - 1));
        }
    }

    // Flag 1 scales the height, 2 the width and 3 both: at 1.5 a size of 100 by 40 becomes 150 by
    // 60. A factor of 1.1 (1.1 x 96 = 105.6 dpi) still leaves the size alone.
    void scalingOnlyAboveThreshold_data()
    {
        QTest::addColumn<float>("factor");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QSize>("scaled");
        QTest::newRow("144 dpi, both") << 1.5f << 3 << QSize(150, 60);
        QTest::newRow("144 dpi, width") << 1.5f << 2 << QSize(150, 40);
        QTest::newRow("144 dpi, height") << 1.5f << 1 << QSize(100, 60);
        QTest::newRow("96 dpi") << 1.0f << 3 << QSize(100, 40);
        QTest::newRow("105.6 dpi") << 1.1f << 3 << QSize(100, 40);
    }

    void scalingOnlyAboveThreshold()
    {
        QFETCH(float, factor);
        QFETCH(int, flags);
        QFETCH(QSize, scaled);
        QCOMPARE(ScreenDpiAdapter::scaleSize(QSize(100, 40), flags, factor), scaled);
        // The same row is checked twice, with the factor passed in and with it taken from the
        // override, so both ways must agree.
        ScreenDpiAdapter::overrideScalingFactor(factor);
        QCOMPARE(ScreenDpiAdapter::scaleSize(QSize(100, 40), flags), scaled);
    }

    void factorComesFromTheFirstScreen()
    {
        // A negative value removes the override, after which the factor is the screen's logical
        // dpi divided by 96.
        ScreenDpiAdapter::overrideScalingFactor(-1.0f);
        const float expected = float(QGuiApplication::primaryScreen()->logicalDotsPerInch() / 96.0);
        QCOMPARE(ScreenDpiAdapter::scalingFactor(), expected);
    }

    // The dynamic property "adjusted" marks a widget that has been handled. Without it the second
    // call would scale 150 by 60 again to 225 by 90. Minimum and maximum are both set, which fixes
    // the size.
    void widgetIsAdjustedOnce()
    {
        ScreenDpiAdapter::overrideScalingFactor(1.5f);
        QWidget widget;
        widget.resize(100, 40);
        ScreenDpiAdapter::adjustWidgetSize(&widget, ScreenDpiAdapter::ScaleBoth);
        ScreenDpiAdapter::adjustWidgetSize(&widget, ScreenDpiAdapter::ScaleBoth);
        QCOMPARE(widget.minimumSize(), QSize(150, 60));
        QCOMPARE(widget.maximumSize(), QSize(150, 60));
        QVERIFY(widget.property("adjusted").toBool());
    }

    // Only .png files of the given base name count, so Image9.jpg does not raise the 3. The bare
    // base name counts as 0, and -1 means that no such file exists, which keeps "next is Image1"
    // apart from "Image is still free".
    void highestNumber_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("highest");
        QTest::newRow("numbered") << QStringList{"Image.png", "Image3.png", "Other.png", "Image9.jpg"} << 3;
        QTest::newRow("only the base") << QStringList{"Image.png"} << 0;
        QTest::newRow("no png") << QStringList{"Image4.bmp"} << -1;
        QTest::newRow("no match") << QStringList{"Other.png"} << -1;
        QTest::newRow("empty") << QStringList{} << -1;
    }

    void highestNumber()
    {
        QFETCH(QStringList, files);
        QFETCH(int, highest);
        QTemporaryDir folder;
        for (const QString &file : files)
            touch(folder.filePath(file));
        QCOMPARE(highestScreenShotNumber("Image", folder.path()), highest);
    }

    void screenshotLandsAsReadablePng()
    {
        QTemporaryDir root;
        QSettings config(root.filePath("config.ini"), QSettings::IniFormat);
        // Neither folder level exists yet, so saving has to create both. No naming key is stored,
        // which makes naming by time the default.
        const QString folder = root.filePath("shots/nested");
        config.setValue(ScreenShot::PathKey, folder);
        QWidget window;
        window.resize(64, 48);

        const QDateTime dataTime(QDate(2026, 3, 4), QTime(5, 6, 7));
        const QString first = saveScreenShot(&window, config, dataTime);
        QCOMPARE(first, folder + "/2026-03-04-05-06-07.png");
        QImageReader reader(first);
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.read().size(), QSize(64, 48));

        // A second shot within the same data second keeps the first one.
        const QString second = saveScreenShot(&window, config, dataTime);
        QCOMPARE(second, folder + "/2026-03-04-05-06-07_1.png");
        QVERIFY(QFile::exists(first));
    }

    void screenshotWithoutDataTimeUsesTheClock()
    {
        QTemporaryDir root;
        QSettings config(root.filePath("config.ini"), QSettings::IniFormat);
        config.setValue(ScreenShot::PathKey, root.path() + "/");
        QWidget window;
        window.resize(10, 10);
        // The name holds whole seconds, so the lower bound drops its milliseconds too: a shot at
        // 5.700 s is named 5, and the bound of 4.700 s becomes 4.000 s.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QString path = saveScreenShot(&window, config, QDateTime());
        const QDateTime named = QDateTime::fromString(QFileInfo(path).completeBaseName(), ScreenShot::AutoNameFormat);
        QVERIFY(named.isValid());
        QVERIFY(named >= before.addMSecs(-before.time().msec()));
        QVERIFY(named <= QDateTime::currentDateTime());
    }

    // The next number is one above the highest present. After Shot.png and Shot1.png the added
    // Shot7.png leads to Shot8.png, and the gap from 2 to 6 stays open.
    void numberedNamesWhenAutomaticNamingIsOff()
    {
        QTemporaryDir root;
        QSettings config(root.filePath("config.ini"), QSettings::IniFormat);
        config.setValue(ScreenShot::PathKey, root.path());
        config.setValue(ScreenShot::AutoNameKey, false);
        config.setValue(ScreenShot::NameKey, "Shot");
        QWidget window;
        window.resize(10, 10);
        QCOMPARE(saveScreenShot(&window, config, QDateTime()), root.path() + "/Shot.png");
        QCOMPARE(saveScreenShot(&window, config, QDateTime()), root.path() + "/Shot1.png");
        touch(root.filePath("Shot7.png"));
        QCOMPARE(saveScreenShot(&window, config, QDateTime()), root.path() + "/Shot8.png");
    }

    // A stored name is outside data: one that would leave the folder is refused
    // as a typed one is, and the shot goes to the folder under the default name.
    void storedNameCannotLeaveTheFolder_data()
    {
        QTest::addColumn<QString>("storedName");
        QTest::newRow("parent folders") << "../../escaped";
        QTest::newRow("parent only") << "..";
        QTest::newRow("absolute path") << "/tmp/escaped";
        QTest::newRow("backslash") << "..\\escaped";
        QTest::newRow("empty") << "";
    }
    void storedNameCannotLeaveTheFolder()
    {
        QFETCH(QString, storedName);
        QTemporaryDir root;
        // Nested deep enough that "../../escaped" would end up in a/ and still be inside the
        // temporary root, where the recursive search below would find it.
        const QString folder = root.filePath("a/b/shots");
        QSettings config(root.filePath("config.ini"), QSettings::IniFormat);
        config.setValue(ScreenShot::PathKey, folder);
        config.setValue(ScreenShot::AutoNameKey, false);
        config.setValue(ScreenShot::NameKey, storedName);
        QWidget window;
        window.resize(10, 10);
        // Has to be set before the call. It also makes the warning compulsory, since QtTest fails
        // the test when an announced message does not arrive.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Stored screenshot name refused"));
        QCOMPARE(saveScreenShot(&window, config, QDateTime()), folder + "/Image.png");
        QStringList written;
        QDirIterator all(root.path(), {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
        while (all.hasNext())
            written << all.next();
        QCOMPARE(written, QStringList{folder + "/Image.png"});
    }

    void unwritableFolderIsReported()
    {
        QTemporaryDir root;
        // A plain file stands where a parent folder is needed, so the folder cannot be created
        // whatever rights the user has. The failure shows as a warning and an empty path.
        touch(root.filePath("blocker"));
        QSettings config(root.filePath("config.ini"), QSettings::IniFormat);
        config.setValue(ScreenShot::PathKey, root.filePath("blocker/shots"));
        QWidget window;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Screenshot folder cannot be made"));
        QCOMPARE(saveScreenShot(&window, config, QDateTime()), QString());
    }
};

QTEST_MAIN(ScreenInfoTest)
#include "tst_screen_info.moc"
