#pragma once

#include <QCoreApplication>

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;
class RangeSwitch;

// The range window's form: the row titles, the element labels over the
// columns, the table, the Select button and the wiring-sync switch, each at
// its fixed place. Its texts are translated in the context "RangeWindow".
class RangeWindowForm
{
    Q_DECLARE_TR_FUNCTIONS(RangeWindow)

public:
    static constexpr int FormWidth = 1115;
    static constexpr int FormHeight = 586;
    static constexpr int ElementLabelCount = 8;
    static constexpr int TableRows = 11;
    static constexpr int TableColumns = 8;

    void setupUi(QWidget *form);
    void retranslateUi();

    QLabel *sameBoardCard = nullptr;
    QPushButton *selectionButton = nullptr;
    QLabel *label = nullptr;
    QLabel *switchLabel = nullptr;
    RangeSwitch *switchBtn = nullptr;
    QLabel *element = nullptr;
    QLabel *elementLabels[ElementLabelCount] = {};
    QTableWidget *tableWidget = nullptr;
    QLabel *wiring = nullptr;
    QLabel *voltageRange = nullptr;
    QLabel *currentRange = nullptr;
    QLabel *ext = nullptr;
    QLabel *phaseCompensale = nullptr;
    QLabel *scaling = nullptr;
    QLabel *VTRatio = nullptr;
    QLabel *CTRatio = nullptr;
    QLabel *SFRatio = nullptr;
};
