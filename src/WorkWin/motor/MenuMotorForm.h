#pragma once

#include "BaseMotorSetting.h"

#include <QPointer>

class MotorFormCfgWidget;

// The single object behind the Form tab of the motor settings panel: a click
// on a motor mode changes the motor model and the instrument's mode, a click
// on a display box the motor window's show mode. The motor-mode buttons are
// locked while a data store is active.
class MenuMotorForm : public BaseMotorSetting
{
    Q_OBJECT

public:
    // The program's one object, made on first use.
    static MenuMotorForm *instance();

    // Translates the page and connects it, the motor model and the store.
    int init() override;
    // Binds the Form tab page once; -1 for a null widget or one that is no
    // Form tab page, which binds nothing.
    int setWidget(QWidget *widget) override;

    // Shows the stored modes; the motor-mode buttons only while no store is active.
    void updateForm();
    // Checks the display box of the mode, which stores and sends it.
    void setShowMode(int mode);
    // As a click on that motor mode's button.
    void changeMotorMode(int mode);
    void retranslateUi();

    MotorFormCfgWidget *formPage() const;

public slots:
    void onMotorModeChanged(int nMode);
    void onUpdatedMotorModeEnable();
    void onMotorModeBtnClicked(int mode);
    void onMotorShowModeChanged(int id);

private:
    explicit MenuMotorForm(QObject *parent = nullptr);
    void initConnections();

    QPointer<MotorFormCfgWidget> m_formPage;
};
