#pragma once

#include "View.h"

// A page of the wave settings panel: named by its title, by which the wave
// model finds it, and created with its form, since the models push into the
// page before the panel is first shown.
class WavePageView : public View
{
    Q_OBJECT

public:
    QString viewName() const override { return QString::fromLatin1(m_name); }
    // Names the object after the view and creates the form.
    void initView() override
    {
        setObjectName(viewName());
        widget();
    }

protected:
    explicit WavePageView(const char *name)
        : View(nullptr), m_name(name)
    {
    }

    template <class Form>
    Form *page() const
    {
        return static_cast<Form *>(m_widget);
    }

private:
    const char *m_name;
};
