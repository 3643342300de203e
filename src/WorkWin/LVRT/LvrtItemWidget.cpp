/*
 * Builds the LVRT display-mapping form, where each function has a list that gives it no channel or
 * one of four, and keeps it in step with the model. The Functions table drives it: an entry's
 * place is the function index used by lists, labels, published names and sigFuncMapChanged. A
 * choice goes out through onMapIndexChanged; the model's signals come back through refreshForItem,
 * which shows and names the rows for the current item, and refreshMapIndexes, which sets the
 * lists. The constructor's order matters, as later steps use what earlier ones made.
 */
#include "LvrtItemWidget.h"

#include "ComboBox.h"
#include "GcfgDataLVRT.h"
#include "Labels.h"

#include <QCoreApplication>
#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 34;
constexpr int ControlY = 10;
constexpr int LabelWidth = 80;
constexpr int ListWidth = 77;
constexpr int ControlHeight = 19;
// The third column ends inside the panel's 704-px rows.
constexpr int LabelX[LvrtItemWidget::ColumnCount] = {10, 280, 545};
constexpr int ListX[LvrtItemWidget::ColumnCount] = {100, 370, 627};
// The last list of the Σ row stands a little further right.
constexpr int SumQListX = 627;
constexpr int SumQIndex = 31;
constexpr int ElementBits = 8;

// The object names are also keys: collectControls finds the widgets by them and onMapIndexChanged
// finds the function by its list, so they have to be unique in the form.
struct FunctionEntry {
    const char *list;
    const char *label;
    const char *text;
    const char *frame;
};

// The form's functions in index order, with the row frame each stands in.
constexpr FunctionEntry Functions[LvrtItemWidget::FunctionCount] = {
    {"urms1", "label_urms1", "Urms1", "frame_urms"}, {"urms2", "label_urms2", "Urms2", "frame_urms"},
    {"urms3", "label_urms3", "Urms3", "frame_urms"}, {"irms1", "label_irms1", "Irms1", "frame_irms"},
    {"irms2", "label_irms2", "Irms2", "frame_irms"}, {"irms3", "label_irms3", "Irms3", "frame_irms"},
    {"P1", "label_P1", "P1", "frame_P"},             {"P2", "label_P2", "P2", "frame_P"},
    {"P3", "label_P3", "P3", "frame_P"},             {"Q1", "label_Q1", "Q1", "frame_Q"},
    {"Q2", "label_Q2", "Q2", "frame_Q"},             {"Q3", "label_Q3", "Q3", "frame_Q"},
    {"S1", "label_S1", "S1", "frame_S"},             {"S2", "label_S2", "S2", "frame_S"},
    {"S3", "label_S3", "S3", "frame_S"},             {"U1", "label_U1", "U1", "frame_U"},
    {"U2", "label_U2", "U2", "frame_U"},             {"U3", "label_U3", "U3", "frame_U"},
    {"I1", "label_I1", "I1", "frame_I"},             {"I2", "label_I2", "I2", "frame_I"},
    {"I3", "label_I3", "I3", "frame_I"},             {"VPos", "label_vpos", "Pos U", "frame_vpos"},
    {"VNeg", "label_vneg", "Neg U", "frame_vpos"},   {"APos", "label_apos", "Pos I", "frame_vpos"},
    {"ANeg", "label_aneg", "Neg I", "frame_APos"},   {"ppos", "label_ppos", "Pos P", "frame_APos"},
    {"qpos", "label_qpos", "Pos Q", "frame_APos"},   {"Ip", "label_ip", "Ip", "frame_lvrt"},
    {"Iq", "label_iq", "Iq", "frame_lvrt"},          {"SumP", "label_SumP", "\u03A3P", "frame_wire"},
    {"SumS", "label_SumS", "\u03A3S", "frame_wire"}, {"SumQ", "label_SumQ", "\u03A3Q", "frame_wire"},
};

// In the order of the table's groups of three, since the label at functionIndex(q, column) is
// given QuantityNames[q]; swapping two names here would mislabel their rows.
constexpr const char *QuantityNames[LvrtItemWidget::QuantityCount] = {"Urms", "Irms", "P", "Q", "S", "U", "I"};
constexpr const char *ExtraFrameNames[] = {"frame_vpos", "frame_APos", "frame_lvrt", "frame_wire"};

std::array<const char *, LvrtItemWidget::FunctionCount> makeListNames()
{
    std::array<const char *, LvrtItemWidget::FunctionCount> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = Functions[i].list;
    return names;
}

} // namespace

