/*
 * Drives the range table's controls as a user would and checks what they accept, emit and draw.
 * The validator is tested alone, from a text and its bounds, while the widgets are built anew
 * inside each test, so no test inherits a value from another. One ProgramLook object is made
 * before the first test and stays alive through them all. A function ending in _data fills rows,
 * and the function of the same name runs once per row. The commit tests need a display on which a
 * window can become active.
 */
#include "ProgramLook.h"
#include "RangeTableControls.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

// Lets the state travel inside a QVariant, which addColumn() and QFETCH rely on. The macro
// specialises a Qt template, so it has to stand outside any namespace and before the first use of
// the type.
Q_DECLARE_METATYPE(QValidator::State)

namespace {
// How an entry is left: Return, a focus change, or Return and then a focus change.
enum Leave { ByEnter, ByFocusOut, ByBoth };
} // namespace
// Stays below the unnamed namespace rather than in it, because the specialisation belongs to the
// global namespace.
Q_DECLARE_METATYPE(Leave)

class TestRangeControls : public QObject
{
    Q_OBJECT

private:
    // Built in initTestCase(), when the QApplication already exists. QTEST_MAIN destroys the test
    // object before the application, so the look is gone before the application is.
    std::unique_ptr<ProgramLook> m_look;

    // Renders a widget that need not be shown.
    static QImage grabbed(QWidget *widget)
    {
        // Style sheets and fonts are applied by polishing, which otherwise waits for the first
        // show; without it the picture could have the unstyled look and size.
        widget->ensurePolished();
        return widget->grab().toImage();
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QValidator::State>();
        m_look.reset(new ProgramLook);
        // A failure here stops the whole run, so missing resources are reported once and not as a
        // row of odd picture mismatches.
        QVERIFY(QFile::exists(QStringLiteral(":/RangeWindow/lineedit.png")));
    }

