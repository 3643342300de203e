/*
 * Gives the FFT settings page direct access to its controls through public pointers, which setupUi
 * fills and retranslateUi relies on for renewing the texts. setupUi calls the private methods, one
 * per tab, and setupItemTab calls setupWindowPage for each FFT window. The pointers are null until
 * then and own nothing: the widgets are deleted with the form, after which the pointers must not
 * be used.
 */
#pragma once

#include <QString>

#include <array>

// Enough for holding pointers; code that calls into a control has to include its header.
class LeftTabWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class Switch;
class TabWidget;

// The form of the FFT settings page: three tabs (Form, Item with one page per
// FFT window, Cursor) whose controls carry the object names by which the page
// finds and groups them. It decides nothing.
class Ui_WinFFTSetting
{
public:
    // WinFFTSetting declares the same window and source counts for its own arrays, so change them
    // together.
    static constexpr int WindowCount = 4;
    static constexpr int SourceCount = 34;
    static constexpr int GraphCount = 4;

    // One FFT window's page of the Item tab.
    struct WindowPage
    {
        QWidget *page = nullptr;
        QLabel *labelDisplay = nullptr;
        QLabel *labelLocation = nullptr;
        QLabel *labelSource = nullptr;
        QLabel *labelLabel = nullptr;
        QLabel *labelZoom = nullptr;
        QLabel *labelXPosition = nullptr;
        // Index 0 is Hide, 1 is Show.
        std::array<QRadioButton *, 2> display = {};
        std::array<QRadioButton *, GraphCount> graph = {};
        // Indexed by 4 * element + quantity, both from 0 and in the order U, I, P, Q, so P2 is 4 *
        // 1 + 2 = 6. Torque1 is 32 and Speed1 is 33.
        std::array<QRadioButton *, SourceCount> source = {};
        QLineEdit *label = nullptr;
        QLineEdit *zoom = nullptr;
        // Index 0 Center, 1 Bottom, as their group ids.
        std::array<QRadioButton *, 2> xPosition = {};
    };

    TabWidget *tabWidget = nullptr;
    QWidget *tab_Form = nullptr;
    QWidget *tab_Item = nullptr;
    QWidget *tab_Cursor = nullptr;

    QLabel *label_ScreenSplit = nullptr;
    QRadioButton *radioBtn_Single = nullptr;
    QRadioButton *radioBtn_Dual = nullptr;
    QRadioButton *radioBtn_Quartered = nullptr;
    QLabel *label_Point = nullptr;
    QRadioButton *radioBtn_20k = nullptr;
    QRadioButton *radioBtn_200k = nullptr;
    QLabel *label_SamplingRatio = nullptr;
    QRadioButton *radioBtn_1Ratio1 = nullptr;
    QRadioButton *radioBtn_1Ratio10 = nullptr;
    QRadioButton *radioBtn_1Ratio100 = nullptr;
    QRadioButton *radioBtn_1Ratio200 = nullptr;
    QFrame *line = nullptr;
    QLabel *label_Graticule = nullptr;
    QRadioButton *radioBtn_Graticule1 = nullptr;
    QRadioButton *radioBtn_Graticule2 = nullptr;
    QRadioButton *radioBtn_Graticule3 = nullptr;
    QLabel *label_ScaleValue = nullptr;
    Switch *checkBox_Scale = nullptr;
    QLabel *label_FFTType = nullptr;
    QRadioButton *radioBtn_FFTType1 = nullptr;
    QRadioButton *radioBtn_FFTType2 = nullptr;
    QLabel *label_Window = nullptr;
    std::array<QRadioButton *, 5> radioBtn_Window = {};
    QFrame *line_2 = nullptr;
    QLabel *label_Scpoe = nullptr;
    QLabel *label_StartPos = nullptr;
    QLineEdit *lineEdit_StartPos = nullptr;
    QLabel *label_EndPos = nullptr;
    QLineEdit *lineEdit_EndPos = nullptr;
    QFrame *line_3 = nullptr;
    QLabel *label_VerticalScale = nullptr;
    QRadioButton *radioBtn_VerticalScale1 = nullptr;
    QRadioButton *radioBtn_VerticalScale2 = nullptr;

    LeftTabWidget *itemTabWidget = nullptr;
    // The index is the FFT number less one. It needs no initializer, since the members of
    // WindowPage default to null.
    std::array<WindowPage, WindowCount> windows;

    QLabel *label_Cursor = nullptr;
    Switch *checkBox_Cursor = nullptr;
    QLabel *label_C1Plus = nullptr;
    std::array<QRadioButton *, WindowCount> radioBtn_C1Plus = {};
    QLabel *label_C1PlusPosition = nullptr;
    QLineEdit *lineEdit_C1PlusPosition = nullptr;
    QLabel *label_C2Mul = nullptr;
    std::array<QRadioButton *, WindowCount> radioBtn_C2Mul = {};
    QLabel *label_C2MulPosition = nullptr;
    QLineEdit *lineEdit_C2MulPosition = nullptr;
    QLabel *label_Linkage = nullptr;
    Switch *checkBox_Linkage = nullptr;

    // Must run before retranslateUi, which dereferences the controls without a null check.
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);

private:
    void setupFormTab();
    void setupItemTab();
    void setupWindowPage(int window);
    void setupCursorTab();
};
