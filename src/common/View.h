#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;
class Widget;

// The controller of a settings page: it knows the page's name, its instrument
// commands and its child pages, and owns the form (a Widget) that it creates
// on first use. Any view can be found by name from the top of the view tree.
class View : public QObject
{
    Q_OBJECT

public:
    explicit View(QObject *parent = nullptr);
    // Deletes every child view; the form belongs to the widget tree it was placed in.
    ~View() override;

    virtual QString viewName() const = 0;
    // Names the object after the view; subclasses create their form and child views.
    virtual void initView();
    // Creates the form on the first call; always returns 0. The base creates nothing.
    virtual int widget();
    // Called each time the page is shown; subclasses refresh their form.
    virtual void onShow();

    // This view when its name matches, else the child registered under the
    // name, else the first match of the children's subtrees in key order.
    View *findView(const QString &name);
    // Sets a property of the form's control with that object name; ignored
    // until the form exists, which takes its values from the models then.
    void updateData(const QString &objectName, const QString &property, const QVariant &value);
    // Writes the command to the connected instrument through the command
    // sink; nothing without one.
    void sendCommand(const QString &command);

    // Where the views' commands go: program start installs the connection
    // manager's, so this library needs nothing of the link.
    using CommandSink = std::function<void(const QString &command)>;
    static void setCommandSink(CommandSink sink);

    // Makes a page that lives elsewhere findable under its view name from
    // this view; the page keeps its owner and drops out when it is deleted.
    void attachView(View *page);

    Widget *form() const { return m_widget; }
    const QMap<QString, View *> &childViews() const { return m_childViews; }

protected:
    // Takes ownership of the child; a child already under that name is deleted.
    void addChildView(const QString &name, View *child);
    // Where a page builds its form: the tab container of the tabbed view that
    // is adding the page (TabbedView::addView), else nullptr. A form built in
    // its place is never moved there once filled, which would re-polish every
    // styled control in it.
    static QWidget *formParent() { return s_formParent; }
    static QWidget *s_formParent;

    Widget *m_widget = nullptr;
    QMap<QString, View *> m_childViews;
    QMap<QString, QPointer<View>> m_attachedViews;
};
