#pragma once

#include "ColumnRunStroke.h"
#include "LvrtAxis.h"
#include "LvrtMark.h"
#include "LvrtStatsData.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QStaticText>
#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class LvrtReferenceLine;
class MeasureWindowHost;
class QLabel;
class QPainter;

// One plot strip of the LVRT window: up to four LVRT functions of a capture
// against the capture time, each on its own automatically scaled axis, with a
// legend of the values at the top and bottom of each axis. The bottom strip
// also labels the time axis. The strip reads the store module's LVRT record in
// place and never copies it.
//
// Over the curves stand two reference lines (1 and 2) and two cursors (lines
// 3 and 4), the same on all four strips of the window: a strip never moves
// them in answer to the mouse but asks the window, which applies the new
// state to every strip. The cursors' values are read out per function, the
// point under the mouse is named beside it, and a double click pins a mark
// on it (or zooms to the reference lines once they are placed).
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
    // Lines 1 and 2 are the reference lines, 3 and 4 the cursors 1 and 2.
    static constexpr int LineCount = 4;
    static constexpr int FirstCursorLine = 3;
    // The window allows this many marks in its four strips together.
    static constexpr int MarkLimit = 110;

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
    // The seconds the time text at column x reads, as a number.
    double timeTextSecondsAt(float x) const;

    // Reference lines and cursors; index 1 to 4 as above.
    void setReferenceLinePos(int index, double x);
    void resetReferenceLines();
    void resetReferenceLinePositions();
    void setCursorPos(double x, int index);
    void setCursorsOn(bool on);
    void setMarkLimitReached(bool reached);
    double linePosition(int index) const { return linePositions[index - 1]; }
    bool isLinePlaced(int index) const { return linePlaced[index - 1]; }
    bool isReferencePlaced() const { return referencePlaced; }
    LvrtReferenceLine *line(int index) const { return lines[index - 1]; }
    QLabel *hoverLabel() const { return hoverText; }
    const LvrtMark &hoverRecord() const { return hover; }
    bool isHoverActive() const { return hoverActive; }
    int markCount() const { return marks.size(); }

    // Of the listed functions, the one whose cursor times give the time
    // difference: wave functions first, then functions 0 to 14; -1 for none.
    int deltaTimeFunction() const;
    // The point of slot's curve under pixel column x, as the curve is drawn
    // now: its pixel x and its stored value. False when the curve has none there.
    bool nearestPointValue(int slot, int function, float x, QPointF &point);
    // Whether point j of a curve of count points stands under column c.
    static bool snapsToPoint(int j, int count, float dx, float leftPad, float rightPad, float width, double c);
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
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // What a cached text was made from; the text is laid out again only when it changes.
    struct TextKey
    {
        double first = 0.0;
        double second = 0.0;
        int number = 0;
        int fontPixels = 0;
        QString name;
        // The display resolution the value was written with.
        int resolution = 0;
        bool operator==(const TextKey &other) const
        {
            return first == other.first && second == other.second && number == other.number
                && fontPixels == other.fontPixels && name == other.name && resolution == other.resolution;
        }
    };
    struct CachedText
    {
        TextKey key;
        bool valid = false;
        QStaticText text;
    };
    // A mark's label, laid out in the legend font and in the bold font of the hovered mark.
    struct MarkLabel
    {
        QString text;
        QStaticText plain;
        QStaticText bold;
        int fontPixels = 0;
        int resolution = 0;
    };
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
    void createHoverLabel();
    void refreshTimeBase();
    // Capture time at column x of the visible part, in floats as the time texts take it.
    float visibleTimeAt(float x) const;
    // Applies a change of the strip's size to the lines (also one not yet announced by a resize event).
    void followSize();
    void moveLine(int index, double x);
    double timeAtPixel(double x) const;
    bool markCoversTime(const LvrtMark &mark, double timeMs) const;
    void removeMarks(const QList<int> &keptFunctions, bool all);
    void updateHoverReadout(const QPoint &position);
    void drawCursorReadouts(QPainter &painter);
    void drawMarks(QPainter &painter);
    static QString markLabelText(const LvrtMark &mark);
    void drawMarkGlyph(QPainter &painter, double x, double y, const MarkLabel &label, bool hovered);
    void drawCursorMarkers(QPainter &painter);
    void snapCursor(int cursor, int slot, int function, const std::vector<int> &list, int position,
                    const CurveGeometry &geometry, bool holdEnds);
    template <typename Make>
    void cacheText(CachedText &cached, const TextKey &key, Make make);
    void drawCached(QPainter &painter, const CachedText &cached, int x, int baseline);
    CurveGeometry valueGeometry() const;
    CurveGeometry waveGeometry() const;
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

    // Lines, drag and cursor state.
    std::array<LvrtReferenceLine *, LineCount> lines{};
    std::array<double, LineCount> linePositions{};
    std::array<bool, LineCount> linePlaced{};
    bool referencePlaced = false;
    bool buttonHeld = false;
    bool freeDragStarted = false;
    int grabbedLine = 0;
    // The size the lines were last placed for.
    int lineAreaWidth = 0;
    int lineAreaHeight = 0;
    bool cursorsOn = false;
    bool cursorValid[SlotCount][2] = {};
    // Per cursor and slot: the pixel x of the point the cursor met and its value.
    std::array<std::array<QPointF, SlotCount>, 2> cursorMaps{};
    std::array<std::array<bool, SlotCount>, 2> cursorMapHas{};

    // Hover and marks.
    bool hoverActive = false;
    LvrtMark hover;
    QLabel *hoverText = nullptr;
    QHash<LvrtMark, MarkLabel> marks;
    bool markLimitReached = false;
    QFont hoveredMarkFont;
    QPen markPen;
    QPen hoveredMarkPen;
    QPen deltaTimePen;
    QPen cursorMarkerPen;
    QBrush cursorMarkerBrush;

    std::array<std::array<CachedText, SlotCount>, 2> cursorReadouts;
    CachedText deltaTimeText;
    std::array<CachedText, SlotCount> deltaValueTexts;
    std::array<CachedText, 2> cursorMarkerTexts;
};
