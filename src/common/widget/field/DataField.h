/*
 * Keeps one typed value per channel, with a single descriptor for all channels, and answers role
 * queries about both. A read asks IField first, then the descriptor, and only then picks a channel
 * and goes to childData; a write goes through IField to setChildData. Conversions pass through the
 * virtual valueToString and stringToValue, so a subclass changes the text form in one place. Raw
 * blocks are read and written at absoluteOffset() without text or range checks. A change of the
 * channel count discards the stored values.
 */
#pragma once

#include "FieldIO.h"
#include "IField.h"

#include <QDebug>
#include <QStringList>
#include <QVariant>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

// What differs between the value types of the typed fields.
template<typename T>
struct FieldValueTraits;

template<>
struct FieldValueTraits<int>
{
    using ChoiceList = QList<int>;
    static constexpr const char *typeName = "int";
    static constexpr int variantType = QMetaType::Int;
    static constexpr int size = sizeof(qint32);
};

template<>
struct FieldValueTraits<quint64>
{
    using ChoiceList = QList<quint64>;
    static constexpr const char *typeName = "unsigned __int64";
    static constexpr int variantType = QMetaType::ULongLong;
    static constexpr int size = sizeof(quint64);
};

template<>
struct FieldValueTraits<double>
{
    using ChoiceList = QList<double>;
    static constexpr const char *typeName = "double";
    static constexpr int variantType = QMetaType::Double;
    static constexpr int size = sizeof(double);
};

template<>
struct FieldValueTraits<QString>
{
    using ChoiceList = QStringList;
    static constexpr const char *typeName = "class QString";
    static constexpr int variantType = QMetaType::QString;
    // The size of the QString object itself, not of its characters; the raw block holds such an
    // object in place.
    static constexpr int size = sizeof(QString);
};

// One channel's value. The virtual hooks let a channel answer a role before
// its field does; the built-in datum answers nothing.
template<typename T>
struct FieldData
{
    // Virtual because the channels delete their data through this base, whatever type
    // createFieldData made.
    virtual ~FieldData() = default;
    virtual QVariant data(int) const { return QVariant(); }
    virtual bool setData(const QVariant &, int) { return false; }

    T value = T();
    // A new datum is enabled but neither selectable nor editable until its flags are changed.
    int flags = Qt::ItemIsEnabled;
};

template<typename T>
struct FieldDescriptor
{
    using ChoiceList = typename FieldValueTraits<T>::ChoiceList;

    FieldDescriptor() = default;
    // Written out because a unique_ptr cannot be copied; the choices are cloned, so the copy's
    // list can change on its own. A new member has to be added to this list, or copies will hold
    // its default.
    FieldDescriptor(const FieldDescriptor &other)
        : defaultValue(other.defaultValue), step(other.step), min(other.min), max(other.max),
          dimension(other.dimension), exponent(other.exponent), digitals(other.digitals),
          alignment(other.alignment),
          choices(other.choices ? std::make_unique<ChoiceList>(*other.choices) : nullptr),
          typeName(other.typeName)
    {
    }

    T defaultValue = T();
    T step = T();
    T min = T();
    T max = T();
    QString dimension;
    // Power of ten that picks the unit's prefix letter; nothing in this class scales the value by
    // it.
    int exponent = 0;
    int digitals = 0;
    int alignment = Qt::AlignCenter;
    // Null until choices are first set. CustomChoicesRole then answers an invalid QVariant, while
    // a list that was set but is empty is returned as an empty list.
    std::unique_ptr<ChoiceList> choices;
    QString typeName = QString::fromLatin1(FieldValueTraits<T>::typeName);
};

// A typed leaf: one value of type T per channel, its descriptor (range, unit,
// decimals, choices) and the conversions between value and text.
template<typename T>
class DataField : public IField
{
public:
    using ValueType = T;
    using ChoiceList = typename FieldValueTraits<T>::ChoiceList;

