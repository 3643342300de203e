/*
 * Supplies the row captions and the scroll-area frame for the wave settings forms. A form calls
 * openScrolledForm, builds its sections on scrollAreaWidgetContents, then calls closeScrolledForm;
 * the three pointers set by the first call carry the state between the two.
 */
#include "WaveFormParts.h"

#include "ScrollAreas.h"

#include <QVBoxLayout>

namespace WaveFormParts {

namespace {
constexpr int ElementRows = 8;
constexpr int MotorRow = 9;
constexpr int FormRightMargin = 15;
} // namespace

QString uCaption(int n)
{
    // Rows count from 1: 8 gives "U8", 9 the motor caption, and every number above 9 the math
    // caption.
    if (n <= ElementRows)
        return numbered("U%1", n);
    return n == MotorRow ? QStringLiteral("Torque1") : QStringLiteral("Math1");
}

QString iCaption(int n)
{
    if (n <= ElementRows)
        return numbered("I%1", n);
    return n == MotorRow ? QStringLiteral("Speed1") : QStringLiteral("Math2");
}

void ScrolledForm::openScrolledForm(QWidget *form, const char *name, const QSize &formSize,
                                    const QRect &contentsGeometry)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QString::fromLatin1(name));
    form->resize(formSize);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, FormRightMargin, 0);
    scrollArea = new ScrollArea(form);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setLineWidth(0);
    scrollArea->setWidgetResizable(true);
    // Has no parent yet; closeScrolledForm hands it to the scroll area, which then owns it.
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(contentsGeometry);
}

void ScrolledForm::closeScrolledForm()
{
    // Comes after the sections are built, because QScrollArea expects the widget's layout to exist
    // before setWidget.
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);
}

} // namespace WaveFormParts
