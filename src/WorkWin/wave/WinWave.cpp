/*
 * Stacks up to six plot screens in one window and decides which waves each of them draws. The
 * model's split signal leads to slotScreenSplit(), which rebuilds the layout; that slot, the
 * mapping signals and showEvent() all end in slotWaveMappingChanged(), where mapSources() turns
 * the model's source mask into one mask per screen. m_screenCount keeps the count as the model
 * gave it, so it is clamped wherever it serves as a bound.
 */
#include "WinWave.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataWave.h"
#include "WaveSettingView.h"
#include "WinWave_Plotter.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QVBoxLayout>

namespace {

using Wave = GcfgDataWave;

constexpr int LayoutMargin = 2;
constexpr quint32 TorqueMask = 1u << Wave::TorqueBit;
constexpr quint32 SpeedMask = 1u << Wave::SpeedBit;
constexpr quint32 Math1Mask = 1u << Wave::Math1Bit;
constexpr quint32 Math2Mask = 1u << Wave::Math2Bit;
constexpr int FixedChannelBits = 16;
constexpr int FixedMotorScreen = 1;

WinWave *g_window = nullptr;

// Entry i is 1 << i for the eighteen waves; 18 and 19 name none.
quint32 sourceBit(int index)
{
    // A zero bit matches no mask, so callers pass over such an index without a special test.
    return index < Wave::Math2Bit + 1 ? 1u << index : 0u;
}

} // namespace

