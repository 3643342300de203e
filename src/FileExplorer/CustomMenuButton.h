#pragma once

#include <QPushButton>

class CustomMenu;

// A push button that opens its own pop-up list below itself and passes the
// list's choice on as its own signals.
class CustomMenuButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CustomMenuButton(QWidget *parent = nullptr);
    ~CustomMenuButton() override;

    void addItem(const QString &text);
    void clear();
    CustomMenu *popupMenu() const { return menu; }

    // Where the menu's top-left corner goes, from the button's lower-left one.
    static constexpr int MenuOffsetLeft = 7;
    static constexpr int MenuOffsetUp = 4;

signals:
    void activated(int index);
    void activated(const QString &text);

private slots:
    void onClicked();

private:
    CustomMenu *menu = nullptr;
};
