/*
 * Builds the form for choosing, unit by unit, which items and waveforms are stored, and works out
 * how many columns the choice takes. Construction goes from item names to widgets named after
 * them, then to button groups that look those widgets up, then to connections. A tick leaves as a
 * signal with the box's position in its group; afterwards the unit's columns are recounted and
 * reported through sigColChange. The units of a kind share one page of boxes, so a unit is counted
 * from the storage module's item states and not from the boxes. ItemListView answers through
 * onOutOfCol() when a change exceeds the limit.
 */
#include "ItemListWidget.h"

#include "Buttons.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "Labels.h"
#include "ScrollAreas.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "StoreCopyItem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr const char *Context = "ItemListWidget";
constexpr QSize FormSize(1017, 690);
constexpr int GridColumns = 7;
constexpr int UnitButtonsPerRow = 6;
constexpr QPoint UnitButtonOrigin(15, 39);
constexpr QSize UnitButtonStep(100, 29);
constexpr QSize UnitButtonSize(95, 25);
constexpr int UserFunctionCount = 20;
// "storeUserItem" position of F1: the six efficiencies and two user items come first.
constexpr int FirstFunctionPosition = 8;
// The id of "Eta1". A user item's id is 93 plus its position in its group, so F1 at position 8 has
// id 101.
constexpr int FirstUserItemId = 93;
// The motor card sits in slot 7 (bit 7 of the motor word).
constexpr quint32 MotorCardBit = 1u << 7;
// Basic items an element (45) or a wiring unit (54) can store, and the motor's.
constexpr int ElementBasicCount = 45;
// The number of ids from 36 to 52. It has to change together with that range in itemGroupSpecs(),
// as do the counts below that mirror other ranges.
constexpr int ElementHarmonicCount = 17;
// Ids 1 to 35 and 63 to 81, so 35 + 19.
constexpr int WireBasicCount = 54;
constexpr int WireHarmonicCount = 6;
constexpr int MotorBasicCount = 12;
// Ids 93 to 120: six efficiencies, two user items and twenty functions.
constexpr int UserItemCount = 28;

// The index is the item id that the id ranges, the column counts and the module's item states use.
// Inserting a name in the middle shifts the ids after it and breaks those ranges.
const char *const ItemNames[ItemListWidget::ItemCount] = {
    "None", "Urms", "Irms", "Umn", "Imn", "Udc", "Idc", "Uac", "Iac", "Urmn", "Irmn", "P", "S", "Q", "Lambda", "Phi",
    "FreqU", "FreqI", "UpUpeak", "UpIpeak", "LowUpeak", "LowIpeak", "UpPpeak", "LowPpeak", "CfU", "CfI", "Pc", "Time",
    "WP", "WPplus", "WPminus", "q", "qPlus", "qMinus", "WS", "WQ", "U0", "I0", "P0", "S0", "Q0", "Lambda0", "Phi0",
    "PhiU0", "PhiI0", "Z0", "Rs0", "Xs0", "Rp0", "Xp0", "Uhdf0", "Ihdf0", "Phdf0", "Uthd", "Ithd", "Pthd",
    "K_Factor", "Uthf", "Ithf", "Utif", "Itif", "hvf", "hcf", "DeltaU1", "DeltaU2", "DeltaU3", "DeltaUSigma",
    "DeltaI", "DeltaP1", "DeltaP2", "DeltaP3", "DeltaPSigma", "PhiUi_Uj", "PhiUi_Uk", "PhiUi_Ii", "PhiUi_Ij",
    "PhiUi_Ik", "PosU", "NegU", "PosI", "NegI", "PosP", "Speed", "Torque", "Theta", "SyncSp", "Slip", "Pm", "Speed2",
    "Torque2", "SyncSp2", "Slip2", "Pm2", "Eta1", "Eta2", "Eta3", "Eta4", "Eta5", "Eta6", "Udef1", "Udef2", "F1",
    "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18",
    "F19", "F20",
};

