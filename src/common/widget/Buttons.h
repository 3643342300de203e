#pragma once

#include "IFieldWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPair>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

class QLabel;

// (button id, flag): the value of the groups' "enabledIndex" and of the check
// box group's "index".
using ButtonIdFlag = QPair<int, bool>;
// Qt declares QPair of registered types itself; the groups register it by name.

// A push button that reports every left release through clickedChanged; a
// checkable one toggles "isClicked" first.
class Button : public QPushButton, public IFieldWidget
{
    Q_OBJECT
    Q_PROPERTY(bool isClicked READ isClicked WRITE setClicked NOTIFY clickedChanged)
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)

public:
    static constexpr int FixedWidth = 100;
    static constexpr int FixedHeight = 25;

    explicit Button(QWidget *parent = nullptr);
    explicit Button(const QString &text, QWidget *parent = nullptr);

    bool isClicked() const { return m_isClicked; }
    void setClicked(bool clicked);

    void setText(const QString &text) override { QPushButton::setText(text); }
    QString text() const override { return QPushButton::text(); }
    using QPushButton::setVisible;
    using QPushButton::isVisible;
    void setStyleSheetJson(const QString &styleSheet) override { setStyleSheet(styleSheet); }
    QString styleSheetJson() const override { return styleSheet(); }
    void setStyleName(const QString &name) override { m_styleName = name; }
    QString styleName() const override { return m_styleName; }
    QVariant defaultValue() const override { return isDefault(); }
    void setDefault(const QVariant &value) override { QPushButton::setDefault(value.toBool()); }
    void setEnabled(bool enabled) override { QPushButton::setEnabled(enabled); }
    bool isEnabled() const override { return QPushButton::isEnabled(); }

signals:
    void clickedChanged(bool checked = false);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_isClicked = false;
    QString m_styleName;
};

class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(QWidget *parent = nullptr);
};

// An on/off button; every change of "isChecked" and every click reports switchState.
class Switch : public QPushButton, public IFieldWidget
{
    Q_OBJECT
    Q_PROPERTY(bool isChecked READ isChecked WRITE setSwitchChecked)

public:
    static constexpr int FixedWidth = 88;
    static constexpr int FixedHeight = 22;

    explicit Switch(QWidget *parent = nullptr);

    void setSwitchChecked(bool checked);

    void setText(const QString &) override {}
    QString text() const override { return QString(); }
    void setVisible(bool visible) override { QPushButton::setVisible(visible); }
    bool isVisible() const override { return QPushButton::isVisible(); }
    void setStyleSheetJson(const QString &styleSheet) override { setStyleSheet(styleSheet); }
    QString styleSheetJson() const override { return styleSheet(); }
    QVariant defaultValue() const override { return isChecked(); }
    void setDefault(const QVariant &value) override { setSwitchChecked(value.toBool()); }
    void setEnabled(bool enabled) override { QPushButton::setEnabled(enabled); }
    bool isEnabled() const override { return QPushButton::isEnabled(); }

    // Swallows every event of an object that installs the switch as its filter.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void switchState(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class CheckBox : public QCheckBox, public IFieldWidget
{
    Q_OBJECT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)

public:
    explicit CheckBox(QWidget *parent = nullptr);
    explicit CheckBox(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text) override { QCheckBox::setText(text); }
    QString text() const override { return QCheckBox::text(); }
    void setVisible(bool visible) override { QCheckBox::setVisible(visible); }
    bool isVisible() const override { return QCheckBox::isVisible(); }
    void setStyleName(const QString &name) override { m_styleName = name; }
    QString styleName() const override { return m_styleName; }
    QVariant defaultValue() const override { return isChecked(); }
    void setDefault(const QVariant &value) override { setChecked(value.toBool()); }
    void setEnabled(bool enabled) override { QCheckBox::setEnabled(enabled); }
    bool isEnabled() const override { return QCheckBox::isEnabled(); }

private:
    QString m_styleName;
};

class CheckBoxRadio : public QCheckBox, public IFieldWidget
{
    Q_OBJECT

public:
    explicit CheckBoxRadio(QWidget *parent = nullptr);
    explicit CheckBoxRadio(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text) override { QCheckBox::setText(text); }
    QString text() const override { return QCheckBox::text(); }
    using QCheckBox::setVisible;
    using QCheckBox::isVisible;
    QVariant defaultValue() const override { return isChecked(); }
    void setDefault(const QVariant &value) override { setChecked(value.toBool()); }
    void setEnabled(bool enabled) override { QCheckBox::setEnabled(enabled); }
    bool isEnabled() const override { return QCheckBox::isEnabled(); }
};

