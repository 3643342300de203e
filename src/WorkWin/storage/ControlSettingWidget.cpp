/*
 * Lays out the store settings form at fixed positions and turns finished edits into typed signals.
 * The constructor builds the rows, names the controls and connects them, then retranslate() puts
 * in the texts. A start or end time is spread over six fields, so an edit in one of them makes
 * timeOf() read the whole set, adjust the day to the month and produce one millisecond value, or
 * nothing if the fields name no valid time. The event box is the one control whose connection is
 * taken down while the module writes to it.
 */
#include "ControlSettingWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "LineEdits.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QRegularExpression>

namespace {

constexpr const char *Context = "controlSetting";
constexpr QSize FormSize(711, 530);
constexpr int FieldMaximumWidth = 56;
constexpr int CountBottom = 1;
constexpr int CountTop = 9999999;
constexpr int IntervalHourTop = 1000;
constexpr int MinuteSecondTop = 59;
constexpr int YearBottom = 1970;
constexpr int YearTop = 3000;

const char MonthPattern[] = "(1[0-2]|0[1-9]|[1-9]|0|s*)";
const char HourPattern[] = "[0-9]$|^[0-1][0-9]$|^[2][0-3]|0|s*";
const char MinuteSecondPattern[] = "[0-9]$|^[0-5][0-9]|0|s*";
const char LeapFebruaryDays[] = "([1-2][0-9]|0[1-9]|[1-9]|0|s*)";
const char FebruaryDays[] = "([2][0-8]|[1][0-9]|0[1-9]|[1-9]|0|s*)";
const char ThirtyDays[] = "(3[0]|[1-2][0-9]|0[1-9]|[1-9]|0|s*)";
const char ThirtyOneDays[] = "(3[0-1]|[1-2][0-9]|0[1-9]|[1-9]|0|s*)";

// Month, day, hour, minute, second: the fields after the year.
const char *const TimePatterns[ControlSettingWidget::TimeFieldCount - 1] = {
    MonthPattern, ThirtyOneDays, HourPattern, MinuteSecondPattern, MinuteSecondPattern};
// Indexes into TimeFields::fields, which leaves out the year: 0 is the month, 1 the day, and 2 to
// 4 are hour, minute and second.
constexpr int MonthField = 0;
constexpr int DayField = 1;

struct Caption
{
    const char *text;
    QRect place;
};
// The order matters: m_titles is filled in this order, and retranslate() pairs label and text by
// index.
const Caption Captions[] = {
    {"Mode", QRect(20, 20, 110, 25)},   {"Count", QRect(20, 80, 110, 25)},
    {"Event", QRect(20, 140, 110, 25)}, {"Interal", QRect(20, 200, 110, 25)},
    {"Real-Time Control", QRect(20, 265, 200, 25)}, {"Start", QRect(40, 310, 90, 25)},
    {"End", QRect(40, 370, 90, 25)},
};
const int DividerTops[] = {62, 122, 182, 242};

struct ModeSpec
{
    const char *objectName;
    const char *text;
};
// A mode's position here is its button id and so the number that storeModeChanged() carries, for
// example 2 for "Integ Sync". Reordering the rows changes what is sent.
const ModeSpec Modes[ControlSettingWidget::ModeCount] = {
    {"manualRadioBtn", "Manual"},       {"realTimeRadioBtn", "Real-Time"}, {"integSyncRadioBtn", "Integ Sync"},
    {"eventRadioBtn", "Event"},         {"singleShotRadioBtn", "Single Shot"},
};

constexpr int ControlLeft = 150;
constexpr int ModeWidth = 105;
constexpr int RowHeight = 25;
constexpr int SeparatorWidth = 12;

QString text(const char *source)
{
    return QCoreApplication::translate(Context, source);
}

template <class Edit>
Edit *edit(QWidget *parent, const QString &name)
{
    auto *field = new Edit(parent);
    // The storage module finds the controls by object name, so a changed name cuts the field off
    // from being filled.
    field->setObjectName(name);
    field->setMaximumWidth(FieldMaximumWidth);
    return field;
}

QLabel *separator(QWidget *parent, const char *mark)
{
    auto *label = new NormalTextLabel(parent);
    label->setText(QLatin1String(mark));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(SeparatorWidth);
    return label;
}

// A framed group of fields in a row, separated by the mark.
QHBoxLayout *fieldGroup(QWidget *parent, const QRect &place)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(place);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    return row;
}

// An empty field or one that holds no number reads as 0, because toInt() returns 0 on failure.
// timeOf() relies on this to recognise a missing month or day.
int number(const QLineEdit *field)
{
    return field->text().toInt();
}

} // namespace

