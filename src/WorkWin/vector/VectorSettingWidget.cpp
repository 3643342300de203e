/*
 * Lays out the vector settings form at fixed coordinates and turns the user's edits into typed
 * signals. initWidget places the controls first, translates them, and connects them last, so that
 * filling in the start values reports nothing. Changes that come from the model run through
 * fillItemBox, which cuts the item box's report while the box is altered; without that the model's
 * own update would come back to it as a user's choice. Captions are kept together with their
 * source text, so a change of language can write them again.
 */
#include "VectorSettingWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "LineEdits.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>

namespace {

constexpr int PanelWidth = 530;
constexpr int PanelHeight = 500;
constexpr int FormWidth = 507;
constexpr int FormHeight = 444;
constexpr double MinCoefficient = 0.1;
constexpr double MaxCoefficient = 100.0;
constexpr int CoefficientDigits = 4;
constexpr int CoefficientDecimals = 1;
// An id that neither screen button has, as the group numbers them 0 and 1.
constexpr int NoScreenChecked = 2;
const char *const TranslationContext = "vectorSetting";
const char *const PanelTitle = "Vector Setting";
const QStringList FirstItems = {QStringLiteral("Element1"), QStringLiteral("Element2"), QStringLiteral("Element3")};

// Creates a control as a child of the frame, which thereby owns it. The frame has no layout of its
// own, so the given rectangle is final.
template <class Control>
Control *place(QWidget *frame, const char *name, const QRect &geometry)
{
    auto *control = new Control(frame);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

VectorSettingWidget::VectorSettingWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    initWidget();
}

void VectorSettingWidget::initWidget()
{
    m_form = new QWidget(contentWidget);
    m_form->setObjectName(QStringLiteral("vectorSetting"));
    m_form->resize(FormWidth, FormHeight);
    // Equal minimum and maximum pin the width, while the height stays free for the layout.
    m_form->setMinimumWidth(FormWidth);
    m_form->setMaximumWidth(FormWidth);
    auto *formLayout = new QHBoxLayout(m_form);
    formLayout->setObjectName(QStringLiteral("horizontalLayout"));
    formLayout->setSpacing(0);
    formLayout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(m_form);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(0);
    frame->setStyleSheet(QStringLiteral("#frame{background-color: rgb(185, 212, 223);border-radius:5px;}"));
    formLayout->addWidget(frame);
    auto *contentLayout = new QHBoxLayout(contentWidget);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_form);

    // The label comes without a parent and is handed to the frame here. The text is kept as a bare
    // pointer, so it must outlive the panel, as a string literal does; the label stays blank until
    // retranslate() fills it.
    const auto caption = [this, frame](auto *label, const char *name, const char *text, const QRect &geometry) {
        label->setParent(frame);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(geometry);
        m_captions.append({label, text});
    };
    caption(new PureTitleLabel, "label", "Screen Split", QRect(15, 15, 123, 19));
    m_singleButton = place<RadioButton>(frame, "SingleRadioButton", QRect(148, 15, 89, 24));
    m_dualButton = place<RadioButton>(frame, "DualRadioButton", QRect(247, 15, 89, 24));
    place<DividingLabel>(frame, "divLabel_3", QRect(15, 44, 458, 2))->setAlignment(Qt::AlignCenter);
    caption(new PureTitleLabel, "label_2", "Numeric Display", QRect(15, 59, 123, 19));
    m_numericSwitch = place<CheckBoxOnOff>(frame, "VectorNumSwitch", QRect(148, 59, 71, 16));
    place<DividingLabel>(frame, "divLabel_4", QRect(15, 88, 458, 2))->setAlignment(Qt::AlignCenter);

