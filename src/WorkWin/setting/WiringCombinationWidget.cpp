/*
 * Shows eight columns of wiring controls and records which elements form a group. A click stores
 * the chosen wiring as the pending request and emits it; onWiringModeFeedback() later applies
 * whatever is pending. onInitWiring() fills the same pending fields and calls that slot itself, so
 * stored groups are drawn and recorded by the same path. groupSizes and groupModes are keyed by a
 * group's first element, counted from 1, while wiringModeChanged and deltaChanged count from 0.
 */
#include "WiringCombinationWidget.h"

#include "ComboBox.h"
#include "WidgetLook.h"
#include "WiringMode.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr const char *Context = "WiringCombinationWidget";
constexpr int ColumnLeft = 148;
constexpr int ColumnStep = 70;
constexpr QSize ControlSize(63, 19);
// Widths of a group's first label and delta button by its number of elements.
constexpr int TwoElementWidth = 131;
// Both widths stay inside the columns they cover: 131 of 70 + 63 = 133 for two, 199 of 2 * 70 + 63
// = 203 for three.
constexpr int ThreeElementWidth = 199;
constexpr int CombinationButtonTop = 15;
constexpr int WiringLabelTop = 44;
constexpr int DeltaButtonTop = 73;
constexpr int CompensationBoxTop = 110;
// Must not be less than the largest result of groupSizeOf(), or onInitWiring() would refuse groups
// that the pop-up can request.
constexpr int MaxGroupSize = 3;

// Each of these, followed by the element number, is a control's object name. senderElement() cuts
// off the same prefix to get the number back, so both uses must share one constant.
constexpr const char *CombinationPrefix = "wiringCombination";
constexpr const char *DeltaPrefix = "wiringButton";
constexpr const char *CompensationPrefix = "connectionCompensation";

constexpr const char *SingleText = "1P2W";
constexpr const char *NoDeltaText = "----";
constexpr const char *DifferenceText = "Difference";
constexpr const char *To3V3AText = "3P3W->3V3A";

const char CombinationButtonStyle[] =
    "QPushButton{border-image: url(:/Measure/Wiring_input_n.png); color:white;} "
    "QPushButton:disabled{border-image: url(:/Measure/Wiring_input_d.png);}";
const char WiringLabelStyle[] = "QLabel{border-image: url(:/Measure/Wiring_input_n.png); color:white;} "
                                "QLabel:disabled{border-image: url(:/Measure/Wiring_input_d.png);}";
const char DeltaButtonStyle[] = "QPushButton {border-image: url(:/Measure/Wiring_input_n.png); color:white;} "
                                "QPushButton:disabled{border-image: url(:/Measure/Wiring_input_d.png);}";
const char TitleStyle[] = "background-image: url(:/Measure/Wiring_title.png); border-radius:5px;color:white;";
// As wide as the 720-px form leaves right of the divider's 15-px start.
const char DividerStyle[] =
    "border-image: url(:/sys/line.png);max-width:705;min-width:705;max-height:2;min-height:2";

// Number of neighbouring elements a wiring takes up. Mode1P2W, ModeStored1P2W and unknown values
// count as one element.
int groupSizeOf(int mode)
{
    switch (mode) {
    case WiringCombinationWidget::Mode1P3W:
    case WiringCombinationWidget::Mode3P3W: return 2;
    case WiringCombinationWidget::Mode3V3A:
    case WiringCombinationWidget::Mode3P4W: return 3;
    default: return 1;
    }
}

QLabel *titleStyleLabel(QWidget *parent, const QRect &place, const char *style)
{
    auto *label = new QLabel(parent);
    label->setGeometry(place);
    label->setStyleSheet(QLatin1String(style));
    label->setFont(WidgetLook::font(WidgetLook::SmallPixelSize));
    label->setAlignment(WidgetLook::Centred);
    return label;
}

} // namespace

