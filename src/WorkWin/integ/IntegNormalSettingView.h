#pragma once

#include "View.h"

#include <QPointer>

class IntegNormalSettingWidget;

// The controller of the normal integration settings page: it builds the
// panel at once, hands every entry to the integration model and is found by
// the model under its view name.
class IntegNormalSettingView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Integ NormalSetting View";

    IntegNormalSettingView();
    ~IntegNormalSettingView() override;

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    void initView() override;
    int widget() override;
    // Re-translates the panel after a language switch.
    void onShow() override;

    IntegNormalSettingWidget *page() const;

public slots:
    void showWidget();
    void closeWidget();
    void onSetIntegMode(int index);
    void onSetIntegTime(int timeH, int timeM, int timeS);
    void onSetIntegStartTime(int timeYear, int timeMonth, int timeDay, int timeH, int timeM, int timeS);
    void onSetIntegEndTime(int timeYear, int timeMonth, int timeDay, int timeH, int timeM, int timeS);
    void onSetIntegNow();
    void onSetWhMethod(bool checked);
    void onSetWPTypeSettingElement(int channelId, int index);
    void onSetAhMethod(bool checked);
    void onSetqModeSettingElement(int channelId, int index);

private:
    // Once shown, the panel belongs to the main window; the view deletes it
    // only while it has no owner.
    QPointer<IntegNormalSettingWidget> m_page;
};
