// The storage panel's Control setting and Save setting forms and the copy
// dialog, on their own: what the user can type, what each edit emits, and
// which copies the dialog lets through.
#include "ConfigModelHost.h"
#include "ControlSettingWidget.h"
#include "GPowerAnalyzer.h"
#include "LineEdits.h"
#include "MessageBoxAnswers.h"
#include "SaveSettingWidget.h"
#include "StoreCopyItem.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The main window's part: where store runs go.
class PositionHost : public ConfigModelHost
{
public:
    // No window stands behind this host, so there is no view to return and messages are dropped.
    View *getSettingView() override { return nullptr; }
    void showMessage(const QString &, const QString &) override {}
    // Read afresh on each call, so a test can switch the store position while a dialog is alive.
    int saveFilePosition() const override { return position; }
    int position = SaveToPc;
};

// Puts a configuration in force in which the element mask is the one field set. Bit 0 stands for
// element 1, so 0x0B (binary 1011) means elements 1, 2 and 4.
void applyElements(quint32 elementMask)
{
    // Static storage keeps the address given to applyConfig valid after the return. The assignment
    // below wipes what an earlier call left in the table.
    static CONFIG_TABLE_TYPE table;
    table = {};
    table.header.elementMask = elementMask;
    GPowerAnalyzer::instance()->applyConfig(&table);
}

// Returns the texts of the offered target boxes in the order of their numbers, which the
// comparisons depend on.
QStringList shownTargets(const StoreCopyItem &dialog)
{
    QStringList texts;
    for (int box = 1; box <= StoreCopyItem::TargetBoxCount; ++box) {
        // The object names count from 1, hence the inclusive loop. The result is used without a
        // null check, so a box must exist for each number up to TargetBoxCount.
        auto *target = dialog.findChild<QCheckBox *>(QStringLiteral("element_%1").arg(box));
        // Asks whether the box would appear if the dialog were shown. The dialog is still hidden
        // at this point, so isVisible() would be false for every box.
        if (target->isVisibleTo(&dialog))
            texts << target->text();
    }
    return texts;
}

// Ticks offered boxes by their text. A target that matches no visible box is passed over silently
// and only shows up later, when the emitted targets are compared.
void tick(StoreCopyItem &dialog, const QStringList &targets)
{
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
        if (box->isVisibleTo(&dialog) && targets.contains(box->text()))
            box->setChecked(true);
    }
}

// These two are compared with the title and text of the message box, so they have to follow any
// change of wording in the dialog.
const char ErrorTitle[] = "Error";
const char LimitText[] = "The items has reached its upper limit.";

} // namespace

// Lets a QVariant hold the int pointer that sigCurColCount carries; the spy stores it that way and
// value<int *>() takes it out again.
Q_DECLARE_METATYPE(int *)

class TestStoragePages : public QObject
{
    Q_OBJECT

private:
    PositionHost m_host;

    // Finds a control by object name and type, and a wrong type counts as not found. It aborts
    // through qFatal because QVERIFY leaves the function with a bare return, which does not
    // compile where a value must be returned.
    template <class Control>
    static Control *child(QWidget *form, const QString &name)
    {
        auto *control = form->findChild<Control *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }

private slots:
    void initTestCase()
    {
        // The type has to be known to the meta-object system before a QSignalSpy is set on a
        // signal that carries it.
        qRegisterMetaType<int *>();
        ConfigModelHost::setCurrent(&m_host);
    }
    // The host is a member of this object, so the global pointer is cleared before the member goes
    // away.
    void cleanupTestCase() { ConfigModelHost::setCurrent(nullptr); }
    // Runs after each test and each data row. The message box is a single shared instance, so one
    // left open by a refused copy would be taken for the message of the next row.
    void cleanup()
    {
        MessageBoxInfo::instance()->hide();
        m_host.position = ConfigModelHost::SaveToPc;
    }

