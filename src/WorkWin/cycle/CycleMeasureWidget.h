#pragma once

#include <QWidget>

// The cycle-by-cycle measurement window; the cycle module owns it.
class CycleMeasureWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CycleMeasureWidget(QWidget *parent = nullptr);
};
