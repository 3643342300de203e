#pragma once

#include <QFrame>
#include <QPixmap>

class QButtonGroup;
class QVBoxLayout;

// A frameless pop-up list of push buttons, one per item. A choice hides the
// menu, then reports the item by index and by text.
class CustomMenu : public QFrame
{
    Q_OBJECT

public:
    // focusStyle: the focused item (the previous choice) is highlighted;
    // otherwise the item under the mouse, and disabled items are greyed.
    explicit CustomMenu(QWidget *parent = nullptr, bool focusStyle = false);

    void addItem(const QString &text);
    void clear();
    void setItemEnabled(int index, bool enabled);

    int count() const;
    int currentIndex() const { return m_currentIndex; }
    QString itemText(int index) const;
    bool isItemEnabled(int index) const;

    static constexpr int MenuWidth = 134;
    static constexpr int itemHeight = 19;

signals:
    void activated(int index);
    void activated(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onClicked(int index);

private:
    QButtonGroup *buttonGroup = nullptr;
    QVBoxLayout *layout = nullptr;
    int m_currentIndex = -1;
    QPixmap m_background;
};
