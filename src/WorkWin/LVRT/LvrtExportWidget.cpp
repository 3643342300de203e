/*
 * Builds the export panel in code, keeps its controls consistent with each other and turns the
 * user's choices into signals or into writes to the LVRT model. The constructor needs buildForm
 * before init, because init groups and connects the widgets that buildForm creates. A changed box
 * feeds two paths: the group's indexChanged leads to a new item mask and quick selection state,
 * while the button's clicked signal picks the list of row intervals. The sliders write exportBegin
 * and exportEnd into the model as fractions from 0 to 1.
 */
#include "LvrtExportWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "ConfigModelHost.h"
#include "GcfgDataLVRT.h"
#include "Labels.h"
#include "MessageBoxInfo.h"
#include "SettingsKeys.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Must equal the context literal in the QT_TRANSLATE_NOOP calls of retranslate: those mark the
// strings for translation, and formText looks them up under this name.
const char FormContext[] = "ExportWindow";
const char ContentStyle[] = "background-color: rgb(185, 212, 223);  border-radius: 4px;";
// Zero to thirty characters, none of which a file name may hold.
const char FileNamePattern[] = "^[^\\\\/:*?\"<>|]{0,30}$";
constexpr int FileNameMaxLength = 30;
constexpr int ExportButtonWidth = 132;
constexpr int ExportButtonHeight = 30;
constexpr int GridColumns = 4;
constexpr int PosQ = 12;
constexpr int WaveU = 0;
constexpr int WaveI = 1;
// One hundred ticks over the span.
constexpr int TicksPerSpan = 100;
constexpr int DivisionsPerSpan = 10;
// Times per division the span is known for (ms).
constexpr int KnownTimesPerDiv[] = {200, 500, 1000, 3000, 6000, 12000, 30000};

// The name becomes the object name of the box. The text is shown as it stands, without
// translation, and is read as UTF-8 because some entries contain a sigma.
struct ItemBox
{
    const char *name;
    const char *text;
};
// Indexed by the export item bit.
const ItemBox ItemBoxes[LvrtExportWidget::ItemCount] = {
    {"checkBox_U", "U"},         {"checkBox_I", "I"},         {"checkBox_Urms", "Urms"},   {"checkBox_Irms", "Irms"},
    {"checkBox_P", "P"},         {"checkBox_S", "S"},         {"checkBox_Q", "Q"},         {"checkBox_posV", "Pos U"},
    {"checkBox_negV", "Neg U"},  {"checkBox_posA", "Pos I"},  {"checkBox_negA", "Neg I"},  {"checkBox_posP", "Pos P"},
    {"checkBox_posQ", "Pos Q"},  {"checkBox_Ip", "Ip"},       {"checkBox_Iq", "Iq"},       {"checkBox_sigmaP", "ΣP"},
    {"checkBox_sigmaQ", "ΣQ"},   {"checkBox_sigmaS", "ΣS"},
};
// The grid of the per-millisecond items, row by row.
const int GridOrder[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// These texts also serve as keys: onComBoxChanged stores the text itself, and the RowSteps table
// of the file export matches the same five strings exactly. Changing one here alone makes
// rowStepFor fall back to a step of one sample.
const char *const WaveSteps[] = {"50us", "100us"};
const char *const MillisecondSteps[] = {"1ms", "10ms", "20ms"};

QString formText(const char *text)
{
    return QCoreApplication::translate(FormContext, text);
}

QLabel *namedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit *namedEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QSlider *namedSlider(const char *name, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    return slider;
}

} // namespace

