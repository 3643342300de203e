#pragma once

#include "View.h"

#include <QPointer>

class LvrtSettingWidget;

// The controller of the LVRT settings page. It builds the page at once, hands
// every choice to the LVRT model, follows the instrument's wiring groups and
// system initialisation, and is where the model writes the page's controls.
// Whoever creates it hands it to the model's settingView and takes it back
// before deleting it.
class LvrtSettingView : public View
{
    Q_OBJECT

public:
    LvrtSettingView();
    // The page is deleted with its view.
    ~LvrtSettingView() override;

    QString viewName() const override;
    void initView() override;
    int widget() override;
    void onShow() override;

    void setControlsEnabled(bool enabled);
    LvrtSettingWidget *page() const { return m_page; }

public slots:
    void showWidget();
    void closeWidget();
    void slotUnitChanged(int index);
    void onWiringChanged(int wireIndex);
    void onTimeDivChanged(const QString &text);
    void onFuncMapChanged(int funcIndex, int channel);
    void onSystemInit();

private:
    // Shows the item buttons of the present elements and of the wiring
    // groups in the mask (group n as bit n).
    void showItemButtons(int wireIndex);

    QPointer<LvrtSettingWidget> m_page;
};
