#pragma once

#include <QWidget>

// Swallows every press of the comma key in the fields it is installed on, so
// that a decimal comma never reaches a numeric entry.
class KeyPressFilterComma : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
