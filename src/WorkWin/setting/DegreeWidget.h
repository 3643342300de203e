#pragma once

#include "Widget.h"

// The degree page's form: "180°" (id 0) and "360°" (id 1) in the group
// "Degree", the range in which phase angles are shown.
class DegreeWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int HalfTurnId = 0;
    static constexpr int FullTurnId = 1;

    explicit DegreeWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void degreeChanged(int id);
};
