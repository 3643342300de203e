#pragma once

#include "View.h"

// A page of the measure or accurate menu: a view with a fixed name and its form. The
// subclass's constructor runs initView, so the form exists and is connected
// when the menu adds the page as a tab. The page keeps no setting of its own:
// the measure model fills it through its object names (which never sends a
// command) and every user choice goes at once to the model or the instrument.
class MeasurePageView : public View
{
    Q_OBJECT

public:
    MeasurePageView()
        : View(nullptr)
    {
    }

    // Names the object after the view and builds the form once.
    void initView() override
    {
        setObjectName(viewName());
        widget();
    }

protected:
    template <class Form>
    Form *formAs() const
    {
        return static_cast<Form *>(m_widget);
    }
};
