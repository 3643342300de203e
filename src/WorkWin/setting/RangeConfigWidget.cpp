/*
 * Shows, for each element and kind, a column of range boxes and a peak-over-jump list, with one
 * stacked page per kind. buildForm creates the controls under names from controlName, fillMaps
 * finds them by those names and files them under integer keys, and the lookups then work by key.
 * User choices leave as the control's object name. The model's updates arrive as type, channel and
 * index, and change boxes and lists without a click, so they are not reported back.
 */
#include "RangeConfigWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "NameTables.h"
#include "PlacedControl.h"
#include "ScrollAreas.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStackedWidget>

namespace {

const char TranslationContext[] = "RangeConfigWidget";
const char FormName[] = "RangeConfigWidget";
const char ControlNameFormat[] = "E%1_%2%3";
const char ElementLabelFormat[] = "label_ele%1";
const char *const KindPageNames[RangeConfigWidget::KindCount] = {"volt", "current", "ext"};
const char HighlightFontFamily[] = "Arial Regular";
constexpr int HighlightPixelSize = 12;
constexpr int HighlightWeight = 75;
constexpr int NormalWeight = 50;

constexpr QSize FormSize(873, 461);
constexpr QRect StackGeometry(148, 85, 691, 370);
// Element labels above the columns; the last one sits a pixel lower.
constexpr int ElementLabelX[RangeConfigWidget::ElementCount] = {147, 214, 275, 351, 419, 500, 580, 650};
constexpr int ElementLabelY = 49;
constexpr int LastElementLabelY = 50;
constexpr QSize ElementLabelSize(68, 25);
// Box columns of each kind's page, by element.
constexpr int BoxColumnX[RangeConfigWidget::KindCount][RangeConfigWidget::ElementCount] = {
    {4, 74, 140, 214, 284, 354, 424, 490},
    {4, 69, 140, 214, 284, 350, 424, 490},
    {4, 74, 144, 210, 284, 350, 424, 490}};
constexpr int BoxRowHeight = 25;
constexpr QSize BoxSize(81, 22);
// The voltage page's last column sits lower below its "All" box.
constexpr int LastVoltageColumnDrop = 5;
constexpr int ListColumnWidth = 70;
constexpr int ListY = 335;
constexpr QSize ListSize(69, 22);

// Numbers the boxes without gaps. With 3 kinds and 13 boxes a column, element 2, kind 1, entry 4
// gives 78 + 13 + 4 = 95. Entry 13 would fall on entry 0 of the next kind, so the range has to be
// checked before a key is made.
constexpr int keyOfBox(int element, int kind, int entry)
{
    return element * RangeConfigWidget::KindCount * RangeConfigWidget::BoxCount + kind * RangeConfigWidget::BoxCount
           + entry;
}
// Element 2, kind 1 gives 2 * 3 + 1 = 7.
constexpr int keyOfList(int element, int kind)
{
    return element * RangeConfigWidget::KindCount + kind;
}

QString translated(const char *text)
{
    return QCoreApplication::translate(TranslationContext, text);
}

} // namespace

RangeConfigWidget::RangeConfigWidget(QWidget *parent)
    : Widget(parent, false)
{
    // The order matters: the group needs the buttons and fillMaps the pages made here, and the
    // connect loops below run over the filled maps.
    buildForm();
    kindGroup = new QButtonGroup(this);
    kindGroup->addButton(btnVolt, RangeKindVoltage);
    kindGroup->addButton(btnCurrent, RangeKindCurrent);
    kindGroup->addButton(btnExt, RangeKindExtSensor);
    fillMaps();

    highlightStyle = QString::fromLatin1(HighlightStyleSheet);
    highlightFont = QFont(QString::fromLatin1(HighlightFontFamily));
    highlightFont.setPixelSize(HighlightPixelSize);
    highlightFont.setWeight(HighlightWeight);
    normalStyle = QString::fromLatin1(NormalStyleSheet);
    // A copy that differs in weight only, so a highlight changes neither family nor size.
    normalFont = highlightFont;
    normalFont.setWeight(NormalWeight);

    connect(kindGroup, &QButtonGroup::idClicked, this, &RangeConfigWidget::onPageModeChanged);
    // clicked comes from a click and not from setChecked, which lets the update slots check boxes
    // without reporting them.
    for (CheckBox *box : qAsConst(boxMap))
        connect(box, &QAbstractButton::clicked, this, &RangeConfigWidget::onRangeIndexChanged);
    // activated likewise follows a user's choice only, not setCurrentIndex.
    for (ComboBox *list : qAsConst(listMap))
        connect(list, QOverload<int>::of(&QComboBox::activated), this, &RangeConfigWidget::onOverJumpChanged);
}

