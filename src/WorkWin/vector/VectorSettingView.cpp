#include "VectorSettingView.h"

#include "GcfgDataVector.h"
#include "VectorSettingWidget.h"

VectorSettingView::VectorSettingView(QObject *parent)
    : View(parent)
{
    // Inside a constructor the virtual calls resolve to this class's own versions, so an override
    // in a derived class would not take part here.
    setObjectName(viewName());
    widget();
}

QString VectorSettingView::viewName() const
{
    return QString::fromLatin1(GcfgDataVector::PageViewName);
}

void VectorSettingView::initView()
{
    setObjectName(viewName());
    widget();
}

int VectorSettingView::widget()
{
    // The constructor and initView both come through here. Without this test a second call would
    // build another panel and lose the first.
    if (m_widget)
        return 0;
    auto *panel = new VectorSettingWidget;
    connect(panel, &VectorSettingWidget::screenSplitChanged, this, &VectorSettingView::onScreenSplitChanged);
    connect(panel, &VectorSettingWidget::vectorNumSwitchChanged, this, &VectorSettingView::onvectorNumSwitchChanged);
    connect(panel, &VectorSettingWidget::vectorWiringType1Changed, this,
            &VectorSettingView::onvectorWiringType1Changed);
    connect(panel, &VectorSettingWidget::vecUScale1ValueChanged, this, &VectorSettingView::onVecUScale1ValueChanged);
    connect(panel, &VectorSettingWidget::vecIScale1ValueChanged, this, &VectorSettingView::onVecIScale1ValueChanged);
    connect(panel, &VectorSettingWidget::vecSyncMode1Changed, this, &VectorSettingView::onVecSyncMode1Changed);
    connect(panel, &VectorSettingWidget::vectorWiringType2Changed, this,
            &VectorSettingView::onvectorWiringType2Changed);
    connect(panel, &VectorSettingWidget::vecUScale2ValueChanged, this, &VectorSettingView::onVecUScale2ValueChanged);
    connect(panel, &VectorSettingWidget::vecIScale2ValueChanged, this, &VectorSettingView::onVecIScale2ValueChanged);
    connect(panel, &VectorSettingWidget::vecSyncMode2Changed, this, &VectorSettingView::onVecSyncMode2Changed);
    // Without a model the panel is still built and usable, but its item boxes keep the entries
    // they started with, because these connections are made just once.
    if (GcfgDataVector *model = GcfgDataVector::instance()) {
        connect(model, &GcfgDataVector::updateVectorWiringTypeList, panel,
                &VectorSettingWidget::onUpdateVectorWiringTypeList);
        connect(model, &GcfgDataVector::updateVectorWiringTypeCurText, panel,
                &VectorSettingWidget::onUpdateVectorWiringCurText);
    }
    m_widget = panel;
    return 0;
}

VectorSettingWidget *VectorSettingView::panel() const
{
    // The static cast relies on widget() storing a VectorSettingWidget. Before that the result is
    // null, which onShow tests for.
    return static_cast<VectorSettingWidget *>(m_widget);
}

void VectorSettingView::onShow()
{
    if (VectorSettingWidget *settings = panel())
        settings->retranslate();
}

void VectorSettingView::showWidget()
{
    // The refresh is called before the panel is shown, so whatever it changes at once is in place
    // when the panel appears.
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->refreshGui(0);
    if (m_widget)
        m_widget->show();
}

void VectorSettingView::closeWidget()
{
    if (m_widget)
        m_widget->close();
}

QString VectorSettingView::coefficientText(float value)
{
    // Precision -1 leaves the 'g' format at its six digits, which also hides the noise of widening
    // a float: 0.1f is about 0.10000000149 as a double and still gives "0.1".
    return QStringLiteral("%1").arg(double(value), 0, 'g', -1);
}

void VectorSettingView::onScreenSplitChanged(int num)
{
    // The button id counts from 0 and goes to the model as it is, while the command takes a count
    // from 1: the dual button gives 1 to the model and 2 to the command.
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->setVectorScreens(0, num);
    sendCommand(QString::fromLatin1(VectorCommands::PageScreens).arg(num + 1));
}

void VectorSettingView::onvectorNumSwitchChanged(bool onOff)
{
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->setValNumSwitch(onOff, 0);
    sendCommand(QString::fromLatin1(VectorCommands::PageInfo).arg(onOff ? 1 : 0));
}

void VectorSettingView::onvectorWiringType1Changed(QString type)
{
    // The second argument is the plot number, counted from 1. No command goes out from here.
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->setItemWiringType(type, 1);
}

void VectorSettingView::onvectorWiringType2Changed(QString type)
{
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->setItemWiringType(type, 2);
}

void VectorSettingView::onVecUScale1ValueChanged(float value)
{
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->setItem1UValue(value, 0);
    // Both plots share one voltage command, whose first place takes the plot number and second the
    // coefficient; the current scale has a command of its own for each plot.
    sendCommand(QString::fromLatin1(VectorCommands::PageVoltScale).arg(1).arg(coefficientText(value)));
}

void VectorSettingView::onVecIScale1ValueChanged(float value)
{
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->setItem1IValue(value, 0);
    sendCommand(QString::fromLatin1(VectorCommands::PagePlot1CurrentScale).arg(coefficientText(value)));
}

void VectorSettingView::onVecSyncMode1Changed(bool onOff)
{
    // The sync mode is passed to the model alone; no command follows it.
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->setItem1ZoomMode(onOff, 0);
}

void VectorSettingView::onVecUScale2ValueChanged(float value)
{
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->setItem2UValue(value, 0);
    sendCommand(QString::fromLatin1(VectorCommands::PageVoltScale).arg(2).arg(coefficientText(value)));
}

void VectorSettingView::onVecIScale2ValueChanged(float value)
{
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->setItem2IValue(value, 0);
    sendCommand(QString::fromLatin1(VectorCommands::PagePlot2CurrentScale).arg(coefficientText(value)));
}

void VectorSettingView::onVecSyncMode2Changed(bool onOff)
{
    if (GcfgDataVector *model = GcfgDataVector::instance())
        model->setItem2ZoomMode(onOff, 0);
}
