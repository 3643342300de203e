#pragma once

#include <QMap>
#include <QObject>

#include <array>

class QAbstractButton;
class QWidget;
class RadioButton;

// The 121 measurement-function buttons of a function chooser, one per code,
// named after the code's display name; the user functions F1 to F20 show the
// names the user gave them. The set keeps which buttons are offered and lays
// the offered ones out in rows, hiding the others.
class FunctionButtonSet : public QObject
{
    Q_OBJECT

public:
    static constexpr int FunctionCount = 121;
    static constexpr int ButtonWidth = 80;
    static constexpr int ButtonHeight = 24;

    // Where the grid starts, the step from one button to the next and how many share a row.
    struct Grid
    {
        int left;
        int top;
        int stepX;
        int stepY;
        int perRow;
    };

    // Creates the buttons as children of the container, which owns them.
    explicit FunctionButtonSet(QWidget *container);

    RadioButton *button(int code) const;
    // The code of one of the set's buttons, -1 for any other object.
    int codeOf(const QObject *object) const;

    bool isOffered(int code) const { return m_offered.contains(code); }
    void offerAll();
    // Withholds the motor functions the instrument cannot deliver: all of them
    // without a motor board, the second motor's with one motor, Theta1 with two.
    void withholdMotorFunctions(bool motorBoard, bool singleMotor);
    // Moves the offered buttons in code order onto the grid and shows them; hides the rest.
    void layOut(const Grid &grid);

    // User function index 1 to 20 got a new name.
    void setUserFunctionName(int index, const QString &name);
    // The user functions show "F1" to "F20" again.
    void resetUserFunctionNames();

private:
    void offer(int first, int last, bool on);

    std::array<RadioButton *, FunctionCount> m_buttons{};
    QMap<int, QAbstractButton *> m_offered;
};
