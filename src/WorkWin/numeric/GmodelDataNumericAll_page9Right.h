#pragma once

#include "NumericUserFunctionPanel.h"

// User-defined functions F11 to F20 of the all-items view's fifth sub-page.
class GmodelDataNumericAll_page9Right : public NumericUserFunctionPanel
{
    Q_OBJECT

public:
    static constexpr int FirstFunction = 10;

    explicit GmodelDataNumericAll_page9Right(const NumericAllCellSizes *sizes = nullptr, QObject *parent = nullptr)
        : NumericUserFunctionPanel(FirstFunction, QStringLiteral("User Define(11-20)"), sizes, parent)
    {
    }
};
