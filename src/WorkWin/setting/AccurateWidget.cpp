/*
 * Hands fixed settings and six page titles to the menu base class, in the order AccurateView adds
 * its pages.
 */
#include "AccurateWidget.h"

AccurateWidget::AccurateWidget(QWidget *parent)
    : MenuContainerWidget({"accurateWidget", "accurateTabWidget", QSize(980, 540), false}, parent)
{
}

void AccurateWidget::retranslate()
{
    retranslateMenu({QT_TR_NOOP("Line Filter"), QT_TR_NOOP("Frequency Filter"), QT_TR_NOOP("Averaging"),
                     QT_TR_NOOP("Zero"), QT_TR_NOOP("Source"), QT_TR_NOOP("Null")});
}
