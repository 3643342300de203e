/*
 * Shows five pictures as exclusive checkable buttons in a pop-up and turns the checked one into a
 * wiring number. The checked state alone carries the answer: showEvent checks the hidden sixth
 * button, a press checks a picture and closes the dialog, and selectMode reads the state after
 * exec returns.
 */
#include "WiringMode.h"

#include <QPushButton>

namespace {

constexpr QSize ChooserSize(793, 412);
constexpr QSize PictureSize(251, 191);

struct PictureButton
{
    QPoint position;
    int picture; // 0: the hidden "no choice" button
};

// The bottom row shows picture 5 before picture 4; the result is always the
// picture number minus one.
constexpr PictureButton PictureButtons[] = {
    {{20, 10}, 1}, {{271, 10}, 2}, {{522, 10}, 3}, {{20, 201}, 5}, {{271, 201}, 4}, {{522, 201}, 0},
};

QString pictureStyleSheet(int picture)
{
    return QStringLiteral("QPushButton{border-image: url(:/wiring/wiringMode%1_normal.png);}"
                          "QPushButton:hover{border-image: url(:/wiring/wiringMode%1_hover.png);}"
                          "QPushButton:checked{border-image: url(:/wiring/wiringMode%1_selected.png);}")
        .arg(picture);
}

} // namespace

WiringMode::WiringMode(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WiringMode"));
    setWindowTitle(QStringLiteral("WiringMode"));
    resize(ChooserSize);
    setStyleSheet(QStringLiteral("background-color: rgb(54, 54, 54);"));
    setWindowFlags(Qt::Popup);
    setModal(true);

    for (int i = 0; i < 6; ++i) {
        const PictureButton &layout = PictureButtons[i];
        auto *button = new QPushButton(this);
        // The names must match the on_pushButton_N_pressed slots and be set before
        // connectSlotsByName, which connects by name.
        button->setObjectName(QStringLiteral("pushButton_%1").arg(i + 1));
        button->setGeometry(QRect(layout.position, PictureSize));
        button->setCheckable(true);
        // An exclusive group cannot be emptied by unchecking its checked button, so checking the
        // hidden one is what clears an earlier choice.
        button->setAutoExclusive(true);
        if (layout.picture > 0)
            button->setStyleSheet(pictureStyleSheet(layout.picture));
        else
            button->setFlat(true);
        m_buttons[i] = button;
    }
    QMetaObject::connectSlotsByName(this);
    m_buttons[5]->hide();
}

int WiringMode::checkedMode() const
{
    for (int i = 0; i < 6; ++i) {
        // The fourth button shows picture 5 and so answers 4; the hidden one has picture 0 and
        // answers -1, the same as NoWiring.
        if (m_buttons[i]->isChecked())
            return PictureButtons[i].picture - 1;
    }
    return NoWiring;
}

int WiringMode::selectMode()
{
    exec();
    return checkedMode();
}

void WiringMode::showEvent(QShowEvent *event)
{
    // No picture is chosen until the user presses one.
    m_buttons[5]->setChecked(true);
    QDialog::showEvent(event);
}

void WiringMode::choose(int buttonIndex)
{
    // The pressed signal comes before the button would check itself on release, so it is checked
    // here. The dialog's result code is not used, so reject serves as a plain close.
    m_buttons[buttonIndex]->setChecked(true);
    reject();
}

void WiringMode::on_pushButton_1_pressed() { choose(0); }
void WiringMode::on_pushButton_2_pressed() { choose(1); }
void WiringMode::on_pushButton_3_pressed() { choose(2); }
void WiringMode::on_pushButton_4_pressed() { choose(3); }
void WiringMode::on_pushButton_5_pressed() { choose(4); }
void WiringMode::on_pushButton_6_pressed() { choose(5); }
