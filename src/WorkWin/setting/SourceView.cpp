/*
 * Links the source form with the measure model: the model's lists and texts go straight to the
 * form's slots, while choices come back through this page.
 */
#include "SourceView.h"

#include "GcfgDataMeasure.h"
#include "SourceWidget.h"

SourceView::SourceView()
{
    initView();
}

QString SourceView::viewName() const
{
    return QString::fromLatin1(GcfgDataMeasure::SourceViewName);
}

// Builds the form once; later calls find m_widget set and return, so no signal is connected twice.
int SourceView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new SourceWidget(formParent());
    connect(form, &SourceWidget::setUnitPllSource, this, &SourceView::onSetUnitPllSource);
    connect(form, &SourceWidget::setUnitSyncSource, this, &SourceView::onSetUnitSyncSource);
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance()) {
        connect(model, &GcfgDataMeasure::updateSourceComboBoxList, form, &SourceWidget::onUpdateSourceComboBoxList);
        connect(model, &GcfgDataMeasure::updateSourceComboBoxText, form, &SourceWidget::onUpdateSourceComboBoxText);
    }
    m_widget = form;
    return 0;
}

void SourceView::onShow()
{
    formAs<SourceWidget>()->retranslate();
}

// The form counts elements from 0 and the model from 1: num 0 is passed on as element 1.
void SourceView::onSetUnitPllSource(int num, const QString &text)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->ChangePllsourceSettings(num + 1, QVariant(text));
}

void SourceView::onSetUnitSyncSource(int num, const QString &text)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->ChangeSyncsourceSettings(num + 1, QVariant(text));
}
