#pragma once

#include "GpckDataBasicItem.h"
#include "IModule.h"
#include "InstrumentCommands.h"
#include "PacketFormat.h"
#include "ProcessWide.h"
#include "SettingsKeys.h"

#include <QList>
#include <QStringList>
#include <QVector>

#include <array>

// Page bookkeeping of one numeric view. The item-number page rewrites
// itemCount and pageCount of the item view's record.
struct NumericPageInfo
{
    int columnCount = 0;
    int rowCount = 0;
    // Bounds selectedItem and is the page stride in item indexes.
    int cellsPerPage = 0;
    int itemsPerPage = 0;
    // From 1, on the current page.
    int selectedItem = 0;
    int itemCount = 0;
    // From 1.
    int currentPage = 1;
    int pageCount = 0;
    // Insets of a cell's painted area in percent of its width or height.
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    int reserved[4] = {};
};

// Configuration of the numeric display: the page mode and its command, the
// 288 chosen items of the item view, the items of the harmonic lists, the
// page records of the four views, the present inputs and the harmonic values
// the list pages read.
class GcfgDataNumeric : public IModule, public ProcessWide<GcfgDataNumeric>
{
    Q_OBJECT

public:
    using BasicItemInfo = GpckDataBasicItem::E_BasicItemInfo;

    static constexpr const char *ModuleName = "Numeric Module";
    static constexpr const char *PageModeKey = SettingsKeys::GuiNumericPageMode.latin1();
    static constexpr const char *FrameOnKey = SettingsKeys::GuiNumericIsFrameOn.latin1();
    static constexpr const char *AllOrderIndexKey = SettingsKeys::GuiNumericAllOrderIndex.latin1();
    static constexpr const char *DoubleFirstChannelKey = SettingsKeys::GuiNumericDoubleFirstChannel.latin1();
    static constexpr const char *DoubleFirstFuncKey = SettingsKeys::GuiNumericDoubleFirstFunc.latin1();
    static constexpr const char *DoubleSecondChannelKey = SettingsKeys::GuiNumericDoubleSecondChannel.latin1();
    static constexpr const char *DoubleSecondFuncKey = SettingsKeys::GuiNumericDoubleSecondFunc.latin1();
    static constexpr const char *SingleChannelKey = SettingsKeys::GuiNumericSigleChannel.latin1();
    static constexpr const char *SingleFuncKey = SettingsKeys::GuiNumericSigleFunc.latin1();
    static constexpr const char *Item32ChannelKey = SettingsKeys::GuiNumericItem32ChannelFormat.latin1();
    static constexpr const char *Item32FuncKey = SettingsKeys::GuiNumericItem32FuncFormat.latin1();
    static constexpr const char *Item32OrderKey = SettingsKeys::GuiNumericItem32OrderFormat.latin1();
    static constexpr const char *MotorModeKey = SettingsKeys::MotorMotorModes.latin1();
    static constexpr const char *WindowCommandFormat = InstrumentCommands::NumericWindow.latin1();

    enum PageMode {
        Item32 = 3,
        ItemAll = 4,
        Single = 5,
        Double = 6,
    };
    // Sub-window indexes of the numeric window's stack: the single list is 3,
    // the double list 2.
    enum SubWindow {
        Item32SubWindow = 0,
        ItemAllSubWindow = 1,
        DoubleSubWindow = 2,
        SingleSubWindow = 3,
    };

    static constexpr int Item32Count = 288;
    static constexpr int ItemCellsPerPage = 32;
    static constexpr int ElementCount = 8;
    static constexpr int WiringGroupCount = 3;
    static constexpr int FirstWiringChannel = 8;
    static constexpr int LastChannel = 10;
    static constexpr int TotalOrder = 501;
    static constexpr int DefaultMaxHarmonicOrder = 500;
    // Page bounds of the list views' set-page and stepping slots.
    static constexpr int StdListPageCount = 11;
    static constexpr int SingleListPageCount = 13;
    static constexpr int DoubleListPageCount = 25;
    // Functions of the harmonic lists' items, and those getHarmonicValue reads.
    static constexpr int FirstListFunction = GpckDataBasicItem::ItemUk;
    static constexpr int LastListFunction = GpckDataBasicItem::ItemXpk;
    static constexpr int LastHarmonicValueFunction = GpckDataBasicItem::ItemPhdfk;

