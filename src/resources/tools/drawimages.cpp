// Draws the program's own simple images into the resource folder given as the
// first argument. Run by hand when an image changes; the PNGs are committed.
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// Generates the interface's PNG pictures, and one ICO, by painting them in code with QPainter.
// main starts a windowless Qt application, stores the output folder in root and then works through
// tables and calls that pair a relative path with a size and a drawing function. Nearly all of
// them go through save, which prepares the image, runs the drawing function and writes the file;
// strip builds three-state button pictures on top of it. The small helpers paint boxes, captions
// and pictograms and change the painter's pen, brush and font without restoring them, so the order
// of calls inside a picture matters.
const QColor Panel(0x36, 0x36, 0x36);
// Deep is the dark end of the gradients and the fill of active dark fields. Together with Accent
// it gives the normal look, while Orange stands for pressed or selected and Grey, often over
// Panel, for disabled. Changing one of these constants recolours pictures across the whole set.
const QColor Deep(0x03, 0x1f, 0x3b);
// Shades are derived from these colours with lighter and darker, whose argument is a percentage:
// darker(130) divides the brightness by 1.3 and lighter(150) multiplies it by 1.5. A factor of 100
// leaves the colour as it is.
const QColor Accent(0x15, 0x8f, 0xc0);
const QColor Orange(0xF3, 0x86, 0x53);
const QColor Muted(0xa8, 0xc7, 0xd3);
// Muted has two uses: it is the lower end of pale gradients that start at Light, and the flat fill
// of disabled entry fields, where it is paired with a Grey border.
const QColor Grey(0x80, 0x80, 0x80);
const QColor Light(0xe6, 0xec, 0xf0);

constexpr qreal Pi = 3.14159265358979323846;

// Output folder that save puts in front of its relative paths. main sets it once before the first
// picture; the code that writes files without save, in paneFrame and drawExplorerPopups, reads it
// too.
QString root;

// Paints one picture and writes it as a PNG at name below root. The draw callback runs before save
// returns and is not kept, which is why callers may capture local helpers and loop variables by
// reference. The callback gets a painter with antialiasing on and a rectangle slightly smaller
// than the image.
void save(const QString &name, int width, int height, const std::function<void(QPainter &, QRectF)> &draw)
{
    // The format needs an alpha channel because rounded corners and bare glyphs leave part of the
    // picture uncovered. A QImage made from a size has uninitialised pixels, so the transparent
    // fill must come before any drawing.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rectangle runs through the centres of the edge pixels, so a border one pixel wide falls
    // on whole pixels and stays sharp. For a width of 123 it goes from 0.5 to 122.5, and the pen
    // covers pixel columns 0 and 122 exactly. Callbacks that have to fill the image to its edge
    // widen the rectangle again or use whole coordinates.
    draw(painter, QRectF(0.5, 0.5, width - 1, height - 1));
    // Painting is finished before the image is encoded below; the painter must not still be active
    // on it at that point.
    painter.end();
    const QString path = root + QLatin1Char('/') + name;
    // Names carry a subfolder such as "Connect/", and writing an image does not create folders.
    // mkpath makes the missing ones and succeeds when they already exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "PNG");
}

