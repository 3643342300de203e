#pragma once

#include "GpckDataBasicItem.h"
#include "Widget.h"

class FunctionButtonSet;

// The pop-up in which the user picks the measurement function of one X-Y
// item: a grid of the functions the instrument can deliver. A press on a
// function reports it through itemChecked and closes the panel; a press
// anywhere else closes it without a choice. The panel neither stores nor
// sends anything: the settings page applies the choice.
class WinItemSetting : public Widget
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 727;
    static constexpr int PanelHeight = 505;
    static constexpr int InnerLeft = 10;
    static constexpr int InnerTop = 10;
    static constexpr int InnerWidth = 699;
    static constexpr int InnerHeight = 474;
    static constexpr int GridLeft = 22;
    static constexpr int GridTop = 22;
    static constexpr int GridStepX = 84;
    static constexpr int GridStepY = 29;
    static constexpr int ButtonsPerRow = 8;

    explicit WinItemSetting(QWidget *parent = nullptr);

    // Prepares one opening for item key with the function code checked; the
    // page shows the panel afterwards.
    void setCurrentItem(int key, int code);

    int key() const { return m_key; }
    const FunctionButtonSet *functions() const { return m_functions; }

signals:
    void itemChecked(int key, GpckDataBasicItem::enum_BasicItem selectedItem);

public slots:
    void setFxname(int index, QString name);
    void onsigSystemInit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void hideUnavailableItems();
    void layoutItemButtons();

    QWidget *m_inner = nullptr;
    FunctionButtonSet *m_functions = nullptr;
    int m_key = 0;
    int m_code = 0;
};
