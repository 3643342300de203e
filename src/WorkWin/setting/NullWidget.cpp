/*
 * Builds the null form as one grid column: a title row with the all-channels choice, eight element
 * rows with a voltage and a current switch each, and a motor row. Small helpers create each
 * control in its row and append it to the row's layout, so the order of calls is the order from
 * left to right. Voltage and current changes pass through slots that read the element from the
 * sender's name, while torque and speed are forwarded signal to signal. The switch connections are
 * made and cut as one set, so that code can change many switches unreported.
 */
#include "NullWidget.h"

#include "Buttons.h"
#include "Labels.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr QSize FormSize(734, 422);
constexpr int FrameMinimumHeight = 275;
constexpr int TitleHeight = 39;
constexpr int RowHeight = 29;
constexpr QSize SpacerSize(661, 25);
// Grid row 0 holds the title and rows 1 to 8 the elements, so the motor row follows at 9 and the
// spacer below it.
constexpr int MotorRow = 9;
constexpr int SpacerRow = 10;
constexpr int LabelWidth = 80;
constexpr int AllOnIndex = 0;
constexpr int AllOffIndex = 1;
// "NullU3Switch": the number sits between these.
constexpr int SwitchPrefixLength = 5;
constexpr int SwitchSuffixLength = 6;

// The frame gets its layout here because label, onOff and choice add their control through
// row->layout() without checking it.
QFrame *row(QWidget *parent, const QString &name, int height)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFixedHeight(height);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    return frame;
}

PureTitleLabel *label(QFrame *row, const QString &name, const QString &text)
{
    auto *title = new PureTitleLabel(row);
    title->setObjectName(name);
    title->setText(text);
    title->setFixedWidth(LabelWidth);
    row->layout()->addWidget(title);
    return title;
}

CheckBoxOnOff *onOff(QFrame *row, const QString &name)
{
    auto *box = new CheckBoxOnOff(row);
    box->setObjectName(name);
    row->layout()->addWidget(box);
    return box;
}

// The button text is set once, here; retranslate leaves it alone.
RadioButton *choice(QFrame *row, const char *name, const char *text)
{
    auto *button = new RadioButton(QLatin1String(text), row);
    button->setObjectName(QLatin1String(name));
    row->layout()->addWidget(button);
    return button;
}

// Cuts the element number out of a switch's name: "NullU3Switch" has 12 characters, so mid(5, 12 -
// 5 - 6) takes the one character "3". A null sender or a part that is no number gives 0, which the
// callers reject.
int elementOf(const QObject *box)
{
    if (!box)
        return 0;
    const QString name = box->objectName();
    return name.mid(SwitchPrefixLength, name.size() - SwitchPrefixLength - SwitchSuffixLength).toInt();
}

} // namespace

