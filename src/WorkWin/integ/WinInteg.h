#pragma once

#include <QWidget>

// The integration window: its page holds the integration settings; the main
// window owns it and routes its integration buttons here.
class WinInteg : public QWidget
{
    Q_OBJECT

public:
    explicit WinInteg(QWidget *parent = nullptr);

public slots:
    // The independent-integration switch follows the integration model, and
    // the model's status goes out again to whoever shows it.
    void refreshIndepSwitch();
    void retranslate();

signals:
    void indepSwitchRefreshed(bool enabled, bool checked);
};
