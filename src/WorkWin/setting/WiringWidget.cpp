/*
 * Builds the wiring form as four blocks stacked in a scroll area and relays signals between them
 * and the page. The strip and the efficiency formulas are widgets of their own, so their signals
 * and slots are passed straight through; the compensation switches and the user-defined sums are
 * placed and handled here. A term or sign box is identified by its object name, which is built
 * from row and column and parsed again when the box reports a change. Updates from outside first
 * cut the box's or switch's connection and restore it afterwards, so they are not reported as user
 * input.
 */
#include "WiringWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "EfficiencyFormulaWidget.h"
#include "Labels.h"
#include "ScrollAreas.h"
#include "WiringCombinationWidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The translation context: it has to match the one in the translation files, otherwise Qt falls
// back to the source texts.
constexpr const char *Context = "WiringWidget";
constexpr QSize FormSize(757, 464);
constexpr int CombinationMinimumHeight = 140;
// Covers the hand-placed children of the frame, of which the dividing line reaches lowest, to 107
// + 5 = 112.
constexpr int CompensationMinimumHeight = 119;
constexpr int EfficiencyMinimumHeight = 120;
// The lower row of signs ends at 49 + 24 = 73, just inside this height; moving a row down means
// raising it.
constexpr int UserDefineMinimumHeight = 75;
constexpr int SwitchCount = 3;

// Term boxes and sign boxes of the two sums.
constexpr int TermLefts[] = {75, 179, 283, 387, 491, 595};
// Each sign sits in the gap between two terms: the first term starts at 75 and is 63 wide, so it
// ends at 138, the sign covers 145 to 169 and the next term starts at 179.
constexpr int SignLefts[] = {145, 249, 353, 457, 561};
constexpr int TermTops[] = {16, 51};
constexpr int SignTops[] = {14, 49};
// Used only for the first placement; the constructor later fixes the boxes to TermSize, which
// leaves their top left corner where it is.
constexpr QSize PlacedTermSize(60, 21);
constexpr QSize TermSize(63, 19);
constexpr QSize SignSize(24, 24);
// "Udf" before the row and column, "AddSub<col>" after the row.
constexpr int TermNamePrefix = 3;
// Offsets into names such as "Udf2AddSub3": the column starts at character 10, and "AddSub3" is
// the 7 characters cut off to leave "Udf2". They hold only while row and column are single digits.
constexpr int SignColumnStart = 10;
constexpr int SignSuffixLength = 7;
// A term's number is row times ten plus column, so the scheme allows at most nine columns.
constexpr int RowDigit = 10;

// One two-wattmeter switch with its label. labelText is read as UTF-8 because of the sigma, and it
// is not translated.
struct SwitchSpec
{
    const char *label;
    const char *labelText;
    QRect labelPlace;
    const char *name;
    QRect switchPlace;
};
// The sum sign here is the Greek capital sigma; the formula lists use the n-ary summation sign.
const SwitchSpec TwoWattmeterSwitches[SwitchCount] = {
    // Wide enough for their text beside the title image's side part; they end before their switches.
    {"twoWTALabel", "3P3W(3V3A):\u03a3A", {148, 50, 111, 16}, "twoWTACompensation", {279, 50, 71, 16}},
    {"twoWTBLabel", "3P3W(3V3A):\u03a3B", {390, 50, 111, 16}, "twoWTBCompensation", {521, 50, 71, 16}},
    {"twoWTCLabel", "3P3W(3V3A):\u03a3C", {148, 81, 111, 16}, "twoWTCCompensation", {279, 81, 71, 16}},
};

// Creates a control at a fixed place, outside any layout; the parent owns it. The name is copied
// into a QString, so callers may pass a buffer that lives only for the call.
template <class Control>
Control *placed(QWidget *parent, const char *name, const QRect &place)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}

// Gives the frame a parent but no place: the caller adds it to the layout.
Frame *panelFrame(QWidget *parent, const char *name, int minimumHeight)
{
    auto *frame = new Frame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMinimumHeight(minimumHeight);
    return frame;
}

