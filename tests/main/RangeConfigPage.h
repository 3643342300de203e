#pragma once

#include "GcfgDataMeasure.h"
#include "NameTables.h"
#include "RangeConfigView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

// The range configuration page's controls by the object names the model
// writes: per element index its label, and per range kind the boxes 0 to 12
// and the jump selector.
class RangeConfigForm
{
public:
    explicit RangeConfigForm(QWidget *form)
        : m_form(form)
    {
    }

    static QString name(int element, int type, int control)
    {
        return QStringLiteral("E%1_%2%3").arg(element).arg(QLatin1String(rangeKindLetters[type])).arg(control);
    }
    QCheckBox *box(int element, int type, int box) const
    {
        return m_form->findChild<QCheckBox *>(name(element, type, box));
    }
    QComboBox *jumpSelector(int element, int type) const
    {
        return m_form->findChild<QComboBox *>(name(element, type, GcfgDataMeasure::JumpSelectorControl));
    }
    QLabel *label(int element) const { return m_form->findChild<QLabel *>(QStringLiteral("label_ele%1").arg(element)); }

private:
    QWidget *m_form;
};

// The program's range configuration page, as the measure menu builds it.
inline RangeConfigView *rangeConfigPage(View *settings)
{
    return qobject_cast<RangeConfigView *>(
        settings->findView(QString::fromLatin1(GcfgDataMeasure::RangeConfigViewName)));
}
