#pragma once

#include "WavePageView.h"

// The "Cursor" page of the wave settings: cursor switch, the wave and position
// of each cursor, and their linkage. The wave model takes each change first;
// the page then sends the cursor command.
class WaveCursorView : public WavePageView
{
    Q_OBJECT

public:
    WaveCursorView();

    int widget() override;
    void onShow() override;

private slots:
    void onCursorStateChanged(bool state);
    void onC1WaveChanged(const QString &text);
    void onC1PositionChanged(int pos);
    void onC2WaveChanged(const QString &text);
    void onC2PositionChanged(int pos);
    void onLinkageStateChanged(bool state);
};
