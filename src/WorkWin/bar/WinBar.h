#pragma once

#include <QWidget>

// The harmonic bar-graph window: one for the whole run, built the first time
// anybody asks for it and destroyed when the program ends.
class WinBar : public QWidget
{
    Q_OBJECT

public:
    static WinBar *instance();

    void closeSettingWidget();

private:
    explicit WinBar(QWidget *parent = nullptr);
};
