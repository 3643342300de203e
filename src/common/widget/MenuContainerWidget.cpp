/*
 * Builds a menu form from its Form description: a row or column layout around one left-side tab
 * widget. The constructor creates the tab widget and looks up its page stack, addTab() fills it,
 * and retranslateMenu() titles the tabs, so it has to run after they are added.
 */
#include "MenuContainerWidget.h"

#include "TabWidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int FormMargin = 16;
}

MenuContainerWidget::MenuContainerWidget(const Form &form, QWidget *parent)
    : Widget(parent, false)
    , formName(form.name)
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(form.name));
    resize(form.size);
    QBoxLayout *layout = nullptr;
    if (form.row) {
        layout = new QHBoxLayout(this);
        layout->setObjectName(QStringLiteral("horizontalLayout"));
        layout->setSpacing(0);
    } else {
        layout = new QVBoxLayout(this);
        layout->setObjectName(QStringLiteral("verticalLayout"));
    }
    layout->setContentsMargins(FormMargin, FormMargin, FormMargin, FormMargin);
    tabs = new LeftTabWidget(this);
    tabs->setObjectName(QString::fromLatin1(form.tabWidgetName));
    layout->addWidget(tabs);
    tabs->setCurrentIndex(-1);
    // Searched by type among direct children alone, so a stacked widget nested deeper is not
    // picked; pages is null if there is none.
    pages = tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

int MenuContainerWidget::addTab(QWidget *page, const QString &title)
{
    return tabs->addTab(page, title);
}

void MenuContainerWidget::retranslateMenu(std::initializer_list<const char *> titles)
{
    setWindowTitle(QCoreApplication::translate(formName, "Form"));
    // Titles go to tabs by position: with 3 tabs and 4 titles none is set, and the tabs keep their
    // text.
    if (tabs->count() != int(titles.size()))
        return;
    int index = 0;
    for (const char *title : titles)
        tabs->setTabText(index++, QCoreApplication::translate(metaObject()->className(), title));
}
