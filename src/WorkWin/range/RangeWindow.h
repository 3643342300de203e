#pragma once

#include "BaseSettingWidget.h"
#include "ElementRangeHost.h"
#include "RangeWindowData.h"
#include "Settings.h"

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <memory>

class RangeComboBox;
class RangeLineEdit;
class RangeSwitch;
class RangeValidator;
class RangeWindowForm;
class QLabel;
class QPushButton;
class QTableWidget;

// The input-range panel: one column per installed element with its wiring,
// voltage and current ranges, external sensor, phase compensation and
// scaling. It shows what the settings hold and the ranges the instrument
// picks on auto, and sends the instrument's commands when the user changes a
// cell. The main window owns it and shows it from the measure button; the
// display models reach its ranges as their ElementRangeHost.
class RangeWindow : public BaseSettingWidget, public ElementRangeHost
{
    Q_OBJECT

public:
    // setAutoRangeState's kinds.
    enum Quantity {
        Voltage = 0,
        Current = 1,
    };
    static constexpr int ElementCount = 8;
    static constexpr int WindowWidth = 1300;
    static constexpr int WindowHeight = 600;
    enum Row {
        WiringRow,
        VoltageRangeRow,
        CurrentRangeRow,
        ExtSwitchRow,
        ExtSensorRow,
        PhaseRow,
        ScalingRow,
        VtRow,
        CtRow,
        SfRow,
        SpareRow,
    };

    explicit RangeWindow(QWidget *parent = nullptr);
    ~RangeWindow() override;

    RangeWindowData *data() const { return m_data; }

    // The range window the main window made, null before it exists.
    static RangeWindow *current();

    // The present voltage and current range of element 0 to 7 as the
    // instrument's configuration reports it (volts, amperes; not scaled);
    // 0 where none is known. Always true.
    bool getRange(int element, float *voltage, float *current) const override;

    // The configured ranges, each doubled when the element's crest factor is 3.
    bool getAxisRange(int element, float *voltage, float *current) const;
    // Voltage range x VT x |crest factor|; current range x CT x (sensor ratio
    // with the external sensor on) x |crest factor|. Always true.
    bool getScaledPeakRange(int element, float *voltage, float *current) const override;
    // The element's scaling switch, "Element%1/POWER/SCalingSwitch".
    bool getScalingSwitch(int element) const override;
    // The crest factor the instrument reports for the element (3, 6, or -6 for
    // its "6A" setting); 0 for an absent element.
    float crestFactor(int element) const { return getElementCrestFactor(element); }

    // The element's configuration as last reported; 0 (false) when absent.
    static float getElementVT(int element);
    static float getElementCT(int element);
    static float getElementSF(int element);
    static bool isElementScalingOn(int element);
    static float getElementCrestFactor(int element);
    float voltageRatio(int element) const override { return getElementVT(element); }
    float currentRatio(int element) const override { return getElementCT(element); }
    float sensorRatio(int element) const override { return getElementSF(element); }
    bool isSensorOn(int element) const override { return isElementScalingOn(element); }

    // Refills every column from the settings and the instrument's configuration.
    void refreshWindow();
    // Empties every control and hides the element labels (the link ended).
    void clearWindow();
    void retranslate();
    // Kind 0 the voltage, any other the current range of element 0 to 7: on
    // auto or not, in the auto-range list and the setting ("1" or "0").
    void setAutoRangeState(int element, int kind, bool on);
    bool isAnyAutoRange() const;
    bool isAnyScalingOn() const;
    // The installed elements whose labels the Select button has marked.
    QList<int> selectedElements() const;
    // False, after the lock message, while a range may not be chosen.
    bool canSelectAutoRange();
    bool canSelectFixedRange();
    // Stores a range index 1 to n of the element's list; others are refused
    // with a log line.
    void saveRangeSettings(int element, bool isVoltage, bool isExt, int index);
    void wireAutoRangeTexts();
    // "500mV", "15V", "2A", "25mV(Ext)", with " (Auto)" on auto.
    QString rangeText(int element, bool isVoltage, float value) const;
    void refreshRangeRow(int element);
    void refreshWiringBox(int element);
    void setElementLabel(int element, int position);
    void setExtSensorState(int element, bool on);
    // The new members of a wiring group take the start element's sync source.
    void alignGroupSyncSource(int startElement, int count);
    // The phase edits' validator for the present degree setting.
    RangeValidator *phaseValidator();