    DataField() : m_descriptor(std::make_unique<FieldDescriptor<T>>())
    {
        // Virtual calls in a constructor stop at this class, so the first channel is a plain
        // FieldData even when a subclass overrides createFieldData. Such a subclass has to rebuild
        // its channels itself, and setChannelCount(1) will not do it because the count is already
        // 1.
        setChannelCount(1);
        setChannelMask(QString());
    }

    ~DataField() override
    {
        // The field owns its children. The list is taken before they are detached, so that they
        // can still be deleted afterwards.
        const QList<IField *> channels = children();
        detachChildren();
        qDeleteAll(channels);
    }

    virtual bool valueToString(const T &value, QString &text, int channel) const
    {
        Q_UNUSED(channel)
        text = QVariant::fromValue(value).toString();
        return true;
    }

    virtual bool stringToValue(T &value, const QString &text) const
    {
        const QVariant variant(text);
        if (!variant.canConvert<T>())
            return false;
        value = variant.value<T>();
        return true;
    }

    virtual Qt::ItemFlags childFlags(int index) const
    {
        // A negative index stands for the field itself, not for a channel.
        if (index < 0)
            return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (index < channelCount())
            return Qt::ItemFlags(m_channels[size_t(index)]->flags);
        qDebug("Requesting channel-field flags with invalid child index (%d).\n", index);
        return Qt::ItemFlags();
    }

    virtual QVariant childData(int index, int role, bool &handled) const
    {
        // The index is not checked here; data() does that before calling. The handled flag
        // separates a known role without an answer from a role this class does not know.
        const FieldData<T> &datum = *m_channels[size_t(index)];
        handled = true;
        // The datum's own answer wins over the field's for every role, as long as it is valid.
        const QVariant hooked = datum.data(role);
        if (hooked.isValid())
            return hooked;
        switch (role) {
        case FieldDisplayRole:
        case FieldEditRole:
        case FieldDataTextRole: {
            QString text = textOf(datum.value, index);
            // Only the display text carries the unit: 5 with exponent 3 and dimension V shows as
            // 5KV but is edited as 5.
            if (role == FieldDisplayRole)
                text += unitSuffix();
            return text;
        }
        case FieldDataRole:
            return QVariant::fromValue(datum.value);
        case IsOverloadedRole:
            // A value equal to a bound is inside. Until a range is set both numeric bounds are 0,
            // so any other number counts as overloaded.
            return datum.value > m_descriptor->max || datum.value < m_descriptor->min;
        case IsInvalidRole:
            return !isEnabled(index);
        case PhaseColorRole:
        case ViewColumnHintRole:
            return QVariant();
        default:
            handled = false;
            return QVariant();
        }
    }

    virtual bool setChildData(int index, const QVariant &value, int role, bool &handled)
    {
        // Tells receivers that a value is about to be set; they still read the old one.
        emit valueChanged();
        FieldData<T> &datum = *m_channels[size_t(index)];
        handled = true;
        // A datum that accepts the value ends the call here, and the field's own value is left to
        // it.
        if (datum.setData(value, role))
            return true;
        switch (role) {
        case FieldDisplayRole:
        case FieldEditRole:
        case FieldDataTextRole: {
            QString text = value.toString();
            // The dimension may stand in the entered text: with dimension V, 12V is converted as
            // 12. Every occurrence is removed, not just the one at the end.
            if (!m_descriptor->dimension.isEmpty())
                text.remove(m_descriptor->dimension);
            if (!stringToValue(datum.value, text))
                qWarning().noquote() << QStringLiteral("Failed to convert string[%1] to data.").arg(text);
            return true;
        }
        case FieldDataRole:
            // Stored without a range check; IsOverloadedRole reports a value outside the bounds
            // afterwards. A variant that cannot be converted gives T().
            datum.value = value.value<T>();
            return true;
        // These answers are computed or fixed in childData, so the roles are known but cannot be
        // set.
        case IsOverloadedRole:
        case IsInvalidRole:
        case PhaseColorRole:
        case ViewColumnHintRole:
            return false;
        default:
            qDebug("Unsupported role id(%d) @DataField::data().\n", role);
            handled = false;
            return false;
        }
    }

