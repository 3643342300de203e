#pragma once

#include "Buttons.h"
#include "FixturePages.h"
#include "GcfgDataMeasure.h"
#include "RangeConfigPage.h"
#include "SettingView.h"

// Every named control of the system, measure and accurate pages the measure
// model fills, on the real pages of the settings container, so the model
// reaches them as it does in the program.
class MeasurePages
{
public:
    explicit MeasurePages(SettingView *container)
    {
        for (const char *page :
             {"SystemInfo View", "SystemConfig View", "Userdefinefunctionview", "FormulaView", "Wiring View",
              "Degree View", "UpdateRateView", "SyncMeasure View", "HarmonicSettingView", "Source View",
              "Line Filter View", "Frequency Filter View", "Averaging View", "Null View", "Zero View"})
            realPages.insert(QLatin1String(page), container->findView(QLatin1String(page)));
        rangePage = rangeConfigPage(container->findView(QStringLiteral("Measure View")));
    }

    // The control of a page, a widget or a button group; null when the page
    // or the control is missing.
    QObject *control(const QString &view, const QString &name) const
    {
        if (view == QLatin1String(GcfgDataMeasure::RangeConfigViewName))
            return rangePage->form()->findChild<QObject *>(name);
        View *page = realPages.value(view);
        return page ? page->form()->findChild<QObject *>(name) : nullptr;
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
    // The pages back to enabled with each group on its first button, the
    // range configuration's controls also unchecked and empty.
    void reset()
    {
        for (View *page : qAsConst(realPages))
            resetRealPage(page->form());
        resetControls(rangePage->form());
    }

    QMap<QString, View *> realPages;
    RangeConfigView *rangePage = nullptr;

private:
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
