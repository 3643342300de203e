#pragma once

#include "View.h"

#include <QPointer>

class LvrtExportWidget;

// The controller of the LVRT export page: builds the page at once and hands
// every choice on it to the LVRT model. Whoever creates it hands it to the
// model's exportView; the page is deleted with the view.
class LvrtExportView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Lvrt Export View";

    LvrtExportView();
    ~LvrtExportView() override;

    QString viewName() const override;
    void initView() override;
    int widget() override;
    void onShow() override;

    LvrtExportWidget *page() const { return m_page; }

public slots:
    void showWidget();
    void closeWidget();
    void slotItemChanged(int mask);
    void slotQuickSel(int index);
    void slotExportData();
    void onFileNameChanged(const QString &fileName);
    void onAutoFileSwitch(int state);
    void onFilePathChanged(const QString &pathStr);
    void onBrowseFilePath();

private:
    QPointer<LvrtExportWidget> m_page;
};
