/*
 * Binds the wiring form to the measure model in both directions. widget() builds the form once,
 * connects its change signals to the slots here, then connects the model's signals straight to the
 * form, so the model's answers bypass this class. The slots keep no state: they fetch the model at
 * the moment of the change, forward the values, and drop the change when there is no model. The
 * model should exist before the page is built, because the model-to-form connections are made in
 * that single pass.
 */
#include "WiringView.h"

#include "GcfgDataMeasure.h"
#include "MeasureModelPages.h"
#include "WiringWidget.h"

namespace {
// The compensation switches' channel is not used by the model.
constexpr int NoChannel = 0;
} // namespace

// initView() runs from this constructor because virtual calls made while a base class is still
// being constructed do not reach the overrides of this class.
WiringView::WiringView()
{
    initView();
}

QString WiringView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::WiringView);
}

int WiringView::widget()
{
    // A second call ends here, so the form is not built again and no signal is connected twice,
    // which would send one change to the model several times.
    if (m_widget)
        return 0;
    auto *form = new WiringWidget(formParent());
    // Stored before the model is looked up, so the form is kept even when the early return below
    // is taken.
    m_widget = form;
    connect(form, &WiringWidget::wiringModeChanged, this, &WiringView::onWiringModeChanged);
    connect(form, &WiringWidget::connectCompensationComboBoxDataChanged, this,
            &WiringView::onConnectCompensationComboBoxDataChanged);
    connect(form, &WiringWidget::deltaChanged, this, &WiringView::onDeltaChanged);
    connect(form, &WiringWidget::efficiencyFomulaComboBoxDataChanged, this,
            &WiringView::onEfficiencyFomulaComboBoxDataChanged);
    connect(form, &WiringWidget::efficiencyFomulaComboBoxIndexChanged, this,
            &WiringView::onEfficiencyFomulaComboBoxIndexChanged);
    connect(form, &WiringWidget::etaCompensationChanged, this, &WiringView::onEtaCompensationChanged);
    connect(form, &WiringWidget::twoWtACompensationChanged, this, &WiringView::onTwoWtACompensationChanged);
    connect(form, &WiringWidget::twoWtBCompensationChanged, this, &WiringView::onTwoWtBCompensationChanged);
    connect(form, &WiringWidget::twoWtCCompensationChanged, this, &WiringView::onTwoWtCCompensationChanged);
    connect(form, &WiringWidget::setUdf, this, &WiringView::onSetUdf);
    connect(form, &WiringWidget::setUdfAddSub, this, &WiringView::onSetUdfAddSub);

    GcfgDataMeasure *model = GcfgDataMeasure::instance();
    if (!model)
        return 0;
    // QOverload picks the variant that carries the delta type along with the result.
    connect(model, QOverload<bool, ZentoDeltaCalculateType>::of(&GcfgDataMeasure::wiringModeFeedback), form,
            &WiringWidget::onWiringModeFeedback);
    connect(model, &GcfgDataMeasure::initWiring, form, &WiringWidget::onInitWiring);
    connect(model, &GcfgDataMeasure::resetData, form, &WiringWidget::onResetWiringMap);
    connect(model, &GcfgDataMeasure::initWiringState, form, &WiringWidget::onInitWiringState);
    connect(model, &GcfgDataMeasure::currentBoardCount, form, &WiringWidget::onCurrentBoardCount);
    // updateState feeds two slots, here the wiring strip and further down the efficiency formulas.
    // Qt runs slots in the order of connection, so the strip is updated first.
    connect(model, &GcfgDataMeasure::updateState, form, &WiringWidget::onWiringCombinationUpdateState);
    connect(model, &GcfgDataMeasure::updateCompState, form, &WiringWidget::onUpdateCompState);
    connect(model, &GcfgDataMeasure::updateCompIndex, form, &WiringWidget::onUpdateCompIndex);
    connect(model, &GcfgDataMeasure::connectTwoWtCompensationSwitch, form,
            &WiringWidget::onConnectTwoWtCompensationSwitch);
    connect(model, &GcfgDataMeasure::disconnectTwoWtCompensationSwitch, form,
            &WiringWidget::onDisconnectTwoWtCompensationSwitch);
    connect(model, &GcfgDataMeasure::efficiencyFormulaNumeratorComboboxList, form,
            &WiringWidget::onEfficiencyFormulaNumeratorComboboxList);
    connect(model, &GcfgDataMeasure::efficiencyFormulaDemominatorComboboxList, form,
            &WiringWidget::onEfficiencyFormulaDemominatorComboboxList);
    connect(model, &GcfgDataMeasure::updateState, form, &WiringWidget::onEfficiencyFormulaUpdateState);
    connect(model, &GcfgDataMeasure::updateNumeratorCompIndex, form, &WiringWidget::onUpdateNumeratorCompIndex);
    connect(model, &GcfgDataMeasure::updateDenominatorCompIndex, form, &WiringWidget::onUpdateDenominatorCompIndex);
    connect(model, &GcfgDataMeasure::updateUserDefineFormulaComboboxList, form,
            &WiringWidget::onUpdateUserDefineFormulaComboboxList);
    connect(model, &GcfgDataMeasure::updateUserDefineFormulaComboboxText, form,
            &WiringWidget::onUpdateUserDefineFormulaComboboxText);
    return 0;
}

// Setting the texts again on show picks up a language changed in the meantime. The form is used
// without a null test, so widget() must have run before.
void WiringView::onShow()
{
    formAs<WiringWidget>()->retranslate();
}

void WiringView::onWiringModeChanged(int elementStart, int wiringMode)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->onWiringModeChanged(elementStart, wiringMode);
}

void WiringView::onConnectCompensationComboBoxDataChanged(QVariant value, int index)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->onConnectCompensationComboBoxDataChanged(value, index);
}

void WiringView::onDeltaChanged(int elementStart, QString value)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->onDeltaChanged(elementStart, value);
}

// Reduces the check box state to a bool: Qt::Unchecked (0) gives false, Qt::Checked (2) gives
// true, and a partial check (1) would count as true too. The two-wattmeter slots below convert in
// the same way.
void WiringView::onEtaCompensationChanged(int state)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->onEtaCompensationChanged(QVariant(state != Qt::Unchecked), NoChannel);
}

void WiringView::onTwoWtACompensationChanged(int state)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->onTwoWtACompensationChanged(QVariant(state != Qt::Unchecked), NoChannel);
}

void WiringView::onTwoWtBCompensationChanged(int state)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->onTwoWtBCompensationChanged(QVariant(state != Qt::Unchecked), NoChannel);
}

void WiringView::onTwoWtCCompensationChanged(int state)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->onTwoWtCCompensationChanged(QVariant(state != Qt::Unchecked), NoChannel);
}

void WiringView::onEfficiencyFomulaComboBoxDataChanged(QVariant value, int index)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->onEfficiencyFomulaComboBoxDataChanged(value, index);
}

void WiringView::onEfficiencyFomulaComboBoxIndexChanged(QVariant value, int index)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->onEfficiencyFomulaComboBoxIndexChanged(value, index);
}

void WiringView::onSetUdf(int row, int col, QString text)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setUdfParm(row, col, QVariant(text));
}

// Unlike the compensation switches, the sign's state goes on as a number, 0 for unchecked and 2
// for checked. row and col count from 1, as the form reads them from the sign's object name.
void WiringView::onSetUdfAddSub(int row, int col, int state)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setUdfAddSubSymbo(row, col, QVariant(state));
}
