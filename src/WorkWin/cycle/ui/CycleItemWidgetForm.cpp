/*
 * Builds the controls of the item page inside a scroll area and gives them their texts. The name
 * and text tables drive the loops in setupUi: a table index becomes a button's position in its
 * list, its name gives the object name and its text the caption. Function and channel buttons and
 * the storing boxes are only created here, all on one starting spot per section, and await their
 * final places. retranslateUi relies on the lists having been filled by setupUi, which calls it as
 * its last step.
 */
#include "CycleItemWidgetForm.h"

#include "Buttons.h"
#include "CycleFormBuilding.h"
#include "Labels.h"
#include "LineEdits.h"
#include "ScrollAreas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Index-parallel to FunctionTexts, so an entry must be added, moved or removed in both tables. Too
// few entries would still compile and leave null pointers at the end.
const char *const Ui_CycleItemWidget::FunctionNames[FunctionCount] = {
    "Urms",   "Irms", "Urmn", "Irmn", "Umn", "Imn", "Udc", "Idc",    "Uac", "Iac",   "UPPeak", "IPPeak", "UMPeak",
    "IMPeak", "Cfu",  "Cfi",  "P",    "Q",   "S",   "Phi", "Lambda", "Pc",  "Speed", "Torque", "Pm",     "Freq"};
// Differs from the names where the caption needs other characters or a number: index 10 is UPPeak
// by name and U+Peak on the button, index 22 is Speed and Speed1.
const char *const Ui_CycleItemWidget::FunctionTexts[FunctionCount] = {
    "Urms",   "Irms", "Urmn", "Irmn", "Umn", "Imn", "Udc", "Idc",    "Uac", "Iac",    "U+Peak",  "I+Peak", "U-Peak",
    "I-Peak", "Cfu",  "Cfi",  "P",    "Q",   "S",   "Phi", "\u03bb", "Pc",  "Speed1", "Torque1", "Pm1",    "Freq"};
// Positions carry meaning: 0 to 7 are the elements, 8 to 10 the sums that channelText captions
// from SigmaTexts, and 11 the motor. The motor has to stay last, because the storing boxes are
// made for the first StoringChannelCount entries only.
const char *const Ui_CycleItemWidget::ChannelNames[ChannelCount] = {"Element1", "Element2", "Element3", "Element4",
                                                                    "Element5", "Element6", "Element7", "Element8",
                                                                    "SigmA",    "SigmB",    "SigmC",    "Motor"};

