#pragma once

#include "Widget.h"

class ComboBox;
class FirstLabel;
class SecondLabel;

// The source page's form: per element ("sourceFrame_1" ... "sourceFrame_8")
// a PLL source box ("pllUnit1" ...) and a sync source box ("syncUnit1" ...).
// The measure model fills the lists and shows the stored choices; neither
// reports back. Only a choice in a box's list is reported, with the element
// counted from 0.
class SourceWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;
    static constexpr int PllType = 0;
    static constexpr int SyncType = 1;

    explicit SourceWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void setUnitPllSource(int num, QString text);
    void setUnitSyncSource(int num, QString text);

public slots:
    // type 0 the PLL boxes, any other the sync boxes; index the element 1 to 8.
    void onUpdateSourceComboBoxList(int type, int index, const QStringList &list);
    // Shows the text only: the box's current entry stays and nothing is reported.
    void onUpdateSourceComboBoxText(int type, int index, const QString &text);
    // elementStart counts from 0; the group's boxes get its first voltage input.
    void onWiringChanged(int elementStart, int elementCount, int wiringMode);
    void onSetUnitPllSource(const QString &text);
    void onSetUnitSyncSource(const QString &text);

private slots:
    void onPllIndexChanged(int index);
    void onSyncIndexChanged(int index);

private:
    ComboBox *const *boxesOf(int type) const { return type == PllType ? pllBoxes : syncBoxes; }
    void connectBox(int type, ComboBox *box);
    void disconnectBox(int type, ComboBox *box);

    ComboBox *pllBoxes[ElementCount] = {};
    ComboBox *syncBoxes[ElementCount] = {};
    SecondLabel *pllLabels[ElementCount] = {};
    SecondLabel *syncLabels[ElementCount] = {};
    FirstLabel *pllTitle = nullptr;
    FirstLabel *syncTitle = nullptr;
};
