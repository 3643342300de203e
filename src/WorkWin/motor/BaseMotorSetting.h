#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The common base of the motor settings objects: binds a setting to the form
// widget it drives, and gives every motor menu one road to the instrument.
class BaseMotorSetting : public QObject
{
    Q_OBJECT

public:
    explicit BaseMotorSetting(QObject *parent = nullptr);

    // Makes the setting work on its bound widget; every implementation returns 0.
    virtual int init();
    // Binds the setting to its form widget: -1 for a null widget (the bound
    // widget stays), else 0. A subclass casts it to its form and runs init.
    virtual int setWidget(QWidget *widget);

    // Writes the command to the instrument when one is connected; dropped
    // without a word otherwise.
    void sendCommand(const QString &command);

    QWidget *boundWidget() const { return m_widget; }

protected:
    // Not owned: the form belongs to its panel.
    QPointer<QWidget> m_widget;
};