LvrtExportWidget::LvrtExportWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    buildForm();
    init();
    connect(m_exportButton, &QPushButton::clicked, this, &LvrtExportWidget::sigExportData);
    // A new time per division makes the slider limits stale, so the range is rebuilt and the begin
    // and end chosen so far are dropped.
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        connect(model, &GcfgDataLVRT::sigMsecDivChanged, this, &LvrtExportWidget::resetTimeRange);
    // Pos Q takes no part in choosing the time between rows.
    for (int id = 0; id < ItemCount; ++id) {
        if (id != PosQ)
            connect(m_items[id], &QAbstractButton::clicked, this, &LvrtExportWidget::onCheckBoxChanged);
    }
    connect(m_allOn, &QAbstractButton::clicked, this, &LvrtExportWidget::onCheckBoxChanged);
    connect(m_allOff, &QAbstractButton::clicked, this, &LvrtExportWidget::onCheckBoxChanged);
    // The click runs onCheckBoxChanged and fills the interval list for the first time. The combo
    // box is connected only afterwards, so this initial fill does not overwrite the stored
    // interval.
    m_allOn->click();
    connect(m_timePerDiv, &QComboBox::currentTextChanged, this, &LvrtExportWidget::onComBoxChanged);
    connect(m_beginSlider, &QSlider::valueChanged, this, &LvrtExportWidget::onSliderValueChanged);
    connect(m_endSlider, &QSlider::valueChanged, this, &LvrtExportWidget::onSliderValueChanged);
    resetTimeRange();
}

void LvrtExportWidget::buildForm()
{
    auto *form = new QWidget(contentWidget);
    form->setObjectName(QStringLiteral("ExportWindow"));
    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(form);
    auto *areas = new QVBoxLayout(form);

    auto *quick = new QWidget(form);
    quick->setMinimumHeight(42);
    auto *quickRow = new QHBoxLayout(quick);
    // Labels get no text here. They are collected in m_formLabels, and retranslate finds the text
    // for each by its object name, so a new label also needs an entry in that table.
    m_formLabels << namedLabel("storeQuickSelectionLabel", quick);
    quickRow->addWidget(m_formLabels.last());
    m_allOn = new RadioButton(quick);
    m_allOn->setObjectName(QStringLiteral("radioBtn_allOn"));
    m_allOff = new RadioButton(quick);
    m_allOff->setObjectName(QStringLiteral("radioBtn_allOff"));
    quickRow->addWidget(m_allOn);
    quickRow->addWidget(m_allOff);
    quickRow->addStretch();
    areas->addWidget(quick);

    auto *items = new QWidget(form);
    items->setMinimumHeight(230);
    auto *itemArea = new QVBoxLayout(items);
    m_formLabels << namedLabel("basicLabel", items);
    itemArea->addWidget(m_formLabels.last());
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    // The boxes are created in id order, apart from their placement, because m_items is indexed by
    // export item bit while the layouts below split the ids: 2 to 17 go to the grid, 0 and 1 to
    // the raw row.
    for (int id = 0; id < ItemCount; ++id) {
        m_items[id] = new CheckBox(items);
        m_items[id]->setObjectName(QLatin1String(ItemBoxes[id].name));
    }
    int cell = 0;
    for (int id : GridOrder) {
        // Fills the grid row by row: id 2 is cell 0 at row 0, column 0, and id 7 is cell 5 at row
        // 1, column 1.
        grid->addWidget(m_items[id], cell / GridColumns, cell % GridColumns);
        ++cell;
    }
    itemArea->addLayout(grid);
    m_formLabels << namedLabel("rawLabel", items);
    itemArea->addWidget(m_formLabels.last());
    auto *raw = new QWidget(items);
    raw->setObjectName(QStringLiteral("widget_3"));
    auto *rawRow = new QHBoxLayout(raw);
    rawRow->addWidget(m_items[WaveU]);
    rawRow->addWidget(m_items[WaveI]);
    rawRow->addStretch();
    itemArea->addWidget(raw);
    areas->addWidget(items);

    auto *timeDiv = new QWidget(form);
    timeDiv->setMinimumHeight(30);
    auto *timeRow = new QHBoxLayout(timeDiv);
    m_formLabels << namedLabel("timePerDivLabel", timeDiv);
    timeRow->addWidget(m_formLabels.last());
    m_timePerDiv = new ComboBox(timeDiv);
    m_timePerDiv->setObjectName(QStringLiteral("timePerDiv"));
    m_timePerDiv->setContextMenuPolicy(Qt::NoContextMenu);
    timeRow->addWidget(m_timePerDiv);
    timeRow->addStretch();
    areas->addWidget(timeDiv);

    auto *file = new QWidget(form);
    file->setMinimumHeight(150);
    auto *fileGrid = new QGridLayout(file);
    m_formLabels << namedLabel("fileName_label", file);
    fileGrid->addWidget(m_formLabels.last(), 0, 0);
    m_fileName = namedEdit("fileName", file);
    fileGrid->addWidget(m_fileName, 0, 1);
    m_formLabels << namedLabel("path_label", file);
    fileGrid->addWidget(m_formLabels.last(), 1, 0);
    m_filePath = namedEdit("filePath", file);
    fileGrid->addWidget(m_filePath, 1, 1);
    m_browse = new PushButton(file);
    m_browse->setObjectName(QStringLiteral("fileBrowse"));
    fileGrid->addWidget(m_browse, 1, 2);
    m_formLabels << namedLabel("fileAutoName", file);
    fileGrid->addWidget(m_formLabels.last(), 2, 0);
    m_fileSwitch = new Switch(file);
    m_fileSwitch->setObjectName(QStringLiteral("fileSwitch"));
    fileGrid->addWidget(m_fileSwitch, 2, 1, Qt::AlignLeft);
    m_formLabels << namedLabel("path_label_2", file);
    fileGrid->addWidget(m_formLabels.last(), 3, 0);
    m_beginSlider = namedSlider("beginSlider", file);
    fileGrid->addWidget(m_beginSlider, 3, 1);
    m_beginText = namedEdit("txBeginTime", file);
    fileGrid->addWidget(m_beginText, 3, 2);
    m_formLabels << namedLabel("path_label_4", file);
    fileGrid->addWidget(m_formLabels.last(), 3, 3);
    m_formLabels << namedLabel("path_label_3", file);
    fileGrid->addWidget(m_formLabels.last(), 4, 0);
    m_endSlider = namedSlider("endSlider", file);
    fileGrid->addWidget(m_endSlider, 4, 1);
    m_endText = namedEdit("txEndTime", file);
    fileGrid->addWidget(m_endText, 4, 2);
    m_formLabels << namedLabel("path_label_5", file);
    fileGrid->addWidget(m_formLabels.last(), 4, 3);
    areas->addWidget(file);

    auto *action = new QWidget(form);
    action->setMinimumHeight(30);
    auto *actionRow = new QHBoxLayout(action);
    m_exportButton = new PushButton(action);
    m_exportButton->setObjectName(QStringLiteral("exportBtn"));
    m_exportButton->setFixedSize(ExportButtonWidth, ExportButtonHeight);
    actionRow->addStretch();
    actionRow->addWidget(m_exportButton);
    areas->addWidget(action);
}

