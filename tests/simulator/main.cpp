#include "SessionInstrument.h"
#include "SimulatedInstrument.h"
#include "SimulatedRawData.h"
#include "SimulatedStore.h"
#include "DataBuilders.h"
#include "SimulatorPackets.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cmath>


// A stand-alone simulated instrument for trying the program without hardware.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zento-simulator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated power analyzer on loopback sockets."));
    parser.addHelpOption();
    const QCommandLineOption addressOption(QStringLiteral("address"), QStringLiteral("Address to listen on."),
                                           QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption commandPortOption(QStringLiteral("command-port"),
                                               QStringLiteral("Command port (0: any free port)."),
                                               QStringLiteral("port"), QStringLiteral("5026"));
    const QCommandLineOption dataPortOption(QStringLiteral("data-port"), QStringLiteral("Data port (0: any free port)."),
                                            QStringLiteral("port"), QStringLiteral("5027"));
    const QCommandLineOption modelOption(QStringLiteral("model"), QStringLiteral("Model field of the identity."),
                                         QStringLiteral("model"), SimulatorPackets::Identity().model);
    const QCommandLineOption serialOption(QStringLiteral("serial"), QStringLiteral("Serial field of the identity."),
                                          QStringLiteral("serial"), SimulatorPackets::Identity().serial);
    const QCommandLineOption pushOption(QStringLiteral("push-interval"),
                                        QStringLiteral("Push a frame every this many ms unasked (0: only on request)."),
                                        QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption motorCardOption(
        QStringLiteral("motor-card"),
        QStringLiteral("Put the motor card in slot 8, in place of the eighth power element (the motor display needs it)."));
    const QCommandLineOption reportPushesOption(
        QStringLiteral("report-pushes"),
        QStringLiteral("Print a line per push tick: ticks, skipped frames, bytes written on the packet route and unsent."));
    const QCommandLineOption openFillerOption(
        QStringLiteral("open-filler"),
        QStringLiteral("Byte held in every place of a record that no layout places (0 to 255, or 0x.. such as 0xA5)."),
        QStringLiteral("byte"), QStringLiteral("0"));
    parser.addOptions({addressOption, commandPortOption, dataPortOption, modelOption, serialOption, pushOption,
                       reportPushesOption, openFillerOption});
    parser.addOption(motorCardOption);
    parser.process(app);

    SimulatedInstrument instrument;
    SimulatorPackets::Identity identity;
    identity.model = parser.value(modelOption);
    identity.serial = parser.value(serialOption);
    instrument.setIdentity(identity);
    // Every element, every wiring group and the motor, with values that change
    // from frame to frame.
    SessionSetup setup;
    setup.settingsFile = SessionSetup::benchSettingsFile();
    bool fillerRead = false;
    constexpr uint LargestByte = 0xFF;
    const uint filler = parser.value(openFillerOption).toUInt(&fillerRead, 0);
    if (!fillerRead || filler > LargestByte) {
        QTextStream(stderr) << "zento-simulator: --open-filler wants a byte, not " << parser.value(openFillerOption)
                            << '\n';
        return 1;
    }
    setup.openFiller = quint8(filler);
    // One three-phase bench behind every reading, spectrum and IEC value.
    setup.bench = true;
    // Results of the user-defined functions F1 to F20: 1.5, 3, 4.5 ...
    constexpr int UserFunctionCount = 20;
    constexpr float UserFunctionStep = 1.5f;
    for (int function = 1; function <= UserFunctionCount; ++function)
        setup.userFunctionResults.append({0, UserFunctionStep * float(function)});
    setup.xy = SimulatedXy::benchSetup();
    if (parser.isSet(motorCardOption)) {
        // The card's torque wave swings over half its 2 V full scale, the
        // speed wave sits at half its 10 V full scale (the known scaling
        // factors of the configuration table).
        constexpr quint32 Range2VCode = 2;
        constexpr quint32 Range10VCode = 4;
        setup.elements.removeAll(GlobalData::ElementCount - 1);
        setup.motorInSlot8 = true;
        setup.motorVoltageRangeCode = Range2VCode;
        setup.motorCurrentRangeCode = Range10VCode;
    }
    SessionInstrument session(&instrument, setup);
    // A dump of raw data onto the drive reports its room as the raw-data
    // window opens, then ends at once with less room left. The instrument
    // keeps 32 GB of its 64 GB drive for itself, so at most 32 GB are free.
    constexpr qint64 FreeRawDataBytes = qint64(20) << 30;
    constexpr qint64 FreeAfterDumpBytes = qint64(18) << 30;
    SimulatedRawData rawData(&instrument);
    rawData.answerSaveTimeWithCapacity(FreeRawDataBytes);
    rawData.setStartAnswer({{SimulatedRawData::CapacityStatus, SimulatedRawData::capacityPayload(FreeAfterDumpBytes)},
                            {SimulatedRawData::SaveEndStatus, QByteArray()}});
    // A store run on the instrument's drive reports its records and its
    // conversion; an LVRT capture comes back as a small file pair.
    SimulatedStore store(&instrument);
    {
        constexpr int CaptureRecords = 20;
        constexpr int ResultPackets = 4;
        const ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(1, 0, 0, DataBuilders::StoreCounts());
        SimulatedStore::Capture capture;
        capture.configFile = DataBuilders::bytesOf(config);
        for (int record = 0; record < CaptureRecords; ++record)
            capture.dataFile += SimulatorPackets::patternPayload(int(config.m_onePacketSize), record);
        for (int packet = 0; packet < ResultPackets; ++packet)
            capture.lvrtResults << SimulatorPackets::patternPayload(256, packet);
        store.setCapture(capture);
    }
    // A flicker measurement runs when the program starts one: a period every
    // ten frames, Pst and Plt between 0.3 and 0.9, dc, dmax and d(t) well
    // inside their limits (3.3 %, 4 % and 500 ms over 3.3 %).
    SimulatedFlicker::Setup flicker;
    flicker.simulated = true;
    flicker.framesPerPeriod = 10;
    constexpr int ShownPeriods = 24;
    for (int period = 0; period < ShownPeriods; ++period) {
        const float swing = float(std::sin(0.5 * period));
        FlickerRecords::Period values;
        values.dc = 0.8f + 0.3f * swing;
        values.dmax = 1.5f + 0.5f * swing;
        values.dt = 120.0f + 60.0f * swing;
        values.pst = 0.6f + 0.25f * swing;
        values.plt = 0.55f + 0.1f * swing;
        flicker.periods << values;
    }
    session.flicker().setSetup(flicker);

    SimulatedInstrument::Options options;
    options.address = QHostAddress(parser.value(addressOption));
    options.commandPort = quint16(parser.value(commandPortOption).toUInt());
    options.dataPort = quint16(parser.value(dataPortOption).toUInt());
    QTextStream out(stdout);
    if (options.address.isNull() || !instrument.start(options)) {
        QTextStream(stderr) << "zento-simulator: cannot listen on " << parser.value(addressOption) << '\n';
        return 1;
    }
    const int pushInterval = parser.value(pushOption).toInt();
    if (pushInterval > 0)
        session.startPushingFrames(pushInterval);
    out << "address=" << instrument.address().toString() << " command-port=" << instrument.commandPort()
        << " data-port=" << instrument.dataPort() << Qt::endl;

    if (parser.isSet(reportPushesOption)) {
        QObject::connect(&instrument, &SimulatedInstrument::pushTicked, &app, [&out, &instrument] {
            const SimulatedInstrument::PushCounts counts = instrument.pushCounts();
            out << "push ticks=" << counts.ticks << " skipped=" << counts.skipped << " bytes=" << counts.routeBytes
                << " unsent=" << counts.unsentBytes << Qt::endl;
        });
    }
    QObject::connect(&instrument, &SimulatedInstrument::commandReceived, &app,
                     [&out](const QString &command) { out << "command: " << command << Qt::endl; });
    return app.exec();
}
