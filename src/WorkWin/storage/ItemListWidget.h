#pragma once

#include "Widget.h"

#include <QList>
#include <QMap>
#include <QStringList>

class CheckBoxGroup;
class FirstLabel;
class QButtonGroup;
class QLabel;
class QStackedWidget;
class RadioButtonGroup;

// The Item List page's form: the store mode, one radio per unit (elements,
// motor, wiring units, user functions), "Copy to", the quick selection and
// the unit's item check boxes. Each click becomes one signal for the page;
// after each, the form counts the columns the unit's selection needs.
class ItemListWidget : public Widget
{
    Q_OBJECT

public:
    // Units: 0-7 elements, 8 the motor, 9-11 the wiring units, 12 the user functions.
    static constexpr int UnitCount = 13;
    static constexpr int MotorUnit = 8;
    static constexpr int FirstWiringUnit = 9;
    static constexpr int UserFunctionUnit = 12;
    static constexpr int NoUnit = -1;
    // Store modes: numeric values, waveforms, both.
    enum StoreMode { NumericMode = 0, WaveMode = 1, BothMode = 2 };
    enum QuickSelection { AllOn = 0, AllOff = 1, NoQuickSelection = 2 };
    // Columns per selected item.
    static constexpr int HarmonicWeight = 501;
    static constexpr int ElementWaveWeight = 2160;
    static constexpr int MotorWaveWeight = 3000;
    // Waveform item ids: element U and I, motor torque and speed.
    static constexpr int ElementWaveU = 1000;
    static constexpr int MotorWaveTorque = 1002;
    static constexpr int ItemCount = 121;

    explicit ItemListWidget(QWidget *parent = nullptr);
    ~ItemListWidget() override;

    void retranslate();
    // key 0: elements present, key 1: {7} with the motor card, key 2: wiring units present.
    void setUnitLayout(const QMap<int, QList<int>> &layout);
    void placeUnitButtons(int x0, int y0, const QList<int> &units);
    void showStoreMode(int mode);
    // The stored mode on the radios and areas again, without a recount.
    void restoreStoreMode();
    void showUnitPage(int unit);
    void countColumns(int unit);
    void countAllColumns();
    // The current unit's columns after All ON (0) or All OFF (1).
    int quickSelectionSum(int index) const;

    // The plain item names by id and the texts of each group's buttons in id order.
    const QMap<int, QString> &itemNames() const { return m_itemNames; }
    const QMap<QString, QStringList> &itemTexts() const { return m_itemTexts; }
    int currentUnit() const { return m_currentUnit; }

signals:
    void storeProjectChanged(int index);
    void unitElementchanged(int index);
    void storeCopyItemClicked();
    void quickSelectStateChanged(int index, int sum, bool isSelection = true);
    void baseStoreItemChanged(int index, int value);
    void harmonicStoreItemChanged(int index, int value);
    void wireBaseStoreItemChanged(int index, int value);
    void wireHarmonicStoreItemChanged(int index, int value);
    void motorStoreItemChanged(int index, int value);
    void userItemChanged(int index, int value);
    void waveStoreItemChanged(int index, int value);
    void waveStoreMotorItemChanged(int index, int value);
    void sigColChange(int index, int count);

public slots:
    void onStoreProjectChanged(int index);
    void onElementChanged(int index);
    void onsigSystemInit();
    void setFxname(int index, QString name);
    void onOutOfCol(int type, int index, bool state);
    void onCopyEnd(int *colCount);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void buildItemNames();
    void buildGroups();
    void connectGroups();
    void fillGroup(const QString &prefix, const QStringList &names, QButtonGroup *group);
    QStringList namesOf(const QList<QPair<int, int>> &idRanges) const;
    void recountCurrentUnit();
    bool motorCardPresent() const;
    bool modeCounts(int mode) const;
    int countSelected(int unit, int firstId, int lastId) const;
    int checkedCount(const char *groupName) const;

    QMap<int, QString> m_itemNames;
    QMap<QString, QStringList> m_itemTexts;
    QMap<int, QList<int>> m_unitLayout;
    int m_currentUnit = NoUnit;
    bool m_isSelection = true;

    RadioButtonGroup *m_storeMode = nullptr;
    RadioButtonGroup *m_units = nullptr;
    RadioButtonGroup *m_quickSelection = nullptr;
    QMap<QString, CheckBoxGroup *> m_itemGroups;
    QStackedWidget *m_pages = nullptr;
    QList<QPair<QLabel *, const char *>> m_translated;
};
