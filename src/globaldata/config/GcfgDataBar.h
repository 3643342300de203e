#pragma once

#include "GlobalDataTypes.h"
#include "IModule.h"
#include "InstrumentCommands.h"
#include "SettingsKeys.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// Settings keys of the bar-graph display; "%1" is the item index 0-2.
namespace BarKeys {

constexpr const char *ScreenNums = "GUI/Bar/ScreenNums";
constexpr const char *StarPointsOrder = SettingsKeys::GuiBarStarPointsOrder.latin1();
constexpr const char *EndPointsOrder = SettingsKeys::GuiBarEndPointsOrder.latin1();
constexpr const char *MinOrder = SettingsKeys::GuiPllMinOrder.latin1();
constexpr const char *MaxOrder = SettingsKeys::GuiPllMaxOrder.latin1();
constexpr const char *IsCursorOn = "GUI/Bar/IsCursorON";
constexpr const char *CursorOnePosition = "GUI/Bar/CursorOnePosition";
constexpr const char *CursorTwoPosition = "GUI/Bar/CursorTwoPosition";
constexpr const char *IsCursorConnected = "GUI/Bar/IsCursorConnected";
constexpr const char *ObjectIndex = "GUI/Bar/B%1-ObjectIndex";
constexpr const char *ChannelIndex = "GUI/Bar/B%1-ChannelIndex";
constexpr const char *IsTop10On = "GUI/Bar/B%1-IsTop10On";
constexpr const char *UpperScale = "GUI/Bar/B%1-UpperScale";
constexpr const char *ScaleMode = "GUI/Bar/B%1-ScaleMode";
// Fixed and manual scaling keep their vertical scale and base apart.
constexpr const char *ShowMode = "GUI/Bar/B%1-ShowMode";
constexpr const char *ShowModeAuto = "GUI/Bar/B%1-ShowMode_Auto";
constexpr const char *BasePosition = "GUI/Bar/B%1-BasePosition";
constexpr const char *BasePositionAuto = "GUI/Bar/B%1-BasePosition_Auto";

} // namespace BarKeys

// The instrument's bar-graph commands; "ITEM%1" counts the items from 1.
namespace BarCommands {

constexpr const char *Function = ":DISPlay:BAR:ITEM%1:FUNCtion %2,%3\n";
constexpr const char *ScalingMode = ":DISPlay:BAR:ITEM%1:SCALing:MODE %2\n";
constexpr const char *Vertical = ":DISPlay:BAR:ITEM%1:SCALing:VERTical %2\n";
constexpr const char *XAxis = ":DISPlay:BAR:ITEM%1:SCALing:XAXis %2\n";
constexpr const char *Value = ":DISPlay:BAR:ITEM%1:SCALing:VALue %2\n";
constexpr const char *Sort = ":DISPlay:BAR:ITEM%1:SORT %2\n";
constexpr const char *Format = ":DISPlay:BAR:FORMat %1\n";
constexpr const char *Order = ":DISPlay:BAR:ORDer %1,%2\n";
constexpr const char *CursorState = ":CURSor:BAR:STATe %1\n";
constexpr const char *CursorLinkage = ":CURSor:BAR:LINKage %1\n";
constexpr const char *CursorPosition = ":CURSor:BAR:POSition%1 %2\n";

} // namespace BarCommands

// One bar graph: a function of one element or wiring group over the orders.
struct BarItem
{
    int m_elementNu = 0;      // channel 0-7 elements, 8-10 ΣA-ΣC
    int m_fuction = 0;        // function index 0-13
    int m_scaleMode = 0;      // 0 fixed, 1 manual
    int m_vertial = 1;        // 0 linear, 1 logarithmic
    int m_basePosition = 1;   // 0 centre, 1 bottom
    double m_upperScale = 100.0;
    QString m_color;
    int m_sortFunctionOn = 0; // top-ten table shown
};

