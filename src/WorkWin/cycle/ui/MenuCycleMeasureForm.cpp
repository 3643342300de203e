#include "MenuCycleMeasureForm.h"

#include "CycleConfigure.h"

MenuCycleMeasureForm::MenuCycleMeasureForm(QWidget *parent)
    : MenuCycleMeasureBase(parent)
{
    setObjectName(QStringLiteral("MenuCycleMeasureForm"));
    initUi();
    retranslate();
}

void MenuCycleMeasureForm::initUi() {}

void MenuCycleMeasureForm::initConnections() {}

int MenuCycleMeasureForm::menuType() const
{
    return CycleConfigure::FormConfig;
}

void MenuCycleMeasureForm::initForm()
{
    refreshFromConfig();
}

void MenuCycleMeasureForm::refreshFromConfig() {}

void MenuCycleMeasureForm::retranslate()
{
    setWindowTitle(tr("Form"));
}