// A block of the page: at least its height, and free to grow.
void unbounded(QWidget *block, const char *name, int minimumHeight)
{
    block->setObjectName(QLatin1String(name));
    block->setMinimumSize(0, minimumHeight);
    // Lifts a maximum size the block may have set in its own constructor, which would keep the
    // layout from stretching it.
    block->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

// The order matters: the controls are built first, then retranslate() fills them through the
// member pointers, and the signals are connected last, so nothing done while building is reported.
WiringWidget::WiringWidget(QWidget *parent)
    : Widget(parent, false)
{
    // A name that is already set is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WiringWidget"));
    resize(FormSize);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 15, 0);
    auto *scroll = new ScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents follow the width of the viewport, which is why the horizontal bar can stay off.
    // In height the blocks need at least 140 + 119 + 120 + 75 = 454, which fits the initial 464; a
    // lower form scrolls.
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QString());
    outer->addWidget(scroll);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0, 0);"));
    // In its place before it is filled: moving a filled container re-polishes
    // every styled control in it.
    scroll->setWidget(contents);
    auto *blocks = new QVBoxLayout(contents);
    blocks->setObjectName(QStringLiteral("verticalLayout"));
    blocks->setSpacing(0);
    blocks->setContentsMargins(0, 0, 0, 0);

    wiringCombination = new WiringCombinationWidget(contents);
    wiringCombination->setContextMenuPolicy(Qt::NoContextMenu);
    unbounded(wiringCombination, "WiringCombination", CombinationMinimumHeight);
    Frame *compensation = panelFrame(contents, "CompensationFrame", CompensationMinimumHeight);
    efficiencyEditor = new EfficiencyFormulaWidget(contents);
    unbounded(efficiencyEditor, "EfficiencyFormula", EfficiencyMinimumHeight);
    Frame *userDefine = panelFrame(contents, "UserdefineFrame", UserDefineMinimumHeight);
    // The list gives the order from top to bottom. The casts are needed because a braced list in a
    // range-for must hold a single type.
    for (QWidget *block : {static_cast<QWidget *>(wiringCombination), static_cast<QWidget *>(compensation),
                           static_cast<QWidget *>(efficiencyEditor), static_cast<QWidget *>(userDefine)})
        blocks->addWidget(block);
    buildCompensationFrame(compensation);
    buildUserDefineFrame(userDefine);
    retranslate();

    connect(wiringCombination, &WiringCombinationWidget::wiringModeChanged, this, &WiringWidget::wiringModeChanged);
    connect(wiringCombination, &WiringCombinationWidget::connectCompensationComboBoxDataChanged, this,
            &WiringWidget::connectCompensationComboBoxDataChanged);
    connect(wiringCombination, &WiringCombinationWidget::deltaChanged, this, &WiringWidget::deltaChanged);
    // This switch stays connected for good, unlike the two-wattmeter switches, whose connections
    // are made by the slot called next so that they can be cut and restored later.
    connect(efficiencySwitch, &QCheckBox::stateChanged, this, &WiringWidget::etaCompensationChanged);
    onConnectTwoWtCompensationSwitch();
    connect(efficiencyEditor, &EfficiencyFormulaWidget::efficiencyFomulaComboBoxDataChanged, this,
            &WiringWidget::efficiencyFomulaComboBoxDataChanged);
    connect(efficiencyEditor, &EfficiencyFormulaWidget::efficiencyFomulaComboBoxIndexChanged, this,
            &WiringWidget::efficiencyFomulaComboBoxIndexChanged);
    for (ComboBox *box : qAsConst(udefItemBoxes)) {
        box->setFixedSize(TermSize);
        connectTermBox(box);
    }
    for (CheckBoxAddDiv *sign : qAsConst(udefSignBoxes))
        connect(sign, &QCheckBox::stateChanged, this, &WiringWidget::onSetUdfAddSub);
}

// Fills the compensation frame at fixed coordinates. The position of a switch in the table is also
// its index in twoWattmeterSwitches, and the connecting slots rely on that order: 0 is A, 1 is B,
// 2 is C.
void WiringWidget::buildCompensationFrame(QWidget *frame)
{
    efficiencyTitle = placed<PureTitleLabel>(frame, "EfficiencyCompensationTitleLabel", QRect(15, 10, 123, 30));
    twoWattmeterTitle = placed<PureTitleLabel>(frame, "twoWTCompensationTitleLabel", QRect(15, 50, 123, 30));
    efficiencySwitch = placed<CheckBoxOnOff>(frame, "EfficiencyCompensation", QRect(148, 10, 71, 16));
    for (int group = 0; group < SwitchCount; ++group) {
        const SwitchSpec &spec = TwoWattmeterSwitches[group];
        placed<SecondLabel>(frame, spec.label, spec.labelPlace)->setText(QString::fromUtf8(spec.labelText));
        twoWattmeterSwitches[group] = placed<CheckBoxOnOff>(frame, spec.name, spec.switchPlace);
    }
    placed<DividingLabel>(frame, "divLabel_2", QRect(15, 107, 702, 5))->setAlignment(Qt::AlignCenter);
}

