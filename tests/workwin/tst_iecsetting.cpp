// The IEC settings page and its form: the form's tree, texts, groups and
// function codes; the page driving the real IEC module and, through the real
// TCP/IP plug-in, the simulated instrument: every control, the range checks
// on Return, the sections by format and standard, the locks of a running
// measurement, the present elements and the state items.
#include "ConnectedInstrument.h"
#include "DeviceConnection.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "HubFixture.h"
#include "IecCommands.h"
#include "MainConfigurationHost.h"
#include "MarkingTranslator.h"
#include "SettingsKeys.h"
#include "TestSupport.h"
#include "WinIECSetting.h"
#include "WinIECSettingForm.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "LineEdits.h"
#include "TabWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

using Iec = GcfgDataIecHarmonic;
// Elements 1 to 3 are present.
constexpr quint32 ThreeElements = 0x07;

// A command as the instrument records it.
QString command(QLatin1String format, const QString &argument)
{
    // Trimming removes white space at both ends of the filled-in format, a line end included, so
    // the expected text holds nothing but the words of the command.
    return QString(format).arg(argument).trimmed();
}

// Lets the rows pass plain numbers: 495 becomes the text "495" and then takes the same way as a
// word argument.
QString command(QLatin1String format, int argument)
{
    return command(format, QString::number(argument));
}

} // namespace

