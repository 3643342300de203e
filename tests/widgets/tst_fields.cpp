/*
 * Exercises the field classes through their public calls: building trees, addressing fields by
 * path, editing values by role, formatting text, and moving values to and from raw memory and byte
 * streams. The tests share one packed struct and one tree that mirrors it, so that offsets, raw
 * copies and stream bytes can be checked against a layout the language itself fixes. Mounting and
 * finding go through static calls on a tree that outlives a single test, so the tests mount under
 * different top-level names and take their fields out again. Fields are mostly locals, which is
 * why tests detach children before they go out of scope.
 */
#include "DataFields.h"
#include "FieldIO.h"
#include "IField.h"
#include "IFieldWidget.h"
#include "StructFields.h"

#include <QBuffer>
#include <QtTest>

#include <cstddef>

namespace {

#pragma pack(push, 1)
// With packing of 1 there are no gaps, so the members start at 0, 4, 6, 7, 15, 23 and 31 and the
// whole record is 35 bytes. Changing a member's type or place means changing RecordTree to match.
struct PackedRecord
{
    qint32 count;
    qint16 delta;
    quint8 flags;
    double voltage;
    quint64 ticks;
    char label[8];
    qint32 tail;
};
#pragma pack(pop)

// A tree that describes PackedRecord member by member.
struct RecordTree
{
    // Widths, signedness and the fixed length are set before addChild, because a child is placed
    // after the ones already there and a later child's offset depends on the sizes before it. With
    // delta left at 32 bits, flags would not land at 6.
    RecordTree()
    {
        delta.setBitWidth(16);
        flags.setBitWidth(8);
        flags.setUnsigned(true);
        label.setFixedLength(8);
        count.setName("count");
        delta.setName("delta");
        flags.setName("flags");
        voltage.setName("voltage");
        ticks.setName("ticks");
        label.setName("label");
        tail.setName("tail");
        for (IField *member : members())
            root.addChild(member);
    }
    // root is declared first and therefore destroyed last, after the members it points to.
    // Detaching them here keeps root from holding pointers to destroyed children.
    ~RecordTree()
    {
        for (IField *member : members())
            root.removeChild(member);
    }
    // The order is that of PackedRecord and must stay so: it decides the offsets when the tree is
    // built, and the order of the bytes when the stream test writes and reads the members one by
    // one.
    QList<IField *> members() { return {&count, &delta, &flags, &voltage, &ticks, &label, &tail}; }

    DirectStructField root;
    IntegerField count;
    IntegerField delta;
    IntegerField flags;
    // The first two values bound the range, and the final 3 is the number of decimals in the text;
    // realFieldTexts shows both at work.
    RealField voltage{1e9, -1e9, 0, 0, QString(), 3};
    LongIntegerField ticks;
    StringField label;
    IntegerField tail;
};

// Collects names in the order in which traverse hands over the fields, which makes the walk order
// comparable with a plain list.
class RecordingVisitor : public FieldVisitor
{
public:
    // The result tells the walk whether to go down into the field. An IntegerField has channel
    // children of its own, yet they stay out of names because it does not count as composite.
    bool visit(IField *field) override
    {
        names << field->name();
        return field->isComposite();
    }
    QStringList names;
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it supplies the rows that the slot of the same name runs through, one at a time, with QFETCH.
class FieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void mountsAndFindsByPath()
    {
        // Mounting gives the field the last part of the path as its name, so no setName is needed
        // before the lookups.
        VirtualField first;
        QVERIFY(IField::mount(&first, "/dev/meter/level"));
        QCOMPARE(first.name(), QString("level"));
        QCOMPARE(first.fullPath(), QString("/dev/meter/level"));
        QCOMPARE(first.offset(), 0);
        QCOMPARE(first.absoluteOffset(), 0);
        QCOMPARE(IField::find("/dev/meter/level"), &first);

        // A second mount at the same path takes the first one out, without deleting it.
        VirtualField second;
        QVERIFY(IField::mount(&second, "/dev/meter/level"));
        QCOMPARE(IField::find("/dev/meter/level"), &second);
        QCOMPARE(first.parentField(), nullptr);

