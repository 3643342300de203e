/*
 * Stacks three plotters in one window and passes the bar model's signals on to them. The
 * constructor builds the settings panel and the plotters, hides those beyond the split mode and
 * connects the model's signals to the slots. Slots that carry an item number ignore one out of
 * range. Showing the window first brings the scale captions up to date and then asks the model for
 * a data update, while repaintPlots refreshes the plotters that are not hidden.
 */
#include "WinBar.h"

#include "BarConfigWidget.h"
#include "GcfgDataBar.h"
#include "WinBar_Plotter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int LayoutMargin = 2;

} // namespace

WinBar *WinBar::instance()
{
    // Held by pointer, not as a static object, so that it goes before the
    // application object; the pane it is shown in may delete it first.
    static QPointer<WinBar> window;
    // The window can be deleted and built again, but the clean-up routine must be registered once.
    // It reads the pointer when it runs, so it deletes whichever window exists then, or nothing.
    static bool cleanupRegistered = false;
    if (!window) {
        window = new WinBar;
        if (!cleanupRegistered) {
            cleanupRegistered = true;
            qAddPostRoutine([] { delete window.data(); });
        }
    }
    return window;
}

WinBar::WinBar(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Bar"));
    GcfgDataBar *bar = GcfgDataBar::instance();
    // Its own top-level panel, kept for the whole run.
    m_settingWidget = new BarConfigWidget(nullptr);
    m_layout = new QVBoxLayout;
    // Built without a parent; setLayout makes this window the parent of the widgets in the layout,
    // so Qt deletes them with it.
    for (int item = 0; item < PlotterCount; ++item)
        m_plotters[item] = new WinBar_Plotter(nullptr, item);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(LayoutMargin, LayoutMargin, LayoutMargin, LayoutMargin);
    const int split = bar->getSplitMode();
    for (int item = 0; item < PlotterCount; ++item) {
        // The split mode counts from 0: mode 0 shows one plotter, mode 2 all three.
        if (item > split)
            m_plotters[item]->hide();
        m_layout->addWidget(m_plotters[item]);
    }
    setLayout(m_layout);

    connect(bar, &GcfgDataBar::sigUpdate, this, &WinBar::slotUpdate);
    connect(bar, &GcfgDataBar::sigSplisChanged, this, &WinBar::slotScreenChanged);
    connect(bar, &GcfgDataBar::sigElementNuChanged, this, &WinBar::slotElementChanged);
    connect(bar, &GcfgDataBar::sigFunctionChanged, this, &WinBar::slotFunctionChanged);
    connect(bar, &GcfgDataBar::sigUpdateVertial, this, &WinBar::slotVerticalChanged);
    connect(bar, &GcfgDataBar::sigOrderChanged, this, &WinBar::slotOrderChanged);
    // The signal exists with a number and with a text, so each connection has to name the
    // signature it means.
    connect(bar, qOverload<int, double>(&GcfgDataBar::sigUpperValueChanged), this, &WinBar::slotUpperValueChanged);
    connect(bar, qOverload<int, QString>(&GcfgDataBar::sigUpperValueChanged), this, &WinBar::slotUpperTextChanged);
    connect(bar, &GcfgDataBar::sigUpdateUpperScale, this, &WinBar::slotUpperValueChanged);
}

WinBar::~WinBar()
{
    // The panel has no parent that would delete it.
    delete m_settingWidget;
}

void WinBar::closeSettingWidget()
{
    if (m_settingWidget)
        m_settingWidget->close();
}

void WinBar::updateLanguage()
{
    m_settingWidget->retranslate();
}

void WinBar::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
    m_settingWidget->show();
}

void WinBar::showEvent(QShowEvent *event)
{
    Q_UNUSED(event)
    refreshScaleCaptions();
    // The first painting shows the present harmonics.
    GcfgDataBar::instance()->slotDataUpdate();
}

void WinBar::refreshScaleCaptions()
{
    const GcfgDataBar *bar = GcfgDataBar::instance();
    // Hidden plotters are included, so their captions are right when a later split shows them.
    for (int item = 0; item < PlotterCount; ++item)
        slotVerticalChanged(item, bar->getVertial(unsigned(item)));
}

void WinBar::repaintPlots()
{
    for (WinBar_Plotter *plotter : m_plotters) {
        if (!plotter->isHidden())
            plotter->refresh();
    }
}

void WinBar::slotUpdate(int index)
{
    // The index is either this marker, which concerns all shown plotters, or an item number. Both
    // lead to update(), which repaints a whole plotter, unlike refresh(), which may ask for a band
    // only.
    if (index == GcfgDataBar::OrderAndCursorUpdate) {
        for (WinBar_Plotter *plotter : m_plotters) {
            if (!plotter->isHidden())
                plotter->update();
        }
    } else if (isItem(index)) {
        m_plotters[index]->update();
    }
}

void WinBar::slotScreenChanged(int mode)
{
    if (mode < 0 || mode >= PlotterCount) {
        qDebug() << "WinBar::slotScreenChange(int screenNum) wrong!!";
        return;
    }
    for (int item = 0; item < PlotterCount; ++item) {
        m_plotters[item]->hide();
        if (item <= mode)
            m_plotters[item]->show();
    }
    repaint();
}

void WinBar::slotElementChanged(int index, int element)
{
    if (isItem(index))
        m_plotters[index]->setElementLabel(element);
}

void WinBar::slotFunctionChanged(int index, const QString &function)
{
    if (isItem(index))
        m_plotters[index]->setFunctionLabel(function);
}

void WinBar::slotVerticalChanged(int index, int mode)
{
    if (isItem(index))
        m_plotters[index]->setScaleCaption(
            QLatin1String(mode != 0 ? WinBar_Plotter::LogCaption : WinBar_Plotter::LinearCaption));
}

void WinBar::slotOrderChanged(const QString &order)
{
    // Hidden plotters need this too: setOrderLabel also recomputes the bar positions, which a
    // later painting at the same width would not do.
    for (WinBar_Plotter *plotter : m_plotters)
        plotter->setOrderLabel(order);
}

void WinBar::slotUpperValueChanged(int index, double value)
{
    if (isItem(index))
        m_plotters[index]->setScaleValue(value);
}

void WinBar::slotUpperTextChanged(int index, const QString &value)
{
    if (isItem(index))
        m_plotters[index]->setUpperScaleText(value);
}
