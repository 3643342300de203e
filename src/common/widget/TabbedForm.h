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
    // Re-applies the form's own texts in the current language.
    virtual void retranslate() = 0;
};