        // Nothing was mounted at "/dev" itself; the level came into being when the deeper path was
        // mounted.
        IField *dev = IField::find("/dev");
        QVERIFY(dev);
        // A path without a leading slash is resolved from the field given as the second argument.
        // Without that argument, "level" finds nothing, even though a field of that name is
        // mounted deeper down.
        QCOMPARE(IField::find("meter/level", dev), &second);
        QCOMPARE(IField::find("level"), nullptr);
        QCOMPARE(IField::find("/dev/nothing/here"), nullptr);

        // Mounting needs an absolute path, so one without a leading slash is refused.
        QVERIFY(!IField::mount(&first, "dev/other"));
        QVERIFY(IField::unmount("/dev/meter/level"));
        QCOMPARE(IField::find("/dev/meter/level"), nullptr);
    }

    void pathCacheForgetsDestroyedFields()
    {
        auto *field = new VirtualField;
        QVERIFY(IField::mount(field, "/cache/probe"));
        // Looking the path up before the delete matters: it gives a remembered result the chance
        // to exist, so the lookup after the delete shows that no stale pointer comes back.
        QCOMPARE(IField::find("/cache/probe"), field);
        delete field;
        QCOMPARE(IField::find("/cache/probe"), nullptr);
    }

    void channelMaskNamesTheChannels_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("channels");
        // An empty mask does not leave the field without channels; it gives one channel named
        // "Default".
        QTest::newRow("empty") << "" << QStringList{"Default"};
        QTest::newRow("skips empty pieces") << "U1|U2||U3" << QStringList{"U1", "U2", "U3"};
        QTest::newRow("single") << "I" << QStringList{"I"};
    }

    void channelMaskNamesTheChannels()
    {
        QFETCH(QString, mask);
        QFETCH(QStringList, channels);
        IntegerField field;
        // Starting from four channels means that each row has to shrink the field, so leftovers
        // from the earlier mask would show up in names.
        field.setChannelMask("A|B|C|D");
        QVERIFY(field.setChannelMask(mask));
        QStringList names;
        for (IField *child : field.children())
            names << child->name();
        QCOMPARE(names, channels);
        // The channel count is also readable as a role and has to agree with the number of
        // children.
        QCOMPARE(field.data(0, 0, FieldChannelCountRole).toInt(), channels.size());
    }

    void channelMaskRenamesAndTrims()
    {
        IntegerField field;
        field.setChannelMask("U1|U2|U3");
        // The pointer is kept to show that a new mask reuses channel children by position: index 0
        // stays the same object, index 1 is renamed from "U2" to "X", and the third is dropped.
        IField *firstChannel = field.child(0);
        field.setChannelMask("U1|X");
        QCOMPARE(field.childCount(), 2);
        QCOMPARE(field.child(0), firstChannel);
        QCOMPARE(field.child(1)->name(), QString("X"));
    }

    void channelChildForwardsToItsChannel()
    {
        IntegerField field;
        field.setName("gain");
        field.setChannelMask("U1|U2");
        IField *u2 = field.child(1);
        // The channel argument here is 0, but the child stands for index 1 of its parent, so the 7
        // ends up in channel 1 and channel 0 stays at 0.
        QVERIFY(u2->setData(0, 0, "7", FieldEditRole));
        QCOMPARE(field.channelValue(1).toInt(), 7);
        QCOMPARE(field.channelValue(0).toInt(), 0);
        // Reading splits by role: the name is the child's own, while the display text comes from
        // the parent's channel.
        QCOMPARE(u2->data(0, 0, FieldNameRole).toString(), QString("U2"));
        QCOMPARE(u2->data(0, 0, FieldDisplayRole).toString(), QString("7"));

        // Every set request goes to the parent, the name role included.
        QVERIFY(u2->setData(0, 0, "renamed", FieldNameRole));
        QCOMPARE(field.name(), QString("renamed"));
        QCOMPARE(u2->name(), QString("U2"));
    }

    void addChildReplacesSameNameAndPacksOffsets()
    {
        VirtualField parent;
        IntegerField a, b, replacement;
        a.setName("a");
        b.setName("b");
        replacement.setName("a");
        parent.addChild(&a);
        parent.addChild(&b);
        // A default IntegerField takes 4 bytes, so b starts right after a.
        QCOMPARE(b.offset(), 4);
        // A child with a name already in use pushes out the old holder, which loses its parent but
        // is not deleted.
        QCOMPARE(parent.addChild(&replacement), 2);
        QCOMPARE(a.parentField(), nullptr);
        // The replacement goes to the end instead of into the freed slot: b keeps 4..7, so the
        // next free offset is 8 and bytes 0..3 stay unused.
        QCOMPARE(replacement.offset(), 8);
        QCOMPARE(parent.childByName("a"), &replacement);
        // a was already pushed out by its namesake, and removing a field that is not a child gives
        // -1.
        QCOMPARE(parent.removeChild(&a), -1);
        parent.removeChild(&b);
        parent.removeChild(&replacement);
    }

