/*
 * Lays out six fractions in two rows of three and reports the user's item choices together with
 * the formula they belong to. Each box carries its number in its object name; the two change slots
 * read it back through sender(), work out the formula and emit both change signals, taking the
 * partner item from the other box. In the other direction the public slots fill the boxes, select
 * items and switch the boxes on or off, none of which is reported as a choice.
 */
#include "EfficiencyFormulaWidget.h"

#include "EfficiencyFormulaComboBox.h"
#include "WidgetLook.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

constexpr const char *Context = "EfficiencyFormulaWidget";
constexpr const char *BoxPrefix = "comboBox_";
constexpr int FormulasPerRow = 3;
constexpr int ColumnStep = 165;
// Tops of the controls in the upper and the lower row.
struct RowTops
{
    int numerator;
    int denominator;
    int line;
    int label;
};
constexpr RowTops Rows[] = {{0, 30, 24, 20}, {64, 94, 88, 86}};
constexpr QSize PlacedBoxSize(66, 19);
constexpr QSize BoxSize(70, 19);
// The "η1=" and "x100%" labels beside the fraction line, as high as their
// text and centred where the line runs.
constexpr int SideLabelHeight = 16;
// In the upper row the label top 20 less 3 gives 17, so a label 16 high spans 17 to 33, around the
// line at 24 to 26.
constexpr int SideLabelRaise = 3;
constexpr int EtaLabelWidth = 34;
constexpr int PercentLabelWidth = 44;

const char LineStyle[] = "border-image:url(:/Measure/SplitterLine.png);";
const char TitleStyle[] = "background-image: url(:/Measure/Wiring_title.png); border-radius:5px; color:white;";

QLabel *placedLabel(QWidget *parent, const QString &name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

} // namespace

EfficiencyFormulaWidget::EfficiencyFormulaWidget(QWidget *parent)
    : QWidget(parent)
    , titleLabel(new QLabel(this))
{
    setFixedHeight(FormHeight);
    for (int formula = 1; formula <= FormulaCount; ++formula) {
        // Formula 5 gets left = 165 * (4 % 3) = 165 and the lower row, so its line starts at x
        // 335, y 88.
        const int left = ColumnStep * ((formula - 1) % FormulasPerRow);
        const RowTops &row = Rows[formula <= FormulasPerRow ? 0 : 1];
        QLabel *line = placedLabel(this, QStringLiteral("line_%1").arg(formula), QString(),
                                   QRect(left + 170, row.line, 88, 2));
        line->setStyleSheet(QLatin1String(LineStyle));
        fractionLines << line;
        etaLabels << placedLabel(this, QStringLiteral("label_%1").arg(2 * formula - 1),
                                 QString::fromUtf8("η%1=").arg(formula),
                                 QRect(left + 145, row.label - SideLabelRaise, EtaLabelWidth, SideLabelHeight));
        percentLabels << placedLabel(this, QStringLiteral("label_%1").arg(2 * formula), QStringLiteral("x100%"),
                                     QRect(left + 262, row.label - SideLabelRaise, PercentLabelWidth, SideLabelHeight));
        for (const bool numerator : {true, false}) {
            auto *box = new EfficiencyFormulaComboBox(this);
            // Odd numbers are numerators and even ones denominators: formula 5 owns comboBox_9 and
            // comboBox_10. The change slots depend on this numbering.
            box->setObjectName(QLatin1String(BoxPrefix) + QString::number(2 * formula - (numerator ? 1 : 0)));
            box->setGeometry(QRect(QPoint(left + 180, numerator ? row.numerator : row.denominator), PlacedBoxSize));
            // The fixed size replaces the placed width, 70 instead of 66, and leaves the position
            // as set above.
            box->setFixedSize(BoxSize);
            (numerator ? numeratorBoxes : denominatorBoxes) << box;
        }
    }
    titleLabel->setObjectName(QStringLiteral("label"));
    titleLabel->setStyleSheet(QLatin1String(TitleStyle));
    titleLabel->setAlignment(WidgetLook::Centred);
    titleLabel->setFont(WidgetLook::font(WidgetLook::SmallPixelSize));
    titleLabel->setGeometry(15, 0, 123, 30);
    retranslate();
    for (int formula = 0; formula < FormulaCount; ++formula) {
        connect(numeratorBoxes.at(formula), &EfficiencyFormulaComboBox::sigCurrentTextChanged, this,
                &EfficiencyFormulaWidget::onNumeratorComboChanged);
        connect(denominatorBoxes.at(formula), &EfficiencyFormulaComboBox::sigCurrentTextChanged, this,
                &EfficiencyFormulaWidget::onDenominatorComboChanged);
    }
}

