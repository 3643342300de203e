#include "WaveItemUi.h"

#include "Buttons.h"
#include "Labels.h"
#include "LineEdits.h"
#include "WaveFormParts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

using WaveFormParts::iCaption;
using WaveFormParts::numbered;
using WaveFormParts::placed;
using WaveFormParts::uCaption;

// Translation context and default object name of the form; the literals in QT_TRANSLATE_NOOP below
// must match it.
constexpr const char *Context = "waveItem";
const QSize FormSize(498, 925);
const QRect ContentsGeometry(0, 0, 466, 1212);
// Reaches the end of the column titles, 55 + 20 = 75.
constexpr int HeaderHeight = 75;
constexpr int RowHeight = 60;
// A display switch reaches up to the zoom factor's "x": room for "Torque1" and "Speed1".
constexpr int SwitchWidth = 90;
constexpr int DividerBlockHeight = 15;
// The unit and label edits end at 100 + 20 = 120, so another line in a formula needs a higher
// block.
constexpr int FormulaBlockHeight = 120;
// Has room for four lines of constants: K7 and K8 sit at y 140 and end at 160, while a K9 at y 170
// would end at 190, beyond this height.
constexpr int ConstantBlockHeight = 180;

QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

// The minimum height is needed because children at fixed positions do not tell the layout how much
// room they take; without it the block could shrink and cut them off. The parent owns the result.
QWidget *block(QWidget *parent, const char *name, int minimumHeight)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setMinimumHeight(minimumHeight);
    return widget;
}

} // namespace

namespace Ui {

void waveItem::setupUi(QWidget *form)
{
    openScrolledForm(form, Context, FormSize, ContentsGeometry);
    // One column: the header in row 0, items from row 1 to ItemRows, then the formula part and the
    // spacer.
    auto *grid = new QGridLayout(scrollAreaWidgetContents);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);

    QWidget *header = block(scrollAreaWidgetContents, "widget_1", HeaderHeight);
    allONRadio = placed<RadioButton>(header, QStringLiteral("allONRadio"), {15, 15, 80, 25});
    allONRadio->setText(QStringLiteral("ALL ON"));
    allOFFRadio = placed<RadioButton>(header, QStringLiteral("allOFFRadio"), {100, 15, 80, 25});
    allOFFRadio->setText(QStringLiteral("ALL OFF"));
    // Hidden, so the user cannot pick it and it can only be checked from code.
    nullRadio = placed<RadioButton>(header, QStringLiteral("nullRadio"), {180, 10, 80, 25});
    nullRadio->hide();
    QWidget *line = placed<QWidget>(header, QStringLiteral("widget_4"), {0, 40, 655, 10});
    line->setFixedHeight(10);
    placed<DividingLabel>(line, QStringLiteral("spliterLabel_2"), {15, 5, 380, 2});
    displayTitle = placed<PureTitleLabel>(header, QStringLiteral("displayTitle"), {15, 55, 90, 20});
    zoomTitle = placed<PureTitleLabel>(header, QStringLiteral("zoomTitle"), {130, 55, 90, 20});
    positionTitle = placed<PureTitleLabel>(header, QStringLiteral("positionTitle"), {240, 55, 90, 20});
    grid->addWidget(header, 0, 0);

