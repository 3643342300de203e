/*
 * Turns a text mask into the named channels of a field, and implements fields that stand in for
 * data held elsewhere. A channel falls back on its parent for values and flags, an array takes its
 * element count from another field, and a link lends out its target's reader and writer. New
 * channels start with index -1 and find their place among the parent's children when first asked.
 */
#include "StructFields.h"

#include <QDebug>

namespace {
const QString DefaultChannelName = QStringLiteral("Default");
}

ChannelFactory *ChannelFactory::instance()
{
    static ChannelFactory *factory = new ChannelFactory;
    return factory;
}

bool ChannelFactory::createChannels(IField *field)
{
    const QString mask = field->channelMask().isEmpty() ? DefaultChannelName : field->channelMask();
    const int present = field->childCount();
    int index = 0;
    // Children match pieces by position, not by name: with children A, B, C and the mask "A|D", A
    // stays, B becomes D and C leaves below. Empty pieces are skipped, so "A||D" acts the same.
    for (const QString &piece : mask.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (index < present) {
            IField *channel = field->child(index);
            if (channel->name() != piece) {
                if (auto *channelField = qobject_cast<ChannelField *>(channel))
                    channelField->setChannelName(piece);
                else
                    channel->setName(piece);
            }
        } else {
            field->addChild(createChannel(piece, field, -1));
        }
        ++index;
    }
    // Surplus channels leave the field; the factory made them, so it also deletes them.
    while (field->childCount() > index) {
        IField *surplus = field->child(field->childCount() - 1);
        field->removeChild(surplus);
        if (qobject_cast<ChannelField *>(surplus))
            delete surplus;
    }
    if (field->childCount() > 0)
        field->setChannelCount(field->childCount());
    return true;
}

IField *ChannelFactory::createChannel(const QString &name, IField *parent, int channelIndex)
{
    return new ChannelField(name, parent, channelIndex);
}

ChannelField::ChannelField(const QString &name, IField *parent, int channelIndex)
    : VirtualField(name, parent), m_channelIndex(channelIndex)
{
}

ChannelField::ChannelField(const ChannelField &other)
    : VirtualField(other.name(), nullptr), m_channelIndex(other.m_channelIndex)
{
}

int ChannelField::childIndex() const
{
    // A negative index means not yet known. The first non-negative answer is kept, so moving the
    // channel among its siblings later does not change it.
    if (m_channelIndex < 0)
        m_channelIndex = IField::childIndex();
    return m_channelIndex;
}

Qt::ItemFlags ChannelField::flags(int) const
{
    return parentField() ? parentField()->flags(childIndex()) : Qt::ItemFlags();
}

QVariant ChannelField::data(int channel, int column, int role) const
{
    const QVariant own = IField::data(channel, column, role);
    if (own.isValid() || !parentField())
        return own;
    return parentField()->data(childIndex(), 0, role);
}

bool ChannelField::setData(int, int, const QVariant &value, int role)
{
    return parentField() && parentField()->setData(childIndex(), 0, value, role);
}

void ChannelField::propagate(int value)
{
    if (parentField())
        parentField()->propagate(value);
}

bool ChannelField::setChannelName(const QString &name)
{
    setNameOnly(name);
    return true;
}

int ArrayField::childCount() const
{
    // A size object that is unset, already destroyed or not an IField counts as zero elements.
    const auto *size = qobject_cast<const IField *>(m_size.data());
    return size ? size->data(0, 0, FieldDataRole).toInt() : 0;
}

IField *ArrayField::childByName(const QString &) const
{
    return nullptr;
}

int ArrayField::elementSize() const
{
    // children() holds the members of one element, whereas childCount() is the number of elements.
    // A last member at offset 8 with size 4 gives 12, and three elements then make a dataSize() of
    // 36.
    const QList<IField *> members = children();
    if (members.isEmpty())
        return 0;
    return members.last()->offset() + members.last()->dataSize();
}

int ArrayField::dataSize() const
{
    return elementSize() * childCount();
}

void SymlinkField::setLinkPath(const QString &path)
{
    m_linkPath = path;
    m_target = IField::find(path);
}

IField *SymlinkField::target() const
{
    // While the stored pointer is null the path is looked up again on each call, which covers a
    // target created after the path was set or one destroyed since.
    return m_target ? m_target.data() : IField::find(m_linkPath);
}

FieldIO *SymlinkField::createIO()
{
    return new SymlinkFieldIO(this);
}

FieldIO *SymlinkFieldIO::targetIO() const
{
    IField *target = m_link->target();
    return target ? target->fieldIO() : nullptr;
}

qint64 SymlinkFieldIO::write(QIODevice *device) const
{
    FieldIO *io = targetIO();
    return io ? io->write(device) : 0;
}

qint64 SymlinkFieldIO::read(QIODevice *device)
{
    FieldIO *io = targetIO();
    return io ? io->read(device) : 0;
}
