#pragma once

#include <QWidget>

// The file-manager form's two catalogues: the same empty list under two names.
class localfileview_catalog : public QWidget
{
    Q_OBJECT

public:
    explicit localfileview_catalog(QWidget *parent = nullptr);
};

class ftpfileview_catalog : public QWidget
{
    Q_OBJECT

public:
    explicit ftpfileview_catalog(QWidget *parent = nullptr);
};