// Display texts that differ from the plain names.
const QMap<QString, QString> &displayTexts()
{
    // Built on the first call and shared from then on. Names without an entry are shown as they
    // are.
    static const QMap<QString, QString> texts{
        {"Lambda", "λ"},          {"Phi", "φ"},           {"UpUpeak", "U+peak"},   {"UpIpeak", "I+peak"},
        {"LowUpeak", "U-peak"},   {"LowIpeak", "I-peak"}, {"UpPpeak", "P+peak"},   {"LowPpeak", "P-peak"},
        {"WPplus", "WP+"},        {"WPminus", "WP-"},     {"qPlus", "q+"},         {"qMinus", "q-"},
        {"U0", "U(*)"},           {"I0", "I(*)"},         {"P0", "P(*)"},          {"S0", "S(*)"},
        {"Q0", "Q(*)"},           {"Lambda0", "λ(*)"},    {"Phi0", "φ(*)"},        {"PhiU0", "φU(*)"},
        {"PhiI0", "φI(*)"},       {"Z0", "Z(*)"},         {"Rs0", "Rs(*)"},        {"Xs0", "Xs(*)"},
        {"Rp0", "Rp(*)"},         {"Xp0", "Xp(*)"},       {"Uhdf0", "Uhdf(*)"},    {"Ihdf0", "Ihdf(*)"},
        {"Phdf0", "Phdf(*)"},     {"K_Factor", "K-factor"}, {"DeltaU1", "ΔU1"},    {"DeltaU2", "ΔU2"},
        {"DeltaU3", "ΔU3"},       {"DeltaUSigma", "ΔUΣ"}, {"DeltaI", "ΔI"},        {"DeltaP1", "ΔP1"},
        {"DeltaP2", "ΔP2"},       {"DeltaP3", "ΔP3"},     {"DeltaPSigma", "ΔPΣ"},  {"PhiUi_Uj", "φUi_Uj"},
        {"PhiUi_Uk", "φUi_Uk"},   {"PhiUi_Ii", "φUi_Ii"}, {"PhiUi_Ij", "φUi_Ij"},  {"PhiUi_Ik", "φUi_Ik"},
        {"Speed", "Speed1"},      {"Torque", "Torque1"},  {"Theta", "Theta1"},     {"SyncSp", "SyncSp1"},
        {"Slip", "Slip1"},        {"Pm", "Pm1"},          {"Eta1", "η1"},          {"Eta2", "η2"},
        {"Eta3", "η3"},           {"Eta4", "η4"},         {"Eta5", "η5"},          {"Eta6", "η6"},
    };
    return texts;
}

using IdRanges = QList<QPair<int, int>>;

// An item check-box group: its object name, the prefix of its boxes and its item ids.
struct ItemGroupSpec
{
    const char *name;
    const char *prefix;
    // Inclusive first and last ids. Their order sets the order of the boxes and the position that
    // each box reports.
    IdRanges ids;
    int kind;
};

// buildForm() picks these entries by index, so their order is fixed. Ids 1 to 41 appear under both
// elements and wiring units, which is why the two use different box prefixes: a search by name
// would otherwise find the wrong page's box.
const QList<ItemGroupSpec> &itemGroupSpecs()
{
    static const QList<ItemGroupSpec> specs{
        {"storeBaseItem", "checkBox_", {{1, 35}, {53, 62}}, 1},
        {"storeHarmonicItem", "checkBox_", {{36, 52}}, 2},
        {"storeBaseItemWire", "checkBoxWire_", {{1, 35}, {63, 81}}, 3},
        {"storeHarmonicItemWire", "checkBoxWire_", {{36, 41}}, 4},
        {"storeMotorItem", "checkBox_", {{82, 92}}, 5},
        {"storeUserItem", "checkBox_", {{93, 120}}, 6},
    };
    return specs;
}
const char WaveGroup[] = "storeWaveItem";
const char WaveMotorGroup[] = "storeWaveMotorItem";
// The highest kind that names a check-box group; the numbers match ItemListView::ItemKind, whose
// values arrive in onOutOfCol().
constexpr int WaveMotorKind = 8;
constexpr int QuickSelectionKind = 9;

// The index is the unit number: 0 to 7 are elements, 8 the motor, 9 to 11 the wiring units and 12
// the user functions. The names are part of the radio buttons' object names.
const char *const UnitNames[ItemListWidget::UnitCount] = {
    "element1", "element2", "element3", "element4", "element5", "element6", "element7",
    "element8", "motor",    "SigmaA",   "SigmaB",   "SigmaC",   "userFunc",
};
// Runs parallel to UnitNames. The Σ texts need decoding as UTF-8, while the object names stay
// plain ASCII.
const char *const UnitTexts[ItemListWidget::UnitCount] = {
    "Element 1", "Element 2", "Element 3", "Element 4", "Element 5", "Element 6", "Element 7",
    "Element 8", "Motor",     "ΣA",        "ΣB",        "ΣC",        "User Func",
};
// The stacked page of each kind of unit.
enum UnitPage { ElementPage = 0, MotorPage = 1, WiringPage = 2, UserPage = 3 };

