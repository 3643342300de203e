#include "WinVector_Plotter.h"

#include "GcfgDataVector.h"
#include "GpckDataBasicItem.h"
#include "MeasureWindowHost.h"
#include "ScreenDpiAdapter.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "SplitterWidget.h"
#include "ValueFormat.h"
#include "WinNumeric.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ElementCount = 8;
constexpr int FirstGroupItem = GcfgDataVector::FirstGroupItem;
constexpr int ItemCount = GcfgDataVector::ItemCount;
constexpr int Margin = 2;
constexpr int FrameWidth = 2;
constexpr double GridStepFraction = 0.125;
constexpr int GridCircles = 3;
// The axes are 23/50 of the height long, 120 degrees apart: one straight up
// to 1/25 of the height, two down to 73/100 of it.
constexpr double AxisTopDivisor = 25.0;
constexpr double AxisLength = 23.0 / 50.0;
constexpr double AxisBottom = 73.0 / 100.0;
constexpr double SixtyDegrees = 1.0471975511966;
constexpr double CoordinateDivisor = 3.0;
constexpr double SingleFontDivisor = 45.0;
constexpr double DualFontDivisor = 30.0;
constexpr double TallPageFontDivisor = 23.0;
constexpr int PageBorder = 20;
constexpr double AnchorXDivisor = 25.0;
constexpr double AnchorYDivisor = 15.0;
constexpr double DualLowerAnchor = 39.0 * 0.015625;
constexpr double SingleLowerAnchor = 3.0 * 0.25;
constexpr int ScaleDigits = 4;
constexpr int ScaleDecimals = 3;
constexpr double ScaleNudge = 0.00001;
constexpr double LowFrequencyLimit = 0.000001;
constexpr int AngleDecimals = 2;
constexpr int UnbalanceDecimals = 4;
constexpr int PhaseCount = 3;

const QString Equals = QStringLiteral("  =  ");
const QString Degree = QStringLiteral(" °");
const QString LowFrequencyError = QStringLiteral("error");
const QString ErrorText = QStringLiteral("Error");

const QColor &tableColour(int key)
{
    static const QColor colours[WinVector_Plotter::ColourCount] = {
        QColor(QStringLiteral("#EFEA3A")), QColor(QStringLiteral("#6AB82D")), QColor(QStringLiteral("#AB539B")),
        QColor(QStringLiteral("#71C7D5")), QColor(QStringLiteral("#E71F19")), QColor(QStringLiteral("#EB5F1A")),
        QColor(QStringLiteral("#157339")), QColor(QStringLiteral("#898989")), QColor(QStringLiteral("#1E62AB")),
        QColor(QStringLiteral("#E95786")), QColor(QStringLiteral("#6F4598")), QColor(QStringLiteral("#E7A94D")),
        QColor(QStringLiteral("#00A29A")), QColor(QStringLiteral("#F09495")), QColor(QStringLiteral("#00A0E9")),
        QColor(QStringLiteral("#C9A8CB")), QColor(QStringLiteral("#7681BE")), QColor(QStringLiteral("#E4007F")),
        QColor(Qt::white)};
    return colours[key];
}

int voltageKey(int element)
{
    return 2 * element;
}

int currentKey(int element)
{
    return 2 * element + 1;
}

bool isElement(int item)
{
    return item >= 0 && item < ElementCount;
}

bool isGroup(int item)
{
    return item >= FirstGroupItem && item < ItemCount;
}

QString lowerKey(QLatin1String format, int index)
{
    return QString(format).arg(index).toLower();
}

QVariant setting(const QString &key, const QVariant &defaultValue)
{
    const Settings *settings = Settings::instance();
    return settings ? settings->value(key, defaultValue) : defaultValue;
}

} // namespace

WinVector_Plotter::WinVector_Plotter(QWidget *parent, MeasureWindowHost *host)
    : QWidget(parent)
    , m_host(host)
    , m_font(QStringLiteral("ubuntu"))
    , m_holdKey(QString(SettingsKeys::SysHoldState).toLower())
    , m_lowFrequencyKey(QString::fromLatin1(LowFrequencyKey).toLower())
{
    for (int element = 0; element < ElementCount; ++element) {
        m_wiringIdKeys[element] = lowerKey(SettingsKeys::ElementWiringIdFormat, element);
        m_wiringTypeKeys[element] = lowerKey(SettingsKeys::ElementWiringTypeFormat, element);
    }
}