    void timeFieldsClampTheDayAndEmitLocalTime_data();
    void timeFieldsClampTheDayAndEmitLocalTime();
    void validatorsRefuseImpossibleMonthsAndHours();
    void modeButtonsEmitTheirIdOnEveryClick();
    void eventPickEmitsButTheModulesEventDoesNot();
    void savePageEmitsItsChoicesAndBoundsItsTexts();
    void copyDialogOffersTheOtherUnitsOfTheSourcesKind_data();
    void copyDialogOffersTheOtherUnitsOfTheSourcesKind();
    void copyIsRefusedBeyondTheColumnLimit_data();
    void copyIsRefusedBeyondTheColumnLimit();
    void emptyUnitListCopiesNothing();
};

void TestStoragePages::timeFieldsClampTheDayAndEmitLocalTime_data()
{
    QTest::addColumn<bool>("end");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("shownDay");
    QTest::addColumn<QString>("dayPattern");
    QTest::addColumn<QDateTime>("emitted");

    const auto at = [](int y, int m, int d, int hh, int mm, int ss) {
        return QDateTime(QDate(y, m, d), QTime(hh, mm, ss), Qt::LocalTime);
    };
    // The patterns are compared as text, not by what they match, so merely reordering the
    // alternatives in the form breaks these rows. A single digit is allowed in each so that a
    // two-digit day can be typed key by key.
    const QString leapFebruary = QStringLiteral("([1-2][0-9]|0[1-9]|[1-9]|0|s*)");
    const QString february = QStringLiteral("([2][0-8]|[1][0-9]|0[1-9]|[1-9]|0|s*)");
    const QString thirty = QStringLiteral("(3[0]|[1-2][0-9]|0[1-9]|[1-9]|0|s*)");
    const QString thirtyOne = QStringLiteral("(3[0-1]|[1-2][0-9]|0[1-9]|[1-9]|0|s*)");
    // Day 31 does not exist in February 2024, so the field is lowered to 29 and the emitted time
    // uses the lowered day.
    QTest::newRow("leap February") << false << QStringList{"2024", "2", "31", "13", "45", "07"} << "29"
                                   << leapFebruary << at(2024, 2, 29, 13, 45, 7);
    // 2100 divides by 100 but not by 400, so February ends on the 28th; 2000 in the next row
    // divides by 400 and keeps the 29th.
    QTest::newRow("2100 is no leap year") << false << QStringList{"2100", "2", "29", "0", "0", "0"} << "28"
                                          << february << at(2100, 2, 28, 0, 0, 0);
    QTest::newRow("2000 is a leap year") << true << QStringList{"2000", "02", "31", "23", "59", "59"} << "29"
                                         << leapFebruary << at(2000, 2, 29, 23, 59, 59);
    QTest::newRow("April has 30 days") << false << QStringList{"2024", "4", "31", "8", "0", "0"} << "30" << thirty
                                       << at(2024, 4, 30, 8, 0, 0);
    QTest::newRow("December keeps 31") << true << QStringList{"2024", "12", "31", "8", "0", "0"} << "31"
                                       << thirtyOne << at(2024, 12, 31, 8, 0, 0);
    // Empty hour, minute and second count as zero. The day stays "5" and is not padded to "05".
    QTest::newRow("empty clock is midnight") << false << QStringList{"2024", "6", "5", "", "", ""} << "5" << thirty
                                             << at(2024, 6, 5, 0, 0, 0);
    // The invalid QDateTime is the mark for "nothing may be emitted". Without a real month the day
    // is left as typed and its pattern falls back to 31 days.
    QTest::newRow("month 0 names no day") << false << QStringList{"2024", "0", "5", "1", "2", "3"} << "5"
                                          << thirtyOne << QDateTime();
    QTest::newRow("empty day names no day") << true << QStringList{"2024", "5", "", "1", "2", "3"} << ""
                                            << thirtyOne << QDateTime();
}

