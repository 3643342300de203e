#pragma once

#include "ProcessWide.h"
#include "WaveOperationState.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class T835Formula;
class WaveMathExpAnalysis;

// The wave operation (wave math) of the wave display: Math1 and Math2 with
// their expressions, visibility, scaling, units and labels, and the formula
// constants K1 to K8. Every value lives in the settings store. An expression
// is sent to the instrument and stored only when the instrument accepts it; a
// rejected one is replaced by the last stored text. Not a registered module:
// the wave window reaches it through its process-wide pointer.
class GcfgDataWaveOperation : public QObject, public ProcessWide<GcfgDataWaveOperation>
{
    Q_OBJECT

public:
    static constexpr const char *ObjectName = "objWaveOperation";
    static constexpr int MathCount = 2;
    static constexpr int ConstantCount = 8;
    static constexpr const char *PageName = "Wave Item View";
    // %1 is the math wave's number, 1 or 2.
    static constexpr const char *ExpressionCommand = ":DISPlay:MATH:MATH%1:EXPRession %2\n";
    static constexpr const char *RangePerDivisionCommand = ":DISPlay:MATH:MATH%1:SCALing:SDIV %2\n";
    static constexpr const char *ExpressionEditName = "waveFormatExpress_%1";
    static constexpr const char *RangePerDivisionEditName = "rangeDivEdit_%1";

    explicit GcfgDataWaveOperation(QObject *parent = nullptr);
    ~GcfgDataWaveOperation() override;

    void cfgDataInit();
    void refreshExpressions();
    // Upper case, with the second motor input named as the motor mode calls it:
    // SPEED1 with one motor, TORQUE2 with two.
    static QString adaptMotorNames(const QString &text);
    // Whether the instrument may receive the text inside its quotes: letters,
    // digits, blank and + - * / ^ ( ) . , only.
    static bool isSendableExpression(const QString &text);

    void setMath1Shown(bool shown);
    void setMath2Shown(bool shown);
    void setScaleStatus(int index, int status);
    void setScaleValue(int index, float value);
    void setUnit(int index, const QString &unit);
    void setLabel(int index, const QString &label);
    void setConstant(int k, const QString &text);
    void setExpression1(const QString &text);
    void setExpression2(const QString &text);

    QString label(bool second) const { return m_labels[second]; }
    QString unit(bool second) const { return m_units[second]; }
    int scaleStatus(bool second) const { return m_scaleStatus[second]; }
    float scaleValue(bool second) const { return m_scaleValues[second]; }
    bool isShown(bool second) const { return m_shown[second]; }
    QString expression(int index) const;
    WaveMathExpAnalysis *expressionAnalysis(int index) const;
    QString constant(int k) const;
    T835Formula *formula() const { return m_formula.get(); }

public slots:
    void setWaveOperateRangeNum1(QVariant value, int channel);
    void setWaveOperateRangeNum2(QVariant value, int channel);
    void setWaveOperateUnit1(QVariant value, int channel);
    void setWaveOperateUnit2(QVariant value, int channel);
    void setWaveOperateMark1(QVariant value, int channel);
    void setWaveOperateMark2(QVariant value, int channel);
    void resetExpression1(WAVEOPERATION_STATE state);
    void resetExpression2(WAVEOPERATION_STATE state);

signals:
    // A value for a control of the wave item page; the wave model hands it to
    // the page once the wave window has registered its settings panel.
    void sigPageUpdate(const QString &viewName, const QString &objectName, const QString &property,
                       const QVariant &value);

private:
    static bool isMathIndex(int index) { return index == 0 || index == 1; }
    void setExpression(int index, const QString &text);
    void setRangePerDivision(int index, const QVariant &value);
    void resetExpression(int index, bool accepted);
    QString storedExpression(int index) const;
    void showOnPage(const char *nameFormat, int index, const QString &text);

    std::unique_ptr<WaveMathExpAnalysis> m_analysers[MathCount];
    bool m_shown[MathCount] = {};
    QString m_expressions[MathCount];
    QString m_constants[ConstantCount];
    float m_scaleValues[MathCount] = {};
    int m_scaleStatus[MathCount] = {};
    QString m_units[MathCount];
    QString m_labels[MathCount];
    std::unique_ptr<T835Formula> m_formula;
};
