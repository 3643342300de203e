/*
 * Lays out the zero form at fixed coordinates and turns clicks on its two controls into signals.
 * The texts are set by retranslate(), which the constructor calls once the controls exist and the
 * page calls again on show.
 */
#include "ZeroWidget.h"

#include "Buttons.h"
#include "Labels.h"

#include <QCoreApplication>

namespace {
// Differs from the class name; translations are looked up under this context, and a mismatch would
// show the source texts.
constexpr const char *Context = "ZeroCfgWidget";
constexpr QSize FormSize(811, 498);
} // namespace

ZeroWidget::ZeroWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZeroCfgWidget"));
    resize(FormSize);
    manualLabel = new PureTitleLabel(this);
    manualLabel->setObjectName(QStringLiteral("manualZerolabel"));
    manualLabel->setGeometry(20, 20, 120, 25);
    zeroButton = new PushButton(this);
    zeroButton->setObjectName(QStringLiteral("zeroButton"));
    zeroButton->setGeometry(160, 18, 120, 30);
    autoLabel = new PureTitleLabel(this);
    autoLabel->setObjectName(QStringLiteral("AutoZeroLabel"));
    autoLabel->setGeometry(20, 70, 120, 25);
    autoSwitch = new CheckBoxOnOff(this);
    autoSwitch->setObjectName(QStringLiteral("autoCalSwitch"));
    autoSwitch->setGeometry(160, 70, 109, 25);
    hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("autoZeroHintLabel"));
    hint->setGeometry(20, 110, 400, 25);
    retranslate();

    connect(zeroButton, &QPushButton::clicked, this, &ZeroWidget::zeroSettingClicked);
    // clicked, unlike stateChanged, is not emitted by setChecked(), so setting the switch from
    // code stays silent. It carries the new checked state.
    connect(autoSwitch, &QCheckBox::clicked, this, &ZeroWidget::autoZeroClicked);
}

void ZeroWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "Form"));
    manualLabel->setText(QCoreApplication::translate(Context, "Manual Zero"));
    autoLabel->setText(QCoreApplication::translate(Context, "Auto Zero"));
    autoSwitch->setText(QString());
    hint->setText(QCoreApplication::translate(Context, "Auto zero frequrncy is 1 time/hour"));
    zeroButton->setText(QCoreApplication::translate(Context, "Zero Setting"));
}