// Fills and outlines a rounded box in one call. The pen and the brush stay set on the painter
// afterwards, so a caller that draws on top has to choose its own; checkBox relies on the brush
// that is left behind.
void roundedBox(QPainter &p, const QRectF &r, const QColor &fill, const QColor &border, qreal radius = 4)
{
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

// Vertical gradient from top to bottom with a thin border. The gradient is laid between the box's
// own corners, so the same two colours fit a row 19 pixels high as well as a backdrop of 110.
// Passing the lower colour also as border, as the title bar does, makes the outline blend in.
void gradientBox(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, const QColor &border)
{
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(QPen(border, 1));
    p.setBrush(gradient);
    p.drawRoundedRect(r, 3, 3);
}

// Centres bold text in r. The size is given in pixels rather than points, so the result does not
// depend on the screen resolution Qt assumes. It replaces the painter's font and pen, so a stroke
// drawn after a caption needs its pen set again. Fonts also need the application object, which
// main creates first.
void caption(QPainter &p, const QRectF &r, const QString &text, const QColor &color, int pixelSize)
{
    QFont font("Arial");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

// The tab is painted over the finished box without a pen, so it hides the box's border on the left
// tabWidth pixels. Its corner radius of 3 equals that of gradientBox; with another radius the two
// shapes would no longer meet at the outer corners.
void titleWithTab(QPainter &p, const QRectF &r, int tabWidth)
{
    gradientBox(p, r, Light, Muted, Accent);
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawRoundedRect(QRectF(r.left(), r.top(), tabWidth, r.height()), 3, 3);
}

// Covers the four combinations of checked and enabled. The tick's points are fractions of r: in an
// 18 x 18 picture r is 17 wide, so the tick runs from about (4.8, 9) down to (8.2, 13.3) and up to
// (14.1, 4.8).
void checkBox(QPainter &p, const QRectF &r, bool checked, bool enabled)
{
    const QColor border = enabled ? Accent : Grey;
    roundedBox(p, r.adjusted(1, 1, -1, -1), enabled ? Deep : Panel, border, 2);
    if (checked) {
        p.setPen(QPen(enabled ? Orange : Grey, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(r.left() + r.width() * 0.25, r.center().y());
        tick.lineTo(r.left() + r.width() * 0.45, r.bottom() - r.height() * 0.25);
        tick.lineTo(r.right() - r.width() * 0.2, r.top() + r.height() * 0.25);
        // The tick is an open path, and drawPath also fills the area it spans with the current
        // brush. That brush is still the box's own fill from roundedBox, so the filled part does
        // not show; a different brush here would put a coloured wedge under the tick.
        p.drawPath(tick);
    }
}

// Draws a sliding switch whose knob sits on the right for on and on the left for off, with the
// word in the space that the knob leaves free. The sizes follow the height, so the 56 x 23 and 113
// x 28 versions share this code.
void switchPill(QPainter &p, const QRectF &r, bool on, bool enabled)
{
    // The disabled case is tested first, so a disabled switch has a grey track whether it is on or
    // off; then only the knob's side and the word tell the two apart.
    const QColor track = !enabled ? Grey : on ? Accent : Panel.lighter(150);
    // The box is inset by one pixel on each side, so half of its height is r.height() / 2 - 1, and
    // that radius turns the ends into half circles. At 23 pixels r is 22 high, the box 20 and the
    // radius 10.
    roundedBox(p, r.adjusted(1, 1, -1, -1), track, enabled ? Light : Grey, r.height() / 2 - 1);
    // Six pixels less than the height leave a gap of 3 above and below the knob. In the 56 x 23
    // picture the knob is 16 wide and starts at 3.5 when off or at 36.5 when on, 3 pixels away
    // from the right edge.
    const qreal knob = r.height() - 6;
    const qreal x = on ? r.right() - knob - 3 : r.left() + 3;
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? Qt::white : Light);
    p.drawEllipse(QRectF(x, r.top() + 3, knob, knob));
    caption(p, on ? QRectF(r.left(), r.top(), r.width() - knob - 4, r.height())
                  : QRectF(r.left() + knob + 4, r.top(), r.width() - knob - 4, r.height()),
            on ? "ON" : "OFF", Qt::white, 10);
}

// The circle has a fixed diameter of 14 and is centred, so the 18 x 18 and the 27 x 29 pictures
// show the same indicator with different margins. The dot of the on state is inset by 4 on each
// side and is 6 across.
void radio(QPainter &p, const QRectF &r, bool on, bool enabled)
{
    const QRectF circle(r.center().x() - 7, r.center().y() - 7, 14, 14);
    p.setPen(QPen(enabled ? Accent : Grey, 1.5));
    p.setBrush(enabled ? Deep : Panel);
    p.drawEllipse(circle);
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(enabled ? Orange : Grey);
        p.drawEllipse(circle.adjusted(4, 4, -4, -4));
    }
}

// Box with a solid triangle 10 wide and 6 high around the centre. Since y grows downwards, the
// upward triangle has its base at c.y() + 3 and its tip at c.y() - 3. Pressed swaps only the
// colours of the box.
void arrow(QPainter &p, const QRectF &r, bool up, bool pressed)
{
    gradientBox(p, r, pressed ? Orange : Panel.lighter(140), pressed ? Orange.darker(130) : Panel, Accent);
    QPainterPath tri;
    const QPointF c = r.center();
    if (up) {
        tri.moveTo(c.x() - 5, c.y() + 3);
        tri.lineTo(c.x() + 5, c.y() + 3);
        tri.lineTo(c.x(), c.y() - 3);
    } else {
        tri.moveTo(c.x() - 5, c.y() - 3);
        tri.lineTo(c.x() + 5, c.y() - 3);
        tri.lineTo(c.x(), c.y() + 3);
    }
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(tri);
}

// Wiring pictures: sources on the left, element boxes on the right, one line
// per conductor.
void wiring(QPainter &p, const QRectF &r, int picture, int state)
{
    // The two tables run in parallel and are indexed with picture - 1, so picture must lie between
    // 1 and 5. A new wiring needs an entry in both, and its conductor count must be at least 2
    // because the spacing below divides by lines - 1.
    static const char *names[] = {"1P2W", "1P3W", "3P3W", "3P4W", "3P3W(3V3A)"};
    static const int conductors[] = {2, 3, 3, 4, 3};
    const QColor frame = state == 2 ? Orange : state == 1 ? Accent : Grey;
    roundedBox(p, r.adjusted(3, 3, -3, -3), Panel, frame, 8);
    const int lines = conductors[picture - 1];
    const qreal top = r.top() + 40;
    // Spreads the conductors evenly between 40 pixels below the top and 50 above the bottom, which
    // keeps the lowest one clear of the caption. In the 251 x 191 picture r is 190 high, so 100
    // pixels are shared out: four conductors lie 33.3 apart and two lie 100 apart.
    const qreal step = (r.height() - 90) / (lines - 1);
    p.setPen(QPen(Light, 2));
    for (int i = 0; i < lines; ++i) {
        const qreal y = top + i * step;
        p.drawLine(QPointF(r.left() + 40, y), QPointF(r.right() - 40, y));
        p.setBrush(Deep);
        p.drawEllipse(QPointF(r.left() + 40, y), 8, 8);
        // The last conductor gets its circle at the left end but no box in the middle, so a
        // picture has one box fewer than it has lines: 3P4W shows four lines and three boxes.
        if (i < lines - 1) {
            p.setBrush(Accent);
            p.drawRect(QRectF(r.center().x() - 15, y - 8, 30, 16));
        }
    }
    caption(p, QRectF(r.left(), r.bottom() - 40, r.width(), 30), names[picture - 1], Qt::white, 16);
}

// Tile with a short text, where state 0 is the blue look, 1 the orange and 2 the grey. Texts of
// more than three characters drop from 14 to 11 pixels to fit the 48-pixel tile: "RAW" is drawn at
// 14, "LVRT" at 11.
void functionIcon(QPainter &p, const QRectF &r, const QString &text, int state)
{
    const QColor fill = state == 0 ? Accent : state == 1 ? Orange : Grey;
    roundedBox(p, r.adjusted(2, 2, -2, -2), fill.darker(140), fill, 8);
    caption(p, r, text, state == 2 ? Light : Qt::white, text.size() > 3 ? 11 : 14);
}

// The main window's push buttons show one frame of a three-frame strip:
// normal on the left, hover in the centre, pressed on the right.
enum ToolState { ToolNormal, ToolHover, ToolPressed, ToolDisabled };

// Writes three frames side by side in one picture by calling draw once for each. With disabled
// set, the three frames are the same grey picture, so a button keeps that look whichever frame is
// shown.
void strip(const QString &name, int frameWidth, int frameHeight, bool disabled,
           const std::function<void(QPainter &, QRectF, ToolState)> &draw)
{
    // The rectangle from save spans the whole strip and is ignored. Each frame gets its own, again
    // shifted by half a pixel: with frames 46 wide, the middle one runs from 46.5 to 91.5. Nothing
    // clips a frame, so a glyph that leaves its rectangle would spill into the neighbour.
    save(name, frameWidth * 3, frameHeight, [=](QPainter &p, QRectF) {
        for (int frame = 0; frame < 3; ++frame) {
            // The frame number is cast straight to the state, so the first three values of
            // ToolState must stay in the order normal, hover, pressed and ToolDisabled must stay
            // behind them.
            const ToolState state = disabled ? ToolDisabled : ToolState(frame);
            draw(p, QRectF(frame * frameWidth + 0.5, 0.5, frameWidth - 1, frameHeight - 1), state);
        }
    });
}

QColor glyphColor(ToolState state)
{
    return state == ToolDisabled ? Grey : Qt::white;
}

// Background of a tool button for each state. It leaves a gradient brush and a border pen on the
// painter, so what is drawn on top must set both itself.
void toolTile(QPainter &p, const QRectF &r, ToolState state)
{
    switch (state) {
    case ToolNormal: gradientBox(p, r.adjusted(1, 1, -1, -1), Accent.darker(120), Deep, Accent); break;
    case ToolHover: gradientBox(p, r.adjusted(1, 1, -1, -1), Accent.lighter(115), Accent.darker(140), Light); break;
    case ToolPressed: gradientBox(p, r.adjusted(1, 1, -1, -1), Orange, Orange.darker(150), Orange.lighter(120)); break;
    case ToolDisabled: gradientBox(p, r.adjusted(1, 1, -1, -1), Panel.lighter(130), Panel, Grey); break;
    }
}

// Pictograms drawn in a square box with a round pen.
using Glyph = std::function<void(QPainter &, QRectF)>;

// The stroke grows with the pictogram at a fourteenth of its width but does not go below 1.5,
// where small glyphs would turn faint. A box of 41 pixels gives about 2.9; one of 20 would give
// 1.4 and is raised to 1.5.
QPen glyphPen(const QColor &color, const QRectF &box)
{
    return QPen(color, qMax(1.5, box.width() / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Turns fractions of a box into a point, with (0, 0) at the top left and (1, 1) at the bottom
// right, so a pictogram keeps its shape at different button sizes. Fractions are not limited to
// that range: the meter glyph uses 1.04 to reach below its box.
QPointF at(const QRectF &b, qreal x, qreal y)
{
    return QPointF(b.left() + b.width() * x, b.top() + b.height() * y);
}

// Takes its fill from the pen, so a caller chooses the colour once with setPen and outline and
// body match. The same contract holds for pauseBars, and drawReplayTransport depends on it when it
// reuses both with another pen.
void triangleRight(QPainter &p, const QRectF &b)
{
    QPainterPath tri;
    tri.moveTo(at(b, 0.3, 0.2));
    tri.lineTo(at(b, 0.8, 0.5));
    tri.lineTo(at(b, 0.3, 0.8));
    tri.closeSubpath();
    p.setBrush(p.pen().color());
    p.drawPath(tri);
}

void pauseBars(QPainter &p, const QRectF &b)
{
    p.setBrush(p.pen().color());
    p.drawRect(QRectF(at(b, 0.28, 0.22), at(b, 0.42, 0.78)));
    p.drawRect(QRectF(at(b, 0.58, 0.22), at(b, 0.72, 0.78)));
}

void resetArrow(QPainter &p, const QRectF &b)
{
    const QRectF ring(at(b, 0.22, 0.22), at(b, 0.78, 0.78));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from the three o'clock position. The
    // arc starts at 100 degrees, just left of the top, and sweeps 290 to end at 390, which is 30
    // degrees. That leaves a gap of 70 degrees at the upper right, and the arrow head drawn next
    // has its tip at the top of the ring, in that gap.
    p.drawArc(ring, 100 * 16, 290 * 16);
    QPainterPath head;
    head.moveTo(at(b, 0.36, 0.1));
    head.lineTo(at(b, 0.5, 0.22));
    head.lineTo(at(b, 0.36, 0.34));
    p.drawPath(head);
}

// Eight short strokes, 45 degrees apart, reach from the body's edge at 0.28 of the width out to
// 0.42 and form the teeth. The body and the hole are plain circles, the hole with 0.4 of the
// body's radius.
void gear(QPainter &p, const QRectF &b)
{
    const QPointF c = b.center();
    const qreal outer = b.width() * 0.42;
    const qreal inner = b.width() * 0.28;
    p.setBrush(Qt::NoBrush);
    for (int tooth = 0; tooth < 8; ++tooth) {
        const qreal a = tooth * Pi / 4;
        p.drawLine(QPointF(c.x() + inner * std::cos(a), c.y() + inner * std::sin(a)),
                   QPointF(c.x() + outer * std::cos(a), c.y() + outer * std::sin(a)));
    }
    p.drawEllipse(c, inner, inner);
    p.drawEllipse(c, inner * 0.4, inner * 0.4);
}

// One full period drawn through 41 points. The sine is subtracted because y grows downwards: at i
// = 10 it is 1 and the point lies at (0.3, 0.22), the upper crest, and at i = 30 it lies at 0.78,
// the lower one.
void sineWave(QPainter &p, const QRectF &b)
{
    QPainterPath wave;
    for (int i = 0; i <= 40; ++i) {
        const qreal x = i / 40.0;
        const QPointF point = at(b, 0.1 + 0.8 * x, 0.5 - 0.28 * std::sin(x * 2 * Pi));
        if (i == 0)
            wave.moveTo(point);
        else
            wave.lineTo(point);
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
}

// Unlike caption, this draws with the pen already set, so the text takes the colour that
// toolButton chose for the state. The size is a share of the box's height with a floor of 6
// pixels; the product is cut to a whole number.
void glyphText(QPainter &p, const QRectF &b, const QString &text, qreal scale)
{
    QFont font("Arial");
    font.setPixelSize(qMax(6, int(b.height() * scale)));
    font.setBold(true);
    p.setFont(font);
    p.drawText(b, Qt::AlignCenter, text);
}

// A tool button: the tile, its pictogram and, when there is room, a caption.
void toolButton(QPainter &p, const QRectF &r, ToolState state, const Glyph &glyph, const QString &text)
{
    // The tile goes first because it covers r and leaves its own pen and brush. The glyph's pen is
    // set only after it, and glyphs with closed shapes set their own brush, or the tile's gradient
    // would fill them.
    toolTile(p, r, state);
    // Without a caption the pictogram is larger and centred. With one it takes half of the height
    // and moves up: in a 46-pixel frame r is 45 high, the box runs from about 5.9 to 28.4 and the
    // text gets the 15 pixels below it. The text's size is a seventh of the height but at least 8,
    // so 8 here and 11 in the 83-pixel buttons.
    const qreal side = text.isEmpty() ? r.height() * 0.62 : r.height() * 0.5;
    const qreal top = text.isEmpty() ? r.center().y() - side / 2 : r.top() + r.height() * 0.12;
    const QRectF box(r.center().x() - side / 2, top, side, side);
    p.setPen(glyphPen(glyphColor(state), box));
    glyph(p, box);
    if (!text.isEmpty()) {
        caption(p, QRectF(r.left(), box.bottom(), r.width(), r.bottom() - box.bottom() - 2), text,
                glyphColor(state), qMax(8, int(r.height() / 7)));
    }
}

// Title bar buttons: a bare glyph that lights up on hover and turns orange when pressed.
void titleButton(QPainter &p, const QRectF &r, ToolState state, const Glyph &glyph)
{
    // In the normal state neither box is drawn, so the glyph stands on a transparent ground and
    // the title bar shows through. The pen and brush are set after these two tests because
    // roundedBox changes both.
    if (state == ToolHover)
        roundedBox(p, r.adjusted(3, 3, -3, -3), Accent.darker(130), Accent.darker(130), 3);
    if (state == ToolPressed)
        roundedBox(p, r.adjusted(3, 3, -3, -3), Orange.darker(120), Orange.darker(120), 3);
    // Leaves the middle 40 percent in each direction, about 10.8 pixels of a 28-pixel frame. The
    // pen has square caps and mitred joins, which keeps the corners of the window symbols sharp.
    const QRectF box = r.adjusted(r.width() * 0.3, r.height() * 0.3, -r.width() * 0.3, -r.height() * 0.3);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    glyph(p, box);
}

// The program's mark: a pulse inside a ring beside the name.
void logoMark(QPainter &p, const QRectF &r, const QColor &ring, const QColor &pulse)
{
    // The ring parameter colours a filled disc; the pulse is a line of six points laid over it.
    // The line's width is a tenth of the disc's but at least 1.5, so it stays visible in the
    // 17-pixel banner, where r is 16 wide and the width 1.6.
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    p.setPen(QPen(pulse, qMax(1.5, r.width() / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath beat;
    beat.moveTo(at(r, 0.15, 0.55));
    beat.lineTo(at(r, 0.38, 0.55));
    beat.lineTo(at(r, 0.48, 0.25));
    beat.lineTo(at(r, 0.58, 0.8));
    beat.lineTo(at(r, 0.66, 0.55));
    beat.lineTo(at(r, 0.85, 0.55));
    p.setBrush(Qt::NoBrush);
    p.drawPath(beat);
}

void logoBanner(QPainter &p, const QRectF &r, const QString &name, const QColor &markColor)
{
    // The mark is a square as high as the banner, and the name gets what is left after a gap of 3
    // pixels. In the 74 x 17 logo the mark takes 16, the text starts at 19.5 with 54 pixels to
    // fill, and the font is 12 pixels high.
    const QRectF mark(r.left(), r.top(), r.height(), r.height());
    logoMark(p, mark, markColor, Qt::white);
    QFont font("Arial");
    font.setPixelSize(int(r.height() * 0.8));
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(mark.right() + 3, r.top(), r.width() - mark.width() - 3, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, name);
}

// Element indicators: voltage/current range of one element, lit when active.
void elementLabel(QPainter &p, const QRectF &r, const QString &text, int state)
{
    // The state numbers follow the order of elementStates in drawMainWindow: 0 disabled, 1 normal,
    // 2 active. The number picks fill, border and text colour, so reordering the folder names
    // there would put pictures into the wrong folder.
    const QColor fill = state == 2 ? Orange : state == 1 ? Accent.darker(130) : Panel.lighter(120);
    const QColor border = state == 2 ? Orange.lighter(120) : state == 1 ? Accent : Grey;
    roundedBox(p, r.adjusted(1, 1, -1, -1), fill, border, 3);
    caption(p, r, text, state == 0 ? Grey.lighter(120) : Qt::white, 11);
}

// A small cross, for close, delete and stop buttons.
void cross(QPainter &p, const QRectF &r, const QColor &color, qreal width)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void drawMainWindow()
{
    // The pictograms are named first and then shared between the tables below; play and pause, for
    // example, serve the plain buttons and the INTEG and STORE groups alike. A Glyph gets a pen
    // that is ready to use but must set its own brush before it draws a closed shape.
    const Glyph play = triangleRight;
    const Glyph pause = pauseBars;
    const Glyph single = [](QPainter &p, QRectF b) {
        // Moves the triangle left by a tenth of the box, so that its tip ends at 0.7 instead of
        // 0.8 and the bar at 0.82 stands clear of it.
        triangleRight(p, b.adjusted(-b.width() * 0.1, 0, -b.width() * 0.1, 0));
        p.drawLine(at(b, 0.82, 0.2), at(b, 0.82, 0.8));
    };
    const Glyph meter = [](QPainter &p, QRectF b) {
        p.setBrush(Qt::NoBrush);
        // The ellipse reaches below the box, to 1.04, but only its upper half is drawn, from 0 to
        // 180 degrees. Its centre therefore lies at 0.62, which is where the needle of the next
        // line starts.
        p.drawArc(QRectF(at(b, 0.08, 0.2), at(b, 0.92, 1.04)), 0, 180 * 16);
        p.drawLine(at(b, 0.5, 0.62), at(b, 0.72, 0.34));
        p.drawLine(at(b, 0.1, 0.85), at(b, 0.9, 0.85));
    };
    const Glyph folder = [](QPainter &p, QRectF b) {
        QPainterPath shape;
        shape.moveTo(at(b, 0.1, 0.25));
        shape.lineTo(at(b, 0.4, 0.25));
        shape.lineTo(at(b, 0.48, 0.35));
        shape.lineTo(at(b, 0.9, 0.35));
        shape.lineTo(at(b, 0.9, 0.8));
        shape.lineTo(at(b, 0.1, 0.8));
        shape.closeSubpath();
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        p.drawLine(at(b, 0.1, 0.45), at(b, 0.9, 0.45));
    };
    const Glyph camera = [](QPainter &p, QRectF b) {
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(at(b, 0.08, 0.32), at(b, 0.92, 0.82)), 3, 3);
        p.drawLine(at(b, 0.35, 0.32), at(b, 0.42, 0.2));
        p.drawLine(at(b, 0.42, 0.2), at(b, 0.58, 0.2));
        p.drawLine(at(b, 0.58, 0.2), at(b, 0.65, 0.32));
        p.drawEllipse(at(b, 0.5, 0.57), b.width() * 0.15, b.width() * 0.15);
    };
    const Glyph question = [](QPainter &p, QRectF b) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(b.adjusted(b.width() * 0.08, b.width() * 0.08, -b.width() * 0.08, -b.width() * 0.08));
        glyphText(p, b, "?", 0.6);
    };
    const Glyph printer = [](QPainter &p, QRectF b) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at(b, 0.28, 0.12), at(b, 0.72, 0.38)));
        p.drawRoundedRect(QRectF(at(b, 0.1, 0.38), at(b, 0.9, 0.72)), 2, 2);
        p.drawRect(QRectF(at(b, 0.28, 0.6), at(b, 0.72, 0.9)));
    };
    const Glyph floppy = [](QPainter &p, QRectF b) {
        QPainterPath body;
        body.moveTo(at(b, 0.12, 0.12));
        body.lineTo(at(b, 0.72, 0.12));
        body.lineTo(at(b, 0.88, 0.28));
        body.lineTo(at(b, 0.88, 0.88));
        body.lineTo(at(b, 0.12, 0.88));
        body.closeSubpath();
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
        p.drawRect(QRectF(at(b, 0.3, 0.12), at(b, 0.64, 0.34)));
        p.drawRect(QRectF(at(b, 0.26, 0.56), at(b, 0.74, 0.88)));
    };
    // The box is widened by 4 pixels on each side for the text alone, because three digits need
    // more width than the square pictogram gives. The height, and with it the font size, stays as
    // it was.
    const Glyph digits = [](QPainter &p, QRectF b) { glyphText(p, b.adjusted(-4, 0, 4, 0), "123", 0.42); };
    const Glyph wave = sineWave;
    const Glyph vector = [](QPainter &p, QRectF b) {
        const QPointF c = b.center();
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 3; ++k) {
            // Three arrows 120 degrees apart. The first angle is -90 degrees, which points up
            // because y grows downwards; the other two follow clockwise. The brush is set in the
            // loop to make the dots at the tips solid.
            const qreal a = -Pi / 2 + k * 2 * Pi / 3;
            const QPointF tip(c.x() + b.width() * 0.4 * std::cos(a), c.y() + b.width() * 0.4 * std::sin(a));
            p.drawLine(c, tip);
            p.setBrush(p.pen().color());
            p.drawEllipse(tip, b.width() * 0.05, b.width() * 0.05);
        }
    };
    const Glyph bars = [](QPainter &p, QRectF b) {
        p.setBrush(p.pen().color());
        const qreal heights[] = {0.45, 0.7, 0.3, 0.55};
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(at(b, 0.12 + i * 0.2, 0.88 - heights[i]), at(b, 0.24 + i * 0.2, 0.88)));
    };
    const Glyph trend = [](QPainter &p, QRectF b) {
        p.setBrush(Qt::NoBrush);
        p.drawLine(at(b, 0.1, 0.1), at(b, 0.1, 0.9));
        p.drawLine(at(b, 0.1, 0.9), at(b, 0.92, 0.9));
        QPainterPath line;
        line.moveTo(at(b, 0.18, 0.7));
        line.lineTo(at(b, 0.38, 0.45));
        line.lineTo(at(b, 0.55, 0.6));
        line.lineTo(at(b, 0.85, 0.2));
        p.drawPath(line);
    };
    const Glyph panes = [](QPainter &p, QRectF b) {
        p.setBrush(Qt::NoBrush);
        // The combine button is twice as wide as it is high, so the frame is widened by half a box
        // on each side. In the 82 x 41 frame the box is 24.8 wide and the drawing 49.6, still
        // centred.
        const QRectF wide = b.adjusted(-b.width() * 0.5, 0, b.width() * 0.5, 0);
        p.drawRect(wide.adjusted(2, 2, -2, -2));
        p.drawLine(QPointF(wide.center().x(), wide.top() + 2), QPointF(wide.center().x(), wide.bottom() - 2));
        p.drawLine(QPointF(wide.left() + 2, wide.center().y()), QPointF(wide.right() - 2, wide.center().y()));
    };

    // Left menu: 83x83 strips with a caption under the pictogram.
    struct Tool { const char *name; Glyph glyph; const char *text; };
    const Tool menuTools[] = {
        {"measure", meter, "Info"}, {"configure", gear, "System"}, {"filemanage", folder, "Files"},
        {"screenshot", camera, "Screenshot"}, {"help", question, "Help"},
    };
    for (const Tool &tool : menuTools) {
        // Each entry gives two files, the plain strip and one with "_disable" in its name. At 83
        // pixels a frame, a strip is 249 x 83.
        for (bool disabled : {false, true}) {
            strip(QString("mainWindow/%1%2.png").arg(tool.name, disabled ? "_disable" : ""), 83, 83, disabled,
                  [tool](QPainter &p, QRectF r, ToolState state) { toolButton(p, r, state, tool.glyph, tool.text); });
        }
    }
    // Print and save stretch one picture per state over the button.
    struct Single { const char *name; Glyph glyph; const char *text; };
    const Single menuSingles[] = {{"print", printer, "Print"}, {"fileSave", floppy, "Save"}};
    const std::pair<const char *, ToolState> singleStates[] = {
        {"normal", ToolNormal}, {"hover", ToolHover}, {"click", ToolPressed}, {"disable", ToolDisabled}};
    // Inside this loop, single is the table entry and hides the pictogram of the same name, which
    // barTools uses again further down. The loop writes separate pictures instead of strips, four
    // states for each of the two buttons.
    for (const Single &single : menuSingles) {
        for (const auto &state : singleStates) {
            save(QString("mainWindow/%1_%2.png").arg(single.name, state.first), 83, 83, [single, state](QPainter &p, QRectF r) {
                toolButton(p, r, state.second, single.glyph, single.text);
            });
        }
    }

    // Tool bar: 46x46 strips; the integration and store groups carry a caption.
    const Tool barTools[] = {
        {"start", play, ""}, {"pause", pause, ""}, {"single", single, ""},
        {"integ", play, "INTEG"}, {"integ_pause", pause, "INTEG"}, {"integ_reset", resetArrow, "INTEG"},
        {"integ_set", gear, "INTEG"},
        {"store", play, "STORE"}, {"store_pause", pause, "STORE"}, {"store_reset", resetArrow, "STORE"},
        {"store_set", gear, "STORE"},
        {"numeric", digits, ""}, {"wave", wave, ""}, {"vector", vector, ""}, {"bar", bars, ""}, {"trend", trend, ""},
    };
    // An empty text in barTools makes toolButton draw the larger centred pictogram, so whether a
    // button has a caption is decided in the table alone. The 16 entries give 32 strips of 138 x
    // 46.
    for (const Tool &tool : barTools) {
        for (bool disabled : {false, true}) {
            strip(QString("mainWindow/%1%2.png").arg(tool.name, disabled ? "_disable" : ""), 46, 46, disabled,
                  [tool](QPainter &p, QRectF r, ToolState state) { toolButton(p, r, state, tool.glyph, tool.text); });
        }
    }
    for (bool disabled : {false, true}) {
        strip(QString("mainWindow/combine%1.png").arg(disabled ? "_disable" : ""), 82, 41, disabled,
              [panes](QPainter &p, QRectF r, ToolState state) { toolButton(p, r, state, panes, ""); });
    }

    // Independent integration switch: one picture per state, "ON" or "OFF" under "INDEP".
    struct Indep { const char *name; bool on; ToolState state; };
    const Indep indeps[] = {
        {"indepOn", true, ToolNormal}, {"indepOn_hover", true, ToolHover}, {"indepOn_disabled", true, ToolDisabled},
        {"indepOff", false, ToolNormal}, {"indepOff_hover", false, ToolHover}, {"indepOff_checked", false, ToolPressed},
        {"indepOff_disabled", false, ToolDisabled},
    };
    for (const Indep &indep : indeps) {
        // The picture is composed by hand instead of through toolButton because it has two texts
        // and no pictogram. The pill is 14 high with radius 7, which gives round ends, and it
        // turns orange only when the switch is on and not disabled.
        save(QString("mainWindow/%1.png").arg(indep.name), 46, 46, [indep](QPainter &p, QRectF r) {
            toolTile(p, r, indep.state);
            const QColor text = glyphColor(indep.state);
            caption(p, QRectF(r.left(), r.top() + 6, r.width(), 16), "INDEP", text, 9);
            const QRectF pill(r.left() + 8, r.top() + 24, r.width() - 16, 14);
            roundedBox(p, pill, indep.on && indep.state != ToolDisabled ? Orange : Panel, text, 7);
            caption(p, pill, indep.on ? "ON" : "OFF", text, 9);
        });
    }

    // Title bar.
    save("top/titleBG.png", 64, 28, [](QPainter &p, QRectF r) {
        // Widening r by one pixel moves the border just outside the image, so no outline shows
        // where the picture is repeated or stretched. The accent line is drawn afterwards on row
        // 27, the last one, and would be covered if it came first.
        gradientBox(p, r.adjusted(-1, -1, 1, 1), Deep.lighter(140), Deep, Deep);
        p.fillRect(QRectF(0, 27, 64, 1), Accent);
    });
    save("top/logo.png", 22, 22, [](QPainter &p, QRectF r) { logoMark(p, r, Accent, Qt::white); });
    save("top/logo_corlan.png", 22, 22, [](QPainter &p, QRectF r) { logoMark(p, r, Orange, Qt::white); });
    const Glyph minimize = [](QPainter &p, QRectF b) { p.drawLine(QPointF(b.left(), b.bottom()), QPointF(b.right(), b.bottom())); };
    const Glyph maximize = [](QPainter &p, QRectF b) { p.drawRect(b); };
    const Glyph restore = [](QPainter &p, QRectF b) {
        const qreal d = b.width() * 0.25;
        // The front window is drawn in full, a quarter of the box lower and shorter to the right.
        // The four lines after it trace only the part of the rear window that sticks out, because
        // a full second rectangle would show through the unfilled front one.
        p.drawRect(b.adjusted(0, d, -d, 0));
        p.drawLine(QPointF(b.left() + d, b.top() + d), QPointF(b.left() + d, b.top()));
        p.drawLine(QPointF(b.left() + d, b.top()), QPointF(b.right(), b.top()));
        p.drawLine(QPointF(b.right(), b.top()), QPointF(b.right(), b.bottom() - d));
        p.drawLine(QPointF(b.right(), b.bottom() - d), QPointF(b.right() - d, b.bottom() - d));
    };
    const Glyph close = [](QPainter &p, QRectF b) { p.drawLine(b.topLeft(), b.bottomRight()); p.drawLine(b.topRight(), b.bottomLeft()); };
    const std::pair<const char *, Glyph> titleButtons[] = {
        {"top/btn_min.png", minimize}, {"top/btn_max.png", maximize}, {"top/btn_normal.png", restore}, {"top/btn_close.png", close}};
    for (const auto &button : titleButtons) {
        strip(button.first, 28, 28, false, [button](QPainter &p, QRectF r, ToolState state) { titleButton(p, r, state, button.second); });
    }

    // Left menu, its logo and the connection buttons.
    save("LeftMenu/BG.png", 131, 200, [](QPainter &p, QRectF r) {
        QLinearGradient gradient(r.topLeft(), r.topRight());
        gradient.setColorAt(0, Deep.lighter(130));
        gradient.setColorAt(1, Deep);
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        // r stops half a pixel short of each edge, which would leave the outer pixels partly
        // transparent. Widening it by one covers the image completely; the accent line then goes
        // on column 130, the last one.
        p.drawRect(r.adjusted(-1, -1, 1, 1));
        p.fillRect(QRectF(130, 0, 1, 200), Accent);
    });
    // The logo label is 90 wide with 8 px margins on either side.
    save("LeftMenu/logo.png", 74, 17, [](QPainter &p, QRectF r) { logoBanner(p, r, "ZENTO", Accent); });
    save("LeftMenu/logo_corlan.png", 74, 17, [](QPainter &p, QRectF r) { logoBanner(p, r, "ZENTO", Orange); });
    save("Connect/Add.png", 33, 34, [](QPainter &p, QRectF r) {
        roundedBox(p, r.adjusted(1, 1, -1, -1), Deep, Accent, 5);
        p.setPen(QPen(Orange, 3, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = r.center();
        p.drawLine(QPointF(c.x() - 8, c.y()), QPointF(c.x() + 8, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 8), QPointF(c.x(), c.y() + 8));
    });
    save("Connect/connectBG.png", 33, 34, [](QPainter &p, QRectF r) {
        roundedBox(p, r.adjusted(1, 1, -1, -1), Accent.darker(150), Accent, 5);
    });
    // A connected slot: the lit tile with its device number and an orange lamp.
    // The style sheet stretches one picture over the button, so each has its size.
    for (int device = 1; device <= 3; ++device) {
        // The number in the file name is also the text on the tile. The glow has radius 4 and the
        // lamp 3.5, so the gradient's dark end lies just outside the lamp and its rim does not
        // turn flat.
        save(QString("Connect/connect%1.png").arg(device), 33, 34, [device](QPainter &p, QRectF r) {
            const QRectF tile = r.adjusted(1, 1, -1, -1);
            QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
            gradient.setColorAt(0, Accent);
            gradient.setColorAt(1, Deep);
            p.setPen(QPen(Accent.lighter(130), 1));
            p.setBrush(gradient);
            p.drawRoundedRect(tile, 5, 5);
            caption(p, tile.adjusted(0, 1, 0, 0), QString::number(device), Qt::white, 18);
            QRadialGradient glow(QPointF(tile.right() - 6, tile.top() + 6), 4);
            glow.setColorAt(0, Orange.lighter(115));
            glow.setColorAt(1, Orange.darker(110));
            p.setPen(QPen(Deep, 0.8));
            p.setBrush(glow);
            p.drawEllipse(QPointF(tile.right() - 6, tile.top() + 6), 3.5, 3.5);
        });
    }
    // Hovering a connected slot offers to end its connection.
    save("Connect/stopConnect.png", 33, 34, [](QPainter &p, QRectF r) {
        const QRectF tile = r.adjusted(1, 1, -1, -1);
        QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
        gradient.setColorAt(0, Orange);
        gradient.setColorAt(1, Orange.darker(150));
        p.setPen(QPen(Orange.lighter(120), 1));
        p.setBrush(gradient);
        p.drawRoundedRect(tile, 5, 5);
        cross(p, QRectF(r.center().x() - 6, r.center().y() - 6, 12, 12), Qt::white, 3);
    });

    // Tool bar background, separators and status frames.
    save("TopMenu/mainBG.png", 64, 61, [](QPainter &p, QRectF r) {
        gradientBox(p, r.adjusted(-1, -1, 1, 1), Panel.lighter(135), Panel, Panel);
        p.fillRect(QRectF(0, 60, 64, 1), Accent.darker(130));
    });
    save("TopMenu/splitLine.png", 2, 51, [](QPainter &p, QRectF) {
        p.fillRect(QRectF(0, 0, 1, 51), Panel.darker(150));
        p.fillRect(QRectF(1, 0, 1, 51), Grey);
    });
    save("Others/split.png", 2, 51, [](QPainter &p, QRectF) {
        p.fillRect(QRectF(0, 0, 1, 51), Panel.darker(150));
        p.fillRect(QRectF(1, 0, 1, 51), Grey);
    });
    save("TopMenu/bigView.png", 245, 36, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Accent, 4); });
    save("TopMenu/normalView.png", 121, 36, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Accent, 4); });

    // Element range indicators (Disable/Normal/Active) and the status lamps beside them.
    static const char *elementStates[] = {"Disable", "Normal", "Active"};
    // Three states, eight elements and two quantities make 48 pictures. The label, such as "U1",
    // is both the text on the picture and its file name, inside the folder of its state.
    for (int state = 0; state < 3; ++state) {
        for (int element = 1; element <= 8; ++element) {
            for (const char *quantity : {"U", "I"}) {
                const QString text = QString("%1%2").arg(quantity).arg(element);
                save(QString("Element/%1/%2.png").arg(elementStates[state], text), 25, 26,
                     [text, state](QPainter &p, QRectF r) { elementLabel(p, r, text, state); });
            }
        }
    }
    const std::pair<const char *, int> lamps[] = {{"Others/LabDisable.png", 0}, {"Others/LabNormal.png", 1}, {"Others/LabActive.png", 2}};
    for (const auto &lamp : lamps) {
        save(lamp.first, 25, 26, [lamp](QPainter &p, QRectF r) {
            const QColor color = lamp.second == 2 ? Orange : lamp.second == 1 ? Accent : Grey;
            p.setPen(QPen(color.lighter(130), 1));
            QRadialGradient glow(r.center(), 9);
            // The dark lamp does not use shades of its own grey but the panel colours, so it looks
            // switched off; its outline still comes from Grey. The two lit lamps run from a
            // lighter to a darker shade of their colour.
            glow.setColorAt(0, lamp.second == 0 ? Panel.lighter(150) : color.lighter(140));
            glow.setColorAt(1, lamp.second == 0 ? Panel : color.darker(130));
            p.setBrush(glow);
            p.drawEllipse(r.center(), 8, 8);
        });
    }

    // Page frame, boot picture and the work area's backdrop.
    // Stretched over the work area: drawn at its smallest size so that the corners keep their shape.
    save("context/contextBG.png", 1145, 563, [](QPainter &p, QRectF r) { roundedBox(p, r, Panel.darker(115), Accent.darker(120), 6); });
    // The X-Y display's readout strip, stretched over the window's width.
    save("xyview/XY_UP_BG.png", 1145, 110, [](QPainter &p, QRectF r) { gradientBox(p, r, Deep.lighter(140), Deep, Accent.darker(120)); });
    save("boot/BG_corlan.png", 1145, 563, [](QPainter &p, QRectF r) {
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, Deep.lighter(140));
        gradient.setColorAt(1, Deep);
        p.setPen(Qt::NoPen);
        p.setBrush(gradient);
        p.drawRect(r.adjusted(-1, -1, 1, 1));
        QFont font("Arial");
        font.setPixelSize(44);
        font.setBold(true);
        // The letter spacing must be set before the width is measured, because the metrics include
        // it. Set later, the name would come out wider than the space computed for it and the
        // group would sit off centre.
        font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        const QString name = QStringLiteral("ZENTO VIEW");
        // The mark and the name are centred together, whatever the width of the font at hand.
        const qreal nameWidth = QFontMetricsF(font).horizontalAdvance(name);
        const qreal markSide = 60, gap = 16;
        // Half of the group's total width to the left of the centre. If the name measured 300, the
        // group would be 60 + 16 + 300 = 376 wide and start at 572.5 - 188 = 384.5.
        const qreal left = r.center().x() - (markSide + gap + nameWidth) / 2;
        const QRectF mark(left, r.center().y() - markSide / 2, markSide, markSide);
        logoMark(p, mark, Orange, Qt::white);
        p.setFont(font);
        p.setPen(Qt::white);
        // The text box is 4 pixels wider than the measured name, which leaves room for rounding at
        // the last letter. The text is aligned left, so the extra space does not shift it.
        p.drawText(QRectF(mark.right() + gap, mark.top(), nameWidth + 4, markSide), Qt::AlignLeft | Qt::AlignVCenter, name);
    });
}

