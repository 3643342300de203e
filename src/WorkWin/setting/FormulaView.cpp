/*
 * Connects the formula form to the measure model: widget() builds the form and wires its five
 * signals, and each slot hands the new value to the matching setter. Without a model instance the
 * change is dropped.
 */
#include "FormulaView.h"

#include "FormulaWidget.h"
#include "GcfgDataMeasure.h"
#include "MeasureModelPages.h"

FormulaView::FormulaView()
{
    initView();
}

QString FormulaView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::FormulaView);
}

int FormulaView::widget()
{
    // A repeated call keeps the existing form, so its signals are not connected twice.
    if (m_widget)
        return 0;
    auto *form = new FormulaWidget(formParent());
    connect(form, &FormulaWidget::sFormulaChanged, this, &FormulaView::onSFormulaChanged);
    connect(form, &FormulaWidget::sQFormulaChanged, this, &FormulaView::onSQFormulaChanged);
    connect(form, &FormulaWidget::pcFormulaChanged, this, &FormulaView::onPcFormulaChanged);
    connect(form, &FormulaWidget::p1TextChanged, this, &FormulaView::onP1TextChanged);
    connect(form, &FormulaWidget::p2TextChanged, this, &FormulaView::onP2TextChanged);
    m_widget = form;
    return 0;
}

void FormulaView::onShow()
{
    // Besides renewing the texts this empties the P1 field, so that happens on every show, not
    // just after a language change.
    formAs<FormulaWidget>()->retranslate();
}

void FormulaView::onSFormulaChanged(int id, bool)
{
    // The id is passed both as the value and as the index; the state is not used.
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setSFormula(QVariant(id), id);
}

void FormulaView::onSQFormulaChanged(int id, bool)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setSQFormula(QVariant(id), id);
}

void FormulaView::onPcFormulaChanged(int id, bool)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setPcFormula(QVariant(id), id);
}

void FormulaView::onP1TextChanged(const QString &text)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setP1Edit(QVariant(text), 0);
}

void FormulaView::onP2TextChanged(const QString &text)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setP2Edit(QVariant(text), 0);
}
