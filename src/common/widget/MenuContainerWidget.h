#pragma once

#include "TabbedForm.h"
#include "Widget.h"

#include <QSize>

#include <initializer_list>

class QTabWidget;

// The form of a settings menu: its pages as tabs down the left side, filling
// the form inside a 16-pixel margin.
class MenuContainerWidget : public Widget, public TabbedForm
{
    Q_OBJECT

public:
    struct Form
    {
        // Object name of the form and translation context of its window title.
        const char *name;
        const char *tabWidgetName;
        QSize size;
        // Measure pages sit in a spacing-free row, the others in a column.
        bool row;
    };

    MenuContainerWidget(const Form &form, QWidget *parent = nullptr);

    int addTab(QWidget *page, const QString &title) override;
    QWidget *pageContainer() const override { return pages; }
    QTabWidget *tabWidget() const { return tabs; }

protected:
    // Window title "Form" in the form's context; the tab titles, translated in
    // the context of the concrete class, only when there is one tab per title.
    void retranslateMenu(std::initializer_list<const char *> titles);

private:
    const char *formName;
    QTabWidget *tabs = nullptr;
    // The tab widget's own page stack.
    QWidget *pages = nullptr;
};
