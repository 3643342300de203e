/*
 * Builds the form's widget tree in code and hands out its parts through public pointers. setupUi
 * works from the outside in: a vertical layout takes the tab bar and then the stack, and the
 * file-local helpers make the pages and tables inside that stack. Stack order is what links a tab
 * to a page, so the pages must be created in the order of their numbers. Object names matter as
 * well, because ReplayTable's style sheets and findChild go by them.
 */
#include "ReplayTableForm.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The context for lookups at run time. It must equal the literal context in the QT_TRANSLATE_NOOP
// entries below, or their translations are not found.
constexpr const char *Context = "ReplayTable";
constexpr const char *FormStyle = "background-color: rgb(143, 199, 222)";
// The first look of a tab; ReplayTable puts its own sheet in its place when onTab runs.
constexpr const char *TabButtonStyle =
    "QPushButton{color: white; background-image: url(:/flicker/NumericTabBarBG.png); border: none; min-height: 0px;}"
    "QPushButton:pressed{background-image: url(:/flicker/NumericTabBarPressBG.png);}";
const QSize LeftSpacer(356, 19);
const QSize RightSpacer(355, 19);
constexpr int PageMargin = 5;
constexpr int SideBySideSpacing = 6;
constexpr int GridSpacing = 10;
constexpr int GridMargin = 11;
constexpr int DefaultColumnWidth = 125;

// The widget starts without a parent and belongs to the stack from addWidget on. Its stack index
// is the number of pages added before it.
QWidget *page(QStackedWidget *stack, const char *name)
{
    auto *widget = new QWidget();
    widget->setObjectName(QLatin1String(name));
    stack->addWidget(widget);
    return widget;
}

// Installs the layout on the page; a widget takes one layout, so this is called once per page.
QVBoxLayout *pageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(0);
    layout->setContentsMargins(PageMargin, 0, PageMargin, 0);
    return layout;
}

// The page owns the table, but the caller still has to add it to a layout to give it a place and
// size. The default column width of 125 leaves room for the replay table's labels, which are at
// least 120 wide.
QTableWidget *table(QWidget *page, const char *name)
{
    auto *widget = new QTableWidget(page);
    widget->setObjectName(QLatin1String(name));
    widget->horizontalHeader()->setDefaultSectionSize(DefaultColumnWidth);
    return widget;
}

// A page of one table filling it.
QTableWidget *singleTablePage(QWidget *page, const char *name)
{
    QTableWidget *widget = table(page, name);
    pageLayout(page)->addWidget(widget);
    return widget;
}

// A page of two tables side by side.
void twoTablePage(QWidget *page, const char *leftName, QTableWidget **left, const char *rightName,
                  QTableWidget **right)
{
    // Has no parent until addLayout below hands it to the page's layout. The new tables are
    // written through the pointers, which sets the form's members.
    auto *row = new QHBoxLayout();
    row->setSpacing(SideBySideSpacing);
    *left = table(page, leftName);
    *right = table(page, rightName);
    row->addWidget(*left);
    row->addWidget(*right);
    pageLayout(page)->addLayout(row);
}

} // namespace

namespace Ui {

// Appends a button at the right end of horizontalLayout, so that layout must exist and the calls
// must come in tab order. ReplayTable::onTab reads the number in the object name back to choose
// the page.
QPushButton *ReplayTable::tabButton(QWidget *parent, int number)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("pushButton_%1").arg(number));
    button->setFixedSize(TabButtonWidth, TabButtonHeight);
    button->setStyleSheet(QLatin1String(TabButtonStyle));
    horizontalLayout->addWidget(button);
    return button;
}

