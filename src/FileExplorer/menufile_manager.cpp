/*
 * Builds a window with fixed positions in its constructor: one background widget holds a close
 * button, a title and a tab widget with two pages. The first page carries the buttons, path field,
 * catalogues and file list, and the second page stays empty. Small helpers name, place and style
 * the widgets. The close button is the one control connected here; it hides the window, so the
 * object and its contents stay for the next show.
 */
#include "menufile_manager.h"

#include "fileview_catalog.h"
#include "localfileview.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
const QSize FormSize(1080, 615);
// Limited to the widget named mainWidget, so the background does not repeat on its children.
const char MainStyle[] = "QWidget#mainWidget{background-image:url(:/FileManager/BG.png);background-color: transparent;}";
const char CloseStyle[] = "QPushButton{border-image:url(:/Connect/close.png);}";
const char TitleStyle[] = "QLabel{color: white;font: 12px \"Arial regular\";}";
const char TabStyle[] =
    "QTabBar::tab{min-width:114px;min-height:17px;font: 11px \"Arial bold\";border: 1px solid white;}"
    "QTabBar::tab:selected{border-image:url(:/FileManager/TabSelected.png);color: white;}"
    "QTabBar::tab:!selected{border-image:url(:/FileManager/TabUnSelected.png);color: black;}"
    "QTabWidget::pane{background: transparent;border: none;}";
const char SideLabelStyle[] = "QLabel{border-image:url(:/FileManager/leftlabel.png);color: white;font: 16px \"\u9ed1\u4f53\";}";
const char TopLabelStyle[] = "QLabel{border-image:url(:/FileManager/toplabelBG.png);}";
const char PathStyle[] = "QLineEdit{border-image:url(:/FileManager/topPathInput.png);}";

// Writes one rule for each state. Hover and disabled selectors weigh the same in a Qt style sheet,
// so where both match, the later rule decides; keep disabled last.
QString buttonStyle(const char *normal, const char *hover, const char *disabled)
{
    return QStringLiteral("QPushButton{border-image:url(%1);}"
                          "QPushButton:hover{border-image:url(%2);}"
                          "QPushButton:disabled{border-image:url(%3);}")
        .arg(QLatin1String(normal), QLatin1String(hover), QLatin1String(disabled));
}

// Names and places a widget and hands it back with its own type, so the caller can store it or
// chain a call such as setStyleSheet. The geometry is relative to the widget's parent.
template <typename T>
T *placed(T *widget, const char *name, const QRect &geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QString translated(const char *text)
{
    return QCoreApplication::translate("menufile_manager", text);
}
} // namespace

menufile_manager::menufile_manager(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("menufile_manager"));
    resize(FormSize);
    setWindowTitle(translated("menufile_manager"));
    auto *mainWidget = placed(new QWidget(this), "mainWidget", QRect(QPoint(0, 0), FormSize));
    mainWidget->setStyleSheet(QString::fromLatin1(MainStyle));
    auto *btnClose = placed(new QPushButton(mainWidget), "btnClose", QRect(1030, 16, 17, 17));
    btnClose->setStyleSheet(QString::fromLatin1(CloseStyle));
    auto *title = placed(new QLabel(translated("File"), mainWidget), "label", QRect(14, 16, 71, 16));
    title->setStyleSheet(QString::fromLatin1(TitleStyle));
    title->setAlignment(Qt::AlignCenter);
    auto *tabWidget = placed(new QTabWidget(mainWidget), "tabWidget", QRect(20, 54, 1039, 541));
    tabWidget->setStyleSheet(QString::fromLatin1(TabStyle));
    // The pages are made without a parent; addTab gives them one, and the tab widget then owns
    // them.
    auto *management = new QWidget();
    management->setObjectName(QStringLiteral("tab_filemanagement"));
    tabWidget->addTab(management, translated("File Management"));
    auto *second = new QWidget();
    second->setObjectName(QStringLiteral("tab_2"));
    tabWidget->addTab(second, translated("Tab 2"));
    tabWidget->setCurrentIndex(0);

    placed(new QPushButton(management), "btn_left", QRect(133, 10, 35, 35))
        ->setStyleSheet(buttonStyle(":/FileManager/leftButton_normal.png", ":/FileManager/leftButton_selected.png",
                                  ":/FileManager/leftButton_disabled.png"));
    placed(new QPushButton(management), "btn_right", QRect(178, 10, 35, 35))
        ->setStyleSheet(buttonStyle(":/FileManager/rightButton_normal.png", ":/FileManager/rightButton_selected.png",
                                  ":/FileManager/rightButton_disabled.png"));
    placed(new QLineEdit(management), "line_path", QRect(226, 12, 606, 30))->setStyleSheet(QString::fromLatin1(PathStyle));
    placed(new QPushButton(management), "btn_sort", QRect(847, 10, 54, 35))
        ->setStyleSheet(buttonStyle(":/FileManager/sort_normal.png", ":/FileManager/sort_selected.png",
                                  ":/FileManager/rightButton_disabled.png"));
    placed(new QPushButton(management), "btn_filter", QRect(907, 10, 54, 35))
        ->setStyleSheet(buttonStyle(":/FileManager/filter_normal.png", ":/FileManager/filter_selected.png",
                                  ":/FileManager/rightButton_disabled.png"));
    placed(new QPushButton(management), "btn_view", QRect(967, 10, 54, 35))
        ->setStyleSheet(buttonStyle(":/FileManager/view_normal.png", ":/FileManager/view_selected.png",
                                  ":/FileManager/view_normal.png"));
    // The page is tiled by hand. In the left column the first label takes y 0 to 50, the local
    // catalogue 50 to 262, the second label 262 to 312 and the ftp catalogue 312 to 524. The file
    // list also ends at 50 + 474 = 524, and 115 + 924 gives the tab widget's width of 1039.
    // Resizing one piece means shifting its neighbours.
    placed(new localfileview_catalog(management), "filecataloglocal", QRect(0, 50, 115, 212));
    placed(new ftpfileview_catalog(management), "filecatalogftp", QRect(0, 312, 115, 212));
    placed(new localfileview(management), "filelistview", QRect(115, 50, 924, 474));
    auto *labelLocal = placed(new QLabel(translated("    Local"), management), "label_local", QRect(0, 0, 115, 50));
    labelLocal->setMaximumSize(115, 50);
    // This style has non-ASCII characters in its font name, so it needs fromUtf8, unlike the plain
    // ASCII styles.
    labelLocal->setStyleSheet(QString::fromUtf8(SideLabelStyle));
    auto *labelFtp = placed(new QLabel(translated("   Computer"), management), "label_ftp", QRect(0, 262, 115, 50));
    labelFtp->setMaximumSize(115, 50);
    labelFtp->setStyleSheet(QString::fromUtf8(SideLabelStyle));
    auto *labelTop = placed(new QLabel(management), "label_top", QRect(115, 0, 924, 50));
    labelTop->setMaximumSize(924, 50);
    labelTop->setStyleSheet(QString::fromLatin1(TopLabelStyle));

    // Belongs before the first show, when the native window gets its transparency.
    setAttribute(Qt::WA_TranslucentBackground);
    // Changing a window flag hides a widget that is already visible, which does not matter in the
    // constructor.
    setWindowFlag(Qt::FramelessWindowHint);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
}