    // Status words of numeric status packets that bring a notice.
    static constexpr quint32 AutoRangeTurnedOnStatus = 200;
    static constexpr quint32 AutoRangeFailedStatus = 201;

    explicit GcfgDataNumeric(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    void cfgDataInit();
    void resetConnectionState();

    // Item view.
    NumericPageInfo &getItemPageInfo() { return m_itemPage; }
    NumericPageInfo &getCurrentPageInfo() { return *m_currentPageInfo; }
    BasicItemInfo getItem32(int index) const;
    int getItem32Function(int index) const;
    int getItem32Order(int index) const;
    // The item index the item view's selected cell stands for; may lie
    // outside the items when a page wrote an impossible currentPage.
    int selectedItemIndex() const;
    int getCurItemChannel() const;
    int getCurItemFunction() const;
    int getCurItemOrder() const;
    int getSelectItem() const { return m_itemPage.selectedItem; }
    void setSelectItem(int n);
    void setCurItemChannel(int channel);
    void setCurItemFunction(int code);
    void setCurItemOrder(int order);
    void setItem32Channel(int channel, int index);
    void resetItem32(int index);
    BasicItemInfo defaultItem32(int index) const;

    // Harmonic lists.
    NumericPageInfo &getHarmListStdPageInfo() { return m_stdListPage; }
    NumericPageInfo &getHarmListSinglePageInfo() { return m_singleListPage; }
    NumericPageInfo &getHarmListDoublePageInfo() { return m_doubleListPage; }
    int getDoubleFirstChannel() const { return m_doubleFirstChannel; }
    int getDoubleFirstFunction() const { return m_doubleFirstFunction; }
    int getDoubleSecondChannel() const { return m_doubleSecondChannel; }
    int getDoubleSecondFunction() const { return m_doubleSecondFunction; }
    int getSingleChannel() const { return m_singleChannel; }
    int getSingleFunction() const { return m_singleFunction; }
    void setDoubleFirstChannel(int channel);
    void setDoubleFirstFunction(int function);
    void setDoubleSecondChannel(int channel);
    void setDoubleSecondFunction(int function);
    void setSingleChannel(int channel);
    void setSingleFunction(int function);
    // One value of one harmonic order of channel 0-10; 0 for what does not exist.
    double getHarmonicValue(int channel, int harmonicIndex, int function) const;

    // All-items view, page mode and display area.
    int getAllOrderIndex() const { return m_allOrderIndex; }
    void setAllOrderIndex(int order);
    int getAllPage() const { return m_allPage; }
    void setAllPage(int page) { m_allPage = page; }
    int getPageMode() const { return m_pageMode; }
    // Keeps and saves any mode; the command word and sub-window index treat
    // every mode but 4, 5 and 6 as the item view.
    void setPageMode(int mode);
    int getSubWindowIndex() const { return m_subWindowIndex; }
    int isFrameOn() const { return m_frameOn; }
    void setFrameOn(int on);
    void resetAllPage(int page);
    void resetListPages(int page);

    static QString pageModeCommandWord(int mode);
    const QList<int> &getPresentWiringChannels() const { return m_presentWiringChannels; }

    // Present inputs, shared by every reader.
    static inline int presentElementCount = -1;
    static inline QVector<int> availableElementVector;
    static inline QStringList presentElementNames;
    static inline QStringList presentWiringNames;
    static inline int presentWiringMask = 0;

signals:
    void sigNumAllPageReset(int index);
    void sigNumItemPageChanged(int index);
    void sigNumSelectItemChanged(int index);
    void sigFunctionChanged();
    void sigCurItemFunctionChanged();
    void sigCurItemChanelChanged();
    void sigCurItemOrderChanged();
    void sigframeChanged(int mode);
    void sigMenBarChange();
    void sigChangeToPage9();
    void sigCurTabbarIndexChanged(int index);
    void sigDoubleTabbarIndexChange(int leftIndex, int rightIndex);
    void sigSingleTabbarIndexChange(int leftIndex, int rightIndex);
    void sigMotorModeChanged(bool motorExistState, bool singleMode);
    void sigItemPageChanged(int index);
    void sigInitLeftPage(int page);
    void sigHarmListStdPageChanged(int page);
    void sigDoubleHarmListStdPageChanged(int page);
    void sigSingleHarmListStdPageChanged(int page);
    void sigHarmListDoublePageChanged(int page);
    void sigHarmListSinglePageChanged(int page);
    void sigAllItemOrderChanged();
    void sigDoubleItemFirstFunctionChanged();
    void sigDoubleItemFirstChannelChanged();
    void sigDoubleItemSecondFunctionChanged();
    void sigDoubleItemSecondChannelChanged();
    void sigSingleItemFuncChanged();
    void sigSingleItemChannelChanged();
    void sigNumericSubWinChanged();
    void sigAllModeChange(bool);
    void sigDoubleModeChange(bool);
    // The main window shows the instrument's notice in the shared message box.
    void sigOverloadProtectionNotice(const QString &title, const QString &message);

public slots:
    void slotNumItemPageChange(int page);
    void slotNumItemPagePrev();
    void slotNumItemPageNext();
    void setMaxHarmonicOrder(int order) { m_maxHarmonicOrder = order; }
    int getMaxHarmonicOrder() const { return m_maxHarmonicOrder + 1; }
    void setMinHarmonicOrder(int order) { m_minHarmonicOrder = order; }
    int getMinHarmonicOrder() const { return m_minHarmonicOrder; }
    void slotHarmList_changeStdPagePrev();
    void slotHarmList_changeStdPageNext();
    void slotHarmList_changeStdPage(int page);
    void slotHarmList_changeDoublePagePrev();
    void slotHarmList_changeDoublePageNext();
    void slotHarmList_changeDoublePage(int page);
    void slotHarmList_changeSinglePage(int page);
    void slotGetElementCount();
    void slotGetavailableElement();
    void getPresentElementList();
    void slotGetPresentWiringList(int wiringIndex);
    bool isNanForItem32(const GcfgDataNumeric::BasicItemInfo *item) const;
    void slotMotorModeChanged(int mode);
    void onNumericStatusChanged(PACKET_DATA_S *packet);

private:
    void initPageInfo();
    void connectSignals();
    void onWiringChanged(int wiringMask);
    void loadItem32Settings();
    void relocateItem32Channels();
    void relocateDoubleChannels();
    void relocateSingleChannel();
    bool isItemIndex(int index) const { return index >= 0 && index < Item32Count; }
    // The selected item's index, or -1 with one log line naming `operation`.
    int checkedSelectedIndex(const char *operation) const;
    void saveItem32Channel(int index);
    void saveItem32Function(int index);
    void saveItem32Order(int index);
    // The first present element when `channel` is a wiring group that is gone.
    bool relocatedChannel(int channel, int *element) const;

    NumericPageInfo m_itemPage;
    NumericPageInfo m_stdListPage;
    NumericPageInfo m_singleListPage;
    NumericPageInfo m_doubleListPage;
    NumericPageInfo *m_currentPageInfo = &m_itemPage;

    std::array<int, Item32Count> m_defaultItem32Functions{};
    std::array<BasicItemInfo, Item32Count> m_items{};

    int m_maxHarmonicOrder = DefaultMaxHarmonicOrder;
    int m_minHarmonicOrder = 0;
    int m_doubleFirstChannel = 0;
    int m_doubleFirstFunction = GpckDataBasicItem::ItemUk;
    int m_doubleSecondChannel = 0;
    int m_doubleSecondFunction = GpckDataBasicItem::ItemIk;
    int m_singleChannel = 0;
    int m_singleFunction = GpckDataBasicItem::ItemUk;
    int m_pageMode = Item32;
    int m_subWindowIndex = Item32SubWindow;
    int m_frameOn = 0;
    int m_allOrderIndex = 0;
    int m_allPage = 0;
    QList<int> m_presentWiringChannels;
};
