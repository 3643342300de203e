#pragma once

#include <QMap>
#include <QPair>
#include <QVector>
#include <QWidget>

class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// A vertical strip of numbered page buttons. When there are more tabs than fit
// (pageSize items between the arrows), it shows them in slices with an
// ellipsis button at each cut; the arrows step one tab across slices.
class Com_TabBar : public QWidget
{
    Q_OBJECT

public:
    enum AlignMode { AlignTop = 0, AlignCentre = 1, AlignBottom = 2 };
    static constexpr int MinPageSize = 3;
    static constexpr int DefaultPageSize = 9;
    static constexpr int MaxButtonWidth = 25;
    static constexpr int MaxButtonHeight = 20;

    Com_TabBar(int tabCount, int alignMode, QWidget *parent = nullptr, int pageSize = DefaultPageSize);
    ~Com_TabBar() override;

    int tabbarIndex() const { return m_currentIndex; }
    // Selects a tab without emitting sigPageIndexChanged.
    void setTabbarIndex(int index);
    // Changes the number of tabs; at most the number of buttons made at construction.
    void setTabbarCount(int count);
    virtual void setTabSize(int width, int height);

    int tabCount() const { return m_tabCount; }
    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }
    // First and last tab of a slice.
    QPair<int, int> pageRange(int page) const { return m_pages.value(page); }

signals:
    void sigPageIndexChanged(int idx);

public slots:
    void slotChangeTabbarIndex(int nTabbarIndex);
    virtual void slotToPrevTabbar();
    virtual void slotToNextTabbar();
    virtual void slotPageTabTrigger();
    void slotToPrevPage();
    void slotToNextPage();

protected:
    virtual void initUi();
    virtual void initLayoutStyle();
    virtual void initConnections();

    void deleteButtons();
    QPushButton *createNumButton();
    void clearLayout();
    void showLayoutWidgets();
    QVector<QPushButton *> &buttons() { return m_buttons; }
    void rebuildLayout();

    QPushButton *m_prevButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_prevPageButton = nullptr;
    QPushButton *m_nextPageButton = nullptr;

    // What a strip with its own paging rules builds on: the tab count, where
    // the stretch goes, the buttons shown at once, the slice (group) shown,
    // the current tab, the layout and the numbered buttons.
    int m_tabCount;
    int m_pageSize;
    int m_alignMode;
    int m_currentPage = 0;
    int m_currentIndex = 0;
    QVBoxLayout *m_layout = nullptr;
    QVector<QPushButton *> m_buttons;

private:
    void buildPages();
    void selectInSlice(int index);
    void showPage(int page);
    void setArrowSize(int width, int height);
    void setButtonSize(int width, int height);

    int m_pageCount = 1;
    QMap<int, QPair<int, int>> m_pages;
    QSpacerItem *m_topSpacer = nullptr;
    QSpacerItem *m_bottomSpacer = nullptr;
    bool m_layoutInstalled = false;
    int m_buttonWidth = MaxButtonWidth;
    int m_buttonHeight = MaxButtonHeight;
    int m_arrowWidth = MaxButtonWidth;
    int m_arrowHeight = MaxButtonHeight;
};
