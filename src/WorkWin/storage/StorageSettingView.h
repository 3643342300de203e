#pragma once

#include "TabbedPanelView.h"

// The storage settings container: the panel of the instrument's storage menu
// and the root through which the storage module reaches its pages by view
// name. The main window creates it once and opens it from the storage
// settings button.
class StorageSettingView : public TabbedPanelView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Store Setting View";

    StorageSettingView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }

public slots:
    // The storage module fills the pages it marked dirty, then the panel shows.
    void showWidget();
    void closeWidget() { TabbedPanelView::closeWidget(); }

protected:
    void addViews() override;
    Widget *createPanel() const override;
};
