#pragma once

#include "StorageProgress.h"
#include "View.h"

#include <QMap>
#include <QPointer>
#include <QThread>

class IBasePrintReport;
class PrintSettingWidget;

// The print settings panel of the IEC and flicker reports; the main window
// creates it once and opens it from its print button. It owns the reports,
// which draw PDF and BMP output on its report thread, and the progress dialog.
class PrintSettingView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "printSetting View";

    PrintSettingView();
    ~PrintSettingView() override;

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    void initView() override;
    int widget() override;
    PrintSettingWidget *panel() const;
    IBasePrintReport *report(int window) const { return m_reports.value(window); }
    StorageProgress *progressDialog() const { return m_progress; }
    // The report thread's target of the reports' progress.
    void updateProgress(int progress);

public slots:
    void showWidget();
    void loadSettings();
    void closeWidget();
    void onReportTitleChanged(const QString &title);
    void onReportCommentChanged(const QString &comment);
    void onColorChanged(int color);
    void onFormChanged(int form);
    void onOutputClicked();
    void onExportFinished();
    void onExportFailed();

signals:
    void sigPrintButtonClicked(int form, const QString &fileName);

private:
    void createReports();
    void addReport(int window, IBasePrintReport *report);

    QMap<int, IBasePrintReport *> m_reports;
    QThread m_thread;
    QPointer<StorageProgress> m_progress;
};