// The title is a child as well: the scoped pointer deletes it before the
// widget's children are deleted.
EfficiencyFormulaWidget::~EfficiencyFormulaWidget() = default;

void EfficiencyFormulaWidget::retranslate()
{
    titleLabel->setText(QCoreApplication::translate(Context, "Efficiency\nFomula"));
}

int EfficiencyFormulaWidget::senderBoxNumber() const
{
    // sender() is null unless a signal is calling the slot; the result 0 then makes the change
    // slots return without emitting.
    const QObject *source = sender();
    return source ? source->objectName().mid(int(qstrlen(BoxPrefix))).toInt() : 0;
}

void EfficiencyFormulaWidget::onNumeratorComboChanged(QString text)
{
    const int number = senderBoxNumber();
    // comboBox_9 gives (9 - 1) / 2 = 4, the fifth formula, which is reported on channel 2 * 4 + 1
    // = 9.
    const int formula = (number - 1) / 2;
    // The test on the number itself is needed: for 0 the integer division -1 / 2 also yields 0 and
    // would pass as the first formula.
    if (number < 1 || formula >= FormulaCount)
        return;
    emit efficiencyFomulaComboBoxDataChanged(QVariant(QStringList{text, denominatorBoxes.at(formula)->currentText()}),
                                             2 * formula + 1);
    emit efficiencyFomulaComboBoxIndexChanged(QVariant(QStringList{QLatin1String(NumeratorSide), text}), formula);
}

void EfficiencyFormulaWidget::onDenominatorComboChanged(QString text)
{
    const int number = senderBoxNumber();
    const int formula = (number - 2) / 2;
    // Number 1 has to be caught here, as (1 - 2) / 2 also comes to 0. comboBox_10 passes with
    // formula 4 and channel 10.
    if (number < 2 || formula >= FormulaCount)
        return;
    emit efficiencyFomulaComboBoxDataChanged(QVariant(QStringList{numeratorBoxes.at(formula)->currentText(), text}),
                                             2 * formula + 2);
    emit efficiencyFomulaComboBoxIndexChanged(QVariant(QStringList{QLatin1String(DenominatorSide), text}), formula);
}

void EfficiencyFormulaWidget::refill(const QList<EfficiencyFormulaComboBox *> &boxes, const QStringList &list)
{
    for (EfficiencyFormulaComboBox *box : boxes) {
        // Reporting is off while the items change and back on afterwards. The former selection is
        // not restored here; that is left to the index slots.
        box->setEmitEnabled(false);
        box->clear();
        box->addItems(list);
        box->setEmitEnabled(true);
    }
}

void EfficiencyFormulaWidget::onEfficiencyFormulaNumeratorComboboxList(QStringList list)
{
    refill(numeratorBoxes, list);
}

void EfficiencyFormulaWidget::onEfficiencyFormulaDemominatorComboboxList(QStringList list)
{
    refill(denominatorBoxes, list);
}

void EfficiencyFormulaWidget::onUpdateNumeratorCompIndex(int element, int index)
{
    // The element counts from 1, unlike the formula index in efficiencyFomulaComboBoxIndexChanged.
    // Numbers outside 1 to 6 are ignored, and setCurrentIndex raises no textActivated, so the
    // selection is not sent back.
    if (element >= 1 && element <= FormulaCount)
        numeratorBoxes.at(element - 1)->setCurrentIndex(index);
}

void EfficiencyFormulaWidget::onUpdateDenominatorCompIndex(int element, int index)
{
    if (element >= 1 && element <= FormulaCount)
        denominatorBoxes.at(element - 1)->setCurrentIndex(index);
}

void EfficiencyFormulaWidget::onUpdateState(bool state)
{
    for (EfficiencyFormulaComboBox *box : qAsConst(numeratorBoxes) + qAsConst(denominatorBoxes))
        box->setEnabled(state);
}
