#pragma once

#include <QRegExp>
#include <QStyledItemDelegate>

#include <memory>

class QRegExpValidator;

// Draws the table rows (shaded alternately, the selection in a warm tint) and
// gives the rename editor its file-name validator.
class FileTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static const QColor SelectedRow;
    static const QColor EvenRow;
    static const QColor OddRow;

    explicit FileTableDelegate(QObject *parent = nullptr);
    ~FileTableDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QRegExp nameRegExp;
    std::unique_ptr<QRegExpValidator> nameValidator;
};
