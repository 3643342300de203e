#pragma once

#include "View.h"

class FileSaveSettingWidget;

// The file-save settings panel of the IEC and flicker results; the main
// window creates it once and opens it from its save button. Its values live
// in the main window's configuration.
class FileSaveSettingView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "FileSaveSetting View";

    FileSaveSettingView();
    ~FileSaveSettingView() override;

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    int widget() override;
    FileSaveSettingWidget *panel() const;

public slots:
    // Refreshes the form from the configuration and shows it.
    void showPage();
    void closePage();
    void onAutoNameChanged(bool isCheck);
    void onFileNameChanged(const QString &name);
    void onSavePathChanged(const QString &newPath);
    void onSaveClicked();
    void onBrowseClicked();

signals:
    void sigSaveButtonClicked();
};
