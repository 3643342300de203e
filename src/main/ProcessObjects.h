#pragma once

// The analyzer's element, wiring-group and motor objects are process-wide too.
#include "SystemObjects.h"

class MainWindow;
class Ui_MainWindow;
class connectwidgetForm;

// Process-wide objects of one running copy, set once while the program starts
// and kept until it exits. Other areas reach the main window and its form
// through these.
namespace ProcessObjects {

// This copy's number (1 to 4 under the launcher, higher when a copy is
// restarted); 0 before the counter was claimed.
int instanceNumber();
void setInstanceNumber(int number);

MainWindow *mainWindow();
void setMainWindow(MainWindow *window);

// The widget pointers of the main window's form; filled by the main window.
Ui_MainWindow *mainWindowForm();
void setMainWindowForm(Ui_MainWindow *form);

connectwidgetForm *connectionDialog();
void setConnectionDialog(connectwidgetForm *dialog);

} // namespace ProcessObjects