namespace {

using namespace CycleFormBuilding;

constexpr const char *Context = "CycleItemWidget";
constexpr const char *FormStyle = "QWidget#CycleItemWidget{background-color:transparent;};";
constexpr const char *TransparentStyle = "background-color: transparent;";
constexpr const char *CursorTitleStyle = "QLabel{color:#FFFFFF; border-image: url(:/cycle/cursorNo_label.png);}";
const char *const SigmaTexts[] = {"\u03a3A", "\u03a3B", "\u03a3C"};

constexpr int RightMargin = 15;
constexpr int TitleX = 10;
constexpr int TitleY = 10;
constexpr int ControlsX = 148;
constexpr int ColumnStep = 85;
constexpr int RowStep = 35;
// List numbers wrap after this many columns; the seventh starts at 148 + 6 * 85 = 658.
constexpr int Columns = 7;
constexpr int ButtonHeight = 25;
constexpr int ListNoWidth = 65;
constexpr int FunctionWidth = 73;
constexpr int ChannelWidth = 83;
constexpr int CursorWidth = 180;
constexpr int CursorHeight = 20;
constexpr int AllButtonWidth = 89;
constexpr int AllOffX = 233;
constexpr int StoreChannelHeight = 24;
constexpr int StoreFunctionWidth = 70;
constexpr int FuncAllY = 10;

// Two rows of list numbers fit exactly: the second starts at 10 + 35 = 45 and ends at 45 + 25 =
// 70.
constexpr int ListNoHeight = 70;
constexpr int FunctionSectionHeight = 140;
constexpr int ChannelSectionHeight = 70;
constexpr int CursorSectionHeight = 40;
// The sum of the three parts below it, 30 + 90 + 180; change it together with them.
constexpr int StoreSectionHeight = 300;
constexpr int StoreTitleHeight = 30;
constexpr int StoreChannelSectionHeight = 90;
constexpr int StoreFunctionSectionHeight = 180;

QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

// Makes either a radio button or a check box, as both take the same four settings.
template <typename Button>
Button *named(const QString &name, const QString &text, QWidget *parent, QRect geometry)
{
    auto *button = new Button(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setGeometry(geometry);
    return button;
}

// The channel boxes' and the channel buttons' texts: the elements are translated.
QString channelText(int choice)
{
    // Choice 9, for example, takes SigmaTexts[1], the sum sign followed by B. These captions
    // bypass translation.
    if (choice >= 8 && choice <= 10)
        return QString::fromUtf8(SigmaTexts[choice - 8]);
    // The channel name serves as translation key as well as object name ending, so renaming an
    // entry affects both.
    return translated(Ui_CycleItemWidget::ChannelNames[choice]);
}

} // namespace

// The nesting is form, scroll area, its content panel, contentsWidget and then the sections. Each
// widget has a parent that deletes it, so the member pointers own nothing.
void Ui_CycleItemWidget::setupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("CycleItemWidget"));
    form->resize(Width, Height);
    form->setStyleSheet(QString::fromLatin1(FormStyle));
    horizontalLayout = new QHBoxLayout(form);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, RightMargin, 0);
    scrollArea = new scrollAreaWidget(form);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area size its content to the viewport; with the horizontal bar switched off,
    // nothing could scroll sideways.
    scrollArea->setWidgetResizable(true);
    horizontalLayout->addWidget(scrollArea);
    QWidget *contents = scrollArea->contentPanel();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contentsWidget = new QWidget(contents);
    contentsWidget->setObjectName(QStringLiteral("contentsWidget"));
    contentsWidget->setStyleSheet(QString::fromLatin1(TransparentStyle));
    scrollArea->contentBoxLayout()->addWidget(contentsWidget);
    verticalLayout = new QVBoxLayout(contentsWidget);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    const QPoint titleAt(TitleX, TitleY);

    widget_listnum = section("widget_listnum", ListNoHeight, contentsWidget, verticalLayout);
    label_listNo = title<FirstLabel>(QStringLiteral("label_listNo"), widget_listnum, titleAt);
    // The numbers start at 1 but the grid counts from 0, hence n - 1: number 8 gives column 7 % 7
    // = 0 and row 7 / 7 = 1, so x = 148 and y = 45. Its index in listNoButtons is 7.
    for (int n = 1; n <= ListItemCount; ++n) {
        const QRect place(ControlsX + ColumnStep * ((n - 1) % Columns), TitleY + RowStep * ((n - 1) / Columns),
                          ListNoWidth, ButtonHeight);
        listNoButtons << named<RadioButton>(QStringLiteral("radioBtn_listNo_%1").arg(n), QString::number(n),
                                            widget_listnum, place);
    }

    widget_func = section("widget_func", FunctionSectionHeight, contentsWidget, verticalLayout);
    label_function = title<FirstLabel>(QStringLiteral("label_function"), widget_func, titleAt);
    // The buttons lie on top of each other until the page moves them. The conversion is from UTF-8
    // because the caption table holds a Greek letter.
    for (int index = 0; index < FunctionCount; ++index) {
        functionButtons << named<RadioButton>(QStringLiteral("radioButton_") + QLatin1String(FunctionNames[index]),
                                              QString::fromUtf8(FunctionTexts[index]), widget_func,
                                              QRect(ControlsX, TitleY, FunctionWidth, ButtonHeight));
    }

    widget_element = section("widget_element", ChannelSectionHeight, contentsWidget, verticalLayout);
    label_element = title<FirstLabel>(QStringLiteral("label_element"), widget_element, titleAt);
    for (int choice = 0; choice < ChannelCount; ++choice) {
        channelButtons << named<RadioButton>(QStringLiteral("radioButton_") + QLatin1String(ChannelNames[choice]),
                                             channelText(choice), widget_element,
                                             QRect(ControlsX, TitleY, ChannelWidth, ButtonHeight));
        // Appended rather than set, since setStyleSheet would discard the button's existing look.
        channelButtons.last()->setStyleSheet(channelButtons.last()->styleSheet() + QLatin1String(ChoiceTextStyle));
    }

    widget_cursor = section("widget_cursor", CursorSectionHeight, contentsWidget, verticalLayout);
    label_CursorNo = title<FirstLabel>(QStringLiteral("label_CursorNo"), widget_cursor, titleAt);
    // Replaces the label's own sheet entirely, giving this title a picture background and white
    // text.
    label_CursorNo->setStyleSheet(QString::fromLatin1(CursorTitleStyle));
    lineEdit_CursorNo = new LineEdit(widget_cursor);
    lineEdit_CursorNo->setObjectName(QStringLiteral("lineEdit_CursorNo"));
    lineEdit_CursorNo->move(ControlsX, TitleY);
    lineEdit_CursorNo->setFixedSize(CursorWidth, CursorHeight);
    lineEdit_CursorNo->setAlignment(Qt::AlignCenter);

    // The storing section has a layout of its own, which stacks a title, the channel part and the
    // function part.
    widget_store = section("widget_store", StoreSectionHeight, contentsWidget, verticalLayout);
    verticalLayout_2 = new QVBoxLayout(widget_store);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget_storeLabelWidget = section("widget_storeLabelWidget", StoreTitleHeight, widget_store, verticalLayout_2);
    label_store = title<FirstLabel>(QStringLiteral("label_store"), widget_storeLabelWidget, titleAt);
    label_store->setMinimumSize(TitleWidth, TitleHeight);

    widget_storeElement = section("widget_storeElement", StoreChannelSectionHeight, widget_store, verticalLayout_2);
    label_storeElement =
        title<SecondLabel>(QStringLiteral("label_storeElement"), widget_storeElement, QPoint(TitleX, 0));
    // Created without a caption; retranslateUi supplies it. The on and off buttons of the channels
    // and those of the functions have different parents, so checking one pair does not uncheck the
    // other.
    radioButton_elementOn = named<RadioButton>(QStringLiteral("radioButton_elementOn"), QString(), widget_storeElement,
                                               QRect(ControlsX, 0, AllButtonWidth, ButtonHeight));
    radioButton_elementOff = named<RadioButton>(QStringLiteral("radioButton_elementOff"), QString(),
                                                widget_storeElement, QRect(AllOffX, 0, AllButtonWidth, ButtonHeight));
    // Stops before the motor, so an index here means the same channel as in channelButtons. The
    // boxes start one row down, below the all on and all off buttons.
    for (int choice = 0; choice < StoringChannelCount; ++choice) {
        storeChannelBoxes << named<QCheckBox>(QStringLiteral("checkBox_") + QLatin1String(ChannelNames[choice]),
                                              channelText(choice), widget_storeElement,
                                              QRect(ControlsX, RowStep, ChannelWidth, StoreChannelHeight));
    }

    widget_storeFunc = section("widget_storeFunc", StoreFunctionSectionHeight, widget_store, verticalLayout_2);
    label_storeFunc = title<SecondLabel>(QStringLiteral("label_storeFunc"), widget_storeFunc, QPoint(TitleX, FuncAllY));
    radioButton_funcOn = named<RadioButton>(QStringLiteral("radioButton_funcOn"), QString(), widget_storeFunc,
                                            QRect(ControlsX, FuncAllY, AllButtonWidth, ButtonHeight));
    radioButton_funcOff = named<RadioButton>(QStringLiteral("radioButton_funcOff"), QString(), widget_storeFunc,
                                             QRect(AllOffX, FuncAllY, AllButtonWidth, ButtonHeight));
    // The same names as the function buttons, told apart by the checkBox_ prefix.
    for (int index = 0; index < FunctionCount; ++index) {
        storeFunctionBoxes << named<QCheckBox>(QStringLiteral("checkBox_") + QLatin1String(FunctionNames[index]),
                                               QString::fromUtf8(FunctionTexts[index]), widget_storeFunc,
                                               QRect(ControlsX, TitleY, StoreFunctionWidth, ButtonHeight));
    }
    verticalLayout->addStretch();

    // Has to come last, as it walks through the button and box lists filled above.
    retranslateUi(form);
}

// Can be called again after a language change. List numbers and function captions are left alone,
// since they were never translated.
void Ui_CycleItemWidget::retranslateUi(QWidget *form)
{
    form->setWindowTitle(translated("Item"));
    label_listNo->setText(translated("List No."));
    label_function->setText(translated("Function"));
    label_element->setText(translated("Element"));
    // The sum captions are simply written again unchanged; only the element and motor texts can
    // differ.
    for (int choice = 0; choice < ChannelCount; ++choice)
        channelButtons.at(choice)->setText(channelText(choice));
    for (int choice = 0; choice < StoringChannelCount; ++choice)
        storeChannelBoxes.at(choice)->setText(channelText(choice));
    label_CursorNo->setText(translated("Cursor No."));
    label_store->setText(translated("Store"));
    label_storeElement->setText(translated("Element"));
    label_storeFunc->setText(translated("Function"));
    for (RadioButton *on : {radioButton_elementOn, radioButton_funcOn})
        on->setText(QStringLiteral("ALL ON"));
    for (RadioButton *off : {radioButton_elementOff, radioButton_funcOff})
        off->setText(QStringLiteral("ALL OFF"));
}
