#pragma once

#include "GpckDataBasicItem.h"
#include "IModule.h"
#include "ProcessWide.h"
#include "XYViewDataInfo.h"

#include <QMap>
#include <QString>

#include <array>

struct PACKET_DATA_S;

// The X-Y display's configuration and data: which measurement quantity each of
// the items X, Y1 and Y2 shows (function, channel, harmonic order), how each
// is scaled, whether Y2 is shown and how many points are picked. It keeps them
// in the settings store and sends the instrument's commands; it takes the X-Y
// packets the session forwards into receive series and publishes a set to the
// display series once its last sample array is in, so that a half-received
// set is never drawn; and it writes the readout and axis texts.
class GXYViewDataManager : public IModule, public ProcessWide<GXYViewDataManager>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "XYView Module";

    enum XyItem : quint8 { ItemX = 0, ItemY1 = 1, ItemY2 = 2 };
    static constexpr int ItemCount = 3;
    // Receive and display series: X, Y1, Y2, then the same items' second set.
    static constexpr int SeriesCount = 2 * ItemCount;

    // Packet subtypes of the X-Y display.
    static constexpr qint32 SampleArraySubType = 37;
    static constexpr qint32 FloatScaleSubType = 38;
    static constexpr qint32 TimeScaleSubType = 39;
    static constexpr qint32 ScaleLimitsSubType = 40;
    static constexpr int SampleSize = 4;
    static constexpr int MaxSamples = 10000;
    static constexpr quint32 FloatScaleRecordSize = 16;
    static constexpr quint32 TimeScaleRecordSize = 32;
    static constexpr quint32 ScaleLimitsRecordSize = 16;

    // Function ids the manager treats specially.
    static constexpr int TimeFunction = GpckDataBasicItem::ItemTime;
    static constexpr int MaxFunction = GpckDataBasicItem::ItemCount - 1;
    static constexpr int MaxOrder = 501;
    static constexpr int NoChannel = -1;
    static constexpr int MotorChannel = 7;
    static constexpr int FirstGroupChannel = GpckDataBasicItem::FirstWiringGroupChannel;
    static constexpr int LastChannel = GpckDataBasicItem::LastChannel;

    // Scale limits: the defaults, and the bounds checkScaleLimit enforces.
    static constexpr double DefaultUpperScale = 99999.999;
    static constexpr double DefaultLowerScale = 0.0;
    static constexpr double MaxScale = 99999.999;
    static constexpr double MinScaleSpan = 0.00099;
    // 10000 h 59 min 59 s, in seconds.
    static constexpr double MaxTimeScale = 36003599.0;
    static constexpr double MinTimeScaleSpan = 0.99;
    static constexpr int ScaleAuto = 0;
    static constexpr int ScaleManual = 1;
    static constexpr int DefaultPickPoints = 2000;
    static constexpr unsigned FullTurnDegree = 360;

    struct XyItemScale
    {
        int mode = ScaleAuto;
        double upper = DefaultUpperScale;
        double lower = DefaultLowerScale;
    };

    explicit GXYViewDataManager(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override {}

    // Reloads the items from the settings store once the instrument's
    // configuration file is in.
    void cfgDataInit();

    void setItemFunction(quint8 item, int function);
    void setItemChannel(quint8 item, unsigned channel);
    void setItemOrder(quint8 item, unsigned order);
    void setScaleMode(quint8 item, int mode);
    void setScaleLimit(quint8 item, double upper, double lower);
    // Puts manual limits the instrument cannot take back to the full range,
    // then sends them.
    void checkScaleLimit(quint8 item);
    void setY2ItemState(bool on);
    void setPickPoints(int points);
    void clearView();

    // Getters of item 0 to 2; the index is not checked.
    int itemChannel(quint8 item) const { return items[item].channel; }
    int itemFunction(quint8 item) const { return items[item].item; }
    int itemOrder(quint8 item) const { return items[item].order; }
    int scaleMode(quint8 item) const { return scales[item].mode; }
    double upperScale(quint8 item) const { return scales[item].upper; }
    double lowerScale(quint8 item) const { return scales[item].lower; }
    bool y2ItemState() const { return m_y2ItemState; }
    QString itemName(quint8 item) const { return itemNames[item]; }

    void writeBasicItemInfo(quint8 item);
    void getXyData(PACKET_DATA_S *packet);
    void getXyScale(PACKET_DATA_S *packet);

    // Copies the display series the plotter draws, the second set for a
    // phase angle shown from 0 to 360 degrees.
    void fillPlotSeries(XYViewDataInfo &x, XYViewDataInfo &y1, XYViewDataInfo &y2) const;
    const XYViewDataInfo &displaySeries(int index) const { return m_displaySeries[index]; }
    // The display series fillPlotSeries gives an axis, without copying it.
    const XYViewDataInfo &plotSeries(int axis) const;
    const XYViewDataInfo &receiveSeries(int index) const { return m_receiveSeries[index]; }

    QString itemValueText(int item);
    QString itemLabelText(int item) const;
    QString itemTitleText(int item) const;
    QString axisValueText(int item, int seriesType, const quint64 *intValue, const float *floatValue) const;

public slots:
    void onUpdateXY(PACKET_DATA_S *packet);
    void onMotorModeChanged();
    void retranslate();

signals:
    void sigRetranslate();

private:
    void initDefaultItems();
    void loadItemSettings();
    void syncSeriesTypes();
    void reloadItemFunctions();
    void getScaleLimits(PACKET_DATA_S *packet);
    void publishSet();
    void requestPlotUpdate();
    GpckDataBasicItem::E_BasicItemInfo defaultItem(int item) const;
    int motorMode() const;

    bool m_y2ItemState = false;
    std::array<QString, ItemCount> itemNames;
    std::array<XyItemScale, ItemCount> scales;
    std::array<XYViewDataInfo, SeriesCount> m_displaySeries;
    std::array<XYViewDataInfo, SeriesCount> m_receiveSeries;
    std::array<GpckDataBasicItem::E_BasicItemInfo, ItemCount> items{};
    QMap<int, GpckDataBasicItem::E_BasicItemInfo> defaultItems;
};

// The channel a newly chosen function takes when it cannot keep the old one:
// element 1 for the element functions, wiring group A for the group functions,
// the motor input for the motor functions, none for the rest.
int defaultItemChannel(int function);

// Asks the X-Y window, when it exists, to retranslate its texts.
void retranslateXyWindow();
