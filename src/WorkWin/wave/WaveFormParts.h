#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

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

// A switch state as the instrument's commands write it.
inline QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace WaveFormParts
