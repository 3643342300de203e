#pragma once

#include <QString>
#include <QStringList>

// Where Zento View and its launcher shell keep their per-user files. Both
// programs must agree on these, because the shell and its copies meet in the
// shared settings file.
namespace ZentoPaths {

// Organisation folder of the per-user settings (created on demand).
QString userSettingsDir();

// "ZentoSettings.ini": the launcher link's ports and window ids.
QString sharedSettingsFile();

// Key of the shell's shared-memory block "zento", which is also the copies'
// instance counter. Each user has a block of their own, so users sharing the
// temporary folder cannot block one another.
QString instanceBlockKey();

// The keys the block may have, firstKey first, in the order in which the
// shell and the copies try them. System V keys come from the inode numbers of
// the key files in the temporary folder, so another user's leftover segment or
// lock can sit under a key this user may not open; the shell then takes the
// next key, and a copy attaches to the first key that has a block it may open.
QStringList instanceBlockKeys(const QString &firstKey = instanceBlockKey());

// Key of the master/slave segment "Device<n>" in which copy n publishes its
// page, joined with the user's id as the instance block's is, so users sharing
// the temporary folder can neither read nor block one another's copies.
QString masterSlaveSegmentKey(int instanceNumber);

} // namespace ZentoPaths
