/*
 * Moves a control's attributes to and from a field by Qt property names. readFrom() binds the
 * field and hands its attributes to the setters; applyTo() asks the getters and writes into
 * whichever field it is given, bound or not. The control's value goes through the one widget
 * property named at construction.
 */
#include "IFieldWidget.h"

#include "IField.h"

IFieldWidget::IFieldWidget(QObject *widget, const char *valueProperty)
    : m_widget(widget), m_valueProperty(valueProperty)
{
}

bool IFieldWidget::readFrom(QObject *field)
{
    if (!field)
        return false;
    m_field = field;
    // The attributes are taken over but not the field's value. A property the field does not have
    // arrives as an invalid variant, so a missing "enabled" reads as false and a missing
    // "maxLength" as 0.
    setEnabled(field->property("enabled").toBool());
    setMin(field->property("min"));
    setMax(field->property("max"));
    setStep(field->property("step"));
    setDefault(field->property("default"));
    setChoiceTexts(field->property("choiceTexts").toList());
    setText(field->property("text").toString());
    setVisible(field->property("visible").toBool());
    setStyleSheetJson(field->property("styleSheetJson").toString());
    setMaxLength(field->property("maxLength").toInt());
    setReadOnly(field->property("isReadOnly").toBool());
    setInputMethodEnabled(field->property("inputMethodEnabled").toBool());
    setCharLimit(field->property("charLimit").toString());
    setFixedSizeJson(field->property("fixedSizeJson").toString());
    setStyleName(field->property("styleName").toString());
    setIconPathRadio(field->property("iconPathRadio").toString());
    return false;
}

bool IFieldWidget::applyTo(QObject *field)
{
    auto *typedField = qobject_cast<IField *>(field);
    if (!typedField)
        return false;
    // The value goes to channel 0, and only its acceptance is answered; the attributes below are
    // written even when it is refused.
    const bool accepted = typedField->setData(0, 0, value(), FieldDataRole);
    field->setProperty("enabled", isEnabled());
    field->setProperty("max", max());
    field->setProperty("min", min());
    field->setProperty("step", step());
    field->setProperty("default", defaultValue());
    field->setProperty("choiceTexts", choiceTexts());
    field->setProperty("text", text());
    field->setProperty("visible", isVisible());
    field->setProperty("styleSheetJson", styleSheetJson());
    field->setProperty("maxLength", maxLength());
    field->setProperty("isReadOnly", isReadOnly());
    field->setProperty("inputMethodEnabled", inputMethodEnabled());
    field->setProperty("charLimit", charLimit());
    field->setProperty("fixedSizeJson", fixedSizeJson());
    field->setProperty("styleName", styleName());
    field->setProperty("iconPathRadio", iconPathRadio());
    return accepted;
}

QVariant IFieldWidget::value() const
{
    // Without a widget or a value property the answer is an invalid variant, which applyTo()
    // passes on to the field.
    if (!m_widget || !m_valueProperty)
        return QVariant();
    return m_widget->property(m_valueProperty);
}

void IFieldWidget::setValue(const QVariant &value)
{
    if (m_widget && m_valueProperty)
        m_widget->setProperty(m_valueProperty, value);
}
