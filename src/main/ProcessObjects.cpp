/*
 * Keeps process-wide pointers and a number behind getter and setter pairs. The setters just store
 * what they are given, without taking ownership, and a getter returns nullptr (or 0) until its
 * setter has run.
 */
#include "ProcessObjects.h"

namespace {
int g_instanceNumber = 0;
MainWindow *g_mainWindow = nullptr;
Ui_MainWindow *g_mainWindowForm = nullptr;
connectwidgetForm *g_connectionDialog = nullptr;
}

namespace ProcessObjects {

int instanceNumber() { return g_instanceNumber; }
void setInstanceNumber(int number) { g_instanceNumber = number; }

MainWindow *mainWindow() { return g_mainWindow; }
void setMainWindow(MainWindow *window) { g_mainWindow = window; }

Ui_MainWindow *mainWindowForm() { return g_mainWindowForm; }
void setMainWindowForm(Ui_MainWindow *form) { g_mainWindowForm = form; }

connectwidgetForm *connectionDialog() { return g_connectionDialog; }
void setConnectionDialog(connectwidgetForm *dialog) { g_connectionDialog = dialog; }

} // namespace ProcessObjects
