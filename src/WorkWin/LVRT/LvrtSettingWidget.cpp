/*
 * Builds the settings form in code and turns its controls into signals. buildForm creates the
 * widgets, and init then groups the item buttons, fills the time list, embeds the mapping panel
 * and connects the signals, so the two must run in that order. One id from 0 to 10 ties together a
 * button's name, text and place in the group. Later calls only move, show, lock or retitle what
 * was built here.
 */
#include "LvrtSettingWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "LvrtItemWidget.h"
#include "ScrollAreas.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Must equal the context written in the QT_TRANSLATE_NOOP entries below, because the item texts
// are extracted under that literal and looked up under this constant.
constexpr const char *FormContext = "LvrtSetting";
constexpr const char *ContentStyle = "background-color: rgb(185, 212, 223);  border-radius: 4px;";
// buildForm names the buttons with this prefix and addButtonsToGroup finds them by the same name,
// so both must go on using it.
constexpr const char *ButtonPrefix = "radioBtn_";
// The item buttons' names after the prefix, in id order 0 to 10.
constexpr const char *ItemNames[LvrtSettingWidget::ItemButtonCount] = {
    "element1", "element2", "element3", "element4", "element5", "element6",
    "element7", "element8", "SigmaA",   "SigmaB",   "SigmaC"};
// The item buttons' texts in id order; the wiring groups' are not translated.
constexpr const char *ItemTexts[LvrtSettingWidget::ItemButtonCount] = {
    QT_TRANSLATE_NOOP("LvrtSetting", "Element 1"), QT_TRANSLATE_NOOP("LvrtSetting", "Element 2"),
    QT_TRANSLATE_NOOP("LvrtSetting", "Element 3"), QT_TRANSLATE_NOOP("LvrtSetting", "Element 4"),
    QT_TRANSLATE_NOOP("LvrtSetting", "Element 5"), QT_TRANSLATE_NOOP("LvrtSetting", "Element 6"),
    QT_TRANSLATE_NOOP("LvrtSetting", "Element 7"), QT_TRANSLATE_NOOP("LvrtSetting", "Element 8"),
    "\u03A3A", "\u03A3B", "\u03A3C"};
// These texts are not translated: the chosen one leaves unchanged in sigTimeDivChanged, so editing
// an entry changes what the receiver gets.
constexpr const char *TimeDivTexts[] = {"200ms", "500ms", "1s", "3s", "6s", "12s", "30s"};
// Ids 0 to 7 are elements and wiring group g has id 8 + g, so group 2 is id 10.
constexpr int ElementButtonCount = 8;

constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 24;
constexpr int ButtonX0 = 15;
constexpr int ButtonY0 = 40;
constexpr int ButtonDx = 100;
constexpr int ButtonDy = 29;
// Makes the element area at least 40 + 29 + 24 + 5 = 98 px high.
constexpr int ElementAreaBottomMargin = 5;

// Position of the n-th button, counted from 0 and filled row by row: n = 7 is column 1 of row 1,
// at (115, 69).
QPoint packedPlace(int n)
{
    return QPoint(ButtonX0 + (n % LvrtSettingWidget::ButtonsPerRow) * ButtonDx,
                  ButtonY0 + (n / LvrtSettingWidget::ButtonsPerRow) * ButtonDy);
}

} // namespace

LvrtSettingWidget::LvrtSettingWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    buildForm();
    init();
}