WinWave::WinWave(QWidget *parent)
    : QWidget(parent)
{
    for (WinWave_Plotter *&screen : m_screens)
        screen = new WinWave_Plotter(this);
    GcfgDataWave *model = GcfgDataWave::instance();
    m_settingView = new WaveSettingView;
    if (model)
        model->setSettingsView(m_settingView);
    m_layout = new QVBoxLayout;
    m_screenCount = model ? model->waveScreens() : 1;
    const int shown = qBound(0, m_screenCount, int(ScreenCount));
    // Without this test a count of 0 would index entry -1. A count above six marks no screen as
    // last.
    if (m_screenCount >= 1 && m_screenCount <= ScreenCount)
        m_screens[m_screenCount - 1]->setLastScreen(true);
    setWindowTitle(QStringLiteral("Wave"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(LayoutMargin, LayoutMargin, LayoutMargin, LayoutMargin);
    for (int i = 0; i < ScreenCount; ++i) {
        if (i < shown)
            m_layout->addWidget(m_screens[i]);
        else
            m_screens[i]->hide();
    }
    setLayout(m_layout);
    g_window = this;
    // Without a model the window keeps its single screen and follows no signals.
    if (!model)
        return;
    connect(model, &Wave::sigWaveScreenChanged, this, &WinWave::slotScreenSplit);
    connect(model, &Wave::sigWaveMappingChanged, this, &WinWave::slotWaveMappingChanged);
    connect(model, &Wave::sigWavDefineChanged, this, &WinWave::slotWaveMappingChanged);
}

WinWave::~WinWave()
{
    GcfgDataWave *model = GcfgDataWave::instance();
    // The model may hold another window's view by now, and that one must stay. Ours is withdrawn
    // before the delete, or the model would keep a dangling pointer.
    if (model && model->settingsView() == m_settingView)
        model->setSettingsView(nullptr);
    delete m_settingView;
    if (g_window == this)
        g_window = nullptr;
}

WinWave *WinWave::current()
{
    return g_window;
}

WinWave_Plotter *WinWave::screen(int index) const
{
    return index >= 0 && index < ScreenCount ? m_screens[index] : nullptr;
}

void WinWave::updateScreenSplit()
{
    if (const GcfgDataWave *model = GcfgDataWave::instance())
        slotScreenSplit(model->waveScreens());
}

void WinWave::slotScreenSplit(uchar number)
{
    // The old split is removed by the old count before anything is added, so the screens go back
    // in index order and no earlier last mark remains. removeWidget() does not hide a widget,
    // hence the hide().
    for (int i = 0; i < qBound(0, m_screenCount, int(ScreenCount)); ++i) {
        m_screens[i]->setLastScreen(false);
        m_layout->removeWidget(m_screens[i]);
        m_screens[i]->hide();
    }
    // Six screens exist: a larger count shows them all.
    const int shown = qMin(int(number), int(ScreenCount));
    for (int i = 0; i < shown; ++i) {
        m_layout->addWidget(m_screens[i]);
        m_screens[i]->show();
    }
    // Set after the loop above, which needs the old count, and before the remapping below, which
    // wraps the automatic deal by the new one.
    m_screenCount = number;
    if (number >= 1 && number <= ScreenCount)
        m_screens[number - 1]->setLastScreen(true);
    slotWaveMappingChanged();
    // The screens paint their whole area: updating the window would not
    // reach them.
    for (int i = 0; i < shown; ++i)
        m_screens[i]->update();
}

int WinWave::channelOfSource(int bit)
{
    if (bit == 0 || bit == 1)
        return 0;
    if (bit == Wave::TorqueBit || bit == Wave::SpeedBit)
        return Wave::MotorChannel;
    if (bit == Wave::Math1Bit || bit == Wave::Math2Bit)
        return Wave::MathChannel;
    return bit / 2;
}

void WinWave::mapSources(unsigned mode, int screenCount, quint32 sourceMask, quint32 masks[ScreenCount])
{
    for (int i = 0; i < ScreenCount; ++i)
        masks[i] = 0;
    const GcfgDataWave *model = GcfgDataWave::instance();
    const GPowerAnalyzer *live = GPowerAnalyzer::instance();
    if (mode == Wave::AllocAuto) {
        quint32 candidates[SourceBitCount];
        int count = 0;
        for (int e = 0; e < GlobalData::ElementCount; ++e) {
            if (live->elementMask() & (1u << e)) {
                candidates[count++] = 1u << (2 * e);
                candidates[count++] = 1u << (2 * e + 1);
            }
        }
        if (live->motorInSlot8()) {
            candidates[count++] = TorqueMask;
            candidates[count++] = SpeedMask;
        }
        candidates[count++] = Math1Mask;
        candidates[count++] = Math2Mask;
        // The deal wraps within the shown screens, kept to the six that exist.
        const int wrap = qBound(1, screenCount, int(ScreenCount));
        int screen = 0;
        for (int i = 0; i < count; ++i) {
            // A wave that is switched off takes no turn. With three screens and bits 0, 2 and 3
            // on, these go to screens 0, 1 and 2, and the next wave goes to 0 again.
            if (!(sourceMask & candidates[i]))
                continue;
            masks[screen] |= candidates[i];
            screen = (screen + 1) % wrap;
        }
    } else if (mode == Wave::AllocFixed) {
        // Each pair of bits stays together and wraps after six: 4 and 5 go to screen 2, 12 and 13
        // to 6 % 6 = 0. The shown count plays no part, so a wave can land on a hidden screen.
        for (int i = 0; i < FixedChannelBits; ++i) {
            if (sourceMask & sourceBit(i))
                masks[(i / 2) % ScreenCount] |= sourceBit(i);
        }
        // Math waves go on both of the first two screens.
        for (quint32 math : {Math1Mask, Math2Mask}) {
            if (sourceMask & math) {
                masks[0] |= math;
                masks[FixedMotorScreen] |= math;
            }
        }
    } else if (mode == Wave::AllocUser && model) {
        for (int i = 0; i < SourceBitCount; ++i) {
            const quint32 bit = sourceBit(i);
            if (!(sourceMask & bit))
                continue;
            const quint8 channel = quint8(channelOfSource(i));
            const int screen = i % 2 == 0 ? model->voltScreenNumber(channel) : model->curScreenNumber(channel);
            // A screen number beyond the six screens places the wave nowhere.
            if (screen >= 0 && screen < ScreenCount)
                masks[screen] |= bit;
        }
    }
}

void WinWave::slotWaveMappingChanged()
{
    const GcfgDataWave *model = GcfgDataWave::instance();
    // A mode out of range leaves the masks as they are; mapSources() would clear them all.
    if (!model || model->waveAllocMode() > Wave::AllocUser)
        return;
    quint32 masks[ScreenCount];
    mapSources(model->waveAllocMode(), m_screenCount, model->waveSourceMask(), masks);
    for (int i = 0; i < ScreenCount; ++i)
        m_screens[i]->setSourceMask(int(masks[i]));
}

bool WinWave::isCursorWaveShown(int object) const
{
    const GcfgDataWave *model = GcfgDataWave::instance();
    if (!model || object < 0 || object >= SourceBitCount)
        return false;
    const quint32 bit = sourceBit(object);
    for (int i = 0; i < ScreenCount; ++i) {
        // Hidden screens get masks too, so carrying the bit is not enough. The lowest screen that
        // has it decides: if that one is hidden, so are all after it.
        if (!(quint32(m_screens[i]->sourceMask()) & bit))
            continue;
        if (i >= qBound(0, m_screenCount, int(ScreenCount)))
            return false;
        // Math1 and Math2 share a channel, but Math2 has a header of its own.
        const int header = object == Wave::Math2Bit ? Wave::Math2Header : channelOfSource(object);
        return model->waveHeader(header).validPoints > 0;
    }
    return false;
}

void WinWave::closeWidget()
{
    if (m_settingView)
        m_settingView->closeWidget();
}

void WinWave::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting keeps the event from going on to the parent widget.
    event->accept();
    m_settingView->showWidget();
}

void WinWave::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (GcfgDataWave *model = GcfgDataWave::instance()) {
        model->setWaveWindowShown(true);
        // The constructor maps nothing, so a newly shown window gets its masks here.
        slotWaveMappingChanged();
    }
}

void WinWave::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (GcfgDataWave *model = GcfgDataWave::instance()) {
        model->setWaveWindowShown(false);
        model->slotClearWaveData();
    }
}

// An ignored close leaves the window visible, so hideEvent() and its clearing of the wave data are
// not triggered.
void WinWave::closeEvent(QCloseEvent *event)
{
    // The wave window cannot be closed by the user.
    event->ignore();
    updateGeometry();
}