// A framed panel with a darker title band, the shape of the program's dialogs.
void dialogPanel(QPainter &p, const QRectF &r, qreal titleHeight)
{
    roundedBox(p, r, Panel, Accent, 6);
    QPainterPath band;
    // The title band is the intersection of a rounded shape, inset by one pixel so that the border
    // stays visible, with a plain rectangle of the title's height. That gives it round corners at
    // the top and a straight lower edge, which a rounded box alone could not.
    band.addRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    QPainterPath clip;
    clip.addRect(QRectF(r.left(), r.top(), r.width(), titleHeight));
    QLinearGradient gradient(r.topLeft(), QPointF(r.left(), r.top() + titleHeight));
    gradient.setColorAt(0, Deep.lighter(160));
    gradient.setColorAt(1, Deep);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawPath(band.intersected(clip));
    p.fillRect(QRectF(r.left() + 1, r.top() + titleHeight, r.width() - 2, 1), Accent);
}

// Push buttons with one picture per state: normal, pressed, disabled.
enum ButtonLook { ButtonNormal, ButtonPressed, ButtonDisabled };

// Shared by the dialogs, the help window, the progress dialog and the replay buttons, so a change
// of colour here reaches them together. Like gradientBox it leaves its border pen and gradient
// brush set.
void pushButton(QPainter &p, const QRectF &r, ButtonLook look)
{
    switch (look) {
    case ButtonNormal: gradientBox(p, r, Accent, Deep, Accent.lighter(130)); break;
    case ButtonPressed: gradientBox(p, r, Orange, Orange.darker(140), Orange.lighter(120)); break;
    case ButtonDisabled: gradientBox(p, r, Grey, Panel, Grey); break;
    }
}

