#pragma once

#include "Widget.h"

#include <QFont>
#include <QMap>
#include <QString>
#include <QStringList>

class CheckBox;
class ComboBox;
class PureTitleLabel;
class QButtonGroup;
class QStackedWidget;
class RadioButton;

// The range configuration form: for each of the eight elements and each input
// kind (voltage, current, external sensor; one stacked page per kind) a column
// of range boxes (entry 0 "All", entries 1 to 12 the ranges) and the
// peak-over-jump list (entry 13) below it. The controls are named
// "E<element>_<kind letter><entry>"; the measure model writes their texts,
// visibility and checked states by these names. The form scrolls up and
// down when the page is shorter than the form.
class RangeConfigWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;
    static constexpr int KindCount = 3;
    // Boxes per element and kind: "All" and at most 12 ranges.
    static constexpr int BoxCount = 13;
    // The entry number of the peak-over-jump list.
    static constexpr int OverJumpEntry = BoxCount;
    static constexpr int OverJumpOff = 0;
    static constexpr const char *HighlightStyleSheet = "color: rgb(252, 126, 69)";
    static constexpr const char *NormalStyleSheet = "color: rgb(35, 53, 66)";

    explicit RangeConfigWidget(QWidget *parent = nullptr);

    // Object name of a control: "E%1_%2%3" (element, kind letter, entry).
    static QString controlName(int element, int kind, int entry);
    // The box of an entry 0 to 12 and the list of an element and kind; null
    // when the form has no such control. A kind outside 0 to 2 reads as voltage.
    CheckBox *rangeBox(int kind, int element, int entry) const;
    ComboBox *overJumpList(int kind, int element) const;

    // Puts the form's own texts back; box texts and element labels are left
    // empty until the model fills them again.
    void retranslate();

signals:
    void rangeModeChanged(int mode);
    void rangeIndexChanged(QString text, bool state);
    void overJumpChanged(QString text, int index);

public slots:
    void onInitRangeConfigWidget();
    void onUpdateOverJumpList(int type, int channel, QStringList list);
    void onUpdateOverJumpIndex(int type, int channel, int index);
    void onResetOverJumpState(int type, int channel, int index);
    void onResetRangeConfigWidget();

private slots:
    void onPageModeChanged(int mode);
    void onRangeIndexChanged(bool state);
    void onOverJumpChanged(int index);

private:
    void buildForm();
    void fillMaps();
    void setHighlighted(CheckBox *box, bool highlighted) const;
    static int kindOf(int type);
    static bool isElement(int channel) { return channel >= 0 && channel < ElementCount; }

    RadioButton *btnVolt = nullptr;
    RadioButton *btnCurrent = nullptr;
    RadioButton *btnExt = nullptr;
    PureTitleLabel *labelType = nullptr;
    PureTitleLabel *labelRange = nullptr;
    PureTitleLabel *labelPeak = nullptr;
    PureTitleLabel *elementLabels[ElementCount] = {};
    QStackedWidget *stackedWidget = nullptr;
    QWidget *kindPages[KindCount] = {};
    QButtonGroup *kindGroup = nullptr;

    // Key 39 * element + 13 * kind + entry.
    QMap<int, CheckBox *> boxMap;
    // Key 3 * element + kind.
    QMap<int, ComboBox *> listMap;

    QString highlightStyle;
    QFont highlightFont;
    QString normalStyle;
    QFont normalFont;
};
