#pragma once

#include "View.h"
#include "TabbedForm.h"
#include "Widget.h"

// A settings view whose form is a tab widget with one child view per tab; the
// child views are findable by their view names from here. A subclass's
// constructor runs initView.
class TabbedView : public View
{
    Q_OBJECT

public:
    using View::View;

    // Names the object, creates the form, adds the child views, then
    // translates the form and the children.
    void initView() override
    {
        setObjectName(viewName());
        widget();
        m_childViews.clear();
        addViews();
        onShow();
    }
    // Translates the form, then passes the notice on to the children in
    // view-name order.
    void onShow() override
    {
        tabbedForm()->retranslate();
        for (View *child : qAsConst(m_childViews))
            child->onShow();
    }

    // Creates the child view (it builds its own form), registers it under its
    // view name and appends its form as a tab titled in the "View" context.
    template <class PageView>
    PageView *addView(const char *title)
    {
        QWidget *const outer = s_formParent;
        s_formParent = tabbedForm()->pageContainer();
        auto *page = new PageView;
        s_formParent = outer;
        addChildView(page->viewName(), page);
        tabbedForm()->addTab(page->form(), View::tr(title));
        return page;
    }

protected:
    // Adds the child views with addView; the menus' pages come with their own classes.
    virtual void addViews() {}
    // The form that widget() created; it must be a TabbedForm.
    TabbedForm *tabbedForm() const { return dynamic_cast<TabbedForm *>(m_widget); }
};
