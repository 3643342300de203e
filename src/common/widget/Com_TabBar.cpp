/*
 * Builds a vertical strip of numbered buttons and divides the numbers into slices when they
 * outgrow one strip. buildPages computes the slice bounds in m_pages, setTabbarIndex finds the
 * slice that holds a tab, rebuildLayout fills the single layout with it, and selectInSlice checks
 * the tab's button. The numbered buttons are made once, as children of the strip, and a change of
 * slice only hides, shows and rearranges them. The click slots report through sigPageIndexChanged,
 * while setTabbarIndex selects silently.
 */
#include "Com_TabBar.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Pressed and checked use the same image, so the current tab keeps its pressed look for as long as
// it stays checked.
const char TabButtonStyleSheet[] =
    "QPushButton{border-image:url(:/flicker/NumericTabBarBG.png);background-color: transparent}"
    "QPushButton:pressed{border-image:url(:/flicker/NumericTabBarPressBG.png);background-color: transparent}"
    "QPushButton:checked{border-image:url(:/flicker/NumericTabBarPressBG.png);background-color: transparent}";
// Without a border and minimum height of their own the arrows would take the
// program's push-button look (1 px border, 20 px high) and overhang the bar.
const char PrevButtonStyleSheet[] =
    "QPushButton#PrevButton{border-image:url(:/flicker/NumericTabBarUp.png);background-color: transparent;"
    " border: none; min-height: 0px}"
    "QPushButton#PrevButton:pressed{border-image:url(:/flicker/NumericTabBarUpPress.png);background-color: transparent}"
    "QPushButton#PrevButton:checked{border-image:url(:/flicker/NumericTabBarUpPress.png);background-color: transparent}";
const char NextButtonStyleSheet[] =
    "QPushButton#NextButton{border-image:url(:/flicker/NumericTabBarDown.png);background-color: transparent;"
    " border: none; min-height: 0px}"
    "QPushButton#NextButton:pressed{border-image:url(:/flicker/NumericTabBarDownPress.png);background-color: transparent}"
    "QPushButton#NextButton:checked{border-image:url(:/flicker/NumericTabBarDownPress.png);background-color: transparent}";
const char EllipsisText[] = "......";
const char NumButtonName[] = "NumButton";

// Font sizes relative to the button size.
constexpr double ArrowFontRatio = 0.9;
// At 25 x 20 the smaller side is 20, so tab numbers get int(20 * 0.5) = 10 px and arrows int(20 *
// 0.9) = 18 px.
constexpr double TabFontRatio = 0.5;
// Items of a laid-out strip that are not tab or ellipsis buttons: two arrows, two spacers.
constexpr int FrameItemCount = 4;

QPushButton *makeHiddenButton(QWidget *parent, const char *objectName)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFocusPolicy(Qt::NoFocus);
    // The explicit hide keeps the button from appearing along with the strip; showLayoutWidgets
    // shows just those the current slice uses.
    button->hide();
    return button;
}

void setFontPixelSize(QPushButton *button, const QFont &base, int pixelSize)
{
    QFont font = base;
    // QFont accepts only pixel sizes above zero. A button side of 1 gives int(1 * 0.5) = 0, which
    // is raised to 1 here.
    font.setPixelSize(qMax(1, pixelSize));
    button->setFont(font);
}

// The ellipsis' six dots at the arrows' size are wider than a narrow button:
// they take the largest pixel size, up to the given one, at which they fit.
void setFittingFontPixelSize(QPushButton *button, const QFont &base, int pixelSize, int width)
{
    const QString caption = QString::fromLatin1(EllipsisText);
    for (; pixelSize > 1; --pixelSize) {
        setFontPixelSize(button, base, pixelSize);
        // Polishing lets the style sheet act on the button first, so the font measured is the one
        // it is drawn with.
        button->ensurePolished();
        if (QFontMetricsF(button->font()).horizontalAdvance(caption) <= width)
            return;
    }
    // Reached when no size above 1 fits, or when the given size was already 1 or less.
    setFontPixelSize(button, base, pixelSize);
}

} // namespace

