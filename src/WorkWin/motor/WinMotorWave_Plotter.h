#pragma once

#include "KeptText.h"

#include "GlobalDataTypes.h"
#include "PlotBackdrop.h"
#include "ShownChecksum.h"

#include <QFont>
#include <QLine>
#include <QPen>
#include <QPointF>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class GcfgDataMotor;
class QPainter;

// The motor window's wave plot: the grid, the record length, the frame, the
// two motor channels' waves and their scale texts. Every paint draws from the
// motor model's copies of the last record; nothing is kept between paints but
// the scale texts, rebuilt only when what they show changes.
//
// The first channel (red) is the speed input of motor 1, or with two motors
// the torque input of motor 2; the second (green) the torque input of motor 1.
class WinMotorWave_Plotter : public QWidget
{
    Q_OBJECT

public:
    enum PlotterColor { RedWave = 0, GreenWave = 1 };

    static constexpr const char *FirstChannelColour = "#ff2501";
    static constexpr const char *SecondChannelColour = "#00ff00";
    static constexpr int GridRows = 8;
    static constexpr int GridColumns = 10;
    static constexpr int TextLeft = 20;
    static constexpr const char *HeaderCountMessage = "Warnning! m_pointsCount is error. ";
    static constexpr const char *HeaderOrderMessage = "Err-wave data err!";

    explicit WinMotorWave_Plotter(QWidget *parent = nullptr);

    void plotMotorSpeed(QPainter *painter);
    void plotMotorTorque(QPainter *painter);
    void plotMotorSpeedInfo(QPainter *painter, int x, int yTop, int yBottom);
    void plotMotorTorqueInfo(QPainter *painter, int x, int yTop, int yBottom, int n);

signals:
    void sigSelected(int index);

public slots:
    void setWaveColor(PlotterColor tmpcolor);

    // A frame's repaint: the whole plot when the waves or the scales it
    // draws them with changed.
    void refresh();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // One channel as a wave routine reads it.
    struct Channel
    {
        const SAMPLE_TYPE *buffer;
        const QColor *colour;
        int sensorType;
        double fullScale;
        float pulseUp;
        float pulseLow;
        // The pulse span's magnitude divides, not the span itself.
        bool magnitudeDivisor;
    };

    // What a full record draws per entry; a decimated record draws its first
    // values only, as points or joined by lines.
    enum class Shape { Dots, Lines, PulseLines };

    // The two texts of one channel, laid out once, and what they were built from.
    struct ScaleTexts
    {
        KeptText top;
        KeptText bottom;
        QString unit;
        int name = -1;
        int sensorType = -1;
        int resolution = -1;
        float first = 0.0f;
        float second = 0.0f;
    };

    void drawBackground(QPainter *painter);
    void drawCurves(QPainter *painter);
    void initFont();
    double limitY(double y) const;
    static bool isInvalidPair(float a, float b);
    static bool waveStyleIsDots();

    void plotChannel(QPainter *painter, const GcfgDataMotor &motor, const Channel &channel);
    // Draws the entries the header selects, up to the first entry the model
    // did not copy or the first invalid pair; nothing, with a log line, for a
    // header that contradicts itself or reaches past the buffers.
    template <typename Row>
    void drawEntries(QPainter *painter, const GcfgDataMotor &motor, const SAMPLE_TYPE *buffer, Shape shape, Row row);
    void drawScaleTexts(QPainter *painter, ScaleTexts &texts, const QColor &colour, int name, int x, int yTop,
                        int yBottom, int sensorType, const QString &unit, float fullScale, float up, float low);
    void updateRecordLength();
    static void drawAtBaseline(QPainter *painter, const QStaticText &text, const QPointF &baseline, qreal ascent);

    QPen m_gridPen;
    std::array<QLine, (GridRows - 1) + (GridColumns - 1)> m_gridLines;
    QPen m_wavePen;
    QPen m_timePen;
    QPen m_framePen;
    QFont m_textFont;
    QFont m_timeFont;
    int m_width = 0;
    int m_height = 0;
    // The first channel's texts serve the speed input or the torque input 2.
    ScaleTexts m_firstTexts;
    ScaleTexts m_secondTexts;
    QStaticText m_startText;
    QStaticText m_recordLengthText;
    int m_recordLengthWidth = 0;
    unsigned m_recordLengthPoints = 0;
    bool m_hasRecordLength = false;
    uint shownChecksum() const;
    ShownChecksum m_shown;
    PlotBackdrop m_backdrop;
    // A channel's segments and dots, kept for their room.
    std::vector<QLineF> m_segments;
    std::vector<QPointF> m_dots;
};
