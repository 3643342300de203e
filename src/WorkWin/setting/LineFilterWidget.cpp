/*
 * Builds eight rows of label, switch, cut-off edit and unit, and reports what changes in them. The
 * object names of a row's controls end in its element number; one slot serves all switches and
 * another all edits, and both read that number back from the sender's name. A switch change first
 * enables or disables the edit of its row and is then emitted, while an edit's text is emitted
 * once editing has finished.
 */
#include "LineFilterWidget.h"

#include "Buttons.h"
#include "ElementNumber.h"
#include "Labels.h"
#include "LineEdits.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr const char *Context = "lineFilterWidget";
constexpr QSize FormSize(690, 378);
constexpr int RowSpacing = 3;
constexpr int RowHeight = 25;
constexpr QSize SpacerSize(20, 170);
constexpr int LabelWidth = 120;
constexpr int EditWidth = 120;
// The cut-off in kHz the instrument accepts.
constexpr double LowestKhz = 0.1;
constexpr double HighestKhz = 1000.0;
// One decimal is just enough to write the lowest value, 0.1.
constexpr int KhzDecimals = 1;
// The upper limit written with its decimal, "1000.0", is six characters long, point included.
constexpr int KhzMaxDigits = 6;

// Row labels, each its own text to translate.
constexpr const char *ElementTexts[LineFilterWidget::ElementCount] = {
    QT_TRANSLATE_NOOP("lineFilterWidget", "Element 1"), QT_TRANSLATE_NOOP("lineFilterWidget", "Element 2"),
    QT_TRANSLATE_NOOP("lineFilterWidget", "Element 3"), QT_TRANSLATE_NOOP("lineFilterWidget", "Element 4"),
    QT_TRANSLATE_NOOP("lineFilterWidget", "Element 5"), QT_TRANSLATE_NOOP("lineFilterWidget", "Element 6"),
    QT_TRANSLATE_NOOP("lineFilterWidget", "Element 7"), QT_TRANSLATE_NOOP("lineFilterWidget", "Element 8"),
};

// Joins name and number with an underscore: "lineFilterEdit" and 3 give "lineFilterEdit_3". The
// slots depend on this form to tell the rows apart.
QString numbered(const char *name, int element)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(element);
}

} // namespace

LineFilterWidget::LineFilterWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("lineFilterWidget"));
    resize(FormSize);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(RowSpacing);
    // The top margin stays the style's.
    layout->setContentsMargins(0, -1, 0, 0);

    for (int index = 0; index < ElementCount; ++index) {
        const int element = index + 1;
        auto *row = new QWidget(this);
        row->setObjectName(numbered("element", element));
        row->setFixedHeight(RowHeight);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);

        labels[index] = new PureTitleLabel(row);
        labels[index]->setObjectName(numbered("elementLabel", element));
        labels[index]->setAlignment(Qt::AlignCenter);
        labels[index]->setFixedWidth(LabelWidth);
        switches[index] = new CheckBoxOnOff(row);
        switches[index]->setObjectName(numbered("lineFilterSwitch", element));
        // No member keeps the edit: onFilterSwitchChanged reaches it by its object name, so a new
        // name here needs the same change there.
        auto *edit = new DoubleLineEdit(row);
        edit->setObjectName(numbered("lineFilterEdit", element));
        edit->setFixedWidth(EditWidth);
        edit->setDecimals(KhzDecimals);
        edit->setRange(LowestKhz, HighestKhz);
        edit->setMaxDigits(KhzMaxDigits);
        // The starting text is the lowest accepted value, set before the edit is connected.
        edit->setText(QStringLiteral("0.1"));
        auto *unit = new QLabel(QStringLiteral("KHz"), row);
        unit->setObjectName(numbered("unitLabel", element));

        rowLayout->addWidget(labels[index]);
        rowLayout->addWidget(switches[index]);
        rowLayout->addWidget(edit);
        rowLayout->addWidget(unit);
        rowLayout->addStretch();
        layout->addWidget(row);

        connect(switches[index], &QCheckBox::stateChanged, this, &LineFilterWidget::onFilterSwitchChanged);
        connect(edit, &BaseLineEdit::editingTextFinished, this, &LineFilterWidget::onFilterFreqChanged);
    }
    // The spacer takes the spare height, which keeps the fixed-height rows together at the top.
    layout->addItem(new QSpacerItem(SpacerSize.width(), SpacerSize.height(), QSizePolicy::Minimum,
                                    QSizePolicy::Expanding));
    // Has to come after the loop, since it uses every label and switch pointer.
    retranslate();
}

void LineFilterWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "Form"));
    for (int index = 0; index < ElementCount; ++index) {
        labels[index]->setText(QCoreApplication::translate(Context, ElementTexts[index]));
        switches[index]->setText(QString());
    }
}

// The state argument goes unused; the sender's own isChecked gives the value that is applied and
// emitted.
void LineFilterWidget::onFilterSwitchChanged(int)
{
    const auto *box = qobject_cast<QCheckBox *>(sender());
    const int element = ElementNumber::afterUnderscore(box);
    // Only 1 to 8 name a row; a sender of another type or with another number is ignored.
    if (!box || element < 1 || element > ElementCount)
        return;
    // The edit follows the switch at once, before the model has answered.
    updateData(numbered("lineFilterEdit", element), QStringLiteral("enabled"), box->isChecked());
    emit filterSwitchChanged(element, box->isChecked());
}

// The text goes out as it stands in the edit, with the element counted from 1.
void LineFilterWidget::onFilterFreqChanged()
{
    const auto *edit = qobject_cast<QLineEdit *>(sender());
    const int element = ElementNumber::afterUnderscore(edit);
    if (edit && element >= 1 && element <= ElementCount)
        emit filterFreqChanged(element, edit->text());
}