    // The table's controls of element 0 to 7.
    RangeComboBox *wiringBox(int element) const { return m_wiringBoxes[std::size_t(element)]; }
    RangeComboBox *voltageRangeBox(int element) const { return m_voltageRangeBoxes[std::size_t(element)]; }
    RangeComboBox *currentRangeBox(int element) const { return m_currentRangeBoxes[std::size_t(element)]; }
    RangeSwitch *extSwitch(int element) const { return m_extSwitches[std::size_t(element)]; }
    RangeLineEdit *extSensorEdit(int element) const { return m_extSensorEdits[std::size_t(element)]; }
    RangeLineEdit *phaseEdit(int element) const { return m_phaseEdits[std::size_t(element)]; }
    RangeSwitch *scalingSwitch(int element) const { return m_scalingSwitches[std::size_t(element)]; }
    RangeLineEdit *vtEdit(int element) const { return m_vtEdits[std::size_t(element)]; }
    RangeLineEdit *ctEdit(int element) const { return m_ctEdits[std::size_t(element)]; }
    RangeLineEdit *sfEdit(int element) const { return m_sfEdits[std::size_t(element)]; }
    QTableWidget *table() const;
    QPushButton *selectionButton() const;
    // The element label at a position 0 to 7.
    QLabel *elementLabel(int position) const { return m_elementLabels.value(position); }

signals:
    void rangeChanged(bool isAutoRange = false);
    void scalingChanged();
    void extSensorChanged(int element, double value);
    void phaseCompensaleChanged(int element, float value);
    void scalingVtChanged(int element, double value);
    void scalingCtChanged(int element, double value);
    void scalingSfChanged(int element, double value);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onWiringCurrentIndexChanged(int index);
    void onVoltageRangeCurrentIndexChanged(int index);
    void onCurrentRangeCurrentIndexChanged(int index);
    void onExtChanged(bool state);
    void onExtSensorEditingFinished(const QString &text);
    void onPhaseCompensaleEditingFinished(const QString &text);
    void onScalingChanged(bool state);
    void onScalingVtEditingFinished(const QString &text);
    void onScalingCtEditingFinished(const QString &text);
    void onScalingSfEditingFinished(const QString &text);
    void onSelectionButtonPressed();
    void integStoreState();
    void onAutoRangeValueChanged(RangeWindowData::AutoRangeType type, int element, double value);
    void onSyncConfigTableData();
    void onSwitchChange(bool state);

private:
    // The five value edits of a column.
    enum ValueKind {
        SensorRatioValue,
        PhaseValue,
        VtValue,
        CtValue,
        SfValue,
    };
    using ComboRow = std::array<RangeComboBox *, ElementCount>;
    using SwitchRow = std::array<RangeSwitch *, ElementCount>;
    using EditRow = std::array<RangeLineEdit *, ElementCount>;

    void buildTable();
    // The range box that sent a choice, when the locks allow it; a refused
    // choice puts the row back.
    bool takeRangeChoice(int index, int *source);
    // One element's voltage or current range on auto, or off auto.
    void chooseAutoRange(int element, bool isVoltage);
    void leaveAutoRange(int element, bool isVoltage);
    // A range chosen outside the selection: the element's wiring group or the element alone.
    void chooseRangeForGroupOrElement(bool isVoltage, int source, int index);
    void chooseFixedCurrentRangeOnSelection(int element, int source, int index, bool sensorOn);
    // The group command with the value of range `index` of the source element.
    QString groupRangeCommand(bool isVoltage, bool sensorOn, int wiringId, int source, int index) const;
    // A committed value edit, and one element's share of it.
    void onValueEdited(ValueKind kind, const QString &text);
    // formatFirst: the edit shows the value before it is sent; reformat: it
    // shows it at all; switchScalingOn: the element's scaling goes on with it.
    void applyValue(ValueKind kind, int element, double value, const QString &number, bool formatFirst,
                    bool reformat, bool switchScalingOn);
    void applyScalingState(int element, bool on);
    void markElement(int element, const char *mark);
    void sendText(const QString &command);
    void connectSignals();
    void onDegreeChanged(int degree);
    bool isLocked() const;
    bool refuseRangeChoice();
    void repolish(QWidget *widget);
    // The element's voltage or current range box.
    RangeComboBox *rangeBox(int element, bool isVoltage) const;

    std::unique_ptr<RangeWindowForm> m_form;
    RangeWindowData *m_data;
    QList<QLabel *> m_elementLabels;
    ComboRow m_wiringBoxes{};
    ComboRow m_voltageRangeBoxes{};
    ComboRow m_currentRangeBoxes{};
    SwitchRow m_extSwitches{};
    EditRow m_extSensorEdits{};
    EditRow m_phaseEdits{};
    SwitchRow m_scalingSwitches{};
    EditRow m_vtEdits{};
    EditRow m_ctEdits{};
    EditRow m_sfEdits{};
    RangeValidator *m_ratioValidator;
    RangeValidator *m_phaseValidator;
    QMap<int, QList<int>> m_boardGroups;
    int m_selectionStep = 0;
    bool m_wiringSync = false;
    // What the auto-range display last wrote into each range box (voltage
    // 0, current 1), so that an unchanged range costs no new text.
    std::array<std::array<QString, ElementCount>, 2> m_autoTexts;
    std::array<std::array<float, ElementCount>, 2> m_autoValues{};
    // The range indexes the settings hold (voltage 0, current 1, external
    // sensor 2), read on every data update.
    std::array<std::array<FollowedSetting, ElementCount>, 3> m_storedRangeIndexes;
};
