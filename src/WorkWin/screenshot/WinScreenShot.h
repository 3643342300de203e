#pragma once

#include <QDialog>

class QTimer;

// The brief blank window that covers the main window while a screenshot is
// taken: a visible flash that takes no input, closes itself after half a
// second and is deleted on close. It captures nothing itself.
class WinScreenShot : public QDialog
{
    Q_OBJECT

public:
    static constexpr int FlashMs = 500;

    explicit WinScreenShot(QWidget *parent = nullptr);

public slots:
    void SoltClosewindow();

private:
    QTimer *closeTimer;
};