    // n numbers the names, the captions and the grid row, r indexes the array. The row's upper
    // line at y 0 is for U and the lower one at y 30 for I.
    for (int r = 0; r < ItemRows; ++r) {
        const int n = r + 1;
        ItemRow &row = rows[r];
        row.row = new QWidget(scrollAreaWidgetContents);
        row.row->setObjectName(numbered("elementWidget_%1", n));
        row.row->setMinimumHeight(RowHeight);
        row.u.displaySwitch = placed<CheckBoxNormal>(row.row, numbered("displaySwitchU_%1", n), {15, 0, SwitchWidth, 19});
        row.u.displaySwitch->setText(uCaption(n));
        row.i.displaySwitch = placed<CheckBoxNormal>(row.row, numbered("displaySwitchI_%1", n), {15, 30, SwitchWidth, 19});
        row.i.displaySwitch->setText(iCaption(n));
        placed<QLabel>(row.row, numbered("label_%1", 4 * n - 3), {110, 0, 15, 19})->setText(QStringLiteral("x"));
        placed<QLabel>(row.row, numbered("label_%1", 4 * n - 2), {110, 30, 15, 19})->setText(QStringLiteral("x"));
        // The object name ends in the row number after a single underscore, the form
        // rowOfObjectName can read back.
        row.u.zoomEdit = placed<DoubleLineEdit>(row.row, numbered("zoomEditU_%1", n), {130, 0, 90, 20});
        row.u.zoomEdit->setText(QStringLiteral("1.0"));
        row.i.zoomEdit = placed<DoubleLineEdit>(row.row, numbered("zoomEditI_%1", n), {130, 30, 90, 20});
        row.i.zoomEdit->setText(QStringLiteral("1.0"));
        row.u.positionEdit = placed<DoubleLineEdit>(row.row, numbered("positionEditU_%1", n), {240, 0, 90, 20});
        row.u.positionEdit->setText(QStringLiteral("0.0"));
        row.i.positionEdit = placed<DoubleLineEdit>(row.row, numbered("positionEditI_%1", n), {240, 30, 90, 20});
        row.i.positionEdit->setText(QStringLiteral("0.0"));
        placed<QLabel>(row.row, numbered("label_%1", 4 * n - 1), {340, 2, 15, 19})->setText(QStringLiteral("%"));
        placed<QLabel>(row.row, numbered("label_%1", 4 * n), {340, 30, 15, 19})->setText(QStringLiteral("%"));
        grid->addWidget(row.row, n, 0);
    }

    // Wraps everything below the item rows in one widget, so the whole formula part takes a single
    // grid cell and has its own spacing of 0.
    formulaWidget = new QWidget(scrollAreaWidgetContents);
    formulaWidget->setObjectName(QStringLiteral("formulaWidget"));
    auto *sections = new QVBoxLayout(formulaWidget);
    sections->setObjectName(QStringLiteral("verticalLayout_3"));
    sections->setSpacing(0);
    sections->setContentsMargins(0, 0, 0, 0);
    QWidget *divider = block(formulaWidget, "widget_5", DividerBlockHeight);
    placed<DividingLabel>(divider, QStringLiteral("spliterLabel_3"), {15, 12, 380, 2});
    sections->addWidget(divider);
    QWidget *title = block(formulaWidget, "widget_10", 30);
    operationLabel = placed<QLabel>(title, QStringLiteral("label"), {15, 10, 131, 19});
    sections->addWidget(title);
    // Starting values by formula index: the first is U1*I1 in W, the second ABS(U1) in V. The
    // initializers hold two entries each; with a larger MathCount the rest would be null and give
    // empty texts.
    const char *const initialExpressions[MathCount] = {"U1*I1", "ABS(U1)"};
    const char *const initialRangeDivs[MathCount] = {"10", "0.0"};
    const char *const initialUnits[MathCount] = {"W", "V"};
    for (int m = 0; m < MathCount; ++m) {
        const int n = m + 1;
        Formula &f = formulas[m];
        // Names exactly two blocks; from a third formula on, "formulaWidget_2" would repeat.
        f.block = block(formulaWidget, m == 0 ? "formulaWidget_1" : "formulaWidget_2", FormulaBlockHeight);
        f.formulaLabel = placed<FirstLabel>(f.block, numbered("formulaLabel_%1", n), {15, 10, 123, 20});
        f.expressionLabel = placed<ThirdLabel>(f.block, numbered("expressionLabel_%1", n), {15, 40, 75, 19});
        f.expressionEdit = placed<StringLineEdit>(f.block, numbered("waveFormatExpress_%1", n), {105, 40, 281, 20});
        f.expressionEdit->setText(QString::fromLatin1(initialExpressions[m]));
        f.rangeLabel = placed<ThirdLabel>(f.block, numbered("rangeLabel_%1", n), {15, 70, 75, 19});
        // Here the formula number stands before the underscore and the choice after it:
        // range2Radio_1 is Auto of formula 2. rowOfObjectName would thus return the choice, not
        // the formula.
        f.autoRadio = placed<RadioButton>(f.block, QStringLiteral("range%1Radio_1").arg(n), {100, 70, 60, 25});
        f.manualRadio = placed<RadioButton>(f.block, QStringLiteral("range%1Radio_2").arg(n), {160, 70, 75, 25});
        f.rangeDivLabel = placed<FourthLabel>(f.block, numbered("rangeDivLabel_%1", n), {250, 68, 55, 19});
        f.rangeDivEdit = placed<DoubleLineEdit>(f.block, numbered("rangeDivEdit_%1", n), {320, 70, 80, 20});
        f.rangeDivEdit->setText(QString::fromLatin1(initialRangeDivs[m]));
        f.unitLabel = placed<ThirdLabel>(f.block, numbered("unitLabel_%1", n), {15, 100, 75, 19});
        f.unitEdit = placed<StringLineEdit>(f.block, numbered("unitEdit_%1", n), {105, 100, 80, 20});
        f.unitEdit->setText(QString::fromLatin1(initialUnits[m]));
        f.labelLabel = placed<FourthLabel>(f.block, numbered("labelLabel_%1", n), {250, 98, 55, 19});
        f.labelEdit = placed<StringLineEdit>(f.block, numbered("labelEdit_%1", n), {320, 100, 80, 20});
        // Starts with the same text as the captions of the math row, "Math1" and "Math2", but is
        // set separately, so an edit here does not change those captions.
        f.labelEdit->setText(numbered("Math%1", n));
        sections->addWidget(f.block);
    }
    QWidget *constants = block(formulaWidget, "constantWidget", ConstantBlockHeight);
    QWidget *constantLine = placed<QWidget>(constants, QStringLiteral("widget_6"), {0, 0, 466, 15});
    constantLine->setMinimumHeight(15);
    placed<DividingLabel>(constantLine, QStringLiteral("spliterLabel_4"), {15, 12, 380, 2});
    constantLabel = placed<FirstLabel>(constants, QStringLiteral("constantLabel"), {15, 20, 123, 20});
    // Fills two columns line by line, odd numbers on the left and even ones on the right.
    for (int k = 1; k <= ConstantCount; ++k) {
        const bool left = k % 2 == 1;
        // Integer division puts each pair on one line: K1 and K2 give 0 and y 50, K3 and K4 give 1
        // and y 80.
        const int y = 50 + 30 * ((k - 1) / 2);
        placed<ThirdLabel>(constants, numbered("kLabel_%1", k), {left ? 15 : 230, y, 75, 19})
            ->setText(numbered("K%1", k));
        // The name counts from 1 and the array from 0, so kEdit_1 is kEdits[0].
        kEdits[k - 1] = placed<DoubleLineEdit>(constants, numbered("kEdit_%1", k), {left ? 105 : 320, y, 80, 20});
        kEdits[k - 1]->setText(QStringLiteral("1"));
    }
    sections->addWidget(constants);
    grid->addWidget(formulaWidget, ItemRows + 1, 0);
    // Takes the spare height in the last grid row, so the item rows keep to their own size.
    grid->addItem(new QSpacerItem(20, 37, QSizePolicy::Minimum, QSizePolicy::Expanding), ItemRows + 2, 0);