void TestStoragePages::timeFieldsClampTheDayAndEmitLocalTime()
{
    QFETCH(bool, end);
    QFETCH(QStringList, fields);
    QFETCH(QString, shownDay);
    QFETCH(QString, dayPattern);
    QFETCH(QDateTime, emitted);

    ControlSettingWidget form;
    QSignalSpy starts(&form, &ControlSettingWidget::storeStartTimeChanged);
    QSignalSpy ends(&form, &ControlSettingWidget::storeEndTimeChanged);
    const QString prefix = end ? QStringLiteral("storeFinishTime") : QStringLiteral("storeStartTime");
    // Fields are numbered from 1 in the order year, month, day, hour, minute, second, so index 2
    // of the list goes to field 3, the day.
    for (int field = 0; field < ControlSettingWidget::TimeFieldCount; ++field)
        child<BaseLineEdit>(&form, prefix + QString::number(field + 1))->setText(fields[field]);
    // Return in the year field, as a user ends the edit.
    QTest::keyClick(child<QLineEdit>(&form, prefix + '1'), Qt::Key_Return);

    auto *day = child<StringLineEdit>(&form, prefix + '3');
    QCOMPARE(day->text(), shownDay);
    QCOMPARE(day->charLimit(), dayPattern);
    QSignalSpy &mine = end ? ends : starts;
    // The start and end fields have separate signals, and an edit on one side must stay silent on
    // the other.
    QCOMPARE((end ? starts : ends).count(), 0);
    // Leaving here also keeps the comparison below from reading the first entry of an empty spy.
    if (!emitted.isValid()) {
        QCOMPARE(mine.count(), 0);
        return;
    }
    QCOMPARE(mine.count(), 1);
    // The signal carries milliseconds since the epoch. The expected value is built from local time
    // too, so the test holds in whatever time zone it runs.
    QCOMPARE(mine.at(0).at(0).toLongLong(), emitted.toMSecsSinceEpoch());
}

void TestStoragePages::validatorsRefuseImpossibleMonthsAndHours()
{
    ControlSettingWidget form;
    struct Typed
    {
        const char *field;
        const char *keys;
        const char *kept;
    };
    const Typed rows[] = {
        {"storeStartTime2", "13", "1"}, {"storeFinishTime2", "12", "12"}, {"storeStartTime4", "24", "2"},
        {"storeFinishTime4", "23", "23"}, {"storeStartTime5", "60", "6"}, {"storeFinishTime6", "59", "59"},
        {"storeStartTime3", "32", "3"},
    };
    // Keys are sent one by one, so a refused key leaves the text before it: "13" as a month keeps
    // "1", and "24" as an hour keeps "2".
    for (const Typed &row : rows) {
        auto *field = child<QLineEdit>(&form, QLatin1String(row.field));
        // Typing adds to what the field already holds, so any initial text has to go first.
        field->clear();
        QTest::keyClicks(field, QLatin1String(row.keys));
        QCOMPARE(field->text(), QLatin1String(row.kept));
    }
    auto *count = child<IntLineEdit>(&form, "storeCount");
    QCOMPARE(count->minimum(), 1);
    QCOMPARE(count->maximum(), 9999999);
    QCOMPARE(child<IntLineEdit>(&form, "storeInterval1")->maximum(), 1000);
    QCOMPARE(child<IntLineEdit>(&form, "storeStartTime1")->minimum(), 1970);
    QCOMPARE(child<IntLineEdit>(&form, "storeFinishTime1")->maximum(), 3000);
}

void TestStoragePages::modeButtonsEmitTheirIdOnEveryClick()
{
    ControlSettingWidget form;
    QSignalSpy modes(&form, &ControlSettingWidget::storeModeChanged);
    const char *const buttons[] = {"manualRadioBtn", "realTimeRadioBtn", "integSyncRadioBtn", "eventRadioBtn",
                                   "singleShotRadioBtn"};
    // The manual mode is checked from the start, which makes the first click below a click on a
    // button that is already checked.
    QCOMPARE(child<QButtonGroup>(&form, "storeMode")->checkedId(), 0);
    for (const char *name : buttons)
        child<QRadioButton>(&form, QLatin1String(name))->click();
    child<QRadioButton>(&form, "singleShotRadioBtn")->click();
    QList<int> ids;
    for (const QList<QVariant> &emitted : qAsConst(modes))
        ids << emitted.at(0).toInt();
    // Two of the six clicks change nothing: the first on manual and the last on single shot. Both
    // still emit, so a signal tied to a change of state would fail here. The inner parentheses
    // keep the macro from splitting the list at its commas.
    QCOMPARE(ids, (QList<int>{0, 1, 2, 3, 4, 4}));

    QSignalSpy intervals(&form, &ControlSettingWidget::storeIntervalChanged);
    child<BaseLineEdit>(&form, "storeInterval1")->setText("1");
    child<BaseLineEdit>(&form, "storeInterval3")->setText("30");
    // Setting the texts emits nothing; Return in one field sends the whole interval.
    QTest::keyClick(child<QLineEdit>(&form, "storeInterval3"), Qt::Key_Return);
    QCOMPARE(intervals.count(), 1);
    // The middle field was never filled and counts as 0.
    QCOMPARE(intervals.at(0), (QList<QVariant>{1, 0, 30}));
}