void LvrtExportWidget::init()
{
    initButtonGroups();
    // The validator also governs the signal below: QLineEdit emits editingFinished only for
    // acceptable text, so a name with a forbidden character is not passed on. An empty name is
    // acceptable to the pattern and does go out.
    m_fileName->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(FileNamePattern)), m_fileName));
    m_fileName->setMaxLength(FileNameMaxLength);
    connect(m_fileName, &QLineEdit::editingFinished, this, &LvrtExportWidget::onEditFinished);
    connect(m_fileSwitch, &Switch::switchState, this, [this](bool on) { emit sigAutoFileSwitch(on ? 1 : 0); });
    // The user cannot type a path, so it changes only through setText. That is why textChanged is
    // used below: it also fires for changes made by the program, which textEdited does not.
    m_filePath->setReadOnly(true);
    connect(m_filePath, &QLineEdit::textChanged, this, &LvrtExportWidget::sigFilePathChanged);
    connect(m_browse, &QPushButton::clicked, this, &LvrtExportWidget::sigPathBrowse);
    contentWidget->setStyleSheet(QLatin1String(ContentStyle));
    resize(PanelWidth, PanelHeight);
    retranslate();
}

void LvrtExportWidget::initButtonGroups()
{
    m_quickGroup = new RadioButtonGroup(this);
    m_quickGroup->setObjectName(QStringLiteral("quickSelGroup"));
    // Not exclusive, since a partial selection must leave both radio buttons off.
    // slotQuickSelected and updateQuickSelection therefore set both states by hand.
    m_quickGroup->setExclusive(false);
    m_quickGroup->addButton(m_allOn, 0);
    m_quickGroup->addButton(m_allOff, 1);
    connect(m_quickGroup, &RadioButtonGroup::indexChanged, this, &LvrtExportWidget::slotQuickSelected);

    m_itemGroup = new CheckBoxGroup(this);
    m_itemGroup->setObjectName(QStringLiteral("LvrtItemGroup"));
    m_itemGroup->setExclusive(false);
    // The group id equals the export item bit, so the id in setItemChecked and the shift in
    // slotItemChanged refer to the same item.
    for (int id = 0; id < ItemCount; ++id)
        m_itemGroup->addButton(m_items[id], id);
    connect(m_itemGroup, &CheckBoxGroup::indexChanged, this, &LvrtExportWidget::slotItemChanged);
}

