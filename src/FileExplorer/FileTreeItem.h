#pragma once

#include <QWidget>

class QLabel;

// One entry of the explorer's navigation panel: an icon and a label,
// highlighted while the left button is down, clicked() on release.
class FileTreeItem : public QWidget
{
    Q_OBJECT

public:
    FileTreeItem(const QString &text, const QString &iconPath, QWidget *parent = nullptr);
    explicit FileTreeItem(QWidget *parent = nullptr);

    void setIcon(const QString &path);
    void setText(const QString &text);
    QString text() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *iconLabel = nullptr;
    QLabel *textLabel = nullptr;
};
