#pragma once

#include <QWidget>

#include <memory>

class IntegNormalSettingView;

// The integration window: its page holds the integration settings; the main
// window owns it and routes its integration buttons here.
class WinInteg : public QWidget
{
    Q_OBJECT

public:
    explicit WinInteg(QWidget *parent = nullptr);
    ~WinInteg() override;

    // The normal integration settings page, created with the window and kept
    // to its end; the main window's settings tree finds it by name.
    IntegNormalSettingView *normalSettingView() const { return m_normalSettingView.get(); }

public slots:
    // The independent-integration switch follows the integration model, and
    // the model's status goes out again to whoever shows it.
    void refreshIndepSwitch();
    void retranslate();
    // The settings button: the normal page while integration is not independent.
    void onIntegSettingClicked();

signals:
    void indepSwitchRefreshed(bool enabled, bool checked);

private:
    std::unique_ptr<IntegNormalSettingView> m_normalSettingView;
};
