#pragma once

#include "BaseSettingWidget.h"

#include <memory>

class RadioButtonGroup;
class Ui_integNormallSetting;

// The normal integration settings panel: mode, timer, real-time start and end,
// and the WP type and q mode of every element with their linkage switches.
// It keeps no values: the integration model fills it by object name, and each
// entry goes out as one of its signals.
class IntegNormalSettingWidget : public BaseSettingWidget
{
    Q_OBJECT

public:
    explicit IntegNormalSettingWidget(QWidget *parent = nullptr);
    ~IntegNormalSettingWidget() override;

    void retranslate();
    // Shows the WP-type and q-mode blocks of the fitted elements only.
    void updateElementVisibility();
    const Ui_integNormallSetting &form() const { return *ui; }

signals:
    void sigSetIntegMode(int index);
    void sigSetIntegTime(int timeH, int timeM, int timeS);
    void sigSetIntegStartTime(int timeYear, int timeMonth, int timeDay, int timeH, int timeM, int timeS);
    void sigSetIntegEndTime(int timeYear, int timeMonth, int timeDay, int timeH, int timeM, int timeS);
    void sigSetIntegNow();
    void sigSetWhMethod(bool checked);
    void sigSetWPTypeSettingElement(int channelId, int index);
    void sigSetAhMethod(bool checked);
    void sigSetqModeSettingElement(int channelId, int index);

public slots:
    void onSetIntegMode(int index);
    void onSetIntegTime();
    void onSetIntegStartTime();
    void onSetIntegEndTime();
    void onSetWhMethod();
    void onSetWPTypeSettingElement(int index);
    void onSetAhMethod();
    void onSetqModeSettingElement(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initForm();
    void initRanges();
    RadioButtonGroup *makeGroup(const QString &name);
    // The element index a per-element group stands for: the last character
    // of its object name, counted from 1, minus one.
    static int channelOf(const QObject *group);

    std::unique_ptr<Ui_integNormallSetting> ui;
};