// Sets the visible texts again in the current language. It runs once from init and can be repeated
// at any time, as it touches only texts and no choices.
void LvrtExportWidget::retranslate()
{
    static const char *const LabelTexts[][2] = {
        {"storeQuickSelectionLabel", QT_TRANSLATE_NOOP("ExportWindow", "Quick Selection")},
        {"basicLabel", QT_TRANSLATE_NOOP("ExportWindow", "Basic Project")},
        {"rawLabel", QT_TRANSLATE_NOOP("ExportWindow", "Raw Project")},
        {"timePerDivLabel", QT_TRANSLATE_NOOP("ExportWindow", "Time/Div")},
        {"fileName_label", QT_TRANSLATE_NOOP("ExportWindow", "File Name")},
        {"path_label", QT_TRANSLATE_NOOP("ExportWindow", "Path")},
        {"fileAutoName", QT_TRANSLATE_NOOP("ExportWindow", "Auto Name")},
        {"path_label_2", QT_TRANSLATE_NOOP("ExportWindow", "Begin Time")},
        {"path_label_3", QT_TRANSLATE_NOOP("ExportWindow", "End Time")},
        {"path_label_4", "(ms)"},
        {"path_label_5", "(ms)"},
    };
    // Matching goes by object name and not by position, so the order in which buildForm appends
    // the labels does not matter. A label without an entry keeps its text.
    for (QLabel *label : qAsConst(m_formLabels)) {
        for (const auto &entry : LabelTexts) {
            if (label->objectName() == QLatin1String(entry[0]))
                label->setText(formText(entry[1]));
        }
    }
    m_allOn->setText(formText(QT_TRANSLATE_NOOP("ExportWindow", "All ON")));
    m_allOff->setText(formText(QT_TRANSLATE_NOOP("ExportWindow", "All OFF")));
    for (int id = 0; id < ItemCount; ++id)
        m_items[id]->setText(QString::fromUtf8(ItemBoxes[id].text));
    m_browse->setText(formText(QT_TRANSLATE_NOOP("ExportWindow", "Browse")));
    m_exportButton->setText(formText(QT_TRANSLATE_NOOP("ExportWindow", "Export")));
    setTitle(tr("Lvrt Export"));
}

// Uses isHidden and not isVisible: a box whose panel is not on screen yet is invisible but not
// hidden, and it must still count as offered.
bool LvrtExportWidget::isShownItem(int id) const
{
    return !m_items[id]->isHidden();
}

// An id out of range or a hidden box is ignored without notice, so callers may loop over the full
// item range whatever the wiring.
void LvrtExportWidget::setItemChecked(int id, bool checked)
{
    if (id >= 0 && id < ItemCount && isShownItem(id))
        m_itemGroup->setIndex(QVariant::fromValue(qMakePair(id, checked)));
}

void LvrtExportWidget::showEvent(QShowEvent *event)
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    isThreePhase = model && model->isThreePhaseWiring();
    // Hiding must come before the two calls below, because both skip hidden boxes. With a single
    // element only ids 0 to 6 take part in them.
    for (int id = FirstThreePhaseItem; id < ItemCount; ++id)
        m_items[id]->setHidden(!isThreePhase);
    refreshItemChecks();
    updateQuickSelection();
    BaseSettingWidget::showEvent(event);
}

