/*
 * Implements the push buttons, switches, check boxes and radio buttons, and the two groups that
 * turn button clicks into id-based signals. User clicks arrive through Qt's clicked or idClicked
 * signals, or the release handler, and are passed on as the control's own signal. Values set from
 * code take a separate path through the property setters, which differ in whether they report:
 * some only on a change, one on every call, one not at all. Both groups share the helpers that
 * enable a single button or all of them.
 */
#include "Buttons.h"

#include "WidgetLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr QSize IconLabelSize(18, 9);
constexpr int IconLabelLeftMargin = 22;

// The on/off pictures shared by the two switch controls.
// The program's push-button backgrounds, held by the button itself: a page
// that sets one background for everything on it would otherwise put the
// button's white (or, disabled, pale) text on that page colour.
const char ButtonBackgrounds[] = "QPushButton{background-color: #031f3b;}"
                                 "QPushButton:hover{background-color: #0c3a62;}"
                                 "QPushButton:pressed, QPushButton:checked{background-color: #F38653;}"
                                 "QPushButton:disabled{background-color: #4a4a4a;}";
// The radio button's indicator and the space before its text, as its style sheet sets them.
constexpr int IndicatorWidth = 27;
constexpr int IndicatorSpacing = 2;
const char SwitchOffPicture[] = "://Switch/switch_off.png";
const char SwitchOnPicture[] = "://Switch/switch_on.png";
const char SwitchOffDisabledPicture[] = "://Switch/switch_off_disabled.png";
const char SwitchOnDisabledPicture[] = "://Switch/switch_on_disabled.png";

const char *switchPicture(bool on, bool enabled)
{
    if (enabled)
        return on ? SwitchOnPicture : SwitchOffPicture;
    return on ? SwitchOnDisabledPicture : SwitchOffDisabledPicture;
}

// Gives the pair the name QPair<int,bool> in Qt's meta-type system, so a lookup by that name finds
// it. Both group constructors call this; registering the same type again is harmless.
void registerButtonIdFlag()
{
    qRegisterMetaType<ButtonIdFlag>("QPair<int,bool>");
}

// A value that does not hold (id, flag) counts as (0, false).
ButtonIdFlag toIdFlag(const QVariant &value)
{
    return value.canConvert<ButtonIdFlag>() ? value.value<ButtonIdFlag>() : ButtonIdFlag(0, false);
}

void enableButtons(QButtonGroup *group, bool enabled)
{
    // Reaches only the buttons in the group at this moment; one added later keeps its own enabled
    // state.
    for (QAbstractButton *button : group->buttons())
        button->setEnabled(enabled);
}

// An id that no button has is ignored. A value that is not a pair arrives as (0, false) and so
// disables button 0, if the group has one.
void enableButton(QButtonGroup *group, const QVariant &value)
{
    const ButtonIdFlag idFlag = toIdFlag(value);
    if (QAbstractButton *button = group->button(idFlag.first))
        button->setEnabled(idFlag.second);
}

} // namespace

Button::Button(QWidget *parent)
    : Button(QString(), parent)
{
}

Button::Button(const QString &text, QWidget *parent)
    : QPushButton(text, parent), IFieldWidget(this, "isClicked")
{
    setFixedSize(FixedWidth, FixedHeight);
    setFont(WidgetLook::font(WidgetLook::SmallPixelSize, true));
    // This is the widget's own style sheet, so a later setStyleSheetJson replaces these
    // backgrounds altogether instead of adding to them.
    setStyleSheet(QLatin1String(ButtonBackgrounds));
}

// Setting the value already held emits nothing, which keeps two properties bound to each other
// from signalling in a circle. Only the flag changes; the checked state of the QPushButton stays
// as it is.
void Button::setClicked(bool clicked)
{
    if (clicked == m_isClicked)
        return;
    m_isClicked = clicked;
    emit clickedChanged(m_isClicked);
}

void Button::mouseReleaseEvent(QMouseEvent *event)
{
    // Other mouse buttons are ignored, so the event can travel on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (isCheckable())
        m_isClicked = !m_isClicked;
    // Emitted before the base class handles the release, so receivers run ahead of Qt's own
    // clicked signal and still see the old isChecked(). A button that is not checkable reports its
    // flag unchanged.
    emit clickedChanged(m_isClicked);
    QPushButton::mouseReleaseEvent(event);
}

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/sys/normalBtn.png); color:white; font-size:12px}"
        "                QPushButton:pressed{border-image:url(:/sys/pressedBtn.png)}"
        "                QPushButton:disabled{border-image:url(:/Button/button_disabled.png)}"));
}

Switch::Switch(QWidget *parent)
    : QPushButton(parent), IFieldWidget(this, "isChecked")
{
    setCheckable(true);
    // The clicked signal comes from user clicks and not from setChecked, so setSwitchChecked has
    // to emit switchState itself.
    connect(this, &QPushButton::clicked, this, &Switch::switchState);
    setFixedSize(FixedWidth, FixedHeight);
    // Without a focus policy, pressing the switch leaves the keyboard focus in the field that has
    // it.
    setFocusPolicy(Qt::NoFocus);
    setFont(WidgetLook::font(WidgetLook::SmallPixelSize, true));
}