    // Makes the datum of one channel; m_channels takes ownership. Override it to supply a datum
    // with its own hooks.
    virtual FieldData<T> *createFieldData() const { return new FieldData<T>; }

    int valueType() const override { return FieldValueTraits<T>::variantType; }
    bool isComposite() const override { return false; }
    int dataSize() const override { return FieldValueTraits<T>::size; }
    Qt::ItemFlags flags(int channel) const override { return childFlags(channel); }

    QVariant data(int channel, int column, int role) const override
    {
        // A valid answer from IField ends the query, so a role it answers never reaches the
        // descriptor or the channel.
        const QVariant common = IField::data(channel, column, role);
        if (common.isValid())
            return common;
        // These roles concern the whole field and are answered before the channel is looked at, so
        // even a channel out of range gets them.
        switch (role) {
        case FieldAlignmentRole:
            return m_descriptor->alignment;
        case MaxValueRole:
            return QVariant::fromValue(m_descriptor->max);
        case MinValueRole:
            return QVariant::fromValue(m_descriptor->min);
        case DefaultValueRole:
            return QVariant::fromValue(m_descriptor->defaultValue);
        case StepValueRole:
            return QVariant::fromValue(m_descriptor->step);
        case MaxValueTextRole:
        case MinValueTextRole: {
            // The limit texts take the prefix letter but not the dimension: a maximum of 5 with
            // exponent 3 and dimension V reads 5K.
            QString text = textOf(role == MaxValueTextRole ? m_descriptor->max : m_descriptor->min, -1);
            const QChar prefix = unitPrefix();
            if (prefix != QLatin1Char(' '))
                text += prefix;
            return text;
        }
        case UnitRole:
            return unitPrefix();
        case DimensionRole:
            return m_descriptor->dimension;
        case DigitalsRole:
            return m_descriptor->digitals;
        case IsCustomChoicesRole:
            return m_descriptor->choices && !m_descriptor->choices->isEmpty();
        case CustomChoicesRole:
            return m_descriptor->choices ? QVariant::fromValue(*m_descriptor->choices) : QVariant();
        case CustomChoiceTextsRole:
            return choiceTextsData();
        case FieldChannelCountRole:
            return channelCount();
        default:
            break;
        }
        // A negative channel or INT_MAX means no particular channel and falls back to the first.
        if (channel < 0 || channel == INT_MAX)
            channel = 0;
        if (channel >= channelCount()) {
            qDebug().nospace() << "ChannelField::data(): index out-of-bound: parent=" << name()
                               << ", channelCount=" << channelCount() << ", index=" << channel;
            return QVariant();
        }
        bool handled = false;
        const QVariant answer = childData(channel, role, handled);
        return handled ? answer : QVariant();
    }

    bool setData(int channel, int column, const QVariant &value, int role) override
    {
        if (IField::setData(channel, column, value, role))
            return true;
        // Only a negative channel falls back to the first here; INT_MAX, which data() also
        // accepts, is refused as out of range.
        if (channel < 0)
            channel = 0;
        if (channel >= channelCount()) {
            qDebug().nospace() << "ChannelField::setData(): index out-of-bound: parent=" << name()
                               << ", channelCount=" << channelCount() << ", index=" << channel;
            return false;
        }
        bool handled = false;
        const bool accepted = setChildData(channel, value, role, handled);
        return handled && accepted;
    }

    // A channel the field does not have answers an invalid QVariant, as a
    // field without values does.
    QVariant channelValue(int channel) const override
    {
        if (!validChannel(channel))
            return QVariant();
        return QVariant::fromValue(m_channels[size_t(channel)]->value);
    }

    bool setChannelCount(int count) override
    {
        // The same count keeps the values. Any other count drops all of them, also those of
        // channels that remain, and the new data start with T(), not with the descriptor's
        // default. References from channelData do not survive this.
        if (count == channelCount())
            return false;
        m_channels.clear();
        for (int i = 0; i < count; ++i)
            m_channels.emplace_back(createFieldData());
        return true;
    }

