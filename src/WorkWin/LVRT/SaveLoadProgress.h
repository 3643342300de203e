#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class LvrtFileJob;
class StorageProgress;
class QWidget;

// The store progress dialog of an LVRT file job and the text it shows while
// the job runs (none: the dialog's own dump text). Lives on the widget side,
// so the jobs and their workers stay free of widgets; goes with the parent
// widget, which the dialog belongs to.
class SaveLoadProgress : public QObject
{
    Q_OBJECT

public:
    SaveLoadProgress(QWidget *parent, const QString &text);
    ~SaveLoadProgress() override;

    // Shows, steps and hides the dialog as the job reports.
    void follow(LvrtFileJob *job);
    StorageProgress *dialog() const;

public slots:
    // Reset, show, hide the button, set the text.
    void showProgress();
    // Reset and hide.
    void hideProgress();
    void updateProgress(int progress);

private:
    QPointer<StorageProgress> m_dialog;
    QString m_text;
};
