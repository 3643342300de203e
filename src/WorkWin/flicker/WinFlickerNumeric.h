#pragma once

#include "ShownChecksum.h"

#include <QStackedWidget>
#include <QString>
#include <QWidget>

class Com_TabBar;
class GcfgDataFlicker;
class MeasureWindowHost;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class WinFlickerNumeric_DmaxMode;
class WinFlickerNumeric_FlickerMode;

// The numeric page of the flicker window: a header that mirrors the
// instrument's flicker numeric screen (displayed element, standards, voltage
// range and line frequency, rated voltage, measured elements, element and
// total judgements, measured frequency) above the flicker-mode or the
// dmax-mode result table, with a page bar beside the flicker table.
class WinFlickerNumeric : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PeriodsPerPage = 12;
    static constexpr int InitialTabs = 9;
    static constexpr int PageBarPlacement = 1;
    static constexpr int ButtonsShown = 9;
    static constexpr int PageButtonSize = 31;
    // The header cells by grid row and column.
    enum Cell {
        ElementTitle, ElementValue, RegulationTitle, RegulationValue, StandardValue,
        RangeTitle, RangeValue, SecondElementTitle, SecondElementValue, ElementJudgementTitle, ElementJudgement,
        UnTitle, UnValue, TotalTitle, MeasuredValue, TotalJudgementTitle, TotalJudgement,
        FrequencyTitle, FrequencyValue,
        CellCount
    };

    explicit WinFlickerNumeric(MeasureWindowHost *host = nullptr, QWidget *parent = nullptr);
    ~WinFlickerNumeric() override;

    // Results for the flicker window, by the measure mode at the time of the call.
    bool getItemResult(int element, int item);
    bool getPeriodItemResult(int element, int item, int periodIndex);
    bool getTotalResult();
    void retranslate();

    // "500mV", "1.5V", "15V" for a voltage range.
    static QString rangeText(float volts);
    // "50.00Hz", "1.50kHz": two decimals and the unit of the frequency's magnitude.
    static QString frequencyText(double hertz);

    QLabel *cell(Cell cell) const { return m_cells[cell]; }
    Com_TabBar *pageBar() const { return m_pageBar; }
    WinFlickerNumeric_FlickerMode *flickerTable() const { return m_flickerTable; }
    WinFlickerNumeric_DmaxMode *dmaxTable() const { return m_dmaxTable; }
    QStackedWidget *tables() { return &m_stack; }
    // A frame's repaint: the shown result table when what it shows changed.
    void repaintValues();

public slots:
    void slotChangeMeasureMode();
    void slotChangeElmDisplayed();
    void slotChangeElmMeasured();
    void slotChangeUnValue();
    void slotChangeVoltRang();
    void slotChangePageBar(int count);
    void slotUpdateFreqAndUn();
    void slotJudgeResult();
    void slotTurnToNextPage(int pageIndex);
    void updateCurPage();
    void slotUserReset();

private:
    void buildHeader();
    void setTranslatedTexts();
    void refreshAll();
    void showJudgement(Cell cell, bool passed);
    void setCellSheet(Cell cell, const QString &colour);
    QString elementText() const;
    // A label set to its own text again would still be laid out anew.
    void setCellText(Cell cell, const QString &text);
    // A checksum of what the result tables show of the displayed element.
    uint shownTablesChecksum() const;

    GcfgDataFlicker *m_model;
    QGridLayout *m_outerGrid;
    QVBoxLayout *m_vbox;
    QGridLayout *m_headerGrid;
    QStackedWidget m_stack;
    QHBoxLayout *m_hbox;
    QFrame *m_outerFrame;
    QFrame *m_headerFrame;
    QFrame *m_tableFrame;
    QLabel *m_cells[CellCount] = {};
    WinFlickerNumeric_FlickerMode *m_flickerTable;
    WinFlickerNumeric_DmaxMode *m_dmaxTable;
    Com_TabBar *m_pageBar;
    int m_curPage = 1;
    QString m_elementTitle;
    QString m_measuredText;
    QString m_unSet;
    QString m_unAuto;
    QString m_voltNull;
    QString m_freqTitle;
    // What the range cell shows: it is written again only when this changes,
    // since every frame asks and the range rarely moves.
    struct ShownRange
    {
        int element = -1;
        bool known = false;
        float voltage = 0;
        bool sixtyHertz = false;
        bool operator==(const ShownRange &other) const
        {
            return element == other.element && known == other.known && voltage == other.voltage
                && sixtyHertz == other.sixtyHertz;
        }
    };
    ShownRange m_shownRange;
    bool m_rangeShown = false;
    // What the Un, frequency and frequency title cells show, so that a frame
    // builds their texts only when it changes them.
    int m_shownUnMode = -1;
    double m_shownUn = -1;
    double m_shownFrequency = -1;
    int m_shownFrequencyElement = -2;
    ShownChecksum m_shownTables;
};
