/*
 * Supplies the measure menu's container widget and fills it with its eight pages, in tab order.
 */
#include "MeasureView.h"

#include "DegreeView.h"
#include "FormulaView.h"
#include "HarmonicSettingView.h"
#include "MeasureWidget.h"
#include "RangeConfigView.h"
#include "SyncMeasureView.h"
#include "UserDefineFunctionView.h"
#include "UpdateRateView.h"
#include "WiringView.h"

MeasureView::MeasureView(QObject *parent)
    : TabbedView(parent)
{
    // Called here and not from the base constructor, where this class's overrides would not yet be
    // in force.
    initView();
}

int MeasureView::widget()
{
    if (!m_widget)
        m_widget = new MeasureWidget(formParent());
    return 0;
}

// MeasureWidget::retranslate lists the same texts in the same order, so change both together.
void MeasureView::addViews()
{
    addView<UserDefineFunctionView>(QT_TR_NOOP("User-Defined Function"));
    addView<FormulaView>(QT_TR_NOOP("Formula"));
    addView<WiringView>(QT_TR_NOOP("Wiring"));
    addView<DegreeView>(QT_TR_NOOP("Degrees"));
    addView<UpdateRateView>(QT_TR_NOOP("Update Rate"));
    addView<HarmonicSettingView>(QT_TR_NOOP("Harmonic Setting"));
    addView<RangeConfigView>(QT_TR_NOOP("Range Config"));
    addView<SyncMeasureView>(QT_TR_NOOP("Sync Measure"));
}
