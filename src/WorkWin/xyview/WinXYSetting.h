#pragma once

#include "BaseSettingWidget.h"

#include <QList>
#include <QMetaObject>

#include <array>

class Button;
class FirstLabel;
class LineEdit;
class QButtonGroup;
class QDoubleValidator;
class QIntValidator;
class QPushButton;
class QStackedWidget;
class RadioButton;
class ReturnKeyGate;
class Switch;
class TabWidget;
class WinItemSetting;

// The X-Y display's settings page, opened by a right click on the window,
// which owns it. It edits the items X, Y1 and Y2 (function, channel, order,
// scale mode and limits), switches Y2, chooses the pick-point count and clears
// the view. It keeps no item state: every value it shows is read back from the
// X-Y data manager or the settings store, and every change goes through one
// manager operation followed, in most cases, by a full refresh.
class WinXYSetting : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int ItemCount = 3;
    static constexpr int ElementButtonCount = 12;
    static constexpr int MotorButtonId = 8;
    static constexpr int FirstGroupButtonId = 9;
    static constexpr int ElementButtonWidth = 84;
    static constexpr int ElementButtonHeight = 24;
    // Offered element buttons start right of the label, six to a row.
    static constexpr int ElementButtonsLeft = 133;
    static constexpr int ElementButtonsPerRow = 6;
    static constexpr int PickPointCounts[] = {2000, 4000, 6000, 8000, 10000};

    explicit WinXYSetting(QWidget *parent = nullptr);

    // Re-reads what the page shows from the manager and the settings store.
    void refreshSetting();
    void retranslate();
    // Closes the function panel, then the page.
    void closeSetting();

    WinItemSetting *itemPanel() const { return m_itemPanel; }

    // The item a control belongs to, by the end of its object name: "X" 0, "Y1" 1, anything else 2.
    static int itemIndexOf(const QObject *control);
    // The element button ids item functions of this code may use, in the order they are offered.
    static QList<int> allowedElementSlots(int function);
    // The channel the element button id stands for.
    static int channelOfElementButton(int id);

private slots:
    void slotItemChecked(int key, int selectedItem);
    void slotSetFunction();
    void slotSetElement(int id);
    void slotSetOrderValue();
    void slotSetOrderTotal();
    void slotSetScaleMode(int id);
    void slotSetScaleValue();
    void slotSetY2State(bool checked);
    void slotSetPickPoints(int count);
    void slotClearView();
    void slotItemViewBtnGroupClicked();

private:
    // The controls of one item, found by their names' suffix.
    struct ItemControls
    {
        Button *function = nullptr;
        QWidget *elementPanel = nullptr;
        FirstLabel *elementLabel = nullptr;
        std::array<RadioButton *, ElementButtonCount> elements{};
        QButtonGroup *elementGroup = nullptr;
        LineEdit *order = nullptr;
        ReturnKeyGate *orderGate = nullptr;
        Button *total = nullptr;
        RadioButton *autoMode = nullptr;
        RadioButton *manualMode = nullptr;
        QButtonGroup *scaleModeGroup = nullptr;
        LineEdit *upper = nullptr;
        LineEdit *lower = nullptr;
        ReturnKeyGate *upperGate = nullptr;
        ReturnKeyGate *lowerGate = nullptr;
        QIntValidator *timeValidator = nullptr;
        QDoubleValidator *valueValidator = nullptr;
    };

    void buildForm();
    QWidget *buildItemPage(int item);
    QWidget *buildPickPointsPage();
    void initForm();
    void connectSignals(bool on);
    void showCheckedViewPage();
    void refreshElements(int item);
    void refreshOrder(int item);
    void refreshScale(int item);
    void setY2ControlsEnabled(bool enabled);
    void setItemControlsEnabled(bool enabled);
    void setControlsOfItemEnabled(int item, bool enabled);
    void showPickPoints(int count);
    ReturnKeyGate *gateOf(const QObject *edit) const;

    std::array<ItemControls, ItemCount> m_items;
    TabWidget *m_tabs = nullptr;
    QWidget *m_itemTab = nullptr;
    QStackedWidget *m_stack = nullptr;
    QButtonGroup *m_viewGroup = nullptr;
    QPushButton *m_pointsView = nullptr;
    QPushButton *m_clearView = nullptr;
    Switch *m_y2Switch = nullptr;
    QButtonGroup *m_pointsGroup = nullptr;
    WinItemSetting *m_itemPanel = nullptr;
    QList<QMetaObject::Connection> m_connections;
};
