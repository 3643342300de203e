#pragma once

#include <QPen>
#include <QWidget>

// One vertical line over an LVRT plot strip, 2 px wide and as high as the
// strip: a white reference line that bounds a time interval, or a yellow
// cursor whose values the strip reads out. On the top strip a cursor starts
// below the marker that numbers it.
class LvrtReferenceLine : public QWidget
{
    Q_OBJECT

public:
    enum Kind {
        Reference = 0,
        Cursor = 1,
    };
    static constexpr int LineWidth = 2;
    // Room left above a cursor for its marker on the top strip.
    static constexpr int MarkerGap = 20;

    explicit LvrtReferenceLine(int kind, QWidget *parent = nullptr);

    int getKind() const { return kind; }
    void setMarkerGap(bool gap);
    bool hasMarkerGap() const { return markerGap; }
    // Stands with its left edge at (int) x, from the top to the bottom of a strip this high.
    void placeAt(double x, int stripHeight);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int kind;
    bool markerGap = false;
    QPen pen;
};
