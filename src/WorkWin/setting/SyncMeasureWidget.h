#pragma once

#include "Widget.h"

class QLabel;
class RadioButton;

// The sync measure page's form: "Master" (id 0) and "Slave" (id 1) in the
// group "syncMeasure", and a note that the update rates must agree.
class SyncMeasureWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int MasterId = 0;
    static constexpr int SlaveId = 1;

    explicit SyncMeasureWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void syncMeasureChanged(int id);

private:
    RadioButton *master = nullptr;
    RadioButton *slave = nullptr;
    QLabel *note = nullptr;
};
