#pragma once

#include <QString>

#include <array>

// The cell pictures and fixed item rows of the numeric tables. Each delegate
// draws one entry of its picture list behind a cell's text; which entry a
// cell takes is a pure function of the cell's place and selection, so the
// delegates and their tests share one rule.
namespace NumericTables {

// Pictures of the item view and of the master/slave table.
enum ItemImage { ItemNameImage = 0, ItemNameSelectedImage = 1, ItemValueImage = 2 };
// Pictures of the all-items tables.
enum AllImage {
    AllBigTitleImage = 0,
    AllLittleTitleImage = 1,
    AllValueImage = 2,
    AllSelectedImage = 3,
    AllPage35TitleImage = 4,
    AllPage35ValueImage = 5
};
// Pictures of the single and double harmonic lists.
enum HarmonicImage { HarmonicTitleImage = 0, HarmonicSelectedImage = 1, HarmonicValueImage = 2, HarmonicHeadImage = 3 };
// Pictures of the standard-value list beside a harmonic list.
enum StdImage { StdTitleImage = 0, StdSelectedImage = 1, StdValueImage = 2 };

extern const std::array<QString, 3> masterSlaveItemImages;
extern const std::array<QString, 3> numericItemImages;
extern const std::array<QString, 6> numericAllTitleImages;
extern const std::array<QString, 4> harmonicDoubleTitleImages;
extern const std::array<QString, 4> harmonicSingleTitleImages;
extern const std::array<QString, 3> harmonicStdTitleImages;

// Function codes of the rows of the all-items pages 1 and 2 and of the
// standard-value list (0: an empty row).
extern const std::array<int, 11> numericAllPage1Items;
extern const std::array<int, 13> numericAllPage2Items;
extern const std::array<int, 19> harmonicStdPageItems;

// Columns repeat their roles in groups of eight (name, value, name, ...).
constexpr int ColumnsPerGroup = 8;
// A harmonic list row holds an order and its two values.
constexpr int HarmonicListColumnsPerItem = 3;

// The master/slave table never marks a selection.
int masterSlaveImageIndex(int column);
int numericItemImageIndex(int column, bool selected);
int numericAllImageIndex(int column, bool selected);
int numericAllPage35ImageIndex(int column);
// Double and single harmonic lists; row 0 is their title row.
int harmonicListImageIndex(int row, int column, bool selected);
int harmonicStdImageIndex(int column, bool selected);

// The code of row `row` of the standard-value list; 0 for rows beyond it.
int harmonicStdRowItem(int row);

} // namespace NumericTables
