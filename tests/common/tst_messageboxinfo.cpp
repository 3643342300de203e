/*
 * Checks the one shared message box: its answers, when it refuses a second message, and where it
 * appears. Information boxes return at once and are checked in line. The other types block inside
 * showMessage() until answered, so a test first arms whenShown(), whose timer fires in the event
 * loop of that call and acts on the box from within. Since the same box serves every test,
 * cleanup() hides it between them.
 */
#include "MessageBoxInfo.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// Answers a waiting box the way a person would: the buttons act on pressed.
class TestMessageBoxInfo : public QObject
{
    Q_OBJECT

private:
    // Never shown itself; the box can be visible all the same only because it is a window of its
    // own, which it must stay.
    QWidget m_host;

    static MessageBoxInfo *box() { return MessageBoxInfo::instance(); }
    static QPushButton *button(const char *name) { return box()->findChild<QPushButton *>(name); }
    static QString label(const char *name) { return box()->findChild<QLabel *>(name)->text(); }

    static void whenShown(std::function<void()> act)
    {
        QTimer::singleShot(0, box(), [act] {
            QTRY_VERIFY(box()->isVisible());
            act();
        });
    }

private slots:
    void initTestCase()
    {
        m_host.setGeometry(100, 100, 800, 600);
        MessageBoxInfo::setHostWindow(&m_host);
        QCOMPARE(box()->parentWidget(), &m_host);
        QCOMPARE(box(), MessageBoxInfo::instance());
    }

    void cleanup()
    {
        // An open box refuses its own text: without this the second placement row, which shows the
        // same text as the first, would be refused.
        box()->hide();
    }

    void answers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("question ok") << 2 << "okButton" << 1;
        QTest::newRow("question cancel") << 2 << "cancelButton" << 0;
        QTest::newRow("question escape") << 2 << "escape" << 0;
        QTest::newRow("acknowledge ok") << 3 << "okButton" << 1;
        QTest::newRow("acknowledge escape") << 3 << "escape" << 0;
    }
    void answers()
    {
        QFETCH(int, type);
        QFETCH(QString, press);
        QFETCH(int, result);
        // Read while the box is open; once it is hidden, isVisible() is false for its children
        // too.
        bool cancelShown = false;
        whenShown([&] {
            cancelShown = button("cancelButton")->isVisible();
            if (press == "escape")
                QTest::keyClick(box(), Qt::Key_Escape);
            else
                QTest::mousePress(button(qPrintable(press)), Qt::LeftButton);
        });
        QCOMPARE(box()->showMessage("Title", "Question?", type, nullptr), result);
        QCOMPARE(cancelShown, type == MessageBoxInfo::Question);
        QVERIFY(!box()->isVisible());
    }

    void informationReturnsAtOnceAndStaysOpen()
    {
        QCOMPARE(box()->showMessage("Error", "Connection failed", MessageBoxInfo::Information, nullptr), 0);
        QVERIFY(box()->isVisible());
        QVERIFY(!button("cancelButton")->isVisible());
        QTest::mousePress(button("okButton"), Qt::LeftButton);
        QVERIFY(!box()->isVisible());
    }

    void refusesDuplicateText()
    {
        QCOMPARE(box()->showMessage("A", "same", MessageBoxInfo::Information, nullptr, "detail one"), 0);
        QCOMPARE(box()->showMessage("B", "same", MessageBoxInfo::Information, nullptr), MessageBoxInfo::Refused);
        // A refused call must leave title and detail as the first call set them.
        QCOMPARE(label("titleLabel"), QString("A"));
        QCOMPARE(label("detailLabel"), QString("detail one"));

        box()->hide();
        QCOMPARE(box()->showMessage("B", "same", MessageBoxInfo::Information, nullptr), 0);
        QCOMPARE(label("titleLabel"), QString("B"));
        QVERIFY(label("detailLabel").isEmpty());
    }

    void refusesSecondQuestionWhateverItsText()
    {
        int nested = 42;
        whenShown([&] {
            // Runs inside the first question's wait and must return at once, as nothing here would
            // answer a second one.
            nested = box()->showMessage("Other", "another question", MessageBoxInfo::Question, nullptr);
            QCOMPARE(label("messageLabel"), QString("first question"));
            QTest::mousePress(button("okButton"), Qt::LeftButton);
        });
        QCOMPARE(box()->showMessage("T", "first question", MessageBoxInfo::Question, nullptr), 1);
        QCOMPARE(nested, MessageBoxInfo::Refused);
    }

    void questionReplacesInformation()
    {
        QCOMPARE(box()->showMessage("Info", "some info", MessageBoxInfo::Information, nullptr), 0);
        // The information box is already visible, but the timer cannot fire before the question's
        // event loop runs, so the press answers the question.
        whenShown([] { QTest::mousePress(button("okButton"), Qt::LeftButton); });
        QCOMPARE(box()->showMessage("Q", "Sure?", MessageBoxInfo::Question, nullptr), 1);
        QCOMPARE(label("messageLabel"), QString("Sure?"));
    }

    void centresOnHostButNeverNegative_data()
    {
        QTest::addColumn<QRect>("host");
        QTest::addColumn<QPoint>("expected");
        // The numbers fit a box of 500 by 180: (800 - 500) / 2 = 150 and (600 - 180) / 2 = 210. On
        // the small host the same sum gives -100 and -40, both raised to 0.
        QTest::newRow("centred") << QRect(100, 100, 800, 600) << QPoint(100 + 150, 100 + 210);
        QTest::newRow("small host at origin") << QRect(0, 0, 300, 100) << QPoint(0, 0);
    }
    void centresOnHostButNeverNegative()
    {
        QFETCH(QRect, host);
        QFETCH(QPoint, expected);
        m_host.setGeometry(host);
        QCOMPARE(box()->showMessage("T", "placed", MessageBoxInfo::Information, nullptr), 0);
        QCOMPARE(box()->pos(), expected);
        QCOMPARE(box()->detailWidth(), 400);
    }
};

QTEST_MAIN(TestMessageBoxInfo)
#include "tst_messageboxinfo.moc"
