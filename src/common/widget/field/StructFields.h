#pragma once

#include "FieldIO.h"
#include "IField.h"

// One channel of a typed field seen as a field of its own: it answers and
// accepts data for its channel by handing every request to its parent.
class ChannelField : public VirtualField
{
    Q_OBJECT

public:
    ChannelField(const QString &name, IField *parent, int channelIndex);
    ChannelField(const ChannelField &other);

    int childIndex() const override;
    Qt::ItemFlags flags(int channel) const override;
    QVariant data(int channel, int column, int role) const override;
    bool setData(int channel, int column, const QVariant &value, int role) override;
    void propagate(int value) override;

    // Renames the channel itself (the channel factory does when the mask changes).
    virtual bool setChannelName(const QString &name);

private:
    mutable int m_channelIndex;
};

// A structure whose members are its children, laid one after another.
class DirectStructField : public VirtualField
{
    Q_OBJECT

public:
    DirectStructField() = default;
};

// An array of structures whose members are the children and whose element
// count another field holds.
class ArrayField : public DirectStructField
{
    Q_OBJECT
    Q_PROPERTY(QObject *size READ sizeField WRITE setSizeField)

public:
    ArrayField() = default;

    QObject *sizeField() const { return m_size; }
    void setSizeField(QObject *field) { m_size = field; }

    int childCount() const override;
    IField *childByName(const QString &name) const override;
    int dataSize() const override;
    virtual int elementSize() const;

private:
    QPointer<QObject> m_size;
};

// A link to a field elsewhere in the mounted tree, found by its path.
class SymlinkField : public VirtualField
{
    Q_OBJECT
    Q_PROPERTY(QString linkPath READ linkPath WRITE setLinkPath)

public:
    SymlinkField() = default;

    QString linkPath() const { return m_linkPath; }
    void setLinkPath(const QString &path);
    // The linked field; none when the path resolves to nothing.
    virtual IField *target() const;

    FieldIO *createIO() override;

private:
    QString m_linkPath;
    QPointer<IField> m_target;
};

// Borrows the reader and writer of a link's target.
class SymlinkFieldIO : public FieldIO
{
public:
    explicit SymlinkFieldIO(SymlinkField *field) : FieldIO(field), m_link(field) {}
    qint64 write(QIODevice *device) const override;
    qint64 read(QIODevice *device) override;

private:
    FieldIO *targetIO() const;

    SymlinkField *m_link;
};