WiringCombinationWidget::WiringCombinationWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(StripHeight);
    for (int element = 1; element <= ElementCount; ++element) {
        const int left = ColumnLeft + ColumnStep * (element - 1);
        auto *combination = new QPushButton(QString::number(element), this);
        combination->setObjectName(QLatin1String(CombinationPrefix) + QString::number(element));
        combination->setGeometry(QRect(QPoint(left, CombinationButtonTop), ControlSize));
        combination->setStyleSheet(QLatin1String(CombinationButtonStyle));
        combinationButtons << combination;

        auto *label = new QLabel(QLatin1String(SingleText), this);
        label->setObjectName(QStringLiteral("wiringCombinationLabel%1").arg(element));
        label->setGeometry(QRect(QPoint(left, WiringLabelTop), ControlSize));
        label->setAlignment(WidgetLook::Centred);
        label->setStyleSheet(QLatin1String(WiringLabelStyle));
        wiringLabels << label;

        auto *delta = new QPushButton(QStringLiteral("---"), this);
        delta->setObjectName(QLatin1String(DeltaPrefix) + QString::number(element));
        delta->setCheckable(true);
        delta->setGeometry(QRect(QPoint(left, DeltaButtonTop), ControlSize));
        delta->setStyleSheet(QLatin1String(DeltaButtonStyle));
        deltaButtons << delta;

        auto *compensation = new ComboBox(this);
        compensation->setObjectName(QLatin1String(CompensationPrefix) + QString::number(element));
        compensation->setGeometry(QRect(QPoint(left, CompensationBoxTop), ControlSize));
        compensation->addItems({QStringLiteral("OFF"), QStringLiteral("U_I"), QStringLiteral("I_U")});
        compensationBoxes << compensation;
    }

    wiringModePopup = new WiringMode;
    wiringModePopup->hide();
    titleLabel = titleStyleLabel(this, QRect(15, 15, 123, 30), TitleStyle);
    // The divider is not changed later, so its pointer is not kept; the strip owns it as its
    // parent.
    titleStyleLabel(this, QRect(15, 100, 610, 2), DividerStyle);
    compensationTitleLabel = titleStyleLabel(this, QRect(15, 109, 123, 30), TitleStyle);
    retranslate();

    // Connected last: adding the first item to an empty combo box moves its index from -1 to 0,
    // which would otherwise be reported as a choice of the user.
    for (int element = 0; element < ElementCount; ++element) {
        connect(combinationButtons.at(element), &QPushButton::clicked, this,
                &WiringCombinationWidget::onWiringCombinationButtonClicked);
        connect(deltaButtons.at(element), &QPushButton::pressed, this, &WiringCombinationWidget::onWiringButtonPressed);
        connect(compensationBoxes.at(element), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &WiringCombinationWidget::onConnectCompensationIndex);
    }
}

// The pop-up has no parent: it is the strip's own.
WiringCombinationWidget::~WiringCombinationWidget()
{
    delete wiringModePopup;
}

void WiringCombinationWidget::retranslate()
{
    titleLabel->setText(QCoreApplication::translate(Context, "Wiring\nCombination"));
    compensationTitleLabel->setText(QCoreApplication::translate(Context, "Connection\nCompensation"));
}

int WiringCombinationWidget::senderElement(const char *prefix) const
{
    const QObject *source = sender();
    if (!source)
        return 0;
    // From "wiringButton5" the 12 characters of the prefix are dropped and 5 remains. A rest that
    // is empty or no number gives 0, which the calling slots reject by their range check.
    return source->objectName().mid(int(qstrlen(prefix))).toInt();
}

void WiringCombinationWidget::onWiringCombinationButtonClicked()
{
    const int mode = wiringModePopup->selectMode();
    // Leaving the pop-up without a wiring keeps the earlier pending values and emits nothing.
    if (mode == WiringMode::NoWiring)
        return;
    const int element = senderElement(CombinationPrefix);
    if (element < 1 || element > ElementCount)
        return;
    // Stored before the signal goes out, because a directly connected receiver may give its
    // feedback while emit is still running. A 3P4W request on element 3 stores start 3 and count
    // 3, and emits (2, 4). There is room for one request, so a newer one replaces it.
    pendingStart = element;
    pendingMode = mode;
    pendingStartIndex = element - 1;
    pendingCount = groupSizeOf(mode);
    emit wiringModeChanged(element - 1, mode);
}

