#pragma once

#include "FixturePages.h"
#include "GcfgDataMeasure.h"
#include "RangeConfigPage.h"
#include "SettingView.h"

// Every named control of the measure, accurate and system-information pages,
// each page a view hung below its menu in the real settings container, so
// the models reach it through the container as they do in the program.
class MeasurePages
{
public:
    explicit MeasurePages(SettingView *container)
    {
        View *system = container->findView(QStringLiteral("System View"));
        View *measure = container->findView(QStringLiteral("Measure View"));
        View *accurate = container->findView(QStringLiteral("Accurate View"));

        hang(system, "SystemInfo View",
             {{}, {}, QStringList{"hddTitleLabel", "deviceName", "version", "macAddress", "deviceID", "hddID"}
                        + numberedNames("typeLabel_%1", 1, 8) + numberedNames("calibrationDateLabel_%1", 1, 8)
                        + numberedNames("statuLabel_%1", 1, 8) + numberedNames("rangeLabel_%1", 1, 8),
              {}});
        hang(system, "SystemConfig View", {{}, {}, {"language"}, {}});

        hang(measure, "Userdefinefunctionview",
             {numberedNames("functionSwitch_%1", 1, 20),
              numberedNames("functionName_%1", 1, 20) + numberedNames("functionUnit_%1", 1, 20)
                  + numberedNames("functionExpression_%1", 1, 20),
              {}, {}});
        hang(measure, "FormulaView", {{}, {"P1Edit", "P2Edit"}, {"SFormula", "SQFormula", "PcFormula"}, {}});
        hang(measure, "Wiring View",
             {QStringList{"EfficiencyCompensation", "twoWTACompensation", "twoWTBCompensation", "twoWTCCompensation"}
                  + numberedNames("Udf1AddSub%1", 1, 5) + numberedNames("Udf2AddSub%1", 1, 5),
              {}, numberedNames("Udf1%1", 1, 6) + numberedNames("Udf2%1", 1, 6), {}});
        hang(measure, "Degree View", {{}, {}, {"Degree"}, {}});
        hang(measure, "UpdateRateView", {{}, {}, {"UpdateRateGroup", "autoTimeoutGroup"}, {}});
        hang(measure, "SyncMeasure View", {{}, {}, {"syncMeasure"}, {"radioBtn_Slave"}});
        hang(measure, "HarmonicSettingView", {{}, {"MaximumTimes"}, {"MinimumTimes", "THDFormula"}, {}});
        hang(measure, GcfgDataMeasure::SourceViewName,
             {{}, {}, numberedNames("sourceFrame_%1", 1, 8) + numberedNames("pllUnit%1", 1, 8)
                          + numberedNames("syncUnit%1", 1, 8), {}});
        rangePage = new RangeConfigPage;
        PageHanger::hang(measure, rangePage);

        hang(accurate, "Line Filter View",
             {numberedNames("lineFilterSwitch_%1", 1, 8), numberedNames("lineFilterEdit_%1", 1, 8),
              numberedNames("element_%1", 1, 8), {}});
        hang(accurate, "Frequency Filter View",
             {{}, {}, numberedNames("frequecyFilterElement_%1", 1, 8) + numberedNames("frequencyU_%1", 1, 8)
                          + numberedNames("frequencyI_%1", 1, 8), {}});
        hang(accurate, "Averaging View", {{"averageSwitch"}, {"averageCount"}, {"averageType"}, {}});
        hang(accurate, "Null View",
             {numberedNames("NullU%1Switch", 1, 8) + numberedNames("NullI%1Switch", 1, 8)
                  + QStringList{"speedSwtich", "torqueSwtich"},
              {}, numberedNames("nullFrame_%1", 1, 9) + QStringList{"NULLAllSwitch", "speedLab"}, {}});
        hang(accurate, "Zero View", {{"autoCalSwitch"}, {}, {}, {"zeroButton"}});
    }

    // The control of a page; null when the page or the control is missing.
    QWidget *control(const QString &view, const QString &name) const
    {
        if (view == QLatin1String(GcfgDataMeasure::RangeConfigViewName))
            return rangePage->form()->findChild<QWidget *>(name);
        ControlsPage *page = pages.value(view);
        return page ? page->page()->control(name) : nullptr;
    }
    QVariant property(const QString &view, const QString &name, const char *property) const
    {
        QWidget *widget = control(view, name);
        return widget ? widget->property(property) : QVariant(QStringLiteral("missing ") + name);
    }
    // Every control back to enabled, unchecked, empty and without index.
    void reset()
    {
        for (ControlsPage *page : qAsConst(pages))
            resetControls(page->page());
        resetControls(rangePage->form());
    }

    QMap<QString, ControlsPage *> pages;
    RangeConfigPage *rangePage = nullptr;

private:
    // Adds a page below a menu; the container deletes it with its menus.
    struct PageHanger : View
    {
        static void hang(View *menu, View *page) { (menu->*&PageHanger::addChildView)(page->viewName(), page); }
    };

    void hang(View *menu, const QString &name, const PageControls &controls)
    {
        auto *page = new ControlsPage(name, controls);
        PageHanger::hang(menu, page);
        pages.insert(name, page);
    }

    static void resetControls(QWidget *form)
    {
        for (QWidget *widget : form->findChildren<QWidget *>()) {
            widget->setEnabled(true);
            for (const char *name : {"checked", "text"}) {
                if (widget->property(name).isValid())
                    widget->setProperty(name, QVariant(widget->property(name).userType(), nullptr));
            }
            widget->setProperty("index", QVariant());
        }
    }
};