// QtTest runs the private slots in order, with init() and cleanup() around every data row. The
// environment, host and instrument link last for the whole run, while the module and the page are
// new for each row, so a row never sees another row's format, range or lock.
class IecSettingTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and therefore destroyed last: the page, module, link and host all go before
    // the environment does.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MainConfigurationHost> m_host;
    // Held by value, so it exists before the environment does; it connects at the end of
    // initTestCase().
    ConnectedInstrument m_link;
    std::unique_ptr<Iec> m_iec;
    // Created after the module and released before it, in init() and cleanup(), since the page
    // works on a module that must already be there.
    std::unique_ptr<WinIECSetting> m_page;

    // Reading also empties the record: the tests call this once to throw away earlier commands and
    // again to get those sent since. A call whose result is ignored is therefore a deliberate
    // drain.
    QStringList commands() { return m_link.receivedCommands(); }

    // The type takes part in the search, so a control with the right name but another class counts
    // as not found. Base classes such as QAbstractButton let one call serve radio buttons and
    // check boxes alike.
    template <class T>
    T *control(const QString &name) const
    {
        T *found = m_page->findChild<T *>(name);
        // The name goes to the log here because callers use the pointer directly, and a crash
        // there would not tell which control was meant.
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }

    // Hiding first makes show() deliver a show event even when the page is already visible. That
    // event is what makes the page read the module again; a second show() alone would change
    // nothing.
    void showPage()
    {
        m_page->hide();
        m_page->show();
    }

    // The module's state before the page is shown: "end=N" and "format=N"
    // through the module, "running" starts a measurement, "item=N" and
    // "function:I=F" are stored settings, "select=M" the report's elements.
    void given(const QString &step)
    {
        // For "function:4=58" the key is "function:4" and the value 58; mid(9) then cuts off
        // "function:" and leaves the item index 4. A step without "=", such as "running", gets the
        // value 0, which its branch does not use. Item indexes are zero-based, so index 4 is the
        // item shown as 5.
        const QString key = step.section(QLatin1Char('='), 0, 0);
        const int value = step.section(QLatin1Char('='), 1).toInt();
        if (key == QLatin1String("end"))
            m_iec->setPowerEndPoint(value);
        else if (key == QLatin1String("format"))
            m_iec->setShowMode(unsigned(value));
        else if (key == QLatin1String("running"))
            m_iec->setMeasureState(Iec::IEC_MEASURE_START);
        else if (key == QLatin1String("item"))
            m_env->settings()->setValue(SettingsKeys::GuiIecItemNo, value);
        else if (key.startsWith(QLatin1String("function:")))
            m_env->settings()->setValue(QString(SettingsKeys::GuiIecItemFunctionNoFormat).arg(key.mid(9)), value);
        else if (key == QLatin1String("select"))
            Iec::setSelectElements(unsigned(value));
        else
            QFAIL(qPrintable("unknown step " + step));
    }

    // "click:<button>"; "enter:<edit>=<text>" types the text over the edit's
    // own and presses Return; "return:<edit>" presses Return again;
    // "leave:<edit>=<text>" types the text and leaves the edit by the focus;
    // "combo:<box>=<index>" picks an item; "show" shows the page again.
    void act(const QString &action)
    {
        // "enter:lineEdit_StartPos=500" splits into the verb "enter", the target
        // "lineEdit_StartPos" and the text "500". With nothing after "=" the text is empty, which
        // is how a row clears an edit.
        const QString verb = action.section(QLatin1Char(':'), 0, 0);
        const QString rest = action.section(QLatin1Char(':'), 1);
        const QString target = rest.section(QLatin1Char('='), 0, 0);
        const QString text = rest.section(QLatin1Char('='), 1);
        if (verb == QLatin1String("show")) {
            showPage();
        } else if (verb == QLatin1String("click")) {
            // click() sends the button's signals as a mouse click would, also for a button on a
            // stack page that is not in front, but does nothing on a disabled one.
            control<QAbstractButton>(target)->click();
        } else if (verb == QLatin1String("combo")) {
            // The box signals a change only if the index differs from the current one, so a row
            // has to pick another item than the one shown.
            control<QComboBox>(target)->setCurrentIndex(text.toInt());
        } else if (verb == QLatin1String("return")) {
            // Types nothing, so it confirms whatever the page itself has put into the edit, such
            // as a proposed start.
            QTest::keyClick(control<QLineEdit>(target), Qt::Key_Return);
        } else {
            QLineEdit *edit = control<QLineEdit>(target);
            // insert() replaces the selected text and passes the result through the validator,
            // which setText() would bypass. An empty text simply deletes the selection.
            edit->selectAll();
            edit->insert(text);
            if (verb == QLatin1String("enter")) {
                QTest::keyClick(edit, Qt::Key_Return);
            } else {
                // The event is delivered straight to the edit, so the result does not depend on
                // the window really having the keyboard focus. sendEvent() returns after the
                // handling, so an event on the stack is enough.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(edit, &out);
            }
        }
    }

    // "checked:", "unchecked:", "hidden:", "shown:", "enabled:", "disabled:"
    // with an object name; "text:<edit>=<text>", "combo:<box>=<text>",
    // "y:<widget>=<y>", "page:<page>"; "start=", "end=", "mask=" read the
    // module; "stored:<key>=<value>" the settings store.
    QString failedCheck(const QString &check) const
    {
        // Returns an empty string when the check holds and otherwise a message with the actual
        // value. "text:lineEdit_StartPos=495" gives the kind "text", the name "lineEdit_StartPos"
        // and the expected "495". "start=495" has no colon, so its kind is the whole string; that
        // is why the module checks below compare the beginning instead.
        const QString what = check.section(QLatin1Char(':'), 0, 0);
        const QString rest = check.section(QLatin1Char(':'), 1);
        const QString name = rest.section(QLatin1Char('='), 0, 0);
        // Cut from the whole check and not from the rest, because the rest is empty for checks
        // without a colon, such as "mask=5".
        const QString expected = check.section(QLatin1Char('='), 1);
        QString actual;
        QString wanted = expected;
        if (what == QLatin1String("checked") || what == QLatin1String("unchecked")) {
            actual = control<QAbstractButton>(name)->isChecked() ? "checked" : "unchecked";
            wanted = what;
        } else if (what == QLatin1String("hidden") || what == QLatin1String("shown")) {
            // isHidden() tells whether the widget itself was hidden. isVisible() would also be
            // false for a control on a tab or stack page that is not in front, and would fail rows
            // that look at both pages.
            actual = control<QWidget>(name)->isHidden() ? "hidden" : "shown";
            wanted = what;
        } else if (what == QLatin1String("enabled") || what == QLatin1String("disabled")) {
            // isEnabled() also takes in the parents, so a control counts as disabled when the
            // section around it is.
            actual = control<QWidget>(name)->isEnabled() ? "enabled" : "disabled";
            wanted = what;
        } else if (what == QLatin1String("text")) {
            actual = control<QLineEdit>(name)->text();
        } else if (what == QLatin1String("combo")) {
            actual = control<QComboBox>(name)->currentText();
        } else if (what == QLatin1String("y")) {
            // The position is relative to the parent widget, not to the page or the screen.
            actual = QString::number(control<QWidget>(name)->y());
        } else if (what == QLatin1String("page")) {
            // The page's name stands where other checks have a control's name and no "=" follows,
            // so the name is the wanted value.
            actual = control<QStackedWidget>("stackedWidget")->currentWidget()->objectName();
            wanted = name;
        } else if (what == QLatin1String("stored")) {
            actual = m_env->settings()->value(name).toString();
        } else if (check.startsWith(QLatin1String("start="))) {
            actual = QString::number(m_iec->getPowerStarPoint());
        } else if (check.startsWith(QLatin1String("end="))) {
            actual = QString::number(m_iec->getPowerEndPoint());
        } else if (check.startsWith(QLatin1String("mask="))) {
            actual = QString::number(Iec::getSelectElements());
        } else {
            // A misspelled check comes back as a failure, so it cannot pass unnoticed.
            return "unknown check " + check;
        }
        // A failure reads, for example, "start=495: is 0".
        return actual == wanted ? QString() : QStringLiteral("%1: is %2").arg(check, actual);
    }

