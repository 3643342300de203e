/*
 * Drives line edits, validators, labels, buttons, groups, combo box and spin boxes through
 * setters, Qt properties and synthetic events, and compares the text, signals and pixels that come
 * out. A test with a _data partner runs once for each named row, and QFETCH reads that row's
 * columns. The tests build their own controls, so what they share is the resource file: it is
 * missing in the first test, registered in the second, and stays registered for the process. The
 * commit helper takes the place of a user who finishes an edit.
 */
#include "Buttons.h"
#include "ComboBox.h"
#include "DataFields.h"
#include "Labels.h"
#include "LineEdits.h"
#include "ResourceFile.h"
#include "ReturnKeyGate.h"
#include "Validators.h"

#include <QListWidget>
#include <QPixmap>
#include <QtTest>

#include <memory>

namespace {

// Runs a commit the way QLineEdit does when editing finishes.
void commit(QLineEdit &edit, const QString &typed)
{
    // The qualified call changes the shown text only and leaves lastText as the test set it, so a
    // fallback has something to return to. QLineEdit's setText does not refuse what a validator
    // would, so "abc" or "101" can get in.
    edit.QLineEdit::setText(typed);
    // Emitted by hand, because on Return QLineEdit would first ask the validator and stay silent
    // for text that is not acceptable.
    emit edit.editingFinished();
}

} // namespace

