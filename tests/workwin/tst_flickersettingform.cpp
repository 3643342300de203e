// The flicker settings form alone: where its controls stand, in which order
// they were made, which texts translate and which stay, and the state it
// leaves behind.
#include "WinFlickerSettingForm.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "ComboBoxClicks.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "RecordingPaintDevice.h"
#include "ScrollAreas.h"
#include "TabWidgets.h"

#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// Gives the direct widget children in the order of QObject::children(), which is the order of
// creation as long as no child is raised, lowered or given another parent.
QStringList childWidgetNames(const QWidget *parent)
{
    QStringList names;
    for (const QObject *child : parent->children()) {
        // The list of children also holds objects that are not widgets, such as layouts, which
        // have no place in the stacking.
        if (child->isWidgetType())
            names << child->objectName();
    }
    return names;
}

// Both ends are included: "comboBox_cpf_%1" from 1 to 7 gives seven names, comboBox_cpf_1 to
// comboBox_cpf_7. A start above the end gives an empty list.
QStringList numberedNames(const char *format, int from, int to)
{
    QStringList names;
    for (int number = from; number <= to; ++number)
        names << QString::fromLatin1(format).arg(number);
    return names;
}

// The text a control shows, whatever its class.
QString shownText(const QWidget *control)
{
    // A sliced title is read through its inner label, so it must be tried before the plainer label
    // classes below.
    if (const auto *sliced = qobject_cast<const SlicedTitleLabel *>(control))
        return sliced->innerTextLabel()->text();
    if (const auto *label = qobject_cast<const Label *>(control))
        return label->text();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    // A null control also ends here, since qobject_cast passes null through. A name that is not
    // found thus fails the text comparison instead of crashing the test.
    return QStringLiteral("(no text)");
}

} // namespace

// Builds a fresh form for each test function through setupUi() and compares it with literal
// expectations. Controls are reached either through the pointers in m_ui or by object name through
// control(), and the lookup by name also proves the name itself.
class FlickerSettingFormTest : public QObject
{
    Q_OBJECT

private:
    // Owns the form and, through Qt's parent tree, the controls that m_ui points to. The pointers
    // in m_ui are usable from init() until cleanup().
    std::unique_ptr<QWidget> m_form;
    Ui_WinFlickerSetting m_ui;

    // Searches the whole tree below the form, both tabs included, and gives null when no widget
    // has the name. Callers that dereference the result check it first where the name comes from a
    // data row.
    QWidget *control(const QString &name) { return m_form->findChild<QWidget *>(name); }

private slots:
    // QtTest calls this before each test function and before each data row, so a checked box or a
    // chosen entry does not carry over.
    void init()
    {
        m_form.reset(new QWidget);
        // Assigning a new value clears the pointers to the previous form's controls, so one that
        // setupUi() failed to set would not keep an old address.
        m_ui = Ui_WinFlickerSetting();
        m_ui.setupUi(m_form.get());
    }

    void cleanup() { m_form.reset(); }

