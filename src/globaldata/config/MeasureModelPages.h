#pragma once

#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"

#include <QLatin1String>
#include <QString>
#include <QVariant>

// Names of the measure and accurate settings pages the measure model fills
// and locks, and the page update spelled with them.
namespace MeasureModelPages {

constexpr char UserFunctionView[] = "Userdefinefunctionview";
constexpr char FormulaView[] = "FormulaView";
constexpr char WiringView[] = "Wiring View";
constexpr char DegreeView[] = "Degree View";
constexpr char UpdateRateView[] = "UpdateRateView";
constexpr char SyncMeasureView[] = "SyncMeasure View";
constexpr char HarmonicView[] = "HarmonicSettingView";
constexpr char ZeroView[] = "Zero View";
constexpr char LineFilterView[] = "Line Filter View";
constexpr char FreqFilterView[] = "Frequency Filter View";
constexpr char AveragingView[] = "Averaging View";
constexpr char NullView[] = "Null View";
constexpr char EfficiencyCompensation[] = "EfficiencyCompensation";

inline void page(const char *view, const QString &object, const char *property, const QVariant &value)
{
    ConfigModelHost::updatePage(QLatin1String(view), object, QLatin1String(property), value);
}

inline void page(const char *view, const char *object, const char *property, const QVariant &value)
{
    page(view, QLatin1String(object), property, value);
}

// The stored Pc formula, kept for the first present element.
inline int storedPcFormula()
{
    const int first = firstElementIndex(GPowerAnalyzer::instance()->elementMask());
    return SettingsAccess::value(QString(SettingsKeys::ElementBasicPcModeFormat).arg(first), 0).toInt();
}

// The efficiency compensation switch: one value for all elements.
inline bool storedEfficiencyCompensation()
{
    return SettingsAccess::value(QString(SettingsKeys::ElementPowerEfficiCompModeFormat).arg(QString()), false)
        .toBool();
}

} // namespace MeasureModelPages
