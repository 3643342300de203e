#pragma once

#include <QPixmap>
#include <QSize>
#include <QWidget>

class WinMotorWave_Plotter;

// The wave part of the motor window: a background picture over the whole
// part, chosen by the show mode, and the wave plot inside a 20-pixel margin.
class WinMotorWave : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PlotMargin = 20;
    // %1: 1 while the numeric part shows above the waves, 2 otherwise.
    static constexpr const char *BackgroundPath = ":/motor/dual/DBackGroundDown%1.png";

    explicit WinMotorWave(QWidget *parent = nullptr);

    // Shows the plot, then the part.
    void showPart();
    WinMotorWave_Plotter *plotter() const { return m_plotter; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The picture scaled to the part, made again only when the size or the
    // picture changes.
    const QPixmap &scaledBackground();

    WinMotorWave_Plotter *m_plotter;
    QPixmap m_background;
    QSize m_backgroundSize;
    int m_backgroundNumber = 0;
};
