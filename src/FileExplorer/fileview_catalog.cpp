/*
 * Builds two catalogue widgets through one shared function, which nests a styled list in a scroll
 * area. The class name passed in serves as object name, translation context and window title text.
 */
#include "fileview_catalog.h"

#include <QCoreApplication>
#include <QListView>
#include <QScrollArea>

namespace {
const QSize FormSize(115, 212);
const QRect ContentsGeometry(0, 0, 113, 210);
const char ListStyle[] = "QListView{border-image:url(:/FileManager/leftBG.png);border-color: transparent;}";

// A scroll area holding a list without a model.
void buildCatalog(QWidget *form, const char *className)
{
    form->setObjectName(QString::fromLatin1(className));
    form->resize(FormSize);
    form->setWindowTitle(QCoreApplication::translate(className, className));
    auto *scrollArea = new QScrollArea(form);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setGeometry(QRect(QPoint(0, 0), FormSize));
    // The scroll area now sizes its contents widget itself; the list inside has no layout and
    // keeps the fixed size given below.
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(ContentsGeometry);
    auto *listView = new QListView(contents);
    listView->setObjectName(QStringLiteral("listView"));
    listView->setGeometry(QRect(QPoint(0, 0), FormSize));
    listView->setStyleSheet(QString::fromLatin1(ListStyle));
    // The contents widget was made without a parent; this call hands it to the scroll area, which
    // then owns it.
    scrollArea->setWidget(contents);
}
} // namespace

localfileview_catalog::localfileview_catalog(QWidget *parent)
    : QWidget(parent)
{
    buildCatalog(this, "localfileview_catalog");
}

ftpfileview_catalog::ftpfileview_catalog(QWidget *parent)
    : QWidget(parent)
{
    buildCatalog(this, "ftpfileview_catalog");
}