void TestStoragePages::eventPickEmitsButTheModulesEventDoesNot()
{
    ControlSettingWidget form;
    auto *events = child<QComboBox>(&form, "storeEvent");
    QCOMPARE(events->count(), 8);
    QCOMPARE(events->itemText(0), QStringLiteral("Event<1>"));
    QSignalSpy picked(&form, &ControlSettingWidget::storeEventChanged);
    events->setCurrentIndex(2);
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toString(), QStringLiteral("Event<3>"));

    // An event set from outside moves the selection, index 4 for Event<5>, but must not be
    // reported as the user's pick, or the value would be sent straight back.
    form.onUpdateStoreEventType(QStringLiteral("Event<5>"));
    QCOMPARE(events->currentIndex(), 4);
    QCOMPARE(picked.count(), 1);
    // The user's next pick is heard again.
    events->setCurrentIndex(7);
    // Fails if the update above left the combo box's signal blocked.
    QCOMPARE(picked.count(), 2);
    QCOMPARE(picked.at(1).at(0).toString(), QStringLiteral("Event<8>"));
}

void TestStoragePages::savePageEmitsItsChoicesAndBoundsItsTexts()
{
    SaveSettingWidget form;
    QSignalSpy naming(&form, &SaveSettingWidget::namingModeChanged);
    QSignalSpy dump(&form, &SaveSettingWidget::transferModeChanged);
    QSignalSpy drive(&form, &SaveSettingWidget::storageLoactionChange);
    child<QRadioButton>(&form, "CustomRadioBtn")->click();
    child<QRadioButton>(&form, "CustomRadioBtn")->click();
    child<QRadioButton>(&form, "NumRadioBtn")->click();
    child<QRadioButton>(&form, "ManualRadioBtn")->click();
    child<QRadioButton>(&form, "UsbRadioBtn")->click();
    // Two clicks on the same naming button plus one on another give three signals, with ids 2, 2
    // and 1.
    QCOMPARE(naming.count(), 3);
    QCOMPARE(naming.at(0).at(0).toInt(), 2);
    QCOMPARE(naming.at(1).at(0).toInt(), 2);
    QCOMPARE(naming.at(2).at(0).toInt(), 1);
    QCOMPARE(dump.at(0).at(0).toInt(), 1);
    QCOMPARE(drive.at(0).at(0).toInt(), 1);

    auto *fileName = child<QLineEdit>(&form, "FileName");
    // Twenty-one letters are typed and the last one, "u", is refused, which fixes the limit at 20.
    QTest::keyClicks(fileName, QStringLiteral("abcdefghijklmnopqrstu"));
    QCOMPARE(fileName->text(), QStringLiteral("abcdefghijklmnopqrst"));
    QSignalSpy names(&form, &SaveSettingWidget::fileNameChanged);
    QTest::keyClick(fileName, Qt::Key_Return);
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("abcdefghijklmnopqrst"));

    auto *notes = child<QLineEdit>(&form, "Notes");
    const QString eighteen = QStringLiteral("a-b+c*/[x]|{}<\"'?=");
    // Guards the test's own string: it has to fill the notes field exactly, so that the "z" typed
    // next is the first character too many.
    QCOMPARE(eighteen.size(), 18);
    QTest::keyClicks(notes, eighteen);
    QCOMPARE(notes->text(), eighteen);
    QTest::keyClicks(notes, QStringLiteral("z"));
    QCOMPARE(notes->text(), eighteen);
    notes->clear();
    // The semicolon and the backquote are refused one at a time, while the letters around them
    // still get in.
    QTest::keyClicks(notes, QStringLiteral("ok;`x"));
    QCOMPARE(notes->text(), QStringLiteral("okx"));

    QSignalSpy noteTexts(&form, &SaveSettingWidget::noteChanged);
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClick(notes, Qt::Key_Return);
    // Return reports the note each time, even when its text has not changed.
    QCOMPARE(noteTexts.count(), 2);
    QCOMPARE(noteTexts.at(1).at(0).toString(), QStringLiteral("okx"));
}

