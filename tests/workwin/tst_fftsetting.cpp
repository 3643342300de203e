// The FFT settings page driving the real FFT model and, through the real
// TCP/IP plug-in, the simulated instrument: each control's model change and
// the exact commands on the wire, the scope and position refusals, the x-axis
// and motor-source rules, the label's safe form and the language switch.
#include "ConnectedInstrument.h"
#include "GPowerConfigMotor.h"
#include "GcfgDataFFT.h"
#include "GcfgDataMotor.h"
#include "HubFixture.h"
#include "TestSupport.h"
#include "WholeNumberValidator.h"
#include "WinFFT.h"
#include "WinFFTSetting.h"
#include "WinFFTSettingForm.h"

#include "TabWidgets.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Fft = GcfgDataFFT;
using ModelCheck = std::function<bool(const Fft &)>;

// Marks every text of the page's context, so a test sees what was translated.
class MarkingTranslator : public QTranslator
{
public:
    // Puts the source text in angle brackets, so "Item" becomes "<Item>". For another context the
    // null string tells Qt that this translator has no entry, and Qt falls back to the source
    // text.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "WinFFTSetting") != 0 || !sourceText || !*sourceText)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }
    // A QTranslator with nothing loaded counts as empty, and installTranslator() then returns
    // false without sending a LanguageChange event. Returning false here makes Qt treat this one
    // as loaded.
    bool isEmpty() const override { return false; }
};

} // namespace

// Lets a QVariant hold the std::function, which addColumn<ModelCheck>() and QFETCH need. The macro
// specialises a Qt template, so it stands outside the anonymous namespace and before the first
// use.
Q_DECLARE_METATYPE(ModelCheck)

class FftSettingTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and therefore destroyed last, after the link, the models and the page.
    std::unique_ptr<TestEnvironment> m_env;
    ConnectedInstrument m_link;
    // Made once in initTestCase() and shared by the tests, so init() has to put its mode back to
    // 0.
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<Fft> m_fft;
    // Made after m_fft and released before it, in cleanup() as well as by the reverse order in
    // which members are destroyed.
    std::unique_ptr<WinFFTSetting> m_page;

    // Elements 1-4 and, when asked, the motor card in slot 8.
    void sendConfiguration(bool motorCard)
    {
        DataBuilders::ConfigTableBuilder config;
        for (int element = 0; element < 4; ++element)
            config.element(element);
        // Without the card, slot 8 stays as the fresh builder left it;
        // motorSourcesFollowTheMotorCard() relies on that to see sources 33 and 34 disappear.
        if (motorCard)
            config.motorInSlot8();
        HubFixture::sendConfig(config);
    }

    // Reading the list also empties it, so a bare call throws away what was sent so far and the
    // next comparison sees later commands alone.
    QStringList commands() { return m_link.receivedCommands(); }

    // Shows the page (which sends its three state commands) and forgets what it sent.
    void showPage()
    {
        // show() on a widget that is already visible sends no show event, so the page is hidden
        // first to make it load and send its state again.
        m_page->hide();
        m_page->show();
        commands();
    }

    // Looks through all descendants of the page, so a control deep inside a tab is found as well.
    // Name and type must both match; QAbstractButton covers radio buttons and check boxes alike.
    template <class T>
    T *control(const QString &name)
    {
        T *found = m_page->findChild<T *>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }

    // "click:<button>" clicks a button; "enter:<edit>=<text>" puts the text
    // over the edit's own as a user's paste does (through the validator) and
    // presses Enter, which an edit takes only for acceptable text.
    void act(const QString &action)
    {
        // Splits at the first colon: "click:radioBtn_20k" gives the verb "click" and the rest
        // "radioBtn_20k". Further colons stay in the rest.
        const int colon = action.indexOf(QLatin1Char(':'));
        const QString verb = action.left(colon);
        const QString rest = action.mid(colon + 1);
        if (verb == QLatin1String("click")) {
            // click() toggles a check box and does nothing on a disabled button, so an action on a
            // disabled control shows up as a missing command.
            control<QAbstractButton>(rest)->click();
            return;
        }
        const int equals = rest.indexOf(QLatin1Char('='));
        QLineEdit *edit = control<QLineEdit>(rest.left(equals));
        // With everything selected, insert() replaces the old text and asks the validator about
        // the result; an invalid result leaves the edit as it was. setText() would bypass the
        // validator.
        edit->selectAll();
        edit->insert(rest.mid(equals + 1));
        QTest::keyClick(edit, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // A failed QVERIFY here makes Qt Test skip the test functions, so none of them has to
        // check the link itself.
        QVERIFY(m_link.connect());
        m_motor.reset(new GcfgDataMotor);
    }

    // Qt Test calls this before every data row, not once per test function, so each row gets a new
    // model and a page that has loaded it.
    void init()
    {
        // What an earlier test stored must not reach the next model.
        m_env->settings()->clear();
        // Starts on the linear ordinate, so that choosing the logarithmic one is a real change.
        m_env->settings()->setValue(QStringLiteral("GUI/FFT/YStyle"), 0);
        // With torque type 1 the torque source can be chosen, as the "source Torque1" row needs;
        // pulseTorqueInputFallsBackToU1() shows type 2 disabling it.
        m_env->settings()->setValue(QStringLiteral("Motor/TorqueType1"), 1);
        m_env->settings()->setValue(QStringLiteral("Motor/SpeedType1"), 1);
        m_motor->setMotorMode(0);
        sendConfiguration(true);
        // cleanup() has already freed the former model. Without that, reset(new Fft) would build
        // the new one while the old one was still alive.
        m_fft.reset(new Fft);
        m_fft->cfgDataInit();
        m_page.reset(new WinFFTSetting);
        showPage();
    }

    void cleanup()
    {
        // The page goes first, while the model it shows still exists.
        m_page.reset();
        m_fft.reset();
        commands();
    }

    void cleanupTestCase() { m_link.stop(); }

    // --- Every control --------------------------------------------------------

    void controlsChangeTheModelThenSendTheirCommand_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<ModelCheck>("check");

        // Streaming into a row demands the exact column type. Passing through these parameters
        // turns the brace lists into QStringList and the lambda into ModelCheck.
        const auto row = [](const char *name, QStringList actions, QStringList expected, ModelCheck check) {
            QTest::newRow(name) << actions << expected << check;
        };
        row("screens", {"click:radioBtn_Quartered"}, {"DISPlay:FFT:SCREens 4"},
            [](const Fft &m) { return m.getScreenDivision() == 4; });
        row("points", {"click:radioBtn_20k"}, {"DISPlay:FFT:POINt 20000"},
            [](const Fft &m) { return m.getPoints() == 20000; });
        row("ratio", {"click:radioBtn_1Ratio10"}, {"DISPlay:FFT:RATIo 1:10"},
            [](const Fft &m) { return m.getSamplingRatio() == 10; });
        // Buttons count from 1 and the model from 0, so Graticule3 is stored as background type 2,
        // which goes out as the word SCALE.
        row("graticule", {"click:radioBtn_Graticule3"}, {"DISPlay:FFT:SHOW:BACKground SCALE"},
            [](const Fft &m) { return m.getDisplaySetting().backgroundType == 2; });
        // The flag runs against its name: isScaleOn is 1 when the scale values are off and 0 when
        // they are shown.
        row("scale values off", {"click:checkBox_Scale"}, {"DISPlay:FFT:SHOW:SCALe OFF"},
            [](const Fft &m) { return m.getDisplaySetting().isScaleOn == 1; });
        row("style", {"click:radioBtn_FFTType2"}, {"DISPlay:FFT:SHOW:STYLe BAR"},
            [](const Fft &m) { return m.getDisplaySetting().showType == 1; });
        row("window function", {"click:radioBtn_Window5"}, {"DISPlay:FFT:WINDow FLATtop"},
            [](const Fft &m) { return m.getWindowType() == 4; });
        // Entering the end alone still sends the whole range, with the unchanged start 0. The u
        // suffixes give qMakePair the unsigned type the scope is compared in.
        row("end of the scope", {"enter:lineEdit_EndPos=500"}, {"DISPlay:FFT:SCOPe 0, 500"},
            [](const Fft &m) { return m.getScope() == qMakePair(0u, 500u); });
        row("ordinate", {"click:radioBtn_VerticalScale2"}, {"DISPlay:FFT:ORDInate LOG"},
            [](const Fft &m) { return m.getYStyle() == 1; });
        row("hide FFT2", {"click:radioBtn_Display1FFT2"}, {"DISPlay:FFT:ITEM:SHOW FFT2, OFF"},
            [](const Fft &m) { return !m.getFFTSetting(1).isVisible; });
        // The command counts its two numbers differently: the window from 1, as FFT3, but the
        // graph from 0, so Graph2 goes out as 1.
        row("FFT3 on graph 2", {"click:radioBtn_Graph2FFT3"}, {"DISPlay:FFT:ITEM:LOCation FFT3, 1"},
            [](const Fft &m) { return m.getFFTSetting(2).graphicsNum == 1; });
        // An element has four sources in the order U, I, P, Q, so index 11 = 2 * 4 + 3 is Q of the
        // third element.
        row("source Q3", {"click:radioBtn_Source12FFT1"}, {"DISPlay:FFT:ITEM:SOURce FFT1, Q3"},
            [](const Fft &m) { return m.getFFTSetting(0).objectIndex == 11; });
        // Indexes 0 to 31 are eight blocks of four, which makes button 33, index 32, the first
        // motor source.
        row("source Torque1", {"click:radioBtn_Source33FFT2"}, {"DISPlay:FFT:ITEM:SOURce FFT2, TORQue"},
            [](const Fft &m) { return m.getFFTSetting(1).objectIndex == 32; });
        // The order matters: the centre position is open to a power such as P1 but not to a
        // voltage or current, so the source is changed first.
        row("P1 centred", {"click:radioBtn_Source3FFT4", "click:radioBtn_XPosition1FFT4"},
            {"DISPlay:FFT:ITEM:SOURce FFT4, P1", "DISPlay:FFT:ITEM:XPOS FFT4, CENTer"},
            [](const Fft &m) { return m.getFFTSetting(3).xPosition == 0 && !m.isXAxisBottom(3); });
        // A quote inside the label is doubled on the wire, giving "a""b" within its outer quotes,
        // while the model keeps the single one.
        row("label with a quote", {"enter:lineEdit_LabelFFT1=a\"b"}, {"DISPlay:FFT:ITEM:LABEL FFT1, \"a\"\"b\""},
            [](const Fft &m) { return m.getFFTSetting(0).tabInfo == QLatin1String("a\"b"); });
        row("zoom 2", {"enter:lineEdit_FFTZoomFFT2=2"}, {"DISPlay:FFT:ITEM:TIMEs FFT2, 2"},
            [](const Fft &m) { return m.getFFTSetting(1).scaleRate == 2.0f; });
        // 999.9 has no exact binary form, so the stored rate is compared with a float literal; the
        // double 999.9 is a different number.
        row("zoom 999.9", {"enter:lineEdit_FFTZoomFFT1=999.9"}, {"DISPlay:FFT:ITEM:TIMEs FFT1, 999.9"},
            [](const Fft &m) { return m.getFFTSetting(0).scaleRate == 999.9f; });
        row("zoom 0.1", {"enter:lineEdit_FFTZoomFFT1=0.1"}, {"DISPlay:FFT:ITEM:TIMEs FFT1, 0.1"},
            [](const Fft &m) { return m.getFFTSetting(0).scaleRate == 0.1f; });
        row("cursors on", {"click:checkBox_Cursor"}, {"CURSor:FFT:STATe ON"},
            [](const Fft &m) { return m.getCursorOnoff(); });
        // This command starts with a colon, unlike the one for C2 below. The texts are compared
        // exactly, so the difference counts.
        row("C1 on FFT3", {"click:radioBtn_C1Plus3"}, {":CURSor:FFT:TRACe1 FFT3"},
            [](const Fft &m) { return m.getC1Trace() == 2; });
        row("C1 at 700", {"enter:lineEdit_C1PlusPosition=700"}, {"CURSor:FFT:POSition1 700"},
            [](const Fft &m) { return m.getC1Pos() == 700; });
        row("C2 on FFT2", {"click:radioBtn_C2Mul2"}, {"CURSor:FFT:TRACe2 FFT2"},
            [](const Fft &m) { return m.getC2Trace() == 1; });
        row("C2 at 1500", {"enter:lineEdit_C2MulPosition=1500"}, {"CURSor:FFT:POSition2 1500"},
            [](const Fft &m) { return m.getC2Pos() == 1500; });
        row("linkage on", {"click:checkBox_Linkage"}, {"CURSor:FFT:LINKage ON"},
            [](const Fft &m) { return m.getCursorLinkage(); });
        // Refused input: nothing reaches the model or the instrument.
        row("zoom 12.34 cannot be confirmed", {"enter:lineEdit_FFTZoomFFT1=12.34"}, {},
            [](const Fft &m) { return m.getFFTSetting(0).scaleRate == 1.0f; });
        // Lies just above the largest zoom taken in the rows above, 999.9; the old rate 1.0 has to
        // survive.
        row("zoom 1000 cannot be confirmed", {"enter:lineEdit_FFTZoomFFT1=1000"}, {},
            [](const Fft &m) { return m.getFFTSetting(0).scaleRate == 1.0f; });
        // One past 1500, which C2 accepts above; C1 stays at the new model's 0.
        row("position 1501 cannot be confirmed", {"enter:lineEdit_C1PlusPosition=1501"}, {},
            [](const Fft &m) { return m.getC1Pos() == 0; });
        row("label with a line feed", {"enter:lineEdit_LabelFFT1=a\nb"}, {},
            [](const Fft &m) { return !m.getFFTSetting(0).tabInfo.contains(QLatin1Char('\n')); });
        // U+20AC lies beyond U+00FF, the last Latin-1 character. The check looks for this
        // character alone and leaves open what else the label holds.
        row("label beyond Latin-1", {QStringLiteral("enter:lineEdit_LabelFFT1=a\u20ACb")}, {},
            [](const Fft &m) { return !m.getFFTSetting(0).tabInfo.contains(QChar(0x20AC)); });
    }
    void controlsChangeTheModelThenSendTheirCommand()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        QFETCH(ModelCheck, check);
        for (const QString &action : actions)
            act(action);
        // Compares the complete list in order, so an extra or repeated command fails just as a
        // missing one does.
        QCOMPARE(commands(), expected);
        QVERIFY(check(*m_fft));
    }

    void showReloadsAndSendsTheStateCommands()
    {
        // Alters the model while the page is open, then shows the page again. hide() and show()
        // are called directly because showPage() would discard the very commands to be compared.
        m_fft->setCursorOnoff(true);
        Fft::FFTDisplaySetting display = m_fft->getDisplaySetting();
        display.isScaleOn = 1;
        m_fft->setDisplaySetting(display);
        Fft::FFTWindowSetting setting = m_fft->getFFTSetting(2);
        setting.scaleRate = 2.0f;
        setting.tabInfo = QStringLiteral("mains");
        m_fft->setFFTSetting(setting, 2);
        m_page->hide();
        m_page->show();
        // Linkage was left off, hence its OFF. Zoom and label are loaded into their edits without
        // a command of their own.
        QCOMPARE(commands(), QStringList({"DISPlay:FFT:SHOW:SCALe OFF", "CURSor:FFT:STATe ON",
                                          "CURSor:FFT:LINKage OFF"}));
        QCOMPARE(control<QLineEdit>("lineEdit_FFTZoomFFT3")->text(), QStringLiteral("2.0"));
        QCOMPARE(control<QLineEdit>("lineEdit_LabelFFT3")->text(), QStringLiteral("mains"));
        QVERIFY(!control<QAbstractButton>("checkBox_Scale")->isChecked());
    }

    // --- Screen split -----------------------------------------------------------

    void screenSplitMovesTheWindowsWithoutLocationCommands_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("division");
        QTest::addColumn<QList<int>>("graphs");
        // A window lands on the graph given by its index modulo the division: with 2, windows 0 to
        // 3 go to graphs 0, 1, 0, 1.
        QTest::newRow("single") << "radioBtn_Single" << 1 << QList<int>{0, 0, 0, 0};
        QTest::newRow("dual") << "radioBtn_Dual" << 2 << QList<int>{0, 1, 0, 1};
        QTest::newRow("quartered") << "radioBtn_Quartered" << 4 << QList<int>{0, 1, 2, 3};
    }
    void screenSplitMovesTheWindowsWithoutLocationCommands()
    {
        QFETCH(QString, button);
        QFETCH(int, division);
        QFETCH(QList<int>, graphs);
        // Start from another split, so the click changes it.
        if (division != 4)
            act(QStringLiteral("click:radioBtn_Quartered"));
        else
            act(QStringLiteral("click:radioBtn_Single"));
        commands();
        act(QStringLiteral("click:") + button);
        // A single command is expected although windows may have changed graph; no LOCation
        // command may accompany it.
        QCOMPARE(commands(), QStringList{QStringLiteral("DISPlay:FFT:SCREens %1").arg(division)});
        for (int window = 0; window < Fft::WindowCount; ++window) {
            QCOMPARE(m_fft->getFFTSetting(window).graphicsNum, graphs[window]);
            for (int graph = 0; graph < 4; ++graph) {
                auto *radio = control<QRadioButton>(QStringLiteral("radioBtn_Graph%1FFT%2").arg(graph + 1).arg(window + 1));
                // isHidden() tells whether the button itself was hidden. isVisible() would also be
                // false for buttons on a tab that is not in front.
                QCOMPARE(!radio->isHidden(), graph < division);
                QCOMPARE(radio->isChecked(), graph == graphs[window]);
            }
        }
    }

    // --- Scope --------------------------------------------------------------------

    void scopeEditsFollowTheLineCount_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<int>("lines");
        // The line count is the points divided by twice the ratio: 20000 / (2 * 200) = 50, and
        // 200000 / (2 * 10) = 10000.
        QTest::newRow("20k 1:200") << "radioBtn_20k" << "radioBtn_1Ratio200" << 50;
        QTest::newRow("20k 1:100") << "radioBtn_20k" << "radioBtn_1Ratio100" << 100;
        QTest::newRow("200k 1:200") << "radioBtn_200k" << "radioBtn_1Ratio200" << 500;
        QTest::newRow("20k 1:10") << "radioBtn_20k" << "radioBtn_1Ratio10" << 1000;
        QTest::newRow("200k 1:10") << "radioBtn_200k" << "radioBtn_1Ratio10" << 10000;
        QTest::newRow("200k 1:1") << "radioBtn_200k" << "radioBtn_1Ratio1" << 100000;
    }
    void scopeEditsFollowTheLineCount()
    {
        QFETCH(QString, points);
        QFETCH(QString, ratio);
        QFETCH(int, lines);
        // From other settings, so both clicks change the model.
        act(QString::fromLatin1(points == QLatin1String("radioBtn_20k") ? "click:radioBtn_200k" : "click:radioBtn_20k"));
        act(QString::fromLatin1(ratio == QLatin1String("radioBtn_1Ratio1") ? "click:radioBtn_1Ratio10" : "click:radioBtn_1Ratio1"));
        act(QStringLiteral("click:") + points);
        act(QStringLiteral("click:") + ratio);
        commands();
        QCOMPARE(m_fft->getSpectrumLines(), lines);
        auto *start = control<QLineEdit>("lineEdit_StartPos");
        auto *end = control<QLineEdit>("lineEdit_EndPos");
        // A new line count opens the scope to its full range, from 0 to the count.
        QCOMPARE(start->text(), QStringLiteral("0"));
        QCOMPARE(end->text(), QString::number(lines));
        // Asks the validator directly, without typing. An intermediate text counts as not
        // accepted, since Enter would not take it either.
        const auto accepts = [](QLineEdit *edit, int value) {
            QString text = QString::number(value);
            int pos = 0;
            return edit->validator()->validate(text, pos) == QValidator::Acceptable;
        };
        // The start must leave ten lines below the highest one: with 50 lines, 40 is accepted and
        // 41 is not.
        QVERIFY(accepts(start, lines - 10));
        QVERIFY(!accepts(start, lines - 9));
        QVERIFY(accepts(end, lines));
        QVERIFY(!accepts(end, lines + 1));
    }

    void refusedScopeRestoresBothEdits()
    {
        act(QStringLiteral("click:radioBtn_20k"));
        act(QStringLiteral("click:radioBtn_1Ratio100"));
        commands();
        QCOMPARE(m_fft->getScope(), qMakePair(0u, 100u));
        // 95 leaves less than ten lines: the edit does not take it.
        act(QStringLiteral("enter:lineEdit_StartPos=95"));
        QCOMPARE(commands(), QStringList());
        QCOMPARE(m_fft->getScope(), qMakePair(0u, 100u));
        // 90 leaves exactly ten lines up to the end at 100, the smallest scope allowed.
        act(QStringLiteral("enter:lineEdit_StartPos=90"));
        QCOMPARE(commands(), QStringList{QStringLiteral("DISPlay:FFT:SCOPe 90, 100")});
        // An end the edit takes but the model refuses puts both edits back.
        act(QStringLiteral("enter:lineEdit_EndPos=94"));
        QCOMPARE(commands(), QStringList());
        // 94 is within the edit's own limit of 100, but 90 to 94 spans four lines and the model
        // wants ten.
        QCOMPARE(m_fft->getScope(), qMakePair(90u, 100u));
        QCOMPARE(control<QLineEdit>("lineEdit_StartPos")->text(), QStringLiteral("90"));
        QCOMPARE(control<QLineEdit>("lineEdit_EndPos")->text(), QStringLiteral("100"));
    }

    // --- Cursor positions -------------------------------------------------------

    void linkedPositionThatWouldPushThePartnerOutIsRefused()
    {
        act(QStringLiteral("enter:lineEdit_C1PlusPosition=300"));
        act(QStringLiteral("enter:lineEdit_C2MulPosition=200"));
        // Linked after both positions are set, which fixes the distance at 100 with C2 below C1.
        act(QStringLiteral("click:checkBox_Linkage"));
        commands();
        act(QStringLiteral("enter:lineEdit_C1PlusPosition=50"));
        // C1 at 50 would need C2 at -50. The model keeps 300, and the command still goes out,
        // carrying the kept position.
        QCOMPARE(commands(), QStringList{QStringLiteral("CURSor:FFT:POSition1 300")});
        QCOMPARE(control<QLineEdit>("lineEdit_C1PlusPosition")->text(), QStringLiteral("300"));
        // Accepted: the partner's edit follows the model.
        act(QStringLiteral("enter:lineEdit_C1PlusPosition=400"));
        QCOMPARE(commands(), QStringList{QStringLiteral("CURSor:FFT:POSition1 400")});
        // The distance holds: 400 - 100 = 300. No POSition2 command is sent for the partner.
        QCOMPARE(m_fft->getC2Pos(), 300);
        QCOMPARE(control<QLineEdit>("lineEdit_C2MulPosition")->text(), QStringLiteral("300"));
    }

    void storedLabelThatCannotBeSentIsRefused()
    {
        // The label goes straight into the model, since the edit's validator would not let a line
        // feed in.
        Fft::FFTWindowSetting setting = m_fft->getFFTSetting(0);
        setting.tabInfo = QStringLiteral("a\nb");
        m_fft->setFFTSetting(setting, 0);
        showPage();
        auto *edit = control<QLineEdit>("lineEdit_LabelFFT1");
        QCOMPARE(edit->text(), QStringLiteral("a\nb"));
        // Enter is not taken for the shown text, also once the user has
        // touched the edit: the toolkit edit's own report of Enter does not
        // reach the page either.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(commands(), QStringList());
        // Imitates a user's touch without altering the text, as QLineEdit tracks modification
        // separately from content.
        edit->setModified(true);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(commands(), QStringList());
        QCOMPARE(edit->text(), QStringLiteral("a\nb"));
    }

    // --- Sources and x axis -------------------------------------------------------

    void voltageOrCurrentSourceMovesACentredAxisToTheBottom()
    {
        // Source 3 is P1, for which the centre is allowed; source 2, chosen below, is I1, for
        // which it is not.
        act(QStringLiteral("click:radioBtn_Source3FFT1"));
        act(QStringLiteral("click:radioBtn_XPosition1FFT1"));
        commands();
        act(QStringLiteral("click:radioBtn_Source2FFT1"));
        // The axis moves in the model and on the page, but no XPOS command reports it.
        QCOMPARE(commands(), QStringList{QStringLiteral("DISPlay:FFT:ITEM:SOURce FFT1, I1")});
        QCOMPARE(m_fft->getFFTSetting(0).xPosition, int(Fft::XBottom));
        QVERIFY(control<QRadioButton>("radioBtn_XPosition2FFT1")->isChecked());
        QVERIFY(!control<QRadioButton>("radioBtn_XPosition1FFT1")->isEnabled());
    }

    void logarithmicOrdinateDisablesCentreEverywhere()
    {
        for (int window = 1; window <= 4; ++window) {
            // Source 4 is Q1, so all four axes can be centred before the ordinate changes.
            act(QStringLiteral("click:radioBtn_Source4FFT%1").arg(window));
            act(QStringLiteral("click:radioBtn_XPosition1FFT%1").arg(window));
            QVERIFY(control<QRadioButton>(QStringLiteral("radioBtn_XPosition1FFT%1").arg(window))->isEnabled());
        }
        commands();
        act(QStringLiteral("click:radioBtn_VerticalScale2"));
        QCOMPARE(commands(), QStringList{QStringLiteral("DISPlay:FFT:ORDInate LOG")});
        for (int window = 0; window < Fft::WindowCount; ++window) {
            QCOMPARE(m_fft->getFFTSetting(window).xPosition, int(Fft::XBottom));
            QVERIFY(!control<QRadioButton>(QStringLiteral("radioBtn_XPosition1FFT%1").arg(window + 1))->isEnabled());
        }
    }

    void motorSourcesFollowTheMotorCard()
    {
        sendConfiguration(false);
        showPage();
        for (int window = 1; window <= 4; ++window) {
            QVERIFY(control<QRadioButton>(QStringLiteral("radioBtn_Source33FFT%1").arg(window))->isHidden());
            QVERIFY(control<QRadioButton>(QStringLiteral("radioBtn_Source34FFT%1").arg(window))->isHidden());
            // Source 16 is Q4, the last one of the four configured elements; source 17 is U5,
            // whose element the table leaves out.
            QVERIFY(!control<QRadioButton>(QStringLiteral("radioBtn_Source16FFT%1").arg(window))->isHidden());
            QVERIFY(control<QRadioButton>(QStringLiteral("radioBtn_Source17FFT%1").arg(window))->isHidden());
        }
        sendConfiguration(true);
        showPage();
        QVERIFY(!control<QRadioButton>("radioBtn_Source33FFT1")->isHidden());
    }

    void pulseTorqueInputFallsBackToU1()
    {
        act(QStringLiteral("click:radioBtn_Source33FFT2"));
        commands();
        GPowerConfigMotor::instance()->setTorqueType(0, 2);
        // Nobody clicked here: the page itself replaces the lost source by U1 and sends the
        // command for the one window that used it.
        QCOMPARE(commands(), QStringList{QStringLiteral("DISPlay:FFT:ITEM:SOURce FFT2, U1")});
        QCOMPARE(m_fft->getFFTSetting(1).objectIndex, 0);
        for (int window = 1; window <= 4; ++window)
            QVERIFY(!control<QRadioButton>(QStringLiteral("radioBtn_Source33FFT%1").arg(window))->isEnabled());
        // Going back to type 1 enables the button again and also leaves the shared motor
        // configuration as the other tests expect it.
        GPowerConfigMotor::instance()->setTorqueType(0, 1);
        QVERIFY(control<QRadioButton>("radioBtn_Source33FFT1")->isEnabled());
    }

    void secondMotorSourceIsNamedByTheMotorMode()
    {
        m_motor->setMotorMode(1);
        for (int window = 1; window <= 4; ++window)
            QCOMPARE(control<QRadioButton>(QStringLiteral("radioBtn_Source34FFT%1").arg(window))->text(),
                     QStringLiteral("Torque2"));
        act(QStringLiteral("click:radioBtn_Source34FFT1"));
        // The word on the wire stays SPEEd although the button now reads Torque2; the motor mode
        // changes the caption, not the command.
        QCOMPARE(commands(), QStringList{QStringLiteral("DISPlay:FFT:ITEM:SOURce FFT1, SPEEd")});
        m_motor->setMotorMode(0);
        QCOMPARE(control<QRadioButton>("radioBtn_Source34FFT1")->text(), QStringLiteral("Speed1"));
    }

    // --- Window hooks and language ------------------------------------------------

    void rightClickOnTheWindowOpensTheItemPage()
    {
        // The window brings its own setting page, separate from m_page, and that one is examined
        // here.
        WinFFT window;
        window.resize(800, 600);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10));
        QApplication::sendEvent(&window, &event);
        WinFFTSetting *page = window.settingPage();
        QTRY_VERIFY(page->isVisible());
        QCOMPARE(page->title(), QStringLiteral("FFT Setting"));
        // The panel holds its whole 855 x 524 form, so no row is cut off.
        QCOMPARE(page->form().tabWidget->parentWidget()->size(), QSize(855, 524));
        QVERIFY(page->width() >= 850 && page->height() >= 560);
        QCOMPARE(page->form().tabWidget->currentWidget(), page->form().tab_Item);
        // The page in front depends on the window's state at the click; for a window fresh from
        // init() it is the one of FFT4.
        QCOMPARE(page->form().itemTabWidget->currentWidget(), page->form().windows[3].page);
        window.closeSettingWidget();
        // The page is still read after closing, so closing hides it and does not delete it.
        QVERIFY(!page->isVisible());
    }

    void languageSwitchTranslatesAllButTheFixedCaptions()
    {
        // Declared before the window and thus destroyed after it, so the window never outlives the
        // texts' translator.
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        WinFFT window;
        window.updateLanguage();
        const WinFFTSetting *page = window.settingPage();
        const Ui_WinFFTSetting &form = page->form();
        QCOMPARE(page->title(), QStringLiteral("<FFT Setting>"));
        QCOMPARE(form.label_Point->text(), QStringLiteral("<Ponit>"));
        // The leading spaces belong to the source text, which is the lookup key, so they appear
        // inside the brackets.
        QCOMPARE(form.label_StartPos->text(), QStringLiteral("<   Start Pos>"));
        QCOMPARE(form.windows[0].labelDisplay->text(), QStringLiteral("<Display>"));
        QCOMPARE(form.windows[2].xPosition[0]->text(), QStringLiteral("<Center>"));
        QCOMPARE(form.tabWidget->tabText(1), QStringLiteral("<Item>"));
        // From here on the captions carry no brackets: numbers, ratios, source names and FFT names
        // read the same in any language.
        QCOMPARE(form.radioBtn_20k->text(), QStringLiteral("20k"));
        QCOMPARE(form.radioBtn_1Ratio200->text(), QStringLiteral("1:200"));
        QCOMPARE(form.windows[1].source[5]->text(), QStringLiteral("I2"));
        QCOMPARE(form.radioBtn_C1Plus[0]->text(), QStringLiteral("FFT1"));
        QCOMPARE(form.label_C2Mul->text(), QStringLiteral("C2x FFT"));
        QCOMPARE(form.itemTabWidget->tabText(3), QStringLiteral("FFT4"));
        QCoreApplication::removeTranslator(&translator);
        // Removing the translator is followed by an explicit update, after which the plain source
        // text must be back.
        window.updateLanguage();
        QCOMPARE(page->title(), QStringLiteral("FFT Setting"));
    }

    void windowIndexComesFromTheObjectName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("window");
        QTest::newRow("btnGroup_Source3") << "btnGroup_Source3" << 2;
        QTest::newRow("lineEdit_LabelFFT4") << "lineEdit_LabelFFT4" << 3;
        // A 5 would be index 4, beyond the four windows, so the result falls back to 0, as it does
        // for a name without a digit.
        QTest::newRow("digit out of range") << "x5" << 0;
        QTest::newRow("no digit") << "lineEdit_Label" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void windowIndexComesFromTheObjectName()
    {
        QFETCH(QString, name);
        QFETCH(int, window);
        QObject object;
        object.setObjectName(name);
        QCOMPARE(WinFFTSetting::windowIndexOf(&object), window);
    }
};

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(FftSettingTest)
#include "tst_fftsetting.moc"
