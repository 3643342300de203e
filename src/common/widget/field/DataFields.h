/*
 * Declares the fields for int, quint64, double and QString values on top of DataField<T>. A value
 * travels two ways: to and from text through valueToString and stringToValue, and to and from a
 * data block through updateFromRawData and commitToRawData. IntegerField and StringField override
 * both ways because their stored size can differ from that of the C++ value, whereas RealField
 * changes the text side alone. Settings such as bit width, base and fixed length steer these
 * conversions, so they must be set before data is exchanged.
 */
#pragma once

#include "DataField.h"

// The typed field classes. The Base classes carry the descriptor through Qt's
// property system, so that bound controls can read range, step and choices by name.

class IntegerFieldBase : public DataField<int>
{
    Q_OBJECT
    Q_PROPERTY(int default READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(int step READ step WRITE setStep)
    Q_PROPERTY(int min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int digitals READ digitals WRITE setDigitals)
    Q_PROPERTY(QString defaultText READ defaultText WRITE setDefaultText)
    Q_PROPERTY(QString dimension READ dimension WRITE setDimension)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int choice READ choice WRITE appendChoice)
    Q_PROPERTY(QList<int> choices READ choices WRITE setChoices)
    Q_PROPERTY(QList<int> customItems READ choices WRITE setChoices)
    Q_PROPERTY(QStringList choiceTexts READ choiceTexts WRITE setChoiceTexts)
    Q_PROPERTY(QString typeName READ typeName)

public:
    IntegerFieldBase() = default;

protected:
    // Protected, so that outside code cannot slice a derived field by copying it through this
    // type; the derived classes' own copy constructors still reach it.
    IntegerFieldBase(const IntegerFieldBase &other) = default;
};

// An integer shown in a base and stored in bitWidth bits (8, 16, 24 or 32).
class IntegerField : public IntegerFieldBase
{
    Q_OBJECT
    Q_PROPERTY(int base READ base WRITE setBase)
    Q_PROPERTY(int bitWidth READ bitWidth WRITE setBitWidth)
    Q_PROPERTY(bool isUnsigned READ isUnsigned WRITE setUnsigned)

public:
    // Gives a signed decimal 32-bit field with step 1 and default 0.
    IntegerField();
    // The arguments are stored unchecked; the conversions deal with unusual bases and widths.
    IntegerField(int base, int bitWidth, bool isUnsigned);
    IntegerField(const IntegerField &other) = default;

    // Taken from the value type's traits, so the name can be had without an instance.
    static QString staticTypeName() { return QString::fromLatin1(FieldValueTraits<int>::typeName); }

    int base() const { return m_base; }
    // Base 0 detects the base from the prefix when text is parsed. Base 16 adds 0x and leading
    // zeros when a value is shown.
    void setBase(int base) { m_base = base; }
    int bitWidth() const { return m_bitWidth; }
    // Changes dataSize(), so offsets worked out with the former width may no longer fit.
    void setBitWidth(int bitWidth) { m_bitWidth = bitWidth; }
    bool isUnsigned() const { return m_isUnsigned; }
    // Does not convert values already held; it affects later parsing, display and decoding.
    void setUnsigned(bool isUnsigned) { m_isUnsigned = isUnsigned; }

    // Hex text follows the bit width, while other bases show the whole 32-bit value.
    bool valueToString(const int &value, QString &text, int channel) const override;
    // Returns false for text that is not a number in the field's base, but value is overwritten
    // even then.
    bool stringToValue(int &value, const QString &text) const override;
    // Bytes taken in the raw block: 1, 2, 3 or 4 for widths of 8, 16, 24 or 32 bits.
    int dataSize() const override;
    // Allocates a new IntegerFieldIO on each call, bound to this field.
    FieldIO *createIO() override;
    // Returns false for an invalid channel and then leaves the values alone.
    bool updateFromRawData(const char *block, int channel) override;
    // Writes exactly dataSize() bytes, so the block must reach that far beyond the field's offset.
    bool commitToRawData(char *block, int channel) const override;

private:
    // Sets both the reported size and the loop bounds of the raw conversions, which keeps them in
    // step.
    int byteWidth() const;

    int m_base = 10;
    // IntegerFieldIO reads this through the property name "bitWidth". If the property were
    // renamed, the lookup would yield 0 and four bytes would be used.
    int m_bitWidth = 32;
    // Also looked up by property name, where a missing property would count as signed.
    bool m_isUnsigned = false;
};

// The property list is repeated for each value type because moc does not support Q_OBJECT in class
// templates, so DataField<T> cannot carry it.
class LongIntegerFieldBase : public DataField<quint64>
{
    Q_OBJECT
    Q_PROPERTY(quint64 default READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(quint64 step READ step WRITE setStep)
    Q_PROPERTY(quint64 min READ min WRITE setMin)
    Q_PROPERTY(quint64 max READ max WRITE setMax)
    Q_PROPERTY(int digitals READ digitals WRITE setDigitals)
    Q_PROPERTY(QString defaultText READ defaultText WRITE setDefaultText)
    Q_PROPERTY(QString dimension READ dimension WRITE setDimension)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(quint64 choice READ choice WRITE appendChoice)
    Q_PROPERTY(QList<quint64> choices READ choices WRITE setChoices)
    Q_PROPERTY(QList<quint64> customItems READ choices WRITE setChoices)
    Q_PROPERTY(QStringList choiceTexts READ choiceTexts WRITE setChoiceTexts)
    Q_PROPERTY(QString typeName READ typeName)

public:
    LongIntegerFieldBase() = default;

protected:
    LongIntegerFieldBase(const LongIntegerFieldBase &other) = default;
};

// Adds a type name and public copying; text and raw conversion are inherited unchanged.
class LongIntegerField : public LongIntegerFieldBase
{
    Q_OBJECT

public:
    LongIntegerField() = default;
    LongIntegerField(const LongIntegerField &other) = default;

