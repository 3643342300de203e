/*
 * Builds the motor Pm form by hand, with fixed positions. setupUi creates the labels and edits
 * through the three helpers below, hands each one the root widget as its parent, and ends by
 * calling retranslateUi for the captions. retranslateUi uses the label pointers that setupUi fills
 * in, so it can be called again for a new language, but not before setupUi.
 */
#include "MenuMotorPmForm.h"

#include "Labels.h"
#include "LineEdits.h"
#include "WidgetLook.h"

#include <QWidget>

namespace {

QFont boldArial()
{
    return WidgetLook::font(WidgetLook::SmallPixelSize, true);
}

// Returns the type it was given, so caption can still reach the inner label of a SecondLabel
// without a cast.
template <class Caption>
Caption *placeCaption(Caption *label, const char *name, const QRect &geometry)
{
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(boldArial());
    label->setAlignment(Qt::AlignCenter);
    return label;
}

FirstLabel *title(QWidget *parent, const char *name, const QRect &geometry)
{
    return placeCaption(new FirstLabel(parent), name, geometry);
}

// A second title shows its text in an inner label, which takes the font.
SecondLabel *caption(QWidget *parent, const char *name, const QRect &geometry)
{
    SecondLabel *label = placeCaption(new SecondLabel(parent), name, geometry);
    label->innerTextLabel()->setFont(boldArial());
    return label;
}

LineEdit *field(QWidget *parent, const char *name, const char *placeholder, const QRect &geometry)
{
    auto *edit = new LineEdit(QString::fromLatin1(placeholder), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

} // namespace

void Ui_MotorPmWidget::setupUi(QWidget *root)
{
    // A name the caller has already given the widget is kept.
    if (root->objectName().isEmpty())
        root->setObjectName(QStringLiteral("MotorPmWidget"));
    root->resize(FormWidth, FormHeight);
    // The last row starts at 60 and is 21 high, so it ends at 81, which is FormHeight; a lower
    // form would cut it off.
    root->setMinimumHeight(FormHeight);

    label_pm = title(root, "label_pm", QRect(0, 0, 135, 20));
    label_Ratio = caption(root, "label_Ratio", QRect(0, 30, 135, 20));
    lineEdit_Ratio = field(root, "lineEdit_Ratio", "1.000", QRect(140, 30, 170, 21));
    label_Unit = caption(root, "label_Unit", QRect(320, 30, 135, 20));
    lineEdit_Unit = field(root, "lineEdit_Unit", "W", QRect(460, 30, 170, 21));
    lineEdit_Unit->setStyleSheet(QStringLiteral("padding-bottom:2px;"));
    lineEdit_Unit->setMaxLength(UnitMaxLength);
    lineEdit_Unit->setTextMargins(0, 0, 0, -5);
    lineEdit_Unit->setInputMethodEnabled(false);
    label_MotorPole = caption(root, "label_MotorPole", QRect(0, 60, 135, 20));
    lineEdit_MotorPole = field(root, "lineEdit_MotorPole", "1", QRect(140, 60, 170, 21));

    retranslateUi(root);
}

void Ui_MotorPmWidget::retranslateUi(QWidget *root)
{
    root->setWindowTitle(tr("MotorPm"));
    label_pm->setText(tr("Pm1"));
    label_Ratio->setText(tr("Ratio"));
    label_Unit->setText(tr("Unit"));
    label_MotorPole->setText(tr("Motor Pole"));
}