    void offsetPropertyParsesRelativeOffsets()
    {
        VirtualField parent;
        IntegerField field;
        // A signed text is an offset relative to the current one and has no effect while the field
        // has no parent.
        field.setProperty("offset", "+4");
        QCOMPARE(field.offset(), 0);
        parent.addChild(&field);
        // Under a parent the same text counts: 0 + 4 gives 4, then "-1" gives 3. "12" has no sign
        // and is taken as it stands, not added to 3.
        field.setProperty("offset", "+4");
        QCOMPARE(field.offset(), 4);
        field.setProperty("offset", "-1");
        QCOMPARE(field.offset(), 3);
        field.setProperty("offset", "12");
        QCOMPARE(field.offset(), 12);
        // The property is for setting only in this form; reading it back gives an empty string,
        // and offset() is the way to get the number.
        QCOMPARE(field.property("offset").toString(), QString());
        parent.removeChild(&field);
    }

    void childByNameIgnoresAtPrefixAndPathRoleRenames()
    {
        VirtualField parent;
        IntegerField gain;
        // The leading "@" belongs to the stored name but is skipped when a child is looked up by
        // name.
        gain.setName("@gain");
        QVERIFY(IField::mount(&parent, "/roles/dev"));
        parent.addChild(&gain);
        QCOMPARE(parent.childByName("gain"), &gain);

        // Setting the path role renames the field to whatever follows the parent's full path.
        // "/roles/dev/x" minus "/roles/dev" leaves "/x", slash included.
        QVERIFY(gain.setData(0, 0, "/roles/dev/x", FieldPathRole));
        QCOMPARE(gain.name(), QString("/x"));
        // A path that does not begin with the parent's path is refused, and the name stays as it
        // was.
        QVERIFY(!gain.setData(0, 0, "/elsewhere/y", FieldPathRole));
        QCOMPARE(gain.name(), QString("/x"));
        parent.removeChild(&gain);
        IField::unmount("/roles/dev");
    }

    void packedStructRoundTripsByteExact()
    {
        RecordTree tree;
        // offsetof supplies the expected values, so the tree is checked against the real struct
        // and not against numbers typed in by hand.
        QCOMPARE(tree.delta.absoluteOffset(), int(offsetof(PackedRecord, delta)));
        QCOMPARE(tree.flags.absoluteOffset(), int(offsetof(PackedRecord, flags)));
        QCOMPARE(tree.voltage.absoluteOffset(), int(offsetof(PackedRecord, voltage)));
        QCOMPARE(tree.ticks.absoluteOffset(), int(offsetof(PackedRecord, ticks)));
        QCOMPARE(tree.label.absoluteOffset(), int(offsetof(PackedRecord, label)));
        QCOMPARE(tree.tail.absoluteOffset(), int(offsetof(PackedRecord, tail)));
        QCOMPARE(tree.root.dataSize(), int(sizeof(PackedRecord)));

        // The values probe the edges: negative numbers for sign extension, 0xF0 to show that the
        // unsigned 8-bit field reads 240 and not -16, a 64-bit pattern with eight different bytes,
        // and a label with a character after its terminating zero.
        PackedRecord source = {-5, -2, 0xF0, 230.5, Q_UINT64_C(0x1122334455667788), {'a', 'b', 0, 'c'}, 99};
        IField::updateRawData(&tree.root, reinterpret_cast<const char *>(&source), 0);
        QCOMPARE(tree.count.channelValue(0).toInt(), -5);
        QCOMPARE(tree.delta.channelValue(0).toInt(), -2);
        QCOMPARE(tree.flags.channelValue(0).toInt(), 0xF0);
        QCOMPARE(tree.voltage.channelValue(0).toDouble(), 230.5);
        QCOMPARE(tree.ticks.channelValue(0).toULongLong(), Q_UINT64_C(0x1122334455667788));
        // The text ends at the first zero byte, so the 'c' behind it is not part of the value.
        QCOMPARE(tree.label.channelValue(0).toString(), QString("ab"));
        QCOMPARE(tree.tail.channelValue(0).toInt(), 99);

        // Only the label differs from source. The field holds "ab", and committing pads it with
        // zeros to 8 bytes, so the 'c' from the source record does not come back.
        PackedRecord expected = source;
        std::memset(expected.label, 0, sizeof expected.label);
        expected.label[0] = 'a';
        expected.label[1] = 'b';
        QByteArray block(sizeof(PackedRecord), '\0');
        QVERIFY(IField::commitRawData(&tree.root, block.data(), 0));
        QCOMPARE(block, QByteArray(reinterpret_cast<const char *>(&expected), sizeof expected));
    }

