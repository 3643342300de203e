/*
 * Builds the typed-name pattern, checks listed names and makes the rename editor.
 */
#include "FileNameRule.h"

#include <QLineEdit>

namespace FileNameRule {

QString pattern()
{
    return QStringLiteral("[^\\\\/:*?\"<>|]{1,%1}").arg(MaximumLength);
}

bool isPlainEntryName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/'));
}

QLineEdit *createNameEditor(QWidget *parent, const QValidator *validator)
{
    auto *editor = new QLineEdit(parent);
    // The line edit does not own the validator, so the caller must keep it alive.
    editor->setValidator(validator);
    return editor;
}

} // namespace FileNameRule
