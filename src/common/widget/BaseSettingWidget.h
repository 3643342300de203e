#pragma once

#include "Widget.h"

class QLabel;
class QPushButton;

// A floating, window-modal settings panel: a 32-pixel title bar with the title
// and a close button above the area on which a subclass builds its form.
class BaseSettingWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int TitleBarHeight = 32;
    static constexpr int CloseButtonSize = 16;

    explicit BaseSettingWidget(QWidget *parent = nullptr);
    ~BaseSettingWidget() override;

    void setTitle(const QString &title);
    QString title() const;
    // A panel created without a parent opens as a frameless dialog of the main window.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

    // Subclasses build their designer form on this area.
    QWidget *contentWidget = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *closeButton = nullptr;
};
