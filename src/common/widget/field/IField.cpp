/*
 * Builds and walks the trees of fields that describe a data block, and keeps one process-wide tree
 * in which fields are mounted and found by path. mount() creates the directories of a path and
 * attaches the field; find() resolves a path part by part and caches absolute ones, and removals
 * and renames empty that cache. Work on a whole tree goes through traverse(), which hands the
 * fields to a visitor that copies values, prepares readers and writers or re-applies channel
 * masks. Parent and child links carry no ownership: detaching a field does not delete it.
 */
#include "IField.h"

#include "FieldIO.h"
#include "StructFields.h"

#include <QDebug>
#include <QHash>
#include <QMetaType>
#include <QMutex>
#include <QMutexLocker>
#include <QQueue>
#include <QStack>

namespace {

// The process-wide tree of mounted fields. The path cache only ever holds
// absolute paths and is emptied whenever a field leaves a parent, is renamed
// or dies, so it never answers with an unmounted or destroyed field.
struct FieldRegistry
{
    VirtualField *root = nullptr;
    QHash<QString, IField *> pathCache;
    QMutex lock;
};

FieldRegistry &registry()
{
    static FieldRegistry instance;
    return instance;
}

void invalidatePathCache()
{
    FieldRegistry &reg = registry();
    QMutexLocker locker(&reg.lock);
    reg.pathCache.clear();
}

void forgetRoot()
{
    registry().root = nullptr;
    invalidatePathCache();
}

class PrepareIOVisitor : public FieldVisitor
{
public:
    // Keeps a reader and writer that is already set. A leaf answers false even after getting one,
    // so prepareFieldIO() answers false for any tree with a leaf.
    bool visit(IField *field) override
    {
        if (!field)
            return false;
        if (!field->isComposite() && !field->fieldIO())
            field->setFieldIO(field->createIO());
        return field->isComposite();
    }
};

class ApplyChannelMaskVisitor : public FieldVisitor
{
public:
    bool visit(IField *field) override
    {
        if (!field)
            return false;
        field->applyChannelMask();
        return field->isComposite();
    }
};

} // namespace

IField::IField() = default;

IField::IField(const IField &other)
    : QObject()
{
    m_enabled = other.m_enabled;
    m_visible = other.m_visible;
    m_direction = other.m_direction;
    m_styleSheetJson = other.m_styleSheetJson;
    m_fixedSizeJson = other.m_fixedSizeJson;
    m_channelMask = other.m_channelMask;
    m_name = other.m_name;
    setObjectName(m_name);
    m_text = other.m_text;
    m_notifySlot = other.m_notifySlot;
    m_editorType = other.m_editorType;
    // The copy points at the parent, but the parent does not list it until addChild() is called.
    m_parent = other.m_parent;
    m_valid = other.m_valid;
    m_offset = other.m_offset;
    ChannelFactory::instance()->createChannels(this);
}

IField::~IField()
{
    // A field that dies while still listed by its parent would leave a dangling
    // pointer in the tree, so it takes itself out.
    if (m_parent)
        m_parent->m_children.removeAll(this);
    // Children are not deleted with their parent. The check is needed because addChild() does not
    // take a field out of its former parent's list, so a listed child may already belong to
    // another field.
    for (IField *child : qAsConst(m_children)) {
        if (child->m_parent == this)
            child->m_parent = nullptr;
    }
    if (registry().root == this)
        registry().root = nullptr;
    invalidatePathCache();
}

int IField::valueType() const
{
    return QMetaType::Void;
}

bool IField::isEnabled(int channel) const
{
    const auto *valid = qobject_cast<const IField *>(m_valid.data());
    if (!valid)
        return true;
    // A channel the valid field holds no value for gets no verdict from it and
    // stays enabled, as a field without a valid field does.
    const QVariant validChannels = valid->data(0, 0, FieldChannelCountRole);
    // With a count of 2, channels 0 and 1 go by their value below and channel 2 is enabled. A
    // valid field that reports no count skips this test and goes by channelValue() alone.
    if (validChannels.isValid() && (channel < 0 || channel >= validChannels.toInt()))
        return true;
    return valid->channelValue(channel).toBool();
}

bool IField::isComposite() const
{
    return true;
}

FieldIO *IField::createIO()
{
    return nullptr;
}

int IField::dataSize() const
{
    return 0;
}

Qt::ItemFlags IField::flags(int) const
{
    return Qt::ItemIsEnabled;
}

