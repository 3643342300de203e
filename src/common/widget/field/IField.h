#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class FieldVisitor;
class IField;
class QIODevice;

// Streams a field's channel values to or from a device.
class FieldIO
{
public:
    explicit FieldIO(IField *field) : m_field(field) {}
    virtual ~FieldIO() = default;

    virtual qint64 write(QIODevice *device) const;
    virtual qint64 read(QIODevice *device);

    IField *field() const { return m_field; }

protected:
    // Reads up to size bytes; bytes the device does not deliver stay zero.
    static qint64 readPadded(QIODevice *device, void *target, qint64 size);

    IField *m_field;
};

Q_DECLARE_METATYPE(FieldIO *)

// Roles of IField::data / IField::setData; where they overlap with Qt's item
// roles they carry the same numbers.
enum FieldItemDataRole {
    FieldDisplayRole = 0,
    FieldDecorationRole = 1,
    FieldEditRole = 2,
    FieldToolTipRole = 3,
    FieldStatusTipRole = 4,
    FieldWhatsThisRole = 5,
    FieldSizeHintRole = 13,
    FieldNameRole = 272,
    FieldTextRole = 273,
    FieldPathRole = 274,
    IsEnabledRole = 275,
    FieldMetaTypeRole = 276,
    MaxValueRole = 277,
    MaxValueTextRole = 278,
    MinValueRole = 279,
    MinValueTextRole = 280,
    DefaultValueRole = 281,
    StepValueRole = 282,
    UnitRole = 283,
    DimensionRole = 284,
    DimensionDataRole = 284,
    DigitalsRole = 285,
    IsCustomChoicesRole = 286,
    CustomChoicesRole = 287,
    CustomChoiceTextsRole = 288,
    CustomChoiceSelectionsRole = 289,
    EditorTypeRole = 290,
    FieldDataRole = 291,
    FieldDataTextRole = 292,
    TrendDataRole = 293,
    ThumbnailDataRole = 294,
    IsOverloadedRole = 295,
    IsInvalidRole = 296,
    PhaseColorRole = 297,
    ViewColumnHintRole = 298,
    CursorPositionRole = 299,
    MarkerDataRole = 300,
    EndOfIFieldRole = 301,
};

// Roles the typed fields answer beyond the enumeration.
constexpr int FieldAlignmentRole = Qt::TextAlignmentRole;
constexpr int FieldChannelCountRole = 304;

// A node of a field tree: a named description of one part of a data block
// (its byte offset, its channels, how a bound control presents it). The field
// tree is separate from QObject's object tree: fields are created without a
// QObject parent and the creator of a tree deletes it.
class IField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ name WRITE setName)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString path READ path WRITE setPath)
    Q_PROPERTY(QString styleName MEMBER m_styleName)
    Q_PROPERTY(QString iconPathRadio MEMBER m_iconPathRadio)
    Q_PROPERTY(bool enabled MEMBER m_enabled)
    Q_PROPERTY(bool visible MEMBER m_visible)
    Q_PROPERTY(bool direction MEMBER m_direction)
    Q_PROPERTY(bool hasSpacer MEMBER m_hasSpacer)
    Q_PROPERTY(QString styleSheetJson MEMBER m_styleSheetJson)
    Q_PROPERTY(int maxLength MEMBER m_maxLength)
    Q_PROPERTY(bool isReadOnly MEMBER m_isReadOnly)
    Q_PROPERTY(bool inputMethodEnabled MEMBER m_inputMethodEnabled)
    Q_PROPERTY(QString charLimit MEMBER m_charLimit)
    Q_PROPERTY(QString fixedSizeJson MEMBER m_fixedSizeJson)
    Q_PROPERTY(QList<IField *> children READ children WRITE setChildren)
    Q_PROPERTY(QString channelMask READ channelMask WRITE setChannelMask)
    Q_PROPERTY(QString offset READ offsetText WRITE setOffsetText)
    Q_PROPERTY(QObject *valid READ validField WRITE setValidField)
    Q_PROPERTY(FieldIO *fieldIO READ fieldIO WRITE setFieldIO)
    Q_PROPERTY(QString notifySlot MEMBER m_notifySlot)
    Q_PROPERTY(QString editorType MEMBER m_editorType)

