#pragma once

#include "GcfgDataIecHarmonic.h"
#include "IecMeasureBarForm.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QRegExpValidator;
class QVBoxLayout;
class WinIECHarmonic_GraphViewNone;
class WinIECHarmonic_GraphViewStandard;
class WinIECHarmonic_ListViewNone;
class WinIECHarmonic_ListViewStandard;
class WinIECHarmonic_StateView;
class WinIECSetting;

// The IEC harmonic measurement window: the measure bar, which starts, times
// and stops the instrument's IEC measurement, above the frame that holds the
// graph, list and state views, arranged by standard and display format. The
// session creates it once, at the first complete data frame, and hands it to
// the main window; a right click opens the IEC settings page.
class WinIECHarmonic : public QWidget
{
    Q_OBJECT

public:
    // The measure bar's timer period while a run lasts.
    static constexpr int TickMs = 100;
    // The measure time lies within 1 s and 24 h.
    static constexpr unsigned MaxMeasureSeconds = 24 * 3600;

    explicit WinIECHarmonic(QWidget *parent = nullptr);
    ~WinIECHarmonic() override;

    // The measured time of the current or last run, in seconds, at most its measure time.
    float elapsedSeconds() const { return m_elapsedSeconds; }
    // Places the views of the module's standard by its display format.
    void updateStandardView();
    // A frame's repaint: the graphs when their values changed, the list
    // cells and state labels whose texts changed; nothing else.
    void repaintValues();
    void closeSettingWidget();
    // Re-applies the window's texts in the language in force.
    void retranslate();

public slots:
    void slotDisplayFormat();
    void slotChangForm();
    void onStartStopClicked();
    void onMeasureTimeChanged();
    void onStandardChanged(int mode);
    void onStartTimeout();
    // The measure controls follow the run and "SYS/holdState".
    void setMeasureParamEnabled();

    // For tests: the frame's grid and the views it may hold.
    const QGridLayout *viewGrid() const { return m_gridLayout; }
    WinIECHarmonic_StateView *stateView() const { return m_stateView; }
    WinIECHarmonic_ListViewNone *listViewNone() const { return m_listViewNone; }
    WinIECHarmonic_GraphViewNone *graphViewNone() const { return m_graphViewNone; }
    WinIECHarmonic_ListViewStandard *listViewStandard() const { return m_listViewStandard; }
    WinIECHarmonic_GraphViewStandard *graphViewStandard() const { return m_graphViewStandard; }
    WinIECSetting *settingPage() const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The list and graph view of one standard.
    struct StandardViews
    {
        QWidget *list;
        QWidget *graph;
    };

    // Places the views of the module's standard by its display format; with
    // `firstPlacement` nothing is shown or closed.
    void placeViews(bool firstPlacement);
    void showNoneViews();
    void showStandardViews();
    void placeByFormat(const StandardViews &views, bool hideGraphInList, bool firstPlacement);
    void startMeasurement();
    // The stop of the button and of the timed end: the instrument, the run
    // state, the IEC file and the time controls.
    void stopMeasurement();
    void setTimeControlsEnabled(bool enabled);
    void showMeasureTime(unsigned seconds);
    void showElapsed(unsigned measureTime);
    void resetMeasureTimer();

    QGridLayout *m_gridLayout = nullptr;
    QVBoxLayout *m_windowLayout = nullptr;
    QFrame *m_viewFrame = nullptr;
    WinIECHarmonic_StateView *m_stateView = nullptr;
    WinIECHarmonic_ListViewNone *m_listViewNone = nullptr;
    WinIECHarmonic_GraphViewNone *m_graphViewNone = nullptr;
    WinIECHarmonic_ListViewStandard *m_listViewStandard = nullptr;
    WinIECHarmonic_GraphViewStandard *m_graphViewStandard = nullptr;
    // Made without a parent; shown, it becomes a panel of the main window,
    // which may delete it first.
    QPointer<WinIECSetting> m_setting;
    QWidget *m_measureBar = nullptr;
    QHBoxLayout *m_measureBarLayout = nullptr;
    Ui::iecMeasureWiget m_measureForm;
    QRegExpValidator *m_hourValidator = nullptr;
    QRegExpValidator *m_minuteValidator = nullptr;
    QTimer m_measureTimer;
    QElapsedTimer m_elapsedTimer;
    float m_elapsedSeconds = 0.0f;
    // The values the graphs were last asked to draw.
    GcfgDataIecHarmonic::LiveValues m_graphedLive{};
    std::vector<double> m_graphedSpectrumP;
    std::vector<double> m_graphedSpectrumQ;
    bool m_graphed = false;
};