// Reports on every call, even when the state stays the same; setDefault comes through here and
// therefore reports too.
void Switch::setSwitchChecked(bool checked)
{
    setChecked(checked);
    emit switchState(isChecked());
}

bool Switch::eventFilter(QObject *, QEvent *)
{
    return true;
}

void Switch::paintEvent(QPaintEvent *)
{
    // The on/off picture at the left, as an on/off check box shows its
    // indicator, shrunk to the height when it is taller; a page's style sheet
    // for the switch does not take it away.
    const QPixmap picture(QLatin1String(switchPicture(isChecked(), isEnabled())));
    // A picture that cannot be loaded leaves the switch blank, since the base class painting is
    // not called.
    if (picture.isNull())
        return;
    QSize size = picture.size();
    // Scales down in proportion and only when the picture does not fit: 100 x 44 on the 88 x 22
    // switch becomes 50 x 22. A 40 x 18 picture keeps its size and is centred vertically, starting
    // at y = (22 - 18) / 2 = 2.
    if (size.height() > height() || size.width() > width())
        size.scale(this->size(), Qt::KeepAspectRatio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, (height() - size.height()) / 2), size), picture);
}

CheckBox::CheckBox(QWidget *parent)
    : CheckBox(QString(), parent)
{
}

CheckBox::CheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent), IFieldWidget(this, "checked")
{
    setFont(WidgetLook::font());
}

CheckBoxRadio::CheckBoxRadio(QWidget *parent)
    : CheckBoxRadio(QString(), parent)
{
}

CheckBoxRadio::CheckBoxRadio(const QString &text, QWidget *parent)
    : QCheckBox(text, parent), IFieldWidget(this, "checked")
{
    setFont(WidgetLook::font(WidgetLook::SmallPixelSize, true));
}

CheckBoxNormal::CheckBoxNormal(QWidget *parent)
    : QCheckBox(parent)
{
    setStyleSheet(QStringLiteral(
        "QCheckBox{min-height:23px; min-width:60px; font-size:12px;}"
        "                QCheckBox::indicator:unchecked {image: url(://CheckBox/checkbox_normal.png);}"
        "                QCheckBox::indicator:checked {image: url(://CheckBox/checkbox_selected.png);}"
        "                QCheckBox::indicator:unchecked:disabled  {image: url(://CheckBox/checkbox_disabled.png);}"
        "                QCheckBox::indicator:checked:disabled {image: url(://CheckBox/checkbox_selected_disabled.png);}"));
}

CheckBoxOnOff::CheckBoxOnOff(QWidget *parent)
    : QCheckBox(parent)
{
    // The pictures fill the places in the order off, on, off disabled, on disabled. They are the
    // ones Switch paints, so both controls change together when a picture constant changes.
    setStyleSheet(QStringLiteral("QCheckBox{min-height:23px; min-width:109px; font-size:12px;}"
                                 "                QCheckBox::indicator:unchecked {image: url(%1);}"
                                 "                QCheckBox::indicator:checked {image: url(%2);}"
                                 "                QCheckBox::indicator:unchecked:disabled  {image: url(%3);}"
                                 "                QCheckBox::indicator:checked:disabled {image: url(%4);}")
                      .arg(QLatin1String(SwitchOffPicture), QLatin1String(SwitchOnPicture),
                           QLatin1String(SwitchOffDisabledPicture), QLatin1String(SwitchOnDisabledPicture)));
}

CheckBoxAddDiv::CheckBoxAddDiv(QWidget *parent)
    : QCheckBox(parent)
{
    setStyleSheet(QStringLiteral(
        "QCheckBox{border-radius:5px; min-width:24px; max-width:24px; min-height:24px; max-height:24px; font-size:12px;}"
        "                QCheckBox::indicator:unchecked{image: url(:/Measure/-.png)}"
        "                QCheckBox::indicator:checked{image: url(:/Measure/Wiring_add.png)}"));
}

RadioButton::RadioButton(QWidget *parent)
    : RadioButton(QString(), parent)
{
}

RadioButton::RadioButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent), IFieldWidget(this, "clicked")
{
    connect(this, &QRadioButton::clicked, this, &RadioButton::buttonClicked);
    // The spacing of 2px and the indicator width of 27px are repeated in IndicatorSpacing and
    // IndicatorWidth, which sizeHint adds up; change them together, or texts get cut off or gain
    // empty space.
    setStyleSheet(QStringLiteral(
        "QRadioButton{font-size:12px; spacing:2px;}"
        "                QRadioButton::indicator:unchecked {image: url(://RadioButton/RadioOff.png);}"
        "                QRadioButton::indicator:checked {image: url(://RadioButton/RadioOn.png);}"
        "                QRadioButton::indicator:unchecked:disabled {image: url(://RadioButton/RadioDisabled.png);}"
        "                QRadioButton::indicator:checked:disabled {image: url(://RadioButton/RadioOnDisabled.png);}"
        "                QRadioButton::indicator{color:rgb(35, 53, 65); min-width: 27px; max-width: 27px; "
        "min-height: 29px; max-height: 29px; }"));
}

