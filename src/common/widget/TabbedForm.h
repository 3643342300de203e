#pragma once

#include <QString>

class QWidget;

// A settings form made of tabs, one per child page.
class TabbedForm
{
public:
    virtual ~TabbedForm() = default;

    // Appends a tab; returns its index.
    virtual int addTab(QWidget *page, const QString &title) = 0;
    // The widget addTab puts a page in, so that a page can be built there;
    // nullptr when the form does not say.
    virtual QWidget *pageContainer() const { return nullptr; }
    // Re-applies the form's own texts in the current language.
    virtual void retranslate() = 0;
};
