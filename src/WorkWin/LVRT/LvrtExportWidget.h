#pragma once

#include "BaseSettingWidget.h"

#include <QMap>

class CheckBoxGroup;
class ComboBox;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class RadioButtonGroup;
class Switch;

// The "Lvrt Export" panel: what the LVRT CSV export writes (items, time
// between rows, range), the file name and folder, and the Export button. It
// stores only the time between rows; every other choice leaves as a signal
// for its view, and the LVRT model writes stored values back by object name.
class LvrtExportWidget : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int ItemCount = 18;
    // Items 7 and up exist only for a three-phase wiring group.
    static constexpr int FirstThreePhaseItem = 7;
    static constexpr int PanelWidth = 760;
    static constexpr int PanelHeight = 377;

    explicit LvrtExportWidget(QWidget *parent = nullptr);

    void setItemChecked(int id, bool checked);
    void retranslate();
    void resetTimeRange();
    void refreshItemChecks();
    void updateQuickSelection();

    CheckBoxGroup *itemGroup() const { return m_itemGroup; }
    RadioButtonGroup *quickGroup() const { return m_quickGroup; }

signals:
    void sigCheckItemChanged(int mask);
    void sigQuickSelected(int index);
    void sigExportData();
    void sigFileNameChanged(const QString &fileName);
    void sigAutoFileSwitch(int state);
    void sigFilePathChanged(const QString &path);
    void sigPathBrowse();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slotQuickSelected(int id);
    void slotItemChanged(int index, bool state);
    void onEditFinished();
    void onSliderValueChanged(int value);
    void onCheckBoxChanged();
    void onComBoxChanged(const QString &txt);

private:
    void buildForm();
    void init();
    void initButtonGroups();
    void fillTimeDivList(bool withWave);
    bool isShownItem(int id) const;

    bool isThreePhase = false;
    CheckBoxGroup *m_itemGroup = nullptr;
    RadioButtonGroup *m_quickGroup = nullptr;
    QCheckBox *m_items[ItemCount] = {};
    QRadioButton *m_allOn = nullptr;
    QRadioButton *m_allOff = nullptr;
    QMap<QObject *, QLabel *> m_labels;
    ComboBox *m_timePerDiv = nullptr;
    QLineEdit *m_fileName = nullptr;
    QLineEdit *m_filePath = nullptr;
    QPushButton *m_browse = nullptr;
    Switch *m_fileSwitch = nullptr;
    QSlider *m_beginSlider = nullptr;
    QSlider *m_endSlider = nullptr;
    QLineEdit *m_beginText = nullptr;
    QLineEdit *m_endText = nullptr;
    QPushButton *m_exportButton = nullptr;
    QList<QLabel *> m_formLabels;
};
