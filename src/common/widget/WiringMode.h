#pragma once

#include <QDialog>

class QPushButton;

// Pop-up chooser of the five wiring pictures. Pressing a picture closes it at
// once; selectMode answers the picture's wiring number (picture number - 1),
// or -1 when the pop-up was dismissed.
class WiringMode : public QDialog
{
    Q_OBJECT

public:
    static constexpr int NoWiring = -1;

    explicit WiringMode(QWidget *parent = nullptr);

    int selectMode();
    // The wiring number of the checked picture, -1 when none is checked.
    int checkedMode() const;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_1_pressed();
    void on_pushButton_2_pressed();
    void on_pushButton_3_pressed();
    void on_pushButton_4_pressed();
    void on_pushButton_5_pressed();
    void on_pushButton_6_pressed();

private:
    void choose(int buttonIndex);

    QPushButton *m_buttons[6];
};
