#pragma once

#include "GcfgDataMeasure.h"
#include "NameTables.h"
#include "View.h"
#include "Widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

// The range configuration page's controls by their object names: per element
// index its label, and per range kind the boxes 0 to 12 and the jump selector.
class RangeConfigForm : public Widget
{
public:
    RangeConfigForm()
    {
        auto *layout = new QGridLayout(this);
        for (int element = 0; element < GcfgDataMeasure::ElementCount; ++element) {
            auto *label = new QLabel(this);
            label->setObjectName(QStringLiteral("label_ele%1").arg(element));
            layout->addWidget(label, element * RangeKindCount, 0);
            for (int type = 0; type < RangeKindCount; ++type) {
                const int row = element * RangeKindCount + type;
                for (int box = 0; box <= GcfgDataMeasure::LastRangeBox; ++box) {
                    auto *check = new QCheckBox(this);
                    check->setObjectName(name(element, type, box));
                    layout->addWidget(check, row, box + 1);
                }
                auto *jump = new QComboBox(this);
                jump->setObjectName(name(element, type, GcfgDataMeasure::JumpSelectorControl));
                layout->addWidget(jump, row, GcfgDataMeasure::JumpSelectorControl + 1);
            }
        }
    }

    static QString name(int element, int type, int control)
    {
        return QStringLiteral("E%1_%2%3").arg(element).arg(QLatin1String(rangeKindLetters[type])).arg(control);
    }
    QCheckBox *box(int element, int type, int box) const { return findChild<QCheckBox *>(name(element, type, box)); }
    QComboBox *jumpSelector(int element, int type) const
    {
        return findChild<QComboBox *>(name(element, type, GcfgDataMeasure::JumpSelectorControl));
    }
    QLabel *label(int element) const { return findChild<QLabel *>(QStringLiteral("label_ele%1").arg(element)); }
};

class RangeConfigPage : public View
{
public:
    RangeConfigPage()
    {
        setObjectName(viewName());
        widget();
    }
    QString viewName() const override { return QString::fromLatin1(GcfgDataMeasure::RangeConfigViewName); }
    int widget() override
    {
        if (!m_widget)
            m_widget = new RangeConfigForm;
        return 0;
    }
    RangeConfigForm *page() const { return static_cast<RangeConfigForm *>(m_widget); }
};
