#pragma once

#include "NumericUserFunctionPanel.h"

// User-defined functions F1 to F10 of the all-items view's fifth sub-page.
class GmodelDataNumericAll_page9Left : public NumericUserFunctionPanel
{
    Q_OBJECT

public:
    static constexpr int FirstFunction = 0;

    explicit GmodelDataNumericAll_page9Left(const NumericAllCellSizes *sizes = nullptr, QObject *parent = nullptr)
        : NumericUserFunctionPanel(FirstFunction, QStringLiteral("User Define(1-10)"), sizes, parent)
    {
    }
};