    // Everything has to be built by now: the scroll area takes over the finished contents, and
    // retranslateUi uses the labels created above.
    closeScrolledForm();
    retranslateUi(form);
}

// Needs the controls from setupUi and may be repeated. Item captions, "ALL ON", "ALL OFF", the K
// labels and the contents of the edits are left as they are.
void waveItem::retranslateUi(QWidget *form)
{
    form->setWindowTitle(translated("Form"));
    displayTitle->setText(translated("Display"));
    zoomTitle->setText(translated("Zoom"));
    positionTitle->setText(translated("Position"));
    operationLabel->setText(translated("Waveform operation"));
    // Marked here for the translation tools and looked up in the loop, so each call uses the
    // current language.
    const char *const titles[MathCount] = {QT_TRANSLATE_NOOP("waveItem", "Formula 1"),
                                           QT_TRANSLATE_NOOP("waveItem", "Formula 2")};
    for (int m = 0; m < MathCount; ++m) {
        Formula &f = formulas[m];
        f.formulaLabel->setText(translated(titles[m]));
        f.expressionLabel->setText(translated("Expression"));
        f.rangeLabel->setText(translated("Range"));
        f.autoRadio->setText(translated("Auto"));
        f.manualRadio->setText(translated("Manual"));
        f.rangeDivLabel->setText(translated("Range/Div"));
        f.unitLabel->setText(translated("Unit"));
        f.labelLabel->setText(translated("Label"));
    }
    constantLabel->setText(translated("Constant"));
}

} // namespace Ui
