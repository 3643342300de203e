/*
 * Sits between the settings page and the LVRT model: picks on the page go to the model, and wiring
 * notices from the analyzer change which item buttons the page offers. A notice can also clear the
 * display maps of groups whose wiring type changed and drop a selected group that no longer
 * exists. The constructor builds the page through initView, and the slots check their pointers
 * because the page, model or analyzer may be absent.
 */
#include "LvrtSettingView.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataSystem.h"
#include "LvrtSettingWidget.h"

namespace {
constexpr int ElementBits = 8;
} // namespace

LvrtSettingView::LvrtSettingView()
    : View(nullptr)
{
    initView();
}

LvrtSettingView::~LvrtSettingView()
{
    // The QPointer turns null if the page was destroyed elsewhere, and deleting null does nothing.
    delete m_page;
}

QString LvrtSettingView::viewName() const
{
    return QString::fromLatin1(GcfgDataLVRT::SettingViewName);
}

void LvrtSettingView::initView()
{
    View::initView();
    widget();
    if (GPowerAnalyzer *analyzer = GPowerAnalyzer::instance())
        connect(analyzer, &GPowerAnalyzer::wiringChanged, this, &LvrtSettingView::onWiringChanged);
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        connect(model, &GcfgDataLVRT::sigSystemInit, this, &LvrtSettingView::onSystemInit);
}

int LvrtSettingView::widget()
{
    // Repeated calls keep the existing page; a new one is built only when there is none.
    if (m_page)
        return 0;
    m_page = new LvrtSettingWidget;
    m_widget = m_page;
    connect(m_page, &LvrtSettingWidget::sigElementChanged, this, &LvrtSettingView::slotUnitChanged);
    connect(m_page, &LvrtSettingWidget::sigTimeDivChanged, this, &LvrtSettingView::onTimeDivChanged);
    connect(m_page, &LvrtSettingWidget::sigFuncMapChanged, this, &LvrtSettingView::onFuncMapChanged);
    // This makes the page emit sigElementChanged, so the model is handed its own current item back
    // before the mapping panel reads it.
    if (const GcfgDataLVRT *model = GcfgDataLVRT::instance())
        m_page->onElementChanged(model->getCurrentElement());
    // A page made after the connection missed its wiring notice: it offers
    // the items that exist now, not every item of the form.
    if (const GcfgDataSystem *system = GcfgDataSystem::instance())
        showItemButtons(system->wiringGroupMask());
    return 0;
}

void LvrtSettingView::onShow()
{
    if (m_page)
        m_page->retranslate();
}

void LvrtSettingView::setControlsEnabled(bool enabled)
{
    if (m_page)
        m_page->setControlsEnabled(enabled);
}

void LvrtSettingView::showWidget()
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->refreshGui(false);
    if (m_page)
        m_page->show();
}

void LvrtSettingView::closeWidget()
{
    if (m_page)
        m_page->close();
}

void LvrtSettingView::slotUnitChanged(int index)
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->setCurrentElement(index);
}

void LvrtSettingView::onWiringChanged(int wireIndex)
{
    GcfgDataLVRT *model = GcfgDataLVRT::instance();
    if (!m_page || !model)
        return;
    showItemButtons(wireIndex);

    const int item = model->getCurrentElement();
    // With an element selected only the buttons are updated; the group handling below is skipped.
    if (item < GcfgDataLVRT::FirstWiringItem)
        return;
    const int shownGroup = item - GcfgDataLVRT::FirstWiringItem;
    for (int group = 0; group < GcfgDataLVRT::WiringGroupCount; ++group) {
        if (!model->wiringTypeChanged(unsigned(group)))
            continue;
        // The page's reset goes out as picks for the current item, so it can only serve the shown
        // group; the other groups are cleared in the model directly.
        if (group == shownGroup)
            m_page->resetDisplayMap();
        else
            model->clearWiringDisplayMaps(group);
        model->resetExportItemMask(group);
        model->storeWiringType(group);
    }
    // Group 1 is bit 2, so a mask of 5 (groups 0 and 2) drops it. This follows the loop because
    // the page's reset applies to the item still selected.
    if (!(wireIndex & (1 << shownGroup)))
        model->resetElementSelection();
}

// Needs an existing page, which both callers ensure. An element mask of 0x0B gives elements 0, 1
// and 3; without an analyzer no element is offered.
void LvrtSettingView::showItemButtons(int wireIndex)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const quint32 elementMask = analyzer ? analyzer->elementMask() : 0u;
    QMap<int, QList<int>> items;
    for (int element = 0; element < ElementBits; ++element) {
        if (elementMask & (1u << element))
            items[LvrtSettingWidget::ElementsKey] << element;
    }
    for (int group = 0; group < GcfgDataLVRT::WiringGroupCount; ++group) {
        if (wireIndex & (1 << group))
            items[LvrtSettingWidget::WiringGroupsKey] << group;
    }
    m_page->updateItemButtons(items);
}

void LvrtSettingView::onTimeDivChanged(const QString &text)
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->slotTimeDivChanged(QVariant(text));
}

void LvrtSettingView::onFuncMapChanged(int funcIndex, int channel)
{
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->slotDisplayMapChanged(funcIndex, channel);
}

void LvrtSettingView::onSystemInit()
{
    // An empty mask hides every group button and makes a selected wiring group fall back through
    // resetElementSelection.
    onWiringChanged(0);
}
