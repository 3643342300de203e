#pragma once

#include "GpckDataBasicItem.h"
#include "SettingsKeys.h"
#include "InstrumentCommands.h"
#include "IModule.h"
#include "ProcessWide.h"
#include "SessionRecords.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QProgressDialog;
class QRegExpValidator;

// Configuration of the instrument's measure and accurate menus. It keeps each
// value in the settings store, sends the instrument its command and writes the
// settings pages. This file holds the core every topic shares: members,
// signals, construction and the two output channels; the slots of each topic
// live in GcfgDataMeasure_<topic>.cpp.
class GcfgDataMeasure : public IModule, public ProcessWide<GcfgDataMeasure>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Measure Module";
    static constexpr const char *SyncMeasureModeKey = SettingsKeys::GuiMeasureSyncMeasureMode.latin1();
    static constexpr int SyncMeasureOn = 1;
    static constexpr const char *UpdateRateKey = SettingsKeys::SysUpdateRate.latin1();
    static constexpr const char *UpdateRateAutoKey = SettingsKeys::SysUpdateRateAuto.latin1();
    static constexpr int DefaultUpdateRateMs = 500;
    static constexpr int FastestUpdateRateMs = 10;
    static constexpr const char *UpdateRateCommand = InstrumentCommands::UpdateRate.latin1();
    static constexpr const char *AutoRateEntry = "AUTO";
    static constexpr const char *CrestFactorKey = SettingsKeys::GuiWaveCrestFactor.latin1();
    static constexpr const char *DefaultCrestFactor = "3.0";
    // Range setting word of a channel, "%1" the element index: enabled-range
    // mask in the low half, over-range jump in the high half.
    static constexpr const char *VoltageRangeSettingKey = SettingsKeys::GuiElementRangeSettingVoltageFormat.latin1();
    static constexpr const char *CurrentRangeSettingKey = SettingsKeys::GuiElementRangeSettingCurrentFormat.latin1();
    static constexpr const char *ExtSensorRangeSettingKey = SettingsKeys::GuiElementRangeSettingExtFormat.latin1();
    static constexpr int RangeJumpShift = 16;
    static constexpr quint32 RangeMaskBits = 0xFFFFu;
    // An over-range jump that is off.
    static constexpr int RangeJumpOff = 0;
    static constexpr const char *WiringIdKey = SettingsKeys::ElementWiringIdFormat.latin1();
    // The range configuration page: per element index and kind, boxes 0 ("All")
    // to 12 and the over-range jump selector 13.
    static constexpr const char *RangeConfigViewName = "RangeConfig View";
    static constexpr int AllRangesBox = 0;
    static constexpr int LastRangeBox = 12;
    static constexpr int JumpSelectorControl = 13;
    // Groups that start at elements 1, 3, 5 and 7 may be wired with two wattmeters.
    static constexpr int TwoWattmeterGroupCount = 4;
    static constexpr int ElementCount = 8;
    // User-defined functions F1 to F20 and the sums Udef1 and Udef2 of six
    // members each, with a sign before members 2 to 6.
    static constexpr int UserFunctionCount = 20;
    static constexpr int UserSumCount = 2;
    static constexpr int UserSumMemberCount = 6;
    // Key number of the sign at position col (1 to 5) of sum row (1 or 2).
    static constexpr int sumOperatorKey(int row, int col) { return (UserSumMemberCount - 1) * (row - 1) + (col - 1); }
    // Two-wattmeter compensation of the wiring groups A, B and C.
    static constexpr int TwoWattmeterSwitchCount = 3;
    // Source kinds of the source page's signals.
    static constexpr int PllSourceType = 0;
    static constexpr int SyncSourceType = 1;
    static constexpr const char *SourceViewName = "Source View";

    explicit GcfgDataMeasure(QObject *parent = nullptr);
    ~GcfgDataMeasure() override;

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    // Writes the stored measure configuration, the system information and
    // the language into the pages and the model's listeners.
    void guiInit() override;

    // "GUI/Measure/SyncMeasureMode"; SyncMeasureOn measures synchronised.
    static int getSyncMeasure();

    // The update-rate choices in ms, "AUTO" last, and the automatic mode's time-outs in s.
    const QStringList &updateRates() const { return updateRateList; }
    const QStringList &autoTimeouts() const { return autoTimeoutList; }
    // Rejects user-function expressions that hold a run of 25 or more digits.
    const QRegExpValidator *userExpressionValidator() const { return expressionValidator; }

    // The stored range word of a channel (type 0 voltage, 1 current, 2 external
    // sensor). The word is untrusted: mask bits at or beyond the channel's
    // range count are dropped and a jump outside 1 to count - 1 reads as off.
    void readRangeSetting(int type, int channel, int &mask, int &jump) const;
    // The display text of one range of a channel, at the crest factor in use.
    QString rangeText(int type, int channel, int rangeIndex) const;
    static bool isUpdateRate10ms();
    // The calculator's 27 items ("None", "P1", "WP1", ... "Pm2"), a position
    // being the item number the calculator takes.
    static const QStringList &calculatorItems();
    // Item number of a formula item: 0 for "None", "1" and unknown texts.
    static int efficiencyItemIndex(const QString &item);
    // An item as the instrument's commands name it: group names lose the sum sign.
    static QString toEfficiencyCommandWords(const QString &item);
    // The items the hardware offers: first "None" ("1" for denominators),
    // P and WP of each present element and of each group in the mask, the
    // motors, and the two sums except as a sum's own member.
    enum EfficiencyList { NumeratorChoices, DenominatorChoices, SumMemberChoices };
    static QStringList efficiencyChoices(EfficiencyList kind, int wiringGroupMask);
    // Rebuilds the choice lists for the groups of the mask and repairs, with
    // commands, the stored items no longer offered.
    void updateEfficiencyChoices(int wiringGroupMask);
    // The wiring groups as element names ("element3") by wiring name and first
    // element number ("3P4W-1"), rebuilt from the stored wiring types.
    void loadElementWiring();
    const QMap<QString, QStringList> &wiringGroupMap() const { return elementWiringGroups; }
    // Resets the stored wiring type of every member of the groups holding
    // element numbers first to last.
    void clearGroupWiringTypes(int first, int last);
    // Wiring mode 0 to 4 by name ("1P2W" ... "3P4W"), -1 for any other text,
    // and the number of elements its groups take.
    static int wiringModeOf(const QString &name);
    static int wiringGroupSize(int wiringMode);
    // Number of ranges of a channel of a kind, "All" included, at most 16.
    static int rangeCountOf(int type, int channel);
    // Whether element index 0 to 7 is present in the analyzer's element mask.
    static bool isElementPresent(int element);
    // Whether the wiring may be set on the group starting at elementStart (0 to
    // 7); at most three two-wattmeter groups may exist with all eight elements.
    bool checkWiringGroupLimit(int elementStart, int wiringType);
    // Checks the range boxes of every present element from the stored range words.
    void updateRangeConfigChecks();
    // Positions of the stored update rate and automatic time-out in their
    // lists, -1 for a value the list does not hold.
    int updateRateIndex() const;
    int autoTimeoutIndex() const;
    // Connects the widget-status update to every run state it reads:
    // integration (start, hold, continue, reset) and store through the
    // analyzer, flicker, IEC harmonics, cycle measurement and LVRT. Made once
    // the run models exist; repeated calls connect nothing twice.
    void followRunStates();