    void validatorVerdicts_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("expected");
        // The input is part of the row name, so a failure tells which text got the wrong verdict.
        const auto ratio = [](const char *input, QValidator::State state) {
            QTest::addRow("ratio '%s'", input) << 0.0001 << 99999.9999 << 4 << QString::fromLatin1(input) << state;
        };
        const auto phase = [](const char *input, QValidator::State state) {
            QTest::addRow("phase '%s'", input) << -180.0 << 180.0 << 2 << QString::fromLatin1(input) << state;
        };
        ratio("1.2345", QValidator::Acceptable);
        // Five decimals where four are allowed.
        ratio("1.23456", QValidator::Invalid);
        // Zero is below the bottom of 0.0001, yet more digits can still lift it into the range, as
        // in 0.5, so typing must go on.
        ratio("0", QValidator::Intermediate);
        ratio("0.000", QValidator::Intermediate);
        // All four decimals are used up and the value is still 0, so no further digit can reach
        // 0.0001.
        ratio("0.0000", QValidator::Invalid);
        ratio("00", QValidator::Invalid);
        ratio("100000", QValidator::Invalid);
        ratio("99999.9999", QValidator::Acceptable);
        ratio("-1", QValidator::Invalid);
        ratio("1e3", QValidator::Invalid);
        ratio("1.2.3", QValidator::Invalid);
        // An empty text has to be Intermediate, or the user could not clear the edit before typing
        // a new value.
        ratio("", QValidator::Intermediate);
        ratio(".", QValidator::Intermediate);
        ratio("5.", QValidator::Acceptable);
        // Blanks and separators never pass as a number: such a text would
        // split or pad the command it goes into.
        ratio(" 5", QValidator::Intermediate);
        ratio("5\n", QValidator::Intermediate);
        ratio("1;5", QValidator::Intermediate);
        // A lone minus can become -180 here; with a bottom of 0, as in the 360 rows, a minus is
        // refused at once.
        phase("-", QValidator::Intermediate);
        phase("-180", QValidator::Acceptable);
        phase("-181", QValidator::Invalid);
        phase("1-", QValidator::Invalid);
        phase("+90", QValidator::Acceptable);
        phase("181", QValidator::Invalid);
        phase("", QValidator::Intermediate);
        phase(".", QValidator::Intermediate);
        phase("1;5", QValidator::Intermediate);
        QTest::addRow("360 '-5'") << 0.0 << 360.0 << 2 << QStringLiteral("-5") << QValidator::Invalid;
        QTest::addRow("360 '360'") << 0.0 << 360.0 << 2 << QStringLiteral("360") << QValidator::Acceptable;
    }
    void validatorVerdicts()
    {
        QFETCH(double, bottom);
        QFETCH(double, top);
        QFETCH(int, decimals);
        QFETCH(QString, input);
        QFETCH(QValidator::State, expected);
        RangeValidator validator(bottom, top, decimals);
        // validate() takes the text and the cursor by reference, so both must be local variables.
        // The cursor stands at the end, as after typing.
        int position = input.size();
        QCOMPARE(validator.validate(input, position), expected);
    }

    // The edit is typed into as a user does, with its validator in place, and
    // left by Return, by the focus moving on, or both.
    void commitRule_data()
    {
        // Mode 1 is the ratio check, 2 the phase, 3 the phase up to 360 and 0 no check. The column
        // "accepted" is the value the edit held before, "emitted" lists the argument of each
        // signal in order, and "shown" is the text left at the end.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QString>("shown");
        const QList<QPair<const char *, Leave>> leaves = {{"enter", ByEnter}, {"focus", ByFocusOut}, {"both", ByBoth}};
        // Every case runs once per way of leaving. The "both" rows guard against a second signal:
        // after Return has committed 5, the focus change must not send 5 again.
        for (const auto &leave : leaves) {
            const auto row = [&leave](const char *name, int mode, const char *accepted, const char *typed,
                                      const QStringList &emitted, const char *shown) {
                QTest::addRow("%s, %s", name, leave.first)
                    << mode << QString::fromLatin1(accepted) << QString::fromLatin1(typed) << leave.second << emitted
                    << QString::fromLatin1(shown);
            };
            row("phase 5 over 10", 2, "10", "5", {"5"}, "5");
            // Retyping the accepted value is no change, so nothing is sent.
            row("phase unchanged", 2, "10", "10", {}, "10");
            row("ratio cleared", 1, "1000", "", {}, "1000");
            row("phase cleared", 2, "10", "", {}, "10");
            row("phase-360 cleared", 3, "10", "", {}, "10");
            // For the ratio, 0 is only Intermediate, so leaving restores 1000.
            row("ratio zero", 1, "1000", "0", {}, "1000");
            row("phase lone minus", 2, "10", "-", {}, "10");
            row("phase lone dot", 2, "10", ".", {}, "10");
            row("phase separator", 2, "10", "1;5", {}, "10");
            // -5 would pass between -180 and 180, but mode 3 works from 0 to 360, so 10 remains.
            row("phase-360 negative", 3, "10", "-5", {}, "10");
            // Without a check the typed text stays, but leaving is still silent.
            row("no check", 0, "10", "5", {}, "5");
        }
    }
    void commitRule()
    {
        QFETCH(int, mode);
        QFETCH(QString, accepted);
        QFETCH(QString, typed);
        QFETCH(Leave, leave);
        QFETCH(QStringList, emitted);
        QFETCH(QString, shown);

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new RangeLineEdit(&window);
        auto *other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setCheckMode(mode);
        // Mode 0 falls into the last branch and gets the phase validator. The edit is the parent
        // of its validator and deletes it.
        edit->setValidator(mode == 1 ? new RangeValidator(0.0001, 99999.9999, 4, edit)
                                     : mode == 3 ? new RangeValidator(0, 360, 2, edit)
                                                 : new RangeValidator(-180, 180, 2, edit));
        // Sets the baseline which the typed text is compared with and which a refused text goes
        // back to.
        edit->setAcceptedText(accepted);
        window.show();
        // A widget reports hasFocus() only while its window is active, so activation is awaited
        // before the focus is set.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        // Created after the setup, so it records just the signals caused by editing and leaving.
        QSignalSpy spy(edit, &RangeLineEdit::editingFinished);
        // Bypasses the validator's typing filter for the texts it would stop
        // mid-way, as a paste of a whole text does.
        edit->selectAll();
        // With the whole text selected, one Backspace empties the edit.
        if (typed.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            edit->insert(typed);
        if (leave != ByFocusOut)
            QTest::keyClick(edit, Qt::Key_Return);
        // Runs after the Return key, which gives ByBoth its order. Return alone leaves the focus
        // where it is.
        if (leave != ByEnter) {
            other->setFocus();
            QTRY_VERIFY(!edit->hasFocus());
        }
        QStringList texts;
        for (const QList<QVariant> &arguments : spy)
            texts << arguments.at(0).toString();
        // Comparing whole lists checks the number of signals, their order and their texts
        // together.
        QCOMPARE(texts, emitted);
        QCOMPARE(edit->text(), shown);
    }

    void wheelNeverChangesTheRange()
    {
        RangeComboBox box;
        box.addItems({QStringLiteral("Auto"), QStringLiteral("15V"), QStringLiteral("30V")});
        // The middle of three entries leaves room both ways: a step up would give 0 and a step
        // down 2, so neither can hide at an end of the list.
        box.setCurrentIndex(1);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The inner line edit gets wheel events of its own when the pointer is over it, so it is
        // tested beside the box.
        for (QWidget *target : {static_cast<QWidget *>(&box), static_cast<QWidget *>(box.lineEdit())}) {
            for (int delta : {120, -120}) {
                const QPoint centre = target->rect().center();
                QWheelEvent wheel(QPointF(centre), QPointF(target->mapToGlobal(centre)), QPoint(), QPoint(0, delta), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(target, &wheel);
                QCOMPARE(box.currentIndex(), 1);
            }
        }
    }

    void switchEmitsOnlyOnClick()
    {
        RangeSwitch toggle;
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        QSignalSpy spy(&toggle, &RangeSwitch::stateChanged);
        // Changes made by code are silent, so a caller can load a state without it coming back as
        // a user's choice. switchOff() leaves the switch off, hence the first click gives true and
        // the second false.
        toggle.setChecked(true);
        toggle.switchOff();
        QCOMPARE(spy.count(), 0);
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    void nullButtonsReportThePressBeforeToggling()
    {
        RangeTableWidgetButton buttons;
        buttons.show();
        QVERIFY(QTest::qWaitForWindowExposed(&buttons));
        QList<QPair<int, bool>> presses;
        // The state is read inside the slot, during the signal; read after the click it would
        // already show the button down.
        connect(&buttons, &RangeTableWidgetButton::pressed, &buttons,
                [&](int index) { presses.append({index, buttons.isReleased(index)}); });
        QTest::mouseClick(buttons.button(RangeTableWidgetButton::CurrentButton), Qt::LeftButton);
        QTest::mouseClick(buttons.button(RangeTableWidgetButton::VoltageButton), Qt::LeftButton);
        // Index 1 is the current button, clicked first, and 0 the voltage button. Both still count
        // as released when their press is reported.
        const QList<QPair<int, bool>> expected = {{1, true}, {0, true}};
        QCOMPARE(presses, expected);
        // Both are down together, so pressing one does not release the other.
        QVERIFY(!buttons.isReleased(0) && !buttons.isReleased(1));
        buttons.uncheckAll();
        QVERIFY(buttons.isReleased(0) && buttons.isReleased(1));
    }

    // Each control grabbed as drawn: its resource pictures must be there, and
    // its states must look different.
    void controlsShowTheirPictures()
    {
        const QImage editPicture(QStringLiteral(":/RangeWindow/lineedit.png"));
        const QImage disabledPicture(QStringLiteral(":/RangeWindow/lineedit_disabled.png"));
        QVERIFY(!editPicture.isNull() && !disabledPicture.isNull());

        RangeLineEdit edit;
        const QImage enabledEdit = grabbed(&edit);
        edit.setEnabled(false);
        const QImage disabledEdit = grabbed(&edit);
        QCOMPARE(enabledEdit.size(), QSize(113, 19));
        // The middle of the border image fills the middle of the edit.
        const QPoint middle(20, 9);
        // Building a QColor from a pixel drops its alpha, so just the colours are compared.
        QCOMPARE(QColor(disabledEdit.pixel(middle)).rgb(), QColor(disabledPicture.pixel(middle)).rgb());
        QCOMPARE(QColor(enabledEdit.pixel(middle)).rgb(), QColor(editPicture.pixel(middle)).rgb());

        RangeSwitch toggle;
        const QImage off = grabbed(&toggle);
        toggle.setChecked(true);
        const QImage on = grabbed(&toggle);
        QCOMPARE(off.size(), QSize(113, 28));
        QVERIFY(on != off);
        const QImage onPicture(QStringLiteral(":/RangeWindow/ON.png"));
        QVERIFY(!onPicture.isNull());
        // The point is the centre of the switch: 113 / 2 = 56 and 28 / 2 = 14.
        QCOMPARE(QColor(on.pixel(56, 14)).rgb(), QColor(onPicture.pixel(56, 14)).rgb());

        RangeTableWidgetButton buttons;
        // The pair is not shown, so nothing else gives it a size before its button is grabbed.
        buttons.resize(buttons.sizeHint());
        QToolButton *u = buttons.button(RangeTableWidgetButton::VoltageButton);
        const QImage released = grabbed(u);
        u->setChecked(true);
        const QImage selected = grabbed(u);
        QCOMPARE(released.size(), QSize(22, 23));
        QVERIFY(released != selected);
        // Takes a point near the left edge at half height, 23 / 2 = 11.
        QCOMPARE(QColor(selected.pixel(3, 11)).rgb(),
                 QColor(QImage(QStringLiteral(":/RangeWindow/u_select.png")).pixel(3, 11)).rgb());

        RangeComboBox box;
        box.addItem(QStringLiteral("Auto"));
        const QImage combo = grabbed(&box);
        QCOMPARE(combo.size(), QSize(113, 19));
        QVERIFY(!box.styleSheet().isEmpty());
        box.setEnabled(false);
        QVERIFY(grabbed(&box) != combo);
    }
};

QTEST_MAIN(TestRangeControls)
#include "tst_rangecontrols.moc"
