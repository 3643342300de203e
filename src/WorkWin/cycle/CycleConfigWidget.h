/*
 * Declares a settings page that holds two menu pages in tabs and sets up, refreshes and retitles
 * them together.
 */
#pragma once

#include "BaseSettingWidget.h"

class MenuCycleMeasureForm;
class MenuCycleMeasureItem;
class TabWidget;

// The cycle window's configuration page "Cycle": the "Form" and "Item" tabs.
class CycleConfigWidget : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int FormWidth = 838;
    static constexpr int FormHeight = 520;
    static constexpr int TabFontPointSize = 12;

    explicit CycleConfigWidget(QWidget *parent = nullptr);

    // The pages exist once the constructor has run and stay owned by the widget tree, so callers
    // must not delete them.
    MenuCycleMeasureForm *formMenu() const { return m_formMenu; }
    MenuCycleMeasureItem *itemMenu() const { return m_itemMenu; }

    void initMenus();
    void refreshMenus();
    void retranslate();

private:
    QWidget *m_form = nullptr;
    TabWidget *m_tabWidget = nullptr;
    MenuCycleMeasureItem *m_itemMenu = nullptr;
    MenuCycleMeasureForm *m_formMenu = nullptr;
};
