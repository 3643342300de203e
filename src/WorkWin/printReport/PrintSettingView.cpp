/*
 * Ties the print panel to the stored settings and to the reports. A change in the panel is stored
 * at once, and an output click reads the form back from the settings and looks the report up by
 * the current window. Paper output runs directly in the click, while PDF and BMP are sent through
 * a queued signal to the reports on their own thread. The reports draw from snapshots, so these
 * are taken before the signal goes out. Progress, failure and end come back as queued signals to
 * the progress window.
 */
#include "PrintSettingView.h"

#include "BoxStacking.h"
#include "ConfigModelHost.h"
#include "ExportIECReport.h"
#include "FlickerPrint.h"
#include "FileSaveManager.h"
#include "IBaseFileSave.h"
#include "MeasureWindow.h"
#include "PrintSettingWidget.h"
#include "SettingsKeys.h"
#include "StorageProgress.h"

#include <QButtonGroup>
#include <QAbstractButton>

namespace {


QString storedTitle()
{
    return ConfigModelHost::configurationValue(SettingsKeys::PrintReportTitle, QLatin1String(IBasePrintReport::DefaultTitle)).toString();
}

} // namespace

PrintSettingView::PrintSettingView()
{
    initView();
    createReports();
}

PrintSettingView::~PrintSettingView()
{
    // The thread has to stop before the reports living in it are deleted. An export that is
    // running finishes first, since quit takes effect only once control is back in the event loop.
    m_thread.quit();
    m_thread.wait();
    if (m_progress)
        delete m_progress.data();
    qDeleteAll(m_reports);
    m_reports.clear();
    delete m_widget;
}

void PrintSettingView::initView()
{
    View::initView();
    widget();
    ConfigModelHost *host = ConfigModelHost::current();
    // Made once and kept hidden until an export to a file starts. Without a host it has no parent.
    m_progress = new StorageProgress(host ? host->dialogParent() : nullptr);
    m_progress->hide();
}

int PrintSettingView::widget()
{
    // A second call keeps the panel there is, so its signals are not connected twice.
    if (m_widget)
        return 0;
    auto *form = new PrintSettingWidget;
    m_widget = form;
    connect(form, &PrintSettingWidget::sigReportTitleChanged, this, &PrintSettingView::onReportTitleChanged);
    connect(form, &PrintSettingWidget::sigReportCommentChanged, this, &PrintSettingView::onReportCommentChanged);
    connect(form, &PrintSettingWidget::sigColorChanged, this, &PrintSettingView::onColorChanged);
    connect(form, &PrintSettingWidget::sigFormChanged, this, &PrintSettingView::onFormChanged);
    connect(form, &PrintSettingWidget::sigOutputClicked, this, &PrintSettingView::onOutputClicked);
    return 0;
}

PrintSettingWidget *PrintSettingView::panel() const
{
    // The cast is valid because widget() fills m_widget with a PrintSettingWidget. Before that the
    // result is null.
    return static_cast<PrintSettingWidget *>(m_widget);
}

void PrintSettingView::createReports()
{
    addReport(MW_IEC_HARMONIC, new ExportIECReport);
    addReport(MW_FLICKER, new FlickerPrint);
    for (IBasePrintReport *report : qAsConst(m_reports)) {
        // Works only for an object without a parent, which is why the reports are made without one
        // and deleted by the destructor.
        report->moveToThread(&m_thread);
        // The signal goes to every report, and those whose snapshot found another window current
        // ignore it. QOverload picks the slot that takes a file name, as exportReport exists in
        // two forms.
        connect(this, &PrintSettingView::sigPrintButtonClicked, report,
                QOverload<int, const QString &>::of(&IBasePrintReport::exportReport), Qt::QueuedConnection);
        // The answers are queued too, so the slots that touch widgets run on this object's thread
        // and not on the report thread.
        connect(report, &IBasePrintReport::sigExportFinished, this, &PrintSettingView::onExportFinished,
                Qt::QueuedConnection);
        connect(report, &IBasePrintReport::sigUpdateProgress, this, &PrintSettingView::updateProgress,
                Qt::QueuedConnection);
        connect(report, &IBasePrintReport::sigExportFailed, this, &PrintSettingView::onExportFailed,
                Qt::QueuedConnection);
    }
    m_thread.start(QThread::InheritPriority);
}

void PrintSettingView::addReport(int window, IBasePrintReport *report)
{
    // A report already held for that window is replaced. With none, value() gives null and the
    // delete does nothing.
    delete m_reports.value(window);
    m_reports.insert(window, report);
}

void PrintSettingView::showWidget()
{
    if (!m_widget)
        return;
    // Every showing starts from the stored settings, also when the panel is already open.
    loadSettings();
    // Pressed again while the panel is open: it comes back over its window.
    BoxStacking::bringBack(m_widget);
}

