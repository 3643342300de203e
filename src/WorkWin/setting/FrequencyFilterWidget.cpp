/*
 * Builds eight rows, each with a voltage and a current line of four choices, and reports a click
 * with its element number. addInput makes one line from an Input's name patterns; the group's name
 * ends in the element number, and the slots read that number back from the sending group. One pair
 * of slots thus serves all sixteen groups.
 */
#include "FrequencyFilterWidget.h"

#include "Buttons.h"
#include "ElementNumber.h"
#include "Labels.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

constexpr QSize FormSize(690, 400);
constexpr int RowMinimumHeight = 53;
constexpr int LabelWidth = 60;
constexpr const char *ChoiceTexts[FrequencyFilterWidget::ChoiceCount] = {"OFF", "100Hz", "1KHz", "10KHz"};
// The labels of the last row end in 11, not 8.
constexpr int LastRowLabelNumber = 11;

// What differs between the two lines of a row. In radioName %1 is the element and %2 the choice,
// counted from 1.
struct Input
{
    const char *labelName;
    char letter;
    const char *radioName;
    const char *groupName;
};
constexpr Input Voltage{"elementULabel_%1", 'U', "u%1Radio_%2", "frequencyU_%1"};
constexpr Input Current{"elementILabel_%1", 'I', "i%1Radio_%2", "frequencyI_%1"};

// One input's line of a row: its label, then its four choices in one group.
RadioButtonGroup *addInput(QWidget *form, QWidget *row, QGridLayout *grid, int line, const Input &input,
                           int element)
{
    // Only the object name takes 11: for element 8 the voltage label is elementULabel_11 and still
    // shows U8.
    const int labelNumber = element == FrequencyFilterWidget::ElementCount ? LastRowLabelNumber : element;
    auto *label = new PureTitleLabel(row);
    label->setObjectName(QString::fromLatin1(input.labelName).arg(labelNumber));
    label->setText(QStringLiteral("%1%2").arg(QLatin1Char(input.letter)).arg(element));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(LabelWidth);
    grid->addWidget(label, line, 0);
    auto *group = new RadioButtonGroup(form);
    // The part after the last underscore must stay the element number: frequencyU_3 makes the slot
    // report element 3.
    group->setObjectName(QString::fromLatin1(input.groupName).arg(element));
    for (int id = 0; id < FrequencyFilterWidget::ChoiceCount; ++id) {
        auto *button = new RadioButton(QString::fromLatin1(ChoiceTexts[id]), row);
        // Ids count from 0, names and columns from 1, as column 0 holds the label: id 2 of element
        // 3 is u3Radio_3 in column 3 and reads 1KHz.
        button->setObjectName(QString::fromLatin1(input.radioName).arg(element).arg(id + 1));
        grid->addWidget(button, line, id + 1);
        group->addButton(button, id);
    }
    return group;
}

} // namespace

FrequencyFilterWidget::FrequencyFilterWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("frequencyFilterWidget"));
    resize(FormSize);
    // Equal minimum and maximum keep the form at 690 x 400.
    setMinimumSize(FormSize);
    setMaximumSize(FormSize);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    for (int element = 1; element <= ElementCount; ++element) {
        auto *row = new QWidget(this);
        row->setObjectName(QStringLiteral("frequecyFilterElement_%1").arg(element));
        row->setMinimumHeight(RowMinimumHeight);
        auto *grid = new QGridLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        RadioButtonGroup *voltage = addInput(this, row, grid, 0, Voltage, element);
        RadioButtonGroup *current = addInput(this, row, grid, 1, Current, element);
        layout->addWidget(row);
        connect(voltage, &QButtonGroup::idClicked, this, &FrequencyFilterWidget::onUFrequencyChanged);
        connect(current, &QButtonGroup::idClicked, this, &FrequencyFilterWidget::onIFrequencyChanged);
    }
    setWindowTitle(QCoreApplication::translate("frequencyFilterWidget", "Form"));
}

void FrequencyFilterWidget::onUFrequencyChanged(int index)
{
    // sender() is the group here, not the clicked button; without a sender the element would be 0.
    emit uFrequencyChanged(ElementNumber::afterUnderscore(sender()), index);
}

void FrequencyFilterWidget::onIFrequencyChanged(int index)
{
    emit iFrequencyChanged(ElementNumber::afterUnderscore(sender()), index);
}
