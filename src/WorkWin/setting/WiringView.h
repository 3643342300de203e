#pragma once

#include "GpckDataBasicItem.h"
#include "MeasurePageView.h"

#include <QVariant>

// The "Wiring" page: wiring groups, compensations, efficiency formulas and
// the user-defined sums. Every change goes to the measure model, which sends
// the command, stores the setting and answers through its signals.
class WiringView : public MeasurePageView
{
    Q_OBJECT

public:
    WiringView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

public slots:
    void onWiringModeChanged(int elementStart, int wiringMode);
    void onConnectCompensationComboBoxDataChanged(QVariant value, int index);
    void onDeltaChanged(int elementStart, QString value);
    void onEtaCompensationChanged(int state);
    void onTwoWtACompensationChanged(int state);
    void onTwoWtBCompensationChanged(int state);
    void onTwoWtCCompensationChanged(int state);
    void onEfficiencyFomulaComboBoxDataChanged(QVariant value, int index);
    void onEfficiencyFomulaComboBoxIndexChanged(QVariant value, int index);
    void onSetUdf(int row, int col, QString text);
    void onSetUdfAddSub(int row, int col, int state);
};