ControlSettingWidget::ControlSettingWidget(QWidget *parent)
    : Widget(parent, false)
{
    // A name that is already set is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("controlSetting"));
    resize(FormSize);
    for (const Caption &caption : Captions) {
        auto *label = new PureTitleLabel(this);
        label->setGeometry(caption.place);
        m_titles << label;
    }
    for (int top : DividerTops)
        (new DividingLabel(this))->setGeometry(20, top, FormSize.width() - 40, 2);

    m_modeGroup = new RadioButtonGroup(this);
    m_modeGroup->setObjectName(QStringLiteral("storeMode"));
    for (int id = 0; id < ModeCount; ++id) {
        m_modes[id] = new RadioButton(this);
        m_modes[id]->setObjectName(QLatin1String(Modes[id].objectName));
        // Buttons stand 110 pixels apart: the last one, id 4, starts at 150 + 4 * 110 = 590 and
        // ends at 695, inside the form's width of 711.
        m_modes[id]->setGeometry(ControlLeft + id * (ModeWidth + 5), 20, ModeWidth, RowHeight);
        m_modeGroup->addButton(m_modes[id], id);
    }
    m_modeGroup->setIndex(0);
    // idClicked follows clicks and not setChecked(), so a mode that is set from code does not go
    // out as an edit.
    connect(m_modeGroup, &QButtonGroup::idClicked, this, &ControlSettingWidget::storeModeChanged);

    m_count = new IntLineEdit(this);
    m_count->setObjectName(QStringLiteral("storeCount"));
    m_count->setGeometry(ControlLeft, 80, 120, RowHeight);
    m_count->setRange(CountBottom, CountTop);
    connect(m_count, &QLineEdit::editingFinished, this, &ControlSettingWidget::onStoreCountChanged);

    m_event = new ComboBox(this);
    m_event->setObjectName(QStringLiteral("storeEvent"));
    m_event->setGeometry(ControlLeft, 140, 120, RowHeight);
    for (int event = 1; event <= EventCount; ++event)
        m_event->addItem(QStringLiteral("Event<%1>").arg(event));
    // Connected after the items are in: adding the first item to an empty combo box moves its
    // index from -1 to 0, which would otherwise be sent as a chosen event.
    connectEvent();

    QHBoxLayout *interval = fieldGroup(this, QRect(ControlLeft, 196, 200, 33));
    const int intervalTops[3] = {IntervalHourTop, MinuteSecondTop, MinuteSecondTop};
    for (int part = 0; part < 3; ++part) {
        if (part > 0)
            interval->addWidget(separator(this, ":"));
        m_interval[part] = edit<IntLineEdit>(this, QStringLiteral("storeInterval%1").arg(part + 1));
        m_interval[part]->setRange(0, intervalTops[part]);
        interval->addWidget(m_interval[part]);
        connect(m_interval[part], &QLineEdit::editingFinished, this, &ControlSettingWidget::onStoreIntervalChanged);
    }

    buildTime(m_start, "storeStartTime", 306);
    buildTime(m_end, "storeFinishTime", 366);
    // The layouts have moved the fields into their frames, so they are found by the recursive
    // search rather than as direct children. The pattern takes the names ending in 1 to 6, and the
    // six share one slot because a time is sent as a whole.
    for (QLineEdit *field : findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^storeStartTime\\d$"))))
        connect(field, &QLineEdit::editingFinished, this, &ControlSettingWidget::onStoreStartTimeChanged);
    for (QLineEdit *field : findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("^storeFinishTime\\d$"))))
        connect(field, &QLineEdit::editingFinished, this, &ControlSettingWidget::onStoreEndTimeChanged);

    m_now = new PushButton(this);
    m_now->setObjectName(QStringLiteral("storeTimeNow"));
    m_now->setGeometry(620, 338, 70, 30);
    connect(m_now, &QPushButton::clicked, this, &ControlSettingWidget::storeTimeNowClicked);
    // Comes last because it writes to the titles, the mode buttons and the Now button, which must
    // exist by then.
    retranslate();
}

