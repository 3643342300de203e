/*
 * Paints a scaled picture over the whole wave part and places the plotter on top of it inside a
 * margin. The picture depends on the show mode and the size, so scaledBackground keeps the last
 * result and paintEvent just copies it. New wave data bypasses this widget and goes from the
 * model's signal straight to the plotter.
 */
#include "WinMotorWave.h"

#include "GcfgDataMotor.h"
#include "WinMotorWave_Plotter.h"
#include "widget/OpaquePainting.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int CombinedShowMode = 2;
constexpr int CombinedBackground = 1;
constexpr int WaveOnlyBackground = 2;
const QColor MissingBackground(Qt::black);

} // namespace

WinMotorWave::WinMotorWave(QWidget *parent)
    : QWidget(parent), m_plotter(new WinMotorWave_Plotter(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(PlotMargin, PlotMargin, PlotMargin, PlotMargin);
    layout->addWidget(m_plotter, 0);
    // The part paints all of itself, so a repaint of the motor window does
    // not reach it: the plot follows the model's copies of each new record.
    if (const GcfgDataMotor *motor = GcfgDataMotor::instance())
        connect(motor, &GcfgDataMotor::sigWaveDataUpdated, m_plotter, &WinMotorWave_Plotter::refresh);
}

void WinMotorWave::showPart()
{
    m_plotter->show();
    show();
}

bool WinMotorWave::event(QEvent *event)
{
    // The base class goes first, so the helper works on the state that the base class leaves
    // behind.
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

const QPixmap &WinMotorWave::scaledBackground()
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    const bool combined = motor && motor->getShowMode() == CombinedShowMode;
    const int number = combined ? CombinedBackground : WaveOnlyBackground;
    // The number starts at 0, which no picture has, so the first call loads one. A failed load is
    // kept as a null pixmap and is not tried again until the size or the number changes.
    if (number != m_backgroundNumber || size() != m_backgroundSize) {
        m_backgroundNumber = number;
        m_backgroundSize = size();
        const QPixmap picture(QString::fromLatin1(BackgroundPath).arg(number));
        m_background = picture.isNull() ? QPixmap()
                                        : picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return m_background;
}

void WinMotorWave::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap &background = scaledBackground();
    // The part paints all of itself, with or without its picture.
    if (background.isNull())
        painter.fillRect(rect(), MissingBackground);
    else
        painter.drawPixmap(0, 0, background);
}

void WinMotorWave::resizeEvent(QResizeEvent *event)
{
    m_plotter->show();
    QWidget::resizeEvent(event);
}
