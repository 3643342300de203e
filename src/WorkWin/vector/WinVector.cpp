/*
 * Holds two plotters in a vertical layout and shows as many as the model's screen split asks for.
 * The constructor makes the plotters, the page and the layout before it applies the first split,
 * which needs them, and then registers the window as the current one. Model signals for split,
 * numeric display, scales and items lead to a new layout or a repaint, and a right click opens the
 * settings page.
 */
#include "WinVector.h"

#include "GcfgDataVector.h"
#include "VectorSettingView.h"
#include "WinVector_Plotter.h"
#include "Widget.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QVBoxLayout>

#include <algorithm>

WinVector::WinVector(QWidget *parent, MeasureWindowHost *host)
    : QWidget(parent)
{
    for (int index = 0; index < PlotterCount; ++index) {
        m_plotters[index] = new WinVector_Plotter(this, host);
        m_plotters[index]->setIndex(index);
        m_plotters[index]->hide();
    }
    // Made without a parent, so the destructor has to delete it.
    m_settingView = new VectorSettingView;
    m_layout = new QVBoxLayout(this);
    setStyleSheet(QStringLiteral("QWidget:hover{border:1px solid red;}"));
    setWindowTitle(QStringLiteral("Vector"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    const GcfgDataVector *model = GcfgDataVector::instance();
    // Without a model one plot is shown, and no connection follows a later split.
    slotScreenSplit(model ? model->vectorScreens() : uchar(1));
    if (model) {
        connect(model, &GcfgDataVector::sigVectorScreenChanged, this, &WinVector::slotScreenSplit);
        connect(model, &GcfgDataVector::sigValNumericInfoOn, this, [this] { update(); });
        connect(model, &GcfgDataVector::sigUValuechanged, this, [this] { update(); });
        connect(model, &GcfgDataVector::sigIValuechanged, this, [this] { update(); });
        connect(model, &GcfgDataVector::sigElementNumberchanged, this, [this] { update(); });
    }
    VectorWindowHost::setCurrent(this);
}

WinVector::~WinVector()
{
    if (VectorWindowHost::current() == this)
        VectorWindowHost::setCurrent(nullptr);
    // The panel has no parent: it goes with its view.
    if (m_settingView)
        delete m_settingView->form();
    delete m_settingView;
}

void WinVector::slotScreenSplit(uchar count)
{
    // A count above 2 is cut to 2, and 0 leaves both plotters hidden.
    const int shown = std::min(int(count), int(PlotterCount));
    // The shown plotters are taken out first and added again from index 0, so plot 1 stays on top
    // and none is in the layout twice.
    for (int index = 0; index < m_shownPlots; ++index) {
        m_layout->removeWidget(m_plotters[index]);
        m_plotters[index]->hide();
    }
    for (int index = 0; index < shown; ++index) {
        m_layout->addWidget(m_plotters[index]);
        m_plotters[index]->show();
    }
    m_shownPlots = shown;
    update();
}

void WinVector::updateScreenSplit()
{
    if (const GcfgDataVector *model = GcfgDataVector::instance())
        slotScreenSplit(model->vectorScreens());
}

void WinVector::repaintPlots()
{
    for (int index = 0; index < m_shownPlots; ++index)
        m_plotters[index]->refresh();
}

void WinVector::closeSettingWidget()
{
    m_settingView->closeWidget();
}

void WinVector::updateLanguage()
{
    m_settingView->onShow();
}

View *WinVector::settingView()
{
    return m_settingView;
}

void WinVector::closeEvent(QCloseEvent *event)
{
    // The window stays for the whole run; closing it closes its page.
    event->ignore();
    m_settingView->closeWidget();
    updateGeometry();
}

void WinVector::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
    emit sigShowSettingWidget(QString::fromLatin1(SettingTitle));
    m_settingView->showWidget();
}