// Creates the term boxes row by row, the order termBox() counts on, and names them and the signs
// so that onSetUdf() and onSetUdfAddSub() can read row and column back. A changed name pattern
// needs the same change in those parsers.
void WiringWidget::buildUserDefineFrame(QWidget *frame)
{
    placed<DividingLabel>(frame, "divLabel_3", QRect(15, 5, 702, 5))->setAlignment(Qt::AlignCenter);
    for (int row = 1; row <= SumCount; ++row) {
        QLabel *label = placed<QLabel>(frame, row == 1 ? "Udf1Label" : "Udf2Label", QRect(15, row == 1 ? 15 : 50, 54, 21));
        label->setAlignment(Qt::AlignCenter);
        sumLabels[row - 1] = label;
        for (int col = 1; col <= TermCount; ++col) {
            const QByteArray name = QStringLiteral("Udf%1%2").arg(row).arg(col).toLatin1();
            udefItemBoxes << placed<ComboBox>(frame, name.constData(),
                                              QRect(QPoint(TermLefts[col - 1], TermTops[row - 1]), PlacedTermSize));
        }
    }
    for (int row = 1; row <= SumCount; ++row) {
        // One sign fewer than terms, since a sign stands between two neighbours: five in each row.
        for (int col = 1; col < TermCount; ++col) {
            const QByteArray name = QStringLiteral("Udf%1AddSub%2").arg(row).arg(col).toLatin1();
            udefSignBoxes << placed<CheckBoxAddDiv>(frame, name.constData(),
                                                    QRect(QPoint(SignLefts[col - 1], SignTops[row - 1]), SignSize));
        }
    }
    udefSignBoxes.first()->setIconSize(SignSize);
}

// Sets the texts that depend on the language and passes the call on to the two inner widgets. The
// items of the term boxes are left alone, as they arrive as ready lists. All controls must exist
// by now.
void WiringWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "Form"));
    efficiencyTitle->setText(QCoreApplication::translate(Context, "Efficiency\nCompensation"));
    twoWattmeterTitle->setText(QCoreApplication::translate(Context, "2WT\nCompensation"));
    sumLabels[0]->setText(QCoreApplication::translate(Context, "Udef1="));
    sumLabels[1]->setText(QCoreApplication::translate(Context, "Udef2="));
    wiringCombination->retranslate();
    efficiencyEditor->retranslate();
}

// Called once by the constructor and again whenever a bracket closes. State changes made while
// disconnected are lost to the listeners, not delivered later.
void WiringWidget::onConnectTwoWtCompensationSwitch()
{
    // Unique connections: a repeated bracket end never doubles a report.
    connect(twoWattmeterSwitches[0], &QCheckBox::stateChanged, this, &WiringWidget::twoWtACompensationChanged,
            Qt::UniqueConnection);
    connect(twoWattmeterSwitches[1], &QCheckBox::stateChanged, this, &WiringWidget::twoWtBCompensationChanged,
            Qt::UniqueConnection);
    connect(twoWattmeterSwitches[2], &QCheckBox::stateChanged, this, &WiringWidget::twoWtCCompensationChanged,
            Qt::UniqueConnection);
}

// Cuts just these three reports; other connections of the switches stay. Calling it twice does no
// harm, as there is then nothing left to cut.
void WiringWidget::onDisconnectTwoWtCompensationSwitch()
{
    disconnect(twoWattmeterSwitches[0], &QCheckBox::stateChanged, this, &WiringWidget::twoWtACompensationChanged);
    disconnect(twoWattmeterSwitches[1], &QCheckBox::stateChanged, this, &WiringWidget::twoWtBCompensationChanged);
    disconnect(twoWattmeterSwitches[2], &QCheckBox::stateChanged, this, &WiringWidget::twoWtCCompensationChanged);
}

ComboBox *WiringWidget::termBox(int row, int col) const
{
    // Turns the 1-based row and column into a list index: row 1, col 1 gives 6 + 1 - 6 - 1 = 0,
    // and row 2, col 3 gives 12 + 3 - 6 - 1 = 8. The test below looks at this index alone, so
    // callers must keep col within 1 to 6.
    const int index = row * TermCount + col - TermCount - 1;
    if (index < 0 || index >= udefItemBoxes.size())
        return nullptr;
    return udefItemBoxes.at(index);
}

