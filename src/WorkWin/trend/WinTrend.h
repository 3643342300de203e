#pragma once

#include "TrendWindowHost.h"
#include "View.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>

class QVBoxLayout;
class TrendSettingView;
class WinTrend_Plotter;

// The Trend measurement window: one to four trend screens stacked vertically,
// over which the trends that are switched on are spread. The session creates
// it once, at the first complete data frame; while it exists the trend model
// reaches it as the trend window. It cannot be closed by itself.
class WinTrend : public QWidget, public TrendWindowHost
{
    Q_OBJECT

public:
    static constexpr int PlotterCount = 4;

    explicit WinTrend(QWidget *parent = nullptr);
    ~WinTrend() override;

    // The screen masks for `screens` screens: every screen takes its share of
    // the trends that are on, the first ones one more, in trend order.
    static QVector<int> distributeTrends(quint16 sources, int screens);

    // Applies the trend model's screen count.
    void updateScreenSplit();
    void closeSettingWidget();
    void retranslate();

    // The view under which the trend model finds the trend pages: the
    // window's own settings view unless another was set.
    void setSettingView(View *view) { m_settingView = view; }
    View *settingView() override { return m_settingView; }
    TrendSettingView *ownSettingView() const { return m_ownSettingView.get(); }
    void refresh() override;
    // The screens paint their whole area (the window's own margins never
    // change), so a repaint is theirs: updating the window would not reach
    // them. Each repaints what a new frame changed on it.
    void requestRepaint() override;

    int screenCount() const { return m_screenCount; }
    WinTrend_Plotter *plotter(int index) const { return m_plotters[index]; }

public slots:
    void slotScreenSplit(uchar number);
    void slotTrendMappingChanged();
    void slotTrendSelected(int index);
    void update_setting() {}
    void slotLeftButtonPressed();

signals:
    void sigShowSettingWidget(QString windowtitle);
    void sigValChanged(int itemIndex, QString string);
    void sigLeftButtonPressed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyTrendMasks();
    void repaintScreens();

    std::unique_ptr<TrendSettingView> m_ownSettingView;
    QPointer<View> m_settingView;
    QVBoxLayout *m_layout = nullptr;
    WinTrend_Plotter *m_plotters[PlotterCount] = {};
    int m_screenCount = 1;
};
