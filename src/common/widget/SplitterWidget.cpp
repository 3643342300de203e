/*
 * Arranges chosen windows in a top and a bottom splitter of two panes each, filling the top one
 * first. A position indexes the windows list and the shown flags; a display index counts the panes
 * on screen, 0 and 1 above, 2 and 3 below. showWindow and hideWindow change a flag, and relayout
 * then takes all panes out and adds the flagged windows again in position order. setWindows has to
 * come first, since a position beyond the list is refused.
 */
#include "SplitterWidget.h"

#include <QMessageBox>
#include <QSplitter>
#include <QSplitterHandle>
#include <QVBoxLayout>

namespace {
constexpr int PanesPerRow = 2;
constexpr int HandleWidth = 2;
} // namespace

SplitterWidget::SplitterWidget(QWidget *parent)
    : SplitterWidget(Qt::Vertical, parent)
{
}

SplitterWidget::SplitterWidget(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , topSplitter(new QSplitter(orientation, this))
    , bottomSplitter(new QSplitter(Qt::Horizontal, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(HandleWidth);
    layout->addWidget(topSplitter);
    layout->addWidget(bottomSplitter);
    topSplitter->setHandleWidth(HandleWidth);
    bottomSplitter->setHandleWidth(HandleWidth);
    bottomSplitter->hide();
    setStyleSheet(QStringLiteral("QSplitter::handle{background-color:back;}"));
}

Qt::Orientation SplitterWidget::orientation() const
{
    return topSplitter->orientation();
}

void SplitterWidget::setOrientation(Qt::Orientation orientation)
{
    topSplitter->setOrientation(orientation);
    bottomSplitter->setOrientation(orientation);
}

void SplitterWidget::setWindows(const QList<QWidget *> &list)
{
    // An empty list is ignored, so this cannot clear the windows. The flags and the panes on
    // screen stay as they are until the next relayout.
    if (list.isEmpty() || list == windows)
        return;
    windows = list;
}

bool SplitterWidget::isValidPosition(int position) const
{
    return position >= 0 && position < PositionCount && position < windows.size();
}

bool SplitterWidget::showWindow(int position)
{
    if (!isValidPosition(position))
        return false;
    if (count() >= MaxShownWindows) {
        QMessageBox::critical(this, QStringLiteral("警告"), QStringLiteral("最多显示4个窗口"), QMessageBox::Ok);
        return false;
    }
    if (!windows[position]) {
        // A directly connected receiver can supply the window during the signal, and may replace
        // the list as well, so both position and window are checked again.
        emit windowNeeded(position);
        if (!isValidPosition(position) || !windows[position])
            return false;
    }
    shown[position] = true;
    relayout();
    splitEvenly();
    // Each pane that relayout adds brings a new handle, so locking them has to come after it.
    setHandlesEnabled(topSplitter, false);
    setHandlesEnabled(bottomSplitter, false);
    return true;
}

void SplitterWidget::hideWindow(int position)
{
    if (!isValidPosition(position) || count() == 0)
        return;
    shown[position] = false;
    relayout();
    splitEvenly();
}

bool SplitterWidget::isWindowShown(int position) const
{
    return position >= 0 && position < PositionCount && shown[position];
}

bool SplitterWidget::clear()
{
    // Going from the last pane to the first means none is moved up from the bottom row; places
    // without a pane are skipped.
    for (int displayIndex = MaxShownWindows - 1; displayIndex >= 0; --displayIndex)
        removePane(displayIndex);
    shown.fill(false);
    return true;
}

int SplitterWidget::count() const
{
    return topSplitter->count() + bottomSplitter->count();
}

QWidget *SplitterWidget::widgetAt(int displayIndex) const
{
    if (displayIndex < 0 || displayIndex >= MaxShownWindows)
        return nullptr;
    if (displayIndex < PanesPerRow)
        return topSplitter->widget(displayIndex);
    return bottomSplitter->widget(displayIndex - PanesPerRow);
}

void SplitterWidget::relayout()
{
    for (int displayIndex = count() - 1; displayIndex >= 0; --displayIndex)
        removePane(displayIndex);

    for (int position = 0; position < PositionCount; ++position) {
        if (!shown[position] || position >= windows.size() || !windows[position])
            continue;
        if (topSplitter->count() < PanesPerRow) {
            topSplitter->addWidget(windows[position]);
        } else {
            bottomSplitter->addWidget(windows[position]);
            topSplitter->setOrientation(Qt::Horizontal);
            bottomSplitter->show();
        }
        // Taking the window out with setParent(nullptr) hid it, so it needs showing again.
        windows[position]->show();
    }
}

bool SplitterWidget::removePane(int displayIndex)
{
    QWidget *pane = widgetAt(displayIndex);
    if (!pane)
        return false;

    if (displayIndex < PanesPerRow) {
        // Read before the pane leaves, while all sizes are still listed. With 300, 300 above and
        // 400, 200 below, removing a top pane moves the first bottom pane up; the top row is then
        // set to 300, 300 and the remaining bottom pane takes its whole row.
        savedSizes = topSplitter->sizes() + bottomSplitter->sizes();
        // Detaches the window without deleting it; the splitter no longer owns it.
        pane->setParent(nullptr);
        if (bottomSplitter->count() > 0) {
            topSplitter->addWidget(bottomSplitter->widget(0));
            setHandlesEnabled(topSplitter, false);
            setHandlesEnabled(bottomSplitter, false);
            topSplitter->setSizes(savedSizes.mid(0, PanesPerRow));
            bottomSplitter->setSizes(savedSizes.mid(PanesPerRow, PanesPerRow));
        }
    } else {
        pane->setParent(nullptr);
    }

    if (bottomSplitter->count() == 0) {
        // With the bottom row empty, the remaining panes stand one above the other until a third
        // window turns the top row horizontal again.
        topSplitter->setOrientation(Qt::Vertical);
        bottomSplitter->hide();
    }
    return true;
}

void SplitterWidget::splitEvenly()
{
    const int total = width();
    // An odd width gives the extra pixel to the second pane: 801 becomes 400 and 401. QSplitter
    // scales the sizes to its own space, so the width also serves a vertical splitter.
    const QList<int> halves{total / 2, total - total / 2};
    topSplitter->setSizes(halves);
    bottomSplitter->setSizes(halves);
}

void SplitterWidget::setHandlesEnabled(QSplitter *splitter, bool enabled)
{
    // Handle 0 is never shown; handle 1 lies between the two panes of a row.
    for (int index = 1; index < splitter->count(); ++index)
        splitter->handle(index)->setEnabled(enabled);
}
