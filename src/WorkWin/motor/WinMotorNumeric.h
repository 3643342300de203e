#pragma once

#include "ChangedTableCells.h"

#include <QWidget>

class DoubleMotorViewDelegate;
class GMotorDataModel_Double;
class GMotorDataModel_Single;
class QHBoxLayout;
class QModelIndex;
class QTableView;
class SingleMotorViewDelegate;

// The numeric part of the motor window: a borderless table of the present
// motor values, with the single- or dual-motor model and delegate as the
// motor mode says, its rows and columns sized to the part.
class WinMotorNumeric : public QWidget
{
    Q_OBJECT

public:
    // The tile behind the table (the second of the "DBackGroundUp" pictures).
    static constexpr const char *BackgroundPath = ":/motor/dual/DBackGroundUp2.png";
    static constexpr const char *SelectionColour = "#b9d4df";
    // The delegates' picture set.
    static constexpr int DelegateMode = 2;

    // Cell geometry: shares of the part's height (first and last row, others)
    // over HeightDivisor, doubled, and of its width over WidthDivisor.
    static constexpr int HeightDivisor = 341;
    static constexpr int MarginRowShare = 10;
    static constexpr int SingleRowShare = 25;
    static constexpr int DualRowShare = 30;
    static constexpr int WidthDivisor = 1112;
    static constexpr int SingleLabelWidthShare = 575;
    static constexpr int SingleValueWidthShare = 310;
    static constexpr int DualLabelWidthShare = 218;
    static constexpr int DualValueWidthShare = 317;

    explicit WinMotorNumeric(QWidget *parent = nullptr);
    ~WinMotorNumeric() override;

    // Shows the model and delegate of the mode (0 single, 1 dual; others keep
    // what is shown), sizes the cells and makes the first label cell current.
    void setMotorMode(int mode);
    // The table in the stored motor mode, then the part.
    void showPart();
    // Rows and columns sized to the part.
    void resizeCells();

    QTableView *tableView() const { return m_tableView; }
    // Repaints the cells whose texts a frame changed.
    void repaintValues() { m_changedCells.refresh(); }
    GMotorDataModel_Single *singleModel() const { return m_singleModel; }
    GMotorDataModel_Double *dualModel() const { return m_dualModel; }

public slots:
    // A press on a value cell makes its label cell current.
    void slotTableViewClicked(const QModelIndex &index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createTableView();
    void initBackground();

    QHBoxLayout *m_layout;
    QTableView *m_tableView = nullptr;
    SingleMotorViewDelegate *m_singleDelegate;
    DoubleMotorViewDelegate *m_dualDelegate;
    GMotorDataModel_Single *m_singleModel;
    GMotorDataModel_Double *m_dualModel;
    ChangedTableCells m_changedCells{nullptr};
};
