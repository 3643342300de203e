/*
 * Builds the page that lists one item's harmonics, leaving the paging to NumericHarmonicPage,
 * which gets a variant record, a model and a delegate factory. The constructor then ties
 * GcfgDataNumeric's page, tab and item signals to this page.
 */
#include "WinNumeric_itemHarmonicSingle.h"

#include "Com_TabBar.h"
#include "GcfgDataNumeric.h"
#include "GdelegateDataNumericHarm.h"
#include "GmodelDataNumericHarm_Single.h"
#include "InstrumentCommands.h"
#include "SettingsKeys.h"

namespace {
int currentSinglePage()
{
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    return numeric ? numeric->getHarmListSinglePageInfo().currentPage : 1;
}

QAbstractItemDelegate *makeDelegate(QObject *parent)
{
    return new GdelegateDataNumericHarm_Single(parent);
}

// Filled by position, so the order must match the fields of Variant. The current page is given as
// a function, so it is read at the time of the call and not when this constant is set up.
const NumericHarmonicPage::Variant SingleVariant{
    GcfgDataNumeric::Single,
    WinNumeric_itemHarmonicSingle::ListPageCount,
    WinNumeric_itemHarmonicSingle::OrdersPerPage,
    currentSinglePage,
    InstrumentCommands::NumericHarmonicSinglePage,
    SettingsKeys::GuiNumericSingleHarmLeftPage,
    true,
    true,
    &GcfgDataNumeric::slotHarmList_changeSinglePage,
};
} // namespace

WinNumeric_itemHarmonicSingle::WinNumeric_itemHarmonicSingle(QWidget *parent)
    : NumericHarmonicPage(SingleVariant, new GmodelDataNumericHarm_Single, makeDelegate, parent)
{
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    if (!numeric)
        return;
    connect(numeric, &GcfgDataNumeric::sigSingleHarmListStdPageChanged, this,
            &WinNumeric_itemHarmonicSingle::slotHarmStdPageChanged);
    connect(numeric, &GcfgDataNumeric::sigInitLeftPage, this, &WinNumeric_itemHarmonicSingle::slotSingleLeftPageChange);
    connect(numeric, &GcfgDataNumeric::sigHarmListSinglePageChanged, this,
            &WinNumeric_itemHarmonicSingle::slotHarmSinglePageChanged);
    connect(numeric, &GcfgDataNumeric::sigSingleTabbarIndexChange, this,
            &WinNumeric_itemHarmonicSingle::slotSingleTabbarIndexChanged);
    // A new function or channel asks for a repaint only; qOverload picks the update() without
    // arguments.
    for (auto signal : {&GcfgDataNumeric::sigSingleItemFuncChanged, &GcfgDataNumeric::sigSingleItemChannelChanged})
        connect(numeric, signal, this, qOverload<>(&QWidget::update));
}

GmodelDataNumericHarm_Single *WinNumeric_itemHarmonicSingle::model() const
{
    // The cast relies on the constructor handing the base this very model type.
    return static_cast<GmodelDataNumericHarm_Single *>(listModel());
}
