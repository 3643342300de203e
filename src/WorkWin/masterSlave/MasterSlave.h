#pragma once

#include <QWidget>

// The Master/Slave measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window.
class MasterSlave : public QWidget
{
    Q_OBJECT

public:
    explicit MasterSlave(QWidget *parent = nullptr);

    void hideSettings();
};
