#pragma once

#include "GcfgDataVector.h"
#include "GlyphText.h"
#include "SettingsKeys.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class MeasureWindowHost;

// One phasor diagram of the vector display: the fundamental voltage and
// current vectors of an element or of the members of a wiring group on a black
// round grid with three axes, the two full-scale labels and, while the numeric
// display is on, the blocks of readings. Everything is read from the vector
// model at paint time. A repaint of an unchanged frame allocates nothing: the
// grid is kept as an image per size, and the texts are formatted and laid out
// again only when what they show changes.
class WinVector_Plotter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ColourCount = 19;
    static constexpr int FlaggedKey = 17;
    static constexpr int NeutralKey = 18;
    static constexpr int ReadingRows = 7;
    static constexpr int MemberBlocks = 3;
    // "error" turns a frequency of zero into "Error".
    static constexpr const char *LowFrequencyKey = SettingsKeys::SysLowFrequency.latin1();

    explicit WinVector_Plotter(QWidget *parent = nullptr, MeasureWindowHost *host = nullptr);
    ~WinVector_Plotter() override;

    void setIndex(int index);
    // A new frame: repaints only what it changes (the vectors, the texts
    // whose values moved), or everything when the plot's look may have.
    void refresh();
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
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int MaxTexts = 64;

    // What the plot shows while the display is held under another wiring.
    struct HeldWiring
    {
        bool differs = false;
        int wiringType = 0;
        int count = 0;
        int elements[4] = {};
    };

    // The range an element's readings are formatted by.
    struct ReadingRange
    {
        bool known = false;
        float voltage = 0.0f;
        float current = 0.0f;
        float powerFactor = 0.0f;
    };

    // Everything the texts of a plot are made of but the PLL source name.
    // Compared byte by byte, so that a NaN reading counts as unchanged.
    struct TextInputs
    {
        int item = 0;
        int screens = 0;
        bool infoOn = false;
        bool lowFrequencyError = false;
        int resolution = 0;
        float width = 0.0f;
        float height = 0.0f;
        qreal pointSize = 0.0;
        float uFullScale = 0.0f;
        float iFullScale = 0.0f;
        HeldWiring held;
        ReadingRange ranges[MemberBlocks];
        VectorElementSnapshot element;
        VectorGroupSnapshot group;
    };

    // A text at its place. Drawn glyph by glyph where it can be (measured
    // again only when it changes), else laid out once as a static text.
    struct PlacedText
    {
        QString text;
        bool byGlyphs = false;
        QStaticText layout;
        // A glyph text's advance and line.
        QSizeF size;
        qreal pointSize = -1.0;
        QPointF topLeft;
        int key = NeutralKey;
    };

    // The plot's scales and item at this frame.
    struct Scales
    {
        float u = 0.0f;
        float i = 0.0f;
        int item = 0;
        float uFullScale = 0.0f;
        float iFullScale = 0.0f;
    };
    // A text as it is on the screen, to find what a frame changed.
    struct ShownText
    {
        QString text;
        QRect area;
        int key = NeutralKey;
    };

    Scales scalesOf(const GcfgDataVector &model) const;
    void drawVectors(const GcfgDataVector &model, const Scales &scales);
    void usePen(int key);
    QRect textArea(int index) const;
    void addChanged(QRect area);
    void takeInWholeTexts();
    bool holdsOnlyRefreshedParts(const QRegion &region) const;
    void updateGrid();
    void drawGridLines();
    static bool isOpaque(const QImage &image, const QRect &area);
    // The grid within the area.
    void drawGrid(const QRect &area);
    void checkHeldWiring(const GcfgDataVector &model, int item);
    void drawLine(const VectorLine &line, float coefficient, bool dotted);
    void drawElementVectors(const GcfgDataVector &model, int element, float uCoefficient, float iCoefficient);
    void drawGroupVectors(const GcfgDataVector &model, float uCoefficient, float iCoefficient);
    void updateFont(const GcfgDataVector &model);
    // Gathers the inputs of the texts; true when they differ from those the
    // texts were made of.
    bool textInputsChanged(const GcfgDataVector &model, int item, float uFullScale, float iFullScale);
    void placeTexts(const GcfgDataVector &model);
    // The texts that reach into the area (a rectangle or a region).
    template<typename Area>
    void drawTexts(const Area &area);
    void drawPlot(const GcfgDataVector &model, const Scales &scales, const QRect &area);

    void place(const QString &text, QPointF baseline, int key);
    void placeScaleLabels(float uFullScale, float iFullScale);
    void placeElementBlocks(const GcfgDataVector &model, int element);
    void placeGroupBlocks(const GcfgDataVector &model, int item);
    // The seven reading rows of an element at the anchor; no values: dashes.
    void placeReadings(QPoint anchor, int element, const float *values);
    // The block's labels one per row, then its values in the value column
    // from the given row; empty texts are skipped and take no row. Returns
    // the value column's offset.
    int placeBlock(QPoint anchor, int labelCount, int valueCount, int firstValueRow);
    // "  =  " and the text that `write` writes into the string it is given,
    // into `out`.
    template<typename Write>
    void writeValue(QString &out, Write write);
    void writeReadingValue(QString &out, int row, int element, float value) const;
    void writePllFrequency(QString &out, float frequency) const;
    // The advance of a text in the widget's font.
    int advanceOf(const QString &text);
    // A label's width in the widget's font, measured once per font.
    int labelWidth(const QString &label);

    int m_index = 0;
    MeasureWindowHost *m_host;
    QPainter m_painter;
    // Solid pens of the colour table; a dotted vector is drawn as dots in its colour's pen.
    std::array<QPen, ColourCount> m_pens;
    // Frame, black field, circles and axes at the widget's size.
    // The grid over what the parents show beneath the plot, so the plot
    // paints its whole area; drawn again at another size or place, or after
    // a parent beneath repainted itself.
    QImage m_grid;
    QPoint m_gridPlace;
    // The grid's black field without alpha, and where it lies.
    QImage m_gridFieldImage;
    QRect m_gridField;
    bool m_gridStale = true;
    bool m_drawingGrid = false;
    std::vector<QPoint> m_dots;
    float m_width = 0.0f;
    float m_height = 0.0f;
    std::array<QPoint, 4> m_anchors;
    HeldWiring m_held;

    TextInputs m_textInputs;
    QString m_pllSourceName;
    bool m_textsPlaced = false;
    std::array<PlacedText, MaxTexts> m_texts;
    std::array<ShownText, MaxTexts> m_shownTexts;
    // Where the vectors were drawn (or, measuring, would be), with their rims.
    QRect m_lineBox;
    QRect m_paintedLineBox;
    QSize m_paintedSize;
    bool m_measuring = false;
    // The parts a frame changed, gathered by a refresh.
    std::array<QRect, 2 * MaxTexts + 1> m_changed;
    int m_changedCount = 0;
    // The parts the last refresh asked to repaint (the first of m_changed).
    int m_refreshedCount = 0;
    int m_textCount = 0;
    qreal m_baselineOffset = 0.0;

    // Draws the texts that the glyphs take, and measures them in the
    // widget's font (the painter holds that font for its device).
    GlyphText m_textGlyphs;
    GlyphText m_measuredGlyphs;
    // The texts of a block being placed, and a value being written: kept,
    // so that writing them again reuses their capacity.
    static constexpr int BlockTexts = 9;
    std::array<QString, BlockTexts> m_blockLabels;
    std::array<QString, BlockTexts> m_blockValues;
    QString m_valueText;
    QString m_readingText;
    QString m_wiringText;

    std::array<std::array<QString, ReadingRows>, 8> m_readingLabels;
    std::array<std::pair<QString, int>, 48> m_labelWidths;
    int m_labelWidthCount = 0;
    qreal m_labelWidthsPointSize = -1.0;

    // Settings read at every paint, formatted once as the store keeps them.
    QString m_holdKey;
    QString m_lowFrequencyKey;
    QString m_resolutionKey;
    QString m_wiringIdKeys[8];
    QString m_wiringTypeKeys[8];
};