QVariant IField::data(int, int, int role) const
{
    switch (role) {
    case FieldNameRole:
        return m_name;
    case FieldTextRole:
        return text();
    case FieldPathRole:
        return fullPath();
    case IsEnabledRole:
        return m_enabled;
    case FieldMetaTypeRole:
        return valueType();
    case EditorTypeRole:
        return m_editorType.isEmpty() ? defaultEditorType() : m_editorType;
    default:
        return QVariant();
    }
}

QVariant IField::channelValue(int) const
{
    return QVariant();
}

bool IField::setData(int, int, const QVariant &value, int role)
{
    switch (role) {
    case FieldNameRole:
        setName(value.toString());
        return true;
    case FieldTextRole:
        setText(value.toString());
        return true;
    case FieldPathRole: {
        const QString parentPath = m_parent ? m_parent->fullPath() : QString();
        QString newName = value.toString();
        if (parentPath.isEmpty() || !newName.contains(parentPath))
            return false;
        newName.remove(parentPath);
        setName(newName);
        return true;
    }
    case IsEnabledRole:
        m_enabled = value.toBool();
        return true;
    case EditorTypeRole:
        m_editorType = value.toString();
        return true;
    default:
        return false;
    }
}

QString IField::defaultEditorType() const
{
    return QString();
}

// A field without a parent answers 0, the same as a first child. -1 means that the parent is
// recorded but does not list the field, as after setParentFieldOnly().
int IField::childIndex() const
{
    if (!m_parent)
        return 0;
    const int count = m_parent->childCount();
    for (int i = 0; i < count; ++i) {
        if (m_parent->child(i) == this)
            return i;
    }
    qDebug() << "Failed to find myself in my parent's child-list.";
    return -1;
}

int IField::childCount() const
{
    return m_children.size();
}

int IField::enabledChildCount() const
{
    return int(std::count_if(m_children.cbegin(), m_children.cend(),
                             [](const IField *child) { return child->m_enabled; }));
}

// A leading '@' in the child's name is skipped, so a child named "@U1" is found as "U1" and not as
// "@U1". The first match wins; find() and mount() resolve each path part through here.
IField *IField::childByName(const QString &name) const
{
    for (IField *child : m_children) {
        QString childName = child->name();
        if (childName.startsWith(QLatin1Char('@')))
            childName.remove(0, 1);
        if (childName == name)
            return child;
    }
    return nullptr;
}

IField *IField::child(int index) const
{
    if (index < 0 || index >= m_children.size())
        return nullptr;
    return m_children.at(index);
}

bool IField::setChannelCount(int)
{
    return false;
}

bool IField::lessThan(const IField *other) const
{
    return other && fullPath() < other->fullPath();
}

bool IField::updateFromRawData(const char *, int)
{
    return true;
}

bool IField::commitToRawData(char *, int) const
{
    return true;
}

// An empty mask leaves the present channels alone here, while setChannelMask() runs the factory
// for an empty mask too.
void IField::applyChannelMask()
{
    if (!m_channelMask.isEmpty())
        ChannelFactory::instance()->createChannels(this);
}

void IField::propagate(int)
{
}

// Copy-constructs through the meta-type registered under the class name; an unregistered class
// gives null. The caller owns the result. The cast from a void pointer needs IField to sit at the
// start of the registered class.
IField *IField::clone() const
{
    const char *className = metaObject()->className();
    const int type = QMetaType::type(className);
    if (type == QMetaType::UnknownType) {
        qCritical().noquote() << "Failed to clone IField of" << className
                              << "type, you may need to register this class to the Meta-System.";
        return nullptr;
    }
    return static_cast<IField *>(QMetaType::create(type, this));
}

int IField::baseOffset() const
{
    return 0;
}

void IField::setName(const QString &name)
{
    m_name = name;
    setObjectName(name);
    invalidatePathCache();
}

void IField::setNameOnly(const QString &name)
{
    m_name = name;
    invalidatePathCache();
}

QString IField::text() const
{
    return m_text.isEmpty() ? m_name : m_text;
}

void IField::setText(const QString &text)
{
    m_text = text;
    emit textChanged();
}

void IField::setPath(const QString &path)
{
    if (!m_path.isEmpty())
        unmount(m_path);
    m_path = path;
    mount(this, path);
}

