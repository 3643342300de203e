#pragma once

#include "BaseSettingWidget.h"

#include <QMap>

#include <memory>

class QAbstractButton;
class QCheckBox;
class QIntValidator;
class QRadioButton;
class ReturnKeyGate;
class Ui_WinIECSetting;

// The "IEC Setting" panel of the IEC harmonic window: standard, display
// format, class, fundamental, harmonic list, graph settings, the power
// spectrum's order range, and on the Item tab the harmonic group, the power
// spectrum item, the elements of the report and the function of each state
// item. It keeps no setting of its own: every choice goes at once to the IEC
// harmonic module, which stores and sends it, and every show reads the module
// back.
class WinIECSetting : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 750;
    static constexpr int PanelHeight = 550;
    // The power spectrum's first and last order the edits take.
    static constexpr int StartPosTop = 1014;
    static constexpr int EndPosTop = 1024;

    explicit WinIECSetting(QWidget *parent = nullptr);
    ~WinIECSetting() override;

    // Reapplies the form's texts and the title in the language in force.
    void retranslate();
    const Ui_WinIECSetting &form() const { return *ui; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onStandardClicked(bool checked);
    void onDisplayFormatClicked(bool checked);
    void onFrequencyClicked(bool checked);
    void onHrmListClicked(bool checked);
    void onScaleStateChanged();
    void onVerticalScaleClicked(bool checked);
    void onGraticuleClicked(bool checked);
    void onClassClicked(bool checked);
    void onItemHrmGroupClicked(bool checked);
    void onItemPowerSpectrumClicked(bool checked);
    void onSelectElementClicked(bool checked);
    void onItemNoChanged(int no);
    void onItemFunctionChanged(int index);
    void onStartPosEditingFinished();
    void onEndPosEditingFinished();

private:
    using ButtonMap = QMap<int, QAbstractButton *>;

    void initButtonMaps();
    void initConnections();
    void refreshFromModule();
    void updateVisibility();
    QRadioButton *findFunctionButton(unsigned function) const;
    // The key of the button that sent a checked click, or -1 when the click
    // is an uncheck or comes from outside the map.
    int clickedKey(const ButtonMap &map, bool checked) const;
    void connectClicks(const ButtonMap &map, void (WinIECSetting::*slot)(bool));
    void checkFunctionOfItem(unsigned item);

    std::unique_ptr<Ui_WinIECSetting> ui;
    std::unique_ptr<QIntValidator> m_startPosValidator;
    std::unique_ptr<QIntValidator> m_endPosValidator;
    ButtonMap m_hrmGroupBtnMap;
    ButtonMap m_powerSpectrumBtnMap;
    ButtonMap m_standardBtnMap;
    ButtonMap m_displayFormatBtnMap;
    ButtonMap m_frequencyBtnMap;
    ButtonMap m_hrmListBtnMap;
    ButtonMap m_verticalScaleBtnMap;
    ButtonMap m_graticuleBtnMap;
    ButtonMap m_classBtnMap;
    QMap<int, QCheckBox *> m_scaleValueBoxMap;
    int m_endPos = 0;
    int m_startPos = 0;
    QMap<int, QCheckBox *> m_elementBoxMap;
    // A range edit applies on Return only: the first report after each key press.
    ReturnKeyGate *m_startPosGate = nullptr;
    ReturnKeyGate *m_endPosGate = nullptr;
};