    bool updateFromRawData(const char *block, int channel) override
    {
        if (!validChannel(channel))
            return false;
        // The caller must pass a block that reaches at least sizeof(T) bytes past
        // absoluteOffset(); no length is known here.
        readRaw(block + absoluteOffset(), m_channels[size_t(channel)]->value);
        return true;
    }

    bool commitToRawData(char *block, int channel) const override
    {
        if (!validChannel(channel))
            return false;
        // For a QString the target must already hold a constructed one, since it is assigned to
        // and not created.
        writeRaw(block + absoluteOffset(), m_channels[size_t(channel)]->value);
        return true;
    }

    void applyChannelMask() override
    {
        // Every channel returns to the default value before the mask is applied, so values worth
        // keeping must be saved by the caller first.
        for (auto &datum : m_channels)
            datum->value = m_descriptor->defaultValue;
        IField::applyChannelMask();
    }

    FieldIO *createIO() override { return makeIO(); }

    int channelCount() const { return int(m_channels.size()); }

    T defaultValue() const { return m_descriptor->defaultValue; }
    void setDefaultValue(const T &value) { m_descriptor->defaultValue = value; }
    T step() const { return m_descriptor->step; }
    void setStep(const T &value) { m_descriptor->step = value; }
    T min() const { return m_descriptor->min; }
    void setMin(const T &value) { m_descriptor->min = value; }
    T max() const { return m_descriptor->max; }
    void setMax(const T &value) { m_descriptor->max = value; }
    int digitals() const { return m_descriptor->digitals; }
    void setDigitals(int digitals) { m_descriptor->digitals = digitals; }
    Qt::Alignment alignment() const { return Qt::Alignment(m_descriptor->alignment); }
    void setAlignment(Qt::Alignment alignment) { m_descriptor->alignment = int(alignment); }
    QString dimension() const { return m_descriptor->dimension; }
    void setDimension(const QString &dimension) { m_descriptor->dimension = dimension; }
    int exponent() const { return m_descriptor->exponent; }
    void setExponent(int exponent) { m_descriptor->exponent = exponent; }
    QString typeName() const { return m_descriptor->typeName; }

    QString defaultText() const { return textOf(m_descriptor->defaultValue, -1) + unitSuffix(); }
    void setDefaultText(const QString &text)
    {
        QString plain = text;
        if (!m_descriptor->dimension.isEmpty())
            plain.remove(m_descriptor->dimension);
        stringToValue(m_descriptor->defaultValue, plain);
    }

    ChoiceList choices() const { return m_descriptor->choices ? *m_descriptor->choices : ChoiceList(); }
    void setChoices(const ChoiceList &choices) { m_descriptor->choices = std::make_unique<ChoiceList>(choices); }
    T choice() const
    {
        // The choice appended last, or T() when there is none.
        return m_descriptor->choices && !m_descriptor->choices->isEmpty() ? m_descriptor->choices->last() : T();
    }
    void appendChoice(const T &value)
    {
        if (!m_descriptor->choices)
            m_descriptor->choices = std::make_unique<ChoiceList>();
        m_descriptor->choices->append(value);
    }

    QStringList choiceTexts() const
    {
        QStringList texts;
        if (!m_descriptor->choices)
            return texts;
        for (const T &choice : qAsConst(*m_descriptor->choices))
            texts << textOf(choice, -1) + unitSuffix();
        return texts;
    }

    void setChoiceTexts(const QStringList &texts)
    {
        m_descriptor->choices = std::make_unique<ChoiceList>();
        for (const QString &text : texts) {
            QString plain = text;
            if (!m_descriptor->dimension.isEmpty())
                plain.remove(m_descriptor->dimension);
            T value = T();
            if (!stringToValue(value, plain)) {
                qWarning().noquote() << QStringLiteral("Failed to convert customItemText[%1] to data.").arg(text);
                // A text that fails still takes its place as T(), so that the index of a choice
                // stays the index of its text.
                value = T();
            }
            m_descriptor->choices->append(value);
        }
    }

