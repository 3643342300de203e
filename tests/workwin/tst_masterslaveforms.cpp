// The result strip of the master/slave window and the settings form of its
// eight results, typed into with QTest and connected as the window connects
// them; both drawn offscreen.
#include "Buttons.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "MasterSlaveCalcWin.h"
#include "MasterSlaveSetting.h"
#include "RecordingPaintDevice.h"

#include <QApplication>
#include <QPicture>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// The order counts: typedTextIsKeptToItsRules uses the value as an index into its spies for name,
// unit and expression.
enum EditKind { NameEdit, UnitEdit, ExpressionEdit };

// Builds the argument list a QSignalSpy records for a signal with an index and a value, so both
// compare directly: a switch turned on at index 2 is args(2, true).
QList<QVariant> args(int index, const QVariant &value)
{
    return {index, value};
}
} // namespace

// Lets the enum travel in a QVariant, which the data column and QFETCH need.
Q_DECLARE_METATYPE(EditKind)

class TestMasterSlaveForms : public QObject
{
    Q_OBJECT

private:
    // The strip comes first because the form is built from its names.
    std::unique_ptr<MasterSlaveCalcWin> m_calc;
    std::unique_ptr<MasterSlaveSetting> m_form;

    // Picks the edit by its kind, so one data-driven test covers the three sorts of text.
    StringLineEdit *edit(EditKind kind, int index) const
    {
        switch (kind) {
        case NameEdit:
            return m_form->nameEdit(index);
        case UnitEdit:
            return m_form->unitEdit(index);
        case ExpressionEdit:
            return m_form->expressionEdit(index);
        }
        // Reached only by a value outside the enum.
        return nullptr;
    }

