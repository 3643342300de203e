/*
 * Checks the formatters that turn readings into text with a set number of digits, SI prefixes,
 * units and overflow marks, along with small helpers for times, month lengths, item numbers,
 * element masks and display queries. Most tests are tables: a _data() slot fills the rows and the
 * slot of the same name runs once for each. Several formatters read the display resolution from
 * the settings, which initTestCase() puts in a temporary directory and init() resets before each
 * run, so a test can change it freely. Formatters that also write into a given string are run on
 * one holding longer old text, and both forms must agree.
 */
#include "InstrumentCommands.h"
#include "Settings.h"
#include "ValueFormat.h"

#include <QTemporaryDir>
#include <QtTest>

#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace {
const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();
// This is the Greek letter mu, U+03BC. The micro sign U+00B5 looks the same but would fail the
// comparisons.
const QString Micro = QStringLiteral("\u03bc");
// What a kept string held before it is written again: longer than any text.
const QString LongerStaleText = QStringLiteral("stale text longer than any value text");
} // namespace

// Qt Test runs the private slots in the order they are declared. It calls initTestCase(), init()
// and the _data() slots by name instead of running them as tests.
class TestValueFormat : public QObject
{
    Q_OBJECT

private:
    // The directory and the settings file in it are removed when the test object goes.
    QTemporaryDir m_dir;
    Settings *m_settings = nullptr;

    // Stores the number as it is, with no range check, so that the clamping test can put extreme
    // values in the settings.
    void setResolution(int digits) { m_settings->setValue(DisplayResolutionKey, digits); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The path applies only to QSettings objects made afterwards, so it is set before Settings
        // is created. Otherwise the test would work on the user's own settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(1);
        m_settings = new Settings(this);
    }
    void init() { setResolution(DefaultDisplayResolution); }

