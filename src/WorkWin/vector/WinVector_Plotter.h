#pragma once

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class GcfgDataVector;
class MeasureWindowHost;
struct VectorLine;

// One phasor diagram of the vector display: the fundamental voltage and
// current vectors of an element or of the members of a wiring group on a black
// round grid with three axes, the two full-scale labels and, while the numeric
// display is on, the blocks of readings. Everything is read from the vector
// model at paint time.
class WinVector_Plotter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ColourCount = 19;
    static constexpr int FlaggedKey = 17;
    static constexpr int ReadingRows = 7;
    static constexpr int MemberBlocks = 3;
    // "error" turns a frequency of zero into "Error".
    static constexpr const char *LowFrequencyKey = "SYS/LowFrequency";

    explicit WinVector_Plotter(QWidget *parent = nullptr, MeasureWindowHost *host = nullptr);
    ~WinVector_Plotter() override;

    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }

    // The colour table: key 2e the voltage, 2e + 1 the current of element e,
    // 17 flagged vectors, 18 white; invalid for any other key.
    static QColor colourOf(int key);
    // Texts without an element colour.
    static QColor neutralColour() { return Qt::white; }

    static QString formatScaleValue(float value);
    static QString formatPllFrequency(float frequency);
    static QString formatWithResolution(double value);
    static QString formatPowerFactor(float lambda);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // What the plot shows while the display is held under another wiring.
    struct HeldWiring
    {
        bool differs = false;
        int wiringType = 0;
        int count = 0;
        int elements[4] = {};
    };

    void drawGrid();
    void checkHeldWiring(const GcfgDataVector &model, int item);
    void drawLine(const VectorLine &line, float coefficient);
    void setPenKey(int key);
    void setNeutralPen();
    void drawElementVectors(const GcfgDataVector &model, int element, float uCoefficient, float iCoefficient);
    void drawGroupVectors(const GcfgDataVector &model, float uCoefficient, float iCoefficient);
    void layoutTexts(const GcfgDataVector &model);
    void drawScaleLabels(float uFullScale, float iFullScale);
    void drawElementBlocks(const GcfgDataVector &model, int element);
    void drawGroupBlocks(const GcfgDataVector &model, int item);
    // The seven reading rows of an element at the anchor; no values: dashes.
    void drawReadings(QPoint anchor, int element, const float *values);
    // Labels one per row, then values in the value column from the given row;
    // empty texts are skipped and take no row. Returns the value column's offset.
    int drawBlock(QPoint anchor, const QStringList &labels, const QStringList &values, int firstValueRow);
    QString readingValue(int row, int element, float value) const;

    int m_index = 0;
    MeasureWindowHost *m_host;
    QPainter m_painter;
    QPen m_pen;
    QFont m_font;
    float m_width = 0.0f;
    float m_height = 0.0f;
    std::array<QPoint, 4> m_anchors;
    HeldWiring m_held;
    // Settings read at every paint, formatted once as the store keeps them.
    QString m_holdKey;
    QString m_lowFrequencyKey;
    QString m_wiringIdKeys[8];
    QString m_wiringTypeKeys[8];
};
