#pragma once

#include "MenuMotorPmForm.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QMap>
#include <QString>
#include <QWidget>

class QLineEdit;

// The Pm block of one motor on the motor settings panel: the scaling ratio
// and the unit of the motor output Pm, and the motor's number of poles. An
// entry counts on Return, Enter or leaving the field; it is checked,
// formatted, stored and sent, and an entry equal to the last accepted text of
// its field sends nothing.
class MenuMotorPm : public QWidget
{
    Q_OBJECT

public:
    static constexpr double MinRatio = 0.0001;
    static constexpr double MaxRatio = 99999.9999;
    static constexpr int RatioDecimals = 4;
    static constexpr unsigned MinPoles = 1;
    static constexpr unsigned MaxPoles = 99;

    // Stores the defaults of both motors.
    virtual void resetSettings();
    virtual void retranslateUi();
    // Stores the pole count and sends it with the pole field's text.
    virtual void writeMotorPole(unsigned poles) = 0;

    int motor() const { return m_motor; }
    const Ui_MotorPmWidget &form() const { return ui; }

public slots:
    virtual void onRatioChange() = 0;
    virtual void onUnitChange() = 0;
    void onMotorPoleChange();

protected:
    // `motor` is 1 or 2.
    MenuMotorPm(int motor, QWidget *parent);

    // The motor's stored ratio, poles and unit into the fields, which become
    // the accepted texts.
    void loadSettings();
    void applyRatio();
    void applyUnit();
    void storeAndSendPoles(unsigned poles);

private:
    void initWidgets();
    void initConnections();
    void saveEditTexts();
    // Whether the field holds a new entry; an empty field gets its last
    // accepted text back and holds none.
    bool acceptEditText(QLineEdit *field);
    void setAccepted(QLineEdit *field, const QString &text);
    QString accepted(const QLineEdit *field) const;
    QString motorKey(QLatin1String format) const;
    const char *motorCommand(const char *const commands[]) const;

    const int m_motor;
    Ui_MotorPmWidget ui;
    QDoubleValidator m_ratioValidator;
    QIntValidator m_poleValidator;
    // The text last accepted for each field, by the field's object name.
    QMap<QString, QString> m_acceptedTexts;
};

class MenuMotorPmOne : public MenuMotorPm
{
    Q_OBJECT

public:
    explicit MenuMotorPmOne(QWidget *parent = nullptr);

    void writeMotorPole(unsigned poles) override;
    virtual void updateSettings();

public slots:
    void onRatioChange() override;
    void onUnitChange() override;
};

class MenuMotorPmTwo : public MenuMotorPm
{
    Q_OBJECT

public:
    explicit MenuMotorPmTwo(QWidget *parent = nullptr);

    void writeMotorPole(unsigned poles) override;
    virtual void updateSettings();

public slots:
    void onRatioChange() override;
    void onUnitChange() override;
};