void WiringCombinationWidget::onWiringModeFeedback(bool result, ZentoDeltaCalculateType deltaType)
{
    // A refused request leaves the display and the records as they were.
    if (!result)
        return;
    const int first = pendingStart;
    const int mode = pendingMode;
    // A request never runs past the last element; the model refuses such a
    // group, and the strip does not rely on it.
    const int count = qMin(pendingCount, ElementCount - first + 1);
    // Dissolves each recorded group that the new one touches, so recorded groups never overlap.
    // With a group on 3 and 4, a new one on 4 to 6 dissolves the old group at element 4, and
    // element 3 becomes single again. The break is needed because dissolveGroup() removes the
    // entry the iterator stands on.
    for (int offset = 0; offset < count && !groupSizes.isEmpty(); ++offset) {
        const int element = first + offset;
        for (auto group = groupSizes.cbegin(); group != groupSizes.cend(); ++group) {
            if (element >= group.key() && element < group.key() + group.value()) {
                dissolveGroup(group.key());
                break;
            }
        }
    }
    QLabel *label = wiringLabels.at(first - 1);
    QPushButton *delta = deltaButtons.at(first - 1);
    // A single element needs no drawing here: if it belonged to a group, dissolveGroup() has
    // already reset it.
    if (count > 1) {
        // The first column's label and delta button stretch over the group, so those of the other
        // columns are hidden. Their combination buttons and compensation boxes stay.
        for (int element = first + 1; element < first + count; ++element) {
            wiringLabels.at(element - 1)->hide();
            deltaButtons.at(element - 1)->hide();
        }
        const QSize wide(count == 2 ? TwoElementWidth : ThreeElementWidth, ControlSize.height());
        label->resize(wide);
        delta->resize(wide);
        switch (mode) {
        // Reached only through onInitWiring(), which takes the count from its caller; for a click
        // groupSizeOf() gives these modes 1.
        case Mode1P2W:
        case ModeStored1P2W:
            label->setText(QLatin1String(SingleText));
            delta->setText(QLatin1String(NoDeltaText));
            break;
        case Mode1P3W:
        case Mode3P3W:
            label->setText(QLatin1String(mode == Mode1P3W ? "1P3W" : "3P3W"));
            // deltaType matters for the two-element wirings alone. onWiringButtonPressed() later
            // reads this text to learn which calculation is active.
            delta->setText(QLatin1String(deltaType == DeltaDifference ? DifferenceText : To3V3AText));
            break;
        case Mode3P4W:
            label->setText(QStringLiteral("3P4W"));
            delta->setText(QStringLiteral("Star->Delta"));
            break;
        // Takes Mode3V3A and also a mode unknown to this switch.
        default:
            label->setText(QStringLiteral("3P3W(3V3A)"));
            delta->setText(QStringLiteral("Delta->Star"));
            break;
        }
    }
    // Single elements are recorded too, with size 1.
    groupSizes[first] = count;
    groupModes[first] = mode;
}

void WiringCombinationWidget::makeSingle(int element)
{
    QLabel *label = wiringLabels.at(element - 1);
    QPushButton *delta = deltaButtons.at(element - 1);
    // Brings back a column that a group had hidden.
    label->show();
    delta->show();
    label->resize(ControlSize);
    delta->resize(ControlSize);
    label->setText(QLatin1String(SingleText));
    delta->setText(QLatin1String(NoDeltaText));
}

void WiringCombinationWidget::dissolveGroup(int first)
{
    // An element with no recorded group counts as size 1, so it alone is reset. The loop bounds
    // keep a first outside 1 to 8 from reaching the lists.
    const int size = groupSizes.value(first, 1);
    for (int element = qMax(first, 1); element < first + size && element <= ElementCount; ++element)
        makeSingle(element);
    groupSizes.remove(first);
    groupModes.remove(first);
}

void WiringCombinationWidget::onInitWiring(int elementStart, int elementCount, int wiringType,
                                           ZentoDeltaCalculateType deltaType)
{
    // A stored group is untrusted: it must lie within the eight elements.
    if (elementCount < 1 || elementCount > MaxGroupSize || elementStart < 0
        || elementStart + elementCount > ElementCount) {
        qWarning("WiringCombinationWidget::onInitWiring: no group of %d elements at element index %d", elementCount,
                 elementStart);
        return;
    }
    // From here on elements count from 1. Index 6 with count 2 passes the check, as 6 + 2 = 8, and
    // becomes first element 7, covering 7 and 8. A request still waiting for its feedback is
    // overwritten.
    pendingStart = elementStart + 1;
    pendingCount = elementCount;
    pendingMode = wiringType;
    pendingStartIndex = elementStart;
    groupModes[elementStart + 1] = wiringType;
    onWiringModeFeedback(true, deltaType);
}