    // Plot 1 from y = 103, plot 2 160 pixels lower, label numbers 3 and 8 on.
    constexpr int PlotOffset = 160;
    for (int plot = 0; plot < PlotCount; ++plot) {
        // The second plot repeats the first one's rows 160 pixels lower: its item box is at 132 +
        // 160 = 292 and its sync switch at 219 + 160 = 379, within the form's height of 444.
        const int dy = plot * PlotOffset;
        // The order matters, as the rows below pick names by position: the heading first, then a
        // caption and its control in turn for each of the four rows.
        static const char *const Names[PlotCount][9] = {
            {"label_3", "label_4", "VectorWiringType1", "label_5", "VecUScale1", "label_6", "VecIScale1", "label_7",
             "VecSyncMode1"},
            {"label_8", "label_9", "VectorWiringType2", "label_10", "VecUScale2", "label_11", "VecIScale2",
             "label_12", "VecSyncMode2"}};
        const char *const *names = Names[plot];
        caption(new FirstLabel, names[0], plot == 0 ? "Item 1" : "Item 2", QRect(15, 103 + dy, 123, 19));
        caption(new SecondLabel, names[1], "Item Number", QRect(15, 132 + dy, 123, 19));
        m_itemBoxes[plot] = place<ComboBox>(frame, names[2], QRect(148, 132 + dy, 171, 19));
        caption(new SecondLabel, names[3], "U Coefficient", QRect(15, 161 + dy, 123, 19));
        m_voltEdits[plot] = place<DoubleLineEdit>(frame, names[4], QRect(148, 161 + dy, 171, 19));
        caption(new SecondLabel, names[5], "I Coefficient", QRect(15, 190 + dy, 123, 19));
        m_currentEdits[plot] = place<DoubleLineEdit>(frame, names[6], QRect(148, 190 + dy, 171, 19));
        caption(new SecondLabel, names[7], "Sync Mode", QRect(15, 219 + dy, 123, 19));
        m_syncSwitches[plot] = place<CheckBoxOnOff>(frame, names[8], QRect(148, 219 + dy, 71, 16));
        if (plot == 0)
            place<DividingLabel>(frame, "divLabel_5", QRect(15, 248, 458, 2))->setAlignment(Qt::AlignCenter);
    }

    resize(PanelWidth, PanelHeight);
    // Needs the buttons, switches and captions in place, because it writes to them without a null
    // test.
    retranslate();

    m_screenGroup = new RadioButtonGroup(this);
    m_screenGroup->setObjectName(QStringLiteral("VectorScreen"));
    // These ids are what screenSplitChanged carries: 0 for single, 1 for dual.
    m_screenGroup->addButton(m_singleButton, 0);
    m_screenGroup->addButton(m_dualButton, 1);
    m_screenGroup->setIndex(NoScreenChecked);
    connect(m_screenGroup, &QButtonGroup::idClicked, this,
            &VectorSettingWidget::screenSplitChanged);
    // The clicked signal comes from a click, not from setChecked, so code that sets the switch
    // causes no report. The sync switches below use it for the same reason.
    connect(m_numericSwitch, &QAbstractButton::clicked, this, &VectorSettingWidget::vectorNumSwitchChanged);

    using Edited = void (VectorSettingWidget::*)();
    // The signals and slots are named per plot, so these tables let the loop below choose the
    // right one by plot index.
    const Edited voltEdited[PlotCount] = {&VectorSettingWidget::onVecUScale1ValueChanged,
                                          &VectorSettingWidget::onVecUScale2ValueChanged};
    const Edited currentEdited[PlotCount] = {&VectorSettingWidget::onVecIScale1ValueChanged,
                                             &VectorSettingWidget::onVecIScale2ValueChanged};
    using Switched = void (VectorSettingWidget::*)(bool);
    const Switched syncSwitched[PlotCount] = {&VectorSettingWidget::vecSyncMode1Changed,
                                              &VectorSettingWidget::vecSyncMode2Changed};
    for (int plot = 0; plot < PlotCount; ++plot) {
        // Filled before it is connected: the first entry added to an empty box becomes current,
        // which would otherwise be reported as a choice.
        m_itemBoxes[plot]->addItems(FirstItems);
        connectItemBox(plot);
        for (DoubleLineEdit *edit : {m_voltEdits[plot], m_currentEdits[plot]}) {
            edit->setRange(MinCoefficient, MaxCoefficient);
            edit->setMaxDigits(CoefficientDigits);
            edit->setDecimals(CoefficientDecimals);
        }
        // This signal comes on Return or when the field loses the focus, so a number still being
        // typed is not reported digit by digit.
        connect(m_voltEdits[plot], &QLineEdit::editingFinished, this, voltEdited[plot]);
        connect(m_currentEdits[plot], &QLineEdit::editingFinished, this, currentEdited[plot]);
        connect(m_syncSwitches[plot], &QAbstractButton::clicked, this, syncSwitched[plot]);
    }
}

