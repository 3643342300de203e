/*
 * Creates the range window's widgets at fixed pixel positions, without a layout, and ties them to
 * their style sheets through object names and the dynamic property selectionProperty. Each widget
 * is a child of the form passed in, which deletes it; the members are plain pointers for the
 * window to use. setupUi has to run first, because retranslateUi writes through those pointers; it
 * calls retranslateUi itself at its end, and a language change needs only retranslateUi again.
 */
#include "RangeWindowForm.h"

#include "RangeTableControls.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>

namespace {
constexpr int TitleX = 10;
constexpr int TitleWidth = 123;
constexpr int TitleHeight = 19;
// Label n starts at 154 + 120 * n, so the eighth starts at 994 and ends at 1114, just inside the
// form's width of 1115.
constexpr int ElementLabelX = 154;
constexpr int ElementLabelY = 90;
constexpr int ElementLabelWidth = 120;
constexpr int ElementLabelHeight = 30;
constexpr int BoldWeight = 75;

// Equal to ElementLabelWidth, which keeps each label over its column; change both together. Eight
// columns take 960 of the table's 961 pixels.
constexpr int ColumnWidth = 120;
constexpr int MinimumColumnWidth = 22;
// Eleven rows of 35 fill the table's height of 385 exactly, so another row or a larger height
// would make it scroll.
constexpr int RowHeight = 35;
constexpr int MinimumRowHeight = 25;
constexpr int TableMinimumWidth = 865;
constexpr int TableMinimumHeight = 385;

const char *const TitleStyle = "border-image: url(:/RangeWindow/title.png);\ncolor: rgb(255, 255, 255);";
// The selection button cycles its "selectionProperty" through 0 to 3.
const char *const SelectButtonStyle =
    "QPushButton[selectionProperty=\"0\"]{border-image: url(:/RangeWindow/selectAllButton_normal.png);"
    " color: white; padding-bottom: 5px;}"
    "QPushButton[selectionProperty=\"1\"], QPushButton[selectionProperty=\"2\"],"
    " QPushButton[selectionProperty=\"3\"]{border-image: url(:/RangeWindow/selectAllButton_selection.png);"
    " color: white; padding-bottom: 5px;}"
    "QPushButton:disabled{border-image: url(:/RangeWindow/selectAllButton_disabled.png);}";
// arg() replaces both %1 with the label's object name. While selectionProperty is unset neither
// rule matches, and after a change of the property Qt needs the style polished again before the
// other image shows.
const char *const ElementLabelStyle =
    "QLabel#%1[selectionProperty=\"normal\"]{border-image: url(:/RangeWindow/element.png);"
    " color: rgb(255, 255, 255);}"
    "QLabel#%1[selectionProperty=\"selection\"]{border-image: url(:/RangeWindow/element_selection.png);"
    " color: rgb(255, 255, 255);}";

QLabel *titleLabel(QWidget *form, const char *name, int y)
{
    auto *label = new QLabel(form);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(TitleX, y, TitleWidth, TitleHeight);
    label->setStyleSheet(QString::fromLatin1(TitleStyle));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

void RangeWindowForm::setupUi(QWidget *form)
{
    form->resize(FormWidth, FormHeight);

    sameBoardCard = titleLabel(form, "sameBoardCard", 15);
    selectionButton = new QPushButton(form);
    selectionButton->setObjectName(QStringLiteral("selectionButton"));
    selectionButton->setGeometry(145, 14, 129, 25);
    QFont buttonFont = selectionButton->font();
    buttonFont.setFamily(QStringLiteral("Arial"));
    selectionButton->setFont(buttonFont);
    // A click leaves the keyboard focus where it was, for instance in a table cell's editor.
    selectionButton->setFocusPolicy(Qt::NoFocus);
    // The step lives in selectionProperty, which has four values, more than a checked state could
    // hold.
    selectionButton->setCheckable(false);
    selectionButton->setStyleSheet(QString::fromLatin1(SelectButtonStyle));
    selectionButton->setText(QStringLiteral("Select"));
    label = new QLabel(form);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(284, 14, 321, 25);
    QFont bold = label->font();
    bold.setWeight(BoldWeight);
    label->setFont(bold);

    switchLabel = titleLabel(form, "switchLabel", 50);
    switchBtn = new RangeSwitch(form);
    switchBtn->setObjectName(QStringLiteral("switchBtn"));
    switchBtn->setGeometry(145, 50, 121, 31);

    element = titleLabel(form, "element", 90);
    // Names count from one and the array from zero: elementLabels[2] is "element3" and belongs to
    // element index 2.
    for (int n = 0; n < ElementLabelCount; ++n) {
        QLabel *heading = new QLabel(form);
        const QString name = QStringLiteral("element%1").arg(n + 1);
        heading->setObjectName(name);
        heading->setGeometry(ElementLabelX + ElementLabelWidth * n, ElementLabelY, ElementLabelWidth,
                             ElementLabelHeight);
        heading->setStyleSheet(QString::fromLatin1(ElementLabelStyle).arg(name));
        heading->setAlignment(Qt::AlignCenter);
        elementLabels[n] = heading;
    }

    tableWidget = new QTableWidget(TableRows, TableColumns, form);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setGeometry(150, 121, 961, 385);
    // Hidden headers still set the column widths and row heights, so the section sizes below take
    // effect.
    tableWidget->horizontalHeader()->setVisible(false);
    tableWidget->verticalHeader()->setVisible(false);
    tableWidget->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    tableWidget->horizontalHeader()->setMinimumSectionSize(MinimumColumnWidth);
    tableWidget->verticalHeader()->setDefaultSectionSize(RowHeight);
    tableWidget->verticalHeader()->setMinimumSectionSize(MinimumRowHeight);
    tableWidget->setShowGrid(false);
    tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    // The object name in the selector keeps the border rule off widgets placed in the cells.
    tableWidget->setStyleSheet(QStringLiteral("QTableWidget#tableWidget{border:0px;}"));
    tableWidget->setMinimumSize(TableMinimumWidth, TableMinimumHeight);
    tableWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // These heights are set by hand, 34 apart from wiring to currentRange and from scaling to
    // SFRatio, with wider gaps between. They do not follow RowHeight, so move them along with it.
    wiring = titleLabel(form, "wiring", 135);
    voltageRange = titleLabel(form, "voltageRange", 169);
    currentRange = titleLabel(form, "currentRange", 203);
    ext = titleLabel(form, "ext", 250);
    phaseCompensale = titleLabel(form, "phaseCompensale", 318);
    scaling = titleLabel(form, "scaling", 365);
    VTRatio = titleLabel(form, "VTRatio", 399);
    CTRatio = titleLabel(form, "CTRatio", 433);
    SFRatio = titleLabel(form, "SFRatio", 467);

    retranslateUi();
}

// Each literal is also the lookup key of its translation, so changing one, even its spelling,
// detaches it from the translated text.
void RangeWindowForm::retranslateUi()
{
    sameBoardCard->setText(tr("Same board card"));
    label->setText(tr("Click repeat to toggle the same type of board card"));
    switchLabel->setText(tr("Switch"));
    element->setText(tr("Element"));
    wiring->setText(tr("Wiring"));
    voltageRange->setText(tr("Voltage Range"));
    currentRange->setText(tr("Current Range"));
    ext->setText(tr("EXT"));
    phaseCompensale->setText(tr("Phase Compensale"));
    scaling->setText(tr("Scaling"));
    VTRatio->setText(tr("VT Ratio"));
    CTRatio->setText(tr("CT Ratio"));
    SFRatio->setText(tr("SF Ratio"));
}