void WiringWidget::connectTermBox(ComboBox *box)
{
    // With this as the context object, sender() inside onSetUdf() yields the box, and
    // disconnecting the box from this removes the lambda too. Without it neither would work.
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, box](int index) {
        // The index is -1 when no item is current, and there is no choice to report then.
        if (index >= 0)
            onSetUdf(box->itemText(index));
    });
}

void WiringWidget::onUpdateUserDefineFormulaComboboxList(int row, int col, QStringList list)
{
    ComboBox *box = termBox(row, col);
    if (!box)
        return;
    // Cut before clear() and addItems(), since both can change the current index and would look
    // like a choice by the user. An empty list leaves the box without a current item.
    disconnect(box, nullptr, this, nullptr);
    box->clear();
    box->addItems(list);
    connectTermBox(box);
}

// The list has to be set before the text: a text that is not among the items is ignored and the
// current item stays. The comparison is exact, including case.
void WiringWidget::onUpdateUserDefineFormulaComboboxText(int row, int col, QString text)
{
    ComboBox *box = termBox(row, col);
    if (!box)
        return;
    // The item itself is selected: showing the text alone would leave the
    // first item current, and a later choice of it would go unreported.
    const int item = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item < 0)
        return;
    // Selecting the item would otherwise send the stored value straight back as a new choice.
    disconnect(box, nullptr, this, nullptr);
    box->setCurrentIndex(item);
    connectTermBox(box);
}

// Finds out which term has changed from the name of the sending box: "Udf24" gives 24, so row 24 /
// 10 = 2 and column 24 % 10 = 4. Called directly, without a signal, there is no sender and nothing
// is reported.
void WiringWidget::onSetUdf(QString text)
{
    const QObject *box = sender();
    if (!box)
        return;
    const int number = box->objectName().mid(TermNamePrefix).toInt();
    emit setUdf(number / RowDigit, number % RowDigit, text);
}

void WiringWidget::onSetUdfAddSub(int state)
{
    const QObject *sign = sender();
    if (!sign)
        return;
    // For "Udf2AddSub3", of 11 characters, the part from character 10 gives column 3; the first 11
    // - 7 = 4 characters are "Udf2", and after the prefix of three the row is 2.
    const QString name = sign->objectName();
    const int col = name.mid(SignColumnStart).toInt();
    const int row = name.left(name.size() - SignSuffixLength).mid(TermNamePrefix).toInt();
    emit setUdfAddSub(row, col, state);
}

void WiringWidget::onWiringModeFeedback(bool result, ZentoDeltaCalculateType deltaType)
{
    wiringCombination->onWiringModeFeedback(result, deltaType);
}

void WiringWidget::onInitWiring(int elementStart, int elementCount, int wiringType, ZentoDeltaCalculateType deltaType)
{
    wiringCombination->onInitWiring(elementStart, elementCount, wiringType, deltaType);
}

void WiringWidget::onResetWiringMap()
{
    wiringCombination->resetWiringMap();
}

void WiringWidget::onInitWiringState()
{
    wiringCombination->onInitWiringState();
}

void WiringWidget::onCurrentBoardCount(QList<int> boardCount)
{
    wiringCombination->onCurrentBoardCount(boardCount);
}

// Kept apart from onEfficiencyFormulaUpdateState(), although the page connects both to the same
// model signal, so that each inner widget can also be switched alone.
void WiringWidget::onWiringCombinationUpdateState(bool state)
{
    wiringCombination->onUpdateState(state);
}

void WiringWidget::onUpdateCompState(bool state)
{
    wiringCombination->onUpdateCompState(state);
}

void WiringWidget::onUpdateCompIndex(int element, int index)
{
    wiringCombination->onUpdateCompIndex(element, index);
}

void WiringWidget::onEfficiencyFormulaNumeratorComboboxList(QStringList list)
{
    efficiencyEditor->onEfficiencyFormulaNumeratorComboboxList(list);
}

void WiringWidget::onEfficiencyFormulaDemominatorComboboxList(QStringList list)
{
    efficiencyEditor->onEfficiencyFormulaDemominatorComboboxList(list);
}

void WiringWidget::onEfficiencyFormulaUpdateState(bool state)
{
    efficiencyEditor->onUpdateState(state);
}

void WiringWidget::onUpdateNumeratorCompIndex(int element, int index)
{
    efficiencyEditor->onUpdateNumeratorCompIndex(element, index);
}

void WiringWidget::onUpdateDenominatorCompIndex(int element, int index)
{
    efficiencyEditor->onUpdateDenominatorCompIndex(element, index);
}
