#pragma once

#include "MeasurePageView.h"

// The "Degrees" page: phase angles from -180 to 180 or from 0 to 360 degrees.
// The measure model stores the choice and converts the phase compensations
// first, then the page sends the instrument's command.
class DegreeView : public MeasurePageView
{
    Q_OBJECT

public:
    DegreeView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

private slots:
    void onDegreeChanged(int id);
};
