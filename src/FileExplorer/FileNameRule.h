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
// The in-place rename editor of both file views.
QLineEdit *createNameEditor(QWidget *parent, const QValidator *validator);
} // namespace FileNameRule