// Configuration of the harmonic bar graph: up to three items, the shown order
// range, two cursors, the split of the screen, the scales and top-ten tables.
// Setters store, signal and send the instrument's command. After every frame
// while the bar window is shown it copies each shown item's harmonic values
// into a vector of one value per order 0-500.
class GcfgDataBar : public IModule
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Bar Module";
    static constexpr const char *StartOrderKey = BarKeys::StarPointsOrder;
    static constexpr const char *EndOrderKey = BarKeys::EndPointsOrder;
    static constexpr const char *MinOrderKey = BarKeys::MinOrder;
    static constexpr const char *ClearDataTypeCommand = InstrumentCommands::ClearDataType.latin1();

    static constexpr int ItemCount = 3;
    static constexpr int FunctionCount = 14;
    static constexpr int ChannelCount = 11;
    static constexpr int FirstGroupChannel = 8;
    static constexpr int SplitModeCount = 3;
    static constexpr int OrderCount = 501;
    static constexpr int LastOrder = OrderCount - 1;
    static constexpr int OrderSpan = 10;
    static constexpr int MaxStartOrder = LastOrder - OrderSpan;
    static constexpr int MinEndOrder = OrderSpan;
    static constexpr int DefaultStartOrder = 0;
    static constexpr int DefaultEndOrder = 10;
    static constexpr double MaxUpperScale = 9999999999999.0;
    static constexpr double DefaultUpperScale = 100.0;
    static constexpr int RankedOrders = 10;
    // Entry RankedOrders of the ranking holds how many entries before it count.
    static constexpr int RankingSize = RankedOrders + 1;
    // sigUpdate's index for order-range and cursor changes.
    static constexpr int OrderAndCursorUpdate = 4;

    enum Function { FuncU, FuncI, FuncP, FuncS, FuncQ, FuncZ, FuncRs, FuncXs, FuncXp, FuncRp, FuncLambda, FuncPhi,
                    FuncPhiU, FuncPhiI };
    enum ScaleMode { ScaleFixed = 0, ScaleManual = 1 };
    enum Vertical { VerticalLinear = 0, VerticalLog = 1 };
    enum Base { BaseCentre = 0, BaseBottom = 1 };

    using Ranking = std::vector<int>;
    using BarVector = std::vector<double>;

    // The single bar-graph model, built on first use.
    static GcfgDataBar *instance();
    static GcfgDataBar *getInstance() { return instance(); }

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    // Reads every setting from the store again and pushes the state to the views.
    void cfgDataInit();
    void loadSettings();

    static bool isValidItem(unsigned item) { return item < unsigned(ItemCount); }
    static bool isValidFunction(int function) { return function >= 0 && function < FunctionCount; }
    static bool isValidChannel(int channel) { return channel >= 0 && channel < ChannelCount; }
    static bool isPhaseFunction(int function) { return function >= FuncPhi && function <= FuncPhiI; }

    int getSplitMode() const { return m_splitMode; }
    quint16 getStartOrder() const { return m_startOrder; }
    quint16 getEndOrder() const { return m_endOrder; }
    quint16 getMinOrder() const { return m_minOrder; }
    int getMarkMode() const { return m_markMode; }
    int getLinkageMode() const { return m_linkageMode; }
    quint16 getMarkPlusOrder() const { return m_markPlusOrder; }
    quint16 getMarkMulOrder() const { return m_markMulOrder; }
    int getElementNu(unsigned item) const { return isValidItem(item) ? m_items[item].m_elementNu : 0; }
    int getFunction(unsigned item) const { return isValidItem(item) ? m_items[item].m_fuction : 0; }
    int getScaleMode(unsigned item) const { return isValidItem(item) ? m_items[item].m_scaleMode : 0; }
    int getVertial(unsigned item) const { return isValidItem(item) ? m_items[item].m_vertial : 0; }
    int getBasePosition(unsigned item) const { return isValidItem(item) ? m_items[item].m_basePosition : 0; }
    int getSortFunctionOn(unsigned item) const { return isValidItem(item) ? m_items[item].m_sortFunctionOn : 0; }
    double getUpperScale(unsigned item) const { return isValidItem(item) ? m_items[item].m_upperScale : 0.0; }
    QString getColor(unsigned item) const { return isValidItem(item) ? m_items[item].m_color : QString(); }
    // Empty outside 0-13.
    QString getFunctionName(int function) const;
    // Appends the unit of the item's function.
    void getUnit(unsigned item, QString &text) const;
    static QString functionUnit(int function);
    // The 501 values of the item, one per order; null for an item above 2.
    const BarVector *getBarData(unsigned item) const { return isValidItem(item) ? &m_barData[item] : nullptr; }
    int getBarDataCount(unsigned item) const { return isValidItem(item) ? m_barDataCount[item] : 0; }
    bool isMarkAfterEnd(int which) const { return markOrder(which) > m_endOrder; }
    bool isMarkBeforeStart(int which) const { return markOrder(which) < m_startOrder; }
    bool isMarkBeforeValidStart(int which) const;

    void setElementNu(unsigned item, int channel);
    void setFunction(unsigned item, int function);
    void setScaleMode(unsigned item, int mode);
    void setVertial(unsigned item, int mode);
    void setBasePosition(unsigned item, int position);
    void setUpperScale(unsigned item, double value);
    void setSortFunctionOn(unsigned item, int on);
    void setSplitMode(int mode);
    void setStartOrder(quint16 start);
    void setEndOrder(quint16 end);
    void setMarkPlusOrder(quint16 order);
    void setMarkMulOrder(quint16 order);
    void setMarkMode(int on);
    void setLinkageMode(int on);
    // Called by the measure settings when the lowest harmonic order changes.
    void setMinOrder(quint16 order) { m_minOrder = order; }

    // Clears the instrument's data selection, then asks for the bar data of
    // the shown order range, or for every shown window's data in combination.
    void sendDataRequest();
    // The data queries of the windows shown in combination; installed by the
    // program start, since the windows sit above this library.
    static void setShownWindowsQuerySource(std::function<QString()> source);

    // Ranks the item's orders: entries 0 to n - 1 name n different orders of
    // the shown range, the largest finite values first (ties: the lower order),
    // then the orders without a finite value; entry 10 is n.
    const Ranking &getTop10Orders(unsigned item);

    // Writes one bar-data entry into a harmonic record; types above 13 are ignored.
    static void updateBarValue(HARMONIC_RECORD_TYPE &record, quint32 valueType, float value);

