#pragma once

#include "CycleItemWidgetForm.h"
#include "MenuCycleMeasureBase.h"

#include <QMap>
#include <QStringList>
#include <QVector>

class ItemCycleConfigure;
class QButtonGroup;
class QCheckBox;
class QRadioButton;
class ReturnKeyGate;

// The "Item" page: which function of which channel each of the ten list
// items shows, the cursor row, and which channels and functions the
// instrument's numeric file stores. It offers only what the instrument has:
// the functions follow the elements and the motor card, the channels the
// elements, the wiring groups in use and the motor card, and within those the
// chosen function (none for the frequency, the motor for motor functions,
// elements only for peak and crest-factor functions).
//
// Each choice is stored through a fresh ItemCycleConfigure, handed to the
// cycle module and, where the instrument must follow, sent. While a
// measurement runs or its data are kept (status not Reset) the function,
// channel and storing sections are locked: a changed item code would drop
// the measured values. The list number and the cursor only point and stay free.
class MenuCycleMeasureItem : public MenuCycleMeasureBase
{
    Q_OBJECT

public:
    static constexpr int FunctionCount = Ui_CycleItemWidget::FunctionCount;
    static constexpr int ChannelCount = Ui_CycleItemWidget::ChannelCount;
    static constexpr int ListItemCount = Ui_CycleItemWidget::ListItemCount;
    // Channel choices: elements 0 to 7, wiring groups 8 to 10, the motor.
    static constexpr int FirstWiringGroupChoice = 8;
    static constexpr int MotorChoice = 11;
    static constexpr int ButtonsX = 148;
    static constexpr int ButtonsY = 7;
    static constexpr int ColumnStep = 85;
    static constexpr int RowStep = 35;
    static constexpr int ButtonsPerRow = 7;
    // The channel section's height for one row of channels and for two.
    static constexpr int OneChannelRowHeight = 34;
    static constexpr int TwoChannelRowsHeight = 70;
    static constexpr int StoreChannelsY = 35;
    static constexpr int StoreFunctionsY = 45;
    static constexpr int OneStoreRowHeight = 60;
    static constexpr int TwoStoreRowsHeight = 94;

    explicit MenuCycleMeasureItem(QWidget *parent = nullptr);

    void initUi() override;
    void initConnections() override;
    int menuType() const override;

    // Finds, groups and arranges the buttons for the instrument, at the first frame.
    void initItem();
    // Shows the stored item record; nothing is sent.
    void refreshFromConfig();
    void retranslate();

    // Lays the buttons out seven to a row from (x0, y0), skipping null ones, and shows them.
    template <typename Button>
    static void arrangeButtons(int x0, int y0, const QVector<Button *> &buttons)
    {
        int placed = 0;
        for (Button *button : buttons) {
            if (!button)
                continue;
            button->move(x0 + ColumnStep * (placed % ButtonsPerRow), y0 + RowStep * (placed / ButtonsPerRow));
            button->show();
            ++placed;
        }
    }

    QStringList availableFunctionNames() const;
    void showElementsForFunction(int functionCode);
    int elementTypeForFunction(int functionIndex);
    void sendItemSetting(ItemCycleConfigure &config);
    void applyWiringChange();
    void arrangeStoringElementBoxes();
    void arrangeStoringFunctionBoxes();
    void updateStoreAllState(int kind);
    void sendStoringSetting(int kind, int index, bool on);

    static bool isPeakFunction(int code);
    static bool isMotorFunction(int code);
    // The channel button of an item code: 0 to 7 elements, 8 to 10 wiring groups, 11 the motor.
    static int channelChoiceOf(int code);

public slots:
    void onListNoItemSelected(int index);
    void onFunctionItemSelected(int index);
    void onElementItemSelected(int index);
    void onCursorLineEditChanged();
    void onCursorNoChanged(const QString &strNo);
    // The wiring groups in use changed (bit g for group g): they become the
    // groups the cycle items may use.
    void onWiringChanged(int wiringNumber);
    void onStoreCheckedStatusChanged(int index);
    void onStoreElementStatusChanged(int index);
    void onStoreFuncStatusChanged(int index);
    void onCycleStatusChanged();

private:
    enum StoreKind { StoreChannels = 0, StoreFunctions = 1 };

    void buildButtonLists();
    void assignButtonGroups();
    void arrangeFunctionButtons();
    void arrangeElementButtons();
    // The function and channel choices would change the measured data.
    bool itemChoicesLocked() const;
    // Checks the function and channel buttons of the stored current item.
    void showStoredItem();
    void checkChannelButton(int choice);
    void checkFunctionButton(int functionIndex);
    static int functionIndexOf(int code);
    void onStoreBoxClicked(StoreKind kind, int index);

    Ui_CycleItemWidget m_ui;
    QMap<int, int> m_functionCodes;
    QStringList m_functionNames;
    QStringList m_channelNames;
    QMap<int, QRadioButton *> m_offeredChannels;
    QVector<QRadioButton *> m_listNoButtons;
    QVector<QRadioButton *> m_functionButtons;
    QVector<QRadioButton *> m_channelButtons;
    QVector<QCheckBox *> m_storeFunctionBoxes;
    QVector<QCheckBox *> m_storeChannelBoxes;
    QButtonGroup *m_listNoGroup = nullptr;
    QButtonGroup *m_functionGroup = nullptr;
    QButtonGroup *m_channelGroup = nullptr;
    QButtonGroup *m_storeFuncCheckGroup = nullptr;
    QButtonGroup *m_storeElementCheckGroup = nullptr;
    QButtonGroup *m_storeFuncGroup = nullptr;
    QButtonGroup *m_storeElementGroup = nullptr;
    ReturnKeyGate *m_cursorGate = nullptr;
};
