/*
 * Implements a pick list and two number fields that share the IFieldWidget interface. The pick
 * list joins a list widget, serving as both model and drop-down view, with a read-only line edit
 * that shows the choice. A user's pick and a setText call that changes the text both end in
 * currItemChanged, while setChoiceTexts refills the list silently.
 */
#include "ComboBox.h"

#include "WidgetLook.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

const char DisplayEditStyleSheet[] =
    "QLineEdit{border-width: 1px; border-top-left-radius: 4px; border-bottom-left-radius: 4px; "
    "background-color: #031f3b;}QLineEdit:disabled{border-width: 1px; border-top-left-radius: 4px; "
    "border-bottom-left-radius: 4px; background-color: #a8c7d3; color: #3c4b55;}";

// The style takes the edit's colours from the box that holds it.
const char BoxStyleSheet[] =
    "QComboBox{background-color: #031f3b;}QComboBox:disabled{background-color: #a8c7d3; color: #3c4b55;}";

const char ListStyleSheet[] =
    "QListWidget{border-width: 1px; border-color: #158fc0; border-radius: 3px;color:white; "
    "background-color: #363636; padding-top:8px; padding-bottom:8px;padding-left:5px; padding-right:5px; "
    "outline:0px; border-style:solid; }QListWidget::item{border-radius: 5px; margin-right:2px;margin-top:2px; "
    "margin-bottom:2px;}QListWidget::item:selected{background: #F38653;}";

} // namespace

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent), IFieldWidget(this, "currItem"), m_listView(new QListWidget), m_displayEdit(new QLineEdit)
{
    setEditable(true);
    setMaxVisibleItems(VisibleItems);
    m_displayEdit->setReadOnly(true);
    m_displayEdit->setAlignment(WidgetLook::Centred);
    m_displayEdit->setStyleSheet(QString::fromLatin1(DisplayEditStyleSheet));
    // Presses on the shown text reach the box, which opens its list.
    m_displayEdit->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The edit of a combo box leaves its background to the box. A page's own
    // background rule would otherwise reach the box and put the white text on it.
    setStyleSheet(QString::fromLatin1(BoxStyleSheet));
    // Replaces the edit that setEditable created; the box takes ownership of the new one.
    setLineEdit(m_displayEdit);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The model must be set before the view: setView then finds the list already on the box's
    // model and need not give it another, which a QListWidget does not allow.
    setModel(m_listView->model());
    setView(m_listView);
    // textActivated is emitted for user picks only, so setText has to emit currItemChanged itself.
    connect(this, &QComboBox::textActivated, this, &ComboBox::currItemChanged);
}

void ComboBox::showPopup()
{
    // An empty style sheet marks the first opening. The style is set before the base call, so the
    // popup is laid out with its paddings.
    if (m_listView->styleSheet().isEmpty())
        m_listView->setStyleSheet(QLatin1String(ListStyleSheet) + QLatin1String(WidgetLook::ListScrollBarStyle));
    QComboBox::showPopup();
}

void ComboBox::setText(const QString &text)
{
    if (text == currentText())
        return;
    setCurrentText(text);
    // On an editable box setCurrentText only writes the edit, so the row is chosen separately, by
    // exact and case-sensitive match.
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    emit currItemChanged(text);
}

QVariantList ComboBox::choiceTexts() const
{
    QVariantList texts;
    for (int row = 0; row < m_listView->count(); ++row)
        texts << m_listView->item(row)->text();
    return texts;
}

void ComboBox::setChoiceTexts(const QVariantList &texts)
{
    // An empty list is ignored and the present choices stay.
    if (texts.isEmpty())
        return;
    // Refilling an emptied box makes its first row current; the blocker keeps that from being
    // signalled as a change.
    const QSignalBlocker blocker(this);
    if (m_listView->count() > 0)
        m_listView->clear();
    QStringList items;
    for (const QVariant &text : texts)
        items << text.toString();
    m_listView->insertItems(0, items);
}

void ComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

void ComboBox::mousePressEvent(QMouseEvent *event)
{
    // Only the left button opens the list; other buttons keep the base behaviour.
    if (event->button() != Qt::LeftButton) {
        QComboBox::mousePressEvent(event);
        return;
    }
    showPopup();
    event->accept();
}

SpinBox::SpinBox(QWidget *parent)
    : QSpinBox(parent), IFieldWidget(this, "value")
{
    setFont(WidgetLook::font(WidgetLook::SmallPixelSize, true));
}

// Built like SpinBox, but on a base that holds double values instead of int.
DoubleSpinBox::DoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent), IFieldWidget(this, "value")
{
    setFont(WidgetLook::font(WidgetLook::SmallPixelSize, true));
}
