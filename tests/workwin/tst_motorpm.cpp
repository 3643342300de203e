// The Pm blocks of motors 1 and 2 against the simulated instrument over
// loopback: what each entry of ratio, unit and pole count sends byte for
// byte, what it stores and shows, when the motor model's unit signal goes
// out, and the blocks' titles across language switches, as drawn.
#include "ConnectedInstrument.h"
#include "GcfgDataMotor.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "MenuMotorPm.h"
#include "RecordingPaintDevice.h"
#include "ResourceFile.h"
#include "Settings.h"

#include <QFocusEvent>
#include <QPicture>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// These are the object names in the block's form, and findChild() matches them letter for letter.
// The constants fill the "field" column; the action strings spell the same names out, so a renamed
// field has to be changed in both places.
const char *const RatioField = "lineEdit_Ratio";
const char *const UnitField = "lineEdit_Unit";
const char *const PoleField = "lineEdit_MotorPole";

// Puts the motor number in place of %1, so key("Motor/PmCoef%1", 2) gives "Motor/PmCoef2".
QString key(const char *format, int motor)
{
    return QString::fromLatin1(format).arg(motor);
}

} // namespace

class MotorPmTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_settings, so the directory is removed after the settings object that was
    // created on top of it is gone.
    QTemporaryDir m_settingsDir;
    std::unique_ptr<Settings> m_settings;
    // The test owns the model because entriesAreCheckedStoredAndSent() spies on its unit signal
    // while the blocks take the entries.
    std::unique_ptr<GcfgDataMotor> m_motorModel;
    ConnectedInstrument m_link;

    // The rows compare the result with the bytes of one row alone, so a call has to use up what it
    // returns. A test that leaves bytes unread would hand them to the next one.
    QByteArray sentBytes() { return m_link.receivedBytesUpToMark(); }

    // "enter:<field>=<text>" types the text over the field's and presses
    // Return; "type:<field>=<text>" types it without confirming; "set:" puts
    // a text no keyboard gives ("\n" for a line end) and presses Return;
    // "leave:<field>" takes the focus away.
    static void act(MenuMotorPm &block, const QString &action)
    {
        // The action is cut at the first colon and the first equals sign:
        // "enter:lineEdit_Ratio=2.5" gives the verb "enter", the target "lineEdit_Ratio" and the
        // text "2.5". For "leave:lineEdit_Ratio" the text comes out empty and is not used.
        const QString verb = action.section(QLatin1Char(':'), 0, 0);
        const QString target = action.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0);
        QString text = action.section(QLatin1Char('='), 1);
        auto *field = block.findChild<QLineEdit *>(target);
        // A failed QVERIFY2 returns from act() only, not from the test function, which is why the
        // caller asks currentTestFailed() after each action.
        QVERIFY2(field, qPrintable("no field " + target));
        if (verb == QLatin1String("leave")) {
            // The event goes straight to the field, so the block needs neither to be shown nor to
            // have the focus. Tab is a reason on which QLineEdit reports the end of editing; a
            // popup or a window switch is not.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(field, &out);
            return;
        }
        if (verb == QLatin1String("set")) {
            // The tables write the line end as a backslash and an n, which become one real line
            // end here. setText() bypasses the key events through which typed text would pass.
            field->setText(text.replace(QLatin1String("\\n"), QLatin1String("\n")));
        } else {
            // With an empty text no key is clicked, so "enter:lineEdit_Ratio=" confirms a field
            // that has just been cleared.
            field->clear();
            QTest::keyClicks(field, text);
        }
        if (verb != QLatin1String("type"))
            QTest::keyClick(field, Qt::Key_Return);
    }

    // Builds the block of one motor and loads it from the store, so a test has to write its
    // settings before the call. The block has no parent and belongs to the returned pointer. A
    // number other than 1 gives the second motor's block.
    static std::unique_ptr<MenuMotorPm> makeBlock(int motor)
    {
        std::unique_ptr<MenuMotorPm> block;
        if (motor == 1) {
            auto *one = new MenuMotorPmOne;
            one->updateSettings();
            block.reset(one);
        } else {
            auto *two = new MenuMotorPmTwo;
            two->updateSettings();
            block.reset(two);
        }
        return block;
    }

