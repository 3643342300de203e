/*
 * Declares a title bar that works on the top-level window containing it. The labels and buttons
 * are children of the bar, so Qt deletes them with it and the pointers kept here own nothing.
 */
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The frameless window's own title bar: icon, title, minimise, maximise/restore, close.
class TitleBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 30;

    explicit TitleBar(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setIcon(const QString &imagePath);

public slots:
    void onMaxBtnClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *m_iconLabel;
    QLabel *m_titleLabel;
    QPushButton *m_minButton;
    QPushButton *m_maxButton;
    QPushButton *m_closeButton;
    bool m_maximiseOnDoubleClick = true;
};