    static QString staticTypeName() { return QString::fromLatin1(FieldValueTraits<quint64>::typeName); }
};

class DoubleField : public DataField<double>
{
    Q_OBJECT
    Q_PROPERTY(double default READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(double step READ step WRITE setStep)
    Q_PROPERTY(double min READ min WRITE setMin)
    Q_PROPERTY(double max READ max WRITE setMax)
    Q_PROPERTY(int digitals READ digitals WRITE setDigitals)
    Q_PROPERTY(QString defaultText READ defaultText WRITE setDefaultText)
    Q_PROPERTY(QString dimension READ dimension WRITE setDimension)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(double choice READ choice WRITE appendChoice)
    Q_PROPERTY(QList<double> choices READ choices WRITE setChoices)
    Q_PROPERTY(QList<double> customItems READ choices WRITE setChoices)
    Q_PROPERTY(QStringList choiceTexts READ choiceTexts WRITE setChoiceTexts)
    Q_PROPERTY(QString typeName READ typeName)

public:
    DoubleField() = default;
    // Public here, unlike in the other base classes, so a plain DoubleField can be copied.
    DoubleField(const DoubleField &other) = default;
};

// A measured value: scaled by its exponent (or automatically by unit letter),
// shown with a fixed number of decimals in at most 8 characters, "OL" when out
// of range.
class RealField : public DoubleField
{
    Q_OBJECT
    Q_PROPERTY(int wordWidth READ wordWidth WRITE setWordWidth)

public:
    static constexpr int DefaultWordWidth = 1024;
    // Exponent that selects automatic scaling by the unit letters.
    static constexpr int AutoScaleExponent = -1;

    // A limit left at 0 is not treated as unset: valueToString compares the value with it as it
    // stands.
    RealField(double max = 0, double min = 0, double defaultValue = 0, double step = 0,
              const QString &dimension = QString(), int digitals = 0, int alignment = Qt::AlignCenter);
    RealField(const RealField &other) = default;

    static QString staticTypeName() { return QString::fromLatin1(FieldValueTraits<double>::typeName); }

    int wordWidth() const { return m_wordWidth; }
    void setWordWidth(int wordWidth) { m_wordWidth = wordWidth; }

    // Has a side effect: a field whose name contains VCF or ACF gets its maximum replaced while
    // being formatted.
    bool valueToString(const double &value, QString &text, int channel) const override;
    // Accepts "N/A" and "nan" as NaN, and a number with an optional scale letter and dimension.
    // Empty text is refused.
    bool stringToValue(double &value, const QString &text) const override;

    // Hook for subclasses to blank a single channel. It is consulted just for names containing
    // DPF, Cos or Hpol, and not once isPlaceholder() has returned true.
    virtual bool isPlaceholderChannel(int channel) const;
    // Same hook for the whole field; true shows "_.__" in place of the number.
    virtual bool isPlaceholder() const;

private:
    int m_wordWidth = DefaultWordWidth;
};

// Step and limits are strings too, so that bound controls find the same property names as on the
// numeric fields.
class StringFieldBase : public DataField<QString>
{
    Q_OBJECT
    Q_PROPERTY(QString default READ defaultValue WRITE setDefaultValue)
    Q_PROPERTY(QString step READ step WRITE setStep)
    Q_PROPERTY(QString min READ min WRITE setMin)
    Q_PROPERTY(QString max READ max WRITE setMax)
    Q_PROPERTY(int digitals READ digitals WRITE setDigitals)
    Q_PROPERTY(QString defaultText READ defaultText WRITE setDefaultText)
    Q_PROPERTY(QString dimension READ dimension WRITE setDimension)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(QString choice READ choice WRITE appendChoice)
    Q_PROPERTY(QStringList choices READ choices WRITE setChoices)
    Q_PROPERTY(QStringList customItems READ choices WRITE setChoices)
    Q_PROPERTY(QStringList choiceTexts READ choiceTexts WRITE setChoiceTexts)
    Q_PROPERTY(QString typeName READ typeName)

public:
    StringFieldBase() = default;

protected:
    StringFieldBase(const StringFieldBase &other) = default;
};

// A string, held as a QString in the block or, with a fixed length, as that
// many bytes of local 8-bit text.
class StringField : public StringFieldBase
{
    Q_OBJECT
    Q_PROPERTY(int fixedLength READ fixedLength WRITE setFixedLength)

public:
    StringField() = default;
    StringField(const StringField &other) = default;

    int fixedLength() const { return m_fixedLength; }
    // Counts bytes, not characters. Zero or less selects the base class's own storage.
    void setFixedLength(int length) { m_fixedLength = length; }

    bool valueToString(const QString &value, QString &text, int channel) const override;
    // Accepts any text, including empty text, unchanged.
    bool stringToValue(QString &value, const QString &text) const override;
    // The fixed length if one is set, otherwise the base class's size.
    int dataSize() const override;
    bool updateFromRawData(const char *block, int channel) override;
    // With a fixed length, longer text is cut and shorter text padded with zeros.
    bool commitToRawData(char *block, int channel) const override;

protected:
    // Supplies the choices themselves as their display texts.
    QVariant choiceTextsData() const override;

private:
    // StringFieldIO finds this through the property name "fixedLength"; a missing property would
    // read as 0 and switch the stream to its length-prefixed form.
    int m_fixedLength = 0;
};
