/*
 * Builds the wave form page as a vertical stack of nine sections inside the scroll area and puts
 * its texts in the current language. setupUi takes the section heights from a table, places
 * controls at fixed coordinates in each section, closes the scroll area and finally calls
 * retranslateUi. Control arrays count from 0 while object names count from 1, so element i carries
 * the number i + 1. WaveFormWidget uses the array positions as button ids, which makes the order
 * of the arrays part of what the signals report.
 */
#include "WaveFormUi.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "LineEdits.h"
#include "WaveFormParts.h"

#include <QCoreApplication>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

using WaveFormParts::numbered;
using WaveFormParts::placed;

// Serves as the translation context and as the form's default object name; the context literals in
// QT_TRANSLATE_NOOP below must stay equal to it.
constexpr const char *Context = "waveForm";
const QSize FormSize(687, 769);
// A starting geometry: the scroll area resizes its contents, so the section layout decides the
// final size. The bottom edge, -116 + 885 = 769, meets the form's height.
const QRect ContentsGeometry(0, -116, 655, 885);
const QRect DividerGeometry(15, 8, 380, 2);
constexpr int DividerSectionHeight = 10;
constexpr int MappingRowHeight = 25;
constexpr int MappingSpacing = 5;
constexpr int MappingBottomMargin = 50;

// One entry of the section stack. A fixed section is a divider and takes DividerSectionHeight; the
// others use minimumHeight, which has to cover their lowest control because fixed positions give a
// layout no size of their own.
struct Section
{
    const char *name;
    int minimumHeight;
    bool fixed;
};
// Screen split, time per division, trigger, display settings, mapping, with dividers between.
constexpr Section Sections[] = {{"widget_1", 95, false}, {"widget_2", 10, true},  {"widget_3", 25, false},
                                {"widget_4", 10, true},  {"widget_5", 150, false}, {"widget_6", 10, true},
                                {"widget_7", 155, false}, {"widget_8", 10, true},  {"widget_9", 0, false}};

// Two lines of choices, four at y 40 and two at y 70; the last line ends at 70 + 25 = 95, the
// minimum height of widget_1.
const QRect ScreenSplitGeometry[] = {{15, 40, 80, 25},  {105, 40, 80, 25}, {195, 40, 95, 25},
                                     {300, 40, 95, 25}, {15, 70, 80, 25},  {105, 70, 80, 25}};
// Left edges shared by the three-way choices of the trigger, display and mapping sections, so
// their radio buttons line up.
constexpr int ChoiceColumns[] = {170, 255, 340};
// A choice of the three-column rows; the last column ends inside the panel's 415 px.
constexpr int ChoiceWidth = 75;

// Looks the text up at call time, so a repeated call after a language change returns the new
// wording.
QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

} // namespace

