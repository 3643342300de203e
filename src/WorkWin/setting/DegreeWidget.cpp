/*
 * Builds a form with two exclusive radio buttons and turns a user's click into degreeChanged with
 * the clicked button's id. The constructor does all the wiring; the group's signal is connected
 * straight to the form's own, with no slot between.
 */
#include "DegreeWidget.h"

#include "Buttons.h"
#include "Labels.h"
#include "PageFrame.h"
#include "PlacedControl.h"

#include <QCoreApplication>

namespace {
constexpr const char *Context = "degreeWidget";
constexpr QSize FormSize(914, 571);
} // namespace

DegreeWidget::DegreeWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("degreeWidget"));
    resize(FormSize);
    Frame *frame = fillWithFrame(this);

    auto *halfTurn = placeControl<RadioButton>(frame, QStringLiteral("radioBtn_180"), QRect(15, 15, 90, 24));
    halfTurn->setText(QStringLiteral("180\u00B0"));
    auto *fullTurn = placeControl<RadioButton>(frame, QStringLiteral("radioBtn_360"), QRect(115, 15, 89, 24));
    fullTurn->setText(QStringLiteral("360\u00B0"));
    retranslate();

    auto *group = new RadioButtonGroup(this);
    group->setObjectName(QStringLiteral("Degree"));
    group->addButton(halfTurn, HalfTurnId);
    group->addButton(fullTurn, FullTurnId);
    group->setExclusive(true);
    // The group's own index stays unset until the first fill or click.
    halfTurn->setChecked(true);
    // idClicked comes only from a user's click, not from setChecked, so the preset above is not
    // reported as a choice.
    connect(group, &QButtonGroup::idClicked, this, &DegreeWidget::degreeChanged);
}

void DegreeWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "Form"));
}
