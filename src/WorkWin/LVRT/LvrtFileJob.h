#pragma once

#include "LvrtStatsData.h"

#include <QObject>
#include <QString>

#include <functional>

// What the LVRT file workers need of the program, handed to them by the LVRT
// model when it makes them: the store's LVRT record, the free space of a
// folder and a way to tell the user something. The workers live in a library
// without widgets or models, so they reach nothing else.
struct LvrtFileServices
{
    LVRT_STATS_DATA_STRUCT *record = nullptr;
    // Free bytes on the drive of the path; 0 when the query fails.
    std::function<quint64(const QString &path)> freeSpace;
    // Shows a title and a prompt to the user; may be called from any thread.
    std::function<void(const QString &title, const QString &prompt)> prompt;
    // The pause at each progress step and before a job ends, so the dialog
    // can be read; 0 for benchmarks and tests that do not watch it.
    int progressPauseMs = 200;
};

// An LVRT file job whose progress a dialog on the widget side follows: shown
// (reset, shown, button hidden, the job's text when it has one) when a job
// starts, stepped with the job's progress, reset and hidden when it ends.
class LvrtFileJob : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void showProgress() { emit sigShowProgress(); }
    void hideProgress() { emit sigHideProgress(); }
    void updateProgress(int progress) { emit sigUpdateProgress(progress); }

signals:
    void sigShowProgress();
    void sigUpdateProgress(int progress);
    void sigHideProgress();
};