QSize RadioButton::sizeHint() const
{
    // Applies the style sheet first, so that the text is measured in its 12px font even before the
    // button has been shown.
    ensurePolished();
    // The style sheet's indicator size does not reach the style's measure;
    // the text starts after the indicator and its spacing.
    const int textWidth = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    QSize hint = QRadioButton::sizeHint();
    // Only ever widens the hint: a text 40 px wide needs at least 27 + 2 + 40 = 69 px, and a
    // larger hint from the style is kept.
    hint.setWidth(std::max(hint.width(), IndicatorWidth + IndicatorSpacing + textWidth));
    return hint;
}

// Emits buttonClicked for a change in either direction, to false as well as to true. The flag is
// separate from the checked state: a user click emits the same signal without touching the flag.
void RadioButton::setClickedFlag(bool clicked)
{
    if (clicked == m_clicked)
        return;
    m_clicked = clicked;
    emit buttonClicked();
}

IconRadioButton::IconRadioButton(QWidget *parent)
    : RadioButton(QString(), parent), m_iconLabel(new QLabel(this))
{
    m_iconLabel->setFixedSize(IconLabelSize);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(IconLabelLeftMargin, 0, 0, 0);
    layout->addWidget(m_iconLabel);
    // The width is fixed because the button has no text from which sizeHint could derive a useful
    // one.
    setFixedWidth(FixedWidth);
}

QString IconRadioButton::iconPathRadio() const
{
    return m_iconLabel->styleSheet();
}

void IconRadioButton::setIconPathRadio(const QString &path)
{
    m_iconLabel->setStyleSheet(QStringLiteral("border-image:url(%1);").arg(path));
}

RadioButtonGroup::RadioButtonGroup(QObject *parent)
    : QButtonGroup(parent)
{
    registerButtonIdFlag();
    // Qt emits idClicked for user clicks only, so the setChecked call in setIndex does not come
    // back through the slot, and setIndex emits indexChanged on its own.
    connect(this, &QButtonGroup::idClicked, this, &RadioButtonGroup::onButtonGroupClicked);
}

// Reports every click, including one on the button already chosen, whereas setIndex reports only a
// new id.
void RadioButtonGroup::onButtonGroupClicked(int id)
{
    m_currentIndex = id;
    emit indexChanged(id);
}

void RadioButtonGroup::setNeutralButton(QAbstractButton *button)
{
    // The button must belong to the group, because the group's exclusivity is what unchecks the
    // visible choice when this one is checked. It gets an automatic negative id from Qt, so
    // setIndex finds it through the stored pointer.
    addButton(button);
    button->hide();
    m_neutralButton = button;
}

void RadioButtonGroup::setIndex(int id)
{
    QAbstractButton *target = id == NoChoice ? m_neutralButton : button(id);
    // An unknown id, or -1 without a neutral button, leaves both the checked button and the
    // current index as they were.
    if (!target)
        return;
    // Done before the comparison, so the right button is checked even when the index is already
    // current. With index 2, setIndex(2) checks button 2 again silently, while setIndex(0) stores
    // 0 and emits it.
    target->setChecked(true);
    if (id == m_currentIndex)
        return;
    m_currentIndex = id;
    emit indexChanged(id);
}

void RadioButtonGroup::setGroupEnabled(bool enabled)
{
    enableButtons(this, enabled);
    // Remembers the last group-wide setting only; setEnabledIndex changes single buttons without
    // updating it.
    m_groupEnabled = enabled;
}

void RadioButtonGroup::setEnabledIndex(const QVariant &value)
{
    enableButton(this, value);
}

CheckBoxGroup::CheckBoxGroup(QObject *parent)
    : QButtonGroup(parent)
{
    registerButtonIdFlag();
    connect(this, &QButtonGroup::idClicked, this, &CheckBoxGroup::onButtonGroupClicked);
}

void CheckBoxGroup::onButtonGroupClicked(int id)
{
    QAbstractButton *clicked = button(id);
    if (!clicked)
        return;
    // The box has already toggled when the click is reported, so this is its new state.
    const bool checked = clicked->isChecked();
    if (checked)
        m_checkedIds.insert(id);
    else
        m_checkedIds.remove(id);
    emit indexChanged(id, checked);
}

// Takes an (id, flag) pair and, unlike the radio group's setter, emits no signal. The ids form a
// set, so setting (3, true) twice still counts as one checked box. A value that is not a pair
// counts as (0, false) and unchecks box 0, if there is one.
void CheckBoxGroup::setIndex(const QVariant &value)
{
    const ButtonIdFlag idFlag = toIdFlag(value);
    QAbstractButton *target = button(idFlag.first);
    if (!target)
        return;
    target->setChecked(idFlag.second);
    if (idFlag.second)
        m_checkedIds.insert(idFlag.first);
    else
        m_checkedIds.remove(idFlag.first);
}

void CheckBoxGroup::setGroupEnabled(bool enabled)
{
    enableButtons(this, enabled);
    m_groupEnabled = enabled;
}

void CheckBoxGroup::setEnabledIndex(const QVariant &value)
{
    enableButton(this, value);
}
