#pragma once

#include <QRect>
#include <QString>

// The integration controls live in the main window's form; the integration
// window reaches them by object name through this host, which the main
// window gives it, and never includes the main window itself.
class IntegControlsHost
{
public:
    virtual ~IntegControlsHost() = default;

    // A control missing from the window changes nothing and logs one line.
    virtual void setIntegControlEnabled(const QString &objectName, bool enabled) = 0;
    virtual void setIntegControlChecked(const QString &objectName, bool checked) = 0;
    virtual void setIntegControlText(const QString &objectName, const QString &text) = 0;
    // The window flag of the display shown in the window's centre, 0 for none.
    virtual int getCurrentWindowIndex() const = 0;
    virtual QRect windowGeometry() const = 0;
    // Tells the launcher the window's button states.
    virtual void sendBtnStates() = 0;
};
