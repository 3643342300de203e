/*
 * Stacks the trend screens in a window and spreads the active trends over them. Signals of the
 * trend model end in slotScreenSplit for the screen count, in slotTrendMappingChanged for the
 * active trends, or in a plain repaint. The first two run applyTrendMasks, which hands the visible
 * screens their trend masks. All four screens exist from construction on; those beyond
 * m_screenCount are hidden and take no new mask.
 */
#include "WinTrend.h"

#include "GcfgDataTrend.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "TrendSettingView.h"
#include "WinTrend_Plotter.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDebug>
#include <QVBoxLayout>

namespace {

int limitedScreenCount(int count)
{
    return qBound(1, count, WinTrend::PlotterCount);
}

} // namespace

WinTrend::WinTrend(QWidget *parent)
    : QWidget(parent)
    , m_ownSettingView(std::make_unique<TrendSettingView>())
    , m_settingView(m_ownSettingView.get())
{
    m_layout = new QVBoxLayout;
    for (WinTrend_Plotter *&plotter : m_plotters)
        plotter = new WinTrend_Plotter(this);
    GcfgDataTrend *model = GcfgDataTrend::instance();
    m_screenCount = model ? limitedScreenCount(model->trendScreens()) : 1;
    setStyleSheet(QStringLiteral("QWidget:hover{border:1px solid red;}"));
    setWindowTitle(QStringLiteral("Trend"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(1, 1, 1, 1);
    for (int k = 0; k < PlotterCount; ++k) {
        m_plotters[k]->setIndex(k);
        m_plotters[k]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        if (k < m_screenCount)
            m_layout->addWidget(m_plotters[k]);
        connect(m_plotters[k], &WinTrend_Plotter::sigSelected, this, &WinTrend::slotTrendSelected);
    }
    setLayout(m_layout);
    // The screens left out of the layout are still children of the window and would show with it
    // at their default place.
    for (int k = m_screenCount; k < PlotterCount; ++k)
        m_plotters[k]->hide();

    if (model) {
        const auto repaint = [this] { repaintScreens(); };
        connect(model, &GcfgDataTrend::sigTrendScreenChanged, this, &WinTrend::slotScreenSplit);
        connect(model, &GcfgDataTrend::sigGriddingChanged, this, repaint);
        connect(model, &GcfgDataTrend::sigWaveStyleChanged, this, repaint);
        connect(model, &GcfgDataTrend::sigHorScaleChanged, this, repaint);
        connect(model, &GcfgDataTrend::sigTrendInfoChanged, this, repaint);
        connect(model, &GcfgDataTrend::sigSecDivChanged, this, repaint);
        connect(model, &GcfgDataTrend::sigClearTrend, this, repaint);
        connect(model, &GcfgDataTrend::sigTrendSourceChanged, this, &WinTrend::slotTrendMappingChanged);
        connect(model, &GcfgDataTrend::sigCursorStateChanged, this, repaint);
    }
    slotTrendMappingChanged();
    // Registered last, once the screens and their masks are ready for calls that reach the window
    // from outside.
    TrendWindowHost::setCurrent(this);
}

WinTrend::~WinTrend()
{
    // Another window may have registered since, and its entry has to stay.
    if (TrendWindowHost::current() == this)
        TrendWindowHost::setCurrent(nullptr);
}

QVector<int> WinTrend::distributeTrends(quint16 sources, int screens)
{
    screens = limitedScreenCount(screens);
    const int on = qPopulationCount(sources);
    // Five trends on three screens give the quotas 2, 2 and 1; T1 to T5 then fill the masks 0x03,
    // 0x0C and 0x10.
    QVector<int> quota(screens, on / screens);
    for (int s = 0; s < on % screens; ++s)
        ++quota[s];
    QVector<int> masks(screens, 0);
    int screen = 0;
    for (int trend = 0; trend < GcfgDataTrend::TrendCount; ++trend) {
        if (!((sources >> trend) & 1u))
            continue;
        // Cannot run past the last screen, since the quotas add up to the number of set bits.
        while (quota[screen] == 0)
            ++screen;
        masks[screen] |= 1 << trend;
        --quota[screen];
    }
    return masks;
}

void WinTrend::applyTrendMasks()
{
    const GcfgDataTrend *model = GcfgDataTrend::instance();
    const QVector<int> masks = distributeTrends(model ? model->trendSources() : 0, m_screenCount);
    for (int s = 0; s < masks.size(); ++s)
        m_plotters[s]->setTrendMask(masks.at(s));
}

void WinTrend::slotScreenSplit(uchar number)
{
    if (number != m_screenCount) {
        // Taking the screens out first lets the loop below add them back in index order, without
        // duplicates.
        for (WinTrend_Plotter *plotter : m_plotters) {
            m_layout->removeWidget(plotter);
            plotter->hide();
        }
        // A count of 0 becomes 1 and a count of 9 becomes 4.
        m_screenCount = limitedScreenCount(number);
        for (int k = 0; k < m_screenCount; ++k) {
            m_layout->addWidget(m_plotters[k]);
            m_plotters[k]->show();
        }
    }
    applyTrendMasks();
    repaintScreens();
}

// Asks for a full update of each screen, where requestRepaint lets a screen limit itself to what a
// frame changed.
void WinTrend::repaintScreens()
{
    for (WinTrend_Plotter *plotter : m_plotters)
        plotter->update();
}

void WinTrend::requestRepaint()
{
    for (WinTrend_Plotter *plotter : m_plotters)
        plotter->refreshFrame();
}

void WinTrend::slotTrendMappingChanged()
{
    applyTrendMasks();
}

void WinTrend::slotTrendSelected(int index)
{
    if (index < 0 || index >= PlotterCount)
        return;
    for (WinTrend_Plotter *plotter : m_plotters)
        plotter->setSelected(false);
    m_plotters[index]->setSelected(true);
}

void WinTrend::slotLeftButtonPressed()
{
    qDebug() << "left button pressed!";
}

void WinTrend::updateScreenSplit()
{
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        slotScreenSplit(model->trendScreens());
}

void WinTrend::refresh()
{
    // The unchanged count skips the new layout and leaves just the masks and a repaint.
    slotScreenSplit(uchar(m_screenCount));
    for (WinTrend_Plotter *plotter : m_plotters)
        plotter->refresh();
}

void WinTrend::retranslate()
{
    if (m_settingView)
        m_settingView->onShow();
}

void WinTrend::closeSettingWidget()
{
    if (m_ownSettingView)
        m_ownSettingView->closeWidget();
}

void WinTrend::closeEvent(QCloseEvent *event)
{
    // An ignored close event keeps the window open.
    event->ignore();
    updateGeometry();
}

void WinTrend::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event)
    // While the display holds, the per-trend controls of the item page are locked.
    const bool hold = SettingsAccess::value(SettingsKeys::SysHoldState, false).toBool();
    // Done before the panel is shown, so it opens with the lock already applied.
    if (GcfgDataTrend *model = GcfgDataTrend::instance())
        model->setItemControlsEnabled(!hold);
    emit sigShowSettingWidget(QStringLiteral("Trend Setting"));
    m_ownSettingView->showWidget();
}
