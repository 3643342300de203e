#pragma once

#include "DataBuilders.h"
#include "IecMeasurementBuilder.h"
#include "SimulatedInstrument.h"
#include "SimulatedIec.h"
#include "SimulatedTrends.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QVector>

#include <functional>
#include <memory>

// What the simulated instrument is and how it behaves in a session.
struct SessionSetup
{
    // Every element, every wiring group and the motor.
    SessionSetup();

    QList<int> elements;
    QList<int> groups;
    bool motor = true;
    // The motor card sits in the eighth slot (leave element 7 out of
    // `elements`) and reports these range codes for its two analog channels.
    bool motorInSlot8 = false;
    quint32 motorVoltageRangeCode = 0;
    quint32 motorCurrentRangeCode = 0;
    // Every element's crest factor; the waves peak at half the full scale it
    // gives the reported ranges.
    float crestFactor = 3.0f;
    QByteArray settingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n";
    // The settings file of the bench the stand-alone simulator stands for: the
    // one above, and the trend items the instrument keeps, T1-T8 on the
    // voltage and T9-T16 on the current of elements 1 to 8.
    static QByteArray benchSettingsFile();
    quint32 versionWord = 2;
    bool emptyBoardMask = false;
    // No answer at all to configuration and data requests.
    bool silent = false;
    // Configuration packets only, no data on a push.
    bool withholdFrames = false;
    // Flicker record and IFS block of an element's frames, by element index;
    // the other elements keep the builder's record and no IFS block.
    QMap<int, FLICKER_RECORD_TYPE> flickerRecords;
    QMap<int, QVector<float>> ifsBlocks;
    // FFT blocks of the frames, by element index; the key MotorSpectrum is
    // the motor card's. Others are sent as zeros (a step of 0: no spectrum).
    static constexpr int MotorSpectrum = GlobalData::ElementCount;
    QMap<int, DataBuilders::FftSpectrum> fftSpectra;
    // Voltage and current range codes an element reports in every frame, by
    // element index; the others report the known 150 V and 5 A ranges.
    QMap<int, QPair<quint32, quint32>> steadyRangeCodes;
    // IFS samples (a subtype-45 payload) sent for ":FLIcker:IFS:DATA?"; none: no answer.
    QByteArray ifsAnswer;
    // An order whose bar data carry NaN in every function; -1: none.
    int barNanOrder = -1;
    // The message-language switch goes without its report.
    bool ignoreLanguageSwitch = false;
    // A frozen frame: every push sends the same block, the builder's frame 0
    // with its harmonic records and fixed range words, then changed by this
    // function (values, range words). Unset: readings move from frame to frame.
    std::function<void(G_GLOBAL_DATA_TABLE_TYPE &block)> frozenFrame;
    // The user-defined functions' results every frame carries, F1 first, in
    // one packet before the end of frame; none: no such packet.
    QVector<DataBuilders::UserFunctionResult> userFunctionResults;
    // The live IEC values (blocks 10 to 18) of an element's frames, by element
    // index; the other elements send none.
    QMap<int, DataBuilders::IecLiveValues> iecLive;
};

// Teaches a simulated instrument to answer a session: the configuration
// request brings the configuration table, the settings file and the two
// version words; every data push brings one full frame (every placed block of
// the configured elements, wiring groups and motor, then the end-of-frame
// packet) whose values change from frame to frame. The instrument keeps its
// own copy of the measurement block it last sent, for byte-exact comparison.
class SessionInstrument
{
public:
    static constexpr quint32 SupportedVersion = 2;
    static constexpr qint32 EndOfFrameSubType = 4096;
    static constexpr quint32 SentHarmonicOrders = 51;
    static constexpr qint32 IfsSamplesSubType = 45;
    static constexpr qint32 BarDataSubType = 36;
    static constexpr qint32 UserFunctionSubType = 31;
    static constexpr int BarFunctionCount = 14;
    // The system status: initialisation finished, message language switched.
    static constexpr qint32 SystemStatusSubType = 29;
    static constexpr qint32 UserZeroStatusSubType = 27;
    static constexpr quint32 UserZeroStarted = 2700;
    static constexpr quint32 UserZeroDone = 2701;
    static constexpr quint32 FinishInitStatus = 2900;
    static constexpr quint32 LanguageSwitchedStatus = 2902;

