#pragma once

#include "ConfigModelHost.h"
#include "View.h"
#include "Widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

// Settings pages made of plain controls with the object names a model
// writes, below one root that a test host hands the models.
struct PageControls
{
    QStringList checkBoxes;
    QStringList lineEdits;
    QStringList labels;
    QStringList buttons;
};

class ControlsForm : public Widget
{
public:
    explicit ControlsForm(const PageControls &controls)
    {
        auto *layout = new QVBoxLayout(this);
        for (const QString &name : controls.checkBoxes)
            add(new QCheckBox(this), name, layout);
        for (const QString &name : controls.lineEdits)
            add(new QLineEdit(this), name, layout);
        for (const QString &name : controls.labels)
            add(new QLabel(this), name, layout);
        for (const QString &name : controls.buttons)
            add(new QPushButton(this), name, layout);
    }

    template <class Control = QWidget>
    Control *control(const QString &name) const
    {
        return findChild<Control *>(name);
    }

private:
    static void add(QWidget *control, const QString &name, QVBoxLayout *layout)
    {
        control->setObjectName(name);
        layout->addWidget(control);
    }
};

class ControlsPage : public View
{
public:
    ControlsPage(const QString &name, const PageControls &controls)
        : m_name(name)
    {
        setObjectName(name);
        m_widget = new ControlsForm(controls);
    }
    // The form sits in no window that would delete it.
    ~ControlsPage() override { delete m_widget; }
    QString viewName() const override { return m_name; }
    ControlsForm *page() const { return static_cast<ControlsForm *>(m_widget); }

private:
    QString m_name;
};

class FixturePages : public View
{
public:
    QString viewName() const override { return QStringLiteral("Fixture Pages"); }
    ControlsPage *add(const QString &name, const PageControls &controls)
    {
        auto *page = new ControlsPage(name, controls);
        addChildView(name, page);
        return page;
    }
    // One of the program's own pages, under its view name; its form is kept
    // here, since no window holds it.
    template <class PageView>
    PageView *addProgramPage()
    {
        auto *page = new PageView;
        addChildView(page->viewName(), page);
        m_forms.emplace_back(page->form());
        return page;
    }

private:
    std::vector<std::unique_ptr<QWidget>> m_forms;
};

// The main window's part for models tested on fixture pages: the pages, the
// messages shown, and the states a test sets.
class PagesHost : public ConfigModelHost
{
public:
    View *getSettingView() override { return &pages; }
    void showMessage(const QString &title, const QString &text) override { messages << title + '|' + text; }
    bool isMessageShown() const override { return messageShown; }
    bool isIECHarmonicOrFlicker() const override { return iecOrFlicker; }

    FixturePages pages;
    QStringList messages;
    bool messageShown = false;
    bool iecOrFlicker = false;
};

// Numbered object names: format with %1 from first to last.
inline QStringList numberedNames(const char *format, int first, int last)
{
    QStringList names;
    for (int number = first; number <= last; ++number)
        names << QString::fromLatin1(format).arg(number);
    return names;
}
