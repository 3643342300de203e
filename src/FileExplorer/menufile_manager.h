#pragma once

#include <QWidget>

// A stand-alone file-manager window that the main window keeps hidden: a
// layout of catalogues and a file list, with no models or operations. Its
// close button hides it.
class menufile_manager : public QWidget
{
    Q_OBJECT

public:
    explicit menufile_manager(QWidget *parent = nullptr);
};