private slots:
    // The order matters: the environment comes first, the host and the connection state are in
    // place before the configuration is sent, and the link connects last. If a check fails here,
    // QtTest skips all the test functions.
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new MainConfigurationHost);
        ConfigModelHost::setCurrent(m_host.get());
        // Reports a connected device for the whole run, whatever the link does; cleanupTestCase()
        // takes the source away again.
        DeviceConnection::setStateSource([] { return true; });
        DataBuilders::ConfigTableBuilder config;
        for (int element = 0; element < 3; ++element)
            config.element(element);
        HubFixture::sendConfig(config);
        // Indexes 0 to 2 set the bits 1, 2 and 4, together 7. The rows on shown and hidden
        // elements depend on this mask, so a wrong one stops the run here.
        QCOMPARE(GPowerAnalyzer::instance()->elementMask(), ThreeElements);
        QVERIFY(m_link.connect());
    }

    void init()
    {
        // What an earlier test stored must not reach the next module.
        m_env->settings()->clear();
        // The store and the host's configuration are emptied before the module is made, so that it
        // starts from its defaults.
        m_host->config->clear();
        m_iec.reset(new Iec);
        m_page.reset(new WinIECSetting);
    }

    void cleanup()
    {
        // The page goes before the module it works on. The commands are drained last, so that
        // anything sent up to then does not show up in the next row.
        m_page.reset();
        m_iec.reset();
        commands();
    }

    void cleanupTestCase()
    {
        // The registered pointer is cleared while the host still exists; the host itself is
        // destroyed later, with the test object.
        ConfigModelHost::setCurrent(nullptr);
        DeviceConnection::setStateSource(nullptr);
        m_link.stop();
    }

    // --- The form ---------------------------------------------------------------

    void formBuildsTheTreeWithNamesLooksAndTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("minimum");
        // A part of the style sheet; empty: the control has none of its own.
        QTest::addColumn<QString>("style");
        // A default rectangle is not valid, which tells the test to skip the geometry. It marks
        // controls placed by a layout, whose position is not fixed by the form itself.
        const QRect laidOut;
        // A default size is -1 by -1 and so not valid, which skips the minimum. A size with a
        // zero, such as 0 by 190, is valid and is compared.
        const QSize noMinimum;
        // The style stays a C string up to here because fromLatin1() turns a null pointer into a
        // null string but "" into an empty one. The test tells these two apart.
        const auto row = [](const char *name, const char *className, const QString &text, QRect geometry,
                            QSize minimum, const char *style) {
            QTest::newRow(name) << name << className << text << geometry << minimum << QString::fromLatin1(style);
        };
        row("frame_Form", "QFrame", {}, {0, 0, 671, 394}, {655, 394}, "");
        row("frame_Form_IEC", "QFrame", {}, {0, 0, 671, 394}, {655, 394}, "");
        row("layoutWidget_27", "QWidget", {}, {10, 10, 325, 26}, noMinimum, "");
        row("label_Standard", "QLabel", "Standard", laidOut, {123, 19}, "font-size:11px");
        row("btn_StandardIEC", "RadioButton", "IEC61000-3-2", laidOut, {103, 24}, "");
        row("btn_PowerSpectrum", "RadioButton", "Power\nSpectrum", laidOut, {119, 24}, "");
        row("btn_InterHarSubGroup", "RadioButton", "Hrm/InterHrm\nSub Group", laidOut, {119, 24}, "");
        row("line_Range", "QFrame", {}, {10, 181, 650, 2}, {625, 2}, "url(:/iec/Line.png)");
        row("label_StartPos", "QLabel", "    Start Pos", laidOut, {123, 19}, "url(:/iec/SecondaryLabel.png)");
        row("lineEdit_EndPos", "LineEdit", {}, laidOut, {179, 24}, "url(:/iec/Lineedit.png)");
        row("widget_HrmList", "QWidget", {}, {10, 221, 651, 40}, noMinimum, "");
        row("btn_HrmListIEC", "RadioButton", "Higher Hrm", laidOut, {70, 24}, "");
        row("widget_DisplaySetting", "QWidget", {}, {10, 261, 661, 141}, noMinimum, "");
        row("checkBox_ScaleValue", "QCheckBox", {}, laidOut, noMinimum, "url(:/iec/Switch_ON.png)");
        row("btn_GraticuleNone", "RadioButton", "None", laidOut, {70, 24}, "");
        row("label_IECDisplayFormat", "QLabel", "Display Format", laidOut, {123, 19}, "url(:/iec/Label.png)");
        row("btn_IECStateView", "RadioButton", "State View", laidOut, {119, 24}, "");
        row("line_IECClass", "QFrame", {}, {10, 123, 650, 2}, {650, 2}, "url(:/iec/Line.png)");
        row("btn_ClassC1", "RadioButton", "C1", laidOut, {70, 24}, "");
        row("btn_IEC60Hz", "RadioButton", "60Hz", laidOut, {70, 24}, "");
        row("widget_IECDisplaySetting", "QWidget", {}, {10, 160, 651, 141}, noMinimum, "");
        row("label_IECDisplaySetting", "QLabel", "Display Setting", laidOut, {123, 19}, "url(:/iec/PrimaryLabel.png)");
        row("checkBox_IECScaleValue", "QCheckBox", {}, laidOut, {109, 23}, "url(:/iec/Switch_OFF.png)");
        // Wide enough for the eighth element's choices.
        row("widget_HrmGroup", "QWidget", {}, {12, 12, 660, 60}, {660, 60}, "");
        row("btn_U8", "RadioButton", "U8", laidOut, {65, 24}, "");
        row("btn_I1", "RadioButton", "I1", laidOut, {60, 24}, "");
        row("widget_PowerSpectrum", "QWidget", {}, {12, 78, 660, 70}, {660, 70}, "");
        row("btn_Q3", "RadioButton", "Q3", laidOut, {60, 24}, "");
        row("checkBox_E7", "CheckBox", "Element7", laidOut, {84, 24}, "");
        row("label_PrintObject", "QLabel", "Print Object", laidOut, {123, 19}, "url(:/iec/Label.png)");
        row("label_No", "QLabel", "Item No", {0, 10, 123, 19}, {123, 19}, "url(:/iec/Label.png)");
        // The null style skips the style check altogether, as the empty one would claim that the
        // box has no style sheet.
        row("comboBox_No", "ComboBox", {}, {130, 10, 170, 19}, {170, 19}, nullptr);
        row("widget_Function", "QWidget", {}, {12, 266, 650, 190}, {0, 190}, "");
        row("btn_Function14", "RadioButton", QStringLiteral("\u03bb"), laidOut, {65, 24}, "");
        row("btn_Function15", "RadioButton", QStringLiteral("\u03c6"), laidOut, {65, 24}, "");
        row("btn_Function1000", "RadioButton", "Freq", laidOut, {65, 24}, "");
    }
    void formBuildsTheTreeWithNamesLooksAndTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        QFETCH(QSize, minimum);
        QFETCH(QString, style);
        // Each row builds a form of its own, apart from the page, so it sees what setupUi() makes
        // before any page code has changed it.
        QWidget form;
        Ui_WinIECSetting ui;
        ui.setupUi(&form);
        auto *widget = form.findChild<QWidget *>(name);
        QVERIFY(widget);
        // The meta object names the real class, so a plain QRadioButton in place of the project's
        // RadioButton fails here.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        // Text is compared for labels and buttons; for frames, containers, edits and boxes the
        // text column has no effect.
        if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), text);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QCOMPARE(button->text(), text);
        if (geometry.isValid())
            QCOMPARE(widget->geometry(), geometry);
        if (minimum.isValid())
            QCOMPARE(widget->minimumSize(), minimum);
        // Three cases: an empty style demands an empty style sheet, a non-empty one must occur
        // somewhere in it, and a null one checks nothing. Combo boxes are kept out of the first
        // case, so their null style, which also counts as empty, falls through.
        if (style.isEmpty() && !qobject_cast<QComboBox *>(widget))
            QCOMPARE(widget->styleSheet(), QString());
        else if (!style.isNull())
            QVERIFY2(widget->styleSheet().contains(style), qPrintable(widget->styleSheet()));
    }

    void formGroupsTheButtonsAndNamesTheFunctionCodes()
    {
        QWidget form;
        Ui_WinIECSetting ui;
        ui.setupUi(&form);
        // Lists the group's buttons in the order in which they were added. The comparisons
        // therefore fix the order as well as the membership.
        const auto members = [&form](const char *group) {
            QStringList names;
            for (QAbstractButton *button : form.findChild<QButtonGroup *>(QString::fromLatin1(group))->buttons())
                names << button->objectName();
            return names;
        };
        QCOMPARE(members("verticalScaleNoBtnGroup"), QStringList({"btn_Linear", "btn_Log"}));
        QCOMPARE(members("graticuleNoBtnGroup"),
                 QStringList({"btn_GraticuleScale", "btn_GraticuleGrid", "btn_GraticuleNone"}));
        QCOMPARE(members("verticalIECBtnGroup"), QStringList({"btn_IECLinear", "btn_IECLog"}));
        QCOMPARE(members("graticuleIECBtnGroup"),
                 QStringList({"btn_IECGraticuleScale", "btn_IECGraticuleGrid", "btn_IECGraticuleNone"}));

        // Codes 0 to 26 give 27 entries and the eight after them make 35, so the last one, 1000,
        // has index 34 in the form's button array.
        QStringList codes;
        for (int code = 0; code <= 26; ++code)
            codes << QString::number(code);
        codes << "53" << "54" << "55" << "57" << "58" << "59" << "60" << "1000";
        QStringList named;
        // Cuts the 12 characters of "btn_Function", so "btn_Function58" leaves "58".
        for (const QString &button : members("functionBtnGroup"))
            named << button.mid(int(qstrlen("btn_Function")));
        QCOMPARE(named, codes);
        // Runs through 27 to 52, then jumps to 56 and ends. These are the codes without a button;
        // 53 to 55 lie between them and do have one.
        for (int code = 27; code <= 56; code == 52 ? code = 56 : ++code)
            QVERIFY2(!form.findChild<QAbstractButton *>(QStringLiteral("btn_Function%1").arg(code)), qPrintable(QString::number(code)));
        // The last column of the fourth row and the last row of the grid.
        const auto cell = [&ui, &form](int code) {
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            QWidget *button = form.findChild<QWidget *>(QStringLiteral("btn_Function%1").arg(code));
            ui.gridLayout_6->getItemPosition(ui.gridLayout_6->indexOf(button), &row, &column, &rowSpan, &columnSpan);
            // The column goes first, as x, and the row second, as y.
            return QPoint(column, row);
        };
        // The buttons fill rows of seven, from column 1 on. Code 53 has index 27, which is 3 * 7 +
        // 6 and so row 3, column 7; code 54 has index 28 and opens row 4. Index 34, for 1000, ends
        // that row.
        QCOMPARE(cell(0), QPoint(1, 0));
        QCOMPARE(cell(53), QPoint(7, 3));
        QCOMPARE(cell(54), QPoint(1, 4));
        QCOMPARE(cell(1000), QPoint(7, 4));

        QCOMPARE(ui.comboBox_No->count(), 16);
        // The visible number is one more than the index; the item rows further down rely on this.
        for (int index = 0; index < 16; ++index)
            QCOMPARE(ui.comboBox_No->itemText(index), QString::number(index + 1));
    }

    void formStartsOnTheFormTabWithNothingChecked()
    {
        QWidget form;
        Ui_WinIECSetting ui;
        ui.setupUi(&form);
        QCOMPARE(ui.tabWidget->currentWidget(), ui.tab_Form);
        QCOMPARE(ui.tabWidget->tabText(1), QStringLiteral("Item"));
        QCOMPARE(ui.stackedWidget->currentWidget(), ui.page_None);
        QCOMPARE(ui.stackedWidget->indexOf(ui.page_IEC), 1);
        QCOMPARE(ui.comboBox_No->currentText(), QStringLiteral("1"));
        // The form chooses nothing itself: the checked state comes from the module when the page
        // is shown.
        for (QAbstractButton *button : form.findChildren<QAbstractButton *>())
            QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));

        // Rows exclude their own buttons; the groups keep scale and graticule apart.
        ui.btn_GraticuleGrid->setChecked(true);
        ui.btn_Linear->setChecked(true);
        QVERIFY(ui.btn_GraticuleGrid->isChecked());
        ui.btn_StandardNone->setChecked(true);
        ui.btn_StandardIEC->setChecked(true);
        QVERIFY(!ui.btn_StandardNone->isChecked());
        // The voltage and current buttons are separate arrays but one choice, so checking one of
        // the second array releases one of the first.
        ui.btn_U[0]->setChecked(true);
        ui.btn_I[2]->setChecked(true);
        QVERIFY(!ui.btn_U[0]->isChecked());
        ui.btn_Function[0]->setChecked(true);
        // Index 34 is the button for code 1000; the first and the last function exclude each other
        // across the rows of the grid.
        ui.btn_Function[34]->setChecked(true);
        QVERIFY(!ui.btn_Function[0]->isChecked());
    }

    void retranslationChangesOnlyTheTranslatableTexts()
    {
        // Puts angle brackets around texts looked up in this context, so a text that passes
        // through translation can be told from one that does not.
        MarkingTranslator marking("WinIECSetting");
        QVERIFY(QCoreApplication::installTranslator(&marking));
        // Called directly, so the test does not wait for the language change event to be
        // delivered.
        m_page->retranslate();
        const Ui_WinIECSetting &ui = m_page->form();
        QCOMPARE(m_page->title(), QStringLiteral("<IEC Setting>"));
        QCOMPARE(ui.label_Standard->text(), QStringLiteral("<Standard>"));
        QCOMPARE(ui.btn_PowerSpectrum->text(), QStringLiteral("<Power\nSpectrum>"));
        QCOMPARE(ui.checkBox_E[0]->text(), QStringLiteral("<Element1>"));
        QCOMPARE(ui.tabWidget->tabText(0), QStringLiteral("<Form>"));
        // A switch without a text must stay empty; brackets here would mean that an empty string
        // had been translated.
        QCOMPARE(ui.checkBox_IECScaleValue->text(), QString());
        // Literal texts stay as they are in every language.
        const std::pair<QAbstractButton *, const char *> literals[] = {{ui.btn_StandardIEC, "IEC61000-3-2"},
                                                                       {ui.btn_IEC50Hz, "50Hz"},
                                                                       {ui.btn_ClassD, "D"},
                                                                       {ui.btn_P[7], "P8"},
                                                                       {ui.btn_Function[14], "\u03bb"}};
        // The arrays count from 0, so btn_P[7] is "P8". fromUtf8() is needed for the Greek letter,
        // which takes two bytes.
        for (const auto &literal : literals)
            QCOMPARE(literal.first->text(), QString::fromUtf8(literal.second));
        QCoreApplication::removeTranslator(&marking);
        // A second pass without the translator must bring back the source texts, so no bracketed
        // text is kept as the new source.
        m_page->retranslate();
        QCOMPARE(ui.label_Standard->text(), QStringLiteral("Standard"));
        QCOMPARE(ui.tabWidget->tabText(1), QStringLiteral("Item"));
        QCOMPARE(m_page->title(), QStringLiteral("IEC Setting"));
    }

    // --- The page ---------------------------------------------------------------

    void pageHasItsSizeTitleAndRangeValidators()
    {
        QCOMPARE(m_page->size(), QSize(WinIECSetting::PanelWidth, WinIECSetting::PanelHeight));
        QCOMPARE(m_page->title(), QStringLiteral("IEC Setting"));
        const Ui_WinIECSetting &ui = m_page->form();
        // validate() takes the text and the cursor position by reference, so both need variables.
        int position = 0;
        QString text = QStringLiteral("1014");
        // The largest start is 1014 and the largest end 1024, which leaves the required 10 orders
        // between them even at the top.
        QCOMPARE(ui.lineEdit_StartPos->validator()->validate(text, position), QValidator::Acceptable);
        text = QStringLiteral("1015");
        // Compared with "not acceptable" because a validator may call a number that is too large
        // either intermediate or invalid; both keep it from being accepted.
        QVERIFY(ui.lineEdit_StartPos->validator()->validate(text, position) != QValidator::Acceptable);
        text = QStringLiteral("1024");
        QCOMPARE(ui.lineEdit_EndPos->validator()->validate(text, position), QValidator::Acceptable);
        text = QStringLiteral("-1");
        QCOMPARE(ui.lineEdit_EndPos->validator()->validate(text, position), QValidator::Invalid);
    }

    void controlsDriveTheModuleAndTheInstrument_data()
    {
        // The givens are applied before the page is shown and the actions after. The expected
        // commands are the full list in order, so an extra, missing or swapped one fails the row.
        QTest::addColumn<QStringList>("givens");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("checks");
        const auto row = [](const char *name, QStringList givens, QStringList actions, QStringList expected,
                            QStringList checks) { QTest::newRow(name) << givens << actions << expected << checks; };
        using namespace IecCommands;

        // Every control hands its value to the module, which sends it.
        row("IEC standard", {}, {"click:btn_StandardIEC"}, {command(Standard, "IEC")},
            {"page:page_IEC", "checked:btn_IECStandardIEC", "hidden:widget_PowerSpectrum", "enabled:btn_ClassA"});
        // The second click goes to the button on the other stack page, which the first click
        // brought to the front.
        row("back to none", {}, {"click:btn_StandardIEC", "click:btn_IECStandardNone"},
            {command(Standard, "IEC"), command(Standard, "NONE")},
            {"page:page_None", "checked:btn_StandardNone", "shown:widget_PowerSpectrum"});
        // Without the harmonic list the display settings move up from 260 to 220, by the 40 pixels
        // that the list is high in the form.
        row("graph view", {}, {"click:btn_IECGraphView"}, {command(DisplayFormat, "GRAPH")},
            {"checked:btn_PowerSpectrum", "hidden:widget_HrmList", "shown:widget_DisplaySetting",
             "y:widget_DisplaySetting=220"});
        // The module starts with the all view, so the given moves it away first; otherwise the
        // click would change nothing and send no command.
        row("all view", {"format=1"}, {"click:btn_AllView"}, {command(DisplayFormat, "ALL")},
            {"checked:btn_IECAllView", "shown:widget_HrmList", "y:widget_DisplaySetting=260"});
        row("list view", {}, {"click:btn_InterHarSubGroup"}, {command(DisplayFormat, "LIST")},
            {"shown:widget_HrmList", "hidden:widget_DisplaySetting", "hidden:widget_PowerSpectrum",
             "hidden:widget_IECDisplaySetting"});
        row("state view", {}, {"click:btn_IECStateView"}, {command(DisplayFormat, "STAT")},
            {"hidden:widget_HrmList", "hidden:widget_DisplaySetting", "hidden:widget_PowerSpectrum",
             "hidden:widget_IECDisplaySetting"});
        // Many settings have a control on both stack pages. The click goes to one of them and the
        // check looks at its counterpart, which must follow.
        row("60 Hz", {}, {"click:btn_IEC60Hz"}, {command(Frequency, "60HZ")}, {"checked:btn_60Hz"});
        row("higher orders", {}, {"click:btn_HrmListIEC"}, {command(ListMode, "HIGH")}, {});
        row("logarithmic", {}, {"click:btn_Log"}, {command(Interpolation, "LOG")}, {"checked:btn_IECLog"});
        row("no graticule", {}, {"click:btn_IECGraticuleNone"}, {command(Graticule, "NONE")},
            {"checked:btn_GraticuleNone", "unchecked:btn_GraticuleGrid"});
        row("class C2", {}, {"click:btn_ClassC2"}, {command(Class, "C2")}, {});
        row("harmonic group I3", {}, {"click:btn_I3"}, {command(ListObject, "I3")}, {"unchecked:btn_U1"});
        row("power spectrum Q2", {}, {"click:btn_Q2"}, {command(PowerObject, "Q2")}, {"unchecked:btn_P1"});
        // The switch starts on, so one click turns it off, on both pages.
        row("scale values off", {}, {"click:checkBox_IECScaleValue"}, {command(ScaleValues, "OFF")},
            {"unchecked:checkBox_ScaleValue", "unchecked:checkBox_IECScaleValue"});
        // A click on the checked choice hands the module its own value.
        row("checked format again", {}, {"click:btn_AllView"}, {}, {"checked:btn_AllView"});
        row("checked graticule again", {}, {"click:btn_IECGraticuleGrid"}, {}, {"checked:btn_GraticuleGrid"});

        // The range applies on Return only, at least 10 orders apart.
        row("start too close proposes", {"end=505"}, {"enter:lineEdit_StartPos=500"}, {},
            {"text:lineEdit_StartPos=495", "start=0"});
        // 500 is only 5 below the end of 505, so the first Return writes 505 - 10 = 495 into the
        // edit and sends nothing. The second Return finds 495 far enough away and applies it.
        row("proposed start confirmed", {"end=505"}, {"enter:lineEdit_StartPos=500", "return:lineEdit_StartPos"},
            {command(RangeStart, 495)}, {"text:lineEdit_StartPos=495", "start=495"});
        // The text is read as a number and written back, so the leading zero disappears.
        row("start written plainly", {"end=505"}, {"enter:lineEdit_StartPos=0100"}, {command(RangeStart, 100)},
            {"text:lineEdit_StartPos=100", "start=100"});
        // With the start at 0 the smallest end is 10. The edit shows this proposal while the
        // module keeps 505.
        row("end too close proposes", {"end=505"}, {"enter:lineEdit_EndPos=5"}, {},
            {"text:lineEdit_EndPos=10", "end=505"});
        // A distance of exactly 10 is accepted.
        row("end 10 taken", {"end=505"}, {"enter:lineEdit_EndPos=5", "enter:lineEdit_EndPos=10"},
            {command(RangeEnd, 10)}, {"end=10"});
        // An empty edit has no number to apply, so the module's start returns to it and nothing is
        // sent.
        row("empty start restored", {"end=505"}, {"enter:lineEdit_StartPos="}, {}, {"text:lineEdit_StartPos=0"});
        row("leaving applies nothing", {"end=505"}, {"leave:lineEdit_StartPos=300", "leave:lineEdit_EndPos=900"}, {},
            {"text:lineEdit_StartPos=300", "start=0", "end=505"});
        // The text left behind is not kept: showing the page writes both limits from the module
        // again.
        row("next show rewrites", {"end=505"}, {"leave:lineEdit_StartPos=300", "show"}, {},
            {"text:lineEdit_StartPos=0", "text:lineEdit_EndPos=505"});

        // While a measurement runs standard, fundamental and class stay.
        row("running", {"running"}, {}, {},
            {"disabled:btn_StandardNone", "disabled:btn_IECStandardIEC", "disabled:btn_50Hz", "disabled:btn_IEC60Hz",
             "disabled:btn_ClassA", "disabled:btn_ClassD", "enabled:btn_AllView", "enabled:btn_IECGraphView",
             "enabled:btn_Log", "enabled:btn_HrmListIEC", "enabled:btn_U1", "enabled:btn_Function1",
             "enabled:checkBox_E1"});
        // The counterpart of the row before: the same kinds of controls are free when no
        // measurement runs.
        row("idle", {}, {}, {}, {"enabled:btn_StandardNone", "enabled:btn_IEC50Hz", "enabled:btn_ClassB"});

        // Only the present elements 1 to 3 are offered.
        row("present elements", {}, {}, {},
            {"shown:btn_U1", "shown:btn_U3", "shown:btn_I3", "shown:btn_P3", "shown:btn_Q3", "shown:checkBox_E3",
             "hidden:btn_U4", "hidden:btn_I4", "hidden:btn_P4", "hidden:btn_Q8", "hidden:checkBox_E4",
             "hidden:checkBox_E8"});
        // Element n has bit n - 1 in the mask. Removing element 1 would leave the mask empty, so
        // the click is undone: the box is checked again and the mask stays 1.
        row("last element stays", {"select=1"}, {"click:checkBox_E1"}, {}, {"checked:checkBox_E1", "mask=1"});
        // 1 and 4 make 5. No command is expected, as the selection belongs to the report and is
        // not sent to the instrument.
        row("element added", {"select=1"}, {"click:checkBox_E3"}, {}, {"checked:checkBox_E3", "mask=5"});
        // The mask 3 holds elements 1 and 2; without bit 1 it is 2.
        row("element removed", {"select=3"}, {"click:checkBox_E1"}, {}, {"unchecked:checkBox_E1", "mask=2"});

        // The state items: the number, and the function of the shown item.
        row("item 5", {"function:4=58"}, {"combo:comboBox_No=4"}, {command(ItemNo, 5)},
            {"checked:btn_Function58", "stored:GUI/IEC/ItemNo=4"});
        // With no stored function the item shows a default of its own, 15 here, while item 1
        // starts with 0.
        row("item 5 default function", {}, {"combo:comboBox_No=4"}, {command(ItemNo, 5)}, {"checked:btn_Function15"});
        // Stored index 4 is number 5 for the instrument, and the number comes before the function.
        // The function is stored under the zero-based index.
        row("function of item 5", {"item=4"}, {"click:btn_Function1000"},
            {command(ItemNo, 5), command(ItemFunction, 1000)}, {"stored:GUI/IEC/ItemFunctionNo_4=1000"});
        // No given stores a function for this item and init() emptied the store, so 1000 is what
        // item 9 starts with. Choosing it again sends no function command.
        row("function already stored", {"item=8"}, {"click:btn_Function1000"}, {command(ItemNo, 9)},
            {"checked:btn_Function1000"});
        row("stored item 0", {}, {}, {}, {"combo:comboBox_No=1", "checked:btn_Function0"});
        // The box has indexes 0 to 15, so 20 shows item 1 instead. The stored 20 is left as it is,
        // since showing the page does not write.
        row("stored item 20", {"item=20"}, {}, {}, {"combo:comboBox_No=1", "stored:GUI/IEC/ItemNo=20"});
        // The function goes to index 0, the item that is actually shown, and not to the stored 20.
        row("function with item 20 stored", {"item=20"}, {"click:btn_Function3"}, {command(ItemFunction, 3)},
            {"stored:GUI/IEC/ItemFunctionNo_0=3"});
    }
    void controlsDriveTheModuleAndTheInstrument()
    {
        QFETCH(QStringList, givens);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, checks);
        for (const QString &step : givens)
            given(step);
        // The givens go through the module and may send commands themselves; dropping them here
        // leaves the list to what the page causes, its showing included.
        commands();
        showPage();
        for (const QString &action : actions)
            act(action);
        // Read before the checks, so a wrong command list fails the row first.
        QCOMPARE(commands(), expected);
        // Failures are collected and reported together, so one run names every check that does not
        // hold.
        QStringList failed;
        for (const QString &check : checks) {
            const QString failure = failedCheck(check);
            if (!failure.isEmpty())
                failed << failure;
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; "))));
    }

    // Every show reads the module back; the page keeps nothing of its own.
    void everyShowReflectsTheModule()
    {
        // The first show fills the controls with the defaults. The calls after it change the
        // module behind the page's back, so only a new reading can explain the values found later.
        showPage();
        m_iec->setIECMode(1);
        m_iec->setShowMode(Iec::FormatState);
        m_iec->setIECClass(Iec::ClassC1);
        m_iec->setIECFrequency(1);
        m_iec->setPowerScaleOn(false);
        m_iec->setPowerShowMode(1);
        m_iec->setPowerBackGroundStyle(0);
        // The list objects count through eight voltages first, so index 10 is 8 + 2, the third
        // current. The power object index 2 is the third of the first row, P3.
        m_iec->setListObjectIndex(10);
        m_iec->setPowerObjectIndex(2);
        m_iec->setPowerEndPoint(300);
        m_iec->setPowerStarPoint(120);
        // 6 is 4 + 2, which selects elements 2 and 3 and leaves out element 1.
        Iec::setSelectElements(6);
        commands();
        showPage();
        // Filling the controls must send nothing; a command here would mean that the page hands
        // the values it has just read back to the module.
        QCOMPARE(commands(), QStringList());
        // Settings found on both stack pages are checked on both, since the page behind must be
        // filled as well.
        const QStringList checks{"page:page_IEC", "checked:btn_IECStateView", "checked:btn_InterHarState",
                                 "checked:btn_ClassC1", "checked:btn_60Hz", "checked:btn_IEC60Hz",
                                 "unchecked:checkBox_ScaleValue", "unchecked:checkBox_IECScaleValue",
                                 "checked:btn_Log", "checked:btn_IECLog", "checked:btn_GraticuleScale",
                                 "checked:btn_IECGraticuleScale", "checked:btn_I3", "checked:btn_P3",
                                 "text:lineEdit_StartPos=120", "text:lineEdit_EndPos=300", "unchecked:checkBox_E1",
                                 "checked:checkBox_E2", "checked:checkBox_E3", "hidden:widget_IECDisplaySetting"};
        QStringList failed;
        for (const QString &check : checks) {
            const QString failure = failedCheck(check);
            if (!failure.isEmpty())
                failed << failure;
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; "))));
    }
};

// The macro creates the application object before the test object, which the widgets need. The moc
// file is included because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(IecSettingTest)
#include "tst_iecsetting.moc"
