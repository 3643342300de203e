#pragma once

#include "MasterSlaveRecord.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringView>
#include <QVariant>

// One user formula over the items of the devices D1 to D4, for example
// "urms1D1*2+p1D2": checked and made canonical once when the user enters it,
// then evaluated on the latest record of each device.
class FormulaAnalysis : public QObject
{
    Q_OBJECT

public:
    static constexpr int DeviceCount = 4;

    explicit FormulaAnalysis(QObject *parent = nullptr);

    // Adopts the expression (white space removed) when it is valid; otherwise
    // tells the user and keeps the previous one in force.
    bool checkExpression(const QString &expr);
    // The check and adoption without the message.
    bool parseExpression(const QString &expr);
    bool checkTokens();
    bool checkBrackets() const;
    // Item number of a canonical item reference ("Urms1D1") in its device's
    // record; -1 when the device is absent or has no such item.
    int itemIndex(const QString &token) const;
    // Builds the postfix form of the token list; false, with the previous form
    // kept, when the tokens do not reduce to exactly one value.
    bool toPostfix();

    double calculate(bool *ok) const;
    static double operate(double a, double b, const QString &op, bool *divideByZero);

    void setDeviceData(int device, const MASTER_SLAVE_DATA_S &data);
    void clearDeviceData();

    QString expression() const;
    // The tokens of the last parse, item references in their canonical form.
    QList<QVariant> tokenList() const { return tokens; }
    QList<QVariant> postfixList() const { return postfix; }

private:
    void tokenize(const QString &text);
    QString canonicalItem(QString token) const;
    static double timeSeconds(QStringView text, bool *ok);

    QString m_expression;
    QList<QVariant> tokens;
    QList<QVariant> postfix;
    QList<QPair<QString, QString>> aliases;
    MASTER_SLAVE_DATA_S devices[DeviceCount];
    bool present[DeviceCount] = {};
};
