#pragma once

#include "IField.h"

#include <QIODevice>
#include <QVariant>

#include <cstring>

// One step of IField::traverse. The answer says both that the visit succeeded
// and that the walk goes on into the field's children.
class FieldVisitor
{
public:
    virtual ~FieldVisitor() = default;
    virtual bool visit(IField *field) = 0;
};

// Copies values between a field tree and the data block it describes, for one
// channel. The base visit touches no data.
class RawDataVisitor : public FieldVisitor
{
public:
    RawDataVisitor(char *block, int channel) : m_block(block), m_channel(channel) {}
    bool visit(IField *field) override { return field && field->isComposite(); }

protected:
    char *m_block;
    int m_channel;
};

// Block to field. Typed leaves answer false (their children are their own
// channels), so a traversal over any leaf answers false even when every copy
// succeeded: callers go by the copying, not by the answer.
class UpdateRawDataVisitor : public RawDataVisitor
{
public:
    UpdateRawDataVisitor(const char *block, int channel)
        : RawDataVisitor(const_cast<char *>(block), channel) {}
    bool visit(IField *field) override;
};

// Field to block.
class CommitRawDataVisitor : public RawDataVisitor
{
public:
    using RawDataVisitor::RawDataVisitor;
    bool visit(IField *field) override;
};

// Fixed-size values (int, quint64, double) in host byte order, channel after channel.
template<typename T>
class DataFieldIO : public FieldIO
{
public:
    using FieldIO::FieldIO;

    qint64 write(QIODevice *device) const override
    {
        qint64 written = 0;
        const int count = m_field->data(0, 0, FieldChannelCountRole).toInt();
        for (int channel = 0; channel < count; ++channel) {
            const QVariant data = m_field->data(channel, 0, FieldDataRole);
            const T value = data.canConvert<T>() ? data.value<T>() : T();
            written += device->write(reinterpret_cast<const char *>(&value), sizeof(T));
        }
        return written;
    }

    qint64 read(QIODevice *device) override
    {
        qint64 taken = 0;
        const int count = m_field->data(0, 0, FieldChannelCountRole).toInt();
        for (int channel = 0; channel < count; ++channel) {
            T value = T();
            taken += readPadded(device, &value, sizeof(T));
            m_field->setData(channel, 0, QVariant::fromValue(value), FieldDataRole);
        }
        return taken;
    }
};

// IntegerField values: the low bitWidth/8 bytes of each channel, sign-extended
// on reading unless the field is unsigned.
class IntegerFieldIO : public FieldIO
{
public:
    using FieldIO::FieldIO;
    qint64 write(QIODevice *device) const override;
    qint64 read(QIODevice *device) override;
};

// String values. With a fixed length n: n bytes of local 8-bit text, zero
// padded. Without: a 4-byte count of UTF-16 code units, then the code units.
class StringFieldIO : public FieldIO
{
public:
    using FieldIO::FieldIO;
    qint64 write(QIODevice *device) const override;
    qint64 read(QIODevice *device) override;
};
