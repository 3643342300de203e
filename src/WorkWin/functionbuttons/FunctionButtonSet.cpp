/*
 * Creates one radio button per function code and keeps two views of them: a fixed array indexed by
 * code, and a map of the codes on offer. The offering methods change only the map; nothing moves,
 * appears or disappears until layOut is called afterwards.
 */
#include "FunctionButtonSet.h"

#include "BasicItemNames.h"
#include "Buttons.h"
#include "GpckDataBasicItem.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

namespace {

using Item = GpckDataBasicItem;

// Turns a code into a user function number: ItemF1 gives 1.
constexpr int UserFunctionOffset = Item::ItemF1 - 1;

// Falls back on the built-in display name when the settings hold no name for this function.
QString storedUserFunctionName(int code)
{
    const QString key = QString(SettingsKeys::GuiUserDefFNameFormat).arg(code - UserFunctionOffset);
    return SettingsAccess::value(key, QString::fromUtf8(basicItemDisplayNames[code])).toString();
}

} // namespace

FunctionButtonSet::FunctionButtonSet(QWidget *container)
    : QObject(container)
{
    static_assert(FunctionCount == BasicItemCount, "one button per measurement function");
    for (int code = 0; code < FunctionCount; ++code) {
        const QString name = QString::fromUtf8(basicItemDisplayNames[code]);
        auto *button = new RadioButton(Item::isUserFunctionItem(code) ? storedUserFunctionName(code) : name, container);
        // The object name stays the built-in one even where the button shows a user's name, so
        // lookups survive renaming.
        button->setObjectName(name);
        button->setFixedSize(ButtonWidth, ButtonHeight);
        m_buttons[std::size_t(code)] = button;
    }
    offerAll();
}

RadioButton *FunctionButtonSet::button(int code) const
{
    return code >= 0 && code < FunctionCount ? m_buttons[std::size_t(code)] : nullptr;
}

int FunctionButtonSet::codeOf(const QObject *object) const
{
    for (int code = 0; code < FunctionCount; ++code) {
        if (m_buttons[std::size_t(code)] == object)
            return code;
    }
    return -1;
}

void FunctionButtonSet::offerAll()
{
    offer(0, FunctionCount - 1, true);
}

void FunctionButtonSet::offer(int first, int last, bool on)
{
    // Both ends are included, so callers depend on the numeric order of the item codes.
    for (int code = first; code <= last; ++code) {
        if (on)
            m_offered.insert(code, m_buttons[std::size_t(code)]);
        else
            m_offered.remove(code);
    }
}

void FunctionButtonSet::withholdMotorFunctions(bool motorBoard, bool singleMotor)
{
    if (!motorBoard) {
        offer(Item::ItemSpeed1, Item::ItemPm2, false);
    } else if (singleMotor) {
        // Offers the first motor again explicitly, since an earlier call may have withheld it.
        offer(Item::ItemSpeed1, Item::ItemPm1, true);
        offer(Item::ItemSpeed2, Item::ItemPm2, false);
    } else {
        offer(Item::ItemSpeed1, Item::ItemPm2, true);
        offer(Item::ItemTheta1, Item::ItemTheta1, false);
    }
}

void FunctionButtonSet::layOut(const Grid &grid)
{
    int x = grid.left;
    int y = grid.top;
    int shown = 0;
    for (int code = 0; code < FunctionCount; ++code) {
        RadioButton *button = m_buttons[std::size_t(code)];
        if (!m_offered.contains(code)) {
            button->hide();
            continue;
        }
        button->move(x, y);
        button->show();
        x += grid.stepX;
        // Only shown buttons count, so withheld ones leave no gap. With perRow 10 the tenth shown
        // button ends the row. perRow must not be 0.
        if (++shown % grid.perRow == 0) {
            x = grid.left;
            y += grid.stepY;
        }
    }
}

void FunctionButtonSet::setUserFunctionName(int index, const QString &name)
{
    // Index 0 gives the code before ItemF1, a valid button but no user function, so it is ignored.
    if (RadioButton *user = button(UserFunctionOffset + index); user && Item::isUserFunctionItem(UserFunctionOffset + index))
        user->setText(name);
}

void FunctionButtonSet::resetUserFunctionNames()
{
    // Changes the button texts only; the stored names stay.
    for (int code = Item::ItemF1; code <= Item::ItemF20; ++code)
        m_buttons[std::size_t(code)]->setText(QStringLiteral("F%1").arg(code - UserFunctionOffset));
}