// Builds the name that both buildForm and fillMaps use, with the element counted from 0. A list
// gets OverJumpEntry where a box has its entry number.
QString RangeConfigWidget::controlName(int element, int kind, int entry)
{
    return QString::fromLatin1(ControlNameFormat)
        .arg(element)
        .arg(QLatin1String(rangeKindLetters[kindOf(kind)]))
        .arg(entry);
}

// Any type other than current or external sensor counts as voltage, so the result is fit for
// indexing and for keys.
int RangeConfigWidget::kindOf(int type)
{
    return type == RangeKindCurrent || type == RangeKindExtSensor ? type : RangeKindVoltage;
}

// Returns null for an element or entry out of range; callers have to check.
CheckBox *RangeConfigWidget::rangeBox(int kind, int element, int entry) const
{
    if (!isElement(element) || entry < 0 || entry >= BoxCount)
        return nullptr;
    return boxMap.value(keyOfBox(element, kindOf(kind), entry));
}

ComboBox *RangeConfigWidget::overJumpList(int kind, int element) const
{
    if (!isElement(element))
        return nullptr;
    return listMap.value(keyOfList(element, kindOf(kind)));
}

void RangeConfigWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(FormName));
    resize(FormSize);
    // The form is taller than the settings panel leaves a page: it scrolls,
    // so that the peak-over-jump row stays within reach.
    auto *rootLayout = new QHBoxLayout(this);
    rootLayout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new ScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rootLayout->addWidget(scrollArea);
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // The controls are placed by coordinates without a layout, so the scroll area gets its content
    // size from here.
    form->setFixedSize(FormSize);
    // Containers go to their places before they are filled: moving a filled
    // one re-polishes every styled control in it.
    scrollArea->setWidget(form);

    labelType = placeControl<PureTitleLabel>(form, QStringLiteral("label_type"), QRect(15, 15, 123, 19));
    btnVolt = placeControl<RadioButton>(form, QStringLiteral("btn_volt"), QRect(148, 15, 81, 24));
    btnCurrent = placeControl<RadioButton>(form, QStringLiteral("btn_current"), QRect(252, 15, 81, 24));
    btnExt = placeControl<RadioButton>(form, QStringLiteral("btn_ext"), QRect(356, 15, 141, 24));
    labelRange = placeControl<PureTitleLabel>(form, QStringLiteral("label_range"), QRect(15, 49, 123, 25));
    labelRange->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    for (int element = 0; element < ElementCount; ++element) {
        const int y = element == ElementCount - 1 ? LastElementLabelY : ElementLabelY;
        elementLabels[element] =
            placeControl<PureTitleLabel>(form, QString::fromLatin1(ElementLabelFormat).arg(element),
                                         QRect(QPoint(ElementLabelX[element], y), ElementLabelSize));
    }

    stackedWidget = placeControl<QStackedWidget>(form, QStringLiteral("stackedWidget"), StackGeometry);
    for (int kind = 0; kind < KindCount; ++kind) {
        // Created without a parent; addWidget hands it to the stack.
        QWidget *page = new QWidget;
        page->setObjectName(QString::fromLatin1(KindPageNames[kind]));
        stackedWidget->addWidget(page);
        for (int element = 0; element < ElementCount; ++element) {
            for (int entry = 0; entry < BoxCount; ++entry) {
                int y = BoxRowHeight * entry;
                // Entry 0 stays at the top, while entry 1 moves from 25 to 30 and entry 12 from
                // 300 to 305. With a height of 22 the last box ends at 327, still above the list
                // at 335.
                if (kind == RangeKindVoltage && element == ElementCount - 1 && entry > 0)
                    y += LastVoltageColumnDrop;
                placeControl<CheckBox>(page, controlName(element, kind, entry),
                                       QRect(QPoint(BoxColumnX[kind][element], y), BoxSize));
            }
            // The lists stand at an even 70 pixels, unlike the boxes with their table of columns.
            placeControl<ComboBox>(page, controlName(element, kind, OverJumpEntry),
                                   QRect(QPoint(ListColumnWidth * element, ListY), ListSize));
        }
        kindPages[kind] = page;
    }
    // Picks the visible page only; it checks no kind button and emits no mode.
    stackedWidget->setCurrentIndex(RangeKindVoltage);

    // Level with the lists: the stack starts at 85 and the lists lie 335 below that, which makes
    // 420.
    labelPeak = placeControl<PureTitleLabel>(form, QStringLiteral("label_peak"), QRect(15, 420, 123, 19));
    // The maps are still empty at this point, so this first call sets the label and button texts
    // but reaches no box.
    retranslate();
}

