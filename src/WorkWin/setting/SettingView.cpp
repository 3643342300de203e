/*
 * Has the measure and system models refill the settings pages each time the panel is shown, and
 * reports the button states when it is closed.
 */
#include "SettingView.h"

#include "AccurateView.h"
#include "ConfigModelHost.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "MeasureView.h"
#include "SettingWidget.h"
#include "SystemView.h"

SettingView::SettingView()
{
    initView();
}

Widget *SettingView::createPanel() const
{
    return new SettingWidget;
}

// The titles are only marked for translation here. Their order matches the title list in
// SettingWidget::retranslate, so the two change together.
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
    TabbedPanelView::closeWidget();
    if (ConfigModelHost *host = ConfigModelHost::current())
        host->sendBtnStates();
}
