// One wave screen over a wave model filled through the data hub with known
// sines: the curves lie at the rows the test computes from the samples, the
// reported range and the crest factor; the labels, time texts and graticule
// are the ones drawn; header words from the instrument never lead outside the
// buffers.
#include "WaveDisplayFixture.h"

using namespace DataBuilders;
using namespace WaveDisplay;

class WavePlotterTest : public QObject, public WaveDisplayFixture
{
    Q_OBJECT

private:
    std::unique_ptr<WinWave_Plotter> m_plotter;

    QImage grab()
    {
        QImage image(m_plotter->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        m_plotter->render(&image);
        return image;
    }

    std::unique_ptr<RecordingPaintDevice> recordTexts()
    {
        QPicture picture;
        m_plotter->render(&picture);
        return RecordingPaintDevice::play(picture, m_plotter->size());
    }

private slots:
    void initTestCase() { setUpEnvironment(); }

    void init()
    {
        freshModel();
        m_plotter.reset(new WinWave_Plotter);
        m_plotter->resize(PlotterWidth, PlotterHeight);
        m_plotter->setSourceMask(0x3);
    }

    void cleanup()
    {
        m_plotter.reset();
        m_wave.reset();
        GglobalDataTable::instance()->setShownWindows(0);
    }

    void cleanupTestCase() { tearDownEnvironment(); }

    // --- Curves ---------------------------------------------------------------

    void curvesLieAtTheComputedRows_data()
    {
        QTest::addColumn<float>("crest");
        QTest::addColumn<double>("offsetRate");
        QTest::newRow("crest factor 3") << 3.0f << 0.0;
        QTest::newRow("crest factor -6 draws like 6") << -6.0f << 0.0;
        QTest::newRow("offset +0.5 raises a quarter screen") << 3.0f << 0.5;
        QTest::newRow("offset -0.5 lowers a quarter screen") << 3.0f << -0.5;
    }
    void curvesLieAtTheComputedRows()
    {
        QFETCH(float, crest);
        QFETCH(double, offsetRate);
        configure({0, 1, 2, 3, 4, 5, 6, 7}, crest);
        m_wave->setVoltOffsetRate(0, offsetRate);
        m_wave->setCurOffsetRate(0, offsetRate);
        sendWaves();
        const QImage image = grab();

        // Where the other curve is far: U1's peaks and zero crossings, I1's
        // peak (a 0.3 rad lag later) and the same crossings; I1 is drawn last.
        for (int point : {135, 270, 540, 810}) {
            QVERIFY2(colourNear(image, columnOf(point), rowOf(u1(point).first, voltageScale(), offsetRate), U1Colour),
                     qPrintable(QStringLiteral("U1 maximum at point %1").arg(point)));
        }
        for (int point : {270, 540, 810}) {
            QVERIFY2(colourNear(image, columnOf(point), rowOf(u1(point).second, voltageScale(), offsetRate), U1Colour),
                     qPrintable(QStringLiteral("U1 minimum at point %1").arg(point)));
        }
        for (int point : {161, 270, 540, 810}) {
            QVERIFY2(colourNear(image, columnOf(point), rowOf(i1(point).first, currentScale(), offsetRate), I1Colour),
                     qPrintable(QStringLiteral("I1 maximum at point %1").arg(point)));
            QVERIFY2(colourNear(image, columnOf(point), rowOf(i1(point).second, currentScale(), offsetRate), I1Colour),
                     qPrintable(QStringLiteral("I1 minimum at point %1").arg(point)));
        }
        // The peak is half the full scale: a quarter screen above the centre line.
        QCOMPARE(rowOf(u1(135).first, voltageScale()), PlotterHeight / 2 - PlotterHeight / 4);

        // Far from both curves the screen is black or grid grey.
        const int column = int(columnOf(135)) + 1;
        const int curveRows[] = {rowOf(u1(135).first, voltageScale(), offsetRate),
                                 rowOf(i1(135).first, currentScale(), offsetRate),
                                 rowOf(i1(135).second, currentScale(), offsetRate)};
        for (int y = 5; y < PlotterHeight - 5; y += 7) {
            bool nearCurve = false;
            for (int row : curveRows)
                nearCurve = nearCurve || std::abs(y - row) < 14;
            if (nearCurve)
                continue;
            const QColor pixel = image.pixelColor(column, y);
            QVERIFY2(pixel == Qt::black || pixel == GridGrey, qPrintable(QStringLiteral("row %1: %2").arg(y).arg(pixel.name())));
        }
    }

    // The rows of a whole curve, several points at a time, are each point's
    // row on its own: within the screen, beyond its edges, at the halves
    // between rows, for values the screen's height makes infinite.
    void curveRowsAsEachPointsRow_data()
    {
        QTest::addColumn<double>("offset");
        QTest::newRow("centred") << 0.0;
        QTest::newRow("offset by a part of a row") << 12.25;
        QTest::newRow("offset down") << -200.5;
    }
    void curveRowsAsEachPointsRow()
    {
        QFETCH(double, offset);
        grab();
        const float huge = std::numeric_limits<float>::max();
        const float values[] = {0.0f, -0.0f, 0.25f, -0.25f, 0.4999f, 0.5f, -0.5f, 0.7071f, 1.0f, -1.0f, 1.5f,
                                -3.0f, 1e-9f, -1e-9f, 0.0037f, huge, -huge, 1e30f, -1e30f, 0.123456f, 2.0f};
        const int points = int(std::size(values)) / 2 * 2;
        std::vector<WAVE_DATA_TYPE> wave;
        for (int i = 0; i < points; i += 2)
            wave.push_back(WAVE_DATA_TYPE{values[i], values[i + 1]});
        // An odd count leaves a last point to the one-by-one rows.
        wave.push_back(WAVE_DATA_TYPE{values[points], 0.3f});
        const float height = float(PlotterHeight);
        for (double twiceScale : {2.0, 0.37, 1e-3}) {
            std::vector<double> rows(2 * wave.size());
            m_plotter->screenRowsOf(wave.data(), int(wave.size()), twiceScale, offset, 338.0, rows.data());
            for (std::size_t i = 0; i < wave.size(); ++i) {
                const double first = m_plotter->screenRowOf(wave[i].first, height, twiceScale, offset) + 338.0;
                const double second = m_plotter->screenRowOf(wave[i].second, height, twiceScale, offset) + 338.0;
                // To the bit, not within a tolerance.
                QVERIFY2(rows[2 * i] == first && rows[2 * i + 1] == second,
                         qPrintable(QStringLiteral("point %1: %2 %3, one by one %4 %5")
                                        .arg(i).arg(rows[2 * i]).arg(rows[2 * i + 1]).arg(first).arg(second)));
            }
        }
    }

    void waveOfAnElementWithoutElementOne()
    {
        configure({1}, 3.0f);
        m_plotter->setSourceMask(0x4);
        sendWaves();
        const QImage image = grab();
        const SAMPLE_TYPE &u2 = m_frame->element(1).voltageSamples[135];
        QVERIFY(colourNear(image, columnOf(135), rowOf(u2.first, voltageScale()), U2Colour));
        QCOMPARE(pixelsOf(image, U1Colour), 0);
    }

    // --- Texts ------------------------------------------------------------------

    void scaleLabelsAndTimeTexts()
    {
        sendWaves();
        std::unique_ptr<RecordingPaintDevice> drawn = recordTexts();
        // 900 V and 30 A full scale: three times the doubled 150 V and 5 A ranges.
        const RecordingPaintDevice::DrawnText *top = drawn->find(QStringLiteral("U1  900.0 V"));
        QVERIFY2(top, qPrintable(drawn->textList().join(QLatin1Char('|'))));
        QVERIFY(drawn->find(QStringLiteral("U1  -900.0 V")));
        QVERIFY(drawn->find(QStringLiteral("I1  30.00 A")));
        const RecordingPaintDevice::DrawnText *bottom = drawn->find(QStringLiteral("I1  -30.00 A"));
        QVERIFY(bottom);
        // Labels start at 10 x sx and 30 x sy, one line apart, mirrored at the bottom.
        QCOMPARE(top->position, QPointF(Margin + 10, 30));
        QCOMPARE(top->color, U1Colour);
        QCOMPARE(top->pixelSize, 15);
        QCOMPARE(bottom->position.x(), top->position.x());
        QVERIFY(bottom->position.y() > PlotterHeight / 2);
        QVERIFY(!drawn->find(QStringLiteral("0 s")));

        m_plotter->setLastScreen(true);
        drawn = recordTexts();
        const RecordingPaintDevice::DrawnText *zero = drawn->find(QStringLiteral("0 s"));
        QVERIFY(zero);
        QCOMPARE(zero->position, QPointF(Margin + 8, PlotterHeight - 8));
        QCOMPARE(zero->pixelSize, 15);
        // Ten divisions of the 50 ms a configuration change takes when none is stored.
        QVERIFY(drawn->find(QStringLiteral("500 ms")));
    }

    void labelsContinueInASecondColumn()
    {
        m_plotter->resize(PlotterWidth, 200);
        m_plotter->setSourceMask(0xFFFF);
        sendWaves();
        std::unique_ptr<RecordingPaintDevice> drawn = recordTexts();
        QList<qreal> columns;
        for (const RecordingPaintDevice::DrawnText &text : drawn->texts()) {
            if (!columns.contains(text.position.x()))
                columns << text.position.x();
        }
        QVERIFY2(columns.size() >= 2, qPrintable(drawn->textList().join(QLatin1Char('|'))));
        QVERIFY(columns.at(1) - columns.at(0) >= 160);
    }

    // --- Edge cases ---------------------------------------------------------------

    void edgeCases_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("mask 0") << "mask0";
        QTest::newRow("grid mode 1") << "grid1";
        QTest::newRow("grid mode 0") << "grid0";
        QTest::newRow("grid mode 2") << "grid2";
        QTest::newRow("NaN ends the wave") << "nan";
        QTest::newRow("NaN in an odd point's minimum ends the wave") << "nanMinimum";
        QTest::newRow("zero range") << "zeroRange";
        QTest::newRow("label overflow") << "overflow";
        QTest::newRow("negative math scale") << "negativeMath";
        QTest::newRow("automatic math labels") << "autoMath";
        QTest::newRow("trigger AUTO on U1") << "triggerAuto";
        QTest::newRow("trigger OFF") << "triggerOff";
    }
    void edgeCases()
    {
        QFETCH(QString, setting);
        if (setting == "mask0")
            m_plotter->setSourceMask(0);
        if (setting.startsWith("grid")) {
            m_wave->setGriddingMode(setting.right(1).toUInt());
            m_plotter->setSourceMask(0);
        }
        if (setting == "negativeMath" || setting == "autoMath") {
            m_env->settings()->setValue("Gui/WaveOpe/bShowMath0", true);
            m_env->settings()->setValue("GUI/WaveOpe/Expression0", "u1*i1");
            m_operation->setScaleValue(0, setting == "negativeMath" ? -1.0f : 10.0f);
            m_operation->setLabel(0, QStringLiteral("Math1"));
            m_operation->setUnit(0, QStringLiteral("W"));
            m_plotter->setSourceMask(0x10000);
        }
        if (setting.startsWith("trigger")) {
            m_wave->setTriggerMode(setting == "triggerOff" ? Wave::TriggerOff : Wave::TriggerAuto);
            m_wave->setTriggerSrc(0);
            m_wave->setTriggerLevel(0.5);
        }
        if (setting == "overflow")
            m_wave->setVoltScaling(0, 1e-14);
        sendWaves();
        if (setting.startsWith("nan")) {
            float &sample = setting == "nan" ? m_frame->element(0).voltageSamples[540].first
                                             : m_frame->element(0).voltageSamples[541].second;
            sample = std::numeric_limits<float>::quiet_NaN();
            HubFixture::sendFrame(*m_frame);
        }
        if (setting == "zeroRange") {
            configure({0, 1, 2, 3, 4, 5, 6, 7}, 3.0f);
            // The voltage range word 0 names no range; the current keeps its own.
            for (int e = 0; e < GlobalData::ElementCount; ++e)
                m_frame->rangeStatus(e, 0u, KnownCurrentRangeIndex);
            m_env->settings()->setValue("Element0/U/IsAutoRange", 1);
            HubFixture::sendFrame(*m_frame);
            m_wave->setWaveInfoOn(true);
        }

        const QImage image = grab();
        std::unique_ptr<RecordingPaintDevice> drawn = recordTexts();
        // Grey pixels where the graticule's lines and ticks cross: the five
        // rows and nine columns of the grid, the centre lines and their ticks.
        const int W = PlotWidth;
        const int H = PlotterHeight;
        int gridRows = 0;
        int gridColumns = 0;
        int ticks = 0;
        for (int i = 1; i < 6; ++i) {
            bool grey = false;
            for (int x = Margin + 40; x < Margin + 60; ++x)
                grey = grey || image.pixelColor(x, i * H / 6) == GridGrey;
            gridRows += grey ? 1 : 0;
            ticks += image.pixelColor(Margin + W / 2 + 4, i * H / 6) == GridGrey ? 1 : 0;
        }
        for (int i = 1; i < 10; ++i) {
            bool grey = false;
            for (int y = 40; y < 60; ++y)
                grey = grey || image.pixelColor(Margin + i * W / 10, y) == GridGrey;
            gridColumns += grey ? 1 : 0;
            ticks += image.pixelColor(Margin + i * W / 10, H / 2 + 4) == GridGrey ? 1 : 0;
        }
        // The trigger mark's upright: 21 pixels left of the zero mark, up from the level.
        const int triggerRow = H / 2 - int(0.5 * (H / 2)) - 3;
        const bool triggerMark = carries(image.pixel(Margin + 10 - 21, triggerRow), U1Colour);
        // Right of the labels and markers, where only the curves are drawn.
        const QImage curves = image.copy(Margin + 300, 0, PlotWidth - 300, H);

        if (setting == "mask0") {
            QCOMPARE(pixelsOf(image, U1Colour), 0);
            QCOMPARE(pixelsOf(image, I1Colour), 0);
            QCOMPARE(drawn->textList(), QStringList());
            QCOMPARE(image.pixelColor(Margin, 100), QColor(128, 128, 128));
        } else if (setting == "grid1") {
            QCOMPARE(gridRows, 5);
            QCOMPARE(gridColumns, 9);
        } else if (setting == "grid0") {
            // Only the centre lines, with their ticks.
            QCOMPARE(gridRows, 1);
            QCOMPARE(gridColumns, 1);
            QCOMPARE(ticks, 5 + 9);
            QCOMPARE(image.pixelColor(Margin + 50, H / 2), GridGrey);
            QCOMPARE(image.pixelColor(Margin + W / 2, 50), GridGrey);
        } else if (setting == "grid2") {
            QCOMPARE(gridRows + gridColumns + ticks, 0);
            QCOMPARE(image.pixelColor(Margin, 100), QColor(128, 128, 128));
        } else if (setting.startsWith("nan")) {
            QVERIFY(colourNear(image, columnOf(270), rowOf(u1(270).second, voltageScale()), U1Colour));
            QVERIFY(colourNear(image, columnOf(538), rowOf(u1(538).second, voltageScale()), U1Colour));
            QVERIFY(!colourNear(image, columnOf(810), rowOf(u1(810).second, voltageScale()), U1Colour));
        } else if (setting == "zeroRange") {
            QCOMPARE(m_wave->voltRangeValue(0), 0.0f);
            QCOMPARE(pixelsOf(curves, U1Colour), 0);
            QVERIFY(pixelsOf(curves, I1Colour) > 100);
            QVERIFY(!drawn->find(QStringLiteral("U1  ")));
            QVERIFY(drawn->find(QStringLiteral("I1  ")));
            QVERIFY2(drawn->find(QStringLiteral("U1  0.000V")), qPrintable(drawn->textList().join('|')));
        } else if (setting == "overflow") {
            QCOMPARE(drawn->textList().count(QStringLiteral("***.***T")), 2);
            QVERIFY(drawn->find(QStringLiteral("I1  30.00 A")));
        } else if (setting == "negativeMath") {
            QCOMPARE(drawn->textList(), QStringList());
            QCOMPARE(pixelsOf(image, QColor("#7681BE")), 0);
        } else if (setting == "autoMath") {
            // Automatic scale: 1.2 x the largest |U1 x I1| over the points.
            double largest = 0.0;
            for (int i = 0; i < KnownWavePoints; ++i) {
                const SAMPLE_TYPE &u = u1(i);
                const SAMPLE_TYPE &c = i1(i);
                largest = qMax(largest, qMax(std::fabs(double(u.first * c.first)), std::fabs(double(u.second * c.second))));
            }
            const QString scale = WinWave_Plotter::formatMathScale(1.2 * largest);
            QVERIFY2(drawn->find(QStringLiteral("Math1  ") + scale + "W"), qPrintable(drawn->textList().join('|')));
            QVERIFY(drawn->find(QStringLiteral("Math1  -") + scale + "W"));
            QVERIFY(pixelsOf(image, QColor("#7681BE")) > 100);
        } else if (setting == "triggerAuto") {
            QVERIFY(triggerMark);
        } else if (setting == "triggerOff") {
            QVERIFY(!triggerMark);
        }
    }

