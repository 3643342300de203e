#pragma once

#include "IFieldWidget.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

// A centred bold label whose Qt property "text" goes through the field-widget
// interface: setting the text it already holds changes nothing and emits nothing.
class Label : public QLabel, public IFieldWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)

public:
    explicit Label(QWidget *parent = nullptr);
    explicit Label(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text) override;
    QString text() const override { return m_labelText; }
    void setVisible(bool visible) override { QLabel::setVisible(visible); }
    bool isVisible() const override { return QLabel::isVisible(); }
    void setStyleSheetJson(const QString &styleSheet) override { setStyleSheet(styleSheet); }
    QString styleSheetJson() const override { return styleSheet(); }
    void setStyleName(const QString &name) override { m_styleName = name; }
    QString styleName() const override { return m_styleName; }
    void setEnabled(bool enabled) override { QLabel::setEnabled(enabled); }
    bool isEnabled() const override { return QLabel::isEnabled(); }

signals:
    void textChanged();

protected:
    void changeEvent(QEvent *event) override;
    QString m_labelText;

private:
    QString m_styleName;
};

// Title bar of the first level: white text on the first title image.
class FirstLabel : public Label
{
    Q_OBJECT

public:
    explicit FirstLabel(QWidget *parent = nullptr);
    explicit FirstLabel(const QString &text, QWidget *parent = nullptr);
};

// A title image sliced into a fixed side part and a stretched text area; the
// text shows in the inner label.
class SlicedTitleLabel : public Label
{
    Q_OBJECT

public:
    void setText(const QString &text) override;
    QLabel *innerTextLabel() const { return m_innerTextLabel; }

protected:
    SlicedTitleLabel(const QString &text, QWidget *parent, const char *image, int sideSlice);

private:
    QLabel *m_innerTextLabel;
};

class SecondLabel : public SlicedTitleLabel
{
    Q_OBJECT

public:
    explicit SecondLabel(QWidget *parent = nullptr);
    explicit SecondLabel(const QString &text, QWidget *parent = nullptr);
};

class ThirdLabel : public SlicedTitleLabel
{
    Q_OBJECT

public:
    explicit ThirdLabel(QWidget *parent = nullptr);
    explicit ThirdLabel(const QString &text, QWidget *parent = nullptr);
};

class FourthLabel : public Label
{
    Q_OBJECT

public:
    explicit FourthLabel(QWidget *parent = nullptr);
    explicit FourthLabel(const QString &text, QWidget *parent = nullptr);
};

// A 2-pixel horizontal divider line.
class DividingLabel : public Label
{
    Q_OBJECT

public:
    explicit DividingLabel(QWidget *parent = nullptr);
    explicit DividingLabel(const QString &text, QWidget *parent = nullptr);
};

class PureTitleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PureTitleLabel(QWidget *parent = nullptr);
};

class NormalTextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NormalTextLabel(QWidget *parent = nullptr);
};

// A value label on a transparent background.
class TransParentLabel : public QLabel, public IFieldWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit TransParentLabel(QWidget *parent = nullptr);
    explicit TransParentLabel(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text) override;
    QString text() const override { return m_labelText; }
    void setVisible(bool visible) override { QLabel::setVisible(visible); }
    bool isVisible() const override { return QLabel::isVisible(); }
    void setEnabled(bool enabled) override { QLabel::setEnabled(enabled); }
    bool isEnabled() const override { return QLabel::isEnabled(); }

signals:
    void textChanged();

private:
    QString m_labelText;
};

class GridContextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit GridContextLabel(QWidget *parent = nullptr);
};

// Sets a label's text whatever its class: QLabel::setText is not virtual, so a
// toolkit label reached through QLabel * must be given its text through its
// own setText (a sliced title label shows it in its inner label only).
void setLabelText(QLabel *label, const QString &text);

// A label for a value that every frame may change. It draws its text as a
// QLabel does (the style's item text in its contents, left and centred
// vertically), but a new text repaints the label alone: QLabel::setText has
// its parents' layouts laid out again, up to the main window, with every new
// value. Its size hint fits the widest text it has shown in its font, so a
// narrower value lays out nothing and a wider one once.
class ValueLabel : public QFrame
{
    Q_OBJECT

public:
    explicit ValueLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The sum of the characters' advances: a text's shaped advance differs
    // from it by its kerning alone, and shaping each new value to measure it
    // cost about 4 % of the IEC display's frame.
    int advanceOf(const QString &text) const;

    QString m_text;
    QFontMetrics m_metrics;
    // The size of the widest text shown in the font in force.
    QSize m_widestText;
};

// A frame that draws nothing.
class Frame : public QFrame
{
    Q_OBJECT

public:
    explicit Frame(QWidget *parent = nullptr);
};