QWidget *named(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QFrame *line(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

RadioButton *radio(QWidget *parent, const char *name, const QRect &place)
{
    auto *button = new RadioButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

} // namespace

ItemListWidget::ItemListWidget(QWidget *parent)
    : Widget(parent, false)
{
    // The form's boxes are named after the items, so the names come first.
    buildItemNames();
    // The order is required: buildGroups() finds the boxes by the names given here, and
    // connectGroups() needs the finished groups. Connecting last also keeps the set-up from being
    // reported as user changes.
    buildForm();
    buildGroups();
    connectGroups();
}

ItemListWidget::~ItemListWidget() = default;

void ItemListWidget::buildItemNames()
{
    m_itemNames.clear();
    for (int id = 0; id < ItemCount; ++id)
        m_itemNames.insert(id, QString::fromLatin1(ItemNames[id]).trimmed());
}

// Expands the ranges in order, ends included. For the basic items of an element, position 34 is id
// 35 and position 35 jumps to id 53. Boxes and group ids are both built from this list, which
// keeps them in step.
QStringList ItemListWidget::namesOf(const IdRanges &idRanges) const
{
    QStringList names;
    for (const auto &range : idRanges) {
        for (int id = range.first; id <= range.second; ++id)
            names << m_itemNames.value(id);
    }
    return names;
}

void ItemListWidget::buildForm()
{
    setObjectName(QStringLiteral("ItemListWidget"));
    resize(FormSize);
    // The selector names this widget so that the transparent background does not spread to the
    // controls inside it.
    setStyleSheet(QStringLiteral("QWidget#ItemListWidget{background-color:transparent; border: none;}"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new ScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    // Has no parent yet; the scroll area takes ownership in setWidget() below.
    QWidget *contents = named(nullptr, "scrollAreaWidgetContents");
    auto *stack = new QVBoxLayout(contents);
    stack->setSpacing(0);

    QWidget *project = named(contents, "widget_project");
    project->setStyleSheet(QStringLiteral("QWidget#widget_project{background-color:transparent; border: none;}"));
    // The children are placed by hand and no layout reports their size, so without a minimum the
    // column could squeeze this row to nothing.
    project->setMinimumHeight(80);
    auto *hint = new QLabel(project);
    hint->setObjectName(QStringLiteral("TransParentLabel"));
    hint->setGeometry(15, 15, 500, 19);
    hint->setText(QStringLiteral("Any change to the items affects the Control Setup. -->> Maximum count"));
    auto *projectLabel = new FirstLabel(project);
    projectLabel->setObjectName(QStringLiteral("storeItemListLabel"));
    projectLabel->setGeometry(15, 45, 150, 25);
    m_translated << QPair<QLabel *, const char *>(projectLabel, "Storage Project");
    // Indexed by the store mode, which also becomes the button id and the value that
    // storeProjectChanged() carries.
    const char *const modeNames[] = {"radioBtn_num", "radioBtn_wave", "radioBtn_both"};
    const char *const modeTexts[] = {"Numerical List", "Wave List", "Numerical+Wave List"};
    m_storeMode = new RadioButtonGroup(this);
    m_storeMode->setObjectName(QStringLiteral("storeItemList"));
    for (int mode = NumericMode; mode <= BothMode; ++mode) {
        RadioButton *button = radio(project, modeNames[mode], QRect(180 + mode * 160, 45, 155, 25));
        button->setText(QCoreApplication::translate(Context, modeTexts[mode]));
        m_storeMode->addButton(button, mode);
    }
    stack->addWidget(project);
    stack->addWidget(line(contents, "line"));

    QWidget *element = named(contents, "widget_element");
    // 39 + 2 * 29 + 8 = 105 pixels, enough for two rows of unit buttons.
    element->setMinimumHeight(UnitButtonOrigin.y() + 2 * UnitButtonStep.height() + 8);
    auto *unitLabel = new FirstLabel(element);
    unitLabel->setObjectName(QStringLiteral("storeUnitElementLabel"));
    unitLabel->setGeometry(15, 8, 150, 25);
    m_translated << QPair<QLabel *, const char *>(unitLabel, "Element");
    for (int unit = 0; unit < UnitCount; ++unit) {
        const QByteArray name = QByteArray("radioBtn_") + UnitNames[unit];
        // The position is left at the origin here; placeUnitButtons() moves the buttons once they
        // are in their group.
        radio(element, name.constData(), QRect(QPoint(), UnitButtonSize))->setText(QString::fromUtf8(UnitTexts[unit]));
    }
    stack->addWidget(element);
    stack->addWidget(line(contents, "line_2"));

    QWidget *copy = named(contents, "widget_copy");
    copy->setMinimumHeight(50);
    auto *copyLabel = new FirstLabel(copy);
    copyLabel->setObjectName(QStringLiteral("storeCopyItemLabel"));
    copyLabel->setGeometry(15, 12, 150, 25);
    m_translated << QPair<QLabel *, const char *>(copyLabel, "Copy Item");
    auto *copyButton = new PushButton(copy);
    copyButton->setObjectName(QStringLiteral("storeCopyItem"));
    copyButton->setGeometry(180, 10, 100, 30);
    auto *quickLabel = new FirstLabel(copy);
    quickLabel->setObjectName(QStringLiteral("storeQuickSelectionLabel"));
    quickLabel->setGeometry(330, 12, 150, 25);
    m_translated << QPair<QLabel *, const char *>(quickLabel, "Quick Selection");
    radio(copy, "radioBtn_allOn", QRect(500, 12, 95, 25))->setText(QStringLiteral("All ON"));
    radio(copy, "radioBtn_allOff", QRect(600, 12, 95, 25))->setText(QStringLiteral("All OFF"));
    radio(copy, "radioBtn_none", QRect(700, 12, 95, 25))->setText(QStringLiteral("None"));
    stack->addWidget(copy);

    m_pages = new QStackedWidget(contents);
    m_pages->setObjectName(QStringLiteral("itemStackedWidget"));
    // Keeps the label together with its untranslated text, so that retranslate() can start from
    // the source text again after a change of language.
    const auto section = [this](QWidget *page, QVBoxLayout *column, const char *labelName, const char *text) {
        auto *label = new FirstLabel(page);
        label->setObjectName(QLatin1String(labelName));
        m_translated << QPair<QLabel *, const char *>(label, text);
        column->addWidget(label);
    };
    // A grid of seven columns of the group's boxes, filled row by row.
    const auto grid = [this](QWidget *parent, QVBoxLayout *column, const char *gridName, const ItemGroupSpec &spec) {
        QWidget *area = named(parent, gridName);
        auto *layout = new QGridLayout(area);
        int position = 0;
        for (const QString &name : namesOf(spec.ids)) {
            auto *box = new CheckBoxNormal(area);
            // The prefix and the plain item name form the key by which fillGroup() finds the box;
            // the visible text may differ, as with "Lambda" and λ.
            box->setObjectName(QLatin1String(spec.prefix) + name);
            box->setText(displayTexts().value(name, name));
            // Position 9 lands in row 1, column 2.
            layout->addWidget(box, position / GridColumns, position % GridColumns);
            ++position;
        }
        column->addWidget(area);
    };
    const auto waveRow = [](QWidget *parent, QVBoxLayout *column, const char *first, const char *firstText,
                            const char *second, const char *secondText) {
        auto *row = new QHBoxLayout;
        const QPair<const char *, const char *> boxes[] = {{first, firstText}, {second, secondText}};
        for (const auto &spec : boxes) {
            auto *box = new CheckBoxNormal(parent);
            box->setObjectName(QLatin1String(spec.first));
            box->setText(QLatin1String(spec.second));
            row->addWidget(box);
        }
        row->addStretch();
        column->addLayout(row);
    };
    const QList<ItemGroupSpec> &specs = itemGroupSpecs();
    // A stacked page is a column of areas, each a column of its own.
    const auto page = [this](const char *name) {
        // The page gets its column layout at once, because area() and the closing loop below cast
        // the page's layout to QVBoxLayout.
        QWidget *added = named(m_pages, name);
        new QVBoxLayout(added);
        m_pages->addWidget(added);
        return added;
    };
    const auto area = [](QWidget *onPage, const char *name) {
        QWidget *added = named(onPage, name);
        static_cast<QVBoxLayout *>(onPage->layout())->addWidget(added);
        return qMakePair(added, new QVBoxLayout(added));
    };

    // The pages must be added in the order of UnitPage, since their index in the stack is what
    // showUnitPage() selects.
    QWidget *basicPage = page("page_basic");
    auto basic = area(basicPage, "widget_basic");
    section(basic.first, basic.second, "storeBaseProjectsLabel", "Basic Projects");
    grid(basic.first, basic.second, "widget_basicPro", specs[0]);
    section(basic.first, basic.second, "storeHarmonicProjectLabel", "Harmonic Project");
    grid(basic.first, basic.second, "widget_harmonicPro", specs[1]);
    auto basicWave = area(basicPage, "widget_basicWave");
    section(basicWave.first, basicWave.second, "storeWaveformProjectLabel", "Waveform Project");
    waveRow(basicWave.first, basicWave.second, "checkBox_WaveU", "U", "checkBox_WaveI", "I");

    QWidget *motorPage = page("page_motor");
    auto motor = area(motorPage, "widget_motorPro");
    section(motor.first, motor.second, "storeMotorProjectLabel", "Motor Project");
    // Entry 4 of the specs: the motor page comes second in the stack, although its group stands
    // after the wiring groups in the list.
    grid(motor.first, motor.second, "widget_motorBasicPro", specs[4]);
    auto motorWave = area(motorPage, "widget_motorWavePro");
    section(motorWave.first, motorWave.second, "storeWaveformProjectLabel_2", "Waveform Project");
    waveRow(motorWave.first, motorWave.second, "checkBox_WaveTorque", "Torque1", "checkBox_WaveSpeed", "Speed1");

    auto wire = area(page("page_sigma"), "widget_wireBasic");
    section(wire.first, wire.second, "storeBaseProjectsLabel_wire", "Basic Projects");
    grid(wire.first, wire.second, "widget_wireBasicPro", specs[2]);
    section(wire.first, wire.second, "storeHarmonicProjectLabel_wire", "Harmonic Project");
    grid(wire.first, wire.second, "widget_wireHarmonicPro", specs[3]);

    auto user = area(page("page_user"), "widget_10");
    section(user.first, user.second, "storeUserDefinedProjectLabel", "User-defined Project");
    grid(user.first, user.second, "widget_userPro", specs[5]);

    // The stretch at the end keeps the areas at the top, also when the store mode hides one of
    // them.
    for (int index = 0; index < m_pages->count(); ++index)
        static_cast<QVBoxLayout *>(m_pages->widget(index)->layout())->addStretch();
    // A starting page until the first show event selects a unit.
    m_pages->setCurrentIndex(UserPage);
    stack->addWidget(m_pages);
    scroll->setWidget(contents);
    scroll->setStyleSheet(QStringLiteral("QScrollArea#scrollArea{background-color:transparent; border: none;}"));
    retranslate();
}

void ItemListWidget::buildGroups()
{
    m_units = new RadioButtonGroup(this);
    m_units->setObjectName(QStringLiteral("storeUnitElement"));
    QStringList unitNames;
    for (const char *name : UnitNames)
        unitNames << QLatin1String(name);
    // Makes the button ids equal to the unit numbers, because the names are passed in the order of
    // UnitNames.
    fillGroup(QStringLiteral("radioBtn_"), unitNames, m_units);

    m_quickSelection = new RadioButtonGroup(this);
    m_quickSelection->setObjectName(QStringLiteral("storeQuickSelection"));
    m_quickSelection->addButton(findChild<QAbstractButton *>(QStringLiteral("radioBtn_allOn")), AllOn);
    m_quickSelection->addButton(findChild<QAbstractButton *>(QStringLiteral("radioBtn_allOff")), AllOff);
    QAbstractButton *none = findChild<QAbstractButton *>(QStringLiteral("radioBtn_none"));
    m_quickSelection->addButton(none, NoQuickSelection);
    // An exclusive group can't be left without a checked button by unchecking the current one.
    // This hidden button stands for "neither on nor off", the state of a partly selected unit.
    none->hide();

    const auto checkGroup = [this](const char *name) {
        auto *group = new CheckBoxGroup(this);
        group->setObjectName(QLatin1String(name));
        // Button groups are exclusive by default, which would let just one item per group be
        // ticked.
        group->setExclusive(false);
        m_itemGroups.insert(QLatin1String(name), group);
        return group;
    };
    for (const ItemGroupSpec &spec : itemGroupSpecs())
        fillGroup(QLatin1String(spec.prefix), namesOf(spec.ids), checkGroup(spec.name));
    fillGroup(QStringLiteral("checkBox_"), {"WaveU", "WaveI"}, checkGroup(WaveGroup));
    fillGroup(QStringLiteral("checkBox_"), {"WaveTorque", "WaveSpeed"}, checkGroup(WaveMotorGroup));

    // Restores the stored function names, with "F1" to "F20" as fallback. This has to follow the
    // filling of "storeUserItem", where setFxname() looks for the box.
    for (int function = 1; function <= UserFunctionCount; ++function) {
        const QString fallback = QStringLiteral("F%1").arg(function);
        const QString key = QString(SettingsKeys::GuiUserDefFNameFormat).arg(function);
        const QString name = SettingsAccess::value(key, fallback).toString();
        setFxname(function, name);
    }
    // Places the full set of units until setUnitLayout() brings the installed ones.
    placeUnitButtons(UnitButtonOrigin.x(), UnitButtonOrigin.y(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
}

// Puts the named buttons into the group with their list position as id and records their texts
// under the group's object name.
void ItemListWidget::fillGroup(const QString &prefix, const QStringList &names, QButtonGroup *group)
{
    QStringList texts;
    for (int position = 0; position < names.size(); ++position) {
        auto *button = findChild<QAbstractButton *>(prefix + names[position]);
        // A name without a widget is skipped but still uses up its position, so the buttons after
        // it keep the ids that match their items.
        if (!button)
            continue;
        group->addButton(button, position);
        texts << button->text();
    }
    // Stores the texts as they are now. Function names that setFxname() sets later do not change
    // this list.
    m_itemTexts.insert(group->objectName(), texts);
}

void ItemListWidget::connectGroups()
{
    // The user function names follow the measure model; a system
    // initialisation brings back "F1" to "F20".
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        connect(measure, &GcfgDataMeasure::updateFxname, this, &ItemListWidget::setFxname);
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        connect(system, &GcfgDataSystem::sigSystemInit, this, &ItemListWidget::onsigSystemInit);
    connect(m_storeMode, &RadioButtonGroup::indexChanged, this, &ItemListWidget::onStoreProjectChanged);
    connect(m_units, &RadioButtonGroup::indexChanged, this, [this](int id) {
        // While this is false, quick selection changes set off by the switch are marked as not
        // made by the user, and ItemListView leaves its totals alone.
        m_isSelection = false;
        if (id != NoUnit) {
            // Set before the signal goes out, because quickSelectionSum() reads it if the quick
            // selection changes in response.
            m_currentUnit = id;
            showUnitPage(id);
            emit unitElementchanged(id);
        }
        // Raised again for a missing selection too; otherwise later quick selections would not be
        // counted.
        m_isSelection = true;
        recountCurrentUnit();
    });
    connect(m_quickSelection, &RadioButtonGroup::indexChanged, this, [this](int index) {
        // The view gets the expected total up front so that it can refuse before the module is
        // told. The recount afterwards replaces that figure with the module's actual selection.
        emit quickSelectStateChanged(index, quickSelectionSum(index), m_isSelection);
        recountCurrentUnit();
    });
    using ItemSignal = void (ItemListWidget::*)(int, int);
    // Lets one loop connect the eight check-box groups, with a pointer to the signal that each one
    // raises.
    const QList<QPair<const char *, ItemSignal>> signalsByGroup{
        {"storeBaseItem", &ItemListWidget::baseStoreItemChanged},
        {"storeHarmonicItem", &ItemListWidget::harmonicStoreItemChanged},
        {"storeBaseItemWire", &ItemListWidget::wireBaseStoreItemChanged},
        {"storeHarmonicItemWire", &ItemListWidget::wireHarmonicStoreItemChanged},
        {"storeMotorItem", &ItemListWidget::motorStoreItemChanged},
        {"storeUserItem", &ItemListWidget::userItemChanged},
        {WaveGroup, &ItemListWidget::waveStoreItemChanged},
        {WaveMotorGroup, &ItemListWidget::waveStoreMotorItemChanged},
    };
    for (const auto &entry : signalsByGroup) {
        const ItemSignal itemSignal = entry.second;
        connect(m_itemGroups.value(QLatin1String(entry.first)), &CheckBoxGroup::indexChanged, this,
                [this, itemSignal](int position, bool checked) {
                    // The emit keyword expands to nothing, so this is a plain call through the
                    // member pointer. The receivers run before the recount, which therefore sees
                    // the state they leave in the module.
                    emit(this->*itemSignal)(position, checked ? 1 : 0);
                    recountCurrentUnit();
                });
    }
    connect(findChild<QPushButton *>(QStringLiteral("storeCopyItem")), &QPushButton::clicked, this, [this] {
        if (StoreCopyItem *dialog = StoreCopyItem::current()) {
            // Dropping the earlier connection keeps repeated clicks from adding up, which would
            // run onCopyEnd() once for each past click. The new one is made before the signal goes
            // out, so it is in place when the copy is handled.
            disconnect(dialog, &StoreCopyItem::sigCurColCount, this, &ItemListWidget::onCopyEnd);
            connect(dialog, &StoreCopyItem::sigCurColCount, this, &ItemListWidget::onCopyEnd);
        }
        emit storeCopyItemClicked();
    });
}

// Also called at the end of buildForm(), before m_units exists. That is why the unit buttons are
// looked up by name instead of through their group.
void ItemListWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "ItemList"));
    for (const auto &entry : qAsConst(m_translated))
        setLabelText(entry.first, QCoreApplication::translate(Context, entry.second));
    const char *const modeTexts[] = {"Numerical List", "Wave List", "Numerical+Wave List"};
    for (int mode = NumericMode; mode <= BothMode; ++mode) {
        if (QAbstractButton *button = m_storeMode ? m_storeMode->button(mode) : nullptr)
            button->setText(QCoreApplication::translate(Context, modeTexts[mode]));
    }
    for (int unit = 0; unit < UnitCount; ++unit) {
        // The wiring units carry Greek letters that are the same in each language.
        if (unit >= FirstWiringUnit && unit < UserFunctionUnit)
            continue;
        const QByteArray name = QByteArray("radioBtn_") + UnitNames[unit];
        if (auto *button = findChild<QAbstractButton *>(QLatin1String(name)))
            button->setText(QCoreApplication::translate(Context, UnitTexts[unit]));
    }
    if (auto *copy = findChild<QPushButton *>(QStringLiteral("storeCopyItem")))
        copy->setText(QCoreApplication::translate(Context, "Copy to"));
}

// Takes lists under key 0 for elements, 1 for the motor card and 2 for wiring units, and turns
// them into unit numbers. Elements 0 and 1, a motor card and wiring 0 give 0, 1, 8, 9 and, as it
// is added regardless, 12. A missing key counts as an empty list.
void ItemListWidget::setUnitLayout(const QMap<int, QList<int>> &layout)
{
    m_unitLayout = layout;
    QList<int> units = layout.value(0);
    if (!layout.value(1).isEmpty())
        units << MotorUnit;
    for (int wiring : layout.value(2))
        units << FirstWiringUnit + wiring;
    units << UserFunctionUnit;
    placeUnitButtons(UnitButtonOrigin.x(), UnitButtonOrigin.y(), units);
}

// Closes the gaps: buttons of absent units are hidden and take no place, and the rest move up in
// unit order.
void ItemListWidget::placeUnitButtons(int x0, int y0, const QList<int> &units)
{
    int placed = 0;
    for (int unit = 0; unit < UnitCount; ++unit) {
        QAbstractButton *button = m_units->button(unit);
        if (!button)
            continue;
        if (!units.contains(unit)) {
            button->hide();
            continue;
        }
        // Six to a row: the fifth button shown stands at x = 15 + 4 * 100 = 415, y = 39, and the
        // seventh starts the second row at x = 15, y = 68.
        button->move(x0 + (placed % UnitButtonsPerRow) * UnitButtonStep.width(),
                     y0 + (placed / UnitButtonsPerRow) * UnitButtonStep.height());
        button->show();
        ++placed;
    }
}

// Shows the areas that belong to the mode. The combined mode passes both tests below, and a number
// outside the three modes changes nothing.
void ItemListWidget::showStoreMode(int mode)
{
    if (mode < NumericMode || mode > BothMode)
        return;
    const bool numeric = mode != WaveMode;
    const bool waves = mode != NumericMode;
    findChild<QWidget *>(QStringLiteral("widget_basic"))->setVisible(numeric);
    findChild<QWidget *>(QStringLiteral("widget_basicWave"))->setVisible(waves);
    if (motorCardPresent()) {
        findChild<QWidget *>(QStringLiteral("widget_motorPro"))->setVisible(numeric);
        findChild<QWidget *>(QStringLiteral("widget_motorWavePro"))->setVisible(waves);
    }
    // Wiring units and user functions have no waveforms, so their buttons disappear in wave mode.
    // Going through the layout leaves wiring units that are not in use hidden.
    for (int wiring : m_unitLayout.value(2))
        m_units->button(FirstWiringUnit + wiring)->setVisible(numeric);
    m_units->button(UserFunctionUnit)->setVisible(numeric);
}

// Returns to the mode in the settings after the view has refused a new one.
void ItemListWidget::restoreStoreMode()
{
    const int mode = SettingsAccess::value(SettingsKeys::SysStoreStoreMode, 0).toInt();
    // A stored number outside the range has no button, and the lookup below would return null.
    if (mode < NumericMode || mode > BothMode)
        return;
    m_storeMode->button(mode)->setChecked(true);
    showStoreMode(mode);
}

void ItemListWidget::showUnitPage(int unit)
{
    // Outside this range, including the value for no unit, the current page stays.
    if (unit < 0 || unit >= UnitCount)
        return;
    if (unit < MotorUnit)
        m_pages->setCurrentIndex(ElementPage);
    else if (unit == MotorUnit)
        m_pages->setCurrentIndex(MotorPage);
    else if (unit < UserFunctionUnit)
        m_pages->setCurrentIndex(WiringPage);
    else
        m_pages->setCurrentIndex(UserPage);
}

bool ItemListWidget::motorCardPresent() const
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    return analyzer && (analyzer->motorWord() & MotorCardBit);
}

// The combined mode counts for both halves. It reads the radio buttons, so they must already show
// the mode that is to be counted.
bool ItemListWidget::modeCounts(int mode) const
{
    return m_storeMode->button(mode)->isChecked() || m_storeMode->button(BothMode)->isChecked();
}

// Counts over ids from firstId to lastId inclusive. Asking the module makes this work for units
// whose items are not on screen.
int ItemListWidget::countSelected(int unit, int firstId, int lastId) const
{
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    int selected = 0;
    for (int id = firstId; id <= lastId; ++id) {
        if (store->getItemState(unit, id))
            ++selected;
    }
    return selected;
}

// Works out a unit's columns from scratch: a plain item takes one, harmonics and waveforms take
// their weight. The id ranges repeat those in itemGroupSpecs() and must be changed together with
// them.
void ItemListWidget::countColumns(int unit)
{
    if (unit < 0 || unit >= UnitCount)
        return;
    int numeric = 0;
    int waves = 0;
    if (unit < MotorUnit) {
        // With "Urms", "Irms" and "U0" selected (ids 1, 2 and 36) this gives 1 + 1 +
        // HarmonicWeight.
        numeric = countSelected(unit, 1, 35) + countSelected(unit, 53, 62) + HarmonicWeight * countSelected(unit, 36, 52);
        waves = ElementWaveWeight * countSelected(unit, ElementWaveU, ElementWaveU + 1);
    } else if (unit == MotorUnit) {
        numeric = countSelected(unit, 82, 92);
        waves = MotorWaveWeight * countSelected(unit, MotorWaveTorque, MotorWaveTorque + 1);
    } else if (unit < UserFunctionUnit) {
        numeric = countSelected(unit, 1, 35) + countSelected(unit, 63, 81) + HarmonicWeight * countSelected(unit, 36, 41);
    } else {
        numeric = countSelected(unit, FirstUserItemId, ItemCount - 1);
    }
    // Items of the half that the mode leaves out stay selected in the module but take no columns.
    const int count = (modeCounts(NumericMode) ? numeric : 0) + (modeCounts(WaveMode) ? waves : 0);
    // The view updates its totals from this signal, and an open copy dialog gets the same number
    // directly, so the two agree.
    emit sigColChange(unit, count);
    if (StoreCopyItem *dialog = StoreCopyItem::current())
        dialog->setElemColCount(unit, count);
}

void ItemListWidget::countAllColumns()
{
    for (int unit = 0; unit < UnitCount; ++unit)
        countColumns(unit);
}

void ItemListWidget::recountCurrentUnit()
{
    // Without a copy dialog there is no recount, and the view's own running totals stand.
    if (m_currentUnit >= 0 && m_currentUnit < UnitCount && StoreCopyItem::current())
        countColumns(m_currentUnit);
}

// Reads the boxes themselves, so the result is for the unit whose page they show at the moment.
int ItemListWidget::checkedCount(const char *groupName) const
{
    int checked = 0;
    for (QAbstractButton *button : m_itemGroups.value(QLatin1String(groupName))->buttons())
        checked += button->isChecked() ? 1 : 0;
    return checked;
}

// Predicts how many columns the current unit has after a quick selection, before the module has
// carried it out. The view puts this number in place of the unit's former count.
int ItemListWidget::quickSelectionSum(int index) const
{
    if (m_currentUnit == NoUnit || index == NoQuickSelection)
        return 0;
    const bool allOn = index == AllOn;
    const int mode = SettingsAccess::value(SettingsKeys::SysStoreStoreMode, 0).toInt();
    const GcfgStoreSetting *store = GcfgStoreSetting::instance();
    const bool basicOnly = store && store->isOnlyStoreBasicData();
    const int elementNumeric = ElementBasicCount + ElementHarmonicCount * HarmonicWeight;
    const int elementWaves = 2 * ElementWaveWeight;
    const int motorWaves = 2 * MotorWaveWeight;
    if (m_currentUnit < MotorUnit) {
        if (!allOn)
            return 0;
        // With basic data alone an element takes 45 columns; otherwise 17 harmonics with their
        // weight are added.
        if (mode == NumericMode)
            return basicOnly ? ElementBasicCount : elementNumeric;
        return mode == WaveMode ? elementWaves : elementNumeric + elementWaves;
    }
    if (m_currentUnit == MotorUnit) {
        if (mode == NumericMode)
            return (allOn ? MotorBasicCount : 0) + MotorWaveWeight * checkedCount(WaveMotorGroup);
        if (mode == WaveMode)
            return (allOn ? motorWaves : 0) + checkedCount("storeMotorItem");
        return allOn ? MotorBasicCount + motorWaves : 0;
    }
    // The wiring units have 54 basic items and 6 weighted harmonics, and no waveform part.
    if (m_currentUnit < UserFunctionUnit)
        return allOn ? (basicOnly ? WireBasicCount : WireBasicCount + WireHarmonicCount * HarmonicWeight) : 0;
    return allOn ? UserItemCount : 0;
}

// Runs on a click and also when the view applies a new unit layout with the saved mode.
void ItemListWidget::onStoreProjectChanged(int index)
{
    if (index == NoUnit)
        return;
    showStoreMode(index);
    // Counting comes before the signal because the view checks its sums against the limit as soon
    // as it receives the mode.
    countAllColumns();
    emit storeProjectChanged(index);
}

void ItemListWidget::onElementChanged(int index)
{
    if (index == NoUnit)
        return;
    m_currentUnit = index;
    showUnitPage(index);
    emit unitElementchanged(index);
}

void ItemListWidget::onsigSystemInit()
{
    for (int function = 1; function <= UserFunctionCount; ++function)
        setFxname(function, QStringLiteral("F%1").arg(function));
}

// The index counts from 1: F1 is at position 1 + 8 - 1 = 8 and F20 at 27. A number above 20 finds
// no box and is ignored.
void ItemListWidget::setFxname(int index, QString name)
{
    if (QAbstractButton *box = m_itemGroups.value(QStringLiteral("storeUserItem"))->button(index + FirstFunctionPosition - 1))
        box->setText(name);
}

// Undoes a change that ItemListView has refused. Kinds 1 to 8 name a check box by group and
// position; kind 9 is the quick selection, for which the index has no meaning.
void ItemListWidget::onOutOfCol(int type, int index, bool state)
{
    static const char *const groupsByKind[] = {"storeBaseItem",  "storeHarmonicItem", "storeBaseItemWire",
                                               "storeHarmonicItemWire", "storeMotorItem", "storeUserItem",
                                               WaveGroup,        WaveMotorGroup};
    if (type >= 1 && type <= WaveMotorKind) {
        // A state of true means that the tick was too much, so the box is cleared.
        if (QAbstractButton *box = m_itemGroups.value(QLatin1String(groupsByKind[type - 1]))->button(index))
            box->setChecked(!state);
        return;
    }
    if (type == QuickSelectionKind)
        m_quickSelection->button(state ? AllOff : NoQuickSelection)->setChecked(true);
}

// The array must hold one column count per unit, in unit order, because it is read up to UnitCount
// with no length passed along.
void ItemListWidget::onCopyEnd(int *colCount)
{
    for (int unit = 0; unit < UnitCount; ++unit)
        emit sigColChange(unit, colCount[unit]);
}

void ItemListWidget::showEvent(QShowEvent *event)
{
    qDebug() << "%%%%%%%%%%%%%%% showEvent";
    // On the first show no unit is chosen yet. Element 1 is selected and announced, since the view
    // turns item changes away until it knows a unit.
    if (!m_units->checkedButton()) {
        m_units->button(0)->setChecked(true);
        m_currentUnit = 0;
        showUnitPage(0);
        emit unitElementchanged(0);
    }
    // Item states may have changed while the page was hidden, so the totals are taken afresh each
    // time it appears.
    countAllColumns();
    Widget::showEvent(event);
}
