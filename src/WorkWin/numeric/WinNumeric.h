#pragma once

#include "GpckDataBasicItem.h"
#include "NumericItemText.h"
#include "NumericValueFormat.h"

#include <QWidget>

class NumericSettingView;
class WinNumeric_itemAll;
class WinNumeric_itemHarmonicDouble;
class WinNumeric_itemHarmonicSingle;
class QHBoxLayout;
class WinNumeric_itemNum;

// The numeric measurement window: measured values as tables, one page shown
// at a time by the numeric model's page mode. The session creates it once, at
// the first complete data frame.
class WinNumeric : public QWidget, public NumericRangeFormatter
{
    Q_OBJECT

public:
    explicit WinNumeric(QWidget *parent = nullptr);
    ~WinNumeric() override;

    // The one numeric window, null before the session created it.
    static WinNumeric *current();

    // The data queries the shown page needs, each ending in "\n"; empty for
    // page modes other than 3 to 6.
    QString dataRequestCommand() const;
    // Forgets the first frame and shows the page of the current page mode.
    void resetWindow();
    // Restores the page numbers of every page from their settings.
    void restorePageIndexes();
    void closeSettings();
    // A new frame: the shown page draws its values again, the item page its
    // cells alone.
    void repaintValues();
    NumericSettingView *settingsView() const { return m_settings; }

    WinNumeric_itemNum *itemPage() const { return m_itemPage; }
    WinNumeric_itemAll *allItemsPage() const { return m_allItemsPage; }
    WinNumeric_itemHarmonicDouble *doubleListPage() const { return m_doubleListPage; }
    WinNumeric_itemHarmonicSingle *singleListPage() const { return m_singleListPage; }
    // The value text of any item as the item view shows it, and what it
    // shows: 0 normal, 1 "Error", 2 "------", 3 "OF", 4 "OL".
    int itemValueState(const GpckDataBasicItem::E_BasicItemInfo &item) const;
    QString itemValueText(const GpckDataBasicItem::E_BasicItemInfo &item) const;

    bool isFirstDataReceived() const { return firstDataReceived; }

    // The text of a measured value with digits and SI prefix chosen from the
    // range of its channel (0-7 elements, 8-10 wiring groups) and kind (0
    // voltage, 1 current, 2 power; any other kind formats by the value alone).
    // NaN gives "------" (three blanks more with pad), a channel without a
    // range "------", an infinite value "OF". With prefixSpace a blank stands
    // between the number and the prefix.
    QString formatMeasureValue(double value, bool pad, int channel, int kind, bool prefixSpace,
                               const QString &unit) const override;
    // The same text written into a string the caller keeps, reusing its capacity.
    void writeMeasureValue(QString &out, double value, bool pad, int channel, int kind, bool prefixSpace,
                           QStringView unit) const override;
    // The decade class of a channel's range for the bar-graph and FFT
    // readouts; its decimals are resolutionDecimals of it.
    int channelRangeDecadeClass(int channel, int kind) const;
    // Element 0-7: configured ranges in milli-units scaled by VT, CT and, while
    // scaling is on, SF. False (nothing written) before the first data frame.
    bool elementRangeValues(int element, float *voltage, float *current) const;
    // Channel 8-10: the largest ranges of the group's elements; nothing
    // written before the first data frame or for another channel.
    void wiringRangeValues(int channel, float *voltage, float *current) const;
    // Whether element 0-7 is over its voltage and current range; both false
    // before the first data frame.
    void checkElementOverRange(int element, bool *voltageOver, bool *currentOver) const override;

public slots:
    // Shows the page of the numeric model's page mode and asks for its data.
    void slotWorkAreaChange();
    void slotNoteFirstDataRecieved();
    // A range the user set in the range window: every table writes its
    // readings again by the new range now, not at the next frame.
    void onRangeChanged(bool isAutoRange);
    // The settings page re-applies its texts in the language in force.
    void retranslateSettings();

protected:
    // The user cannot close the numeric window.
    void closeEvent(QCloseEvent *event) override;
    // A right click opens the settings page; no menu is shown.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // How the readings of a channel's range of one kind are written.
    struct MeasureFormat
    {
        int decadeClass = 0;
        // Set for a decade class of 1 to 45 only.
        double scale = 1.0;
        char16_t prefixLetter = u' ';
        int decimals = 0;
    };
    // The decade class, prefix and decimals a reading of the channel and
    // kind (0-2) is written by; worked out once per NumericItemText::CellPass.
    MeasureFormat measureFormat(int channel, int kind) const;
    // The page widget of a page mode; null for modes without a page.
    QWidget *pageOfMode(int mode) const;

    QHBoxLayout *m_layout = nullptr;
    NumericSettingView *m_settings = nullptr;
    WinNumeric_itemNum *m_itemPage = nullptr;
    WinNumeric_itemAll *m_allItemsPage = nullptr;
    WinNumeric_itemHarmonicDouble *m_doubleListPage = nullptr;
    WinNumeric_itemHarmonicSingle *m_singleListPage = nullptr;
    bool firstDataReceived = false;
    // An element's range values as worked out in one NumericItemText::CellPass.
    struct KeptRanges
    {
        quint64 pass = 0;
        bool known = false;
        float voltage = 0.0f;
        float current = 0.0f;
    };
    mutable KeptRanges m_keptRanges[NumericFormat::ElementCount];
    // The readings of a record share a few channels and kinds.
    struct KeptMeasureFormat
    {
        quint64 pass = 0;
        MeasureFormat format;
    };
    mutable KeptMeasureFormat m_keptFormats[NumericFormat::LastWiringChannel + 1][NumericFormat::PowerKind + 1];
};

// Reads "GUI/Numeric/PageMode" (values outside 4 to 6 count as 3), applies it
// to the numeric model and returns it.
int restoreNumericPageMode();
