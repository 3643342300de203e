/*
 * Reaches the integration widgets by object name, so its callers need no access to the forms, and
 * passes window queries on to the main window. The setters all go through control(), where an
 * unknown name logs a warning and changes nothing.
 */
#include "IntegControls.h"

#include "Application.h"
#include "MainWindow.h"
#include "OtherWidget.h"

#include <QAbstractButton>
#include <QDebug>
#include <QLabel>

QWidget *IntegControls::control(const QString &objectName) const
{
    // The search covers nested children, and the main window wins when the panel has a widget of
    // the same name.
    if (auto *found = m_window->findChild<QWidget *>(objectName))
        return found;
    Application *app = Application::instance();
    if (OtherWidget *panel = app ? app->otherWidget() : nullptr) {
        if (auto *found = panel->findChild<QWidget *>(objectName))
            return found;
    }
    qWarning().noquote() << "No integration control named" << objectName;
    return nullptr;
}

void IntegControls::setIntegControlEnabled(const QString &objectName, bool enabled)
{
    if (QWidget *widget = control(objectName))
        widget->setEnabled(enabled);
}

void IntegControls::setIntegControlChecked(const QString &objectName, bool checked)
{
    // The cast yields null both for a missing widget and for one that is not a button, so either
    // is skipped.
    if (auto *button = qobject_cast<QAbstractButton *>(control(objectName)))
        button->setChecked(checked);
}

void IntegControls::setIntegControlText(const QString &objectName, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control(objectName)))
        label->setText(text);
}

int IntegControls::getCurrentWindowIndex() const
{
    return m_window->getCurrentWindowIndex();
}

QRect IntegControls::windowGeometry() const
{
    return m_window->windowGeometry();
}

void IntegControls::sendBtnStates()
{
    m_window->sendBtnStates();
}