// One frame of the busy animation: ten dots on a ring, the one of this frame
// brightest and the ones before it fading.
void spinnerFrame(QPainter &p, const QRectF &r, int frame, int frames)
{
    const QPointF c = r.center();
    const qreal radius = r.width() * 0.36;
    p.setPen(Qt::NoPen);
    for (int dot = 0; dot < frames; ++dot) {
        // Number of steps since the bright spot passed this dot. frames is added before the
        // remainder because % keeps the sign of a negative left side in C++. In frame 0 of 10, dot
        // 9 gives (0 - 9 + 10) % 10 = 1, the dot just left behind, and dot 1 gives 9. frame must
        // lie between 0 and frames - 1.
        const int age = (frame - dot + frames) % frames;
        // Dot 0 sits at the top, and later dots follow clockwise since y grows downwards, so the
        // bright spot travels clockwise from frame to frame.
        const qreal a = -Pi / 2 + dot * 2 * Pi / frames;
        QColor color = age == 0 ? Orange : Accent;
        // The opacity falls by 0.2 for each step of age: 0.7, 0.5 and 0.3 for ages 1 to 3. Age 4
        // would give 0.1 and is held at 0.15, as are the older dots, so the ring stays faintly
        // visible as a whole.
        color.setAlphaF(age == 0 ? 1.0 : qMax(0.15, 0.9 - age * 0.2));
        p.setBrush(color);
        const qreal size = age == 0 ? r.width() * 0.075 : r.width() * 0.06;
        p.drawEllipse(QPointF(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a)), size, size);
    }
}

void drawHelp()
{
    save("help/BG.png", 542, 279, [](QPainter &p, QRectF r) { dialogPanel(p, r.adjusted(2, 2, -2, -2), 40); });
    save("help/close.png", 17, 17, [](QPainter &p, QRectF r) {
        roundedBox(p, r.adjusted(0.5, 0.5, -0.5, -0.5), Deep, Accent, 3);
        cross(p, r.adjusted(5, 5, -5, -5), Qt::white, 1.8);
    });
    save("help/splitLine.png", 455, 2, [](QPainter &p, QRectF) {
        // The rows are filled with whole-number rectangles instead of r, whose half-pixel offset
        // would smear each line over two rows. The two lines together fill the picture's height of
        // 2.
        p.fillRect(QRect(0, 0, 455, 1), Accent);
        p.fillRect(QRect(0, 1, 455, 1), Deep);
    });
    save("help/title.png", 123, 19, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent.lighter(120), Deep, Accent); });
    save("help/lineEdit.png", 200, 19, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Accent, 3); });
    save("help/normal.png", 132, 26, [](QPainter &p, QRectF r) { pushButton(p, r, ButtonNormal); });
    save("help/pressed.png", 132, 26, [](QPainter &p, QRectF r) { pushButton(p, r, ButtonPressed); });
    // The title tab behind the window's caption.
    save("xx.png", 60, 26, [](QPainter &p, QRectF r) { titleWithTab(p, r, 20); });
}

