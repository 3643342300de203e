/*
 * Lays out the averaging form at fixed positions and turns user input into three signals. The
 * constructor creates the controls, fills in their texts, groups the two radio buttons and
 * connects the signals last. Clicking the switch enables or disables type and count before the
 * signal goes out, so the form does not wait for whoever handles it.
 */
#include "AveragingWidget.h"

#include "Buttons.h"
#include "Labels.h"
#include "LineEdits.h"

#include <QCoreApplication>

namespace {

// Translations are looked up under this context, which differs from the class name; tr() would
// search under AveragingWidget and miss them.
constexpr const char *Context = "AveragingCfgWidget";
constexpr QSize FormSize(811, 498);
constexpr int ExponentialId = 0;
constexpr int LinearId = 1;
constexpr int LowestCount = 2;
constexpr int HighestCount = 64;

PureTitleLabel *caption(QWidget *form, const char *name, const QRect &place)
{
    auto *label = new PureTitleLabel(form);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

} // namespace

AveragingWidget::AveragingWidget(QWidget *parent)
    : Widget(parent, false)
{
    // Sets a default name only if none has been given yet.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AveragingCfgWidget"));
    resize(FormSize);
    switchLabel = caption(this, "averageSwitchLab", QRect(20, 20, 120, 25));
    typeLabel = caption(this, "averageTypeLab", QRect(20, 60, 120, 25));
    countLabel = caption(this, "averageCountLab", QRect(20, 100, 120, 25));

    averageSwitch = new CheckBoxOnOff(this);
    averageSwitch->setObjectName(QStringLiteral("averageSwitch"));
    averageSwitch->setGeometry(160, 20, 109, 25);
    exponential = new RadioButton(this);
    exponential->setObjectName(QStringLiteral("ExpRadioBtn"));
    exponential->setGeometry(160, 60, 90, 25);
    // Type and count start disabled to match the switch, which starts unchecked.
    exponential->setEnabled(false);
    linear = new RadioButton(this);
    linear->setObjectName(QStringLiteral("linerRadioBtn"));
    linear->setGeometry(260, 60, 90, 25);
    linear->setEnabled(false);
    count = new IntLineEdit(this);
    count->setObjectName(QStringLiteral("averageCount"));
    count->setGeometry(160, 100, 120, 25);
    count->setRange(LowestCount, HighestCount);
    count->setText(QStringLiteral("64"));
    count->setAlignment(Qt::AlignCenter);
    count->setEnabled(false);
    // Needs the labels, switch and radio buttons to exist, as it writes to them without checking.
    retranslate();

    auto *type = new RadioButtonGroup(this);
    type->setObjectName(QStringLiteral("averageType"));
    type->addButton(exponential, ExponentialId);
    type->addButton(linear, LinearId);
    // Exponential is preselected before the connections are made, so the initial choice emits
    // nothing from this form.
    type->setIndex(ExponentialId);

    connect(averageSwitch, &QCheckBox::clicked, this, &AveragingWidget::onAverageClicked);
    connect(type, &QButtonGroup::idClicked, this, &AveragingWidget::onAverageTypeChanged);
    // Reports the count when editing finishes, not at each keystroke, so half-typed numbers are
    // not sent on.
    connect(count, &BaseLineEdit::editingTextFinished, this, &AveragingWidget::onAverageCountChanged);
}

// Can be called again after a language change: it replaces the texts and leaves the switch state,
// type and count alone.
void AveragingWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "Form"));
    switchLabel->setText(QCoreApplication::translate(Context, "Average"));
    typeLabel->setText(QCoreApplication::translate(Context, "Type"));
    countLabel->setText(QCoreApplication::translate(Context, "Count"));
    averageSwitch->setText(QString());
    exponential->setText(QCoreApplication::translate(Context, "Exp"));
    linear->setText(QCoreApplication::translate(Context, "Liner"));
}

void AveragingWidget::onAverageClicked(bool checked)
{
    // Type and count follow the switch at once, before the model has answered.
    count->setEnabled(checked);
    exponential->setEnabled(checked);
    linear->setEnabled(checked);
    emit averageClicked(checked);
}

void AveragingWidget::onAverageTypeChanged(int averageType)
{
    emit averageTypeChanged(averageType);
}

// Text that is not a decimal number is reported as 0, since toInt returns 0 on failure.
void AveragingWidget::onAverageCountChanged()
{
    emit averageCountChanged(count->text().toInt(nullptr, 10));
}