    void narrowIntegerCommitTouchesOnlyItsBytes_data()
    {
        QTest::addColumn<bool>("isUnsigned");
        QTest::addColumn<int>("readBack");
        QTest::newRow("signed") << false << -2;
        // The bytes fe ff make 0xFFFE, which is -2 as a signed 16-bit number and 65536 - 2 = 65534
        // as an unsigned one.
        QTest::newRow("unsigned") << true << 65534;
    }

    void narrowIntegerCommitTouchesOnlyItsBytes()
    {
        QFETCH(bool, isUnsigned);
        QFETCH(int, readBack);
        IntegerField field(10, 16, false);
        field.setData(0, 0, -2, FieldDataRole);
        // The 0x55 filling shows how far the commit reaches: a 16-bit field writes two bytes, and
        // the last two must keep the filling.
        QByteArray block(4, char(0x55));
        QVERIFY(field.commitToRawData(block.data(), 0));
        QCOMPARE(block, QByteArray::fromHex("feff5555"));
        // Signedness is changed after the commit, so both rows read the same bytes and differ only
        // in how they are interpreted.
        field.setUnsigned(isUnsigned);
        QVERIFY(field.updateFromRawData(block.constData(), 0));
        QCOMPARE(field.channelValue(0).toInt(), readBack);
    }

    void rawAccessRejectsChannelOutOfRange()
    {
        IntegerField field;
        // The value is not zero, so that a commit which wrote something despite returning false
        // would show in the zeroed block.
        field.setData(0, 0, 42, FieldDataRole);
        QByteArray block(4, '\0');
        QVERIFY(!field.commitToRawData(block.data(), 1));
        QVERIFY(!field.commitToRawData(block.data(), -1));
        QCOMPARE(block, QByteArray(4, '\0'));
        // Without a visitor there is nothing to call, and traverse reports that by returning
        // false.
        QVERIFY(!IField::traverse(&field, nullptr));
    }

    void traversalIsBreadthFirst()
    {
        VirtualField root, left, right;
        root.setName("root");
        left.setName("left");
        right.setName("right");
        IntegerField leaves[6];
        root.addChild(&left);
        root.addChild(&right);
        for (int i = 0; i < 6; ++i) {
            leaves[i].setName(QString("leaf%1").arg(i));
            (i < 3 ? left : right).addChild(&leaves[i]);
        }
        RecordingVisitor visitor;
        IField::traverse(&root, &visitor);
        // Both inner fields come before any leaf, and the leaves of left come before those of
        // right. A depth-first walk would put leaf0 to leaf2 ahead of "right".
        QCOMPARE(visitor.names, (QStringList{"root", "left", "right", "leaf0", "leaf1", "leaf2", "leaf3", "leaf4", "leaf5"}));
        for (int i = 0; i < 6; ++i)
            leaves[i].parentField()->removeChild(&leaves[i]);
        root.removeChild(&left);
        root.removeChild(&right);
    }