// Computed on every call: a cached path would go stale when a field or one of
// its ancestors is attached elsewhere.
QString IField::fullPath() const
{
    QString path = QLatin1Char('/') + m_name;
    // The topmost ancestor is left out, as find() starts below the root: root, A, B gives "/A/B".
    // A field without a parent answers just "/" and its name.
    for (const IField *ancestor = m_parent; ancestor && ancestor->m_parent; ancestor = ancestor->m_parent)
        path.prepend(QLatin1Char('/') + ancestor->m_name);
    return path;
}

void IField::setOffsetText(const QString &text)
{
    // A signed text moves the offset that addChild() assigned, so it belongs after addChild(),
    // which would overwrite it. Behind a sibling at 8 of size 4 the field sits at 12; "+2" makes
    // it 14, while plain "2" makes it 2. Text that is no number counts as 0.
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        if (!m_parent)
            return;
        const int amount = text.midRef(1).toInt();
        m_offset += text.startsWith(QLatin1Char('+')) ? amount : -amount;
        return;
    }
    m_offset = text.toInt();
}

// Each parent adds its baseOffset() and its own offset: offset 4 in a top-level parent at 16 with
// a base of 2 gives 22. The field's own baseOffset() counts for its children only.
int IField::absoluteOffset() const
{
    if (!m_parent)
        return m_offset;
    return m_offset + m_parent->baseOffset() + m_parent->absoluteOffset();
}

void IField::setChildren(const QList<IField *> &children)
{
    for (IField *child : children)
        addChild(child);
    m_children = children;
}

// Answers the new number of children, or -1 for null. The append itself needs no cache reset,
// since find() does not store failed lookups.
int IField::addChild(IField *child)
{
    if (!child)
        return -1;
    child->m_parent = this;
    // A child of the same name is replaced: it is detached, not deleted. Unnamed children may
    // coexist. Going backwards keeps the remaining indexes right after removeAt().
    for (int i = m_children.size() - 1; i >= 0; --i) {
        IField *present = m_children.at(i);
        if (present != child && !present->m_name.isEmpty() && present->m_name == child->m_name) {
            present->m_parent = nullptr;
            m_children.removeAt(i);
            invalidatePathCache();
        }
    }
    // Places the child right behind the last one: offset 4 plus size 8 gives 12. An offset set
    // before this call is lost.
    child->m_offset = m_children.isEmpty()
        ? 0
        : m_children.last()->m_offset + m_children.last()->dataSize();
    m_children.append(child);
    return m_children.size();
}

// Answers the number of children left, so 0 is a success and only -1 a failure.
int IField::removeChild(IField *child)
{
    if (!child)
        return -1;
    child->m_parent = nullptr;
    const int index = m_children.indexOf(child);
    if (index < 0)
        return -1;
    m_children.removeAt(index);
    invalidatePathCache();
    return m_children.size();
}

void IField::detachChildren()
{
    for (IField *child : qAsConst(m_children))
        child->m_parent = nullptr;
    m_children.clear();
    invalidatePathCache();
}

bool IField::setChannelMask(const QString &mask)
{
    m_channelMask = mask;
    return ChannelFactory::instance()->createChannels(this);
}

// Takes ownership. Without the test, resetting to the pointer already held would delete it and
// leave it dangling.
void IField::setFieldIO(FieldIO *io)
{
    if (m_fieldIO.get() != io)
        m_fieldIO.reset(io);
}

qint64 IField::write(QIODevice *device) const
{
    return m_fieldIO ? m_fieldIO->write(device) : 0;
}

qint64 IField::read(QIODevice *device)
{
    return m_fieldIO ? m_fieldIO->read(device) : 0;
}

bool IField::mount(IField *field, const QString &path)
{
    if (!field || path.isEmpty())
        return false;
    if (!path.startsWith(QLatin1Char('/'))) {
        qDebug().noquote() << "Mount point [" << path << "] does not start with '/'";
        return false;
    }
    // Whatever sits at the path is detached first. A found field without a parent is the root, as
    // for path "/"; forgetting it has to come before the test below, which then makes a new root.
    if (IField *present = find(path)) {
        if (!present->m_parent)
            forgetRoot();
        else if (present->m_parent->removeChild(present) == -1)
            return false;
    }

    FieldRegistry &reg = registry();
    if (!reg.root)
        reg.root = new VirtualField;

    QStringList parts = path.split(QLatin1Char('/'));
    // The name must be set before addChild(), which compares names to find a field to replace.
    // "/A/B" names the field B; a path ending in '/' leaves its name alone.
    if (!path.endsWith(QLatin1Char('/')))
        field->setName(parts.last());
    parts.removeFirst();
    parts.removeLast();

    IField *directory = reg.root;
    for (const QString &part : qAsConst(parts)) {
        IField *next = directory->childByName(part);
        if (!next) {
            next = new VirtualField(part, nullptr);
            directory->addChild(next);
            // addChild() placed the directory behind its sibling, but a directory holds no place
            // in a data block, and absoluteOffset() would add that shift to every field below it.
            next->m_offset = 0;
        }
        directory = next;
    }
    directory->addChild(field);
    field->m_offset = 0;
    return true;
}

