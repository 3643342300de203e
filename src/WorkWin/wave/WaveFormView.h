#pragma once

#include "WavePageView.h"

class WaveFormWidget;

// The "Form" page of the wave settings: screen split, time per division,
// trigger, display switches, graticule and wave mapping. Every change goes to
// the wave model first; the page then sends the commands that are its own.
class WaveFormView : public WavePageView
{
    Q_OBJECT

public:
    WaveFormView();

    int widget() override;
    void onShow() override;

private slots:
    void onScreenSplitChanged(int index);
    void onTimeDivChanged(const QString &text);
    void onTriggerModeChanged(int index);
    void onTriggerSlopeChanged(int index);
    void onTriggerSourceChanged(const QString &text);
    void onTriggerLevelChanged(const QString &text);
    void onShowWaveLabel(bool isVisble);
    void onShowScaleValue(bool isVisble);
    void onShowInterpolate(bool isVisble);
    void onGraticuleChaneged(int index);
    void onWaveMappingModeCHanged(int index);
    void onUWaveMappingChanged(int index, const QString &text);
    void onIWaveMappingChanged(int index, const QString &text);
};
