#include "SettingView.h"

#include "AccurateView.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "MeasureView.h"
#include "SettingWidget.h"
#include "SystemView.h"

SettingView::SettingView()
    : TabbedView(nullptr)
{
    initView();
}

SettingView::~SettingView()
{
    delete m_widget;
}

int SettingView::widget()
{
    if (!m_widget)
        m_widget = new SettingWidget;
    return 0;
}

void SettingView::addViews()
{
    addView<SystemView>(QT_TR_NOOP("System"));
    addView<MeasureView>(QT_TR_NOOP("Measure"));
    addView<AccurateView>(QT_TR_NOOP("Accurate"));
}

void SettingView::showWidget()
{
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        system->refreshGui(IModule::ForceRefresh);
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        measure->refreshGui(IModule::ForceRefresh);
    m_widget->show();
}

void SettingView::closeWidget()
{
    m_widget->close();
}