void ReplayTable::setupUi(QWidget *form)
{
    // A name already given to the form is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QLatin1String(Context));
    form->resize(Width, Height);
    form->setStyleSheet(QLatin1String(FormStyle));
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    widget_2 = new QWidget(form);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    horizontalLayout_2 = new QHBoxLayout(widget_2);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    // The spacers on both sides expand alike and keep the buttons in the middle. At the starting
    // width of 865 the nine buttons take 9 × 30 = 270, which leaves 595, or about 297 for each
    // side; the spacer widths are preferences that may shrink.
    horizontalLayout_2->addItem(
        new QSpacerItem(LeftSpacer.width(), LeftSpacer.height(), QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    pushButton_1 = tabButton(widget_2, 1);
    pushButton_2 = tabButton(widget_2, 2);
    pushButton_3 = tabButton(widget_2, 3);
    pushButton_4 = tabButton(widget_2, 4);
    pushButton_5 = tabButton(widget_2, 5);
    pushButton_6 = tabButton(widget_2, 6);
    pushButton_7 = tabButton(widget_2, 7);
    pushButton_8 = tabButton(widget_2, 8);
    pushButton_9 = tabButton(widget_2, 9);
    // The buttons already have widget_2 as their parent; adding the inner layout at this point
    // places them between the two spacers.
    horizontalLayout_2->addLayout(horizontalLayout);
    horizontalLayout_2->addItem(
        new QSpacerItem(RightSpacer.width(), RightSpacer.height(), QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(widget_2);

    widget = new QWidget(form);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMinimumSize(0, 0);
    horizontalLayout_3 = new QHBoxLayout(widget);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    stackedWidget = new QStackedWidget(widget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    horizontalLayout_3->addWidget(stackedWidget);
    verticalLayout->addWidget(widget);

    // From here on each page call takes the next stack index, 0 to 8, and tab n shows index n - 1.
    // A page inserted in between would shift the tabs after it.
    page_0 = page(stackedWidget, "page_0");
    tableWidget = singleTablePage(page_0, "tableWidget");
    page_1 = page(stackedWidget, "page_1");
    tableWidget_2 = singleTablePage(page_1, "tableWidget_2");
    page_2 = page(stackedWidget, "page_2");
    twoTablePage(page_2, "tableWidget_3_1", &tableWidget_3_1, "tableWidget_3_2", &tableWidget_3_2);

    page_3 = page(stackedWidget, "page_3");
    auto *grid = new QGridLayout(page_3);
    grid->setSpacing(GridSpacing);
    grid->setContentsMargins(GridMargin, GridMargin, GridMargin, GridMargin);
    tableWidget_4_1 = table(page_3, "tableWidget_4_1");
    tableWidget_4_2 = table(page_3, "tableWidget_4_2");
    tableWidget_4_3 = table(page_3, "tableWidget_4_3");
    // The first table spans both grid rows on the left; the other two share the right column, one
    // above the other.
    grid->addWidget(tableWidget_4_1, 0, 0, 2, 1);
    grid->addWidget(tableWidget_4_2, 0, 1);
    grid->addWidget(tableWidget_4_3, 1, 1);

    page_4 = page(stackedWidget, "page_4");
    twoTablePage(page_4, "tableWidget_5_1", &tableWidget_5_1, "tableWidget_5_2", &tableWidget_5_2);
    page_5 = page(stackedWidget, "page_5");
    tableWidget_6 = singleTablePage(page_5, "tableWidget_6");
    page_6 = page(stackedWidget, "page_6");
    tableWidget_7 = singleTablePage(page_6, "tableWidget_7");
    page_7 = page(stackedWidget, "page_7");
    tableWidget_8 = singleTablePage(page_7, "tableWidget_8");
    page_8 = page(stackedWidget, "page_8");
    tableWidget_9 = singleTablePage(page_8, "tableWidget_9");

    retranslateUi(form);
    // Has to follow the page calls, because setCurrentIndex does nothing for an index the stack
    // does not have yet.
    stackedWidget->setCurrentIndex(FormPage);
}

// Sets texts alone, so it can run again after a change of language without touching the layout.
void ReplayTable::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QCoreApplication::translate(Context, "Form"));
    QPushButton *const buttons[PageCount] = {pushButton_1, pushButton_2, pushButton_3, pushButton_4, pushButton_5,
                                             pushButton_6, pushButton_7, pushButton_8, pushButton_9};
    // QT_TRANSLATE_NOOP leaves the plain literal and marks it for lupdate; the lookup itself
    // happens in the loop. Entry i belongs to buttons[i], so both lists must keep the same order.
    static const char *const Numbers[PageCount] = {QT_TRANSLATE_NOOP("ReplayTable", "1"),
                                                   QT_TRANSLATE_NOOP("ReplayTable", "2"),
                                                   QT_TRANSLATE_NOOP("ReplayTable", "3"),
                                                   QT_TRANSLATE_NOOP("ReplayTable", "4"),
                                                   QT_TRANSLATE_NOOP("ReplayTable", "5"),
                                                   QT_TRANSLATE_NOOP("ReplayTable", "6"),
                                                   QT_TRANSLATE_NOOP("ReplayTable", "7"),
                                                   QT_TRANSLATE_NOOP("ReplayTable", "8"),
                                                   QT_TRANSLATE_NOOP("ReplayTable", "9")};
    for (int index = 0; index < PageCount; ++index)
        buttons[index]->setText(QCoreApplication::translate(Context, Numbers[index]));
}

} // namespace Ui
