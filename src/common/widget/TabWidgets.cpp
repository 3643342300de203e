/*
 * Styles two tab widgets through style sheets and keeps the texts of a west-side tab column
 * horizontal. Qt draws west tabs with the painter turned a quarter left, and the proxy style turns
 * it back for the text alone.
 */
#include "TabWidgets.h"

#include <QPainter>
#include <QTabBar>

TabWidget::TabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setStyleSheet(QStringLiteral(
        "QTabWidget::pane{background-color: rgb(185, 212, 223);  border-bottom-right-radius: 4px; "
        "border-bottom-left-radius: 4px; border-top-right-radius: 4px;}"));
}

CustomTabStyle::CustomTabStyle()
    : QProxyStyle()
{
}

void CustomTabStyle::drawItemText(QPainter *painter, const QRect &rect, int, const QPalette &palette,
                                  bool, const QString &text, QPalette::ColorRole) const
{
    constexpr qreal UprightRotation = 90;
    painter->save();
    painter->rotate(UprightRotation);
    // Width and height swap because the axes turn: a text area 48 wide and 124 high at the origin
    // becomes 124 wide and 48 high, lying from y -48 to 0.
    QRect upright(rect.x(), rect.y(), rect.height(), rect.width());
    upright.translate(0, -upright.height());
    painter->setPen(palette.color(QPalette::Text));
    painter->drawText(upright, Qt::AlignCenter, text);
    painter->restore();
}

LeftTabWidget::LeftTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setTabPosition(QTabWidget::West);
    auto *tabStyle = new CustomTabStyle;
    // setStyle takes no ownership, so the tab bar as parent deletes the style.
    tabStyle->setParent(tabBar());
    tabBar()->setStyle(tabStyle);
    setStyleSheet(QStringLiteral(
        "QTabBar::tab{margin-right: 5px; min-width:124; max-width:124; min-height:48px; max-height:48px; "
        "font-size:12px; color: white;}    QTabBar::tab:selected{border-image: url(:/buttonMenu/selected.png);}    "
        "QTabBar::tab:!selected{border-image: url(:/buttonMenu/normal.png);}    "
        "QTabWidget::pane{background-color: rgb(201, 232, 245); border-radius: 4px;}"));
}

void LeftTabWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}
