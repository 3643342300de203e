#pragma once

#include <QString>

class QLineEdit;
class QValidator;
class QWidget;

// A file name the explorer lets the user type: 1 to 100 characters, none of
// the nine the file systems refuse.
namespace FileNameRule {
constexpr int MaximumLength = 100;
QString pattern();
// Whether a name a server lists stands for one entry of its folder: not
// empty, not "." or "..", and without "/", so that it cannot lead elsewhere.
bool isPlainEntryName(const QString &name);
// The in-place rename editor of both file views.
QLineEdit *createNameEditor(QWidget *parent, const QValidator *validator);
} // namespace FileNameRule
