#pragma once

#include "ChangedTableCells.h"
#include "IecListDelegates.h"

#include <QWidget>

class GmodelDataIECListviewNone_pageOne;
class GmodelDataIECListviewNone_pageTwo;
class IecTableView;
class NoneViewDelegateOne;
class NoneViewDelegateTwo;
class QHBoxLayout;
class StackedWidget;

// The IEC harmonic list without a standard: harmonics with interharmonics on
// four panels (list mode "ALL") or the high-frequency bands on two ("HIGH"),
// painted as the instrument shows them, the rows filling the page.
class WinIECHarmonic_ListViewNone : public QWidget
{
    Q_OBJECT

public:
    explicit WinIECHarmonic_ListViewNone(QWidget *parent = nullptr);
    ~WinIECHarmonic_ListViewNone() override;

    // The table of list mode 0 and the one of list mode 1.
    IecTableView *tableViewPage1() const { return m_tableViewPage1; }
    IecTableView *tableViewPage2() const { return m_tableViewPage2; }
    IecTableView *currentTable() const;
    // Repaints the cells of the shown table whose texts a frame changed.
    void refreshValues();

public slots:
    // Shows the table of list mode `mode`: 0 the harmonics, 1 the bands.
    void slotTabViewChanged(int mode);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateTableGeometry();
    // The page's panels onto `painter`, whose device lies at `at` on the
    // page, over `area` in the device's coordinates.
    void paintPanels(QPainter *painter, const QPoint &at, const QRegion &area);

    float m_width = 0.0f;
    float m_height = 0.0f;
    QHBoxLayout *m_layout;
    StackedWidget *m_stackedWidget;
    IecTableView *m_tableViewPage1;
    IecTableView *m_tableViewPage2;
    GmodelDataIECListviewNone_pageOne *m_modelPageOne;
    GmodelDataIECListviewNone_pageTwo *m_modelPageTwo;
    NoneViewDelegateOne *m_delegateOne;
    NoneViewDelegateTwo *m_delegateTwo;
    IecListLook::Panels m_panels;
    ChangedTableCells m_cellsPage1;
    ChangedTableCells m_cellsPage2;
};