    // The prefix letter of the shown unit: m, space (none), K, M, G, or ? out of range.
    QChar unitPrefix() const
    {
        static const char prefixes[] = "m KMG";
        const int exponent = m_descriptor->exponent;
        if (exponent < -3 || exponent > 9)
            return QLatin1Char('?');
        // Integer division drops the remainder towards zero: -3 gives index 0 and m, 0 gives the
        // space, 4 gives index 2 and K, and 9 gives index 4 and G. An exponent of -2 also lands on
        // the space.
        return QLatin1Char(prefixes[1 + exponent / 3]);
    }

protected:
    DataField(const DataField &other)
        : IField(other), m_descriptor(std::make_unique<FieldDescriptor<T>>(*other.m_descriptor))
    {
        // The count follows the children of the copied IField, with at least one channel, not the
        // other field's channel count. Only values are carried over: flags start anew, and
        // channels beyond the shared ones hold T(). As in the other constructor, a subclass's
        // createFieldData is not reached.
        setChannelCount(qMax(1, childCount()));
        const size_t shared = qMin(m_channels.size(), other.m_channels.size());
        for (size_t i = 0; i < shared; ++i)
            m_channels[i]->value = other.m_channels[i]->value;
    }

    // Lets a subclass answer CustomChoiceTextsRole in another form while choiceTexts stays as it
    // is.
    virtual QVariant choiceTextsData() const { return choiceTexts(); }

    bool validChannel(int channel) const { return channel >= 0 && channel < channelCount(); }

    QString unitSuffix() const
    {
        const QChar prefix = unitPrefix();
        // Without prefix and dimension the suffix is empty, not a trailing space. With exponent 0
        // and dimension V the space prefix stays as the gap, giving 5 V.
        if (prefix == QLatin1Char(' ') && m_descriptor->dimension.isEmpty())
            return QString();
        return prefix + m_descriptor->dimension;
    }

    // Channel -1 marks texts that belong to no channel, such as limits, the default and choices. A
    // failed conversion still gives a visible placeholder, so callers need no error path.
    QString textOf(const T &value, int channel) const
    {
        QString text;
        if (valueToString(value, text, channel))
            return text;
        qWarning() << "Failed to convert data from customItemText.";
        return QStringLiteral("<UnknownField>");
    }

    // Not range-checked; test with validChannel first.
    FieldData<T> &channelData(int channel) { return *m_channels[size_t(channel)]; }
    const FieldDescriptor<T> &descriptor() const { return *m_descriptor; }
    FieldDescriptor<T> &descriptor() { return *m_descriptor; }

private:
    static void readRaw(const char *source, T &value)
    {
        // A QString shares counted data, so it must be assigned as an object; copying its bytes
        // would bypass the count. Numbers are copied by memcpy, which needs no alignment in the
        // block and keeps the machine's byte order.
        if constexpr (std::is_same_v<T, QString>)
            value = *reinterpret_cast<const QString *>(source);
        else
            std::memcpy(&value, source, sizeof(T));
    }

    static void writeRaw(char *target, const T &value)
    {
        if constexpr (std::is_same_v<T, QString>)
            *reinterpret_cast<QString *>(target) = value;
        else
            std::memcpy(target, &value, sizeof(T));
    }

    FieldIO *makeIO()
    {
        // The branch not taken is not instantiated, so DataFieldIO is never built for QString.
        if constexpr (std::is_same_v<T, QString>)
            return new StringFieldIO(this);
        else
            return new DataFieldIO<T>(this);
    }

    // Held by pointer so that a channel can carry a subclass of FieldData.
    std::vector<std::unique_ptr<FieldData<T>>> m_channels;
    // Set by both constructors and never reset, so it is used everywhere without a null check.
    std::unique_ptr<FieldDescriptor<T>> m_descriptor;
};
