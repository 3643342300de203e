/*
 * Offers the update rates in two rows of radio buttons and the time-outs of auto mode in a third.
 * Two tables supply names and texts, and a button's position in its table is also its id in the
 * group, which is what the signals carry. Reordering a table therefore changes the meaning of the
 * ids sent to the model.
 */
#include "UpdateRateWidget.h"

#include "Buttons.h"
#include "Labels.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace {

constexpr const char *Context = "updateRate";
constexpr QSize FormSize(974, 788);
constexpr QSize RateButtonMinimum(95, 29);
// Ids 0 to 5, "10ms" to "500ms", go into the first row and ids from 6, "1s", into the second.
constexpr int RatesPerRow = 6;

struct ButtonSpec
{
    const char *objectName;
    const char *text;
};

// Ids are positions in the measure model's rate and time-out lists.
constexpr ButtonSpec RateButtons[UpdateRateWidget::RateCount] = {
    {"radioButton_10ms", "10ms"},   {"radioButton_20ms", "20ms"},   {"radioButton_50ms", "50ms"},
    {"radioButton_100ms", "100ms"}, {"radioButton_200ms", "200ms"}, {"radioButton_500ms", "500ms"},
    {"radioButton_1s", "1s"},       {"radioButton_2s", "2s"},       {"radioButton_5s", "5s"},
    {"radioButton_10s", "10s"},     {"radioButton_20s", "20s"},     {"radioButton_auto", "Auto"},
};
constexpr ButtonSpec TimeoutButtons[UpdateRateWidget::TimeoutCount] = {
    {"radioButton_autoTimeout_1s", "1s"},
    {"radioButton_autoTimeout_5s", "5s"},
    {"radioButton_autoTimeout_10s", "10s"},
    {"radioButton_autoTimeout_20s", "20s"},
};
// Relies on "Auto" being the last entry of RateButtons: with twelve rates it is 11. A rate added
// behind it would have its text overwritten in retranslate.
constexpr int AutoRateId = UpdateRateWidget::RateCount - 1;

// A row of buttons at a fixed place, in a margin-free box.
QHBoxLayout *buttonRow(QWidget *form, const char *name, const char *layoutName, const QRect &place)
{
    auto *row = new QWidget(form);
    row->setObjectName(QLatin1String(name));
    row->setGeometry(place);
    auto *layout = new QHBoxLayout(row);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

PureTitleLabel *caption(QWidget *form, const char *name, const QRect &place)
{
    auto *label = new PureTitleLabel(form);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

// The button becomes a child of the widget that carries the row's layout, while the group only
// tracks it under its id.
RadioButton *addButton(const ButtonSpec &spec, QHBoxLayout *row, RadioButtonGroup *group, int id)
{
    auto *button = new RadioButton(QString::fromLatin1(spec.text), row->parentWidget());
    button->setObjectName(QLatin1String(spec.objectName));
    row->addWidget(button);
    group->addButton(button, id);
    return button;
}

RadioButtonGroup *makeGroup(QWidget *form, const char *name)
{
    auto *group = new RadioButtonGroup(form);
    group->setObjectName(QLatin1String(name));
    return group;
}

} // namespace

UpdateRateWidget::UpdateRateWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("updateRate"));
    resize(FormSize);
    rateLabel = caption(this, "radioButton_UpdateRate_Label", QRect(20, 25, 101, 21));
    QHBoxLayout *firstRates = buttonRow(this, "widget_1", "horizontalLayout_2", QRect(140, 20, 600, 34));
    QHBoxLayout *secondRates = buttonRow(this, "widget", "horizontalLayout_3", QRect(140, 60, 600, 34));
    timeoutLabel = caption(this, "radioButton_autoTimeout_Label", QRect(20, 125, 101, 21));
    QHBoxLayout *timeoutRow = buttonRow(this, "layoutWidget", "horizontalLayout", QRect(140, 120, 401, 31));
    // Keeps the layout from imposing a minimum size on its widget, so the row stays at the 401 by
    // 31 given above even if the buttons ask for more.
    timeoutRow->setSizeConstraint(QLayout::SetNoConstraint);

    RadioButtonGroup *rateGroup = makeGroup(this, "UpdateRateGroup");
    for (int id = 0; id < RateCount; ++id) {
        rates[id] = addButton(RateButtons[id], id < RatesPerRow ? firstRates : secondRates, rateGroup, id);
        // Minimum and maximum height are both 29, which fixes the height; the width may grow from
        // 95 to share out the row.
        rates[id]->setMinimumSize(RateButtonMinimum);
        rates[id]->setMaximumHeight(RateButtonMinimum.height());
    }
    RadioButtonGroup *timeoutGroup = makeGroup(this, "autoTimeoutGroup");
    for (int id = 0; id < TimeoutCount; ++id)
        timeouts[id] = addButton(TimeoutButtons[id], timeoutRow, timeoutGroup, id);
    // Needs both captions and the "Auto" button, so it follows the loops that create the buttons.
    retranslate();

    // Starts on "10ms", and below on the "1s" time-out. Each group is set before its signal is
    // connected, so the initial selection cannot be reported as a choice.
    rateGroup->setIndex(0);
    connect(rateGroup, &QButtonGroup::idClicked, this, &UpdateRateWidget::onUpdateRateChanged);
    timeoutGroup->setIndex(0);
    connect(timeoutGroup, &QButtonGroup::idClicked, this, &UpdateRateWidget::onAutoTimeoutChanged);
}

void UpdateRateWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "UpdateRate"));
    // The other buttons keep their table texts, numbers with units; "Auto" is the one button text
    // looked up for translation.
    rates[AutoRateId]->setText(QCoreApplication::translate(Context, "Auto"));
    rateLabel->setText(QCoreApplication::translate(Context, "Update rate"));
    timeoutLabel->setText(QCoreApplication::translate(Context, "Timeout"));
}

void UpdateRateWidget::onUpdateRateChanged(int index)
{
    emit updateRateChanged(index);
}

void UpdateRateWidget::onAutoTimeoutChanged(int index)
{
    emit autoTimeoutChaned(index);
}
