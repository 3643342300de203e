#pragma once

#include "BaseSettingWidget.h"

#include <QButtonGroup>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QMap>

#include <memory>

class CheckBox;
class ComboBox;
class GcfgDataFlicker;
class KeyPressFilterComma;
class LineEdit;
class RadioButton;
class Ui_WinFlickerSetting;

// The "Flicker Setting" panel of the flicker window: measure mode, measured
// elements, rated voltage, line frequency, observation count and interval,
// dmin, display type, the IFS and CPF graph selections with their elements
// and periods, the period to move to, the displayed element and the five
// limit judgements. It keeps no setting of its own: every change goes to the
// flicker model, which stores it and tells the instrument. The page limits
// what is typed, and locks the measurement parameters while a measurement
// is under way.
class WinFlickerSetting : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 880;
    static constexpr int PanelHeight = 590;
    static constexpr int ElementCount = 8;
    static constexpr int IfsGraphCount = 8;
    static constexpr int CpfGraphCount = 16;
    static constexpr int AllIfsMask = 0xFF;
    static constexpr int AllCpfMask = 0xFFFF;
    // The last period a CPF graph can show in dmax mode: one per run.
    static constexpr int DmaxPeriodCount = 24;

    explicit WinFlickerSetting(QWidget *parent = nullptr);
    ~WinFlickerSetting() override;

    // Sets every control from the flicker model.
    void refreshFromModel();
    void retranslate();
    // Fills the CPF element lists with the present elements.
    void updateElementCombos();
    // Locks (false) or unlocks the measurement parameters and limit rows.
    void setParameterControlsEnabled(bool on);
    // Limits a period to move to by the displayed element's progress; false
    // when there is no displayed element or no period to move to yet.
    bool applyMoveIndex(int value);

    const Ui_WinFlickerSetting &form() const { return *m_ui; }

signals:
    void sigPeriodToMoveChanged();

public slots:
    void onInit();
    void onStart();
    void onReset();
    void onElementUpdate();
    void slotUpdateCPFPeriod(bool isConnected);
    void slotUpdateMoveTo(bool isConnected);
    void onSetMeasureMode();
    void onSetMeasureElems(bool state);
    void onSetUnMode();
    void onSetUnValue();
    void onSetFrequency();
    void onSetMeasureCount();
    void onSetMeasureInterval();
    void onSetDmin();
    void onSetDisplayType();
    void onSetIFSMax(int index);
    void onSetIFSAllSelected(bool state);
    void onSetIFSSingleSelected(bool state);
    void onSetCPFAllSelected(bool state);
    void onSetCPFSingleSelected(bool state);
    void onSetCPFALLSelecteElem(int elem);
    void onSetCPFSingleSelecteElem(int elem);
    void onSetCPFSearchHistory();
    void onMoveTo();
    void onSetDisplayElem();
    void onSetDcLimitStatus();
    void onSetDmaxLimitStatus();
    void onSetDtLimitStatus();
    void onSetPstLimitStatus();
    void onSetPltLimitStatus();
    void onSetDcLimitValue();
    void onSetDmaxLimitValue();
    void onSetDtLimitValue();
    void onSetPstLimitValue();
    void onSetPltLimitValue();
    void onSetVoltThreshold();
    void onFlickerCompleted();
    void onDmaxCompleted();
    void onDmaxReady();
    void onUserReset();
    void onStatusChanged();

private:
    void initWidgets();
    void initConnections();
    void connectModel(GcfgDataFlicker *model);
    QList<LineEdit *> numericFields() const;
    QList<LineEdit *> cpfPeriodFields() const;
    void showCpfPeriodsReset();
    void enableCpfPeriodFields(bool on);
    void takeCompletedPeriods(bool keepAccepted);
    // The element a CPF element list item stands for.
    static int elementOfItem(const ComboBox *combo, int index);
    int maximumCpfPeriod() const;

    std::unique_ptr<Ui_WinFlickerSetting> m_ui;
    QButtonGroup m_measureModeGroup;
    QButtonGroup m_unModeGroup;
    QButtonGroup m_frequencyGroup;
    QButtonGroup m_displayTypeGroup;
    double m_unValue = 0.0;
    int m_count = 0;
    int m_interval = 0;
    double m_dminPercent = 0.0;
    int m_cpfPeriods[CpfGraphCount] = {};
    int m_moveIndex = 1;
    double m_dcLimit = 0.0;
    double m_dmaxLimit = 0.0;
    double m_voltThreshold = 0.0;
    int m_dtLimit = 0;
    double m_pstLimit = 0.0;
    double m_pltLimit = 0.0;
    QMap<int, CheckBox *> m_measuredElemBoxMap;
    QMap<int, RadioButton *> m_displayElemBtnMap;
    QMap<int, CheckBox *> m_ifsBoxMap;
    int m_measuredMask = 0;
    int m_ifsMask = 0;
    int m_cpfMask = 0;
    QMap<int, CheckBox *> m_cpfBoxMap;
    QMap<int, ComboBox *> m_cpfElemComboMap;
    QMap<int, LineEdit *> m_cpfPeriodEditMap;
    QIntValidator m_intValidator;
    QDoubleValidator m_doubleValidator;
    bool m_editable = true;
    std::unique_ptr<KeyPressFilterComma> m_commaFilter;
};
