/*
 * Builds a scrollable table with one row of controls per trend and reports edits together with the
 * zero-based trend number. buildForm() creates the rows and appends their controls to parallel
 * lists, retranslate() sets the texts, and initWidget() connects the signals, so they must run in
 * that order. The rows share one slot per kind of control, which finds its trend from the sender's
 * object name; names given while building and suffixes used in the slots therefore have to match.
 * Updates from the model address a row by its index in the lists. A bit mask mirrors which trends
 * are switched on and stops repeated reports.
 */
#include "TrendItemWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "GcfgDataTrend.h"
#include "Labels.h"
#include "LineEdits.h"
#include "ScrollAreas.h"
#include "TrendPageLayout.h"

#include <QCoreApplication>
#include <QFrame>
#include <QIntValidator>
#include <QVBoxLayout>

using TrendPageLayout::place;
using TrendPageLayout::trendIndexOf;

namespace {

constexpr const char *Context = "trendItemWidget";
const QSize FormSize(797, 481);
constexpr int SwitchFrameHeight = 56;
constexpr int RowFrameHeight = 34;
constexpr int ScaleButtonPointSize = 9;

// One column title: object name, untranslated text and place within the title frame.
struct ColumnHead
{
    const char *name;
    const char *text;
    QRect geometry;
};
// The order is binding: buildForm() appends the labels in this order, and retranslate() pairs
// label k with entry k again.
const ColumnHead ColumnHeads[] = {
    {"trendItemLabel", QT_TRANSLATE_NOOP("trendItemWidget", "Display"), {14, 5, 61, 19}},
    {"trendFunctionLabel", QT_TRANSLATE_NOOP("trendItemWidget", "Function"), {80, 5, 77, 19}},
    {"TrendUnitLabel", QT_TRANSLATE_NOOP("trendItemWidget", "Element/\u03a3"), {170, 5, 77, 19}},
    {"trendOrderLabel", QT_TRANSLATE_NOOP("trendItemWidget", "Order"), {275, 5, 124, 19}},
    {"trendGraduationLabel", QT_TRANSLATE_NOOP("trendItemWidget", "Scaling"), {409, 5, 134, 19}},
    {"scaleUpperLabel", QT_TRANSLATE_NOOP("trendItemWidget", "UpperScale"), {553, 5, 77, 19}},
    {"scaleLowerLabel", QT_TRANSLATE_NOOP("trendItemWidget", "LowerScale"), {640, 5, 77, 19}},
};

QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

// Puts the trend number, counted from 1, into a name or caption: "T%1Function" with 3 gives
// "T3Function". The slots pass the part after the number to trendIndexOf(), so a format changed
// here must be changed there too.
QString trendName(const char *format, int number)
{
    return QString::fromLatin1(format).arg(number);
}

// The maximum of QWIDGETSIZE_MAX means no upper limit, so the layout may stretch the frame; a
// minimum height of 0 sets no lower one.
QFrame *makeFrame(QWidget *parent, const QString &name, int minimumHeight)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMinimumHeight(minimumHeight);
    frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return frame;
}

// Shows the reserved value TotalOrder as the word "Total" and other orders as digits, so 5 becomes
// "5".
QString orderText(int order)
{
    return order == TrendItemWidget::TotalOrder ? QStringLiteral("Total") : QString::number(order);
}

} // namespace

TrendItemWidget::TrendItemWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(Context));
    resize(FormSize);
    buildForm();
    retranslate();
    initWidget();
}