    // The level marks of waves at one offset lie on each other: the screen
    // shows what the waves whose marks can be seen draw alone (the last
    // wave's on top, a wave at another offset, the trigger source's level
    // mark), as if every wave drew its marks in turn over the ones before.
    void levelMarksLookAsDrawnOneByOne()
    {
        configure({0, 1, 2, 3, 4, 5, 6, 7}, 3.0f);
        m_wave->setTriggerMode(Wave::TriggerAuto);
        m_wave->setTriggerSrc(2);
        m_wave->setTriggerLevel(0.3);
        m_wave->setVoltOffsetRate(3, 0.5);
        sendWaves();
        // Left of the curves, where only the marks are drawn.
        const QRect marks(0, 0, Margin - 1, PlotterHeight);
        m_plotter->setSourceMask(0xFFFF);
        const QImage everyWave = grab().copy(marks);
        // U2 (the trigger source), U4 and I8.
        m_plotter->setSourceMask((1 << 2) | (1 << 6) | (1 << 15));
        QCOMPARE(everyWave, grab().copy(marks));
        for (int channel : {2, 6, 15})
            QVERIFY(pixelsOf(everyWave, WinWave_Plotter::channelColour(channel)) > 10);
        QCOMPARE(pixelsOf(everyWave, WinWave_Plotter::channelColour(14)), 0);
    }

