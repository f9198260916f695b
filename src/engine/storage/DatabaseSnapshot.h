#pragma once

#include "common/Result.h"

#include <QString>
#include <functional>

namespace dalvira {

// How a snapshot shares its file with the program's writers. The defaults suit the program;
// tests shorten the waits.
struct SnapshotLimits
{
    int pagesPerStep = 1024; // pages copied under one short read lock
    int lockWaitMs = 5000;   // longest wait for a file another connection keeps locked
    int maxRestarts = 5;     // copies begun again after a commit by another connection
};

// Copies the database at source into target (a new, empty or missing file) as one consistent
// state of it, with SQLite's online backup in steps: the read lock is let go between steps,
// so a writer never waits long, and a commit made meanwhile by another connection starts the
// copy again. The copy is then checked with integrity_check. A file that stays locked past the
// wait, keeps changing, is not a database of this program or is damaged fails with a message
// that names source and says why. target may be left behind on failure; the caller removes it.
Result snapshotDatabase(const QString &source, const QString &target);

// Test seams: the limits in force, and a hook run after every copied step (a test writes
// through another connection there, as a copy of the program would).
SnapshotLimits snapshotLimits();
void setSnapshotLimits(const SnapshotLimits &limits);
void setSnapshotStepHook(std::function<void(const QString &source)> hook);

} // namespace dalvira