WinVector_Plotter::~WinVector_Plotter() = default;

QColor WinVector_Plotter::colourOf(int key)
{
    return key >= 0 && key < ColourCount ? tableColour(key) : QColor();
}

QString WinVector_Plotter::formatScaleValue(float value)
{
    double x = double(value);
    // Keeps a round full scale in the lower decade, as the instrument shows it.
    if (x >= 1.0 && x <= 1000.0)
        x -= ScaleNudge;
    return formatDisplayValue(x, ScaleDigits, ScaleDecimals);
}

QString WinVector_Plotter::formatPllFrequency(float frequency)
{
    if (std::fabs(double(frequency)) <= LowFrequencyLimit
        && setting(QString::fromLatin1(LowFrequencyKey), 0).toString() == LowFrequencyError)
        return ErrorText;
    return formatWithResolution(double(frequency)) + QStringLiteral(" Hz");
}

QString WinVector_Plotter::formatWithResolution(double value)
{
    const int digits = displayResolution();
    return formatDisplayValue(value, digits, digits - 1);
}

QString WinVector_Plotter::formatPowerFactor(float lambda)
{
    if (std::fabs(double(lambda)) > 1.0)
        return ErrorText;
    const QString text = QString::number(double(lambda), 'f', displayResolution() - 1);
    return text == QLatin1String("nan") ? ErrorText : text;
}

void WinVector_Plotter::setPenKey(int key)
{
    // A key outside the table keeps the pen's colour.
    if (key >= 0 && key < ColourCount)
        m_pen.setColor(tableColour(key));
    m_pen.setStyle(key == 0 || key == FlaggedKey ? Qt::DotLine : Qt::SolidLine);
    m_pen.setWidth(1);
    m_painter.setPen(m_pen);
}

void WinVector_Plotter::setNeutralPen()
{
    m_pen.setColor(neutralColour());
    m_pen.setStyle(Qt::SolidLine);
    m_pen.setWidth(1);
    m_painter.setPen(m_pen);
}

void WinVector_Plotter::paintEvent(QPaintEvent *event)
{
    const GcfgDataVector *model = GcfgDataVector::instance();
    if (!event || !model)
        return;
    m_painter.begin(this);
    m_width = float(rect().width());
    m_height = float(rect().height());
    const float uCoefficient = model->voltScale(m_index);
    const float iCoefficient = model->scalesLinked(m_index) ? uCoefficient : model->currentScale(m_index);
    const int item = model->itemGroupIndex(m_index);

    float uPeak = 0.0f;
    float iPeak = 0.0f;
    if (isElement(item)) {
        GcfgDataVector::elementRanges(item, &uPeak, &iPeak);
    } else if (isGroup(item)) {
        uPeak = model->groupSnapshot(m_index).voltageRange;
        iPeak = model->groupSnapshot(m_index).currentRange;
    }
    const float uFullScale = uCoefficient > 0.0f ? uPeak / uCoefficient : 0.0f;
    const float iFullScale = iCoefficient > 0.0f ? iPeak / iCoefficient : 0.0f;

    m_painter.fillRect(QRect(Margin, Margin, int(m_width) - 2 * Margin, int(m_height) - 2 * Margin),
                       QBrush(Qt::black, Qt::SolidPattern));
    drawGrid();
    checkHeldWiring(*model, item);
    // Items the settings name outside the tables draw grid and scales only.
    if (isElement(item))
        drawElementVectors(*model, item, uCoefficient, iCoefficient);
    else if (isGroup(item) && !m_held.differs)
        drawGroupVectors(*model, uCoefficient, iCoefficient);

    layoutTexts(*model);
    drawScaleLabels(uFullScale, iFullScale);
    if (model->vectorInfoOn()) {
        if (isElement(item))
            drawElementBlocks(*model, item);
        else if (isGroup(item))
            drawGroupBlocks(*model, item);
    }
    m_painter.end();
}