void drawDialogs()
{
    // Connection dialog: its background is tiled, not stretched, so it has the dialog's size.
    save("Connect/BG 1.png", 527, 246, [](QPainter &p, QRectF r) { dialogPanel(p, r.adjusted(2, 2, -2, -2), 40); });
    save("Connect/close.png", 17, 17, [](QPainter &p, QRectF r) {
        roundedBox(p, r.adjusted(0.5, 0.5, -0.5, -0.5), Deep, Accent, 3);
        cross(p, r.adjusted(5, 5, -5, -5), Qt::white, 1.8);
    });
    save("Connect/delete.png", 21, 22, [](QPainter &p, QRectF r) {
        cross(p, QRectF(r.center().x() - 4, r.center().y() - 4, 8, 8), Light, 1.6);
    });
    const std::pair<const char *, ButtonLook> connectButtons[] = {{"Connect/connectButtonNormal.png", ButtonNormal},
                                                                  {"Connect/connectButtonSelected.png", ButtonPressed},
                                                                  {"Connect/connectButtonDisable.png", ButtonDisabled},
                                                                  {"messagebox/normal.png", ButtonNormal},
                                                                  {"messagebox/select.png", ButtonPressed}};
    // The connection dialog and the message box take their buttons from the same loop, so both
    // have the same size and looks. The message box has no disabled picture in this table.
    for (const auto &button : connectButtons) {
        save(button.first, 101, 29, [button](QPainter &p, QRectF r) { pushButton(p, r, button.second); });
    }
    save("Connect/lineedit.png", 170, 19, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Accent, 3); });
    save("Connect/lineeditDisable.png", 170, 19, [](QPainter &p, QRectF r) { roundedBox(p, r, Muted, Grey, 3); });
    save("Connect/title2.png", 123, 19, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent.lighter(120), Deep, Accent); });
    save("Connect/label.png", 123, 19, [](QPainter &p, QRectF r) { gradientBox(p, r, Panel.lighter(150), Panel, Accent); });
    // Transport tabs (black text on the plain one, white on the selected one) and
    // the page under them, stretched over the tab widget below its 17 px tab bar.
    save("Connect/title.png", 114, 17, [](QPainter &p, QRectF r) { gradientBox(p, r, Light, Muted, Accent); });
    save("Connect/titleSelect.png", 114, 17, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Orange, Orange.darker(130), Orange.lighter(120));
    });
    save("Connect/BG 2.png", 487, 155, [](QPainter &p, QRectF r) { roundedBox(p, r, Panel.darker(110), Accent, 3); });
    // The "Clear All" row on top of a history list.
    save("Connect/clearAllNormal.png", 170, 26, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Panel.lighter(140), Panel.lighter(110), Panel.lighter(160));
    });
    save("Connect/clearAllSelected.png", 170, 26, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Orange, Orange.darker(130), Orange.lighter(120));
    });

    // Busy pop-up: the panel is stretched over 390 x 188; the frames are shown at their own size.
    save("connectPopup/BG.png", 390, 188, [](QPainter &p, QRectF r) {
        // The fourth colour value is the opacity, 235 of 255, so what lies behind the pop-up shows
        // through a little.
        roundedBox(p, r.adjusted(1, 1, -1, -1), QColor(0x26, 0x26, 0x26, 235), Accent, 8);
    });
    constexpr int SpinnerFrames = 10;
    for (int frame = 1; frame <= SpinnerFrames; ++frame) {
        // File names count from 1 while spinnerFrame counts from 0, hence frame - 1. "icon 1.png"
        // therefore has the bright dot at the top. The number of dots equals the number of frames,
        // so the cycle closes without a jump.
        save(QString("connectPopup/icon %1.png").arg(frame), 80, 80,
             [frame](QPainter &p, QRectF r) { spinnerFrame(p, r, frame - 1, SpinnerFrames); });
    }

    // Message box: stretched over 500 x 180, the title sits at y 20.
    save("messagebox/BG.png", 500, 180, [](QPainter &p, QRectF r) { dialogPanel(p, r.adjusted(1, 1, -1, -1), 48); });

    // Settings panels slice one picture: the title bar takes its top 38 rows
    // ("5 5 444 5" leaves the bottom 444 rows to the edge), the body the rest
    // ("38 5 5 5"), so the picture is 482 rows high.
    save("iec/BG.png", 300, 482, [](QPainter &p, QRectF r) { dialogPanel(p, r, 38); });

    // Settings page backgrounds: the pale blue of the toolkit's tab pane, so
    // the pages' dark text and the white-on-dark captions read on them.
    const QColor PagePane(185, 212, 223);
    // The pale pane colour lives in a local constant and is captured by value, because unlike the
    // palette it is not visible to the drawing callback by itself. The three page backgrounds of
    // this block share it.
    save("fft/contentBG.png", 300, 200, [PagePane](QPainter &p, QRectF r) { roundedBox(p, r, PagePane, Accent, 4); });
    save("Tab/TabBg.png", 300, 200, [PagePane](QPainter &p, QRectF r) { roundedBox(p, r, PagePane, Accent, 4); });
    // The X-Y settings page's item table, its function buttons and the dark
    // function panel whose white option texts stand on it.
    save("Tab/bgTable.png", 656, 421, [PagePane](QPainter &p, QRectF r) { roundedBox(p, r, PagePane, Accent, 4); });
    save("xyview/FuncBtnBG.png", 100, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent.lighter(130)); });
    save("xyview/WinItemBG.png", 699, 474, [](QPainter &p, QRectF r) { roundedBox(p, r, Panel, Accent, 6); });
    // Separator lines across a settings page, at the heights their frames have.
    save("fft/line.png", 793, 6, [](QPainter &p, QRectF) {
        // Only rows 2 and 3 of the six are painted, so the line sits in the middle of its frame
        // with transparent rows around it. The IEC version is 3 high and paints rows 1 and 2.
        p.fillRect(QRect(0, 2, 793, 1), Accent);
        p.fillRect(QRect(0, 3, 793, 1), Deep);
    });
    save("iec/Line.png", 793, 3, [](QPainter &p, QRectF) {
        p.fillRect(QRect(0, 1, 793, 1), Accent);
        p.fillRect(QRect(0, 2, 793, 1), Deep);
    });
    // The IEC settings page: its row captions (plain, the primary one of a
    // section, the indented sub-captions), the range edits and the scale switch.
    save("iec/Label.png", 123, 19, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent.lighter(120), Deep, Accent); });
    save("iec/PrimaryLabel.png", 123, 19, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Orange, Orange.darker(150), Orange.lighter(120));
    });
    save("iec/SecondaryLabel.png", 123, 19, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Deep.lighter(160), Deep, Accent);
        // The orange bar is drawn over the finished box at its left end and marks the indented
        // captions. It keeps 4 pixels of distance above and below, so it stays clear of the
        // rounded corners.
        p.fillRect(QRectF(r.left() + 3, r.top() + 4, 3, r.height() - 8), Orange);
    });
    // A light field: the page's edit style keeps the default dark text.
    save("iec/Lineedit.png", 179, 24, [](QPainter &p, QRectF r) { roundedBox(p, r.adjusted(1, 1, -1, -1), Light, Accent, 4); });
    save("iec/Switch_ON.png", 56, 23, [](QPainter &p, QRectF r) { switchPill(p, r, true, true); });
    save("iec/Switch_OFF.png", 56, 23, [](QPainter &p, QRectF r) { switchPill(p, r, false, true); });
    // Row captions carry white text: the plain caption, the caption of a
    // group ("Scope") and the indented captions inside that group.
    save("integ/normalLabel.png", 123, 19, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent.lighter(120), Deep, Accent); });
    save("integ/primaryLabel.png", 123, 19, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Orange, Orange.darker(150), Orange.lighter(120));
    });
    save("integ/secondaryLabel.png", 123, 19, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Deep.lighter(160), Deep, Accent);
        p.fillRect(QRectF(r.left() + 3, r.top() + 4, 3, r.height() - 8), Orange);
    });
    // Radio indicators of the pages that draw their own, sized to 24-pixel rows.
    const std::pair<const char *, std::pair<bool, bool>> radios[] = {
        {"integ/radioChecked.png", {true, true}}, {"integ/radioUnChecked.png", {false, true}},
        {"integ/radioChecked_Disable.png", {true, false}}, {"integ/radioUnChecked_Disable.png", {false, false}}};
    // The inner pair holds first whether the indicator is on and then whether it is enabled.
    // Unpacking it into named values matters because swapping the two would still compile.
    for (const auto &indicator : radios) {
        const bool on = indicator.second.first;
        const bool enabled = indicator.second.second;
        save(indicator.first, 18, 18, [on, enabled](QPainter &p, QRectF r) { radio(p, r, on, enabled); });
    }

    // Left tab column of the settings pages.
    save("buttonMenu/normal.png", 124, 48, [](QPainter &p, QRectF r) {
        gradientBox(p, r.adjusted(1, 1, -1, -1), Panel.lighter(140), Panel, Grey);
    });
    save("buttonMenu/selected.png", 124, 48, [](QPainter &p, QRectF r) {
        gradientBox(p, r.adjusted(1, 1, -1, -1), Accent, Deep, Accent.lighter(130));
        // A bar 4 pixels wide inside the left edge marks the chosen tab in addition to its colour.
        // It has to follow gradientBox, which would cover it.
        p.fillRect(QRectF(r.left() + 2, r.top() + 6, 4, r.height() - 12), Orange);
    });
}

// A cell of the motor value tables: the label picture light (orange when
// selected), the number picture dark.
void motorCell(QPainter &p, const QRectF &r, bool label, bool selected)
{
    if (label)
        gradientBox(p, r, selected ? Orange.lighter(120) : Light, selected ? Orange : Muted, Accent);
    else
        gradientBox(p, r, Deep.lighter(140), Deep, Accent);
}

// Trigger slope symbols: a step from low to high (rising), high to low
// (falling), or both, with an arrow on the edge.
void slope(QPainter &p, const QRectF &r, bool rising, bool falling)
{
    // The pen set here also serves the edge helper, which draws with whatever the painter holds at
    // that moment.
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::NoBrush);
    const qreal low = r.bottom() - 3;
    const qreal high = r.top() + 3;
    // Draws the vertical edge and an arrow head at its middle. With levels 20.5 and 3.5 the tip is
    // at 12; for a rising edge the two short strokes start at 15, below the tip, so the arrow
    // points up, and for a falling one they start at 9.
    const auto edge = [&p, low, high](qreal x, bool up) {
        const qreal from = up ? low : high;
        const qreal to = up ? high : low;
        p.drawLine(QPointF(x, from), QPointF(x, to));
        const qreal tip = (from + to) / 2;
        const qreal back = up ? tip + 3 : tip - 3;
        p.drawLine(QPointF(x - 3, back), QPointF(x, tip));
        p.drawLine(QPointF(x + 3, back), QPointF(x, tip));
    };
    const qreal left = r.left() + 2;
    const qreal right = r.right() - 2;
    if (rising && falling) {
        // The pulse takes the middle third of the width. Between 2.5 and 33.5 its edges lie at
        // about 12.8 and 23.2, with low level on both sides.
        const qreal a = left + (right - left) / 3;
        const qreal b = left + 2 * (right - left) / 3;
        p.drawLine(QPointF(left, low), QPointF(a, low));
        p.drawLine(QPointF(a, high), QPointF(b, high));
        p.drawLine(QPointF(b, low), QPointF(right, low));
        edge(a, true);
        edge(b, false);
        return;
    }
    const qreal mid = r.center().x();
    const qreal before = rising ? low : high;
    const qreal after = rising ? high : low;
    p.drawLine(QPointF(left, before), QPointF(mid, before));
    p.drawLine(QPointF(mid, after), QPointF(right, after));
    edge(mid, rising);
}

void drawMotorTables()
{
    // Each path holds a %1 that is replaced by the mode, so the six cells give twelve files. Both
    // modes get the same pictures, since mode reaches only the name and not the drawing.
    for (int mode = 1; mode <= 2; ++mode) {
        struct Cell { const char *path; int width; bool label; bool selected; };
        const Cell cells[] = {
            {"motor/single/SLabelSelect%1.png", 200, true, true}, {"motor/single/SLabelNormal%1.png", 200, true, false},
            {"motor/single/SNumber%1.png", 400, false, false},  {"motor/dual/DLabelSelect%1.png", 160, true, true},
            {"motor/dual/DLabelNormal%1.png", 160, true, false}, {"motor/dual/DNumber%1.png", 240, false, false},
        };
        for (const Cell &cell : cells) {
            save(QString::fromLatin1(cell.path).arg(mode), cell.width, 60,
                 [cell](QPainter &p, QRectF r) { motorCell(p, r, cell.label, cell.selected); });
        }
    }
}

} // namespace

// Cell backgrounds of the numeric tables: drawn as border pictures with
// 5-pixel edges, so only the edges and a flat middle matter.
void drawNumericCells()
{
    struct Cell { const char *path; QColor top; QColor bottom; QColor border; };
    // The selected cells of the three table styles start from this one shade, so they stay alike
    // when it is changed.
    const QColor Selected = Orange.lighter(115);
    const Cell cells[] = {
        {"numeric/itemNormal.png", Light, Muted, Accent},
        {"numeric/itemToggle.png", Selected, Orange, Orange.darker(130)},
        {"numeric/itemValue.png", Deep.lighter(160), Deep, Accent},
        {"numeric/all_bigTitle.png", Accent.lighter(120), Accent, Deep},
        {"numeric/all_littleTitle.png", Accent, Accent.darker(140), Deep},
        // On the all-items and harmonic-list pages the label, order and name
        // cells carry white texts, the value cells black ones.
        {"numeric/all_valueTitle.png", Qt::white, Light, Accent},
        {"numeric/double_littleToggleTitle.png", Selected, Orange, Orange.darker(130)},
        {"numeric/all_page3Title.png", Muted, Muted.darker(115), Accent},
        {"numeric/all_page3Value.png", Deep.lighter(140), Deep, Muted},
        {"numeric/double_littleTitle.png", Accent, Accent.darker(140), Deep},
        {"numeric/double_valueTitle.png", Qt::white, Light, Accent},
        {"numeric/std_TitleTitle.png", Accent, Accent.darker(140), Deep},
        {"numeric/std_TitleToggleTitle.png", Selected, Orange, Deep},
        {"numeric/std_value.png", Panel.lighter(150), Panel, Accent},
    };
    // Text colours are not part of these pictures, so the table must keep its contrast: a cell
    // that carries white texts needs dark colours here and one with black texts pale ones.
    for (const Cell &cell : cells) {
        save(cell.path, 40, 24, [cell](QPainter &p, QRectF r) { gradientBox(p, r, cell.top, cell.bottom, cell.border); });
    }
}

// The IEC harmonic views: the graphs' backdrop around their black plot, and
// the state page's name cells (black texts) and value cells (white texts).
void drawIecViews()
{
    save("iec/IECGroupViewBg.png", 200, 120, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Panel.lighter(130), Panel.darker(120), Grey);
    });
    save("iec/IECNoneLabel.9.png", 70, 24, [](QPainter &p, QRectF r) { gradientBox(p, r, Qt::white, Light, Muted); });
    save("iec/IECNoneLabelText.9.png", 95, 24, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Deep.lighter(160), Deep, Accent);
    });
}

// Entry fields and "Now" buttons of the independent integration panel: white
// text on a deep field, greyed when disabled, orange while pressed.
void drawIntegFields()
{
    save("integ/lineedit.png", 56, 19, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Accent, 2); });
    save("integ/lineedit_Disabled.png", 56, 19, [](QPainter &p, QRectF r) { roundedBox(p, r, Muted, Grey, 2); });
    save("integ/button.png", 66, 26, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent.lighter(130)); });
    save("integ/buttn_Disabled.png", 66, 26, [](QPainter &p, QRectF r) { gradientBox(p, r, Grey, Panel, Grey); });
    save("integ/button_Selected.png", 66, 26, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Orange, Orange.darker(140), Orange.lighter(120));
    });
}

