/*
 * Ties the save settings form to the stored configuration. Showing the page copies the stored
 * values into the form's fields, which are addressed by object name, and the form's signals write
 * the user's edits back. The Save click is passed on through this view's own signal to the file
 * save manager, which reads the same configuration when it builds the name. An edit therefore has
 * to be stored before a save can use it.
 */
#include "FileSaveSettingView.h"

#include "ConfigModelHost.h"
#include "FileNameChecks.h"
#include "FileSaveManager.h"
#include "FileSaveSettingWidget.h"
#include "SettingsKeys.h"

#include <QCoreApplication>

namespace {

// Only marked for translation here; the lookup happens when the form gets its title.
const char Title[] = QT_TRANSLATE_NOOP("FileSaveSettingView", "File Save");

QString storedFileName()
{
    // Falls back to the same default as the manager's naming, so the form shows the name that a
    // save would use.
    return ConfigModelHost::configurationValue(SettingsKeys::FileSaveFileName, QLatin1String(FileSaveManager::DefaultFileName))
        .toString();
}

QString storedSavePath()
{
    return ConfigModelHost::configurationValue(SettingsKeys::FileSaveFilePath, FileSaveManager::defaultSaveFolder())
        .toString();
}

} // namespace

FileSaveSettingView::FileSaveSettingView()
{
    initView();
    widget();
}

FileSaveSettingView::~FileSaveSettingView()
{
    delete m_widget;
}

int FileSaveSettingView::widget()
{
    // The form is built once. A second pass would connect the Save signal to the manager again,
    // and one click would then save twice.
    if (m_widget)
        return 0;
    auto *form = new FileSaveSettingWidget;
    m_widget = form;
    form->setTitle(QCoreApplication::translate("FileSaveSettingView", Title));
    connect(form, &FileSaveSettingWidget::sigAutoNameChanged, this, &FileSaveSettingView::onAutoNameChanged);
    connect(form, &FileSaveSettingWidget::sigFileNameChanged, this, &FileSaveSettingView::onFileNameChanged);
    connect(form, &FileSaveSettingWidget::sigSavePathChanged, this, &FileSaveSettingView::onSavePathChanged);
    connect(form, &FileSaveSettingWidget::sigSaveClicked, this, &FileSaveSettingView::sigSaveButtonClicked);
    connect(form, &FileSaveSettingWidget::sigBrowseClicked, this, &FileSaveSettingView::onBrowseClicked);
    connect(this, &FileSaveSettingView::sigSaveButtonClicked, FileSaveManager::instance(),
            &FileSaveManager::saveCurrentWindow);
    return 0;
}

FileSaveSettingWidget *FileSaveSettingView::panel() const
{
    // The cast relies on m_widget holding the form that widget() created.
    return static_cast<FileSaveSettingWidget *>(m_widget);
}

void FileSaveSettingView::showPage()
{
    if (!m_widget)
        return;
    // The default of true matches the one in FileSaveManager::makeSaveFileName; if they differed,
    // the form would show another mode than the one a save uses.
    const bool autoName = ConfigModelHost::configurationValue(SettingsKeys::FileSaveAutoNameSwitch, true).toBool();
    updateData(QStringLiteral("radio_autoName"), QStringLiteral("checked"), autoName);
    updateData(QStringLiteral("lineEdit_fileName"), QStringLiteral("enabled"), !autoName);
    updateData(QStringLiteral("lineEdit_fileName"), QStringLiteral("text"), storedFileName());
    updateData(QStringLiteral("lineEdit_savePath"), QStringLiteral("text"), storedSavePath());
    onShow();
    m_widget->show();
}

void FileSaveSettingView::closePage()
{
    if (m_widget)
        m_widget->close();
}

void FileSaveSettingView::onAutoNameChanged(bool isCheck)
{
    // The fixed name can be edited only while automatic naming is off, because automatic names
    // ignore it.
    updateData(QStringLiteral("lineEdit_fileName"), QStringLiteral("enabled"), !isCheck);
    ConfigModelHost::setConfigurationValue(SettingsKeys::FileSaveAutoNameSwitch, isCheck);
}

void FileSaveSettingView::onFileNameChanged(const QString &name)
{
    QString trimmed = name.trimmed();
    // A blank entry brings back the stored name: "  run  " is stored as "run", while "   " leaves
    // the stored name in force. The field is then rewritten to show what was kept.
    if (trimmed.isEmpty())
        trimmed = storedFileName();
    updateData(QStringLiteral("lineEdit_fileName"), QStringLiteral("text"), trimmed);
    ConfigModelHost::setConfigurationValue(SettingsKeys::FileSaveFileName, trimmed);
}

void FileSaveSettingView::onSavePathChanged(const QString &newPath)
{
    // The path field is read-only, so its text changes from code and not from typing.
    ConfigModelHost::setConfigurationValue(SettingsKeys::FileSaveFilePath, newPath);
}

void FileSaveSettingView::onSaveClicked()
{
    emit sigSaveButtonClicked();
}

void FileSaveSettingView::onBrowseClicked()
{
    const QString folder = ConfigModelHost::chooseFolder(tr("Select Path"), storedSavePath());
    // No folder chosen: the stored path and the field stay as they are.
    if (folder.isEmpty())
        return;
    // A temporary probe of its own name: no file of the user's is touched.
    if (!FileNameChecks::isWritableFolder(folder)) {
        // A folder that fails the probe is refused before anything is stored, so the earlier path
        // stays in force.
        ConfigModelHost::showInformation(QString(),
                                         tr("This path does not have permission to write data. Please select again"));
        return;
    }
    ConfigModelHost::setConfigurationValue(SettingsKeys::FileSaveFilePath, folder);
    updateData(QStringLiteral("lineEdit_savePath"), QStringLiteral("text"), folder);
}
