/*
 * Holds the picture paths and item codes behind the numeric tables and the rules that choose a
 * cell's picture. Each image function returns an index into one of the picture lists, so the order
 * of a list's entries must agree with the enum values in the header. The functions work from their
 * arguments alone and keep no state.
 */
#include "NumericTables.h"

#include "GpckDataBasicItem.h"

namespace NumericTables {

namespace {
using Item = GpckDataBasicItem;

// These strings must stay above the arrays that copy them, because constants within one source
// file are initialized from top to bottom.
const QString ItemNormal = QStringLiteral(":/numeric/itemNormal.png");
const QString ItemToggle = QStringLiteral(":/numeric/itemToggle.png");
const QString ItemValue = QStringLiteral(":/numeric/itemValue.png");
const QString AllBigTitle = QStringLiteral(":/numeric/all_bigTitle.png");
const QString DoubleLittleToggleTitle = QStringLiteral(":/numeric/double_littleToggleTitle.png");

bool isNameColumn(int column)
{
    // Even places in a group are names, odd ones values: column 10 is place 2, a name, and column
    // 11 is place 3, a value.
    return (column % ColumnsPerGroup) % 2 == 0;
}
} // namespace

const std::array<QString, 3> masterSlaveItemImages = {ItemNormal, ItemToggle, ItemValue};
const std::array<QString, 3> numericItemImages = {ItemNormal, ItemToggle, ItemValue};
// Positions follow AllImage: the toggle picture is entry 3 because AllSelectedImage is 3.
const std::array<QString, 6> numericAllTitleImages = {
    AllBigTitle,
    QStringLiteral(":/numeric/all_littleTitle.png"),
    QStringLiteral(":/numeric/all_valueTitle.png"),
    DoubleLittleToggleTitle,
    QStringLiteral(":/numeric/all_page3Title.png"),
    QStringLiteral(":/numeric/all_page3Value.png"),
};
const std::array<QString, 4> harmonicDoubleTitleImages = {
    QStringLiteral(":/numeric/double_littleTitle.png"),
    DoubleLittleToggleTitle,
    QStringLiteral(":/numeric/double_valueTitle.png"),
    AllBigTitle,
};
// A copy of the array above, so it must stay defined after it; a picture changed there changes in
// the single list too.
const std::array<QString, 4> harmonicSingleTitleImages = harmonicDoubleTitleImages;
const std::array<QString, 3> harmonicStdTitleImages = {
    QStringLiteral(":/numeric/std_TitleTitle.png"),
    QStringLiteral(":/numeric/std_TitleToggleTitle.png"),
    QStringLiteral(":/numeric/std_value.png"),
};

const std::array<int, 11> numericAllPage1Items = {
    Item::ItemUrms, Item::ItemIrms,  Item::ItemP,     Item::ItemQ,   Item::ItemS,   Item::ItemLambda,
    Item::ItemPhi,  Item::ItemFreqU, Item::ItemFreqI, Item::ItemCfU, Item::ItemCfI,
};
const std::array<int, 13> numericAllPage2Items = {
    Item::ItemUmn, Item::ItemUrmn, Item::ItemUdc,         Item::ItemUac, Item::ItemUPeakPlus,
    Item::ItemUPeakMinus, Item::ItemImn, Item::ItemIrmn, Item::ItemIdc, Item::ItemIac,
    Item::ItemIPeakPlus, Item::ItemIPeakMinus, Item::ItemPc,
};
// The index is the row number: rows 0 to 2 and row 10 are empty, row 3 is ItemUrms.
const std::array<int, 19> harmonicStdPageItems = {
    Item::ItemNone,   Item::ItemNone,  Item::ItemNone,  Item::ItemUrms, Item::ItemIrms,
    Item::ItemP,      Item::ItemS,     Item::ItemQ,     Item::ItemLambda, Item::ItemPhi,
    Item::ItemNone,   Item::ItemUthd,  Item::ItemIthd,  Item::ItemPthd, Item::ItemUthf,
    Item::ItemIthf,   Item::ItemUtif,  Item::ItemItif,  Item::ItemKfactor,
};

int masterSlaveImageIndex(int column)
{
    return isNameColumn(column) ? ItemNameImage : ItemValueImage;
}

int numericItemImageIndex(int column, bool selected)
{
    // Value cells keep their picture whether selected or not.
    if (!isNameColumn(column))
        return ItemValueImage;
    return selected ? ItemNameSelectedImage : ItemNameImage;
}

int numericAllImageIndex(int column, bool selected)
{
    // Selection is tested before the column, so a selected value cell changes its picture too.
    if (selected)
        return AllSelectedImage;
    return column == 0 ? AllLittleTitleImage : AllValueImage;
}

int numericAllPage35ImageIndex(int column)
{
    return column == 0 ? AllPage35TitleImage : AllPage35ValueImage;
}

int harmonicListImageIndex(int row, int column, bool selected)
{
    // Tested first, so the title row keeps its picture even when it is selected.
    if (row == 0)
        return HarmonicHeadImage;
    // Columns 0, 3 and 6 hold orders; column 4 leaves 1 and is a value, which ignores the
    // selection.
    if (column % HarmonicListColumnsPerItem != 0)
        return HarmonicValueImage;
    return selected ? HarmonicSelectedImage : HarmonicTitleImage;
}

int harmonicStdImageIndex(int column, bool selected)
{
    if (column % 2 != 0)
        return StdValueImage;
    return selected ? StdSelectedImage : StdTitleImage;
}

int harmonicStdRowItem(int row)
{
    // The sign is checked before the cast to an unsigned index; row 19 is already past the end.
    return row >= 0 && row < int(harmonicStdPageItems.size()) ? harmonicStdPageItems[std::size_t(row)]
                                                                : int(Item::ItemNone);
}

} // namespace NumericTables
