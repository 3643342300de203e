/*
 * Builds the calculator's widget tree in code and fills in its fixed texts. The root holds one
 * background widget in a margin-free layout, and that widget stacks three rows: formula, points
 * and buttons. Inside the rows everything sits at fixed pixel positions, made by small helpers
 * that keep captions, fields and buttons alike. setupUi must run once before any of the pointers
 * is used or retranslateUi is called. The formula and the two Y captions get no text here, so the
 * form's owner has to set them.
 */
#include "MenuMotorCalculateForm.h"

#include "Labels.h"
#include "LineEdits.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int TitleRowHeight = 47;
// The fourth caption ends at 102 + 20 = 122. Together with the 47 of the title row this leaves at
// most 241 - 47 - 122 = 72 pixels for the button row, whose buttons end at 18 + 33 = 51.
constexpr int PointRowMinimumHeight = 122;
constexpr int ButtonMaximumWidth = 120;

QFont arial()
{
    QFont font(QStringLiteral("Arial"));
    // Pixels, not points: the geometry is fixed in pixels, so the text must not grow with the
    // screen's DPI.
    font.setPixelSize(12);
    return font;
}

FirstLabel *caption(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new FirstLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(arial());
    return label;
}

LineEdit *pointField(QWidget *parent, const char *name, int y)
{
    auto *field = new LineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(176, y, 151, 22);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

QPushButton *button(QWidget *parent, const char *name, int x)
{
    auto *push = new QPushButton(parent);
    push->setObjectName(QString::fromLatin1(name));
    push->setGeometry(x, 18, 105, 33);
    push->setMaximumWidth(ButtonMaximumWidth);
    push->setFont(arial());
    return push;
}

QVBoxLayout *bareColumn(QWidget *owner)
{
    // The constructor installs the layout on the owner, and a widget holds only one layout, so
    // call this once per widget.
    auto *column = new QVBoxLayout(owner);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

} // namespace

void Ui_calculateWidget::setupUi(QWidget *root)
{
    // A name the caller has already given stays.
    if (root->objectName().isEmpty())
        root->setObjectName(QStringLiteral("calculateWidget"));
    root->resize(FormWidth, FormHeight);
    root->setContextMenuPolicy(Qt::NoContextMenu);
    root->setAttribute(Qt::WA_TranslucentBackground);

    calcMainWidget = new QWidget(root);
    calcMainWidget->setObjectName(QStringLiteral("calcMainWidget"));
    // A plain QWidget paints its style-sheet background only when asked to.
    calcMainWidget->setAttribute(Qt::WA_StyledBackground);
    // The selector limits the picture to this widget; a rule without it would also reach the
    // labels, fields and buttons inside. It matches by the object name set above.
    calcMainWidget->setStyleSheet(
        QStringLiteral("#calcMainWidget{border-image:url(:/motor/speed/CalculateBG.png);}"));
    bareColumn(root)->addWidget(calcMainWidget);

    widget_3 = new QWidget(calcMainWidget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setFixedHeight(TitleRowHeight);
    formulaLabel = new QLabel(widget_3);
    formulaLabel->setObjectName(QStringLiteral("formulaLabel"));
    formulaLabel->setGeometry(20, 20, 241, 21);
    formulaLabel->setMaximumSize(241, 21);
    formulaLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    widget_2 = new QWidget(calcMainWidget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMinimumHeight(PointRowMinimumHeight);
    pointXLabel = caption(widget_2, "pointXLabel", QRect(20, 0, 131, 20));
    pointYLabel = caption(widget_2, "pointYLabel", QRect(20, 34, 131, 20));
    point2XLabel = caption(widget_2, "point2XLabel", QRect(20, 70, 141, 20));
    point2YLabel = caption(widget_2, "point2YLabel", QRect(20, 102, 151, 20));
    pointXLineEdit = pointField(widget_2, "pointXLineEdit", 0);
    pointYLineEdit = pointField(widget_2, "pointYLineEdit", 34);
    point2XLineEdit = pointField(widget_2, "point2XLineEdit", 68);
    point2YLineEdit = pointField(widget_2, "point2YLineEdit", 102);

    widget_4 = new QWidget(calcMainWidget);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    executeButton = button(widget_4, "executeButton", 66);
    cancelButton = button(widget_4, "cancelButton", 181);

    QVBoxLayout *rows = bareColumn(calcMainWidget);
    rows->addWidget(widget_3);
    rows->addWidget(widget_2);
    rows->addWidget(widget_4);

    // Comes last because it writes to the labels and buttons made above.
    retranslateUi(root);
}

void Ui_calculateWidget::retranslateUi(QWidget *root)
{
    root->setWindowTitle(tr("calc"));
    pointXLabel->setText(tr("PointX[V]"));
    point2XLabel->setText(tr("Point2X[V]"));
    executeButton->setText(tr("Execute"));
    cancelButton->setText(tr("Cancel"));
}