void VectorSettingWidget::retranslate()
{
    const auto tr = [](const char *text) { return QCoreApplication::translate(TranslationContext, text); };
    m_form->setWindowTitle(tr("Form"));
    for (const auto &caption : qAsConst(m_captions))
        setLabelText(caption.first, tr(caption.second));
    m_singleButton->setText(tr("Single"));
    m_dualButton->setText(tr("Dual"));
    m_numericSwitch->setText(QString());
    for (CheckBoxOnOff *sync : m_syncSwitches)
        sync->setText(QString());
    // The title is looked up under a context of its own, unlike the captions above, so a
    // translation of it has to be filed there.
    setTitle(QCoreApplication::translate("VectorSettingWidget", PanelTitle));
}

void VectorSettingWidget::connectItemBox(int plot)
{
    // A connection to a lambda can be cut singly just through its handle, so the handle is kept
    // per plot. Calling this twice without a disconnect between would report each change twice.
    m_itemConnections[plot] = connect(m_itemBoxes[plot], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                      [this, plot](int index) {
                                          // An index of -1, for a box with nothing selected, gives
                                          // an empty text, and that would be emitted like any
                                          // other.
                                          const QString text = m_itemBoxes[plot]->itemText(index);
                                          if (plot == 0)
                                              emit vectorWiringType1Changed(text);
                                          else
                                              emit vectorWiringType2Changed(text);
                                      });
}

void VectorSettingWidget::disconnectItemBox(int plot)
{
    disconnect(m_itemConnections[plot]);
}

// The fill runs at once, between cutting and restoring the connection, so it may safely hold
// references to the caller's locals. Other connections to the box stay live during the fill.
void VectorSettingWidget::fillItemBox(int index, const std::function<void(ComboBox *)> &fill)
{
    // Plot numbers from outside count from 1: 1 becomes array index 0, and 2 becomes 1.
    const int plot = index == 1 ? 0 : 1;
    disconnectItemBox(plot);
    fill(m_itemBoxes[plot]);
    connectItemBox(plot);
}

void VectorSettingWidget::onUpdateVectorWiringTypeList(int index, QStringList typeList)
{
    fillItemBox(index, [&typeList](ComboBox *box) {
        // Clearing moves the index to -1 and adding moves it to 0. With the report on, both steps
        // would reach the model as wiring types chosen by the user.
        box->clear();
        box->addItems(typeList);
    });
}

void VectorSettingWidget::onUpdateVectorWiringCurText(int index, QString curText)
{
    // A box that is not editable ignores a text missing from its list, so a new list has to arrive
    // before the text that is to be selected from it.
    fillItemBox(index, [&curText](ComboBox *box) { box->setCurrentText(curText); });
}

float VectorSettingWidget::editValue(QObject *sender)
{
    // sender() is valid just while a slot runs in answer to a signal. Called directly, the slot
    // would yield 0, as would text that is no number; 0 lies outside the fields' range of 0.1 to
    // 100.
    const auto *edit = qobject_cast<QLineEdit *>(sender);
    return edit ? edit->text().toFloat() : 0.0f;
}

void VectorSettingWidget::onVecUScale1ValueChanged()
{
    emit vecUScale1ValueChanged(editValue(sender()));
}

void VectorSettingWidget::onVecIScale1ValueChanged()
{
    emit vecIScale1ValueChanged(editValue(sender()));
}

void VectorSettingWidget::onVecUScale2ValueChanged()
{
    emit vecUScale2ValueChanged(editValue(sender()));
}

void VectorSettingWidget::onVecIScale2ValueChanged()
{
    emit vecIScale2ValueChanged(editValue(sender()));
}
