/*
 * Gives the shared menu container the measure menu's names and size, and its tab texts in the
 * order in which MeasureView::addViews adds the pages.
 */
#include "MeasureWidget.h"

MeasureWidget::MeasureWidget(QWidget *parent)
    : MenuContainerWidget({"measureWidget", "measureTabWidget", QSize(980, 573), true}, parent)
{
}

void MeasureWidget::retranslate()
{
    retranslateMenu({QT_TR_NOOP("User-Defined Function"), QT_TR_NOOP("Formula"), QT_TR_NOOP("Wiring"),
                     QT_TR_NOOP("Degrees"), QT_TR_NOOP("Update Rate"), QT_TR_NOOP("Harmonic Setting"),
                     QT_TR_NOOP("Range Config"), QT_TR_NOOP("Sync Measure")});
}
