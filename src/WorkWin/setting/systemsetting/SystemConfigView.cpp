/*
 * Passes the user's changes on the system settings form to the system model. widget() builds the
 * form once and connects its signals to the slots here, which forward the value and do nothing
 * when there is no model. The resolution is the exception: it is also sent as a command by this
 * class, whether the model exists or not.
 */
#include "SystemConfigView.h"

#include "GcfgDataSystem.h"
#include "SystemCommands.h"
#include "SystemConfigWidget.h"

namespace {
// Asked anew for each change and not stored, so callers must test the result for null.
GcfgDataSystem *model()
{
    return GcfgDataSystem::instance();
}
} // namespace

// By the time this body runs, virtual calls resolve to this class, so initView() gets the right
// name and form.
SystemConfigView::SystemConfigView()
    : View(nullptr)
{
    initView();
}

void SystemConfigView::initView()
{
    setObjectName(viewName());
    widget();
}

int SystemConfigView::widget()
{
    // Keeps a repeated call from building a second form and connecting its signals.
    if (m_widget)
        return 0;
    auto *form = new SystemConfigWidget(formParent());
    connect(form, &SystemConfigWidget::setLanguage, this, &SystemConfigView::onSetLanguage);
    connect(form, &SystemConfigWidget::setResolution, this, &SystemConfigView::onSetResolution);
    connect(form, &SystemConfigWidget::setCreastfactor, this, &SystemConfigView::onSetCreastfactor);
    connect(form, &SystemConfigWidget::setStoreDataFormat, this, &SystemConfigView::onSetDataFormat);
    connect(form, &SystemConfigWidget::storePositionChanged, this, &SystemConfigView::onStorePositionChanged);
    connect(form, &SystemConfigWidget::saveFileCustomNameChanged, this, &SystemConfigView::onSaveFileCustomNameChanged);
    connect(form, &SystemConfigWidget::fileNameChanged, this, &SystemConfigView::onFileNameChanged);
    connect(form, &SystemConfigWidget::saveFileDirChanged, this, &SystemConfigView::onSaveFileDirChanged);
    connect(form, &SystemConfigWidget::browseFilePath, this, &SystemConfigView::onBrowseFilePath);
    connect(form, &SystemConfigWidget::screenShotAutoName, this, &SystemConfigView::onScreenShotAutoName);
    connect(form, &SystemConfigWidget::screenShotNameChanged, this, &SystemConfigView::onScreenShotNameChanged);
    connect(form, &SystemConfigWidget::screenShotDirChanged, this, &SystemConfigView::onScreenShotDirChanged);
    connect(form, &SystemConfigWidget::screenShotBrowerClicked, this, &SystemConfigView::onScreenShotBrowerClicked);
    connect(form, &SystemConfigWidget::sigSetBright, this, &SystemConfigView::onBrightEditChanged);
    connect(form, &SystemConfigWidget::dataTimeChanged, this, &SystemConfigView::onDataTimeChanged);
    m_widget = form;
    return 0;
}

// The cast is unchecked: m_widget must already hold the SystemConfigWidget made by widget().
void SystemConfigView::onShow()
{
    static_cast<SystemConfigWidget *>(m_widget)->retranslate();
}

void SystemConfigView::onSetLanguage(int index)
{
    if (GcfgDataSystem *system = model())
        system->setLanguage(true, index);
}

// The model receives the index as it is, but a command exists only for 0 and 1; with another
// index, such as -1 for an empty selection, nothing is sent.
void SystemConfigView::onSetResolution(int index)
{
    if (GcfgDataSystem *system = model())
        system->setResolution(true, index);
    if (index == 0)
        sendCommand(SystemCommands::ResolutionFive);
    else if (index == 1)
        sendCommand(SystemCommands::ResolutionSix);
}

void SystemConfigView::onSetCreastfactor(int index)
{
    if (GcfgDataSystem *system = model())
        system->setCreastfactor(true, index);
}

void SystemConfigView::onSetDataFormat(int index)
{
    if (GcfgDataSystem *system = model())
        system->setStoreDataFormat(true, index);
}

void SystemConfigView::onStorePositionChanged(int index)
{
    if (GcfgDataSystem *system = model())
        system->storePositionChanged(true, index);
}

// The check state becomes a bool: 0 is false, while 1 (partial) and 2 (checked) are true.
// onScreenShotAutoName() does the same.
void SystemConfigView::onSaveFileCustomNameChanged(int state)
{
    if (GcfgDataSystem *system = model())
        system->saveFileCustomNameChanged(state != 0, 0);
}

// The text is forwarded as typed, with no trimming or check for an empty name here; the directory
// and screenshot name slots do the same.
void SystemConfigView::onFileNameChanged(const QString &text)
{
    if (GcfgDataSystem *system = model())
        system->fileNameChanged(text, 0);
}

void SystemConfigView::onSaveFileDirChanged(const QString &text)
{
    if (GcfgDataSystem *system = model())
        system->saveFileDirChanged(text, 0);
}

void SystemConfigView::onBrowseFilePath()
{
    if (GcfgDataSystem *system = model())
        system->browseFilePath(0, 0);
}

void SystemConfigView::onScreenShotAutoName(int state)
{
    if (GcfgDataSystem *system = model())
        system->screenShotAutoName(state != 0, 0);
}

void SystemConfigView::onScreenShotNameChanged(const QString &text)
{
    if (GcfgDataSystem *system = model())
        system->screenShotNameChanged(text, 0);
}

void SystemConfigView::onScreenShotDirChanged(const QString &text)
{
    if (GcfgDataSystem *system = model())
        system->screenShotDirChanged(text, 0);
}

void SystemConfigView::onScreenShotBrowerClicked()
{
    if (GcfgDataSystem *system = model())
        system->screenShotBrowerClicked(0, 0);
}

// The brightness stays text on its way through; this class neither converts it to a number nor
// limits its range.
void SystemConfigView::onBrightEditChanged(const QString &bright)
{
    if (GcfgDataSystem *system = model())
        system->brightEditChanged(bright);
}

// The value is passed on in its full 64 bits; narrowing it to int could cut off a large time
// value.
void SystemConfigView::onDataTimeChanged(qlonglong dataTime)
{
    if (GcfgDataSystem *system = model())
        system->setDataTime(dataTime);
}
