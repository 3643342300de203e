/*
 * Plain holder of widget pointers, all null until something assigns them, so the struct can exist
 * before its widgets do, but no member may be used before it is set. The widget classes are only
 * forward-declared, so code that calls into one must include that widget's own header too.
 */
#pragma once

class CustomMenuButton;
class FileTreeItem;
class LineEditInput;
class ListView;
class QFrame;
class QLabel;
class QToolButton;
class QWidget;
class TableView;
class ViewFrame;

// The explorer's form: its widgets under the object names the window's
// slots are connected by.
struct FileExplorerForm
{
    // The struct has no destructor: destroying it frees none of the widgets, which need another
    // owner, such as a Qt parent.
    QFrame *frame_3 = nullptr;
    QFrame *instrumentFrame = nullptr;
    QLabel *instrumentTitle = nullptr;
    FileTreeItem *jumpRootPathButton = nullptr;
    QFrame *computerFrame = nullptr;
    QLabel *computerTitle = nullptr;
    FileTreeItem *jumpDesktopPathButton = nullptr;
    FileTreeItem *jumpComputerPathButton = nullptr;
    FileTreeItem *jumpFavoritePathButton = nullptr;
    QFrame *operatorFrame = nullptr;
    QToolButton *backButton = nullptr;
    QToolButton *forwardButton = nullptr;
    LineEditInput *inputPathLineEdit = nullptr;
    CustomMenuButton *sortMenu = nullptr;
    CustomMenuButton *filterMenu = nullptr;
    QToolButton *viewButton = nullptr;
    QToolButton *refreshButton = nullptr;
    ViewFrame *viewFrame = nullptr;
    TableView *tableView = nullptr;
    ListView *listView = nullptr;
    QFrame *detailInfoFrame = nullptr;
    QLabel *nameDetails = nullptr;
    QLabel *sizeDetails = nullptr;
    QLabel *lastmodifiedDetails = nullptr;
    QLabel *commentDetails = nullptr;

    void setupUi(QWidget *explorer);
    void retranslateUi(QWidget *explorer);
};