// The motor window's wave part behind its plot: black, as the plot's waves
// expect, in a frame of the accent colour below the numeric table (1) and
// grey alone (2).
void drawMotorWaveBackgrounds()
{
    // The two pictures differ in nothing but the colour of the frame. The frame is 2 pixels wide
    // and inset by 4, so black also surrounds it on the outside.
    for (int number = 1; number <= 2; ++number) {
        const QColor frame = number == 1 ? Accent : Grey;
        save(QStringLiteral("motor/dual/DBackGroundDown%1.png").arg(number), 1112, 560, [frame](QPainter &p, QRectF r) {
            // r is one pixel smaller than the image in each direction, so adding 1 gives the full
            // size, 1112 x 560. Starting at 0 instead of r's corner fills the edge pixels
            // completely.
            p.fillRect(QRectF(0, 0, r.width() + 1, r.height() + 1), Qt::black);
            p.setPen(QPen(frame, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 6, 6);
        });
    }
}

// The tile behind the motor window's value table: a dark field with a faint
// lattice, repeated over the numeric part.
void drawMotorTableBackground()
{
    save("motor/dual/DBackGroundUp2.png", 32, 32, [](QPainter &p, QRectF r) {
        p.fillRect(QRectF(0, 0, r.width() + 1, r.height() + 1), Deep.darker(150));
        p.setPen(QPen(Deep.lighter(130), 1));
        // Only the top row and the left column carry a line. Repeated side by side, the next tile
        // supplies the missing right and lower lines; drawing all four sides would double them.
        // The coordinate 0.5 puts a pen one pixel wide exactly on the first row.
        p.drawLine(QPointF(0, 0.5), QPointF(r.width() + 1, 0.5));
        p.drawLine(QPointF(0.5, 0), QPointF(0.5, r.height() + 1));
    });
}

// The range window's table controls: value edits, switches, the U and I
// null buttons and the range boxes, each with its disabled look.
void drawRangeWindow()
{
    save("RangeWindow/lineedit.png", 113, 19, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Accent); });
    save("RangeWindow/lineedit_disabled.png", 113, 19, [](QPainter &p, QRectF r) { roundedBox(p, r, Muted, Grey); });
    save("RangeWindow/combobox.png", 113, 19, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent.lighter(130)); });
    save("RangeWindow/combobox_disabled.png", 113, 19, [](QPainter &p, QRectF r) { gradientBox(p, r, Muted, Grey, Grey); });
    save("RangeWindow/arrow.png", 12, 8, [](QPainter &p, QRectF r) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({r.topLeft(), r.topRight(), QPointF(r.center().x(), r.bottom())}));
    });
    save("RangeWindow/OFF.png", 113, 28, [](QPainter &p, QRectF r) { switchPill(p, r, false, true); });
    save("RangeWindow/ON.png", 113, 28, [](QPainter &p, QRectF r) { switchPill(p, r, true, true); });
    save("RangeWindow/OFF_disabled.png", 113, 28, [](QPainter &p, QRectF r) { switchPill(p, r, false, false); });
    save("RangeWindow/ON_disabled.png", 113, 28, [](QPainter &p, QRectF r) { switchPill(p, r, true, false); });
    // The lower-case letter goes into the file name and its upper-case form onto the button. Each
    // letter gives four files: normal, selected, and the disabled look of both.
    for (const char *letter : {"u", "i"}) {
        const QString text = QString::fromLatin1(letter).toUpper();
        const QString base = QStringLiteral("RangeWindow/%1_").arg(QLatin1String(letter));
        // Takes fill, border and text colour together, so the four looks differ only in the
        // colours passed. Capturing it by reference in the calls below is valid because save runs
        // the callback at once; text is copied in.
        const auto button = [text](QPainter &p, const QRectF &r, const QColor &fill, const QColor &border, const QColor &ink) {
            roundedBox(p, r.adjusted(0.5, 0.5, -0.5, -0.5), fill, border, 3);
            caption(p, r, text, ink, 12);
        };
        save(base + "normal.png", 22, 23, [&button](QPainter &p, QRectF r) { button(p, r, Deep, Accent, Qt::white); });
        save(base + "select.png", 22, 23, [&button](QPainter &p, QRectF r) { button(p, r, Orange, Orange.lighter(120), Qt::white); });
        save(base + "disabled.png", 22, 23, [&button](QPainter &p, QRectF r) { button(p, r, Muted, Grey, Grey); });
        // The disabled picture of a selected button keeps a darkened orange, so the selection can
        // still be told from the plain disabled look in Muted and Grey.
        save(base + "disabled_s.png", 22, 23, [&button](QPainter &p, QRectF r) { button(p, r, Orange.darker(160), Grey, Muted); });
    }
}

// The range window's row titles, element headings (plain and selected) and
// its Select button in its three looks.
void drawRangeWindowForm()
{
    save("RangeWindow/title.png", 123, 19, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent); });
    save("RangeWindow/element.png", 120, 30, [](QPainter &p, QRectF r) { roundedBox(p, r.adjusted(2, 1, -2, -1), Deep, Accent); });
    save("RangeWindow/element_selection.png", 120, 30, [](QPainter &p, QRectF r) {
        roundedBox(p, r.adjusted(2, 1, -2, -1), Orange, Orange.lighter(120));
    });
    save("RangeWindow/selectAllButton_normal.png", 129, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent); });
    save("RangeWindow/selectAllButton_selection.png", 129, 25, [](QPainter &p, QRectF r) {
        gradientBox(p, r, Orange.lighter(115), Orange, Orange.lighter(130));
    });
    save("RangeWindow/selectAllButton_disabled.png", 129, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Muted, Grey, Grey); });
}

// The progress dialog of long jobs: its panel, its button and the trough of its bar.
void drawStorageProgress()
{
    save("StorageProgress/BG.png", 527, 202, [](QPainter &p, QRectF r) { dialogPanel(p, r.adjusted(2, 2, -2, -2), 36); });
    save("StorageProgress/normal.png", 101, 29, [](QPainter &p, QRectF r) { pushButton(p, r, ButtonNormal); });
    save("StorageProgress/clicked.png", 101, 29, [](QPainter &p, QRectF r) { pushButton(p, r, ButtonPressed); });
    save("StorageProgress/progress_base.png", 400, 16, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Grey, 5); });
}

// The file explorer's entry icons, 16 x 16: a folder, and a page that shows
// its kind (plain, picture, table, text).
void drawFileManagerIcons()
{
    // Paints the sheet with its folded corner, which the four page icons then draw on. The outline
    // cuts the upper right corner between x right - 5 and right - 1, and the two lines after it
    // draw the fold. It leaves a grey pen and a white brush, so each icon sets its own for the
    // mark.
    const auto page = [](QPainter &p, const QRectF &r) {
        QPainterPath outline;
        outline.moveTo(r.left() + 2, r.top());
        outline.lineTo(r.right() - 5, r.top());
        outline.lineTo(r.right() - 1, r.top() + 4);
        outline.lineTo(r.right() - 1, r.bottom());
        outline.lineTo(r.left() + 2, r.bottom());
        outline.closeSubpath();
        p.setPen(QPen(Grey, 1));
        p.setBrush(Qt::white);
        p.drawPath(outline);
        p.drawLine(QPointF(r.right() - 5, r.top()), QPointF(r.right() - 5, r.top() + 4));
        p.drawLine(QPointF(r.right() - 5, r.top() + 4), QPointF(r.right() - 1, r.top() + 4));
    };
    // The tab and the body overlap: the tab covers 3 pixels from r.top() + 2 and the body starts
    // at r.top() + 4. The body is drawn second and hides the tab's lower edge.
    save("FileManager/folderIcon_normal.png", 16, 16, [](QPainter &p, QRectF r) {
        p.setPen(QPen(QColor(0xc8, 0x96, 0x1e), 1));
        p.setBrush(QColor(0xf5, 0xc8, 0x4c));
        p.drawRect(QRectF(r.left(), r.top() + 2, 6, 3));
        p.drawRect(QRectF(r.left(), r.top() + 4, r.width(), r.height() - 6));
    });
    save("FileManager/fileIcon_normal.png", 16, 16, [&page](QPainter &p, QRectF r) { page(p, r); });
    save("FileManager/fileIcon_jpg.png", 16, 16, [&page](QPainter &p, QRectF r) {
        page(p, r);
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawPolygon(QPolygonF({QPointF(r.left() + 3, r.bottom() - 2), QPointF(r.left() + 7, r.top() + 7),
                                 QPointF(r.right() - 2, r.bottom() - 2)}));
        p.setBrush(Orange);
        p.drawEllipse(QPointF(r.left() + 5, r.top() + 6), 1.5, 1.5);
    });
    save("FileManager/fileIcon_csv.png", 16, 16, [&page](QPainter &p, QRectF r) {
        page(p, r);
        p.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 1));
        for (int row = 0; row < 3; ++row)
            p.drawLine(QPointF(r.left() + 4, r.top() + 7 + row * 2.5), QPointF(r.right() - 3, r.top() + 7 + row * 2.5));
        p.drawLine(QPointF(r.center().x(), r.top() + 6), QPointF(r.center().x(), r.bottom() - 2));
    });
    save("FileManager/fileIcon_txt.png", 16, 16, [&page](QPainter &p, QRectF r) {
        page(p, r);
        p.setPen(QPen(Grey, 1));
        // Four lines of text 2 pixels apart. The term row % 2 shortens the second and the fourth
        // by 2 pixels, which gives the ragged right edge of a paragraph.
        for (int row = 0; row < 4; ++row)
            p.drawLine(QPointF(r.left() + 4, r.top() + 6 + row * 2), QPointF(r.right() - 3 - (row % 2) * 2, r.top() + 6 + row * 2));
    });
}

// The replay's step and run buttons, each normal ("_1"), pressed (plain) and
// disabled ("_0"): a step back or forward, and the run button's two faces,
// pause bars while playback runs ("start") and a play mark while paused ("stop").
void drawReplayTransport()
{
    const auto stepMark = [](QPainter &p, const QRectF &b, bool forward) {
        p.setBrush(p.pen().color());
        for (int half = 0; half < 2; ++half) {
            // Two triangles side by side, each 0.28 wide, from 0.22 to 0.50 and from 0.50 to 0.78.
            // forward swaps base and tip within each half, so both directions take the same space.
            const qreal left = 0.22 + half * 0.28;
            QPainterPath tri;
            tri.moveTo(at(b, forward ? left : left + 0.28, 0.2));
            tri.lineTo(at(b, forward ? left + 0.28 : left, 0.5));
            tri.lineTo(at(b, forward ? left : left + 0.28, 0.8));
            tri.closeSubpath();
            p.drawPath(tri);
        }
    };
    const std::pair<const char *, ButtonLook> states[] = {{"_1", ButtonNormal}, {"", ButtonPressed}, {"_0", ButtonDisabled}};
    for (const auto &state : states) {
        const ButtonLook look = state.second;
        const QColor ink = look == ButtonDisabled ? Light.darker(130) : QColor(Qt::white);
        // Wraps a mark into a complete drawing callback: the button face first, then the pen in
        // the ink colour, from which the marks take their fill. The returned function holds its
        // own copies of the look, the ink and the mark, so it does not depend on the arguments of
        // this call.
        const auto face = [look, ink](const std::function<void(QPainter &, const QRectF &)> &mark) {
            return [look, ink, mark](QPainter &p, QRectF r) {
                pushButton(p, r, look);
                p.setPen(QPen(ink, 1));
                // The mark sits in a square in the middle of the wide button.
                const qreal side = r.height();
                // The box handed to the mark is two heights wide and one high, which makes it 38 x
                // 19 in the 60 x 20 button. The fractions used by the marks are stretched sideways
                // by that: each step triangle becomes about 10.6 wide and 11.4 high.
                mark(p, QRectF(r.center().x() - side, r.top(), side * 2, side));
            };
        };
        const QString suffix = QLatin1String(state.first);
        save("Connect/left" + suffix + ".png", 60, 20, face([&stepMark](QPainter &p, const QRectF &b) { stepMark(p, b, false); }));
        save("Connect/right" + suffix + ".png", 60, 20, face([&stepMark](QPainter &p, const QRectF &b) { stepMark(p, b, true); }));
        save("Connect/start" + suffix + ".png", 60, 20, face([](QPainter &p, const QRectF &b) { pauseBars(p, b); }));
        save("Connect/stop" + suffix + ".png", 60, 20, face([](QPainter &p, const QRectF &b) { triangleRight(p, b); }));
    }
}

