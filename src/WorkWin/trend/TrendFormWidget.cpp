/*
 * Builds the trend form page at fixed positions and reports its choices as signals. The
 * constructor places the controls, applies the translated texts, then creates the button groups,
 * fills the time box and connects everything. Radio buttons report the id under which they joined
 * their group, which is also their index in the text tables, so table order, button order and
 * reported number belong together. Switches report raw check states, and the time box reports the
 * text of its entry.
 */
#include "TrendFormWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "GcfgDataTrend.h"
#include "Labels.h"
#include "TrendPageLayout.h"

#include <QCoreApplication>

using TrendPageLayout::place;

namespace {

constexpr const char *Context = "trendFormWidget";
const QSize FormSize(755, 474);
constexpr int CaptionX = 15;
constexpr int ControlX = 148;
constexpr int CaptionWidth = 123;
constexpr int RowHeight = 19;
constexpr int RadioHeight = 24;
constexpr int SwitchWidth = 71;
constexpr int SwitchHeight = 16;
// The position in this table is the button id and the number setTrendScreens reports: 0 for
// "Single" up to 3 for "Quartered". Reordering the texts would change what a click means.
const char *const ScreenTexts[TrendFormWidget::ScreenChoices] = {
    QT_TRANSLATE_NOOP("trendFormWidget", "Single"), QT_TRANSLATE_NOOP("trendFormWidget", "Dual"),
    QT_TRANSLATE_NOOP("trendFormWidget", "Trisection"), QT_TRANSLATE_NOOP("trendFormWidget", "Quartered")};
// Gaps of 10 pixels between buttons of unequal width: the third is 94 wide, so the fourth starts
// at 346 + 94 + 10 = 450.
const QRect ScreenPlaces[TrendFormWidget::ScreenChoices] = {
    {148, 15, 89, 24}, {247, 15, 89, 24}, {346, 15, 94, 24}, {450, 15, 89, 24}};
// Indexed by button id like the screen texts, so setGriddingMode reports 0 for "Scale", 1 for
// "Grid" and 2 for "None".
const char *const GraticuleTexts[TrendFormWidget::GraticuleChoices] = {
    QT_TRANSLATE_NOOP("trendFormWidget", "Scale"), QT_TRANSLATE_NOOP("trendFormWidget", "Grid"),
    QT_TRANSLATE_NOOP("trendFormWidget", "None")};
const int DividerRows[3] = {44, 85, 123};

QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

} // namespace

TrendFormWidget::TrendFormWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(Context));
    resize(FormSize);

    m_screenLabel = place<PureTitleLabel>(this, "spliterScreenLabel", {CaptionX, 15, CaptionWidth, RowHeight});
    // Ids count from 0 but object names from 1: id 0 is named "spliterScreen_1".
    for (int id = 0; id < ScreenChoices; ++id)
        m_screens[id] = place<RadioButton>(this, QStringLiteral("spliterScreen_%1").arg(id + 1), ScreenPlaces[id]);
    for (int k = 0; k < 3; ++k)
        m_dividers[k] = place<DividingLabel>(this, QStringLiteral("divLabel_%1").arg(k + 1), {CaptionX, DividerRows[k], 700, 2});
    m_timePerDivLabel = place<PureTitleLabel>(this, "timePerDivLabel", {CaptionX, 56, CaptionWidth, RowHeight});
    m_timePerDiv = place<ComboBox>(this, "timePerDiv", {ControlX, 56, 171, RowHeight});
    m_clearLabel = place<PureTitleLabel>(this, "deleteTrendLabel", {CaptionX, 97, CaptionWidth, RowHeight});
    m_clear = place<PushButton>(this, "deleteTrend", {ControlX, 97, 132, RowHeight});
    // From this heading on, rows follow every 29 pixels: 135, 164, 193, 222 and 251.
    m_displaySetting = place<FirstLabel>(this, "DisplaySetting", {CaptionX, 135, CaptionWidth, RowHeight});
    m_infoLabel = place<SecondLabel>(this, "trenInfoSwitchLabel", {CaptionX, 164, CaptionWidth, RowHeight});
    m_infoSwitch = place<CheckBoxOnOff>(this, "trenInfoSwitch", {ControlX, 164, SwitchWidth, SwitchHeight});
    m_scalingLabel = place<SecondLabel>(this, "scalingSwitchLabel", {CaptionX, 193, CaptionWidth, RowHeight});
    m_scalingSwitch = place<CheckBoxOnOff>(this, "scalingSwitch", {ControlX, 193, SwitchWidth, SwitchHeight});
    m_styleLabel = place<SecondLabel>(this, "trendStyleLabel", {CaptionX, 222, CaptionWidth, RowHeight});
    m_styleSwitch = place<CheckBoxOnOff>(this, "trendStyle", {ControlX, 222, SwitchWidth, SwitchHeight});
    m_graticuleLabel = place<SecondLabel>(this, "backgroudStyleLabel", {CaptionX, 251, CaptionWidth, RowHeight});
    for (int id = 0; id < GraticuleChoices; ++id) {
        // A step of 99 is the button width of 89 plus a gap of 10, which puts the three buttons at
        // 148, 247 and 346.
        m_graticules[id] = place<RadioButton>(this, QStringLiteral("backgroudStyle_%1").arg(id + 1),
                                              {ControlX + 99 * id, 251, 89, RadioHeight});
    }
    for (QLabel *label : {m_screenLabel, m_timePerDivLabel, m_clearLabel})
        label->setAlignment(Qt::AlignCenter);
    m_dividers[2]->setAlignment(Qt::AlignCenter);
    m_timePerDiv->setContextMenuPolicy(Qt::NoContextMenu);
    retranslate();
    initWidget();
}

