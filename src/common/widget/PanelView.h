#pragma once

#include "View.h"

class BaseSettingWidget;

// A view whose page is one titled floating panel, created with the view.
// The panel has no parent: the view deletes it.
class PanelView : public View
{
    Q_OBJECT

public:
    PanelView(const char *viewName, const char *title);
    ~PanelView() override;

    QString viewName() const override { return QString::fromLatin1(m_viewName); }
    int widget() override;

    BaseSettingWidget *panel() const;
    // Shows the panel; its own close reports the button states to the launcher.
    void showPanel();
    void closePanel();
    void retranslatePanel();

private:
    const char *m_viewName;
    const char *m_title;
};
