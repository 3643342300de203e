#pragma once

#include "GlobalDataTypes.h"
#include "IModule.h"
#include "ProcessWide.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Settings keys of the vector display; "%1" is the plot number 1 or 2.
namespace VectorKeys {

constexpr const char *ScreenNums = "GUI/Vector/ScreenNums";
constexpr const char *GroupIndex = "GUI/Vector/V%1-GroupIndex";
constexpr const char *VoltScale = "GUI/Vector/V%1-VoltScale";
constexpr const char *CurrentScale = "GUI/Vector/V%1-CurrentScale";
constexpr const char *IsVectorInfoOn = "GUI/Vector/IsVectorInfoOn";
constexpr const char *IsSyncOn = "GUI/Vector/V%1-IsSyncOn";

} // namespace VectorKeys

// The instrument's vector display commands. The model's scale and link
// commands end in a blank before the line feed; the settings page's own do not.
namespace VectorCommands {

constexpr const char *ItemObject = "DISPlay:VECTor:ITEM%1:OBJect %2\n";
constexpr const char *VoltScale = "DISP:VECT:PLOT%1:USCA %2 \n";
constexpr const char *CurrentScale = "DISP:VECT:PLOT%1:ISCA %2 \n";
constexpr const char *Link = "DISP:VECT:PLOT%1:LINK %2 \n";
constexpr const char *PageScreens = "DISP:Vector:SCRE %1\n";
constexpr const char *PageInfo = ";DISP:VECT:INFO %1\n";
constexpr const char *PageVoltScale = "DISP:VECT:PLOT%1:USCA %2\n";
constexpr const char *PagePlot1CurrentScale = ";DISP:VECT:PLOT1:ISCA %1\n";
constexpr const char *PagePlot2CurrentScale = "DISP:VECT:PLOT2:ISCA %1\n";

} // namespace VectorCommands

// The vector coordinate of the outer grid circle at coefficient 1: a phasor
// whose magnitude equals its peak range is this long, so it ends where the
// plot's scale label says.
constexpr float VectorFullScaleCoordinate = 3.0f;

// One phasor line in vector coordinates (the outer grid circle lies at 3 divided
// by the plot's coefficient); a non-zero flag marks a vector drawn apart.
struct VectorLine
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    int flag = 0;
};

// The fundamental readings of one element, in this order.
enum VectorValue { VecU, VecI, VecP, VecS, VecQ, VecLambda, VecPhi, VectorValueCount = 8 };

// What an element plot draws, copied after every frame.
struct VectorElementSnapshot
{
    static constexpr int SeriesCount = 2;
    static constexpr int SeriesLength = 5;

    float values[VectorValueCount] = {};
    float pllFrequency = 0.0f;
    // The U-I phase angle, the fundamental's phi.
    float phaseUI = 0.0f;
    // The element's two five-value series, copied by position from its vector block.
    float series[SeriesCount][SeriesLength] = {};
    VectorLine voltage;
    VectorLine current;
};

// What a wiring-group plot draws, copied after every frame.
struct VectorGroupSnapshot
{
    static constexpr int MaxMembers = 4;
    static constexpr int SlotCount = 6;
    // Which of the six slots the plotter draws: 0 all six, 2 two voltages
    // then currents, 3 slots 0, 1, 3 and 4.
    enum Layout { LayoutAll = 0, LayoutTwoVoltagesFirst = 2, LayoutTwoPairs = 3 };

    static constexpr int GroupValueCount = 30;

    int blockCount = 0;
    float pllFrequency = 0.0f;
    // Values 27 to 32 of record 0 of the group's vector block: U1-U2, U1-U3,
    // U1-I1, U1-I2, U1-I3, and one more the display does not draw.
    float angles[SlotCount] = {};
    // The angle of a drawn slot against U1, which lies on the reference axis:
    // slot 1 U2, 2 U3, 3 I1, 4 I2, 5 I3.
    float slotAngle(int slot) const { return slot > 0 && slot < SlotCount ? angles[slot - 1] : 0.0f; }
    // Values 17 and 18 of record 0: negative- and zero-sequence unbalance, in percent.
    float unbalanceNegative = 0.0f;
    float unbalanceZero = 0.0f;
    // Values 0 to 29 of record 1, in order.
    float groupValues[GroupValueCount] = {};
    // 1 1P3W, 2 3P3W, 3 3P3W(3V3A), 4 3P4W; 0 without members.
    int wiringType = 0;
    int members[MaxMembers] = {};
    int memberCount = 0;
    float voltageRange = 0.0f;
    float currentRange = 0.0f;
    float memberValues[MaxMembers][VectorValueCount] = {};
    int layout = LayoutAll;
    // Slots 0-2 the members' voltages, 3-5 their currents.
    VectorLine lines[SlotCount];
};