void WinVector_Plotter::drawGrid()
{
    m_pen.setColor(Qt::darkGray);
    m_pen.setWidth(FrameWidth);
    m_pen.setStyle(Qt::SolidLine);
    m_painter.setPen(m_pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRect(QPoint(0, 0), QPoint(int(m_width) - 1, int(m_height) - 1)));

    m_pen.setColor(Qt::white);
    m_pen.setWidth(1);
    m_pen.setStyle(Qt::DotLine);
    m_painter.setPen(m_pen);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    const QPoint centre(int(m_width * 0.5f), int(m_height * 0.5f));
    const int step = int(double(m_height) * GridStepFraction);
    for (int circle = 1; circle <= GridCircles; ++circle)
        m_painter.drawEllipse(centre, circle * step, circle * step);
    const double w = double(m_width);
    const double h = double(m_height);
    const QPointF origin(centre);
    const double reach = std::sin(SixtyDegrees) * h * AxisLength;
    m_painter.drawLine(QLineF(origin, QPointF(w * 0.5, h / AxisTopDivisor)));
    m_painter.drawLine(QLineF(origin, QPointF(w * 0.5 + reach, h * AxisBottom)));
    m_painter.drawLine(QLineF(origin, QPointF(w * 0.5 - reach, h * AxisBottom)));
}

void WinVector_Plotter::checkHeldWiring(const GcfgDataVector &model, int item)
{
    m_held = HeldWiring();
    if (!setting(m_holdKey, false).toBool() || !isGroup(item))
        return;
    const int heldGroup = item - FirstGroupItem + 1;
    for (int element = 0; element < ElementCount; ++element) {
        if (setting(m_wiringIdKeys[element], 0).toInt() != heldGroup)
            continue;
        if (m_held.count < 4)
            m_held.elements[m_held.count] = element;
        ++m_held.count;
    }
    m_held.count = std::min(m_held.count, 4);
    m_held.wiringType = m_held.count == 0 ? 0 : setting(m_wiringTypeKeys[m_held.elements[0]], 0).toInt();
    const VectorGroupSnapshot &group = model.groupSnapshot(m_index);
    m_held.differs = m_held.wiringType != group.wiringType;
    for (int member = 0; member < m_held.count && !m_held.differs; ++member)
        m_held.differs = m_held.elements[member] != group.members[member];
}

void WinVector_Plotter::drawLine(const VectorLine &line, float coefficient)
{
    const auto scaled = [coefficient](float n) { return float(double(n) * double(coefficient) / CoordinateDivisor); };
    const double radius = double(m_height) * 3.0 * GridStepFraction;
    const double cx = double(m_width) * 0.5;
    const double cy = double(m_height) * 0.5;
    const float x1 = float(cx + double(scaled(line.x1)) * radius);
    const float y1 = float(cy - double(scaled(line.y1)) * radius);
    const float x2 = float(cx + double(scaled(line.x2)) * radius);
    const float y2 = float(cy - double(scaled(line.y2)) * radius);
    // A coordinate that is no number has no pixel.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    m_painter.drawLine(QLine(int(x1), int(y1), int(x2), int(y2)));
}

void WinVector_Plotter::drawElementVectors(const GcfgDataVector &model, int element, float uCoefficient,
                                           float iCoefficient)
{
    const VectorElementSnapshot &snapshot = model.elementSnapshot(m_index);
    setPenKey(snapshot.voltage.flag ? FlaggedKey : voltageKey(element));
    drawLine(snapshot.voltage, uCoefficient);
    setPenKey(snapshot.current.flag ? FlaggedKey : currentKey(element));
    drawLine(snapshot.current, iCoefficient);
}

void WinVector_Plotter::drawGroupVectors(const GcfgDataVector &model, float uCoefficient, float iCoefficient)
{
    const VectorGroupSnapshot &group = model.groupSnapshot(m_index);
    const int layout = group.layout;
    if (layout < VectorGroupSnapshot::LayoutAll || layout > VectorGroupSnapshot::LayoutTwoPairs)
        return;
    for (int slot = 0; slot < VectorGroupSnapshot::SlotCount; ++slot) {
        const VectorLine &line = group.lines[slot];
        const bool voltage = slot < PhaseCount;
        const float coefficient = voltage ? uCoefficient : iCoefficient;
        if (line.flag) {
            setPenKey(FlaggedKey);
        } else {
            // Layout 3 leaves the third phase out; every other layout pens a
            // voltage slot by its own member, so none reads before the members.
            if (layout == VectorGroupSnapshot::LayoutTwoPairs && (slot == 2 || slot == 5))
                continue;
            const int member = group.members[voltage ? slot : slot - PhaseCount];
            setPenKey(voltage ? voltageKey(member) : currentKey(member));
        }
        drawLine(line, coefficient);
    }
}