    void displayValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // The text ends in a blank and then the prefix. With no prefix the blank stays, so a unit
        // can follow directly.
        QTest::newRow("unit step keeps a blank") << 230.1234 << 6 << 5 << "230.123 ";
        // The minus sign does not use up a digit: six digits follow it.
        QTest::newRow("kilo, negative") << -1234.5 << 6 << 5 << "-1.23450 k";
        QTest::newRow("zero") << 0.0 << 6 << 5 << "0.00000 ";
        // The prefix is chosen before rounding. 999999.9 is 999.9999 k, which rounds to 1000 at
        // six digits and stays in kilo instead of becoming 1.00000 M.
        QTest::newRow("rounding gives four integer digits") << 999999.9 << 6 << 5 << "1000.00 k";
        QTest::newRow("milli") << 0.0123456 << 6 << 5 << "12.3456 m";
        QTest::newRow("micro") << 2.5e-6 << 6 << 5 << QString("2.50000 " + Micro);
        QTest::newRow("yotta") << 3e24 << 6 << 5 << "3.00000 Y";
        // Yotta is the last prefix, so from there the integer part grows: 1.5e27 is 1500 Y.
        QTest::newRow("above yotta keeps growing") << 1.5e27 << 6 << 5 << "1500.00 Y";
        // 123.456 k cut to three digits would end in the point, so the point goes too.
        QTest::newRow("point dropped at the cut") << 123456.0 << 3 << 2 << "123 k";
        QTest::newRow("positive infinity") << Inf << 6 << 5 << "OF";
        // The overflow mark carries no sign.
        QTest::newRow("negative infinity") << -Inf << 6 << 5 << "OF";
        QTest::newRow("not a number") << NaN << 6 << 5 << "------";
        QTest::newRow("below yocto") << 1e-30 << 6 << 5 << "------";
        // The sign is kept in front of the six dashes, which makes seven.
        QTest::newRow("below yocto, negative") << -1e-30 << 6 << 5 << "-------";
        // A subnormal counts as zero and does not get the dashes of other values below yocto.
        QTest::newRow("subnormal") << 1e-310 << 6 << 5 << "0.00000 ";
    }
    void displayValue()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(formatDisplayValue(value, digits, decimals), expected);
        // Any part of the old text left behind would make the string longer than expected.
        QString kept = LongerStaleText;
        formatDisplayValue(kept, value, digits, decimals);
        QCOMPARE(kept, expected);
    }

    // The fixed numbers the tables write into their kept strings are
    // QString::number's to the character, halfway values included: Qt rounds
    // them away from zero where the standard library rounds to even.
    void fixedNumbersAreQtsOwn_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        // 0.125 is exact in binary, so this is a true tie: away from zero gives 0.13, to even
        // would give 0.12.
        QTest::newRow("halfway up to odd") << 0.125 << 2;
        QTest::newRow("halfway, no decimal") << 2.5 << 0;
        QTest::newRow("halfway below one") << 0.5 << 0;
        QTest::newRow("negative halfway") << -0.5 << 0;
        // The carry adds an integer digit: 999.5 becomes 1000.
        QTest::newRow("halfway carries through nines") << 999.5 << 0;
        QTest::newRow("negative halfway carries") << -99.5 << 0;
        QTest::newRow("halfway at the fourth decimal") << 9.96875 << 4;
        // Widening a float to double is exact, and this float holds .125 exactly, so it is a true
        // tie as well.
        QTest::newRow("halfway of a float") << double(992363.125f) << 2;
        QTest::newRow("sixteenth") << 0.0625 << 3;
        // The double nearest to 1.005 lies slightly below it, so the correct text is 1.00 and not
        // 1.01.
        QTest::newRow("near halfway, not exactly") << 1.005 << 2;
        QTest::newRow("plain") << 230.1234 << 4;
        // Whether a value that rounds to zero keeps its minus sign is for Qt to say. The text must
        // match it here, for negative zero and for negative not-a-number.
        QTest::newRow("negative small rounds to zero") << -0.001 << 2;
        QTest::newRow("negative zero") << -0.0 << 3;
        QTest::newRow("large") << 1.5e300 << 1;
        QTest::newRow("subnormal") << 1e-310 << 5;
        QTest::newRow("infinity") << Inf << 2;
        QTest::newRow("negative infinity") << -Inf << 2;
        QTest::newRow("not a number") << NaN << 2;
        QTest::newRow("negative not a number") << -NaN << 2;
        QTest::newRow("negative decimals mean six") << 1.23456789 << -1;
        // Where the integer digits meet the general path: 2^64 and its neighbours.
        QTest::newRow("largest whole number in 64 bits") << 18446744073709549568.0 << 0;
        // This is one more than the largest 64-bit unsigned number. The row before it holds the
        // nearest double below, 2048 less, which still fits.
        QTest::newRow("two to the 64") << 18446744073709551616.0 << 0;
        // Ten times this is about 2^64: the whole number is well inside 64 bits, but its digits
        // with one decimal added reach the edge.
        QTest::newRow("just below two to the 64, one decimal") << 1844674407370955161.5 << 1;
        QTest::newRow("halfway carries past 64 bits") << 18446744073709551.5 << 0;
        // This is 2^53 - 1, which uses every bit of the mantissa. None is left for a fraction, so
        // both decimals must be zero.
        QTest::newRow("whole numbers at the mantissa's end") << 9007199254740991.0 << 2;
        // The double nearest to 0.1 is about 0.1000000000000000056, so seventeen decimals end in 1
        // and eighteen in 6.
        QTest::newRow("seventeen decimals") << 0.1 << 17;
        QTest::newRow("eighteen decimals") << 0.1 << 18;
        QTest::newRow("smallest subnormal, seventeen decimals") << 4.9406564584124654e-324 << 17;
        QTest::newRow("halfway at the seventeenth decimal") << 0.5e-17 << 17;
        // This is the double next to one half. Adding 0.5 to its magnitude gives exactly 1.0 in
        // double arithmetic, so rounding by adding a half and truncating would show 1 here.
        QTest::newRow("negative, rounds to zero at no decimal") << -0.49999999999999994 << 0;
        QTest::newRow("negative halfway to one") << -0.5 << 1;
        QTest::newRow("a reading in the hundreds") << double(229.98765f) << 4;
    }
    void fixedNumbersAreQtsOwn()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        // appendFixed() adds to what the string already holds, so the leading x must survive.
        QString text = QStringLiteral("x");
        appendFixed(text, value, decimals);
        QCOMPARE(text, QStringLiteral("x") + QString::number(value, 'f', decimals));
    }

    // Many values of every kind the readings give, and the ones where
    // rounding is hardest: exactly halfway at the last decimal, one step of
    // the double either side of it, floats widened, large and tiny
    // magnitudes, both signs; each checked against Qt's own text.
    void fixedNumbersAreQtsOwnForManyValues()
    {
        // A fixed seed gives the same values in every run, so a failure can be repeated.
        QRandomGenerator random(0x5eed1234);
        QString mismatch;
        // Compares one value and leaves the explanation in mismatch for QVERIFY2 to print.
        // Seventeen significant digits identify a double exactly, so a failing value can be copied
        // into the table above.
        const auto matches = [&mismatch](double value, int decimals) {
            QString text;
            appendFixed(text, value, decimals);
            const QString expected = QString::number(value, 'f', decimals);
            if (text != expected)
                mismatch = QString::asprintf("%.17g with %d decimals: ", value, decimals) + text
                           + QLatin1String(" instead of ") + expected;
            return text == expected;
        };
        for (int round = 0; round < 40000; ++round) {
            // The upper bound is exclusive, so this gives 0 to 18 decimals.
            const int decimals = random.bounded(0, 19);
            const double sign = random.bounded(2) ? -1.0 : 1.0;
            // Any bit pattern within 10^-30 to 10^22.
            const double magnitude = std::ldexp(1.0 + random.generateDouble(), random.bounded(-100, 74));
            // A float reading as the analyzer delivers it, within 10^-6 to 10^7.
            const float reading = float(std::pow(10.0, random.generateDouble() * 13.0 - 6.0));
            // Exactly halfway at the last decimal shown: an odd multiple of
            // 2^-(decimals + 1); and one step of the double either side.
            const int shownDecimals = random.bounded(0, 7);
            // With two decimals and odd = 1 the result is 2^-3 = 0.125, halfway between 0.12 and
            // 0.13. The odd number stays below 2^21, so scaling it by a power of two loses nothing
            // and the tie is exact.
            const double odd = double(2 * random.bounded(0, 1 << 20) + 1);
            const double middle = sign * std::ldexp(odd, -(shownDecimals + 1));
            QVERIFY2(matches(sign * magnitude, decimals), qPrintable(mismatch));
            QVERIFY2(matches(sign * double(reading), decimals), qPrintable(mismatch));
            QVERIFY2(matches(middle, shownDecimals), qPrintable(mismatch));
            QVERIFY2(matches(std::nextafter(middle, 0.0), shownDecimals), qPrintable(mismatch));
            // Stepping towards twice the value moves away from zero for both signs, as stepping
            // towards 0.0 moves closer. The middle is at least one odd unit in size, so it is not
            // zero.
            QVERIFY2(matches(std::nextafter(middle, 2.0 * middle), shownDecimals), qPrintable(mismatch));
        }
    }

    void resolutionVariantsFollowTheSettingAtEveryCall()
    {
        // At the default resolution this form shows six digits, the next one two decimals, and the
        // reduced form one digit fewer than the resolution.
        QCOMPARE(formatDisplayValueByResolution(230.1234), QString("230.123 "));
        QCOMPARE(formatDisplayValueTwoDecimals(230.1234), QString("230.12 "));
        QCOMPARE(formatDisplayValueReduced(1.23456), QString("1.2346 "));
        QCOMPARE(formatDisplayValueWithDecimals(1.5, 1), QString("1.5 "));
        // Changing the setting in the middle of the test shows that the formatters do not hold on
        // to an earlier resolution.
        setResolution(4);
        QCOMPARE(formatDisplayValueByResolution(230.1234), QString("230.1 "));
        // The fixed form shows one decimal fewer than the resolution: 4 gives three, and 1.23456
        // rounds to 1.235.
        QCOMPARE(formatFixedByResolution(1.23456), QString("1.235"));
    }

    // The resolution comes from the instrument: any number it sends gives a
    // width the formatters can show (before, 2147483647 and -2147483648
    // overflowed in "digits + 1" and "digits - 1").
    void resolutionFromTheInstrumentIsClamped_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("used");
        QTest::addColumn<QString>("byResolution");
        QTest::addColumn<QString>("withUnit");
        QTest::newRow("largest int") << INT_MAX << 6 << "230.123 " << "230.123V";
        // Clamping keeps the resolution within 2 to 6. At 2 the integer part is still shown whole:
        // 230.1234 reads 230, not 23.
        QTest::newRow("smallest int") << INT_MIN << 2 << "230 " << "230V";
        QTest::newRow("seven") << 7 << 6 << "230.123 " << "230.123V";
        QTest::newRow("zero") << 0 << 2 << "230 " << "230V";
        QTest::newRow("negative") << -1 << 2 << "230 " << "230V";
        QTest::newRow("five") << 5 << 5 << "230.12 " << "230.12V";
    }
    void resolutionFromTheInstrumentIsClamped()
    {
        QFETCH(int, stored);
        QFETCH(int, used);
        QFETCH(QString, byResolution);
        QFETCH(QString, withUnit);
        // The extreme number goes into the settings unchanged. displayResolution() limits it on
        // reading.
        setResolution(stored);
        QCOMPARE(displayResolution(), used);
        QCOMPARE(formatDisplayValueByResolution(230.1234), byResolution);
        QCOMPARE(formatValueWithUnit(230.1234, "V"), withUnit);
        // For these two forms it is enough that an extreme stored number still gives some text.
        QVERIFY(!formatDisplayValueReduced(230.1234).isEmpty());
        QVERIFY(!formatFixedByResolution(230.1234).isEmpty());
    }

    void valueWithUnit_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        // Milli is used down to one micro, so 0.00005 A reads 0.05000mA and not 50.0000 with a
        // micro prefix. The leading zero does not count as one of the six digits.
        QTest::newRow("milli starts at one micro") << 6 << 0.00005 << "A" << "0.05000mA";
        QTest::newRow("milli") << 6 << 0.5 << "A" << "500.000mA";
        QTest::newRow("negative volts") << 6 << -230.1234 << "V" << "-230.123V";
        // Micro is the smallest prefix here, so half a micro gets a leading zero as well.
        QTest::newRow("micro below one micro") << 6 << 5e-7 << "A" << QString("0.50000" + Micro + "A");
        QTest::newRow("tera") << 6 << 2.5e12 << "W" << "2.50000TW";
        QTest::newRow("zero has no prefix") << 6 << 0.0 << "V" << "0.00000V";
        // A zero keeps no minus sign in this form.
        QTest::newRow("negative zero has no sign") << 6 << -0.0 << "V" << "0.00000V";
        QTest::newRow("infinity") << 6 << Inf << "V" << "OF";
        QTest::newRow("negative infinity") << 6 << -Inf << "V" << "OF";
        QTest::newRow("not a number") << 6 << NaN << "V" << "------";
        QTest::newRow("resolution 5") << 5 << 230.1234 << "V" << "230.12V";
    }
    void valueWithUnit()
    {
        QFETCH(int, resolution);
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        // The row's own resolution replaces the default that init() has just set.
        setResolution(resolution);
        QCOMPARE(formatValueWithUnit(value, unit), expected);
        QString kept = LongerStaleText;
        formatValueWithUnit(kept, value, unit);
        QCOMPARE(kept, expected);
    }

    void valueWithUnitFixedDecimals_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // This form fixes the number of decimals instead of the digits: four at resolution 6,
        // three at 5. The integer part does not change that, so -1234.5 V reads -1.2345kV.
        QTest::newRow("four decimals") << 6 << 230.1234 << "230.1234V";
        QTest::newRow("three decimals at resolution 5") << 5 << 230.1234 << "230.123V";
        QTest::newRow("kilo") << 6 << -1234.5 << "-1.2345kV";
        QTest::newRow("zero") << 6 << 0.0 << "0.0000V";
        QTest::newRow("infinity") << 6 << Inf << "OF";
        QTest::newRow("not a number") << 6 << NaN << "------";
    }
    void valueWithUnitFixedDecimals()
    {
        QFETCH(int, resolution);
        QFETCH(double, value);
        QFETCH(QString, expected);
        setResolution(resolution);
        QCOMPARE(formatValueWithUnitFixedDecimals(value, "V"), expected);
        QString kept = LongerStaleText;
        formatValueWithUnitFixedDecimals(kept, value, u"V");
        QCOMPARE(kept, expected);
    }

    // Qt Test pairs this table with siPrefix() by name, so the tests for overflow and the largest
    // prefix can stand between them.
    void siPrefix_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Kilo starts above 1000 and not at it, so exactly 1000 keeps four integer digits and no
        // prefix.
        QTest::newRow("exactly 1000 keeps no prefix") << 6 << 1000.0 << "1000.00 ";
        QTest::newRow("kilo") << 6 << 1234.5 << "1.23450 k";
        // This form writes a plain u for micro, where the others write the Greek letter.
        QTest::newRow("micro is u") << 6 << 2.5e-6 << "2.50000 u";
        QTest::newRow("negative milli") << 4 << -0.0123 << "-12.30 m";
        QTest::newRow("beyond yotta stays Y") << 6 << 5e27 << "5000.00 Y";
        // 5e30 is 5000000 Y, seven integer digits where six are allowed. The row before needs only
        // four and is still shown.
        QTest::newRow("too many digits beyond yotta") << 6 << 5e30 << "OF";
        // Unlike the display form, this one keeps a point at the end.
        QTest::newRow("one digit") << 1 << 7.0 << "7. ";
    }
    // Values no form can show: far beyond the largest prefix, or infinite,
    // read "OF" in every form (not-a-number each form's own text), never a
    // number cut to its first digits.
    void valuesBeyondTheFormsReadOverflow_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("finiteInDisplayForm");
        // In the unit forms tera is the last prefix, so 1e18 W would be 1000000 TW: seven digits,
        // too many even at resolution 6. The display form has larger prefixes and shows it as 1 E.
        QTest::newRow("1e18") << 1e18 << true;
        // Even in yotta this is 3.4e14, far more integer digits than any resolution allows.
        QTest::newRow("largest float") << 3.4e38 << false;
        QTest::newRow("largest float, negative") << -3.4e38 << false;
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << false;
        QTest::newRow("infinity") << Inf << false;
        QTest::newRow("negative infinity") << -Inf << false;
    }
    void valuesBeyondTheFormsReadOverflow()
    {
        QFETCH(double, value);
        QFETCH(bool, finiteInDisplayForm);
        for (int resolution : {4, 5, 6}) {
            setResolution(resolution);
            QCOMPARE(formatValueWithUnit(value, "W"), OverflowMark);
            QCOMPARE(formatValueWithUnitFixedDecimals(value, "W"), OverflowMark);
            QString kept = LongerStaleText;
            formatValueWithUnit(kept, value, u"W");
            QCOMPARE(kept, OverflowMark);
            kept = LongerStaleText;
            formatValueWithUnitFixedDecimals(kept, value, u"W");
            QCOMPARE(kept, OverflowMark);
            // This form reaches yotta, so the value is scaled up to pass its limit as well: 1e18
            // becomes 1e30, or 1000000 Y. The largest double overflows to infinity in the product,
            // which must read the same.
            QCOMPARE(formatWithSiPrefix(resolution, value * 1e12), OverflowMark);
            // The display form reaches up to yotta: 1e18 is "1.00000 E" there.
            for (const QString &text : {formatDisplayValueByResolution(value), formatDisplayValueTwoDecimals(value),
                                        formatDisplayValueReduced(value),
                                        formatDisplayValueWithDecimals(value, 1)}) {
                // The four forms show different numbers of decimals, so only the leading digit and
                // the prefix are compared.
                if (finiteInDisplayForm)
                    QVERIFY2(text.startsWith(QLatin1String("1")) && text.endsWith(QLatin1String(" E")),
                             qPrintable(text));
                else
                    QCOMPARE(text, OverflowMark);
            }
        }
        QCOMPARE(formatValueWithUnit(NaN, "W"), InvalidValueMark);
        QCOMPARE(formatDisplayValueByResolution(NaN), InvalidValueMark);
    }

    // The largest prefix still shows as many integer digits as the resolution.
    void largestPrefixShowsTheResolutionsDigits_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Six integer digits use up the whole resolution, which leaves no decimals and no point.
        // One digit more, in the next row, gives the overflow mark.
        QTest::newRow("six digits of tera") << 6 << 999999e12 << "999999TW";
        QTest::newRow("seven digits of tera") << 6 << 1234567e12 << "OF";
        QTest::newRow("four digits at resolution 4") << 4 << 9999e12 << "9999TW";
        QTest::newRow("five digits at resolution 4") << 4 << 12345e12 << "OF";
        // The sign is not counted, so six digits still fit behind it.
        QTest::newRow("negative, six digits") << 6 << -123456e12 << "-123456TW";
    }
    void largestPrefixShowsTheResolutionsDigits()
    {
        QFETCH(int, resolution);
        QFETCH(double, value);
        QFETCH(QString, expected);
        setResolution(resolution);
        QCOMPARE(formatValueWithUnit(value, "W"), expected);
    }

    void siPrefix()
    {
        QFETCH(int, digits);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(formatWithSiPrefix(digits, value), expected);
    }

    void significantDigits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two integer digits") << 12.3456789 << 6 << "12.3457";
        QTest::newRow("padded") << 1.5 << 6 << "1.50000";
        // Here the sign does take up a digit: -1.5 at six shows only five digits, -1.5000, where
        // 1.5 shows 1.50000.
        QTest::newRow("sign counts") << -1.5 << 6 << "-1.5000";
        QTest::newRow("no point at one digit") << 7.0 << 1 << "7.";
    }
    void significantDigits()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QCOMPARE(formatSignificantDigits(value, digits), expected);
    }

    void fixedFormats()
    {
        QCOMPARE(formatFixedTwoDecimals(3.14159), QString("3.14"));
        QCOMPARE(formatFixedTwoDecimals(NaN), QString("------"));
        // Infinity gets dashes in this form. formatFixedByResolutionOrDashes() keeps them for
        // not-a-number and writes infinity as inf.
        QCOMPARE(formatFixedTwoDecimals(-Inf), QString("------"));
        QCOMPARE(formatFixedByResolutionOrDashes(NaN), QString("------"));
        QCOMPARE(formatFixedByResolutionOrDashes(Inf), QString("inf"));
        QCOMPARE(formatFixedByResolutionOrDashes(2.0), QString("2.00000"));
        QCOMPARE(formatFixedMaxSixDecimals(1.0, 2), QString("1.00"));
        QCOMPARE(formatFixedMaxSixDecimals(1.0, 9), QString("1.000000"));
        // Minus one turns into the largest unsigned number and must be capped at six decimals like
        // any other large count.
        QCOMPARE(formatFixedMaxSixDecimals(1.0, unsigned(-1)), QString("1.000000"));
        // The second argument selects the notation: 0 is fixed, 1 is scientific, and 2 stands for
        // neither and gives an empty text.
        QCOMPARE(formatFloatByNotation(1.5f, 0, 3), QString("1.500"));
        QCOMPARE(formatFloatByNotation(1500.0f, 1, 2), QString("1.50E+03"));
        QCOMPARE(formatFloatByNotation(1.5f, 2, 3), QString());
    }

    void timesAndSmallTexts()
    {
        QCOMPARE(formatSecondsAsTime(3725), QString("01:02:05"));
        // Hours are not folded into days and may take more than two digits: 443045 is 123 * 3600 +
        // 4 * 60 + 5.
        QCOMPARE(formatSecondsAsTime(443045), QString("123:04:05"));
        QCOMPARE(formatSecondsAsTime(0), QString("00:00:00"));
        QCOMPARE(formatSecondsAsTime(36059), QString("10:00:59"));
        QCOMPARE(formatSecondsAsTime(359999), QString("99:59:59"));
        // The whole 64-bit range must work, so the hours cannot pass through a 32-bit number.
        QCOMPARE(formatSecondsAsTime(std::numeric_limits<quint64>::max()), QString("5124095576030431:00:15"));
        QString kept = LongerStaleText;
        formatSecondsAsTime(kept, 36000);
        QCOMPARE(kept, QString("10:00:00"));
        QCOMPARE(twoDigitText(7), QString("07"));
        QCOMPARE(twoDigitText(10), QString("10"));
        QCOMPARE(quoteText("a,b"), QString("\"a,b\""));
    }

    void daysOfMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        // 1900 is divisible by 100 but not by 400, so February has 28 days. 2000 is divisible by
        // 400 and has 29.
        QTest::newRow("century is no leap year") << 1900 << 2 << 28;
        QTest::newRow("fourth century is") << 2000 << 2 << 29;
        QTest::newRow("plain leap year") << 2024 << 2 << 29;
        QTest::newRow("April") << 2023 << 4 << 30;
        QTest::newRow("November") << 2023 << 11 << 30;
        QTest::newRow("December") << 2023 << 12 << 31;
        // A month that does not exist gives 31 instead of an error.
        QTest::newRow("month out of range") << 2024 << 13 << 31;
    }
    void daysOfMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        QCOMPARE(daysInMonth(year, month), days);
    }

    void phaseAngleItems()
    {
        const QList<int> angles{15, 42, 43, 44, 72, 73, 74, 75, 76};
        // Every item from 0 to 120 is checked both ways, so an item wrongly added fails just like
        // one left out. The message names the item.
        for (int item = 0; item <= 120; ++item)
            QVERIFY2(isPhaseAngleItem(item) == angles.contains(item), qPrintable(QString::number(item)));
    }

    void overloadMark_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("voltageOver");
        QTest::addColumn<bool>("currentOver");
        QTest::addColumn<QString>("mark");
        // Item 11 is marked when either input is over, while item 1 follows the voltage alone and
        // item 2 the current alone. Items 12, 14, 84 and 74 get OF instead of OL.
        QTest::newRow("P, current only") << 11 << false << true << "OL";
        QTest::newRow("P, voltage only") << 11 << true << false << "OL";
        QTest::newRow("Urms, voltage") << 1 << true << false << "OL";
        QTest::newRow("Urms, current only") << 1 << false << true << QString();
        QTest::newRow("Irms, current") << 2 << false << true << "OL";
        QTest::newRow("Irms, voltage only") << 2 << true << false << QString();
        QTest::newRow("CfI, current") << 25 << false << true << "OL";
        QTest::newRow("S, voltage") << 12 << true << false << "OF";
        QTest::newRow("Lambda, current") << 14 << false << true << "OF";
        QTest::newRow("Theta1, voltage") << 84 << true << false << "OF";
        QTest::newRow("phase between inputs") << 74 << false << true << "OF";
        // Item 16 gets no mark even when both inputs are over.
        QTest::newRow("FreqU, both") << 16 << true << true << QString();
        QTest::newRow("Urms, neither") << 1 << false << false << QString();
    }
    void overloadMark()
    {
        QFETCH(int, item);
        QFETCH(bool, voltageOver);
        QFETCH(bool, currentOver);
        QFETCH(QString, mark);
        QString text = "230.0";
        // The result tells whether the text was replaced. When it is false the text must be left
        // as it was, so the reading itself can still be shown.
        QCOMPARE(overloadMarkText(item, text, voltageOver, currentOver), !mark.isEmpty());
        QCOMPARE(text, mark.isEmpty() ? QString("230.0") : mark);
    }

    void firstElement()
    {
        QCOMPARE(firstElementIndex(0), 0);
        QCOMPARE(firstElementIndex(0x1), 0);
        // 0x28 has bits 3 and 5 set, and the lowest one counts.
        QCOMPARE(firstElementIndex(0x28), 3);
        QCOMPARE(firstElementIndex(0x80), 7);
        // Bit 8 lies beyond the eight elements, so this mask gives 0, just like an empty one.
        QCOMPARE(firstElementIndex(0x100), 0);
    }

    void barQueryAsksUpToTheLastOrderPlusOne()
    {
        // The three queries travel in one string, each ended by a newline, and the bar query asks
        // for one more than the order passed in.
        QCOMPARE(DisplayQueries::bar(1, 50), QString(":BASical:DATA?\nSIGMa:BASical:DATA?\n:BAR:DATA? 1,51\n"));
        // 65535 + 1 does not fit in 16 bits, so the sum has to be made in a wider type or it would
        // wrap to 0.
        QCOMPARE(DisplayQueries::bar(0, 65535), QString(":BASical:DATA?\nSIGMa:BASical:DATA?\n:BAR:DATA? 0,65536\n"));
    }
};

// Formatting text needs no windows, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestValueFormat)
#include "tst_valueformat.moc"
