#pragma once

#include "ChangedTableCells.h"
#include "IecListDelegates.h"

#include <QWidget>

#include <vector>

class GmodelDataIECListvieStandard;
class GmodelDataIECListvieStandard_pageC;
class GmodelDataIECListvieStandard_pageC_2;
class GmodelDataIECListvieStandard_pageD;
class IecTableView;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class StackedWidget;
class TableViewDelegate;

// The IEC harmonic list of the standard IEC 61000-3-2: under the class title,
// the table of the equipment class on two panels, odd orders on the left and
// even ones on the right, each with its current, limit and judgement.
class WinIECHarmonic_ListViewStandard : public QWidget
{
    Q_OBJECT

public:
    explicit WinIECHarmonic_ListViewStandard(QWidget *parent = nullptr);
    ~WinIECHarmonic_ListViewStandard() override;

    // The tables of classes A and B, C1, C2 and D, in that order.
    static constexpr int TableCount = 4;
    IecTableView *table(int index) const;
    // The table of the model's class; null for an unknown class.
    IecTableView *classTable() const;
    IecTableView *currentTable() const;
    QLabel *titleLabel() const { return m_labelText; }

    // Writes "IEC61000-3-2,Class A" ... "Class D" for the model's class.
    void updateClassTitle();
    // Repaints the cells of the shown table whose texts a frame changed.
    void refreshValues();

public slots:
    // Shows the table and title of class `mode` (0 A ... 4 D).
    void slotClassModeChange(int mode);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateTableGeometry();

    float m_width = 0.0f;
    float m_height = 0.0f;
    IecTableView *m_tableAB;
    IecTableView *m_tableC;
    IecTableView *m_tableC2;
    IecTableView *m_tableD;
    StackedWidget *m_stackedWidget;
    QHBoxLayout *m_horizontalLayout;
    QVBoxLayout *m_verticalLayout;
    GmodelDataIECListvieStandard *m_modelAB;
    GmodelDataIECListvieStandard_pageC *m_modelC;
    GmodelDataIECListvieStandard_pageC_2 *m_modelC2;
    GmodelDataIECListvieStandard_pageD *m_modelD;
    TableViewDelegate *m_delegate;
    QLabel *m_labelText;
    IecListLook::Panels m_panels;
    std::vector<ChangedTableCells> m_changedCells;
};