void LvrtExportWidget::refreshItemChecks()
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    // The mask is read once before the loop, so a mask sent to the model while boxes are changing
    // cannot alter the bits still to be applied. Without a model the mask is 0 and the shown boxes
    // are cleared. A mask of 5 checks ids 0 and 2, U and Urms.
    const int mask = model ? model->getExportItemMask() : 0;
    for (int id = 0; id < ItemCount; ++id) {
        if (isShownItem(id))
            setItemChecked(id, mask & (1 << id));
    }
}

// Derives the two radio buttons from the shown boxes: 7 of 7 checked turns All ON on, 0 of 7 turns
// All OFF on, and 3 of 7 leaves both off. setChecked does not emit clicked, so the interval list
// is not refilled from here.
void LvrtExportWidget::updateQuickSelection()
{
    int shown = 0;
    int checked = 0;
    for (QCheckBox *box : m_items) {
        if (box->isHidden())
            continue;
        ++shown;
        checked += box->isChecked() ? 1 : 0;
    }
    m_allOff->setChecked(checked == 0);
    m_allOn->setChecked(checked == shown);
}

void LvrtExportWidget::slotQuickSelected(int id)
{
    m_allOn->setChecked(id == 0);
    m_allOff->setChecked(id != 0);
    // The view is connected directly, so its slot has set the boxes by the time emit returns. The
    // loop below then reports the new state; before the emit it would still see the old one.
    emit sigQuickSelected(id);
    for (int item = 0; item < ItemCount; ++item)
        slotItemChanged(item, m_items[item]->isChecked());
}

// Ignores its arguments and rebuilds the whole mask from the boxes, so the result does not depend
// on which box changed or on the order of calls. With U and P checked the mask is 1 + 16 = 17.
void LvrtExportWidget::slotItemChanged(int, bool)
{
    // Boxes the item does not offer keep the state of an item shown
    // earlier; they would add columns the user cannot see on this page.
    int mask = 0;
    for (int id = 0; id < ItemCount; ++id) {
        if (isShownItem(id) && m_items[id]->isChecked())
            mask |= 1 << id;
    }
    emit sigCheckItemChanged(mask);
    updateQuickSelection();
}

void LvrtExportWidget::onEditFinished()
{
    emit sigFileNameChanged(m_fileName->text());
}

// Offers the steps below a millisecond when waveforms are exported and the millisecond steps
// otherwise. Once the combo box is connected, a refill changes its current text, so
// onComBoxChanged stores the first entry, 50us or 1ms, in place of an earlier choice.
void LvrtExportWidget::fillTimeDivList(bool withWave)
{
    m_timePerDiv->clear();
    if (withWave) {
        for (const char *step : WaveSteps)
            m_timePerDiv->addItem(QLatin1String(step));
    } else {
        for (const char *step : MillisecondSteps)
            m_timePerDiv->addItem(QLatin1String(step));
    }
    m_timePerDiv->setCurrentIndex(0);
}

// Chooses the interval list from the button that was clicked, so it relies on sender() and is
// meant to run as a slot. The quick buttons decide by themselves, without looking at the boxes,
// whose state may not have been updated yet.
void LvrtExportWidget::onCheckBoxChanged()
{
    const QObject *source = sender();
    const bool waveChecked = m_items[WaveU]->isChecked() || m_items[WaveI]->isChecked();
    if (source == m_allOn || source == m_allOff) {
        fillTimeDivList(source == m_allOn);
        return;
    }
    if (source == m_items[WaveU] || source == m_items[WaveI]) {
        fillTimeDivList(waveChecked);
        return;
    }
    bool anyMillisecondItem = false;
    for (int id = WaveI + 1; id < ItemCount; ++id)
        anyMillisecondItem = anyMillisecondItem || (id != PosQ && m_items[id]->isChecked());
    // The millisecond list needs at least one such item checked and no wave. Checking Urms alone
    // gives 1ms, 10ms and 20ms; unchecking it again leaves nothing selected and brings back 50us
    // and 100us.
    fillTimeDivList(!(anyMillisecondItem && !waveChecked));
}