// The explorer's pop-ups: the busy pop-up's panel (stretched over the
// dialog), the menu's panel (a nine-part border of 15 pixels) and the window
// icon of the busy pop-up.
void drawExplorerPopups()
{
    save("FileManager/explorer_BG.png", 527, 202, [](QPainter &p, QRectF r) {
        roundedBox(p, r.adjusted(1, 1, -1, -1), QColor(0x26, 0x26, 0x26, 235), Accent, 8);
    });
    save("FileManager/menu_bg.png", 48, 48, [](QPainter &p, QRectF r) {
        roundedBox(p, r.adjusted(4, 4, -4, -4), QColor(0x1e, 0x1e, 0x1e, 240), Grey, 5);
    });
    // save writes PNG only, so the icon prepares its own image in the same way: transparent
    // ground, antialiasing, painter ended before the file is written. Its box starts at 1.5 for
    // the same half-pixel reason.
    QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    roundedBox(painter, QRectF(1.5, 1.5, 29, 29), Deep, Accent, 6);
    painter.setPen(QPen(Orange, 3));
    painter.drawLine(QPointF(9, 10), QPointF(23, 10));
    painter.drawLine(QPointF(23, 10), QPointF(9, 22));
    painter.drawLine(QPointF(9, 22), QPointF(23, 22));
    painter.end();
    const QString path = root + QStringLiteral("/logo/logo_corlan.ico");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Qt writes ICO through its ico image format plugin and not through the built-in writers, so
    // that plugin has to be available when the tool runs.
    icon.save(path, "ICO");
}

