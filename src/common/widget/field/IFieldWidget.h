#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The control side of the field binding, inherited by every styled control
// beside its Qt widget class. The defaults keep it usable on a control that
// supports only some attributes: getters answer a field's defaults, setters of
// unsupported attributes do nothing.
class IFieldWidget
{
public:
    static constexpr int DefaultMaxLength = 32767;

    IFieldWidget(QObject *widget, const char *valueProperty);
    virtual ~IFieldWidget() = default;

    // Binds the control to a field and takes over its attributes. Answers false.
    bool readFrom(QObject *field);
    // Writes the control's value and attributes into a field; answers whether
    // the field accepted the value.
    bool applyTo(QObject *field);
    QObject *field() const { return m_field; }

    virtual void setText(const QString &) {}
    virtual QString text() const { return QString(); }
    virtual void setVisible(bool visible) { m_visible = visible; }
    virtual bool isVisible() const { return m_visible; }
    virtual void setStyleSheetJson(const QString &) {}
    virtual QString styleSheetJson() const { return QString(); }
    virtual void setMaxLength(int) {}
    virtual int maxLength() const { return DefaultMaxLength; }
    virtual void setReadOnly(bool) {}
    virtual bool isReadOnly() const { return false; }
    virtual void setInputMethodEnabled(bool) {}
    virtual bool inputMethodEnabled() const { return true; }
    virtual QString charLimit() const { return QString(); }
    virtual void setCharLimit(const QString &) {}
    virtual void setFixedSizeJson(const QString &) {}
    virtual QString fixedSizeJson() const { return QString(); }
    virtual void setStyleName(const QString &) {}
    virtual QString styleName() const { return QString(); }
    virtual QString iconPathRadio() const { return QString(); }
    virtual void setIconPathRadio(const QString &) {}
    virtual QVariant value() const;
    virtual void setValue(const QVariant &value);
    virtual QVariant max() const { return QVariant(); }
    virtual void setMax(const QVariant &) {}
    virtual QVariant min() const { return QVariant(); }
    virtual void setMin(const QVariant &) {}
    virtual QVariant defaultValue() const { return QVariant(); }
    virtual void setDefault(const QVariant &) {}
    virtual QVariant step() const { return QVariant(); }
    virtual void setStep(const QVariant &) {}
    virtual QVariantList choiceTexts() const { return QVariantList(); }
    virtual void setChoiceTexts(const QVariantList &) {}
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual bool isEnabled() const { return m_enabled; }

private:
    QObject *m_widget;
    const char *m_valueProperty;
    QPointer<QObject> m_field;
    bool m_enabled = true;
    bool m_visible = true;
};
