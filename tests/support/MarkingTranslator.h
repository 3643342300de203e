#pragma once

#include <QString>
#include <QTranslator>

// Marks every text of one translation context as "<text>", so that a test
// sees which texts went through the translator and which were left literal.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const char *context)
        : m_context(context)
    {
    }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, m_context) != 0 || !sourceText || !*sourceText)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }

private:
    const char *m_context;
};
