#pragma once

#include <QScrollArea>

class QBoxLayout;
class QGridLayout;

// A scroll area whose content scrolls by touch or by dragging with the left button.
class ScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollArea(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

// A scroll area that builds its own content panel with a box or grid layout;
// the content only grows downwards.
class scrollAreaWidget : public QScrollArea
{
    Q_OBJECT

public:
    enum LayoutType {
        Horizontal = 1,
        Vertical = 2,
        Grid = 3,
    };

    explicit scrollAreaWidget(QWidget *parent = nullptr);
    scrollAreaWidget(int layoutType, QWidget *parent = nullptr);

    QWidget *contentPanel() const { return content; }
    QBoxLayout *contentBoxLayout() const { return boxLayout; }
    QGridLayout *contentGridLayout() const { return gridLayout; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The content fills the view and grows down to what its layout needs,
    // so that what lies below the view scrolls into it.
    void fitContent();

    QWidget *content = nullptr;
    int layoutType = Vertical;
    QBoxLayout *boxLayout = nullptr;
    QGridLayout *gridLayout = nullptr;
};
