/*
 * Carries what the user commits in the user-defined functions form over to the measure model.
 * widget() builds the form once and ties its four signals to four slots; each slot hands one value
 * and its function number to a setter of GcfgDataMeasure. Nothing is stored here, and a commit
 * made while instance() returns null is dropped.
 */
#include "UserDefineFunctionView.h"

#include "GcfgDataMeasure.h"
#include "MeasureModelPages.h"
#include "UserDefineFunctionWidget.h"

UserDefineFunctionView::UserDefineFunctionView()
{
    initView();
}

QString UserDefineFunctionView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::UserFunctionView);
}

int UserDefineFunctionView::widget()
{
    // A form that exists is kept: later calls leave here, so no second form is created and
    // connected.
    if (m_widget)
        return 0;
    auto *form = new UserDefineFunctionWidget(formParent());
    m_widget = form;
    connect(form, &UserDefineFunctionWidget::switchStateChanged, this,
            &UserDefineFunctionView::onFunctionSwitchChanged);
    connect(form, &UserDefineFunctionWidget::nameTextChanged, this, &UserDefineFunctionView::onNmaeTextChanged);
    connect(form, &UserDefineFunctionWidget::unitTextChanged, this, &UserDefineFunctionView::onUnitTextChanged);
    connect(form, &UserDefineFunctionWidget::expressionTextChanged, this,
            &UserDefineFunctionView::onExpressionTextChanged);
    return 0;
}

void UserDefineFunctionView::onShow()
{
    // Without a form there is nothing to translate, so a null page() is passed over.
    if (UserDefineFunctionWidget *form = page())
        form->retranslate();
}

UserDefineFunctionWidget *UserDefineFunctionView::page() const
{
    return formAs<UserDefineFunctionWidget>();
}

// A partly checked state would count as on too, since just Qt::Unchecked maps to 0.
void UserDefineFunctionView::onFunctionSwitchChanged(int index, int state)
{
    // The check box reports 2 for checked; the instrument takes 1.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setUserDefinedFunctionSwitch(QVariant(state != Qt::Unchecked ? 1 : 0), index);
}

void UserDefineFunctionView::onNmaeTextChanged(int index, QString text)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setUserDefinedFunctionName(QVariant(text), index);
}

void UserDefineFunctionView::onUnitTextChanged(int index, QString text)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setUserDefinedFunctionUnit(QVariant(text), index);
}

void UserDefineFunctionView::onExpressionTextChanged(int index, QString text)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setUserDefinedFunctionExpression(QVariant(text), index);
}