class CheckBoxNormal : public QCheckBox
{
    Q_OBJECT

public:
    explicit CheckBoxNormal(QWidget *parent = nullptr);
};

// An on/off switch drawn by its indicator images alone.
class CheckBoxOnOff : public QCheckBox
{
    Q_OBJECT

public:
    explicit CheckBoxOnOff(QWidget *parent = nullptr);
};

// A 24 x 24 toggle between a minus and an add symbol.
class CheckBoxAddDiv : public QCheckBox
{
    Q_OBJECT

public:
    explicit CheckBoxAddDiv(QWidget *parent = nullptr);
};

class RadioButton : public QRadioButton, public IFieldWidget
{
    Q_OBJECT
    Q_PROPERTY(bool clicked READ isClickedFlag WRITE setClickedFlag)
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)

public:
    explicit RadioButton(QWidget *parent = nullptr);
    explicit RadioButton(const QString &text, QWidget *parent = nullptr);

    bool isClickedFlag() const { return m_clicked; }
    void setClickedFlag(bool clicked);
    // Measured with the button's own look (its 27-px indicator), which a
    // layout asking before the first show would otherwise miss.
    QSize sizeHint() const override;

    void setText(const QString &text) override { QRadioButton::setText(text); }
    QString text() const override { return QRadioButton::text(); }
    void setVisible(bool visible) override { QRadioButton::setVisible(visible); }
    bool isVisible() const override { return QRadioButton::isVisible(); }
    void setStyleName(const QString &name) override { m_styleName = name; }
    QString styleName() const override { return m_styleName; }
    QVariant defaultValue() const override { return isChecked(); }
    void setDefault(const QVariant &value) override { setChecked(value.toBool()); }
    void setEnabled(bool enabled) override { QRadioButton::setEnabled(enabled); }
    bool isEnabled() const override { return QRadioButton::isEnabled(); }

signals:
    void buttonClicked();

private:
    bool m_clicked = false;
    QString m_styleName;
};

// A radio button that shows a small picture instead of a text.
class IconRadioButton : public RadioButton
{
    Q_OBJECT
    Q_PROPERTY(QString iconPathRadio READ iconPathRadio WRITE setIconPathRadio)

public:
    static constexpr int FixedWidth = 65;

    explicit IconRadioButton(QWidget *parent = nullptr);

    QString iconPathRadio() const override;
    void setIconPathRadio(const QString &path) override;

private:
    QLabel *m_iconLabel;
};

// Turns the clicks of its radio buttons into indexChanged(id); "index" checks
// a button by id.
class RadioButtonGroup : public QButtonGroup
{
    Q_OBJECT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(bool enabled READ isGroupEnabled WRITE setGroupEnabled)
    Q_PROPERTY(QVariant enabledIndex READ enabledIndex WRITE setEnabledIndex)

public:
    explicit RadioButtonGroup(QObject *parent = nullptr);

    static constexpr int NoChoice = -1;

    int index() const { return m_currentIndex; }
    void setIndex(int id);
    // A hidden button of the group that is checked for the index -1, so that
    // no visible choice shows checked; the group itself cannot give a button
    // that id.
    void setNeutralButton(QAbstractButton *button);
    bool isGroupEnabled() const { return m_groupEnabled; }
    void setGroupEnabled(bool enabled);
    QVariant enabledIndex() const { return 1; }
    void setEnabledIndex(const QVariant &value);

signals:
    void indexChanged(int index);

private slots:
    void onButtonGroupClicked(int id);

private:
    int m_currentIndex = -1;
    bool m_groupEnabled = true;
    QAbstractButton *m_neutralButton = nullptr;
};

// Reports each click of its check boxes as indexChanged(id, checked); "index"
// reads how many of its boxes are checked.
class CheckBoxGroup : public QButtonGroup
{
    Q_OBJECT
    Q_PROPERTY(QVariant index READ index WRITE setIndex)
    Q_PROPERTY(bool enabled READ isGroupEnabled WRITE setGroupEnabled)
    Q_PROPERTY(QVariant enabledIndex READ enabledIndex WRITE setEnabledIndex)

public:
    explicit CheckBoxGroup(QObject *parent = nullptr);

    QVariant index() const { return m_checkedIds.size(); }
    void setIndex(const QVariant &value);
    bool isGroupEnabled() const { return m_groupEnabled; }
    void setGroupEnabled(bool enabled);
    QVariant enabledIndex() const { return 1; }
    void setEnabledIndex(const QVariant &value);

signals:
    void indexChanged(int index, bool checked);

private slots:
    void onButtonGroupClicked(int id);

private:
    QSet<int> m_checkedIds;
    bool m_groupEnabled = true;
};
