#pragma once

#include <QProxyStyle>
#include <QStackedWidget>
#include <QTabWidget>

// Tab pages on the light-blue pane.
class TabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit TabWidget(QWidget *parent = nullptr);
};

// Draws the texts of the left tab column upright although the tabs lie on the west side.
class CustomTabStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CustomTabStyle();

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

// The settings menus' tab column on the left.
class LeftTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit LeftTabWidget(QWidget *parent = nullptr);

protected:
    // The tab widget lays itself out when shown, not again on every resize.
    void resizeEvent(QResizeEvent *event) override;
};

class StackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    using QStackedWidget::QStackedWidget;
};
