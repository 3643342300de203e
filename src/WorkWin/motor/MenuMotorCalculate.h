#pragma once

#include "MenuMotorCalculateForm.h"
#include "Widget.h"

#include <QString>

class LineEdit;

using F32 = float;

// The pop-up that finds the linear scale Y = A·X + B of an analog motor input
// from two points. Each confirmed point is stored and sent at once; Execute
// computes A and B, hands them to the owner and has the instrument run its
// own calculation. Mode 1 serves the speed of motor 1, modes 2 and 3 the
// torque of motors 1 and 2; any other mode stores and sends nothing.
class MenuMotorCalculate : public Widget
{
    Q_OBJECT

public:
    explicit MenuMotorCalculate(int mode, QWidget *parent = nullptr);

    // Refills the four fields from the stored points of the mode.
    void loadStoredPoints();
    // Renews the translated texts and the mode's texts; the points stay.
    void retranslate();

    int mode() const { return m_mode; }
    const Ui_calculateWidget &form() const { return ui; }

signals:
    void sigClosed();
    void sigUpdateLineA_lineB(F32 textA, F32 textB);

public slots:
    void slotExecuteProcess();
    void slotCancleProcess();
    void slotExitProcess();
    void slotInputPointX();
    void slotInputPointY();
    void slotInputPointX2();
    void slotInputPointY2();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One point field: its range, its stored key and its command per mode.
    struct PointField
    {
        LineEdit *edit;
        double bound;
        QLatin1String speedKey;
        QLatin1String torqueKeyFormat;
        const char *const *commands;
    };
    enum PointIndex { PointX, PointY, Point2X, Point2Y, PointCount };

    bool hasKnownMode() const;
    void applyMode();
    // The formula and the Y captions of the mode.
    void applyModeTexts();
    QString storedKey(const PointField &field) const;
    void clampPointEdit(const PointField &field);
    void confirmPoint(PointIndex index);
    // A result the instrument must not apply: the fields go back to the
    // stored points and the user is told.
    void refuse();

    const int m_mode;
    Ui_calculateWidget ui;
    PointField m_points[PointCount];
    // The text each field last stored: a field left unchanged (its window
    // losing the focus to another, or closing) confirms nothing.
    QString m_acceptedTexts[PointCount];
};
