#pragma once

#include "IFieldWidget.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

class QLineEdit;
class QListWidget;

// A pick list driven by name: "choiceTexts" fills it, "currItem" selects by
// text, and a user's pick is reported with the picked text. It is editable
// only to show the current text centred in a read-only line edit.
class ComboBox : public QComboBox, public IFieldWidget
{
    Q_OBJECT
    Q_PROPERTY(QString currItem READ text WRITE setText NOTIFY currItemChanged)
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)
    Q_PROPERTY(QVariantList choiceTexts READ choiceTexts WRITE setChoiceTexts)

public:
    static constexpr int VisibleItems = 10;

    explicit ComboBox(QWidget *parent = nullptr);

    void setText(const QString &text) override;
    QString text() const override { return currentText(); }
    void setVisible(bool visible) override { QComboBox::setVisible(visible); }
    bool isVisible() const override { return QComboBox::isVisible(); }
    void setStyleName(const QString &name) override { m_styleName = name; }
    QString styleName() const override { return m_styleName; }
    QVariant max() const override { return maxVisibleItems(); }
    void setMax(const QVariant &value) override { setMaxVisibleItems(value.toInt()); }
    QVariantList choiceTexts() const override;
    void setChoiceTexts(const QVariantList &texts) override;
    void setEnabled(bool enabled) override { QComboBox::setEnabled(enabled); }
    bool isEnabled() const override { return QComboBox::isEnabled(); }

    QListWidget *listView() const { return m_listView; }

    // Styles the drop-down list the first time it opens: a list styled at
    // construction would be re-polished each time a page holding the box is
    // moved into its settings panel.
    void showPopup() override;

signals:
    void currItemChanged(const QString &text);

protected:
    // The wheel never changes the item; the event goes on to the parent.
    void wheelEvent(QWheelEvent *event) override;
    // A press anywhere on the box opens its list: the box draws no arrow of
    // its own, and its text is no field to type in.
    void mousePressEvent(QMouseEvent *event) override;

private:
    QListWidget *m_listView;
    QLineEdit *m_displayEdit;
    QString m_styleName;
};

class SpinBox : public QSpinBox, public IFieldWidget
{
    Q_OBJECT

public:
    explicit SpinBox(QWidget *parent = nullptr);

    using QSpinBox::value;
    using QSpinBox::setValue;
    using QSpinBox::text;
    using QSpinBox::setVisible;
    using QSpinBox::isVisible;
    using QSpinBox::setReadOnly;
    using QSpinBox::isReadOnly;
    QVariant max() const override { return maximum(); }
    void setMax(const QVariant &value) override { setMaximum(value.toInt()); }
    QVariant min() const override { return minimum(); }
    void setMin(const QVariant &value) override { setMinimum(value.toInt()); }
    QVariant step() const override { return singleStep(); }
    void setStep(const QVariant &value) override { setSingleStep(value.toInt()); }
    void setEnabled(bool enabled) override { QSpinBox::setEnabled(enabled); }
    bool isEnabled() const override { return QSpinBox::isEnabled(); }
};

class DoubleSpinBox : public QDoubleSpinBox, public IFieldWidget
{
    Q_OBJECT

public:
    explicit DoubleSpinBox(QWidget *parent = nullptr);

    using QDoubleSpinBox::value;
    using QDoubleSpinBox::setValue;
    using QDoubleSpinBox::text;
    using QDoubleSpinBox::setVisible;
    using QDoubleSpinBox::isVisible;
    using QDoubleSpinBox::setReadOnly;
    using QDoubleSpinBox::isReadOnly;
    QVariant max() const override { return maximum(); }
    void setMax(const QVariant &value) override { setMaximum(value.toDouble()); }
    QVariant min() const override { return minimum(); }
    void setMin(const QVariant &value) override { setMinimum(value.toDouble()); }
    QVariant step() const override { return singleStep(); }
    void setStep(const QVariant &value) override { setSingleStep(value.toDouble()); }
    void setEnabled(bool enabled) override { QDoubleSpinBox::setEnabled(enabled); }
    bool isEnabled() const override { return QDoubleSpinBox::isEnabled(); }
};
