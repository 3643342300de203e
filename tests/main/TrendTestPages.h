/*
 * Builds a small tree of Views out of bare widgets for testing the trend model without its real
 * pages. The setting view creates the three pages, registers each under its own viewName() and
 * counts how often it is shown. A test reads a pushed value back through the page's property(),
 * which works for any property name since QObject keeps undeclared ones as dynamic properties.
 */
#pragma once

#include "GcfgDataTrend.h"
#include "View.h"
#include "widget/Widget.h"

#include <QWidget>

#include <memory>

// Stand-ins for the trend window's three settings pages: each a View whose
// form carries one plain child per control name the trend model addresses,
// so that what the model pushes can be read back as the child's properties.
class TrendTestPage : public View
{
public:
    TrendTestPage(const QString &name, const QStringList &controls)
        : m_name(name)
    {
        // The form and its children exist before initView() runs. The children belong to the form,
        // so deleting it in the destructor frees them too.
        m_widget = new Widget;
        for (const QString &control : controls) {
            auto *child = new QWidget(m_widget);
            child->setObjectName(control);
        }
        initView();
    }
    ~TrendTestPage() override { delete m_widget; }

    QString viewName() const override { return m_name; }

    QWidget *control(const QString &name) const { return m_widget->findChild<QWidget *>(name); }
    QVariant property(const QString &control, const char *property) const
    {
        QWidget *child = this->control(control);
        // A missing control gives a text with its name, while a property never set gives an
        // invalid QVariant, so a failed comparison tells the two apart.
        return child ? child->property(property) : QVariant(QStringLiteral("(no control %1)").arg(control));
    }

private:
    QString m_name;
};

// The settings view of the trend window with its three pages.
class TrendTestSettingView : public View
{
public:
    TrendTestSettingView()
    {
        QStringList itemControls{QStringLiteral("ItemSelectState")};
        // Trends are numbered from 1, and each adds eight names: n = 2 gives T2Item through T2Min.
        for (int n = 1; n <= GcfgDataTrend::TrendCount; ++n) {
            for (const char *format : {"T%1Item", "T%1Function", "T%1Unit", "T%1orderValue", "T%1orderBtn",
                                       "T%1scaleMode", "T%1Max", "T%1Min"})
                itemControls << QString::fromLatin1(format).arg(n);
        }
        m_item = new TrendTestPage(QString::fromLatin1(GcfgDataTrend::ItemViewName), itemControls);
        m_form = new TrendTestPage(QString::fromLatin1(GcfgDataTrend::FormViewName),
                                   {"spliterScreen", "trenInfoSwitch", "scalingSwitch", "trendStyle", "backgroudStyle"});
        m_cursor = new TrendTestPage(QString::fromLatin1(GcfgDataTrend::CursorViewName),
                                     {"trendCursorSwitch", "linkMove", "trend1Possion", "trend2Possion"});
        addChildView(m_item->viewName(), m_item);
        addChildView(m_form->viewName(), m_form);
        addChildView(m_cursor->viewName(), m_cursor);
        initView();
    }

    QString viewName() const override { return QStringLiteral("Trend Setting View"); }
    void onShow() override { ++shown; }

    TrendTestPage *item() const { return m_item; }
    TrendTestPage *form() const { return m_form; }
    TrendTestPage *cursor() const { return m_cursor; }
    int shown = 0;

private:
    TrendTestPage *m_item;
    TrendTestPage *m_form;
    TrendTestPage *m_cursor;
};
