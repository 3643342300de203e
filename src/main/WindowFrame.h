#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QRect>
#include <QString>

#include <functional>

class MainWindow;
class QDateTime;

// The frame the frameless main window draws itself: maximise and restore with
// the button's picture, minimise, the one scaling of a tall window on its
// first show, and the clock in the left menu.
class WindowFrame : public QObject
{
    Q_OBJECT

public:
    // Windows taller than this are scaled by the screen's factor.
    static constexpr int ScaledHeightAbove = 1080;
    static constexpr const char *ClockFormat = " yyyy-MM-dd \r\n hh:mm:ss ";
    static constexpr const char *PcClockStyle = "color:gray;font:bold;font-size:15px;font-family:\"Arial\"";
    static constexpr const char *InstrumentClockStyle = "color:white;font:bold;font-size:15px;font-family:\"Arial\"";
    // The analyzer's clock states.
    static constexpr int PcClock = 0;
    static constexpr int InstrumentClock = 1;

    explicit WindowFrame(MainWindow *window);

    // Where the screen's scaling factor comes from; the screen's own unless a test sets another.
    static void setScalingFactorSource(std::function<double()> source);

    bool isMaximizedByButton() const { return m_maximized; }
    QRect rememberedGeometry() const { return m_geometry; }

    // Maximised to normal and back; answers the new state.
    bool toggleMaximized();
    void minimize();
    void scaleOnFirstShow();
    // Shows the time; while the window is shown but out of sight (the
    // launcher shell keeps it mapped away) the label is left alone and
    // catches up when the window is exposed again.
    void updateClock();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOutOfSight() const;
    void showClock();
    const QString &clockText(const QDateTime &time);
    void setMaximizeLook(const char *look);

    MainWindow *m_window;
    QRect m_geometry;
    // The clock's last style, so the style sheet is set only on a change.
    QString m_clockStyle;
    // Two texts in turn: the label holds one while the next is written.
    QString m_clockTexts[2];
    int m_nextClockText = 0;
    bool m_maximized = false;
    bool m_scaled = false;
    bool m_clockPending = false;
    QPointer<QWindow> m_watchedWindow;
};