public slots:
    // Locks the measure and accurate pages while a measurement runs that a
    // change would spoil, and unlocks them when the instrument is free.
    void slotUpdateWidgetsStatus();
    // Kept for the page's signal; it has nothing to do.
    void systemInit(const QVariant &value, int index);
    // Announce the stored harmonic order limits to the analyzer's listeners.
    void initMinTime();
    void initMaxTime();
    // The line-filter, frequency-filter and averaging pages loaded from the
    // store, with the counters and the main window's indicators.
    bool initLineFilterT835();
    bool initFreqFilterT835();
    bool initAverage();
    // NULL: the page loaded from the store, all channels, an element number's
    // voltage or current, the motor inputs; the selector follows the count.
    bool initNull();
    void setNullAllSwitch(const QVariant &value, int index);
    void setNullVoltSwitch(const QVariant &value, int element);
    void setNullCurrentSwitch(const QVariant &value, int element);
    void setNullSpeedSwitch(const QVariant &value, int element);
    void setNullTorqueSwitch(const QVariant &value, int element);
    void nullAllStatus();
    void slotSpeedSensorTypeChanged();
    void slotTorqueSensorTypeChanged();
    void slotMotorModeChanged(int motorMode);
    void slotMotorModechange();
    // Averaging, the filters of element number 1 to 8, and zero.
    void setAVGSwitch(const QVariant &value, int channel);
    void setAVGType(const QVariant &value, int index);
    void setAVGDepth(const QVariant &value, int channel);
    void setVoltFreqFilter(int index, int elemnt);
    void setCurrentFreqFilter(int index, int elemnt);
    void setVoltLineFilterSwitch(const QVariant &value, int element);
    void setVoltLineFilterLineEditor(const QVariant &value, int element);
    void setCurrentLineFilterLineEditor(const QVariant &value, int element);
    void setLineFilter(const QVariant &value, int channel);
    void setFreqFilter(const QVariant &value, int channel);
    void setAutoZeroSwitch(const QVariant &value, int channel);
    // Asks first; sends the zero once confirmed.
    void setManualZero(const QVariant &value, int channel);
    void showUserZeroProgress();
    // The instrument's start (open) and end of a manual zero.
    void onUserZeroProgress(bool open);
    // Update-rate time-out, apparent-power, S/Q and Pc formulas with the Pc
    // parameters, harmonic orders and THD, degree, synchronous measurement,
    // resolution, all elements' sources and the picture folder.
    void setAutoUpdateTimeOut(int index);
    void setSFormula(const QVariant &value, int index);
    void setSQFormula(const QVariant &value, int index);
    void setPcFormula(const QVariant &value, int index);
    void setP1Edit(const QVariant &value, int channel);
    void setP2Edit(const QVariant &value, int channel);
    void setMinTimes(const QVariant &value, int channel);
    void setMaxTimes(const QVariant &value, int channel);
    void setTHD(const QVariant &value, int channel);
    void setDegree(const QVariant &value, int channel);
    void setSyncMeasure(const QVariant &value);
    void setResolution(const QVariant &value, int index);
    void setPllsource(const QVariant &value, int channel);
    void setSyncsource(const QVariant &value, int channel);
    void setPicAbsolutePath(const QVariant &value, int channel);
    void setPicFileName(const QVariant &value, int channel);
    void setPicAutoRenameSwitch(const QVariant &value, int channel);
    // Applies entry channel of the update-rate list; the value is not used.
    void setUpdateRate(const QVariant &value, int channel);
    // Ends the progress box of a manual zero, when one is shown.
    void closeUserZeroProgress();

    // The range configuration page: laid out by the present elements, filled
    // from the stored range words, and every row back to all ranges.
    void onInitRangeConfigWidget();
    void onUpdateRangeConfigList();
    void onResetRangeConfigWidget();
    // A range box ("E<element>_<kind><range>") was checked or unchecked, or a
    // jump selector ("E<element>_<kind>13") set to a range; applied to the
    // element's wiring group, sent for the element itself.
    void setRangeConfigIndex(const QString &value, bool state);
    void setRangeOverJump(const QString &value, int index);

    // The source page: lists and shown sources of every element, and a choice
    // for element number 1 to 8 spread over its wiring group.
    bool initPllsource();
    bool initSyncsource();
    void ChangePllsourceSettings(int elment, const QVariant &value);
    void ChangeSyncsourceSettings(int elment, const QVariant &value);

    // Wiring: a mode chosen for the group starting at element index
    // elementStart, the two-wattmeter bookkeeping, a group's delta
    // calculation, the analyzer's report of a changed group (wiringNum the
    // mask of groups in use) and the stored sources applied again.
    void onWiringModeChanged(int elementStart, int wiringMode);
    void onwiringcountstatus(int elementstart, bool state, int wiringMode);
    void onDeltaChanged(int elementStart, const QString &value);
    void onWiringChanged(int wiringNum, int elementStart, int elementCount);
    void onWiringChanged(int wiringNum, int elementStart);
    void onWiringChanged(int wiringNum);
    void onPllSrcChanged();
    void onSyncSrcChanged();
    void onWiringMode(int index);
    // Shows the wiring-way pop-up for element index 0 to 7.
    void setWiringType(const QVariant &value, int elementIndex);
    // The pop-up's pick for element number 1 to 8.
    void changedWiringType(int elementIndex, const QString &groupType, const QString &oldType);

    // User-defined functions by number 1 to 20, and the sums' members and signs.
    void setUserDefinedFunctionSwitch(const QVariant &value, int index);
    void setUserDefinedFunctionName(const QVariant &value, int index);
    void setUserDefinedFunctionUnit(const QVariant &value, int index);
    void setUserDefinedFunctionExpression(const QVariant &value, int index);
    // The instrument's verdict on an expression sent before.
    void onExpressRet(EXPRESS_STATE state);
    void setUdfParm(int row, int col, const QVariant &value);
    void setUdfAddSubSymbo(int row, int col, const QVariant &value);

    // Efficiency formulas: loaded without commands after the first frame,
    // picked on the page (channel 1 to 12, two per formula).
    void onInitEfficiencyFomula();
    void onEfficiencyFomulaComboBoxIndexChanged(const QVariant &value, int channel);
    void onEfficiencyFomulaComboBoxDataChanged(const QVariant &value, int channel);
    void resetMeasure();
    void onInitDegree();

    // Compensations: wiring per element number, efficiency, and the two
    // wattmeters of the 3V3A groups.
    void onConnectCompensationComboBoxDataChanged(const QVariant &value, int channel);
    void onEtaCompensationChanged(const QVariant &value, int channel);
    void onTwoWtStateChange();
    void onTwoWtChanged(bool aEnableState, bool bEnableState, bool cEnableState);
    void onTwoWtACompensationChanged(const QVariant &value, int channel);
    void onTwoWtBCompensationChanged(const QVariant &value, int channel);
    void onTwoWtCCompensationChanged(const QVariant &value, int channel);