LvrtItemWidget::LvrtItemWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    collectControls();
    // Filled before the signals are connected, because adding the first item to an empty list
    // selects it, which would be reported as a choice of None.
    fillMapLists();
    connectSignals();
    publishFunctionNames();
}

const std::array<const char *, LvrtItemWidget::FunctionCount> &LvrtItemWidget::listNames()
{
    static const std::array<const char *, FunctionCount> names = makeListNames();
    return names;
}

void LvrtItemWidget::buildForm()
{
    setObjectName(QStringLiteral("lvrtitemwidget"));
    resize(PanelWidth, PanelHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    auto addFrame = [this, layout](const char *name) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Raised);
        frame->setMinimumHeight(RowHeight);
        layout->addWidget(frame);
        return frame;
    };

    QFrame *titleFrame = addFrame("frame_title");
    m_title = new PureTitleLabel(titleFrame);
    m_title->setObjectName(QStringLiteral("FunctionLabel"));
    m_title->setGeometry(0, ControlY, 140, ControlHeight);

    QFrame *row = nullptr;
    int column = 0;
    for (int i = 0; i < FunctionCount; ++i) {
        const FunctionEntry &entry = Functions[i];
        // A new frame name starts a new row, so entries of one frame have to stand together, at
        // most ColumnCount of them. ANeg, for example, opens frame_APos at column 0 after VPos,
        // VNeg and APos; a fourth entry in a row would read past LabelX.
        if (!row || row->objectName() != QLatin1String(entry.frame)) {
            row = addFrame(entry.frame);
            column = 0;
        }
        auto *label = new FourthLabel(row);
        label->setText(QString::fromUtf8(entry.text));
        label->setObjectName(QString::fromLatin1(entry.label));
        label->setGeometry(LabelX[column], ControlY, LabelWidth, ControlHeight);
        auto *list = new ComboBox(row);
        list->setObjectName(QString::fromLatin1(entry.list));
        list->setGeometry(i == SumQIndex ? SumQListX : ListX[column], ControlY, ListWidth, ControlHeight);
        list->setContextMenuPolicy(Qt::NoContextMenu);
        ++column;
    }
    layout->addStretch();
    retranslate();
}

// Searches by object name through the row frames. The pointers are later used untested, so the
// names in the tables have to be the ones buildForm gave.
void LvrtItemWidget::collectControls()
{
    for (int i = 0; i < FunctionCount; ++i) {
        m_lists[size_t(i)] = findChild<ComboBox *>(QString::fromLatin1(Functions[i].list));
        m_labels[size_t(i)] = findChild<FourthLabel *>(QString::fromLatin1(Functions[i].label));
    }
    for (size_t i = 0; i < m_extraFrames.size(); ++i)
        m_extraFrames[i] = findChild<QFrame *>(QString::fromLatin1(ExtraFrameNames[i]));
    // A text's place is its channel number, with None as 0: onMapIndexChanged turns text into a
    // number by it, and refreshMapIndexes uses the model's number as the list index.
    m_channelTexts = QStringList{QStringLiteral("None"), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("3"), QStringLiteral("4")};
}

void LvrtItemWidget::fillMapLists()
{
    for (ComboBox *list : m_lists)
        list->addItems(m_channelTexts);
}

void LvrtItemWidget::connectSignals()
{
    for (ComboBox *list : m_lists)
        connect(list, &QComboBox::currentTextChanged, this, &LvrtItemWidget::onMapIndexChanged);
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance()) {
        connect(model, &GcfgDataLVRT::sigUpdateDisplayMap, this, &LvrtItemWidget::refreshMapIndexes);
        connect(model, &GcfgDataLVRT::sigRefreshItemWidget, this, &LvrtItemWidget::refreshForItem);
    }
}

// Sends the label texts in function order. Hidden labels are included with the text they last had,
// so that a name's position stays its function index.
void LvrtItemWidget::publishFunctionNames()
{
    m_funcNames.clear();
    for (const FourthLabel *label : m_labels)
        m_funcNames << label->text();
    if (GcfgDataLVRT *model = GcfgDataLVRT::instance())
        model->setFuncNames(m_funcNames);
}

// Serves all the lists and tells them apart by the sender's object name, so a direct call, having
// no sender, does nothing. Choosing 2 in irms1 gives function 3 and channel 2.
void LvrtItemWidget::onMapIndexChanged(const QString &text)
{
    const QObject *list = sender();
    if (!list)
        return;
    const QByteArray name = list->objectName().toLatin1();
    const auto &names = listNames();
    int funcIndex = -1;
    for (int i = 0; i < FunctionCount; ++i) {
        if (name == names[size_t(i)]) {
            funcIndex = i;
            break;
        }
    }
    const int channel = m_channelTexts.indexOf(text);
    if (funcIndex < 0 || channel < 0)
        return;
    emit sigFuncMapChanged(funcIndex, channel);
}

