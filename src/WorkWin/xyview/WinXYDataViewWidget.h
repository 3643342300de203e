#pragma once

#include "XyWindowHost.h"

#include <QWidget>

class QFrame;
class QGridLayout;
class QLineEdit;
class WinXYSetting;
class WinXYViewPlotter;

// The XY measurement window: a readout strip naming the items X, Y1 and Y2
// with their present values, and the X-Y plot below it. The session creates
// it once, at the first complete data frame, and hands it to the main window.
// It registers itself with the X-Y data manager as the window to repaint
// while it exists; the readout is read from the manager at every paint.
class WinXYDataViewWidget : public QWidget, public XyWindowHost
{
    Q_OBJECT

public:
    static constexpr int ReadoutRows = 3;
    static constexpr int ReadoutColumns = 3;
    static constexpr int ReadoutHeight = 110;
    static constexpr int CellWidth = 233;
    static constexpr int CellHeight = 20;

    explicit WinXYDataViewWidget(QWidget *parent = nullptr);
    ~WinXYDataViewWidget() override;

    void retranslate();
    void closeSetting();

    // The strip's cell at (row, column): rows X, Y1, Y2; columns label, item name, value.
    QLineEdit *readoutCell(int row, int column) const { return readoutCells[row * ReadoutColumns + column]; }
    WinXYViewPlotter *plotArea() const { return plotter; }
    WinXYSetting *settingWidget() const { return settingPage; }

public slots:
    // Repaints the readout and the plot from the manager's series.
    void updatePlot() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createLayout();
    void createReadoutStrip();
    void createReadoutCell(int row, int column);
    void updateReadout();

    QLineEdit *readoutCells[ReadoutRows * ReadoutColumns] = {};
    QFrame *readoutFrame = nullptr;
    QGridLayout *readoutLayout = nullptr;
    WinXYViewPlotter *plotter = nullptr;
    WinXYSetting *settingPage = nullptr;
};