public slots:
    // Copies the current harmonic values into the items' data, then
    // announces them with sigBarDataUpdated.
    void slotDataUpdate();

signals:
    // The items' data hold the values of a new frame.
    void sigBarDataUpdated();
    void sigSplisChanged(int mode);
    void sigElementNuChanged(int index, int no);
    void sigFunctionChanged(int index, QString function);
    void sigOrderChanged(QString order);
    void sigMarkPlusOrderChanged(ushort order);
    void sigMarkMulOrderChanged(ushort order);
    void sigUpperValueChanged(int index, double value);
    void sigUpperValueChanged(int index, QString value);
    void sigUpdate(int index);
    void sigUpdateOrder(int index, ushort order);
    void sigUpdateMark(int mode);
    void sigUpdateMarkOrder(int index, ushort order);
    void sigUpdateLinkage(int mode);
    void sigUpdateSort(int index, int onff);
    void sigUpdateVertial(int index, int mode);
    void sigUpdateUpperScale(int index, double upperscale);

private:
    explicit GcfgDataBar(QObject *parent = nullptr);

    enum Cursor { CursorPlus = 0, CursorMul = 1 };

    quint16 markOrder(int which) const { return which == 0 ? m_markPlusOrder : m_markMulOrder; }
    QString orderText() const;
    void sendFunctionCommand(unsigned item);
    void storeItemValue(const char *format, unsigned item, const QVariant &value);
    void moveMark(Cursor cursor, quint16 order);
    void sendOrderRange();
    void refreshDataPointers();
    void updateBarVectors();
    void fillFromElement(int item, int channel, int function);
    void fillFromWiringGroup(int item, int channel, int function);
    // Copies `count` - 1 orders from the records behind m_valuePointers[pointer];
    // an invalid count or a channel without records clears the item.
    void fillFromRecords(int item, int pointer, quint32 count, int stride, bool wrapPhases);
    void clearItem(int item);

    int m_splitMode = 0;
    quint16 m_startOrder = DefaultStartOrder;
    quint16 m_endOrder = DefaultEndOrder;
    quint16 m_minOrder = 0;
    int m_markMode = 0;
    int m_linkageMode = 0;
    quint16 m_markPlusOrder = 0;
    quint16 m_markMulOrder = 0;
    QStringList m_functionNames;
    QStringList m_functionCommands;
    BarItem m_items[ItemCount];
    BarVector m_barData[ItemCount];
    BarVector m_sortData;
    std::array<bool, OrderCount> m_ranked = {};
    Ranking m_top10Orders;
    int m_barDataCount[ItemCount] = {};
    int m_elementStride = 0;
    int m_groupStride = 0;
    std::array<const float *, ChannelCount * FunctionCount> m_valuePointers = {};
    // Lower-cased, as the store keeps them: the ranking looks them up without copying.
    QString m_minOrderKey;
    QString m_maxOrderKey;
};