// Configuration of the vector (phasor) display: one or two plots, each showing
// an element or wiring group with its voltage and current scales and their
// linkage, and whether the readings are shown. Setters store and signal; the
// slots of the settings page also send the instrument's commands and write the
// page back. After every frame while the vector window is shown the model
// copies the shown items' fundamental values into snapshots the plotter draws.
class GcfgDataVector : public IModule, public ProcessWide<GcfgDataVector>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Vector Module";
    static constexpr const char *PageViewName = "Vector Setting View";
    static constexpr int PlotCount = 2;
    static constexpr int ItemCount = 11;
    static constexpr int FirstGroupItem = 8;
    static constexpr float MinScale = 0.1f;
    static constexpr float MaxScale = 100.0f;
    static constexpr quint32 ExternalClockPll = 16;

    explicit GcfgDataVector(QObject *parent = nullptr);
    ~GcfgDataVector() override;

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    // Reads every setting from the store again.
    void cfgDataInit();
    // "Element1" to "Element8", "ΣA", "ΣB", "ΣC"; empty outside 0-10.
    static QString vectorItemName(int index);
    static bool isGroupItem(int index) { return index >= FirstGroupItem && index < ItemCount; }

    int itemGroupIndex(int plot) const { return isPlot(plot) ? m_plots[plot].itemIndex : 0; }
    float voltScale(int plot) const { return isPlot(plot) ? m_plots[plot].voltScale : 1.0f; }
    float currentScale(int plot) const { return isPlot(plot) ? m_plots[plot].currentScale : 1.0f; }
    bool scalesLinked(int plot) const { return isPlot(plot) && m_plots[plot].scalesLinked; }
    uchar vectorScreens() const { return m_screenCount; }
    bool vectorInfoOn() const { return m_vectorInfoOn; }
    QStringList elementNames() const { return m_elementNames; }
    QStringList wiringGroupNames() const { return m_groupNames; }

    // Snapshots of plot 0 or 1; an empty one for any other plot.
    const VectorElementSnapshot &elementSnapshot(int plot) const;
    const VectorGroupSnapshot &groupSnapshot(int plot) const;
    QString elementPllSourceName(int plot) const { return isPlot(plot) ? m_elementPllNames[plot] : QString(); }
    QString groupPllSourceName(int plot) const { return isPlot(plot) ? m_groupPllNames[plot] : QString(); }
    // The wiring group (1-3) of the plot refreshed last; 0 when it showed an element.
    int groupNumber() const { return m_groupNumber; }

    // The element's voltage and current peak ranges from the range window; 0 without it.
    static void elementRanges(int element, float *voltageRange, float *currentRange);
    // Folds an angle into -180..180 or 0..360 by "GUI/Measure/Degree".
    void normalizeAngle(float &angle) const;

    void setScreenCount(uchar count);
    void setVectorInfoOn(bool on);
    void setItemGroupIndex(int plot, int index);
    void setVoltScale(int plot, float value);
    void setCurrentScale(int plot, float value);

    // Runs the vector page's re-translation when the window has one.
    void retranslateSettingsView();

public slots:
    void setVectorScreens(const QVariant &value, int channel);
    void setValNumSwitch(const QVariant &value, int channel);
    void setItemWiringType(const QVariant &value, int channel);
    void setItem1UValue(const QVariant &value, int channel);
    void setItem2UValue(const QVariant &value, int channel);
    void setItem1IValue(const QVariant &value, int channel);
    void setItem2IValue(const QVariant &value, int channel);
    void setItem1ZoomMode(const QVariant &value, int channel);
    void setItem2ZoomMode(const QVariant &value, int channel);
    void slotDataUpdate();
    // The present elements and wiring groups (mask bit 0 A) as item choices.
    void refreshItemLists(int wiringNumber);

signals:
    void sigVectorScreenChanged(uchar num);
    void sigValNumericInfoOn(bool stat);
    void sigElementNumberchanged(int index, int mode);
    void sigUValuechanged(int index, float num);
    void sigIValuechanged(int index, float num);
    void sigZoomChang(int index, bool stat);
    void updateVectorWiringTypeList(int index, QStringList typeList);
    void updateVectorWiringTypeCurText(int index, QString curText);

private:
    struct PlotSettings
    {
        int itemIndex = 0;
        float voltScale = 1.0f;
        float currentScale = 1.0f;
        bool scalesLinked = true;
    };
    enum class Scale { Voltage, Current };

    static bool isPlot(int plot) { return plot >= 0 && plot < PlotCount; }
    void editScale(int plot, Scale edited, const QVariant &value);
    // Stores a scale within 0.1-100 under its key; false for any other value or plot.
    bool storeScale(int plot, Scale scale, float value);
    void setZoomMode(int plot, bool on);
    void updatePage(const QString &objectName, const char *property, const QVariant &value);
    void updateScaleText(const char *objectFormat, int plot, float value);
    void refreshSnapshots();
    void updateWiringGroupVectors(int plot);
    void updateElementVectors(int plot);
    static void buildGroupLines(VectorGroupSnapshot &group, int foundMembers);
    // Names the PLL source when it differs from the one named last.
    static void namePllSource(QString &name, quint32 &namedSource, quint32 source);
    // The seven fundamental values of an element, phi folded; zeros without harmonic records.
    static void copyFundamental(const ELEMENT_DATA_TYPE &data, float *values);

    PlotSettings m_plots[PlotCount];
    QStringList m_groupNames;
    QStringList m_elementNames;
    uchar m_screenCount = 1;
    bool m_vectorInfoOn = true;
    QString m_elementPllNames[PlotCount];
    QString m_groupPllNames[PlotCount];
    int m_groupNumber = 0;
    VectorGroupSnapshot m_groups[PlotCount];
    VectorElementSnapshot m_elements[PlotCount];
    // The PLL source names each plot was given last, so a frame names them only on a change.
    quint32 m_elementPllSources[PlotCount] = {~0u, ~0u};
    quint32 m_groupPllSources[PlotCount] = {~0u, ~0u};
};
