// Draws the shell's button images and backgrounds into the given folder.
// The results are kept in resources/Images; run again only to change the look.
#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The states a button face can show; each has its base colour in fillFor().
enum class Look { Normal, Hover, Pressed, Checked, Disabled };

QColor fillFor(Look look)
{
    switch (look) {
    case Look::Normal: return QColor(38, 94, 150);
    case Look::Hover: return QColor(62, 130, 196);
    case Look::Pressed: return QColor(22, 60, 100);
    case Look::Checked: return QColor(222, 128, 30);
    case Look::Disabled: return QColor(150, 150, 150);
    }
    // Reached only by a value outside the enumeration; it also gives the function a return on each
    // path.
    return Qt::black;
}

// Draws one face into the cell: a rounded box with a vertical gradient, an outline and the centred
// glyph. A sprite uses the same painter for three cells, so font and pens are set anew in each
// call.
void drawFace(QPainter &p, const QRect &cell, Look look, const QString &glyph)
{
    // The inset of 2 pixels keeps the outline and its smoothed edge inside the cell, so
    // neighbouring frames of a sprite do not run into each other.
    const QRectF box = QRectF(cell).adjusted(2, 2, -2, -2);
    QPainterPath path;
    path.addRoundedRect(box, 7, 7);
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    // Runs from 25 % brighter at the top to the plain colour at the bottom.
    gradient.setColorAt(0, fillFor(look).lighter(125));
    gradient.setColorAt(1, fillFor(look));
    p.fillPath(path, gradient);
    p.setPen(QPen(fillFor(look).darker(140), 1));
    // The painter has no brush set, so this adds only the outline and leaves the gradient visible.
    p.drawPath(path);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Labels of three or more characters get a smaller font to fit the width. In a 46-pixel cell
    // "FFT" gives 46 * 0.26 = 11.96, cut to 11 pixels, while "M" gives 46 * 0.42 = 19.32, cut to
    // 19.
    font.setPixelSize(qMax(9, int(cell.height() * (glyph.size() > 2 ? 0.26 : 0.42))));
    p.setFont(font);
    p.setPen(look == Look::Disabled ? QColor(215, 215, 215) : Qt::white);
    p.drawText(cell, Qt::AlignCenter, glyph);
}