void WinVector_Plotter::layoutTexts(const GcfgDataVector &model)
{
    const bool dual = model.vectorScreens() == 2;
    const double scaling = double(ScreenDpiAdapter::scalingFactor());
    const double h = double(m_height);
    const double w = double(m_width);
    double pointSize = (dual ? h / DualFontDivisor : h / SingleFontDivisor) / scaling;
    if (dual && m_host) {
        if (const QWidget *page = m_host->splitScreen()) {
            if ((page->height() - PageBorder) * 0.5 > h)
                pointSize = h / TallPageFontDivisor / scaling;
        }
    }
    if (pointSize > 0.0)
        m_font.setPointSizeF(pointSize);
    m_painter.setFont(m_font);
    const int top = int(h / AnchorYDivisor);
    const int lower = int(h * (dual ? DualLowerAnchor : SingleLowerAnchor));
    const int left = int(w / AnchorXDivisor);
    const int right = int(w * 3.0 * 0.25);
    m_anchors = {QPoint(left, top), QPoint(right, top), QPoint(right, lower), QPoint(left, lower)};
}

void WinVector_Plotter::drawScaleLabels(float uFullScale, float iFullScale)
{
    if (uFullScale == 0.0f && iFullScale == 0.0f)
        return;
    setNeutralPen();
    const QFontMetrics metrics(m_font);
    const QString voltage = formatScaleValue(uFullScale) + QLatin1Char('V');
    const QString current = formatScaleValue(iFullScale) + QLatin1Char('A');
    const int x = int((m_width - float(metrics.horizontalAdvance(voltage))) * 0.5f);
    const int y = int(m_height / 15.0f);
    m_painter.drawText(QPointF(x, y), voltage);
    m_painter.drawText(QPointF(x, y + metrics.height()), current);
}

QString WinVector_Plotter::readingValue(int row, int element, float value) const
{
    static const char *const Units[ReadingRows] = {"V", "A", "W", "VA", "var", "", " °"};
    const QString unit = QString::fromUtf8(Units[row]);
    switch (row) {
    case 5:
        return formatPowerFactor(value) + unit;
    case 6:
        return formatFixedMaxSixDecimals(double(value), AngleDecimals) + unit;
    default: {
        const int kind = std::min(row, 2);
        const WinNumeric *numeric = WinNumeric::current();
        return numeric ? numeric->formatMeasureValue(double(value), false, element, kind, false, unit)
                       : InvalidValueMark;
    }
    }
}

void WinVector_Plotter::drawReadings(QPoint anchor, int element, const float *values)
{
    static const char *const Labels[ReadingRows] = {"U%1(1)", "I%1(1)", "P%1(1)", "S%1(1)",
                                                    "Q%1(1)", "λ%1(1)", "φ%1(1)"};
    const QFontMetrics metrics(m_font);
    QString labels[ReadingRows];
    int widest = 0;
    for (int row = 0; row < ReadingRows; ++row) {
        labels[row] = QString::fromUtf8(Labels[row]).arg(element + 1);
        widest = std::max(widest, metrics.boundingRect(labels[row]).width());
    }
    const auto rowPen = [this, element](int row) {
        if (row == 0)
            setPenKey(voltageKey(element));
        else if (row == 1)
            setPenKey(currentKey(element));
        else
            setNeutralPen();
    };
    const int lineHeight = metrics.height();
    for (int row = 0; row < ReadingRows; ++row) {
        rowPen(row);
        m_painter.drawText(QPointF(anchor.x(), anchor.y() + row * lineHeight), labels[row]);
    }
    for (int row = 0; row < ReadingRows; ++row) {
        rowPen(row);
        const QString value = values ? Equals + readingValue(row, element, values[row]) : Equals + InvalidValueMark;
        m_painter.drawText(QPointF(anchor.x() + widest, anchor.y() + row * lineHeight), value);
    }
}

int WinVector_Plotter::drawBlock(QPoint anchor, const QStringList &labels, const QStringList &values,
                                 int firstValueRow)
{
    const QFontMetrics metrics(m_font);
    const int lineHeight = metrics.height();
    int widest = 0;
    int row = 0;
    for (const QString &label : labels) {
        if (label.isEmpty())
            continue;
        widest = std::max(widest, metrics.boundingRect(label).width());
        m_painter.drawText(QPointF(anchor.x(), anchor.y() + row++ * lineHeight), label);
    }
    row = firstValueRow;
    for (const QString &value : values) {
        if (value.isEmpty())
            continue;
        m_painter.drawText(QPointF(anchor.x() + widest, anchor.y() + row++ * lineHeight), value);
    }
    return widest;
}

