/*
 * Resolves page names through a tree of views and passes values to a page's form and commands to
 * one sink shared by all views. Owned children and attached pages sit in separate maps; lookup
 * reads both, but destruction deletes only the children.
 */
#include "View.h"

#include "ObjectProperty.h"
#include "widget/Widget.h"

#include <QDebug>
#include <QSet>

View::View(QObject *parent)
    : QObject(parent)
{
}

QWidget *View::s_formParent = nullptr;

View::~View()
{
    qDeleteAll(m_childViews);
    m_childViews.clear();
}

void View::initView()
{
    setObjectName(viewName());
}

int View::widget()
{
    return 0;
}

void View::onShow()
{
}

View *View::findView(const QString &name)
{
    if (viewName() == name)
        return this;
    if (View *child = m_childViews.value(name))
        return child;
    // A deleted attached page reads as null here, so the search goes on. Pages below an attached
    // page are not searched.
    if (View *attached = m_attachedViews.value(name))
        return attached;
    for (View *child : qAsConst(m_childViews)) {
        if (View *found = child->findView(name))
            return found;
    }
    return nullptr;
}

void View::updateData(const QString &objectName, const QString &property, const QVariant &value)
{
    if (!m_widget) {
        // The models write a page control by control: said once per page.
        static QSet<QString> reported;
        if (!reported.contains(viewName())) {
            reported.insert(viewName());
            qDebug().noquote() << QStringLiteral("Page %1 not built: its controls are set when it is").arg(viewName());
        }
        // The value is dropped, not queued.
        return;
    }
    setUniqueDescendantProperty(m_widget, objectName, property, value);
}

namespace {
View::CommandSink &commandSink()
{
    static View::CommandSink sink;
    return sink;
}
} // namespace

void View::setCommandSink(CommandSink sink)
{
    commandSink() = std::move(sink);
}

void View::sendCommand(const QString &command)
{
    // An empty sink tests false; calling it would throw.
    if (const CommandSink &sink = commandSink())
        sink(command);
}

void View::addChildView(const QString &name, View *child)
{
    View *previous = m_childViews.value(name);
    // Registering the same child twice must stop here, or the delete below would leave a dangling
    // pointer in the map.
    if (previous == child)
        return;
    delete previous;
    m_childViews.insert(name, child);
}

void View::attachView(View *page)
{
    // A page attached earlier under the same name is replaced, not deleted.
    if (page)
        m_attachedViews.insert(page->viewName(), page);
}