    // The edit focused in the shown panel, ready for typing.
    bool focusEdit(QLineEdit *target)
    {
        // A widget has the keyboard focus only while its window is active, so the panel is
        // activated before the edit is focused.
        m_form->activateWindow();
        QApplication::setActiveWindow(m_form.get());
        target->setFocus(Qt::OtherFocusReason);
        // Activation can take a few turns of the event loop. The wait ends in false on a timeout,
        // which the callers turn into a failed test.
        return QTest::qWaitFor([target] { return target->hasFocus(); });
    }

private slots:
    // As the master/slave window makes them: the form from the strip's names,
    // a name to the strip, a refusal back to the form.
    void init()
    {
        m_calc.reset(new MasterSlaveCalcWin);
        m_form.reset(new MasterSlaveSetting(m_calc->names()));
        // The two connections form a round trip: an edited name goes to the strip, and a name the
        // strip sends goes back into the form. Tests of refused names depend on both.
        connect(m_form.get(), &MasterSlaveSetting::sigNameChange, m_calc.get(), &MasterSlaveCalcWin::onNameChange);
        connect(m_calc.get(), &MasterSlaveCalcWin::sigName, m_form.get(), &MasterSlaveSetting::onName);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup()
    {
        // The form goes before the strip it was built from, the reverse of init.
        m_form.reset();
        m_calc.reset();
    }

    void formStartsFromTheStripsNames()
    {
        for (int index = 0; index < MasterSlaveSetting::ResultCount; ++index) {
            // Index 0 is shown as Y1 and index 7 as Y8: the names count from one, the indexes from
            // zero.
            QCOMPARE(m_form->nameEdit(index)->text(), QStringLiteral("Y%1").arg(index + 1));
            QCOMPARE(m_form->unit(index), QString());
            QCOMPARE(m_form->expressionEdit(index)->text(), QString());
            QVERIFY(!m_form->isSwitchOn(index));
            QCOMPARE(m_calc->valueBox(index)->text(), QStringLiteral("------"));
            QVERIFY(m_calc->valueBox(index)->isReadOnly());
        }
        QCOMPARE(m_form->title(), QStringLiteral("Setting"));
        // The widgets are found by object name, and their parents are checked too. Renaming one of
        // them, or moving it to another container, breaks this test.
        QCOMPARE(m_form->findChild<QWidget *>(QStringLiteral("checkBox_3"))->parentWidget()->objectName(),
                 QStringLiteral("widget_3"));
        QCOMPARE(m_form->findChild<QWidget *>(QStringLiteral("label_43"))->parentWidget()->objectName(),
                 QStringLiteral("widget_3"));
    }

    void switchReportsItsResult()
    {
        QSignalSpy switched(m_form.get(), &MasterSlaveSetting::sigSwitchChange);
        // The point is in the switch's own coordinates, near its upper left corner; without it
        // mouseClick would take the centre.
        QTest::mouseClick(m_form->switchOf(2), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(switched.size(), 1);
        QCOMPARE(switched.first(), args(2, true));
        QVERIFY(m_form->isSwitchOn(2));
        // A neighbour stays off, so the click was not applied to more than its own result.
        QVERIFY(!m_form->isSwitchOn(3));
    }

    // What can be typed, and the one report of a finished edit with the panel
    // taking the focus.
    void typedTextIsKeptToItsRules_data()
    {
        QTest::addColumn<EditKind>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("unit kW of F8") << UnitEdit << 7 << "kW" << "kW";
        // Nine characters are typed and the ninth is dropped, so a name holds eight, as does a
        // unit in the next row. The expression row types 30 + 1 + 30 = 61 characters and keeps 60.
        QTest::newRow("ninth name character") << NameEdit << 0 << "Power123X" << "Power123";
        QTest::newRow("ninth unit character") << UnitEdit << 1 << "abcdefghi" << "abcdefgh";
        QTest::newRow("61st expression character")
            << ExpressionEdit << 2 << QString(30, QLatin1Char('1')) + "+" + QString(30, QLatin1Char('2'))
            << QString(30, QLatin1Char('1')) + "+" + QString(29, QLatin1Char('2'));
        // A semicolon is swallowed while the characters around it are kept, in all three kinds of
        // edit.
        QTest::newRow("semicolon in a name") << NameEdit << 4 << "a;b" << "ab";
        QTest::newRow("semicolon in a unit") << UnitEdit << 5 << "V;" << "V";
        QTest::newRow("semicolon in an expression") << ExpressionEdit << 6 << "urms1D1;*2" << "urms1D1*2";
    }
    void typedTextIsKeptToItsRules()
    {
        QFETCH(EditKind, kind);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QSignalSpy names(m_form.get(), &MasterSlaveSetting::sigNameChange);
        QSignalSpy units(m_form.get(), &MasterSlaveSetting::sigUnitChange);
        QSignalSpy expressions(m_form.get(), &MasterSlaveSetting::sigExpressionChange);
        // In the order of EditKind, so that kind selects the spy that has to fire.
        QSignalSpy *reports[] = {&names, &units, &expressions};
        StringLineEdit *target = edit(kind, index);
        QVERIFY(focusEdit(target));
        // The typed text replaces what is there. Otherwise the "Y1" of a name would stay and use
        // up two of its eight characters.
        target->selectAll();
        QTest::keyClicks(target, typed);
        QCOMPARE(target->text(), kept);
        QTest::keyClick(target, Qt::Key_Return);
        // Return finishes the edit and also moves the focus away, two events that could each
        // report; a single report is expected.
        QCOMPARE(reports[kind]->size(), 1);
        QCOMPARE(reports[kind]->first(), args(index, kept));
        QVERIFY(!target->hasFocus());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_form.get()));
        // The form keeps the unit itself, while a name is read from the strip to show that it got
        // through the connection.
        if (kind == UnitEdit)
            QCOMPARE(m_form->unit(index), kept);
        if (kind == NameEdit)
            QCOMPARE(m_calc->names().at(index), kept);
    }

