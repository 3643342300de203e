#pragma once

#include "Widget.h"

#include <QMetaObject>

class ComboBox;
class IntLineEdit;
class PureTitleLabel;
class PushButton;
class RadioButton;
class RadioButtonGroup;
class StringLineEdit;

// The Control setting page's form: store mode, count, event, interval and the
// real-time window's start and end. It keeps no values: every edit goes out
// as a signal, and the storage module fills the controls by object name.
class ControlSettingWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int ModeCount = 5;
    static constexpr int EventCount = 8;
    // Year, month, day, hour, minute, second.
    static constexpr int TimeFieldCount = 6;

    explicit ControlSettingWidget(QWidget *parent = nullptr);

    void retranslate();

    // The day field's expression for the month and year ("storeStartTime3" /
    // "storeFinishTime3" get it when their time is edited); month 0 or out of
    // range counts as a month of 31 days.
    static QString dayPattern(int year, int month);
    // The last day of the month, or 31 where no shorter limit applies.
    static int dayLimit(int year, int month);

signals:
    void storeModeChanged(int mode);
    void storeCountChanged(int count);
    void storeIntervalChanged(int hour, int minute, int second);
    void storeStartTimeChanged(qlonglong startTime);
    void storeTimeNowClicked();
    void storeEndTimeChanged(qlonglong endTime);
    void storeEventChanged(QString eventType);

public slots:
    // Shows the module's event without sending it back.
    void onUpdateStoreEventType(QString eventType);

private slots:
    void onStoreCountChanged();
    void onStoreIntervalChanged();
    void onStoreStartTimeChanged();
    void onStoreEndTimeChanged();

private:
    struct TimeFields
    {
        IntLineEdit *year = nullptr;
        StringLineEdit *fields[TimeFieldCount - 1] = {};
    };
    void buildTime(TimeFields &time, const char *namePrefix, int top);
    // Clamps the day to the month, sets the day's expression and returns the
    // local time in ms; false for a date that names no day.
    static bool timeOf(const TimeFields &time, qlonglong &msecs);
    void connectEvent();

    RadioButtonGroup *m_modeGroup = nullptr;
    RadioButton *m_modes[ModeCount] = {};
    IntLineEdit *m_count = nullptr;
    IntLineEdit *m_interval[3] = {};
    TimeFields m_start;
    TimeFields m_end;
    PushButton *m_now = nullptr;
    ComboBox *m_event = nullptr;
    QMetaObject::Connection m_eventConnection;
    QList<PureTitleLabel *> m_titles;
};
