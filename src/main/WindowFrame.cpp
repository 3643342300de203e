/*
 * Keeps the window's state, the maximise button's picture and the clock label in step. The
 * button's state is a flag of its own that toggleMaximized flips. The clock runs from updateClock
 * to showClock; while the window is shown but not exposed, updateClock just notes that a time is
 * due and watches the native window, and eventFilter writes the label at the next exposure. Label
 * and class share the clock texts, which is why two of them are written in turn.
 */
#include "WindowFrame.h"

#include "GPowerAnalyzer.h"
#include "MainWindow.h"
#include "NativeWindow.h"
#include "ProcessObjects.h"
#include "ScreenScaling.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QStyle>

#include <cstdio>

namespace {
const char MaximizeProperty[] = "maximizeProperty";
const char MaximizedLook[] = "maximize";
const char RestoredLook[] = "restore";

// A local static, so one source serves all frames and is constructed on first use; it stays empty
// until one is set.
std::function<double()> &scalingFactorSource()
{
    static std::function<double()> source;
    return source;
}
} // namespace

WindowFrame::WindowFrame(MainWindow *window)
    : QObject(window)
    , m_window(window)
{
}

void WindowFrame::setScalingFactorSource(std::function<double()> source)
{
    scalingFactorSource() = std::move(source);
}

bool WindowFrame::toggleMaximized()
{
    if (!m_maximized) {
        m_window->showMaximized();
        // Lets the new size take effect before the geometry is stored below. User input is held
        // back, so a second click cannot run this method again while m_maximized still has its old
        // value.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        setMaximizeLook(MaximizedLook);
    } else {
        m_window->showNormal();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        setMaximizeLook(RestoredLook);
    }
    m_maximized = !m_maximized;
    m_geometry = m_window->geometry();
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    if (dialog && dialog->isVisible())
        NativeWindow::centreOn(dialog, m_window);
    return m_maximized;
}

void WindowFrame::setMaximizeLook(const char *look)
{
    QPushButton *button = m_window->form()->btnMax;
    button->setProperty(MaximizeProperty, QLatin1String(look));
    // Qt evaluates property selectors of a style sheet when a widget is polished, so a changed
    // property shows only after polishing anew.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void WindowFrame::minimize()
{
    // The minimised flag is added to the present state, so a maximised window is still maximised
    // when it comes back.
    if (!(m_window->windowState() & Qt::WindowMinimized))
        m_window->setWindowState(m_window->windowState() | Qt::WindowMinimized);
}

void WindowFrame::scaleOnFirstShow()
{
    // Scaled again at every show, a restored window would grow each time.
    if (m_scaled)
        return;
    // Set before the height test: a window of 1080 or less at its first show is not scaled later
    // either, even if it has grown by then.
    m_scaled = true;
    if (m_window->height() <= ScaledHeightAbove)
        return;
    // A source that was set takes precedence over the screen's factor. With 0.8, a height of 1200
    // becomes 960; fractions are cut off.
    const double factor = scalingFactorSource() ? scalingFactorSource()() : scalingFactor();
    m_window->resize(int(m_window->width() * factor), int(m_window->height() * factor));
}

void WindowFrame::updateClock()
{
    if (isOutOfSight()) {
        if (!m_clockPending) {
            m_clockPending = true;
            QWindow *handle = m_window->windowHandle();
            // The native window can be replaced during the widget's life, so the filter moves to
            // the present one. The handle is not null here, as isOutOfSight requires one, and the
            // QPointer turns null by itself when the old window is destroyed.
            if (handle != m_watchedWindow) {
                if (m_watchedWindow)
                    m_watchedWindow->removeEventFilter(this);
                handle->installEventFilter(this);
                m_watchedWindow = handle;
            }
        }
        return;
    }
    m_clockPending = false;
    showClock();
}

bool WindowFrame::isOutOfSight() const
{
    const QWindow *handle = m_window->windowHandle();
    // A hidden window, or one without a native handle yet, does not count as out of sight, so its
    // label is written at once.
    return m_window->isVisible() && handle && !handle->isExposed();
}

bool WindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Qt also sends an expose event when a window stops being exposed, so the state is checked
    // again before the label is written.
    if (event->type() == QEvent::Expose && m_clockPending && !isOutOfSight()) {
        m_clockPending = false;
        showClock();
    }
    return QObject::eventFilter(watched, event);
}

// The time as ClockFormat writes it, into the one of two kept texts that the
// label does not hold: a text formatted anew every second allocates.
const QString &WindowFrame::clockText(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    char digits[64];
    // Must be kept equal to ClockFormat by hand. The text has 24 characters with a four-digit
    // year, well within the buffer.
    const int length = std::snprintf(digits, sizeof digits, " %04d-%02d-%02d \r\n %02d:%02d:%02d ", date.year(),
                                     date.month(), date.day(), clock.hour(), clock.minute(), clock.second());
    // Taken in turn: a text never written is not detached, so a choice by
    // detachment would keep writing the one the label holds.
    QString &text = m_clockTexts[m_nextClockText];
    m_nextClockText = 1 - m_nextClockText;
    text.resize(0);
    text.append(QLatin1String(digits, length));
    return text;
}

void WindowFrame::showClock()
{
    QLabel *clock = m_window->form()->lab_YMD;
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // Without an analyzer the PC's time is shown. A state other than the two known ones leaves the
    // text as it is and takes the PC style.
    const int state = analyzer ? analyzer->clockState() : PcClock;
    const char *style = PcClockStyle;
    if (state == PcClock) {
        clock->setText(clockText(QDateTime::currentDateTime()));
    } else if (state == InstrumentClock) {
        clock->setText(clockText(analyzer->dataDateTime()));
        style = InstrumentClockStyle;
    }
    if (m_clockStyle != QLatin1String(style)) {
        m_clockStyle = QLatin1String(style);
        clock->setStyleSheet(m_clockStyle);
    }
}
