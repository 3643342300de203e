#pragma once

#include "VectorWindowHost.h"

#include <QWidget>

class MeasureWindowHost;
class QVBoxLayout;
class VectorSettingView;
class WinVector_Plotter;

// The Vector measurement window: two phasor plotters stacked, plot 1 above
// plot 2, of which the vector model's screen split shows one or both; a right
// click opens the vector settings page. The session creates it once, at the
// first complete data frame, and repaints it after every frame while shown.
class WinVector : public QWidget, public VectorWindowHost
{
    Q_OBJECT

public:
    static constexpr int PlotterCount = 2;
    static constexpr const char *SettingTitle = "Vector Setting";

    explicit WinVector(QWidget *parent = nullptr, MeasureWindowHost *host = nullptr);
    ~WinVector() override;

    // Applies the vector model's screen split to the plot area.
    void updateScreenSplit();
    // A new frame: the shown plots draw again, and nothing beneath them.
    void repaintPlots();
    // Closes the vector settings page.
    void closeSettingWidget();
    // Re-translates the settings page.
    void updateLanguage();
    View *settingView() override;
    VectorSettingView *settingsPage() const { return m_settingView; }
    WinVector_Plotter *plotter(int index) const { return m_plotters[index]; }
    int shownPlotCount() const { return m_shownPlots; }

signals:
    void sigShowSettingWidget(QString windowtitle);

public slots:
    void slotScreenSplit(uchar count);

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    WinVector_Plotter *m_plotters[PlotterCount] = {};
    VectorSettingView *m_settingView = nullptr;
    QVBoxLayout *m_layout = nullptr;
    int m_shownPlots = 0;
};