// Nests the form as scroll area, contents, outer frame and then a column of frames: switches,
// titles and one per trend. Controls have fixed places inside their own frame, while the layouts
// stack the frames.
void TrendItemWidget::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 15, 0);
    auto *scrollArea = new ScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the contents follow the width of the scroll area, which matters because the horizontal
    // scroll bar is switched off.
    scrollArea->setWidgetResizable(true);
    outer->addWidget(scrollArea);
    // Created without a parent; the setWidget() call at the end of this method hands it to the
    // scroll area, which then owns it.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 765, 636);
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    QFrame *frame = makeFrame(contents, QStringLiteral("frame"), 0);
    contentsLayout->addWidget(frame);
    auto *rows = new QVBoxLayout(frame);
    rows->setObjectName(QStringLiteral("verticalLayout_2"));
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);

    QFrame *switches = makeFrame(frame, QStringLiteral("frame_switch"), SwitchFrameHeight);
    rows->addWidget(switches);
    m_allOn = place<RadioButton>(switches, "radionBtn_on", {15, 15, 89, 24});
    m_allOn->setText(QStringLiteral("ALL ON"));
    m_allOff = place<RadioButton>(switches, "radionBtn_off", {114, 15, 89, 24});
    m_allOff->setText(QStringLiteral("ALL OFF"));
    // Kept hidden, but still needed: initWidget() gives it to the on/off group as its neutral
    // button.
    m_none = place<RadioButton>(switches, "radionBtn_none", {213, 15, 89, 24});
    m_none->hide();
    place<DividingLabel>(switches, "divLabel_1", {15, 49, 700, 2})->setAlignment(Qt::AlignCenter);

    QFrame *titles = makeFrame(frame, QStringLiteral("frame_title"), RowFrameHeight);
    rows->addWidget(titles);
    for (const ColumnHead &head : ColumnHeads) {
        auto *label = place<PureTitleLabel>(titles, head.name, head.geometry);
        label->setAlignment(Qt::AlignCenter);
        m_columnHeads << label;
    }

    QFont scaleFont = font();
    scaleFont.setPointSize(ScaleButtonPointSize);
    // Each pass appends one control to every per-trend list, so index n - 1 is trend n throughout.
    // The scale buttons are the exception, with two entries per pass.
    for (int n = 1; n <= TrendCount; ++n) {
        QFrame *row = makeFrame(frame, trendName("frame_T%1", n), RowFrameHeight);
        rows->addWidget(row);
        auto *item = place<CheckBoxNormal>(row, trendName("T%1Item", n), {14, 5, 41, 19});
        // Two blanks after T6, as the instrument's form has it.
        item->setText(n == 6 ? QStringLiteral("T6  ") : trendName("T%1 ", n));
        m_itemSwitches << item;
        m_functionBoxes << place<ComboBox>(row, trendName("T%1Function", n), {80, 5, 77, 19});
        m_unitBoxes << place<ComboBox>(row, trendName("T%1Unit", n), {170, 5, 90, 19});
        m_orderEdits << place<LineEdit>(row, trendName("T%1orderValue", n), {275, 5, 60, 19});
        auto *total = place<PushButton>(row, trendName("T%1orderBtn", n), {345, 5, 54, 19});
        total->setText(QStringLiteral("Total"));
        m_totalButtons << total;
        // Auto comes before Manual, and other methods count on it: trend T3 owns entries 4 (Auto)
        // and 5 (Manual) of m_scaleButtons.
        for (const auto &[format, geometry] : {std::make_pair("T%1radioBtn_auto", QRect(409, 2, 57, 24)),
                                                std::make_pair("T%1radioBtn_manual", QRect(476, 2, 75, 24))}) {
            auto *button = place<RadioButton>(row, trendName(format, n), geometry);
            button->setFont(scaleFont);
            m_scaleButtons << button;
        }
        m_upperEdits << place<TrendScaleLineEdit>(row, trendName("T%1Max", n), {553, 5, 77, 19});
        m_lowerEdits << place<TrendScaleLineEdit>(row, trendName("T%1Min", n), {640, 5, 77, 19});
    }
    // Adding the lists makes a temporary list of the same pointers, which lives until the loop
    // ends.
    for (ComboBox *box : m_functionBoxes + m_unitBoxes)
        box->setContextMenuPolicy(Qt::NoContextMenu);
    for (LineEdit *edit : qAsConst(m_orderEdits))
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    // Attached last, when the contents already have their layout and rows, so the scroll area can
    // take its size from them.
    scrollArea->setWidget(contents);
}

// Only texts: the order and scale edits keep the values the model gave them.
void TrendItemWidget::retranslate()
{
    setWindowTitle(translated("Form"));
    m_none->setText(translated("None"));
    for (int k = 0; k < m_columnHeads.size(); ++k)
        m_columnHeads.at(k)->setText(translated(ColumnHeads[k].text));
    // Even entries are the Auto buttons and odd ones the Manual buttons, following the order in
    // which buildForm() appended them.
    for (int k = 0; k < m_scaleButtons.size(); ++k)
        m_scaleButtons.at(k)->setText(translated(k % 2 == 0 ? "Auto" : "Manual"));
}

