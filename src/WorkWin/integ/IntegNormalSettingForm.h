#pragma once

#include <QCoreApplication>

#include <array>

class Button;
class FirstLabel;
class IntLineEdit;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;
class RadioButton;
class ScrollArea;
class SecondLabel;
class Switch;
class TransParentLabel;

// The controls of the normal integration settings page, named as the
// integration model addresses them. It builds and captions them and decides
// nothing: the page groups and connects them.
class Ui_integNormallSetting
{
    Q_DECLARE_TR_FUNCTIONS(integNormallSetting)

public:
    static constexpr int ElementCount = 8;
    static constexpr int ModeCount = 4;
    static constexpr int WpTypeCount = 2;
    static constexpr int QModeCount = 5;
    static constexpr int FieldCount = 6;

    // One element's WP-type block and q-mode block.
    struct ElementBlocks
    {
        QWidget *wpWidget = nullptr;
        SecondLabel *wpLabel = nullptr;
        std::array<RadioButton *, WpTypeCount> wpType = {};
        QWidget *ahWidget = nullptr;
        SecondLabel *qModeLabel = nullptr;
        std::array<RadioButton *, QModeCount> qMode = {};
    };

    QHBoxLayout *horizontalLayout = nullptr;
    ScrollArea *scrollArea = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;

    QWidget *widget_mode = nullptr;
    FirstLabel *ModeLabel = nullptr;
    std::array<RadioButton *, ModeCount> IntegMode = {};

    QWidget *widget_IntegTime = nullptr;
    FirstLabel *IntegTimeLabel = nullptr;
    IntLineEdit *IntegTimeH = nullptr;
    IntLineEdit *IntegTimeM = nullptr;
    IntLineEdit *IntegTimeS = nullptr;
    TransParentLabel *HourBehindColon = nullptr;
    TransParentLabel *MinuteBehindColon = nullptr;

    QWidget *widget_RealTime = nullptr;
    FirstLabel *RealTimeControlLabel = nullptr;
    SecondLabel *StartLabel = nullptr;
    SecondLabel *EndLabel = nullptr;
    // Year, month, day, hour, minute, second.
    std::array<IntLineEdit *, FieldCount> startFields = {};
    std::array<IntLineEdit *, FieldCount> endFields = {};
    // Year and month hyphens, hour and minute colons of the start row, then of the end row.
    std::array<TransParentLabel *, 8> separators = {};
    Button *IntegCtrNow = nullptr;

    QWidget *widget_wp = nullptr;
    FirstLabel *WPTypeLabel = nullptr;
    SecondLabel *WPTypeLinkageLabel = nullptr;
    Switch *WhIntegMethod = nullptr;
    QWidget *widget_3 = nullptr;
    QGridLayout *gridLayout_2 = nullptr;

    QWidget *widget_Q = nullptr;
    FirstLabel *QModeLabel = nullptr;
    SecondLabel *QModeLinkageLabel = nullptr;
    Switch *AhIntegMethod = nullptr;
    QWidget *widget_2 = nullptr;
    QGridLayout *gridLayout = nullptr;

    std::array<ElementBlocks, ElementCount> elements = {};

    void setupUi(QWidget *root);
    void retranslateUi(QWidget *root);

private:
    void setupModeRow();
    void setupTimeRow();
    void setupRealTimeRow();
    void setupWpTypeRows();
    void setupQModeRows();
};