QPixmap canvas(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new pixmap has undefined content; clearing it leaves the corners outside the rounded box
    // see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws one picture per call and writes it to the folder under the given name. Each drawing method
// ends its QPainter before save(), as a pixmap should not be read while a painter is still active
// on it.
class Painter
{
public:
    explicit Painter(const QString &folder) : m_folder(folder) {}

    // Three frames side by side: normal, hover, pressed (or checked).
    void sprite(const QString &name, QSize size, const QString &glyph, Look third = Look::Pressed)
    {
        // For a 46 by 46 button the canvas is 138 by 46 and the frames begin at x = 0, 46 and 92.
        QPixmap pixmap = canvas(size.width() * 3, size.height());
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The order matters to style sheets that choose a frame by position, as the title bar does
        // with left, center and right.
        const Look looks[] = {Look::Normal, Look::Hover, third};
        for (int i = 0; i < 3; ++i)
            drawFace(p, QRect(QPoint(i * size.width(), 0), size), looks[i], glyph);
        p.end();
        save(name, pixmap);
    }

    // One face filling the whole picture, for a state that has a file of its own.
    void single(const QString &name, QSize size, const QString &glyph, Look look)
    {
        QPixmap pixmap = canvas(size.width(), size.height());
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        drawFace(p, QRect(QPoint(0, 0), size), look, glyph);
        p.end();
        save(name, pixmap);
    }

    void gradient(const QString &name, QSize size, QColor top, QColor bottom)
    {
        // Not cleared first, because the fill below covers each pixel.
        QPixmap pixmap(size);
        QPainter p(&pixmap);
        // Both end points have x = 0, so the colour changes only from top to bottom and a narrow
        // picture can be stretched sideways without a visible change.
        QLinearGradient g(0, 0, 0, size.height());
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.fillRect(pixmap.rect(), g);
        p.end();
        save(name, pixmap);
    }

    void text(const QString &name, QSize size, const QString &words, QColor background, QColor ink, int pixelSize)
    {
        QPixmap pixmap = canvas(size.width(), size.height());
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // A background with alpha 0, such as Qt::transparent for the logo, is not filled, and the
        // canvas stays see-through around the words.
        if (background.alpha())
            p.fillRect(pixmap.rect(), background);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(pixelSize);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(pixmap.rect(), Qt::AlignCenter, words);
        p.end();
        save(name, pixmap);
    }

    // Draws a small monitor whose screen has the given colour. The screen spans y = 4 to 22, the
    // stand continues from 22 to 27 and the foot lies at 28, so moving one part means moving the
    // others.
    void deviceMark(const QString &name, QColor screen)
    {
        QPixmap pixmap = canvas(32, 32);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(screen);
        p.drawRoundedRect(QRectF(3, 4, 26, 18), 3, 3);
        p.drawLine(16, 22, 16, 27);
        p.drawLine(9, 28, 23, 28);
        p.end();
        save(name, pixmap);
    }

private:
    void save(const QString &name, const QPixmap &pixmap)
    {
        // The suffix decides the file format, and an existing file of that name is overwritten.
        pixmap.save(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    QString m_folder;
};

}

int main(int argc, char *argv[])
{
    // QPixmap and text drawing need a QGuiApplication, even though no window is opened.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Creates missing parent folders too, since saving a pixmap does not create any.
    QDir().mkpath(folder);
    Painter paint(folder);

    const QSize tool(46, 46);
    const QSize column(83, 83);
    const QSize combine(82, 41);
    // Equals the title bar's button size, so one frame fills a button exactly.
    const QSize window(28, 28);

    // Left column: sprites and per-state images.
    const QList<QPair<QString, QString>> columnSprites = {
        {"measure", "Info"}, {"configure", "Sys"}, {"screenshot", "Shot"}, {"help", "?"}};
    // A sprite has no room for a fourth state, so the disabled face goes into its own file:
    // "measure" gives a picture of 249 by 83 and "measure_disabled" one of 83 by 83.
    for (const auto &entry : columnSprites) {
        paint.sprite(entry.first, column, entry.second);
        paint.single(entry.first + "_disabled", column, entry.second, Look::Disabled);
    }
    // Kept out of the list because its suffix is "_disable", not "_disabled".
    paint.sprite("filemanage", column, "Files");
    paint.single("filemanage_disable", column, "Files", Look::Disabled);
    // These two get four separate files instead of a sprite, and their "_checked" file is drawn
    // with the pressed look.
    for (const QString &name : {QStringLiteral("print"), QStringLiteral("save")}) {
        const QString glyph = name == "print" ? "Print" : "Save";
        paint.single(name, column, glyph, Look::Normal);
        paint.single(name + "_hover", column, glyph, Look::Hover);
        paint.single(name + "_checked", column, glyph, Look::Pressed);
        paint.single(name + "_disabled", column, glyph, Look::Disabled);
    }

    // Tool bar sprites; the start buttons also while checked.
    const QList<QPair<QString, QString>> toolSprites = {
        {"single", "1"},      {"integ_reset", "\u222B\u25A0"}, {"integ_set", "\u222B\u2026"},
        {"store_reset", "S\u25A0"}, {"store_set", "S\u2026"},  {"numeric", "123"},
        {"wave", "\u223F"},   {"vector", "\u2197"},           {"bar", "\u2581\u2583\u2585"},
        {"trend", "\u2571"},  {"start", "\u25B6"},            {"pause", "\u275A\u275A"},
        {"integ", "\u222B\u25B6"}, {"integ_pause", "\u222B\u275A"}, {"store", "S\u25B6"},
        {"store_pause", "S\u275A"}};
    for (const auto &entry : toolSprites) {
        // The third frame shows the checked look here, orange instead of dark blue.
        paint.sprite(entry.first, tool, entry.second, Look::Checked);
        paint.single(entry.first + "_disabled", tool, entry.second, Look::Disabled);
    }
    // Handled apart from the loop because of its size: a face of 82 by 41 makes a sprite of 246 by
    // 41.
    paint.sprite("combine", combine, "Combine", Look::Checked);
    paint.single("combine_disabled", combine, "Combine", Look::Disabled);

    // Each of the two states has its own normal, hover and disabled file, six in all.
    for (const auto &state : {qMakePair(QStringLiteral("indep_on"), QStringLiteral("I/On")),
                              qMakePair(QStringLiteral("indep_off"), QStringLiteral("I/Off"))}) {
        paint.single(state.first, tool, state.second, Look::Normal);
        paint.single(state.first + "_hover", tool, state.second, Look::Hover);
        paint.single(state.first + "_disabled", tool, state.second, Look::Disabled);
    }

    // Buttons with one image per state: normal, "_checked" (or "_check"), "_disabled".
    const QList<QPair<QString, QString>> stateButtons = {
        {"iec", "IEC"}, {"fft", "FFT"}, {"flicker", "Flk"}, {"more", "\u2026"},
        {"motor", "M"}, {"raw_data", "Raw"}, {"cycle", "Cyc"}, {"xy", "X-Y"}, {"lvrt", "LV"}};
    for (const auto &entry : stateButtons) {
        paint.single(entry.first, tool, entry.second, Look::Normal);
        paint.single(entry.first + "_checked", tool, entry.second, Look::Checked);
        paint.single(entry.first + "_disabled", tool, entry.second, Look::Disabled);
    }
    // Separate from the list above because the checked file ends in "_check".
    for (const auto &entry : {qMakePair(QStringLiteral("masterSlave"), QStringLiteral("M/S")),
                              qMakePair(QStringLiteral("replay"), QStringLiteral("\u21BA"))}) {
        paint.single(entry.first, tool, entry.second, Look::Normal);
        paint.single(entry.first + "_check", tool, entry.second, Look::Checked);
        paint.single(entry.first + "_disabled", tool, entry.second, Look::Disabled);
    }

    // Title bar buttons.
    paint.sprite("min", window, "\u2212");
    paint.sprite("normal", window, "\u25A1");
    paint.sprite("max", window, "\u2750");
    paint.sprite("close", window, "\u2715");

    // Device marks, backgrounds, icon and logo.
    paint.deviceMark("disconnected", QColor(170, 170, 170));
    paint.deviceMark("connected", QColor(60, 200, 90));
    // As high as the title bar, 30 pixels, so the gradient fits it without vertical stretching.
    paint.gradient("title_bar_background", QSize(16, 30), QColor(70, 90, 120), QColor(40, 55, 80));
    paint.gradient("left_background", QSize(16, 64), QColor(55, 70, 95), QColor(30, 40, 60));
    paint.gradient("tool_background", QSize(16, 64), QColor(55, 70, 95), QColor(30, 40, 60));
    paint.gradient("dialog_background", QSize(16, 16), QColor(245, 245, 245), QColor(225, 225, 225));
    paint.gradient("more_background", QSize(16, 64), QColor(55, 70, 95), QColor(30, 40, 60));
    paint.text("background", QSize(520, 300), "Zento Viewer", QColor(250, 250, 252), QColor(180, 190, 205), 48);
    paint.text("logo", QSize(96, 36), "ZENTO", Qt::transparent, QColor(230, 235, 245), 22);
    // Here the minimum font size applies: 20 * 0.42 = 8.4 is cut to 8 and raised to 9.
    paint.single("icon", QSize(20, 20), "Z", Look::Normal);
    return 0;
}
