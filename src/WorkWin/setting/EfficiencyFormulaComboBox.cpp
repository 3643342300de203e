/*
 * Puts a styled item box together from a read-only line edit and a list widget, and passes the
 * user's choices on as sigCurrentTextChanged. The list widget supplies both the model and the
 * popup view; a choice goes through onActivated, where emitEnabled decides whether it is reported.
 */
#include "EfficiencyFormulaComboBox.h"

#include "WidgetLook.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

const char EditStyle[] = "QLineEdit{border-width: 1px; border-radius: 4px; background:transparent;}"
                         "QLineEdit:disabled{background-color: #a8c7d3; color: #3c4b55;}QLineEdit:enabled{background-color: #031f3b;}";
const char BoxStyle[] =
    "QComboBox{border-width: 1px; border-radius: 4px; color: white; background-color: #031f3b;}"
    "QComboBox::drop-down:enabled{border-image:url(:/Others/ComBobox.png);width: 20px;}"
    "QComboBox::drop-down:disabled{border-image:url(:/Others/ComBobox_disabled.png);width: 20px;}";
const char ListStyle[] =
    "QListWidget{border-width: 1px; border-color: #158fc0; border-radius: 3px;color:white; "
    "background-color: #363636; padding-top:8px; padding-bottom:8px;padding-left:5px; padding-right:5px; "
    "outline:0px; border-style:solid; }QListWidget::item{border-radius: 5px; margin-right:10px;margin-top:2px; "
    "margin-bottom:2px;}QListWidget::item:selected{background: #F38653;}";

} // namespace

EfficiencyFormulaComboBox::EfficiencyFormulaComboBox(QWidget *parent)
    : QComboBox(parent)
    , listView(new QListWidget)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setEditable(true);
    setMaxVisibleItems(VisibleItems);
    auto *edit = new QLineEdit(this);
    // The line edit supplies the centring, which a plain combo box does not offer; read-only keeps
    // the user from typing a text that is not an item.
    edit->setReadOnly(true);
    edit->setAlignment(WidgetLook::Centred);
    edit->setStyleSheet(QLatin1String(EditStyle));
    setLineEdit(edit);
    setStyleSheet(QLatin1String(BoxStyle));
    listView->setStyleSheet(QLatin1String(ListStyle) + QLatin1String(WidgetLook::ListScrollBarStyle));
    // The model goes in before the view, since a convenience view such as QListWidget must already
    // share the box's model when it is set.
    setModel(listView->model());
    setView(listView);
    connect(this, &QComboBox::textActivated, this, &EfficiencyFormulaComboBox::onActivated);
}

EfficiencyFormulaComboBox::~EfficiencyFormulaComboBox()
{
    // This runs before the QComboBox part is destroyed, so the list leaves its parent first and is
    // not deleted twice.
    delete listView;
}

void EfficiencyFormulaComboBox::onActivated(const QString &text)
{
    if (emitEnabled)
        emit sigCurrentTextChanged(text);
}
