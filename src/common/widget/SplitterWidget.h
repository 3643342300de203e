#pragma once

#include <QList>
#include <QWidget>

#include <array>

class QSplitter;

// The main window's multi-window display: up to four measurement windows at
// once, one filling the area, two one above the other, three as two side by
// side above one, four as a two-by-two grid, always in window-position order.
// The windows belong to the session; the splitter only shows and detaches them.
class SplitterWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)

public:
    static constexpr int MaxShownWindows = 4;
    static constexpr int PositionCount = 9;
    // The numeric window's position.
    static constexpr int NumericPosition = 0;

    explicit SplitterWidget(QWidget *parent = nullptr);
    SplitterWidget(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

    // The windows that can be shown, indexed by window position; a null entry
    // is a window not built yet (see windowNeeded). An empty list, or the list
    // already held, changes nothing.
    void setWindows(const QList<QWidget *> &windows);
    QList<QWidget *> windowList() const { return windows; }

    // Refuses positions outside the window list, and a fifth window with a warning box.
    bool showWindow(int position);
    void hideWindow(int position);
    bool isWindowShown(int position) const;
    // Detaches every shown window.
    bool clear();
    // Widgets shown in both panes' rows together.
    int count() const;
    // Display places 0 and 1 are the top row, 2 and 3 the bottom row.
    QWidget *widgetAt(int displayIndex) const;

signals:
    // A window about to be shown is not built yet: a receiver builds it and
    // hands the splitter the list with it, before showWindow goes on.
    void windowNeeded(int position);

private:
    void relayout();
    bool removePane(int displayIndex);
    void splitEvenly();
    void setHandlesEnabled(QSplitter *splitter, bool enabled);
    bool isValidPosition(int position) const;

    QSplitter *topSplitter = nullptr;
    QSplitter *bottomSplitter = nullptr;
    QList<QWidget *> windows;
    std::array<bool, PositionCount> shown{};
    QList<int> savedSizes;
};
