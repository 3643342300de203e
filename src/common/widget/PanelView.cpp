/*
 * Creates a single panel when the view is constructed, then shows, closes and retitles that same
 * one.
 */
#include "PanelView.h"

#include "BaseSettingWidget.h"

#include <QCoreApplication>

PanelView::PanelView(const char *viewName, const char *title)
    : View(nullptr)
    , m_viewName(viewName)
    , m_title(title)
{
    initView();
    widget();
}

PanelView::~PanelView()
{
    delete m_widget;
}

int PanelView::widget()
{
    if (!m_widget) {
        auto *panel = new BaseSettingWidget;
        // Stored before the title is set, because retranslatePanel reaches the panel through
        // m_widget.
        m_widget = panel;
        retranslatePanel();
    }
    return 0;
}

BaseSettingWidget *PanelView::panel() const
{
    return static_cast<BaseSettingWidget *>(m_widget);
}

void PanelView::showPanel()
{
    onShow();
    panel()->show();
}

void PanelView::closePanel()
{
    panel()->close();
}

void PanelView::retranslatePanel()
{
    panel()->setTitle(QCoreApplication::translate(metaObject()->className(), m_title));
}
