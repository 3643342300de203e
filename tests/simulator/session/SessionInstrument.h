#pragma once

#include "DataBuilders.h"
#include "DataSelection.h"
#include "FrameImage.h"
#include "IecMeasurementBuilder.h"
#include "SimulatedInstrument.h"
#include "SimulatedBench.h"
#include "SimulatedCycle.h"
#include "SimulatedFlicker.h"
#include "SimulatedIntegration.h"
#include "SimulatedIec.h"
#include "SimulatedTrends.h"
#include "SimulatedXy.h"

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
    // The power boards the configuration table reports (element indexes);
    // empty: all eight. Wiring groups over a missing board are left out.
    QList<int> fittedElements;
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
    // Flicker record (its 88 bytes) and IFS block of an element's frames, by
    // element index; the other elements keep the builder's record and no IFS block.
    QMap<int, QByteArray> flickerRecords;
    QMap<int, QVector<float>> ifsBlocks;
    // FFT blocks of the frames, by element index; the key MotorSpectrum is
    // the motor card's. Others are sent as zeros (a step of 0: no spectrum).
    static constexpr int MotorSpectrum = GlobalData::ElementCount;
    QMap<int, DataBuilders::FftSpectrum> fftSpectra;
    // Voltage and current range words an element reports in every frame, by
    // element index; the others report the bench's 300 V and 5 A ranges as
    // the words 0x10B and 0x204 (the index in the low four bits, with a
    // higher bit set as the instrument's words carry), or without the bench
    // the known 150 V and 5 A as 0x10A and 0x204.
    QMap<int, QPair<quint32, quint32>> steadyRangeCodes;
    // The words of the known 150 V and 5 A ranges for every element, for
    // tests that scale their checks by those ranges.
    static QMap<int, QPair<quint32, quint32>> knownRangeCodes();
    // IFS samples (a subtype-45 payload) sent for ":FLIcker:IFS:DATA?"; none: no answer.
    QByteArray ifsAnswer;
    // An order whose bar data carry NaN in every function; -1: none.
    int barNanOrder = -1;
    // The bar data, the FFT spectra and the elements' fundamentals (the
    // vector display's phasors) exactly as given in every frame. Otherwise,
    // as the other readings, they swing around those values from frame to
    // frame (a frozen frame keeps them too).
    bool steadyAnalyses = false;
    // The message-language switch goes without its report.
    bool ignoreLanguageSwitch = false;
    // A frozen frame: every push sends the same image, the known frame 0
    // with its harmonic records and fixed range words, then changed by this
    // function (values, range words). Unset: readings move from frame to frame.
    std::function<void(FrameImage &image)> frozenFrame;
    // Changes the configuration table after the instrument has laid out its
    // boards and wiring groups: per element its board type, external sensor,
    // crest factor, VT and CT, range codes and auto flags. Unset: the bench's
    // boards, all of type 1 with both ranges on auto.
    std::function<void(DataBuilders::ConfigTableBuilder &table)> configTable;
    // Every block of every area in every frame, asked for or not (bar and
    // trend data still come once their queries have asked for them). Off,
    // frames carry the basic records, the range words and the blocks of the
    // kinds the program's data queries selected.
    bool sendEveryBlock = false;
    // The user-defined functions' results every frame carries, F1 first, in
    // one packet before the end of frame; none: no such packet.
    QVector<DataBuilders::UserFunctionResult> userFunctionResults;
    // The live IEC values (blocks 10 to 18) of an element's frames, by element
    // index; the other elements send none.
    QMap<int, DataBuilders::IecLiveValues> iecLive;
    // The live IEC values swing from frame to frame as the other readings do
    // (unless the frame is frozen or the analyses steady); off, every frame
    // carries them exactly as given.
    bool movingIecLive = false;
    // The X-Y set every frame carries once ":XY:DATA?" asked for it; its
    // samples and present values swing from frame to frame unless the frame
    // is frozen or the analyses steady.
    SimulatedXy::Setup xy;
    // What the instrument holds in the bytes its layouts leave open, in every
    // record of its frames and period tables: zero, or a pattern such as 0xA5
    // that shows a program reading where nothing is placed.
    quint8 openFiller = 0;
    // The integration commands are answered with the state reports (status
    // packets of subtype 26); off, the integration only runs, for tests of
    // the program's own transitions.
    bool integrationReports = true;
    // The frames of one consistent bench (SimulatedBench): every reading of
    // the elements, wiring groups and motors, their harmonics, waves, FFT
    // lines and live IEC values worked out from the same waveforms, on the
    // 300 V and 5 A ranges; a frozen frame holds the bench's first frame.
    // What the set-up gives (spectra, live IEC values, flicker records, a
    // frozen frame's changes) wins over the bench's own. Off, the readings
    // are the known pattern of KnownFrame.
    bool bench = true;
};

