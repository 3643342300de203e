#include "CycleMeasureWidget.h"

#include <QVBoxLayout>

CycleMeasureWidget::CycleMeasureWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Cycle Measure"));
    new QVBoxLayout(this);
}