signals:
    void syncSourceChanged(int element, QString text);
    void pllSourceChanged(int element, QString text);
    void wiringModeFeedback(bool result, ZentoDeltaCalculateType deltaType);
    void wiringModeFeedback(bool result);
    void updateNumeratorCompIndex(int element, int index);
    void updateDenominatorCompIndex(int element, int index);
    void wiringChanged(int elementStart, int elementCount, int wiringMode);
    void initWiring(int elementStart, int elementCount, int wiringType, ZentoDeltaCalculateType deltaType);
    void resetData();
    void initWiringState();
    void measureDegreeChanged(int degree);
    void syncMeasureChanged(int sync);
    void currentBoardCount(QList<int> boardCount);
    // The update rate or its automatic mode changed.
    void rateChanged();
    void updateState(bool state);
    void updateCompState(bool state);
    void updateCompIndex(int element, int index);
    void efficiencyFormulaNumeratorComboboxList(QStringList list);
    void efficiencyFormulaDemominatorComboboxList(QStringList list);
    void resetEfficiencyFormula();
    void updateUserDefineFormulaComboboxList(int row, int col, QStringList list);
    void updateUserDefineFormulaComboboxText(int row, int col, QString text);
    void updateSourceComboBoxList(int type, int index, QStringList list);
    void updateSourceComboBoxText(int type, int index, QString text);
    // Bracket programmatic changes of the NULL check boxes, which the page must
    // not take for the user's.
    void connectAllNullCheckBoxOnOff();
    void disconnectAllNullCheckBoxOnOff();
    // The same for the two-wattmeter compensation switches.
    void connectTwoWtCompensationSwitch();
    void disconnectTwoWtCompensationSwitch();
    void initRangeConfigWidget();
    void updateOverJumpList(int type, int channel, QStringList list);
    void updateOverJumpIndex(int type, int channel, int index);
    void resetOverJumpState(int type, int channel, int index);
    void resetRangeConfigWidget();
    void wiringcountstatus(int elementstart, bool state, int wiringMode);
    void wiringcountstatus(int elementstart, bool state);
    void updateFxname(int index, QString name);

