/*
 * Connects each signal of the settings panel to a slot that forwards its values to the
 * GcfgDataInteg singleton through withModel. The panel is built once, during construction, and the
 * other methods test m_page before using it. Values pass from panel to model here; for the other
 * direction showWidget calls the model's refreshGui before the panel appears.
 */
#include "IntegNormalSettingView.h"

#include "GcfgDataInteg.h"
#include "IntegNormalSettingWidget.h"

IntegNormalSettingView::IntegNormalSettingView()
    : View(nullptr)
{
    // Inside a constructor this resolves to this class's own initView, so an override in a
    // subclass would not run here.
    initView();
}

IntegNormalSettingView::~IntegNormalSettingView()
{
    // The QPointer reads null once the main window has deleted the panel, so it is not deleted
    // twice.
    if (m_page && !m_page->parent())
        delete m_page;
}

void IntegNormalSettingView::initView()
{
    View::initView();
    widget();
}

int IntegNormalSettingView::widget()
{
    // Makes repeated calls harmless. A second panel would replace the first in m_page and leave
    // the first one connected with nothing pointing to it.
    if (m_page)
        return 0;
    m_page = new IntegNormalSettingWidget;
    m_widget = m_page;
    connect(m_page, &IntegNormalSettingWidget::sigSetIntegMode, this, &IntegNormalSettingView::onSetIntegMode);
    connect(m_page, &IntegNormalSettingWidget::sigSetIntegTime, this, &IntegNormalSettingView::onSetIntegTime);
    connect(m_page, &IntegNormalSettingWidget::sigSetIntegStartTime, this,
            &IntegNormalSettingView::onSetIntegStartTime);
    connect(m_page, &IntegNormalSettingWidget::sigSetIntegEndTime, this, &IntegNormalSettingView::onSetIntegEndTime);
    connect(m_page, &IntegNormalSettingWidget::sigSetIntegNow, this, &IntegNormalSettingView::onSetIntegNow);
    connect(m_page, &IntegNormalSettingWidget::sigSetWhMethod, this, &IntegNormalSettingView::onSetWhMethod);
    connect(m_page, &IntegNormalSettingWidget::sigSetAhMethod, this, &IntegNormalSettingView::onSetAhMethod);
    connect(m_page, &IntegNormalSettingWidget::sigSetWPTypeSettingElement, this,
            &IntegNormalSettingView::onSetWPTypeSettingElement);
    connect(m_page, &IntegNormalSettingWidget::sigSetqModeSettingElement, this,
            &IntegNormalSettingView::onSetqModeSettingElement);
    return 0;
}

void IntegNormalSettingView::onShow()
{
    if (m_page)
        m_page->retranslate();
}

IntegNormalSettingWidget *IntegNormalSettingView::page() const
{
    return m_page;
}

void IntegNormalSettingView::showWidget()
{
    // Comes before show(), so that what the refresh fills in is in place when the panel appears.
    if (GcfgDataInteg *integ = GcfgDataInteg::instance())
        integ->refreshGui(false);
    if (m_page)
        m_page->show();
}

void IntegNormalSettingView::closeWidget()
{
    if (m_page)
        m_page->close();
}

namespace {
// Runs the call at once on the model, or drops the entry when there is no instance. The slots
// below all go through it and need no null check of their own.
template <class Call>
void withModel(Call call)
{
    if (GcfgDataInteg *integ = GcfgDataInteg::instance())
        call(*integ);
}
} // namespace

void IntegNormalSettingView::onSetIntegMode(int index)
{
    withModel([index](GcfgDataInteg &integ) { integ.setIntegMode(QVariant(0), index); });
}

void IntegNormalSettingView::onSetIntegTime(int timeH, int timeM, int timeS)
{
    withModel([=](GcfgDataInteg &integ) { integ.setIntegTime(timeH, timeM, timeS); });
}

void IntegNormalSettingView::onSetIntegStartTime(int timeYear, int timeMonth, int timeDay, int timeH, int timeM,
                                                 int timeS)
{
    withModel([=](GcfgDataInteg &integ) { integ.setIntegStartTime(timeYear, timeMonth, timeDay, timeH, timeM, timeS); });
}

void IntegNormalSettingView::onSetIntegEndTime(int timeYear, int timeMonth, int timeDay, int timeH, int timeM,
                                               int timeS)
{
    withModel([=](GcfgDataInteg &integ) { integ.setIntegEndTime(timeYear, timeMonth, timeDay, timeH, timeM, timeS); });
}

void IntegNormalSettingView::onSetIntegNow()
{
    withModel([](GcfgDataInteg &integ) { integ.setIntegNow(QVariant(0), 0); });
}

void IntegNormalSettingView::onSetWhMethod(bool checked)
{
    // The switch state travels in the QVariant and the int is a constant 0, the reverse of
    // setIntegMode, where the int carries the choice.
    withModel([checked](GcfgDataInteg &integ) { integ.setWpTypeSelectAll(QVariant(checked), 0); });
}

void IntegNormalSettingView::onSetWPTypeSettingElement(int channelId, int index)
{
    // channelId counts from 0, as channelOf computes it: a click in the group WhIntegChannel3
    // arrives as 2.
    withModel([=](GcfgDataInteg &integ) { integ.setWPTypeSettingElement(channelId, index); });
}

void IntegNormalSettingView::onSetAhMethod(bool checked)
{
    withModel([checked](GcfgDataInteg &integ) { integ.setqModeSelectAll(QVariant(checked), 0); });
}

void IntegNormalSettingView::onSetqModeSettingElement(int channelId, int index)
{
    withModel([=](GcfgDataInteg &integ) { integ.setqModeSettingElement(channelId, index); });
}
