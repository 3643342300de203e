#pragma once

#include "TabbedView.h"

// A tabbed view whose form is a floating settings panel: it has no parent
// widget, so the view makes it on first use and deletes it. A subclass makes
// its panel in createPanel and its constructor runs initView.
class TabbedPanelView : public TabbedView
{
    Q_OBJECT

public:
    TabbedPanelView()
        : TabbedView(nullptr)
    {
    }
    ~TabbedPanelView() override { delete m_widget; }

    int widget() override
    {
        if (!m_widget)
            m_widget = createPanel();
        return 0;
    }

public slots:
    void closeWidget()
    {
        if (m_widget)
            m_widget->close();
    }

protected:
    virtual Widget *createPanel() const = 0;
};