protected:
    // The two output channels every slot uses. A command goes to the connected
    // instrument as Latin-1 and is dropped without one; a page update reaches
    // the named control of the named settings page.
    static void sendCommand(const QString &command);
    static void updatePage(const QString &viewName, const QString &objectName, const QString &property,
                           const QVariant &value);

    // A store run, an integration, a flicker measurement, LVRT data or a cycle
    // measurement; free also needs no IEC harmonic measurement.
    static bool isMeasurementBusy();
    static bool isInstrumentFree();
    // Whether master or slave may be chosen: no math wave shown, no store run
    // or integration, and no display that synchronising would disturb.
    static bool isSyncMeasureUsable();
    void updateSyncMeasureEnabling();
    void updateMeasurePagesEnabling(bool free);
    void updateEfficiencyCompensationState();
    // Parts of guiInit.
    void initSystemInformation();
    void initFormulaPage();
    void initWiringGroups();
    void initUpdateRatePage();
    void initHarmonicPage();

    // The regular expression behind expressionValidator.
    static QString expressionPattern();


    // Operations of one range row; each reads the row's word into
    // rangeEditMask and rangeEditJump, and the send operations use them.
    void setAllRanges(int type, int element, bool checked);
    void setOneRange(int type, int element, int range, bool checked);
    void sendRangeConfig(int type, int element);
    void sendOverJump(int type, int element);
    void writeRangeSetting(int type, int element, int mask, int jump);

    static bool isUserFunctionNumber(int function, const char *operation);
    // Sets member (0 to 5) of sum (0 or 1) in the calculator; unknown items change nothing.
    static void setUdefMember(int sum, int member, const QString &item);
    // Checks the stored formulas against the lists, replacing items no longer
    // offered; with tellInstrument each replacement is sent.
    void validateEfficiencyFormulas(const QStringList &numerators, const QStringList &denominators,
                                    bool tellInstrument);
    void sendStoredEfficiency(int formula);
    void setTwoWattmeterCompensation(int group, const QVariant &value);
    void changeSource(int type, int element, const QVariant &value);
    // The frequency-filter counter and indicator for a filter switched to index.
    void countFreqFilter(bool wasOff, int index);
    // One NULL switch more or less on; the count never goes below 0.
    void countNull(bool on);
    void setElementNull(QChar channel, const QVariant &value, int element);
    // Pc parameter 1 or 2 as a number, or the stored one back on the page.
    void setPcParameter(int parameter, const QVariant &value);
    void announceAllSources(int type, const QString &text);
    // channel 'U' or 'I'.
    void setFreqFilterOf(QChar channel, int index, int element);
    void initSource(int type);
    // Enters one group of element numbers first to last.
    void setElementWiring(int first, int last, const QString &wiringName);
    // The first element's stored source of a kind taken over by the group's
    // later elements, on the page and in the store.
    void copyGroupSource(int type, int elementStart, int elementCount);
    // Every element's stored source of a kind applied again.
    void reapplySources(int type);

    int rangeEditMask = 0;
    int rangeEditJump = 0;
    quint16 freqFilterOnCount = 0;
    qint16 lineFilterOnCount = 0;
    quint16 nullOnCount = 0;
    QMap<QString, QStringList> elementWiringGroups;
    QProgressDialog *userZeroProgress = nullptr;
    QRegExpValidator *expressionValidator = nullptr;
    int nullSwitchCount = 0;
    bool motorModeChanged = false;
    QStringList updateRateList;
    QStringList autoTimeoutList;
    bool twoWattmeterGroup[TwoWattmeterGroupCount] = {};
};