    // A blank name is refused by the strip, which sends its name back.
    void clearedNameComesBackFromTheStrip()
    {
        // The spy sees the two blanks because the form reports whatever was typed. The strip
        // refuses them and sends "Y1" back, and the form puts that into the edit, so the form, the
        // label and the strip's list agree again.
        QSignalSpy names(m_form.get(), &MasterSlaveSetting::sigNameChange);
        StringLineEdit *name = m_form->nameEdit(0);
        QVERIFY(focusEdit(name));
        name->selectAll();
        // Backspace empties the selected edit first, so the blanks are its whole content.
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, QStringLiteral("  "));
        // Leaving the edit: the panel takes the focus from whatever was clicked.
        m_form->unitEdit(0)->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(names.size(), 1);
        QCOMPARE(names.first(), args(0, QStringLiteral("  ")));
        QCOMPARE(name->text(), QStringLiteral("Y1"));
        QCOMPARE(m_calc->nameLabel(0)->text(), QStringLiteral("Y1"));
        QCOMPARE(m_calc->names().at(0), QStringLiteral("Y1"));
    }

    // The report follows from finishing the edit, not from a change of text: two Returns without
    // typing give two reports, both with the empty expression.
    void unchangedEditReportsAgain()
    {
        QSignalSpy expressions(m_form.get(), &MasterSlaveSetting::sigExpressionChange);
        StringLineEdit *expression = m_form->expressionEdit(3);
        for (int round = 0; round < 2; ++round) {
            // Return hands the focus to the panel, so the edit has to be focused again in the
            // second round.
            QVERIFY(focusEdit(expression));
            QTest::keyClick(expression, Qt::Key_Return);
        }
        QCOMPARE(expressions.size(), 2);
        QCOMPARE(expressions.at(0), args(3, QString()));
        QCOMPARE(expressions.at(1), args(3, QString()));
    }

    // Out-of-range indexes change nothing; setExpression and onName report nothing.
    void programWritesStayInRangeAndSilent()
    {
        QSignalSpy expressions(m_form.get(), &MasterSlaveSetting::sigExpressionChange);
        QSignalSpy names(m_calc.get(), &MasterSlaveCalcWin::sigName);
        m_form->setExpression(1, QStringLiteral("p1D1"));
        // The valid indexes are 0 to 7. Index 8 is the first one past the end, and -1 tries the
        // other side.
        m_form->setExpression(8, QStringLiteral("p1D2"));
        m_calc->setValue(8, QStringLiteral("1"));
        m_calc->onNameChange(9, QStringLiteral("X"));
        m_calc->onNameChange(-1, QStringLiteral("X"));
        QCOMPARE(expressions.size(), 0);
        QCOMPARE(names.size(), 0);
        QCOMPARE(m_form->expressionEdit(1)->text(), QStringLiteral("p1D1"));
        // The edit's remembered text has to move along with the visible one when the program
        // writes it.
        QCOMPARE(m_form->expressionEdit(1)->lastText(), QStringLiteral("p1D1"));
        for (int index = 0; index < MasterSlaveCalcWin::ResultCount; ++index) {
            if (index != 1)
                QCOMPARE(m_form->expressionEdit(index)->text(), QString());
            QCOMPARE(m_calc->valueBox(index)->text(), QStringLiteral("------"));
            QCOMPARE(m_calc->nameLabel(index)->text(), QStringLiteral("Y%1").arg(index + 1));
        }
        // A valid index does rename, so the refusals above came from the range. The reset then
        // restores the default of index 2, "Y3".
        m_calc->onNameChange(2, QStringLiteral("Power"));
        QCOMPARE(m_calc->names().at(2), QStringLiteral("Power"));
        m_calc->reset();
        QCOMPARE(m_calc->names().at(2), QStringLiteral("Y3"));
    }

    // The captions go through the translator; the definitions stay.
    void languageChangeKeepsTheDefinitions()
    {
        // Called on the form directly, so the strip is not involved. Name, unit, expression and
        // switch of one result are set, to be compared after the captions change.
        m_form->onName(4, QStringLiteral("Eff"));
        m_form->unitEdit(4)->setText(QStringLiteral("%"));
        m_form->setExpression(4, QStringLiteral("p1D1/p1D2"));
        m_form->switchOf(4)->setChecked(true);
        // Puts angle brackets around the texts of the context named here, so a caption that went
        // through the translator can be told from one that did not.
        MarkingTranslator translator("MasterSlaveSetting");
        QCoreApplication::installTranslator(&translator);
        // Has to run while the translator is installed. The captions keep the marked text after it
        // is removed, and later tests are not affected by it.
        m_form->retranslate();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(m_form->title(), QStringLiteral("<Setting>"));
        QCOMPARE(m_form->findChild<SecondLabel *>(QStringLiteral("label_50"))->innerTextLabel()->text(), QStringLiteral("<Name>"));
        QCOMPARE(m_form->findChild<FirstLabel *>(QStringLiteral("label_49"))->text(), QStringLiteral("<F5>"));
        QCOMPARE(m_form->nameEdit(4)->text(), QStringLiteral("Eff"));
        // A default name must stay unmarked as well: names are data, not captions.
        QCOMPARE(m_form->nameEdit(0)->text(), QStringLiteral("Y1"));
        QCOMPARE(m_form->unit(4), QStringLiteral("%"));
        QCOMPARE(m_form->expressionEdit(4)->text(), QStringLiteral("p1D1/p1D2"));
        QVERIFY(m_form->isSwitchOn(4));
    }

    // The strip draws a new name over its third box and a value in its first.
    void stripDrawsNamesOverTheirValues()
    {
        m_calc->resize(1128, 100);
        m_calc->onNameChange(2, QStringLiteral("Power"));
        m_calc->setValue(0, QStringLiteral("12.3457 V"));
        m_calc->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_calc.get()));
        // Painting goes into a QPicture first and is then replayed on a device that records each
        // text with its box. That way the test can ask what was drawn and where, without comparing
        // pixels.
        QPicture picture;
        m_calc->render(&picture);
        const auto device = RecordingPaintDevice::play(picture, m_calc->size());
        // Maps the box into the strip's coordinates, the ones the recorded texts use, since the
        // boxes may sit inside other widgets.
        const auto boxOf = [this](int index) {
            StringLineEdit *box = m_calc->valueBox(index);
            return QRectF(box->mapTo(m_calc.get(), QPoint(0, 0)), box->size());
        };
        const RecordingPaintDevice::DrawnText *power = device->find(QStringLiteral("Power"));
        QVERIFY(power);
        const QRectF label(m_calc->nameLabel(2)->mapTo(m_calc.get(), QPoint(0, 0)), m_calc->nameLabel(2)->size());
        // The centre is compared, not the whole text box, so small differences in font metrics do
        // not matter.
        QVERIFY(label.contains(power->box.center()));
        // The name stands to the left of its value and must not run into it.
        QVERIFY(label.right() <= boxOf(2).left());
        // The former name must be gone, not painted underneath the new one.
        QVERIFY(!device->find(QStringLiteral("Y3")));
        const RecordingPaintDevice::DrawnText *value = device->find(QStringLiteral("12.3457 V"));
        QVERIFY(value);
        QVERIFY(boxOf(0).contains(value->box.center()));
        int dashes = 0;
        for (const RecordingPaintDevice::DrawnText &text : device->texts()) {
            if (text.text == QLatin1String("------")) {
                ++dashes;
                QVERIFY(!boxOf(0).contains(text.box.center()));
            }
        }
        // Eight boxes less the one that shows a value.
        QCOMPARE(dashes, 7);
    }

    void formDrawsTheNamesItWasGiven()
    {
        QStringList names;
        // These names differ from the defaults Y1 to Y8, so finding them proves that the list
        // given to the constructor was drawn.
        for (int index = 0; index < MasterSlaveSetting::ResultCount; ++index)
            names << QStringLiteral("R%1x").arg(index);
        MasterSlaveSetting form(names);
        form.resize(700, 700);
        QPicture picture;
        // render draws the form without showing it, so this test needs no wait for a window.
        form.render(&picture);
        const auto device = RecordingPaintDevice::play(picture, form.size());
        for (int index = 0; index < MasterSlaveSetting::ResultCount; ++index) {
            const RecordingPaintDevice::DrawnText *drawn = device->find(names.at(index));
            QVERIFY2(drawn, qPrintable(names.at(index)));
            StringLineEdit *edit = form.nameEdit(index);
            // The form itself is never shown, so isVisible would be false for its edits.
            // isVisibleTo asks whether the edit would appear if the form did; for a hidden one the
            // position check is skipped, though its name must still have been drawn.
            if (!edit->isVisibleTo(&form))
                continue;
            const QRectF box(edit->mapTo(&form, QPoint(0, 0)), edit->size());
            QVERIFY2(box.contains(drawn->box.center()), qPrintable(names.at(index)));
        }
    }
};

QTEST_MAIN(TestMasterSlaveForms)
#include "tst_masterslaveforms.moc"
