/*
 * Builds the explorer page's widget tree and gives it its texts; it connects no signals. setupUi
 * lays out a left side with two jump panels beside a right column of tool bar, views and details,
 * using the helpers above it for the repeated widgets. The created widgets are stored in the
 * form's members, which retranslateUi then reads, so setupUi has to run first. Afterwards
 * retranslateUi can be called again by itself when the language changes. Object names matter here,
 * because several of the style sheets select a frame by its name.
 */
#include "FileExplorerForm.h"

#include "CustomMenuButton.h"
#include "FileTreeItem.h"
#include "LineEditInput.h"
#include "ListView.h"
#include "TableView.h"
#include "ViewFrame.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QSize FormSize(1280, 800);
constexpr int SideMinimumWidth = 200;
constexpr int TitleMinimumHeight = 46;
constexpr int JumpItemMinimumHeight = 23;
constexpr int PanelSpacing = 10;
constexpr int PanelLeftMargin = 30;
constexpr int ToolSpacing = 5;
const QSize ArrowButtonSize(35, 35);
const QSize MenuButtonSize(54, 35);
const QSize ModeButtonSize(50, 35);
constexpr int PathFieldHeight = 27;
constexpr int DetailsMinimumHeight = 52;
constexpr int DetailLabelHeight = 22;
// Serves as both the default and the minimum section size, so a column starts at 30 pixels and
// cannot be made narrower.
constexpr int HeaderSectionSize = 30;
const QSize ListIconSize(110, 100);
// A cell is as wide as the icon but 130 - 100 = 30 pixels taller, which leaves room for text; a
// change to one size needs a look at the other.
const QSize ListGridSize(110, 130);
constexpr int ListSpacing = 10;

const char SideStyle[] = "QFrame#frame_3{background-color: rgb(30, 30, 30);"
                         "border-image:url(:/FileManager/fileshow_bg.png);}";
const char PanelStyle[] = "QFrame{border-image:url(:/FileManager/root_bg.png);}";
// QLabel derives from QFrame, so the panel's plain QFrame rule also matches the title. Without
// border-image:none the title would draw the panel's background a second time.
const char TitleStyle[] = "QLabel{color:white;background-color: transparent;border-image:none;}";
const char OperatorStyle[] = "QFrame#operatorFrame{border-image:url(:/FileManager/topFrame_bg.png);}";
const char BackStyle[] =
    "QToolButton{border-image:url(:/FileManager/leftButton_normal.png);}"
    "QToolButton:disabled{border-image:url(:/FileManager/leftButton_disabled.png);}"
    "QToolButton:hover{border-image:url(:/FileManager/leftButton_selected.png);}";
const char ForwardStyle[] =
    "QToolButton{border-image:url(:/FileManager/rightButton_normal.png);}"
    "QToolButton:disabled{border-image:url(:/FileManager/rightButton_disabled.png);}"
    "QToolButton:hover{border-image:url(:/FileManager/rightButton_selected.png);}";
const char PathStyle[] = "QLineEdit{border-image:url(:/FileManager/topPathInput.png);color:white;}";
const char SortStyle[] = "QPushButton{border-image:url(:/FileManager/sort_normal.png);background-color: transparent;}"
                         "QPushButton:pressed{border-image:url(:/FileManager/sort_selected.png);}";
const char FilterStyle[] =
    "QPushButton{border-image:url(:/FileManager/filter_normal.png);background-color: transparent;}"
    "QPushButton:pressed{border-image:url(:/FileManager/filter_selected.png);}";
// While a checked button is held down, the pressed and the checked rule both match with equal
// weight and the later one wins. The rule with both states is more specific, and without it a
// checked button would show no change when pressed.
const char ViewStyle[] =
    "QToolButton{border-image:url(:/FileManager/view_list_normal.png);}"
    "QToolButton:pressed{border-image:url(:/FileManager/view_list_selected.png);}"
    "QToolButton:checked{border-image:url(:/FileManager/view_normal.png);}"
    "QToolButton:checked:pressed{border-image:url(:/FileManager/view_selected.png);}";
