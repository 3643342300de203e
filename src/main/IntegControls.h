#pragma once

#include "IntegControlsHost.h"

class MainWindow;
class QWidget;

// The main window's integration controls as the integration window reaches
// them: by object name in the window's form, or on the panel of further
// functions (the LVRT button).
class IntegControls : public IntegControlsHost
{
public:
    explicit IntegControls(MainWindow *window)
        : m_window(window)
    {
    }

    void setIntegControlEnabled(const QString &objectName, bool enabled) override;
    void setIntegControlChecked(const QString &objectName, bool checked) override;
    void setIntegControlText(const QString &objectName, const QString &text) override;
    int getCurrentWindowIndex() const override;
    QRect windowGeometry() const override;
    void sendBtnStates() override;

private:
    QWidget *control(const QString &objectName) const;

    MainWindow *m_window;
};
