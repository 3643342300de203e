#pragma once

#include "BaseSettingWidget.h"

#include <QList>
#include <QMap>
#include <QMetaType>

#include <functional>

class ComboBox;
class LineEdit;
class QButtonGroup;
class QGridLayout;
class QPushButton;
class QTabWidget;
class RadioButton;
class SpinBox;
class Switch;

// The manual vertical scale and x-axis base of an item, kept while it is on Auto.
struct VScaleCfg_S
{
    int vertical = 1;
    int base = 1;
};
Q_DECLARE_METATYPE(VScaleCfg_S)

// The "Bar Setting" panel of the harmonic bar graph: the screen split and
// order range, the element, function, sorting and scaling of each item, and
// the two cursors. Every change goes to the bar model, which stores and sends
// it; the panel reads the model each time it is shown and after its own changes.
class BarConfigWidget : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int MinimumWidth = 858;
    static constexpr int MinimumHeight = 540;
    static constexpr int ItemTab = 1;
    static constexpr int ButtonsPerRow = 6;
    static constexpr const char *UpperScalePattern = "^(\\d*\\.?\\d*[uafpnμmKMGTPEZx]?)$";

    explicit BarConfigWidget(QWidget *parent = nullptr);

    void retranslate();
    void loadItemConfig();
    static double transString2Double(const QString &text, bool &ok);
    // The mantissa truncated to three decimals with its prefix ("12.345M");
    // ends for every input.
    static QString transDouble2String(double value);
    static double limitUpperScale(double value, bool logarithmic);

    int currentItem() const { return m_currentItem; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onScreenSplitChanged(int index);
    void onStartNumChanged();
    void onEndNumChanged();
    void onViewSwitched(int index);
    void onViewElementChanged(int index);
    void onViewFunctionChanged(int index);
    void onViewSortChanged(bool sortSwitch);
    void onViewScaleModeChanged(int index);
    void setViewScaleMode(int index);
    void onViewScaleChanged(int index);
    void onViewXLocationChanged(int index);
    void onViewScaleUpperChanged();
    void onCursorChanged(bool cursorSw);
    void onC1AddTimesChanged();
    void setC1AddTimesChanged(int value);
    void onC2XTimesChanged();
    void setC2XTimesChanged(int value);
    void onLinkChanged(bool linkSw);
    void onTabIndexChanged(int index);
    void resetWireElementPos();

private:
    enum Cursor { CursorPlus, CursorCross };

    // Moves cursor C1 or C2 within first..last; linked, the other moves by as
    // much or the move is refused.
    void moveCursor(Cursor cursor, int value, int first, int last);
    // Switches linkage off and pulls the cursors for which isOutside holds onto the boundary.
    void pullCursorsOnto(int boundary, const std::function<bool(int)> &isOutside);
    void buildForm();
    QWidget *buildFormTab();
    QWidget *buildItemTab();
    QWidget *buildCursorTab();
    void connectControls();
    void loadFormConfig();
    void loadCursorConfig();
    double limitUpperScale(double value) const;
    QString appliedUpperScaleText() const;
    static bool isWiringFunction(int function);
    static bool isAutoLogFunction(int function);

    int m_currentItem = 0;
    int m_c1Order = 0;
    int m_c2Order = 0;
    double m_appliedUpperScales[3] = {};
    QList<RadioButton *> m_elementButtons;
    QList<RadioButton *> m_wiringButtons;
    QMap<int, VScaleCfg_S> m_rememberedScales;

    QWidget *m_form = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QButtonGroup *m_screenSplitGroup = nullptr;
    SpinBox *m_startOrder = nullptr;
    SpinBox *m_endOrder = nullptr;
    QButtonGroup *m_viewGroup = nullptr;
    QButtonGroup *m_elementGroup = nullptr;
    QGridLayout *m_elementGrid = nullptr;
    ComboBox *m_function = nullptr;
    Switch *m_sort = nullptr;
    QButtonGroup *m_scaleModeGroup = nullptr;
    QButtonGroup *m_verticalGroup = nullptr;
    QButtonGroup *m_xPositionGroup = nullptr;
    QWidget *m_verticalWidget = nullptr;
    QWidget *m_xPositionWidget = nullptr;
    QWidget *m_upperScaleWidget = nullptr;
    LineEdit *m_upperScale = nullptr;
    Switch *m_cursorSwitch = nullptr;
    SpinBox *m_c1Edit = nullptr;
    SpinBox *m_c2Edit = nullptr;
    Switch *m_linkageSwitch = nullptr;
};