// The order matters: initUi makes the widgets the later steps use, and buildPages must fill
// m_pages before setTabbarIndex searches it. The virtual calls run this class's versions even when
// a derived strip is being built, since its overrides are not active yet. m_currentIndex starts at
// 0, so selecting tab 1 counts as a change and checks its button.
Com_TabBar::Com_TabBar(int tabCount, int alignMode, QWidget *parent, int pageSize)
    : QWidget(parent), m_tabCount(qMax(0, tabCount)), m_pageSize(qMax(MinPageSize, pageSize)), m_alignMode(alignMode)
{
    initUi();
    initLayoutStyle();
    buildPages();
    setTabbarIndex(1);
    initConnections();
}

Com_TabBar::~Com_TabBar()
{
    // Drops only the pointers; the buttons are children of the strip and are destroyed with it.
    m_buttons.clear();
    // Takes the spacers out of the layout before it is deleted. A layout deletes the items it
    // still holds, so the two deletes below would otherwise free them a second time.
    clearLayout();
    delete m_layout;
    delete m_topSpacer;
    delete m_bottomSpacer;
}

void Com_TabBar::initUi()
{
    m_layout = new QVBoxLayout;
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_topSpacer = new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_bottomSpacer = new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);

    m_prevButton = makeHiddenButton(this, "PrevButton");
    m_prevButton->setStyleSheet(QString::fromLatin1(PrevButtonStyleSheet));
    m_nextButton = makeHiddenButton(this, "NextButton");
    m_nextButton->setStyleSheet(QString::fromLatin1(NextButtonStyleSheet));

    m_prevPageButton = makeHiddenButton(this, NumButtonName);
    m_nextPageButton = makeHiddenButton(this, NumButtonName);
    for (QPushButton *ellipsis : {m_prevPageButton, m_nextPageButton}) {
        ellipsis->setText(QString::fromLatin1(EllipsisText));
        ellipsis->setFixedSize(m_buttonWidth, m_buttonHeight);
    }

    // Tabs count from 1 and the vector from 0, so the button of tab n is m_buttons.at(n - 1)
    // throughout.
    for (int tab = 1; tab <= m_tabCount; ++tab) {
        QPushButton *button = createNumButton();
        button->setText(QString::number(tab));
        m_buttons.append(button);
    }
}

QPushButton *Com_TabBar::createNumButton()
{
    QPushButton *button = makeHiddenButton(this, NumButtonName);
    button->setCheckable(true);
    // Exclusive among the auto-exclusive buttons of one parent, hidden ones included, so checking
    // a tab in one slice unchecks the tab left in another.
    button->setAutoExclusive(true);
    button->setFixedSize(m_buttonWidth, m_buttonHeight);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setStyleSheet(QString::fromLatin1(TabButtonStyleSheet));
    return button;
}

void Com_TabBar::deleteButtons()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
}

void Com_TabBar::initLayoutStyle()
{
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
}

void Com_TabBar::initConnections()
{
    // The slots listen to clicked, which setChecked does not emit, so selecting a tab from code
    // never comes back through slotPageTabTrigger.
    connect(m_nextButton, &QPushButton::clicked, this, &Com_TabBar::slotToNextTabbar);
    connect(m_prevButton, &QPushButton::clicked, this, &Com_TabBar::slotToPrevTabbar);
    connect(m_nextPageButton, &QPushButton::clicked, this, &Com_TabBar::slotToNextPage);
    connect(m_prevPageButton, &QPushButton::clicked, this, &Com_TabBar::slotToPrevPage);
    for (QPushButton *button : qAsConst(m_buttons))
        connect(button, &QPushButton::clicked, this, &Com_TabBar::slotPageTabTrigger);
}

void Com_TabBar::buildPages()
{
    m_pages.clear();
    // One slice holds everything. With no tabs its range is (1, 0), which contains no index and
    // adds no button.
    if (m_tabCount <= m_pageSize) {
        m_pageCount = 1;
        m_pages.insert(0, qMakePair(1, m_tabCount));
        return;
    }
    // A middle slice gives two of its places to ellipses, the first slice only one. With 20 tabs
    // and a page size of 9 the span is 7 and the count 1 + ceil(12 / 7) = 3, with slices 1-8, 9-15
    // and 16-20. MinPageSize keeps the span at 1 or more, so the division is valid.
    const int middleSpan = m_pageSize - 2;
    m_pageCount = 1 + int(std::ceil(double(m_tabCount - m_pageSize + 1) / middleSpan));
    m_pages.insert(0, qMakePair(1, m_pageSize - 1));
    for (int page = 1; page < m_pageCount; ++page) {
        const int first = middleSpan * page + 2;
        const int last = page == m_pageCount - 1 ? m_tabCount : middleSpan * (page + 1) + 1;
        m_pages.insert(page, qMakePair(first, last));
    }
}

