/*
 * Supplies the accurate menu's container form and its six pages to the tabbed base class.
 */
#include "AccurateView.h"

#include "AccurateWidget.h"
#include "AveragingView.h"
#include "FrequencyFilterView.h"
#include "LineFilterView.h"
#include "NullView.h"
#include "SourceView.h"
#include "ZeroView.h"

AccurateView::AccurateView(QObject *parent)
    : TabbedView(parent)
{
    initView();
}

// Builds the form on the first call only; later calls keep the existing one.
int AccurateView::widget()
{
    if (!m_widget)
        m_widget = new AccurateWidget(formParent());
    return 0;
}

void AccurateView::addViews()
{
    // This order must match the titles in AccurateWidget::retranslate.
    addView<LineFilterView>(QT_TR_NOOP("Line Filter"));
    addView<FrequencyFilterView>(QT_TR_NOOP("Frequency Filter"));
    addView<AveragingView>(QT_TR_NOOP("Averaging"));
    addView<ZeroView>(QT_TR_NOOP("Zero"));
    addView<SourceView>(QT_TR_NOOP("Source"));
    addView<NullView>(QT_TR_NOOP("Null"));
}