void LvrtExportWidget::onComBoxChanged(const QString &txt)
{
    ConfigModelHost::setConfigurationValue(QString(SettingsKeys::GuiLvrtExportTimePerDiv), txt);
}

// Puts the sliders back to the full capture. Their unit is the millisecond: 500 ms per division
// gives a span of 5000 and a tick interval of 50. A time per division that is not listed, or no
// model, gives a span of 0, and the sliders cannot move.
void LvrtExportWidget::resetTimeRange()
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    const int perDiv = model ? model->getTimePerDiv() : 0;
    int span = 0;
    for (int known : KnownTimesPerDiv) {
        if (perDiv == known)
            span = known * DivisionsPerSpan;
    }
    for (QSlider *slider : {m_beginSlider, m_endSlider}) {
        // A smaller range clamps the slider value and would emit valueChanged. The slot would then
        // compare it with the other slider, which may still have its old range, and could show the
        // error message.
        const QSignalBlocker blocker(slider);
        slider->setRange(0, span);
        slider->setTickInterval(span / TicksPerSpan);
    }
    {
        const QSignalBlocker blocker(m_beginSlider);
        m_beginSlider->setValue(0);
    }
    {
        const QSignalBlocker blocker(m_endSlider);
        m_endSlider->setValue(span);
    }
    m_beginText->setText(QStringLiteral("0"));
    m_endText->setText(QString::number(span));
    // The signals were blocked above, so the slot did not write these fractions and they are set
    // here.
    if (GcfgDataLVRT *lvrt = GcfgDataLVRT::instance()) {
        lvrt->exportBegin = 0.0f;
        lvrt->exportEnd = 1.0f;
    }
}

// Serves both sliders and tells them apart by the sender's object name, so the names given in
// buildForm must match the two strings below. Without a model the text fields still follow the
// sliders.
void LvrtExportWidget::onSliderValueChanged(int value)
{
    GcfgDataLVRT *model = GcfgDataLVRT::instance();
    const QString name = sender() ? sender()->objectName() : QString();
    // Turns a slider position into a fraction of the capture: 1250 of 5000 gives 0.25. The guard
    // avoids a division by zero while the span is 0.
    const auto ratio = [](int position, int maximum) { return maximum > 0 ? float(position) / float(maximum) : 0.0f; };
    if (name == QLatin1String("beginSlider")) {
        // Begin may equal end but not pass it. With end at 3000, a begin of 3001 is rejected and
        // falls back to 0, not to its previous value.
        if (value > m_endSlider->value()) {
            m_beginText->setText(QStringLiteral("0"));
            // Without the blocker setValue would enter this slot again. Text and model are
            // therefore written by hand, and the return keeps the rejected value from reaching
            // them.
            const QSignalBlocker blocker(m_beginSlider);
            m_beginSlider->setValue(0);
            if (model)
                model->exportBegin = 0.0f;
            MessageBoxInfo::instance()->showMessage(QString(), tr("set value error!"), MessageBoxInfo::Information);
            return;
        }
        m_beginText->setText(QString::number(value));
        if (model)
            model->exportBegin = ratio(value, m_beginSlider->maximum());
    } else if (name == QLatin1String("endSlider")) {
        // The mirror case: an end before the begin falls back to the maximum, which is the end of
        // the capture.
        if (value < m_beginSlider->value()) {
            m_endText->setText(QString::number(m_endSlider->maximum()));
            const QSignalBlocker blocker(m_endSlider);
            m_endSlider->setValue(m_endSlider->maximum());
            if (model)
                model->exportEnd = 1.0f;
            MessageBoxInfo::instance()->showMessage(QString(), tr("set value error!"), MessageBoxInfo::Information);
            return;
        }
        m_endText->setText(QString::number(value));
        // With a span of 0 the ratio helper would give 0, which as an end would reduce the export
        // to its first sample. The whole capture, 1.0, is used instead.
        if (model)
            model->exportEnd = m_endSlider->maximum() > 0 ? ratio(value, m_endSlider->maximum()) : 1.0f;
    }
}
