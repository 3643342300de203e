#pragma once

#include "TabbedView.h"

// The measure menu: its pages, found by their view names below "Measure View".
class MeasureView : public TabbedView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Measure View";

    explicit MeasureView(QObject *parent = nullptr);

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    int widget() override;

protected:
    // The pages in the menu's tab order, every one built now.
    void addViews() override;
};