const char RefreshStyle[] = "QToolButton{border-image:url(:/FileManager/refrush_normal.png);}"
                            "QToolButton:pressed{border-image:url(:/FileManager/refrush_selected.png);}";
const char ViewFrameStyle[] = "QFrame#viewFrame{border-image:url(:/FileManager/fileshow_bg.png);}";
// The delegates draw the entries' texts with the view's text colour on their
// own light rows and tiles: dark, whatever the program's style sheet gives views.
const char TableTextStyle[] = "QTableView{color:black;}";
const char ListTextStyle[] = "QListView{color:black;}";
const char DetailsStyle[] = "QFrame#detailInfoFrame{border-image:url(:/FileManager/downFrame_bg.png);}"
                            "QLabel{color:white;border-image:none;background-color: transparent;}";

// Returns the same pointer with its own type, so a widget can be created, named and assigned in
// one expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The items are addresses of the form's pointer members, which are filled in here from top to
// bottom. Both lists run in parallel and only the first one bounds the loop, so itemNames needs at
// least as many entries as items.
QFrame *jumpPanel(QWidget *parent, const char *name, QLabel *&title, std::initializer_list<FileTreeItem **> items,
                  std::initializer_list<const char *> itemNames)
{
    auto *panel = named(new QFrame(parent), name);
    panel->setStyleSheet(QString::fromLatin1(PanelStyle));
    auto *layout = new QVBoxLayout(panel);
    layout->setSpacing(PanelSpacing);
    layout->setContentsMargins(PanelLeftMargin, 0, 0, 0);
    title = new QLabel(panel);
    title->setMinimumHeight(TitleMinimumHeight);
    title->setStyleSheet(QString::fromLatin1(TitleStyle));
    layout->addWidget(title);
    auto itemName = itemNames.begin();
    for (FileTreeItem **item : items) {
        *item = named(new FileTreeItem(panel), *itemName++);
        (*item)->setMinimumHeight(JumpItemMinimumHeight);
        layout->addWidget(*item);
    }
    // Takes up the spare height, so the title and items stay together at the top of a taller
    // panel.
    layout->addStretch();
    return panel;
}

QToolButton *toolButton(QWidget *parent, const char *name, const QSize &size, const char *style)
{
    auto *button = named(new QToolButton(parent), name);
    button->setFixedSize(size);
    button->setStyleSheet(QString::fromLatin1(style));
    return button;
}

// Rich text is forced instead of detected, so whatever is shown is parsed as markup. A literal
// less-than sign or ampersand, as a file name may contain, has to be escaped by whoever sets the
// text.
QLabel *detailLabel(QWidget *parent, const char *name)
{
    auto *label = named(new QLabel(parent), name);
    label->setFixedHeight(DetailLabelHeight);
    label->setTextFormat(Qt::RichText);
    return label;
}
} // namespace

