/*
 * Shows one caption and one button, and passes the button's click on as the form's own signal, so
 * that the owner never needs the button itself. Both controls share one source text.
 */
#include "SystemInitWidget.h"

#include "Buttons.h"
#include "Labels.h"
#include "PlacedControl.h"
#include "WidgetLook.h"

#include <QCoreApplication>

namespace {
constexpr const char *Context = "systeminitWidget";
constexpr QSize FormSize(676, 517);
} // namespace

SystemInitWidget::SystemInitWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("systeminitWidget"));
    resize(FormSize);
    initialize = placeControl<PushButton>(this, QStringLiteral("initialize"), QRect(147, 10, 132, 30));
    initialize->setFixedSize(132, 30);
    caption = placeControl<PureTitleLabel>(this, QStringLiteral("initializeLabel"), QRect(15, 15, 123, 19));
    caption->setFixedSize(123, 19);
    caption->setAlignment(WidgetLook::Centred);
    // Needs both controls to exist, as it writes to them without a check.
    retranslate();
    caption->setFont(WidgetLook::font(WidgetLook::SmallPixelSize));
    // Signal to signal: the click's checked flag is dropped on the way.
    connect(initialize, &QPushButton::clicked, this, &SystemInitWidget::initializeClick);
}

void SystemInitWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "Form"));
    initialize->setText(QCoreApplication::translate(Context, "Initialize"));
    caption->setText(QCoreApplication::translate(Context, "Initialize"));
}