    void fieldIOStreamsEveryChannel()
    {
        RecordTree out;
        // Two channels make count write 8 bytes instead of 4, one value after the other in channel
        // order.
        out.count.setChannelMask("A|B");
        out.count.setData(0, 0, -7, FieldDataRole);
        out.count.setData(1, 0, 8, FieldDataRole);
        out.delta.setData(0, 0, -300, FieldDataRole);
        out.flags.setData(0, 0, 0xF0, FieldDataRole);
        out.voltage.setData(0, 0, 1.5, FieldDataRole);
        // 2^40 does not fit in 32 bits, so a path that narrowed the value on the way would lose
        // it.
        out.ticks.setData(0, 0, Q_UINT64_C(1) << 40, FieldDataRole);
        out.label.setData(0, 0, "volts", FieldDataRole);
        StringFieldBase note;
        note.setData(0, 0, QString::fromUtf8("Σ1 sum"), FieldDataRole);

        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        // Reading and writing go through an IO object that has to be in place first. This call
        // equips the fields of the tree; note stands outside it and gets its own by hand.
        IField::prepareFieldIO(&out.root);
        note.setFieldIO(note.createIO());
        for (IField *member : out.members())
            QVERIFY(member->write(&buffer) > 0);
        note.write(&buffer);

        // Host (little-endian) order: narrow integers in their own width, the
        // fixed string zero-padded to its length, the plain string as a count
        // of UTF-16 code units followed by the units.
        const QByteArray layout = QByteArray::fromHex("f9ffffff" "08000000" // count, channels A and B
                                                      "d4fe"                 // delta, 16 bits
                                                      "f0"                   // flags, 8 bits
                                                      "000000000000f83f"     // voltage 1.5
                                                      "0000000000010000"     // ticks 2^40
                                                      "766f6c7473000000"     // label "volts", 8 bytes
                                                      "00000000"             // tail
                                                      "06000000"             // note: 6 code units
                                                      "a30331002000730075006d00");
        QCOMPARE(buffer.data().toHex(), layout.toHex());

        RecordTree in;
        // The stream carries values but no channel masks, so the reading side must be given the
        // same two channels beforehand; with one channel, each later member would be read from the
        // wrong place.
        in.count.setChannelMask("A|B");
        StringFieldBase noteIn;
        noteIn.setFieldIO(noteIn.createIO());
        IField::prepareFieldIO(&in.root);
        // Writing left the position at the end of the buffer.
        buffer.seek(0);
        for (IField *member : in.members())
            member->read(&buffer);
        noteIn.read(&buffer);
        QCOMPARE(in.count.channelValue(1).toInt(), 8);
        QCOMPARE(in.count.channelValue(0).toInt(), -7);
        QCOMPARE(in.delta.channelValue(0).toInt(), -300);
        QCOMPARE(in.flags.channelValue(0).toInt(), 0xF0);
        QCOMPARE(in.voltage.channelValue(0).toDouble(), 1.5);
        QCOMPARE(in.ticks.channelValue(0).toULongLong(), Q_UINT64_C(1) << 40);
        QCOMPARE(in.label.channelValue(0).toString(), QString("volts"));
        QCOMPARE(noteIn.channelValue(0).toString(), QString::fromUtf8("Σ1 sum"));
        // Reading has to use up exactly what was written, which catches a member that takes too
        // few bytes even when its own value looks right.
        QVERIFY(buffer.atEnd());
    }

    void integerFieldIOSignExtendsAndSurvivesShortReads()
    {
        IntegerField field;
        IntegerFieldIO io(&field);
        QByteArray bytes = QByteArray::fromHex("feffffff");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QCOMPARE(io.read(&buffer), qint64(4));
        QCOMPARE(field.channelValue(0).toInt(), -2);

        // A stream that ends early leaves the missing bytes zero.
        field.setBitWidth(32);
        QByteArray shortBytes = QByteArray::fromHex("01");
        QBuffer shortBuffer(&shortBytes);
        shortBuffer.open(QIODevice::ReadOnly);
        // The result counts the bytes that were really there, 1 and not 4. The field held -2
        // before, so the value 1 also shows that old bytes do not shine through in the missing
        // places.
        QCOMPARE(io.read(&shortBuffer), qint64(1));
        QCOMPARE(field.channelValue(0).toInt(), 1);
    }

    void integerFieldIOUsesTheFieldsWidth_data()
    {
        QTest::addColumn<int>("bitWidth");
        QTest::addColumn<bool>("isUnsigned");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("value");
        // The 0x55 after the value must stay in the stream, since an 8-bit field takes a single
        // byte. Signed, 0xfe is -2; unsigned, it is 254.
        QTest::newRow("8 bits, signed") << 8 << false << QByteArray::fromHex("fe55") << 1 << -2;
        QTest::newRow("8 bits, unsigned") << 8 << true << QByteArray::fromHex("fe55") << 1 << 254;
        // Three bytes, lowest first, give 0x7ffffe with bit 23 clear, so the number stays
        // positive. In the next row the bytes give 0x800000, where bit 23 is the sign, so the
        // value is -0x800000.
        QTest::newRow("24 bits, signed") << 24 << false << QByteArray::fromHex("feff7f55") << 3 << 0x7ffffe;
        QTest::newRow("24 bits, sign set") << 24 << false << QByteArray::fromHex("000080") << 3 << -0x800000;
        // Below one byte the field has no bytes: nothing is read, the value is zero.
        QTest::newRow("4 bits, signed") << 4 << false << QByteArray::fromHex("ff") << 0 << 0;
        QTest::newRow("1 bit, unsigned") << 1 << true << QByteArray::fromHex("ff") << 0 << 0;
    }

