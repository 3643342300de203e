#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QLabel;

// Gives a label a text that changes with every frame, such as the frame
// count, while its window is on screen. The launcher shell keeps the copies
// it does not show mapped out of sight, and a label whose text changes lays
// out the whole main window again: while the window is shown but not exposed
// only the latest text is kept, and the label takes it when the window is
// exposed again.
class OnScreenLabelText : public QObject
{
    Q_OBJECT

public:
    explicit OnScreenLabelText(QLabel *label);

    void setNumber(int number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOutOfSight() const;
    void watchWindow();

    QLabel *m_label;
    int m_number = 0;
    bool m_pending = false;
    QPointer<QWindow> m_watchedWindow;
};