int main(int argc, char *argv[])
{
    // Qt picks the platform plugin in the application's constructor, so the variable must be set
    // before the next line. The offscreen platform lets the tool run on a machine without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // app is not used by name but must live until the last picture is written: fonts and text
    // drawing need a QGuiApplication.
    QGuiApplication app(argc, argv);
    // Must come before the first save, which reads root. Without an argument the pictures go below
    // the current folder.
    root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    save("LineEdit/input_123.png", 123, 25, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Accent); });
    save("LineEdit/input_disabled_123.png", 123, 25, [](QPainter &p, QRectF r) { roundedBox(p, r, Muted, Grey); });

    save("Label/first_title_123.png", 123, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent.lighter(120), Deep, Accent); });
    save("Label/second_title_123.png", 123, 25, [](QPainter &p, QRectF r) { titleWithTab(p, r, 20); });
    save("Label/third_title_75.png", 75, 25, [](QPainter &p, QRectF r) { titleWithTab(p, r, 20); });
    save("Label/fourth_title_55.png", 55, 22, [](QPainter &p, QRectF r) { gradientBox(p, r, Light, Muted, Grey); });
    save("Label/pure_title_123.png", 123, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Panel.lighter(150), Panel, Accent); });
    save("sys/line.png", 200, 2, [](QPainter &p, QRectF) { p.fillRect(QRect(0, 0, 200, 1), Accent); p.fillRect(QRect(0, 1, 200, 1), Deep); });
    save("sys/gridContextBg.png", 100, 30, [](QPainter &p, QRectF r) { roundedBox(p, r, Panel.lighter(120), Grey, 2); });

    save("sys/normalBtn.png", 100, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent.lighter(130)); });
    save("sys/pressedBtn.png", 100, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Orange, Orange.darker(140), Orange.lighter(120)); });
    save("Button/up.png", 24, 18, [](QPainter &p, QRectF r) { slope(p, r, true, false); });
    save("Button/down.png", 24, 18, [](QPainter &p, QRectF r) { slope(p, r, false, true); });
    save("Button/upAdown.png", 24, 18, [](QPainter &p, QRectF r) { slope(p, r, true, true); });
    save("Button/button_disabled.png", 100, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Grey, Panel, Grey); });
    save("Button/button_normal.png", 100, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Light, Muted, Accent); });
    save("Button/button_selected.png", 100, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Orange.lighter(130), Orange, Orange.darker(120)); });
    // The linear-scale calculator's pop-up: a rounded dark panel with a lighter title strip.
    save("motor/speed/CalculateBG.png", 352, 241, [](QPainter &p, QRectF r) {
        roundedBox(p, r, Panel, Accent, 6);
        p.fillRect(QRectF(r.left() + 3, r.top() + 3, r.width() - 6, 40), Deep);
    });
    // The Calculate button of the torque and speed forms, 123 x 25, under black text: light when
    // normal, orange while pressed.
    save("motor/torque/calcbtn_normal.png", 123, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Qt::white, Light, Accent); });
    save("motor/torque/calcbtn_selected.png", 123, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Orange.lighter(130), Orange, Orange.darker(120)); });
    // The IEC measure bar's progress: a dark groove and the chunk that fills it.
    save("iec/progressbg.png", 403, 20, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Accent, 5); });
    save("iec/progresschunk.png", 40, 18, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent.lighter(130), Accent, Accent); });

    save("CheckBox/checkbox_normal.png", 18, 18, [](QPainter &p, QRectF r) { checkBox(p, r, false, true); });
    save("CheckBox/checkbox_selected.png", 18, 18, [](QPainter &p, QRectF r) { checkBox(p, r, true, true); });
    save("CheckBox/checkbox_disabled.png", 18, 18, [](QPainter &p, QRectF r) { checkBox(p, r, false, false); });
    save("CheckBox/checkbox_selected_disabled.png", 18, 18, [](QPainter &p, QRectF r) { checkBox(p, r, true, false); });

    save("Switch/switch_on.png", 56, 23, [](QPainter &p, QRectF r) { switchPill(p, r, true, true); });
    save("Switch/switch_off.png", 56, 23, [](QPainter &p, QRectF r) { switchPill(p, r, false, true); });
    save("Switch/switch_on_disabled.png", 56, 23, [](QPainter &p, QRectF r) { switchPill(p, r, true, false); });
    save("Switch/switch_off_disabled.png", 56, 23, [](QPainter &p, QRectF r) { switchPill(p, r, false, false); });

    save("Measure/-.png", 24, 24, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Accent, 5); caption(p, r, "-", Qt::white, 18); });
    save("Measure/Wiring_add.png", 24, 24, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Orange, 5); caption(p, r, "+", Qt::white, 18); });
    // The wiring strip's fields, the titles of the wiring page's blocks and the fraction bar of a formula.
    save("Measure/Wiring_input_n.png", 63, 19, [](QPainter &p, QRectF r) { roundedBox(p, r, Deep, Accent, 3); });
    save("Measure/Wiring_input_d.png", 63, 19, [](QPainter &p, QRectF r) { roundedBox(p, r, Muted, Grey, 3); });
    save("Measure/Wiring_title.png", 123, 30, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent.lighter(130)); });
    // Widening r by half a pixel on each side gives back the exact image area: 87 x 1 at (0.5,
    // 0.5) becomes 88 x 2 at (0, 0), so the bar is solid with no half-transparent edge.
    save("Measure/SplitterLine.png", 88, 2, [](QPainter &p, QRectF r) { p.fillRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), Light); });
    // The drop-down button of the formula boxes.
    const auto dropDown = [](QPainter &p, QRectF r, const QColor &fill, const QColor &mark) {
        roundedBox(p, r, fill, fill.lighter(130), 3);
        QPainterPath tri;
        const QPointF c = r.center();
        tri.moveTo(c.x() - 4, c.y() - 2);
        tri.lineTo(c.x() + 4, c.y() - 2);
        tri.lineTo(c.x(), c.y() + 3);
        tri.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawPath(tri);
    };
    save("Others/ComBobox.png", 20, 19, [dropDown](QPainter &p, QRectF r) { dropDown(p, r, Accent, Qt::white); });
    save("Others/ComBobox_disabled.png", 20, 19, [dropDown](QPainter &p, QRectF r) { dropDown(p, r, Muted, Grey); });

    save("RadioButton/RadioOff.png", 27, 29, [](QPainter &p, QRectF r) { radio(p, r, false, true); });
    save("RadioButton/RadioOn.png", 27, 29, [](QPainter &p, QRectF r) { radio(p, r, true, true); });
    save("RadioButton/RadioDisabled.png", 27, 29, [](QPainter &p, QRectF r) { radio(p, r, false, false); });
    save("RadioButton/RadioOnDisabled.png", 27, 29, [](QPainter &p, QRectF r) { radio(p, r, true, false); });

    save("Others/scrollbar_v.png", 5, 30, [](QPainter &p, QRectF r) { roundedBox(p, r, Panel.lighter(130), Panel.lighter(130), 2); });
    save("Others/scrollbar_handle_v.png", 4, 30, [](QPainter &p, QRectF r) { roundedBox(p, r, Accent, Accent, 2); });

    save("flicker/NumericTabBarBG.png", 25, 20, [](QPainter &p, QRectF r) { gradientBox(p, r, Panel.lighter(140), Panel, Grey); });
    save("flicker/NumericTabBarPressBG.png", 25, 20, [](QPainter &p, QRectF r) { gradientBox(p, r, Orange, Orange.darker(130), Orange); });
    save("flicker/NumericTabBarUp.png", 25, 20, [](QPainter &p, QRectF r) { arrow(p, r, true, false); });
    save("flicker/NumericTabBarUpPress.png", 25, 20, [](QPainter &p, QRectF r) { arrow(p, r, true, true); });
    save("flicker/NumericTabBarDown.png", 25, 20, [](QPainter &p, QRectF r) { arrow(p, r, false, false); });
    save("flicker/NumericTabBarDownPress.png", 25, 20, [](QPainter &p, QRectF r) { arrow(p, r, false, true); });

    // The flicker numeric tables' cells: dark titles under white texts, light values under black texts.
    const auto flickerTitle = [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent.lighter(130)); };
    const auto flickerValue = [](QPainter &p, QRectF r) { gradientBox(p, r, Qt::white, Light, Muted); };
    save("flicker/NumericFlickerTableTitleOne.png", 130, 19, flickerTitle);
    save("flicker/NumericFlickerTableTitleTwo.png", 130, 40, flickerTitle);
    save("flicker/NumericFlickerTableShowOne.png", 130, 19, flickerValue);
    save("flicker/NumericFlickerTableShowTwo.png", 130, 40, flickerValue);
    save("flicker/NumericDmaxTableTitle.png", 264, 38, flickerTitle);
    save("flicker/NumericDmaxTableShow.png", 264, 38, flickerValue);
    // The flicker numeric page's header cells and its backdrop.
    save("flicker/NumericTopLabelBG.png", 130, 25, flickerTitle);
    // Opaque to its edges, so that the page's backdrop does not show at the corners.
    save("flicker/NumericInput.png", 110, 25, [](QPainter &p, QRectF) {
        // Antialiasing is switched off so that whole pixels are painted and the corners stay
        // opaque.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(0, 0, 110, 25), Deep);
        p.setPen(Accent);
        // An outlined rectangle drawn with a pen one pixel wide covers one pixel more than its
        // size in each direction, so 109 x 24 reaches exactly to the edges of the 110 x 25
        // picture.
        p.drawRect(QRect(0, 0, 109, 24));
    });
    save("flicker/NumericBottomBG.png", 200, 120, [](QPainter &p, QRectF r) { roundedBox(p, r, Panel, Grey, 6); });
    // The flicker window's run-control bar: its buttons, its backdrop and the bars' groove.
    save("flicker/NumericButtonNormal.png", 76, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent.lighter(130)); });
    save("flicker/NumericButtonSelected.png", 76, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Orange, Orange.darker(140), Orange.lighter(120)); });
    save("flicker/NumericButtonDisable.png", 76, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Grey, Panel, Grey); });
    save("flicker/NumericTopBG.png", 200, 60, [](QPainter &p, QRectF r) { gradientBox(p, r, Muted, Light, Muted); });
    save("flicker/NumericTopProcessGray.png", 360, 25, [](QPainter &p, QRectF r) { roundedBox(p, r, Light, Grey, 5); });

    static const char *states[] = {"normal", "hover", "selected"};
    for (int picture = 1; picture <= 5; ++picture) {
        for (int state = 0; state < 3; ++state) {
            // The position in states is also the state number passed to wiring: 0 grey, 1 blue, 2
            // orange. Reordering the names would change which frame colour goes with which file.
            // Five wirings in three states give 15 pictures.
            save(QString("wiring/wiringMode%1_%2.png").arg(picture).arg(states[state]), 251, 191,
                 [picture, state](QPainter &p, QRectF r) { wiring(p, r, picture, state); });
        }
    }

    // The wiring-way pop-up's pictures, by the drawing's picture number.
    const std::pair<const char *, int> wiringPictures[] = {
        {"images/1p2w.png", 1}, {"images/1p3w.png", 2}, {"images/3p3w.png", 3},
        {"images/3p4w.png", 4}, {"images/3p3w(3v3a).png", 5},
    };
    for (const auto &picture : wiringPictures) {
        const int number = picture.second;
        save(picture.first, 285, 262, [number](QPainter &p, QRectF r) { wiring(p, r, number, 0); });
    }

    save("Active/allViewBG.png", 82, 588, [](QPainter &p, QRectF r) { roundedBox(p, r, QColor(0x26, 0x26, 0x26, 235), Accent, 6); });
    struct Icon { const char *path; const char *text; int state; };
    const Icon icons[] = {
        {"Normal/Motor.png", "M", 0}, {"Active/MotorA.png", "M", 1}, {"Disable/MotorD.png", "M", 2},
        {"Active/RawDataNormal.png", "RAW", 0}, {"Active/RawDataHover.png", "RAW", 1}, {"Active/RawDataDisabled.png", "RAW", 2},
        {"cycle/Cycle-by-Cycle.png", "CYC", 0}, {"cycle/Cycle-by-Cycle-A.png", "CYC", 1}, {"cycle/Cycle-by-Cycle-NA.png", "CYC", 2},
        {"xyview/X-Y.png", "X-Y", 0}, {"xyview/X-Y-A.png", "X-Y", 1}, {"xyview/X-Y-NA.png", "X-Y", 2},
        {"Active/LVRT.png", "LVRT", 0}, {"Active/LVRT_hover.png", "LVRT", 1}, {"Active/LVRT_disabled.png", "LVRT", 2},
        {"Active/masterSlave.png", "M/S", 0}, {"Active/masterSlave_disabled.png", "M/S", 2},
        {"Active/replay.png", "RPL", 0}, {"Active/replay_disabled.png", "RPL", 2},
        {"Normal/Flicker.png", "FLK", 0}, {"Active/FlickerA.png", "FLK", 1}, {"Disable/FlickerD.png", "FLK", 2},
        {"Normal/IEC.png", "IEC", 0}, {"Active/IECA.png", "IEC", 1}, {"Disable/IECD.png", "IEC", 2},
        {"Normal/FFT.png", "FFT", 0}, {"Active/FFTA.png", "FFT", 1}, {"Disable/FFTD.png", "FFT", 2},
        {"Active/allViewNormal.png", "ALL", 0}, {"Active/allViewCheck.png", "ALL", 1},
        {"Active/allViewDisabled.png", "ALL", 2},
    };
    // The look comes from the state column and not from the folder: "Active/RawDataNormal.png" has
    // state 0 and is drawn in the normal blue. The M/S and RPL icons have no entry for state 1.
    for (const Icon &icon : icons) {
        save(icon.path, 48, 48, [icon](QPainter &p, QRectF r) { functionIcon(p, r, icon.text, icon.state); });
    }
    // The cycle table: a selected cell's backdrop and the range marks beside a value.
    save("cycle/ItemSelected.png", 90, 25, [](QPainter &p, QRectF r) { roundedBox(p, r, Orange.lighter(160), Orange, 3); });
    // A red triangle pointing up, down, or one of each side by side.
    const auto rangeMark = [](QPainter &p, const QRectF &r, bool up, bool down) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        const auto triangle = [&p](const QRectF &b, bool pointsUp) {
            const qreal tip = pointsUp ? b.top() : b.bottom();
            const qreal base = pointsUp ? b.bottom() : b.top();
            p.drawPolygon(QPolygonF({QPointF(b.center().x(), tip), QPointF(b.left(), base), QPointF(b.right(), base)}));
        };
        // With both flags the area is split into halves, the upward mark on the left and the
        // downward one on the right. Otherwise up alone decides, so a call with neither flag would
        // draw the mark pointing down.
        if (up && down) {
            triangle(QRectF(r.left(), r.top(), r.width() / 2, r.height()), true);
            triangle(QRectF(r.center().x(), r.top(), r.width() / 2, r.height()), false);
        } else {
            triangle(r, up);
        }
    };
    save("cycle/measureRangeUp.png", 24, 24, [&rangeMark](QPainter &p, QRectF r) { rangeMark(p, r, true, false); });
    save("cycle/measureRangeDown.png", 24, 24, [&rangeMark](QPainter &p, QRectF r) { rangeMark(p, r, false, true); });
    save("cycle/measureRangeUpDown.png", 24, 24, [&rangeMark](QPainter &p, QRectF r) { rangeMark(p, r, true, true); });
    // The cycle window: backgrounds, strip labels and values, the motor lamps and the page bar.
    save("cycle/CycleBg.png", 64, 64, [](QPainter &p, QRectF r) { p.fillRect(r, Deep); });
    save("cycle/TabVeiwBg.png", 64, 64, [](QPainter &p, QRectF r) { roundedBox(p, r, Light, Muted, 2); });
    save("cycle/TabBg.png", 90, 520, [](QPainter &p, QRectF r) { roundedBox(p, r, Qt::white, Muted, 2); });
    save("cycle/TitleBg.png", 90, 30, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Accent.darker(140), Deep); });
    save("cycle/Label.png", 100, 25, [](QPainter &p, QRectF r) { roundedBox(p, r, Accent.darker(130), Accent, 5); });
    save("cycle/Edit.png", 100, 25, [](QPainter &p, QRectF r) { roundedBox(p, r, Panel, Muted, 3); });
    save("cycle/BlueLed.png", 58, 25, [](QPainter &p, QRectF r) { roundedBox(p, r, QColor(0x20, 0x60, 0xe0), Deep, 7); });
    save("cycle/RedLed.png", 58, 25, [](QPainter &p, QRectF r) { roundedBox(p, r, QColor(0xe0, 0x20, 0x20), Deep, 7); });
    save("cycle/Number.png", 31, 31, [](QPainter &p, QRectF r) { roundedBox(p, r, Panel, Muted, 3); });
    save("cycle/Number-C.png", 31, 31, [](QPainter &p, QRectF r) { roundedBox(p, r, Orange, Orange.darker(130), 3); });
    save("cycle/Number-NA.png", 31, 31, [](QPainter &p, QRectF r) { roundedBox(p, r, Grey.darker(150), Grey, 3); });
    // An arrow in a box, pointing up or down; pressed in the accent colour.
    const auto pageArrow = [](QPainter &p, const QRectF &r, bool up, bool pressed) {
        roundedBox(p, r, pressed ? Accent : Panel, Muted, 3);
        // The arrow takes the middle half of the width and the middle third of the height, 15 x 10
        // in a 31 x 31 box. Tip and base change places for the other direction.
        const QRectF b = r.adjusted(r.width() / 4, r.height() / 3, -r.width() / 4, -r.height() / 3);
        const qreal tip = up ? b.top() : b.bottom();
        const qreal base = up ? b.bottom() : b.top();
        p.setPen(Qt::NoPen);
        p.setBrush(Light);
        p.drawPolygon(QPolygonF({QPointF(b.center().x(), tip), QPointF(b.left(), base), QPointF(b.right(), base)}));
    };
    save("cycle/tab_up.png", 31, 31, [&pageArrow](QPainter &p, QRectF r) { pageArrow(p, r, true, false); });
    save("cycle/tab_up-C.png", 31, 31, [&pageArrow](QPainter &p, QRectF r) { pageArrow(p, r, true, true); });
    save("cycle/tab_next.png", 31, 31, [&pageArrow](QPainter &p, QRectF r) { pageArrow(p, r, false, false); });
    save("cycle/tab_next-C.png", 31, 31, [&pageArrow](QPainter &p, QRectF r) { pageArrow(p, r, false, true); });
    // The cycle form page: the sync and trigger slope choices.
    save("cycle/syncSlope_rising.png", 36, 24, [](QPainter &p, QRectF r) { slope(p, r, true, false); });
    save("cycle/syncSlope_falling.png", 36, 24, [](QPainter &p, QRectF r) { slope(p, r, false, true); });
    save("cycle/trigger_rising.png", 36, 24, [](QPainter &p, QRectF r) { slope(p, r, true, false); });
    save("cycle/trigger_falling.png", 36, 24, [](QPainter &p, QRectF r) { slope(p, r, false, true); });
    save("cycle/trigger_changed.png", 36, 24, [](QPainter &p, QRectF r) { slope(p, r, true, true); });
    // The cycle item page: the backdrop of the cursor row's title.
    save("cycle/cursorNo_label.png", 123, 20, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent.lighter(120), Deep, Accent); });
    // The LVRT window's top bar: its text buttons, caption, progress groove and backdrop.
    save("Lvrt/NumericButtonNormal.png", 76, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent.lighter(130)); });
    save("Lvrt/NumericButtonSelected.png", 76, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Orange, Orange.darker(140), Orange.lighter(120)); });
    save("Lvrt/NumericButtonDisable.png", 76, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Grey, Panel, Grey); });
    save("Lvrt/NumericTopBG.png", 200, 60, [](QPainter &p, QRectF r) { gradientBox(p, r, Muted, Light, Muted); });
    save("Lvrt/NumericTopLabelBG.png", 130, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Accent, Deep, Accent.lighter(130)); });
    save("Lvrt/NumericTopProcessGray.png", 360, 25, [](QPainter &p, QRectF r) { roundedBox(p, r, Light, Grey, 5); });
    // Its zoom buttons: a magnifier with a plus (stretch) or a minus (shrink); hovered in the accent colour.
    const auto magnifier = [](QPainter &p, const QRectF &r, bool plus, bool hovered) {
        roundedBox(p, r, hovered ? Accent : Panel, Muted, 4);
        const QColor ink = hovered ? QColor(Qt::white) : Light;
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        const QRectF lens(r.left() + 4, r.top() + 4, 11, 11);
        p.drawEllipse(lens);
        // The circle does not reach the corner of its own box, so the handle starts one pixel
        // inside that corner. In the 24 x 24 picture the lens has its centre at 10 and its edge at
        // about 13.9 on the diagonal, and the handle runs from 14.5 to 19.5.
        p.drawLine(lens.bottomRight() - QPointF(1, 1), r.bottomRight() - QPointF(4, 4));
        p.drawLine(QPointF(lens.left() + 3, lens.center().y()), QPointF(lens.right() - 3, lens.center().y()));
        // The horizontal stroke is drawn for both signs; the plus adds the vertical one.
        if (plus)
            p.drawLine(QPointF(lens.center().x(), lens.top() + 3), QPointF(lens.center().x(), lens.bottom() - 3));
    };
    save("Lvrt/StretchNormal.png", 24, 24, [&magnifier](QPainter &p, QRectF r) { magnifier(p, r, true, false); });
    save("Lvrt/StretchClicked.png", 24, 24, [&magnifier](QPainter &p, QRectF r) { magnifier(p, r, true, true); });
    save("Lvrt/ShrinkNormal.png", 24, 24, [&magnifier](QPainter &p, QRectF r) { magnifier(p, r, false, false); });
    save("Lvrt/ShrinkClicked.png", 24, 24, [&magnifier](QPainter &p, QRectF r) { magnifier(p, r, false, true); });
    // The raw-data window's capacity bar backdrops: a grey groove with a tick per eighth.
    const auto capacityGroove = [](QPainter &p, const QRectF &r, int ticks) {
        roundedBox(p, r, Light, Grey, 3);
        p.setPen(QPen(Grey, 1));
        // Marks only the inner divisions, so ticks = 4 gives three marks and ticks = 8 gives
        // seven. The width is a floating-point value and comes first in the product, so the
        // division keeps its fraction: the first of four lies at 0.5 + 99.75 = 100.25.
        for (int tick = 1; tick < ticks; ++tick) {
            const qreal x = r.left() + r.width() * tick / ticks;
            p.drawLine(QPointF(x, r.bottom() - 5), QPointF(x, r.bottom()));
        }
    };
    save("RawData/GrayCapacity_128G.png", 400, 24, [&capacityGroove](QPainter &p, QRectF r) { capacityGroove(p, r, 4); });
    save("RawData/GrayCapacity_512G.png", 400, 24, [&capacityGroove](QPainter &p, QRectF r) { capacityGroove(p, r, 8); });
    // The split screen's pane frame: a 4-pixel border (grey, or orange when the
    // pane is selected) around a clear centre, stretched over the pane.
    const auto paneFrame = [](const char *name, const QColor &border) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, 24, 24), border);
        // Clear mode sets the covered pixels to fully transparent. In the normal mode, painting
        // with a transparent colour would change nothing and the centre would stay filled. The
        // hole is 16 wide and starts at 4, which leaves 4 pixels of border on each side of the 24.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(QRect(4, 4, 16, 16), Qt::transparent);
        painter.end();
        const QString path = root + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        image.save(path, "PNG");
    };
    paneFrame("Others/bg_normal.png", Grey);
    paneFrame("Others/bg_select.png", Orange);
    // These functions share no drawing state; they read root and the palette and write files of
    // their own, so their order does not matter. They have to run while app is alive.
    drawMainWindow();
    drawDialogs();
    drawMotorTables();
    drawHelp();
    drawNumericCells();
    drawIecViews();
    drawIntegFields();
    drawMotorWaveBackgrounds();
    drawMotorTableBackground();
    drawRangeWindow();
    drawRangeWindowForm();
    drawStorageProgress();
    drawFileManagerIcons();
    drawReplayTransport();
    drawExplorerPopups();
    return 0;
}
