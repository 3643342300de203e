#pragma once

#include "BaseSettingWidget.h"
#include "TabbedForm.h"

#include <QSize>

#include <initializer_list>

class QTabWidget;

// A floating settings panel whose form is one row of tabs, one per child page.
class TabbedSettingPanel : public BaseSettingWidget, public TabbedForm
{
    Q_OBJECT

public:
    int addTab(QWidget *page, const QString &title) override;
    QWidget *pageContainer() const override { return m_pages; }
    QTabWidget *tabWidget() const { return m_tabs; }

protected:
    // formContext names the form and is the translation context of its window title.
    TabbedSettingPanel(const char *formContext, const QSize &panelSize, QWidget *parent);

    // Window title "Form" in the form's context, the panel title, and the tab
    // titles only while the panel holds one tab per title.
    void retranslatePanel(const QString &panelTitle, std::initializer_list<QString> tabTitles);

private:
    const char *m_formContext;
    QTabWidget *m_tabs = nullptr;
    // The tab widget's own page stack.
    QWidget *m_pages = nullptr;
};