// Connects the controls directly to slots that call sender(). A lambda or a relay in between would
// change what sender() returns and lose the trend number.
void TrendItemWidget::initWidget()
{
    auto *selectState = new RadioButtonGroup(this);
    selectState->setObjectName(QStringLiteral("ItemSelectState"));
    selectState->addButton(m_allOn, GcfgDataTrend::AllTrendsOn);
    selectState->addButton(m_allOff, GcfgDataTrend::AllTrendsOff);
    selectState->setNeutralButton(m_none);
    selectState->setExclusive(true);
    connect(selectState, &QButtonGroup::idClicked, this, &TrendItemWidget::setItemSelectStateT);

    for (CheckBoxNormal *item : qAsConst(m_itemSwitches))
        connect(item, &QCheckBox::stateChanged, this, &TrendItemWidget::onSetTrendSourcesT);
    for (ComboBox *box : qAsConst(m_functionBoxes)) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &TrendItemWidget::onSetBasicItemInfoFunctionT);
    }
    for (ComboBox *box : qAsConst(m_unitBoxes)) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &TrendItemWidget::onSetBasicItemInfoChannelT);
    }
    for (LineEdit *edit : qAsConst(m_orderEdits)) {
        // Without bounds the validator admits any int; limiting to the permitted orders is left to
        // onSetBasicItemInfoOrderT(). The edit is its parent and deletes it.
        edit->setValidator(new QIntValidator(edit));
        edit->setEnabled(false);
        // Just the Return key reports an order. Leaving the edit does not, unlike the scale limits
        // below, whose editingFinished also fires when the focus goes.
        connect(edit, &QLineEdit::returnPressed, this, &TrendItemWidget::onSetBasicItemInfoOrderT);
    }
    for (PushButton *button : qAsConst(m_totalButtons))
        connect(button, &QPushButton::clicked, this, &TrendItemWidget::onSetTotalOrderBtnClicked);
    // Gives each trend its own exclusive pair, so choosing Manual for T1 (entries 0 and 1) leaves
    // T2 (entries 2 and 3) as it is.
    for (int trend = 0; trend < TrendCount; ++trend) {
        auto *group = new RadioButtonGroup(this);
        // The group, not the button, is the sender of idClicked, so the group must carry the name
        // from which the slot reads the trend.
        group->setObjectName(trendName("T%1scaleMode", trend + 1));
        group->addButton(m_scaleButtons.at(2 * trend), GcfgDataTrend::ScaleAuto);
        group->addButton(m_scaleButtons.at(2 * trend + 1), GcfgDataTrend::ScaleManual);
        group->setExclusive(true);
        connect(group, &QButtonGroup::idClicked, this, &TrendItemWidget::onSetTrendScaleModeT);
    }
    for (TrendScaleLineEdit *edit : qAsConst(m_upperEdits)) {
        edit->setEnabled(false);
        connect(edit, &QLineEdit::editingFinished, this, &TrendItemWidget::onSetTrendScaleUpperLimitT);
    }
    for (TrendScaleLineEdit *edit : qAsConst(m_lowerEdits)) {
        edit->setEnabled(false);
        connect(edit, &QLineEdit::editingFinished, this, &TrendItemWidget::onSetTrendScaleLowerLimitT);
    }
}

// Clearing moves the index to -1, and the first added entry moves it to 0. Both emit
// currentIndexChanged, which is why the callers detach their slot first. Afterwards the first
// entry is selected, or none if the list is empty.
void TrendItemWidget::refill(ComboBox *box, const QStringList &list)
{
    box->clear();
    box->addItems(list);
}

// Swaps the entries of one row's box; a row number outside the list is ignored. The selection
// falls back to the first entry, and the text to show comes separately through
// onUpdateTrendFunctionComboText().
void TrendItemWidget::onUpdateTrendFunctionComboList(int num, QStringList list)
{
    if (num < 0 || num >= m_functionBoxes.size())
        return;
    ComboBox *box = m_functionBoxes.at(num);
    // Without this, the refill would report an empty text and then the first entry as if the user
    // had chosen them.
    disconnect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &TrendItemWidget::onSetBasicItemInfoFunctionT);
    refill(box, list);
    // Reconnected after the refill. The disconnect removed the former connection, so there is
    // again exactly one and a choice is reported once.
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TrendItemWidget::onSetBasicItemInfoFunctionT);
}

// Works like the function list: the slot is detached during the refill so that the passing index
// changes are not reported as a choice of element.
void TrendItemWidget::onUpdateTrendUnitComboList(int num, QStringList list)
{
    if (num < 0 || num >= m_unitBoxes.size())
        return;
    ComboBox *box = m_unitBoxes.at(num);
    disconnect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &TrendItemWidget::onSetBasicItemInfoChannelT);
    refill(box, list);
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TrendItemWidget::onSetBasicItemInfoChannelT);
}

// The report slot stays connected here, unlike during a list update, so an index change caused by
// the new text would be reported.
void TrendItemWidget::onUpdateTrendFunctionComboText(int num, QString text)
{
    if (num >= 0 && num < m_functionBoxes.size())
        m_functionBoxes.at(num)->setCurrentText(text);
}

void TrendItemWidget::onUpdateTrendUnitComboText(int num, QString text)
{
    if (num >= 0 && num < m_unitBoxes.size())
        m_unitBoxes.at(num)->setCurrentText(text);
}

