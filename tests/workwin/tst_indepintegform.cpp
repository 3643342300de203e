// The independent integration settings form alone: every per-element control
// found once by name and class below its content widget, the kinds and counts
// of its controls, its captions before and after language switches (typed
// values stay), and the pictures its looks name.
#include "IndepIntegSettingForm.h"

#include "Buttons.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "ResourceFile.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// How many controls of the class below the content widget carry the name.
using Finder = std::function<int(QWidget *contents, const QString &name)>;

// Wraps the class in a plain function so that rows for different control classes fit into one data
// column. A control counts only if both its name and its class match; a right name on a wrong
// class gives 0.
template <class Control>
Finder finder()
{
    return [](QWidget *contents, const QString &name) {
        return contents->findChildren<Control *>(name, Qt::FindChildrenRecursively).size();
    };
}

// The controls that are switches are push buttons too; the form's plain ones are not.
int plainPushButtons(QWidget *contents)
{
    // A search for QPushButton also returns derived classes. Switches add 0 and other buttons 1,
    // so 4 switches and 8 plain buttons give 8.
    int count = 0;
    for (QPushButton *button : contents->findChildren<QPushButton *>())
        count += qobject_cast<Switch *>(button) ? 0 : 1;
    return count;
}

} // namespace

// Needed before Finder can be a test data column and be fetched by QFETCH. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Finder)

class IndepIntegFormTest : public QObject
{
    Q_OBJECT

private:
    // The root widget owns every control. The form only points to them, so it is usable just as
    // long as the root lives.
    std::unique_ptr<QWidget> m_root;
    Ui_WinIndepIntegSetting m_form;

private slots:
    // One form serves all tests, and QtTest runs them in declaration order. The test for a freshly
    // built form must stay ahead of the retranslation test, which fills every field.
    void initTestCase()
    {
        m_root.reset(new QWidget);
        m_form.setupUi(m_root.get());
    }

