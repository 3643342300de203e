/*
 * Moves field values to and from a raw block through visitors, and to and from a QIODevice through
 * the FieldIO classes. The stream classes work on the IField interface: they get values by role
 * and settings by property name. Channels are written one after another without a count or type
 * tag, so the reading field needs the same channel count, width and fixed length as the writing
 * one.
 */
#include "FieldIO.h"

#include <QDebug>

bool UpdateRawDataVisitor::visit(IField *field)
{
    if (!field) {
        qCritical() << "Invalid Field:" << static_cast<void *>(field);
        return false;
    }
    if (!field->updateFromRawData(m_block, m_channel))
        return false;
    // The result says whether the field is composite, not whether it was updated: a plain field
    // returns false after a successful update. The commit visitor returns plain success instead.
    return field->isComposite();
}

bool CommitRawDataVisitor::visit(IField *field)
{
    return field && field->commitToRawData(m_block, m_channel);
}

qint64 FieldIO::write(QIODevice *) const
{
    // By default no bytes are transferred, so the device stays where it was.
    return 0;
}

qint64 FieldIO::read(QIODevice *)
{
    return 0;
}

qint64 FieldIO::readPadded(QIODevice *device, void *target, qint64 size)
{
    // Cleared first, so a short read leaves the remaining bytes zero.
    std::memset(target, 0, size_t(size));
    return device->read(static_cast<char *>(target), size);
}

namespace {

int channelCount(const IField *field)
{
    return field->data(0, 0, FieldChannelCountRole).toInt();
}

// Must give the same result as IntegerField::byteWidth(), or the stream and block sizes would
// differ. A field without the property uses four bytes.
int byteWidth(const IField *field)
{
    const int bitWidth = field->property("bitWidth").toInt();
    return bitWidth > 0 ? qMin(bitWidth / 8, 4) : 4;
}

} // namespace

qint64 IntegerFieldIO::write(QIODevice *device) const
{
    const int width = byteWidth(m_field);
    qint64 written = 0;
    for (int channel = 0; channel < channelCount(m_field); ++channel) {
        const quint32 value = quint32(m_field->data(channel, 0, FieldDataRole).toInt());
        char bytes[4];
        // Low byte first, independent of the host. The width is capped at four, so it fits the
        // buffer.
        for (int i = 0; i < width; ++i)
            bytes[i] = char((value >> (8 * i)) & 0xff);
        written += device->write(bytes, width);
    }
    return written;
}

qint64 IntegerFieldIO::read(QIODevice *device)
{
    const int width = byteWidth(m_field);
    const int bitWidth = m_field->property("bitWidth").toInt();
    const bool isUnsigned = m_field->property("isUnsigned").toBool();
    qint64 taken = 0;
    for (int channel = 0; channel < channelCount(m_field); ++channel) {
        // Zeroed anew for each channel, so a short read does not pick up the previous channel's
        // bytes.
        uchar bytes[4] = {};
        taken += device->read(reinterpret_cast<char *>(bytes), width);
        // In a signed 16-bit field, bytes FE FF give 0xFFFE, which is extended to -2.
        quint32 value = 0;
        for (int i = 0; i < width; ++i)
            value |= quint32(bytes[i]) << (8 * i);
        // Sign-extended from the field's top bit, as the raw-data update does.
        // A width below one byte takes no bytes, so its value reads as zero.
        if (!isUnsigned && bitWidth > 0 && bitWidth < 32 && (value & (1u << (bitWidth - 1))))
            value |= ~((1u << bitWidth) - 1);
        m_field->setData(channel, 0, qint32(value), FieldDataRole);
    }
    return taken;
}

qint64 StringFieldIO::write(QIODevice *device) const
{
    const int fixedLength = m_field->property("fixedLength").toInt();
    qint64 written = 0;
    for (int channel = 0; channel < channelCount(m_field); ++channel) {
        const QString value = m_field->data(channel, 0, FieldDataRole).toString();
        if (fixedLength > 0) {
            QByteArray bytes = value.toLocal8Bit().left(fixedLength);
            // Pads to the full length, since the reader takes exactly that many bytes per channel.
            bytes.append(QByteArray(fixedLength - bytes.size(), '\0'));
            written += device->write(bytes);
        } else {
            // Counts UTF-16 units, so a character outside the basic plane counts twice. "abc"
            // takes 4 + 6 = 10 bytes, in the host's byte order.
            const qint32 units = value.size();
            written += device->write(reinterpret_cast<const char *>(&units), sizeof(units));
            written += device->write(reinterpret_cast<const char *>(value.utf16()), qint64(units) * 2);
        }
    }
    return written;
}

qint64 StringFieldIO::read(QIODevice *device)
{
    const int fixedLength = m_field->property("fixedLength").toInt();
    qint64 taken = 0;
    for (int channel = 0; channel < channelCount(m_field); ++channel) {
        QString value;
        if (fixedLength > 0) {
            const QByteArray bytes = device->read(fixedLength);
            taken += bytes.size();
            // Text that fills the whole length has no zero byte and is taken entire.
            const int end = bytes.indexOf('\0');
            value = QString::fromLocal8Bit(end < 0 ? bytes : bytes.left(end));
        } else {
            qint32 units = 0;
            taken += readPadded(device, &units, sizeof(units));
            // A count beyond what the device still holds is a broken stream.
            if (units < 0 || qint64(units) * 2 > device->bytesAvailable())
                units = 0;
            // A count of zero reads nothing and gives an empty string.
            const QByteArray bytes = device->read(qint64(units) * 2);
            taken += bytes.size();
            // Copies the characters, so the string outlives the byte buffer. Half a unit left by a
            // short read is dropped.
            value = QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
        }
        m_field->setData(channel, 0, value, FieldDataRole);
    }
    return taken;
}