    using Setup = SessionSetup;

    explicit SessionInstrument(SimulatedInstrument *instrument, const Setup &setup = Setup());

    void setSetup(const Setup &setup);
    Setup setup() const;

    // The configuration packets of subTypes 1 to 4, in order.
    QList<QByteArray> configurationPackets() const;
    // The packets of frame `frame` (data blocks and end of frame); the block
    // they were cut from becomes the instrument's copy.
    QList<QByteArray> framePackets(int frame);

    // The block of a recent frame as the instrument held it when it sent the
    // frame (by the frame's packet id); empty when it is no longer kept.
    QByteArray blockOfFrame(qint32 packetId) const;
    int framesSent() const;
    // Pushes the next frame every `intervalMs` without being asked, as a
    // benchmark or stress source; the configuration still comes on request.
    void startPushingFrames(int intervalMs);
    // A data packet of the flicker traffic (subtypes 9 and 42 to 45) on the packet route.
    void sendFlickerPacket(qint32 subType, const QByteArray &payload);
    DataBuilders::ConfigTableBuilder configuration() const;

    // The verdict on every math expression (":DISPlay:MATH:MATH%1:EXPRession"):
    // accepted unless set otherwise.
    void setMathExpressionsAccepted(bool accepted);
    // The verdict on every user-function expression ("USER:FUNCtion:EXPRession
    // FUNC<n>,<text>"): 1 accepts, anything else is a refusal code; `once`
    // accepts again after one refusal.
    static constexpr qint32 ExpressionAccepted = 1;
    void setUserExpressionVerdict(qint32 result, bool once = false);
    // A verdict record as the instrument sends it: function index, result and
    // the expression text, cut to the record's 64 bytes.
    static QByteArray userExpressionVerdict(qint32 functionIndex, qint32 result, const QByteArray &text);

    // The wiring groups the configuration table reports: the bench set-up's
    // until "MEASure:WIRing <element number>, <mode>" sets one, which dissolves
    // the groups of its elements and sends the new table.
    struct WiringGroup
    {
        int group;
        ZentoWiringGroupType type;
        QList<int> elements;
        ZentoDeltaCalculateType delta;
    };
    QList<WiringGroup> wiringGroups() const;
    // Whether a wiring command is answered with the new table (on by default);
    // tests that set the table themselves turn it off.
    void setWiringTableReplies(bool send);

    // The instrument's trend display, whose packets the frames carry once
    // ":TRENd:DATA?" asked for them.
    SimulatedTrends &trends() { return m_trends; }
    // The IEC measurement run, whose packets the frames carry while it lasts.
    SimulatedIec &iec() { return m_iec; }

private:
    SimulatorReply answerConfigurationRequest();
    SimulatorReply answerPush();
    QList<QByteArray> nextFramePackets();
    SimulatorReply answerMathExpression(qint32 mathIndex);
    SimulatorReply answerIfsQuery();
    SimulatorReply noteBarQuery(const QString &command);
    void appendBarPackets(QList<QByteArray> &packets, qint32 id) const;
    void answerTrendCommands();
    void answerIecCommands();
    void answerSystemCommands();
    SimulatorReply answerUserExpression(const QString &command);
    SimulatorReply applyWiring(const QString &command);

    SimulatedInstrument *m_instrument;
    mutable QMutex m_mutex;
    Setup m_setup;
    DataBuilders::MeasurementBlockBuilder m_block;
    int m_framesSent = 0;
    bool m_mathExpressionsAccepted = true;
    qint32 m_userExpressionVerdict = ExpressionAccepted;
    bool m_userExpressionVerdictOnce = false;
    QMap<qint32, QByteArray> m_recentBlocks;
    // The orders of ":BAR:DATA? first,end" (end not included); from then on
    // every frame carries the bar data of every channel it sends.
    int m_barFirstOrder = -1;
    int m_barEndOrder = -1;
    SimulatedTrends m_trends;
    SimulatedIec m_iec;
    QList<WiringGroup> m_wiringGroups;
    bool m_wiringTableReplies = true;
};
