/*
 * Sets up the shared harmonic list page for the double list. DoubleVariant carries what sets this
 * list apart, and the constructor hands it to the base class together with a new model and a
 * function that makes the delegate. After that the class connects the numeric model's signals to
 * its slots, so page and bar changes made elsewhere reach it.
 */
#include "WinNumeric_itemHarmonicDouble.h"

#include "Com_TabBar.h"
#include "GcfgDataNumeric.h"
#include "GdelegateDataNumericHarm.h"
#include "GmodelDataNumericHarm_Double.h"
#include "InstrumentCommands.h"
#include "SettingsKeys.h"

namespace {
// Asks the numeric model at each call, so no copy of the page number can go stale; without a model
// it is page 1.
int currentDoublePage()
{
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    return numeric ? numeric->getHarmListDoublePageInfo().currentPage : 1;
}

QAbstractItemDelegate *makeDelegate(QObject *parent)
{
    return new GdelegateDataNumericHarm_Double(parent);
}

const NumericHarmonicPage::Variant DoubleVariant{
    GcfgDataNumeric::Double,
    WinNumeric_itemHarmonicDouble::ListPageCount,
    WinNumeric_itemHarmonicDouble::OrdersPerPage,
    currentDoublePage,
    InstrumentCommands::NumericHarmonicDoublePage,
    SettingsKeys::GuiNumericDoubleHarmLeftPage,
    false,
    false,
    &GcfgDataNumeric::slotHarmList_changeDoublePage,
};
} // namespace

WinNumeric_itemHarmonicDouble::WinNumeric_itemHarmonicDouble(QWidget *parent)
    : NumericHarmonicPage(DoubleVariant, new GmodelDataNumericHarm_Double, makeDelegate, parent)
{
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    if (!numeric)
        return;
    connect(numeric, &GcfgDataNumeric::sigDoubleHarmListStdPageChanged, this,
            &WinNumeric_itemHarmonicDouble::slotHarmStdPageChanged);
    connect(numeric, &GcfgDataNumeric::sigInitLeftPage, this, &WinNumeric_itemHarmonicDouble::slotDoubleLeftPageChanged);
    connect(numeric, &GcfgDataNumeric::sigHarmListDoublePageChanged, this,
            &WinNumeric_itemHarmonicDouble::slotHarmDoublePageChanged);
    connect(numeric, &GcfgDataNumeric::sigDoubleTabbarIndexChange, this,
            &WinNumeric_itemHarmonicDouble::slotDoubleTabbarIndexChanged);
    // The four signals share one type, which lets them stand in one list; each just schedules a
    // repaint.
    for (auto signal : {&GcfgDataNumeric::sigDoubleItemFirstFunctionChanged,
                        &GcfgDataNumeric::sigDoubleItemFirstChannelChanged,
                        &GcfgDataNumeric::sigDoubleItemSecondFunctionChanged,
                        &GcfgDataNumeric::sigDoubleItemSecondChannelChanged})
        connect(numeric, signal, this, qOverload<>(&QWidget::update));
}

GmodelDataNumericHarm_Double *WinNumeric_itemHarmonicDouble::model() const
{
    // The cast holds because the constructor passed a model of this type to the base class.
    return static_cast<GmodelDataNumericHarm_Double *>(listModel());
}