    void mathScaleTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "0.000 ";
        QTest::newRow("2500") << 2500.0 << "2.500 k";
        QTest::newRow("0.05") << 0.05 << "50.00 m";
        QTest::newRow("1") << 1.0 << "1.000  ";
        QTest::newRow("12") << 12.0 << "12.00  ";
    }
    void mathScaleTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(WinWave_Plotter::formatMathScale(value), text);
    }

    // Header words the instrument sends are never trusted to stay inside the
    // buffers (run under AddressSanitizer).
    void headerWordsStayInsideTheBuffers_data()
    {
        QTest::addColumn<int>("pointsPerWidth");
        QTest::addColumn<int>("validPoints");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("5000 valid points") << KnownWavePoints << 5000 << true;
        QTest::newRow("0 points per width") << 0 << KnownWavePoints << false;
        QTest::newRow("-3 points per width") << -3 << KnownWavePoints << false;
        QTest::newRow("-7 valid points") << KnownWavePoints << -7 << false;
    }
    void headerWordsStayInsideTheBuffers()
    {
        QFETCH(int, pointsPerWidth);
        QFETCH(int, validPoints);
        QFETCH(bool, drawn);
        m_wave->setCursorOn(true);
        sendWaves(pointsPerWidth, validPoints);
        m_plotter->setLastScreen(true);
        const QImage image = grab();
        QCOMPARE(pixelsOf(image.copy(Margin + 300, 0, PlotWidth - 300, PlotterHeight), U1Colour) > 0, drawn);
    }

    void pulseMotorWaveStepsStayInsideTheBuffer()
    {
        configure({0, 1, 2, 3, 4, 5, 6}, 3.0f, true);
        m_wave.reset(new Wave);
        m_wave->cfgDataInit();
        m_env->settings()->setValue("Motor/TorqueType1", 2);
        m_plotter->setSourceMask(0x4000);
        sendWaves();
        // 100 valid points of 1080 from point 500 in steps of 400 run past the buffer.
        writeWaveHeader(m_frame->motor().header, KnownWavePoints, 100, 500, 400);
        HubFixture::sendFrame(*m_frame);
        const QImage image = grab();
        QCOMPARE(image.size(), QSize(PlotterWidth, PlotterHeight));
    }
};

QTEST_MAIN(WavePlotterTest)
#include "tst_waveplotter.moc"
