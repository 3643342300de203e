#pragma once

#include <QPixmap>
#include <QStackedWidget>

// A stack of pages drawn on a framed picture, as a style sheet's border image
// draws it: the picture's border keeps its width at the edges and its middle
// stretches to the widget. The stretched picture, with the parent's background
// beneath its transparent corners, is drawn once per size and then copied, and
// the widget paints its whole area, so a page that repaints at every frame
// costs neither the picture's scaling nor the fills of the parents above.
class PictureStackedWidget : public QStackedWidget
{
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)

public:
    explicit PictureStackedWidget(QWidget *parent = nullptr);

    QString picture() const { return m_picturePath; }
    void setPicture(const QString &path);
    // The picture's border and the pages' margin, in pixels.
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void drawBackground();

    QString m_picturePath;
    QPixmap m_picture;
    int m_borderWidth = 0;
    // The picture at the widget's size over the parent's background; empty
    // until the next paint after a change.
    QPixmap m_background;
};