// Meant to run once, on a widget that has no layout yet. The widgets become direct or indirect
// children of explorer and are destroyed with it, so the form's pointers must not be used after
// that.
void FileExplorerForm::setupUi(QWidget *explorer)
{
    // A name the caller has already given is kept.
    if (explorer->objectName().isEmpty())
        explorer->setObjectName(QStringLiteral("FileExplorer"));
    explorer->resize(FormSize);
    auto *mainLayout = new QHBoxLayout(explorer);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);

    frame_3 = named(new QFrame(explorer), "frame_3");
    frame_3->setMinimumWidth(SideMinimumWidth);
    // Lets the side take the focus by click or Tab, so a click on its empty area can move the
    // focus away from the path field or a view.
    frame_3->setFocusPolicy(Qt::StrongFocus);
    frame_3->setStyleSheet(QString::fromLatin1(SideStyle));
    auto *sideLayout = new QVBoxLayout(frame_3);
    instrumentFrame = jumpPanel(frame_3, "instrumentFrame", instrumentTitle, {&jumpRootPathButton},
                                {"jumpRootPathButton"});
    // jumpPanel leaves its title label unnamed, so each title gets its name after the call.
    instrumentTitle->setObjectName(QStringLiteral("instrumentTitle"));
    computerFrame = jumpPanel(frame_3, "computerFrame", computerTitle,
                              {&jumpDesktopPathButton, &jumpComputerPathButton, &jumpFavoritePathButton},
                              {"jumpDesktopPathButton", "jumpComputerPathButton", "jumpFavoritePathButton"});
    computerTitle->setObjectName(QStringLiteral("computerTitle"));
    sideLayout->addWidget(instrumentFrame);
    sideLayout->addWidget(computerFrame);
    sideLayout->addStretch();
    mainLayout->addWidget(frame_3);

    // Created without a parent and adopted by mainLayout at the end. Its widgets are therefore
    // given explorer as their parent explicitly.
    auto *rightLayout = new QVBoxLayout();
    rightLayout->setSpacing(0);
    operatorFrame = named(new QFrame(explorer), "operatorFrame");
    operatorFrame->setStyleSheet(QString::fromLatin1(OperatorStyle));
    auto *toolLayout = new QHBoxLayout(operatorFrame);
    toolLayout->setSpacing(ToolSpacing);
    backButton = toolButton(operatorFrame, "backButton", ArrowButtonSize, BackStyle);
    forwardButton = toolButton(operatorFrame, "forwardButton", ArrowButtonSize, ForwardStyle);
    inputPathLineEdit = named(new LineEditInput(operatorFrame), "inputPathLineEdit");
    inputPathLineEdit->setFixedHeight(PathFieldHeight);
    inputPathLineEdit->setStyleSheet(QString::fromLatin1(PathStyle));
    sortMenu = named(new CustomMenuButton(operatorFrame), "sortMenu");
    sortMenu->setFixedSize(MenuButtonSize);
    sortMenu->setStyleSheet(QString::fromLatin1(SortStyle));
    filterMenu = named(new CustomMenuButton(operatorFrame), "filterMenu");
    filterMenu->setFixedSize(MenuButtonSize);
    filterMenu->setStyleSheet(QString::fromLatin1(FilterStyle));
    viewButton = toolButton(operatorFrame, "viewButton", ModeButtonSize, ViewStyle);
    // Needed for the checked images of its style and for the click signal to carry a changing
    // state.
    viewButton->setCheckable(true);
    refreshButton = toolButton(operatorFrame, "refreshButton", ModeButtonSize, RefreshStyle);
    // The casts give the list a single element type, which the loop needs. The order is the order
    // on screen: the six fixed buttons take 35 + 35 + 54 + 54 + 50 + 50 = 278 pixels and the gaps
    // 6 x 5 = 30, and the path field gets the remaining width.
    for (QWidget *widget : {static_cast<QWidget *>(backButton), static_cast<QWidget *>(forwardButton),
                            static_cast<QWidget *>(inputPathLineEdit), static_cast<QWidget *>(sortMenu),
                            static_cast<QWidget *>(filterMenu), static_cast<QWidget *>(viewButton),
                            static_cast<QWidget *>(refreshButton)})
        toolLayout->addWidget(widget);
    rightLayout->addWidget(operatorFrame);

    viewFrame = named(new ViewFrame(explorer), "viewFrame");
    viewFrame->setStyleSheet(QString::fromLatin1(ViewFrameStyle));
    auto *viewLayout = new QVBoxLayout(viewFrame);
    // Both views go into the same layout and neither is hidden here, so they share the height
    // until the caller hides the one not in use.
    tableView = named(new TableView(viewFrame), "tableView");
    tableView->setFrameShape(QFrame::NoFrame);
    // No click or key opens an editor by itself; a rename has to be started by an explicit call to
    // the view's edit function. The same holds for the list below.
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setShowGrid(false);
    tableView->setSortingEnabled(false);
    tableView->horizontalHeader()->setDefaultSectionSize(HeaderSectionSize);
    tableView->horizontalHeader()->setMinimumSectionSize(HeaderSectionSize);
    tableView->verticalHeader()->setVisible(false);
    tableView->setStyleSheet(QString::fromLatin1(TableTextStyle));
    listView = named(new ListView(viewFrame), "listView");
    listView->setFrameShape(QFrame::NoFrame);
    // Tiles past the right edge could not be reached without this bar, so the view depends on the
    // Adjust mode set below, which wraps the tiles anew whenever the width changes.
    listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A tile shows one column, but this selects the model's whole row. The selection model's
    // selectedRows returns only rows selected in every column, so with several columns a clicked
    // tile would otherwise be left out.
    listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView->setViewMode(QListView::IconMode);
    listView->setIconSize(ListIconSize);
    listView->setGridSize(ListGridSize);
    listView->setSpacing(ListSpacing);
    // Icon mode by default lets the user drag tiles to other places; this keeps them in the
    // model's order.
    listView->setMovement(QListView::Static);
    listView->setStyleSheet(QString::fromLatin1(ListTextStyle));
    listView->setResizeMode(QListView::Adjust);
    // The view may measure one item and use that size for the rest, which holds only as long as
    // the delegate gives every tile the same size.
    listView->setUniformItemSizes(true);
    listView->setDragDropMode(QAbstractItemView::NoDragDrop);
    viewLayout->addWidget(tableView);
    viewLayout->addWidget(listView);
    // The stretch of 1 gives spare height to the views, while the tool bar and the details line
    // have none.
    rightLayout->addWidget(viewFrame, 1);

    detailInfoFrame = named(new QFrame(explorer), "detailInfoFrame");
    detailInfoFrame->setMinimumHeight(DetailsMinimumHeight);
    detailInfoFrame->setStyleSheet(QString::fromLatin1(DetailsStyle));
    auto *detailsLayout = new QGridLayout(detailInfoFrame);
    nameDetails = detailLabel(detailInfoFrame, "nameDetails");
    sizeDetails = detailLabel(detailInfoFrame, "sizeDetails");
    lastmodifiedDetails = detailLabel(detailInfoFrame, "lastmodifiedDetails");
    commentDetails = detailLabel(detailInfoFrame, "commentDetails");
    detailsLayout->addWidget(nameDetails, 0, 0);
    detailsLayout->addWidget(sizeDetails, 0, 1);
    detailsLayout->addWidget(lastmodifiedDetails, 1, 0);
    detailsLayout->addWidget(commentDetails, 1, 1);
    rightLayout->addWidget(detailInfoFrame);
    mainLayout->addLayout(rightLayout, 1);

    // Comes last because it dereferences widgets created throughout the steps above.
    retranslateUi(explorer);
}

// Also empties the four detail labels, so after a language change the caller has to fill in the
// details of the current selection again.
void FileExplorerForm::retranslateUi(QWidget *explorer)
{
    // The context string is part of the lookup key. If it differs from the one in the translation
    // files, translate returns the English source text.
    const auto tr = [](const char *text) { return QCoreApplication::translate("FileExplorer", text); };
    explorer->setWindowTitle(tr("FileExplorer"));
    instrumentTitle->setText(tr("Instrument"));
    computerTitle->setText(tr("Computer"));
    sortMenu->setToolTip(tr("Sort"));
    filterMenu->setToolTip(tr("Filter"));
    viewButton->setToolTip(tr("View"));
    refreshButton->setToolTip(tr("Refresh"));
    for (QToolButton *button : {backButton, forwardButton, viewButton, refreshButton})
        button->setText(QString());
    for (QLabel *label : {nameDetails, sizeDetails, lastmodifiedDetails, commentDetails})
        label->setText(QString());
}