void Com_TabBar::clearLayout()
{
    if (!m_layout)
        return;
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->hide();
        // takeAt hands the item over to the caller. The wrapper of a button is deleted, not the
        // button itself, while the spacers are kept for the next rebuild.
        if (item != m_topSpacer && item != m_bottomSpacer)
            delete item;
    }
}

void Com_TabBar::showLayoutWidgets()
{
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget *widget = m_layout->itemAt(i)->widget())
            widget->show();
    }
    // The layout is installed once, after its first filling; later rebuilds change the contents of
    // the same layout.
    if (!m_layoutInstalled) {
        setLayout(m_layout);
        m_layoutInstalled = true;
    }
}

void Com_TabBar::rebuildLayout()
{
    clearLayout();
    // The stretch pushes the buttons away from its side: a spacer below for AlignTop, above for
    // AlignBottom, and both for AlignCentre.
    if (m_alignMode != AlignTop)
        m_layout->addItem(m_topSpacer);
    m_layout->addWidget(m_prevButton);
    if (m_currentPage != 0)
        m_layout->addWidget(m_prevPageButton);
    const QPair<int, int> range = m_pages.value(m_currentPage);
    for (int tab = range.first; tab <= range.second && tab <= m_tabCount; ++tab)
        m_layout->addWidget(m_buttons.at(tab - 1));
    if (m_currentPage != m_pageCount - 1)
        m_layout->addWidget(m_nextPageButton);
    m_layout->addWidget(m_nextButton);
    if (m_alignMode != AlignBottom)
        m_layout->addItem(m_bottomSpacer);
    showLayoutWidgets();

    const int items = m_layout->count();
    // Sizes the strip to its rows. With AlignCentre, 8 tabs and one ellipsis make 13 items, so 9
    // rows of 20 px plus 2 * (20 + 1) for the arrows give 222 px.
    if (items > FrameItemCount) {
        setFixedWidth(m_buttonWidth);
        setFixedHeight((items - FrameItemCount) * m_buttonHeight + 2 * (m_arrowHeight + 1));
    }
}

void Com_TabBar::selectInSlice(int index)
{
    const QPair<int, int> range = m_pages.value(m_currentPage);
    // An index outside the shown slice changes nothing, so callers must set m_currentPage first.
    if (index == m_currentIndex || index < range.first || index > range.second)
        return;
    m_currentIndex = index;
    if (index >= 1 && index <= m_tabCount)
        m_buttons.at(index - 1)->setChecked(true);
}

void Com_TabBar::setTabbarIndex(int index)
{
    // An index that lies in no slice leaves the shown slice and the current tab as they are.
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        if (index >= it.value().first && index <= it.value().second) {
            m_currentPage = it.key();
            break;
        }
    }
    rebuildLayout();
    selectInSlice(index);
}

void Com_TabBar::slotChangeTabbarIndex(int nTabbarIndex)
{
    setTabbarIndex(nTabbarIndex);
}

void Com_TabBar::setTabbarCount(int count)
{
    // The upper bound keeps each tab number backed by a button, as rebuildLayout indexes m_buttons
    // by it.
    m_tabCount = qBound(0, count, m_buttons.size());
    buildPages();
    if (m_currentPage >= m_pageCount)
        m_currentPage = 0;
    // A new count can move the current tab to another slice: at page size 9, tab 9 is in slice 0
    // of 9 tabs but in slice 1 of 10.
    setTabbarIndex(m_currentIndex);
}

// Changes the slice only; the callers pick a tab in it afterwards with selectInSlice.
void Com_TabBar::showPage(int page)
{
    m_currentPage = page;
    rebuildLayout();
}

