/*
 * Builds and fills the strip of result names and values. The constructor's order matters: initForm
 * creates the widgets under numbered object names, initLists looks them up by those names into
 * lists indexed from 0, and reset writes through these lists. Later, values arrive through
 * setValue and names through onNameChange, which keeps m_names equal to the labels so that names()
 * can fill a newly made settings form.
 */
#include "MasterSlaveCalcWin.h"

#include "Labels.h"
#include "LineEdits.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr QSize FormSize(1128, 100);
constexpr int MaximumHeight = 100;
constexpr QSize LabelSize(120, 20);
constexpr int ValueMinimumWidth = 120;
constexpr int RowSpacing = 6;
constexpr int FrameMargin = 11;
constexpr QSize VerticalSpacer(20, 86);
constexpr QSize HorizontalSpacer(20, 20);
// Has to divide ResultCount evenly: 8 / 4 gives two rows, while a remainder would be dropped and
// leave results without widgets for initLists to find.
constexpr int ResultsPerRow = 4;
const char FrameStyle[] = "background-color: rgb(143, 199, 222);";
const char NoValue[] = "------";

// Kept once: the window resets to them on every update until the settings form exists.
const QStringList &defaultNames()
{
    static const QStringList names{QStringLiteral("Y1"), QStringLiteral("Y2"), QStringLiteral("Y3"),
                                   QStringLiteral("Y4"), QStringLiteral("Y5"), QStringLiteral("Y6"),
                                   QStringLiteral("Y7"), QStringLiteral("Y8")};
    return names;
}

const QString &noValueText()
{
    static const QString text = QLatin1String(NoValue);
    return text;
}

// Returns a new item per call, since a layout owns the items added to it. The form uses three of
// them, each asking for a height of 86 in a strip at most 100 high; the Expanding policy lets them
// shrink and share what the two rows leave.
QSpacerItem *verticalSpacer()
{
    return new QSpacerItem(VerticalSpacer.width(), VerticalSpacer.height(), QSizePolicy::Minimum,
                           QSizePolicy::Expanding);
}
} // namespace

MasterSlaveCalcWin::MasterSlaveCalcWin(QWidget *parent)
    : QWidget(parent)
{
    initForm();
    initLists();
    reset();
}

void MasterSlaveCalcWin::initForm()
{
    setObjectName(QStringLiteral("MasterSlaveCalcWin"));
    setWindowTitle(tr("MasterSlaveCalcWin"));
    resize(FormSize);
    setMaximumHeight(MaximumHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QLatin1String(FrameStyle));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto *rows = new QVBoxLayout(frame);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(RowSpacing);
    rows->setContentsMargins(FrameMargin, FrameMargin, FrameMargin, FrameMargin);
    rows->addItem(verticalSpacer());
    for (int rowIndex = 0; rowIndex < ResultCount / ResultsPerRow; ++rowIndex) {
        auto *row = new QHBoxLayout;
        row->setObjectName(rowIndex == 0 ? QStringLiteral("horizontalLayout") : QStringLiteral("horizontalLayout_2"));
        row->setSpacing(RowSpacing);
        for (int column = 0; column < ResultsPerRow; ++column) {
            // Results count from 1 along the rows: row 1, column 2 gives 1 * 4 + 2 + 1 = 7, so the
            // widgets are "label_Y_7" and "lineEdit_V_Y_7" and the name is entry 6 of the
            // defaults, "Y7".
            const int result = rowIndex * ResultsPerRow + column + 1;
            if (column > 0)
                row->addItem(new QSpacerItem(HorizontalSpacer.width(), HorizontalSpacer.height(), QSizePolicy::Fixed,
                                             QSizePolicy::Minimum));
            auto *label = new FirstLabel(frame);
            label->setObjectName(QStringLiteral("label_Y_%1").arg(result));
            label->setFixedSize(LabelSize);
            label->setAlignment(Qt::AlignCenter);
            label->setText(defaultNames().at(result - 1));
            row->addWidget(label);
            auto *value = new StringLineEdit(frame);
            value->setObjectName(QStringLiteral("lineEdit_V_Y_%1").arg(result));
            value->setMinimumWidth(ValueMinimumWidth);
            value->setAlignment(Qt::AlignCenter);
            value->setReadOnly(true);
            value->setText(tr(NoValue));
            row->addWidget(value);
        }
        rows->addLayout(row);
        rows->addItem(verticalSpacer());
    }
}

// Appends in result order, which makes list index 0 stand for Y1. The object names must match
// those set in initForm; a mismatch would put a null pointer in the list, and reset would
// dereference it.
void MasterSlaveCalcWin::initLists()
{
    for (int result = 1; result <= ResultCount; ++result) {
        m_labels << findChild<FirstLabel *>(QStringLiteral("label_Y_%1").arg(result));
        m_edits << findChild<StringLineEdit *>(QStringLiteral("lineEdit_V_Y_%1").arg(result));
    }
}

void MasterSlaveCalcWin::reset()
{
    // The assignment shares the static list's data; a later write to m_names[index] makes a
    // private copy first, so the defaults stay unchanged.
    m_names = defaultNames();
    for (int index = 0; index < ResultCount; ++index) {
        m_labels.at(index)->setText(m_names.at(index));
        setValue(index, noValueText());
    }
}

void MasterSlaveCalcWin::setValue(int index, const QString &text)
{
    if (index < 0 || index >= m_edits.size())
        return;
    // Values come with each data update and are often the same as before, so the comparison spares
    // the edit a needless setText.
    if (m_edits.at(index)->text() != text)
        m_edits.at(index)->setText(text);
}

void MasterSlaveCalcWin::onNameChange(int index, const QString &name)
{
    if (index < 0 || index >= m_labels.size())
        return;
    // A blank name is answered with the one still on the label: "  " for index 2 while it shows
    // "Y3" emits sigName(2, "Y3"). Trimming serves this test alone; an accepted name keeps its
    // outer spaces.
    if (name.trimmed().isEmpty()) {
        emit sigName(index, m_labels.at(index)->text());
        return;
    }
    m_labels.at(index)->setText(name);
    m_names[index] = name;
}