void LvrtSettingWidget::buildForm()
{
    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new ScrollArea(contentWidget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // The contents follow the size of the scroll area but never go below their minimum of 740 by
    // 600; a smaller area scrolls.
    scrollArea->setWidgetResizable(true);
    scrollArea->setMinimumHeight(91);
    contentLayout->addWidget(scrollArea);

    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setMinimumSize(740, 600);
    auto *areas = new QVBoxLayout(contents);
    areas->setObjectName(QStringLiteral("verticalLayout_2"));

    auto *elementArea = new QWidget(contents);
    elementArea->setObjectName(QStringLiteral("elementListWidget"));
    // Down to the second row of item buttons and a margin below it.
    elementArea->setMinimumHeight(ButtonY0 + ButtonDy + ButtonHeight + ElementAreaBottomMargin);
    m_elementLabel = new FirstLabel(elementArea);
    m_elementLabel->setObjectName(QStringLiteral("elementLab"));
    m_elementLabel->setGeometry(15, 10, 123, 19);
    // All eleven buttons get a place here, six in the first row and five in the second, until
    // updateItemButtons packs the ones in use.
    for (int id = 0; id < ItemButtonCount; ++id) {
        auto *button = new RadioButton(elementArea);
        button->setObjectName(QLatin1String(ButtonPrefix) + QLatin1String(ItemNames[id]));
        button->setGeometry(QRect(packedPlace(id), QSize(ButtonWidth, ButtonHeight)));
    }
    areas->addWidget(elementArea);

    auto *timeArea = new QWidget(contents);
    timeArea->setObjectName(QStringLiteral("timeDivWidget"));
    timeArea->setMinimumHeight(40);
    m_timePerDivLabel = new PureTitleLabel(timeArea);
    m_timePerDivLabel->setObjectName(QStringLiteral("timePerDivLabel"));
    m_timePerDivLabel->setGeometry(15, 10, 123, 19);
    m_timePerDiv = new ComboBox(timeArea);
    m_timePerDiv->setObjectName(QStringLiteral("timePerDiv"));
    m_timePerDiv->setGeometry(148, 10, 171, 19);
    m_timePerDiv->setContextMenuPolicy(Qt::NoContextMenu);
    areas->addWidget(timeArea);

    auto *itemArea = new QWidget(contents);
    itemArea->setObjectName(QStringLiteral("itemListWidget"));
    itemArea->setMinimumHeight(100);
    auto *itemAreaLayout = new QHBoxLayout(itemArea);
    itemAreaLayout->setContentsMargins(5, 5, 5, 5);
    // Stays empty until createItemPanel adds the mapping panel.
    m_itemPanelLayout = new QVBoxLayout;
    m_itemPanelLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    itemAreaLayout->addLayout(m_itemPanelLayout);
    areas->addWidget(itemArea);

    // Comes after the contents have their layout, as QScrollArea expects. It also takes ownership
    // of the contents, which were created without a parent.
    scrollArea->setWidget(contents);
}

void LvrtSettingWidget::init()
{
    initElementGroup();
    initTimeDivList();
    createItemPanel();
    // Connected after the lists are filled: adding the first entry to an empty combo box makes it
    // current and emits currentTextChanged, which would otherwise go out as a pick of "200ms".
    connect(m_itemGroup, &RadioButtonGroup::indexChanged, this, &LvrtSettingWidget::onElementChanged);
    connect(m_timePerDiv, &QComboBox::currentTextChanged, this, &LvrtSettingWidget::sigTimeDivChanged);
    contentWidget->setStyleSheet(QLatin1String(ContentStyle));
    resize(PanelWidth, PanelHeight);
    // Needs the labels, the button group and the mapping panel, so it runs after all of them
    // exist.
    retranslate();
}

void LvrtSettingWidget::initElementGroup()
{
    m_itemGroup = new RadioButtonGroup(this);
    m_itemGroup->setObjectName(QStringLiteral("storeUnitElement"));
    addButtonsToGroup();
    // Checked on the button itself: the group's index stays unset until the
    // model pushes the stored item, and nothing is announced yet.
    if (QAbstractButton *first = findChild<QAbstractButton *>(QLatin1String(ButtonPrefix) + QLatin1String(ItemNames[0])))
        first->setChecked(true);
}

void LvrtSettingWidget::addButtonsToGroup()
{
    // A missing button keeps its id unused, so the others keep theirs.
    for (int id = 0; id < ItemButtonCount; ++id) {
        // findChild searches all descendants, which is needed because the buttons sit several
        // levels down inside the scroll area.
        if (auto *button = findChild<RadioButton *>(QLatin1String(ButtonPrefix) + QLatin1String(ItemNames[id])))
            m_itemGroup->addButton(button, id);
    }
}

void LvrtSettingWidget::initTimeDivList()
{
    for (const char *text : TimeDivTexts)
        m_timePerDiv->addItem(QLatin1String(text));
}

void LvrtSettingWidget::createItemPanel()
{
    // The parent given here is temporary: adding the panel to the layout moves it under the item
    // area.
    m_itemPanel = new LvrtItemWidget(this);
    connect(m_itemPanel, &LvrtItemWidget::sigFuncMapChanged, this, &LvrtSettingWidget::sigFuncMapChanged);
    m_itemPanelLayout->addWidget(m_itemPanel);
}

// The order works only while the view's slot runs inside the emit, as a direct connection does;
// with a queued one the panel would read the previous item.
void LvrtSettingWidget::onElementChanged(int index)
{
    // The view stores the item first; the panel then reads it back.
    emit sigElementChanged(index);
    m_itemPanel->onElementChanged();
}

void LvrtSettingWidget::updateItemButtons(const QMap<int, QList<int>> &items)
{
    // A key absent from the map yields an empty list, so all buttons of that kind are hidden.
    // Elements 0, 1 and 3 with group 1 give ids 0, 1, 3 and 9.
    QList<int> shownIds = items.value(ElementsKey);
    for (int group : items.value(WiringGroupsKey))
        shownIds << ElementButtonCount + group;
    layoutItemButtons(shownIds);
}

void LvrtSettingWidget::layoutItemButtons(const QList<int> &shownIds)
{
    // Counts shown buttons only, so hidden ones leave no gap: ids 0, 1, 3 and 9 land at x = 15,
    // 115, 215 and 315 in the first row.
    int n = 0;
    for (int id = 0; id < ItemButtonCount; ++id) {
        QAbstractButton *button = m_itemGroup->button(id);
        if (!button)
            continue;
        if (!shownIds.contains(id)) {
            button->hide();
            continue;
        }
        button->move(packedPlace(n));
        button->show();
        ++n;
    }
}

void LvrtSettingWidget::setControlsEnabled(bool enabled)
{
    for (QAbstractButton *button : m_itemGroup->buttons()) {
        // The group hands out plain QAbstractButton pointers, so the field interface has to be
        // found at run time; a button without it is left as it is.
        if (auto *field = dynamic_cast<IFieldWidget *>(button))
            field->setEnabled(enabled);
    }
    static_cast<IFieldWidget *>(m_timePerDiv)->setEnabled(enabled);
}

void LvrtSettingWidget::resetDisplayMap()
{
    // The panel's picks of window 0 leave through sigFuncMapChanged, like picks made by the user.
    m_itemPanel->resetDisplayMap();
}

void LvrtSettingWidget::retranslate()
{
    m_elementLabel->setText(QCoreApplication::translate(FormContext, "Element"));
    for (int id = 0; id < ItemButtonCount; ++id) {
        QAbstractButton *button = m_itemGroup->button(id);
        if (!button)
            continue;
        // The sigma in the group texts is outside Latin-1, so they are decoded as UTF-8.
        button->setText(id < ElementButtonCount ? QCoreApplication::translate(FormContext, ItemTexts[id])
                                                : QString::fromUtf8(ItemTexts[id]));
    }
    m_timePerDivLabel->setText(QCoreApplication::translate(FormContext, "Time/Div"));
    setTitle(QCoreApplication::translate(FormContext, "Lvrt Setting"));
    m_itemPanel->retranslate();
}
