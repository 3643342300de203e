#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QVBoxLayout;
class ScrollArea;

// Building blocks of the wave settings forms, which place their controls at
// fixed positions inside their sections.
namespace WaveFormParts {

// A control of class T, named, at a fixed place inside its parent.
template <class T>
T *placed(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *control = new T(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// The row number after the single underscore of a control's object name
// ("zoomEditI_7" gives 7); 0 without one.
inline int rowOfObjectName(const QString &objectName)
{
    return objectName.section(QLatin1Char('_'), 1, 1).toInt();
}

// A format with one number: numbered("zoomEditU_%1", 3) gives "zoomEditU_3".
inline QString numbered(const char *format, int n)
{
    return QString::fromLatin1(format).arg(n);
}

// Captions of the U and I lines of item row n (1-based): elements 1-8, the
// motor row 9, the math row 10.
QString uCaption(int n);
QString iCaption(int n);

// A wave settings form whose sections lie in a frameless scroll area filling
// the form, less a right margin for the scroll bar.
struct ScrolledForm
{
    QVBoxLayout *verticalLayout = nullptr;
    ScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;

    // Names the form (unless it has a name), sizes it and creates the scroll
    // area with its contents widget, on which the caller builds the sections.
    void openScrolledForm(QWidget *form, const char *name, const QSize &formSize, const QRect &contentsGeometry);
    // Puts the built contents into the scroll area.
    void closeScrolledForm();
};

// A switch state as the instrument's commands write it.
inline QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace WaveFormParts
