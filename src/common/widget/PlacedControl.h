#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// Creates a control on its parent under its object name at a fixed geometry:
// the settings forms place their controls by pixel, without a layout.
template <class Control>
Control *placeControl(QWidget *parent, const QString &objectName, const QRect &geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(objectName);
    control->setGeometry(geometry);
    return control;
}