// A path that leads nowhere counts as already unmounted. The field is detached, not deleted.
bool IField::unmount(const QString &path)
{
    IField *field = find(path);
    if (!field)
        return true;
    if (!field->m_parent) {
        forgetRoot();
        return true;
    }
    return field->m_parent->removeChild(field) != -1;
}

IField *IField::find(const QString &path, IField *start)
{
    FieldRegistry &reg = registry();
    if (path.isEmpty() || !reg.root || !path.contains(QLatin1Char('/')))
        return nullptr;

    // Only absolute paths are cached: a relative one resolves differently from
    // each start field.
    const bool absolute = path.startsWith(QLatin1Char('/'));
    if (absolute) {
        QMutexLocker locker(&reg.lock);
        if (IField *cached = reg.pathCache.value(path))
            return cached;
    }

    QStringList parts = path.split(QLatin1Char('/'));
    IField *current = start ? start : reg.root;
    if (absolute) {
        current = reg.root;
        parts.removeFirst();
    }
    // The empty part after a trailing '/' is dropped, so "/A/" and "/A" both lead to A.
    if (path.endsWith(QLatin1Char('/')) && !parts.isEmpty())
        parts.removeLast();
    for (const QString &part : qAsConst(parts)) {
        current = current->childByName(part);
        if (!current)
            return nullptr;
    }

    if (absolute) {
        QMutexLocker locker(&reg.lock);
        reg.pathCache.insert(path, current);
    }
    return current;
}

bool IField::traverse(IField *root, FieldVisitor *visitor)
{
    if (!root || !visitor)
        return false;
    bool result = true;
    QQueue<IField *> pending;
    pending.enqueue(root);
    while (!pending.isEmpty()) {
        IField *field = pending.dequeue();
        // A false answer skips only this field's children; queued fields are still visited. The
        // count is read after the visit, which may have changed the children.
        if (visitor->visit(field)) {
            const int count = field->childCount();
            for (int i = 0; i < count; ++i)
                pending.enqueue(field->child(i));
        } else {
            result = false;
        }
    }
    return result;
}

bool IField::updateRawData(IField *root, const char *block, int channel)
{
    UpdateRawDataVisitor visitor(block, channel);
    return traverse(root, &visitor);
}

bool IField::commitRawData(IField *root, char *block, int channel)
{
    CommitRawDataVisitor visitor(block, channel);
    return traverse(root, &visitor);
}

bool IField::prepareFieldIO(IField *root)
{
    PrepareIOVisitor visitor;
    return traverse(root, &visitor);
}

bool IField::applyChannelMasks(IField *root)
{
    ApplyChannelMaskVisitor visitor;
    return traverse(root, &visitor);
}

VirtualField::VirtualField(const QString &name, IField *parent)
{
    setName(name);
    if (parent)
        setParentFieldOnly(parent);
}

// Sums the members' sizes, nested containers included, regardless of their offsets: sizes 4 and 8
// give 12. addChild() uses it to place the next sibling.
int VirtualField::dataSize() const
{
    int size = 0;
    for (int i = 0; i < childCount(); ++i) {
        if (const IField *member = child(i))
            size += member->dataSize();
    }
    return size;
}

// Reaches the leaves of the whole subtree with a stack instead of recursion, last child first.
// Nested composites are opened here and their own propagate() is not called. A subclass that is
// not composite must override this, or the call below would come back here endlessly.
void VirtualField::propagate(int value)
{
    QStack<IField *> pending;
    pending.push(this);
    while (!pending.isEmpty()) {
        IField *field = pending.pop();
        if (!field)
            continue;
        if (field->isComposite()) {
            for (int i = 0; i < field->childCount(); ++i)
                pending.push(field->child(i));
        } else {
            field->propagate(value);
        }
    }
}
