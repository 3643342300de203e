#pragma once

#include <QCoreApplication>

#include <array>

class CheckBox;
class LineEdit;
class QFormLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class ScrollArea;
class Switch;

// The controls of the independent integration settings window: the mode, the
// element selection and reported element, and per element E1 to E8 the
// timer, the real-time start and end with "Now", the WP± type and the q mode,
// with four linkage switches. Every control is a child of
// scrollAreaWidgetContents and carries the object name by which the window
// finds it; the form connects nothing and checks, enables or hides nothing.
class Ui_WinIndepIntegSetting
{
    Q_DECLARE_TR_FUNCTIONS(WinIndepIntegSetting)

public:
    static constexpr int ElementCount = 8;
    static constexpr int DateTimeParts = 6;
    static constexpr int WpTypeChoices = 2;
    static constexpr int QModeChoices = 5;

    // One element's controls; index 0 is E1.
    struct Element
    {
        CheckBox *checkBox_selectElement = nullptr;
        QRadioButton *radioBtn_elementState = nullptr;
        QLabel *label_integTime = nullptr;
        // Hour, minute, second.
        std::array<LineEdit *, 3> lineEdit_integTime = {};
        // The colons behind the hour and the minute.
        std::array<QLabel *, 2> label_integTimeColon = {};
        QLabel *label_realTime = nullptr;
        QLabel *label_startTime = nullptr;
        QLabel *label_endTime = nullptr;
        // Year, month, day, hour, minute, second.
        std::array<LineEdit *, DateTimeParts> lineEdit_startTime = {};
        std::array<LineEdit *, DateTimeParts> lineEdit_endTime = {};
        // The hyphens behind year and month, the colons behind hour and minute.
        std::array<QLabel *, 4> label_startTimeSeparator = {};
        std::array<QLabel *, 4> label_endTimeSeparator = {};
        QPushButton *pushBtn_Now = nullptr;
        QLabel *label_wpType = nullptr;
        std::array<QRadioButton *, WpTypeChoices> radioBtn_wpType = {};
        QLabel *label_qMode = nullptr;
        std::array<QRadioButton *, QModeChoices> radioBtn_qMode = {};
    };

    QHBoxLayout *horizontalLayout = nullptr;
    ScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QFormLayout *formLayout = nullptr;

    QHBoxLayout *horizontalLayout01 = nullptr;
    QLabel *label = nullptr;
    QRadioButton *radioBtn_Normal = nullptr;
    QRadioButton *radioBtn_Continus = nullptr;
    QRadioButton *radioBtn_RNormal = nullptr;
    QRadioButton *radioBtn_RContinus = nullptr;

    QGridLayout *gridLayout02 = nullptr;
    QLabel *label_selectElement = nullptr;
    QLabel *label_elementState = nullptr;

    QGridLayout *gridLayout03 = nullptr;
    QLabel *label_integTime = nullptr;
    QLabel *label_integTimeIndep = nullptr;
    Switch *checkBox_integTimeIndep = nullptr;
    QGridLayout *gridLayout04 = nullptr;

    QGridLayout *gridLayout05 = nullptr;
    QLabel *label_realTime = nullptr;
    QLabel *label_realTimeIndep = nullptr;
    Switch *checkBox_realTimeIndep = nullptr;
    QGridLayout *gridLayout = nullptr;

    QGridLayout *gridLayout07 = nullptr;
    QLabel *label_wpType = nullptr;
    QLabel *label_wpTypeIndep = nullptr;
    Switch *checkBox_wpTypeIndep = nullptr;
    QGridLayout *gridLayout08 = nullptr;

    QGridLayout *gridLayout09 = nullptr;
    QLabel *label_qMode = nullptr;
    QLabel *label_qModeIndep = nullptr;
    Switch *checkBox_qModeIndep = nullptr;
    QGridLayout *gridLayout10 = nullptr;

    std::array<Element, ElementCount> elements = {};

    void setupUi(QWidget *root);
    // The captions only: what the user typed into a field stays.
    void retranslateUi(QWidget *root);

private:
    void setupModeRow();
    void setupSelectionRow();
    QGridLayout *setupHeader(const char *layoutName, int titleRow, QLabel *&title, const char *titleName,
                             QLabel *&linkage, const char *linkageName, Switch *&linkageSwitch,
                             const char *switchName);
    void setupTimerRow();
    void setupRealTimeRow();
    void setupWpTypeRow();
    void setupQModeRow();
};