    // Each row pairs a name pattern with a finder for the expected class. The %1 left in the
    // pattern stands for the element number, which the test fills in.
    void perElementNamesFindOneControlEach_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<Finder>("count");
        QTest::newRow("selection") << QStringLiteral("checkBox_selectElement%1") << finder<CheckBox>();
        QTest::newRow("reported element") << QStringLiteral("radioBtn_elementStateE%1") << finder<QRadioButton>();
        QTest::newRow("timer caption") << QStringLiteral("label_integTimeE%1") << finder<QLabel>();
        // arg() would use up the element's %1 as well, so that marker is appended after the call.
        // "Hour" gives "lineEdit_integTimeHourE%1", which becomes lineEdit_integTimeHourE3 for
        // element 3.
        for (const char *part : {"Hour", "Minute", "Second"})
            QTest::addRow("timer %s", part) << QStringLiteral("lineEdit_integTime%1E").arg(QLatin1String(part)) + "%1"
                                            << finder<LineEdit>();
        // Seconds come last in the timer and have no colon behind them.
        for (const char *part : {"Hour", "Minute"})
            QTest::addRow("timer colon behind %s", part)
                << QStringLiteral("label_integTime%1E").arg(QLatin1String(part)) + "%1" << finder<QLabel>();
        for (const char *caption : {"label_realTimeE%1", "label_startTimeE%1", "label_endTimeE%1"})
            QTest::addRow("%s", caption) << QString::fromLatin1(caption) << finder<QLabel>();
        for (const char *row : {"start", "end"}) {
            // The two-argument arg() replaces both markers in one pass, so "start" and "Year" give
            // lineEdit_startTimeYearE, to which the element marker is added.
            for (const char *part : {"Year", "Month", "Day", "Hour", "Minute", "Second"})
                QTest::addRow("%s %s", row, part)
                    << QStringLiteral("lineEdit_%1Time%2E").arg(QLatin1String(row), QLatin1String(part)) + "%1"
                    << finder<LineEdit>();
            // Day and Second end the date and the time, so only four of the six parts have a
            // separator.
            for (const char *part : {"Year", "Month", "Hour", "Minute"})
                QTest::addRow("%s separator behind %s", row, part)
                    << QStringLiteral("label_%1Time%2E").arg(QLatin1String(row), QLatin1String(part)) + "%1"
                    << finder<QLabel>();
        }
        QTest::newRow("Now") << QStringLiteral("pushBtn_NowE%1") << finder<QPushButton>();
        QTest::newRow("WP type caption") << QStringLiteral("label_wpTypeE%1") << finder<QLabel>();
        for (int choice = 1; choice <= 2; ++choice)
            QTest::addRow("WP type %d", choice) << QStringLiteral("radioBtn_wpType%1E").arg(choice) + "%1"
                                                << finder<QRadioButton>();
        QTest::newRow("q mode caption") << QStringLiteral("label_qModeE%1") << finder<QLabel>();
        for (int choice = 1; choice <= 5; ++choice)
            QTest::addRow("q mode %d", choice) << QStringLiteral("radioBtn_qMode%1E").arg(choice) + "%1"
                                               << finder<QRadioButton>();
    }

    void perElementNamesFindOneControlEach()
    {
        QFETCH(QString, pattern);
        QFETCH(Finder, count);
        QWidget *contents = m_form.scrollAreaWidgetContents;
        QCOMPARE(contents->objectName(), QStringLiteral("scrollAreaWidgetContents"));
        // Runs one past each end of the valid range: elements 1 to 8 must give exactly one
        // control, while 0 and 9 must give none. This catches numbering from 0 as well as a
        // surplus ninth set.
        for (int element = 0; element <= 9; ++element) {
            const QString name = pattern.arg(element);
            QVERIFY2(count(contents, name) == (element >= 1 && element <= 8 ? 1 : 0), qPrintable(name));
            // Nothing of that name outside the content widget either.
            QCOMPARE(m_root->findChildren<QWidget *>(name).size(), contents->findChildren<QWidget *>(name).size());
        }
    }

    void controlsAreOfTheirKindsAndFreshlyBuilt()
    {
        QCOMPARE(m_root->objectName(), QStringLiteral("WinIndepIntegSetting"));
        QWidget *contents = m_form.scrollAreaWidgetContents;
        QCOMPARE(contents->findChildren<CheckBox *>().size(), 8);
        QCOMPARE(contents->findChildren<Switch *>().size(), 4);
        // Per element 3 timer fields and 6 each for start and end make 15, times 8 elements is
        // 120.
        QCOMPARE(contents->findChildren<LineEdit *>().size(), 120);
        // Per element one state button, 2 WP types and 5 q modes make 8, so 64 belong to elements
        // and 4 to the form as a whole.
        QCOMPARE(contents->findChildren<QRadioButton *>().size(), 68);
        QCOMPARE(plainPushButtons(contents), 8);
        // Per element there are 16 labels: timer caption, 2 timer colons, 3 time captions, 8 date
        // and time separators, WP type and q mode captions. That makes 128, and 11 more belong to
        // the whole form.
        QCOMPARE(contents->findChildren<QLabel *>().size(), 139);
        // These names begin with checkBox_ like the element selections, but the controls are of
        // class Switch; the typed search checks both.
        for (const char *name : {"checkBox_integTimeIndep", "checkBox_realTimeIndep", "checkBox_wpTypeIndep",
                                 "checkBox_qModeIndep"})
            QVERIFY2(contents->findChild<Switch *>(QLatin1String(name)), name);

        // Every control sits directly on the content widget, nothing is
        // checked, everything is enabled and every field is empty.
        for (QWidget *child : contents->findChildren<QWidget *>()) {
            // The search is recursive, so a control nested in a group or frame would turn up here
            // with another parent.
            QCOMPARE(child->parentWidget(), contents);
            QVERIFY(child->isEnabled());
        }
        for (auto *button : contents->findChildren<QAbstractButton *>())
            QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
        for (LineEdit *edit : contents->findChildren<LineEdit *>())
            QVERIFY(edit->text().isEmpty());

        // One parent, auto-exclusive: until the window groups them, checking
        // one radio button clears every other.
        m_form.radioBtn_RNormal->setChecked(true);
        // Index 7 is element 8. Its button stays checked afterwards, which is harmless to the
        // later tests because they look at texts and style sheets only.
        m_form.elements[7].radioBtn_qMode[2]->setChecked(true);
        QVERIFY(!m_form.radioBtn_RNormal->isChecked());
    }

    // Language switches re-caption the form and leave typed values, fixed
    // texts and the switches' empty faces alone.
    void retranslationChangesCaptionsOnly()
    {
        QWidget *contents = m_form.scrollAreaWidgetContents;
        // The list is taken once, so an index means the same field when writing and when checking.
        // Each of the 120 fields gets its own number, 1970 to 2089, so swapped or overwritten
        // values show up.
        const QList<LineEdit *> edits = contents->findChildren<LineEdit *>();
        for (int at = 0; at < edits.size(); ++at)
            edits.at(at)->setText(QString::number(1970 + at));
        const auto &e8 = m_form.elements[7];
        const QString e8StartYear = e8.lineEdit_startTime[0]->text();

        MarkingTranslator words("WinIndepIntegSetting");
        QCoreApplication::installTranslator(&words);
        // Called twice to show that captions are set anew from their source texts: "Mode" must
        // become "<Mode>" and not collect a second pair of marks.
        m_form.retranslateUi(m_root.get());
        m_form.retranslateUi(m_root.get());
        QCoreApplication::removeTranslator(&words);

        for (int at = 0; at < edits.size(); ++at)
            QCOMPARE(edits.at(at)->text(), QString::number(1970 + at));
        QCOMPARE(e8.lineEdit_startTime[0]->text(), e8StartYear);
        for (Switch *linkage : contents->findChildren<Switch *>())
            QVERIFY(linkage->text().isEmpty());

        QCOMPARE(m_root->windowTitle(), QStringLiteral("<Form>"));
        QCOMPARE(m_form.label->text(), QStringLiteral("<Mode>"));
        QCOMPARE(m_form.radioBtn_RContinus->text(), QStringLiteral("<R-Continuous>"));
        QCOMPARE(m_form.label_wpType->text(), QStringLiteral("<WP±Type>"));
        // The leading blanks belong to the source text and have to survive translation, inside the
        // marks.
        QCOMPARE(m_form.label_wpTypeIndep->text(), QStringLiteral("<   Linkage>"));
        QCOMPARE(m_form.elements[2].checkBox_selectElement->text(), QStringLiteral("<Element 3>"));
        QCOMPARE(e8.label_endTime->text(), QStringLiteral("<End Time>"));
        QCOMPARE(e8.pushBtn_Now->text(), QStringLiteral("<Now>"));
        // These texts, like the colons and dashes below, are expected without marks although the
        // translator was installed, which shows that they are not sent through translation.
        const QStringList qModes{"rms", "mean", "dc", "rmean", "ac"};
        for (const auto &element : m_form.elements) {
            for (int choice = 0; choice < 5; ++choice)
                QCOMPARE(element.radioBtn_qMode[choice]->text(), qModes.at(choice));
            QCOMPARE(element.label_integTimeColon[0]->text(), QStringLiteral(":"));
            QCOMPARE(element.label_startTimeSeparator[0]->text(), QStringLiteral("-"));
            QCOMPARE(element.label_endTimeSeparator[3]->text(), QStringLiteral(":"));
        }

        // With the translator removed, the same call must bring back the plain source texts and
        // still leave the typed year alone.
        m_form.retranslateUi(m_root.get());
        QCOMPARE(m_form.label_wpTypeIndep->text(), QStringLiteral("   Linkage"));
        QCOMPARE(m_form.label_wpType->text(), QStringLiteral("WP±Type"));
        QCOMPARE(e8.lineEdit_startTime[0]->text(), e8StartYear);
    }

    // Every picture a look names is in the program's resource file.
    void looksNamePicturesOfTheResourceFile()
    {
        // Paths beginning with ":/" resolve only after the resource file is registered, so this
        // has to precede the existence checks.
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        // Captures what stands between "url(" and the next closing bracket, so
        // "url(:/integ/a.png)" yields ":/integ/a.png". Quotes would be captured too and fail the
        // prefix check below.
        const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
        QSet<QString> pictures;
        for (QWidget *child : m_form.scrollAreaWidgetContents->findChildren<QWidget *>()) {
            // One style sheet may name several pictures, so all matches are walked. The set keeps
            // a picture shared by many controls only once, and the count of 12 is of distinct
            // paths.
            auto it = url.globalMatch(child->styleSheet());
            while (it.hasNext())
                pictures.insert(it.next().captured(1));
        }
        QCOMPARE(pictures.size(), 12);
        for (const QString &picture : qAsConst(pictures)) {
            QVERIFY2(picture.startsWith(QLatin1String(":/integ/")), qPrintable(picture));
            QVERIFY2(QFile::exists(picture), qPrintable(picture));
        }
    }
};

QTEST_MAIN(IndepIntegFormTest)
#include "tst_indepintegform.moc"