void WiringCombinationWidget::resetWiringMap()
{
    // The sizes stay, so later feedback can still find and dissolve the old groups. With no mode
    // recorded, a delta button falls back to Mode1P2W and ignores presses.
    groupModes.clear();
}

// Resets texts and widths only; hidden columns stay hidden and the records are kept.
void WiringCombinationWidget::onInitWiringState()
{
    for (int element = 0; element < ElementCount; ++element) {
        wiringLabels.at(element)->setText(QLatin1String(SingleText));
        deltaButtons.at(element)->setText(QLatin1String(NoDeltaText));
        wiringLabels.at(element)->resize(ControlSize);
        deltaButtons.at(element)->resize(ControlSize);
    }
}

void WiringCombinationWidget::onCurrentBoardCount(QList<int> boardCount)
{
    for (int element = 0; element < ElementCount; ++element) {
        // Just the value 1 counts as installed, and entries missing from a short list count as 0:
        // {1, 1} shows columns 1 and 2 and hides the rest.
        const bool installed = boardCount.value(element, 0) == 1;
        for (QWidget *control : {static_cast<QWidget *>(combinationButtons.at(element)),
                                 static_cast<QWidget *>(wiringLabels.at(element)),
                                 static_cast<QWidget *>(deltaButtons.at(element)),
                                 static_cast<QWidget *>(compensationBoxes.at(element))})
            control->setVisible(installed);
    }
}

void WiringCombinationWidget::onUpdateState(bool state)
{
    for (int element = 0; element < ElementCount; ++element) {
        combinationButtons.at(element)->setEnabled(state);
        wiringLabels.at(element)->setEnabled(state);
        deltaButtons.at(element)->setEnabled(state);
        compensationBoxes.at(element)->setEnabled(state);
    }
}

// Affects the compensation boxes alone. onUpdateState() sets them too, so whichever slot runs last
// decides.
void WiringCombinationWidget::onUpdateCompState(bool state)
{
    for (ComboBox *box : qAsConst(compensationBoxes))
        box->setEnabled(state);
}

void WiringCombinationWidget::onUpdateCompIndex(int element, int index)
{
    if (element < 1 || element > ElementCount)
        return;
    // A changed index makes the box emit its signal, so onConnectCompensationIndex() reports this
    // update just like a choice of the user; an equal index emits nothing.
    compensationBoxes.at(element - 1)->setCurrentIndex(index);
}

void WiringCombinationWidget::onWiringButtonPressed()
{
    const int element = senderElement(DeltaPrefix);
    if (element < 1 || element > ElementCount)
        return;
    const int mode = groupModes.value(element, Mode1P2W);
    // Only the two-element wirings offer a choice of calculation; for others the press has no
    // effect.
    if (mode != Mode1P3W && mode != Mode3P3W)
        return;
    QPushButton *delta = deltaButtons.at(element - 1);
    // The button's text is the state being toggled, and it changes at once without waiting for
    // feedback. On element 3 a press at "Difference" shows "3P3W->3V3A" and emits (2,
    // "P3W3_V3A3"), so the reported word differs from the text shown.
    if (delta->text() == QLatin1String(DifferenceText)) {
        delta->setText(QLatin1String(To3V3AText));
        emit deltaChanged(element - 1, QLatin1String(DeltaTo3V3AWord));
    } else {
        delta->setText(QLatin1String(DifferenceText));
        emit deltaChanged(element - 1, QLatin1String(DeltaDifferenceWord));
    }
}

void WiringCombinationWidget::onConnectCompensationIndex(int index)
{
    const int element = senderElement(CompensationPrefix);
    if (element < 1 || element > ElementCount)
        return;
    // The element goes out counted from 1 here, unlike in the other two signals.
    emit connectCompensationComboBoxDataChanged(QVariant(index), element);
}
