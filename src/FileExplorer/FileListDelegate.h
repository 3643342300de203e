#pragma once

#include <QRegExp>
#include <QStyledItemDelegate>

#include <memory>

class QRegExpValidator;

// Draws one tile per entry (a large icon above its name) and gives the
// rename editor its file-name validator.
class FileListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int TileWidth = 110;
    static constexpr int TileHeight = 100;

    explicit FileListDelegate(QObject *parent = nullptr);
    ~FileListDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the tile's name is drawn within the item's rectangle.
    static QRect nameArea(const QRect &itemRect);

private:
    QRegExp nameRegExp;
    std::unique_ptr<QRegExpValidator> nameValidator;
};
