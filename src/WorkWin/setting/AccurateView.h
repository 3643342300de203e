#pragma once

#include "TabbedView.h"

// The accurate menu: its pages, found by their view names below "Accurate View".
class AccurateView : public TabbedView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Accurate View";

    explicit AccurateView(QObject *parent = nullptr);

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    int widget() override;

protected:
    // The pages in the menu's tab order, every one built now.
    void addViews() override;
};