public:
    IField();
    ~IField() override;

    // Registry of mounted fields: one root directory and a path cache.
    static bool mount(IField *field, const QString &path);
    static bool unmount(const QString &path);
    static IField *find(const QString &path, IField *start = nullptr);

    // Breadth-first walk: children of a field are visited only when the visit
    // of the field answered true. Answers false once any visit answered false.
    static bool traverse(IField *root, FieldVisitor *visitor);
    static bool updateRawData(IField *root, const char *block, int channel);
    static bool commitRawData(IField *root, char *block, int channel);
    // Gives every leaf without a reader and writer the one it creates.
    static bool prepareFieldIO(IField *root);
    // Re-applies the channel mask of every field of a tree.
    static bool applyChannelMasks(IField *root);

    virtual int valueType() const;
    virtual bool isEnabled(int channel) const;
    virtual bool isComposite() const;
    virtual FieldIO *createIO();
    virtual int dataSize() const;
    virtual Qt::ItemFlags flags(int channel) const;
    virtual QVariant data(int channel, int column, int role) const;
    virtual QVariant channelValue(int channel) const;
    virtual bool setData(int channel, int column, const QVariant &value, int role);
    virtual QString defaultEditorType() const;
    virtual int childIndex() const;
    virtual int childCount() const;
    virtual int enabledChildCount() const;
    virtual IField *childByName(const QString &name) const;
    virtual IField *child(int index) const;
    virtual bool setChannelCount(int count);
    virtual bool lessThan(const IField *other) const;
    virtual bool updateFromRawData(const char *block, int channel);
    virtual bool commitToRawData(char *block, int channel) const;
    virtual void applyChannelMask();
    virtual void propagate(int value);
    virtual IField *clone() const;
    virtual int baseOffset() const;

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString text() const;
    void setText(const QString &text);
    QString path() const { return m_path; }
    void setPath(const QString &path);
    QString fullPath() const;

    int offset() const { return m_offset; }
    void setOffset(int offset) { m_offset = offset; }
    QString offsetText() const { return QString(); }
    void setOffsetText(const QString &text);
    int absoluteOffset() const;

    IField *parentField() const { return m_parent; }
    QList<IField *> children() const { return m_children; }
    void setChildren(const QList<IField *> &children);
    int addChild(IField *child);
    int removeChild(IField *child);

    QString channelMask() const { return m_channelMask; }
    bool setChannelMask(const QString &mask);

    QObject *validField() const { return m_valid; }
    void setValidField(QObject *field) { m_valid = field; }

    FieldIO *fieldIO() const { return m_fieldIO.get(); }
    void setFieldIO(FieldIO *io);
    // Stream the field's channel values through its reader and writer.
    qint64 write(QIODevice *device) const;
    qint64 read(QIODevice *device);

signals:
    void textChanged();
    void valueChanged();

protected:
    // Copies the presentation of another field (not its children, mount path
    // or reader and writer), then gives the copy its channels.
    IField(const IField &other);

    // Channel fields rename themselves without touching the object name.
    void setNameOnly(const QString &name);
    // Records the parent without joining its children (IField::addChild does).
    void setParentFieldOnly(IField *parent) { m_parent = parent; }
    // Detaches every child without deleting it.
    void detachChildren();

private:
    friend class ChannelFactory;

    QString m_name;
    QString m_text;
    QString m_path;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_direction = true;
    bool m_hasSpacer = false;
    QString m_styleSheetJson;
    int m_maxLength = 32767;
    bool m_isReadOnly = false;
    bool m_inputMethodEnabled = true;
    QString m_charLimit;
    QString m_fixedSizeJson;
    QString m_styleName;
    QString m_iconPathRadio;
    QString m_editorType;
    QString m_channelMask;
    QList<IField *> m_children;
    IField *m_parent = nullptr;
    QPointer<QObject> m_valid;
    QString m_notifySlot;
    int m_offset = 0;
    std::unique_ptr<FieldIO> m_fieldIO;
};

// The plain container of a tree: the root and every mounted directory.
class VirtualField : public IField
{
    Q_OBJECT

public:
    VirtualField() = default;
    VirtualField(const QString &name, IField *parent);

    int dataSize() const override;
    void propagate(int value) override;

protected:
    VirtualField(const VirtualField &other) = default;
};

// Turns a field's channel mask ("U1|U2|U3") into one channel child per name.
class ChannelFactory
{
public:
    virtual ~ChannelFactory() = default;
    static ChannelFactory *instance();

    virtual bool createChannels(IField *field);
    virtual void reset() {}
    virtual IField *createChannel(const QString &name, IField *parent, int channelIndex);
};