void RangeConfigWidget::fillMaps()
{
    // Each page is searched for its own controls only: the names repeat no
    // other page's, and a page holds 104 boxes and 8 lists.
    for (int element = 0; element < ElementCount; ++element) {
        for (int kind = 0; kind < KindCount; ++kind) {
            QWidget *page = kindPages[kind];
            // A name that does not match buildForm's would store a null pointer, and the loops
            // over the maps use their entries unchecked.
            for (int entry = 0; entry < BoxCount; ++entry)
                boxMap.insert(keyOfBox(element, kind, entry),
                              page->findChild<CheckBox *>(controlName(element, kind, entry)));
            listMap.insert(keyOfList(element, kind),
                           page->findChild<ComboBox *>(controlName(element, kind, OverJumpEntry)));
        }
    }
}

void RangeConfigWidget::retranslate()
{
    setWindowTitle(translated("RangeConfigWidget"));
    for (CheckBox *box : qAsConst(boxMap))
        box->setText(QString());
    for (PureTitleLabel *label : elementLabels)
        label->setText(QString());
    btnCurrent->setText(translated("Current"));
    btnExt->setText(translated("External Sensor"));
    btnVolt->setText(translated("Voltage"));
    labelType->setText(translated("Config type"));
    labelRange->setText(translated("Range"));
    labelPeak->setText(translated("Peak Over Jump"));
}

void RangeConfigWidget::setHighlighted(CheckBox *box, bool highlighted) const
{
    // A new style sheet re-polishes the box: set only what changes, as a
    // fill restyles every box of a row.
    const QString &style = highlighted ? highlightStyle : normalStyle;
    if (box->styleSheet() != style)
        box->setStyleSheet(style);
    const QFont &font = highlighted ? highlightFont : normalFont;
    if (box->font() != font)
        box->setFont(font);
}

// The button's id serves as page index too, so the ids and the order in which the pages are added
// have to agree. The page changes before the mode is reported.
void RangeConfigWidget::onPageModeChanged(int mode)
{
    stackedWidget->setCurrentIndex(mode);
    emit rangeModeChanged(mode);
}

// Relies on sender(), so it may run only through a box's signal, never by a direct call.
void RangeConfigWidget::onRangeIndexChanged(bool state)
{
    emit rangeIndexChanged(sender()->objectName(), state);
}

void RangeConfigWidget::onOverJumpChanged(int index)
{
    emit overJumpChanged(sender()->objectName(), index);
}

void RangeConfigWidget::onInitRangeConfigWidget()
{
    // A click, not setChecked: it runs through onPageModeChanged, which shows the voltage page and
    // reports the mode.
    btnVolt->click();
}

// Replaces one list's rows and clears the highlights of the column it belongs to, since they
// marked a target from the old list. The check marks stay as they are.
void RangeConfigWidget::onUpdateOverJumpList(int type, int channel, QStringList list)
{
    ComboBox *jumpList = overJumpList(type, channel);
    if (!jumpList)
        return;
    jumpList->clear();
    // Filling an emptied QComboBox makes its first row current, until onUpdateOverJumpIndex picks
    // another.
    jumpList->addItems(list);
    for (int entry = 0; entry < BoxCount; ++entry)
        setHighlighted(rangeBox(type, channel, entry), false);
}

// The index is list row and box entry at once: 5 selects row 5, then checks and highlights box 5.
// An earlier target keeps its highlight until onResetOverJumpState is called with its index.
void RangeConfigWidget::onUpdateOverJumpIndex(int type, int channel, int index)
{
    ComboBox *jumpList = overJumpList(type, channel);
    if (!jumpList)
        return;
    // A row the list does not hold would leave it showing nothing.
    if (index >= 0 && index < jumpList->count())
        jumpList->setCurrentIndex(index);
    // With the jump off there is no target box; only the list has moved.
    if (index == OverJumpOff)
        return;
    // A target without a box (the 13th voltage range) shows in the list only.
    if (CheckBox *box = rangeBox(type, channel, index)) {
        // The target range has to show as enabled, so its box is checked along with the highlight.
        box->setChecked(true);
        setHighlighted(box, true);
    }
}

// Takes the highlight off a former target, but leaves its check mark and the list alone.
void RangeConfigWidget::onResetOverJumpState(int type, int channel, int index)
{
    if (index == OverJumpOff)
        return;
    if (CheckBox *box = rangeBox(type, channel, index))
        setHighlighted(box, false);
}

// Returns all kinds and elements, hidden pages included, to every range checked, no highlight and
// the jump off. None of this is emitted, so the caller has to bring its own state in line.
void RangeConfigWidget::onResetRangeConfigWidget()
{
    for (CheckBox *box : qAsConst(boxMap)) {
        box->setChecked(true);
        setHighlighted(box, false);
    }
    for (ComboBox *list : qAsConst(listMap))
        list->setCurrentIndex(OverJumpOff);
}