void Com_TabBar::slotPageTabTrigger()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    // Returns when the slot was not called by a button's signal. Clicking the current tab leaves
    // it checked, so its index is emitted again.
    if (!button || !button->isChecked())
        return;
    m_currentIndex = button->text().toInt();
    emit sigPageIndexChanged(m_currentIndex);
}

void Com_TabBar::slotToNextTabbar()
{
    if (m_tabCount == 0)
        return;
    const QPair<int, int> range = m_pages.value(m_currentPage);
    const int next = m_currentIndex + 1;
    if (next >= 1 && next <= range.second) {
        m_currentIndex = next;
        m_buttons.at(next - 1)->setChecked(true);
    } else {
        // Past the slice's end, goes on to the first tab of the next slice, and from the last
        // slice back to the first. With slices 1-8, 9-15 and 16-20, tab 8 leads to 9 and tab 20 to
        // 1.
        showPage(m_currentPage + 1 < m_pageCount ? m_currentPage + 1 : 0);
        selectInSlice(m_pages.value(m_currentPage).first);
    }
    emit sigPageIndexChanged(m_currentIndex);
}

void Com_TabBar::slotToPrevTabbar()
{
    if (m_tabCount == 0)
        return;
    const QPair<int, int> range = m_pages.value(m_currentPage);
    const int previous = m_currentIndex - 1;
    if (previous >= range.first && previous >= 1) {
        m_currentIndex = previous;
        m_buttons.at(previous - 1)->setChecked(true);
    } else {
        // Mirrors the step forward but enters the slice at its last tab: 9 leads to 8, and 1 wraps
        // round to 20.
        showPage(m_currentPage > 0 ? m_currentPage - 1 : m_pageCount - 1);
        selectInSlice(m_pages.value(m_currentPage).second);
    }
    emit sigPageIndexChanged(m_currentIndex);
}

void Com_TabBar::slotToNextPage()
{
    showPage(m_currentPage + 1 < m_pageCount ? m_currentPage + 1 : 0);
    selectInSlice(m_pages.value(m_currentPage).first);
    emit sigPageIndexChanged(m_currentIndex);
}

void Com_TabBar::slotToPrevPage()
{
    // Unlike the arrow, lands on the first tab of the previous slice: from tab 12 in slice 9-15 it
    // goes to 1, not 8.
    showPage(m_currentPage > 0 ? m_currentPage - 1 : m_pageCount - 1);
    selectInSlice(m_pages.value(m_currentPage).first);
    emit sigPageIndexChanged(m_currentIndex);
}

void Com_TabBar::setTabSize(int width, int height)
{
    setArrowSize(width, height);
    setButtonSize(width, height);
}

void Com_TabBar::setArrowSize(int width, int height)
{
    m_arrowWidth = qMin(width, MaxButtonWidth);
    m_arrowHeight = qMin(height, MaxButtonHeight);
    // Read before the loop, so both arrows get the same base font.
    const QFont base = m_nextButton->font();
    const int pixelSize = int(qMin(m_arrowWidth, m_arrowHeight) * ArrowFontRatio);
    for (QPushButton *arrow : {m_prevButton, m_nextButton}) {
        arrow->setFixedSize(m_arrowWidth, m_arrowHeight);
        setFontPixelSize(arrow, base, pixelSize);
    }
}

void Com_TabBar::setButtonSize(int width, int height)
{
    m_buttonWidth = qMin(width, MaxButtonWidth);
    m_buttonHeight = qMin(height, MaxButtonHeight);
    const int smaller = qMin(m_buttonWidth, m_buttonHeight);
    const QFont ellipsisFont = m_nextPageButton->font();
    for (QPushButton *ellipsis : {m_prevPageButton, m_nextPageButton}) {
        ellipsis->setFixedSize(m_buttonWidth, m_buttonHeight);
        // Starts from the arrows' ratio and shrinks until the dots fit the button width.
        setFittingFontPixelSize(ellipsis, ellipsisFont, int(smaller * ArrowFontRatio), m_buttonWidth);
    }
    for (QPushButton *button : qAsConst(m_buttons)) {
        button->setFixedSize(m_buttonWidth, m_buttonHeight);
        setFontPixelSize(button, button->font(), int(smaller * TabFontRatio));
    }
}