// Builds one time row as two frames, date and clock. The year takes name suffix 1 and the
// remaining fields 2 to 6, so the day, field 1, of the start time becomes "storeStartTime3".
void ControlSettingWidget::buildTime(TimeFields &time, const char *namePrefix, int top)
{
    const QString prefix = QLatin1String(namePrefix);
    QHBoxLayout *date = fieldGroup(this, QRect(ControlLeft, top, 220, 33));
    QHBoxLayout *clock = fieldGroup(this, QRect(ControlLeft + 230, top, 220, 33));
    time.year = edit<IntLineEdit>(this, prefix + QLatin1Char('1'));
    time.year->setRange(YearBottom, YearTop);
    date->addWidget(time.year);
    for (int field = 0; field < TimeFieldCount - 1; ++field) {
        QHBoxLayout *row = field < DayField + 1 ? date : clock;
        // The hour (field 2) opens the clock frame and so has no separator before it. Month and
        // day get "-", minute and second get ":".
        if (field != DayField + 1)
            row->addWidget(separator(this, field <= DayField ? "-" : ":"));
        time.fields[field] = edit<StringLineEdit>(this, prefix + QString::number(field + 2));
        time.fields[field]->setCharLimit(QLatin1String(TimePatterns[field]));
        row->addWidget(time.fields[field]);
    }
}

void ControlSettingWidget::retranslate()
{
    setWindowTitle(text("Form"));
    for (int index = 0; index < m_titles.size(); ++index)
        m_titles[index]->setText(text(Captions[index].text));
    for (int id = 0; id < ModeCount; ++id)
        m_modes[id]->setText(text(Modes[id].text));
    m_now->setText(text("Now"));
}

int ControlSettingWidget::dayLimit(int year, int month)
{
    constexpr int February = 2;
    if (month == February) {
        // The Gregorian rule: 2024 and 2000 give 29 days, 2023 and 2100 give 28.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

QString ControlSettingWidget::dayPattern(int year, int month)
{
    // Chosen by the day limit, so that the expression and the clamping in timeOf() follow the same
    // calendar rule.
    switch (dayLimit(year, month)) {
    case 29:
        return QLatin1String(LeapFebruaryDays);
    case 28:
        return QLatin1String(FebruaryDays);
    case 30:
        return QLatin1String(ThirtyDays);
    default:
        return QLatin1String(ThirtyOneDays);
    }
}

// Reads the fields and also writes to the day field; the const reference protects the pointers,
// not the widgets behind them. On false, msecs is left as it was.
bool ControlSettingWidget::timeOf(const TimeFields &time, qlonglong &msecs)
{
    const int year = number(time.year);
    const int month = number(time.fields[MonthField]);
    StringLineEdit *dayField = time.fields[DayField];
    int day = number(dayField);
    const int limit = dayLimit(year, month);
    // Cuts a day that is too large down to the month's last: 31 in February 2023 becomes 28. A day
    // of 0 passes through and is rejected below.
    day = qMin(day, limit);
    dayField->setCharLimit(dayPattern(year, month));
    // An empty day stays empty rather than turning into "0".
    if (!dayField->text().isEmpty())
        dayField->setText(QString::number(day));
    // Month or day 0 (or empty) names no day: nothing is sent, so the module
    // keeps the time it holds.
    const QDate date(year, month, day);
    // Empty clock fields read as 0, so a time left blank means midnight.
    const QTime clock(number(time.fields[2]), number(time.fields[3]), number(time.fields[4]));
    if (month < 1 || day < 1 || !date.isValid() || !clock.isValid())
        return false;
    // The fields are taken as local time, so the same entry gives a different value in another
    // time zone.
    msecs = QDateTime(date, clock, Qt::LocalTime).toMSecsSinceEpoch();
    return true;
}

void ControlSettingWidget::onUpdateStoreEventType(QString eventType)
{
    // With the connection left in place, an index change caused by the new text would be emitted
    // as storeEventChanged and return to the module as if the user had made it.
    disconnect(m_eventConnection);
    m_event->setText(eventType);
    connectEvent();
}

// The handle is kept because a lambda connection can't be broken by naming its slot. Calling this
// again without disconnecting first would send each choice twice.
void ControlSettingWidget::connectEvent()
{
    m_eventConnection = connect(m_event, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                [this](int index) { emit storeEventChanged(m_event->itemText(index)); });
}

void ControlSettingWidget::onStoreCountChanged()
{
    emit storeCountChanged(number(m_count));
}

void ControlSettingWidget::onStoreIntervalChanged()
{
    // The three parts go out together whichever one was edited, so the receiver gets a complete
    // interval.
    emit storeIntervalChanged(number(m_interval[0]), number(m_interval[1]), number(m_interval[2]));
}

void ControlSettingWidget::onStoreStartTimeChanged()
{
    qlonglong msecs = 0;
    // An incomplete or impossible time emits nothing, which lets the user fill in the fields one
    // after another.
    if (timeOf(m_start, msecs))
        emit storeStartTimeChanged(msecs);
}

void ControlSettingWidget::onStoreEndTimeChanged()
{
    qlonglong msecs = 0;
    if (timeOf(m_end, msecs))
        emit storeEndTimeChanged(msecs);
}
