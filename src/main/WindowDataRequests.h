#pragma once

#include <QObject>

class MainWindow;

// What the instrument is asked for when the main window changes what it
// shows: the display mode and data queries of the combined windows and of the
// master/slave view, the numeric window at the start of a combination, the
// measure mode of a window shown alone and the remembered combination.
class WindowDataRequests : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 CombinationBits = 0x1F;
    static constexpr int CombinationPositions = 5;
    // The numeric item page a combination starts on.
    static constexpr int FirstNumericPage = 1;

    explicit WindowDataRequests(MainWindow *window);

    // Display mode, clearing and data queries of the combined windows the data
    // hub shows; nothing when none of them is shown.
    void sendCombinedDataRequest();
    // Data of the master/slave view; nothing while that window does not exist.
    void requestMasterSlaveData();
    // The numeric window starts a combination on its first 32-item page.
    void prepareCombinedNumeric();
    // The five combination bits, never stored meaning the numeric window alone.
    static quint32 combination();
    // Position 0 to 4: numeric, wave, vector, bar, trend.
    static void setCombinationFlag(int position, bool on);
    // Measure mode of a window shown alone: session, settings store, analyzer
    // and the IEC-or-flicker flag.
    void applyMeasureMode(int windowIndex);
    bool isIecOrFlicker() const { return m_iecOrFlicker; }
    void clearIecOrFlicker() { m_iecOrFlicker = false; }
    // Checks (without clicking) the module button of a window shown alone.
    void checkWindowButton(int windowIndex);

private:
    MainWindow *m_window;
    bool m_iecOrFlicker = false;
};