    void integerFieldIOUsesTheFieldsWidth()
    {
        QFETCH(int, bitWidth);
        QFETCH(bool, isUnsigned);
        QFETCH(QByteArray, stream);
        QFETCH(int, taken);
        QFETCH(int, value);
        IntegerField field(10, bitWidth, isUnsigned);
        // Starting from 77 makes the zero in the rows below 8 bits a result of the read and not a
        // leftover from construction.
        field.setData(0, 0, 77, FieldDataRole);
        IntegerFieldIO io(&field);
        QBuffer in(&stream);
        in.open(QIODevice::ReadOnly);
        QCOMPARE(io.read(&in), qint64(taken));
        QCOMPARE(in.pos(), qint64(taken));
        QCOMPARE(field.channelValue(0).toInt(), value);

        // Written back, the same bytes come out.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QCOMPARE(io.write(&out), qint64(taken));
        QCOMPARE(out.data(), stream.left(taken));
    }

    void integerTexts_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("bitWidth");
        QTest::addColumn<bool>("isUnsigned");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // Hexadecimal text is padded to the field's width, one digit for every 4 bits: 255 becomes
        // four digits at 16 bits and eight at 32.
        QTest::newRow("hex 16 bit") << 16 << 16 << false << 255 << "0x00ff";
        QTest::newRow("hex 32 bit") << 16 << 32 << false << 255 << "0x000000ff";
        // An unsigned field shows the bit pattern, so -1 in 32 bits is 32 ones, without a sign or
        // prefix.
        QTest::newRow("binary unsigned") << 2 << 32 << true << -1 << QString(32, '1');
        QTest::newRow("decimal") << 10 << 32 << false << -12 << "-12";
    }

    void integerTexts()
    {
        QFETCH(int, base);
        QFETCH(int, bitWidth);
        QFETCH(bool, isUnsigned);
        QFETCH(int, value);
        QFETCH(QString, text);
        IntegerField field(base, bitWidth, isUnsigned);
        field.setData(0, 0, value, FieldDataRole);
        QCOMPARE(field.data(0, 0, FieldEditRole).toString(), text);
    }

    void newIntegerFieldDefaults()
    {
        IntegerField field;
        QCOMPARE(field.childCount(), 1);
        QCOMPARE(field.child(0)->name(), QString("Default"));
        QCOMPARE(field.property("step").toInt(), 1);
        QCOMPARE(field.property("typeName").toString(), QString("int"));
        QCOMPARE(field.property("base").toInt(), 10);
        QCOMPARE(field.property("bitWidth").toInt(), 32);
        // The field already has one channel, and asking for the count it has returns false.
        QVERIFY(!field.setChannelCount(1));
    }

    void unitPrefixAndDimension()
    {
        IntegerField field;
        field.setDimension("V");
        field.setExponent(3);
        field.setMax(10);
        field.setData(0, 0, 5, FieldDataRole);
        // Exponent 3 adds the prefix K to the text but does not scale the number, which stays 5.
        // The edit text leaves out both prefix and dimension, and the maximum's text carries the
        // prefix alone.
        QCOMPARE(field.data(0, 0, FieldDisplayRole).toString(), QString("5KV"));
        QCOMPARE(field.data(0, 0, FieldEditRole).toString(), QString("5"));
        QCOMPARE(field.data(0, 0, UnitRole).toChar(), QChar('K'));
        QCOMPARE(field.data(0, 0, MaxValueTextRole).toString(), QString("10K"));
        field.setExponent(0);
        // Without a prefix, a space separates the number from the dimension.
        QCOMPARE(field.data(0, 0, FieldDisplayRole).toString(), QString("5 V"));
        // An exponent with no matching prefix gives '?' instead of failing.
        field.setExponent(10);
        QCOMPARE(field.data(0, 0, UnitRole).toChar(), QChar('?'));

        // Typed text may carry the dimension. Text without a number is also accepted: "abc"
        // returns true and stores 0, so the result of setData does not tell whether the text was a
        // number.
        QVERIFY(field.setData(0, 0, "12 V", FieldEditRole));
        QCOMPARE(field.channelValue(0).toInt(), 12);
        QVERIFY(field.setData(0, 0, "abc", FieldEditRole));
        QCOMPARE(field.channelValue(0).toInt(), 0);
    }

    void channelBoundsOnDataAndSet()
    {
        IntegerField field;
        field.setData(0, 0, 9, FieldDataRole);
        // Reading with INT_MAX or a negative channel falls back to the value in channel 0, while
        // 1, just past the end, gives an invalid variant. Setting has no such fallback for
        // INT_MAX: it is refused and the 9 stays.
        QCOMPARE(field.data(INT_MAX, 0, FieldDataRole).toInt(), 9);
        QCOMPARE(field.data(-3, 0, FieldDataRole).toInt(), 9);
        QVERIFY(!field.data(1, 0, FieldDataRole).isValid());
        QVERIFY(!field.setData(INT_MAX, 0, 1, FieldDataRole));
        QCOMPARE(field.channelValue(0).toInt(), 9);
    }

    void overloadAndValidityRoles()
    {
        IntegerField enable;
        IntegerField field;
        field.setMax(10);
        field.setMin(0);
        field.setValidField(&enable);
        field.setData(0, 0, 11, FieldDataRole);
        // Two separate conditions hold here: 11 lies above the maximum of 10, and the valid field
        // still holds 0.
        QVERIFY(field.data(0, 0, IsOverloadedRole).toBool());
        QVERIFY(field.data(0, 0, IsInvalidRole).toBool());
        // The value is still 11, so this shows that validity follows the valid field alone and not
        // the range.
        enable.setData(0, 0, 1, FieldDataRole);
        QVERIFY(!field.data(0, 0, IsInvalidRole).toBool());

        // The valid field speaks only for the channels it has; the others stay enabled.
        IntegerField twoChannels;
        twoChannels.setChannelMask("U1|U2");
        twoChannels.setValidField(&enable);
        enable.setData(0, 0, 0, FieldDataRole);
        QVERIFY(twoChannels.data(0, 0, IsInvalidRole).toBool());
        QVERIFY(!twoChannels.data(1, 0, IsInvalidRole).toBool());
        QVERIFY(!enable.channelValue(1).isValid());
        QVERIFY(!enable.channelValue(-1).isValid());
    }

    void choiceTextsCarryTheUnit()
    {
        IntegerField field;
        field.setDimension("A");
        field.setProperty("choiceTexts", QStringList{"1A", "5A", "x"});
        // The texts are parsed into numbers, and the list read back is built anew from those
        // numbers with the dimension added. That is why "1A" returns as "1 A" and the unreadable
        // "x" as "0 A".
        QCOMPARE(field.property("choices").value<QList<int>>(), (QList<int>{1, 5, 0}));
        QCOMPARE(field.property("choiceTexts").toStringList(), (QStringList{"1 A", "5 A", "0 A"}));
        // The choice is not checked against the list: 20 is stored although only 1, 5 and 0 are
        // offered.
        field.setProperty("choice", 20);
        QCOMPARE(field.property("choice").toInt(), 20);
    }

    void realFieldTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("rounded") << "U" << 1.23456 << "1.235";
        // 123456.7 lies well inside the range of one million, so "OL" here comes from its size and
        // not from the bounds; the row with 2000000 covers those.
        QTest::newRow("overload magnitude") << "U" << 123456.7 << "OL";
        // Three decimals would give "12345.678", nine characters. The text is cut to eight and not
        // rounded again, so it ends in 67 and not 68.
        QTest::newRow("cut to 8") << "U" << 12345.678 << "12345.67";
        QTest::newRow("tiny is zero") << "U" << 0.00001 << "0.000";
        QTest::newRow("out of range") << "U" << 2000000.0 << "OL";
        // The field's name matters here: 2.0 is far inside the given range, yet under this name it
        // shows as "OL".
        QTest::newRow("correction factor") << "VCF1" << 2.0 << "OL";
        QTest::newRow("correction factor in range") << "ACF" << 1.5 << "1.500";
    }

    void realFieldTexts()
    {
        QFETCH(QString, name);
        QFETCH(double, value);
        QFETCH(QString, text);
        RealField field(1000000, -1000000, 0, 0, QString(), 3);
        field.setName(name);
        field.setData(0, 0, value, FieldDataRole);
        QCOMPARE(field.data(0, 0, FieldEditRole).toString(), text);
    }

    void realFieldParsesUnitLetters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("kilo") << "2.5k" << true << 2500.0;
        // The expected number is the single-precision value nearest to 10^12, so the result is not
        // exactly 10^12 even though the field works with double.
        QTest::newRow("tera") << "1T" << true << 999999995904.0;
        QTest::newRow("plain") << " 12.5 " << true << 12.5;
        QTest::newRow("with dimension") << "3 V" << true << 3.0;
        QTest::newRow("unknown letter") << "3x" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }

    void realFieldParsesUnitLetters()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        RealField field(1e15, -1e15, 0, 0, "V", 3);
        double parsed = 0;
        QCOMPARE(field.stringToValue(parsed, text), ok);
        // The parsed number is compared only on success; the rows that fail make no promise about
        // it.
        if (ok)
            QCOMPARE(parsed, value);
    }

    void arraySizeFollowsItsSizeField()
    {
        IntegerField count;
        ArrayField array;
        IntegerField member;
        RealField reading;
        member.setName("m");
        reading.setName("r");
        array.addChild(&member);
        array.addChild(&reading);
        // Until a size field is set, the array has no elements and so no bytes, whatever its
        // members are.
        QCOMPARE(array.dataSize(), 0);
        array.setSizeField(&count);
        count.setData(0, 0, 4, FieldDataRole);
        // One element is the 4-byte integer plus the 8-byte real, 12 bytes; with a count of 4 that
        // makes 48. The size follows the current value of count, so setting it to 0 brings it back
        // to 0.
        QCOMPARE(array.elementSize(), 12);
        QCOMPARE(array.dataSize(), 48);
        count.setData(0, 0, 0, FieldDataRole);
        QCOMPARE(array.dataSize(), 0);
        array.removeChild(&member);
        array.removeChild(&reading);
    }

    void symlinkBorrowsTheTargetsIO()
    {
        IntegerField target;
        target.setFieldIO(target.createIO());
        target.setData(0, 0, 0x01020304, FieldDataRole);
        QVERIFY(IField::mount(&target, "/link/target"));
        SymlinkField link;
        // The path is set before createIO, so the link can already lead to the target and its IO.
        // The four bytes written are the target's value, lowest byte first.
        link.setLinkPath("/link/target");
        link.setFieldIO(link.createIO());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QCOMPARE(link.write(&buffer), qint64(4));
        QCOMPARE(buffer.data(), QByteArray::fromHex("04030201"));
        IField::unmount("/link/target");
    }

    void cloneOfUnregisteredClassFails()
    {
        IntegerField field;
        // The expected message has to be announced before the call that logs it. Qt Test also
        // fails the test if the message never arrives.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Failed to clone IField of IntegerField"));
        QCOMPARE(field.clone(), nullptr);
    }

    void fieldWidgetDefaultsAndBinding()
    {
        QObject control;
        // The widget gets its value from the named property of this object, so a plain QObject is
        // enough to stand in for a real control.
        control.setProperty("value", 7);
        IFieldWidget widget(&control, "value");
        QCOMPARE(widget.text(), QString());
        QVERIFY(widget.isVisible());
        QCOMPARE(widget.maxLength(), 32767);
        QVERIFY(!widget.isReadOnly());
        QVERIFY(widget.inputMethodEnabled());
        QVERIFY(widget.isEnabled());
        QCOMPARE(widget.value().toInt(), 7);

        IntegerField field;
        // applyTo carries the control's value into the field, and without a field it returns
        // false.
        QVERIFY(widget.applyTo(&field));
        QCOMPARE(field.channelValue(0).toInt(), 7);
        QVERIFY(!widget.applyTo(nullptr));

        field.setProperty("enabled", false);
        // A disabled field makes readFrom return false and disables the widget too, but the widget
        // stays bound to it, as field() shows.
        QVERIFY(!widget.readFrom(&field));
        QVERIFY(!widget.isEnabled());
        QCOMPARE(widget.field(), &field);
    }
};

// Creates a main function with a QCoreApplication only, so the tests run without a display. The
// moc include after it is needed because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(FieldsTest)
#include "tst_fields.moc"