NullWidget::NullWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("nullWidget"));
    resize(FormSize);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("nullFrame"));
    frame->setMinimumHeight(FrameMinimumHeight);
    outer->addWidget(frame);
    auto *grid = new QGridLayout(frame);
    grid->setObjectName(QStringLiteral("gridLayout"));

    QFrame *title = row(frame, QStringLiteral("nullTitle"), TitleHeight);
    RadioButton *allOn = choice(title, "radioButton_on", "ALL ON");
    RadioButton *allOff = choice(title, "radioButton_off", "ALL OFF");
    RadioButton *half = choice(title, "radioButton_half", "HALF");
    // layout() returns a plain QLayout, which has no addStretch, hence the cast back to the box
    // layout made by row.
    qobject_cast<QHBoxLayout *>(title->layout())->addStretch();
    grid->addWidget(title, 0, 0);

    for (int index = 0; index < ElementCount; ++index) {
        const int element = index + 1;
        QFrame *elementRow = row(frame, QStringLiteral("nullFrame_%1").arg(element), RowHeight);
        label(elementRow, QStringLiteral("NullU%1Lab").arg(element), QStringLiteral("U%1").arg(element));
        // elementOf relies on this pattern: five characters, the number, then "Switch".
        voltageSwitches[index] = onOff(elementRow, QStringLiteral("NullU%1Switch").arg(element));
        label(elementRow, QStringLiteral("NullI%1Lab").arg(element), QStringLiteral("I%1").arg(element));
        currentSwitches[index] = onOff(elementRow, QStringLiteral("NullI%1Switch").arg(element));
        qobject_cast<QHBoxLayout *>(elementRow->layout())->addStretch();
        grid->addWidget(elementRow, element, 0);
    }
    QFrame *motorRow = row(frame, QStringLiteral("nullFrame_%1").arg(MotorRow), RowHeight);
    label(motorRow, QStringLiteral("torqueLab"), QStringLiteral("Torque1"));
    // The motor switches carry no number, and need none: each has its own signal.
    torqueSwitch = onOff(motorRow, QStringLiteral("torqueSwtich"));
    label(motorRow, QStringLiteral("speedLab"), QStringLiteral("Speed1"));
    speedSwitch = onOff(motorRow, QStringLiteral("speedSwtich"));
    qobject_cast<QHBoxLayout *>(motorRow->layout())->addStretch();
    grid->addWidget(motorRow, MotorRow, 0);
    grid->addItem(new QSpacerItem(SpacerSize.width(), SpacerSize.height(), QSizePolicy::Minimum,
                                  QSizePolicy::Expanding),
                  SpacerRow, 0);
    retranslate();

    auto *all = new RadioButtonGroup(this);
    all->setObjectName(QStringLiteral("NULLAllSwitch"));
    all->setExclusive(true);
    all->addButton(allOn, AllOnIndex);
    all->addButton(allOff, AllOffIndex);
    // A mix of channels checks the hidden choice, so neither visible one shows chosen.
    all->setNeutralButton(half);
    // idClicked follows a click, not setChecked, so a choice shown by code is not reported as if
    // the user had made it.
    connect(all, &QButtonGroup::idClicked, this, &NullWidget::setNullAllSwitch);
    // Connects the switches for the first time, now that all of them exist.
    onConnectAllCheckBoxOnOff();
}

void NullWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate("nullWidget", "Form"));
    for (int index = 0; index < ElementCount; ++index) {
        voltageSwitches[index]->setText(QString());
        currentSwitches[index]->setText(QString());
    }
    torqueSwitch->setText(QString());
    speedSwitch->setText(QString());
}

// Qt::UniqueConnection keeps a repeated call from adding second connections, which would report
// each change twice. The call is therefore allowed whether or not a disconnect came before it.
void NullWidget::onConnectAllCheckBoxOnOff()
{
    for (int index = 0; index < ElementCount; ++index) {
        connect(voltageSwitches[index], &QCheckBox::stateChanged, this, &NullWidget::onSetNullVoltageSwitch,
                Qt::UniqueConnection);
        connect(currentSwitches[index], &QCheckBox::stateChanged, this, &NullWidget::onSetNullCurrentSwitch,
                Qt::UniqueConnection);
    }
    connect(torqueSwitch, &QCheckBox::stateChanged, this, &NullWidget::setNullTorqueSwitch, Qt::UniqueConnection);
    connect(speedSwitch, &QCheckBox::stateChanged, this, &NullWidget::setNullSpeedSwitch, Qt::UniqueConnection);
}

// Has to mirror the connects above: a pair missing here would go on reporting. While the switches
// are cut off they still change on screen, but those changes are not emitted, not even after
// reconnecting.
void NullWidget::onDisconnectAllCheckBoxOnOff()
{
    for (int index = 0; index < ElementCount; ++index) {
        disconnect(voltageSwitches[index], &QCheckBox::stateChanged, this, &NullWidget::onSetNullVoltageSwitch);
        disconnect(currentSwitches[index], &QCheckBox::stateChanged, this, &NullWidget::onSetNullCurrentSwitch);
    }
    disconnect(torqueSwitch, &QCheckBox::stateChanged, this, &NullWidget::setNullTorqueSwitch);
    disconnect(speedSwitch, &QCheckBox::stateChanged, this, &NullWidget::setNullSpeedSwitch);
}

// One slot serves all eight voltage switches and depends on sender(), so calling it directly from
// outside a signal emits nothing. "NullU3Switch" gives element 3 and is emitted as num 2.
void NullWidget::onSetNullVoltageSwitch(int state)
{
    const int element = elementOf(sender());
    if (element >= 1 && element <= ElementCount)
        emit setNullVoltageSwitch(element - 1, state);
}

void NullWidget::onSetNullCurrentSwitch(int state)
{
    // Takes the number from the same place as for voltage, since "NullI" is as long as "NullU".
    const int element = elementOf(sender());
    if (element >= 1 && element <= ElementCount)
        emit setNullCurrentSwitch(element - 1, state);
}