void PrintSettingView::loadSettings()
{
    updateData(QStringLiteral("lineEdit_reportTitle"), QStringLiteral("text"), storedTitle());
    updateData(QStringLiteral("textEdit"), QStringLiteral("plainText"),
               ConfigModelHost::configurationValue(SettingsKeys::PrintReportComment, QLatin1String(IBasePrintReport::DefaultComment)));
    // Any stored value other than 1 counts as 0, so the name built below is that of one of two
    // buttons.
    const int color = ConfigModelHost::configurationValue(SettingsKeys::PrintReportColor, 0).toInt() == 1 ? 1 : 0;
    updateData(QStringLiteral("radioBtn_Language%1").arg(color), QStringLiteral("checked"), true);
    updateData(QStringLiteral("radioBtn_Form%1").arg(IBasePrintReport::storedForm()), QStringLiteral("checked"), true);
}

void PrintSettingView::closeWidget()
{
    if (m_widget)
        m_widget->close();
}

void PrintSettingView::onReportTitleChanged(const QString &title)
{
    QString trimmed = title.trimmed();
    // A blank title is not stored: the field goes back to the title stored last, or to the
    // default. "  Lab  " is shown and stored as "Lab".
    if (trimmed.isEmpty())
        trimmed = storedTitle();
    updateData(QStringLiteral("lineEdit_reportTitle"), QStringLiteral("text"), trimmed);
    ConfigModelHost::setConfigurationValue(SettingsKeys::PrintReportTitle, trimmed);
}

void PrintSettingView::onReportCommentChanged(const QString &comment)
{
    // Unlike the title, the comment may be stored empty.
    ConfigModelHost::setConfigurationValue(SettingsKeys::PrintReportComment, comment.trimmed());
}

void PrintSettingView::onColorChanged(int color)
{
    ConfigModelHost::setConfigurationValue(SettingsKeys::PrintReportColor, color);
}

void PrintSettingView::onFormChanged(int form)
{
    ConfigModelHost::setConfigurationValue(SettingsKeys::PrintReportForm, form);
}

void PrintSettingView::onOutputClicked()
{
    IBasePrintReport *report = m_reports.value(ConfigModelHost::currentWindowIndex());
    // Windows without a report have no entry, and the click then does nothing.
    if (!report)
        return;
    const int form = IBasePrintReport::storedForm();
    // Called directly and not through the signal, because the print dialog has to run on the GUI
    // thread. The progress window is not shown for paper.
    if (form == IBasePrintReport::Paper) {
        report->takeSnapshot();
        report->exportReport(IBasePrintReport::Paper, QString());
        return;
    }
    const QString folder =
        ConfigModelHost::configurationValue(SettingsKeys::PrintReportDir,
                                            FileSaveManager::defaultSaveFolder())
            .toString();
    const QString filter = form == IBasePrintReport::Pdf ? tr("PDF Files (*.pdf)") : tr("BMP Files (*.bmp)");
    const QString chosen = ConfigModelHost::chooseFile(tr("Output"), folder, ConfigModelHost::SaveFile, filter);
    // The file dialog was cancelled; nothing is stored or exported.
    if (chosen.isEmpty())
        return;
    const QString fileName = IBasePrintReport::withSuffix(chosen, form);
    // Keeps the folder with its closing slash for the next time: "D:/out/a.pdf" gives "D:/out/".
    ConfigModelHost::setConfigurationValue(SettingsKeys::PrintReportDir,
                                           fileName.left(fileName.lastIndexOf(QLatin1Char('/')) + 1));
    // What the reports draw is taken here, on the GUI thread.
    for (IBasePrintReport *each : qAsConst(m_reports))
        each->takeSnapshot();
    // Has to follow the snapshots, since a report may start drawing on its thread as soon as the
    // signal is queued.
    emit sigPrintButtonClicked(form, fileName);
    // The window can be set up after the signal without being hidden too early: the end of the
    // export arrives through this thread's event loop, not in the middle of this function.
    m_progress->reset();
    m_progress->show();
    m_progress->hideButton();
}

void PrintSettingView::updateProgress(int progress)
{
    if (m_progress)
        m_progress->onProgressChanged(progress);
}

void PrintSettingView::onExportFinished()
{
    if (!m_progress)
        return;
    // Runs after a failed export as well, so the window is closed and ready for the next one.
    m_progress->reset();
    m_progress->hide();
}

void PrintSettingView::onExportFailed()
{
    // Shows the message only. The progress window is left to onExportFinished, whose signal
    // follows this one.
    ConfigModelHost::showInformation(IBaseFileSave::failedTitle(), IBaseFileSave::failedText());
}
