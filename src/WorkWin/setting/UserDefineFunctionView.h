#pragma once

#include "MeasurePageView.h"

class UserDefineFunctionWidget;

// The user-defined functions page's controller: every commit of the form
// goes, with its function number, to the measure model, which checks it,
// sends the instrument command and puts a refused value back.
class UserDefineFunctionView : public MeasurePageView
{
    Q_OBJECT

public:
    UserDefineFunctionView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

    UserDefineFunctionWidget *page() const;

private slots:
    void onFunctionSwitchChanged(int index, int state);
    void onNmaeTextChanged(int index, QString text);
    void onUnitTextChanged(int index, QString text);
    void onExpressionTextChanged(int index, QString text);
};
