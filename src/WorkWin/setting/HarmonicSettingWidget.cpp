/*
 * Builds the harmonic form from two pairs of radio buttons and one number field, and re-emits
 * their changes as its own signals. The constructor places the controls, lets retranslate() set
 * the translated texts, then groups the buttons and connects them. Each group gets its preset
 * before its connection, so building the form reports nothing.
 */
#include "HarmonicSettingWidget.h"

#include "Buttons.h"
#include "Labels.h"
#include "LineEdits.h"
#include "PlacedControl.h"
#include "WidgetLook.h"

#include <QCoreApplication>

namespace {

constexpr const char *Context = "harmonicSetting";
constexpr QSize FormSize(902, 537);

PureTitleLabel *caption(QWidget *form, const char *name, const QRect &place)
{
    auto *label = placeControl<PureTitleLabel>(form, QLatin1String(name), place);
    label->setAlignment(WidgetLook::Centred);
    return label;
}

RadioButton *choice(QWidget *form, const char *name, const QRect &place)
{
    return placeControl<RadioButton>(form, QLatin1String(name), place);
}

// Gives the two buttons the ids 0 and 1 in argument order and preselects the first; these ids are
// the values the form's signals carry.
RadioButtonGroup *exclusiveGroup(QWidget *form, const char *name, RadioButton *first, RadioButton *second)
{
    auto *group = new RadioButtonGroup(form);
    group->setObjectName(QLatin1String(name));
    group->addButton(first, 0);
    group->addButton(second, 1);
    group->setExclusive(true);
    group->setIndex(0);
    return group;
}

} // namespace

HarmonicSettingWidget::HarmonicSettingWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("harmonicSetting"));
    resize(FormSize);
    minimumLabel = caption(this, "MinimumTimesLabel", QRect(15, 15, 123, 19));
    RadioButton *minimumZero = choice(this, "MinimumTimes0", QRect(150, 15, 120, 24));
    // The digits are set once; retranslate() leaves them alone.
    minimumZero->setText(QStringLiteral("0"));
    RadioButton *minimumOne = choice(this, "MinimumTimes1", QRect(270, 15, 120, 24));
    minimumOne->setText(QStringLiteral("1"));
    maximumLabel = caption(this, "MaximumTimesLabel", QRect(15, 50, 123, 19));
    maximumOrder = placeControl<IntLineEdit>(this, QStringLiteral("MaximumTimes"), QRect(150, 50, 180, 19));
    maximumOrder->setText(QString::number(HighestOrder));
    maximumOrder->setEnabled(false);
    thdLabel = caption(this, "THDLabel", QRect(15, 80, 123, 19));
    // Both THD buttons are kept in members because their texts change with the language. This one
    // becomes id 0 and the next id 1.
    thdFundamental = choice(this, "THDFormula0", QRect(150, 80, 120, 24));
    thdTotal = choice(this, "THDFormula1", QRect(270, 80, 120, 24));
    // Needs the three captions and both THD buttons to exist, since it sets their texts through
    // the member pointers.
    retranslate();

    RadioButtonGroup *minimum = exclusiveGroup(this, "MinimumTimes", minimumZero, minimumOne);
    // The upper limit is the value already shown, so the preset text lies within the range.
    maximumOrder->setRange(1, HighestOrder);
    RadioButtonGroup *thd = exclusiveGroup(this, "THDFormula", thdFundamental, thdTotal);
    connect(minimum, &QButtonGroup::idClicked, this, &HarmonicSettingWidget::onMinOrderChanged);
    // The field stays disabled, so only a program that enables it reaches this.
    connect(maximumOrder, &QLineEdit::editingFinished, this, &HarmonicSettingWidget::onMaxOrderChanged);
    connect(thd, &QButtonGroup::idClicked, this, &HarmonicSettingWidget::onThdFormulaChanged);
}

void HarmonicSettingWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "HarmonicSetting"));
    minimumLabel->setText(QCoreApplication::translate(Context, "Min Order"));
    maximumLabel->setText(QCoreApplication::translate(Context, "Max Order"));
    thdLabel->setText(QCoreApplication::translate(Context, "THD Formula"));
    thdFundamental->setText(QCoreApplication::translate(Context, "1/Fundamental"));
    thdTotal->setText(QCoreApplication::translate(Context, "1/Total"));
}

void HarmonicSettingWidget::onMinOrderChanged(int index)
{
    // The id needs no conversion, as button 0 reads "0" and button 1 reads "1".
    emit minOrderChanged(index);
}

void HarmonicSettingWidget::onMaxOrderChanged()
{
    // Reads the text as a decimal number; an empty or non-numeric text gives 0, which lies below
    // the field's range.
    emit maxOrderChanged(maximumOrder->text().toInt(nullptr, 10));
}

void HarmonicSettingWidget::onThdFormulaChanged(int index)
{
    emit thdFormulaChanged(index);
}
