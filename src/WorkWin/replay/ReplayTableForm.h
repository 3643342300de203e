/*
 * Declares the widget pointers of the replay table's form and the calls that fill them: setupUi
 * creates the widgets, then has retranslateUi write their texts.
 */
#pragma once

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace Ui {

// The replay table's form "ReplayTable": a centred row of nine numbered tab
// buttons over a stack of nine pages holding the thirteen value tables.
class ReplayTable
{
public:
    static constexpr int Width = 865;
    static constexpr int Height = 494;
    static constexpr int PageCount = 9;
    static constexpr int TabButtonWidth = 30;
    static constexpr int TabButtonHeight = 20;
    // The page the form leaves on screen; the table shows page 0 itself.
    static constexpr int FormPage = 2;

    // Call it once, before a pointer below is used; the widgets become descendants of form.
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);

    // The pointers are null until setupUi has run. Qt's parent tree owns the objects, so this
    // class frees none of them, and the pointers must not be used once the form is destroyed.
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget_2 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButton_1 = nullptr;
    QPushButton *pushButton_2 = nullptr;
    QPushButton *pushButton_3 = nullptr;
    QPushButton *pushButton_4 = nullptr;
    QPushButton *pushButton_5 = nullptr;
    QPushButton *pushButton_6 = nullptr;
    QPushButton *pushButton_7 = nullptr;
    QPushButton *pushButton_8 = nullptr;
    QPushButton *pushButton_9 = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *page_0 = nullptr;
    QWidget *page_1 = nullptr;
    QWidget *page_2 = nullptr;
    QWidget *page_3 = nullptr;
    QWidget *page_4 = nullptr;
    QWidget *page_5 = nullptr;
    QWidget *page_6 = nullptr;
    QWidget *page_7 = nullptr;
    QWidget *page_8 = nullptr;
    // In a name with two numbers the first is the tab and the second the place on its page:
    // tableWidget_4_2 is the second table of page_3.
    QTableWidget *tableWidget = nullptr;
    QTableWidget *tableWidget_2 = nullptr;
    QTableWidget *tableWidget_3_1 = nullptr;
    QTableWidget *tableWidget_3_2 = nullptr;
    QTableWidget *tableWidget_4_1 = nullptr;
    QTableWidget *tableWidget_4_2 = nullptr;
    QTableWidget *tableWidget_4_3 = nullptr;
    QTableWidget *tableWidget_5_1 = nullptr;
    QTableWidget *tableWidget_5_2 = nullptr;
    QTableWidget *tableWidget_6 = nullptr;
    QTableWidget *tableWidget_7 = nullptr;
    QTableWidget *tableWidget_8 = nullptr;
    QTableWidget *tableWidget_9 = nullptr;

private:
    QPushButton *tabButton(QWidget *parent, int number);
};

} // namespace Ui
