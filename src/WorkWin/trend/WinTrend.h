#pragma once

#include "TrendWindowHost.h"
#include "View.h"

#include <QPointer>
#include <QWidget>


// The Trend measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window. While it exists the
// trend model reaches it as the trend window.
class WinTrend : public QWidget, public TrendWindowHost
{
    Q_OBJECT

public:
    explicit WinTrend(QWidget *parent = nullptr);
    ~WinTrend() override;

    // Applies the trend model's screen split to the plot area.
    void updateScreenSplit();
    void closeSettingWidget();

    // The view holding the trend pages; the window does not own it.
    void setSettingView(View *view) { m_settingView = view; }
    View *settingView() override { return m_settingView; }
    void refresh() override { refreshScreens(); }
    void requestRepaint() override { update(); }
    void refreshScreens();

private:
    QPointer<View> m_settingView;
};