void WinVector_Plotter::drawElementBlocks(const GcfgDataVector &model, int element)
{
    const VectorElementSnapshot &snapshot = model.elementSnapshot(m_index);
    const QString number = QString::number(element + 1);
    const QStringList titles = {QStringLiteral("Element") + number,
                                QStringLiteral("PLLE") + number + QLatin1Char(':') + model.elementPllSourceName(m_index),
                                QStringLiteral("φU%1-I%1").arg(number)};
    const QStringList values = {Equals + formatPllFrequency(snapshot.pllFrequency),
                                Equals + formatFixedMaxSixDecimals(double(snapshot.phaseUI), AngleDecimals) + Degree};
    setNeutralPen();
    drawBlock(m_anchors[0], titles, values, 1);
    drawReadings(m_anchors[1], element, snapshot.values);
}

void WinVector_Plotter::drawGroupBlocks(const GcfgDataVector &model, int item)
{
    const VectorGroupSnapshot &group = model.groupSnapshot(m_index);
    const bool held = m_held.differs;
    const int *members = held ? m_held.elements : group.members;
    const int count = std::min(held ? m_held.count : group.memberCount, MemberBlocks);
    if (count <= 0)
        return;

    const auto phaseName = [members](QChar quantity, int member) {
        return QStringLiteral("φU%1-%2%3").arg(members[0] + 1).arg(quantity).arg(members[member] + 1);
    };
    QStringList names = {QStringLiteral("Wiring    "),
                         QStringLiteral("PLLΣ") + QLatin1Char(char('A' + item - FirstGroupItem)) + QLatin1Char(':')
                             + model.groupPllSourceName(m_index),
                         phaseName(QLatin1Char('I'), 0),
                         phaseName(QLatin1Char('I'), 1),
                         phaseName(QLatin1Char('I'), 2),
                         phaseName(QLatin1Char('U'), 1),
                         phaseName(QLatin1Char('U'), 2),
                         QStringLiteral("Unb(-)"),
                         QStringLiteral("Unb(0)")};
    QStringList values;
    if (held) {
        for (int value = 0; value < 8; ++value)
            values << Equals + InvalidValueMark;
    } else {
        values << Equals + formatPllFrequency(group.pllFrequency);
        for (int slot : {3, 4, 5, 1, 2})
            values << Equals + formatFixedMaxSixDecimals(double(group.angles[slot]), AngleDecimals) + Degree;
        values << Equals + QString::number(double(group.unbalanceNegative), 'f', UnbalanceDecimals)
                          + QStringLiteral(" %");
        values << Equals + QString::number(double(group.unbalanceZero), 'f', UnbalanceDecimals) + QStringLiteral(" %");
    }

    // Names 4 and 6 (against the third member) and the unbalances hold only for three phases.
    enum { ThirdCurrentName = 4, ThirdVoltageName = 6, UnbNegativeName = 7, UnbZeroName = 8 };
    const auto clear = [&names, &values](int name) {
        names[name].clear();
        values[name - 1].clear();
    };
    const int wiring = held ? m_held.wiringType : group.wiringType;
    QString wiringText;
    switch (wiring) {
    case Wiring1P3W:
    case Wiring3P3W:
        wiringText = Equals + (wiring == Wiring1P3W ? QStringLiteral("1P3W") : QStringLiteral("3P3W"));
        for (int name : {ThirdCurrentName, ThirdVoltageName, UnbNegativeName, UnbZeroName})
            clear(name);
        break;
    case Wiring3P3W3V3A:
        wiringText = Equals + QStringLiteral("3V3A");
        clear(UnbZeroName);
        if (std::isnan(group.unbalanceNegative))
            values[UnbNegativeName - 1] = Equals + InvalidValueMark;
        break;
    case Wiring3P4W:
        wiringText = Equals + QStringLiteral("3P4W");
        break;
    default:
        break;
    }

    for (int member = 0; member < count; ++member)
        drawReadings(m_anchors[std::size_t(member + 1)], members[member], held ? nullptr : group.memberValues[member]);
    setNeutralPen();
    const int valueColumn = drawBlock(m_anchors[0], names, values, 1);
    if (!wiringText.isEmpty())
        m_painter.drawText(QPointF(m_anchors[0].x() + valueColumn, m_anchors[0].y()), wiringText);
}
