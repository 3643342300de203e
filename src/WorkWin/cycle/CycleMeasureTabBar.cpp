/*
 * Shows page numbers in groups on a fixed column of buttons between two arrows. The buttons are
 * reused: showGroup relabels them for a group, and a click reads the page back from the label.
 * Pages count from 1 while m_currentIndex counts from 0, and m_currentPage holds the group, not
 * the page. setCurrentPage moves the bar without a signal, so the arrow slots emit
 * sigPageIndexChanged themselves once it succeeds.
 */
#include "CycleMeasureTabBar.h"

#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The disabled rule stands last because, of equally specific rules, the later one wins: a button
// both checked and disabled shows the disabled picture.
const char NumberButtonStyle[] =
    "QPushButton{border-image:url(:/cycle/Number.png);background-color: transparent}"
    "QPushButton:checked{border-image:url(:/cycle/Number-C.png);background-color: transparent}"
    "QPushButton:disabled{border-image:url(:/cycle/Number-NA.png);background-color: transparent}";
const char ArrowStyle[] =
    "QPushButton#PrevButton{border-image:url(:/cycle/tab_up.png)}"
    "QPushButton#PrevButton:pressed{border-image:url(:/cycle/tab_up-C.png)}"
    "QPushButton#NextButton{border-image:url(:/cycle/tab_next.png)}"
    "QPushButton#NextButton:pressed{border-image:url(:/cycle/tab_next-C.png)}";

constexpr double NumberFontRatio = 0.5;
constexpr double ArrowFontRatio = 0.9;
// Number buttons plus the two arrows, stacked without spacing.
constexpr int ArrowCount = 2;

} // namespace

CycleMeasureTabBar::CycleMeasureTabBar(int tabCount, int mode, QWidget *parent, int buttonsPerGroup)
    : Com_TabBar(tabCount, mode, parent, buttonsPerGroup)
{
    // The buttons must exist before initLayoutStyle, which gives each its size and font.
    initButtons();
    initLayoutStyle();
    if (m_tabCount >= 0)
        showGroup(0);
}

void CycleMeasureTabBar::initButtons()
{
    m_currentIndex = 0;
    clearLayout();
    m_layout->addWidget(m_prevButton);
    if (m_alignMode != AlignTop)
        m_layout->addStretch();
    deleteButtons();
    for (int number = 1; number <= m_pageSize; ++number) {
        QPushButton *button = createNumButton();
        button->setMinimumSize(DefaultButtonSize, DefaultButtonSize);
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(QString::number(number));
        button->setStyleSheet(QString::fromLatin1(NumberButtonStyle));
        m_layout->addWidget(button);
        m_buttons.append(button);
        connect(button, &QPushButton::clicked, this, &CycleMeasureTabBar::slotPageTabTrigger);
    }
    // With the stretch above, this places the numbers: top alignment has only this one, bottom
    // alignment only the other, and any other mode has both and centres them.
    if (m_alignMode != AlignBottom)
        m_layout->addStretch();
    m_layout->addWidget(m_nextButton);
    showLayoutWidgets();
}

void CycleMeasureTabBar::initLayoutStyle()
{
    m_layout->setSpacing(0);
    setStyleSheet(QString::fromLatin1(ArrowStyle));
    setButtonSize(DefaultButtonSize, DefaultButtonSize);
}

int CycleMeasureTabBar::groupCount() const
{
    // Rounds up, so a partly filled group counts: 25 pages in groups of 10 give 34 / 10 = 3. The
    // group size must not be zero.
    return (m_tabCount + m_pageSize - 1) / m_pageSize;
}

void CycleMeasureTabBar::setButtonSize(int width, int height)
{
    for (QPushButton *arrow : {m_prevButton, m_nextButton})
        arrow->setFixedSize(width, height);
    const int smaller = qMin(width, height);
    QFont numberFont = m_nextButton->font();
    numberFont.setPixelSize(qMax(1, int(smaller * NumberFontRatio)));
    QFont arrowFont = m_nextButton->font();
    arrowFont.setPixelSize(qMax(1, int(smaller * ArrowFontRatio)));
    for (QPushButton *arrow : {m_prevButton, m_nextButton})
        arrow->setFont(arrowFont);
    for (QPushButton *button : qAsConst(m_buttons)) {
        button->setFixedSize(width, height);
        button->setFont(numberFont);
    }
    // The height covers the numbers and both arrows: 10 buttons of 30 pixels make 30 * 12 = 360.
    setFixedSize(width, height * (m_pageSize + ArrowCount));
}

void CycleMeasureTabBar::showGroup(int group)
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        // Group 2 with 10 buttons has page 23 at i = 3, labelled "24" and enabled only if at least
        // 24 pages are valid.
        const int page = group * m_pageSize + i;
        m_buttons.at(i)->setText(QString::number(page + 1));
        m_buttons.at(i)->setEnabled(page < m_validPageCount);
    }
}

bool CycleMeasureTabBar::setCurrentPage(int page)
{
    // Page 0 is accepted and means that no page is selected. A refused page leaves the stored
    // setting and the bar unchanged.
    if (page < 0 || page > m_validPageCount)
        return false;
    SettingsAccess::setValue(QString(SettingsKeys::GuiCyclePageNo), page);
    // Page 23 in groups of 10 gives index 22, group 2 and position 2.
    m_currentIndex = page - 1;
    // Truncated toward zero, so page 0 falls in group 0 with no button.
    m_currentPage = (page - 1) / m_pageSize;
    const int position = page - 1 < 0 ? -1 : (page - 1) % m_pageSize;
    if (showsGroup(m_currentPage))
        showGroup(m_currentPage);
    // Auto-exclusive buttons cannot all be unchecked one by one.
    for (QPushButton *button : qAsConst(m_buttons))
        button->setAutoExclusive(false);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setChecked(i == position);
    for (QPushButton *button : qAsConst(m_buttons))
        button->setAutoExclusive(true);
    // Exclusive mode is back on by now, so a user's click again unchecks the previous button.
    return true;
}

// An out-of-range count is ignored and the old one kept. Since setCurrentPage refuses pages above
// this count, raise it before selecting a new page.
void CycleMeasureTabBar::setValidPageCount(int count)
{
    if (count < 0 || count > m_tabCount)
        return;
    m_validPageCount = count;
    if (showsGroup(m_currentPage))
        showGroup(m_currentPage);
}

void CycleMeasureTabBar::slotPageTabTrigger()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button || !button->isChecked())
        return;
    const int page = button->text().toInt();
    // Clicking the current page again emits nothing.
    if (page == m_currentIndex + 1)
        return;
    // The clicked button belongs to the group on show, so the group number needs no change.
    m_currentIndex = page - 1;
    emit sigPageIndexChanged(page);
}

void CycleMeasureTabBar::slotToNextTabbar()
{
    const int group = m_currentPage + 1;
    const int page = group * m_pageSize + 1;
    // From group 0 with 10 buttons this goes to page 11. setCurrentPage is tested last because it
    // moves the bar; if page 11 is not valid yet, the bar stays and no signal goes out.
    if (group < groupCount() && m_tabCount != 0 && setCurrentPage(page))
        emit sigPageIndexChanged(page);
}

void CycleMeasureTabBar::slotToPrevTabbar()
{
    if (m_currentPage < 1)
        return;
    // Goes to the first page of the previous group, not its last: from group 2 with 10 buttons,
    // page 11.
    const int page = (m_currentPage - 1) * m_pageSize + 1;
    if (setCurrentPage(page))
        emit sigPageIndexChanged(page);
}