// Dereferences the labels and buttons without checks, so it may run only after they are placed.
// The entries of the time box are left alone: their text is what setTimeAxis reports, not just a
// caption.
void TrendFormWidget::retranslate()
{
    setWindowTitle(translated("Form"));
    m_screenLabel->setText(translated("Screen Split"));
    for (int id = 0; id < ScreenChoices; ++id)
        m_screens[id]->setText(translated(ScreenTexts[id]));
    m_timePerDivLabel->setText(translated("Time/Div"));
    m_clearLabel->setText(translated("Clear Trend"));
    m_clear->setText(translated("Clear"));
    m_displaySetting->setText(translated("Display setting"));
    // The leading blanks indent the caption under "Display setting" and are part of the lookup
    // key, so translations must be filed under the text including them.
    m_infoLabel->setText(translated("   Wave label"));
    m_scalingLabel->setText(translated("   Scale value"));
    m_styleLabel->setText(translated("   Interpolation"));
    m_graticuleLabel->setText(translated("   Graticule"));
    for (int id = 0; id < GraticuleChoices; ++id)
        m_graticules[id]->setText(translated(GraticuleTexts[id]));
}

// Meant to run once, from the constructor; another run would add the time entries again and
// duplicate the connections.
void TrendFormWidget::initWidget()
{
    // The screen and graticule buttons share this widget as parent, yet one of each set must be
    // checked at the same time. Separate exclusive groups keep the two choices independent.
    m_screenGroup = new RadioButtonGroup(this);
    m_screenGroup->setObjectName(QStringLiteral("spliterScreen"));
    for (int id = 0; id < ScreenChoices; ++id)
        m_screenGroup->addButton(m_screens[id], id);
    m_screenGroup->setExclusive(true);
    // idClicked follows clicks, not setChecked(), so checking a button from code sends no report.
    connect(m_screenGroup, &QButtonGroup::idClicked, this, &TrendFormWidget::setTrendScreens);

    // Filled before it reports, so building the form selects "1s" silently.
    for (const GcfgDataTrend::TimeAxisChoice &choice : GcfgDataTrend::TimeAxisChoices)
        m_timePerDiv->addItem(QString::fromLatin1(choice.label));
    // Reports the entry's text rather than its index, so the receiver does not depend on the order
    // of the entries.
    connect(m_timePerDiv, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { emit setTimeAxis(m_timePerDiv->itemText(index)); });
    connect(m_clear, &QPushButton::clicked, this, &TrendFormWidget::clearTrend);
    // Unlike the radio groups, the switches also report when code changes their state, because
    // stateChanged does not tell a click from setChecked(). The value is 0 or, when checked, 2.
    connect(m_infoSwitch, &QCheckBox::stateChanged, this, &TrendFormWidget::setTrendInfoOn);
    connect(m_scalingSwitch, &QCheckBox::stateChanged, this, &TrendFormWidget::setHorScaleOn);
    connect(m_styleSwitch, &QCheckBox::stateChanged, this, &TrendFormWidget::setWaveFillMode);

    m_graticuleGroup = new RadioButtonGroup(this);
    m_graticuleGroup->setObjectName(QStringLiteral("backgroudStyle"));
    for (int id = 0; id < GraticuleChoices; ++id)
        m_graticuleGroup->addButton(m_graticules[id], id);
    m_graticuleGroup->setExclusive(true);
    connect(m_graticuleGroup, &QButtonGroup::idClicked, this,
            &TrendFormWidget::setGriddingMode);
}

void TrendFormWidget::onUpdateTimeAxisText(QString text)
{
    m_timePerDiv->setCurrentText(text);
}
