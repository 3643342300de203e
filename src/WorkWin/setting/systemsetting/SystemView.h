#pragma once

#include "TabbedView.h"

// The system menu: its pages, found by their view names below "System View".
class SystemView : public TabbedView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "System View";

    explicit SystemView(QObject *parent = nullptr);

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    int widget() override;

protected:
    // System Info, System Config and Initialize, every one built now.
    void addViews() override;
};
