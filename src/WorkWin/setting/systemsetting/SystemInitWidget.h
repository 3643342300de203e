#pragma once

#include "Widget.h"

class QLabel;
class QPushButton;

// The "Initialize" page's form: one button that asks for the instrument's
// settings to be reset.
class SystemInitWidget : public Widget
{
    Q_OBJECT

public:
    explicit SystemInitWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void initializeClick();

private:
    QPushButton *initialize = nullptr;
    QLabel *caption = nullptr;
};
