#pragma once

#include <QObject>

class QWidget;

// Keeps every dialog and panel of the program above the window it belongs
// to, as the window manager stacks them: each one about to show becomes a
// transient of the window the manager handles for the main window (the
// launcher's window when the program is embedded in it), is raised and asks
// for the focus. A panel shown again from its button comes back the same way
// through bringBack.
class BoxStacking : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application while the object lives.
    explicit BoxStacking(QObject *parent = nullptr);

    // The frame of a modal box: a frameless tool window that goes through
    // the window manager. A box that bypassed the manager would be stacked
    // by no one, and a click on the window it blocks would hide it.
    static constexpr Qt::WindowFlags ModalBoxFlags = Qt::Tool | Qt::FramelessWindowHint;

    // Shows the box, or brings it back over its window when it is shown already.
    static void bringBack(QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