// Teaches a simulated instrument to answer a session: the configuration
// request brings the configuration table, the settings file and the two
// version words; every data push brings one frame of the configured elements,
// wiring groups and motor (their basic records and range words, the blocks of
// the data kinds the program's queries selected, then the end-of-frame
// packet) whose values change from frame to frame. The instrument keeps its
// own copy of the measurement image it last sent, for byte-exact comparison.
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
    // The integration state reports: 2600 + 10 x element number + state, or
    // the common 2600 + state.
    static constexpr qint32 IntegrationStatusSubType = SimulatedIntegration::StatusSubType;

    using Setup = SessionSetup;

    explicit SessionInstrument(SimulatedInstrument *instrument, const Setup &setup = Setup());

    void setSetup(const Setup &setup);
    // The range words an element reports from the next frame on (its
    // steadyRangeCodes), as when the instrument picks another range on auto.
    void setRangeCodes(int element, quint32 voltageWord, quint32 currentWord);
    Setup setup() const;

    // The configuration packets of subTypes 1 to 4, in order.
    QList<QByteArray> configurationPackets() const;
    // The packets of frame `frame` (data blocks and end of frame); the block
    // they were cut from becomes the instrument's copy.
    QList<QByteArray> framePackets(int frame);

    // The image of a recent frame as the instrument held it when it sent the
    // frame (by the frame's packet id), blocks not sent included; empty when
    // it is no longer kept.
    QByteArray blockOfFrame(qint32 packetId) const;
    // How many recent frames blockOfFrame keeps (4 unless set): a test that
    // reads the blocks of frames pushed fast keeps more.
    void setKeptBlocks(int count);
    int framesSent() const;
    // Pushes the next frame every `intervalMs` without being asked, as a
    // benchmark or stress source; the configuration still comes on request.
    void startPushingFrames(int intervalMs);
    // A data packet of the flicker traffic (subtypes 9 and 42 to 45) on the packet route.
    void sendFlickerPacket(qint32 subType, const QByteArray &payload);
    // An integration state report (a status packet of subtype 26) with the code.
    void sendIntegrationStatus(quint32 code);
    DataBuilders::ConfigTableBuilder configuration() const;
    // The configuration table as sent: its open bytes hold the set-up's filler.
    QByteArray configurationTable() const;
    // What the program's data queries have asked for since the last clear.
    DataSelection dataSelection() const;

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
    // tests that set the table themselves turn it off. Range commands are
    // answered the same way.
    void setWiringTableReplies(bool send);

    // An element's ranges as the instrument's range commands set them: the
    // index in the range list of the known board (type 1) or of the external
    // sensor, auto or fixed, and the sensor switch. The configuration table
    // and the frames' range words carry them from then on, over what the
    // set-up and its table hook give.
    struct ElementRanges
    {
        quint32 voltageIndex = DataBuilders::KnownVoltageRangeIndex;
        bool voltageAuto = true;
        quint32 currentIndex = DataBuilders::KnownCurrentRangeIndex;
        bool currentAuto = true;
        bool sensorOn = false;
    };
    // The elements a range command has reached, by element index.
    QMap<int, ElementRanges> commandedRanges() const;
    // Forgets the range commands: the set-up's ranges hold again.
    void clearCommandedRanges();
    // The ranges of the known board, in volts and amperes, and of the external
    // sensor, in volts; entry i is range index i + 1.
    static const QVector<double> &knownVoltageRanges();
    static const QVector<double> &knownCurrentRanges();
    static const QVector<double> &sensorRanges();

    // The instrument's trend display, whose packets the frames carry while
    // ":TRENd:DATA?" is selected.
    SimulatedTrends &trends() { return m_trends; }
    // The IEC measurement run, whose packets the frames carry while it lasts.
    SimulatedIec &iec() { return m_iec; }
    // The flicker measurement run, whose records and packets the frames carry
    // once it has been operated (see SimulatedFlicker::Setup::simulated).
    SimulatedFlicker &flicker() { return m_flicker; }
    // The cycle-by-cycle measurement, whose events and records the frames
    // carry once it has been started and its data asked for.
    SimulatedCycle &cycle() { return m_cycle; }
    // The integration run, whose time and values the frames carry.
    SimulatedIntegration &integration() { return m_integration; }

private:
    SimulatorReply answerConfigurationRequest();
    SimulatorReply answerPush();
    QList<QByteArray> nextFramePackets();
    SimulatorReply answerMathExpression(qint32 mathIndex);
    SimulatorReply answerIfsQuery();
    SimulatorReply noteDataQuery(const QString &command);
    // The bar data of the frame; `moving` swings them as analysisSwing says.
    void appendBarPackets(QList<QByteArray> &packets, qint32 id, bool moving) const;
    void answerTrendCommands();
    void answerIecCommands();
    void answerFlickerCommands();
    void answerCycleCommands();
    void answerSystemCommands();
    void answerIntegrationCommands();
    SimulatorReply answerUserExpression(const QString &command);
    SimulatorReply applyWiring(const QString &command);
    void answerRangeCommands();
    // Changes the ranges of the elements (all of them under the lock) and
    // answers with the new table when replies are on.
    SimulatorReply changeRanges(const QList<int> &elements, const std::function<void(ElementRanges &)> &change);
    QList<int> groupMembers(const QString &letter) const;
    // The bench over the present wiring groups, and its readings of a frame.
    SimulatedBench benchOf() const;
    void writeBench(FrameImage &image, int frame) const;

    SimulatedInstrument *m_instrument;
    mutable QMutex m_mutex;
    Setup m_setup;
    FrameImage m_image;
    DataSelection m_selection;
    int m_framesSent = 0;
    bool m_mathExpressionsAccepted = true;
    qint32 m_userExpressionVerdict = ExpressionAccepted;
    bool m_userExpressionVerdictOnce = false;
    QMap<qint32, QByteArray> m_recentBlocks;
    static constexpr int DefaultKeptBlocks = 4;
    int m_keptBlocks = DefaultKeptBlocks;
    SimulatedTrends m_trends;
    SimulatedIec m_iec;
    SimulatedFlicker m_flicker;
    SimulatedCycle m_cycle;
    SimulatedIntegration m_integration;
    QList<WiringGroup> m_wiringGroups;
    bool m_wiringTableReplies = true;
    QMap<int, ElementRanges> m_commandedRanges;
};
