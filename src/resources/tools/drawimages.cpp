// Draws the program's own simple images into the resource folder given as the
// first argument. Run by hand when an image changes; the PNGs are committed.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

const QColor Panel(0x36, 0x36, 0x36);
const QColor Deep(0x03, 0x1f, 0x3b);
const QColor Accent(0x15, 0x8f, 0xc0);
const QColor Orange(0xF3, 0x86, 0x53);
const QColor Muted(0xa8, 0xc7, 0xd3);
const QColor Grey(0x80, 0x80, 0x80);
const QColor Light(0xe6, 0xec, 0xf0);

QString root;

void save(const QString &name, int width, int height, const std::function<void(QPainter &, QRectF)> &draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, QRectF(0.5, 0.5, width - 1, height - 1));
    painter.end();
    const QString path = root + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "PNG");
}

void roundedBox(QPainter &p, const QRectF &r, const QColor &fill, const QColor &border, qreal radius = 4)
{
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

void gradientBox(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, const QColor &border)
{
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(QPen(border, 1));
    p.setBrush(gradient);
    p.drawRoundedRect(r, 3, 3);
}

void caption(QPainter &p, const QRectF &r, const QString &text, const QColor &color, int pixelSize)
{
    QFont font("Arial");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

void titleWithTab(QPainter &p, const QRectF &r, int tabWidth)
{
    gradientBox(p, r, Light, Muted, Accent);
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawRoundedRect(QRectF(r.left(), r.top(), tabWidth, r.height()), 3, 3);
}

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
        p.drawPath(tick);
    }
}

void switchPill(QPainter &p, const QRectF &r, bool on, bool enabled)
{
    const QColor track = !enabled ? Grey : on ? Accent : Panel.lighter(150);
    roundedBox(p, r.adjusted(1, 1, -1, -1), track, enabled ? Light : Grey, r.height() / 2 - 1);
    const qreal knob = r.height() - 6;
    const qreal x = on ? r.right() - knob - 3 : r.left() + 3;
    p.setPen(Qt::NoPen);
    p.setBrush(enabled ? Qt::white : Light);
    p.drawEllipse(QRectF(x, r.top() + 3, knob, knob));
    caption(p, on ? QRectF(r.left(), r.top(), r.width() - knob - 4, r.height())
                  : QRectF(r.left() + knob + 4, r.top(), r.width() - knob - 4, r.height()),
            on ? "ON" : "OFF", Qt::white, 10);
}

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
    static const char *names[] = {"1P2W", "1P3W", "3P3W", "3P4W", "3P3W(3V3A)"};
    static const int conductors[] = {2, 3, 3, 4, 3};
    const QColor frame = state == 2 ? Orange : state == 1 ? Accent : Grey;
    roundedBox(p, r.adjusted(3, 3, -3, -3), Panel, frame, 8);
    const int lines = conductors[picture - 1];
    const qreal top = r.top() + 40;
    const qreal step = (r.height() - 90) / (lines - 1);
    p.setPen(QPen(Light, 2));
    for (int i = 0; i < lines; ++i) {
        const qreal y = top + i * step;
        p.drawLine(QPointF(r.left() + 40, y), QPointF(r.right() - 40, y));
        p.setBrush(Deep);
        p.drawEllipse(QPointF(r.left() + 40, y), 8, 8);
        if (i < lines - 1) {
            p.setBrush(Accent);
            p.drawRect(QRectF(r.center().x() - 15, y - 8, 30, 16));
        }
    }
    caption(p, QRectF(r.left(), r.bottom() - 40, r.width(), 30), names[picture - 1], Qt::white, 16);
}

void functionIcon(QPainter &p, const QRectF &r, const QString &text, int state)
{
    const QColor fill = state == 0 ? Accent : state == 1 ? Orange : Grey;
    roundedBox(p, r.adjusted(2, 2, -2, -2), fill.darker(140), fill, 8);
    caption(p, r, text, state == 2 ? Light : Qt::white, text.size() > 3 ? 11 : 14);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
    save("Button/button_disabled.png", 100, 25, [](QPainter &p, QRectF r) { gradientBox(p, r, Grey, Panel, Grey); });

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

    static const char *states[] = {"normal", "hover", "selected"};
    for (int picture = 1; picture <= 5; ++picture) {
        for (int state = 0; state < 3; ++state) {
            save(QString("wiring/wiringMode%1_%2.png").arg(picture).arg(states[state]), 251, 191,
                 [picture, state](QPainter &p, QRectF r) { wiring(p, r, picture, state); });
        }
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
    };
    for (const Icon &icon : icons) {
        save(icon.path, 48, 48, [icon](QPainter &p, QRectF r) { functionIcon(p, r, icon.text, icon.state); });
    }
    return 0;
}
