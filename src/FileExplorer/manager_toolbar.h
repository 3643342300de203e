#pragma once

#include <QWidget>

// The pop-up tool bar of the file-manager form's file list: six buttons that
// are connected to nothing.
class manager_toolbar : public QWidget
{
    Q_OBJECT

public:
    explicit manager_toolbar(QWidget *parent = nullptr);
};
