#pragma once

#include "ColumnRunStroke.h"
#include "LvrtAxis.h"
#include "LvrtStatsData.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QStaticText>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class MeasureWindowHost;
class QPainter;

// One plot strip of the LVRT window: up to four LVRT functions of a capture
// against the capture time, each on its own automatically scaled axis, with a
// legend of the values at the top and bottom of each axis. The bottom strip
// also labels the time axis. The strip reads the store module's LVRT record in
// place and never copies it.
class WinLVRT_Plotter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FunctionCount = 32;
    static constexpr int SlotCount = 4;
    static constexpr int PlotCount = 4;
    static constexpr int TimeLabelStrip = 3;
    static constexpr int TimeLabelCount = 10;
    static constexpr int PaletteSize = SlotCount * PlotCount;
    // Functions 15 to 20 are the wave rows; the others are millisecond rows.
    static constexpr int FirstWaveFunction = 15;
    static constexpr int LastWaveFunction = 20;
    // Functions 0 to 14 keep their first and last ten values out of the axis.
    static constexpr int LastHeldEndFunction = 14;
    static constexpr int HeldEndPoints = 10;
    static constexpr int DefaultTotalSeconds = 60;
    static constexpr int DefaultWidth = 1131;
    static constexpr const char *NoneName = "None";

    // The axis a slot's values are drawn against.
    struct AxisBounds
    {
        double low;
        double high;
    };

    explicit WinLVRT_Plotter(QWidget *parent = nullptr, MeasureWindowHost *host = nullptr);

    void setPlotIndex(int index);
    int getPlotIndex() const { return plotIndex; }
    void setTotalSeconds(int seconds);
    // Clamped to what the record holds: 0 to 8333 packets.
    void setPacketCount(int packets);
    int getMsPointCount() const { return msPointCount; }
    int getWavePointCount() const { return wavePointCount; }
    void setDisplayFunctions(const QList<int> &functions);
    // Padded with "None" to four names.
    void setDisplayNames(const QStringList &names);
    const QStringList &getDisplayNames() const { return displayNames; }
    void setAxis(const Axis &axis);
    const Axis &getAxis() const { return axis; }
    // Whether the part of the capture from begin to end covers more than 1 ms.
    bool canZoom(double begin, double end) const;
    // Refused while the LVRT model holds no data.
    void setLvrtCalcState(bool state);
    bool getLvrtCalcState() const { return calcState; }
    bool isMaximized() const { return maximized; }

    // The time text at pixel column x of the visible part.
    QString timeTextAt(float x) const;
    // Seconds with four decimals: 1234.56 ms reads "1.2345".
    static QString formatTimeText(float milliseconds);
    // The axis of values between minimum and maximum, with room above and below.
    static AxisBounds computeAxisBounds(double maximum, double minimum);
    // The pixel size of the legend font on a strip of this width.
    static int legendFontPixelSize(float stripWidth);
    // The samples of function f from first up to last that a curve draws at
    // this step: every sample, or each step's largest and smallest value. The
    // slot's maximum and minimum follow the listed values.
    const std::vector<int> &decimateIndexes(int first, int last, int slot, int function, double step);
    float slotMaximum(int slot) const { return slotMax[slot]; }
    float slotMinimum(int slot) const { return slotMin[slot]; }
    static QColor paletteColour(int index);
    static QString functionUnit(int function);

public slots:
    void slotSizeChanged(bool status);

signals:
    void referenceLinePosChanged(int index, double pos);
    void resetReferenceLinePos();
    void LvrtPlotterAxisChanged(Axis axis);
    void sigCursorStatusChanged(bool status);
    void sigCursorPosChanged(QPointF pos, int index);
    void sigMarkMaxCountChanged(int n);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A text laid out once and drawn from its baseline until it changes.
    struct PlacedText
    {
        QStaticText text;
        QPointF topLeft;
    };
    // What a slot's two legend texts were made from.
    struct LegendKey
    {
        QString name;
        float maximum = 0.0f;
        float minimum = 0.0f;
        int function = -1;
        int pixelSize = 0;
        bool valid = false;
    };
    // Where a curve's samples lie and how they spread over the strip.
    struct CurveGeometry
    {
        int first;
        int last;
        // Samples of the visible part before last was cut to the data.
        int count;
        double step;
        float leftPad;
        float rightPad;
        float dx;
    };

    void initPlotter();
    void makePens();
    void drawBackdrop(QPainter &painter);
    void drawValueCurve(QPainter &painter, int slot, int function);
    void drawWaveCurve(QPainter &painter, int slot, int function);
    void drawCurve(QPainter &painter, int slot, int function, const CurveGeometry &geometry, bool holdEnds);
    void drawLegendAndReadouts(QPainter &painter);
    void drawTimeLabels(QPainter &painter);
    void resetSlotAxis(int slot);
    CurveGeometry geometryFor(int first, int last, double timeOfFirst, double timeOfLast) const;
    int slotFunction(int slot) const;
    float readValue(int function, int index, bool holdEnds) const;
    void placeText(PlacedText &placed, const QString &text, int x, int baseline, const QFont &font) const;
    void updateLegendTexts(int slot, const QString &name, int function);

    int plotIndex = 0;
    int totalSeconds = DefaultTotalSeconds;
    int msPointCount = DefaultTotalSeconds * 1000;
    int wavePointCount = DefaultTotalSeconds * 1000 / LVRT_STATS_DATA_STRUCT::MillisecondsPerPacket
        * LVRT_STATS_DATA_STRUCT::WaveSamplesPerPacket;
    float plotWidth = 0.0f;
    float plotHeight = 0.0f;
    bool calcState = false;
    std::array<QColor, PaletteSize> palette;
    QList<int> displayFunctions;
    QStringList displayNames;
    std::array<float, SlotCount> slotMax;
    std::array<float, SlotCount> slotMin;
    std::array<const float *, FunctionCount> series;
    Axis axis;
    bool maximized = false;

    float visibleStartMs = 0.0f;
    float visibleEndMs = 0.0f;

    // Kept between paints so that a steady picture allocates nothing.
    std::vector<int> indexes;
    ColumnRunStroke stroke;
    std::array<QColor, SlotCount> curveColours;
    std::array<QPen, SlotCount> legendPens;
    QPen timeLabelPen;
    QPixmap backdrop;
    QFont legendFont;
    int legendFontPixels = 0;
    int legendAscent = 0;
    int legendLineHeight = 0;
    std::array<LegendKey, SlotCount> legendKeys;
    // Top and bottom text of each slot, placed at every paint.
    std::array<QStaticText, SlotCount * 2> legendTexts;
    float timeLabelsStart = -1.0f;
    float timeLabelsEnd = -1.0f;
    float timeLabelsWidth = -1.0f;
    float timeLabelsHeight = -1.0f;
    int timeLabelsFont = 0;
    std::array<PlacedText, TimeLabelCount> timeLabels;
};
