#pragma once

#include <QWidget>

class ScrollArea;

// The Item tab of the motor settings panel: a scroll area whose content holds
// one block per motor input. The content's height is fixed from outside, by
// the motor mode and by the speed form's sensor mode.
class MotorItemCfgWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MotorItemCfgWidget(QWidget *parent = nullptr);

    // Fixes the height of the scroll content "scrollAreaWidgetContents".
    void setContentHeight(int height);
    QWidget *scrollContent() const { return m_scrollContent; }

private:
    ScrollArea *m_scrollArea;
    QWidget *m_scrollContent;
};
