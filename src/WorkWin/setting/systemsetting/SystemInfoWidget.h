#pragma once

#include "Widget.h"

class QLabel;

// The "System Info" page's form: the instrument's name and version, a column
// per element slot with its card type, calibration date, state and rating,
// and the device, disk and network identities. The models write every value;
// the translation step puts the initial texts back until their next fill.
class SystemInfoWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;

    explicit SystemInfoWidget(QWidget *parent = nullptr);

    void retranslate();

private:
    QList<QPair<QLabel *, const char *>> m_texts;
};
