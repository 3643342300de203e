#pragma once

#include "BaseSettingWidget.h"

#include <QList>
#include <QMap>

class ComboBox;
class FirstLabel;
class LvrtItemWidget;
class PureTitleLabel;
class QVBoxLayout;
class RadioButtonGroup;

// The "Lvrt Setting" panel: the LVRT item (an element or a wiring group), the
// time per division and the embedded display mapping panel. It keeps no LVRT
// state: each choice leaves as a signal for its view, which hands it to the
// LVRT model; the model writes back by object name ("storeUnitElement",
// "timePerDiv").
class LvrtSettingWidget : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int ItemButtonCount = 11;
    static constexpr int ButtonsPerRow = 6;
    static constexpr int PanelWidth = 818;
    static constexpr int PanelHeight = 527;
    // Keys of the map given to updateItemButtons.
    static constexpr int ElementsKey = 0;
    static constexpr int WiringGroupsKey = 1;

    explicit LvrtSettingWidget(QWidget *parent = nullptr);

    // Shows the present elements and the wiring groups in use, packed in id
    // order six to a row; the others are hidden (not unchecked).
    void updateItemButtons(const QMap<int, QList<int>> &items);
    // Locks or unlocks the item buttons, hidden ones included, and the time
    // per division; the mapping lists stay usable.
    void setControlsEnabled(bool enabled);
    void resetDisplayMap();
    void retranslate();

    RadioButtonGroup *itemGroup() const { return m_itemGroup; }
    ComboBox *timeDivList() const { return m_timePerDiv; }
    LvrtItemWidget *itemPanel() const { return m_itemPanel; }

signals:
    void sigElementChanged(int index);
    void sigTimeDivChanged(const QString &text);
    void sigFuncMapChanged(int objIndex, int channel);

public slots:
    void onElementChanged(int index);

private:
    void buildForm();
    void init();
    void initElementGroup();
    void addButtonsToGroup();
    void initTimeDivList();
    void createItemPanel();
    void layoutItemButtons(const QList<int> &shownIds);

    RadioButtonGroup *m_itemGroup = nullptr;
    LvrtItemWidget *m_itemPanel = nullptr;
    ComboBox *m_timePerDiv = nullptr;
    FirstLabel *m_elementLabel = nullptr;
    PureTitleLabel *m_timePerDivLabel = nullptr;
    QVBoxLayout *m_itemPanelLayout = nullptr;
};