// Checking the upper list covers the lower one as well, since buildForm() appends one edit to both
// in each pass.
void TrendItemWidget::onSetScaleLineEditValidatorType(int num, QString type)
{
    if (num < 0 || num >= m_upperEdits.size())
        return;
    m_upperEdits.at(num)->setCharLimit(type);
    m_lowerEdits.at(num)->setCharLimit(type);
}

// A check box the model checks counts like a click whenever the mirror does
// not have its state yet; the mirror ends the nesting of model and page.
void TrendItemWidget::onSetTrendSourcesT(int state)
{
    const int trend = trendIndexOf(sender(), "Item");
    if (trend < 0 || trend >= TrendCount)
        return;
    // Trend T3 has index 2 and so bit 4. The range check above has to come first, because shifting
    // by a negative count is undefined.
    const int bit = 1 << trend;
    // Compares as booleans because a checked state is 2 while the bit may be any power of two.
    // With T3 already in the mask, 2 and 4 both count as on, and the call ends here.
    if ((state != 0) == ((m_sourceMask & bit) != 0))
        return;
    // Updated before the emit: if the receiver sets the check box during the signal, the nested
    // call already finds the new state and returns. Switching T3 on turns mask 1 into 5, switching
    // it off turns 5 back into 1.
    m_sourceMask = state != 0 ? m_sourceMask | bit : m_sourceMask & ~bit;
    emit setTrendSourcesT(trend, state);
}

// Sends the entry's text, because the lists are replaced at run time and an index would mean
// nothing without the list. An index of -1 gives an empty text.
void TrendItemWidget::onSetBasicItemInfoFunctionT(int index)
{
    auto *box = qobject_cast<ComboBox *>(sender());
    const int trend = trendIndexOf(box, "Function");
    if (box && trend >= 0)
        emit setBasicItemInfoFunctionT(trend, box->itemText(index));
}

void TrendItemWidget::onSetBasicItemInfoChannelT(int index)
{
    auto *box = qobject_cast<ComboBox *>(sender());
    const int trend = trendIndexOf(box, "Unit");
    if (box && trend >= 0)
        emit setBasicItemInfoChannelT(trend, box->itemText(index));
}

// Reports an order limited to 0 through HighestOrder, then rewrites the edit from the model. Text
// that is no number is not reported, but the edit is still reset, so rejected input does not stay
// visible. With direct connections the emit returns after the receivers have run, so the value
// read back includes their change.
void TrendItemWidget::onSetBasicItemInfoOrderT()
{
    auto *edit = qobject_cast<LineEdit *>(sender());
    const int trend = trendIndexOf(edit, "orderValue");
    if (!edit || trend < 0 || trend >= TrendCount)
        return;
    const QString text = edit->text().trimmed();
    if (text == QLatin1String("Total")) {
        emit setBasicItemInfoOrderT(trend, QString::number(TotalOrder));
    } else {
        bool ok = false;
        const int order = text.toInt(&ok, 10);
        // Numbers out of range are pulled to the nearest bound instead of being refused: -3 is
        // reported as "0".
        if (ok)
            emit setBasicItemInfoOrderT(trend, QString::number(qBound(0, order, HighestOrder)));
    }
    // The edit ends showing what the model keeps.
    if (const GcfgDataTrend *model = GcfgDataTrend::instance())
        edit->setText(orderText(model->trendOrderNum(trend)));
}

void TrendItemWidget::onSetTotalOrderBtnClicked()
{
    const int trend = trendIndexOf(sender(), "orderBtn");
    if (trend >= 0)
        emit setTotalOrderBtnClicked(trend);
}

// Here index is the id given in initWidget(), ScaleAuto or ScaleManual, and not the button's place
// in m_scaleButtons.
void TrendItemWidget::onSetTrendScaleModeT(int index)
{
    const int trend = trendIndexOf(sender(), "scaleMode");
    if (trend >= 0)
        emit setTrendScaleModeT(trend, index);
}

// Sends the text as typed, without parsing; conversion to a number is left to the receiver. The
// index check protects the list access, since the trend comes from an object name.
void TrendItemWidget::onSetTrendScaleUpperLimitT()
{
    const int trend = trendIndexOf(sender(), "Max");
    if (trend >= 0 && trend < m_upperEdits.size())
        emit setTrendScaleUpperLimitT(trend, m_upperEdits.at(trend)->text());
}

// Counterpart for the lower limit, told apart by the suffix "Min". The two limits are reported
// separately and not compared with each other here.
void TrendItemWidget::onSetTrendScaleLowerLimitT()
{
    const int trend = trendIndexOf(sender(), "Min");
    if (trend >= 0 && trend < m_lowerEdits.size())
        emit setTrendScaleLowerLimitT(trend, m_lowerEdits.at(trend)->text());
}