namespace Ui {

void waveForm::setupUi(QWidget *form)
{
    openScrolledForm(form, Context, FormSize, ContentsGeometry);
    auto *sections = new QVBoxLayout(scrollAreaWidgetContents);
    sections->setObjectName(QStringLiteral("verticalLayout_3"));
    sections->setSpacing(0);
    sections->setContentsMargins(0, 0, 0, 0);

    QWidget *section[9] = {};
    int divider = 0;
    // Even indexes are content sections and odd ones dividers: section[4] is widget_5, the trigger
    // section. The code below picks sections by index, so inserting a table entry shifts those
    // indexes and also needs a new array size and loop bound.
    for (int i = 0; i < 9; ++i) {
        section[i] = new QWidget(scrollAreaWidgetContents);
        section[i]->setObjectName(QString::fromLatin1(Sections[i].name));
        if (Sections[i].fixed) {
            section[i]->setFixedHeight(DividerSectionHeight);
            // The counter advances for dividers alone, which gives spliterLabel_1 to
            // spliterLabel_4 for indexes 1, 3, 5 and 7.
            placed<DividingLabel>(section[i], numbered("spliterLabel_%1", ++divider), DividerGeometry);
        } else {
            section[i]->setMinimumHeight(Sections[i].minimumHeight);
        }
        sections->addWidget(section[i]);
    }
    // Takes up spare height, so the sections stay together at the top when the form is taller than
    // they are.
    sections->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QWidget *split = section[0];
    waveScreenTitle = placed<PureTitleLabel>(split, QStringLiteral("waveScreenTitle"), {15, 15, 123, 20});
    // The position i is also the button id that WaveFormWidget reports: screenSplitRadio_1 stands
    // for index 0.
    for (int i = 0; i < ScreenChoices; ++i)
        screenSplitRadio[i] = placed<RadioButton>(split, numbered("screenSplitRadio_%1", i + 1), ScreenSplitGeometry[i]);

    QWidget *time = section[2];
    timeDivTitle = placed<PureTitleLabel>(time, QStringLiteral("timeDivTitle"), {15, 5, 123, 20});
    timeDivComboBox = placed<ComboBox>(time, QStringLiteral("timeDivComboBox"), {170, 5, 170, 20});

    // The lowest controls start at y 130 and are 20 high, which fills the section's minimum of
    // 150; another line needs a larger table value.
    QWidget *trigger = section[4];
    trigerLabel = placed<FirstLabel>(trigger, QStringLiteral("trigerLabel"), {15, 10, 123, 20});
    trigerModeLabel = placed<SecondLabel>(trigger, QStringLiteral("trigerModeLabel"), {15, 40, 123, 19});
    slopLabel = placed<SecondLabel>(trigger, QStringLiteral("slopLabel"), {15, 70, 123, 19});
    trigerSourceLabel = placed<SecondLabel>(trigger, QStringLiteral("trigerSourceLabel"), {15, 100, 123, 20});
    levelLabel = placed<SecondLabel>(trigger, QStringLiteral("levelLabel"), {15, 130, 123, 20});
    // Mode and slope share the columns but sit on separate lines, y 40 and y 70. They become
    // independent choices through the two button groups that WaveFormWidget makes.
    for (int i = 0; i < 3; ++i) {
        trigerModeRadio[i] =
            placed<RadioButton>(trigger, numbered("trigerModeRadio_%1", i + 1), {ChoiceColumns[i], 40, ChoiceWidth, 25});
        trigerSlopRadio[i] =
            placed<IconRadioButton>(trigger, numbered("trigerSlopRadio_%1", i + 1), {ChoiceColumns[i], 70, 80, 25});
    }
    trigerSourceComboBox = placed<ComboBox>(trigger, QStringLiteral("trigerSourceComboBox"), {170, 100, 170, 20});
    trigerLevelEdit = placed<DoubleLineEdit>(trigger, QStringLiteral("trigerLevelEdit"), {170, 130, 171, 20});
    // A starting value set once here and not in retranslateUi, so a level the user has entered
    // survives a change of language.
    trigerLevelEdit->setText(QStringLiteral("0.0"));
    percentLabel = placed<QLabel>(trigger, QStringLiteral("label"), {350, 130, 54, 19});
    percentLabel->setText(QStringLiteral("%"));

    // The graticule choices at y 130 are 25 high and end at 155, the minimum height of this
    // section.
    QWidget *display = section[6];
    displaySettingLabel = placed<FirstLabel>(display, QStringLiteral("displaySettingLabel"), {15, 10, 123, 20});
    waveLabelLabel = placed<SecondLabel>(display, QStringLiteral("waveLabelLabel"), {15, 40, 123, 19});
    scalValueLabel = placed<SecondLabel>(display, QStringLiteral("scalValueLabel"), {15, 70, 123, 19});
    interpolateeLabel = placed<SecondLabel>(display, QStringLiteral("interpolateeLabel"), {15, 100, 123, 19});
    graticuleLabel = placed<SecondLabel>(display, QStringLiteral("graticuleLabel"), {15, 130, 123, 19});
    waveLabelSwitch = placed<CheckBoxOnOff>(display, QStringLiteral("waveLabelSwitch"), {170, 40, 110, 19});
    scaleValueSwitch = placed<CheckBoxOnOff>(display, QStringLiteral("scaleValueSwitch"), {170, 70, 110, 19});
    interpolateSwitch = placed<CheckBoxOnOff>(display, QStringLiteral("interpolateSwitch"), {170, 100, 110, 19});
    for (int i = 0; i < 3; ++i) {
        graticuleRadio[i] =
            placed<RadioButton>(display, numbered("graticuleRadio_%1", i + 1), {ChoiceColumns[i], 130, ChoiceWidth, 25});
    }

    // This section has a table height of 0 because its own layout supplies the height: the mode
    // block of 65 plus ten rows of 25 with a gap of 5 before each make 365 before the spacer and
    // bottom margin.
    QWidget *mappingSection = section[8];
    auto *mappingLayout = new QVBoxLayout(mappingSection);
    mappingLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    mappingLayout->setSpacing(MappingSpacing);
    mappingLayout->setContentsMargins(0, 0, 0, MappingBottomMargin);
    auto *mode = new QWidget(mappingSection);
    mode->setObjectName(QStringLiteral("widget_10"));
    // Holds controls at fixed positions, so the layout needs this minimum; the lowest button ends
    // at 40 + 25 = 65.
    mode->setMinimumHeight(65);
    mappingLayout->addWidget(mode);
    waveMappingLabel = placed<FirstLabel>(mode, QStringLiteral("waveMappingLabel"), {15, 10, 123, 20});
    mappingModeLabel = placed<SecondLabel>(mode, QStringLiteral("mappingModeLabel"), {15, 40, 123, 19});
    for (int i = 0; i < 3; ++i) {
        mappingModeRadio[i] =
            placed<RadioButton>(mode, numbered("mappingModeRadio_%1", i + 1), {ChoiceColumns[i], 40, 70, 25});
    }
    // r indexes the array and n goes into names and captions. WaveFormWidget reads n back from the
    // combo box name, so "uMappingComboBox_9" reports row 9 although its controls are in
    // mapping[8]. Adding another underscore to these names would break that lookup.
    for (int r = 0; r < MappingRows; ++r) {
        const int n = r + 1;
        MappingRow &row = mapping[r];
        row.row = new QWidget(mappingSection);
        row.row->setObjectName(numbered("elementWidget_%1", n));
        row.row->setFixedHeight(MappingRowHeight);
        mappingLayout->addWidget(row.row);
        row.uLabel = placed<FourthLabel>(row.row, numbered("uMappingLabel_%1", n), {35, 0, 55, 19});
        row.uScreen = placed<ComboBox>(row.row, numbered("uMappingComboBox_%1", n), {100, 3, 80, 19});
        row.iLabel = placed<FourthLabel>(row.row, numbered("iMappingLabel_%1", n), {195, 0, 55, 19});
        row.iScreen = placed<ComboBox>(row.row, numbered("iMappingComboBox_%1", n), {260, 3, 80, 22});
        // The captions are not translated, so setting them once is enough; retranslateUi leaves
        // them alone.
        row.uLabel->setText(WaveFormParts::uCaption(n));
        row.iLabel->setText(WaveFormParts::iCaption(n));
    }
    mappingLayout->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // All sections must be in place before the contents move into the scroll area, and every label
    // must exist before retranslateUi writes to it.
    closeScrolledForm();
    retranslateUi(form);
}

// Writes through the control pointers without checks, so setupUi has to run first. It can be
// repeated at any time: it touches titles and choice texts but neither selections nor entered
// values.
void waveForm::retranslateUi(QWidget *form)
{
    form->setWindowTitle(translated("Form"));
    waveScreenTitle->setText(translated("Screen Split"));
    // The order follows the button ids, so index 1 reads "Dual". The macro leaves each literal as
    // it is and marks it for the translation tools; the lookup happens in the loop.
    const char *const splits[ScreenChoices] = {QT_TRANSLATE_NOOP("waveForm", "Single"),
                                               QT_TRANSLATE_NOOP("waveForm", "Dual"),
                                               QT_TRANSLATE_NOOP("waveForm", "Trisection"),
                                               QT_TRANSLATE_NOOP("waveForm", "Quartered"),
                                               QT_TRANSLATE_NOOP("waveForm", "Fifth"),
                                               QT_TRANSLATE_NOOP("waveForm", "Sixth")};
    for (int i = 0; i < ScreenChoices; ++i)
        screenSplitRadio[i]->setText(translated(splits[i]));
    timeDivTitle->setText(translated("Time/Div"));
    trigerLabel->setText(translated("Trigger"));
    trigerModeLabel->setText(translated("Mode"));
    slopLabel->setText(translated("Slope"));
    trigerSourceLabel->setText(translated("Trigger Source"));
    levelLabel->setText(translated("Level"));
    // The texts define what each index means to the receivers of triggerModeChanged: 0 Auto, 1
    // Normal, 2 OFF. The slope buttons get icons in WaveFormWidget instead of texts.
    trigerModeRadio[0]->setText(translated("Auto"));
    trigerModeRadio[1]->setText(translated("Normal"));
    trigerModeRadio[2]->setText(translated("OFF"));
    displaySettingLabel->setText(translated("Display Setting"));
    waveLabelLabel->setText(translated("Wave Label"));
    scalValueLabel->setText(translated("Scale Value"));
    interpolateeLabel->setText(translated("Interpolate"));
    graticuleLabel->setText(translated("Graticule"));
    graticuleRadio[0]->setText(translated("Scale"));
    graticuleRadio[1]->setText(translated("Grid"));
    graticuleRadio[2]->setText(translated("None"));
    waveMappingLabel->setText(translated("Wave Mapping"));
    mappingModeLabel->setText(translated("Mode"));
    mappingModeRadio[0]->setText(translated("Auto"));
    mappingModeRadio[1]->setText(translated("Fixed"));
    // Index 2 has to remain the user-defined choice, because WaveFormWidget::DefineMapping is 2
    // and enables the screen selectors.
    mappingModeRadio[2]->setText(translated("Define"));
}

} // namespace Ui
