#pragma once

#include "Buttons.h"
#include "FixturePages.h"
#include "GcfgDataMeasure.h"
#include "RangeConfigPage.h"
#include "SettingView.h"

// Every named control of the measure, accurate and system-information pages
// in the real settings container, so the models reach them as they do in the
// program: the measure menu's pages are used as they are, and each page of the
// other menus still missing stands in as a view of plain controls hung below
// its menu.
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

        for (const char *page : {"Userdefinefunctionview", "FormulaView", "Wiring View", "Degree View",
                                 "UpdateRateView", "SyncMeasure View", "HarmonicSettingView"})
            realPages.insert(QLatin1String(page), measure->findView(QLatin1String(page)));
        hang(measure, GcfgDataMeasure::SourceViewName,
             {{}, {}, numberedNames("sourceFrame_%1", 1, 8) + numberedNames("pllUnit%1", 1, 8)
                          + numberedNames("syncUnit%1", 1, 8), {}});
        rangePage = rangeConfigPage(measure);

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

    // The control of a page, a widget or a button group; null when the page
    // or the control is missing.
    QObject *control(const QString &view, const QString &name) const
    {
        if (view == QLatin1String(GcfgDataMeasure::RangeConfigViewName))
            return rangePage->form()->findChild<QObject *>(name);
        if (View *page = realPages.value(view))
            return page->form()->findChild<QObject *>(name);
        ControlsPage *page = pages.value(view);
        return page ? page->page()->control(name) : nullptr;
    }
    QVariant property(const QString &view, const QString &name, const char *property) const
    {
        QObject *object = control(view, name);
        return object ? object->property(property) : QVariant(QStringLiteral("missing ") + name);
    }
    // A widget as the user finds it (its parents count), a group by its own state.
    bool isEnabled(const QString &view, const QString &name) const
    {
        QObject *object = control(view, name);
        if (auto *widget = qobject_cast<QWidget *>(object))
            return widget->isEnabled();
        return object && object->property("enabled").toBool();
    }
    // Fixture controls back to enabled, unchecked, empty and without index;
    // the real pages back to enabled with each group on its first button.
    void reset()
    {
        for (ControlsPage *page : qAsConst(pages))
            resetControls(page->page());
        for (View *page : qAsConst(realPages))
            resetRealPage(page->form());
        resetControls(rangePage->form());
    }

    QMap<QString, ControlsPage *> pages;
    QMap<QString, View *> realPages;
    RangeConfigView *rangePage = nullptr;

private:
    // Adds a page below a menu; the container deletes it with its menus.
    struct PageHanger : View
    {
        static void hang(View *menu, View *page) { (menu->*&PageHanger::addChildView)(page->viewName(), page); }
    };

    void hang(View *menu, const QString &name, const PageControls &controls)
    {
        if (View *real = menu->findView(name)) {
            realPages.insert(name, real);
            return;
        }
        auto *page = new ControlsPage(name, controls);
        PageHanger::hang(menu, page);
        pages.insert(name, page);
    }

    static void resetRealPage(QWidget *form)
    {
        for (QWidget *widget : form->findChildren<QWidget *>())
            widget->setEnabled(true);
        for (RadioButtonGroup *group : form->findChildren<RadioButtonGroup *>()) {
            group->setGroupEnabled(true);
            if (!group->buttons().isEmpty())
                group->setIndex(group->id(group->buttons().constFirst()));
        }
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
