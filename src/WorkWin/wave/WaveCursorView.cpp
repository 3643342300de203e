/*
 * Carries changes made on the cursor form to the wave model and to the instrument. The form is
 * built once, and its signals end in slots that share one pattern: the new value goes to the wave
 * model if there is one, then sendCommand() gets a command text with that value filled in. The
 * command does not depend on the model, so it is sent even when GcfgDataWave::instance() returns
 * null. Showing the page only renews the form's translated texts.
 */
#include "WaveCursorView.h"

#include "GcfgDataWave.h"
#include "WaveCommands.h"
#include "WaveFormParts.h"
#include "WaveCursorWidget.h"

WaveCursorView::WaveCursorView()
    : WavePageView(WavePages::Cursor)
{
    initView();
}

int WaveCursorView::widget()
{
    // A repeated call keeps the existing form and its connections; building again would overwrite
    // m_widget while the first form still existed and stayed connected.
    if (m_widget)
        return 0;
    auto *page = new WaveCursorWidget;
    m_widget = page;
    connect(page, &WaveCursorWidget::cursorStateChanged, this, &WaveCursorView::onCursorStateChanged);
    connect(page, &WaveCursorWidget::c1WaveChanged, this, &WaveCursorView::onC1WaveChanged);
    connect(page, &WaveCursorWidget::c1PositionChanged, this, &WaveCursorView::onC1PositionChanged);
    connect(page, &WaveCursorWidget::c2WaveChanged, this, &WaveCursorView::onC2WaveChanged);
    connect(page, &WaveCursorWidget::c2PositionChanged, this, &WaveCursorView::onC2PositionChanged);
    connect(page, &WaveCursorWidget::linkageStateChanged, this, &WaveCursorView::onLinkageStateChanged);
    return 0;
}

void WaveCursorView::onShow()
{
    // Looking the texts up at each show lets a translation installed since the last one take
    // effect.
    page<WaveCursorWidget>()->retranslate();
}

void WaveCursorView::onCursorStateChanged(bool state)
{
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->setCursorOn(state);
    sendCommand(QString(WaveCommands::CursorState).arg(WaveFormParts::onOff(state)));
}

void WaveCursorView::onC1WaveChanged(const QString &text)
{
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->slotWaveC1(text, 0);
    sendCommand(QString(WaveCommands::CursorTrace1).arg(text));
}

// With linkage on the model may move the cursor it was given to keep its
// partner inside the screen; that correction stays in the model, and the
// instrument, which links its cursors itself, gets the position as typed.
void WaveCursorView::onC1PositionChanged(int pos)
{
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->slotsetC1_Pos(pos, 0);
    sendCommand(QString(WaveCommands::CursorPosition1).arg(pos));
}

void WaveCursorView::onC2WaveChanged(const QString &text)
{
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->slotWaveC2x(text, 0);
    sendCommand(QString(WaveCommands::CursorTrace2).arg(text));
}

void WaveCursorView::onC2PositionChanged(int pos)
{
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->slotsetC2x_Pos(pos, 0);
    sendCommand(QString(WaveCommands::CursorPosition2).arg(pos));
}

void WaveCursorView::onLinkageStateChanged(bool state)
{
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->setLinkage(state);
    sendCommand(QString(WaveCommands::CursorLinkage).arg(WaveFormParts::onOff(state)));
}
