#pragma once

#include "BaseSettingWidget.h"

#include <QStringList>

#include <functional>

class CheckBoxOnOff;
class ComboBox;
class DoubleLineEdit;
class QLabel;
class RadioButton;
class RadioButtonGroup;

// The "Vector Setting" panel: screen split, numeric display, and per plot its
// item, U and I coefficients and sync mode. It reports the user's changes by
// its signals; the model fills the item boxes without a report.
class VectorSettingWidget : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int PlotCount = 2;

    explicit VectorSettingWidget(QWidget *parent = nullptr);

    void retranslate();

    RadioButtonGroup *screenGroup() const { return m_screenGroup; }
    ComboBox *itemBox(int plot) const { return m_itemBoxes[plot]; }
    DoubleLineEdit *voltScaleEdit(int plot) const { return m_voltEdits[plot]; }
    DoubleLineEdit *currentScaleEdit(int plot) const { return m_currentEdits[plot]; }
    CheckBoxOnOff *syncSwitch(int plot) const { return m_syncSwitches[plot]; }
    CheckBoxOnOff *numericSwitch() const { return m_numericSwitch; }

signals:
    void screenSplitChanged(int num);
    void vectorNumSwitchChanged(bool onOff);
    void vectorWiringType1Changed(QString type);
    void vecUScale1ValueChanged(float value);
    void vecIScale1ValueChanged(float value);
    void vecSyncMode1Changed(bool onOff);
    void vectorWiringType2Changed(QString type);
    void vecUScale2ValueChanged(float value);
    void vecIScale2ValueChanged(float value);
    void vecSyncMode2Changed(bool onOff);

public slots:
    // Index 1 is plot 1, any other plot 2.
    void onUpdateVectorWiringTypeList(int index, QStringList typeList);
    void onUpdateVectorWiringCurText(int index, QString curText);

private slots:
    void onVecUScale1ValueChanged();
    void onVecIScale1ValueChanged();
    void onVecUScale2ValueChanged();
    void onVecIScale2ValueChanged();

private:
    void initWidget();
    // Fills a plot's item box with its report switched off.
    void fillItemBox(int index, const std::function<void(ComboBox *)> &fill);
    void connectItemBox(int plot);
    void disconnectItemBox(int plot);
    static float editValue(QObject *sender);

    QWidget *m_form = nullptr;
    RadioButtonGroup *m_screenGroup = nullptr;
    CheckBoxOnOff *m_numericSwitch = nullptr;
    ComboBox *m_itemBoxes[PlotCount] = {};
    DoubleLineEdit *m_voltEdits[PlotCount] = {};
    DoubleLineEdit *m_currentEdits[PlotCount] = {};
    CheckBoxOnOff *m_syncSwitches[PlotCount] = {};
    // The captions by object name, retranslated together.
    QList<QPair<QLabel *, const char *>> m_captions;
    RadioButton *m_singleButton = nullptr;
    RadioButton *m_dualButton = nullptr;
    QMetaObject::Connection m_itemConnections[PlotCount];
};
