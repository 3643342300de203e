#pragma once

#include "MeasurePageView.h"

class SyncMeasureWidget;

// The "Sync Measure" page: master or slave of a synchronised measurement.
// A choice is stored by the measure model first, then sent by the page.
class SyncMeasureView : public MeasurePageView
{
    Q_OBJECT

public:
    SyncMeasureView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

private slots:
    void onSyncMeasureChanged(int index);
};
