/*
 * Builds the export page as soon as the view is created and connects the page's signals to slots
 * here, most of which forward the value to the GcfgDataLVRT singleton. The instance is looked up
 * again on each call and a null result drops the action, so the page can exist without a model.
 * Quick selection is the exception: its slot writes back to the boxes of the page.
 */
#include "LvrtExportView.h"

#include "GcfgDataLVRT.h"
#include "LvrtExportWidget.h"

LvrtExportView::LvrtExportView()
    : View(nullptr)
{
    initView();
}

LvrtExportView::~LvrtExportView()
{
    // The QPointer reads null if the page was already destroyed elsewhere, which makes this delete
    // a no-op.
    delete m_page;
}

QString LvrtExportView::viewName() const
{
    return QString::fromLatin1(ViewName);
}

void LvrtExportView::initView()
{
    View::initView();
    widget();
}

int LvrtExportView::widget()
{
    // Building again would orphan the first page, since the destructor deletes only what m_page
    // points to. Both paths return 0.
    if (m_page)
        return 0;
    m_page = new LvrtExportWidget;
    m_widget = m_page;
    connect(m_page, &LvrtExportWidget::sigCheckItemChanged, this, &LvrtExportView::slotItemChanged);
    connect(m_page, &LvrtExportWidget::sigQuickSelected, this, &LvrtExportView::slotQuickSel);
    connect(m_page, &LvrtExportWidget::sigExportData, this, &LvrtExportView::slotExportData);
    connect(m_page, &LvrtExportWidget::sigFileNameChanged, this, &LvrtExportView::onFileNameChanged);
    connect(m_page, &LvrtExportWidget::sigAutoFileSwitch, this, &LvrtExportView::onAutoFileSwitch);
    connect(m_page, &LvrtExportWidget::sigFilePathChanged, this, &LvrtExportView::onFilePathChanged);
    connect(m_page, &LvrtExportWidget::sigPathBrowse, this, &LvrtExportView::onBrowseFilePath);
    return 0;
}

void LvrtExportView::onShow()
{
    if (m_page)
        m_page->retranslate();
}

void LvrtExportView::showWidget()
{
    if (m_page)
        m_page->show();
}

void LvrtExportView::closeWidget()
{
    if (m_page)
        m_page->close();
}

void LvrtExportView::slotItemChanged(int mask)
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->setExportItemMask(mask);
}

void LvrtExportView::slotQuickSel(int index)
{
    if (!m_page)
        return;
    // Index 0 checks the boxes and any other index clears them. setItemChecked skips hidden boxes,
    // so with a single element ids 7 to 17 keep their state.
    for (int id = 0; id < LvrtExportWidget::ItemCount; ++id)
        m_page->setItemChecked(id, index == 0);
}

void LvrtExportView::slotExportData()
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->exportData();
}

void LvrtExportView::onFileNameChanged(const QString &fileName)
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->setExportFileName(fileName);
}

void LvrtExportView::onAutoFileSwitch(int state)
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->setAutoFileSwitch(state != 0);
}

void LvrtExportView::onFilePathChanged(const QString &pathStr)
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->setExportFilePath(pathStr);
}

void LvrtExportView::onBrowseFilePath()
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->browseExportFilePath();
}
