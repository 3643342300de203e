#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

// Helpers the trend settings forms share: controls at fixed places under the
// object names the trend model addresses, and the trend a per-trend control
// stands for.
namespace TrendPageLayout {

// Creates the control on `parent` under its object name at its fixed geometry.
template <class Control>
Control *place(QWidget *parent, const QString &objectName, const QRect &geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(objectName);
    control->setGeometry(geometry);
    return control;
}

template <class Control>
Control *place(QWidget *parent, const char *objectName, const QRect &geometry)
{
    return place<Control>(parent, QString::fromLatin1(objectName), geometry);
}

// The trend index 0-15 of a control named "T<n><suffix>"; -1 for any other name.
inline int trendIndexOf(const QObject *control, const char *suffix)
{
    if (!control)
        return -1;
    QString name = control->objectName();
    const QString tail = QString::fromLatin1(suffix);
    if (!name.startsWith(QLatin1Char('T')) || !name.endsWith(tail))
        return -1;
    name.chop(tail.size());
    bool ok = false;
    const int number = name.mid(1).toInt(&ok, 10);
    return ok ? number - 1 : -1;
}

} // namespace TrendPageLayout
