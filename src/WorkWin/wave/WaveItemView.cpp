#include "WaveItemView.h"

#include "GcfgDataWave.h"
#include "GcfgDataWaveOperation.h"
#include "ValueFormat.h"
#include "WaveCommands.h"
#include "WaveItemWidget.h"

namespace {

constexpr int ElementRows = 8;
// Rows count from 0 here: 0 to 7 are elements, 8 is the motor, and what follows is math.
constexpr int MotorRow = 8;
constexpr double PercentScale = 100.0;

// Per command kind: U and I lines of an element, torque, speed, Math1, Math2.
struct ItemCommandSet
{
    QLatin1String voltage;
    QLatin1String current;
    QLatin1String torque;
    QLatin1String speed;
    QLatin1String math1;
    QLatin1String math2;
};

// The sets are built on the first call and then reused. Position is what default yields, so a new
// kind would get position commands until it has a case.
const ItemCommandSet &commandSet(WaveItemView::ItemCommand kind)
{
    using namespace WaveCommands;
    static const ItemCommandSet display{ShowVoltage, ShowCurrent, ShowTorque, ShowSpeed, ShowMath1, ShowMath2};
    static const ItemCommandSet zoom{ZoomVoltage, ZoomCurrent, ZoomTorque, ZoomSpeed, ZoomMath1, ZoomMath2};
    static const ItemCommandSet position{PositionVoltage, PositionCurrent, PositionTorque,
                                         PositionSpeed,   PositionMath1,   PositionMath2};
    switch (kind) {
    case WaveItemView::ItemCommand::Display:
        return display;
    case WaveItemView::ItemCommand::Zoom:
        return zoom;
    default:
        return position;
    }
}

// Formulas count from 1; callers treat every other number as the second formula.
bool isFirstMath(int formula)
{
    return formula == 1;
}

} // namespace

WaveItemView::WaveItemView()
    : WavePageView(WavePages::Item)
{
    // Called here and not in a base constructor, where the virtual widget() would not yet reach
    // this class's override.
    initView();
}

int WaveItemView::widget()
{
    // The constructor has already built the form through initView(), so a later call must not
    // build a second one.
    if (m_widget)
        return 0;
    auto *page = new WaveItemWidget;
    m_widget = page;
    connect(page, &WaveItemWidget::allOnOffChanged, this, &WaveItemView::onAllOnOffChanged);
    connect(page, &WaveItemWidget::itemCheckStateChanged, this, &WaveItemView::onItemCheckStateChanged);
    connect(page, &WaveItemWidget::zoomChanged, this, &WaveItemView::onZoomChanged);
    connect(page, &WaveItemWidget::positionChanged, this, &WaveItemView::onPositionChanged);
    connect(page, &WaveItemWidget::mathExpressionChanged, this, &WaveItemView::onMathExpressionChanged);
    connect(page, &WaveItemWidget::mathRangeChanged, this, &WaveItemView::onMathRangeChanged);
    connect(page, &WaveItemWidget::mathRangeDivChanged, this, &WaveItemView::onMathRangeDivChanged);
    connect(page, &WaveItemWidget::mathUnitChanged, this, &WaveItemView::onMathUnitChanged);
    connect(page, &WaveItemWidget::mathLabelChanged, this, &WaveItemView::onMathLabelChanged);
    connect(page, &WaveItemWidget::constantChanged, this, &WaveItemView::onConstantChanged);
    return 0;
}

void WaveItemView::onShow()
{
    page<WaveItemWidget>()->retranslate();
}

QString WaveItemView::itemCommand(ItemCommand kind, int index, const QString &value)
{
    const ItemCommandSet &set = commandSet(kind);
    // Two indexes share a row: 5 is row 2, odd, so the current of element 3; 16 is row 8, torque;
    // 19 is row 9, Math2.
    const int row = index / 2;
    const bool voltageLine = index % 2 == 0;
    if (row < ElementRows)
        return QString(voltageLine ? set.voltage : set.current).arg(row + 1).arg(value);
    if (row == MotorRow)
        return QString(voltageLine ? set.torque : set.speed).arg(value);
    return QString(voltageLine ? set.math1 : set.math2).arg(value);
}

void WaveItemView::onAllOnOffChanged(int index)
{
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->slotWaveItemAllItem(QVariant(), index);
}

void WaveItemView::onItemCheckStateChanged(int index, bool checked)
{
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->setWaveItemVisible(index, checked);
    sendCommand(itemCommand(ItemCommand::Display, index, checked ? QStringLiteral("1") : QStringLiteral("0")));
}

void WaveItemView::onZoomChanged(int index, const QString &zoom)
{
    if (GcfgDataWave *wave = GcfgDataWave::instance()) {
        if (index % 2 == 0)
            wave->setVoltScaling(index / 2, zoom.toDouble());
        else
            wave->setCurScaling(index / 2, zoom.toDouble());
    }
    sendCommand(itemCommand(ItemCommand::Zoom, index, zoom));
}

void WaveItemView::onPositionChanged(int index, const QString &position)
{
    // The form works in percent and the model in fractions: 25.00 is stored as 0.25, while the
    // command still carries 25.00.
    const double fraction = position.toDouble() / PercentScale;
    if (GcfgDataWave *wave = GcfgDataWave::instance()) {
        if (index % 2 == 0)
            wave->setVoltOffsetRate(index / 2, fraction);
        else
            wave->setCurOffsetRate(index / 2, fraction);
    }
    sendCommand(itemCommand(ItemCommand::Position, index, position));
}

// Only the model is told; neither this slot nor onMathRangeDivChanged() sends a command itself.
void WaveItemView::onMathExpressionChanged(int index, const QString &expression)
{
    GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance();
    if (!operation)
        return;
    if (isFirstMath(index))
        operation->setExpression1(expression);
    else
        operation->setExpression2(expression);
}

void WaveItemView::onMathRangeChanged(int index, int range)
{
    if (GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance())
        operation->setScaleStatus(index - 1, range);
    // The command counts from 1 where the model counts from 0: range 0 goes out as 1, and range 1
    // as 2.
    sendCommand(QString(WaveCommands::MathScalingMode).arg(index).arg(range + 1));
}

void WaveItemView::onMathRangeDivChanged(int index, const QString &rangeDiv)
{
    GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance();
    if (!operation)
        return;
    if (isFirstMath(index))
        operation->setWaveOperateRangeNum1(rangeDiv, 0);
    else
        operation->setWaveOperateRangeNum2(rangeDiv, 0);
}

void WaveItemView::onMathUnitChanged(int index, const QString &unit)
{
    if (GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance()) {
        if (isFirstMath(index))
            operation->setWaveOperateUnit1(unit, 0);
        else
            operation->setWaveOperateUnit2(unit, 0);
    }
    // The free text is substituted last, so a percent sign and digit inside it are not taken for a
    // marker.
    sendCommand(QString(WaveCommands::MathUnit).arg(index).arg(quoteText(unit)));
}

void WaveItemView::onMathLabelChanged(int index, const QString &label)
{
    if (GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance()) {
        if (isFirstMath(index))
            operation->setWaveOperateMark1(label, 0);
        else
            operation->setWaveOperateMark2(label, 0);
    }
    sendCommand(QString(WaveCommands::MathLabel).arg(index).arg(quoteText(label)));
}

void WaveItemView::onConstantChanged(int index, const QString &constant)
{
    // The third constant is stored at 2 but sent as 3.
    if (GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance())
        operation->setConstant(index - 1, constant);
    sendCommand(QString(WaveCommands::MathConstant).arg(index).arg(constant));
}