private slots:
    // The order matters: setPath() affects only QSettings objects created after it, so it comes
    // before the Settings object, or the test would work on the user's own file. A check that
    // fails here keeps the test functions from running.
    void initTestCase()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
        m_motorModel.reset(new GcfgDataMotor);
        // ZENTO_BIN_DIR has to name the directory above qrc/remote.rcc. If it is unset, the path
        // shrinks to "/qrc/remote.rcc".
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        QVERIFY(m_link.connect());
    }

    // The link is stopped while the model still exists; the settings object stays until the
    // members are destroyed.
    void cleanupTestCase()
    {
        m_link.stop();
        m_motorModel.reset();
    }

    // Runs after each row as well as after each test function, so a row that stores nothing starts
    // from the defaults and not from what the row before it left.
    void cleanup() { m_settings->clear(); }

    // Only motor 2 has stored values, so one pass shows both ways of filling: block 1 falls back
    // to its defaults and block 2 takes the store's texts. A block that read the other motor's
    // keys would fail.
    void blockFillsFromTheStore()
    {
        m_settings->setValue(key("Motor/PmCoef%1", 2), QStringLiteral("3.5000"));
        m_settings->setValue(key("Motor/NumOfPole%1", 2), 12u);
        m_settings->setValue(key("Motor/Pm/Unit%1", 2), QStringLiteral("kW"));
        std::unique_ptr<MenuMotorPm> one = makeBlock(1);
        std::unique_ptr<MenuMotorPm> two = makeBlock(2);
        const auto texts = [](const MenuMotorPm &block) {
            const Ui_MotorPmWidget &ui = block.form();
            return QStringList{ui.label_pm->text(), ui.lineEdit_Ratio->text(), ui.lineEdit_Unit->text(),
                               ui.lineEdit_MotorPole->text()};
        };
        QCOMPARE(texts(*one), (QStringList{"Pm1", "1.0000", "W", "1"}));
        QCOMPARE(texts(*two), (QStringList{"Pm2", "3.5000", "kW", "12"}));
        QCOMPARE(one->form().lineEdit_Unit->maxLength(), 8);
        // Filling a block only displays values; the instrument must not receive them as if they
        // had been entered.
        QCOMPARE(sentBytes(), QByteArray());

        // The defaults of both motors, whatever was stored.
        one->resetSettings();
        // The second pass is the telling one: motor 2 held 3.5000, 12 and kW, and the reset was
        // called on motor 1's block.
        for (int motor = 1; motor <= 2; ++motor) {
            QCOMPARE(m_settings->value(key("Motor/PmCoef%1", motor)).toString(), QStringLiteral("1.0000"));
            QCOMPARE(m_settings->value(key("Motor/NumOfPole%1", motor)).toString(), QStringLiteral("1"));
            QCOMPARE(m_settings->value(key("Motor/Pm/Unit%1", motor)).toString(), QStringLiteral("W"));
        }
    }

    // "stored" and "storedAfter" hold "key=value" pairs, written before the block is built and
    // compared after the last action. "bytes" is everything the row's actions send together, so an
    // empty array means that the entry has to stay silent.
    void entriesAreCheckedStoredAndSent_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<int>("unitSignals");

        const QStringList none;
        // A ratio brought to its bound is stored too, so that the next
        // opening shows what the instrument has.
        QTest::newRow("ratio 0 becomes 0.0001")
            << 1 << QStringList{"Motor/PmCoef1=2.0000"} << QStringList{"enter:lineEdit_Ratio=0"}
            << QByteArray(":MOTor1:PM:SCALing 0.0001\n") << RatioField << "0.0001"
            << QStringList{"Motor/PmCoef1=0.0001"} << 0;
        QTest::newRow("ratio 123456 becomes 99999.9999")
            << 2 << none << QStringList{"enter:lineEdit_Ratio=123456"}
            << QByteArray(":MOTor2:PM:SCALing 99999.9999\n") << RatioField << "99999.9999"
            << QStringList{"Motor/PmCoef2=99999.9999"} << 0;
        // The first entry is rewritten as 2.5000, and the second equals that accepted text, so one
        // command goes out for two confirmations.
        QTest::newRow("ratio 2.5 gets four decimals, 2.5000 again is silent")
            << 1 << none << QStringList{"enter:lineEdit_Ratio=2.5", "enter:lineEdit_Ratio=2.5000"}
            << QByteArray(":MOTor1:PM:SCALing 2.5000\n") << RatioField << "2.5000"
            << QStringList{"Motor/PmCoef1=2.5000"} << 0;
        // An empty ratio is no entry at all, unlike the lone minus sign in the next row, which is
        // read as 0 and then raised to the lower bound.
        QTest::newRow("empty ratio gets its last text back")
            << 2 << QStringList{"Motor/PmCoef2=7.0000"} << QStringList{"enter:lineEdit_Ratio="} << QByteArray()
            << RatioField << "7.0000" << QStringList{"Motor/PmCoef2=7.0000"} << 0;
        QTest::newRow("ratio that is no number counts as 0")
            << 1 << none << QStringList{"enter:lineEdit_Ratio=-"} << QByteArray(":MOTor1:PM:SCALing 0.0001\n")
            << RatioField << "0.0001" << QStringList{"Motor/PmCoef1=0.0001"} << 0;
        QTest::newRow("leaving a changed ratio applies it")
            << 2 << none << QStringList{"type:lineEdit_Ratio=3", "leave:lineEdit_Ratio"}
            << QByteArray(":MOTor2:PM:SCALing 3.0000\n") << RatioField << "3.0000"
            << QStringList{"Motor/PmCoef2=3.0000"} << 0;

        QTest::newRow("poles 0 become 1") << 1 << QStringList{"Motor/NumOfPole1=4"}
                                          << QStringList{"enter:lineEdit_MotorPole=0"}
                                          << QByteArray(":MOTor1:POLE 1\n") << PoleField << "1"
                                          << QStringList{"Motor/NumOfPole1=1"} << 0;
        QTest::newRow("poles -3 become 1") << 2 << QStringList{"Motor/NumOfPole2=4"}
                                           << QStringList{"enter:lineEdit_MotorPole=-3"}
                                           << QByteArray(":MOTor2:POLE 1\n") << PoleField << "1"
                                           << QStringList{"Motor/NumOfPole2=1"} << 0;
        QTest::newRow("poles 120 become 99") << 1 << none << QStringList{"enter:lineEdit_MotorPole=120"}
                                             << QByteArray(":MOTor1:POLE 99\n") << PoleField << "99"
                                             << QStringList{"Motor/NumOfPole1=99"} << 0;
        // The comparison is by number and not by text: 08 equals the accepted 8, so nothing is
        // sent, yet the field is rewritten without the zero.
        QTest::newRow("poles 08 read as the accepted 8, silent")
            << 2 << QStringList{"Motor/NumOfPole2=8"} << QStringList{"enter:lineEdit_MotorPole=08"} << QByteArray()
            << PoleField << "8" << QStringList{"Motor/NumOfPole2=8"} << 0;
        QTest::newRow("poles 12 stored and sent")
            << 2 << none << QStringList{"enter:lineEdit_MotorPole=12"} << QByteArray(":MOTor2:POLE 12\n")
            << PoleField << "12" << QStringList{"Motor/NumOfPole2=12"} << 0;
        // Empty poles are brought to the lower bound and sent, whereas an empty ratio restores its
        // old text.
        QTest::newRow("empty poles become 1") << 1 << QStringList{"Motor/NumOfPole1=6"}
                                              << QStringList{"enter:lineEdit_MotorPole="}
                                              << QByteArray(":MOTor1:POLE 1\n") << PoleField << "1"
                                              << QStringList{"Motor/NumOfPole1=1"} << 0;

        QTest::newRow("empty unit sent as an empty string")
            << 1 << none << QStringList{"enter:lineEdit_Unit="} << QByteArray(":MOTor1:PM:UNIT \"\"\n") << UnitField
            << "" << QStringList{"Motor/Pm/Unit1="} << 1;
        // Only the command doubles the quote, as a quoted string needs; the field and the store
        // keep a"b with one.
        QTest::newRow("a quote in the unit is written twice")
            << 2 << none << QStringList{"enter:lineEdit_Unit=a\"b"} << QByteArray(":MOTor2:PM:UNIT \"a\"\"b\"\n")
            << UnitField << "a\"b" << QStringList{"Motor/Pm/Unit2=a\"b"} << 1;
        QTest::newRow("the same unit again is silent")
            << 1 << QStringList{"Motor/Pm/Unit1=kW"} << QStringList{"enter:lineEdit_Unit=kW"} << QByteArray()
            << UnitField << "kW" << QStringList{"Motor/Pm/Unit1=kW"} << 0;
        // A line end closes each command, as the expected bytes show, so one inside the unit would
        // cut the command in two. The field goes back to kW.
        QTest::newRow("a unit with a line end is refused")
            << 2 << QStringList{"Motor/Pm/Unit2=kW"} << QStringList{"set:lineEdit_Unit=k\\nW"} << QByteArray()
            << UnitField << "kW" << QStringList{"Motor/Pm/Unit2=kW"} << 0;
        // The middle dot U+00B7 is within Latin-1 and U+2126 is not, so that last character is
        // what causes the refusal. The field returns to the default W and the store stays empty.
        QTest::newRow("a unit beyond Latin-1 is refused")
            << 1 << none << QStringList{QStringLiteral("set:lineEdit_Unit=N\u00b7m\u2126")} << QByteArray()
            << UnitField << "W" << QStringList{"Motor/Pm/Unit1="} << 0;
        QTest::newRow("leaving a changed unit applies it")
            << 2 << none << QStringList{"type:lineEdit_Unit=hp", "leave:lineEdit_Unit"}
            << QByteArray(":MOTor2:PM:UNIT \"hp\"\n") << UnitField << "hp" << QStringList{"Motor/Pm/Unit2=hp"}
            << 1;
    }

    void entriesAreCheckedStoredAndSent()
    {
        QFETCH(int, motor);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, actions);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(QStringList, storedAfter);
        QFETCH(int, unitSignals);

        for (const QString &entry : stored)
            m_settings->setValue(entry.section('=', 0, 0), entry.section('=', 1));
        std::unique_ptr<MenuMotorPm> block = makeBlock(motor);
        // The spy starts after the block has been filled, so it counts the signals of the entries
        // alone.
        QSignalSpy unitChanges(m_motorModel.get(), &GcfgDataMotor::sigMotorUnitChanged);
        for (const QString &action : actions) {
            act(*block, action);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(sentBytes(), bytes);
        QCOMPARE(block->findChild<QLineEdit *>(field)->text(), shown);
        // A missing key reads as an empty string, so "Motor/Pm/Unit1=" fits both a stored empty
        // unit and one never stored. The sent bytes and the signal count tell these cases apart.
        for (const QString &entry : storedAfter)
            QCOMPARE(m_settings->value(entry.section('=', 0, 0), QString()).toString(), entry.section('=', 1));
        QCOMPARE(unitChanges.count(), unitSignals);
    }

    // Each block keeps its own title through any number of language switches,
    // and the title is drawn over its own block's fields.
    void titlesFollowTheLanguage()
    {
        QWidget panel;
        auto *column = new QVBoxLayout(&panel);
        // Without margins, the height set below is exactly two forms and the spacing between them.
        column->setContentsMargins(0, 0, 0, 0);
        auto *one = new MenuMotorPmOne(&panel);
        auto *two = new MenuMotorPmTwo(&panel);
        column->addWidget(one);
        column->addWidget(two);
        m_settings->setValue(key("Motor/PmCoef%1", 2), QStringLiteral("2.5000"));
        one->updateSettings();
        two->updateSettings();
        panel.resize(Ui_MotorPmWidget::FormWidth, 2 * Ui_MotorPmWidget::FormHeight + column->spacing());

        MarkingTranslator pmTexts("MenuMotorPm");
        // The second round catches a title that is built from the text on display instead of its
        // source, which would lose its number or gather marks such as <<Pm1>>.
        for (int round = 0; round < 2; ++round) {
            QCoreApplication::installTranslator(&pmTexts);
            one->retranslateUi();
            two->retranslateUi();
            QCOMPARE(one->form().label_pm->text(), QStringLiteral("<Pm1>"));
            QCOMPARE(two->form().label_pm->text(), QStringLiteral("<Pm2>"));
            QCOMPARE(two->form().label_MotorPole->innerTextLabel()->text(), QStringLiteral("<Motor Pole>"));
            QCoreApplication::removeTranslator(&pmTexts);
            one->retranslateUi();
            two->retranslateUi();
            QCOMPARE(one->form().label_pm->text(), QStringLiteral("Pm1"));
            QCOMPARE(two->form().label_pm->text(), QStringLiteral("Pm2"));
        }

        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The picture records the painting, and playing it back on the recording device yields
        // each text with its position, so the check covers what is painted and not just what the
        // labels hold.
        QPicture picture;
        panel.render(&picture);
        std::unique_ptr<RecordingPaintDevice> drawn = RecordingPaintDevice::play(picture, panel.size());
        // Where the text is drawn inside the block; null when it is not.
        const auto drawnOver = [&](const QString &text, const QWidget *block) -> const QPointF * {
            // The block's rectangle is moved into the panel's coordinates, in which the texts were
            // recorded. The same text drawn in the other block therefore does not count.
            const QRect area(block->mapTo(&panel, QPoint(0, 0)), block->size());
            for (const RecordingPaintDevice::DrawnText &item : drawn->texts()) {
                if (item.text == text && area.contains(item.position.toPoint()))
                    return &item.position;
            }
            return nullptr;
        };
        const auto titleAboveRatio = [&](const QString &title, const MenuMotorPm *block) {
            const QPointF *titleAt = drawnOver(title, block);
            const QPointF *ratioAt = drawnOver(block->form().lineEdit_Ratio->text(), block);
            // y grows downwards, so the smaller value is the higher text. A title or ratio that
            // was not drawn makes the result false.
            return titleAt && ratioAt && titleAt->y() < ratioAt->y();
        };
        QVERIFY2(titleAboveRatio(QStringLiteral("Pm1"), one), qPrintable(drawn->textList().join('|')));
        QVERIFY2(titleAboveRatio(QStringLiteral("Pm2"), two), qPrintable(drawn->textList().join('|')));
        QVERIFY(drawnOver(QStringLiteral("Motor Pole"), two));
        // One title for each block and no third text with "Pm" in it, so neither is painted twice.
        QCOMPARE(drawn->textsContaining(QStringLiteral("Pm")).size(), 2);
    }
};

QTEST_MAIN(MotorPmTest)
#include "tst_motorpm.moc"