// QtTest runs the private slots in the order they stand here. A new test that loads pictures
// belongs after resourceFileHoldsTheImagesTheControlsName, or has to register the file itself.
class ControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // Must run first: the resource file is not registered yet.
    void controlsWorkWithoutImages()
    {
        QWidget page;
        // The page owns the controls and deletes them when it leaves the scope, which is why none
        // is deleted here.
        auto *edit = new IntLineEdit(&page);
        auto *label = new SecondLabel(&page);
        auto *radio = new RadioButton("r", &page);
        auto *checkBox = new CheckBoxOnOff(&page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Grabbing makes the controls paint themselves while their images cannot be loaded. Apart
        // from the text compared at the end, the test asks only that painting and setting values
        // do not crash.
        QVERIFY(!page.grab().isNull());
        edit->setText("3");
        label->setProperty("text", "title");
        radio->setChecked(true);
        checkBox->setChecked(true);
        QCOMPARE(edit->text(), QString("3"));
    }

    void resourceFileHoldsTheImagesTheControlsName_data()
    {
        QTest::addColumn<QString>("path");
        // Both spellings, ":/" and "://", appear among the paths and must lead to a file. The
        // three style sheets at the end are checked for existence only, the pictures also for
        // being readable.
        for (const char *path : {
                 ":/LineEdit/input_123.png", ":/LineEdit/input_disabled_123.png", ":/Label/first_title_123.png",
                 ":/Label/second_title_123.png", ":/Label/third_title_75.png", "://Label/fourth_title_55.png",
                 "://sys/line.png", ":/Label/pure_title_123.png", "://sys/gridContextBg.png", ":/sys/normalBtn.png",
                 ":/sys/pressedBtn.png", ":/Button/button_disabled.png", "://CheckBox/checkbox_selected.png",
                 "://Switch/switch_on_disabled.png", ":/Measure/-.png", ":/Measure/Wiring_add.png",
                 "://RadioButton/RadioOnDisabled.png", ":/Others/scrollbar_handle_v.png",
                 ":/flicker/NumericTabBarDownPress.png", ":/wiring/wiringMode5_selected.png",
                 ":/Active/allViewBG.png", ":/cycle/Cycle-by-Cycle-NA.png", ":/Active/replay_disabled.png",
                 ":/qss/comTabBarStyle.qss", ":/qss/comWidgetStyle.qss", ":/qss/comContainerWidgetStyle.qss"}) {
            QTest::newRow(path) << QString(path);
        }
    }

    void resourceFileHoldsTheImagesTheControlsName()
    {
        QFETCH(QString, path);
        // This runs once for each row, so registering a file that is already registered has to
        // succeed as well. Without ZENTO_BIN_DIR the path starts at "/qrc" and the test fails
        // here.
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + "/qrc/remote.rcc"));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // A file can exist and still not decode; QPixmap is null then.
        if (path.endsWith(".png"))
            QVERIFY(!QPixmap(path).isNull());
    }

    void missingResourceFileIsReported()
    {
        // The expected warning must be announced before the call that writes it. The test also
        // fails when the warning does not come, so this line is a check of its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to register the resource file"));
        QVERIFY(!ResourceFile::registerFile("/nonexistent/qrc/remote.rcc"));
    }

    void intLineEditCommits_data()
    {
        // The rows count on the range 10 to 100 and the accepted text "20" that the test sets up.
        // So "5" and "101" go back to "20", while "100" stays, as the bounds belong to the range.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("below range falls back") << "5" << "20";
        QTest::newRow("in range is accepted") << "70" << "70";
        QTest::newRow("empty falls back") << "" << "20";
        QTest::newRow("no number falls back") << "abc" << "20";
        QTest::newRow("above range falls back") << "101" << "20";
        QTest::newRow("bounds are inside") << "100" << "100";
    }

    void intLineEditCommits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        IntLineEdit edit;
        edit.setRange(10, 100);
        edit.setText("20");
        QString seenByPage;
        // The text is read inside the slot, not after the commit, to prove that a refused entry
        // has already been replaced when the page hears of it. For "5" the slot must see "20".
        connect(&edit, &BaseLineEdit::editingTextFinished, &edit, [&] { seenByPage = edit.text(); });
        commit(edit, typed);
        QCOMPARE(edit.text(), shown);
        // An accepted text becomes the next one to fall back to: after "70", lastText is "70" and
        // no longer "20".
        QCOMPARE(edit.lastText(), shown);
        QCOMPARE(seenByPage, shown);
    }

    void intLineEditPropertiesSetTheRange()
    {
        IntLineEdit edit;
        edit.setProperty("min", 1);
        edit.setProperty("max", 5);
        edit.setText("2");
        // 6 is above the max of 5 that came in as a property, so the edit returns to "2". The
        // lower bound is set but not put to the test.
        commit(edit, "6");
        QCOMPARE(edit.text(), QString("2"));
        QCOMPARE(edit.property("max").toInt(), 5);
    }

    void typingAndReturnCommitOnce()
    {
        IntLineEdit edit;
        edit.setRange(10, 100);
        edit.setText("20");
        int finished = 0;
        connect(&edit, &BaseLineEdit::editingTextFinished, &edit, [&] { ++finished; });
        // The selection makes the typed 5 replace the "20"; without it the 5 would be added to the
        // old text.
        edit.selectAll();
        QTest::keyClicks(&edit, "5");
        // A Return that QLineEdit accepts emits both returnPressed and editingFinished, and the
        // page must still hear of one commit only. Real key events are used here for that reason,
        // not the commit helper.
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(edit.text(), QString("20"));
        QCOMPARE(finished, 1);
    }

    void doubleLineEditCommits_data()
    {
        // The test sets the range 0 to 10 and two decimals. 10.00000000001 is over the top by a
        // hair and counts as 10, while 10.1 falls back to "5", shown anew as "5.00". With no
        // earlier text to return to, an empty entry becomes "0.00".
        QTest::addColumn<int>("maxDigits");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("within tolerance of top") << 5 << "5.00" << "10.00000000001" << "10.00";
        QTest::newRow("above top falls back") << 5 << "5" << "10.1" << "5.00";
        QTest::newRow("empty with empty last text") << 5 << "" << "" << "0.00";
        QTest::newRow("scientific by default") << 100 << "" << "1.23456" << "1.2346e+00";
    }

    void doubleLineEditCommits()
    {
        QFETCH(int, maxDigits);
        QFETCH(QString, accepted);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        DoubleLineEdit edit;
        edit.setRange(0, 10);
        edit.setDecimals(2);
        // 100 marks the row that leaves the digit limit at the control's default. There 1.23456 is
        // shown as "1.2346e+00", with four decimals although two were set.
        if (maxDigits != 100)
            edit.setMaxDigits(maxDigits);
        edit.setText(accepted);
        commit(edit, typed);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.lastText(), shown);
    }

    void doubleLineEditReshowsOnFocus()
    {
        DoubleLineEdit edit;
        edit.setDecimals(2);
        edit.setText("5");
        // The event is sent directly, so the test needs neither a visible window nor the real
        // keyboard focus.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(&edit, &focusIn);
        QCOMPARE(edit.text(), QString("5.00"));
        QCOMPARE(edit.lastText(), QString("5.00"));
        // The selection may arrive in a later turn of the event loop, so it is waited for, while
        // the text must be right at once.
        QTRY_COMPARE(edit.selectedText(), QString("5.00"));
    }

    void focusOutCountsAsReturn_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("expected");
        // The order counts: a page that acts on returnPressed gets it before editingFinished. A
        // disabled edit that loses the focus must not pass for a Return.
        QTest::newRow("enabled") << true << QStringList{"returnPressed", "editingFinished"};
        QTest::newRow("disabled") << false << QStringList{"editingFinished"};
    }

    void focusOutCountsAsReturn()
    {
        QFETCH(bool, enabled);
        QFETCH(QStringList, expected);
        StringLineEdit edit;
        // Typed before the edit may be disabled, because a disabled widget takes no key events.
        QTest::keyClicks(&edit, "1");
        edit.setEnabled(enabled);
        QStringList seen;
        connect(&edit, &QLineEdit::returnPressed, &edit, [&] { seen << "returnPressed"; });
        connect(&edit, &QLineEdit::editingFinished, &edit, [&] { seen << "editingFinished"; });
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &focusOut);
        QCOMPARE(seen, expected);
    }

    // The edit reports one accepted Return twice and leaving it once more:
    // the gate passes the first report after each Return or Enter key press.
    void returnGatePassesTheFirstReportOfEachKeyPress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<bool>>("passed");
        // An accepted Return brings two reports, of which the gate passes the first. An empty text
        // is not acceptable to QIntValidator, so QLineEdit stays silent and the single report is
        // the edit's own. Leaving without a key press never passes, and a second Return opens the
        // gate again.
        QTest::newRow("accepted Return") << "5" << QStringList{"Return"} << QList<bool>{true, false};
        QTest::newRow("refused text") << "" << QStringList{"Return"} << QList<bool>{true};
        QTest::newRow("Enter, then leaving") << "5" << QStringList{"Enter", "leave"} << QList<bool>{true, false, false};
        QTest::newRow("leaving alone") << "5" << QStringList{"leave"} << QList<bool>{false};
        QTest::newRow("two presses") << "5" << QStringList{"Return", "Return"} << QList<bool>{true, false, true, false};
    }
    void returnGatePassesTheFirstReportOfEachKeyPress()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, steps);
        QFETCH(QList<bool>, passed);
        LineEdit edit;
        edit.setValidator(new QIntValidator(1, 9, &edit));
        auto *gate = new ReturnKeyGate(&edit);
        QList<bool> reports;
        // The gate is asked exactly once for each returnPressed, because taking a report uses it
        // up. The list therefore shows both how many reports came and which of them passed.
        connect(&edit, &QLineEdit::returnPressed, &edit, [&] { reports << gate->takeReport(); });
        edit.QLineEdit::setText(typed);
        for (const QString &step : steps) {
            if (step == QLatin1String("leave")) {
                QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(&edit, &focusOut);
            } else {
                QTest::keyClick(&edit, step == QLatin1String("Enter") ? Qt::Key_Enter : Qt::Key_Return);
            }
        }
        QCOMPARE(reports, passed);
    }

    void trendScaleLineEdit_data()
    {
        // In the typed column a null string means that nothing is committed and only the initial
        // text is looked at, while "" commits a cleared edit. Time cuts off the fraction and does
        // not round: 3599.9 becomes 3599, not 3600. Scale shows three decimals, so a refused
        // 100000 returns to "2.000".
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("time shows whole seconds") << "Time" << "3599.9" << QString() << "3599";
        QTest::newRow("time cleared falls back") << "Time" << "3599.9" << "" << "3599";
        QTest::newRow("time out of range falls back") << "Time" << "60" << "36003600" << "60";
        QTest::newRow("time accepted") << "Time" << "60" << "120" << "120";
        QTest::newRow("scale three decimals") << "Scale" << "2" << QString() << "2.000";
        QTest::newRow("scale out of range") << "Scale" << "2" << "100000" << "2.000";
        QTest::newRow("scale accepted") << "Scale" << "2" << "-5.5" << "-5.500";
    }

    void trendScaleLineEdit()
    {
        QFETCH(QString, kind);
        QFETCH(QString, initial);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TrendScaleLineEdit edit;
        // The kind goes in before the text, since it decides how that text is shown: whole seconds
        // for Time, three decimals for Scale.
        edit.setProperty("charLimit", kind);
        edit.setProperty("text", initial);
        // isNull, not isEmpty: the row that clears the edit has an empty but not null string and
        // must be committed.
        if (!typed.isNull())
            commit(edit, typed);
        QCOMPARE(edit.text(), shown);
    }

    void trendScaleLineEditKeepsDashes()
    {
        TrendScaleLineEdit edit;
        edit.setCharLimit("Time");
        edit.setText("42");
        // Dashes are shown but not taken as an accepted value, so lastText keeps 42.
        edit.setText("---");
        QCOMPARE(edit.text(), QString("---"));
        QCOMPARE(edit.lastText(), QString("42"));
    }

    void stringLineEditLimitsCharacters()
    {
        StringLineEdit edit;
        edit.setProperty("charLimit", "[A-Z]{0,3}");
        // The pattern refuses the small c and the digit 1 as they are typed, and the keys after
        // them still count: D takes the third and last place.
        QTest::keyClicks(&edit, "ABc1D");
        QCOMPARE(edit.text(), QString("ABD"));
        QCOMPARE(edit.property("charLimit").toString(), QString("[A-Z]{0,3}"));
    }

    void fieldChoosesTheValidator_data()
    {
        QTest::addColumn<QString>("fieldType");
        QTest::addColumn<QString>("validatorClass");
        QTest::newRow("integer") << "IntegerField" << "MyIntValidator";
        QTest::newRow("long integer") << "LongIntegerField" << "MyIntValidator";
        QTest::newRow("real") << "RealField" << "MyDoubleValidator";
        // An empty class name stands for no validator at all.
        QTest::newRow("string") << "StringField" << "";
    }

    void fieldChoosesTheValidator()
    {
        QFETCH(QString, fieldType);
        QFETCH(QString, validatorClass);
        std::unique_ptr<IField> field;
        if (fieldType == "IntegerField")
            field = std::make_unique<IntegerField>();
        else if (fieldType == "LongIntegerField")
            field = std::make_unique<LongIntegerField>();
        else if (fieldType == "RealField")
            field = std::make_unique<RealField>(0, 0, 0, 0, QString(), 2);
        else
            field = std::make_unique<StringField>();
        // The bounds are set on the field before the edit reads it; further down the edit has to
        // give the same 0 and 50 back.
        field->setProperty("min", 0);
        field->setProperty("max", 50);

        LineEdit edit;
        edit.readFrom(field.get());
        const QValidator *validator = edit.activeValidator();
        // Without a validator the left side is a null string, which compares equal to the empty
        // one in the table.
        QCOMPARE(validator ? QString(validator->metaObject()->className()) : QString(), validatorClass);
        if (validator) {
            QCOMPARE(edit.max().toInt(), 50);
            QCOMPARE(edit.min().toInt(), 0);
        }
    }

    void boundLineEditCommitsThroughItsField()
    {
        RealField field(0, 0, 0, 0, QString(), 2);
        field.setWordWidth(8);
        LineEdit edit;
        edit.readFrom(&field);
        edit.setMin(0);
        edit.setMax(10);
        edit.setText("5");
        // 7.456 lies between 0 and 10 and is shown with two decimals as "7.46". The 12 after it is
        // above the top and brings back that rounded text, not the "5" from the start.
        commit(edit, "7.456");
        QCOMPARE(edit.text(), QString("7.46"));
        commit(edit, "12");
        QCOMPARE(edit.text(), QString("7.46"));

        // No bounds are set on this field, unlike in the test before, and the edit then works
        // without a validator.
        IntegerField equalBounds;
        LineEdit fixed;
        fixed.readFrom(&equalBounds);
        QCOMPARE(fixed.activeValidator(), nullptr);
    }

    void lineEditFieldAccessors()
    {
        LineEdit edit;
        // A length of 0 means no limit of its own: QLineEdit's default of 32767 stays, where a
        // real 0 would block all typing.
        edit.setMaxLength(0);
        QCOMPARE(edit.maxLength(), 32767);
        edit.setCharLimit("[0-9]*");
        const QValidator *pattern = edit.activeValidator();
        QVERIFY(pattern);
        // An empty pattern leaves the earlier validator in place, the same object as before; it
        // does not clear the limit.
        edit.setCharLimit(QString());
        QCOMPARE(edit.activeValidator(), pattern);
        QSignalSpy finished(&edit, &LineEdit::editingTextFinished);
        // Writing this property changes the text without the signal, so a value set by the program
        // does not come back to it as a user's entry.
        edit.setProperty("textFinished", "12");
        QCOMPARE(edit.text(), QString("12"));
        QCOMPARE(finished.count(), 0);
        // No bound was set, and that shows as an invalid QVariant, not as 0.
        QVERIFY(!edit.max().isValid());
    }

    void doubleValidator_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("acceptable");
        // The validator judges text while it is being typed, so a number outside the range passes
        // as long as more digits can bring it in: "1" can become 15 in 10 to 20, and "-1" can
        // become -15 in -20 to -10. "-30" only gets further away. A minus passes only where the
        // range reaches below zero.
        QTest::newRow("lone minus, positive range") << 0.0 << 100.0 << 2 << "-" << false;
        QTest::newRow("negative, positive range") << 0.0 << 100.0 << 2 << "-1" << false;
        QTest::newRow("trailing point") << 0.0 << 100.0 << 2 << "5." << true;
        QTest::newRow("too many decimals") << 0.0 << 100.0 << 2 << "5.123" << false;
        QTest::newRow("leading zero") << 0.0 << 100.0 << 2 << "012" << false;
        QTest::newRow("double zero") << 0.0 << 100.0 << 2 << "00" << false;
        QTest::newRow("zero point five") << 0.0 << 100.0 << 2 << "0.5" << true;
        QTest::newRow("above top") << 0.0 << 100.0 << 2 << "150" << false;
        QTest::newRow("leading point") << 0.0 << 100.0 << 2 << ".5" << false;
        QTest::newRow("empty") << 0.0 << 100.0 << 2 << "" << true;
        QTest::newRow("no number") << 0.0 << 100.0 << 2 << "1x" << false;
        QTest::newRow("can still grow into range") << 10.0 << 20.0 << 2 << "1" << true;
        QTest::newRow("negative below positive range") << 10.0 << 20.0 << 2 << "-1" << false;
        QTest::newRow("negative range, can still grow") << -20.0 << -10.0 << 2 << "-1" << true;
        QTest::newRow("negative range, below bottom") << -20.0 << -10.0 << 2 << "-30" << false;
        QTest::newRow("lone minus, negative range") << -20.0 << -10.0 << 2 << "-" << true;
        QTest::newRow("negative leading zero") << -20.0 << 10.0 << 2 << "-05" << false;
        QTest::newRow("negative zero point five") << -20.0 << 10.0 << 2 << "-0.5" << true;
    }

    void doubleValidator()
    {
        QFETCH(double, bottom);
        QFETCH(double, top);
        QFETCH(int, decimals);
        QFETCH(QString, input);
        QFETCH(bool, acceptable);
        MyDoubleValidator validator;
        validator.setRange(bottom, top, decimals);
        int pos = 0;
        // Half-typed text is expected to be Acceptable, never Intermediate. QLineEdit ignores
        // Return for Intermediate input, so the commit that corrects the value would not come.
        QCOMPARE(validator.validate(input, pos), acceptable ? QValidator::Acceptable : QValidator::Invalid);
    }

    void doubleValidatorLimitsDigits()
    {
        MyDoubleValidator validator;
        validator.setRange(-99999.999, 99999.999, 3);
        // 12345.678 has eight digits but nine characters and must fit, so the decimal point does
        // not use up a digit.
        validator.setMaxDigits(8);
        int pos = 0;
        QString fits = "12345.678";
        QString tooLong = "123456.78";
        QCOMPARE(validator.validate(fits, pos), QValidator::Acceptable);
        QCOMPARE(validator.validate(tooLong, pos), QValidator::Invalid);
    }

    void intValidator_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("in range") << "7" << true;
        QTest::newRow("leading zeros") << "007" << false;
        QTest::newRow("lone minus") << "-" << false;
        // The test sets the range 1 to 50. Zero lies below it and still passes here, as does an
        // empty text, while 999 cannot be brought back by more digits and is refused.
        QTest::newRow("zero is intermediate") << "0" << true;
        QTest::newRow("plus sign") << "+5" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("far above") << "999" << false;
    }

    void intValidator()
    {
        QFETCH(QString, input);
        QFETCH(bool, acceptable);
        MyIntValidator validator;
        validator.setRange(1, 50);
        int pos = 0;
        QCOMPARE(validator.validate(input, pos), acceptable ? QValidator::Acceptable : QValidator::Invalid);
    }

    void labelTextProperty()
    {
        Label label("initial");
        // The text given to the constructor reaches the label on screen but not the property,
        // which starts out empty.
        QCOMPARE(label.property("text").toString(), QString());
        QCOMPARE(label.QLabel::text(), QString("initial"));
        QSignalSpy changed(&label, &Label::textChanged);
        label.setProperty("text", "volts");
        label.setProperty("text", "volts");
        // The second write brings the same text and stays silent.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(label.QLabel::text(), QString("volts"));

        // A text set past the property lasts only until the language changes; then the label shows
        // the property's text again.
        label.QLabel::setText("other");
        QEvent languageChange(QEvent::LanguageChange);
        QApplication::sendEvent(&label, &languageChange);
        QCOMPARE(label.QLabel::text(), QString("volts"));
    }

    void slicedTitleShowsTextInItsInnerLabel()
    {
        SecondLabel label;
        QSignalSpy changed(&label, &Label::textChanged);
        label.setProperty("text", "Wiring");
        QCOMPARE(label.innerTextLabel()->text(), QString("Wiring"));
        // For a sliced title the written text lives in the inner label alone: the property reads
        // back empty and no textChanged comes.
        QCOMPARE(label.property("text").toString(), QString());
        QCOMPARE(changed.count(), 0);
    }

    void buttonReportsLeftReleases_data()
    {
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QList<bool>>("reports");
        // The reported value fits the check state after the release: a plain button is never
        // checked and gives false twice, a checkable one goes on and then off.
        QTest::newRow("plain") << false << QList<bool>{false, false};
        QTest::newRow("checkable") << true << QList<bool>{true, false};
    }

    void buttonReportsLeftReleases()
    {
        QFETCH(bool, checkable);
        QFETCH(QList<bool>, reports);
        Button button("Go");
        button.setCheckable(checkable);
        QList<bool> seen;
        connect(&button, &Button::clickedChanged, &button, [&](bool value) { seen << value; });
        QSignalSpy clicked(&button, &QPushButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        // The right click adds nothing to either signal, so two reports and two clicks remain from
        // the left ones.
        QTest::mouseClick(&button, Qt::RightButton);
        QCOMPARE(seen, reports);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(button.size(), QSize(100, 25));
    }

    void buttonIsClickedPropertyEmitsOnChangeOnly()
    {
        Button button;
        QSignalSpy changed(&button, &Button::clickedChanged);
        // The property starts as false, so writing false is no change and brings no signal.
        button.setProperty("isClicked", false);
        QCOMPARE(changed.count(), 0);
        button.setProperty("isClicked", true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toBool(), true);
    }

    void switchReportsEveryStateWrite()
    {
        Switch toggle;
        QSignalSpy state(&toggle, &Switch::switchState);
        // Unlike the button's isClicked, this write reports although the switch is already off.
        // Code that writes the state from within a switchState slot would therefore be called
        // again.
        toggle.setProperty("isChecked", false);
        toggle.setProperty("isChecked", true);
        QCOMPARE(state.count(), 2);
        QCOMPARE(state.at(1).at(0).toBool(), true);
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QCOMPARE(state.count(), 3);
        // The switch was on after the second write, so the click turns it off and reports false.
        QCOMPARE(state.at(2).at(0).toBool(), false);
        QCOMPARE(toggle.text(), QString());

        // An object that installs the switch as its filter receives no events.
        QLineEdit watched;
        watched.installEventFilter(&toggle);
        QTest::keyClicks(&watched, "abc");
        QCOMPARE(watched.text(), QString());
    }

    // The switch draws the on/off picture of the toolkit's on/off check box at
    // its left: the light knob sits right when on, left when off, whatever
    // style sheet the page gives the switch.
    void switchShowsWhichWayItIsSet_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("pageStyle");
        QTest::newRow("on") << true << true << QString();
        QTest::newRow("off") << false << true << QString();
        QTest::newRow("on, disabled") << true << false << QString();
        QTest::newRow("off, disabled") << false << false << QString();
        QTest::newRow("on, page style") << true << true << QStringLiteral("QCheckBox{min-height:23px;}");
    }

    void switchShowsWhichWayItIsSet()
    {
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        QFETCH(QString, pageStyle);
        Switch toggle;
        toggle.setStyleSheet(pageStyle);
        toggle.setSwitchChecked(checked);
        toggle.setEnabled(enabled);
        // grab paints the switch into a picture without showing it, style sheet included. This
        // test registers no images and depends on the earlier test that did.
        const QImage shown = toggle.grab().toImage();
        const QPixmap picture(
            QLatin1String(checked ? (enabled ? "://Switch/switch_on.png" : "://Switch/switch_on_disabled.png")
                                  : (enabled ? "://Switch/switch_off.png" : "://Switch/switch_off_disabled.png")));
        QVERIFY(!picture.isNull());
        // Either end of the picture, as the switch scales it to its height, a
        // quarter down: within the round knob, above the ON/OFF caption.
        const double scale = qMin(1.0, double(toggle.height()) / picture.height());
        const int row = int(picture.height() * scale / 4);
        const int knobSide = int(picture.height() * scale / 2);
        const QPoint left(knobSide, row);
        const QPoint right(int(picture.width() * scale) - knobSide, row);
        const int leftLight = qGray(shown.pixel(left));
        const int rightLight = qGray(shown.pixel(right));
        // The lighter end must lead by more than 40 of 255 grey levels. A switch that draws no
        // picture has two similar ends and so fails both for on and for off.
        QVERIFY2(checked ? rightLight > leftLight + 40 : leftLight > rightLight + 40,
                 qPrintable(QStringLiteral("left %1, right %2").arg(leftLight).arg(rightLight)));
    }

    void labelTextReachesEveryLabelThroughQLabel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("plain label") << "plain";
        QTest::newRow("first title") << "first";
        QTest::newRow("second title, sliced") << "second";
        QTest::newRow("third title, sliced") << "third";
    }

    void labelTextReachesEveryLabelThroughQLabel()
    {
        QFETCH(QString, kind);
        std::unique_ptr<QLabel> label;
        if (kind == QLatin1String("first"))
            label.reset(new FirstLabel);
        else if (kind == QLatin1String("second"))
            label.reset(new SecondLabel);
        else if (kind == QLatin1String("third"))
            label.reset(new ThirdLabel);
        else
            label.reset(new QLabel);
        // The helper receives a plain QLabel pointer for all four kinds and has to find the right
        // place for the text itself.
        setLabelText(label.get(), QStringLiteral("Sync Mode"));
        // What a user sees: a sliced title shows its text in its inner label,
        // which covers the label itself.
        auto *sliced = dynamic_cast<SlicedTitleLabel *>(label.get());
        const QLabel *shown = sliced ? sliced->innerTextLabel() : label.get();
        QCOMPARE(shown->text(), QStringLiteral("Sync Mode"));
        // A plain QLabel is no IFieldWidget, so the cast gives null and the check is left out.
        // Sliced titles are left out too, as their text goes to the inner label.
        if (auto *field = dynamic_cast<IFieldWidget *>(label.get()); field && !sliced)
            QCOMPARE(field->text(), QStringLiteral("Sync Mode"));
    }

    void radioButtonClickedProperty()
    {
        RadioButton radio("A");
        QSignalSpy clicked(&radio, &RadioButton::buttonClicked);
        // Writing false brings no signal; the one counted below comes from writing true, and the
        // mouse click adds the second.
        radio.setProperty("clicked", false);
        radio.setProperty("clicked", true);
        QCOMPARE(clicked.count(), 1);
        QTest::mouseClick(&radio, Qt::LeftButton);
        QCOMPARE(clicked.count(), 2);

        IconRadioButton icon;
        icon.setProperty("iconPathRadio", ":/wiring/wiringMode1_normal.png");
        // The property does not read back the path that was written but the style sheet rule made
        // from it.
        QCOMPARE(icon.property("iconPathRadio").toString(), QString("border-image:url(:/wiring/wiringMode1_normal.png);"));
        QCOMPARE(icon.width(), 65);
    }

    void radioButtonGroupIndex()
    {
        QWidget page;
        RadioButtonGroup group;
        RadioButton *buttons[3];
        for (int id = 0; id < 3; ++id) {
            buttons[id] = new RadioButton(QString::number(id), &page);
            group.addButton(buttons[id], id);
        }
        QSignalSpy changed(&group, &RadioButtonGroup::indexChanged);
        // No button has the id 7, so the write changes nothing: no signal, and the index stays at
        // -1 for no checked button.
        group.setProperty("index", 7);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(group.property("index").toInt(), -1);

        group.setProperty("index", 1);
        QCOMPARE(changed.count(), 1);
        QVERIFY(buttons[1]->isChecked());
        // Writing the index that is already set stays silent, but a user's click on the same
        // button below does report. A page can thus react to a repeated choice.
        group.setProperty("index", 1);
        QCOMPARE(changed.count(), 1);

        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QCOMPARE(changed.count(), 2);
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        QCOMPARE(changed.last().at(0).toInt(), 2);
        QCOMPARE(group.property("index").toInt(), 2);
    }

    void groupsEnableButtonsByIdFlag()
    {
        QWidget page;
        RadioButtonGroup radios;
        CheckBoxGroup boxes;
        QList<QAbstractButton *> members;
        for (int id = 1; id <= 3; ++id) {
            auto *radio = new RadioButton(&page);
            auto *box = new CheckBox(&page);
            radios.addButton(radio, id);
            boxes.addButton(box, id);
            members << radio << box;
        }
        // The value is a pair of button id and flag, so only button 3 is switched off and button 2
        // stays usable. Read back, the property gives 1, not the id 3.
        radios.setProperty("enabledIndex", QVariant::fromValue(ButtonIdFlag(3, false)));
        boxes.setProperty("enabledIndex", QVariant::fromValue(ButtonIdFlag(3, false)));
        QVERIFY(!radios.button(3)->isEnabled());
        QVERIFY(radios.button(2)->isEnabled());
        QVERIFY(!boxes.button(3)->isEnabled());
        QCOMPARE(radios.property("enabledIndex").toInt(), 1);

        // This flag works on the whole group at once, whatever was set for single ids before.
        radios.setProperty("enabled", false);
        boxes.setProperty("enabled", false);
        QVERIFY(std::none_of(members.cbegin(), members.cend(), [](QAbstractButton *b) { return b->isEnabled(); }));
        QCOMPARE(radios.property("enabled").toBool(), false);

        // A value that holds no (id, flag) counts as (0, false).
        radios.setProperty("enabled", true);
        // A new button starts enabled, so finding it disabled afterwards proves that "junk" was
        // taken as id 0 with the flag false.
        auto *zero = new RadioButton(&page);
        radios.addButton(zero, 0);
        radios.setProperty("enabledIndex", "junk");
        QVERIFY(!zero->isEnabled());
    }

    void checkBoxGroupReportsIdAndState()
    {
        QWidget page;
        CheckBoxGroup group;
        // An exclusive group, QButtonGroup's default, would not let the second click uncheck the
        // only checked box, and the report with false would be missing.
        group.setExclusive(false);
        auto *first = new CheckBox("1", &page);
        auto *second = new CheckBox("2", &page);
        group.addButton(first, 4);
        group.addButton(second, 5);
        QSignalSpy changed(&group, &CheckBoxGroup::indexChanged);
        first->click();
        first->click();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0), (QList<QVariant>{4, true}));
        QCOMPARE(changed.at(1), (QList<QVariant>{4, false}));

        // A state written by the program checks the box without a report, so the count stays at 2.
        // The property then reads 1, not the id 5.
        group.setProperty("index", QVariant::fromValue(ButtonIdFlag(5, true)));
        QVERIFY(second->isChecked());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(group.property("index").toInt(), 1);
    }

    void comboBoxCurrentItem()
    {
        ComboBox combo;
        // Numbers in the list become texts, so an item is later found as "2.5" and not as the
        // number.
        combo.setProperty("choiceTexts", QVariantList{1, 2.5, "auto"});
        QCOMPARE(combo.property("choiceTexts").toList(), (QVariantList{"1", "2.5", "auto"}));
        QSignalSpy changed(&combo, &ComboBox::currItemChanged);

        combo.setProperty("currItem", "2.5");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(combo.currentIndex(), 1);
        combo.setProperty("currItem", "2.5");
        QCOMPARE(changed.count(), 1);

        // A text that is not in the list clears the selection and still counts as a change.
        // Writing the same item twice, as above, does not.
        combo.setProperty("currItem", "missing");
        QCOMPARE(changed.count(), 2);
        QCOMPARE(combo.currentIndex(), -1);

        // An empty list is ignored and the three old choices stay. A list with entries replaces
        // them without a currItemChanged, so the count remains 2.
        combo.setProperty("choiceTexts", QVariantList());
        QCOMPARE(combo.count(), 3);
        combo.setProperty("choiceTexts", QVariantList{"a", "b"});
        QCOMPARE(combo.count(), 2);
        QCOMPARE(changed.count(), 2);
    }

    void comboBoxReportsPicksButIgnoresTheWheel()
    {
        ComboBox combo;
        combo.setChoiceTexts({"x", "y", "z"});
        // Set before the spy exists, so that only the key press is counted.
        combo.setText("x");
        QSignalSpy changed(&combo, &ComboBox::currItemChanged);
        QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("y"));

        // One notch down, with which a plain QComboBox would go from y to z.
        QWheelEvent wheel(QPointF(5, 5), combo.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&combo, &wheel);
        QCOMPARE(combo.currentIndex(), 1);
        // The event is left unaccepted so that it travels on to the parent, and a page around the
        // box can scroll.
        QVERIFY(!wheel.isAccepted());
    }

    void spinBoxesTakeTheirRangeFromTheInterface()
    {
        SpinBox spin;
        IFieldWidget &widget = spin;
        // The bounds go in before the value, because a spin box fits a value to its range at the
        // moment it is set: 9 becomes 5. All calls go through the interface, as a page that does
        // not know the type makes them.
        widget.setMin(-5);
        widget.setMax(5);
        widget.setStep(2);
        widget.setValue(9);
        QCOMPARE(spin.value(), 5);
        QCOMPARE(widget.value().toInt(), 5);
        QCOMPARE(widget.step().toInt(), 2);

        DoubleSpinBox doubleSpin;
        IFieldWidget &doubleWidget = doubleSpin;
        doubleWidget.setMax(1.5);
        // 3.0 is above the top of 1.5 and is held there, as with the whole numbers.
        doubleWidget.setValue(3.0);
        QCOMPARE(doubleSpin.value(), 1.5);
    }
};

// The test class is declared in this source file and not in a header, so the moc code has to be
// included after it, or its Q_OBJECT parts would stay undefined when linking.
QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