void LvrtItemWidget::onElementChanged()
{
    refreshForItem();
}

void LvrtItemWidget::showEvent(QShowEvent *event)
{
    refreshForItem();
    QWidget::showEvent(event);
}

void LvrtItemWidget::refreshForItem()
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    if (!model)
        return;
    const int item = model->getCurrentElement();
    showRowsForItem(item);
    if (item >= GcfgDataLVRT::FirstWiringItem)
        labelGroupRows(model->getWiringElementMask(item - GcfgDataLVRT::FirstWiringItem));
    // Has to follow the renaming above, as it reads the names from the labels.
    publishFunctionNames();
    refreshMapIndexes();
}

// A single element fills only the first column: item 4 is element 5 and gives Urms5, Irms5 and so
// on. A wiring group uses two or three columns. Items outside both ranges leave the rows as they
// are.
void LvrtItemWidget::showRowsForItem(int item)
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    if (item >= 0 && item < GcfgDataLVRT::FirstWiringItem) {
        const int element = item + 1;
        for (int q = 0; q < QuantityCount; ++q)
            m_labels[size_t(functionIndex(q, 1))]->setText(QLatin1String(QuantityNames[q]) + QString::number(element));
        setColumnVisible(2, false);
        setColumnVisible(3, false);
        setExtraFramesVisible(false);
        return;
    }
    if (item < GcfgDataLVRT::FirstWiringItem || item > GcfgDataLVRT::LastItem || !model)
        return;
    setColumnVisible(2, true);
    const int mask = model->getWiringElementMask(item - GcfgDataLVRT::FirstWiringItem);
    int count = 0;
    int highest = 0;
    for (int bit = 0; bit < ElementBits; ++bit) {
        if (mask & (1 << bit)) {
            ++count;
            highest = bit;
        }
    }
    // Only a group of exactly two elements hides the third column. Mask 0x06 gives count 2 and
    // highest 2, so two columns stay and the wiring type is asked for with index 2.
    setColumnVisible(3, count != 2);
    const int type = model->getElementWiringType(highest);
    setExtraFramesVisible(type == GcfgDataLVRT::Wiring3P3W3V3A || type == GcfgDataLVRT::Wiring3P4W);
}

// Numbers the columns by the group's elements from the lowest up: mask 0x0D has bits 0, 2 and 3,
// so they read 1, 3 and 4. A fourth set bit finds no column; with fewer bits the remaining columns
// keep their old text.
void LvrtItemWidget::labelGroupRows(int elementMask)
{
    int column = 1;
    for (int bit = 0; bit < ElementBits && column <= ColumnCount; ++bit) {
        if (!(elementMask & (1 << bit)))
            continue;
        const QString number = QString::number(bit + 1);
        for (int q = 0; q < QuantityCount; ++q)
            m_labels[size_t(functionIndex(q, column))]->setText(QLatin1String(QuantityNames[q]) + number);
        ++column;
    }
}

// Columns count from 1. The row frames stay visible, so the rows keep their place.
void LvrtItemWidget::setColumnVisible(int column, bool visible)
{
    for (int q = 0; q < QuantityCount; ++q) {
        const size_t i = size_t(functionIndex(q, column));
        m_labels[i]->setVisible(visible);
        m_lists[i]->setVisible(visible);
    }
}

void LvrtItemWidget::setExtraFramesVisible(bool visible)
{
    for (QFrame *frame : m_extraFrames)
        frame->setVisible(visible);
}

void LvrtItemWidget::refreshMapIndexes()
{
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    if (!model)
        return;
    // A list whose text changes here reports it like a user's choice, so sigFuncMapChanged goes
    // out for it; one already at its index stays silent, which keeps repeated refreshes from
    // echoing.
    for (int i = 0; i < FunctionCount; ++i)
        m_lists[size_t(i)]->setCurrentIndex(model->getDisplayWindowOfFunc(i));
}

// Asks for channel 0, None, for each function but leaves the lists alone; they follow when
// refreshMapIndexes next reads the model.
void LvrtItemWidget::resetDisplayMap()
{
    for (int i = 0; i < FunctionCount; ++i)
        emit sigFuncMapChanged(i, 0);
}

// Needs m_title, so buildForm calls it last. The function labels are left out, as their texts come
// from the tables.
void LvrtItemWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate("lvrtitemwidget", "Form"));
    m_title->setText(QCoreApplication::translate("lvrtitemwidget", "Display Mapping"));
}
