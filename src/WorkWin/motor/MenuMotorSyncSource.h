#pragma once

#include "BaseMotorSetting.h"
#include "GlobalDataTypes.h"

#include <QLatin1String>
#include <QMap>
#include <QPointer>
#include <QStringList>

class ComboBox;
class FirstLabel;
class GPowerConfigMotor;

// The "Sync Source" menu of the motor card: the signal the motor measurement
// synchronises to. It offers the voltage and current inputs of the present
// elements, the external clock and no source; a user's pick is stored as the
// source's fixed index and sent to the instrument. The box and its caption
// belong to the panel that hands them over.
class MenuMotorSyncSource : public BaseMotorSetting
{
    Q_OBJECT

public:
    // Fixed source indexes, the same whichever elements are present: element n
    // (from 1) has its voltage at 2(n-1) and its current at 2(n-1)+1.
    static constexpr int ExternalClockIndex = 16;
    static constexpr int NoSourceIndex = 17;
    static constexpr int VisibleSources = 8;
    // The motor card's slot, whose sources the menus keep.
    static constexpr int MotorSlot = GlobalData::MotorSlotIndex;

    explicit MenuMotorSyncSource(QObject *parent = nullptr);

    // The caption label and the source box this menu drives; the panel hands
    // them over before setWidget.
    void setSourceControls(FirstLabel *label, ComboBox *sourceBox);

    int init() override;
    // Ignores the widget (the controls come through setSourceControls) and runs init.
    int setWidget(QWidget *widget) override;

    // Stores source index 0.
    virtual void resetSourceIndex();
    virtual void retranslateUi();
    // Shows the stored source in the box's line, silently, also when its
    // element is absent from the list.
    virtual void updateSourceIndex();

    // Refills the list from the present elements without any command going out.
    void rebuildSourceListSilently();

    const QStringList &sourceList() const { return m_sourceList; }
    const QMap<int, QString> &indexMap() const { return m_indexMap; }

protected slots:
    void onUpdateSyncSource();
    // A user's pick of `str` from the list: stored and sent, whichever item it is.
    virtual void onCurrentTextChanged(const QString &str);

protected:
    // What sets the two source menus apart.
    struct SourceKind
    {
        QLatin1String keyFormat;
        const char *command;
        bool offersNoSource;
        int (GPowerConfigMotor::*configure)(int element, unsigned index);
        const char *refusalLog;
    };
    static const SourceKind SyncKind;
    static const SourceKind FrequencyKind;

    virtual void buildSourceList();

    void fillSourceList(const SourceKind &kind);
    void showStoredSource(const SourceKind &kind);
    void storeSourceIndex(const SourceKind &kind, unsigned index);
    void applyPick(const SourceKind &kind, const QString &text);
    // Connects the user's picks to onCurrentTextChanged; false without a box.
    bool connectPicks();

    QPointer<FirstLabel> m_label;
    QPointer<ComboBox> m_sourceBox;
    QStringList m_sourceList;
    QMap<int, QString> m_indexMap;

private:
    static unsigned storedIndex(const SourceKind &kind);
};

// The "Freq Source" menu: the signal whose frequency gives the motor's
// synchronous speed. The same list without "None".
class MenuMotorPLLSource : public MenuMotorSyncSource
{
    Q_OBJECT

public:
    explicit MenuMotorPLLSource(QObject *parent = nullptr);

    int init() override;
    void resetSourceIndex() override;
    void retranslateUi() override;
    void updateSourceIndex() override;

protected slots:
    void onCurrentTextChanged(const QString &str) override;

protected:
    void buildSourceList() override;
};
