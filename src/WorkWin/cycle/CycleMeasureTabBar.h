#pragma once

#include "widget/Com_TabBar.h"

// The cycle window's page bar: an up arrow, one group of numbered page
// buttons and a down arrow. Only pages that already hold measured cycles can
// be chosen; the arrows land on the first page of the neighbouring group.
class CycleMeasureTabBar : public Com_TabBar
{
    Q_OBJECT

public:
    static constexpr int DefaultButtonSize = 31;

    CycleMeasureTabBar(int tabCount, int mode, QWidget *parent, int buttonsPerGroup);

    // Selects a page (from 1; 0 selects none) and stores it; false, with
    // nothing changed, for a negative page or one beyond the valid pages.
    bool setCurrentPage(int page);
    void setValidPageCount(int count);
    int validPageCount() const { return m_validPageCount; }
    // Stores the group without relabelling the buttons.
    void setGroupIndex(int group) { m_currentPage = group; }
    int groupIndex() const { return m_currentPage; }
    int groupCount() const;
    void setButtonSize(int width, int height);
    void showGroup(int group);
    const QVector<QPushButton *> &numberButtons() const { return m_buttons; }

public slots:
    void slotToPrevTabbar() override;
    void slotToNextTabbar() override;
    void slotPageTabTrigger() override;

protected:
    // Spacing 0, the arrows' pictures and the default button size.
    void initLayoutStyle() override;

private:
    void initButtons();
    bool showsGroup(int group) const { return group >= 0 && group * m_pageSize <= m_tabCount; }

    int m_validPageCount = 0;
};