void TestStoragePages::copyDialogOffersTheOtherUnitsOfTheSourcesKind_data()
{
    QTest::addColumn<quint32>("elementMask");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("offered");

    const QStringList oneTwoFour{"Element 1", "Element 2", "Element 4"};
    // The source itself is left out, and element 3 is missing because its bit is not set in 0x0B.
    QTest::newRow("elements 1, 2, 4") << 0x0Bu << oneTwoFour << "Element 2"
                                      << QStringList{"Element 1", "Element 4"};
    // setItems already selects the first unit, so choosing it again changes nothing in the combo
    // box; the offered boxes must be right from setItems alone.
    QTest::newRow("first element") << 0x0Bu << oneTwoFour << "Element 1" << QStringList{"Element 2", "Element 4"};
    QTest::newRow("single element") << 0x01u << QStringList{"Element 1"} << "Element 1" << QStringList{};
    // Wiring units are copied among themselves, so ΣA offers ΣB and none of the elements.
    QTest::newRow("wiring units") << 0x0Fu
                                  << QStringList{"Element 1", "Element 2", "Element 3", "Element 4", "ΣA", "ΣB"}
                                  << "ΣA" << QStringList{"ΣB"};
    QTest::newRow("eight elements") << 0xFFu
                                    << QStringList{"Element 1", "Element 2", "Element 3", "Element 4", "Element 5",
                                                   "Element 6", "Element 7", "Element 8"}
                                    << "Element 8"
                                    << QStringList{"Element 1", "Element 2", "Element 3", "Element 4", "Element 5",
                                                   "Element 6", "Element 7"};
}

void TestStoragePages::copyDialogOffersTheOtherUnitsOfTheSourcesKind()
{
    QFETCH(quint32, elementMask);
    QFETCH(QStringList, units);
    QFETCH(QString, source);
    QFETCH(QStringList, offered);

    applyElements(elementMask);
    StoreCopyItem dialog;
    dialog.setItems(units);
    QCOMPARE(dialog.findChild<QComboBox *>("comboBox")->currentText(), units.first());
    dialog.findChild<QComboBox *>("comboBox")->setCurrentText(source);
    QCOMPARE(shownTargets(dialog), offered);
    // Neither filling the dialog nor changing the source may leave a target ticked.
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        QVERIFY(!box->isChecked());
}

