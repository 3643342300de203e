#pragma once

#include <QWidget>

class BarConfigWidget;
class QVBoxLayout;
class WinBar_Plotter;

// The harmonic bar-graph window: one plotter per bar item, stacked, of which
// the model's screen split shows one, two or three. One for the whole run,
// built the first time anybody asks for it and destroyed when the program ends.
class WinBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PlotterCount = 3;

    static WinBar *instance();

    // Each frame repaints the shown plotters only: the window's own margins
    // show its parents, which do not follow the frames.
    void repaintPlots();
    void closeSettingWidget();
    void updateLanguage();

    WinBar_Plotter *plotter(int item) const { return m_plotters[item]; }
    BarConfigWidget *settingWidget() const { return m_settingWidget; }

    void slotUpdate(int index);
    void slotScreenChanged(int mode);
    void slotElementChanged(int index, int element);
    void slotFunctionChanged(int index, const QString &function);
    void slotVerticalChanged(int index, int mode);
    void slotOrderChanged(const QString &order);
    void slotUpperValueChanged(int index, double value);
    void slotUpperTextChanged(int index, const QString &value);

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    explicit WinBar(QWidget *parent = nullptr);
    ~WinBar() override;

    static bool isItem(int index) { return index >= 0 && index < PlotterCount; }
    void refreshScaleCaptions();

    QVBoxLayout *m_layout = nullptr;
    BarConfigWidget *m_settingWidget = nullptr;
    WinBar_Plotter *m_plotters[PlotterCount] = {};
};
