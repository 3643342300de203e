#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

// The form base of every settings page and panel. Models and views set a
// property of any of its controls by object name (updateData); a movable form
// is dragged by its top strip and kept on the screen; every close tells the
// launcher the main window's button states.
class Widget : public QWidget
{
    Q_OBJECT

public:
    // Height of the strip at the top by which a movable form is dragged.
    static constexpr int DragStripHeight = 30;
    // How much of a dragged window stays on the screen.
    static constexpr int MinimumVisibleMargin = 150;
    // Floating panels sit this far right of and below the main window's centre.
    static constexpr int PlacementOffset = 80;

    explicit Widget(QWidget *parent = nullptr, bool movable = false);

    // Sets the property of the one descendant named objectName; none or
    // several: nothing changes and one debug line says so.
    void updateData(const QString &objectName, const QString &property, const QVariant &value);

    // Places the widget over the main window, kept inside the desktop.
    void moveToMainWindowArea();
    // Makes the widget a frameless, translucent, window-modal dialog of the
    // main window when it has no parent widget of its own.
    void setupFramelessDialog();

    bool isMovable() const { return movable; }

    // The main window: parent of floating panels, the rectangle they are placed
    // on, and the receiver of the button-state notice sent on every close. Set
    // once by the program start.
    static void setMainWindow(QWidget *window, std::function<void()> sendButtonStates);
    static QWidget *mainWindow();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void keepOnScreen();

    bool movable = false;
    bool pressed = false;
    QPoint dragOffset;
};