void TestStoragePages::copyIsRefusedBeyondTheColumnLimit_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("countsAfter");

    // Counts are indexed by unit: element 1 is at 0, element 2 at 1, and these rows place ΣA at 9
    // and ΣB at 10.
    const QList<int> fiveThousandTwice{5000, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The same rows run for both store positions; the suffix keeps their names apart in the
    // output.
    for (int position : {0, 1}) {
        const QByteArray at = position ? " on the instrument" : " on the computer";
        // 5000 for each of elements 1, 2 and 3 makes 15000, below the limit of 16384.
        QTest::newRow("1 to 3" + at) << position << fiveThousandTwice << "Element 1" << QStringList{"Element 3"}
                                     << true
                                     << QList<int>{5000, 5000, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // A fourth 5000 makes 20000, so the whole copy is refused; element 3 is not filled even
        // though it would fit alone.
        QTest::newRow("1 to 3 and 4" + at) << position << fiveThousandTwice << "Element 1"
                                           << QStringList{"Element 3", "Element 4"} << false << fiveThousandTwice;
        // Without a target the sum stays at 10000. The dialog accepts and still emits its signals,
        // with an empty target list.
        QTest::newRow("nothing ticked" + at) << position << fiveThousandTwice << "Element 2" << QStringList{}
                                             << true << fiveThousandTwice;
        // The wiring units count towards the same sum: 5000 + 5000 + 4000 + 4000 = 18000 is too
        // much.
        QTest::newRow("ΣA to ΣB counted" + at)
            << position << QList<int>{5000, 5000, 0, 0, 0, 0, 0, 0, 0, 4000, 100, 0, 0} << "ΣA" << QStringList{"ΣB"}
            << false << QList<int>{5000, 5000, 0, 0, 0, 0, 0, 0, 0, 4000, 100, 0, 0};
        // A copy replaces the target's count and does not add to it: ΣA falls from 4000 to 100,
        // giving 10200 in total.
        QTest::newRow("ΣB to ΣA within" + at)
            << position << QList<int>{5000, 5000, 0, 0, 0, 0, 0, 0, 0, 4000, 100, 0, 0} << "ΣB" << QStringList{"ΣA"}
            << true << QList<int>{5000, 5000, 0, 0, 0, 0, 0, 0, 0, 100, 100, 0, 0};
    }
    // Exactly at the limit still fits.
    QTest::newRow("sum of exactly 16384") << 0 << QList<int>{8192, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
                                          << "Element 1" << QStringList{"Element 2"} << true
                                          << QList<int>{8192, 8192, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

void TestStoragePages::copyIsRefusedBeyondTheColumnLimit()
{
    QFETCH(int, position);
    QFETCH(QList<int>, counts);
    QFETCH(QString, source);
    QFETCH(QStringList, targets);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, countsAfter);

    applyElements(0x0F);
    StoreCopyItem dialog;
    // The other row must stay apart: fill it first with counts that would refuse everything.
    m_host.position = position ? ConfigModelHost::SaveToPc : ConfigModelHost::SaveToInstrument;
    // setElemColCount writes to the row of the host's current position, so the position is
    // switched before each of the two loops.
    for (int unit = 0; unit < StoreCopyItem::UnitCount; ++unit)
        dialog.setElemColCount(unit, 16000);
    m_host.position = position;
    for (int unit = 0; unit < StoreCopyItem::UnitCount; ++unit)
        dialog.setElemColCount(unit, counts[unit]);

    dialog.setItems({"Element 1", "Element 2", "Element 3", "Element 4", "ΣA", "ΣB"});
    dialog.findChild<QComboBox *>("comboBox")->setCurrentText(source);
    // Ticks come after the source is chosen, because the source decides which boxes are offered.
    tick(dialog, targets);
    // The spies are set after the preparation, so they count just what Confirm causes.
    QSignalSpy copied(&dialog, &StoreCopyItem::copiedItemFromTo);
    QSignalSpy columns(&dialog, &StoreCopyItem::sigCurColCount);
    // The dialog has to be visible first, or the check that Confirm closed it would prove nothing.
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>("Confirm"), Qt::LeftButton);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(copied.count(), accepted ? 1 : 0);
    QCOMPARE(columns.count(), accepted ? 1 : 0);
    QCOMPARE(messageShown(ErrorTitle, LimitText), !accepted);
    if (accepted) {
        QCOMPARE(copied.at(0).at(0).toString(), source);
        QCOMPARE(copied.at(0).at(1).toStringList(), targets);
        // The spy holds the pointer and not the numbers, so the array is read while the dialog is
        // still alive.
        const int *reported = columns.at(0).at(0).value<int *>();
        for (int unit = 0; unit < StoreCopyItem::UnitCount; ++unit)
            QCOMPARE(reported[unit], countsAfter[unit]);
    }
    // Checked after a refusal too: the counts must then be the ones set at the start, and the
    // other position's row must still hold its 16000s.
    for (int unit = 0; unit < StoreCopyItem::UnitCount; ++unit) {
        QCOMPARE(dialog.colCount(position, unit), countsAfter[unit]);
        QCOMPARE(dialog.colCount(1 - position, unit), 16000);
    }
}

void TestStoragePages::emptyUnitListCopiesNothing()
{
    applyElements(0x03);
    StoreCopyItem dialog;
    dialog.setItems({"Element 1", "Element 2"});
    // The second call must take away the boxes the first one offered, not just empty the combo
    // box.
    dialog.setItems({});
    QVERIFY(shownTargets(dialog).isEmpty());
    QSignalSpy copied(&dialog, &StoreCopyItem::copiedItemFromTo);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>("Confirm"), Qt::LeftButton);
    // With no source unit nothing is emitted, unlike a confirm that has a source but no ticked
    // target.
    QCOMPARE(copied.count(), 0);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestStoragePages)
#include "tst_storagepages.moc"