    // The IFS plot's maximum opens its list from a click on its text, and a
    // click on an entry picks it.
    void ifsMaximumOpensFromAClickOnItsText()
    {
        // expandedTo() takes the larger width and the larger height, so the form is at least 900
        // by 700 and grows if its hint asks for more.
        m_form->resize(m_form->sizeHint().expandedTo(QSize(900, 700)));
        m_form->show();
        // The clicks need a window that is really on the screen; show() alone returns before that.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        ComboBox *box = m_ui.comboBox_ifsMax;
        auto *area = m_form->findChild<QScrollArea *>();
        // The box sits in the scrolled tab, so it is brought into the viewport before the clicks
        // are aimed at it.
        if (area)
            area->ensureWidgetVisible(box);
        // isVisible() says that the box and its ancestors are shown. It does not say that the box
        // lies inside the viewport, which is why the scrolling comes first.
        QVERIFY(box->isVisible());
        // The spy is made before the clicks. The box starts on "10", so picking "1000" is one
        // change, and opening the list must not add a signal of its own.
        QSignalSpy picked(box, &ComboBox::currItemChanged);
        QVERIFY(pickByClicks(box, QStringLiteral("1000")));
        QCOMPARE(box->currentText(), QStringLiteral("1000"));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.at(0).at(0).toString(), QStringLiteral("1000"));
    }

    // The expected rectangles are literal pixels relative to the direct parent. They are read
    // before the form is shown, as setupUi() left them.
    void controlsStandWhereTheFormPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        // The control's name serves as the row's tag too, so a failure report names the control.
        const auto row = [](const char *name, const char *className, const char *parent, QRect geometry) {
            QTest::newRow(name) << name << className << parent << geometry;
        };
        // The last CPF rows stand one pixel above the 29-px step; their
        // combo boxes and fields one pixel below the check box.
        row("checkBox_cpf_15", "CheckBox", "scrollAreaWidgetContents", QRect(215, 830, 71, 24));
        row("comboBox_cpf_15", "ComboBox", "scrollAreaWidgetContents", QRect(296, 831, 170, 19));
        row("lineEdit_cpf_15", "LineEdit", "scrollAreaWidgetContents", QRect(476, 831, 170, 19));
        row("checkBox_cpf_16", "CheckBox", "scrollAreaWidgetContents", QRect(215, 859, 71, 24));
        row("comboBox_cpf_16", "ComboBox", "scrollAreaWidgetContents", QRect(296, 860, 170, 19));
        row("lineEdit_cpf_16", "LineEdit", "scrollAreaWidgetContents", QRect(476, 860, 170, 19));
        // The 29-px step can be followed from here: nine rows further down would be 570 + 9 * 29 =
        // 831, while check box 15 stands at 830.
        row("checkBox_cpf_6", "CheckBox", "scrollAreaWidgetContents", QRect(215, 570, 71, 24));
        // Six steps above the combo box of row 6: 571 - 6 * 29 = 397.
        row("comboBox_cpf_All", "ComboBox", "scrollAreaWidgetContents", QRect(296, 397, 170, 19));
        // IFS 7 and 8 are off the step and not level with CPF 7 and 8.
        row("checkBox_ifs_7", "CheckBox", "scrollAreaWidgetContents", QRect(35, 594, 71, 24));
        // IFS 8 follows IFS 7 by 620 - 594 = 26 px, where the step would give 29.
        row("checkBox_ifs_8", "CheckBox", "scrollAreaWidgetContents", QRect(35, 620, 71, 24));
        row("checkBox_elem3", "CheckBox", "scrollAreaWidgetContents", QRect(344, 92, 90, 16));
        row("checkBox_elem8", "CheckBox", "scrollAreaWidgetContents", QRect(440, 118, 90, 16));
        row("label_unMode", "SecondLabel", "scrollAreaWidgetContents", QRect(15, 151, 123, 19));
        row("lineEdit_moveTo", "LineEdit", "scrollAreaWidgetContents", QRect(147, 900, 170, 19));
        // The 5-px slot of a rule; the rule's own style holds it at 2 px.
        row("line_graphicSetting", "DividingLabel", "scrollAreaWidgetContents", QRect(15, 890, 765, 2));
        // The origin 0, 0 is the unscrolled position; scrolling moves this widget within its
        // viewport. The parent's name is the one Qt gives a scroll area's viewport.
        row("scrollAreaWidgetContents", "QWidget", "qt_scrollarea_viewport", QRect(0, 0, 802, 953));
        // The Item tab's limit rows; a switch keeps its own size in its slot.
        row("label_dc", "SecondLabel", "tab_Item", QRect(15, 134, 123, 19));
        row("checkBox_dc", "Switch", "tab_Item", QRect(147, 134, 88, 22));
        // The limit rows keep the 29-px step: dc at 134, d(t) two steps lower at 134 + 58 = 192,
        // Plt four steps lower at 134 + 116 = 250.
        row("lineEdit_dc", "LineEdit", "tab_Item", QRect(260, 134, 170, 19));
        row("label_1", "QLabel", "tab_Item", QRect(439, 134, 16, 19));
        row("lineEdit_dtTime", "LineEdit", "tab_Item", QRect(260, 192, 170, 19));
        row("label_3", "QLabel", "tab_Item", QRect(439, 192, 20, 19));
        row("lineEdit_dtVoltThreshold", "LineEdit", "tab_Item", QRect(465, 192, 170, 19));
        // This label stands 2 px higher than the rest of its row, at 190 instead of 192.
        row("label_6", "QLabel", "tab_Item", QRect(640, 190, 20, 19));
        row("checkBox_Plt", "Switch", "tab_Item", QRect(147, 250, 88, 22));
        row("lineEdit_Plt", "LineEdit", "tab_Item", QRect(260, 250, 170, 19));
        row("radioButton_elem5Item", "RadioButton", "tab_Item", QRect(142, 49, 85, 16));
        row("radioButton_elem4Item", "RadioButton", "tab_Item", QRect(420, 16, 85, 16));
    }
    void controlsStandWhereTheFormPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QWidget *found = control(name);
        // Stops the row with the missing name in the message, before the pointer is used below.
        QVERIFY2(found, qPrintable(name));
        // The meta-object gives the exact class, so a control made as a base or a derived class of
        // the expected one fails.
        QCOMPARE(QString::fromLatin1(found->metaObject()->className()), className);
        // The lookup covers the whole form, so this comparison is what catches a control placed in
        // the wrong tab.
        QCOMPARE(found->parentWidget()->objectName(), parentName);
        QCOMPARE(found->geometry(), geometry);
    }

    void numberedRowsCarryTheirNumberInTheirText()
    {
        for (int row = 1; row <= 16; ++row) {
            // The cast checks the class along with the name; a null result stops the test at the
            // next line.
            const auto *box = qobject_cast<CheckBox *>(control(QStringLiteral("checkBox_cpf_%1").arg(row)));
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("CPF_%1").arg(row));
            // The combo box and the field stand one pixel below their check box in all sixteen
            // rows: for row 15, 830 and 831.
            QCOMPARE(control(QStringLiteral("comboBox_cpf_%1").arg(row))->y(), box->y() + 1);
            QCOMPARE(control(QStringLiteral("lineEdit_cpf_%1").arg(row))->y(), box->y() + 1);
        }
        // The IFS rows have just a check box, so their text is compared and no neighbour.
        for (int row = 1; row <= 8; ++row)
            QCOMPARE(shownText(control(QStringLiteral("checkBox_ifs_%1").arg(row))), QStringLiteral("IFS_%1").arg(row));
    }

    // Creation order is the stacking and the default Tab order.
    void controlsAreMadeInTheFormsOrder()
    {
        // The order is not numeric: IFS 7 comes before IFS 4, and CPF 7 before CPF 1. Sorting this
        // list would break the comparison.
        QStringList formTab = {"radioButton_dmax",
                               "label_measureMode",
                               "radioButton_flicker",
                               "label_selectElem",
                               "lineEdit_unSetting",
                               "label_unMode",
                               "label_unSetting",
                               "label_v",
                               "radioButton_set",
                               "radioButton_auto",
                               "radioButton_freq50",
                               "label_frequency",
                               "lineEdit_count",
                               "radioButton_freq60",
                               "label_Count",
                               "lineEdit_interval",
                               "label_sec",
                               "label_interval",
                               "label_dmin",
                               "lineEdit_dmin",
                               "label_percentSign",
                               "label_flickerSetting",
                               "label_graphicSetting",
                               "label_displayType",
                               "radioButton_numeric",
                               "radioButton_cpf",
                               "radioButton_ifs",
                               "label_ifsMax",
                               "comboBox_ifsMax",
                               "label_ifs",
                               "label_cpf",
                               "checkBox_ifs_All",
                               "checkBox_ifs_1",
                               "checkBox_ifs_2",
                               "checkBox_ifs_3",
                               "checkBox_ifs_5",
                               "checkBox_ifs_6",
                               "checkBox_ifs_7",
                               "checkBox_ifs_4",
                               "checkBox_cpf_7",
                               "checkBox_cpf_1",
                               "checkBox_cpf_All",
                               "checkBox_cpf_4",
                               "checkBox_cpf_3",
                               "checkBox_cpf_5",
                               "checkBox_cpf_2",
                               "checkBox_cpf_6",
                               "comboBox_cpf_All"};
        // For rows 1 to 7 the combo boxes were made as one run and the fields as a second run;
        // their check boxes are already in the list above.
        formTab << numberedNames("comboBox_cpf_%1", 1, 7) << numberedNames("lineEdit_cpf_%1", 1, 7);
        // From row 8 on the controls were made row by row: combo box, check box, field.
        for (int row = 8; row <= 14; ++row)
            formTab << QStringLiteral("comboBox_cpf_%1").arg(row) << QStringLiteral("checkBox_cpf_%1").arg(row)
                    << QStringLiteral("lineEdit_cpf_%1").arg(row);
        // The tail breaks the pattern again: row 16 starts before row 15, and element 4 comes
        // before element 3.
        formTab << QStringList{"label_moveto",     "lineEdit_moveTo", "line_flickerSetting", "line_graphicSetting",
                               "line_measureMode", "checkBox_ifs_8",  "lineEdit_cpf_16",     "comboBox_cpf_16",
                               "comboBox_cpf_15",  "lineEdit_cpf_15", "checkBox_cpf_15",     "checkBox_cpf_16",
                               "checkBox_elem1",   "checkBox_elem2",  "checkBox_elem4",      "checkBox_elem3"}
                << numberedNames("checkBox_elem%1", 5, 8);
        // The whole lists are compared, so an added, a missing or a moved direct child fails, not
        // just a swapped pair.
        QCOMPARE(childWidgetNames(m_ui.scrollAreaWidgetContents), formTab);

        const QStringList itemTab = {"label_limitValue",
                                     "label_itemElement",
                                     "label_dc",
                                     "lineEdit_dc",
                                     "label_1",
                                     "label_dmax",
                                     "checkBox_dmax",
                                     "lineEdit_dmax",
                                     "label_2",
                                     "label_dt",
                                     "label_Pst",
                                     "label_Plt",
                                     "checkBox_dt",
                                     "checkBox_Pst",
                                     "checkBox_Plt",
                                     "lineEdit_dtTime",
                                     "lineEdit_Pst",
                                     "lineEdit_Plt",
                                     "label_3",
                                     "lineEdit_dtVoltThreshold",
                                     "label_6",
                                     "checkBox_dc",
                                     "radioButton_elem2Item",
                                     "radioButton_elem3Item",
                                     "radioButton_elem1Item",
                                     "radioButton_elem4Item",
                                     "radioButton_elem8Item",
                                     "radioButton_elem5Item",
                                     "radioButton_elem6Item",
                                     "radioButton_elem7Item"};
        // checkBox_dc stands near the end of this order although its row is the topmost limit row;
        // position on the tab and creation order are independent.
        QCOMPARE(childWidgetNames(m_ui.tab_Item), itemTab);
    }

    void frameScrollsTheFormTabOnly()
    {
        QCOMPARE(m_form->objectName(), QStringLiteral("WinFlickerSetting"));
        QCOMPARE(m_form->size(), QSize(832, 520));
        QCOMPARE(m_ui.tabWidget->count(), 2);
        QCOMPARE(m_ui.tabWidget->widget(0), m_ui.tab_Form);
        QCOMPARE(m_ui.tabWidget->widget(1), m_ui.tab_Item);
        QCOMPARE(m_ui.scrollArea->widget(), m_ui.scrollAreaWidgetContents);
        QCOMPARE(m_ui.scrollArea->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(m_ui.scrollArea->frameShape(), QFrame::NoFrame);
        // With resizing on, the area would fit the contents to itself. With it off, the contents
        // keep their own 802 by 953 px, which is what leaves something to scroll.
        QVERIFY(!m_ui.scrollArea->widgetResizable());
        QCOMPARE(m_ui.scrollAreaWidgetContents->styleSheet(),
                 QStringLiteral("QWidget#scrollAreaWidgetContents\n{\n\tbackground-color: transparent;\n};"));
        // The scroll bar gets its range when the area is laid out, so the form is shown first.
        // Contents 953 px high in a form of 520 px must give a range above zero.
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QVERIFY(m_ui.scrollArea->verticalScrollBar()->maximum() > 0);
        QCOMPARE(m_ui.scrollArea->verticalScrollBar()->value(), 0);
        QCOMPARE(m_ui.tab_Item->findChildren<QScrollArea *>().size(), 0);
    }

    void fixedSizesAndEmptiedStyleSheets()
    {
        // The casts give both pointers one type, which the braced list needs.
        for (QWidget *fixedOne :
             {static_cast<QWidget *>(m_ui.label_measureMode), static_cast<QWidget *>(m_ui.label_unMode)}) {
            // Equal minimum and maximum sizes are how a widget is held at a fixed size.
            QCOMPARE(fixedOne->minimumSize(), QSize(123, 19));
            QCOMPARE(fixedOne->maximumSize(), QSize(123, 19));
        }
        for (LineEdit *edit : {m_ui.lineEdit_dc, m_ui.lineEdit_dmax, m_ui.lineEdit_dtTime,
                               m_ui.lineEdit_dtVoltThreshold, m_ui.lineEdit_Pst, m_ui.lineEdit_Plt}) {
            QCOMPARE(edit->minimumSize(), QSize(170, 19));
            QCOMPARE(edit->maximumSize(), QSize(170, 19));
        }
        // Emptied: every radio button, check box, first and second title and
        // eight of the fields; the others keep their own look.
        for (const char *name : {"radioButton_dmax", "radioButton_elem7Item", "checkBox_cpf_9", "label_moveto",
                                 "label_interval", "lineEdit_unSetting", "lineEdit_count", "lineEdit_Plt"})
            QVERIFY2(control(QString::fromLatin1(name))->styleSheet().isEmpty(), name);
        // The counterpart of the list above: lineEdit_interval and lineEdit_dmin keep a style
        // sheet while lineEdit_unSetting and lineEdit_count have none.
        for (const char *name :
             {"lineEdit_interval", "lineEdit_dmin", "lineEdit_moveTo", "lineEdit_cpf_3", "line_measureMode"})
            QVERIFY2(!control(QString::fromLatin1(name))->styleSheet().isEmpty(), name);
        QCOMPARE(m_ui.label_flickerSetting->alignment(), Qt::AlignCenter);
        QCOMPARE(m_ui.label_dt->alignment(), Qt::AlignCenter);
    }

    void formLeavesEverythingUncheckedEmptyEnabledAndShown()
    {
        QCOMPARE(m_ui.tabWidget->currentIndex(), 0);
        for (QAbstractButton *button : m_form->findChildren<QAbstractButton *>()) {
            // Buttons without an object name are passed over; the form's own controls are the
            // named ones.
            if (!button->objectName().isEmpty())
                QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
        }
        for (LineEdit *edit : m_form->findChildren<LineEdit *>())
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        // The CPF combo boxes are left empty by the form. comboBox_ifsMax is the exception and its
        // entries are compared below.
        for (ComboBox *combo : m_form->findChildren<ComboBox *>()) {
            if (combo != m_ui.comboBox_ifsMax)
                QCOMPARE(combo->count(), 0);
        }
        QStringList items;
        for (int index = 0; index < m_ui.comboBox_ifsMax->count(); ++index)
            items << m_ui.comboBox_ifsMax->itemText(index);
        QCOMPARE(items, (QStringList{"10", "100", "500", "1000", "2000", "5000", "10000"}));
        QCOMPARE(m_ui.comboBox_ifsMax->currentText(), QStringLiteral("10"));
        // Direct children are enough here: the inner parts of a composite control are free to hide
        // or disable themselves.
        QList<QWidget *> controls =
            m_ui.scrollAreaWidgetContents->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        controls << m_ui.tab_Item->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *widget : controls) {
            QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
            // The form is not shown in this test, so isVisible() would be false for all of these.
            // isHidden() tells whether the control itself was hidden.
            QVERIFY2(!widget->isHidden(), qPrintable(widget->objectName()));
        }
    }

    void secondTranslationChangesTranslatableTextsOnly()
    {
        // The translator marks what goes through it with angle brackets, so a text that passes tr
        // comes out as "<Auto>" and an untranslated one stays bare, like "Dmax".
        MarkingTranslator translator(Ui_WinFlickerSetting::Context);
        QCoreApplication::installTranslator(&translator);
        // Index 3 is "1000". Moving off the first entry lets the end of the test see whether the
        // second translation resets the choice.
        m_ui.comboBox_ifsMax->setCurrentIndex(3);
        m_ui.retranslateUi(m_form.get());
        // Removed before the comparisons, because a failing QCOMPARE returns from the function and
        // would otherwise leave the translator installed for the tests that follow.
        QCoreApplication::removeTranslator(&translator);

        QCOMPARE(m_form->windowTitle(), QStringLiteral("<Form>"));
        QCOMPARE(m_ui.tabWidget->tabText(0), QStringLiteral("<Form>"));
        QCOMPARE(m_ui.tabWidget->tabText(1), QStringLiteral("<Item>"));
        // Pairs of object name and expected text: those in brackets must have changed, the bare
        // ones must be as they were.
        const QList<QPair<const char *, const char *>> texts = {{"label_measureMode", "<Measure Mode>"},
                                                                {"label_unSetting", "<Un Setting>"},
                                                                {"radioButton_auto", "<Auto>"},
                                                                {"label_moveto", "<Move to>"},
                                                                {"checkBox_elem6", "<Element6>"},
                                                                {"radioButton_elem8Item", "<Element8>"},
                                                                {"label_itemElement", "<Element>"},
                                                                {"label_limitValue", "<Limit Value>"},
                                                                {"radioButton_dmax", "Dmax"},
                                                                {"radioButton_flicker", "Flicker"},
                                                                {"checkBox_ifs_3", "IFS_3"},
                                                                {"checkBox_cpf_12", "CPF_12"},
                                                                {"checkBox_cpf_All", "ALL"},
                                                                {"label_dmin", "Dmin"},
                                                                {"label_percentSign", "%"},
                                                                {"label_3", "ms"},
                                                                {"label_6", "%"},
                                                                {"label_dt", "d(t)"},
                                                                {"radioButton_freq60", "60Hz"},
                                                                {"label_sec", "sec"}};
        for (const auto &expected : texts)
            QCOMPARE(shownText(control(QString::fromLatin1(expected.first))), QString::fromUtf8(expected.second));
        // Seven entries, not fourteen: translating again must not append the list a second time,
        // and the choice made above must survive.
        QCOMPARE(m_ui.comboBox_ifsMax->count(), 7);
        QCOMPARE(m_ui.comboBox_ifsMax->itemText(6), QStringLiteral("10000"));
        QCOMPARE(m_ui.comboBox_ifsMax->currentText(), QStringLiteral("1000"));
        QCOMPARE(m_ui.tabWidget->currentIndex(), 0);
    }

    // The switches are handed "CheckBox" but draw no text at all.
    void switchesShowNoCaption()
    {
        for (Switch *limitSwitch :
             {m_ui.checkBox_dc, m_ui.checkBox_dmax, m_ui.checkBox_dt, m_ui.checkBox_Pst, m_ui.checkBox_Plt}) {
            // A device of the switch's own size records the texts drawn on it, so the check rests
            // on the painting and not on a property.
            RecordingPaintDevice drawn(limitSwitch->size());
            drawn.record(limitSwitch);
            QCOMPARE(drawn.textList(), QStringList());
            // The qualified call reads the text stored in the QPushButton base, whatever Switch
            // itself may declare under that name.
            QCOMPARE(limitSwitch->QPushButton::text(), QString());
        }
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(FlickerSettingFormTest)
#include "tst_flickersettingform.moc"
