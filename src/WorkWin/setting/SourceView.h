#pragma once

#include "MeasurePageView.h"

// The "Source" page of the accurate menu: each element's PLL and sync source,
// listed and shown by the measure model, and chosen here for the model to
// store and send.
class SourceView : public MeasurePageView
{
    Q_OBJECT

public:
    SourceView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

private slots:
    // num counts the elements from 0.
    void onSetUnitPllSource(int num, const QString &text);
    void onSetUnitSyncSource(int num, const QString &text);
};
