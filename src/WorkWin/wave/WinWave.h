#pragma once

#include <QWidget>

class QVBoxLayout;
class WaveSettingView;
class WinWave_Plotter;

// The Wave measurement window: up to six wave screens stacked top to bottom,
// each drawing the waves the mapping (AUTO, FIXed or USER) deals to it. The
// session creates it once, at the first complete data frame, and hands it to
// the main window; it cannot be closed by the user. The screens follow the
// model's display settings and data themselves: they paint their whole area,
// so Qt leaves them out of a repaint of this window.
class WinWave : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ScreenCount = 6;
    static constexpr int SourceBitCount = 20;

    explicit WinWave(QWidget *parent = nullptr);
    ~WinWave() override;

    // The window the session made; null before it exists.
    static WinWave *current();

    // Applies the wave model's screen split to the plot area.
    void updateScreenSplit();
    int screenCount() const { return m_screenCount; }
    WinWave_Plotter *screen(int index) const;
    WaveSettingView *settingView() const { return m_settingView; }

    // Whether the first screen drawing the cursor object's wave is shown and
    // the wave has valid points.
    bool isCursorWaveShown(int object) const;
    // The wave channel of a source bit: 0-1 give 0, 14-15 give 7, 16-17 give 8.
    static int channelOfSource(int bit);
    // Each screen's mask for the mapping mode, the screen count and the source
    // mask, with the elements the analyzer reports present.
    static void mapSources(unsigned mode, int screenCount, quint32 sourceMask, quint32 masks[ScreenCount]);

public slots:
    void slotScreenSplit(uchar number);
    void slotWaveMappingChanged();
    // Closes the wave settings panel.
    void closeWidget();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A right-click anywhere opens the settings panel.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    WinWave_Plotter *m_screens[ScreenCount] = {};
    int m_screenCount = 0;
    WaveSettingView *m_settingView = nullptr;
};
