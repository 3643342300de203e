#pragma once

#include <QFrame>
#include <QPixmap>
#include <QString>

class QHBoxLayout;

// The frame around a window of the split screen: a stretched border picture
// that turns to the selected look while the frame holds the keyboard focus,
// so the user sees which pane is the selected one. The stretched border is
// drawn once per size and look and then copied, since the pane beneath a
// display is repainted with every frame.
class SplitBorderWidget : public QFrame
{
    Q_OBJECT

public:
    // The border picture's corners keep this size; its edges and centre stretch.
    static constexpr int BorderMargin = 4;
    static constexpr const char *NormalImage = ":/Others/bg_normal.png";
    static constexpr const char *SelectedImage = ":/Others/bg_select.png";

    explicit SplitBorderWidget(QWidget *parent = nullptr);
    ~SplitBorderWidget() override;

    void addWidget(QWidget *window);
    QString borderImage() const { return m_borderImage; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setBorderImage(const char *path);
    void drawBorder();

    QHBoxLayout *m_layout = nullptr;
    QString m_borderImage;
    // The stretched picture at the frame's size; empty until the next paint
    // after a change of size or look.
    QPixmap m_border;
};
