#pragma once

#include <QWidget>

class manager_toolbar;

// The file-manager form's file list: a list without a model, a details strip,
// and a tool bar that a context-menu request shows.
class localfileview : public QWidget
{
    Q_OBJECT

public:
    explicit localfileview(QWidget *parent = nullptr);
    ~localfileview() override;

    manager_toolbar *toolbar() const { return m_toolbar; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    manager_toolbar *m_toolbar = nullptr;
};
