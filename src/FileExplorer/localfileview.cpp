/*
 * Lays out a fixed-size form: a list without a model on top, an information strip below it and
 * four captions on the strip. The geometry is absolute, with no layout, so the rectangles have to
 * be changed together. A context menu request shows a separate tool bar window that the form
 * creates and deletes.
 */
#include "localfileview.h"

#include "manager_toolbar.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListView>

namespace {
const QSize FormSize(924, 474);
const QRect ListGeometry(0, 0, 924, 419);
// Starts 5 pixels above the list's lower end at 419 and runs 5 pixels past the form on the left
// and right (-5 to 929 for a width of 924).
const QRect InfoGeometry(-5, 414, 934, 60);
const char ListStyle[] = "QListView{border-image:url(:/FileManager/filelistBG.png);border-color: transparent;}";
const char InfoStyle[] = "QLabel{border-image:url(:/FileManager/downFrame_bg.png);border-color: white;}";
const char CaptionStyle[] = "QLabel{font: 16px \"\u9ed1\u4f53\";}";

struct Caption
{
    const char *name;
    QRect geometry;
    const char *text;
};
const Caption Captions[] = {
    {"label", QRect(70, 420, 35, 20), QT_TRANSLATE_NOOP("localfileview", "Name")},
    {"label_2", QRect(70, 448, 80, 20), QT_TRANSLATE_NOOP("localfileview", "Last Read")},
    {"label_3", QRect(450, 448, 110, 20), QT_TRANSLATE_NOOP("localfileview", "Last Modified")},
    {"label_4", QRect(450, 420, 35, 20), QT_TRANSLATE_NOOP("localfileview", "Size")},
};
} // namespace

localfileview::localfileview(QWidget *parent)
    : QWidget(parent)
    , m_toolbar(new manager_toolbar())
{
    setObjectName(QStringLiteral("localfileview"));
    resize(FormSize);
    setWindowTitle(QCoreApplication::translate("localfileview", "localfileview"));
    auto *listView = new QListView(this);
    listView->setObjectName(QStringLiteral("listView"));
    listView->setGeometry(ListGeometry);
    listView->setStyleSheet(QString::fromLatin1(ListStyle));
    auto *info = new QLabel(this);
    info->setObjectName(QStringLiteral("label_info"));
    info->setGeometry(InfoGeometry);
    info->setStyleSheet(QString::fromLatin1(InfoStyle));
    // Made after the strip, so the captions are stacked above it and stay visible.
    for (const Caption &caption : Captions) {
        auto *label = new QLabel(QCoreApplication::translate("localfileview", caption.text), this);
        label->setObjectName(QString::fromLatin1(caption.name));
        label->setGeometry(caption.geometry);
        // The font name is not ASCII, hence UTF-8 here and Latin-1 for the other styles.
        label->setStyleSheet(QString::fromUtf8(CaptionStyle));
    }
}

// The tool bar is a window of its own, not a child.
localfileview::~localfileview()
{
    delete m_toolbar;
}

void localfileview::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting keeps the event from going on to the parent widget.
    event->accept();
    m_toolbar->show();
}
